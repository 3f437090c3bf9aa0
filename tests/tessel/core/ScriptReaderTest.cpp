// The script reader: words, groups, templates and ranges, includes, pausing,
// typed getters, and the limits that stop runaway scripts.
#include "GameAppTestSupport.h"
#include "ResourceTestSupport.h"
#include "ThrownMessage.h"

#include "orn2/Exception.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/core/script/ScriptReaderContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Orn::List;
using Orn::String;

namespace {

// Records what its own words receive; "wait" pauses the reading. "dialog"
// pauses and then runs m_fnDialog before it returns, as a cut-scene word
// that opens a modal dialog does (the dialog's callback may resume).
// "broken" pauses and then fails; "rate" reads a number, "count" a whole
// one, "at" a point. "fail" fails without saying where, "named" naming its
// line, "check" with an assertion; "read" has another reader read a script.
class RecordingReader : public ScriptReader {
public:
    // Dispatches on the first token lower-cased (getString with true turns "Cmd" into "cmd").
    // Returning true marks the word handled; any other word goes to the base class, which runs the
    // built-in words and reports unknown ones.
    bool executeCommand(ScriptReaderContext* pContext, List<String>& lTokens, Orn::TokenFileReader* pReader) override
    {
        String sWord = getString(lTokens, 0, true);
        if (sWord == "dialog") {
            m_log.push_back("dialog");
            // The reader is paused before m_fnDialog runs, so the callback sees a paused reader
            // and may resume it from inside this frame.
            pause(pReader, pContext);
            if (m_fnDialog)
                m_fnDialog();
            return true;
        }
        if (sWord == "rate") {
            // getFloat and getInt throw on a token that is not a valid number; the reader appends
            // the script and line to the message.
            m_log.push_back(std::to_string(getFloat(lTokens, 1)));
            return true;
        }
        if (sWord == "count") {
            m_log.push_back(std::to_string(getInt(lTokens, 1)));
            return true;
        }
        if (sWord == "at") {
            // Reads two coordinates from index 1, each limited to the range -1048576 to 1048576.
            Point p = getPoint(lTokens, 1);
            m_log.push_back(std::to_string(p.x) + "," + std::to_string(p.y));
            return true;
        }
        if (sWord == "fail")
            throw Orn::FatalErrorException(__FILE__, __LINE__, "fail");
        if (sWord == "named")
            throw Orn::FatalErrorException(__FILE__, __LINE__, ("named in " + getLocation()).getBuffer());
        // The assertion on a constant false fails every time, throwing AssertFailException with
        // "bChecked" in its text.
        if (sWord == "check") {
            const bool bChecked = false;
            ORN_ASSERT(bChecked);
        }
        // Runs a second reader inside this line, so a failure in that script carries that script's
        // location rather than this line's.
        if (sWord == "read") {
            RecordingReader other;
            other.readScript(lTokens[1].getBuffer(), nullptr);
            return true;
        }
        // Fails after pausing, so tests can check that a failed reading leaves no paused state
        // behind.
        if (sWord == "broken") {
            pause(pReader, pContext);
            throw Orn::FatalErrorException(__FILE__, __LINE__, "broken");
        }
        // Joins tokens 1 onward with "|" so expectations show the token boundaries; "say a b" logs
        // "a|b".
        if (sWord == "say") {
            std::string sLine;
            for (int i = 1; i < lTokens.size(); ++i)
                sLine += std::string(i > 1 ? "|" : "") + lTokens[i].getBuffer();
            m_log.push_back(sLine);
            return true;
        }
        if (sWord == "wait") {
            m_log.push_back("wait");
            pause(pReader, pContext);
            return true;
        }
        return ScriptReader::executeCommand(pContext, lTokens, pReader);
    }
    // Logged as "<end>"; the expectations show it once when a top-level reading or processFile
    // call finishes, not after each included script.
    void onLine() override { m_log.push_back("<end>"); }

