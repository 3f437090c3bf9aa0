// The animation script loader: line reading and substitution, the commands,
// the batch rule, includes, and every error a broken script can raise.
#include "ThrownMessage.h"
#include "fakes/FakeImageEnv.h"
#include "fakes/ScriptedAnimationLoader.h"
#include "tessel/graphics/animation/AnimationParserException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The fixture's loader reads scripts from m_scripts and images from m_images; any image name not
// found there comes from m_imageSource.
class AnimLoader : public ::testing::Test {
protected:
    AnimLoader()
    {
        // The first test's script sets no fps, and its animation reports this 60.
        m_env.m_pApp->setFrameRate(60);
        // Any image name not registered is made on demand, named after itself.
        m_pLoader->m_imageSource = [](const std::string& sName) {
            Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(4, 4, Color(200, 100, 50, 200));
            pImage->setName(sName.c_str());
            return pImage;
        };
    }

    // The image's own name is set as well, so frameNames and error messages show pszName.
    Orn::SmartPtr<Image> addImage(const char* pszName, Orn::SmartPtr<Image> pImage)
    {
        pImage->setName(pszName);
        m_pLoader->m_images[pszName] = pImage;
        return pImage;
    }

    // Every script runs as "a.anim", which is why the expected messages name that script.
    Orn::SmartPtr<Animation> run(const std::string& sScript)
    {
        m_pLoader->m_scripts["a.anim"] = sScript;
        return m_pLoader->load("a.anim");
    }

    FakeImageEnv m_env;
    // Some tests assign a fresh loader before running a second script through run.
    Orn::SmartPtr<ScriptedAnimationLoader> m_pLoader = new ScriptedAnimationLoader();
};

typedef std::vector<std::string> Names;

// Trace: (0) becomes walk and (1) becomes left, so "load (0)_(1)" loads walk_left. "(colour)" is
// replaced only once "define colour red" has run, so the earlier prop keeps the literal text. (2)
// stays as written until "param extra words" supplies "extra". CRLF and lone CR both end a line,
// and "# both are needed" is a trailing comment.
TEST_F(AnimLoader, ParametersAndDefinitionsAreSubstitutedWhenALineIsRead)
{
    Orn::List<Orn::String> lParams;
    lParams.append("walk");
    lParams.append("left");
    m_pLoader->setParams(lParams);
    Orn::SmartPtr<Animation> pAnim = run("params 2   # both are needed\n"
                                         "load (0)_(1)\r\n"
                                         "seq (0)\r"
                                         "prop early (colour)\n"
                                         "prop missing (2)\n"
                                         "define colour red\n"
                                         "add (0)_(1)\n"
                                         "load ball_(colour)\n"
                                         "add ball_(colour) repeat 2\n"
                                         "param extra words\n"
                                         "prop third (2)\n");
    EXPECT_EQ((Names { "walk_left", "ball_red" }), frameNames(pAnim, "walk"));
    EXPECT_EQ(2, pAnim->getFrameRepeat("walk", 1));
    EXPECT_EQ(Orn::String("(colour)"), pAnim->getSequence("walk")->getProp("early"));
    EXPECT_EQ(Orn::String("(2)"), pAnim->getSequence("walk")->getProp("missing"));
    EXPECT_EQ(Orn::String("extra"), pAnim->getFrameProp("walk", 1, "third"));
    EXPECT_EQ(Orn::String("a.anim"), pAnim->getName());
    EXPECT_EQ(60.0f, pAnim->getFps());
}

