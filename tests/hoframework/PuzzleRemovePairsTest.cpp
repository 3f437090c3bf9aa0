// The remove-pairs puzzle played through the mode stack with synthetic
// clicks: the matching rule (pairs, sets of three, removal in order), the
// looks of each item mode, steps, the grid, the one solve it reports, the
// wait for effects that cannot lock the puzzle, and broken scripts.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "tessel/graphics/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Item pictures are 400 x 300 canvases, transparent but for a 40 x 40
// block, as items drawn in place over the whole puzzle are. Each name has
// its own block.
struct Place {
    int x;
    int y;
};
const std::map<std::string, Place> kPlaces = {
    { "a1", { 20, 20 } },
    { "a2", { 120, 20 } },
    { "a3", { 220, 20 } },
    { "b1", { 20, 120 } },
    { "b2", { 120, 120 } },
    { "b3", { 220, 120 } },
    { "c1", { 20, 220 } },
};

class PuzzleRemovePairsTest : public ::testing::Test {
protected:
    PuzzleRemovePairsTest()
    {
        for (const auto& place : kPlaces) {
            blockPicture(place.first, place.second, Color(60, 120, 60, 255));
            blockPicture(place.first + "_sel", place.second, Color(60, 200, 60, 255));
            blockPicture(place.first + "_bad", place.second, Color(200, 60, 60, 255));
        }
        for (const char* pszName : { "hl_sel", "hl_ok", "hl_bad" })
            m_env.addSolid(pszName, 50, 50, Color(250, 250, 0, 255));
        m_env.addSolid("sbg", 400, 300, Color(5, 5, 5, 255));
        m_env.addSounds({ "rp_sel", "rp_ok", "rp_bad" });
    }

    void blockPicture(const std::string& sName, Place place, Color c)
    {
        std::vector<Color> pixels(400 * 300, Color(0, 0, 0, 0));
        for (int y = place.y; y < place.y + 40; ++y)
            for (int x = place.x; x < place.x + 40; ++x)
                pixels[static_cast<size_t>(y * 400 + x)] = c;
        m_env.m_env.m_env.m_factory.addPicture(sName, 400, 300, true, pixels);
    }

    PuzzleRemovePairs* start(const std::string& sScript)
    {
        m_pPuzzle = m_env.start<PuzzleRemovePairs>("RemovePairs", "Offset 100 50\n" + sScript);
        return m_pPuzzle;
    }
    // The middle of the item's block, the puzzle at the offset (100, 50).
    void clickItem(const std::string& sName)
    {
        Place place = kPlaces.at(sName);
        m_env.click(100 + place.x + 20, 50 + place.y + 20);
    }
    // The item of the current step whose normal picture has the name.
    PRPItem* item(const std::string& sName)
    {
        for (PRPGroup* pGroup : m_pPuzzle->getCurrentStep()->m_lGroups)
            for (PRPItem* pItem : pGroup->getItems())
                if (pItem->m_pNormalImage->getName() == sName.c_str())
                    return pItem;
        return nullptr;
    }
    int state(const std::string& sName) { return item(sName)->m_nState; }
    int solves()
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }
    int played(const std::string& sName)
    {
        std::vector<std::string> names = m_env.played();
        return static_cast<int>(std::count(names.begin(), names.end(), sName));
    }
    void end()
    {
        m_pPuzzle->endMode();
        m_env.runFor(1);
    }

    PuzzleEnv m_env;
    PuzzleRemovePairs* m_pPuzzle = nullptr;
};

const char* const kPairsSounds = "SfxSelect rp_sel\nSfxMatch rp_ok\nSfxError rp_bad\nTimeToEnd 0.5\n";

} // namespace