    // Everything the words and onLine recorded, in order; tests compare the whole log.
    std::vector<std::string> m_log;
    // Run by "dialog" after it pauses; when empty, "dialog" only pauses.
    std::function<void()> m_fnDialog;
};

// Builds an expected log from string literals.
std::vector<std::string> lines(std::initializer_list<const char*> list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

} // namespace

class ScriptReaderTest : public ::testing::Test {
protected:
    // All scripts live in one memory provider registered with the app; tests store main.txt again
    // between reads and expect the new text to be found.
    void SetUp() override
    {
        m_pScripts = new Orn::MemoryResourceProvider();
        m_app.addResourceProvider(m_pScripts, false);
    }
    void script(const char* pszName, const std::string& sText) { addText(m_pScripts, pszName, sText); }
    // Reads main.txt with no caller context and returns the log so far, which stops short at a
    // pause.
    std::vector<std::string> run(const std::string& sText)
    {
        script("main.txt", sText);
        m_reader.readScript("main.txt", nullptr);
        return m_reader.m_log;
    }

    TempLog m_log;
    GameApp m_app;
    Orn::MemoryResourceProvider* m_pScripts = nullptr;
    RecordingReader m_reader;
};

// Words match in any case, and "Template Row" and "@name" both invoke a template. $0 is the
// template name in lower case, $N the Nth argument, and $@ all arguments; with none, "$@" leaves
// just "rest:".
TEST_F(ScriptReaderTest, TemplatesReplaceParametersNameAndRest)
{
    EXPECT_EQ(lines({ "row|a|b|c", "one|three", "rest:|x|y", "rest:", "<end>" }),
        run("deftemplate ROW   # words in any case\n"
            "  Say $0 $1 $2 $3\n"
            "ENDTEMPLATE\n"
            "DefTemplate gap\nsay $1 $3\nEndTemplate\n"
            "DefTemplate more\nsay rest: $@\nEndTemplate\n"
            "Template Row a b c\n"
            "@gap one two three\n"
            "@more x y\n"
            "@more\n"));
}

// The missing $3 vanishes, leaving "only"; the body line "$2" expands to nothing and is skipped
// rather than run.
TEST_F(ScriptReaderTest, MissingArgumentsVanishAndEmptyLinesAreSkipped)
{
    EXPECT_EQ(lines({ "only", "<end>" }),
        run("DefTemplate t\nsay $1 $3\n$2\nEndTemplate\n"
            "@t only\n"));
}

// {01,03} yields one line per value with the other argument fixed, so "10" repeats. {5,3}, whose
// bounds descend, and {5}, with a single bound, are not expanded and pass through as written.
TEST_F(ScriptReaderTest, RangesExpandOncePerValue)
{
    EXPECT_EQ(lines({ "item01|10", "item02|10", "item03|10", "00", "01", "02", "x{5,3}", "x{5}", "<end>" }),
        run("DefTemplate row\nsay item$1 $2\nEndTemplate\n"
            "DefTemplate n\nsay $1\nEndTemplate\n"
            "DefTemplate x\nsay x$1\nEndTemplate\n"
            "Template row {01,03} 10\n"
            "@n {0,2}\n"
            "@x {5,3}\n"
            "@x {5}\n"));
}

// Square brackets join the words inside into one token and are removed; parentheses are plain
// characters. A stray closing character stays, and an unclosed group drops the rest of the line.
// ProcessGroups false keeps brackets as literal text.
TEST_F(ScriptReaderTest, GroupsJoinTokens)
{
    EXPECT_EQ(lines({ "Hello there|(x y)", "b c|d]", "end)|z", "one", "[a|b]", "<end>" }),
        run("Say [Hello there] (x y)\n"
            "Say [a [b c] d]\n"
            "Say end) [z]\n"
            "Say one [unclosed group\n"
            "ProcessGroups false\n"
            "Say [a b]\n"));
}

// Grouping runs after substitution, so [$1 $2] joins two arguments into one token.
TEST_F(ScriptReaderTest, TemplateBodiesAreGroupedAfterExpansion)
{
    EXPECT_EQ(lines({ "hello world|x", "<end>" }),
        run("DefTemplate g\nsay [$1 $2] $3\nEndTemplate\n"
            "@g hello world x\n"));
}

// The included script uses a template from the including script and defines one the including
// script uses afterwards; "<end>" appears once, after the whole reading.
TEST_F(ScriptReaderTest, IncludesShareTemplatesAndEndOnce)
{
    script("lib.txt", "DefTemplate hi\nsay hi $1\nEndTemplate\nsay in lib\n@fromMain lib\n");
    EXPECT_EQ(lines({ "in|lib", "main|lib", "hi|there", "<end>" }),
        run("DefTemplate fromMain\nsay main $1\nEndTemplate\n"
            "Include lib.txt\n"
            "@hi there\n"));
}

// A pause on the last line returns from readScript still paused and without "<end>"; resume
// finishes the reading, and a further resume trips the assertion on m_bSRPaused.
TEST_F(ScriptReaderTest, PauseOnTheLastLineEndsAfterResume)
{
    EXPECT_EQ(lines({ "a", "wait" }), run("say a\nwait\n"));
    EXPECT_TRUE(m_reader.isPaused());
    m_reader.resume();
    EXPECT_EQ(lines({ "a", "wait", "<end>" }), m_reader.m_log);
    EXPECT_EQ("Assertion failed : m_bSRPaused", thrownMessage([&] { m_reader.resume(); }));
}

// Each resume continues inside inner.txt, and once it ends the reading returns to main.txt's next
// line.
TEST_F(ScriptReaderTest, PauseInsideAnIncludeKeepsTheIncludingScript)
{
    script("inner.txt", "say inner 1\nwait\nsay inner 2\nwait\n");
    EXPECT_EQ(lines({ "before", "inner|1", "wait" }), run("say before\nInclude inner.txt\nsay after\n"));
    m_reader.resume();
    EXPECT_EQ(lines({ "before", "inner|1", "wait", "inner|2", "wait" }), m_reader.m_log);
    m_reader.resume();
    EXPECT_EQ(lines({ "before", "inner|1", "wait", "inner|2", "wait", "after", "<end>" }), m_reader.m_log);
    EXPECT_FALSE(m_reader.isPaused());
}

TEST_F(ScriptReaderTest, PauseInsideATemplateBodyRunsTheRestAfterResume)
{
    // Two pausing lines in one body (a cut-scene's two speech lines).
    EXPECT_EQ(lines({ "1|x", "wait" }),
        run("DefTemplate talk\nsay 1 $1\nwait\nsay 2 $1 a\\#b\nwait\nsay 3 $1\nEndTemplate\n"
            "@talk x\nsay after\n"));
    m_reader.resume();
    EXPECT_EQ(lines({ "1|x", "wait", "2|x|a#b", "wait" }), m_reader.m_log);
    m_reader.resume();
    EXPECT_EQ(lines({ "1|x", "wait", "2|x|a#b", "wait", "3|x", "after", "<end>" }), m_reader.m_log);
    EXPECT_FALSE(m_reader.isPaused());
}

TEST_F(ScriptReaderTest, TemplateInvokingItselfAfterAPauseStillMeetsTheNestingLimit)
{
    // The invocation runs from the lines held by the pause; it used to start
    // afresh at depth 0 each time, so the script paused and grew for ever.
    run("DefTemplate loop\nsay $1\nwait\n@loop x\nEndTemplate\n@loop x\n");
    std::string sMessage;
    for (int i = 0; i < 1000 && m_reader.isPaused() && sMessage.empty(); ++i)
        sMessage = thrownMessage([&] { m_reader.resume(); });
    EXPECT_EQ(0u, sMessage.find("Template 'loop' nested more than 64 deep (does it invoke itself?)")) << sMessage;
    EXPECT_EQ(64u, std::count(m_reader.m_log.begin(), m_reader.m_log.end(), "wait"));
    EXPECT_FALSE(m_reader.isPaused());
}

// The reading that paused is still under way below the handler: resuming
// from there (or a frame the handler runs) goes on with it, and it used to
// be read a second time and freed under the running loop.
TEST_F(ScriptReaderTest, ResumeFromInsideThePausingHandlerGoesOnWithTheReading)
{
    script("inner.txt", "say inner\ndialog\nsay inner after\n");
    struct Case {
        const char* pszMain;
        std::vector<std::string> expected;
    };
    // In each case the callback resumes from inside the handler, so "resumed" follows "dialog" at
    // once and the reading runs on to "<end>" without another pause, whether the dialog sits in
    // main.txt, an include or a template body.
    const Case cases[] = {
        { "say a\ndialog\nsay b\n", lines({ "a", "dialog", "resumed", "b", "<end>" }) },
        { "dialog\n", lines({ "dialog", "resumed", "<end>" }) },
        { "say a\nInclude inner.txt\nsay b\n",
            lines({ "a", "inner", "dialog", "resumed", "inner|after", "b", "<end>" }) },
        { "DefTemplate t\ndialog\nsay in $1\nEndTemplate\n@t x\nsay b\n",
            lines({ "dialog", "resumed", "in|x", "b", "<end>" }) },
    };
    for (const Case& c : cases) {
        RecordingReader reader;
        // Resumed from a frame inside the handler, as a dialog's callback.
        reader.m_fnDialog = [&] {
            auto fnModal = [&] {
                reader.m_log.push_back("resumed");
                reader.resume();
            };
            fnModal();
        };
        script("main.txt", c.pszMain);
        reader.readScript("main.txt", nullptr);
        EXPECT_EQ(c.expected, reader.m_log) << c.pszMain;
        EXPECT_FALSE(reader.isPaused());
        // Once the reading has ended, a further resume trips the assertion on m_bSRPaused.
        EXPECT_EQ("Assertion failed : m_bSRPaused", thrownMessage([&] { reader.resume(); }));
    }

    // Resumed only after the handler returned: the reading waits until then.
    script("main.txt", "dialog\nsay b\n");
    m_reader.readScript("main.txt", nullptr);
    EXPECT_TRUE(m_reader.isPaused());
    m_reader.resume();
    EXPECT_EQ(lines({ "dialog", "b", "<end>" }), m_reader.m_log);

    // A second pause after such a resume holds the reading as usual.
    RecordingReader twice;
    twice.m_fnDialog = [&] { twice.resume(); };
    script("main.txt", "dialog\nwait\nsay end\n");
    twice.readScript("main.txt", nullptr);
    EXPECT_TRUE(twice.isPaused());
    twice.resume();
    EXPECT_EQ(lines({ "dialog", "wait", "end", "<end>" }), twice.m_log);
}

TEST_F(ScriptReaderTest, AReadingThatFailsWhilePausedLeavesNothingToResume)
{
    script("inner.txt", "say inner\nbroken\n");
    const std::pair<const char*, const char*> cases[] = {
        { "say a\nbroken\nsay b\n", "broken in main.txt line 2" },
        { "Include inner.txt\nsay b\n", "broken in inner.txt line 2" },
        { "DefTemplate t\nbroken\nsay held $1\nEndTemplate\n@t x\nsay b\n", "broken in main.txt line 5" },
    };
    for (const auto& c : cases) {
        const char* pszMain = c.first;
        RecordingReader reader;
        script("main.txt", pszMain);
        EXPECT_EQ(c.second, thrownMessage([&] { reader.readScript("main.txt", nullptr); }));
        EXPECT_FALSE(reader.isPaused()) << pszMain;
        EXPECT_EQ("Assertion failed : m_bSRPaused", thrownMessage([&] { reader.resume(); }));
        // And the reader reads again.
        script("main.txt", "say again\n");
        reader.m_log.clear();
        reader.readScript("main.txt", nullptr);
        EXPECT_EQ(lines({ "again", "<end>" }), reader.m_log);
    }
}

TEST_F(ScriptReaderTest, PausedReadingCanBeDropped)
{
    // A reader destroyed while paused frees what it holds.
    RecordingReader* pReader = new RecordingReader();
    script("inner.txt", "wait\nsay more\n");
    script("main.txt", "Include inner.txt\nsay after\n");
    pReader->readScript("main.txt", nullptr);
    EXPECT_TRUE(pReader->isPaused());
    delete pReader;
}

TEST_F(ScriptReaderTest, TypedGettersMoveTheCursor)
{
    // Fifteen tokens, indexes 0 to 14. An index of -1 reads on from where the previous getter
    // stopped, and an explicit index moves the cursor there.
    Orn::TokenFileReader tokens("Cmd 10 20 30 5 1 25 YES no maybe 2.5 Word and the rest");
    tokens.nextLine();
    const List<String>& t = tokens.getTokens();
    RecordingReader& r = m_reader;
    EXPECT_EQ(String("cmd"), r.getString(t, 0, true));
    Point p = r.getPoint(t, -1);
    EXPECT_FLOAT_EQ(10.0f, p.x);
    EXPECT_FLOAT_EQ(20.0f, p.y);
    // The corners are ordered: left = min(30,1) = 1, right = 30, top = min(5,25) = 5, bottom = 25.
    Rect rect = r.getRect(t, -1); // 30 5 1 25: normalised
    EXPECT_EQ(1, rect.getLeft());
    EXPECT_EQ(5, rect.getTop());
    EXPECT_EQ(30, rect.getRight());
    EXPECT_EQ(25, rect.getBottom());
    // YES and no are read in any case; "maybe" is neither and throws.
    EXPECT_TRUE(r.getBool(t, -1));
    EXPECT_FALSE(r.getBool(t, -1));
    // Outside a reading a getter's failure names no place.
    EXPECT_EQ("Invalid boolean value 'maybe'", thrownMessage([&] { r.getBool(t, -1); }));
    EXPECT_FLOAT_EQ(2.5f, r.getFloat(t, 10));
    EXPECT_EQ(String("Word"), r.getString(t, -1, false));
    // "and the rest" starts at index 12; getRestOfLine does not move the cursor, so a second call
    // gives the same text.
    EXPECT_EQ(String("and the rest"), r.getRestOfLine(t, -1));
    EXPECT_EQ(String("and the rest"), r.getRestOfLine(t, -1)); // not advanced
    EXPECT_EQ(30, r.getInt(t, 3));
    EXPECT_EQ(5, r.getInt(t, -1));
    // Index 15 is one past the last token and throws with the token count.
    EXPECT_EQ("List index out of range : 15 (have 15)", thrownMessage([&] { r.getInt(t, 15); }));
}

TEST_F(ScriptReaderTest, ErrorsNameTheWordAndTheLine)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    // Every message ends with " in <script> line <n>". A word missing its value reports how many
    // it has, and a missing include wraps getResource's own message.
    const Case cases[] = {
        { "say ok\nblink twice\n", "Unknown command 'blink' in main.txt line 2" },
        { "EndTemplate\n", "EndTemplate without matching DefTemplate in main.txt line 1" },
        { "DefTemplate a\nDefTemplate b\n", "Nested template definition not supported in main.txt line 2" },
        { "DefTemplate a\nDefTemplate\n",
            "Script word 'DefTemplate' needs at least 1 value (the line has 0) in main.txt line 2" },
        { "Include\n", "Script word 'Include' needs at least 1 value (the line has 0) in main.txt line 1" },
        { "@nothing 1 2\n", "Unknown template 'nothing' in main.txt line 1" },
        { "ProcessGroups perhaps\n", "Invalid boolean value 'perhaps' in main.txt line 1" },
        { "Include missing.txt\n",
            "A resource cannot be loaded in main.txt line 1: GameApp::getResource() : Resource 'missing.txt' not "
            "found" },
        // Numbers that are not finite would stall whatever steps by them.
        { "rate 2\nrate nan\n", "Invalid number 'nan' in main.txt line 2" },
        { "rate -INF\n", "Invalid number '-INF' in main.txt line 1" },
        { "rate 1e39\n", "Invalid number '1e39' in main.txt line 1" },
    };
    for (const Case& c : cases) {
        RecordingReader reader;
        script("main.txt", c.pszScript);
        EXPECT_EQ(c.pszMessage, thrownMessage([&] { reader.readScript("main.txt", nullptr); })) << c.pszScript;
    }
    RecordingReader lenient;
    // With failing on unknown words turned off, "blink" is skipped and the next line still runs.
    lenient.setFailOnUnknown(false);
    script("main.txt", "blink\nsay still read\n");
    lenient.readScript("main.txt", nullptr);
    EXPECT_EQ(lines({ "still|read", "<end>" }), lenient.m_log);
}

