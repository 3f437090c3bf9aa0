// The grouped hidden-object puzzle in the game's chrome, through real frames
// and clicks: three groups found one by one to a solve posted once, the
// status line, a solve that waits for the last find's action, ascending
// layers, the background word, both found effects, the missed-click sound,
// the hint through the chrome, keys after the solve, and broken scripts.
#include "HoPuzzleTestSupport.h"

#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/picturepuzzles/CVPzHoGroup.h"
#include "corvane2/picturepuzzles/PuzzleCVHO.h"

#include <gtest/gtest.h>

namespace {

// Three groups of one item each, in three corners of the room.
const char* const kHoScene = "Background ho_room\n"
                             "TimeToEnd 0.5\n"
                             "Group G_CUP\nItem cup\n"
                             "Group G_KEY\nItem key\n"
                             "Group G_HAT\nItem hat\n";

// Fixture for the grouped puzzle. cup and key get their own silhouette pictures, hat has none, and
// the status format is "Items left: %d".
class PuzzleCVHOTest : public HoPuzzleTest {
protected:
    PuzzleCVHOTest()
    {
        addItem("cup", 20, 20);
        addItem("key", 300, 20);
        addItem("hat", 20, 220);
        addPicture("cup_silhouette", 60, 60);
        addPicture("key_silhouette", 60, 60);
        addStrings("hiddenobjects::scene_status_bar Items left: %d\n");
    }
    // Stores the puzzle for silhouette(). Tests call start() before any helper.
    CountingHo<PuzzleCVHO>* start(const std::string& sScript = kHoScene)
    {
        m_pPuzzle = HoPuzzleTest::start<PuzzleCVHO>("hiddenobjects", sScript);
        return m_pPuzzle;
    }
    // Reaches the group's silhouette sprite through a CVPzHoGroup cast.
    Orn::SmartPtr<Sprite> silhouette(const char* pszItem)
    {
        return dynamic_cast<CVPzHoGroup*>(item(m_pPuzzle, pszItem)->pGroup.get())->m_pSilhouette;
    }

    CountingHo<PuzzleCVHO>* m_pPuzzle = nullptr;
};

} // namespace

