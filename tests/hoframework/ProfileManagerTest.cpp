// Player profiles and their storage: look-up by key, the stored blob byte for
// byte, hand-built blobs in both byte orders, damaged blobs (a damaged
// front, two records of one name among them) that cost no other player
// anything and are kept as they were, the cap of a hundred profiles, the
// settings file written on destruction, and saves killed half way.
#include "ChildProcess.h"
#include "ProfileTestSupport.h"
#include "SceneTestSupport.h"
#include "TempFolder.h"
#include "ThrownMessage.h"

#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

typedef std::vector<std::string> Names;

// A headless application whose settings file and log lie in a temporary
// folder.
class ProfileStore : public ::testing::Test {
protected:
    ProfileStore()
    {
        setConfigFilePath(path().c_str());
        openLog(m_temp.file("test.log").c_str());
    }
    ~ProfileStore() override
    {
        closeLog();
        setConfigFilePath("config.dat");
    }

    std::string path() const { return m_temp.file("corvane2.dat"); }
    std::string log() const { return readFile(m_temp.file("test.log")); }
    int logCount(const std::string& sText) const
    {
        std::string sLog = log();
        int n = 0;
        for (size_t nAt = sLog.find(sText); nAt != std::string::npos; nAt = sLog.find(sText, nAt + 1))
            ++n;
        return n;
    }
    GameApp* app() { return m_env.app(); }
    void store(const std::string& sText) { app()->setConfig(ProfileManager::SETTING_KEY, sText.c_str()); }
    std::string stored() { return app()->getConfig(ProfileManager::SETTING_KEY).getBuffer(); }
    std::string setting(const std::string& sKey) { return app()->getConfig(sKey.c_str()).getBuffer(); }
    // The table of the settings file on disk.
    Orn::Hash<Orn::String, Orn::String> fileTable()
    {
        Orn::Hash<Orn::String, Orn::String> h(97);
        EXPECT_EQ(SettingsFile::read(path().c_str(), h), SettingsFile::STATUS_READ);
        return h;
    }

    TempFolder m_temp;
    SceneEnv m_env;
};

} // namespace

TEST_F(ProfileStore, NamesAreFoundByTheirTrimmedLowerCaseKeyAndKeepTheirSpelling)
{
    TestProfileManager manager;
    ProfileData* pAnna = manager.createProfile("Anna ");
    EXPECT_TRUE(manager.hasProfile("anna"));
    EXPECT_EQ(manager.getProfile(" ANNA"), pAnna);
    EXPECT_EQ(manager.getProfile("\tAnna\r\n"), pAnna);
    EXPECT_EQ(thrownMessage<Orn::AssertFailException>([&] { manager.createProfile("anna"); }),
        "Assertion failed : !hasProfile(sName)");
    EXPECT_EQ(manager.keys(), (Names { "anna" }));
    EXPECT_EQ(pAnna->getName(), Orn::String("Anna "));

    EXPECT_EQ(thrownMessage([&] { manager.getProfile("Bob"); }), "Hash key not found : \"bob\"");
    EXPECT_EQ(thrownMessage([&] { manager.deleteProfile("Bob"); }), "Hash key not found : \"bob\"");
    manager.createProfile("Bob");
    manager.deleteProfile(" BOB ");
    EXPECT_EQ(manager.keys(), (Names { "anna" }));
    EXPECT_EQ(manager.getProfileCount(), 1);
}

