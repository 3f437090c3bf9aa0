// The swap-sort puzzle, headless through real frames and clicks on the fake
// clock: solving by click pairs, selection and its highlights, swaps in
// flight, two groups, the scramble's guarantees and its bound, sub-groups
// that allocate, lock and show foregrounds, individual lock, the
// completion effect, and the script errors.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzleSwapSort.h"
#include "hoframework/scenes/profiles/TipManager.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Items stand where the script declares them: no scramble.
class UnscrambledSwapSort : public PuzzleSwapSort {
public:
    using PuzzleSwapSort::PuzzleSwapSort;

    void scrambleItems() override
    {
        for (const Orn::SmartPtr<SwapSortGroup>& pGroup : getGroups()) {
            for (int i = 0; i < pGroup->lItems.size(); ++i)
                setItemPosition(pGroup->lItems[i], pGroup->lItemLocations[i]);
        }
    }
};

// A group of containers A, B, C (and more) in a row at y 100, 100 pixels
// apart from x 100, with the items standing in them; moved by "Offset 5 5".
std::string group(int nContainers, int nY = 100)
{
    std::string s = "Group\n";
    for (int i = 0; i < nContainers; ++i) {
        std::string sX = std::to_string(100 + 100 * i) + " " + std::to_string(nY);
        s += "Container slot " + std::string(1, static_cast<char>('A' + i)) + " slot_ok\nContLocation " + sX
            + "\nItemLocation " + sX + "\n";
    }
    return s;
}

const char* const kHead = "Offset 5 5\nSfxPickUp s_pick\nSfxSwap s_swap\nSfxCorrect s_correct\nTimeToEnd 5\n";

class PuzzleSwapSortTest : public ::testing::Test {
protected:
    PuzzleSwapSortTest()
    {
        for (const char* pszName : { "red", "green", "blue", "gold", "red2" })
            m_env.addSolid(pszName, 40, 40, Color(200, 50, 50, 255));
        m_env.addSolid("slot", 60, 60, Color(90, 90, 90, 255));
        m_env.addSolid("slot_ok", 60, 60, Color(90, 200, 90, 255));
        m_env.addSolid("ring", 50, 50, Color(250, 250, 0, 255));
        m_env.addSolid("ring2", 50, 50, Color(250, 250, 100, 255));
        m_env.addSolid("banner", 200, 30, Color(10, 10, 200, 255));
        m_env.m_env.m_samples.m_names = { "s_pick", "s_swap", "s_correct" };
    }

    template <class P = PuzzleSwapSort> P* start(const std::string& sScript, unsigned nSeed = 3)
    {
        P* pPuzzle = m_env.make<P>("SwapSort", kHead + sScript, "swap");
        pPuzzle->getRandom().seed(nSeed);
        m_env.app()->pushMode(pPuzzle);
        m_env.m_calls.clear();
        m_env.m_env.m_env.m_pLog->clear();
        return pPuzzle;
    }
    void clickItem(const Orn::SmartPtr<SwapSortItem>& pItem)
    {
        m_env.click(static_cast<int>(pItem->position.x), static_cast<int>(pItem->position.y));
    }
    // Until no group swaps; the milliseconds that took.
    int waitForSwaps(PuzzleSwapSort* pPuzzle)
    {
        return m_env.runUntil(
            [&] {
                for (const Orn::SmartPtr<SwapSortGroup>& pGroup : pPuzzle->getGroups()) {
                    if (pGroup->bSwapping)
                        return false;
                }
                return true;
            },
            2000);
    }
    // Swaps the group's first wrong item into a container it belongs in;
    // false when every item is correct.
    bool fixOne(PuzzleSwapSort* pPuzzle, const Orn::SmartPtr<SwapSortGroup>& pGroup)
    {
        for (int i = 0; i < pGroup->lItems.size(); ++i) {
            Orn::SmartPtr<SwapSortItem> pItem = pGroup->lItems[i];
            if (pItem->bCorrect)
                continue;
            for (int j = 0; j < pGroup->lContainers.size(); ++j) {
                if (j != i && pItem->lContainers.contains(pGroup->lContainers[j]->sName)) {
                    clickItem(pItem);
                    clickItem(pGroup->lItems[j]);
                    EXPECT_NE(waitForSwaps(pPuzzle), -1);
                    return true;
                }
            }
        }
        return false;
    }
    static Orn::SmartPtr<SwapSortItem> itemNamed(const Orn::SmartPtr<SwapSortGroup>& pGroup, const char* pszImage)
    {
        for (const Orn::SmartPtr<SwapSortItem>& pItem : pGroup->lItems) {
            if (imageOf(pItem->pCorrectSprite) == pszImage)
                return pItem;
        }
        return Orn::SmartPtr<SwapSortItem>();
    }

