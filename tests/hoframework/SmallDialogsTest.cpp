// The pause menu, the quit confirmation, the paused notice and the start-
// again question, driven through real frames: the buttons each shows, what
// its target hears and when, its keys, and the quit request it answers.
#include "DialogTestSupport.h"

#include "hoframework/scenes/dialogs/ExitConfirmMode.h"
#include "hoframework/scenes/dialogs/GamePausedDlg.h"
#include "hoframework/scenes/dialogs/InGameMenu.h"
#include "hoframework/scenes/dialogs/StartAgainDlg.h"
#include "tessel/core/events/KeyCodes.h"

#include <cstdlib>
#include <set>

using Orn::SmartPtr;
typedef std::vector<std::string> Texts;

namespace {

const int kKeySpace = 32;
const int kKeypadEnter = 271;

// A subclass's extra buttons, as the game adds them.
class MenuWithExtras : public InGameMenu {
public:
    MenuWithExtras(ICallbackTarget* pTarget) : InGameMenu(pTarget, nullptr, 0) {}
    void onEnter() override
    {
        InGameMenu::onEnter();
        for (int nId : { ID_EXTRA1, ID_EXTRA2 }) {
            SmartPtr<Button> pButton(new Button(nId == ID_EXTRA1 ? "Save" : "Map", nId));
            addControl(pButton);
            getTable()->addRow();
            getTable()->addLayer(pButton, 36);
        }
    }
};

} // namespace

class SmallDialogs : public DialogTest {
protected:
    SmallDialogs() { app()->pushMode(m_pScreen); }

    // Pushes the dialog, has the target watch it and lets a frame pass.
    template <class T> T* open(T* pDialog)
    {
        m_target.m_pDialog = pDialog;
        app()->pushMode(pDialog);
        frame();
        return pDialog;
    }

    BackScreen* m_pScreen = new BackScreen();
    HeardTarget m_target;
};

TEST_F(SmallDialogs, MenuButtonsFollowTheFlags)
{
    const struct {
        int nFlags;
        Texts captions;
    } cases[] = {
        { 0, { "IGM_Options", "IGM_Instructions", "IGM_Quit", "IGM_Continue" } },
        { 2, { "IGM_Options", "IGM_Quit", "IGM_Continue" } },
        { 7, { "IGM_Restart", "IGM_Quit", "IGM_Continue" } },
        { 4, { "IGM_Restart", "IGM_Options", "IGM_Instructions", "IGM_Quit", "IGM_Continue" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nFlags);
        InGameMenu* pMenu = open(new InGameMenu(&m_target, nullptr, c.nFlags));
        EXPECT_EQ(captionsOf(pMenu), c.captions);
        EXPECT_EQ(labelsOf(pMenu), Texts { "IGM_Title" });
        key(KeyEscape);
        ASSERT_EQ(app()->getTopMode(), m_pScreen);
    }
    // The extra line is shown as it stands, under the title.
    addStrings("IGM_Title Paused\n");
    InGameMenu* pMenu = open(new InGameMenu(&m_target, "100% of %s done", 2));
    EXPECT_EQ(labelsOf(pMenu), (Texts { "Paused", "100% of %s done" }));
}

TEST_F(SmallDialogs, MenuTellsItsTargetBeforeOrAfterClosing)
{
    const struct {
        const char* pszButton;
        std::vector<int> heard;
        bool bStaysOpen;
    } cases[] = {
        { "IGM_Options", { InGameMenu::ID_OPTIONS }, true },
        { "IGM_Instructions", { InGameMenu::ID_INSTRUCTIONS }, true },
        { "IGM_Restart", { InGameMenu::ID_RESTART }, false },
        { "IGM_Quit", { InGameMenu::ID_QUIT }, false },
        { "IGM_Continue", {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszButton);
        m_target = HeardTarget();
        InGameMenu* pMenu = open(new InGameMenu(&m_target, nullptr, InGameMenu::SHOW_RESTART));
        clickOn(buttonOf(pMenu, c.pszButton));
        EXPECT_EQ(m_target.m_ids, c.heard);
        // Whoever heard, heard it while the menu was (or no longer was) on top.
        for (bool bOnTop : m_target.m_dialogOnTop)
            EXPECT_EQ(bOnTop, c.bStaysOpen);
        EXPECT_EQ(app()->getTopMode() == pMenu, c.bStaysOpen);
        if (c.bStaysOpen)
            key(KeyEscape);
        ASSERT_EQ(app()->getTopMode(), m_pScreen);
    }

    // A subclass's own ids reach the target and leave the menu open; other
    // keys than Escape are not the menu's.
    m_target = HeardTarget();
    MenuWithExtras* pMenu = open(new MenuWithExtras(&m_target));
    clickOn(buttonOf(pMenu, "Save"));
    clickOn(buttonOf(pMenu, "Map"));
    EXPECT_EQ(m_target.m_ids, (std::vector<int> { InGameMenu::ID_EXTRA1, InGameMenu::ID_EXTRA2 }));
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), pMenu);
    // The cut-scene's menu may have nobody to tell.
    clickOn(buttonOf(pMenu, "IGM_Options"));
    open(new InGameMenu(nullptr, nullptr, 4));
    clickOn(buttonOf(app()->getTopMode(), "IGM_Quit"));
    EXPECT_EQ(app()->getTopMode(), pMenu);
}

