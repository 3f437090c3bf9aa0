// The word tables of script readers and their one dispatch: handlers with
// and without the reader's own context, setter words of every kind with
// their ranges, the pictures and sounds entries name, looked up as their
// line is read, whatever else a word loads failing at its line, and the
// lines the table leaves to the base reader.
#include "GameAppTestSupport.h"
#include "ResourceTestSupport.h"
#include "ThrownMessage.h"
#include "fakes/FakeImageEnv.h"

#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/animation/Animation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class TableContext : public ScriptReaderContext {
public:
    int m_nLines = 0;
};

// A reader whose words are all table entries.
class TableReader : public ScriptReader {
public:
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    void wordCount(TableContext* pContext, Orn::List<Orn::String>&) { ++pContext->m_nLines; }
    void wordSay(Orn::List<Orn::String>& lTokens)
    {
        // The cursor stands on the first argument.
        m_log.push_back(getString(lTokens, -1, false).getBuffer());
    }
    // Loads what it names the way the game's own words do, outside any
    // picture or sound entry.
    void wordSprite(Orn::List<Orn::String>& lTokens)
    {
        m_pSprite = new Sprite(getString(lTokens, -1, false).getBuffer(), 0, 0, 1);
    }
    void wordAnimation(Orn::List<Orn::String>& lTokens)
    {
        m_pAnimation = GameApp::get()->getAnimation(getString(lTokens, -1, true).getBuffer());
    }

    int m_nCount = 0;
    float m_fSeconds = 0.0f;
    Point m_at;
    bool m_bFlag = false;
    bool m_bSwitch = false;
    Orn::String m_sText;
    Orn::String m_sPicture;
    Orn::SmartPtr<SoundSample> m_pSound;
    std::vector<std::string> m_log;
    Orn::SmartPtr<Sprite> m_pSprite;
    Orn::SmartPtr<Animation> m_pAnimation;

    static const ReaderWord<TableReader, TableContext> s_aWords[];
};

const ReaderWord<TableReader, TableContext> TableReader::s_aWords[] = {
    { "count", 1, &TableReader::wordCount },
    { "say", 2, &TableReader::wordSay },
    { "sprite", 2, &TableReader::wordSprite },
    { "animation", 2, &TableReader::wordAnimation },
    { "number", 2, &TableReader::m_nCount, -5, 10 },
    { "seconds", 2, &TableReader::m_fSeconds, 0.0f, 60.0f },
    { "at", 3, &TableReader::m_at, -100, 100 },
    { "flag", 2, &TableReader::m_bFlag },
    { "switch", 1, &TableReader::m_bSwitch, true },
    { "text", 2, &TableReader::m_sText },
    { "picture", 2, &TableReader::m_sPicture, SCRIPT_PICTURE },
    { "sound", 2, &TableReader::m_pSound },
};

// After the table: the dispatch needs its size.
bool TableReader::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || ScriptReader::executeCommand(pContext, lTokens, pReader);
}

} // namespace

class ScriptWordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pScripts = new Orn::MemoryResourceProvider();
        m_app.addResourceProvider(m_pScripts, false);
    }
    // Reads the text as "t.txt" with a context of the table's kind.
    void read(const std::string& sText)
    {
        addText(m_pScripts, "t.txt", sText);
        m_reader.readScript("t.txt", &m_context);
    }
    std::string failure(const std::string& sText)
    {
        return thrownMessage([&] { read(sText); });
    }

    TempLog m_log;
    GameApp m_app;
    Orn::MemoryResourceProvider* m_pScripts = nullptr;
    TableReader m_reader;
    TableContext m_context;
};

TEST_F(ScriptWordTest, EntriesStoreTheirValuesAndHandlersRunInAnyLetterCase)
{
    read("NUMBER -5\nSeconds 2.5\nat 7 -100\nFlag yes\nswitch\nText Hello\nsay first\nCount\ncount extra\n"
         "DefTemplate twice\nsay $1\nsay $1\nEndTemplate\n@twice again\n");
    EXPECT_EQ(m_reader.m_nCount, -5);
    EXPECT_FLOAT_EQ(m_reader.m_fSeconds, 2.5f);
    EXPECT_EQ(m_reader.m_at, Point(7.0f, -100.0f));
    EXPECT_TRUE(m_reader.m_bFlag);
    EXPECT_TRUE(m_reader.m_bSwitch);
    EXPECT_EQ(std::string(m_reader.m_sText.getBuffer()), "Hello");
    // The template's lines were recorded by the base reader, not run while
    // it was defined; run when it was invoked.
    EXPECT_EQ(m_reader.m_log, (std::vector<std::string> { "first", "again", "again" }));
    EXPECT_EQ(m_context.m_nLines, 2);
}

