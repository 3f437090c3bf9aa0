// The game's settings file with two players, every byte of it changed to
// every other value: each copy is set aside as damaged with the defaults
// kept, or reads with both players as they were; none reads as whole with a
// player lost or changed.
#include "GameTestSupport.h"

#include "corvane2/player/CorvaneSceneData.h"
#include "tessel/core/system/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::uint8_t> Record;

class DamagedSettingsFileTest : public GameTest {
protected:
    // Each player's stored record, by name.
    std::vector<std::pair<std::string, Record>> records(CorvaneProfileManager& manager)
    {
        std::vector<std::pair<std::string, Record>> result;
        for (const Orn::String& sKey : manager.getProfileNames()) {
            CorvaneProfile* p = manager.getGameProfile(sKey);
            result.emplace_back(p->getName().getBuffer(), written([&](Orn::ObjectStreamer& os) { p->persistTo(os); }));
        }
        return result;
    }
};

} // namespace

TEST_F(DamagedSettingsFileTest, EveryChangedByteIsSetAsideOrLosesNoPlayer)
{
    std::vector<std::pair<std::string, Record>> players;
    {
        CorvaneProfileManager manager;
        CorvaneProfile* pAnn = static_cast<CorvaneProfile*>(manager.createProfile("Ann"));
        pAnn->m_nTotalScore = 4200;
        pAnn->m_anBestScore[0] = 4200;
        pAnn->m_nCaseStep = 3;
        Orn::SmartPtr<CorvaneSceneData> pScene(new CorvaneSceneData());
        pScene->sBlob = "lamp:on;drawer:open";
        pAnn->m_hSceneData.set("c01_s02", pScene);
        CorvaneProfile* pBo = static_cast<CorvaneProfile*>(manager.createProfile("Bo"));
        pBo->m_nHints = 7;
        pBo->m_nCaseStep = 1;
        manager.save();
        players = records(manager);
    }
    const std::string sWritten = readFile(configPath());
    const std::string sStored = setting(ProfileManager::SETTING_KEY);
    ASSERT_FALSE(sStored.empty());
    // Logging each damaged copy would cost more than reading it.
    closeLog();

    const std::string sBad = configPath() + ".bad";
    int nSetAside = 0;
    int nWhole = 0;
    for (size_t nAt = 0; nAt < sWritten.size(); ++nAt) {
        for (int nValue = 0; nValue < 256; ++nValue) {
            if (nValue == static_cast<unsigned char>(sWritten[nAt]))
                continue;
            std::string sDamaged = sWritten;
            sDamaged[nAt] = static_cast<char>(nValue);
            writeFile(configPath(), sDamaged);
            app()->clearConfig();
            app()->setDefaultConfig();
            app()->readConfig(configPath().c_str());
            const int nStatus = app()->getConfigStatus();
            if (nStatus == SettingsFile::STATUS_BAD) {
                ++nSetAside;
                ASSERT_EQ(setting(ProfileManager::SETTING_KEY), "") << "byte " << nAt << " = " << nValue;
                // Kept aside (how whole, the reader's own tests show); gone
                // before the next copy, since a rename over a file costs the
                // file system a flush.
                ASSERT_EQ(std::remove(sBad.c_str()), 0) << "byte " << nAt << " = " << nValue;
                continue;
            }
            ASSERT_EQ(nStatus, SettingsFile::STATUS_READ) << "byte " << nAt << " = " << nValue;
            ++nWhole;
            ASSERT_TRUE(setting(ProfileManager::SETTING_KEY) == sStored) << "byte " << nAt << " = " << nValue;
            CorvaneProfileManager manager;
            manager.load();
            ASSERT_TRUE(records(manager) == players) << "byte " << nAt << " = " << nValue;
            ASSERT_TRUE(manager.getBackupKey().isEmpty()) << "byte " << nAt << " = " << nValue;
        }
    }
    // Most copies fail zlib's checks; a few changes (the header's
    // compression level, the padding after the last block) leave the same
    // table.
    EXPECT_GT(nSetAside, 0);
    EXPECT_EQ(nSetAside + nWhole, static_cast<int>(sWritten.size()) * 255);
}
