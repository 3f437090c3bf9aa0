// The odd-one-out puzzle, headless through real frames and clicks on the
// fake clock: a seeded run of right answers to the solve, a wrong answer
// that starts the run again, the reveal, the final wipe, the selection
// highlight's timing, container clicks, grids smaller than a step, and the
// script errors reported on entering.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzleOddOneOut.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Three items of 40 x 40 pictures in containers of 60 x 60; cell (c, r) is
// centred at (210 + 100 c, 170 + 100 r).
const char* const kGrid = "Offset 10 20\n"
                          "GridColumns 3\nGridRows 2\nGridWidth 100\nGridHeight 100\nGridOffset 200 150\n"
                          "ContainerNormal box\nContainerCorrect box_ok\nContainerIncorrect box_bad\n"
                          "HighlightSelected hl_sel\nHighlightCorrect hl_ok\nHighlightIncorrect hl_bad\n"
                          "SfxSelect s_select\nSfxCorrect s_correct\nSfxWrong s_wrong\nSfxWipe s_wipe\n"
                          "TimeToEnd 1\n"
                          "Item cup\nVariant cup_odd1\nVariant cup_odd2\n"
                          "Item key\nVariant key_odd\n"
                          "Item pen\nVariant pen_odd\n";

class PuzzleOddOneOutTest : public ::testing::Test {
protected:
    PuzzleOddOneOutTest()
    {
        for (const char* pszName :
            { "cup", "cup_odd1", "cup_odd2", "key", "key_odd", "pen", "pen_odd", "hl_sel", "hl_ok", "hl_bad", "cup_sel",
                "cup_odd1_sel", "cup_odd2_sel", "key_sel", "key_odd_sel", "pen_sel", "pen_odd_sel" })
            m_env.addSolid(pszName, 40, 40, Color(200, 100, 0, 255));
        for (const char* pszName : { "box", "box_ok", "box_bad" })
            m_env.addSolid(pszName, 60, 60, Color(0, 100, 200, 255));
        m_env.m_env.m_samples.m_names = { "s_select", "s_correct", "s_wrong", "s_wipe" };
    }

