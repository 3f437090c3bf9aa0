// The item-placing puzzle played through the mode stack with synthetic
// mouse input: scattered items dragged into the play area and snapped to
// its grid until it is solved (501), overlapping items refused, the tint of
// misplaced items, the transparency threshold of the overlap test, the
// solve only on a drop, the wait for a click after the solve, and the
// errors of its script words.
#include "StockPuzzleHarness.h"

#include "ThrownMessage.h"
#include "hoframework/puzzles/PuzzleItemPlacing.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/SpriteController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The play area is (350, 150) to (750, 550) once the offset (10, 20) is
// added, covered by a 4 x 4 grid of 100-pixel cells; the items are 60
// pixels square and start scattered over the start area on the left.
const char* const kPlacingScript = "Offset 10 20\n"
                                   "PlayArea 340 130 740 530\n"
                                   "StartArea 0 0 300 560\n"
                                   "SnapGrid 4 4 100 100 340 130\n"
                                   "Item ip_a\n"
                                   "Item ip_b\n"
                                   "Item ip_c\n"
                                   "SFXItemPick ip_pick\n"
                                   "SFXItemRelease ip_drop\n"
                                   "DragArea 0 0 10 10\n";

class PuzzleItemPlacingTest : public ::testing::Test {
protected:
    PuzzleItemPlacingTest()
    {
        FakeImageFactory& factory = m_env.m_env.m_env.m_factory;
        for (const char* pszName : { "ip_a", "ip_b", "ip_c" })
            factory.addPicture(pszName, 60, 60, true, std::vector<Color>(60 * 60, Color(40, 90, 160, 255)));
        // The left half faint (alpha 40), the right half opaque.
        std::vector<Color> halves;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                halves.push_back(Color(90, 90, 90, x < 30 ? 40 : 255));
        factory.addPicture("ip_faint", 60, 60, true, halves);
        factory.addPicture("ip_bg", 400, 300, false, std::vector<Color>(400 * 300, Color(1, 1, 1, 255)));
        for (const char* pszName : { "ip_pick", "ip_drop" })
            m_env.m_env.m_samples.m_names.insert(pszName);
    }

    PuzzleItemPlacing* start(const std::string& sScript, const char* pszName = "itemplacing")
    {
        m_pPuzzle = m_env.start<PuzzleItemPlacing>("ItemPlacing", sScript, pszName);
        return m_pPuzzle;
    }
    Orn::SmartPtr<Sprite> sprite(int i) { return m_pPuzzle->getItems()[i]->pSprite; }
    // Drags the item by its centre so that its top-left corner goes to
    // (x, y), and lets it go; a frame passes after the drop.
    void place(int i, int x, int y)
    {
        Orn::SmartPtr<Sprite> pSprite = sprite(i);
        Point centre = pSprite->getPhysicalBounds().getCenter();
        Point grab = centre - pSprite->getPosition();
        Point to = Point(static_cast<float>(x), static_cast<float>(y)) + grab;
        m_env.drag({ centre, (centre + to) / 2.0f, to });
        m_env.runFor(1);
    }
    bool solved() { return m_pPuzzle->getLastAction() == PuzzleMode::CB_SOLVED; }
    int played(const std::string& sName)
    {
        std::vector<std::string> names = m_env.played();
        return static_cast<int>(std::count(names.begin(), names.end(), sName));
    }

    PuzzleEnv m_env;
    PuzzleItemPlacing* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(PuzzleItemPlacingTest, ItemsDraggedIntoThePlayAreaSnapToTheGridAndTheLastDropSolvesIt)
{
    start(std::string(kPlacingScript) + "TimeToEnd 0.5\n");
    ASSERT_EQ(m_pPuzzle->getItems().size(), 3);
    EXPECT_EQ(m_pPuzzle->getPlayArea(), Rect(350, 150, 750, 550));
    EXPECT_EQ(m_pPuzzle->getSnapGrid()->ptOrigin, Point(350, 150));
    EXPECT_EQ(m_pPuzzle->getDragger()->getDragArea(), Rect(0, 0, 800, 600)) << "DragArea changes nothing";
    // Scattered over the start area, apart, misplaced and tinted.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Rect bounds = sprite(i)->getPhysicalBounds();
        EXPECT_EQ(bounds.intersect(Rect(10, 20, 310, 580)), bounds);
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(bounds.intersects(sprite(j)->getPhysicalBounds()));
        EXPECT_TRUE(m_pPuzzle->isMisplaced(i));
        EXPECT_EQ(sprite(i)->getControllerCount(), 1);
        EXPECT_EQ(sprite(i)->getZOrder(), 12 + i);
        EXPECT_TRUE(m_pPuzzle->hasSprite(sprite(i)));
    }

    // Into cell (0, 0) from a few pixels off its corner: snapped onto it,
    // placed, no longer tinted.
    place(0, 370, 175);
    EXPECT_EQ(sprite(0)->getPosition(), Point(350, 150));
    EXPECT_FALSE(m_pPuzzle->isMisplaced(0));
    EXPECT_EQ(sprite(0)->getControllerCount(), 0);
    EXPECT_EQ(sprite(0)->getColor(), Color(255, 255, 255, 255));
    EXPECT_EQ(played("ip_pick"), 1);
    EXPECT_EQ(played("ip_drop"), 1);
    EXPECT_FALSE(solved());

