// The animation script's control flow: "repeat", the numbered commands and
// if / elif / else / endif with prefix conditions.
#include "fakes/FakeImageEnv.h"
#include "fakes/ScriptedAnimationLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Names;

class AnimFlow : public ::testing::Test {
protected:
    // Every image fetched through the source is a 4x6 solid named after the requested name. That
    // lets frameNames report which name each frame came from.
    AnimFlow()
    {
        m_env.m_pApp->setFrameRate(60);
        m_pLoader->m_imageSource = [](const std::string& sName) {
            Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(4, 6, Color(9, 9, 9, 255));
            pImage->setName(sName.c_str());
            return pImage;
        };
    }

    // The parameters are set before loading, and conditions read them as (0), (1) and so on. The
    // script is always stored as "a.anim".
    Orn::SmartPtr<Animation> run(const std::string& sScript, const Names& params = Names())
    {
        Orn::List<Orn::String> lParams;
        for (const std::string& s : params)
            lParams.append(s.c_str());
        m_pLoader->setParams(lParams);
        m_pLoader->m_scripts["a.anim"] = sScript;
        return m_pLoader->load("a.anim");
    }

    FakeImageEnv m_env;
    Orn::SmartPtr<ScriptedAnimationLoader> m_pLoader = new ScriptedAnimationLoader();
};

// The cases show how the counter is formatted. The padding width comes from whichever end has a
// leading zero, so "01 03" gives width 2 and "1 003" width 3. A start above the end counts down,
// and "$" marks where the number goes; otherwise it is appended. The command name is
// case-insensitive.
TEST_F(AnimFlow, NumberedLoadsPadByTheWiderLeadingZeroEnd)
{
    struct Case {
        const char* pszLine;
        Names loaded;
    };
    const Case cases[] = {
        { "mload f 01 03", { "f01", "f02", "f03" } },
        { "mload f 0 2", { "f0", "f1", "f2" } },
        { "mload f 1 003", { "f001", "f002", "f003" } },
        { "mload f 5 5", { "f5" } },
        { "mload f 3 1", { "f3", "f2", "f1" } },
        { "mload f_$_a 1 2", { "f_1_a", "f_2_a" } },
        { "MLOAD f 0 0", { "f0" } },
    };
    for (const Case& c : cases) {
        // A fresh loader per case keeps m_fetchedImages to this case's fetches only.
        m_pLoader = new ScriptedAnimationLoader();
        m_pLoader->m_imageSource = [](const std::string&) { return FakeImageEnv::solid(1, 1, Color()); };
        run(std::string(c.pszLine) + "\n");
        EXPECT_EQ(c.loaded, m_pLoader->m_fetchedImages) << c.pszLine;
    }
}

// Each parseLine call loads one numbered image from the mload line. The first call reports the
// line itself (1) and the next eleven report 0 while the fetch count climbs to 12. The final call
// handles the seq line and both madd lines together (3). The "0" in "f0$" is literal text, giving
// f03..f01.
TEST_F(AnimFlow, EachNumberedLoadEndsABatchWhileNumberedAddsRunOn)
{
    m_pLoader->m_scripts["a.anim"] = "mload f 01 12\nseq s\nmadd f$ 12 10\nmadd f0$ 3 1\n";
    m_pLoader->start("a.anim");
    EXPECT_EQ(1, m_pLoader->parseLine());
    for (int i = 2; i <= 12; ++i) {
        EXPECT_FALSE(m_pLoader->isFinished());
        EXPECT_EQ(0, m_pLoader->parseLine());
        EXPECT_EQ(static_cast<size_t>(i), m_pLoader->m_fetchedImages.size());
    }
    EXPECT_EQ(3, m_pLoader->parseLine());
    EXPECT_TRUE(m_pLoader->isFinished());
    EXPECT_EQ((Names { "f12", "f11", "f10", "f03", "f02", "f01" }), frameNames(m_pLoader->getAnimation(), "s"));
}

// mclone makes b1 and b2 from a1 and a2, and mblit draws "back" onto a1 and a2. minspos puts the
// hotspot at the centre-bottom of the 4x6 clones, which is (2, 6).
TEST_F(AnimFlow, NumberedCloneBlitAndInsPosFillTheirImageTokens)
{
    Orn::SmartPtr<Animation> pAnim = run("mload a 1 2\nload back\n"
                                         "mclone a b 1 2\n"
                                         "mblit a$ back 1 2\n"
                                         "mhflip b 1 2\nmvflip b 2 1\n"
                                         "minspos center bottom b 1 2\n"
                                         "seq s\nadd a1\nadd a2\nmadd b 1 2\n");
    // mblit a$ back: token 2 keeps its text, the back image is drawn on a1, a2.
    EXPECT_EQ((Names { "a1", "a2", "back" }), m_pLoader->m_fetchedImages);
    EXPECT_EQ((Names { "a1", "a2", "a1", "a2" }), frameNames(pAnim, "s"));
    // Frames 2 and 3 are the clones. They carry the source names a1 and a2 but are separate
    // images.
    EXPECT_NE(pAnim->getFrameImage("s", 0), pAnim->getFrameImage("s", 2));
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(2, pAnim->getFrameImage("s", i)->getHotSpotX());
        EXPECT_EQ(6, pAnim->getFrameImage("s", i)->getHotSpotY());
    }
    // Frame 0 is the original a1, so its hotspot is untouched by the b commands.
    EXPECT_EQ(0, pAnim->getFrameImage("s", 0)->getHotSpotX());
}

