// The remove-in-order puzzle headless through real frames: items shown as
// they are read, picked by their pixels and layers, removed in order until
// the solve, flashed and blinked when clicked too early (with or without a
// picture to flash), the misspelt predecessor word, the end under
// EndForegroundWaitClick, and bad scripts.
#include "StockPuzzleHarness.h"

#include "TempFolder.h"
#include "ThrownMessage.h"
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"
#include "tessel/core/system/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Three layers of one 200 x 200 scene at (100, 50): the bottom covers it
// all, the middle its left half, the top its top-left quarter. The bottom
// goes after the middle, the middle after the top.
const char* const kPile = "Offset 100 50\n"
                          "OrderItem bottom 0\n"
                          "Predecessor 1\n"
                          "OrderItem middle 1 middle_gone middle_wrong\n"
                          "Predecessor 2\n"
                          "OrderItem top 2 top_gone\n"
                          "SfxCorrect good\n"
                          "SfxWrong Bad\n"
                          "TimeToEnd 0.5\n";

// Screen points over the three layers.
const int kTopX = 150, kTopY = 100;       // top, middle and bottom
const int kMiddleX = 150, kMiddleY = 200; // middle and bottom
const int kBottomX = 250, kBottomY = 200; // bottom alone

class PuzzleRemoveInOrderTest : public ::testing::Test {
protected:
    PuzzleRemoveInOrderTest()
    {
        addPicture("bottom", [](int, int) { return true; });
        addPicture("middle", [](int x, int) { return x < 100; });
        addPicture("top", [](int x, int y) { return x < 100 && y < 100; });
        for (const char* psz : { "middle_gone", "middle_wrong", "top_gone", "other" })
            m_env.addSolid(psz, 200, 200, Color(9, 9, 9, 255));
        m_env.addSounds({ "good", "bad" });
    }

    // A 200 x 200 picture, opaque where the test says so.
    void addPicture(const char* pszName, const std::function<bool(int, int)>& fnOpaque)
    {
        std::vector<Color> pixels;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(fnOpaque(x, y) ? Color(50, 60, 70, 255) : Color(0, 0, 0, 0));
        m_env.m_env.m_env.m_factory.addPicture(pszName, 200, 200, true, pixels);
    }
    PuzzleRemoveInOrder* start(const std::string& sScript)
    {
        m_pPuzzle = m_env.start<PuzzleRemoveInOrder>("RemoveInOrder", sScript);
        return m_pPuzzle;
    }
    OrderItem* item(int i) { return m_pPuzzle->getItems()[i]; }
    std::vector<int> predecessors(int i)
    {
        std::vector<int> v;
        for (int n : item(i)->lPredecessors)
            v.push_back(n);
        return v;
    }
    // "R" for a removed item, "-" for one still there.
    std::string removed()
    {
        std::string s;
        for (OrderItem* pItem : m_pPuzzle->getItems())
            s += pItem->bRemoved ? "R" : "-";
        return s;
    }
    // The puzzle's sprites showing the picture of that name.
    std::vector<Orn::SmartPtr<Sprite>> spritesShowing(const char* pszImage)
    {
        std::vector<Orn::SmartPtr<Sprite>> found;
        for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getSprites()) {
            if (pSprite->getImage() && pSprite->getImage()->getName() == Orn::String(pszImage))
                found.push_back(pSprite);
        }
        return found;
    }

    PuzzleEnv m_env;
    PuzzleRemoveInOrder* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(PuzzleRemoveInOrderTest, ItemsRemovedInOrderSolveThePuzzle)
{
    start(kPile);
    ASSERT_EQ(m_pPuzzle->getItems().size(), 3);
    EXPECT_EQ(m_pPuzzle->getBaseName(), Orn::String("RemoveInOrder"));
    const int aZ[] = { 11, 12, 13 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_pPuzzle->hasSprite(item(i)->pSprite)) << i;
        EXPECT_EQ(item(i)->pSprite->getPosition(), Point(100, 50)) << i;
        EXPECT_EQ(item(i)->pSprite->getZOrder(), aZ[i]) << i;
    }
    EXPECT_EQ(item(1)->sRemovedImage, Orn::String("middle_gone"));
    EXPECT_EQ(item(1)->sWrongImage, Orn::String("middle_wrong"));
    EXPECT_EQ(predecessors(0), std::vector<int> { 1 });

    // Over all three the top layer is taken, though defined last; it takes
    // its removed picture and fades away.
    m_env.click(kTopX, kTopY);
    EXPECT_EQ(removed(), "--R");
    EXPECT_EQ(item(2)->pSprite->getImage()->getName(), Orn::String("top_gone"));
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "good" }));
    m_env.runFor(300);
    EXPECT_GT(item(2)->pSprite->getAlpha(), 0.2f);
    EXPECT_LT(item(2)->pSprite->getAlpha(), 0.8f);
    m_env.runFor(350);
    EXPECT_FLOAT_EQ(item(2)->pSprite->getAlpha(), 0.0f);
    EXPECT_TRUE(m_pPuzzle->hasSprite(item(2)->pSprite)) << "it stays on the screen, seen through";

    // A removed item is never hit again: the click reaches the middle.
    m_env.click(kTopX, kTopY);
    EXPECT_EQ(removed(), "-RR");
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    m_env.click(kTopX, kTopY, 4);
    EXPECT_EQ(removed(), "-RR") << "only the left button counts";
    m_env.click(kTopX, kTopY);
    EXPECT_EQ(removed(), "RRR");
    EXPECT_EQ(item(0)->pSprite->getImage()->getName(), Orn::String("bottom")) << "no removed picture: it keeps its own";
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    m_env.click(kTopX, kTopY);
    m_env.runFor(600);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(PuzzleRemoveInOrderTest, AnEarlyClickFlashesTheWrongPictureAndBlinksTheItem)
{
    start(kPile);
    m_env.click(kMiddleX, kMiddleY);
    EXPECT_EQ(removed(), "---") << "the top is still there";
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "bad" }));
    std::vector<Orn::SmartPtr<Sprite>> flashes = spritesShowing("middle_wrong");
    ASSERT_EQ(flashes.size(), 1u);
    Orn::SmartPtr<Sprite> pFlash = flashes[0];
    EXPECT_EQ(pFlash->getPosition(), Point(100, 50));
    EXPECT_EQ(pFlash->getZOrder(), 12);

    // Both fade one way over 0.4 s and back over the next 0.4 s; then the
    // flash leaves the screen and the item stands as before.
    m_env.runFor(390);
    EXPECT_GT(pFlash->getAlpha(), 0.8f);
    EXPECT_LT(item(1)->pSprite->getAlpha(), 0.2f);
    m_env.runFor(450);
    EXPECT_FALSE(m_pPuzzle->hasSprite(pFlash));
    EXPECT_FLOAT_EQ(item(1)->pSprite->getAlpha(), 1.0f);
}

