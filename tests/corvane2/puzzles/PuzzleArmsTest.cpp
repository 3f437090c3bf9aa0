// The statue arms headless through real frames: the statue built at its
// point, the swing of an arm, the twelve clicks that solve it once with the
// tail and box, the lower arm winning an overlap, transparent pixels, the
// remarks, and the short Background line.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleArms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the solve reports and records the remarks instead of pushing their
// pop-ups (the speech pop-up has its own tests).
class RecordingArms : public PuzzleArms {
public:
    using PuzzleArms::PuzzleArms;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleArms::onCallback(nId, pData);
    }
    void showRemark(const char* pszKey) override { m_remarks.push_back(pszKey); }

    int m_nSolveReports = 0;
    std::vector<std::string> m_remarks;
};

// The statue's point; every picture is 300 x 260 and drawn over the whole
// statue, opaque only where its part stands.
const int kX = 100, kY = 50;
const int kSize = 300, kHeight = 260;

// Arm k (0 to 3) of a side is opaque in a 50 x 40 box of its row, the left
// side from x 20, the right from x 180, at every position. Right arm 2
// (arm 5) reaches over left arm 3's box from x 50 to 70, so both are under
// that point; the left arms' boxes start 10 pixels in from a transparent
// margin.
bool armPixel(bool bLeft, int k, int x, int y)
{
    int nTop = 20 + 50 * k;
    bool bRow = y >= nTop && y < nTop + 40;
    if (bLeft)
        return bRow && x >= 20 && x < 70;
    if (k == 1 && y >= 170 && y < 210 && x >= 50 && x < 70)
        return true;
    return bRow && x >= 180 && x < 230;
}

class StatueArmsTest : public ::testing::Test {
protected:
    StatueArmsTest()
    {
        m_env.addSolid("statue_bg", kSize, kHeight, Color(90, 90, 100, 255), false);
        auto part = [this](const std::string& sName, std::function<bool(int, int)> fnOpaque) {
            m_env.addPicture(sName, kSize, kHeight,
                [fnOpaque](int x, int y) { return fnOpaque(x, y) ? Color(180, 160, 120, 255) : Color(0, 0, 0, 0); });
        };
        for (int k = 0; k < 4; ++k)
            for (int p = 1; p <= 4; ++p) {
                std::string sSuffix = std::to_string(k + 1) + "_" + std::to_string(p);
                part("c03_s01_arms_l" + sSuffix, [k](int x, int y) { return armPixel(true, k, x, y); });
                part("c03_s01_arms_r" + sSuffix, [k](int x, int y) { return armPixel(false, k, x, y); });
            }
        part("c03_s01_arms_front_overlay", [](int, int) { return false; });
        auto tail = [](int x, int y) { return x >= 250 && x < 290 && y >= 20 && y < 60; };
        part("c03_s01_arms_tail_down", tail);
        part("c03_s01_arms_tail_up", tail);
        part("c03_s01_drawer", [](int x, int y) { return x >= 250 && x < 290 && y >= 200 && y < 240; });
        part("c03_s01_arms_box_open", [](int x, int y) { return x >= 120 && x < 160 && y >= 200 && y < 240; });
        m_env.addSounds({ "sfx_puzzle_twist", "sfx_display_open" });
    }

    RecordingArms* start(const std::string& sScript = "Background statue_bg 100 50\nTimeToEnd 5\n")
    {
        m_pPuzzle = m_env.start<RecordingArms>("kalistatue", sScript);
        return m_pPuzzle;
    }
    // A release on arm i's own box (left arms at their box's right end,
    // clear of the overlap; right arms at their box's middle).
    void clickArm(int nArm)
    {
        int k = nArm % 4;
        int x = nArm < 4 ? 30 : 200;
        m_env.click(kX + x, kY + 20 + 50 * k + 20);
    }
    std::vector<int> positions()
    {
        std::vector<int> v;
        for (int n : m_pPuzzle->getPositions())
            v.push_back(n);
        return v;
    }

    PuzzleEnv m_env;
    RecordingArms* m_pPuzzle = nullptr;
};

TEST_F(StatueArmsTest, TheStatueStandsAtItsPointWithEveryArmAtItsFirstPosition)
{
    start();
    EXPECT_EQ(positionOf(m_pPuzzle->getBackground()), "100,50");
    EXPECT_EQ(m_pPuzzle->getBackground()->getZOrder(), 2);
    ASSERT_EQ(m_pPuzzle->getArms().size(), 8);
    const int aZ[] = { 6, 5, 4, 3, 6, 5, 4, 3 };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(positionOf(m_pPuzzle->getArms()[i]), "100,50") << i;
        EXPECT_EQ(m_pPuzzle->getArms()[i]->getZOrder(), aZ[i]) << i;
        EXPECT_EQ(imageOf(m_pPuzzle->getArms()[i]), PuzzleArms::getArmImageName(i, 0).getBuffer()) << i;
    }
    EXPECT_EQ(imageOf(m_pPuzzle->getArms()[6]), "c03_s01_arms_r3_1");
    EXPECT_EQ(imageOf(m_pPuzzle->getTail()), "c03_s01_arms_tail_down");
    EXPECT_EQ(m_pPuzzle->getTail()->getZOrder(), 8);
    EXPECT_EQ(positionOf(m_pPuzzle->getDrawer()), "100,50");
    EXPECT_EQ(m_pPuzzle->getDrawer()->getZOrder(), 7);
    EXPECT_FALSE(m_pPuzzle->isSolved());
}

