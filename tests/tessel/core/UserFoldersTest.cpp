// The per-user folder walk over the process services, the writability probe,
// the path helpers and the per-user files' paths.
#include "TempFolder.h"

#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/ProcessServices.h"
#include "tessel/core/system/SettingsFile.h"
#include "tessel/core/system/UserFolders.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

namespace {

// Answers with a fixed application-data folder (or none).
class FixedProcessServices : public IProcessServices {
public:
    explicit FixedProcessServices(const std::string& sFolder, bool bHave = true) : m_sFolder(sFolder), m_bHave(bHave) {}
    bool getAppDataFolder(Orn::String* psFolder) override
    {
        *psFolder = m_sFolder.c_str();
        return m_bHave;
    }
    void installCrashHandlers(void (*)(int)) override {}
    bool openCrashLog(const char*) override { return false; }
    void closeCrashLog() override {}
    void writeCrashLog(const char*, int) override {}
    std::string m_sFolder;
    bool m_bHave;
};

// Installs the services for one test and removes them after it.
class ServicesScope {
public:
    explicit ServicesScope(IProcessServices* pServices) { setProcessServices(pServices); }
    ~ServicesScope() { setProcessServices(nullptr); }
};

int countEntries(const std::string& sFolder)
{
    int n = 0;
    if (DIR* pDir = opendir(sFolder.c_str())) {
        while (dirent* pEntry = readdir(pDir))
            n += pEntry->d_name[0] != '.';
        closedir(pDir);
    }
    return n;
}

TEST(UserFolders, SubFolderLevelsAreCreatedUnderTheApplicationDataFolder)
{
    TempFolder temp;
    FixedProcessServices services(temp.path());
    ServicesScope scope(&services);
    EXPECT_EQ(std::string(getAppDataFolder("Ostrel\\Corvane2").getBuffer()), temp.path() + "/Ostrel/Corvane2/");
    EXPECT_TRUE(isFolder(temp.file("Ostrel/Corvane2")));
    // A second walk over the existing levels gives the same folder.
    EXPECT_EQ(std::string(getAppDataFolder("Ostrel\\Corvane2").getBuffer()), temp.path() + "/Ostrel/Corvane2/");
    // Without a sub-folder: the folder itself, with one trailing '/' even
    // when the services already give one.
    EXPECT_EQ(std::string(getAppDataFolder(nullptr).getBuffer()), temp.path() + "/");
    services.m_sFolder = temp.path() + "/";
    EXPECT_EQ(std::string(getAppDataFolder(nullptr).getBuffer()), temp.path() + "/");
}

TEST(UserFolders, WithoutAnApplicationDataFolderTheLevelsGoIntoTheCurrentFolder)
{
    TempFolder temp;
    WorkingFolder cwd(temp.path());
    FixedProcessServices services("", false);
    for (IProcessServices* pServices :
        { static_cast<IProcessServices*>(nullptr), static_cast<IProcessServices*>(&services) }) {
        ServicesScope scope(pServices);
        EXPECT_EQ(std::string(getAppDataFolder("Ostrel\\Corvane2").getBuffer()), "Ostrel/Corvane2/");
        EXPECT_EQ(std::string(getAppDataFolder(nullptr).getBuffer()), "");
    }
    EXPECT_TRUE(isFolder(temp.file("Ostrel/Corvane2")));
}

TEST(UserFolders, NoWritableFolderGivesTheEmptyPath)
{
    TempFolder temp;
    // The application-data folder is missing.
    FixedProcessServices missing(temp.file("missing"));
    {
        ServicesScope scope(&missing);
        EXPECT_EQ(std::string(getAppDataFolder("A\\B").getBuffer()), "");
        EXPECT_FALSE(isFolder(temp.file("missing")));
    }
    // A level is taken by a file, so it cannot become a folder.
    writeFile(temp.file("Ostrel"), "x");
    FixedProcessServices blocked(temp.path());
    ServicesScope scope(&blocked);
    EXPECT_EQ(std::string(getAppDataFolder("Ostrel\\Corvane2").getBuffer()), "");
    EXPECT_EQ(readFile(temp.file("Ostrel")), "x");
}

TEST(UserFolders, WritabilityProbeLeavesNothingBehind)
{
    TempFolder temp;
    EXPECT_TRUE(isFolderWritable((temp.path() + "/").c_str()));
    EXPECT_EQ(countEntries(temp.path()), 0);
    EXPECT_FALSE(isFolderWritable((temp.path() + "/missing/").c_str()));
    EXPECT_EQ(countEntries(temp.path()), 0);
}

TEST(UserFolders, CurrentFolderEndsInOneSeparator)
{
    TempFolder temp;
    {
        WorkingFolder cwd(temp.path());
        EXPECT_EQ(std::string(getCurrentFolder().getBuffer()), temp.path() + "/");
    }
    WorkingFolder root("/");
    EXPECT_EQ(std::string(getCurrentFolder().getBuffer()), "/");
}

TEST(UserFolders, FullPathResolvesTheTextAgainstTheCurrentFolder)
{
    TempFolder temp;
    WorkingFolder cwd(temp.path());
    const std::string sHere = temp.path();
    const struct {
        const char* pszIn;
        std::string sOut;
    } aCases[] = {
        { "movie.swf", sHere + "/movie.swf" },
        { "./a/../b/c.swf", sHere + "/b/c.swf" },
        { "flash\\intro.swf", sHere + "/flash/intro.swf" },
        { "sub/", sHere + "/sub/" },
        { "", sHere + "/" },
        { "/usr//share/./x/../y", "/usr/share/y" },
        { "/../..", "/" },
    };
    for (const auto& c : aCases)
        EXPECT_EQ(std::string(getFullPath(c.pszIn).getBuffer()), c.sOut) << c.pszIn;
}

// The settings and the log are named before the program moves into its own
// folder: their paths are absolute from the folder it started in, so that
// they keep naming the same files after the move, also when the per-user
// folder is made in the starting folder or none can be had at all.
TEST(UserFolders, PerUserFilesKeepTheirPlaceWhenTheProgramChangesFolder)
{
    TempFolder start;
    TempFolder elsewhere;
    TempFolder appData;
    FixedProcessServices none("", false);
    FixedProcessServices missing(start.file("missing"));
    FixedProcessServices present(appData.path());
    const struct {
        const char* pszName;
        IProcessServices* pServices;
        std::string sFolder;
    } aCases[] = {
        { "no application-data folder", &none, start.path() + "/Ostrel/Corvane2/" },
        { "no writable folder", &missing, start.path() + "/" },
        { "an application-data folder", &present, appData.path() + "/Ostrel/Corvane2/" },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        {
            WorkingFolder cwd(start.path());
            ServicesScope scope(c.pServices);
            EXPECT_EQ(std::string(getUserFilePath("Ostrel\\Corvane2", "x.txt").getBuffer()), c.sFolder + "x.txt");
            GameApp::setConfigPath("corvane2", "Ostrel\\Corvane2");
            GameApp::setLogPath("corvane2", "Ostrel\\Corvane2");
        }
        WorkingFolder moved(elsewhere.path());
        EXPECT_EQ(std::string(getConfigFilePath().getBuffer()), c.sFolder + "corvane2.dat");
        EXPECT_EQ(std::string(getLogPath().getBuffer()), c.sFolder + "corvane2.log");
        logPrintf("M: == STARTUP ==\n");
        closeLog();
        setConfigFilePath("config.dat");
        EXPECT_EQ(readFile(c.sFolder + "corvane2.log"), "M: == STARTUP ==\n");
        EXPECT_EQ(countEntries(elsewhere.path()), 0);
    }
}

} // namespace
