// The developer puzzle launcher: its page of 56 buttons in table order,
// each built puzzle opened by a click from its demo data script and left
// back to the launcher, rows that share a puzzle name reading their own
// scripts, the puzzles' reports, and Esc.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"
#include "ClickThroughSupport.h"
#include "DemoPuzzles.h"

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/chrome/PuzzleWrapper.h"
#include "corvane2/developer/PuzzleMenu.h"
#include "corvane2/developer/PuzzleMenuEntry.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "tessel/core/events/KeyCodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class PuzzleMenuTest : public ::testing::Test {
protected:
    PuzzleMenuTest() { m_env.app()->pushMode(m_pMenu); }

    // The launcher's buttons in the order they were added: the table's.
    std::vector<Orn::SmartPtr<Button>> buttons()
    {
        std::vector<Orn::SmartPtr<Button>> result;
        for (Orn::SmartPtr<Sprite>& pSprite : m_pMenu->getSprites())
            if (Orn::SmartPtr<Button> pButton = pSprite.dynamicCast<Button>())
                result.push_back(pButton);
        return result;
    }
    Orn::SmartPtr<Button> buttonOf(int nId)
    {
        for (Orn::SmartPtr<Button>& pButton : buttons())
            if (pButton->getId() == nId)
                return pButton;
        return Orn::SmartPtr<Button>();
    }
    // Every archive the demo data tool wrote, and the maze's music.
    void addDemoData() { demopuzzles::addDemoData(m_env); }
    GameMode* top() { return m_env.app()->getTopMode(); }
    // The puzzle a click on the button pushed (the screen right above the
    // launcher: a wrapper has its own puzzles above it), or null.
    PuzzleMode* open(int nId)
    {
        m_env.clickButton(buttonOf(nId));
        GameApp* pApp = m_env.app();
        for (int i = 1; i < pApp->getModeCount(); ++i)
            if (pApp->getMode(i) == m_pMenu)
                return dynamic_cast<PuzzleMode*>(pApp->getMode(i - 1));
        return nullptr;
    }

    PuzzleEnv m_env;
    PuzzleMenu* m_pMenu = new PuzzleMenu();
};

} // namespace

TEST_F(PuzzleMenuTest, TheTableBecomesFourColumnsOfButtonsOnThePageEachStartingAWordTheGameRegisters)
{
    std::vector<Orn::SmartPtr<Button>> all = buttons();
    ASSERT_EQ(all.size(), 56u);
    std::set<int> ids;
    for (int i = 0; i < PUZZLE_MENU_ENTRY_COUNT; ++i) {
        const PuzzleMenuEntry& entry = g_aPuzzleMenuEntries[i];
        SCOPED_TRACE(entry.m_sLabel.getBuffer());
        EXPECT_EQ(all[i]->getText(), entry.m_sLabel);
        EXPECT_EQ(all[i]->getId(), entry.m_nId);
        // Four columns of fourteen rows, plates of one width with gaps
        // between the columns, all on the page.
        EXPECT_EQ(all[i]->getX(), 5 + 200 * (i % 4));
        EXPECT_EQ(all[i]->getY(), 5 + 40 * (i / 4));
        EXPECT_EQ(all[i]->getFaceWidth(), 190);
        const PuzzleMenu::Row* pRow = PuzzleMenu::findRow(entry.m_nId);
        ASSERT_TRUE(pRow) << "every button has its row";
        // The row's engine word is one the game's puzzle factory knows.
        EXPECT_TRUE(m_pMenu->getPuzzles().hasFactory(pRow->pszEngine)) << pRow->pszEngine;
        EXPECT_EQ(all[i]->isEnabled(), m_pMenu->getPuzzles().hasFactory(pRow->pszEngine));
        ids.insert(entry.m_nId);
    }
    EXPECT_EQ(ids.size(), 56u);
    EXPECT_EQ(std::string(all[55]->getText().getBuffer()), "C16: Maze 2");
    EXPECT_EQ(all[55]->getX(), 605);
    EXPECT_EQ(all[55]->getY(), 525);
    EXPECT_FALSE(PuzzleMenu::findRow(1057));
}

TEST_F(PuzzleMenuTest, EveryButtonOpensItsDemoNamedAfterItsScriptAndSkippingReturnsToTheLauncher)
{
    addDemoData();
    int nOpened = 0;
    for (const PuzzleMenuEntry& entry : g_aPuzzleMenuEntries) {
        const PuzzleMenu::Row* pRow = PuzzleMenu::findRow(entry.m_nId);
        SCOPED_TRACE(entry.m_sLabel.getBuffer());
        PuzzleMode* pPuzzle = open(entry.m_nId);
        ASSERT_TRUE(pPuzzle);
        ++nOpened;
        EXPECT_EQ(std::string(pPuzzle->getBaseName().getBuffer()), pRow->pszName);
        // Named after its script (no text of that key: the key itself),
        // but for the script generator, which keeps no name.
        EXPECT_EQ(std::string(pPuzzle->getName().getBuffer()), pRow->bNamedAfterScript ? pRow->apszScripts[0] : "");
        EXPECT_TRUE(pPuzzle->getBackground() || !pRow->bNamedAfterScript);
        // The game's chrome unless the row has a customiser of its own.
        EXPECT_TRUE(pRow->fnCustomizer || dynamic_cast<CVPuzzleModeCustomizer*>(pPuzzle->getCustomizer()));
        m_env.runFor(200);
        // Compared as a mode: the puzzle is deleted once it has ended.
        GameMode* const pMode = pPuzzle;
        ASSERT_TRUE(top() == pMode || dynamic_cast<PuzzleWrapper*>(pPuzzle));
        ASSERT_TRUE(pPuzzle->getCustomizer()->getSkipButton());
        pPuzzle->getCustomizer()->setSkipEnabled(true);
        // The wrapper's own puzzles stand above it and take every click, so
        // its skip is posted as its button would post it.
        if (dynamic_cast<PuzzleWrapper*>(pPuzzle))
            pPuzzle->onCallback(PuzzleMode::CB_SKIP, nullptr);
        else
            m_env.clickButton(pPuzzle->getCustomizer()->getSkipButton());
        // An ending the player clicks through waits for its clicks, after a
        // skip too.
        ASSERT_GE(m_env.runUntil(
                      [&] {
                          int x = 0, y = 0;
                          Orn::SmartPtr<Sprite> pTarget;
                          if (top() == pMode && (pTarget = endingClickTarget(pPuzzle->getCustomizer()))
                              && opaquePointOf(pTarget, &x, &y))
                              m_env.click(x, y);
                          return top() == m_pMenu;
                      },
                      8000),
            0)
            << "back at the launcher";
    }
    EXPECT_EQ(nOpened, 56);
}