    PuzzleEnv m_env;
};

const std::string kThree = group(3)
    + "ItemHighlight ring\n"
      "Item red\nItemContainer A\nItem green\nItemContainer B\nItem blue\nItemContainer C\n";

} // namespace

TEST_F(PuzzleSwapSortTest, ClickPairsSwapItemsUntilEveryOneStandsRightAndThePuzzleIsSolved)
{
    PuzzleSwapSort* pPuzzle = start(kThree);
    Orn::SmartPtr<SwapSortGroup> pGroup = pPuzzle->getGroups()[0];
    ASSERT_EQ(pGroup->lItems.size(), 3);
    for (int i = 0; i < 3; ++i) {
        Orn::SmartPtr<SwapSortItem> pItem = pGroup->lItems[i];
        EXPECT_FALSE(pItem->bCorrect) << "three items can always be scrambled with none right";
        EXPECT_EQ(positionOf(pItem->pWrongSprite), std::to_string(105 + 100 * i) + ",105");
        EXPECT_TRUE(pItem->pWrongSprite->isVisible());
        EXPECT_FALSE(pItem->pCorrectSprite->isVisible());
        EXPECT_FLOAT_EQ(pItem->pWrongSprite->getAlpha(), 0.5f) << "one picture: half alpha while wrong";
        EXPECT_TRUE(pPuzzle->hasSprite(pGroup->lContainers[i]->pNormalSprite));
        EXPECT_EQ(pGroup->lContainers[i]->pNormalSprite->getZOrder(), 153);
        EXPECT_EQ(pGroup->lContainers[i]->pNormalSprite->getBounds().getLeft(), 75 + 100 * i) << "centred";
    }

    // The first click picks up and shows the group's highlight; the second
    // swaps, moving both pictures for 0.5 s.
    Orn::SmartPtr<SwapSortItem> pFirst = pGroup->lItems[0];
    int nTarget = pGroup->lContainers[1]->sName == pFirst->lContainers[0] ? 1 : 2;
    Orn::SmartPtr<SwapSortItem> pSecond = pGroup->lItems[nTarget];
    clickItem(pFirst);
    EXPECT_EQ(pGroup->pFirstSelected, pFirst);
    EXPECT_TRUE(pPuzzle->hasSprite(pGroup->pFirstHighlight));
    EXPECT_EQ(positionOf(pGroup->pFirstHighlight), "105,105");
    EXPECT_EQ(pFirst->pWrongSprite->getZOrder(), 157);
    EXPECT_EQ(pGroup->pFirstHighlight->getZOrder(), 156);
    clickItem(pSecond);
    EXPECT_TRUE(pGroup->bSwapping);
    EXPECT_EQ(pSecond->pWrongSprite->getZOrder(), 155);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_pick", "s_swap" }));
    m_env.runFor(250);
    float fHalf = (105.0f + 105.0f + 100.0f * nTarget) / 2.0f;
    EXPECT_NEAR(pFirst->pWrongSprite->getPosition().x, fHalf, 10.0f);
    EXPECT_NEAR(pGroup->pFirstHighlight->getPosition().x, fHalf, 10.0f) << "the highlight travels along";

    // Clicks during the move are ignored.
    clickItem(pFirst);
    EXPECT_EQ(pGroup->pFirstSelected, pFirst);
    int nRest = waitForSwaps(pPuzzle);
    EXPECT_LE(nRest, 350);
    EXPECT_TRUE(pFirst->bCorrect);
    EXPECT_TRUE(pFirst->pCorrectSprite->isVisible());
    EXPECT_FALSE(pFirst->pWrongSprite->isVisible());
    EXPECT_FLOAT_EQ(pFirst->pCorrectSprite->getAlpha(), 1.0f);
    EXPECT_EQ(positionOf(pFirst->pCorrectSprite), std::to_string(105 + 100 * nTarget) + ",105");
    EXPECT_FALSE(pPuzzle->hasSprite(pGroup->pFirstHighlight));
    EXPECT_FALSE(pGroup->pFirstSelected);
    EXPECT_FALSE(pGroup->pSecondSelected);
    EXPECT_EQ(pFirst->pWrongSprite->getZOrder(), 103);
    Orn::SmartPtr<SwapSortContainer> pRight = pGroup->lContainers[nTarget];
    EXPECT_TRUE(pPuzzle->hasSprite(pRight->pCorrectSprite));
    EXPECT_FALSE(pPuzzle->hasSprite(pRight->pNormalSprite));

    // The rest; the solve posts 501 once, and clicks are ignored from then.
    while (fixOne(pPuzzle, pGroup)) {}
    EXPECT_TRUE(pPuzzle->isSolved());
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    m_env.m_env.m_env.m_pLog->clear();
    clickItem(pGroup->lItems[0]);
    EXPECT_FALSE(pGroup->pFirstSelected);
    EXPECT_TRUE(m_env.played().empty());
}