TEST_F(StatueArmsTest, AnArmSwingsUpAndBackThroughItsFourPositions)
{
    start();
    std::vector<int> seen;
    for (int n = 0; n < 8; ++n) {
        clickArm(0);
        seen.push_back(m_pPuzzle->getPositions()[0]);
    }
    EXPECT_EQ(seen, std::vector<int>({ 1, 2, 3, 2, 1, 0, 1, 2 }));
    EXPECT_EQ(imageOf(m_pPuzzle->getArms()[0]), "c03_s01_arms_l1_3");
    // One click too many on arm 1 (to 2) takes three more to bring it back.
    clickArm(1);
    clickArm(1);
    EXPECT_EQ(m_pPuzzle->getPositions()[1], 2);
    for (int n = 0; n < 3; ++n)
        clickArm(1);
    EXPECT_EQ(m_pPuzzle->getPositions()[1], 1);
    EXPECT_EQ(m_env.played(), std::vector<std::string>(13, "sfx_puzzle_twist"));
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
}

TEST_F(StatueArmsTest, TwelveClicksSolveItOnceAndTheStatueThenIgnoresClicks)
{
    start();
    // Arms 1 and 5 once, 2 and 6 twice, 3 and 7 three times.
    for (int nArm : { 1, 2, 2, 3, 3, 3, 5, 6, 6, 7, 7 })
        clickArm(nArm);
    EXPECT_FALSE(m_pPuzzle->isSolved());
    EXPECT_EQ(m_env.played(), std::vector<std::string>(11, "sfx_puzzle_twist"));
    m_env.forgetPlayed();
    clickArm(7);
    EXPECT_TRUE(m_pPuzzle->isSolved());
    EXPECT_EQ(positions(), std::vector<int>({ 0, 1, 2, 3, 0, 1, 2, 3 }));
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sfx_puzzle_twist", "sfx_display_open" }));
    EXPECT_EQ(imageOf(m_pPuzzle->getTail()), "c03_s01_arms_tail_up");
    // The open box stands over the statue: a pixel of it is now drawn.
    bool bBox = false;
    for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getSprites())
        bBox = bBox || imageOf(pSprite) == "c03_s01_arms_box_open";
    EXPECT_TRUE(bBox);
    // Solved: arms, tail and drawer do nothing.
    m_env.forgetPlayed();
    clickArm(0);
    m_env.click(kX + 260, kY + 30);
    m_env.click(kX + 260, kY + 210);
    EXPECT_EQ(positions(), std::vector<int>({ 0, 1, 2, 3, 0, 1, 2, 3 }));
    EXPECT_TRUE(m_env.played().empty());
    EXPECT_TRUE(m_pPuzzle->m_remarks.empty());
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
}

TEST_F(StatueArmsTest, TheLowerArmWinsAnOverlapAndTransparentPixelsAndEmptyPlacesMissEveryArm)
{
    start();
    // Arm 3 (z 3) and arm 5 (z 5) both cover this point: arm 3 turns.
    m_env.click(kX + 60, kY + 190);
    EXPECT_EQ(positions(), std::vector<int>({ 0, 0, 0, 1, 0, 0, 0, 0 }));
    // Left of the left arms' boxes their pictures are transparent; the empty
    // middle of the statue holds nothing at all.
    m_env.click(kX + 10, kY + 40);
    m_env.click(kX + 120, kY + 100);
    EXPECT_EQ(positions(), std::vector<int>({ 0, 0, 0, 1, 0, 0, 0, 0 }));
    EXPECT_TRUE(m_pPuzzle->m_remarks.empty());
}

TEST_F(StatueArmsTest, TheTailAndTheDrawerRemarkWhileUnsolved)
{
    start();
    m_env.click(kX + 260, kY + 30);
    m_env.click(kX + 260, kY + 210);
    EXPECT_EQ(m_pPuzzle->m_remarks, std::vector<std::string>({ "c03s01_kalitaildn", "c03s01_drawer" }));
}

TEST_F(StatueArmsTest, ABackgroundLineNeedsItsPoint)
{
    EXPECT_EQ(m_env.enterError<PuzzleArms>("kalistatue", "Background statue_bg 100\n"),
        "Script word 'Background' needs at least 3 values (the line has 2) in bad.txt line 1");
}

} // namespace

#ifdef CASEWICK_DEMO_DATA
// The demo data's statue, played by clicks on its own pictures: twelve
// clicks, each on a pixel of the arm that no arm before it covers.
TEST(StatueArmsDemo, TheDemoStatueIsSolvedByTwelveClicks)
{
    PuzzleEnv env;
    for (const char* pszArchive : { "case_3.dat", "audio.dat" })
        env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/" + pszArchive);
    RecordingArms* pPuzzle = env.start<RecordingArms>("kalistatue", "Background c03_s01_arms_bg 0 0\nTimeToEnd 5\n");
    auto clickArm = [&](int nArm) {
        for (int y = 0; y < 600; y += 2)
            for (int x = 0; x < 800; x += 2) {
                Point p(static_cast<float>(x), static_cast<float>(y));
                bool bFirst = pPuzzle->getArms()[nArm]->hitTestPixel(p, 0);
                for (int j = 0; bFirst && j < nArm; ++j)
                    bFirst = !pPuzzle->getArms()[j]->hitTestPixel(p, 0);
                if (bFirst) {
                    env.click(x, y);
                    return;
                }
            }
        ADD_FAILURE() << "arm " << nArm << " has no pixel of its own";
    };
    for (int nArm : { 1, 2, 2, 3, 3, 3, 5, 6, 6, 7, 7, 7 })
        clickArm(nArm);
    EXPECT_TRUE(pPuzzle->isSolved());
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
}
#endif