// Trace: "prop speed 3" comes before any add, so it sets idle's property. "prop speed 4" follows
// add a, so it lands on frame 0. Reopening idle with "fps 99" keeps its fps at 12, and "prop last
// yes" lands on its last frame. The bare "fps 8" sets the current sequence, back. The padded
// "default   idle  " is trimmed.
TEST_F(AnimLoader, SequencesFramesPropertiesAndAliases)
{
    Orn::SmartPtr<Animation> pAnim = run("load a\n"
                                         "load b\n"
                                         "prop kind hero\n"
                                         "seq idle fps 12 loop\n"
                                         "prop speed 3\n"
                                         "add a\n"
                                         "prop speed 4\n"
                                         "add b reverse repeat 2\n"
                                         "alias rest pause\n"
                                         "seq run fps 20\n"
                                         "seq idle fps 99\n"
                                         "prop last yes\n"
                                         "seq back\n"
                                         "copyseq idle reverse\n"
                                         "frameprop 0 mark x\n"
                                         "frameprop -1 kind tail\n"
                                         "fps 8\n"
                                         "default   idle  \n");
    EXPECT_EQ(12.0f, pAnim->getSequenceFps("idle"));
    EXPECT_TRUE(pAnim->getSequenceLoop("idle"));
    EXPECT_EQ(20.0f, pAnim->getSequenceFps("run"));
    EXPECT_FALSE(pAnim->getSequenceLoop("run"));
    EXPECT_EQ(8.0f, pAnim->getSequenceFps("back"));
    EXPECT_EQ(Orn::String("3"), pAnim->getSequence("idle")->getProp("speed"));
    EXPECT_EQ(Orn::String("4"), pAnim->getFrameProp("idle", 0, "speed"));
    EXPECT_EQ(Orn::String("yes"), pAnim->getFrameProp("idle", 1, "last"));
    EXPECT_EQ(Orn::String("hero"), pAnim->getFrameProp("idle", 0, "kind"));
    EXPECT_EQ((Names { "a", "b" }), frameNames(pAnim, "idle"));
    EXPECT_EQ(2, pAnim->getFrameRepeat("idle", 1));
    // One alias command gives idle both names, rest and pause.
    EXPECT_EQ(pAnim->getSequence("idle"), pAnim->getSequence("rest"));
    EXPECT_EQ(pAnim->getSequence("idle"), pAnim->getSequence("pause"));
    // The copy shares the images and carries the frames' own properties.
    EXPECT_EQ((Names { "b", "a" }), frameNames(pAnim, "back"));
    EXPECT_EQ(pAnim->getFrameImage("idle", 0), pAnim->getFrameImage("back", 1));
    EXPECT_EQ(Orn::String("yes"), pAnim->getFrameProp("back", 0, "last"));
    EXPECT_EQ(Orn::String("x"), pAnim->getFrameProp("back", 0, "mark"));
    EXPECT_EQ(Orn::String("4"), pAnim->getFrameProp("back", 1, "speed"));
    EXPECT_EQ(Orn::String("tail"), pAnim->getFrameProp("back", 0, "kind"));
    EXPECT_EQ(Orn::String("idle"), pAnim->getDefaultSequence());
}

// The expected order is read from an Orn::Hash holding the same five keys, so the test assumes the
// loader's image table orders its keys the same way.
TEST_F(AnimLoader, AddAllTakesTheImageTableInKeyOrderAndCopySeqOntoItselfDoublesOnce)
{
    const char* apszNames[] = { "zeta", "alpha", "m", "frame10", "frame2" };
    Orn::Hash<Orn::String, int> hOrder(97);
    std::string sScript;
    for (const char* psz : apszNames) {
        sScript += std::string("load ") + psz + "\n";
        hOrder.set(psz, 0);
    }
    // "copyseq s" copies s onto itself once, so 5 frames become 10. The table still holds all five
    // images when t is built, as t's expectation shows.
    Orn::SmartPtr<Animation> pAnim = run(sScript + "seq s\nadd all\ncopyseq s\nremove ALL\nseq t\nadd ALL reverse\n");
    Names expected;
    for (const Orn::String& s : hOrder.getKeys())
        expected.push_back(s.getBuffer());
    Names doubled = expected;
    doubled.insert(doubled.end(), expected.begin(), expected.end());
    EXPECT_EQ(doubled, frameNames(pAnim, "s"));
    Names reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(reversed, frameNames(pAnim, "t"));
}