    // Onto the same cell: both overlap and are refused.
    place(1, 340, 140);
    EXPECT_EQ(sprite(1)->getPosition(), Point(350, 150));
    EXPECT_TRUE(m_pPuzzle->isMisplaced(0));
    EXPECT_TRUE(m_pPuzzle->isMisplaced(1));
    place(2, 560, 460);
    EXPECT_EQ(sprite(2)->getPosition(), Point(550, 450));
    EXPECT_FALSE(solved()) << "two items still overlap";

    // Moved on to its own cell, the last misplaced item solves it.
    place(1, 450, 250);
    EXPECT_EQ(sprite(1)->getPosition(), Point(450, 250));
    EXPECT_TRUE(m_pPuzzle->allItemsPlaced());
    EXPECT_TRUE(solved());
    m_env.runFor(600);
    EXPECT_EQ(m_env.m_calls.back(), "owner(501, puzzle)");
}

TEST_F(PuzzleItemPlacingTest, SnapOffsetsShiftTheSnapAndAProbeOffTheGridLeavesTheItemWhereItWasDropped)
{
    start("UseItemPosition true\nSnapGrid 2 2 100 100 400 300\n"
          "Item ip_a 10 110\nSnapOffset 5 -7\nItem ip_b 100 110\n");
    place(0, 410, 310);
    EXPECT_EQ(sprite(0)->getPosition(), Point(405, 293));
    // Probe points left of the grid by more than a cell, by less than one,
    // above it by less than one, and past its right.
    place(1, 230, 310);
    EXPECT_EQ(sprite(1)->getPosition(), Point(230, 310));
    place(1, 330, 310);
    EXPECT_EQ(sprite(1)->getPosition(), Point(330, 310));
    place(1, 410, 230);
    EXPECT_EQ(sprite(1)->getPosition(), Point(410, 230));
    place(1, 570, 410);
    EXPECT_EQ(sprite(1)->getPosition(), Point(570, 410));
}

TEST_F(PuzzleItemPlacingTest, WithoutAPlayAreaNothingIsEverPlaced)
{
    start("UseItemPosition true\nItem ip_a 100 100\nItem ip_b 300 300\n");
    place(0, 200, 100);
    EXPECT_TRUE(m_pPuzzle->isMisplaced(0));
    EXPECT_TRUE(m_pPuzzle->isMisplaced(1));
    EXPECT_FALSE(solved());
}

TEST_F(PuzzleItemPlacingTest, PixelsNoMoreOpaqueThanTheThresholdDoNotOverlap)
{
    // ip_a covers the faint left half of ip_faint (alpha 40) and stops a
    // pixel short of its opaque half (pictures whose opaque parts only touch
    // count as overlapping): above the default threshold (25), below a
    // raised one.
    for (const char* pszThreshold : { "", "MaxTransparentAlpha 60\n" }) {
        SCOPED_TRACE(pszThreshold);
        start(std::string("UseItemPosition true\nPlayArea 0 0 800 600\nItem ip_faint 100 100\nItem ip_a 69 100\n")
                + pszThreshold,
            *pszThreshold ? "raised" : "default");
        m_env.runFor(1);
        bool bOverlap = *pszThreshold == '\0';
        EXPECT_EQ(m_pPuzzle->isMisplaced(0), bOverlap);
        EXPECT_EQ(m_pPuzzle->isMisplaced(1), bOverlap);
        // Over the opaque half they overlap whatever the threshold.
        sprite(1)->setPosition(Point(110, 100));
        m_env.runFor(1);
        EXPECT_TRUE(m_pPuzzle->isMisplaced(1));
        m_env.app()->getTopMode()->endMode();
        m_env.runFor(1);
    }
}

TEST_F(PuzzleItemPlacingTest, OnlyADropSolvesAndTheTintGoesOnlyWhenItIsTheOnlyEffect)
{
    start("UseItemPosition true\nPlayArea 0 0 800 600\nItem ip_a 100 100\nItem ip_b 120 100\nItem ip_c\n");
    EXPECT_EQ(sprite(2)->getPosition(), Point(0, 0)) << "no position: at the offset";
    EXPECT_TRUE(m_pPuzzle->isMisplaced(0));
    // Another effect on item 0 keeps its tint when it becomes valid.
    sprite(0)->addController(new SpriteController());
    sprite(1)->setPosition(Point(300, 300));
    m_env.runFor(1);
    EXPECT_TRUE(m_pPuzzle->allItemsPlaced());
    EXPECT_FALSE(solved()) << "valid without a drop";
    EXPECT_EQ(sprite(0)->getControllerCount(), 2);
    EXPECT_EQ(sprite(1)->getControllerCount(), 0);

    place(2, 500, 100);
    EXPECT_TRUE(solved());
}