// Only "repeat 3" adds frames. A count of 0 or a negative count adds none, and REPEAT is accepted
// in capitals.
TEST_F(AnimFlow, RepeatRunsTheCommandNTimes)
{
    Orn::SmartPtr<Animation> pAnim = run("load dot\nseq s\nrepeat 3 add dot\nREPEAT 0 add dot\nrepeat -2 add dot\n");
    EXPECT_EQ(3, pAnim->getFrameCount("s"));
}

// Conditions use prefix operators, and (n) reads parameter n. For example, with params run and 5,
// "and > (1) 2 != (0) walk" is true because 5 > 2 and run differs from walk. With 1 in place of 5
// it is false.
TEST_F(AnimFlow, ConditionalBlocksPickOneBranch)
{
    struct Case {
        Names params;
        const char* pszScript;
        Names added;
    };
    const char* pszChain = "if == (0) a\nadd x\nelif == (0) b\nadd y\nelse\nadd z\nendif\nadd end\n";
    const char* pszNested = "if == (0) go\nif true\nadd x\nelse\nadd y\nendif\nadd z\nendif\nadd end\n";
    const Case cases[] = {
        { { "run" }, "if == (0) run\nadd x\nendif\n", { "x" } },
        { { "run" }, "if == ( (0) ) run\nadd x\nendif\n", { "x" } },
        { { "run", "5" }, "if and > (1) 2 != (0) walk\nadd x\nendif\n", { "x" } },
        { { "run", "1" }, "if and > (1) 2 != (0) walk\nadd x\nendif\n", {} },
        { {}, "IF true\nadd x\nENDIF\n", { "x" } },
        { {}, "if not false\nadd x\nendif\n", { "x" } },
        { {}, "if or false <= 10 9\nadd x\nendif\n", {} },
        { {}, "if or false >= 10 9\nadd x\nendif\n", { "x" } },
        { {}, "if < -3 2\nadd x\nendif\n", { "x" } },
        { {}, "if not == ( a b )\nadd x\nendif\n", { "x" } },
        { { "a" }, pszChain, { "x", "end" } },
        { { "b" }, pszChain, { "y", "end" } },
        { { "c" }, pszChain, { "z", "end" } },
        { { "go" }, pszNested, { "x", "z", "end" } },
        // A false outer block skips the inner one whole, its else included.
        { { "stay" }, pszNested, { "end" } },
        { { "x" }, "if false\nadd a\nelif == (0) x\nadd b\nelif true\nadd c\nendif\n", { "b" } },
    };
    // Each case gets a fresh loader whose images are named after their request, so frameNames
    // lists the branches taken.
    for (const Case& c : cases) {
        m_pLoader = new ScriptedAnimationLoader();
        m_pLoader->m_imageSource = [](const std::string& sName) {
            Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(1, 1, Color());
            pImage->setName(sName.c_str());
            return pImage;
        };
        std::string sScript = "load x\nload y\nload z\nload a\nload b\nload c\nload end\nseq s\n";
        Orn::SmartPtr<Animation> pAnim = run(sScript + c.pszScript, c.params);
        EXPECT_EQ(c.added, frameNames(pAnim, "s")) << c.pszScript;
    }
}

TEST_F(AnimFlow, BlockNestingIsRestoredAfterASkippedNestedBlock)
{
    // With the outer block skipped, one more endif has no block to close.
    try {
        // The extra endif meets a zero nesting count and trips the loader's assertion.
        run("if false\nif true\nseq x\nelse\nseq y\nendif\nseq z\nendif\nendif\n");
        FAIL();
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ("Assertion failed : m_nIfBlockNesting > 0", e.getMessage());
    }
    Orn::SmartPtr<Animation> pAnim = run("if false\nif true\nseq x\nelse\nseq y\nendif\nseq z\nendif\n");
    // Every seq line sits inside the false outer block, so no sequence is created.
    EXPECT_TRUE(pAnim->isEmpty());
}

// One parseLine call consumes all six lines. The skipped lines, even the invalid ones, are counted
// but neither run nor checked, so no image is fetched.
TEST_F(AnimFlow, SkippedLinesCountTowardTheBatchAndAreNotRun)
{
    m_pLoader->m_scripts["a.anim"] = "if false\nload a\nbogus words\nrepeat x\nendif\nseq s\n";
    m_pLoader->start("a.anim");
    EXPECT_EQ(6, m_pLoader->parseLine());
    EXPECT_TRUE(m_pLoader->isFinished());
    EXPECT_TRUE(m_pLoader->m_fetchedImages.empty());
    EXPECT_TRUE(m_pLoader->getAnimation()->hasSequence("s"));
}

} // namespace
