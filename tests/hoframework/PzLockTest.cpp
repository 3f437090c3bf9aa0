// The reel lock played through the mode stack with synthetic clicks: the
// reels' picture lists from the formats, the start away from the solution,
// turns and spins, the opening with its end picture or animation and the
// one solve it reports, and the errors of broken scripts.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PzLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Reels are drawn on 200 x 100 canvases: reel r's face is the opaque block
// from x = 80 (r - 1) + 20, 60 wide, y 20 to 80; the rest is transparent,
// so each reel's pictures (all placed at the puzzle offset) are hit only on
// their own face.
const int kFaceWidth = 60;

int faceLeft(int nReel) { return 80 * (nReel - 1) + 20; }

class PzLockTest : public ::testing::Test {
protected:
    PzLockTest()
    {
        for (int r = 1; r <= 2; ++r) {
            for (int p = 1; p <= 3; ++p) {
                reelPicture("lk_r" + std::to_string(r) + "_p" + std::to_string(p), r, p);
                reelPicture("lk_p" + std::to_string(p) + "_r" + std::to_string(r), r, p);
                reelPicture("lk_t" + std::to_string(r) + "_p" + std::to_string(p), r, 9);
            }
        }
        m_env.addSolid("lk_open", 200, 100, Color(250, 250, 200, 255));
        m_env.addSolid("lk_frame", 200, 100, Color(20, 20, 20, 255));
        m_env.addSounds({ "lk_click", "lk_chime" });
    }

    void reelPicture(const std::string& sName, int nReel, int nShade)
    {
        std::vector<Color> pixels;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                bool bFace = x >= faceLeft(nReel) && x < faceLeft(nReel) + kFaceWidth && y >= 20 && y < 80;
                pixels.push_back(
                    bFace ? Color(static_cast<std::uint8_t>(20 * nShade), 80, 120, 255) : Color(0, 0, 0, 0));
            }
        m_env.m_env.m_env.m_factory.addPicture(sName, 200, 100, true, pixels);
    }
    // A click on the reel's face, the puzzle at the offset (100, 100).
    void clickReel(int nReel) { m_env.click(100 + faceLeft(nReel) + 30, 150); }
    // Clicks (two a rest step, without waiting for the spin) until the reel
    // rests on the picture.
    void turnTo(PzLock* pLock, int nReel, int nPosition)
    {
        for (int i = 0; i < 20 && pLock->getPosition(nReel - 1) != nPosition; ++i)
            clickReel(nReel);
    }
    int count(const std::string& sCall)
    {
        int n = 0;
        for (const std::string& s : m_env.m_calls)
            n += s == sCall;
        return n;
    }

    PuzzleEnv m_env;
};

const char* const kTwoReels = "Offset 100 100\n"
                              "Background bg\n"
                              "SlotImagesFormat lk_r%d_p%d\n"
                              "ReelNumber 2\n"
                              "PositionNumber 3\n"
                              "SpinDelay 0.5\n"
                              "Solution 2 3\n"
                              "SfxSelect lk_click\n"
                              "SfxAnimStart lk_chime\n"
                              "TimeToEnd 0.5\n";

} // namespace

TEST_F(PzLockTest, ReelPicturesAndSolutionFollowTheFormats)
{
    struct Case {
        const char* pszLines;
        std::vector<std::string> images;
        int nSolution;
    };
    const std::string sBase = "ReelNumber 1\nPositionNumber 2\n";
    for (const Case& c :
        {
            // Each rest picture stands twice; the solution counts rest
            // positions.
            Case { "SlotImagesFormat lk_r%d_p%d\nSolution 2\n", { "lk_r1_p1", "lk_r1_p1", "lk_r1_p2", "lk_r1_p2" }, 2 },
            Case { "SlotImagesFormat lk_p%d_r%d REVERSE\nSolution 2\n",
                { "lk_p1_r1", "lk_p1_r1", "lk_p2_r1", "lk_p2_r1" }, 2 },
            Case { "SlotImagesFormat lk_r%d_p%d\nTransitionImages lk_t%d_p%d\nSolution 2\n",
                { "lk_r1_p1", "lk_t1_p1", "lk_r1_p2", "lk_t1_p2" }, 2 },
            // "even": the slot pictures alternate rest and transition, and
            // the solution counts every picture; "odd" swaps each pair.
            Case { "SlotImagesFormat lk_r%d_p%d\nTransitionImages Even\nSolution 2\n", { "lk_r1_p1", "lk_r1_p2" }, 1 },
            Case { "SlotImagesFormat lk_r%d_p%d\nTransitionImages odd\nSolution 2\n", { "lk_r1_p2", "lk_r1_p1" }, 1 },
            // Without a Solution line every reel is solved at its first
            // picture (so it starts on another one).
            Case { "SlotImagesFormat lk_r%d_p%d\n", { "lk_r1_p1", "lk_r1_p1", "lk_r1_p2", "lk_r1_p2" }, 0 },
        }) {
        SCOPED_TRACE(c.pszLines);
        PzLock* pLock = m_env.start<PzLock>("Lock", sBase + c.pszLines);
        std::vector<std::string> images;
        for (const Orn::String& s : pLock->getReelImages(0))
            images.push_back(s.getBuffer());
        EXPECT_EQ(images, c.images);
        EXPECT_EQ(pLock->getSolution()[0], c.nSolution);
        EXPECT_NE(pLock->getPosition(0), c.nSolution);
        EXPECT_EQ(pLock->getPosition(0) % 2, 0);
        pLock->endMode();
        m_env.runFor(1);
    }
}

