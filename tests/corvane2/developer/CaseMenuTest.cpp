// The developer scene menu: its table and page of buttons, which scene a
// button opens, a scene's stored state kept when it opens again and dropped
// only after the question when another scene comes between, and Esc.
#include "GameTestSupport.h"

#include "corvane2/developer/CaseMenu.h"
#include "corvane2/player/CorvaneSceneData.h"
#include "hoframework/scenes/dialogs/StartAgainDlg.h"
#include "tessel/core/events/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the scenes it opens instead of building them.
class RecordingCaseMenu : public CaseMenu {
public:
    void openScene(const CaseMenuEntry& entry) override
    {
        m_opened.push_back(std::string(entry.m_pszScene) + (entry.m_nKind == KIND_COMPARE ? " compare" : " evidence"));
    }
    std::vector<std::string> m_opened;
};

class CaseMenuTest : public GameTest {
protected:
    CaseMenuTest()
    {
        g_pPM = &m_manager;
        g_pProfile = static_cast<CorvaneProfile*>(m_manager.createProfile("Anna"));
        app()->pushMode(new BackScreen());
        app()->pushMode(m_pMenu);
        frame();
    }
    void storeState(const char* pszScene) { g_pProfile->m_hSceneData.set(pszScene, new CorvaneSceneData()); }
    bool hasState(const char* pszScene) { return g_pProfile->m_hSceneData.hasKey(pszScene); }
    // The question's answer, as its button reports it.
    void answer(int nId)
    {
        StartAgainDlg* pAsk = top<StartAgainDlg>();
        ASSERT_TRUE(pAsk);
        pAsk->onCallback(nId == CaseMenu::ID_ASK_CANCEL ? StartAgainDlg::ID_CANCEL
                : nId == CaseMenu::ID_ASK_START_NEW     ? StartAgainDlg::ID_START_NEW
                                                        : StartAgainDlg::ID_CONTINUE,
            nullptr);
        frame();
    }

    CorvaneProfileManager m_manager;
    RecordingCaseMenu* m_pMenu = new RecordingCaseMenu();
};

} // namespace

TEST_F(CaseMenuTest, ButtonsOpenTheirScenesFromAPageOfFourColumns)
{
    const struct {
        int nId;
        const char* pszLabel;
        const char* pszOpened;
        int x, y;
    } kCases[] = {
        { 100, "C01 S01", "c01_s01 evidence", 0, 0 },
        { 101, "C01 S02", "c01_s02 compare", 200, 0 },
        { 105, "C03 S02", "c03_s02 compare", 200, 35 },
        { 143, "C16 S02", "c16_s02 evidence", 600, 350 },
        { 147, "C16 S06", "c16_s06 evidence", 600, 385 },
    };
    std::vector<Orn::SmartPtr<Button>> buttons = buttonsOf(m_pMenu);
    ASSERT_EQ(buttons.size(), 48u);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszLabel);
        Orn::SmartPtr<Button> pButton = buttonOf(m_pMenu, c.pszLabel);
        ASSERT_TRUE(pButton);
        EXPECT_EQ(pButton->getBounds().getLeft(), c.x);
        EXPECT_EQ(pButton->getBounds().getTop(), c.y);
        m_pMenu->m_opened.clear();
        clickOn(pButton.get());
        EXPECT_EQ(m_pMenu->m_opened, std::vector<std::string> { c.pszOpened });
    }
}

TEST_F(CaseMenuTest, AStoredStateIsKeptForTheSameSceneAndDroppedOnlyWhenAskedFor)
{
    storeState("c01_s01");
    storeState("c01_s02");
    // The first choice of a scene with a stored state asks; continuing
    // keeps the state.
    m_pMenu->onCallback(100, nullptr);
    answer(CaseMenu::ID_ASK_CONTINUE);
    EXPECT_TRUE(hasState("c01_s01"));
    // The same scene again opens at once, keeping the state.
    m_pMenu->onCallback(100, nullptr);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_TRUE(hasState("c01_s01"));
    EXPECT_EQ(m_pMenu->m_opened.size(), 2u);

    // Another scene: cancelled, nothing opens and nothing goes.
    m_pMenu->onCallback(101, nullptr);
    answer(CaseMenu::ID_ASK_CANCEL);
    EXPECT_EQ(m_pMenu->m_opened.size(), 2u);
    EXPECT_TRUE(hasState("c01_s02"));
    EXPECT_EQ(m_pMenu->getLastScene(), Orn::String("c01_s01"));
    // Started new: its state goes, the other scene's stays.
    m_pMenu->onCallback(101, nullptr);
    answer(CaseMenu::ID_ASK_START_NEW);
    EXPECT_FALSE(hasState("c01_s02"));
    EXPECT_TRUE(hasState("c01_s01"));
    EXPECT_EQ(m_pMenu->m_opened.back(), "c01_s02 compare");

    // A scene without a stored state opens without asking.
    m_pMenu->onCallback(147, nullptr);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(m_pMenu->m_opened.back(), "c16_s06 evidence");
}

TEST_F(CaseMenuTest, EscClosesThePageButIsNotTaken)
{
    EXPECT_FALSE(m_pMenu->onKeyUp(KeyEscape, 0));
    frame();
    EXPECT_NE(app()->getTopMode(), static_cast<GameMode*>(m_pMenu));
}