TEST_F(PuzzleRemoveInOrderTest, TheRemovedPictureFlashesWhenThereIsNoWrongOneAndNothingWithNeither)
{
    // Both wait for the top, which is never clicked.
    start("Offset 100 50\nOrderItem middle 1 middle_gone\nPredecessor 2\nOrderItem bottom 0\nPredecessor 2\n"
          "OrderItem top 2\n");
    m_env.click(kMiddleX, kMiddleY);
    EXPECT_EQ(spritesShowing("middle_gone").size(), 1u);
    EXPECT_EQ(removed(), "---");

    // An item with neither picture only blinks (it once asked for a picture
    // named "" and ended the program).
    size_t nSprites = m_pPuzzle->getSprites().size();
    m_env.click(kBottomX, kBottomY);
    EXPECT_EQ(m_pPuzzle->getSprites().size(), nSprites);
    EXPECT_EQ(item(1)->pSprite->getControllerCount(), 1);
    m_env.runFor(200);
    EXPECT_LT(item(1)->pSprite->getAlpha(), 1.0f);
    EXPECT_EQ(removed(), "---");
}

TEST_F(PuzzleRemoveInOrderTest, RemovingDuringABlinkLeavesTheItemGone)
{
    start(kPile);
    m_env.click(kMiddleX, kMiddleY);
    m_env.runFor(100);
    m_env.click(kTopX, kTopY);
    m_env.click(kMiddleX, kMiddleY);
    EXPECT_EQ(removed(), "-RR");
    m_env.runFor(1000);
    EXPECT_FLOAT_EQ(item(1)->pSprite->getAlpha(), 0.0f);
}

TEST_F(PuzzleRemoveInOrderTest, OnEqualLayersTheFirstItemIsTaken)
{
    start("Offset 100 50\nOrderItem middle 1\nOrderItem bottom 1\nOrderItem other -1\n");
    EXPECT_EQ(m_pPuzzle->findItemAt(Point(kMiddleX, kMiddleY)), item(0));
    EXPECT_EQ(m_pPuzzle->findItemAt(Point(kBottomX, kBottomY)), item(1));
    EXPECT_EQ(m_pPuzzle->findItemAt(Point(500, 500)), nullptr);
    EXPECT_EQ(item(2)->pSprite->getZOrder(), 10);
}