TEST_F(AnimLoader, RemoveAllEmptiesTheImageTable)
{
    try {
        run("load a\nremove all\nseq s\nadd a\n");
        FAIL();
    } catch (const AnimationParserException& e) {
        EXPECT_STREQ("AnimationLoader : add in a.anim, line 4 : image a not found (seq s)", e.getMessage());
    }
}

// plain has no hot spot and is used as is, so frame s0 is the cache object, and inspos sets that
// object's hot spot X to 1. spot has a hot spot, so it is copied on load. The hflip, alpha and
// remap edits reach only the frames of t, while the cache objects keep their pixels.
TEST_F(AnimLoader, LoadCopiesCachedImagesThatHaveAHotSpotAndEditsNeverReachTheCache)
{
    Orn::SmartPtr<Image> pPlain =
        addImage("plain", FakeImageEnv::pixels(2, 1, { Color(255, 0, 0, 255), Color(0, 0, 255, 255) }));
    Orn::SmartPtr<Image> pSpot = addImage("spot", FakeImageEnv::solid(4, 6, Color(10, 20, 30, 200)));
    pSpot->setHotSpot(1, 1);
    Orn::SmartPtr<Animation> pAnim = run("load plain\nload spot\n"
                                         "seq s\nadd plain\nadd spot\n"
                                         "inspos center bottom spot\n"
                                         "inspos 1 0 plain\n"
                                         "hflip plain\n"
                                         "multiplyalpha 0.5 spot\n"
                                         "remap bgr spot\n"
                                         "multiplyalpha 1 all\n"
                                         "seq t\nadd plain\nadd spot\n");
    // Unchanged cache object: frames before the edits show it.
    EXPECT_EQ(pPlain, pAnim->getFrameImage("s", 0));
    EXPECT_EQ(1, pPlain->getHotSpotX());
    EXPECT_EQ(Color(255, 0, 0, 255), pPlain->getColorAt(0, 0));
    // A cached image with a hot spot is copied at once, so its hot spot stays.
    EXPECT_NE(pSpot, pAnim->getFrameImage("s", 1));
    EXPECT_EQ(1, pSpot->getHotSpotX());
    // "center bottom" on the 4x6 copy gives the hot spot (4/2, 6) = (2, 6), while the original
    // keeps (1, 1).
    EXPECT_EQ(2, pAnim->getFrameImage("s", 1)->getHotSpotX());
    EXPECT_EQ(6, pAnim->getFrameImage("s", 1)->getHotSpotY());
    EXPECT_EQ(Color(10, 20, 30, 200), pSpot->getColorAt(0, 0));

    Orn::SmartPtr<Image> pFlipped = pAnim->getFrameImage("t", 0);
    EXPECT_EQ(Color(0, 0, 255, 255), pFlipped->getColorAt(0, 0));
    Orn::SmartPtr<Image> pEdited = pAnim->getFrameImage("t", 1);
    // remap bgr swaps (10,20,30) to (30,20,10). Multiplying by 0.5 turns alpha 200 into
    // 200*127/256 = 99, and the later "multiplyalpha 1 all" leaves it at 99.
    EXPECT_EQ(Color(30, 20, 10, 200 * 127 / 256), pEdited->getColorAt(0, 0));
}

