// The trash-can puzzle in the game's chrome, through real frames and
// clicks: five groups refilling the column of three in the order of the
// finished groups' places to a solve posted once, the find's flight into
// its group's black picture and the picture's completion, misses on groups
// not yet active, descending layers, hints only among active groups, an
// empty scene, and broken scripts.
#include "HoPuzzleTestSupport.h"

#include "corvane2/picturepuzzles/CVTrashcanHo.h"
#include "corvane2/picturepuzzles/CVTrashcanHoGroup.h"

#include <gtest/gtest.h>

namespace {

// Five groups of one or two items, each item a block of its own.
const char* const kTrashcanScene = "Background ho_room\n"
                                   "TimeToEnd 0.5\n"
                                   "Group G1\nItem a1\n"
                                   "Group G2\nItem b1\nItem b2\n"
                                   "Group G3\nItem c1\n"
                                   "Group G4\nItem d1\nItem d2\n"
                                   "Group G5\nItem e1\n";

// The column's rows: the centres of their rectangles.
const Point kRow[] = { Point(72, 230), Point(72, 310), Point(72, 390) };

// A group's picture takes its colours and fades in 0.75 + 0.5 + 0.5 s.
const int kCompletionMs = 1750;

// Fixture for the trash-can puzzle: the constructor registers the item pictures and the status
// format before any test starts the scene. start() keeps the puzzle in m_pPuzzle, and the helpers
// read the column and the group panels through that pointer.
class CVTrashcanHoTest : public HoPuzzleTest {
protected:
    // The seven item names match the Item lines of kTrashcanScene. They are registered before
    // start() so that the script can find them.
    CVTrashcanHoTest()
    {
        const struct {
            const char* pszName;
            int x, y;
        } kItems[] = { { "a1", 20, 20 }, { "b1", 100, 20 }, { "b2", 180, 20 }, { "c1", 260, 20 }, { "d1", 20, 120 },
            { "d2", 100, 120 }, { "e1", 180, 120 } };
        for (const auto& one : kItems)
            addItem(one.pszName, one.x, one.y);
        // %d receives the number of items still to find, so the full scene starts at "Still to
        // find: 7", one for each Item line.
        addStrings("trashcan::scene_status_bar Still to find: %d\n");
    }
    // Stores the puzzle so that active(), group() and panelOf() can reach it. Those helpers must
    // not be called before start(), while m_pPuzzle is still null.
    CountingHo<CVTrashcanHo>* start(const std::string& sScript = kTrashcanScene)
    {
        m_pPuzzle = HoPuzzleTest::start<CVTrashcanHo>("trashcan", sScript);
        return m_pPuzzle;
    }
    // The active groups by name, in column order.
    std::vector<std::string> active()
    {
        std::vector<std::string> names;
        // Keeps getActiveGroups()' order, which the tests compare against the column's rows from
        // top to bottom.
        for (const Orn::SmartPtr<HOGroup>& pGroup : m_pPuzzle->getActiveGroups())
            names.push_back(pGroup->sName.getBuffer());
        return names;
    }
    // dynamic_cast gives null if the item's group is not a CVTrashcanHoGroup. The tests only call
    // this on trash-can scenes.
    CVTrashcanHoGroup* group(const char* pszItem)
    {
        return dynamic_cast<CVTrashcanHoGroup*>(item(m_pPuzzle, pszItem)->pGroup.get());
    }
    // Dereferences the panel, so it is only for groups in the column. A group not yet active has a
    // null m_pPanel, as the first test checks.
    Point panelOf(const char* pszItem) { return group(pszItem)->m_pPanel->getPosition(); }

    // Null until start() runs.
    CountingHo<CVTrashcanHo>* m_pPuzzle = nullptr;
};

} // namespace