TEST_F(PzLockTest, ClicksTurnTheReelsThroughTheirSpinsUntilTheLockOpens)
{
    std::string sScript = std::string(kTwoReels) + "EndImage lk_open\nForeground lk_frame\n";
    PzLock* pLock = m_env.start<PzLock>("Lock", sScript);
    ASSERT_EQ(pLock->getReelCount(), 2);
    EXPECT_EQ(pLock->getImagesPerReel(), 6);
    EXPECT_EQ(pLock->getReelSprite(0)->getZOrder(), PzLock::Z_REELS);
    EXPECT_EQ(positionOf(pLock->getReelSprite(1)), "100,100");
    for (int r = 0; r < 2; ++r) {
        EXPECT_NE(pLock->getPosition(r), pLock->getSolution()[r]) << r;
        EXPECT_EQ(imageOf(pLock->getReelSprite(r)), pLock->getReelImages(r)[pLock->getPosition(r)].getBuffer());
    }

    // A click turns the first reel onto its transition (here the same
    // picture again) with the select sound; after the spin delay it rests
    // on the next picture. A click beside the faces turns nothing.
    int nStart = pLock->getPosition(0);
    m_env.click(100 + faceLeft(1) - 5, 150);
    EXPECT_EQ(pLock->getPosition(0), nStart);
    clickReel(1);
    EXPECT_EQ(pLock->getPosition(0), nStart + 1);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "lk_click" }));
    m_env.runFor(300);
    EXPECT_EQ(pLock->getPosition(0), nStart + 1);
    m_env.runFor(300);
    EXPECT_EQ(pLock->getPosition(0), (nStart + 2) % 6);
    // A click during a spin moves straight on to the next rest picture.
    clickReel(1);
    clickReel(1);
    EXPECT_EQ(pLock->getPosition(0), (nStart + 4) % 6);

    // Both reels on their solutions: the end picture shows over the reels,
    // its chime plays, and the lock reports one solve.
    turnTo(pLock, 1, 2);
    m_env.forgetPlayed();
    m_env.m_calls.clear();
    turnTo(pLock, 2, 4);
    ASSERT_TRUE(pLock->isSolved());
    m_env.runFor(50);
    EXPECT_EQ(pLock->getOpenState(), 1);
    EXPECT_EQ(pLock->getLastAction(), PuzzleMode::CB_SOLVED);
    int nEndSprites = 0;
    for (const Orn::SmartPtr<Sprite>& pSprite : pLock->getSprites())
        nEndSprites += imageOf(pSprite) == "lk_open" && pSprite->getZOrder() == PzLock::Z_END_IMAGE;
    EXPECT_EQ(nEndSprites, 1);
    std::vector<std::string> played = m_env.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "lk_chime"), 1);
    // Solved, the reels no longer turn.
    int nSolved = pLock->getPosition(0);
    clickReel(1);
    EXPECT_EQ(pLock->getPosition(0), nSolved);
    m_env.runFor(600);
    EXPECT_EQ(count("owner(501, puzzle)"), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), m_env.m_pOwner);
}

TEST_F(PzLockTest, AnEndAnimationPlaysToItsEndBeforeTheSolve)
{
    m_env.addText("lk_opening", "load lk_open\nload lk_frame\nseq default fps 4\nadd lk_frame\nadd lk_open\n");
    PzLock* pLock = m_env.start<PzLock>("Lock",
        "Offset 100 100\nSlotImagesFormat lk_r%d_p%d\nReelNumber 1\nPositionNumber 2\nSolution 1\n"
        "EndAnimation lk_opening\nTimeToEnd 10\n");
    turnTo(pLock, 1, 0);
    m_env.runFor(50);
    EXPECT_EQ(pLock->getOpenState(), 1);
    EXPECT_EQ(pLock->getLastAction(), PuzzleMode::CB_NONE);
    // Two frames at 4 a second.
    EXPECT_GT(m_env.runUntil([&] { return pLock->getLastAction() == PuzzleMode::CB_SOLVED; }, 2000), 300);
}

