// Resource lookup through aliases and providers, language packs, string
// tables and the built-in resources, driven the way the game starts up.
#include "GameAppTestSupport.h"
#include "ResourceTestSupport.h"
#include "ThrownMessage.h"

#include "orn2/Exception.h"
#include "tessel/core/resources/SystemFontPicture.h"

#include <gtest/gtest.h>

using Orn::List;
using Orn::String;

namespace {

// Exposes the protected alias tables so tests can read what each provider contributed.
class LookupApp : public GameApp {
public:
    Orn::Hash<String, String>& imageAliases() { return m_hImageAliases; }
    Orn::Hash<String, String>& resourceAliases() { return m_hResourceAliases; }
};

// Returns a resource's content as text; getResource throws for an unknown name, so callers see its
// message rather than a null.
std::string text(GameApp& app, const char* pszName)
{
    Orn::SmartPtr<Orn::Resource> pResource = app.getResource(pszName);
    return pResource->asString().getBuffer();
}

// The kinds of a language pack, in order: the lang archive, then the cutscenes folder.
// chooseLanguage returns the pack in this order, so index 0 is the archive and index 1 the folder.
const List<String> kKinds(String("lang"), String("cutscenes"));

} // namespace

// The program folder as the game ships it, and the start-up sequence the
// game runs over it.
class StartupLookup : public ::testing::Test {
protected:
    // Two game archives share names, three language archives exist but only English has a
    // cutscenes folder, and image-alias.txt appears in both archives and loose in the folder, so
    // precedence can be observed.
    void SetUp() override
    {
        buildArchive(m_folder.file("common.dat"),
            { { "shared.txt", "common" }, { "both.txt", "common" }, { "story.txt", "the story" },
                { "other.txt", "other" }, { "image-alias.txt", "btn btn_common\nLogo Logo_Big # comment\n" },
                { "resource-alias.txt", "intro.txt story.txt\nstory.txt other.txt\n" },
                { "nontranslated.txt", "TITLE Casewick\nVERSION 1.0\n" } });
        buildArchive(m_folder.file("audio.dat"),
            { { "shared.txt", "audio" }, { "both.txt", "audio" }, { "image-alias.txt", "btn btn_audio\n" } });
        buildArchive(m_folder.file("lang_de.dat"), { { "shared.txt", "deutsch" } });
        // The file name is mixed case on purpose: the code is matched as "en", but the pack keeps
        // the spelling found on disk.
        buildArchive(m_folder.file("Lang_EN.dat"),
            { { "shared.txt", "lang" }, { "messages.txt", "\xEF\xBB\xBFtitle The Case\nhello Hi\\nthere\n" } });
        buildArchive(m_folder.file("lang_pt_br.dat"), { { "shared.txt", "portugues" } });
        m_folder.makeFolder("cutscenes_en");
        writeFile(m_folder.file("cutscenes_en/scene.txt"), "scene one");
        writeFile(m_folder.file("only-here.txt"), "beside the program");
        writeFile(m_folder.file("image-alias.txt"), "btn btn_folder\n");
    }

    // The two relative cutscene folders do not exist in the temp folder and are accepted anyway.
    // The language archive is the only file added with true, and it is searched ahead of the game
    // archives added before it. String tables are loaded once every provider is in place, and the
    // built-ins are registered last yet lead the list.
    void startUp()
    {
        m_app.addResourceFile("common.dat", false);
        m_app.addResourceFile("audio.dat", false);
        List<String> lPack = m_app.chooseLanguage(kKinds, List<String>(), "");
        ASSERT_EQ(2, lPack.size());
        m_app.addResourceFolder((String("../../resources/") + lPack[1]).getBuffer(), false);
        m_app.addResourceFolder((String("../resources/") + lPack[1]).getBuffer(), false);
        m_app.addResourceFolder(lPack[1].getBuffer(), false);
        m_app.addResourceFile(lPack[0].getBuffer(), true);
        m_app.addResourceFolder(".", false);
        m_app.loadStringTable("nontranslated.txt");
        m_app.loadStringTable("messages.txt");
        m_app.registerBuiltinResources();
    }

    TempFolder m_folder;
    // Makes the temp folder the working folder, so the relative names in startUp resolve inside
    // it; declared after m_folder, so the folder exists first.
    WorkingFolder m_cwd { m_folder.path() };
    TempLog m_log;
    LookupApp m_app;
};

