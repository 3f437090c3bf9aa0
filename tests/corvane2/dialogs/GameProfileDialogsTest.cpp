// The game's player dialogs driven by key and mouse events through the mode
// stack: the list's rows, scroll arrows, wheel and draggable thumb, the ten
// player limit, deletion with the name shown as typed, creation with the
// name rule and the two options, the first run's dialog and long accented
// names kept across a save and reload.
#include "GameTestSupport.h"

#include "corvane2/dialogs/CVCreateProfileDialog.h"
#include "corvane2/dialogs/CVDeleteProfileDialog.h"
#include "corvane2/dialogs/CVPM.h"
#include "corvane2/dialogs/CVSelectProfileDialog.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/EditBox.h"
#include "tessel/ui/widgets/ToggleButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orn::SmartPtr;
typedef std::vector<std::string> Texts;

namespace {

const int kWheelDown = 16;

// The main menu as far as players go: it checks the current player
// whenever it is on top.
class ProfileCheckingMenu : public GameMode {
public:
    explicit ProfileCheckingMenu(CVPM* pPlayers) : m_pPlayers(pPlayers) {}
    void onActivate() override { m_pPlayers->checkCurrentProfile(); }
    CVPM* m_pPlayers;
};

class GameDialogs : public GameTest {
protected:
    GameDialogs()
    {
        MainMenuProfileManager::resetDamagedSettingsNotice();
        addPlayerDialogResources();
        addPicture("create_corrupted_bg", 460, 500);
        addPicture("delete_bg", 360, 240);
        addButtonFaces("del_btn_delete_", 136, 40);
        addButtonFaces("del_btn_cancel_", 136, 40);
        m_samples.m_names.insert("zoz149");
        // The dialogs' theme with the player list's row style.
        std::string sTheme = "buttonimage normal face\nresizebuttons true\nbuttoncap 2\n"
                             "buttonstyle PlayerListboxItem\nbuttonimage normal rowface\nresizebuttons false\n";
        for (const char* pszFont : { "Theme::Default", "Theme::Button" })
            sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
        addText("game.theme", sTheme);
        app()->setTheme("game.theme");
        g_pPM = &m_manager;
    }

    void addPlayers(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            m_manager.createProfile(("P" + std::to_string(i)).c_str());
    }
    CVSelectProfileDialog* openList()
    {
        if (app()->getModeCount() == 0) {
            app()->pushMode(m_pMenu);
            frame();
        }
        m_players.showSelectProfileDialog();
        frame();
        CVSelectProfileDialog* pList = top<CVSelectProfileDialog>();
        EXPECT_TRUE(pList);
        return pList;
    }
    // The names on the visible rows, the chosen one marked with '*'.
    static Texts shown(GameMode* pMode)
    {
        Texts result;
        for (SmartPtr<Button>& pButton : buttonsOf(pMode)) {
            SmartPtr<ToggleButton> pRow = pButton.dynamicCast<ToggleButton>();
            if (pRow && pRow->isVisible())
                result.push_back(std::string(pRow->isChecked() ? "*" : "") + pRow->getText().getBuffer());
        }
        return result;
    }
    void clickRow(int nRow) { click(280, 154 + 43 * nRow + 5); }
    int thumbY(CVSelectProfileDialog* pList) { return static_cast<int>(pList->getThumb()->getY()); }
    void mouse(int nEvent, int x, int y, int nButton = 1)
    {
        GameApp* pApp = app();
        FakePlatform* pPlatform = m_pPlatform;
        m_pPlatform->queueEvent([pApp, pPlatform, nEvent, x, y, nButton] {
            pPlatform->m_nMouseX = x;
            pPlatform->m_nMouseY = y;
            pApp->mouseMove(x, y, true);
            if (nEvent == 1)
                pApp->mouseDown(nButton, x, y);
            else if (nEvent == 2)
                pApp->mouseUp(nButton, x, y);
        });
        frame();
    }
    void press(int x, int y, int nButton = 1) { mouse(1, x, y, nButton); }
    void release(int x, int y, int nButton = 1) { mouse(2, x, y, nButton); }
    void move(int x, int y) { mouse(0, x, y); }
    // Opens the creation dialog from the list by its New button.
    CVCreateProfileDialog* clickNew()
    {
        click(223 + 45, 444);
        CVCreateProfileDialog* pDialog = top<CVCreateProfileDialog>();
        EXPECT_TRUE(pDialog);
        return pDialog;
    }
    // The option bullet standing at (315, y).
    void clickOption(int y) { click(315 + 12, y + 12); }
    // The player as the settings file on disk holds it.
    CorvaneProfile* stored(CorvaneProfileManager& reloaded, const char* pszName)
    {
        app()->readConfig(configPath().c_str());
        reloaded.load();
        return reloaded.hasProfile(pszName) ? reloaded.getGameProfile(pszName) : nullptr;
    }

    CorvaneProfileManager m_manager;
    CVPM m_players { &m_manager };
    ProfileCheckingMenu* m_pMenu = new ProfileCheckingMenu(&m_players);
};

} // namespace