TEST_F(PuzzleRemovePairsTest, PairsAreSelectedMatchedOrWrongAndTheLastMatchSolvesOnce)
{
    start(std::string("Pair a1 a2\nPair b1 b2\n") + kPairsSounds);
    EXPECT_EQ(item("a1")->m_pSprite->getZOrder(), 22);
    EXPECT_EQ(item("b1")->m_pSprite->getZOrder(), 24);

    // Selected with the select sound, pulsing; a second click lets go.
    clickItem("a1");
    EXPECT_EQ(state("a1"), PRPItem::STATE_SELECTED);
    EXPECT_EQ(played("rp_sel"), 1);
    m_env.runFor(300);
    EXPECT_GT(item("a1")->m_pSprite->getScaleX(), 0.9f);
    EXPECT_NE(item("a1")->m_pSprite->getScaleX(), 1.0f);
    clickItem("a1");
    EXPECT_EQ(state("a1"), PRPItem::STATE_NORMAL);
    m_env.runFor(300);
    EXPECT_FLOAT_EQ(item("a1")->m_pSprite->getScaleX(), 1.0f);

    // Items of two groups: both wrong, with the error sound; a wrong plain
    // item is clicked like any other.
    clickItem("a1");
    clickItem("b1");
    EXPECT_EQ(state("a1"), PRPItem::STATE_WRONG);
    EXPECT_EQ(state("b1"), PRPItem::STATE_WRONG);
    EXPECT_EQ(played("rp_bad"), 1);
    clickItem("a1");
    clickItem("a2");
    EXPECT_EQ(state("a1"), PRPItem::STATE_MATCHED);
    EXPECT_EQ(state("a2"), PRPItem::STATE_MATCHED);
    EXPECT_EQ(played("rp_ok"), 1);
    EXPECT_EQ(m_pPuzzle->getGroups().size(), 1);
    // Cleared once faded to 0.1 (1.08 of the 1.2 seconds).
    PRPGroup* pGroupA = item("a1")->m_pGroup;
    m_env.runFor(1000);
    EXPECT_FALSE(pGroupA->isCleared());
    m_env.runFor(150);
    EXPECT_TRUE(pGroupA->isCleared());

    clickItem("b1");
    clickItem("b2");
    m_env.runFor(1300);
    EXPECT_EQ(m_pPuzzle->getBusyState(), PuzzleRemovePairs::BUSY_SOLVED);
    m_env.runFor(1000);
    EXPECT_EQ(solves(), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), m_env.m_pOwner);
}

TEST_F(PuzzleRemovePairsTest, SetsOfThreeAreDecidedByTheThirdClickAndInOrderFromTheLastGroup)
{
    start(std::string("GroupSize 3\nRemoveInOrder\nPair a1 a2 a3\nPair b1 b2 b3\n") + kPairsSounds);
    // A whole set of the first group, before the last one is gone: wrong.
    clickItem("a1");
    clickItem("a2");
    EXPECT_EQ(state("a2"), PRPItem::STATE_SELECTED);
    clickItem("a3");
    for (const char* pszName : { "a1", "a2", "a3" })
        EXPECT_EQ(state(pszName), PRPItem::STATE_WRONG) << pszName;
    for (const char* pszName : { "b3", "b1", "b2", "a2", "a3", "a1" })
        clickItem(pszName);
    for (const char* pszName : { "a1", "a2", "a3", "b1", "b2", "b3" })
        EXPECT_EQ(state(pszName), PRPItem::STATE_MATCHED) << pszName;
    m_env.runFor(1300);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleRemovePairsTest, PairAndGroupLinesMakeTheirItems)
{
    struct Case {
        const char* pszScript;
        std::vector<int> itemsPerGroup;
        std::vector<int> zOrders;
    };
    for (const Case& c : {
             // Alternatives: a normal and a selected name per item; an odd
             // name left over is ignored.
             Case { "Alternatives\nPair a1 a1_sel a2 a2_sel b1\n", { 2 }, { 22, 22 } },
             Case { "GroupSize 3\nPair a1 a2 b1\n", { 3 }, { 22, 22, 22 } },
             // A Group is in the step before its items; a Pair after.
             Case { "Group\nItem a1 a1_sel a1 a1_bad\nItem a2 a2_sel a2 a2_bad\nPair b1 b2\n", { 2, 2 },
                 { 24, 24, 24, 24 } },
         }) {
        SCOPED_TRACE(c.pszScript);
        start(c.pszScript);
        std::vector<int> counts, zOrders;
        for (PRPGroup* pGroup : m_pPuzzle->getCurrentStep()->m_lGroups) {
            counts.push_back(pGroup->getItems().size());
            for (PRPItem* pItem : pGroup->getItems())
                zOrders.push_back(pItem->m_pSprite->getZOrder());
        }
        EXPECT_EQ(counts, c.itemsPerGroup);
        EXPECT_EQ(zOrders, c.zOrders);
        end();
    }
}

