// The cash register headless through real frames: the key order solved by
// presses 0.2 s apart with the tabs sliding in one by one, the lock while a
// tab slides, the no-sale after a wrong key or the reset key, the buttons
// and edges that press, the offset, and a short Background line.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleRegister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the solve reports the register posts to itself.
class CountingRegister : public PuzzleRegister {
public:
    using PuzzleRegister::PuzzleRegister;

    // Counts each CB_SOLVED before passing every id on to the register's own handler, so the test
    // can show the solve is posted only once.
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleRegister::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

class RegisterTest : public ::testing::Test {
protected:
    // Every picture is a 400 x 350 solid covering the whole register, so where a sprite stands is
    // its place and the picture names tell the states apart.
    RegisterTest()
    {
        // Every picture is drawn over the whole register.
        std::vector<std::string> names = { "register_bg", "c03_s02_register_btn_reset_up",
            "c03_s02_register_btn_reset_dn", "c03_s02_register_tab_no_sale_up", "c03_s02_registercover",
            "c03_s02_register_open" };
        for (int n = 1; n <= 9; ++n) {
            names.push_back("c03_s02_register_btn" + std::to_string(n) + "_up");
            names.push_back("c03_s02_register_btn" + std::to_string(n) + "_dn");
            names.push_back("c03_s02_register_tab_" + std::to_string(n) + "_up");
        }
        for (const std::string& sName : names)
            m_env.addSolid(sName, 400, 350, Color(90, 60, 40, 255));
        m_env.addSounds({ "sfx_register_key", "sfx_item_correct", "sfx_puzzle_incorrect_match", "sfx_register_open" });
    }

    // The default script puts the background at 0 0 and ends the puzzle 0.5 s after the solve.
    CountingRegister* start(const std::string& sScript = "Background register_bg 0 0\nTimeToEnd 0.5\n")
    {
        m_pPuzzle = m_env.start<CountingRegister>("cashregister", sScript);
        return m_pPuzzle;
    }
    // A press of key 1 to 9 at its centre, held for a frame; with a button.
    void pressKey(int nKey, int nButton = 1)
    {
        // Keys are numbered 1 to 9 and stored from index 0, so key 4's rectangle is
        // getKeyRects()[3].
        Point p = m_pPuzzle->getKeyRects()[nKey - 1].getCenter();
        m_env.press(static_cast<int>(p.x), static_cast<int>(p.y), nButton);
        m_env.release(static_cast<int>(p.x), static_cast<int>(p.y), nButton);
    }
    void pressReset()
    {
        Point p = m_pPuzzle->getResetRect().getCenter();
        m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The tabs in the window, as their numbers.
    std::vector<int> tabsIn()
    {
        // A tab is in the window only when it stands exactly at the offset; tabs waiting to come
        // in stand at 250,43, as the first test shows.
        std::vector<int> in;
        for (int i = 0; i < PuzzleRegister::KEY_COUNT; ++i)
            if (m_pPuzzle->getTabs()[i]->getPosition() == m_pPuzzle->getOffset())
                in.push_back(i + 1);
        return in;
    }
    // The keys showing their pressed picture, as their numbers.
    std::vector<int> keysDown()
    {
        std::vector<int> down;
        // A key counts as down when its picture name contains "_dn".
        for (int i = 0; i < PuzzleRegister::KEY_COUNT; ++i)
            if (imageOf(m_pPuzzle->getKeys()[i]).find("_dn") != std::string::npos)
                down.push_back(i + 1);
        return down;
    }
    int ownerReports(int nId)
    {
        // Counts only exact matches of the owner's call text for that id.
        std::string sCall = "owner(" + std::to_string(nId) + ", puzzle)";
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), sCall));
    }

    PuzzleEnv m_env;
    CountingRegister* m_pPuzzle = nullptr;
};