// Whatever fails while a line runs names that line once, with the type it
// was thrown with: after the message, unless the message names the line
// already or a reading inside the line (an included script, another
// reader's script) named its own.
TEST_F(ScriptReaderTest, FailuresWhileALineRunsNameItOnce)
{
    script("inner.txt", "say in\nfail\n");
    script("other.txt", "say other\n\nnamed\n");
    const std::pair<const char*, const char*> cases[] = {
        { "say a\nfail\n", "fail in main.txt line 2" },
        { "say a\n\nnamed\n", "named in main.txt line 2" },
        { "say a\nInclude inner.txt\n", "fail in inner.txt line 2" },
        { "say a\nread other.txt\n", "named in other.txt line 2" },
        { "DefTemplate t\nsay $1\nfail\nEndTemplate\nsay a\n@t x\n", "fail in main.txt line 6" },
        // Numbers are whole tokens: a word, a fraction or a stray character
        // is no number, and a whole number past the int range is none.
        { "count 12\ncount x\n", "Invalid number 'x' in main.txt line 2" },
        { "count 2.5\n", "Invalid number '2.5' in main.txt line 1" },
        { "count 7up\n", "Invalid number '7up' in main.txt line 1" },
        { "count -\n", "Invalid number '-' in main.txt line 1" },
        { "count 99999999999999999999\n",
            "Number 99999999999999999999 out of range (-2147483648 to 2147483647) in main.txt line 1" },
        { "rate 1.5\nrate x\n", "Invalid number 'x' in main.txt line 2" },
        { "rate 1.5.2\n", "Invalid number '1.5.2' in main.txt line 1" },
        { "rate 0x10\n", "Invalid number '0x10' in main.txt line 1" },
        // A point is pixels.
        { "at 10 2000000\n", "Number 2000000 out of range (-1048576 to 1048576) in main.txt line 1" },
    };
    for (const auto& c : cases) {
        RecordingReader reader;
        script("main.txt", c.first);
        EXPECT_EQ(c.second, thrownMessage<Orn::FatalErrorException>([&] { reader.readScript("main.txt", nullptr); }))
            << c.first;
    }
    RecordingReader reader;
    script("main.txt", "say a\ncheck\n");
    EXPECT_EQ("Assertion failed : bChecked in main.txt line 2",
        thrownMessage<Orn::AssertFailException>([&] { reader.readScript("main.txt", nullptr); }));
    // Accepted forms: a leading sign, a fraction without a leading digit, an exponent, and point
    // coordinates at both inclusive bounds.
    script("main.txt", "count -12\ncount +3\nrate -.5\nrate 2E3\nat -1048576 1048576\n");
    reader.m_log.clear();
    reader.readScript("main.txt", nullptr);
    const std::vector<std::string> read = { "-12", "3", std::to_string(-0.5f), std::to_string(2000.0f),
        std::to_string(-1048576.0f) + "," + std::to_string(1048576.0f), "<end>" };
    EXPECT_EQ(read, reader.m_log);
}