// Each click finds one item and lowers the status count by one. The solve is counted only after
// the third find and a following update. Escape is then ignored, and after 3000 ms the puzzle has
// handed control back to m_pScreen with CB_SOLVED heard once.
TEST_F(PuzzleCVHOTest, ThreeClicksSolveItOnceAndTheStatusCountsDown)
{
    start();
    EXPECT_EQ(statusText(m_pPuzzle), "Items left: 3");
    EXPECT_EQ(imageOf(silhouette("cup")), "cup_silhouette");
    EXPECT_EQ(silhouette("cup")->getZOrder(), PuzzleCVHO::SILHOUETTE_Z);
    // With no silhouette picture of its own, hat's silhouette uses the "empty" image.
    EXPECT_EQ(silhouette("hat")->getImage(), app()->getImage("empty")) << "no silhouette picture of its own";
    clickItem(m_pPuzzle, "cup");
    EXPECT_EQ(item(m_pPuzzle, "cup")->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(statusText(m_pPuzzle), "Items left: 2");
    EXPECT_EQ(timesPlayed("sfx_object_found"), 1);
    clickItem(m_pPuzzle, "key");
    runFor(100);
    EXPECT_EQ(g_nHoSolves, 0);
    clickItem(m_pPuzzle, "hat");
    EXPECT_EQ(statusText(m_pPuzzle), "Items left: 0");
    runFor(100);
    EXPECT_EQ(g_nHoSolves, 1);
    EXPECT_TRUE(m_pPuzzle->isSolvePosted());
    // Esc no longer opens the in-game menu.
    key(27);
    EXPECT_EQ(app()->getTopMode(), static_cast<GameMode*>(m_pPuzzle));
    runFor(3000);
    EXPECT_EQ(g_nHoSolves, 1);
    EXPECT_EQ(heard(PuzzleMode::CB_SOLVED), 1);
    EXPECT_EQ(app()->getTopMode(), static_cast<GameMode*>(m_pScreen));
}

// The cup's Click action runs find and then waits 0.5 s. At 300 ms the puzzle is unsolved, and by
// 700 ms the wait has ended and the solve is counted.
TEST_F(PuzzleCVHOTest, TheSolveWaitsForTheLastFindsActionToEnd)
{
    start("Background ho_room\nGroup G_CUP\nItem cup\nAction Click\nDo find\nDo wait 0.5\n");
    clickItem(m_pPuzzle, "cup");
    runFor(300);
    EXPECT_FALSE(m_pPuzzle->isSolved());
    EXPECT_EQ(g_nHoSolves, 0);
    runFor(400);
    EXPECT_EQ(item(m_pPuzzle, "cup")->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(g_nHoSolves, 1);
}

// low, declared before StartAscendingLayer, keeps layer 0. a, b and c get 11, 12 and 13. d's later
// "Layer 5" line sets its layer to 5. Each z-order is the layer plus 11, so c draws highest at 24.
TEST_F(PuzzleCVHOTest, ItemsAfterTheAscendingWordLieEachAboveTheLast)
{
    // Three blocks over one another; one declared before the word, one
    // whose layer a later line sets.
    addItem("low", 100, 100);
    addItem("a", 110, 110);
    addItem("b", 120, 120);
    addItem("c", 130, 130);
    addItem("d", 300, 200);
    start("Background ho_room\n"
          "Group G1\nItem low\n"
          "StartAscendingLayer\n"
          "Group G2\nItem a\nGroup G3\nItem b\nGroup G4\nItem c\n"
          "Group G5\nItem d\nLayer 5\n");
    const struct {
        const char* pszItem;
        int nLayer;
    } kLayers[] = { { "low", 0 }, { "a", 11 }, { "b", 12 }, { "c", 13 }, { "d", 5 } };
    for (const auto& row : kLayers) {
        SCOPED_TRACE(row.pszItem);
        EXPECT_EQ(item(m_pPuzzle, row.pszItem)->nLayer, row.nLayer);
        EXPECT_EQ(item(m_pPuzzle, row.pszItem)->pSprite->getZOrder(), row.nLayer + 11);
    }
    // Where all four overlap, the last declared is on top and is found.
    click(135, 135);
    EXPECT_EQ(item(m_pPuzzle, "c")->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(item(m_pPuzzle, "b")->nState, HOItem::STATE_READY);
}

// The background sits at the offset with z-order 1 and scale 0.5. PuzzleMode's and
// HiddenObjectCore's getBackground return the same single sprite.
TEST_F(PuzzleCVHOTest, TheBackgroundStandsAtTheOffsetWithItsScale)
{
    start("Offset 200 100\nBackground ho_room 0.5\nGroup G_CUP\nItem cup\n");
    Orn::SmartPtr<Sprite> pBackground = m_pPuzzle->PuzzleMode::getBackground();
    ASSERT_TRUE(pBackground);
    EXPECT_EQ(pBackground, m_pPuzzle->HiddenObjectCore::getBackground());
    EXPECT_EQ(pBackground->getPosition(), Point(200, 100));
    EXPECT_EQ(pBackground->getZOrder(), 1);
    EXPECT_EQ(pBackground->getScaleX(), 0.5f);
    EXPECT_EQ(pBackground->getScaleY(), 0.5f);
    EXPECT_EQ(m_pPuzzle->getBackgrounds().size(), 1);
    // The chrome lays its buttons out round the picture as drawn: the hint
    // button 10 left of its left edge, 34 above its bottom.
    EXPECT_EQ(placeOf(chromeOf(m_pPuzzle)->getHintButton()), "190,216");
}

// A plain find fades in place together with its silhouette (cup near half alpha at 500 ms). A
// "fly" find is raised to FLYING_Z, starts one explosion animation, ends at (100, 300) with alpha
// 0 after 1400 ms, and leaves its silhouette fully opaque.
TEST_F(PuzzleCVHOTest, AFoundItemFadesWithItsSilhouetteOrFliesAwayInABurst)
{
    start("Background ho_room\nGroup G_CUP\nItem cup\nGroup G_KEY\nItem key\nTag foundeffect fly\n"
          "Group G_HAT\nItem hat\n");
    Orn::SmartPtr<Sprite> pCup = item(m_pPuzzle, "cup")->pSprite;
    clickItem(m_pPuzzle, "cup");
    runFor(500);
    EXPECT_NEAR(pCup->getAlpha(), 0.5f, 0.05f);
    EXPECT_EQ(pCup->getPosition(), Point(40, 40)) << "the plain find stays where it lies";
    EXPECT_EQ(silhouette("cup")->getAlpha(), 0.0f);
    EXPECT_EQ(animationsOf(m_pPuzzle, "item_explosion.anim"), 0);

    Orn::SmartPtr<Sprite> pKey = item(m_pPuzzle, "key")->pSprite;
    const Point start = pKey->getPosition();
    clickItem(m_pPuzzle, "key");
    EXPECT_EQ(pKey->getZOrder(), PuzzleCVHO::FLYING_Z);
    EXPECT_EQ(animationsOf(m_pPuzzle, "item_explosion.anim"), 1);
    runFor(1400);
    EXPECT_NEAR(pKey->getPosition().x, 100.0f, 0.01f) << "from " << start.x;
    EXPECT_NEAR(pKey->getPosition().y, 300.0f, 0.01f) << "from " << start.y;
    EXPECT_EQ(pKey->getAlpha(), 0.0f);
    EXPECT_EQ(silhouette("key")->getAlpha(), 1.0f) << "a flying find leaves its silhouette";
}

// Five misses at an empty spot play the wrong-click sound four times. The fifth, the one the test
// name ties to the penalty, is silent, and no item is found.
TEST_F(PuzzleCVHOTest, MissesSoundUntilTheOneThatSetsOffThePenalty)
{
    start();
    for (int i = 0; i < 5; ++i)
        click(200, 150);
    EXPECT_EQ(timesPlayed("sfx_wrong_click"), 4);
    EXPECT_EQ(item(m_pPuzzle, "cup")->nState, HOItem::STATE_READY);
}

// The hint adds one pulse sprite over the cup and plays sfx_item_correct. After the cup is found,
// only the non-hintable key remains: the hint still sounds but adds no sprite.
TEST_F(PuzzleCVHOTest, TheChromesHintPulsesAnItemAndSoundsEvenWithNoneLeft)
{
    start("Background ho_room\nGroup G_CUP\nItem cup\nGroup G_KEY\nItem key\nHintable false\n");
    const int nSprites = m_pPuzzle->getSprites().size();
    m_pPuzzle->onCallback(PuzzleMode::CB_HINT, nullptr);
    EXPECT_EQ(timesPlayed("sfx_item_correct"), 1);
    EXPECT_EQ(m_pPuzzle->getSprites().size(), nSprites + 1) << "the pulse over the cup";
    clickItem(m_pPuzzle, "cup");
    runFor(2000);
    const int nAfter = m_pPuzzle->getSprites().size();
    m_pPuzzle->onCallback(PuzzleMode::CB_HINT, nullptr);
    EXPECT_EQ(timesPlayed("sfx_item_correct"), 2);
    EXPECT_EQ(m_pPuzzle->getSprites().size(), nAfter) << "the key may not be hinted";
}

// Each error is matched as a substring. The first case breaks the one-item-per-group rule. The
// last gives a background scale of 0, which is rejected as out of range.
TEST_F(PuzzleCVHOTest, BrokenScriptsFailWithTheirReasons)
{
    const struct {
        const char* pszScript;
        const char* pszError;
    } kCases[] = {
        { "Background ho_room\nGroup G\nItem cup\nItem key\n", "Puzzle Corvane HO must have only one item per group" },
        { "Background\n", "Script word 'Background' needs at least 1 value (the line has 0) in scene.hos line 1" },
        { "Background ho_room\nGroup G\nItem\n",
            "Script word 'Item' needs at least 1 value (the line has 0) in scene.hos line 3" },
        // A scale that would draw nothing.
        { "Background ho_room 0\n", "Number 0 out of range" },
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.pszScript);
        std::string sError = enterError<PuzzleCVHO>("hiddenobjects", row.pszScript);
        EXPECT_NE(sError.find(row.pszError), std::string::npos) << sError;
    }
}