    // A puzzle over the grid and the extra lines, seeded, pushed; the calls
    // of entering are forgotten.
    PuzzleOddOneOut* start(const std::string& sExtra, unsigned nSeed = 7)
    {
        PuzzleOddOneOut* pPuzzle = m_env.make<PuzzleOddOneOut>("OddOneOut", kGrid + sExtra, "odd");
        pPuzzle->getRandom().seed(nSeed);
        PuzzleOddOneOut::getItemRandom().seed(nSeed + 1000);
        m_env.app()->pushMode(pPuzzle);
        m_env.m_calls.clear();
        m_env.m_env.m_env.m_pLog->clear();
        return pPuzzle;
    }
    // Until the grid has faded in.
    void waitForGrid(PuzzleOddOneOut* pPuzzle)
    {
        ASSERT_NE(m_env.runUntil([&] { return !pPuzzle->isBusy(); }, 3000), -1);
    }
    // Until the reveal of the answer has started the next step (or ended
    // the run); the milliseconds that took.
    int waitForReveal(PuzzleOddOneOut* pPuzzle)
    {
        int nSteps = pPuzzle->getStepsDone();
        const Orn::List<Orn::SmartPtr<Sprite>> lCells = pPuzzle->getCellSprites();
        return m_env.runUntil(
            [&] {
                return pPuzzle->getCellSprites().isEmpty() || pPuzzle->getStepsDone() != nSteps
                    || pPuzzle->getCellSprites()[0] != lCells[0];
            },
            3000);
    }
    static Point cellCentre(int nCell) { return Point(210.0f + 100.0f * (nCell % 3), 170.0f + 100.0f * (nCell / 3)); }
    void clickCell(int nCell, float dx = 0.0f)
    {
        Point p = cellCentre(nCell);
        m_env.click(static_cast<int>(p.x + dx), static_cast<int>(p.y));
    }
    // A cell other than the odd one.
    static int wrongCell(PuzzleOddOneOut* pPuzzle) { return pPuzzle->getOddCell() == 0 ? 1 : 0; }
    // The highlight sprites on the screen (z-order 12), by image name.
    static std::multiset<std::string> highlights(PuzzleOddOneOut* pPuzzle)
    {
        std::multiset<std::string> names;
        for (const Orn::SmartPtr<Sprite>& pSprite : pPuzzle->getSprites()) {
            if (pSprite->getZOrder() == PuzzleOddOneOut::HIGHLIGHT_Z)
                names.insert(imageOf(pSprite));
        }
        return names;
    }
    // Answers every step right, recording (item, odd cell) of each.
    std::vector<std::pair<std::string, int>> playRightRun(PuzzleOddOneOut* pPuzzle)
    {
        std::vector<std::pair<std::string, int>> steps;
        while (pPuzzle->getLastAction() == PuzzleMode::CB_NONE && steps.size() < 10) {
            waitForGrid(pPuzzle);
            steps.push_back({ pPuzzle->getAskedItem()->sName.getBuffer(), pPuzzle->getOddCell() });
            clickCell(pPuzzle->getOddCell());
            EXPECT_NE(waitForReveal(pPuzzle), -1);
        }
        return steps;
    }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(PuzzleOddOneOutTest, ASeededRunOfRightAnswersAsksEachItemOnceAndSolves)
{
    PuzzleOddOneOut* pPuzzle = start("Steps 2 3 6\n");
    ASSERT_EQ(pPuzzle->getCellSprites().size(), 2);
    EXPECT_EQ(pPuzzle->getStepsDone(), 1);
    EXPECT_TRUE(pPuzzle->isBusy());
    for (int i = 0; i < 2; ++i) {
        Orn::SmartPtr<Sprite> pPicture = pPuzzle->getCellSprites()[i];
        Orn::SmartPtr<Sprite> pContainer = pPuzzle->getContainerSprites()[i];
        EXPECT_EQ(positionOf(pPicture), i == 0 ? "210,170" : "310,170");
        EXPECT_EQ(positionOf(pContainer), positionOf(pPicture));
        EXPECT_EQ(pPicture->getBounds().getLeft(), static_cast<int>(cellCentre(i).x) - 20) << "centred";
        EXPECT_EQ(pPicture->getZOrder(), 11);
        EXPECT_EQ(pContainer->getZOrder(), 10);
        EXPECT_EQ(imageOf(pContainer), "box");
        EXPECT_FLOAT_EQ(pPicture->getAlpha(), 0.0f);
        std::string sItem = pPuzzle->getAskedItem()->sName.getBuffer();
        if (i == pPuzzle->getOddCell()) {
            EXPECT_EQ(imageOf(pPicture).rfind(sItem + "_odd", 0), 0u) << imageOf(pPicture);
        } else {
            EXPECT_EQ(imageOf(pPicture), sItem);
        }
    }

    // Clicks during the fade-in are taken and ignored.
    clickCell(pPuzzle->getOddCell());
    EXPECT_TRUE(m_env.played().empty());
    waitForGrid(pPuzzle);
    EXPECT_FLOAT_EQ(pPuzzle->getCellSprites()[0]->getAlpha(), 1.0f);

    // The right answer: judged at once (selection time 0), the odd container
    // turns correct, the selection and correct highlights show, the item
    // leaves the pool.
    int nOdd = pPuzzle->getOddCell();
    Orn::SmartPtr<Sprite> pOddContainer = pPuzzle->getContainerSprites()[nOdd];
    clickCell(nOdd);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select", "s_correct" }));
    EXPECT_EQ(imageOf(pOddContainer), "box_ok");
    EXPECT_EQ(highlights(pPuzzle), (std::multiset<std::string> { "hl_sel", "hl_ok" }));
    EXPECT_EQ(pPuzzle->getPool().size(), 2);
    EXPECT_TRUE(pPuzzle->isBusy());

    // The reveal runs 1.8 s (and a frame per step of its queue), then the
    // next grid of 3 replaces this one, whose sprites fade away.
    int nReveal = waitForReveal(pPuzzle);
    EXPECT_GE(nReveal, 1800);
    EXPECT_LE(nReveal, 2100);
    EXPECT_EQ(pPuzzle->getStepsDone(), 2);
    EXPECT_EQ(pPuzzle->getCellSprites().size(), 3);
    EXPECT_TRUE(pPuzzle->hasSprite(pOddContainer)) << "still fading";
    m_env.runFor(600);
    EXPECT_FALSE(pPuzzle->hasSprite(pOddContainer));

    // The rest of the run: a step of 6 fills the grid; three distinct
    // items, then the solve and, after TimeToEnd, the owner hears it.
    std::vector<std::pair<std::string, int>> rest = playRightRun(pPuzzle);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_TRUE(pPuzzle->getPool().isEmpty());
    m_env.runFor(1100);
    EXPECT_EQ(m_env.m_calls.back(), "owner(501, puzzle)");
}

TEST_F(PuzzleOddOneOutTest, TheSameSeedsGiveTheSameRun)
{
    std::vector<std::vector<std::pair<std::string, int>>> runs;
    for (int nRun = 0; nRun < 2; ++nRun) {
        PuzzleOddOneOut* pPuzzle = start("Steps 3 4 5\n", 21);
        runs.push_back(playRightRun(pPuzzle));
        m_env.runFor(1100);
        ASSERT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    }
    ASSERT_EQ(runs[0].size(), 3u);
    EXPECT_EQ(runs[0], runs[1]);
    std::set<std::string> items;
    for (const auto& step : runs[0])
        items.insert(step.first);
    EXPECT_EQ(items.size(), 3u) << "no item is asked twice in a run of right answers";
}

TEST_F(PuzzleOddOneOutTest, AWrongAnswerStartsTheRunAgainWithEveryItem)
{
    PuzzleOddOneOut* pPuzzle = start("Steps 2 2 2\n");
    waitForGrid(pPuzzle);
    clickCell(pPuzzle->getOddCell());
    waitForReveal(pPuzzle);
    waitForGrid(pPuzzle);
    ASSERT_EQ(pPuzzle->getStepsDone(), 2);
    ASSERT_EQ(pPuzzle->getPool().size(), 2);
    m_env.m_env.m_env.m_pLog->clear();

    // The wrong cell: its container turns incorrect, the odd one correct;
    // the incorrect highlight shows over the clicked picture.
    int nWrong = wrongCell(pPuzzle);
    Orn::SmartPtr<Sprite> pClicked = pPuzzle->getCellSprites()[nWrong];
    Orn::SmartPtr<Sprite> pWrongContainer = pPuzzle->getContainerSprites()[nWrong];
    clickCell(nWrong);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select", "s_wrong" }));
    EXPECT_EQ(imageOf(pWrongContainer), "box_bad");
    EXPECT_EQ(imageOf(pPuzzle->getContainerSprites()[pPuzzle->getOddCell()]), "box_ok");
    EXPECT_EQ(highlights(pPuzzle), (std::multiset<std::string> { "hl_sel", "hl_ok", "hl_bad" }));
    for (const Orn::SmartPtr<Sprite>& pSprite : pPuzzle->getSprites()) {
        if (imageOf(pSprite) == "hl_bad") {
            EXPECT_EQ(positionOf(pSprite), positionOf(pClicked));
        }
    }
    EXPECT_EQ(pPuzzle->getStepsDone(), 0);
    EXPECT_EQ(pPuzzle->getPool().size(), 3);

    // The step after the reveal is the first again; three right answers in
    // a row are needed now.
    waitForReveal(pPuzzle);
    EXPECT_EQ(pPuzzle->getStepNumber(), 1);
    EXPECT_EQ(playRightRun(pPuzzle).size(), 3u);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleOddOneOutTest, TheRevealFlashesTheNormalPictureOrBlinksTheOddOne)
{
    // Normal mode: the odd cell shows the item's picture for 0.3 s, then its
    // odd picture again, three times.
    PuzzleOddOneOut* pPuzzle = start("Steps 3\n");
    waitForGrid(pPuzzle);
    Orn::SmartPtr<Sprite> pOdd = pPuzzle->getCellSprites()[pPuzzle->getOddCell()];
    std::string sOddImage = imageOf(pOdd);
    std::string sItem = pPuzzle->getAskedItem()->sName.getBuffer();
    clickCell(pPuzzle->getOddCell());
    std::vector<std::string> shown;
    for (int i = 0; i < 36; ++i) {
        m_env.runFor(50);
        if (shown.empty() || shown.back() != imageOf(pOdd))
            shown.push_back(imageOf(pOdd));
    }
    EXPECT_EQ(shown, (std::vector<std::string> { sItem, sOddImage, sItem, sOddImage, sItem, sOddImage }));
    EXPECT_EQ(pOdd->getBounds().getLeft(), pOdd->getX() - 20) << "every picture of the flash stays centred";

    // "NormalItemIsOdd": the odd cell shows the item's picture and the other
    // cells its variants; the reveal blinks the odd cell.
    m_env.runFor(3000);
    pPuzzle = start("Steps 3\nNormalItemIsOdd true\n");
    waitForGrid(pPuzzle);
    sItem = pPuzzle->getAskedItem()->sName.getBuffer();
    for (int i = 0; i < 3; ++i) {
        std::string sImage = imageOf(pPuzzle->getCellSprites()[i]);
        if (i == pPuzzle->getOddCell()) {
            EXPECT_EQ(sImage, sItem);
        } else {
            EXPECT_EQ(sImage.rfind(sItem + "_odd", 0), 0u) << sImage;
        }
    }
    pOdd = pPuzzle->getCellSprites()[pPuzzle->getOddCell()];
    clickCell(pPuzzle->getOddCell());
    std::vector<bool> visible;
    for (int i = 0; i < 36; ++i) {
        m_env.runFor(50);
        if (visible.empty() || visible.back() != pOdd->isVisible())
            visible.push_back(pOdd->isVisible());
    }
    EXPECT_EQ(visible, (std::vector<bool> { true, false, true, false, true, false, true }));
}

TEST_F(PuzzleOddOneOutTest, TheLastStepWipesTheSecondBackgroundBeforeTheSolve)
{
    PuzzleOddOneOut* pPuzzle = start("Background bg\nBackground bg2\nWipeEffect true\nSteps 2\n");
    Orn::SmartPtr<Sprite> pCover = pPuzzle->getBackgrounds()[1];
    waitForGrid(pPuzzle);
    clickCell(pPuzzle->getOddCell());
    ASSERT_NE(waitForReveal(pPuzzle), -1);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    EXPECT_FALSE(m_env.m_pCustomizer->getSkipButton()->isEnabled()) << "no skip during the wipe";
    EXPECT_EQ(m_env.played().back(), "s_wipe");
    int nWidth = pCover->getBounds().getWidth();
    m_env.runFor(1250);
    EXPECT_LT(pCover->getBounds().getWidth(), nWidth * 3 / 4) << "half way";
    EXPECT_GT(pCover->getBounds().getWidth(), nWidth / 4);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    int nRest = m_env.runUntil([&] { return pPuzzle->getLastAction() == PuzzleMode::CB_SOLVED; }, 2000);
    EXPECT_GE(nRest, 1200);
    EXPECT_LE(nRest, 1350);
    m_env.runFor(50);
    EXPECT_FALSE(pPuzzle->hasSprite(pCover)) << "the wiped cover goes";

    // Without the wipe the last right answer solves when the reveal ends.
    m_env.runFor(2000);
    pPuzzle = start("Steps 1\n");
    waitForGrid(pPuzzle);
    clickCell(pPuzzle->getOddCell());
    m_env.runFor(1700);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    waitForReveal(pPuzzle);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleOddOneOutTest, TheSelectionTimeInWholeSecondsDelaysTheJudging)
{
    // With a time the selection highlight shows that long, fades for 0.5 s,
    // and then the answer is judged.
    struct Case {
        const char* pszTime;
        int nJudgedAfterMs;
    };
    // -1: a time past the int range still waits, rather than judging at once.
    for (const Case& c :
        { Case { "0", 0 }, Case { "0.9", 0 }, Case { "1", 1500 }, Case { "2.5", 2500 }, Case { "1e30", -1 } }) {
        SCOPED_TRACE(c.pszTime);
        PuzzleOddOneOut* pPuzzle = start(std::string("Steps 2\nHighlightSelectedTime ") + c.pszTime + "\n");
        waitForGrid(pPuzzle);
        clickCell(pPuzzle->getOddCell());
        if (c.nJudgedAfterMs != 0) {
            EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select" }));
        }
        if (c.nJudgedAfterMs > 0) {
            int nJudged = m_env.runUntil([&] { return m_env.played().size() == 2; }, 4000);
            EXPECT_GE(nJudged, c.nJudgedAfterMs);
            EXPECT_LE(nJudged, c.nJudgedAfterMs + 100);
        }
        if (c.nJudgedAfterMs < 0) {
            m_env.runFor(4000);
            EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select" }));
        } else {
            EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select", "s_correct" }));
        }
        m_env.clickButton(m_env.m_pCustomizer->getSkipButton());
        m_env.runFor(3500);
        ASSERT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    }

    // A selection still pending when the puzzle is skipped is not answered.
    PuzzleOddOneOut* pSkipped = start("Steps 2\nHighlightSelectedTime 1\nTimeToEnd 5\n");
    waitForGrid(pSkipped);
    clickCell(pSkipped->getOddCell());
    m_env.clickButton(m_env.m_pCustomizer->getSkipButton());
    ASSERT_TRUE(pSkipped->isFinished());
    m_env.runFor(2000);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select" }));
    EXPECT_EQ(pSkipped->getPool().size(), 3);
    m_env.runFor(3500);
    ASSERT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));

    // A selection-highlight picture per picture, by its image name and the
    // suffix.
    PuzzleOddOneOut* pPuzzle = start("Steps 2\nHighlightSelectedSuffix _sel\n");
    waitForGrid(pPuzzle);
    int nWrong = wrongCell(pPuzzle);
    clickCell(nWrong);
    EXPECT_EQ(highlights(pPuzzle).count(pPuzzle->getAskedItem()->sName.getBuffer() + std::string("_sel")), 1u);
}