TEST_F(ScriptReaderTest, UnknownWordNamesTheScriptAndLine)
{
    // In the message and in the call-trace note, also inside an included script.
    script("inner.txt", "say in\n\n# note\nblink twice\n");
    script("main.txt", "say out\nInclude inner.txt\n");
    RecordingReader reader;
    auto read = [&] { reader.readScript("main.txt", nullptr); };
    EXPECT_EQ("Unknown command 'blink' in inner.txt line 3", thrownMessage(read));
    EXPECT_THAT(thrownNotes(read), testing::Contains("inner.txt line 3: blink twice"));
}

TEST_F(ScriptReaderTest, RunawayScriptsEndInAClearError)
{
    struct Case {
        const char* pszMain;
        const char* pszExpected; // the start of the message
    };
    script("a.txt", "say a\nInclude b.txt\n");
    script("b.txt", "say b\nInclude A.TXT\n");
    // The limits checked: template nesting of 64, a script including itself found in any case
    // (A.TXT against a.txt), 10000 values per range, 100000 expanded lines, parameters up to $999
    // and 65536 characters per line. For ping and pong, and for the range spanning the whole int
    // range, only the start of the message is compared.
    const Case cases[] = {
        { "DefTemplate loop\nsay $1\n@loop $1\nEndTemplate\n@loop x\n",
            "Template 'loop' nested more than 64 deep (does it invoke itself?) in main.txt line 5" },
        { "DefTemplate ping\n@pong\nEndTemplate\nDefTemplate pong\n@ping\nEndTemplate\n@ping\n", "Template 'p" },
        { "Include main.txt\n", "Script 'main.txt' includes itself (it is already being read) in main.txt line 1" },
        { "Include a.txt\n", "Script 'A.TXT' includes itself (it is already being read) in b.txt line 2" },
        { "DefTemplate t\nsay $1\nEndTemplate\n@t {0,2000000000}\n",
            "Template range {0,2000000000} has more than 10000 values in main.txt line 4" },
        { "DefTemplate t\nsay $1\nEndTemplate\n@t {-2147483648,2147483647}\n", "Template range {-2147483648," },
        { "DefTemplate inner\nsay $1\nEndTemplate\n"
          "DefTemplate outer\n@inner {1,10000}\nEndTemplate\n"
          "@outer {1,10000}\n",
            "Template 'inner' expands to more than 100000 lines in main.txt line 7" },
        { "DefTemplate big\nsay $99999999999\nEndTemplate\n",
            "Template 'big' uses a parameter above $999 in main.txt line 3" },
        // Each level quadruples its argument: without a cap on a line's
        // length a dozen levels take gigabytes.
        { "DefTemplate t0\nsay $1\nEndTemplate\n"
          "DefTemplate t1\n@t0 $1$1$1$1\nEndTemplate\nDefTemplate t2\n@t1 $1$1$1$1\nEndTemplate\n"
          "DefTemplate t3\n@t2 $1$1$1$1\nEndTemplate\nDefTemplate t4\n@t3 $1$1$1$1\nEndTemplate\n"
          "DefTemplate t5\n@t4 $1$1$1$1\nEndTemplate\nDefTemplate t6\n@t5 $1$1$1$1\nEndTemplate\n"
          "DefTemplate t7\n@t6 $1$1$1$1\nEndTemplate\nDefTemplate t8\n@t7 $1$1$1$1\nEndTemplate\n"
          "DefTemplate t9\n@t8 $1$1$1$1\nEndTemplate\nDefTemplate t10\n@t9 $1$1$1$1\nEndTemplate\n"
          "@t10 abcdefgh\n",
            "Template 't4' expands a line to more than 65536 characters in main.txt line 34" },
    };
    for (const Case& c : cases) {
        RecordingReader reader;
        script("main.txt", c.pszMain);
        std::string sMessage = thrownMessage([&] { reader.readScript("main.txt", nullptr); });
        EXPECT_EQ(0u, sMessage.find(c.pszExpected)) << sMessage;
        EXPECT_FALSE(reader.isPaused());
    }
    // The reader is usable again after such an error.
    script("main.txt", "say fine\n");
    RecordingReader reader;
    reader.readScript("main.txt", nullptr);
    EXPECT_EQ(lines({ "fine", "<end>" }), reader.m_log);
}