TEST_F(RegisterTest, TheNineKeysInOrderSlideTheTabsInOneByOneAndOpenTheDrawerOnce)
{
    // Tab 1 is already in the window at the start, while tab 2 and the no-sale tab wait at 250,43.
    start();
    EXPECT_EQ(tabsIn(), std::vector<int>({ 1 }));
    EXPECT_EQ(positionOf(m_pPuzzle->getTabs()[1]), "250,43");
    EXPECT_EQ(positionOf(m_pPuzzle->getNoSaleTab()), "250,43");
    // Each press in this order plays the key sound and the correct sound; the ninth press also
    // plays the drawer opening.
    const int aOrder[] = { 4, 3, 8, 7, 9, 6, 5, 1, 2 };
    std::vector<int> shown = { 1 };
    std::vector<int> pressed;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        m_env.forgetPlayed();
        pressKey(aOrder[i]);
        pressed.push_back(aOrder[i]);
        std::sort(pressed.begin(), pressed.end());
        std::vector<std::string> sounds = { "sfx_register_key", "sfx_item_correct" };
        if (i == 8)
            sounds.push_back("sfx_register_open");
        EXPECT_EQ(m_env.played(), sounds);
        // 200 ms lets the tab slide finish, after which the puzzle is unlocked again.
        m_env.runFor(200);
        EXPECT_EQ(keysDown(), pressed) << "correct keys stay pressed";
        if (i < 8) {
            // After press i the tab i + 2 has come in: the first press brings tab 2.
            shown.push_back(i + 2);
            EXPECT_EQ(tabsIn(), shown);
            EXPECT_FALSE(m_pPuzzle->isLocked());
            EXPECT_EQ(m_pPuzzle->getOpenDrawer(), Orn::SmartPtr<Sprite>());
        }
    }
    // The ninth key shows no tab: the drawer opened at its press.
    EXPECT_EQ(tabsIn(), shown);
    ASSERT_NE(m_pPuzzle->getOpenDrawer(), Orn::SmartPtr<Sprite>());
    // The open drawer is drawn at z 8.
    EXPECT_EQ(m_pPuzzle->getOpenDrawer()->getZOrder(), 8);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    EXPECT_TRUE(m_pPuzzle->isLocked());
    m_env.forgetPlayed();
    // Once the drawer is open the puzzle stays locked and a press plays nothing.
    pressKey(4);
    EXPECT_TRUE(m_env.played().empty()) << "the open register takes no more presses";
    m_env.runFor(1000);
    // After 1 s, past the 0.5 s end time, the owner gets report 501 once and is the top mode
    // again.
    EXPECT_EQ(ownerReports(501), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(RegisterTest, APressWhileATabSlidesIsSwallowed)
{
    start();
    pressKey(4);
    // A right press locks the puzzle until its tab has slid in.
    EXPECT_TRUE(m_pPuzzle->isLocked());
    m_env.forgetPlayed();
    pressKey(3);
    EXPECT_TRUE(m_env.played().empty());
    // Progress is 1 at the start and counts the right presses on top of it; the swallowed press
    // leaves it at 2.
    EXPECT_EQ(m_pPuzzle->getProgress(), 2);
    m_env.runFor(200);
    EXPECT_EQ(keysDown(), std::vector<int>({ 4 }));
    pressKey(3);
    EXPECT_EQ(m_pPuzzle->getProgress(), 3);
}

TEST_F(RegisterTest, AWrongKeyOrTheResetKeyShowsNoSaleForTwoSecondsAndStartsOver)
{
    for (bool bReset : { false, true }) {
        SCOPED_TRACE(bReset ? "reset key" : "wrong key");
        start();
        // Four right presses with their slides bring tabs 1 to 5 into the window.
        for (int nKey : { 4, 3, 8, 7 }) {
            pressKey(nKey);
            m_env.runFor(200);
        }
        ASSERT_EQ(tabsIn(), std::vector<int>({ 1, 2, 3, 4, 5 }));
        m_env.forgetPlayed();
        if (bReset) {
            pressReset();
            EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sfx_puzzle_incorrect_match" }));
            EXPECT_EQ(imageOf(m_pPuzzle->getResetKey()), "c03_s02_register_btn_reset_dn");
        } else {
            // After 4, 3, 8 and 7 the next key is 9, so key 1 is wrong; it still plays the key
            // sound before the wrong sound.
            pressKey(1);
            EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sfx_register_key", "sfx_puzzle_incorrect_match" }));
        }
        EXPECT_TRUE(m_pPuzzle->isLocked());
        // 200 ms later the shown tabs are gone and the no-sale tab is in. It is still there 1700
        // ms later, 1.9 s in all, and the puzzle is still locked.
        m_env.runFor(200);
        // The shown tabs went out, the no-sale tab came in.
        EXPECT_TRUE(tabsIn().empty());
        EXPECT_EQ(m_pPuzzle->getNoSaleTab()->getPosition(), m_pPuzzle->getOffset());
        m_env.runFor(1700);
        EXPECT_EQ(m_pPuzzle->getNoSaleTab()->getPosition(), m_pPuzzle->getOffset()) << "shown 2.0 s in all";
        EXPECT_TRUE(m_pPuzzle->isLocked());
        // At 2.1 s the keys are up and progress is back to 1. At 2.35 s tab 1 is in, the no-sale
        // tab has gone back to 250,43 and the puzzle is unlocked.
        m_env.runFor(200);
        // Keys normal, tab 1 coming back.
        EXPECT_TRUE(keysDown().empty());
        EXPECT_EQ(m_pPuzzle->getProgress(), 1);
        m_env.runFor(250);
        EXPECT_EQ(tabsIn(), std::vector<int>({ 1 }));
        EXPECT_EQ(positionOf(m_pPuzzle->getNoSaleTab()), "250,43");
        EXPECT_FALSE(m_pPuzzle->isLocked());
        EXPECT_EQ(imageOf(m_pPuzzle->getResetKey()), "c03_s02_register_btn_reset_up");
        // The order starts again at key 4.
        pressKey(4);
        EXPECT_EQ(m_pPuzzle->getProgress(), 2);
        // Ending the puzzle and running one frame clears it away before the next pass starts a new
        // one.
        m_pPuzzle->endMode();
        m_env.runFor(1);
    }
}

TEST_F(RegisterTest, EveryButtonPressesAKeyButNotOnItsRightOrBottomEdge)
{
    start();
    // Button 4 (the right button) and 16 (a wheel step) press keys just as the left button does.
    pressKey(4, 4);
    EXPECT_EQ(m_pPuzzle->getProgress(), 2) << "the right button";
    m_env.runFor(200);
    pressKey(3, 16);
    EXPECT_EQ(m_pPuzzle->getProgress(), 3) << "a wheel step";
    m_env.runFor(200);
    // Key 8 is 230..265 x 274..306: its right and bottom edges are outside.
    m_env.forgetPlayed();
    // Key 8 spans 230..265 by 274..306 with its right and bottom edges left out, so x 265 and y
    // 306 miss, while 264,305 hits.
    m_env.click(265, 290);
    m_env.click(240, 306);
    EXPECT_TRUE(m_env.played().empty());
    m_env.click(264, 305);
    EXPECT_EQ(m_pPuzzle->getProgress(), 4);
}

TEST_F(RegisterTest, TheBackgroundLineMovesEverythingButTheHiddenTabs)
{
    // The Background line's numbers set the offset the whole register moves by.
    start("Background register_bg 100 50\n");
    EXPECT_EQ(m_pPuzzle->getOffset(), Point(100, 50));
    EXPECT_EQ(positionOf(m_pPuzzle->getBackground()), "100,50");
    EXPECT_EQ(m_pPuzzle->getBackground()->getZOrder(), 2);
    // The Background line's sprite is kept apart from the counted backgrounds.
    EXPECT_TRUE(m_pPuzzle->getBackgrounds().isEmpty()) << "not one of the counted backgrounds";
    EXPECT_EQ(m_pPuzzle->getKeyRects()[0], Rect(215, 295, 250, 322));
    EXPECT_EQ(m_pPuzzle->getResetRect(), Rect(423, 329, 459, 351));
    EXPECT_EQ(positionOf(m_pPuzzle->getKeys()[8]), "100,50");
    EXPECT_EQ(m_pPuzzle->getKeys()[8]->getZOrder(), 4);
    EXPECT_EQ(m_pPuzzle->getKeys()[0]->getZOrder(), 3);
    EXPECT_EQ(positionOf(m_pPuzzle->getTabs()[0]), "100,50");
    // A waiting tab stays at 250,43 whatever the offset, and moves to the offset only when a right
    // press slides it in.
    EXPECT_EQ(positionOf(m_pPuzzle->getTabs()[1]), "250,43");
    pressKey(4);
    m_env.runFor(200);
    EXPECT_EQ(positionOf(m_pPuzzle->getTabs()[1]), "100,50");
}

TEST_F(RegisterTest, ABackgroundLineWithoutItsPlaceFailsNamingTheLine)
{
    // The message names the word, the number of values it needs and has, and the line.
    EXPECT_EQ(m_env.enterError<PuzzleRegister>("cashregister", "\nBackground register_bg 10\n"),
        "Script word 'Background' needs at least 3 values (the line has 2) in bad.txt line 1");
}

} // namespace

#ifdef CASEWICK_DEMO_DATA

TEST(RegisterDemo, TheDemoRegisterOpensOnItsKeysPressedInOrderAndReportsItOnce)
{
    PuzzleEnv env;
    // Pictures drawn over the whole screen are stored trimmed with their
    // place.
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_3.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c03_s02_cashregister.txt");
    CountingRegister* pPuzzle = env.start<CountingRegister>("cashregister", pScript->asString().getBuffer());
    // The register stands beside the receipt that names the order.
    EXPECT_EQ(pPuzzle->getOffset(), Point(250, 0));
    // The keys are clicked at their rectangles' middles in the solving order, with 200 ms for each
    // tab to slide.
    for (int nKey : { 4, 3, 8, 7, 9, 6, 5, 1, 2 }) {
        Point p = pPuzzle->getKeyRects()[nKey - 1].getCenter();
        env.click(static_cast<int>(p.x), static_cast<int>(p.y));
        env.runFor(200);
    }
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    ASSERT_TRUE(pPuzzle->getOpenDrawer());
    // 2.5 s after the solve the owner has its report 501 once and is the top mode again.
    env.runFor(2500);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