TEST_F(PuzzleOddOneOutTest, ClicksHitPicturesOrWithClickOnContainerTheContainers)
{
    // 25 pixels right of a centre: inside the 60 x 60 container, beside the
    // 40 x 40 picture.
    PuzzleOddOneOut* pPuzzle = start("Steps 2\n");
    waitForGrid(pPuzzle);
    clickCell(pPuzzle->getOddCell(), 25.0f);
    EXPECT_FALSE(pPuzzle->isBusy());
    EXPECT_TRUE(m_env.played().empty());
    clickCell(pPuzzle->getOddCell(), 15.0f);
    EXPECT_TRUE(pPuzzle->isBusy());
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select", "s_correct" }));
    m_env.runFor(3000);

    pPuzzle = start("Steps 2\nClickOnContainer true\n");
    waitForGrid(pPuzzle);
    clickCell(pPuzzle->getOddCell(), 25.0f);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select", "s_correct" }));
}

TEST_F(PuzzleOddOneOutTest, AStepLargerThanTheGridMakesTheCellsThatFit)
{
    for (const char* pszMode : { "false", "true" }) {
        SCOPED_TRACE(pszMode);
        for (int nSeed = 1; nSeed <= 6; ++nSeed) {
            PuzzleOddOneOut* pPuzzle = start(std::string("Steps 9\nNormalItemIsOdd ") + pszMode + "\n", nSeed);
            EXPECT_EQ(pPuzzle->getCellSprites().size(), 6);
            EXPECT_GE(pPuzzle->getOddCell(), 0);
            EXPECT_LT(pPuzzle->getOddCell(), 6);
            waitForGrid(pPuzzle);
            clickCell(pPuzzle->getOddCell());
            waitForReveal(pPuzzle);
            ASSERT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
            m_env.runFor(1100);
        }
    }
}

