// The outline puzzle with a solved animation, headless through real frames:
// a traced ring starts the animation instead of solving, the solve comes
// once after the delay and the animation, presses meanwhile are swallowed,
// a looping animation still ends, and the demo is traced to its solve.
#include "BuildPaths.h"
#include "OutlineTestSupport.h"

#include "corvane2/picturepuzzles/PuzzleOutlineAnim.h"
#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Counts the solve reports that reach the puzzle.
class CountingOutlineAnim : public PuzzleOutlineAnim {
public:
    using PuzzleOutlineAnim::PuzzleOutlineAnim;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleOutlineAnim::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

// The ring's mask is 100 x 100 at the offset (100, 100).
Color smallRingAt(int x, int y) { return squareRingAt(x, y, 0); }

// The puzzle stays 3 s after its solve, so the tests look at it meanwhile.
const char* const kRing = "Offset 100 100\nLine dot\nSfxEndTarget ding\nTimeToEnd 3\nOutlineMask ring\nSections 4\n";

class OutlineAnimTest : public ::testing::Test {
protected:
    OutlineAnimTest()
    {
        m_env.addPicture("ring", 100, 100, smallRingAt);
        m_env.addSolid("dot", 9, 9, Color(30, 30, 30, 255));
        m_env.addSolid("frame_a", 50, 50, Color(200, 180, 0, 255));
        m_env.addSolid("frame_b", 50, 50, Color(250, 220, 0, 255));
        m_env.addSounds({ "ding", "sfx_puzzle_correct_match" });
        // Two frames of a tenth of a second.
        m_env.addText("c06_outline_solved.anim",
            "load frame_a\nload frame_b\nseq default fps 10\nadd frame_a\nadd frame_b\n");
    }

    void dragTo(int x, int y) { moveInSteps(m_env, x, y); }
    // Clockwise round the ring from the top left and back, then released.
    void traceRing()
    {
        m_env.press(115, 115);
        dragTo(185, 115);
        dragTo(185, 185);
        dragTo(115, 185);
        dragTo(115, 115);
        m_env.release(115, 115);
    }
    int ownerSolves()
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(OutlineAnimTest, TheLastOutlineStartsTheAnimationAndTheSolveFollowsItOnce)
{
    CountingOutlineAnim* pPuzzle = m_env.start<CountingOutlineAnim>("outlineanim", kRing);
    traceRing();
    ASSERT_TRUE(pPuzzle->isAnimPlaying());
    EXPECT_EQ(pPuzzle->getSolvedState(), 1);
    Orn::SmartPtr<AnimSprite> pAnim = pPuzzle->getSolvedAnim();
    ASSERT_TRUE(pAnim);
    EXPECT_EQ(positionOf(pAnim), "100,100");
    EXPECT_EQ(pAnim->getZOrder(), 13);
    EXPECT_EQ(pAnim->getHolder(), static_cast<GameMode*>(pPuzzle));
    std::vector<std::string> played = m_env.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sfx_puzzle_correct_match"), 1);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 0) << "not at once";

    // A second of waiting on the first frame, then two tenths of playing.
    m_env.runFor(900);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 0);
    EXPECT_EQ(pAnim->getFrame(), 0);
    int nMs = m_env.runUntil([&] { return pPuzzle->m_nSolveReports > 0; }, 2000);
    ASSERT_GE(nMs, 0);
    EXPECT_GE(900 + nMs, 1150);
    EXPECT_LE(900 + nMs, 1400);
    EXPECT_EQ(pAnim->getFrame(), 1) << "the animation ended on its last frame";
    m_env.runFor(1000);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    EXPECT_TRUE(pPuzzle->isAnimPlaying()) << "never cleared";
    m_env.runFor(3000);
    EXPECT_EQ(ownerSolves(), 1);
}

TEST_F(OutlineAnimTest, PressesDuringTheEndingReachNeitherTheOutlineNorTheCustomiser)
{
    CountingOutlineAnim* pPuzzle =
        m_env.start<CountingOutlineAnim>("outlineanim", kRing + std::string("TimeToEnd 5\n"));
    traceRing();
    m_env.m_calls.clear();
    size_t nSprites = pPuzzle->getSprites().size();
    // During the delay and during the playing: presses are swallowed,
    // releases and moves still reach the customiser.
    for (int nWait : { 300, 800 }) {
        m_env.runFor(nWait);
        m_env.press(150, 150);
        m_env.release(150, 150);
    }
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "onMouseDown"), 0);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "onMouseUp"), 2);
    EXPECT_EQ(pPuzzle->getSprites().size(), nSprites) << "no stroke began";
    m_env.runUntil([&] { return pPuzzle->m_nSolveReports > 0; }, 2000);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
}

TEST_F(OutlineAnimTest, ALoopingAnimationPlaysOnceAndStillSolves)
{
    m_env.addText("c06_outline_solved.anim",
        "load frame_a\nload frame_b\nseq default fps 10 loop\nadd frame_a\nadd frame_b\n");
    CountingOutlineAnim* pPuzzle = m_env.start<CountingOutlineAnim>("outlineanim", kRing);
    traceRing();
    EXPECT_GE(m_env.runUntil([&] { return pPuzzle->m_nSolveReports > 0; }, 3000), 0);
    m_env.runFor(1000);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    m_env.runFor(3000);
    EXPECT_EQ(ownerSolves(), 1);
}

#ifdef CASEWICK_DEMO_DATA

TEST(OutlineAnimDemo, TheDemoWatchIsTracedAndSolvesOnceAfterItsAnimation)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_6.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c06_s03_outline.txt");
    CountingOutlineAnim* pPuzzle =
        env.start<CountingOutlineAnim>("outlineanim", pScript->asString().getBuffer(), "c06_s03_outline");
    // Round the dashed ring (centre (400, 330), radius 120) from its top,
    // a few pixels a move, and back to the top.
    env.press(400, 210);
    for (int nDegrees = 3; nDegrees <= 360; nDegrees += 3) {
        double a = nDegrees * 3.14159265358979 / 180.0;
        env.move(static_cast<int>(std::lround(400 + 120 * std::sin(a))),
            static_cast<int>(std::lround(330 - 120 * std::cos(a))));
    }
    env.release(400, 210);
    ASSERT_TRUE(pPuzzle->isAnimPlaying());
    EXPECT_EQ(pPuzzle->m_nSolveReports, 0);
    // A second's pause and ten frames at 8 a second.
    int nMs = env.runUntil([&] { return pPuzzle->m_nSolveReports > 0; }, 4000);
    EXPECT_GE(nMs, 2000);
    env.runFor(500);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    // Then it leaves, once its second is up.
    env.runFor(2500);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