TEST_F(ProfileStore, SavesEveryProfileAsOneEscapedBlobAndWritesTheFile)
{
    TestProfileManager manager;
    manager.createProfile("Anna ");
    static_cast<TestProfile*>(manager.createProfile("Bo"))->m_nScore = 0x0201;
    manager.save();

    BlobBuilder expected(true);
    expected.i32(2).profile("Anna ", 0).profile("Bo", 0x0201);
    EXPECT_EQ(stored(), expected.text());
    // The count 2 and the zero bytes go through their escape pairs; the
    // text holds no zero byte.
    EXPECT_EQ(stored().substr(0, 9), std::string("\x05\x02\x01\x01\x01\x01\x01\x01\x12", 9));
    EXPECT_EQ(stored().find('\0'), std::string::npos);
    EXPECT_EQ(fileTable().get(ProfileManager::SETTING_KEY), Orn::String(expected.text().c_str()));

    TestProfileManager again;
    again.load();
    EXPECT_EQ(again.keys(), (Names { "anna", "bo" }));
    EXPECT_EQ(again.profile("anna")->getName(), Orn::String("Anna "));
    EXPECT_EQ(again.profile("bo")->m_nScore, 0x0201);
    EXPECT_TRUE(again.getBackupKey().isEmpty());
}

TEST_F(ProfileStore, LoadsBlobsOfEitherByteOrder)
{
    for (bool bLittle : { true, false }) {
        SCOPED_TRACE(bLittle ? "little-endian" : "big-endian");
        BlobBuilder blob(bLittle);
        blob.i32(2).profile("Anna", 0x01020304).profile("Bob", 7);
        store(blob.text());
        TestProfileManager manager;
        manager.load();
        EXPECT_EQ(manager.keys(), (Names { "anna", "bob" }));
        EXPECT_EQ(manager.profile("anna")->m_nScore, 0x01020304);
        EXPECT_EQ(manager.profile("bob")->m_nScore, 7);
        EXPECT_TRUE(manager.getBackupKey().isEmpty());
        EXPECT_TRUE(manager.m_reports.empty());
    }
    // A hundred is a count as it stands, in either order.
    for (bool bLittle : { true, false }) {
        BlobBuilder blob(bLittle);
        blob.i32(100);
        for (int i = 0; i < 100; ++i)
            blob.profile("p" + std::to_string(i), static_cast<std::uint32_t>(i));
        store(blob.text());
        TestProfileManager manager;
        manager.load();
        EXPECT_EQ(manager.getProfileCount(), 100);
        EXPECT_EQ(manager.profile("p99")->m_nScore, 99);
        EXPECT_TRUE(manager.getBackupKey().isEmpty());
    }
}

TEST_F(ProfileStore, AnEmptySettingKeepsTheProfilesInMemoryAndACountOfZeroClearsThem)
{
    TestProfileManager manager;
    manager.createProfile("Anna");
    store("");
    manager.load();
    EXPECT_EQ(manager.keys(), (Names { "anna" }));
    store(BlobBuilder(true).i32(0).text());
    manager.load();
    EXPECT_TRUE(manager.keys().empty());
    EXPECT_TRUE(manager.getBackupKey().isEmpty());
}