// clone makes a new image named canvas; blit draws dot at (1,2) on canvas, and back's pixel there
// stays red. rblit draws dot onto a copy of back at x = right-1 = 3 and stores the result as dot,
// which is why dot becomes 4 wide.
TEST_F(AnimLoader, BlitAndRblitDrawOntoCopies)
{
    Orn::SmartPtr<Image> pBack = addImage("back", FakeImageEnv::solid(4, 4, Color(255, 0, 0, 255)));
    addImage("dot", FakeImageEnv::solid(1, 1, Color(0, 0, 255, 255)));
    Orn::SmartPtr<Animation> pAnim = run("load back\nload dot\n"
                                         "clone back canvas\n"
                                         "blit canvas dot 1 2\n"
                                         "rblit dot back right-1 0\n"
                                         "seq s\nadd canvas\nadd dot\n");
    Orn::SmartPtr<Image> pCanvas = pAnim->getFrameImage("s", 0);
    EXPECT_EQ(Color(0, 0, 255, 255), pCanvas->getColorAt(1, 2));
    EXPECT_EQ(Color(255, 0, 0, 255), pCanvas->getColorAt(0, 0));
    EXPECT_EQ(Color(255, 0, 0, 255), pBack->getColorAt(1, 2));
    Orn::SmartPtr<Image> pDot = pAnim->getFrameImage("s", 1);
    EXPECT_EQ(4, pDot->getWidth());
    EXPECT_EQ(Color(0, 0, 255, 255), pDot->getColorAt(3, 0));
    EXPECT_EQ(Color(255, 0, 0, 255), pDot->getColorAt(1, 2));
}

// The script has 4 + 150 = 154 lines. The first batch ends at "load x", an image command, after 4
// lines. The next takes 101 light lines, and the last takes the remaining 49. parseLine returns
// the number of lines in its batch.
TEST_F(AnimLoader, BatchEndsAfterAnImageCommandOrAHundredAndOneLightOnes)
{
    std::string sScript = "# only a comment\nseq s\nprop a 1\nload x\n";
    for (int i = 0; i < 150; ++i)
        sScript += "prop p v\n";
    m_pLoader->m_scripts["a.anim"] = sScript;
    m_pLoader->start("a.anim");
    EXPECT_EQ(154, m_pLoader->getTotalLines());
    EXPECT_EQ(4, m_pLoader->parseLine());
    EXPECT_EQ(150, m_pLoader->getPendingLines());
    EXPECT_EQ(101, m_pLoader->parseLine());
    EXPECT_FALSE(m_pLoader->isFinished());
    EXPECT_EQ(49, m_pLoader->parseLine());
    EXPECT_TRUE(m_pLoader->isFinished());
}

// One parseLine finishes a script of comments and whitespace, reporting 3 lines, and the result
// has no sequences.
TEST_F(AnimLoader, ScriptOfCommentsGivesAnEmptyAnimation)
{
    m_pLoader->m_scripts["a.anim"] = "# one\n\n   # two\n\t\n";
    m_pLoader->start("a.anim");
    EXPECT_EQ(3, m_pLoader->parseLine());
    EXPECT_TRUE(m_pLoader->isFinished());
    EXPECT_TRUE(m_pLoader->getAnimation()->isEmpty());
}

// Included lines run before the outer script's next line. "repeat 2" runs the include twice, so
// after gets two frames. The spaces around "inner.anim" are ignored.
TEST_F(AnimLoader, IncludedLinesRunNextAndContinueTheLineCount)
{
    m_pLoader->m_scripts["inner.anim"] = "seq inner\nadd a\n";
    m_pLoader->m_scripts["twice.anim"] = "add a\n";
    Orn::SmartPtr<Animation> pAnim = run("load a\ninclude  inner.anim \nseq after\nrepeat 2 include twice.anim\n");
    EXPECT_EQ((Names { "a" }), frameNames(pAnim, "inner"));
    EXPECT_EQ((Names { "a", "a" }), frameNames(pAnim, "after"));

    m_pLoader = new ScriptedAnimationLoader();
    m_pLoader->m_scripts["bad.anim"] = "# note\nfoo\n";
    try {
        run("seq s\ninclude bad.anim\nseq t\n");
        FAIL();
    } catch (const AnimationParserException& e) {
        EXPECT_STREQ("AnimationLoader : Unknown command 'foo' in a.anim, line 4", e.getMessage());
    }
}