// Traces the full refill. G1, G2 and G3 fill rows 0 to 2. Finding b1 and b2 finishes G2 (7 becomes
// 5). Once its completion effect ends, G4 takes row 1. Finishing G1 then brings G5 into row 0. The
// last four finds empty the column, and the solve is counted once.
TEST_F(CVTrashcanHoTest, FiveGroupsRefillTheColumnInTheFinishedGroupsPlacesToASolvePostedOnce)
{
    start();
    EXPECT_EQ(active(), std::vector<std::string>({ "G1", "G2", "G3" }));
    EXPECT_EQ(panelOf("a1"), kRow[0]);
    EXPECT_EQ(panelOf("b1"), kRow[1]);
    EXPECT_EQ(panelOf("c1"), kRow[2]);
    EXPECT_EQ(group("d1")->m_pPanel, Orn::SmartPtr<Sprite>());
    EXPECT_EQ(statusText(m_pPuzzle), "Still to find: 7");

    clickItem(m_pPuzzle, "b1");
    clickItem(m_pPuzzle, "b2");
    EXPECT_EQ(statusText(m_pPuzzle), "Still to find: 5");
    // At 1650 ms the 1750 ms effect still runs. The next 200 ms carry it to 1850 ms, past its end.
    runFor(kCompletionMs - 100);
    EXPECT_EQ(active(), std::vector<std::string>({ "G1", "G2", "G3" })) << "the effect still runs";
    runFor(200);
    EXPECT_EQ(active(), std::vector<std::string>({ "G1", "G3", "G4" }));
    EXPECT_EQ(panelOf("d1"), kRow[1]) << "group 4 takes group 2's place";
    // The finished group's panel is taken off the scene, not just hidden.
    EXPECT_FALSE(m_pPuzzle->hasSprite(group("b1")->m_pPanel));

    clickItem(m_pPuzzle, "a1");
    runFor(kCompletionMs + 100);
    EXPECT_EQ(active(), std::vector<std::string>({ "G3", "G4", "G5" }));
    EXPECT_EQ(panelOf("e1"), kRow[0]) << "group 5 takes the place of the next group to leave";
    EXPECT_EQ(panelOf("c1"), kRow[2]);
    EXPECT_EQ(panelOf("d1"), kRow[1]);

    // These four finds finish G3, G4 and G5 together, so all three leave at the same moment.
    for (const char* pszItem : { "c1", "d1", "d2", "e1" })
        clickItem(m_pPuzzle, pszItem);
    runFor(kCompletionMs - 100);
    EXPECT_EQ(g_nHoSolves, 0) << "the last pictures are still in the column";
    runFor(200);
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(g_nHoSolves, 1);
    // During the 3000 ms the puzzle ends and returns to m_pScreen. The solve counter must stay at
    // 1 across those updates.
    runFor(3000);
    EXPECT_EQ(g_nHoSolves, 1) << "posted once, not every update until the end";
    EXPECT_EQ(heard(PuzzleMode::CB_SOLVED), 1);
    EXPECT_EQ(app()->getTopMode(), static_cast<GameMode*>(m_pScreen));
}

// The panel starts black at PANEL_Z. A clicked item is raised to PANEL_Z, flies to its panel's row
// and fades out. The panel gets its colours only after the group's second item is found, then it
// leaves the column.
TEST_F(CVTrashcanHoTest, AFindFliesIntoItsGroupsBlackPictureWhichTakesItsColoursWhenTheGroupIsDone)
{
    start();
    Orn::SmartPtr<Sprite> pPanel = group("b1")->m_pPanel;
    EXPECT_EQ(pPanel->getZOrder(), CVTrashcanHo::PANEL_Z);
    EXPECT_EQ(pPanel->getColor(), Color(0, 0, 0, 255));
    Orn::SmartPtr<Sprite> pItem = item(m_pPuzzle, "b1")->pSprite;
    clickItem(m_pPuzzle, "b1");
    EXPECT_EQ(pItem->getZOrder(), CVTrashcanHo::PANEL_Z);
    // 1100 ms is enough for the flight to end at row 1's centre with alpha 0.
    runFor(1100);
    EXPECT_EQ(pItem->getPosition(), kRow[1]);
    EXPECT_EQ(pItem->getAlpha(), 0.0f);
    EXPECT_EQ(pPanel->getColor(), Color(0, 0, 0, 255)) << "one of two found";
    clickItem(m_pPuzzle, "b2");
    runFor(kCompletionMs + 100);
    EXPECT_EQ(pPanel->getColor(), Color(255, 255, 255, 255));
    EXPECT_EQ(pPanel->getAlpha(), 0.25f);
    EXPECT_FALSE(m_pPuzzle->hasSprite(pPanel)) << "it has left the column";
}