TEST_F(PuzzleRemoveInOrderTest, TheMisspeltPredecessorWordWorksAndWarns)
{
    TempFolder temp;
    openLog(temp.file("rio.log").c_str());
    start("OrderItem bottom 0\nPREDECESOR 1\npredecesor 1\nOrderItem middle 1\n");
    closeLog();
    EXPECT_EQ(predecessors(0), (std::vector<int> { 1, 1 }));
    std::string sLog = readFile(temp.file("rio.log"));
    const std::string sWarning =
        "G: WARNING: PuzzleRemoveInOrder : please change 'Predecesor' to 'Predecessor' in script\n";
    size_t nFirst = sLog.find(sWarning);
    ASSERT_NE(nFirst, std::string::npos) << sLog;
    EXPECT_NE(sLog.find(sWarning, nFirst + 1), std::string::npos) << "once per line";
}

TEST_F(PuzzleRemoveInOrderTest, ASolvedPileWaitsForTheClickOfEndForegroundWaitClick)
{
    start("Offset 100 50\nOrderItem bottom 0\nEndForegroundWaitClick true\n");
    m_env.click(kBottomX, kBottomY);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    m_env.runFor(1000);
    EXPECT_FALSE(m_pPuzzle->isFinished());
    m_env.click(kBottomX, kBottomY);
    EXPECT_TRUE(m_pPuzzle->isFinished());
}

TEST_F(PuzzleRemoveInOrderTest, BadScriptsFail)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const Case aCases[] = {
        { "Predecessor 0\n", "Script word 'Predecessor' needs an OrderItem line before it in bad.txt line 1" },
        { "OrderItem bottom\n", "Script word 'OrderItem' needs at least 2 values (the line has 1) in bad.txt line 1" },
        { "OrderItem bottom 0\nPredecessor\n",
            "Script word 'Predecessor' needs at least 1 value (the line has 0) in bad.txt line 2" },
        { "OrderItem bottom 0\nPredecesor\n",
            "Script word 'Predecesor' needs at least 1 value (the line has 0) in bad.txt line 2" },
        { "SfxWrong\n", "Script word 'SfxWrong' needs at least 1 value (the line has 0) in bad.txt line 1" },
        { "OrderItem bottom 2147483647\n", "Layer 2147483647 in bad.txt line 1 is beyond the highest z-order" },
        // A predecessor no OrderItem line gives would end the game at the
        // click on its item; it may name an item given later.
        { "OrderItem bottom 0\nPredecessor 4\n",
            "Predecessor 4 in bad.txt line 2 names no item: the script's 1 OrderItem lines count from 0" },
        { "OrderItem bottom 0\nPredecessor 1\nOrderItem middle 1\nPredecessor -1\n",
            "Predecessor -1 in bad.txt line 4 names no item: the script's 2 OrderItem lines count from 0" },
        { "OrderItem bottom 0\nPredecessor 1\nOrderItem middle 1\n", "" },
        // Piles no play could clear: nothing to remove, or items waiting
        // for each other in a circle (named by the line that closes it,
        // following the first item left from its first line that waits).
        { "SfxWrong Bad\nSfxCorrect good\n",
            "No 'OrderItem' line by the end of the script in bad.txt line 2: there is nothing to remove" },
        { "OrderItem bottom 0\nPredecessor 0\n",
            "Predecessor 0 in bad.txt line 2 closes a circle of items waiting for each other (item 0 waits for 0): "
            "none of them could ever be removed" },
        { "OrderItem bottom 0\nPredecessor 1\nOrderItem middle 1\nPredecessor 2\nOrderItem top 2\nPredecessor 1\n",
            "Predecessor 1 in bad.txt line 6 closes a circle of items waiting for each other (item 1 waits for 2, 2 "
            "for 1): none of them could ever be removed" },
        { "OrderItem bottom 0\nPredecessor 2\nOrderItem middle 1\nPredecessor 0\nOrderItem top 2\nPredecessor 1\n",
            "Predecessor 0 in bad.txt line 4 closes a circle of items waiting for each other (item 0 waits for 2, 2 "
            "for 1, 1 for 0): none of them could ever be removed" },
        { "OrderItem bottom 0\nOrderItem middle 1\nPredecessor 0\nPredecessor 0\nOrderItem top 2\nPredecessor 1\n"
          "Predecessor 0\n",
            "" },
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleRemoveInOrder>("RemoveInOrder", c.sScript), c.sMessage) << c.sScript;
}
