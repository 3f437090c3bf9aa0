// The application's settings: defaults, the volume clamps, bad and missing
// files at start-up (a bad one that cannot be kept is never written over,
// and its notice waits in the settings until told), what the exit hook
// stores, a file that cannot be written, and the engine keys read as flags.
#include "FileFaults.h"
#include "GameAppTestSupport.h"
#include "TempFolder.h"

#include "tessel/core/system/SettingsFile.h"

#include <filesystem>
#include <random>

namespace {

typedef Orn::Hash<Orn::String, Orn::String> SettingsTable;

// A game's application with its own music default, as the game sets it.
class QuietMusicApp : public TestApp {
public:
    void setDefaultConfig() override
    {
        TestApp::setDefaultConfig();
        setConfig("MusicVolume", "64");
    }
};

// The settings file and the log in a temporary folder.
class AppSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConfigFilePath(path().c_str());
        openLog(m_temp.file("test.log").c_str());
    }
    void TearDown() override
    {
        closeLog();
        setConfigFilePath("config.dat");
    }

    std::string path() const { return m_temp.file("corvane2.dat"); }
    std::string log() const { return readFile(m_temp.file("test.log")); }
    void store(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        SettingsTable h;
        for (const auto& entry : entries)
            h.set(entry.first, entry.second);
        SettingsFile::write(path().c_str(), h);
    }
    SettingsTable stored()
    {
        SettingsTable h;
        EXPECT_EQ(SettingsFile::read(path().c_str(), h), SettingsFile::STATUS_READ);
        return h;
    }
    static std::string get(GameApp& app, const char* pszKey) { return app.getConfig(pszKey).getBuffer(); }

    TempFolder m_temp;
};

TEST_F(AppSettings, NoFileGivesTheDefaultsAndWritesThemAtOnce)
{
    TestApp app;
    EXPECT_EQ(app.getConfigStatus(), SettingsFile::STATUS_NOT_READ);
    app.loadConfig();
    EXPECT_EQ(app.getConfigStatus(), SettingsFile::STATUS_MISSING);
    EXPECT_EQ(get(app, "Fullscreen"), "TRUE");
    EXPECT_EQ(get(app, "SoundVolume"), "255");
    EXPECT_EQ(get(app, "MusicVolume"), "255");
    EXPECT_EQ(get(app, "CustomCursor"), "YES");
    EXPECT_EQ(get(app, "BPP"), "");
    SettingsTable h = stored();
    EXPECT_EQ(h.size(), 4);
    EXPECT_STREQ(h.get("CustomCursor").getBuffer(), "YES");
    // The game's own default survives the load.
    std::remove(path().c_str());
    QuietMusicApp game;
    game.loadConfig();
    EXPECT_EQ(get(game, "MusicVolume"), "64");
}

TEST_F(AppSettings, VolumesAreClampedAndStoredBack)
{
    const struct {
        const char* pszStored;
        const char* pszLoaded;
    } aCases[] = {
        { "300", "255" },
        { "-5", "0" },
        { "abc", "0" },
        { "", "0" },
        { "128", "128" },
        { "255", "255" },
        { "0", "0" },
        { "99999999999", "255" },
    };
    for (const auto& c : aCases) {
        store({ { "SoundVolume", c.pszStored }, { "MusicVolume", c.pszStored } });
        TestApp app;
        app.loadConfig();
        EXPECT_EQ(app.getConfigStatus(), SettingsFile::STATUS_READ);
        EXPECT_EQ(get(app, "SoundVolume"), c.pszLoaded) << c.pszStored;
        EXPECT_EQ(get(app, "MusicVolume"), c.pszLoaded) << c.pszStored;
        // A table without the other keys keeps their defaults.
        EXPECT_EQ(get(app, "CustomCursor"), "YES");
        EXPECT_STREQ(stored().get("SoundVolume").getBuffer(), c.pszLoaded) << c.pszStored;
    }
}