TEST_F(AnimLoader, UnknownWordNamesTheScriptAndLine)
{
    // The note names the included script and the line in it; the message
    // counts the lines read so far.
    m_pLoader->m_scripts["bad.anim"] = "# note\nfoo 1 2\n";
    // thrownNotes collects the notes attached to the exception, and the note gives the line within
    // the included script.
    EXPECT_THAT(thrownNotes([&] { run("seq s\ninclude bad.anim\n"); }), testing::Contains("bad.anim line 2: foo 1 2"));
    m_pLoader = new ScriptedAnimationLoader();
    EXPECT_EQ("AnimationLoader : Unknown command 'foo' in a.anim, line 3",
        thrownMessage([&] { run("seq s\n# a comment\nfoo\n"); }));
    m_pLoader = new ScriptedAnimationLoader();
    EXPECT_THAT(thrownNotes([&] { run("seq s\n# a comment\nfoo\n"); }), testing::Contains("a.anim line 3: foo"));
}

// A plain AnimationLoader reads scripts and images through the app, so the frame image is the very
// object the app returns for "ball".
TEST_F(AnimLoader, PlainLoaderReadsScriptsAndImagesThroughTheApplication)
{
    m_env.addText("hero.anim", "load ball\nseq s\nadd ball\ninspos center bottom-1 ball\ninclude part.anim\n");
    m_env.addText("part.anim", "prop p 1\n");
    m_env.m_pApp->setCacheLoaders();
    m_env.m_factory.addPicture("ball", 4, 6, true, std::vector<Color>(24, Color(1, 2, 3, 255)));
    Orn::SmartPtr<AnimationLoader> pLoader = new AnimationLoader();
    Orn::SmartPtr<Animation> pAnim;
    try {
        pAnim = pLoader->load("hero.anim");
    } catch (const Orn::Exception& e) {
        FAIL() << e.getClassName() << ": " << e.getMessage();
    }
    ASSERT_EQ(1, pAnim->getFrameCount("s"));
    Orn::SmartPtr<Image> pBall = pAnim->getFrameImage("s", 0);
    EXPECT_EQ(pBall, m_env.m_pApp->getImage("ball"));
    // "center bottom-1" on the 4x6 ball gives the hot spot (2, 6-1) = (2, 5).
    EXPECT_EQ(2, pBall->getHotSpotX());
    EXPECT_EQ(5, pBall->getHotSpotY());
    EXPECT_EQ(Orn::String("1"), pAnim->getFrameProp("s", 0, "p"));
    try {
        pLoader->load("absent.anim");
        FAIL();
    } catch (const Orn::ResourceException& e) {
        // A missing script surfaces the app's ResourceException unchanged.
        EXPECT_STREQ("GameApp::getResource() : Resource 'absent.anim' not found", e.getMessage());
    }
}

// Each case gets a fresh loader whose scripts are exactly that case's map.
TEST_F(AnimLoader, IncludeCyclesAndDeepNestingAreRefused)
{
    struct Case {
        std::map<std::string, std::string> scripts;
        const char* pszMessage;
    };
    std::map<std::string, std::string> deep;
    for (int i = 0; i < 40; ++i)
        deep["s" + std::to_string(i)] = "seq s\ninclude s" + std::to_string(i + 1) + "\n";
    deep["a.anim"] = "include s0\n";
    const Case cases[] = {
        { { { "a.anim", "include A.anim\n" } },
            "AnimationLoader : include in a.anim, line 1 : script A.anim includes itself" },
        { { { "a.anim", "seq s\ninclude b\n" }, { "b", "prop x 1\ninclude a.anim\n" } },
            "AnimationLoader : include in a.anim, line 4 : script a.anim includes itself" },
        // Each include is the last line of its script: still a cycle.
        { { { "a.anim", "include b\n" }, { "b", "include c\n" }, { "c", "include b\n" } },
            "AnimationLoader : include in a.anim, line 3 : script b includes itself" },
        { deep, "AnimationLoader : include in a.anim, line 65 : scripts nested deeper than 32" },
    };
    for (const Case& c : cases) {
        Orn::SmartPtr<ScriptedAnimationLoader> pLoader = new ScriptedAnimationLoader();
        pLoader->m_scripts = c.scripts;
        try {
            pLoader->load("a.anim");
            ADD_FAILURE() << c.pszMessage;
        } catch (const AnimationParserException& e) {
            EXPECT_STREQ(c.pszMessage, e.getMessage());
        }
    }
}

