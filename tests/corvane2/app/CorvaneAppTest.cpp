// The game application's providers and settings: the archives in their
// order with the language archive in front and the program folder last, the
// language chosen among those installed, a missing archive's error, and the
// game's default settings. (The whole start-up runs in tests/program.)
#include "ArchiveFixture.h"
#include "TempFolder.h"
#include "ThrownMessage.h"

#include "corvane2/app/CorvaneApp.h"
#include "corvane2/common/GameArchives.h"

#include "orn2/Resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The application without a platform: only its providers and settings are
// used here.
class ProviderApp : public CorvaneApp {
public:
    std::string text(const char* pszName) { return getResource(pszName)->asString().getBuffer(); }
};

// The game's folder: the 39 archives ("common.dat" with a few entries, the
// others empty), language packs of the given codes (each archive holding
// its own "shared.txt" and "messages.txt") and a loose file.
class GameFolder {
public:
    explicit GameFolder(std::initializer_list<const char*> codes)
    {
        for (int i = 0; g_apszGameArchives[i]; ++i)
            write(g_apszGameArchives[i], ArchiveFixture::buildArchive({}));
        write("common.dat",
            ArchiveFixture::buildArchive({ { "shared.txt", "common" }, { "common_only.txt", "common" },
                { "nontranslated.txt", "GameTitle\tCasewick\n" } }));
        for (const char* pszCode : codes) {
            std::string sCode(pszCode);
            write("lang_" + sCode + ".dat",
                ArchiveFixture::buildArchive({ { "shared.txt", "language " + sCode },
                    { "messages.txt", "Caption\tCasewick (" + sCode + ")\n" } }));
            m_folder.makeFolder("cutscenes_" + sCode);
        }
        write("loose_only.txt", "loose");
    }
    void write(const std::string& sName, const std::string& sBytes) { writeFile(m_folder.file(sName), sBytes); }
    void remove(const std::string& sName) { std::filesystem::remove(m_folder.file(sName)); }
    const std::string& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
};

} // namespace

TEST(CorvaneApp, TheLanguageArchiveComesFirstAndTheProgramFolderLast)
{
    GameFolder folder({ "en", "xx" });
    WorkingFolder cwd(folder.path());
    ProviderApp app;
    app.registerArchives();

    EXPECT_EQ(app.getCurrentLanguage(), "en");
    EXPECT_EQ(app.text("shared.txt"), "language en");
    EXPECT_EQ(app.text("common_only.txt"), "common");
    EXPECT_EQ(app.text("loose_only.txt"), "loose");
    // Both string tables are loaded, the language's own texts among them.
    EXPECT_STREQ(app.getString("Caption"), "Casewick (en)");
    EXPECT_STREQ(app.getString("GameTitle"), "Casewick");
}

TEST(CorvaneApp, TheLanguageOptionChoosesAmongTheInstalledLanguages)
{
    GameFolder folder({ "en", "xx" });
    WorkingFolder cwd(folder.path());
    ProviderApp app;
    Orn::List<Orn::String> lArgs;
    lArgs.append("--lang");
    lArgs.append("xx");
    app.setArgs(lArgs);
    app.registerArchives();
    EXPECT_EQ(app.getCurrentLanguage(), "xx");
    EXPECT_EQ(app.text("shared.txt"), "language xx");
}

TEST(CorvaneApp, MissingArchiveOrLanguageEndsTheStartUpWithItsMessage)
{
    {
        GameFolder folder({ "en" });
        folder.remove("case_14.dat");
        WorkingFolder cwd(folder.path());
        ProviderApp app;
        EXPECT_EQ(thrownMessage([&] { app.registerArchives(); }), "Resource file case_14.dat not found [2]");
    }
    {
        // A language pack needs its cut-scene folder too.
        GameFolder folder({});
        folder.write("lang_en.dat", ArchiveFixture::buildArchive({}));
        WorkingFolder cwd(folder.path());
        ProviderApp app;
        EXPECT_EQ(thrownMessage([&] { app.registerArchives(); }), "No installed languages found");
    }
}

TEST(CorvaneApp, DefaultSettingsAreTheEnginesWithQuieterMusic)
{
    ProviderApp app;
    app.setDefaultConfig();
    EXPECT_EQ(app.getConfig("MusicVolume"), "64");
    EXPECT_EQ(app.getConfig("SoundVolume"), "255");
    EXPECT_EQ(app.getConfig("Fullscreen"), "TRUE");
    EXPECT_EQ(app.getConfig("CustomCursor"), "YES");
}