TEST_F(PuzzleOddOneOutTest, ScriptsThatCannotBePlayedFailOnEntering)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const std::string kItems = "GridColumns 2\nGridRows 1\nItem a\nVariant a2\nItem b\nVariant b2\n";
    for (const char* pszName : { "a", "a2", "b", "b2", "c" })
        m_env.addSolid(pszName, 40, 40, Color(200, 100, 0, 255));
    for (const Case& c : {
             Case { kItems + "Steps 1 1 1\n",
                 "Step 3 of bad.txt line 7 has no item of its own: the script has 2 'Item' lines for its 3 steps, and "
                 "every step of a run needs one" },
             Case { kItems + "Steps 1\nSteps 1\nBackground bg\nSteps 2\n",
                 "Step 3 of bad.txt line 10 has no item of its own: the script has 2 'Item' lines for its 3 steps, "
                 "and every step of a run needs one" },
             Case { "Variant a2\n", "Variant before any Item in bad.txt line 1" },
             Case { kItems + "Steps 2 0\n", "A step needs at least one cell, not 0, in bad.txt line 7" },
             Case { "GridColumns 2\nItem a\nVariant a2\nSteps 1\n",
                 "No 'GridRows' line by the end of the script in bad.txt line 4: the steps' grid would have no cells" },
             Case { "GridRows 0\nGridColumns 2\nItem a\nVariant a2\nSteps 1\n",
                 "GridRows 0 in bad.txt line 1 leaves the steps' grid no cells: it must be at least 1" },
             Case { kItems + "Item c\nSteps 1\n",
                 "The item 'c' of bad.txt line 7 has no 'Variant' line to show as the odd one" },
             Case { kItems + "WipeEffect yes\nBackground bg\n",
                 "WipeEffect in bad.txt line 7 wipes the second 'Background' line, but the script has 1" },
             Case { "GridOffset 3\n",
                 "Script word 'GridOffset' needs at least 2 values (the line has 1) in bad.txt line 1" },
             Case { "Item\n", "Script word 'Item' needs at least 1 value (the line has 0) in bad.txt line 1" },
             Case { "ClickOnContainer maybe\n", "Invalid boolean value 'maybe' in bad.txt line 1" },
             // Sizes and counts are read within their ranges, so the layout
             // never overflows.
             Case { "GridColumns 65536\n", "Number 65536 out of range (0 to 10000) in bad.txt line 1" },
             Case { "GridRows -1\n", "Number -1 out of range (0 to 10000) in bad.txt line 1" },
             Case { "GridWidth 2000000000\n", "Number 2000000000 out of range (0 to 1048576) in bad.txt line 1" },
             Case { "GridOffset 0 99999999999\n",
                 "Number 99999999999 out of range (-1048576 to 1048576) in bad.txt line 1" },
             // Every picture a step may show is looked up as its line is read.
             Case { "Item cup\nVariant nosuch\n", "Picture 'nosuch' cannot be loaded in bad.txt line 2" },
             Case { "ContainerCorrect gone\n", "Picture 'gone' cannot be loaded in bad.txt line 1" },
             // The selection highlight of every item and variant picture, at
             // the later of the suffix and the picture's line.
             Case { kItems + "HighlightSelectedSuffix _hl\n", "Picture 'a_hl' cannot be loaded in bad.txt line 7" },
             Case { "HighlightSelectedSuffix _hl\nItem a\n", "Picture 'a_hl' cannot be loaded in bad.txt line 2" },
         }) {
        SCOPED_TRACE(c.sScript);
        EXPECT_EQ(m_env.enterError<PuzzleOddOneOut>("OddOneOut", c.sScript).rfind(c.sMessage, 0), 0u)
            << m_env.enterError<PuzzleOddOneOut>("OddOneOut", c.sScript);
    }
    // An item without variants is fine when its own picture is the odd one.
    EXPECT_EQ(m_env.enterError<PuzzleOddOneOut>("OddOneOut",
                  "NormalItemIsOdd 1\nGridColumns 2\nGridRows 1\nItem cup\nSteps 2\n"),
        "");
    // The largest grid, of the widest cells, still lays out the step's cells
    // in their places.
    PuzzleOddOneOut* pHuge = start("GridColumns 10000\nGridRows 10000\nGridWidth 1048576\nSteps 3\n");
    ASSERT_EQ(pHuge->getCellSprites().size(), 3);
    EXPECT_FLOAT_EQ(pHuge->getCellSprites()[2]->getPosition().x, 2097362.0f);
}