TEST_F(ScriptReaderTest, VerboseReadingIsLogged)
{
    // Verbose mode logs each template definition step and each line read.
    m_reader.setVerbose(true);
    run("DefTemplate t\nsay $1\nEndTemplate\n@t v\n");
    std::string sLog = m_log.text();
    EXPECT_NE(std::string::npos, sLog.find("Started defining template t\n"));
    EXPECT_NE(std::string::npos, sLog.find("Adding to template : say $1\n"));
    EXPECT_NE(std::string::npos, sLog.find("Template has 1 parameters\n"));
    EXPECT_NE(std::string::npos, sLog.find("Reading Line: \"@t v : \"\n"));
}

TEST_F(ScriptReaderTest, ProcessFileWithACallerContextKeepsTheTemplates)
{
    ScriptReaderContext context;
    // With a caller's context, templates defined in the first call stay in it and serve the
    // second; each processFile call logs its own "<end>".
    m_reader.processFile(new Orn::TokenFileReader("DefTemplate keep\nsay kept $1\nEndTemplate\n"), &context);
    EXPECT_TRUE(context.m_hTemplates.hasKey("keep"));
    m_reader.processFile(new Orn::TokenFileReader("@keep it\n"), &context);
    EXPECT_EQ(lines({ "<end>", "kept|it", "<end>" }), m_reader.m_log);
}