TEST_F(PuzzleMenuTest, RowsSharingAPuzzleNameReadTheirOwnScriptsAndDifferencesIsAJigsaw)
{
    addDemoData();
    const struct {
        int nId;
        const char* pszName;
        const char* pszScript;
    } kCases[] = {
        { 1011, "c04_s02_jigsaw", "c04_jigsaw.txt" },
        { 1014, "c04_s02_jigsaw", "c05_jigsaw.txt" },
        { 1055, "c16_maze", "c16_maze.txt" },
        { 1056, "c16_maze", "c16_maze_2.txt" },
        { 1012, "c05_s02_differences", "c05_s02_diff.txt" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nId);
        PuzzleMode* pPuzzle = open(c.nId);
        ASSERT_TRUE(pPuzzle);
        EXPECT_EQ(std::string(pPuzzle->getBaseName().getBuffer()), c.pszName);
        EXPECT_EQ(std::string(pPuzzle->getName().getBuffer()), c.pszScript);
        if (c.nId == 1012) {
            EXPECT_TRUE(dynamic_cast<PuzzleJigsaw*>(pPuzzle));
        }
        pPuzzle->endMode();
        m_env.runFor(1);
    }
}

TEST_F(PuzzleMenuTest, ReportsStartNothingALaterPuzzleLeavesAndEscClosesWithoutTakingTheKey)
{
    addDemoData();
    PuzzleMode* pPuzzle = open(1016);
    ASSERT_TRUE(pPuzzle);
    for (int nId : { 501, 503, 504, 505, 506, 1000, 1057 })
        m_pMenu->onCallback(nId, static_cast<SuspendableMode*>(pPuzzle));
    EXPECT_EQ(top(), pPuzzle);
    // Nothing could resume it: left for later, it leaves.
    m_pMenu->onCallback(PuzzleMode::CB_SOLVE_LATER, static_cast<SuspendableMode*>(pPuzzle));
    m_env.runFor(1);
    EXPECT_EQ(top(), m_pMenu);

    EXPECT_FALSE(m_pMenu->onKeyUp(KeyEscape, 0));
    m_env.runFor(1);
    EXPECT_EQ(top(), m_env.m_pOwner);
}

TEST_F(PuzzleMenuTest, EveryBuiltPuzzleHasAHelpTextForTheChromesHelpColumn)
{
    addDemoData();
    m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/lang_en.dat");
    m_env.app()->loadStringTable("messages.txt");
    for (const PuzzleMenu::Row& row : PuzzleMenu::s_aRows) {
        if (!m_pMenu->getPuzzles().hasFactory(row.pszEngine) || !row.bNamedAfterScript)
            continue;
        // The chrome looks the text up under the puzzle's name; a key shown
        // as it stands is a text missing.
        const std::string sKey = std::string("HT_") + m_pMenu->getString(row.apszScripts[0]);
        EXPECT_NE(std::string(m_pMenu->getString(sKey.c_str())), sKey) << "id " << row.nId;
    }
}

TEST_F(PuzzleMenuTest, UnderAnOpenPuzzleOnlyTheBlackPageShowsAndTheButtonsComeBackWhenItEnds)
{
    addDemoData();
    // The spot-the-differences demo leaves screen free around its picture;
    // a wrapper has puzzles of its own above it.
    for (int nId : { 1054, 1040, 1016 }) {
        SCOPED_TRACE(nId);
        PuzzleMode* pPuzzle = open(nId);
        ASSERT_TRUE(pPuzzle);
        m_env.runFor(50);
        int nPages = 0;
        for (Orn::SmartPtr<Sprite>& pSprite : m_pMenu->getSprites()) {
            if (pSprite.dynamicCast<Button>()) {
                EXPECT_FALSE(pSprite->isVisible()) << "no caption under the puzzle";
            } else if (pSprite->isVisible()) {
                ++nPages;
            }
        }
        EXPECT_EQ(nPages, 1) << "the black page stays";
        // Closed, whichever way it leaves, the launcher is whole again.
        for (int i = 0; i < 5 && top() != m_pMenu; ++i) {
            top()->endMode();
            m_env.runFor(1);
        }
        ASSERT_EQ(top(), m_pMenu);
        for (Orn::SmartPtr<Button>& pButton : buttons())
            EXPECT_TRUE(pButton->isVisible()) << pButton->getText().getBuffer();
    }
}