TEST_F(PuzzleRemovePairsTest, AStepOfDecoysGivesWayToTheNextStepAtOnce)
{
    start("Pair c1\nStep\nStepBackgrounds sbg\nPair a1 a2\nTimeToEnd 0.5\n");
    EXPECT_EQ(m_pPuzzle->getStepNumber(), 1);
    m_env.runFor(1);
    EXPECT_EQ(m_pPuzzle->getStepNumber(), 2);
    PRPStep* pStep = m_pPuzzle->getCurrentStep();
    ASSERT_EQ(pStep->m_lBackgrounds.size(), 1);
    EXPECT_EQ(pStep->m_lBackgrounds[0]->getZOrder(), 11);
    EXPECT_TRUE(m_pPuzzle->getSprites().contains(pStep->m_lBackgrounds[0]));
    EXPECT_FALSE(m_pPuzzle->getSprites().contains(m_pPuzzle->getSteps()[0]->m_lGroups[0]->getItem(0)->m_pSprite));
    clickItem("a1");
    clickItem("a2");
    m_env.runFor(2000);
    EXPECT_EQ(solves(), 1);
}

TEST_F(PuzzleRemovePairsTest, AlternativePicturesShowTheStateAndAWrongItemIsResetAfterHalfASecond)
{
    for (bool bHighlightCorrect : { false, true }) {
        SCOPED_TRACE(bHighlightCorrect);
        start(std::string(bHighlightCorrect ? "HighlightCorrect\n" : "") + "Alternatives\nPair a1 a1_sel a2 a2_sel\n"
            + "Pair b1 b1_sel b2 b2_sel\n");
        clickItem("a1");
        EXPECT_EQ(imageOf(item("a1")->m_pSprite), "a1_sel");
        clickItem("b1");
        EXPECT_EQ(state("b1"), PRPItem::STATE_WRONG);
        m_env.runFor(400);
        EXPECT_EQ(state("b1"), PRPItem::STATE_WRONG);
        m_env.runFor(200);
        EXPECT_EQ(state("b1"), PRPItem::STATE_NORMAL);
        EXPECT_EQ(imageOf(item("b1")->m_pSprite), "b1");
        // Matched, the item shows its selected picture with
        // HighlightCorrect, else its normal one, as it fades.
        clickItem("a1");
        clickItem("a2");
        EXPECT_EQ(imageOf(item("a2")->m_pSprite), bHighlightCorrect ? "a2_sel" : "a2");
        end();
    }
}

TEST_F(PuzzleRemovePairsTest, HighlightsMoveSelectedItemsToTheSlotsAndMatchedOnesFlyOut)
{
    start("GlobalHighlights hl_sel hl_ok hl_bad\nGlobalSelectedPosition 500 100 560 100\nRemoveItemEffect flyout\n"
          "RemoveOnEnd true\nGroup\nItem a1\nItem a2\nGroup\nItem b1\nItem b2\n");
    PRPItem* pA1 = item("a1");
    ASSERT_TRUE(pA1->m_pHighlightSprite);
    EXPECT_FALSE(pA1->m_pHighlightSprite->isVisible());
    // The picture's centre is its insertion point; selected, it goes to the
    // first slot (the offset added) and its highlight shows.
    EXPECT_EQ(positionOf(pA1->m_pSprite), "140,90");
    clickItem("a1");
    EXPECT_EQ(positionOf(pA1->m_pSprite), "600,150");
    EXPECT_TRUE(pA1->m_pHighlightSprite->isVisible());
    EXPECT_EQ(imageOf(pA1->m_pHighlightSprite), "hl_sel");
    // Let go, it goes home and its highlight hides.
    m_env.click(600, 150);
    EXPECT_EQ(positionOf(pA1->m_pSprite), "140,90");
    EXPECT_FALSE(pA1->m_pHighlightSprite->isVisible());

    // Matched: the second item lands on the second slot, both fly at
    // z-order 2000 to (50, 300), faded out by 0.75 s, and report after 1 s.
    clickItem("a1");
    clickItem("a2");
    PRPItem* pA2 = item("a2");
    EXPECT_EQ(positionOf(pA2->m_pSprite), "660,150");
    EXPECT_EQ(imageOf(pA2->m_pHighlightSprite), "hl_ok");
    EXPECT_EQ(pA2->m_pSprite->getZOrder(), PRPGroup::FLY_Z_ORDER);
    m_env.runFor(800);
    EXPECT_LE(pA2->m_pSprite->getAlpha(), 0.0f);
    m_env.runFor(300);
    EXPECT_EQ(positionOf(pA2->m_pSprite), "50,300");
}