TEST_F(SmallDialogs, ExitConfirmationAsksOneOfItsQueriesAndConfirmsByKey)
{
    addStrings("ECD_QueryExit0 Leave already?\nECD_QueryExit1 Quit the case?\nECD_QueryExit2 Done for today?\n"
               "yes Yes\nno No\n");
    std::set<std::string> asked;
    for (unsigned nSeed = 1; nSeed <= 40; ++nSeed) {
        std::srand(nSeed);
        ExitConfirmMode* pDialog = open(new ExitConfirmMode(3));
        Texts labels = labelsOf(pDialog);
        ASSERT_EQ(labels.size(), 1u);
        asked.insert(labels[0]);
        EXPECT_EQ(captionsOf(pDialog), (Texts { "yes", "no" }));
        clickOn(buttonOf(pDialog, "no"));
        ASSERT_EQ(app()->getTopMode(), m_pScreen);
    }
    EXPECT_EQ(asked, (std::set<std::string> { "Leave already?", "Quit the case?", "Done for today?" }));

    // No query texts: only the buttons, and nothing is divided by zero.
    ExitConfirmMode* pBare = open(new ExitConfirmMode(0));
    EXPECT_TRUE(labelsOf(pBare).empty());
    EXPECT_EQ(captionsOf(pBare), (Texts { "yes", "no" }));

    // Return, Space and keypad Enter confirm: the program quits with code 0
    // (the 42 set first must be overwritten); Escape is left alone.
    for (int nKey : { static_cast<int>(KeyReturn), kKeySpace, kKeypadEnter }) {
        SCOPED_TRACE(nKey);
        app()->quit(42);
        EXPECT_FALSE(app()->keyDown(KeyEscape, 0));
        EXPECT_EQ(app()->getExitCode(), 42);
        EXPECT_TRUE(app()->keyDown(nKey, 0));
        EXPECT_EQ(app()->getExitCode(), 0);
    }
    EXPECT_EQ(app()->getTopMode(), pBare);
}

TEST_F(SmallDialogs, ExitConfirmationNoAsksAgainOnTheNextCloseRequest)
{
    app()->setQuitConfirm(true);
    app()->onCloseRequest();
    app()->onCloseRequest();
    frame();
    ASSERT_EQ(app()->m_nConfirms, 1) << "one confirmation for repeated requests";
    ExitConfirmMode* pDialog = top<ExitConfirmMode>();
    ASSERT_TRUE(pDialog);
    clickOn(buttonOf(pDialog, "no"));
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
    app()->onCloseRequest();
    frame();
    EXPECT_EQ(app()->m_nConfirms, 2);
    ASSERT_TRUE(top<ExitConfirmMode>());

    // With a next mode, yes shows it over the confirmation instead of
    // quitting; no deletes it unshown.
    app()->quit(42);
    BackScreen* pNext = new BackScreen();
    top<ExitConfirmMode>()->setNextMode(pNext);
    ExitConfirmMode* pAsking = top<ExitConfirmMode>();
    clickOn(buttonOf(pAsking, "yes"));
    EXPECT_EQ(app()->getTopMode(), pNext);
    EXPECT_EQ(app()->getMode(1), pAsking);
    EXPECT_EQ(app()->getExitCode(), 42);
}

TEST_F(SmallDialogs, PausedNoticeClosesOnlyAsItWasTold)
{
    m_factory.addPicture("separator", 30, 2, false, std::vector<Color>(60, Color(90, 90, 90, 255)));
    addStrings("GPD_Title Paused\nGPD_Text Press a key\n");
    GamePausedDlg* pDialog = open(new GamePausedDlg("  ", false, true));
    EXPECT_EQ(labelsOf(pDialog), (Texts { "Paused", "Press a key" })) << "a blank line is left out";
    EXPECT_FALSE(app()->keyDown('a', 0));
    EXPECT_EQ(app()->getTopMode(), pDialog);
    click(5, 5, 4);
    EXPECT_EQ(app()->getTopMode(), m_pScreen);

    pDialog = open(new GamePausedDlg(" Take a break ", true, false));
    EXPECT_EQ(labelsOf(pDialog), (Texts { "Paused", " Take a break ", "Press a key" }));
    click(5, 5);
    EXPECT_EQ(app()->getTopMode(), pDialog);
    key('x', 'x');
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
}

TEST_F(SmallDialogs, StartAgainAnswersWithTheIdsItWasGiven)
{
    addStrings("SAD_MainText Start the case again?\nSAD_ButtonStyle ListboxItem\n");
    const struct {
        const char* pszHow;
        int nHeard;
    } cases[] = { { "SAD_Cancel", 10 }, { "SAD_StartNew", 11 }, { "SAD_Continue", 12 }, { "escape", 10 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszHow);
        m_target = HeardTarget();
        StartAgainDlg* pDialog = open(new StartAgainDlg(&m_target, 10, 11, 12, "Case 3"));
        EXPECT_EQ(captionsOf(pDialog), (Texts { "SAD_Continue", "SAD_StartNew", "SAD_Cancel" }));
        for (SmartPtr<Button>& pButton : buttonsOf(pDialog))
            EXPECT_EQ(std::string(pButton->getStyle().getBuffer()), "listboxitem");
        EXPECT_EQ(labelsOf(pDialog), (Texts { "SAD_Title", "Start the case again?", "Case 3" }));
        if (std::string(c.pszHow) == "escape")
            EXPECT_FALSE(app()->keyDown(KeyEscape, 0)) << "answered, yet not consumed";
        else
            clickOn(buttonOf(pDialog, c.pszHow));
        EXPECT_EQ(m_target.m_ids, std::vector<int> { c.nHeard });
        EXPECT_EQ(m_target.m_dialogOnTop, std::vector<bool> { false });
        ASSERT_EQ(app()->getTopMode(), m_pScreen);
    }
}
