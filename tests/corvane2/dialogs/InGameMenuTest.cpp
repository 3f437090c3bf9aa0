// The game's pause menu: its board and three buttons whatever the mask, Esc
// and Continue closing it, Options reported with the menu left open under
// what the owner opens, Save closing it and storing every profile after the
// owner recorded the player's place, and the screens below standing still
// (the case clock with them) while it is open.
#include "ChromeTestSupport.h"

#include "corvane2/dialogs/CVInGameMenu.h"
#include "hoframework/scenes/profiles/ProfileManager.h"
#include "tessel/core/events/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

// The owner records the player's place when it hears Save, as a play
// screen does.
class SavingScreen : public ChromeScreen {
public:
    void onCallback(int nId, void* pData) override
    {
        ChromeScreen::onCallback(nId, pData);
        if (nId == CVInGameMenu::ID_SAVE)
            g_pProfile->m_nCaseScore = 4321;
    }
};

class PauseMenu : public ChromeTest {
protected:
    PauseMenu()
    {
        for (const char* pszButton : { "continue", "options", "save" })
            for (const char* pszState : { "normal", "pressed", "high" })
                addPicture((std::string("igm_btn_") + pszButton + "_" + pszState).c_str(), 120, 30);
        app()->pushMode(m_pOwner);
    }
    CVInGameMenu* open(int nMask = 0)
    {
        CVInGameMenu* pMenu = new CVInGameMenu(m_pOwner, "", nMask);
        app()->pushMode(pMenu);
        frame();
        return pMenu;
    }
    bool onStack(GameMode* pMode)
    {
        for (int i = 0; i < app()->getModeCount(); ++i)
            if (app()->getMode(i) == pMode)
                return true;
        return false;
    }
    // The menu's button whose picture is of that button.
    Orn::SmartPtr<Button> button(CVInGameMenu* pMenu, const std::string& sName)
    {
        for (Orn::SmartPtr<Button>& pButton : buttonsOf(pMenu))
            if (imageOf(pButton.get()) == "igm_btn_" + sName + "_normal")
                return pButton;
        ADD_FAILURE() << "no button " << sName;
        return Orn::SmartPtr<Button>();
    }

    SavingScreen* m_pOwner = new SavingScreen();
};

} // namespace

TEST_F(PauseMenu, ShowsItsBoardAndThreeButtonsWhateverTheMask)
{
    for (int nMask : { 0, 2, 7 }) {
        CVInGameMenu* pMenu = open(nMask);
        std::vector<std::string> places;
        for (Orn::SmartPtr<Button>& pButton : buttonsOf(pMenu))
            places.push_back(
                imageOf(pButton.get()) + " " + std::to_string(pButton->getX()) + "," + std::to_string(pButton->getY()));
        EXPECT_EQ(places,
            (std::vector<std::string> { "igm_btn_continue_normal 396,272", "igm_btn_options_normal 396,317",
                "igm_btn_save_normal 396,362" }))
            << nMask;
        EXPECT_TRUE(labelsOf(pMenu).empty());
        key(KeyEscape);
        EXPECT_FALSE(onStack(pMenu)) << nMask;
    }
    EXPECT_TRUE(m_pOwner->m_heard.empty());
}

TEST_F(PauseMenu, ContinueClosesAndOptionsLeavesTheMenuUnderWhatTheOwnerOpens)
{
    CVInGameMenu* pMenu = open();
    clickOn(button(pMenu, "options").get());
    EXPECT_EQ(m_pOwner->m_heard, (std::vector<int> { 50000 }));
    EXPECT_EQ(app()->getTopMode(), pMenu);
    // What the owner opens over the menu; closing it returns to the menu.
    GameMode* pOptions = new BackScreen();
    app()->pushMode(pOptions);
    frame();
    pOptions->endMode();
    frame();
    EXPECT_EQ(app()->getTopMode(), pMenu);

    clickOn(button(pMenu, "continue").get());
    EXPECT_FALSE(onStack(pMenu));
    EXPECT_EQ(m_pOwner->m_heard, (std::vector<int> { 50000 }));
}

TEST_F(PauseMenu, SaveClosesTheMenuAndStoresTheProfilesWithWhatTheOwnerRecorded)
{
    CVInGameMenu* pMenu = open();
    clickOn(button(pMenu, "save").get());
    EXPECT_FALSE(onStack(pMenu));
    EXPECT_EQ(m_pOwner->m_heard, (std::vector<int> { 50003 }));

    // The settings file on disk holds the player as the owner left her.
    Orn::Hash<Orn::String, Orn::String> stored = fileTable();
    ASSERT_TRUE(stored.hasKey(ProfileManager::SETTING_KEY));
    player().m_nCaseScore = 0;
    app()->setConfig(ProfileManager::SETTING_KEY, stored.get(ProfileManager::SETTING_KEY).getBuffer());
    m_manager.load();
    g_pProfile = m_manager.getGameProfile("Anna");
    EXPECT_EQ(player().m_nCaseScore, 4321);
}

TEST_F(PauseMenu, TheScreensBelowAndTheirClockStandStillWhileItIsOpen)
{
    player().m_fCaseTimeLeft = 100.0f;
    m_pOwner->m_pClock = new ClockManager(m_pOwner, true);
    runFor(1000);
    EXPECT_NEAR(player().m_fCaseTimeLeft, 99.0f, 0.05f);
    CVInGameMenu* pMenu = open();
    const float fPaused = player().m_fCaseTimeLeft;
    runFor(2000);
    EXPECT_FLOAT_EQ(player().m_fCaseTimeLeft, fPaused);
    clickOn(button(pMenu, "continue").get());
    runFor(1000);
    EXPECT_NEAR(player().m_fCaseTimeLeft, fPaused - 1.0f, 0.05f);
}