TEST_F(PuzzleRemovePairsTest, ASelectedItemThatFoundNoFreeSlotGoesBackWhereItWas)
{
    // One slot for a set of three: the second item selected stays in its
    // place, and goes back there, not to the screen's corner, when it is let
    // go or when the set proves wrong.
    start("GlobalHighlights hl_sel hl_ok hl_bad\nGlobalSelectedPosition 500 100\nGroupSize 3\n"
          "RemoveOnEnd true\n"
          "Group\nItem a1\nItem a2\nItem a3\nGroup\nItem b1\nItem b2\nItem b3\n");
    PRPItem* pA1 = item("a1");
    PRPItem* pA2 = item("a2");
    clickItem("a1");
    clickItem("a2");
    EXPECT_EQ(positionOf(pA1->m_pSprite), "600,150");
    EXPECT_EQ(positionOf(pA2->m_pSprite), "240,90");
    clickItem("a2");
    EXPECT_EQ(state("a2"), PRPItem::STATE_NORMAL);
    EXPECT_EQ(positionOf(pA2->m_pSprite), "240,90");

    clickItem("a2");
    clickItem("b1");
    EXPECT_EQ(state("a2"), PRPItem::STATE_WRONG);
    m_env.runFor(1500);
    EXPECT_EQ(state("a2"), PRPItem::STATE_NORMAL);
    EXPECT_EQ(positionOf(pA2->m_pSprite), "240,90");
    EXPECT_EQ(positionOf(pA1->m_pSprite), "140,90");
}

TEST_F(PuzzleRemovePairsTest, AGridDealsItemsRowByRowTurnedAndLayered)
{
    start("Grid 2 2 100 80 200 150\nPair a1 a2\nPair b1 b2\nPair c1\n");
    std::vector<std::string> positions;
    for (PRPGroup* pGroup : m_pPuzzle->getCurrentStep()->m_lGroups)
        for (PRPItem* pItem : pGroup->getItems()) {
            float fTurn = pItem->m_pSprite->getRotation();
            EXPECT_GE(fTurn, -30.0f);
            EXPECT_LE(fTurn, 30.0f);
            positions.push_back(positionOf(pItem->m_pSprite) + "@" + std::to_string(pItem->m_pSprite->getZOrder()));
        }
    // Four of the five items take the cells' centres (the offset added);
    // the one left over keeps its own place.
    std::sort(positions.begin(), positions.end());
    std::vector<std::string> cells = { "300,200@26", "300,280@28", "400,200@24", "400,280@26" };
    for (const std::string& sCell : cells)
        EXPECT_NE(std::find(positions.begin(), positions.end(), sCell), positions.end()) << sCell;
    EXPECT_EQ(m_pPuzzle->getCurrentStep()->m_lItems.size(), 1);
}

TEST_F(PuzzleRemovePairsTest, WaitModeEndsWhenAnEffectReportsOrAfterItsBound)
{
    struct Case {
        const char* pszName;
        const char* pszScript;
        std::vector<const char*> clicks;
        // When clicks are taken again, in milliseconds after the set.
        int nFrom;
        int nTo;
    };
    for (const Case& c : {
             Case { "a plain wrong set plays nothing", "Pair a1 a2\nPair b1 b2\n", { "a1", "b1" }, 1900, 2100 },
             Case { "a matched pair fades", "Pair a1 a2\nPair b1 b2\n", { "a1", "a2" }, 1100, 1300 },
             Case { "a group without removal effect", "Group\nItem a1 a1 a1 a1\nItem a2 a2 a2 a2\nPair b1 b2\n",
                 { "a1", "a2" }, 1900, 2100 },
             Case { "an alternative picture is reset",
                 "Alternatives\nPair a1 a1_sel a2 a2_sel\nPair b1 b1_sel b2 b2_sel\n", { "a1", "b1" }, 1900, 2100 },
             Case { "a highlight fades",
                 "GlobalHighlights hl_sel hl_ok hl_bad\nRemoveOnEnd true\nGroup\nItem a1\nItem a2\n"
                 "Group\nItem b1\nItem b2\n",
                 { "a1", "b1" }, 1100, 1300 },
         }) {
        SCOPED_TRACE(c.pszName);
        start(std::string("WaitMode\n") + c.pszScript);
        for (const char* pszName : c.clicks)
            clickItem(pszName);
        EXPECT_EQ(m_pPuzzle->getBusyState(), PuzzleRemovePairs::BUSY_WAITING);
        clickItem("b2");
        EXPECT_EQ(state("b2"), PRPItem::STATE_NORMAL);
        int nWaited = m_env.runUntil([&] { return m_pPuzzle->getBusyState() == PuzzleRemovePairs::BUSY_IDLE; }, 3000);
        EXPECT_GE(nWaited, c.nFrom);
        EXPECT_LE(nWaited, c.nTo);
        clickItem("b2");
        EXPECT_EQ(state("b2"), PRPItem::STATE_SELECTED);
        end();
    }
}

