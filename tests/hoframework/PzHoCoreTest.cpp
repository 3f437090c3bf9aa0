// The hidden-object scene played as a puzzle, headless through real frames
// and clicks on the fake clock: a script mixing scene words, common puzzle
// words and unknown words, the items found by clicks through both bases to
// the solve (keys swallowed after the win), the scene's callbacks passing
// the customiser on their way, and Esc.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PzHoCore.h"
#include "hoframework/scenes/core/HOItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An 800 x 600 room with a cup and a key to find, each a 40 x 40 block on
// a canvas of the room's size.
const char* const kScene = "Background room\n"
                           "TimeToEnd 0.5\n"
                           "NonHintable\n"
                           "Sparkle 3 4\n"
                           "Group G_THINGS\n"
                           "Item cup\n"
                           "Item key\n";

class PzHoCoreTest : public ::testing::Test {
protected:
    PzHoCoreTest()
    {
        m_env.addSolid("room", 800, 600, Color(80, 70, 60, 255));
        addBlock("cup_f", 100, 100);
        addBlock("cup_p", 100, 100);
        addBlock("key_f", 500, 300);
        addBlock("key_p", 500, 300);
    }
    // A 40 x 40 block at (x, y) on a canvas of the room's size.
    void addBlock(const char* pszName, int nLeft, int nTop)
    {
        m_env.addPicture(pszName, 800, 600, [=](int x, int y) {
            bool bIn = x >= nLeft && x < nLeft + 40 && y >= nTop && y < nTop + 40;
            return bIn ? Color(220, 200, 40, 255) : Color(0, 0, 0, 0);
        });
    }
    PzHoCore* start(const std::string& sScript = kScene)
    {
        m_pPuzzle = m_env.start<PzHoCore>("HiddenObjects", sScript);
        return m_pPuzzle;
    }
    Orn::SmartPtr<HOItem> item(const char* pszName) { return m_pPuzzle->resolveItem(pszName)[0]; }
    void clickItem(const char* pszName)
    {
        Point p = m_pPuzzle->getItemScreenPosition(item(pszName));
        m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    int count(const std::string& sCall)
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), sCall));
    }

    PuzzleEnv m_env;
    PzHoCore* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(PzHoCoreTest, AScriptMixesSceneAndPuzzleWordsAndPassesOverOthers)
{
    start();
    EXPECT_EQ(m_pPuzzle->getBaseName(), Orn::String("HiddenObjects"));
    EXPECT_EQ(m_pPuzzle->getSceneName(), Orn::String("puzzle.txt"));
    // "Background" is the scene's.
    ASSERT_TRUE(m_pPuzzle->HiddenObjectCore::getBackground());
    EXPECT_FALSE(m_pPuzzle->PuzzleMode::getBackground());
    EXPECT_EQ(m_pPuzzle->getRemainingCount(Orn::SmartPtr<HOGroup>()), 2) << "the find list is chosen";
    EXPECT_TRUE(m_env.m_pCustomizer->getSkipButton()) << "the puzzle's buttons";
    EXPECT_FALSE(m_env.m_pCustomizer->getHintButton());
    EXPECT_FALSE(m_pPuzzle->isSolved());
}

TEST_F(PzHoCoreTest, TheRegistryMakesItUnderItsWord)
{
    m_env.addText("scene.hos", kScene);
    SuspendableMode* pMode = m_env.m_pOwner->m_manager.createMode("hiddenobjects", "Scene::drawer",
        Orn::List<Orn::String>(Orn::String("scene.hos")));
    PzHoCore* pPuzzle = dynamic_cast<PzHoCore*>(pMode);
    ASSERT_TRUE(pPuzzle);
    EXPECT_EQ(pPuzzle->getBaseName(), Orn::String("HiddenObjects"));
    EXPECT_EQ(pPuzzle->getSceneName(), Orn::String("scene.hos"));
    pPuzzle->setCustomizer(new RecordingCustomizer(m_env.m_pOwner, pPuzzle, &m_env.m_calls));
    m_env.app()->pushMode(pPuzzle);
    EXPECT_EQ(pPuzzle->getRemainingCount(Orn::SmartPtr<HOGroup>()), 2);
    pPuzzle->endMode();
    m_env.runFor(1);
}

TEST_F(PzHoCoreTest, FindingEveryItemSolvesThePuzzleOnce)
{
    start();
    clickItem("cup");
    // The click reached the customiser and the scene in the same event.
    EXPECT_EQ(count("onMouseUp"), 1);
    EXPECT_EQ(item("cup")->nState, HOItem::STATE_FOUND);
    m_env.runFor(100);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    clickItem("key");
    EXPECT_EQ(item("key")->nState, HOItem::STATE_FOUND);
    m_env.runFor(50);
    EXPECT_TRUE(m_pPuzzle->isSolved());
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_TRUE(m_pPuzzle->isFinished());
    // Keys during the win delay are swallowed by the puzzle.
    m_env.key(65);
    EXPECT_EQ(count("onKeyDown(65)"), 0);
    m_env.runFor(600);
    EXPECT_EQ(count("owner(501, puzzle)"), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(PzHoCoreTest, TheScenesCallbacksPassTheCustomiserOnTheirWay)
{
    class ScopeScene : public PzHoCore {
    public:
        using PzHoCore::m_bScopeEffectsOn;
        using PzHoCore::PzHoCore;
    };
    ScopeScene* pPuzzle = m_env.make<ScopeScene>("HiddenObjects", kScene);
    m_env.app()->pushMode(pPuzzle);
    m_env.m_calls.clear();
    pPuzzle->onCallback(HiddenObjectCore::CB_TOGGLE_SCOPE, nullptr);
    EXPECT_EQ(count("onCallback(3003)"), 1);
    EXPECT_TRUE(pPuzzle->m_bScopeEffectsOn);
    // The puzzle's own ids stay with the puzzle.
    pPuzzle->onCallback(PuzzleMode::CB_HINT, nullptr);
    EXPECT_EQ(count("onCallback(504)"), 1);
    EXPECT_TRUE(pPuzzle->m_bScopeEffectsOn);
}

TEST_F(PzHoCoreTest, EscOpensTheInGameMenu)
{
    start();
    m_env.key(27);
    EXPECT_EQ(count("onKeyDown(27)"), 1);
    EXPECT_EQ(count("onCallback(1001)"), 1);
    EXPECT_NE(m_env.app()->getTopMode(), static_cast<GameMode*>(m_pPuzzle)) << "the in-game menu is up";
}