TEST_F(AppSettings, BadFileGivesDefaultsKeepsACopyAndIsRewritten)
{
    std::mt19937 random(3);
    std::string sNoise(500, 0);
    for (char& c : sNoise)
        c = static_cast<char>(random());
    store({ { "Fullscreen", "FALSE" }, { "Profiles", "many players" } });
    const std::string sGood = readFile(path());
    const struct {
        std::string sBytes;
        const char* pszKept;
    } aCases[] = { { sNoise, ".bad" }, { sGood.substr(0, sGood.size() - 12), ".bad.2" } };
    for (const auto& c : aCases) {
        writeFile(path(), c.sBytes);
        TestApp app;
        app.loadConfig();
        EXPECT_EQ(app.getConfigStatus(), SettingsFile::STATUS_BAD);
        EXPECT_EQ(get(app, "Fullscreen"), "TRUE");
        EXPECT_EQ(get(app, "Profiles"), "");
        EXPECT_EQ(readFile(path() + c.pszKept), c.sBytes);
        EXPECT_FALSE(app.isConfigSaveHeld());
        // The defaults, and the notice for the player naming the copy.
        SettingsTable h = stored();
        EXPECT_EQ(h.size(), 5);
        EXPECT_EQ(std::string(h.get(GameApp::BAD_CONFIG_NOTICE_KEY).getBuffer()), path() + c.pszKept);
        EXPECT_NE(log().find("G: ** Bad config, using defaults **\n"), std::string::npos);
    }
    // The notice stays in the settings from start to start until a screen
    // that told it removes it.
    for (int nStart = 0; nStart < 2; ++nStart) {
        TestApp app;
        app.loadConfig();
        EXPECT_EQ(app.getConfigStatus(), SettingsFile::STATUS_READ);
        EXPECT_EQ(get(app, GameApp::BAD_CONFIG_NOTICE_KEY), path() + ".bad.2");
        if (nStart == 1) {
            app.removeConfig(GameApp::BAD_CONFIG_NOTICE_KEY);
            app.saveConfig();
        }
    }
    EXPECT_FALSE(stored().hasKey(GameApp::BAD_CONFIG_NOTICE_KEY));
    EXPECT_EQ(stored().size(), 4);
}

// A damaged settings file on a file system that can neither rename without
// replacing nor link: its bytes are kept by a copy, and the defaults saved
// in its place. When no copy can be made either, the file stays whole where
// it is: no save of that run writes over it (the start-up's, a screen's,
// the exit's, a direct one), nobody is told of a failure (nothing failed),
// and the notice names the file itself. The next start that can keep it
// does.
TEST_F(AppSettings, ADamagedFileThatCannotBeKeptIsNeverWrittenOver)
{
    store({ { "Fullscreen", "FALSE" }, { "Profiles", "many players" } });
    std::string sDamaged = readFile(path());
    sDamaged.back() = static_cast<char>(sDamaged.back() ^ 1);
    {
        writeFile(path(), sDamaged);
        FileFaults faults;
        faults.refuseMoves();
        TestApp app;
        app.loadConfig();
        EXPECT_EQ(app.getConfigStatus(), SettingsFile::STATUS_BAD);
        EXPECT_FALSE(app.isConfigSaveHeld());
        EXPECT_TRUE(readFile(path() + ".bad") == sDamaged);
        EXPECT_EQ(std::string(stored().get(GameApp::BAD_CONFIG_NOTICE_KEY).getBuffer()), path() + ".bad");
    }
    std::remove((path() + ".bad").c_str());

    writeFile(path(), sDamaged);
    {
        FileFaults faults;
        faults.refuseMoves().refuseNewFiles(".bad");
        TestApp app;
        app.start();
        FakeCallLogPtr pLog = app.m_pLog;
        app.loadConfig();
        EXPECT_EQ(app.getConfigStatus(), SettingsFile::STATUS_BAD);
        EXPECT_TRUE(app.isConfigSaveHeld());
        EXPECT_EQ(get(app, GameApp::BAD_CONFIG_NOTICE_KEY), path());
        EXPECT_EQ(get(app, "Fullscreen"), "TRUE");
        app.setConfig("CurrentPlayerName", "ada");
        EXPECT_FALSE(app.trySaveConfig());
        EXPECT_NO_THROW(app.saveConfig());
        EXPECT_NO_THROW(app.onExit());
        app.update(0.0f);
        EXPECT_EQ(pLog->count("app.onConfigSaveFailed"), 0);
        EXPECT_NE(log().find("G: ** Bad config left in " + path() + " : no settings are saved in this run **\n"),
            std::string::npos)
            << log();
        // Another file is no damaged one: it is written as ever.
        const std::string sOther = m_temp.file("other.dat");
        app.writeConfig(sOther.c_str());
        EXPECT_TRUE(std::filesystem::exists(sOther));
        std::remove(sOther.c_str());
    }
    EXPECT_TRUE(readFile(path()) == sDamaged);
    for (const auto& entry : std::filesystem::directory_iterator(m_temp.path()))
        EXPECT_TRUE(entry.path().filename() == "corvane2.dat" || entry.path().filename() == "test.log") << entry.path();

    TestApp app;
    app.loadConfig();
    EXPECT_FALSE(app.isConfigSaveHeld());
    EXPECT_TRUE(readFile(path() + ".bad") == sDamaged);
    EXPECT_EQ(std::string(stored().get(GameApp::BAD_CONFIG_NOTICE_KEY).getBuffer()), path() + ".bad");
}