TEST_F(GameDialogs, TheListShowsSixRowsAndItsThumbStandsForTheFirstRow)
{
    addPlayers(10);
    CVSelectProfileDialog* pList = openList();
    EXPECT_EQ(shown(pList), (Texts { "*P0", "P1", "P2", "P3", "P4", "P5" }));
    EXPECT_EQ(pList->getMaxScrollPosition(), 4);
    EXPECT_EQ(thumbY(pList), 177);
    EXPECT_FALSE(pList->getNewButton()->isEnabled()) << "ten players: no room";

    // The down arrow, then a wheel notch (its release scrolls no further).
    click(560, 395);
    EXPECT_EQ(pList->getScrollPosition(), 1);
    EXPECT_EQ(thumbY(pList), 177 + 190 / 4);
    press(400, 300, kWheelDown);
    release(400, 300, kWheelDown);
    EXPECT_EQ(pList->getScrollPosition(), 2);
    EXPECT_EQ(thumbY(pList), 272);
    EXPECT_EQ(shown(pList), (Texts { "P2", "P3", "P4", "P5", "P6", "P7" }));

    // Dragging the thumb: the list follows, the thumb stays in its travel.
    press(568, 280);
    EXPECT_TRUE(pList->isDragging());
    const struct {
        int y;
        int nThumb;
        int nRow;
    } drags[] = { { 100, 177, 0 }, { 272, 272, 2 }, { 330, 319, 3 }, { 500, 367, 4 }, { 200, 177, 0 } };
    for (const auto& d : drags) {
        move(568, d.y);
        EXPECT_EQ(pList->getScrollPosition(), d.nRow) << d.y;
        EXPECT_EQ(thumbY(pList), d.nThumb) << d.y;
    }
    release(568, 200);
    EXPECT_FALSE(pList->isDragging());
    move(568, 400);
    EXPECT_EQ(pList->getScrollPosition(), 0);

    // A row click chooses, Play makes that player current and saves.
    clickRow(2);
    EXPECT_EQ(shown(pList), (Texts { "P0", "P1", "*P2", "P3", "P4", "P5" }));
    click(321 + 45, 490);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(fileTable().get("CurrentPlayerName"), Orn::String("p2"));
}

TEST_F(GameDialogs, WithFewPlayersTheThumbStaysAtTheTop)
{
    addPlayers(3);
    CVSelectProfileDialog* pList = openList();
    EXPECT_EQ(pList->getMaxScrollPosition(), 0);
    EXPECT_EQ(thumbY(pList), 177);
    EXPECT_TRUE(pList->getNewButton()->isEnabled());
    press(568, 185);
    move(568, 300);
    EXPECT_EQ(pList->getScrollPosition(), 0);
    EXPECT_EQ(thumbY(pList), 177);
    release(568, 300);
    EXPECT_EQ(shown(pList), (Texts { "*P0", "P1", "P2" }));
}

TEST_F(GameDialogs, DeletingOneOfTenMakesRoomAndTheNameShowsAsTyped)
{
    // A name a format or a picture look-up would misread.
    const std::string sOdd = "%s %n case_book_6";
    addPlayers(9);
    m_manager.createProfile(sOdd.c_str());
    app()->setConfig("CurrentPlayerName", Orn::String(sOdd.c_str()).toLower().getBuffer());
    app()->pushMode(m_pMenu);
    frame();
    g_pProfile = m_manager.getGameProfile(sOdd.c_str());
    CVSelectProfileDialog* pList = openList();
    EXPECT_FALSE(pList->getNewButton()->isEnabled());
    EXPECT_EQ(shown(pList).back(), "*" + sOdd);

    // Delete asks first; Esc keeps the player.
    click(323 + 45, 444);
    CVDeleteProfileDialog* pQuestion = top<CVDeleteProfileDialog>();
    ASSERT_TRUE(pQuestion);
    std::vector<std::string> labels = labelsOf(pQuestion);
    ASSERT_EQ(labels, Texts { sOdd });
    for (SmartPtr<Sprite>& pSprite : pQuestion->getSprites()) {
        SmartPtr<Label> pName = pSprite.dynamicCast<Label>();
        if (pName) {
            EXPECT_EQ(pName->getX(), 400 - pName->getWidth() / 2);
            EXPECT_EQ(pName->getY(), 292);
        }
    }
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), pList);
    EXPECT_EQ(m_manager.getProfileCount(), 10);

    // Confirmed: the player goes, the current player pointer with it, and
    // New is back.
    click(323 + 45, 444);
    click(257 + 68, 365);
    EXPECT_EQ(app()->getTopMode(), pList);
    EXPECT_EQ(m_manager.getProfileCount(), 9);
    EXPECT_FALSE(m_manager.hasProfile(sOdd.c_str()));
    EXPECT_EQ(g_pProfile, nullptr);
    EXPECT_TRUE(pList->getNewButton()->isEnabled());
    EXPECT_EQ(shown(pList).back(), "*P8");
}