// Every failure a broken script can raise, with its exact text.
TEST_F(AnimLoader, RunawayFrameCountsAndLongConditionsAreRefused)
{
    auto failure = [this](const std::string& sScript) { return thrownMessage([&] { run(sScript); }); };
    // Each "copyseq" of a sequence onto itself doubles it: the 17th would
    // take the script past its frame limit.
    std::string sDoubling = "load a\nseq s\nadd a\n";
    for (int i = 0; i < 17; ++i)
        sDoubling += "copyseq s\n";
    EXPECT_EQ("AnimationLoader : copyseq in a.anim, line 20 : the script adds more than 100000 frames",
        failure(sDoubling));
    std::string sRepeats = "load a\nseq s\n";
    for (int i = 0; i < 10; ++i)
        sRepeats += "repeat 10000 add a\n";
    EXPECT_EQ(100000, run(sRepeats)->getFrameCount("s"));
    EXPECT_EQ("AnimationLoader : add in a.anim, line 13 : the script adds more than 100000 frames",
        failure(sRepeats + "add a\n"));

    // Every "not" nests the evaluation; 256 words is the most a condition has.
    std::string sNots;
    for (int i = 0; i < 255; ++i)
        sNots += "not ";
    // 255 nots plus "false" make 256 words, and the odd count of nots makes the condition true.
    EXPECT_TRUE(run("if " + sNots + "false\nseq yes\nendif\n")->hasSequence("yes"));
    // "not" followed by 255 more nots and "true" makes 257 words, one over the limit.
    EXPECT_EQ("AnimationLoader : elif in a.anim, line 2 : condition of more than 256 words",
        failure("if false\nelif not " + sNots + "true\nendif\n"));
}