TEST_F(StartupLookup, ProvidersAreSearchedMemoryLanguageArchivesFolders)
{
    startUp();
    EXPECT_EQ(String("en"), m_app.getCurrentLanguage());
    // The language archive is searched before the game archives, the first
    // game archive before the second, the folders last.
    EXPECT_EQ("lang", text(m_app, "shared.txt"));
    EXPECT_EQ("common", text(m_app, "both.txt"));
    EXPECT_EQ("scene one", text(m_app, "scene.txt"));
    EXPECT_EQ(String("cutscenes_en/scene.txt"), m_app.getResourcePath("scene.txt", nullptr));
    EXPECT_EQ("beside the program", text(m_app, "only-here.txt"));
    EXPECT_EQ(String("./only-here.txt"), m_app.getResourcePath("only-here.txt", nullptr));
    // The built-in memory provider leads the list.
    List<String> lNames = m_app.listResourceNames();
    ASSERT_GT(lNames.size(), 2);
    EXPECT_EQ(String("tessel::systemfont.png"), lNames[0]);
    EXPECT_EQ(String("shared.txt"), lNames[1]);
    // The built-in font is found whatever its case, its bytes equal SystemFontPicture's data, and
    // its path is the name as requested.
    Orn::SmartPtr<Orn::Resource> pFont = m_app.getResource("Tessel::SystemFont.png");
    ASSERT_EQ(SystemFontPicture::getPngSize(), pFont->getSize());
    EXPECT_EQ(0, memcmp(SystemFontPicture::getPngData(), pFont->getData(), static_cast<size_t>(pFont->getSize())));
    EXPECT_EQ(String("Tessel::SystemFont.png"), m_app.getResourcePath("Tessel::SystemFont.png", nullptr));
    // Every provider was announced in the log.
    std::string sLog = m_log.text();
    // Each provider is announced as "G: +" and its name as passed, including a relative folder
    // that does not exist.
    EXPECT_NE(std::string::npos, sLog.find("G: +common.dat\n"));
    EXPECT_NE(std::string::npos, sLog.find("G: +Lang_EN.dat\n"));
    EXPECT_NE(std::string::npos, sLog.find("G: +../../resources/cutscenes_en\n"));
}

TEST_F(StartupLookup, AliasesFromLaterProvidersWinAndApplyOnce)
{
    startUp();
    // Read when each provider was added: "." came last, whatever its place.
    EXPECT_EQ(String("btn_folder"), m_app.imageAliases().get("btn"));
    // Alias files are lower-cased as a whole.
    EXPECT_EQ(String("logo_big"), m_app.imageAliases().get("logo"));
    // intro -> story, and not on to other.
    EXPECT_EQ("the story", text(m_app, "intro.txt"));
    EXPECT_EQ("other", text(m_app, "story.txt"));
    // A capital never matches the lower-case alias key.
    EXPECT_EQ("GameApp::getResource() : Resource 'Intro.TXT' not found",
        thrownMessage([&] { m_app.getResource("Intro.TXT"); }));
}

// Keys match in any case, and messages.txt, loaded later, overrides TITLE from nontranslated.txt.
// The escape \n in a value becomes a newline. A missing key returns the very pointer passed in,
// which is why EXPECT_EQ compares pointers here.
TEST_F(StartupLookup, StringTablesAnswerByKeyInAnyCase)
{
    startUp();
    EXPECT_STREQ("The Case", m_app.getString("title")); // messages.txt wins over nontranslated.txt
    EXPECT_STREQ("The Case", m_app.getString("TITLE"));
    EXPECT_STREQ("1.0", m_app.getString("Version"));
    EXPECT_STREQ("Hi\nthere", m_app.getString("hello"));
    const char* pszMissing = "no_such_Key";
    EXPECT_EQ(pszMissing, m_app.getString(pszMissing));
    EXPECT_TRUE(m_app.hasString("version"));
    EXPECT_FALSE(m_app.hasString("no_such_key"));
    // Loading a table again changes nothing.
    int nBefore = m_app.getStringKeys().size();
    m_app.loadStringTable("messages.txt");
    EXPECT_EQ(nBefore, m_app.getStringKeys().size());
    EXPECT_STREQ("The Case", m_app.getString("title"));
}