TEST_F(GameDialogs, ANewPlayerKeepsTheNameRuleAndTheChosenOptions)
{
    m_manager.createProfile("Anna");
    openList();
    // Refused names leave OK disabled; without "CPD_MaxNameLength" a name
    // holds nine characters.
    const struct {
        const char32_t* pszTyped;
        const char* pszKept;
    } refused[] = { { U"   ", "   " }, { U"ANNA", "ANNA" }, { U" anna ", " anna " }, { U"!?-.", "!?-." } };
    for (const auto& r : refused) {
        CVCreateProfileDialog* pDialog = clickNew();
        type(r.pszTyped);
        EXPECT_EQ(std::string(pDialog->getEditBox()->getText().getBuffer()), r.pszKept);
        EXPECT_FALSE(pDialog->getOkButton()->isEnabled()) << r.pszKept;
        key(KeyReturn);
        EXPECT_EQ(app()->getTopMode(), pDialog);
        key(KeyEscape);
        EXPECT_TRUE(top<CVSelectProfileDialog>());
    }
    EXPECT_EQ(m_manager.getProfileCount(), 1);

    // Untouched options: relaxed play, suspects into the bar.
    CVCreateProfileDialog* pDialog = clickNew();
    EXPECT_TRUE(m_pLog->has("audio.playSample(zoz149,0,-1)"));
    EXPECT_TRUE(pDialog->getEditBox()->hasFocus());
    type(U"Maximilian");
    EXPECT_EQ(std::string(pDialog->getEditBox()->getText().getBuffer()), "Maximilia");
    click(266 + 56, 470);
    EXPECT_TRUE(top<CVSelectProfileDialog>());
    EXPECT_EQ(shown(top<CVSelectProfileDialog>()), (Texts { "Anna", "*Maximilia" }));
    CorvaneProfileManager reloaded;
    CorvaneProfile* pMax = stored(reloaded, "maximilia");
    ASSERT_TRUE(pMax);
    EXPECT_FALSE(pMax->m_bTimedPlay);
    EXPECT_EQ(pMax->m_nPlayStyle, 1);

    // Chosen options: timed play, the blinking suspects button; each group
    // keeps one choice.
    pDialog = clickNew();
    type(U"Zo\u00e9");
    clickOption(244);
    clickOption(409);
    clickOption(367);
    clickOption(409);
    EXPECT_TRUE(pDialog->isTimedPlay());
    EXPECT_EQ(pDialog->getPlayStyle(), 2);
    key(KeyReturn);
    CorvaneProfileManager reloaded2;
    CorvaneProfile* pZoe = stored(reloaded2, "zo\xc3\xa9");
    ASSERT_TRUE(pZoe);
    EXPECT_TRUE(pZoe->m_bTimedPlay);
    EXPECT_EQ(pZoe->m_nPlayStyle, 2);
    EXPECT_EQ(std::string(pZoe->getName().getBuffer()), "Zo\xc3\xa9");
}

TEST_F(GameDialogs, TheFirstRunAsksForANameThatCanBeLongAndAccented)
{
    // A settings file that is not one: the first dialog says so.
    writeFile(configPath(), "not a settings file");
    app()->loadConfig();
    addStrings("CPD_MaxNameLength 20\n");
    app()->pushMode(m_pMenu);
    frame();
    CVCreateProfileDialog* pDialog = top<CVCreateProfileDialog>();
    ASSERT_TRUE(pDialog);
    EXPECT_FALSE(pDialog->canCancel());
    EXPECT_TRUE(m_pLog->has("audio.playSample(zoz149,0,-1)"));
    bool bDamagedPicture = false;
    for (SmartPtr<Sprite>& pSprite : pDialog->getSprites())
        bDamagedPicture = bDamagedPicture || pSprite->getImage() == app()->getImage("create_corrupted_bg");
    EXPECT_TRUE(bDamagedPicture);
    // OK alone, greyed out for the empty name; no Cancel.
    SmartPtr<Button> pOk = pDialog->getOkButton();
    EXPECT_EQ(pOk->getX(), 326);
    EXPECT_EQ(pOk->getImage(), app()->getImage("cpd_btn_ok_greyedout"));
    for (SmartPtr<Sprite>& pSprite : pDialog->getSprites())
        EXPECT_NE(pSprite->getImage(), app()->getImage("cpd_btn_cancel_normal"));
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), pDialog);

    // Twenty characters are taken, the twenty-first is not.
    const std::string sName = "Zo\xc3\xa9 \xc3\x89lan-Marchetti J";
    type(U"Zo\u00e9 \u00c9lan-Marchetti Jr");
    EXPECT_EQ(std::string(pDialog->getEditBox()->getText().getBuffer()), sName);
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(m_players.getCurrentName(), ProfileManager::makeKey(sName.c_str()));

    CorvaneProfileManager reloaded;
    CorvaneProfile* pStored = stored(reloaded, sName.c_str());
    ASSERT_TRUE(pStored);
    EXPECT_EQ(std::string(pStored->getName().getBuffer()), sName);
    EXPECT_EQ(reloaded.getProfileCount(), 1);
}