TEST_F(AppSettings, WithoutAPathTheFileIsConfigDatInTheCurrentFolder)
{
    {
        WorkingFolder cwd(m_temp.path());
        setConfigFilePath("config.dat");
        TestApp app;
        app.setConfig("Fullscreen", "FALSE");
        app.saveConfig();
        app.loadConfig();
        EXPECT_EQ(app.getConfigStatus(), SettingsFile::STATUS_READ);
        EXPECT_EQ(get(app, "Fullscreen"), "FALSE");
    }
    EXPECT_EQ(access(m_temp.file("config.dat").c_str(), R_OK), 0);
}

TEST_F(AppSettings, ExitStoresFullscreenAndOnlyRealVolumes)
{
    for (bool bWithAudio : { false, true }) {
        store({ { "SoundVolume", "10" }, { "MusicVolume", "20" } });
        TestApp app;
        app.m_bWithAudio = bWithAudio;
        app.loadConfig();
        app.makePlatform();
        app.init(800, 600, 0, noIcon());
        app.setSoundVolume(100);
        app.setMusicVolume(200);
        app.onExit();
        SettingsTable h = stored();
        EXPECT_STREQ(h.get("Fullscreen").getBuffer(), "FALSE");
        EXPECT_STREQ(h.get("SoundVolume").getBuffer(), bWithAudio ? "100" : "10");
        EXPECT_STREQ(h.get("MusicVolume").getBuffer(), bWithAudio ? "200" : "20");
    }
}