// d1 belongs to G4, which is outside the column at the start. The click counts as a miss: the item
// stays READY and the wrong-click sound plays. a1 belongs to active G1, so it is found without
// another miss sound.
TEST_F(CVTrashcanHoTest, AClickOnAnItemOfAGroupNotYetActiveIsAMiss)
{
    start();
    clickItem(m_pPuzzle, "d1");
    EXPECT_EQ(item(m_pPuzzle, "d1")->nState, HOItem::STATE_READY);
    EXPECT_EQ(timesPlayed("sfx_wrong_click"), 1);
    EXPECT_EQ(timesPlayed("sfx_object_found"), 0);
    clickItem(m_pPuzzle, "a1");
    EXPECT_EQ(item(m_pPuzzle, "a1")->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(timesPlayed("sfx_wrong_click"), 1);
}

// StartDescendingLayer 40 gives the first item after it layer 40 and each later item one less (x
// 40, y 39, z 38). a1, declared before the word, keeps layer 0.
TEST_F(CVTrashcanHoTest, ItemsAfterTheDescendingWordLieEachBelowTheLast)
{
    // Added before start() so that the script's Item lines can name them.
    addItem("x", 100, 100);
    addItem("y", 110, 110);
    addItem("z", 120, 120);
    start("Background ho_room\nGroup G0\nItem a1\nStartDescendingLayer 40\n"
          "Group G1\nItem x\nItem y\nItem z\n");
    const struct {
        const char* pszItem;
        int nLayer;
    } kLayers[] = { { "a1", 0 }, { "x", 40 }, { "y", 39 }, { "z", 38 } };
    for (const auto& row : kLayers) {
        SCOPED_TRACE(row.pszItem);
        EXPECT_EQ(item(m_pPuzzle, row.pszItem)->nLayer, row.nLayer);
        // The z-order is the layer plus 11, so x draws at 51 and z at 49.
        EXPECT_EQ(item(m_pPuzzle, row.pszItem)->pSprite->getZOrder(), row.nLayer + 11);
    }
    // Where the three overlap, the first declared is on top and is found.
    click(125, 125);
    EXPECT_EQ(item(m_pPuzzle, "x")->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(item(m_pPuzzle, "z")->nState, HOItem::STATE_READY);
}

// G1 to G3 are not hintable, and hintable G4 is outside the column, so the first hint draws no
// brushstroke. Once G1 is found and G4 enters, a hint draws one brushstroke with no sound, and it
// is gone 2200 ms later.
TEST_F(CVTrashcanHoTest, HintsChooseOnlyAmongTheActiveGroupsItems)
{
    start("Background ho_room\n"
          "Group G1\nItem a1\nHintable false\nGroup G2\nItem b1\nHintable false\n"
          "Group G3\nItem c1\nHintable false\nGroup G4\nItem d1\n");
    m_pPuzzle->onCallback(PuzzleMode::CB_HINT, nullptr);
    EXPECT_EQ(animationsOf(m_pPuzzle, "pz_brushstroke.anim"), 0) << "only group 4, not active, is hintable";
    EXPECT_FALSE(m_pPuzzle->getRemainingItems());
    clickItem(m_pPuzzle, "a1");
    runFor(kCompletionMs + 100);
    ASSERT_EQ(active(), std::vector<std::string>({ "G2", "G3", "G4" }));
    m_pPuzzle->onCallback(PuzzleMode::CB_HINT, nullptr);
    EXPECT_EQ(animationsOf(m_pPuzzle, "pz_brushstroke.anim"), 1);
    EXPECT_EQ(timesPlayed("sfx_item_correct"), 0) << "no sound, unlike the grouped puzzle";
    runFor(2200);
    EXPECT_EQ(animationsOf(m_pPuzzle, "pz_brushstroke.anim"), 0) << "gone after its hold and fade";
}

// With no groups, the solve is counted during start() itself. It stays at one while the puzzle
// returns to m_pScreen.
TEST_F(CVTrashcanHoTest, ASceneWithoutHiddenObjectsIsSolvedInItsFirstUpdate)
{
    start("Background ho_room\nTimeToEnd 0.5\n");
    EXPECT_EQ(g_nHoSolves, 1);
    runFor(2000);
    EXPECT_EQ(g_nHoSolves, 1);
    EXPECT_EQ(app()->getTopMode(), static_cast<GameMode*>(m_pScreen));
}

// Each error is matched as a substring. The message names the word, the values it needs and has,
// and the 1-based line of scene.hos.
TEST_F(CVTrashcanHoTest, BrokenScriptsFailWithTheirReasons)
{
    const struct {
        const char* pszScript;
        const char* pszError;
    } kCases[] = {
        { "Background ho_room\nStartDescendingLayer\n",
            "Script word 'StartDescendingLayer' needs at least 1 value (the line has 0) in scene.hos line 2" },
        { "Background\n", "Script word 'Background' needs at least 1 value (the line has 0) in scene.hos line 1" },
        { "Background ho_room\nGroup G\nItem\n",
            "Script word 'Item' needs at least 1 value (the line has 0) in scene.hos line 3" },
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.pszScript);
        std::string sError = enterError<CVTrashcanHo>("trashcan", row.pszScript);
        EXPECT_NE(sError.find(row.pszError), std::string::npos) << sError;
    }
}