// A key about to be shown as it stands is logged, once whatever its case;
// a probe, a found text and an empty key log nothing.
TEST_F(StartupLookup, AMissingTextIsLoggedOnceAndAProbeLogsNothing)
{
    startUp();
    const std::string sBefore = m_log.text();
    EXPECT_FALSE(m_app.hasString("HT_kalistatue::c01_statue"));
    EXPECT_STREQ("The Case", m_app.getString("title"));
    EXPECT_STREQ("", m_app.getString(""));
    EXPECT_EQ(sBefore, m_log.text());

    // Both spellings come back as passed; the second is treated as the same key and is not logged
    // again, while other_key gets its own line.
    EXPECT_STREQ("HT_kalistatue::c01_statue", m_app.getString("HT_kalistatue::c01_statue"));
    EXPECT_STREQ("ht_KALISTATUE::c01_statue", m_app.getString("ht_KALISTATUE::c01_statue"));
    EXPECT_STREQ("other_key", m_app.getString("other_key"));
    EXPECT_EQ(sBefore
            + "G: No text for the key 'HT_kalistatue::c01_statue'\n"
              "G: No text for the key 'other_key'\n",
        m_log.text());
}

// With the last argument true, every code with an archive is listed and a missing folder is given
// as an empty string; with false, only packs that have every kind count.
TEST_F(StartupLookup, LanguagePacksAreFoundOnDisk)
{
    Orn::Hash<String, List<String>> hAll = m_app.findInstalledLanguages(kKinds, "", true);
    ASSERT_TRUE(hAll.hasKey("de"));
    ASSERT_TRUE(hAll.hasKey("en"));
    // The code is everything after the first underscore, so lang_pt_br.dat gives pt_br.
    ASSERT_TRUE(hAll.hasKey("pt_br"));                   // the text after the first underscore
    EXPECT_EQ(String("Lang_EN.dat"), hAll.get("en")[0]); // as spelled on disk
    EXPECT_EQ(String("cutscenes_en"), hAll.get("en")[1]);
    EXPECT_EQ(String(""), hAll.get("de")[1]);
    // Only complete packs count as installed.
    Orn::Hash<String, List<String>> hInstalled = m_app.findInstalledLanguages(kKinds, "", false);
    EXPECT_EQ(1, hInstalled.size());
    EXPECT_TRUE(hInstalled.hasKey("en"));
}

// Adding cutscenes_de makes German complete, so two codes are installed. --lang selects a code
// only on an exact match; "DE" and path-like values fall back to the first installed code in key
// order. The current language is always lower case and one of the installed codes.
TEST_F(StartupLookup, LangOptionOnlySelectsAmongInstalledCodes)
{
    m_folder.makeFolder("cutscenes_de");
    struct Case {
        const char* pszOption;
        const char* pszFirstEntry; // the archive name of the chosen pack
    };
    Orn::Hash<String, List<String>> hInstalled = m_app.findInstalledLanguages(kKinds, "", false);
    ASSERT_EQ(2, hInstalled.size());
    const String sFirstCode = hInstalled.getKeys()[0];
    const std::string sFirstArchive = hInstalled.get(sFirstCode)[0].getBuffer();
    const Case cases[] = {
        { "de", "lang_de.dat" },
        { "en", "Lang_EN.dat" },
        { "DE", sFirstArchive.c_str() }, // exact comparison fails: first code in key order
        { "../../etc/passwd", sFirstArchive.c_str() },
        { "de/../../x", sFirstArchive.c_str() },
    };
    for (const Case& c : cases) {
        // The first argument stands in the program-name slot; the option and its value follow.
        m_app.setArgs(List<String>(String("(dummy)"), String("--lang"), String(c.pszOption)));
        List<String> lPack = m_app.chooseLanguage(kKinds, List<String>(), "");
        EXPECT_EQ(String(c.pszFirstEntry), lPack[0]) << c.pszOption;
        EXPECT_EQ(m_app.getCurrentLanguage(), m_app.getCurrentLanguage().toLower());
        EXPECT_TRUE(hInstalled.hasKey(m_app.getCurrentLanguage())) << c.pszOption;
    }
    // A preferred list holding only an uninstalled code falls back to the same first code.
    EXPECT_EQ(sFirstCode, m_app.findLanguage(kKinds, List<String>(String("xx")), ""));
}

// With an empty working folder no pack is found, and both choosers throw the same message.
TEST(ResourceLookup, NoInstalledLanguageIsFatal)
{
    TempFolder folder;
    WorkingFolder cwd(folder.path());
    TempLog log;
    GameApp app;
    EXPECT_EQ("No installed languages found", thrownMessage([&] { app.chooseLanguage(kKinds, List<String>(), ""); }));
    EXPECT_EQ("No installed languages found", thrownMessage([&] { app.findLanguage(kKinds, List<String>(), ""); }));
}