// Each damaged text loses only what cannot be read: the other profiles load,
// the text is kept under the backup setting before anything is saved over
// it, the player is told once, and the next save writes what was loaded.
TEST_F(ProfileStore, ADamagedRecordCostsNoOtherProfileAndTheStoredTextIsKept)
{
    struct Case {
        const char* pszName;
        std::function<std::string()> fnText;
        Names keys;
        const char* pszLogged;
    };
    auto hundredAndOne = [] {
        BlobBuilder blob(true);
        blob.i32(101);
        for (int i = 0; i < 101; ++i)
            blob.profile("p" + std::to_string(i), 1);
        return blob.text();
    };
    Names firstHundred;
    for (int i = 0; i < 100; ++i)
        firstHundred.push_back("p" + std::to_string(i));
    const Case cases[] = {
        { "a refused old record",
            [] { return BlobBuilder(true).i32(3).profile("Anna", 1).profile("Old", 2, 4).profile("Cid", 3).text(); },
            { "anna", "cid" }, "P: Stored profile 2 ('Old') skipped: FatalErrorException: Old version - not loading" },
        { "a record whose string is broken",
            [] {
                BlobBuilder blob(true);
                blob.i32(3).profile("Anna", 1).byte(0x99).byte(0x12).byte(0x7F).profile("Cid", 3);
                return blob.text();
            },
            { "anna", "cid" }, "P: Stored profile 2 skipped: 3 bytes that start no record" },
        { "big-endian with a refused record",
            [] { return BlobBuilder(false).i32(3).profile("Anna", 1).profile("Old", 2, 1).profile("Cid", 3).text(); },
            { "anna", "cid" }, "P: Stored profile 2 ('Old') skipped" },
        { "a text cut after an escape byte",
            [] {
                // Bob's version field 05 00 00 00 escapes as 05 01 01 ...;
                // the text ends after the first byte of a pair.
                std::string s = BlobBuilder(true).i32(2).profile("Anna", 1).profile("Bob", 2).text();
                size_t nAt = s.find(std::string("Bob\x05\x01", 5), s.find("Bob") + 1);
                return s.substr(0, nAt + 5);
            },
            { "anna" }, "P: Stored profiles: the text is cut short after an escape byte" },
        { "a hundred and one profiles", hundredAndOne, firstHundred,
            "P: Stored profile 101 ('p100') skipped: more than 100 profiles" },
        { "a second profile of one key",
            [] { return BlobBuilder(true).i32(2).profile("Anna", 1).profile(" ANNA", 2).text(); },
            { "anna", "anna (2)" },
            "P: Stored profile 2 (' ANNA') loaded as 'ANNA (2)': a profile of that name was loaded before" },
        { "a second profile of one key, the copy's name taken by a later one",
            [] { return BlobBuilder(true).i32(3).profile("Ann", 1).profile("Ann", 2).profile("Ann (2)", 3).text(); },
            { "ann", "ann (3)", "ann (2)" }, "P: Stored profile 2 ('Ann') loaded as 'Ann (3)'" },
        { "a header byte of the old header's",
            [] {
                std::string s = BlobBuilder(true).i32(3).profile("Anna", 1).profile("Bob", 2).profile("Cid", 3).text();
                s[0] = '\x01';
                // The escape keeps a byte 1 as 1 2.
                return s.insert(1, 1, '\x02');
            },
            { "anna", "bob", "cid" },
            "P: Stored profiles: the front cannot be read: FatalErrorException: Wrong ObjectStreamer signature" },
        { "the four bytes in front lost",
            [] {
                BlobBuilder blob(true);
                blob.i32(3).profile("Anna", 1).profile("Bob", 2).profile("Cid", 3);
                blob.m_bytes.erase(blob.m_bytes.begin(), blob.m_bytes.begin() + 4);
                return blob.text();
            },
            { "anna", "bob", "cid" }, "P: Stored profiles: the first record starts at byte 1, not 5" },
        { "a count larger than the records",
            [] { return BlobBuilder(true).i32(3).profile("Anna", 1).profile("Bob", 2).text(); }, { "anna", "bob" },
            "P: Stored profiles: the data ends after 2 of 3 records" },
        { "a record with a value no play gives",
            [] {
                return BlobBuilder(true).i32(3).profile("Anna", 1).profile("Bob", 0xFFFFFFFF).profile("Cid", 3).text();
            },
            { "anna", "cid" }, "P: Stored profile 2 ('Bob') skipped: score -1 is below 0" },
        { "a record that reads whole over the start of the next",
            [] {
                // Bob says a scene follows whose bytes are missing: its
                // text would be the start of Cid's record.
                BlobBuilder blob(true);
                blob.i32(3).profile("Anna", 1).str("Bob").byte(0).str("Bob").i32(5).i32(2).byte(1).byte(1);
                return blob.profile("Cid", 3).text();
            },
            { "anna", "cid" }, "P: Stored profile 2 ('Bob') skipped: its record runs over the start of another" },
        { "a count of 0 over three records",
            [] { return BlobBuilder(true).i32(0).profile("Anna", 1).profile("Bob", 2).profile("Cid", 3).text(); },
            { "anna", "bob", "cid" }, "P: Stored profiles: 3 records where the count says 0" },
        { "a record that reads whole with a byte too few",
            [] {
                // Bob's own name says 2 letters: his version takes the 'b',
                // and his record ends one byte early.
                BlobBuilder blob(true);
                blob.i32(3).profile("Anna", 1).str("Bob").byte(0).byte(0x12).byte(2);
                blob.byte('B').byte('o').byte('b').i32(5).i32(2).byte(0).profile("Cid", 3);
                return blob.text();
            },
            { "anna", "cid" }, "P: Stored profile 2 skipped: 20 bytes that start no record" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        app()->clearConfig();
        std::string sText = c.fnText();
        store(sText);
        const size_t nLogBefore = log().size();
        {
            TestProfileManager manager;
            manager.load();
            EXPECT_EQ(manager.keys(), c.keys);
            EXPECT_EQ(manager.getBackupKey(), Orn::String(ProfileManager::BACKUP_KEY));
            EXPECT_EQ(setting(ProfileManager::BACKUP_KEY), sText);
            EXPECT_EQ(manager.m_reports, (Names { ProfileManager::BACKUP_KEY }));
            EXPECT_NE(log().find(c.pszLogged, nLogBefore), std::string::npos) << log().substr(nLogBefore);
            // Loading the same text again tells nobody again.
            manager.load();
            EXPECT_EQ(manager.keys(), c.keys);
            EXPECT_EQ(manager.m_reports.size(), 1u);
            // The save writes what was loaded, and the file keeps the backup.
            manager.save();
            EXPECT_EQ(fileTable().get(ProfileManager::BACKUP_KEY), Orn::String(sText.c_str()));
        }
        TestProfileManager again;
        again.load();
        EXPECT_EQ(again.keys(), c.keys);
        EXPECT_TRUE(again.getBackupKey().isEmpty());
        EXPECT_TRUE(again.m_reports.empty());
        EXPECT_EQ(setting(ProfileManager::BACKUP_KEY), sText) << "read back";
    }
    EXPECT_EQ(logCount("S: Message box [Player profiles] The stored player profiles were damaged"), 14);
}

// Two changed bytes give the first record the second one's name: both
// players are kept with what each one saved, the later one under a name of
// its own, and they are written back so.
TEST_F(ProfileStore, ARecordRenamedToAnotherPlayersNameLosesNeitherPlayer)
{
    BlobBuilder blob(true);
    blob.i32(3).profile("Ann1", 1).profile("Ann2", 2).profile("Ann3", 3);
    const std::string sName("\x12\x04"
                            "Ann1");
    std::string sText = blob.text();
    for (size_t nAt = sText.find(sName); nAt != std::string::npos; nAt = sText.find(sName, nAt))
        sText[nAt + 5] = '2';
    store(sText);
    {
        TestProfileManager manager;
        manager.load();
        EXPECT_EQ(manager.keys(), (Names { "ann2", "ann2 (2)", "ann3" }));
        EXPECT_EQ(manager.profile("ann2")->m_nScore, 1);
        EXPECT_EQ(manager.profile("ann2 (2)")->m_nScore, 2);
        EXPECT_EQ(manager.profile("ann2 (2)")->getName(), Orn::String("Ann2 (2)"));
        EXPECT_EQ(manager.profile("ann3")->m_nScore, 3);
        EXPECT_EQ(setting(ProfileManager::BACKUP_KEY), sText);
        EXPECT_EQ(manager.m_reports, (Names { ProfileManager::BACKUP_KEY }));
    }
    TestProfileManager again;
    again.load();
    EXPECT_EQ(again.keys(), (Names { "ann2", "ann2 (2)", "ann3" }));
    EXPECT_EQ(again.profile("ann2 (2)")->m_nScore, 2);
    EXPECT_TRUE(again.getBackupKey().isEmpty());
    EXPECT_EQ(stored(), BlobBuilder(true).i32(3).profile("Ann2", 1).profile("Ann2 (2)", 2).profile("Ann3", 3).text());
}

// Three players in either byte order; every byte of the front (the header
// byte and the count) set to every value, every run of it lost, and bytes
// put in front of each of its bytes: the three load as they were stored, no
// other player comes out of the damage, and a text not loaded as it stands
// is kept. Scores read in the wrong order are below 0, which the profile
// class refuses.
TEST_F(ProfileStore, NoDamageToTheFrontLosesARecord)
{
    TestProfileManager manager;
    std::vector<std::string> faults;
    int nLoads = 0;
    auto load = [&](const std::vector<std::uint8_t>& bytes, const std::string& sWhat) {
        app()->clearConfig();
        const std::string sText = Orn::escapeBinary(bytes.data(), static_cast<int>(bytes.size())).getBuffer();
        store(sText);
        manager.load();
        ++nLoads;
        if (manager.keys() != Names { "anna", "bob", "cid" }) {
            faults.push_back(sWhat + ": " + std::to_string(manager.getProfileCount()) + " players");
            return;
        }
        for (int i = 0; i < 3; ++i) {
            if (manager.profile(manager.keys()[i].c_str())->m_nScore != 0x81 + i)
                faults.push_back(sWhat + ": " + manager.keys()[i] + " has another score");
        }
        if (!manager.getBackupKey().isEmpty() && setting(ProfileManager::BACKUP_KEY) != sText)
            faults.push_back(sWhat + ": the stored text is not kept");
    };
    for (bool bLittle : { true, false }) {
        BlobBuilder blob(bLittle);
        blob.i32(3).profile("Anna", 0x81).profile("Bob", 0x82).profile("Cid", 0x83);
        const std::vector<std::uint8_t>& bytes = blob.m_bytes;
        const std::string sOrder = bLittle ? "little-endian, " : "big-endian, ";
        const size_t nFront = 5;
        for (size_t nAt = 0; nAt < nFront; ++nAt) {
            for (int nValue = 0; nValue < 256; ++nValue) {
                std::vector<std::uint8_t> damaged = bytes;
                damaged[nAt] = static_cast<std::uint8_t>(nValue);
                load(damaged, sOrder + "byte " + std::to_string(nAt) + " set to " + std::to_string(nValue));
            }
            for (size_t nEnd = nAt + 1; nEnd <= nFront; ++nEnd) {
                std::vector<std::uint8_t> damaged = bytes;
                damaged.erase(damaged.begin() + static_cast<long>(nAt), damaged.begin() + static_cast<long>(nEnd));
                load(damaged, sOrder + "bytes " + std::to_string(nAt) + " to " + std::to_string(nEnd) + " lost");
            }
        }
        for (size_t nAt = 0; nAt <= nFront; ++nAt) {
            for (int nValue : { 0x00, 0x01, 0x05, 0x12, 0x7F, 0xFF }) {
                for (int nAdded : { 1, 2, 4, 9 }) {
                    std::vector<std::uint8_t> damaged = bytes;
                    damaged.insert(damaged.begin() + static_cast<long>(nAt), static_cast<size_t>(nAdded),
                        static_cast<std::uint8_t>(nValue));
                    load(damaged,
                        sOrder + std::to_string(nAdded) + " bytes " + std::to_string(nValue) + " put at "
                            + std::to_string(nAt));
                }
            }
        }
    }
    EXPECT_GT(nLoads, 2800);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

TEST_F(ProfileStore, AnUnreadableBlobLoadsNoProfileAndABackupIsNeverReplaced)
{
    // The old streamer header with a wrong signature, then a count that is
    // cut short: neither leaves anything to read.
    const std::string sSignature = "\x01\x02" + std::string(25, 'x');
    const std::string sShort("\x05\x02\x02");
    TestProfileManager manager;
    manager.createProfile("Anna");
    store(sSignature);
    manager.load();
    EXPECT_TRUE(manager.keys().empty());
    EXPECT_EQ(setting(ProfileManager::BACKUP_KEY), sSignature);
    EXPECT_NE(
        log().find("P: Stored profiles: the front cannot be read: FatalErrorException: Wrong ObjectStreamer signature"),
        std::string::npos);
    // Another damaged text goes beside the first.
    store(sShort);
    manager.load();
    EXPECT_EQ(manager.getBackupKey(), Orn::String(ProfileManager::BACKUP_KEY) + "_2");
    EXPECT_EQ(setting(ProfileManager::BACKUP_KEY), sSignature);
    EXPECT_EQ(setting(std::string(ProfileManager::BACKUP_KEY) + "_2"), sShort);
    EXPECT_EQ(manager.m_reports.size(), 2u);
    // The first text again: it is found where it was kept.
    store(sSignature);
    manager.load();
    EXPECT_EQ(manager.getBackupKey(), Orn::String(ProfileManager::BACKUP_KEY));
    EXPECT_EQ(manager.m_reports.size(), 2u);
}

TEST_F(ProfileStore, AtMostAHundredProfiles)
{
    TestProfileManager manager;
    for (int i = 0; i < 100; ++i)
        manager.createProfile(("p" + std::to_string(i)).c_str());
    EXPECT_FALSE(manager.canCreateProfile());
    EXPECT_EQ(thrownMessage([&] { manager.createProfile("one more"); }), "Too many profiles: at most 100");
    manager.deleteProfile("p0");
    EXPECT_TRUE(manager.canCreateProfile());
    manager.createProfile("one more");
    // A full house is read back as it was written.
    manager.save();
    TestProfileManager again;
    again.load();
    EXPECT_EQ(again.getProfileCount(), 100);
    EXPECT_EQ(again.keys().back(), "one more");
    EXPECT_TRUE(again.getBackupKey().isEmpty());
}

TEST_F(ProfileStore, DestroyingTheManagerWritesTheSettingsFileUnlessItNeverReadIt)
{
    {
        TestProfileManager manager;
        manager.createProfile("Anna");
    }
    EXPECT_EQ(fileTable().get(ProfileManager::SETTING_KEY),
        Orn::String(BlobBuilder(true).i32(1).profile("Anna", 0).text().c_str()));
    // A manager that neither loaded nor changed anything would store an
    // empty list over the players; it leaves the file alone.
    std::string sBefore = readFile(path());
    {
        TestProfileManager idle;
    }
    EXPECT_EQ(readFile(path()), sBefore);
    {
        TestProfileManager loaded;
        loaded.load();
        static_cast<TestProfile*>(loaded.getProfile("anna"))->m_nScore = 5;
    }
    EXPECT_EQ(fileTable().get(ProfileManager::SETTING_KEY),
        Orn::String(BlobBuilder(true).i32(1).profile("Anna", 5).text().c_str()));
}

TEST_F(ProfileStore, KilledWhileSavingProfilesLeavesThemReadable)
{
    {
        TestProfileManager manager;
        for (int i = 0; i < 40; ++i)
            manager.createProfile(("player " + std::to_string(i)).c_str());
    }
    std::mt19937 random(23);
    int nSaves = 0;
    for (int nRound = 0; nRound < 20; ++nRound) {
        ASSERT_TRUE(killWhileWorking(random,
            [](const std::function<void()>& saved) {
                closeLog();
                TestProfileManager manager;
                manager.load();
                for (int n = 1;; ++n) {
                    manager.profile(("player " + std::to_string(n % 40)).c_str())->m_nScore = n;
                    manager.save();
                    saved();
                }
            }))
            << "round " << nRound;
        app()->readConfig(path().c_str());
        ASSERT_EQ(app()->getConfigStatus(), SettingsFile::STATUS_READ) << "round " << nRound;
        TestProfileManager manager;
        manager.load();
        EXPECT_EQ(manager.getProfileCount(), 40) << "round " << nRound;
        EXPECT_TRUE(manager.getBackupKey().isEmpty()) << "round " << nRound;
        for (int i = 0; i < 40; ++i)
            nSaves += manager.profile(("player " + std::to_string(i)).c_str())->m_nScore > 0 ? 1 : 0;
    }
    EXPECT_GT(nSaves, 0) << "the children saved";
    EXPECT_EQ(log().find("Bad config"), std::string::npos);
    EXPECT_EQ(log().find("P: Stored"), std::string::npos);
}