TEST_F(AppSettings, AFileThatCannotBeWrittenIsToldOnceAndTheGameGoesOn)
{
    TestApp app;
    app.start();
    FakeCallLogPtr pLog = app.m_pLog;
    app.setConfig("CurrentPlayerName", "ada");
    // The settings file's folder is gone: no write can land there.
    const std::string sGone = m_temp.file("gone/corvane2.dat");
    setConfigFilePath(sGone.c_str());
    pLog->clear();
    EXPECT_FALSE(app.trySaveConfig());
    EXPECT_FALSE(app.trySaveConfig());
    EXPECT_NO_THROW(app.loadConfig());
    app.setConfig("CurrentPlayerName", "ada");
    EXPECT_NO_THROW(app.onExit());
    EXPECT_EQ(get(app, "CurrentPlayerName"), "ada");
    EXPECT_NE(log().find("Settings not saved: "), std::string::npos) << log();
    // Told at the end of the next update, with the reason, and only once.
    EXPECT_EQ(pLog->count("app.onConfigSaveFailed"), 0);
    app.update(0.0f);
    ASSERT_EQ(pLog->count("app.onConfigSaveFailed"), 1);
    EXPECT_NE(pLog->calls()[pLog->indexOf("app.onConfigSaveFailed")].find(sGone), std::string::npos);
    EXPECT_LT(pLog->indexOf("app.onConfigSaveFailed"), pLog->indexOf("app.postUpdate"));
    EXPECT_FALSE(app.trySaveConfig());
    app.update(0.0f);
    EXPECT_EQ(pLog->count("app.onConfigSaveFailed"), 1);

    // A write that lands makes the next failure told again.
    setConfigFilePath(path().c_str());
    EXPECT_TRUE(app.trySaveConfig());
    EXPECT_EQ(stored().get("CurrentPlayerName"), Orn::String("ada"));
    setConfigFilePath(sGone.c_str());
    EXPECT_FALSE(app.trySaveConfig());
    app.update(0.0f);
    EXPECT_EQ(pLog->count("app.onConfigSaveFailed"), 2);
    EXPECT_FALSE(std::filesystem::exists(sGone));
    setConfigFilePath(path().c_str());
}

TEST_F(AppSettings, SavingCanBeSwitchedOff)
{
    EXPECT_EQ(runInChild([&] {
        TestApp app;
        disableConfigSaving();
        app.loadConfig();
        app.saveConfig();
        std::_Exit(access(path().c_str(), F_OK) == 0 ? 3 : 0);
    }),
        0);
}

TEST_F(AppSettings, EngineKeysReadAsFlags)
{
    TestApp app;
    const struct {
        const char* pszFullscreen;
        const char* pszBpp;
        int nFlags;
    } aCases[] = {
        { "TRUE", "", 0x1 },
        { "true", "16", 0x5 },
        { "FALSE", "15", 0x4 },
        { "yes", "24", 0x8 },
        { "TRUE", "32", 0xD },
        { "TRUE", "8", 0x1 },
    };
    for (const auto& c : aCases) {
        app.setConfig("Fullscreen", c.pszFullscreen);
        app.setConfig("BPP", c.pszBpp);
        EXPECT_EQ(app.getConfiguredVideoFlags(), c.nFlags) << c.pszFullscreen << " " << c.pszBpp;
    }
    for (const char* psz : { "YES", "no", "No ", "" }) {
        app.setConfig("CustomCursor", psz);
        EXPECT_TRUE(app.isCustomCursorEnabled()) << psz;
    }
    app.setConfig("CustomCursor", "NO");
    EXPECT_FALSE(app.isCustomCursorEnabled());
}

TEST_F(AppSettings, RuntimeWarningsAreLoggedAndShownFromTheThreshold)
{
    TestApp app;
    app.runtimeWarning(0, "Deprecated word '%s'", "Blink");
    EXPECT_NE(log().find("G: WARNING: Deprecated word 'Blink'\n"), std::string::npos);
    EXPECT_EQ(app.getPendingWarningCount(), 0);
    app.runtimeWarning(0x0FFF, "shown");
    EXPECT_EQ(app.getPendingWarningCount(), 1);
    app.setWarningLevel(0);
    app.runtimeWarning(0, "now shown");
    EXPECT_EQ(app.getPendingWarningCount(), 2);
    // With all four flag bits a text is shown the first time only.
    app.runtimeWarning(0xF000, "once");
    app.runtimeWarning(0xF000, "once");
    app.runtimeWarning(0, "once");
    EXPECT_EQ(app.getPendingWarningCount(), 4);
    try {
        // The flag bits do not count: 0x18000 is the level 0x10000.
        app.runtimeWarning(0x18000, "too high");
        FAIL() << "no assertion";
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ(e.getMessage(), "Assertion failed : nLevel < RWS_NO_MESSAGES");
    }
    EXPECT_NE(log().find("G: WARNING: too high\n"), std::string::npos);
}

} // namespace
