// The XDG stand-in of the application-data folder, and the per-user files
// the engine names in it.
#include "TempFolder.h"

#include "platform/windows/AppDataFolder.h"
#include "platform/windows/WindowsProcessServices.h"

#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/core/system/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A temporary HOME (and no XDG_DATA_HOME) for one test; both come back after.
class HomeScope {
public:
    // m_sHome reads m_folder, which is declared before it and so is built first; moving the
    // members' declarations would read a folder not yet built.
    HomeScope() : m_sHome(m_folder.path())
    {
        save("HOME", m_sOldHome, m_bHadHome);
        save("XDG_DATA_HOME", m_sOldData, m_bHadData);
        setenv("HOME", m_sHome.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
    }
    ~HomeScope()
    {
        restore("HOME", m_sOldHome, m_bHadHome);
        restore("XDG_DATA_HOME", m_sOldData, m_bHadData);
    }
    const std::string& home() const { return m_sHome; }

private:
    // Whether the variable was set is kept apart from its value, so a variable that was set but
    // empty comes back as set, and one that was unset is unset again.
    static void save(const char* pszName, std::string& sValue, bool& bHad)
    {
        const char* psz = std::getenv(pszName);
        bHad = psz != nullptr;
        sValue = psz ? psz : "";
    }
    static void restore(const char* pszName, const std::string& sValue, bool bHad)
    {
        if (bHad)
            setenv(pszName, sValue.c_str(), 1);
        else
            unsetenv(pszName);
    }

    TempFolder m_folder;
    std::string m_sHome, m_sOldHome, m_sOldData;
    bool m_bHadHome, m_bHadData;
};

std::string appDataPath(bool bCreate)
{
    Orn::String s;
    return AppDataFolder::getPath(&s, bCreate) ? s.getBuffer() : "<none>";
}

TEST(AppDataFolder, FollowsTheXdgDataFolder)
{
    HomeScope home;
    // With bCreate false the path is reported without the folder being made.
    EXPECT_EQ(appDataPath(false), home.home() + "/.local/share");
    EXPECT_FALSE(isFolder(home.home() + "/.local/share"));
    EXPECT_EQ(appDataPath(true), home.home() + "/.local/share");
    EXPECT_TRUE(isFolder(home.home() + "/.local/share"));
    // An absolute XDG_DATA_HOME wins (trailing '/' dropped); a relative one
    // is ignored.
    setenv("XDG_DATA_HOME", (home.home() + "/data/").c_str(), 1);
    EXPECT_EQ(appDataPath(true), home.home() + "/data");
    EXPECT_TRUE(isFolder(home.home() + "/data"));
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(appDataPath(false), home.home() + "/.local/share");
}

TEST(AppDataFolder, NoHomeMeansNoFolder)
{
    HomeScope home;
    unsetenv("HOME");
    // An unset or relative HOME gives no folder even when creation is asked for.
    EXPECT_EQ(appDataPath(true), "<none>");
    setenv("HOME", "relative", 1);
    EXPECT_EQ(appDataPath(true), "<none>");
    // A folder that cannot be made: a file is in the way.
    setenv("XDG_DATA_HOME", "/dev/null/data", 1);
    // "/dev/null" is a file, so the folder cannot be made and getPath fails when asked to create
    // it.
    EXPECT_EQ(appDataPath(true), "<none>");
}

TEST(AppDataFolder, PerUserFilesLandInTheGamesFolderUnderHome)
{
    HomeScope home;
    WindowsProcessServices services;
    // The process services are set before the path helpers run and cleared at the end, after
    // closeLog.
    setProcessServices(&services);
    const std::string sFolder = home.home() + "/.local/share/Ostrel/Corvane2/";
    // The backslash-separated subfolder comes back under the XDG data folder with '/' separators
    // and a trailing '/', and the folder is created.
    EXPECT_EQ(std::string(getAppDataFolder("Ostrel\\Corvane2").getBuffer()), sFolder);
    EXPECT_TRUE(isFolder(sFolder));
    GameApp::setConfigPath("corvane2", "Ostrel\\Corvane2");
    GameApp::setLogPath("corvane2", "Ostrel\\Corvane2");
    EXPECT_EQ(std::string(getConfigFilePath().getBuffer()), sFolder + "corvane2.dat");
    EXPECT_EQ(std::string(getLogPath().getBuffer()), sFolder + "corvane2.log");
    closeLog();
    setProcessServices(nullptr);
}

} // namespace