TEST_F(ScriptWordTest, BadLinesFailNamingTheScriptAndLine)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    for (const Case& c : {
             Case { "number 11\n", "Number 11 out of range (-5 to 10) in t.txt line 1" },
             Case { "flag no\nnumber 99999999999\n", "Number 99999999999 out of range (-5 to 10) in t.txt line 2" },
             Case { "seconds -0.5\n", "Number -0.5 out of range (0 to 60) in t.txt line 1" },
             Case { "seconds nan\n", "Invalid number 'nan' in t.txt line 1" },
             Case { "at 0 101\n", "Number 101 out of range (-100 to 100) in t.txt line 1" },
             Case { "at 0\n", "Script word 'at' needs at least 2 values (the line has 1) in t.txt line 1" },
             Case { "count\nsay\n", "Script word 'say' needs at least 1 value (the line has 0) in t.txt line 2" },
             Case { "flag maybe\n", "Invalid boolean value 'maybe' in t.txt line 1" },
             Case { "number x\n", "Invalid number 'x' in t.txt line 1" },
             Case { "seconds 1s\n", "Invalid number '1s' in t.txt line 1" },
             Case { "at 5 y\n", "Invalid number 'y' in t.txt line 1" },
             Case { "nosuchword 1\n", "Unknown command 'nosuchword' in t.txt line 1" },
         }) {
        EXPECT_EQ(failure(c.pszScript), c.pszMessage) << c.pszScript;
    }
    // A handler that takes the reader's own context, read with another.
    addText(m_pScripts, "plain.txt", "say fine\ncount\n");
    EXPECT_EQ(thrownMessage([&] { m_reader.readScript("plain.txt", nullptr); }),
        "Script word 'count' needs the reading context of its own script in plain.txt line 2");
}

// An application with one picture and no sound: what a picture or sound
// entry names is looked up as its line is read, by the name the later use
// looks up, and one the application cannot load fails at that line.
TEST(ScriptWordResourceTest, PicturesAndSoundsNamedByEntriesAreLookedUpAsTheLineIsRead)
{
    TempLog log;
    FakeImageEnv env;
    env.m_factory.addPicture("mark", 4, 4, true, std::vector<Color>(16, Color(1, 2, 3, 255)));
    TableReader reader;
    TableContext context;
    auto read = [&](const std::string& sText) {
        env.addText("r.txt", sText);
        return thrownMessage([&] { reader.readScript("r.txt", &context); });
    };
    // The name as written (the image cache takes any case), its picture
    // loaded.
    EXPECT_EQ(read("picture Mark\n"), "");
    EXPECT_EQ(std::string(reader.m_sPicture.getBuffer()), "Mark");
    EXPECT_TRUE(env.m_pApp->isImageCached("mark"));
    EXPECT_EQ(read("count\npicture nosuch\n"), "Picture 'nosuch' cannot be loaded in r.txt line 2");
    EXPECT_EQ(read("sound No_Such_Fanfare\n"), "Sound 'no_such_fanfare' cannot be loaded in r.txt line 1");
    // Below the level at which a missing resource is fatal, the placeholder
    // and silence stand in when the line is read, as they would later.
    env.m_pApp->setWarningLevel(5);
    EXPECT_EQ(read("picture gone\nsound gone\n"), "");
    EXPECT_EQ(std::string(reader.m_pSound->getName().getBuffer()), "gone");
}

// Whatever a line's word loads (a sprite, an animation and the pictures of
// its frames, an included script), a resource the application cannot load
// fails naming the line, with the application's own reason; below the
// fatal level the placeholder stands in.
TEST(ScriptWordResourceTest, ResourcesAWordLoadsFailNamingTheLineWhateverLoadsThem)
{
    TempLog log;
    FakeImageEnv env;
    env.m_factory.addPicture("mark", 4, 4, true, std::vector<Color>(16, Color(1, 2, 3, 255)));
    env.addText("good.anim", "load mark\nseq still fps 10\nadd mark\n");
    env.addText("holed.anim", "load mark\nload gone\nseq still fps 10\nadd mark\nadd gone\n");
    TableReader reader;
    TableContext context;
    auto read = [&](const std::string& sText) {
        env.addText("r.txt", sText);
        return thrownMessage([&] { reader.readScript("r.txt", &context); });
    };
    EXPECT_EQ(read("sprite mark\nanimation good.anim\n"), "");
    struct Case {
        const char* pszScript;
        const char* pszStart;
        const char* pszName; // in the application's reason
    };
    for (const Case& c : {
             Case { "count\nsprite nosuch\n", "A resource cannot be loaded in r.txt line 2: ", "nosuch" },
             Case { "animation holed.anim\n", "A resource cannot be loaded in r.txt line 1: ", "gone" },
             Case { "count\n\ncount\nanimation none.anim\n",
                 "A resource cannot be loaded in r.txt line 3: ", "none.anim" },
             Case { "count\nInclude none.txt\n", "A resource cannot be loaded in r.txt line 2: ", "none.txt" },
         }) {
        const std::string sMessage = read(c.pszScript);
        EXPECT_EQ(sMessage.rfind(c.pszStart, 0), 0u) << c.pszScript << " -> " << sMessage;
        EXPECT_NE(sMessage.find(c.pszName, std::strlen(c.pszStart)), std::string::npos) << sMessage;
    }
    env.m_pApp->setWarningLevel(5);
    EXPECT_EQ(read("sprite nosuch\n"), "");
    ASSERT_TRUE(reader.m_pSprite->getImage());
}