// With no providers, findResourceName returns an empty name and getResource throws. A null
// provider out-pointer trips an assertion, a missing archive throws with its full path, and a
// missing folder is accepted silently.
TEST(ResourceLookup, EmptyListAndMissingFiles)
{
    TempFolder folder;
    TempLog log;
    GameApp app;
    Orn::ResourceProvider* pProvider = nullptr;
    EXPECT_EQ(String(""), app.findResourceName("a.txt", &pProvider, nullptr));
    EXPECT_EQ("GameApp::getResource() : Resource 'a.txt' not found", thrownMessage([&] { app.getResource("a.txt"); }));
    EXPECT_EQ("Assertion failed : pResFile", thrownMessage([&] { app.findResourceName("a.txt", nullptr, nullptr); }));
    std::string sMissing = folder.file("nope.dat");
    EXPECT_EQ("Resource file " + sMissing + " not found [2]",
        thrownMessage([&] { app.addResourceFile(sMissing.c_str(), false); }));
    EXPECT_TRUE(app.listResourceNames().isEmpty());
    // A missing folder is accepted and finds nothing.
    app.addResourceFolder(folder.file("no-folder").c_str(), false);
    EXPECT_FALSE(app.hasResource("a.txt"));
}

// Providers are walked in the outer loop and extensions in the inner one: pFirst holds only
// pic.jpg, so it wins over pSecond's pic.png even though ".png" is listed first.
TEST(ResourceLookup, ProviderComesBeforeExtension)
{
    TempLog log;
    GameApp app;
    Orn::MemoryResourceProvider* pFirst = new Orn::MemoryResourceProvider();
    Orn::MemoryResourceProvider* pSecond = new Orn::MemoryResourceProvider();
    addText(pFirst, "pic.jpg", "first");
    addText(pSecond, "pic.png", "second");
    app.addResourceProvider(pFirst, false);
    app.addResourceProvider(pSecond, false);
    const char* const apszExtensions[] = { ".png", ".jpg", nullptr };
    Orn::ResourceProvider* pFound = nullptr;
    EXPECT_EQ(String("pic.jpg"), app.findResourceName("pic", &pFound, apszExtensions));
    EXPECT_EQ(pFirst, pFound);
    // Without a list the name is tried as written.
    EXPECT_EQ(String(""), app.getResourcePath("pic", nullptr));
    const char* const apszEmpty[] = { nullptr };
    EXPECT_EQ(String(""), app.getResourcePath("pic", apszEmpty));
    // Removing hands the provider back; its lookups stop.
    GameApp::ProviderPosition pPos = app.addResourceProvider(new Orn::MemoryResourceProvider(), true);
    Orn::ResourceProvider* pRemoved = app.removeResourceProvider(pPos);
    ASSERT_NE(nullptr, pRemoved);
    delete pRemoved;
    EXPECT_EQ(String("pic.png"), app.getResourcePath("pic.png", nullptr));
}

// The one-word line makes the whole alias file fatal when the provider is added, and even the
// valid pair before it is not merged.
TEST(ResourceLookup, BadAliasFileMergesNothing)
{
    TempLog log;
    LookupApp app;
    Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
    addText(pProvider, "image-alias.txt", "good pair\nlonely\n");
    EXPECT_THROW(app.addResourceProvider(pProvider, false), Orn::FatalErrorException);
    EXPECT_FALSE(app.imageAliases().hasKey("good"));
}

// The format follows the name's ending in any case: TABLE.XML is read as rows whose first cell is
// the key and whose second is the text, while table.xml.txt is read as plain lines. A table that
// no provider has throws ResourceException.
TEST(ResourceLookup, StringTableFormatFollowsTheNameEnding)
{
    TempLog log;
    GameApp app;
    Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
    addText(pProvider, "TABLE.XML", "<Row><Cell><Data>k1</Data></Cell><Cell><Data>from xml</Data></Cell></Row>");
    addText(pProvider, "table.xml.txt", "k2 from text\n");
    app.addResourceProvider(pProvider, false);
    app.loadStringTable("TABLE.XML");
    app.loadStringTable("table.xml.txt");
    EXPECT_STREQ("from xml", app.getString("k1"));
    EXPECT_STREQ("from text", app.getString("k2"));
    EXPECT_THROW(app.loadStringTable("missing.txt"), Orn::ResourceException);
}