TEST_F(PuzzleRemovePairsTest, BrokenScriptsFailNamingTheLine)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    for (const Case& c : {
             Case { "Pair a1 a2\nGrid 3 1 50 50 0 0\n",
                 "Grid of 3 x 1 cells has more cells than the step's 2 items in bad.txt line 2" },
             Case { "Item a1 a1 a1 a1\n", "Item needs a Group or Pair line before it in bad.txt line 1" },
             Case { "Group\nItem a1 a1_sel\n",
                 "Script word 'Item' needs at least 4 values (the line has 2) in bad.txt line 2" },
             Case { "RemoveItemEffect explode\n", "Unkown effect 'explode' in bad.txt line 1" },
             Case { "GroupSize 0\n", "Number 0 out of range (1 to 100) in bad.txt line 1" },
             Case { "GlobalSelectedPosition 1 2 3\n",
                 "GlobalSelectedPosition needs pairs of x and y in bad.txt line 1" },
             Case { "Grid 2 2 10 10\n",
                 "Script word 'Grid' needs at least 6 values (the line has 4) in bad.txt line 1" },
             Case { "GlobalHighlightsPosition 1 2 2000000000\n",
                 "Number 2000000000 out of range (-1048576 to 1048576) in bad.txt line 1" },
             Case { "GlobalHighlightsPosition 1 x\n", "Invalid number 'x' in bad.txt line 1" },
             // Groups no play could clear: a set is always whole and from
             // one group, so a group holds one set or is a decoy of one item.
             Case { "Pair a1 a2\nPair b1 b2 b3\n",
                 "The group of bad.txt line 2 has 3 items where its step removes sets of 2: a group holds one whole "
                 "set, or a single item as a decoy, else it can never be cleared" },
             Case { "Pair a1 a2\nGroupSize 3\nStep\nGroup\nItem b1 b1 b1 b1\nItem b2 b2 b2 b2\n",
                 "The group of bad.txt line 1 has 2 items where its step removes sets of 3: a group holds one whole "
                 "set, or a single item as a decoy, else it can never be cleared" },
             // In order, groups go from the last: a decoy after a group to
             // remove would never let it go.
             Case { "RemoveInOrder\nPair a1 a2\nPair c1\n",
                 "The decoy group of bad.txt line 3 comes after a group to remove under RemoveInOrder: groups are "
                 "removed from the last, a decoy never is, so the groups before it could never be removed" },
             Case { "Pair c1\nStep\nRemoveInOrder\nPair a1 a2\nGroup\nPair b1 b2\n",
                 "The decoy group of bad.txt line 5 comes after a group to remove under RemoveInOrder: groups are "
                 "removed from the last, a decoy never is, so the groups before it could never be removed" },
         }) {
        EXPECT_EQ(m_env.enterError<PuzzleRemovePairs>("RemovePairs", c.pszScript), c.pszMessage) << c.pszScript;
    }
    // Decoys before every group to remove, and in a step removed in any
    // order, can stay for good.
    for (const char* pszScript :
        { "RemoveInOrder\nPair c1\nGroup\nPair a1 a2\n", "Pair a1 a2\nPair c1\n", "GroupSize 1\nPair c1\n" })
        EXPECT_EQ(m_env.enterError<PuzzleRemovePairs>("RemovePairs", pszScript), "") << pszScript;
}