// Each case runs on a fresh loader with only images a and b registered, and both the exception's
// class name and its text are compared.
TEST_F(AnimLoader, MalformedScriptsFailWithTheirMessage)
{
    struct Case {
        const char* pszScript;
        const char* pszClass;
        const char* pszMessage;
    };
    const Case cases[] = {
        { "\n\n# c\n   \nload\n", "AnimationParserException",
            "AnimationLoader : Command load in a.anim, line 3 : need 2 tokens" },
        { "LOAD a\nInsPos 1 2\n", "AnimationParserException",
            "AnimationLoader : Command inspos in a.anim, line 2 : need 4 tokens" },
        { "seq s\nadd nope\n", "AnimationParserException",
            "AnimationLoader : add in a.anim, line 2 : image nope not found (seq s)" },
        { "hflip ghost\n", "AnimationParserException",
            "AnimationLoader : hflip in a.anim, line 1 : image ghost not found (seq )" },
        { "load missing\n", "AnimationParserException",
            "AnimationLoader : load in a.anim, line 1 : image missing not found (seq )" },
        { "seq run fps\n", "AnimationParserException", "AnimationLoader : Seq in a.anim, line 1 : error at token fps" },
        { "seq run fast\n", "AnimationParserException",
            "AnimationLoader : Seq in a.anim, line 1 : error at token fast" },
        { "load a\nadd a\n", "AnimationParserException",
            "AnimationLoader : Add in a.anim, line 2 : no current sequence" },
        { "load a\nload b\nseq s\nadd a b\n", "AnimationParserException",
            "AnimationLoader : Add in a.anim, line 4 : error at token b" },
        { "load a\nseq s\nadd a reverse repeat\n", "AnimationParserException",
            "AnimationLoader : Add in a.anim, line 3 : error at token repeat" },
        { "param one\nparams 2\n", "AnimationParserException",
            "AnimationLoader : a.anim : expected at least 2 parameters, 1 found" },
        { "seq s\nblink 3\n", "AnimationParserException",
            "AnimationLoader : Unknown command 'blink' in a.anim, line 2" },
        { "frameprop 0 a b\n", "FatalErrorException", "FramProp must be used inside sequence." },
        { "seq s\nframeprop 0 a b\n", "FatalErrorException", "List index out of range : 0 (have 0)" },
        { "seq s\nseq t\nalias s\n", "FatalErrorException", "a.anim already has seq s" },
        { "alias x\n", "FatalErrorException", "Hash key not found : \"\"" },
        { "seq s\ncopyseq nothing\n", "FatalErrorException", "Hash key not found : \"nothing\"" },
        { "load a\nremap bg a\n", "AnimationParserException",
            "AnimationLoader : remap in a.anim, line 2 : channel word bg needs three letters" },
        { "endif\n", "AssertFailException", "Assertion failed : m_nIfBlockNesting > 0" },
        { "else\n", "AssertFailException", "Assertion failed : m_nIfBlockNesting > 0" },
        { "elif true\n", "AssertFailException", "Assertion failed : m_nIfBlockNesting > 0" },
        { "if walk\n", "FatalErrorException", "Condition doesn't evaluate to bool" },
        { "if\n", "AssertFailException", "Assertion failed : lToks.getLength() >= (1)" },
        { "if == a\n", "AssertFailException", "Assertion failed : lToks.getLength() >= (1)" },
        { "if false\nseq s\n", "FatalErrorException", "List index out of range : 0 (have 0)" },
        { "if true\nelse\nseq s\n", "FatalErrorException", "List index out of range : 0 (have 0)" },
        { "repeat 2\n", "FatalErrorException", "List index out of range : 0 (have 0)" },
        { "repeat\n", "FatalErrorException", "List index out of range : 1 (have 1)" },
        { "mload\n", "FatalErrorException", "List index out of range : -1 (have 1)" },
        { "repeat 10001 prop a b\n", "AnimationParserException",
            "AnimationLoader : repeat in a.anim, line 1 : count 10001 is above 10000" },
        { "mload f 1 10001\n", "AnimationParserException",
            "AnimationLoader : mload in a.anim, line 1 : range 1 to 10001 has more than 10000 numbers" },
        { "madd f -2147483648 2147483647\n", "AnimationParserException",
            "AnimationLoader : madd in a.anim, line 1 : range -2147483648 to 2147483647 has more than 10000 numbers" },
        { "include nowhere\n", "ResourceException", "GameApp::getResource() : Resource 'nowhere' not found" },
        // A frame time that is not a number stalled every sprite playing it.
        { "seq s fps nan loop\n", "AnimationParserException",
            "AnimationLoader : Command seq in a.anim, line 1 : nan is not a number" },
        { "seq s\nfps -inf\n", "AnimationParserException",
            "AnimationLoader : Command fps in a.anim, line 2 : -inf is not a number" },
        { "fps 1e40\n", "AnimationParserException",
            "AnimationLoader : Command fps in a.anim, line 1 : 1e40 is not a number" },
        { "load a\nmultiplyalpha NaN a\n", "AnimationParserException",
            "AnimationLoader : Command multiplyalpha in a.anim, line 2 : NaN is not a number" },
    };
    // Each iteration builds its own loader, so no state from one case reaches the next.
    for (const Case& c : cases) {
        Orn::SmartPtr<ScriptedAnimationLoader> pLoader = new ScriptedAnimationLoader();
        pLoader->m_images["a"] = FakeImageEnv::solid(2, 2, Color(1, 2, 3, 255));
        pLoader->m_images["b"] = FakeImageEnv::solid(2, 2, Color(1, 2, 3, 255));
        pLoader->m_scripts["a.anim"] = c.pszScript;
        try {
            pLoader->load("a.anim");
            ADD_FAILURE() << "no failure for: " << c.pszScript;
        } catch (const Orn::Exception& e) {
            EXPECT_STREQ(c.pszClass, e.getClassName()) << c.pszScript;
            EXPECT_STREQ(c.pszMessage, e.getMessage()) << c.pszScript;
        }
    }
}

} // namespace
