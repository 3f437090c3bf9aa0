// The demo data's two hidden-object puzzles (the scripts the developer
// launcher opens), read from the archives the demo data tool wrote and
// played to their solve by clicks through the mode stack: the boxing club
// by a click on each of its three things, the back alley group by group as
// its board refills, each solve reported once.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"
#include "HoPuzzleTestSupport.h"

#include "corvane2/picturepuzzles/CVTrashcanHo.h"
#include "corvane2/picturepuzzles/PuzzleCVHO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HiddenObjectPuzzleDemosTest : public ::testing::Test {
protected:
    HiddenObjectPuzzleDemosTest()
    {
        m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        for (const char* pszArchive : { "case_11.dat", "case_12.dat", "common.dat", "audio.dat" })
            m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/" + pszArchive);
    }
    void clickItem(HiddenObjectCore* pScene, const Orn::SmartPtr<HOItem>& pItem)
    {
        Point p = pScene->getItemScreenPosition(pItem);
        m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    bool backAtOwner()
    {
        return m_env.runUntil([this] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 8000) >= 0;
    }
    int ownerHeardSolve()
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(HiddenObjectPuzzleDemosTest, TheBoxingClubIsSolvedByAClickOnEachOfItsThreeThings)
{
    CountingHo<PuzzleCVHO>* pPuzzle =
        m_env.start<CountingHo<PuzzleCVHO>>("hiddenobjects", "Include c12_s02_hiddenobject.txt\n");
    Orn::List<Orn::SmartPtr<HOItem>> lItems = pPuzzle->getItemsToFind(Orn::SmartPtr<HOGroup>());
    ASSERT_EQ(lItems.size(), 3);
    for (const Orn::SmartPtr<HOItem>& pItem : lItems) {
        SCOPED_TRACE(pItem->sName.getBuffer());
        clickItem(pPuzzle, pItem);
        EXPECT_EQ(pItem->nState, HOItem::STATE_FOUND);
        m_env.runFor(300);
    }
    ASSERT_TRUE(backAtOwner());
    EXPECT_EQ(g_nHoSolves, 1);
    EXPECT_EQ(ownerHeardSolve(), 1);
}

TEST_F(HiddenObjectPuzzleDemosTest, TheBackAlleyIsSolvedGroupByGroupAsItsBoardRefillsInTheScriptsOrder)
{
    CountingHo<CVTrashcanHo>* pPuzzle =
        m_env.start<CountingHo<CVTrashcanHo>>("trashcan", "Include c11_s01_hiddenobject.txt\n");
    std::vector<std::string> entered;
    auto noteEntered = [&] {
        for (const Orn::SmartPtr<HOGroup>& pGroup : pPuzzle->getActiveGroups())
            if (std::find(entered.begin(), entered.end(), pGroup->sName.getBuffer()) == entered.end())
                entered.push_back(pGroup->sName.getBuffer());
    };
    noteEntered();
    EXPECT_EQ(entered.size(), 3u);
    for (int nRound = 0; nRound < 5 && !pPuzzle->getActiveGroups().isEmpty(); ++nRound) {
        // The first group on the board, all its things.
        Orn::SmartPtr<HOGroup> pGroup = pPuzzle->getActiveGroups()[0];
        for (const Orn::SmartPtr<HOItem>& pItem : pGroup->lItems) {
            clickItem(pPuzzle, pItem);
            EXPECT_EQ(pItem->nState, HOItem::STATE_FOUND) << pItem->sName.getBuffer();
        }
        m_env.runFor(2000);
        noteEntered();
    }
    EXPECT_EQ(entered,
        std::vector<std::string>({ "G_C11_BOTTLE", "G_C11_TICKETS", "G_C11_KEY", "G_C11_LETTERS", "G_C11_HAT" }));
    ASSERT_TRUE(backAtOwner());
    EXPECT_EQ(g_nHoSolves, 1);
    EXPECT_EQ(ownerHeardSolve(), 1);
}