TEST_F(PuzzleSwapSortTest, TheCompletionEffectBouncesAndFadesTheCompletedGroupOnce)
{
    // Two groups; the second (at y 300) is left unsolved but for one right
    // item, and must not be touched by the first group's effect.
    PuzzleSwapSort* pPuzzle = start<UnscrambledSwapSort>(group(2)
        + "ItemHighlight ring\nItem red\nItemContainer B\nItem green\nItemContainer A\n" + group(3, 300)
        + "ItemHighlight ring2\nItem blue\nItemContainer A\nItem gold\nItemContainer C\nItem red2\nItemContainer B\n");
    Orn::SmartPtr<SwapSortGroup> pOne = pPuzzle->getGroups()[0];
    Orn::SmartPtr<SwapSortGroup> pTwo = pPuzzle->getGroups()[1];
    Orn::SmartPtr<SwapSortItem> pRightInTwo = itemNamed(pTwo, "blue");
    ASSERT_TRUE(pRightInTwo->bCorrect);

    ASSERT_TRUE(fixOne(pPuzzle, pOne));
    EXPECT_TRUE(pOne->bComplete);
    EXPECT_FALSE(pPuzzle->isSolved());
    Orn::SmartPtr<Sprite> pRed = itemNamed(pOne, "red")->pCorrectSprite;
    m_env.runFor(150);
    EXPECT_GT(pRed->getScaleX(), 1.5f);
    m_env.runFor(200);
    EXPECT_LT(pRed->getScaleX(), 1.3f);
    EXPECT_EQ(positionOf(pRed), "205,105") << "it scales about its centre where it stands";
    m_env.runFor(1200);
    EXPECT_FLOAT_EQ(pRed->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(pRightInTwo->pCorrectSprite->getAlpha(), 1.0f) << "the other group is still played";
    EXPECT_EQ(pRightInTwo->pCorrectSprite->getControllerCount(), 0);

    // The completed group takes no more clicks; the other group's swaps do
    // not replay its effect.
    clickItem(itemNamed(pOne, "red"));
    EXPECT_FALSE(pOne->pFirstSelected);
    ASSERT_TRUE(fixOne(pPuzzle, pTwo));
    EXPECT_EQ(pRed->getControllerCount(), 0);
    EXPECT_FLOAT_EQ(pRed->getAlpha(), 0.0f);
    EXPECT_TRUE(pPuzzle->isSolved());
}

TEST_F(PuzzleSwapSortTest, SelectionClicksWithinAndAcrossGroups)
{
    PuzzleSwapSort* pPuzzle = start<UnscrambledSwapSort>("HighlightBoth\n" + group(2)
        + "ItemHighlight ring\nItem red\nItemContainer B\nItem green\nItemContainer A\n" + group(2, 300)
        + "Item blue\nItemContainer B\nItem gold\nItemContainer A\nItemHighlight ring2\n");
    Orn::SmartPtr<SwapSortGroup> pOne = pPuzzle->getGroups()[0];
    Orn::SmartPtr<SwapSortGroup> pTwo = pPuzzle->getGroups()[1];
    Orn::SmartPtr<SwapSortItem> pRed = pOne->lItems[0];

    // The first selected item clicked again is deselected.
    clickItem(pRed);
    ASSERT_EQ(pOne->pFirstSelected, pRed);
    clickItem(pRed);
    EXPECT_FALSE(pOne->pFirstSelected);
    EXPECT_FALSE(pPuzzle->hasSprite(pOne->pFirstHighlight));
    EXPECT_EQ(pRed->pWrongSprite->getZOrder(), 103);

    // An item of the other group starts a selection there. "blue" has no
    // highlight of its own and its group none: it shows none.
    clickItem(pRed);
    clickItem(pTwo->lItems[0]);
    EXPECT_EQ(pOne->pFirstSelected, pRed);
    EXPECT_EQ(pTwo->pFirstSelected, pTwo->lItems[0]);
    EXPECT_FALSE(pOne->bSwapping);

    // With HighlightBoth the second item's highlight shows too, and travels.
    clickItem(pOne->lItems[1]);
    ASSERT_TRUE(pOne->bSwapping);
    EXPECT_TRUE(pPuzzle->hasSprite(pOne->pSecondHighlight));
    EXPECT_EQ(pOne->pSecondHighlight->getZOrder(), 154);

    // While group one swaps its items ignore clicks; group two's do not.
    // "gold" has its own highlight.
    clickItem(pOne->lItems[0]);
    EXPECT_EQ(pOne->pFirstSelected, pRed);
    Orn::SmartPtr<SwapSortItem> pGold = pTwo->lItems[1];
    clickItem(pGold);
    EXPECT_TRUE(pTwo->bSwapping);
    EXPECT_TRUE(pPuzzle->hasSprite(pGold->pHighlight));
    waitForSwaps(pPuzzle);
    EXPECT_FALSE(pPuzzle->hasSprite(pGold->pHighlight));
    EXPECT_FALSE(pPuzzle->hasSprite(pOne->pSecondHighlight));
    EXPECT_TRUE(pPuzzle->isSolved());
}

TEST_F(PuzzleSwapSortTest, TheScrambleLeavesNoneRightWhenItCanAndGivesUpWhenItCannot)
{
    // Two items: one wrong arrangement, always found.
    for (unsigned nSeed = 1; nSeed <= 8; ++nSeed) {
        PuzzleSwapSort* pPuzzle = start(group(2) + "Item red\nItemContainer A\nItem green\nItemContainer B\n", nSeed);
        for (const Orn::SmartPtr<SwapSortItem>& pItem : pPuzzle->getGroups()[0]->lItems)
            EXPECT_FALSE(pItem->bCorrect) << nSeed;
        m_env.clickButton(m_env.m_pCustomizer->getSkipButton());
        m_env.runFor(5100);
    }

    // Items that belong everywhere, and a group of one item: no arrangement
    // is wrong. Entering ends (the scramble is bounded) with the puzzle
    // solved by the evaluation on entering.
    for (const std::string& sGroups : {
             group(3)
                 + "Item red\nItemContainer A\nItemContainer B\nItemContainer C\n"
                   "Item green\nItemContainer A\nItemContainer B\nItemContainer C\n"
                   "Item blue\nItemContainer C\nItemContainer B\nItemContainer A\n",
             group(1) + "Item red\nItemContainer A\n",
         }) {
        PuzzleSwapSort* pPuzzle = start(sGroups);
        EXPECT_TRUE(pPuzzle->isSolved());
        EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
        for (const Orn::SmartPtr<SwapSortItem>& pItem : pPuzzle->getGroups()[0]->lItems) {
            EXPECT_TRUE(pItem->bCorrect);
            EXPECT_FLOAT_EQ(pItem->pCorrectSprite->getAlpha(), 1.0f) << "a correct single picture at full alpha";
        }
        m_env.runFor(5100);
        ASSERT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    }

    // RandomizeContainers deals the containers to the locations anew.
    std::set<std::string> arrangements;
    for (unsigned nSeed = 1; nSeed <= 6; ++nSeed) {
        PuzzleSwapSort* pPuzzle = start(group(3) + "RandomizeContainers\nItem red\nItemContainer A\n", nSeed);
        std::string sPlaces;
        for (const Orn::SmartPtr<SwapSortContainer>& pContainer : pPuzzle->getGroups()[0]->lContainers)
            sPlaces += pContainer->sName.getBuffer() + positionOf(pContainer->pNormalSprite) + " ";
        arrangements.insert(sPlaces);
        if (!pPuzzle->isSolved())
            m_env.clickButton(m_env.m_pCustomizer->getSkipButton());
        m_env.runFor(5100);
        ASSERT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    }
    EXPECT_GT(arrangements.size(), 1u);
}

TEST_F(PuzzleSwapSortTest, SubGroupsAllocateLockAndShowForegrounds)
{
    // Containers A B C D. "allocate": red (in A, wants B) and green (in B,
    // wants C); "lock" with a foreground: blue (in C, wants A). gold stands
    // right in D from the start, in a plain sub-group.
    PuzzleSwapSort* pPuzzle = start<UnscrambledSwapSort>(group(4)
        + "ItemHighlight ring\nSubGroup allocate\nItem red\nItemContainer B\nItem green\nItemContainer C\n"
          "SubGroup lock\nSubForeground banner\nItem blue\nItemContainer A\n"
          "SubGroup\nItem gold\nItemContainer D\n");
    Orn::SmartPtr<SwapSortGroup> pGroup = pPuzzle->getGroups()[0];
    Orn::SmartPtr<SwapSortItem> pRed = itemNamed(pGroup, "red");
    Orn::SmartPtr<SwapSortItem> pGreen = itemNamed(pGroup, "green");
    Orn::SmartPtr<SwapSortItem> pBlue = itemNamed(pGroup, "blue");
    Orn::SmartPtr<SwapSortSubGroup> pLocked = pGroup->lSubGroups[1];
    EXPECT_TRUE(pGroup->lSubGroups[2]->bDone) << "gold was right from the start";

    // red into B: right, but the allocate sub-group keeps its wrong pictures
    // and containers.
    clickItem(pRed);
    clickItem(pGreen);
    waitForSwaps(pPuzzle);
    EXPECT_TRUE(pRed->bCorrect);
    EXPECT_TRUE(pRed->pWrongSprite->isVisible());
    EXPECT_FALSE(pRed->pCorrectSprite->isVisible());
    EXPECT_FALSE(pPuzzle->hasSprite(pGroup->lContainers[1]->pCorrectSprite));

    // green (now in A) with blue (in C): green right in C, blue right in A.
    // Both sub-groups are done at once: allocate switches its items and
    // containers together, lock plays the correct sound and shows its
    // foreground; the group is complete.
    m_env.m_env.m_env.m_pLog->clear();
    clickItem(pGreen);
    clickItem(pBlue);
    waitForSwaps(pPuzzle);
    for (const Orn::SmartPtr<SwapSortItem>& pItem : { pRed, pGreen }) {
        EXPECT_TRUE(pItem->pCorrectSprite->isVisible());
        EXPECT_FALSE(pItem->pWrongSprite->isVisible());
    }
    EXPECT_TRUE(pPuzzle->hasSprite(pGroup->lContainers[1]->pCorrectSprite));
    EXPECT_TRUE(pPuzzle->hasSprite(pGroup->lContainers[2]->pCorrectSprite));
    EXPECT_TRUE(pLocked->bDone);
    EXPECT_TRUE(pPuzzle->hasSprite(pLocked->lForegrounds[0]));
    EXPECT_EQ(pLocked->lForegrounds[0]->getZOrder(), 10010);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_pick", "s_swap", "s_correct" }));
    EXPECT_TRUE(pPuzzle->isSolved());
}

TEST_F(PuzzleSwapSortTest, ALockedSubGroupStaysDoneAndAForegroundStaysWhenItsSubGroupBreaks)
{
    // Containers A to E. "lock": red (in A, wants B) and green (in B, wants
    // A); a plain sub-group with a foreground: blue, right in C from the
    // start; a plain sub-group: gold (in D, wants E) and red2 (in E, wants
    // D).
    PuzzleSwapSort* pPuzzle = start<UnscrambledSwapSort>(group(5)
        + "ItemHighlight ring\nSubGroup lock\nItem red\nItemContainer B\nItem green\nItemContainer A\n"
          "SubGroup\nSubForeground banner\nItem blue\nItemContainer C\n"
          "SubGroup\nItem gold\nItemContainer E\nItem red2\nItemContainer D\n");
    Orn::SmartPtr<SwapSortGroup> pGroup = pPuzzle->getGroups()[0];
    Orn::SmartPtr<SwapSortItem> pRed = itemNamed(pGroup, "red");
    Orn::SmartPtr<SwapSortSubGroup> pLocked = pGroup->lSubGroups[0];
    Orn::SmartPtr<SwapSortSubGroup> pPlain = pGroup->lSubGroups[1];
    ASSERT_TRUE(pPlain->bDone);
    EXPECT_TRUE(pPuzzle->hasSprite(pPlain->lForegrounds[0])) << "shown on entering";

    // The locked sub-group done: the correct sound, once; its items take no
    // clicks, neither first nor second.
    clickItem(pRed);
    clickItem(pGroup->lItems[1]);
    waitForSwaps(pPuzzle);
    ASSERT_TRUE(pLocked->bDone);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_pick", "s_swap", "s_correct" }));
    clickItem(pRed);
    EXPECT_FALSE(pGroup->pFirstSelected);
    Orn::SmartPtr<SwapSortItem> pBlue = itemNamed(pGroup, "blue");
    clickItem(pBlue);
    clickItem(pRed);
    EXPECT_EQ(pGroup->pFirstSelected, pBlue);
    EXPECT_FALSE(pGroup->bSwapping);

    // blue swapped with gold: the plain sub-group breaks, its foreground
    // stays; the locked one stays done.
    clickItem(itemNamed(pGroup, "gold"));
    waitForSwaps(pPuzzle);
    EXPECT_FALSE(pPlain->bDone);
    EXPECT_TRUE(pPuzzle->hasSprite(pPlain->lForegrounds[0]));
    EXPECT_TRUE(pLocked->bDone);
    while (fixOne(pPuzzle, pGroup)) {}
    EXPECT_TRUE(pPuzzle->isSolved());
    int nCorrectSounds = 0;
    for (const std::string& sName : m_env.played())
        nCorrectSounds += sName == "s_correct" ? 1 : 0;
    EXPECT_EQ(nCorrectSounds, 1);
}

TEST_F(PuzzleSwapSortTest, IndividualLockAndAutogeneratedHighlights)
{
    // red is right in A from the start; green (B, wants C) and blue (C,
    // wants B) are not.
    PuzzleSwapSort* pPuzzle = start<UnscrambledSwapSort>("IndividualLock\nAutogenerateHighlight yes\n" + group(3)
        + "Item red\nItemContainer A\nItem green\nItemContainer C\nItem blue\nItemContainer B\n");
    Orn::SmartPtr<SwapSortGroup> pGroup = pPuzzle->getGroups()[0];
    Orn::SmartPtr<SwapSortItem> pRed = pGroup->lItems[0];
    ASSERT_TRUE(pRed->bCorrect);
    EXPECT_EQ(pRed->pCorrectSprite->getColor(), Color(210, 210, 210, 255));
    EXPECT_EQ(pRed->pHighlight->getZOrder(), 158);
    EXPECT_FALSE(pPuzzle->hasSprite(pRed->pHighlight));

    // A correct item cannot be picked.
    clickItem(pRed);
    EXPECT_FALSE(pGroup->pFirstSelected);

    // The autogenerated highlight rises over the picture.
    Orn::SmartPtr<SwapSortItem> pGreen = pGroup->lItems[1];
    clickItem(pGreen);
    EXPECT_TRUE(pPuzzle->hasSprite(pGreen->pHighlight));
    EXPECT_EQ(pGreen->pHighlight->getZOrder(), 157);
    EXPECT_EQ(pGreen->pWrongSprite->getZOrder(), 104) << "its place in the declaration order";
    clickItem(pGroup->lItems[2]);
    waitForSwaps(pPuzzle);
    EXPECT_FALSE(pPuzzle->hasSprite(pGreen->pHighlight));
    EXPECT_EQ(pGreen->pHighlight->getZOrder(), 158);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_pick", "s_swap", "s_correct" })) << "items became correct";
    EXPECT_TRUE(pPuzzle->isSolved());
}

TEST_F(PuzzleSwapSortTest, ScriptErrors)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    for (const Case& c : {
             Case { "Item red\n", "This line needs a Group line before it in bad.txt line 1" },
             Case { "Group\nItemContainer A\n", "This line needs an Item line before it in bad.txt line 2" },
             Case { "Group\nSubForeground banner\n", "This line needs a SubGroup line before it in bad.txt line 2" },
             Case { "SubForeground banner\n", "This line needs a SubGroup line before it in bad.txt line 1" },
             Case { "Group\nContainer slot\n",
                 "Script word 'Container' needs at least 2 values (the line has 1) in bad.txt line 2" },
             Case { "AutogenerateHighlight\n",
                 "Script word 'AutogenerateHighlight' needs at least 1 value (the line has 0) in bad.txt line 1" },
             Case { "AutogenerateHighlight perhaps\n", "Invalid boolean value 'perhaps' in bad.txt line 1" },
             // The first line left without what it needs, with its group.
             Case { group(1) + "Item red\nItem green\n",
                 "The item of bad.txt line 6 has no 'Container' line of its own: the group of bad.txt line 1 has 1 "
                 "for its 2 items" },
             Case { "Group\nContainer slot A\nItem red\n",
                 "The container of bad.txt line 2 has no 'ContLocation' line of its own: the group of bad.txt line 1 "
                 "has 0 for its 1 containers" },
             Case { "Group\nContainer slot A\nContLocation 1 1\nItem red\n",
                 "The item of bad.txt line 4 has no 'ItemLocation' line of its own: the group of bad.txt line 1 has 0 "
                 "for its 1 items" },
             Case { group(1) + "Item red\nItemContainer A\nGroup\nContainer slot B\nItem blue\n",
                 "The container of bad.txt line 8 has no 'ContLocation' line of its own: the group of bad.txt line 7 "
                 "has 0 for its 1 containers" },
             // Items that could never all stand right: one that belongs in
             // no container it can stand in (without a shuffle only the
             // first containers hold items), or two that need the one.
             Case { group(2) + "Item red\nItemContainer A\nItem green\n",
                 "The 'ItemContainer' lines of the item of bad.txt line 10 name none of the containers it can stand "
                 "in (A, B): it could never stand right" },
             Case { group(2) + "Item red\nItemContainer A\nItem green\nItemContainer Z\nItemContainer a\n",
                 "The 'ItemContainer' lines of the item of bad.txt line 10 name none of the containers it can stand "
                 "in (A, B): it could never stand right" },
             Case { group(3) + "Item red\nItemContainer C\n",
                 "The 'ItemContainer' lines of the item of bad.txt line 11 name none of the containers it can stand "
                 "in (A): it could never stand right" },
             Case { group(1) + group(3)
                     + "Item red\nItemContainer A\nItem green\nItemContainer A\nItem blue\n"
                       "ItemContainer B\nItemContainer C\n",
                 "The items of the group of bad.txt line 5 can never all stand right at once: the item of bad.txt line "
                 "17 belongs only in containers the items before it need" },
         }) {
        SCOPED_TRACE(c.sScript);
        std::string sMessage = m_env.enterError<PuzzleSwapSort>("SwapSort", c.sScript);
        EXPECT_EQ(sMessage.rfind(c.sMessage, 0), 0u) << sMessage;
    }
    // Items that can all stand right, one moving over for another; and
    // containers dealt anew may bring any of them to an item.
    for (const std::string& sScript : { group(3)
                 + "Item red\nItemContainer A\nItemContainer B\nItem green\nItemContainer A\nItem blue\n"
                   "ItemContainer B\nItemContainer C\n",
             group(3) + "RandomizeContainers\nItem red\nItemContainer C\n" })
        EXPECT_EQ(m_env.enterError<PuzzleSwapSort>("SwapSort", sScript), "") << sScript;
}

TEST_F(PuzzleSwapSortTest, APuzzleSolvedOnEntryUnderItsTipLeavesOnceTheTipIsClosed)
{
    // A group of one item is solved by the evaluation on entering, while
    // the tip shows over the puzzle; with no win delay it would leave at
    // once, from under the tip.
    m_env.addText("tips.txt", "SwapSort_tip Sort the jars\n");
    m_env.app()->loadStringTable("tips.txt");
    TipManager tips;
    PuzzleSwapSort* pPuzzle =
        m_env.make<PuzzleSwapSort>("SwapSort", group(1) + "Item red\nItemContainer A\nTimeToEnd 0\n", "swap");
    m_env.m_pCustomizer->setTipManager(&tips);
    m_env.app()->pushMode(pPuzzle);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    GameMode* pTip = m_env.app()->getTopMode();
    ASSERT_NE(pTip, static_cast<GameMode*>(pPuzzle)) << "the tip shows over the puzzle";
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 0);
    m_env.runFor(100);
    EXPECT_EQ(pPuzzle->getState(), GameMode::MS_ON_STACK) << "waiting under the tip";

    // The tip closed, the puzzle leaves and reports its solve.
    pTip->endMode();
    m_env.runFor(1);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}