TEST_F(PzLockTest, AReelWhoseOnlyRestPictureIsItsSolutionStartsSolved)
{
    // One position: nothing to draw away from, and no endless drawing.
    PzLock* pLock = m_env.start<PzLock>("Lock",
        "SlotImagesFormat lk_r%d_p%d\nReelNumber 2\nPositionNumber 1\nSolution 1 1\nTimeToEnd 0\n");
    EXPECT_EQ(pLock->getPosition(0), 0);
    EXPECT_EQ(pLock->getPosition(1), 0);
    m_env.runFor(50);
    EXPECT_EQ(count("owner(501, puzzle)"), 1);
}

TEST_F(PzLockTest, BrokenScriptsFailNamingTheLine)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    for (const Case& c :
        {
            Case { "SlotImagesFormat lk_r%d_p%d\nReelNumber 0\n", "Number 0 out of range (1 to 64) in bad.txt line 2" },
            Case { "SlotImagesFormat lk_r%s_p%d\n",
                "SlotImagesFormat 'lk_r%s_p%d' must hold two whole-number fields (%d), the reel and the position, "
                "in bad.txt line 1" },
            Case { "TransitionImages lk_t%d\n",
                "TransitionImages 'lk_t%d' must hold two whole-number fields (%d), the reel and the position, in "
                "bad.txt line 1" },
            Case { "SlotImagesFormat lk_r%d_p%d%n\n",
                "SlotImagesFormat 'lk_r%d_p%d%n' must hold two whole-number fields (%d), the reel and the position, "
                "in bad.txt line 1" },
            Case { "SlotImagesFormat lk_r%d_p%d\nReelNumber 2\nPositionNumber 3\nSolution 1\n",
                "Solution gives 1 position for 2 reels in bad.txt line 4" },
            Case { "SlotImagesFormat lk_r%d_p%d\nReelNumber 2\nPositionNumber 3\nSolution 3\n",
                "Solution gives 1 position for 2 reels in bad.txt line 4" },
            Case { "SlotImagesFormat lk_r%d_p%d\nReelNumber 1\nPositionNumber 3\nSolution 1 2\nTimeToEnd 1\n",
                "Solution gives 2 positions for 1 reel in bad.txt line 4" },
            Case { "SlotImagesFormat lk_r%d_p%d\nReelNumber 1\nPositionNumber 3\nSolution 4\n",
                "Solution of reel 1 is beyond its 3 positions in bad.txt line 4" },
            Case { "SlotImagesFormat lk_r%d_p%d\nPositionNumber 3\nSolution 0\n",
                "Number 0 out of range (1 to 1000) in bad.txt line 3" },
            Case { "ReelNumber 1\nTimeToEnd 1\n",
                "No SlotImagesFormat and PositionNumber for the reels by the end of the script in bad.txt line 2" },
            Case { "SpinDelay\n", "Script word 'SpinDelay' needs at least 1 value (the line has 0) in bad.txt line 1" },
            // Every reel picture is looked up once the script is read, not
            // when a turn or a random start first shows it; the format line
            // names it.
            Case { "SlotImagesFormat lk_r%d_p%d\nReelNumber 2\nPositionNumber 4\n",
                "Picture 'lk_r1_p4' cannot be loaded in bad.txt line 1" },
            Case { "ReelNumber 2\nPositionNumber 3\nSlotImagesFormat lk_r%d_p%d\nTransitionImages lk_t%d_p%d\n"
                   "ReelNumber 3\n",
                "Picture 'lk_r3_p1' cannot be loaded in bad.txt line 3" },
            Case { "SlotImagesFormat lk_r%d_p%d\nTransitionImages lk_x%d_p%d reverse\nReelNumber 1\n"
                   "PositionNumber 3\n",
                "Picture 'lk_x1_p1' cannot be loaded in bad.txt line 2" },
            Case { "SlotImagesFormat lk_r%d_p%d\nReelNumber 1\nPositionNumber 3\nEndImage lk_gone\n",
                "Picture 'lk_gone' cannot be loaded in bad.txt line 4" },
        }) {
        EXPECT_EQ(m_env.enterError<PzLock>("Lock", c.pszScript), c.pszMessage) << c.pszScript;
    }
}