TEST_F(PuzzleItemPlacingTest, ASolvedPuzzleWaitingForAClickGoesOnWithTheNextRelease)
{
    start("UseItemPosition true\nPlayArea 0 0 800 600\nItem ip_a 100 100\nEndForegroundWaitClick true\n"
          "TimeToEnd 0\n");
    place(0, 200, 200);
    EXPECT_TRUE(solved());
    EXPECT_FALSE(m_pPuzzle->isFinished());
    m_env.press(700, 50);
    m_env.release(700, 50);
    EXPECT_NE(std::find(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), m_env.m_calls.end());
}

TEST_F(PuzzleItemPlacingTest, ValidAreaBackgroundLimitsTheDragToTheBackground)
{
    start("Background ip_bg 200 100\nValidAreaBackground\nUseItemPosition true\nItem ip_a 250 150\n");
    EXPECT_EQ(m_pPuzzle->getDragger()->getDragArea(), Rect(200, 100, 600, 400));
    // Halfway the item still lies inside; the last move, out of it, is refused.
    place(0, 700, 150);
    EXPECT_EQ(sprite(0)->getPosition(), Point(475, 150));
}

TEST_F(PuzzleItemPlacingTest, ScriptErrorsNameTheirCause)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    for (const Case& c : {
             Case { "SnapOffset 1 2\n", "SnapOffset must be applied to an item in bad.txt line 1" },
             Case { "Item\n", "Script word 'Item' needs at least 1 value (the line has 0) in bad.txt line 1" },
             Case { "PlayArea 1 2 3\n",
                 "Script word 'PlayArea' needs at least 4 values (the line has 3) in bad.txt line 1" },
             Case { "SnapGrid 4 4 100 100 340\n",
                 "Script word 'SnapGrid' needs at least 6 values (the line has 5) in bad.txt line 1" },
             Case { "ValidAreaBackground\n", "ValidAreaBackground needs a Background before it in bad.txt line 1" },
             // Areas and offsets far past any screen would overflow when moved
             // by the offset; cells under a pixel would overflow when a
             // position is divided by them.
             Case { "Offset 10 10\nPlayArea 0 0 2147483647 10\n",
                 "Number 2147483647 out of range (-1048576 to 1048576) in bad.txt line 2" },
             Case { "Offset 2147483647 0\nStartArea 0 0 10 10\n",
                 "Number 2147483647 out of range (-1048576 to 1048576) in bad.txt line 1" },
             Case { "StartArea -99999999999 0 10 10\n",
                 "Number -99999999999 out of range (-1048576 to 1048576) in bad.txt line 1" },
             Case { "SnapGrid 4 4 1e-30 100 340 130\n",
                 "Invalid grid 'SnapGrid 4 4 1e-30 100 340 130' in bad.txt line 1: counts must not be negative "
                 "and cell sizes must be from 1 to 1048576 pixels" },
             Case { "MaxTransparentAlpha 256\n", "Number 256 out of range (0 to 255) in bad.txt line 1" },
         }) {
        EXPECT_EQ(m_env.enterError<PuzzleItemPlacing>("ItemPlacing", c.pszScript), c.pszMessage) << c.pszScript;
    }
}

TEST_F(PuzzleItemPlacingTest, AnItemLetGoOverAPuzzleButtonIsDroppedThereAndTheButtonDoesNothing)
{
    // The items stand on one another; the last is on top.
    start(std::string(kPlacingScript) + "UseItemPosition true\n");
    Orn::SmartPtr<Button> pSkip = m_env.m_pCustomizer->getSkipButton();
    ASSERT_TRUE(pSkip);
    Point centre = sprite(2)->getPhysicalBounds().getCenter();
    Point button = PuzzleEnv::centreOf(pSkip);
    m_env.drag({ centre, (centre + button) / 2.0f, button });
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE) << "not skipped";
    EXPECT_FALSE(m_pPuzzle->getDragger()->isDragging()) << "the drop reached the puzzle";
    EXPECT_EQ(sprite(2)->getPhysicalBounds().getCenter(), button);
    EXPECT_EQ(played("ip_drop"), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_pPuzzle));
    // A click on the button still presses it.
    m_env.clickButton(pSkip);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SKIP);
    m_env.runFor(3100);
}

TEST_F(PuzzleItemPlacingTest, WithPickAndDropAloneAClickPicksAnItemUpAndTheNextClickPutsItDown)
{
    // Put down left of the snap grid, where it stays as it is.
    start(std::string(kPlacingScript) + "DragStyle pickdrop\n");
    Point centre = sprite(0)->getPhysicalBounds().getCenter();
    m_env.click(static_cast<int>(centre.x), static_cast<int>(centre.y));
    ASSERT_TRUE(m_pPuzzle->getDragger()->isDragging()) << "carried after one click";
    m_env.move(200, 300);
    EXPECT_EQ(sprite(0)->getPhysicalBounds().getCenter(), Point(200, 300));
    m_env.click(200, 300);
    EXPECT_FALSE(m_pPuzzle->getDragger()->isDragging());
    EXPECT_EQ(sprite(0)->getPhysicalBounds().getCenter(), Point(200, 300)) << "put down where it was carried";
    EXPECT_EQ(played("ip_pick"), 1);
    EXPECT_EQ(played("ip_drop"), 1);
}
