// The profile dialogs driven as a player drives them, through real frames:
// the first run that cannot be left without a player, the main menu's
// current-player check, the player list with its scrolling, double clicks
// and deletion, the name rule, the creation dialog's settings, and names
// that are shown as they stand.
#include "DialogTestSupport.h"
#include "FileFaults.h"
#include "ProfileTestSupport.h"
#include "ThrownMessage.h"

#include "hoframework/scenes/dialogs/CreateProfileDialog.h"
#include "hoframework/scenes/dialogs/DeleteProfileDialog.h"
#include "hoframework/scenes/dialogs/MainMenuProfileManager.h"
#include "hoframework/scenes/dialogs/SelectProfileDialog.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/EditBox.h"
#include "tessel/ui/widgets/ToggleButton.h"

using Orn::SmartPtr;
typedef std::vector<std::string> Texts;

namespace {

const char* const kCurrent = MainMenuProfileManager::CURRENT_PLAYER_SETTING;
const int kWheelUp = 8;
const int kWheelDown = 16;

// The game's main menu as far as players go: it loads the profiles when it
// is entered and checks the current player whenever it is on top.
class MainMenu : public GameMode {
public:
    explicit MainMenu(MainMenuProfileManager* pPlayers) : m_pPlayers(pPlayers) {}
    void onEnter() override { m_pPlayers->getProfileManager()->load(); }
    void onActivate() override { m_results.push_back(m_pPlayers->checkCurrentProfile()); }

    MainMenuProfileManager* m_pPlayers;
    std::vector<int> m_results;
};

} // namespace

class ProfileDialogs : public DialogTest {
protected:
    ProfileDialogs() { MainMenuProfileManager::resetDamagedSettingsNotice(); }
    ~ProfileDialogs() override
    {
        // The manager saves as it goes; it must go while the application,
        // which it saves through, is still there.
        m_pManager.reset();
        // The application owns the menu only once it was pushed.
        if (m_pMenu->getState() == GameMode::MS_NEW)
            delete m_pMenu;
    }

    void addProfiles(std::initializer_list<const char*> names)
    {
        for (const char* pszName : names)
            m_pManager->createProfile(pszName);
    }
    // Opens the player list from the main menu, as its player button does.
    SelectProfileDialog* openList()
    {
        if (app()->getModeCount() == 0)
            app()->pushMode(m_pMenu);
        m_players.showSelectProfileDialog();
        frame();
        SelectProfileDialog* pList = top<SelectProfileDialog>();
        EXPECT_TRUE(pList);
        return pList;
    }
    // The rows showing a name, top to bottom.
    static std::vector<SmartPtr<ToggleButton>> rows(GameMode* pMode)
    {
        std::vector<SmartPtr<ToggleButton>> result;
        for (SmartPtr<Button>& pButton : buttonsOf(pMode)) {
            SmartPtr<ToggleButton> pRow = pButton.dynamicCast<ToggleButton>();
            if (pRow && pRow->isVisible())
                result.push_back(pRow);
        }
        return result;
    }
    static Texts shown(GameMode* pMode)
    {
        Texts result;
        for (SmartPtr<ToggleButton>& pRow : rows(pMode))
            result.push_back(std::string(pRow->isChecked() ? "*" : "") + pRow->getText().getBuffer());
        return result;
    }
    SmartPtr<ToggleButton> row(GameMode* pMode, const std::string& sName)
    {
        for (SmartPtr<ToggleButton>& pRow : rows(pMode)) {
            if (sName == pRow->getText().getBuffer())
                return pRow;
        }
        ADD_FAILURE() << "no row " << sName;
        return SmartPtr<ToggleButton>();
    }
    void clickRow(GameMode* pMode, const std::string& sName) { clickOn(row(pMode, sName)); }

    std::unique_ptr<TestProfileManager> m_pManager { new TestProfileManager() };
    MainMenuProfileManager m_players { m_pManager.get() };
    MainMenu* m_pMenu = new MainMenu(&m_players);
};

TEST_F(ProfileDialogs, FirstRunCreatesTheFirstPlayerThroughFramesAndKeys)
{
    app()->pushMode(m_pMenu);
    frame();
    EXPECT_EQ(m_pMenu->m_results, std::vector<int> { MainMenuProfileManager::CHECK_CREATING });
    CreateProfileDialog* pDialog = top<CreateProfileDialog>();
    ASSERT_TRUE(pDialog);
    EXPECT_FALSE(pDialog->canCancel());
    EXPECT_EQ(captionsOf(pDialog), Texts { "CPD_OK" }) << "no Cancel on the first run";
    SmartPtr<Button> pOk = pDialog->getOkButton();
    EXPECT_FALSE(pOk->isEnabled());
    EXPECT_TRUE(pDialog->getEditBox()->hasFocus());

    // A click beside the controls leaves the name box its focus.
    click(5, 5);
    EXPECT_TRUE(pDialog->getEditBox()->hasFocus());

    // Nothing leaves it: Esc, Return with no name, a name of blanks.
    key(KeyEscape);
    key(KeyReturn);
    type(U"   ");
    EXPECT_EQ(app()->getTopMode(), pDialog);
    EXPECT_FALSE(pOk->isEnabled());
    EXPECT_EQ(m_pManager->getProfileCount(), 0);

    type(U"Zo\u00e9 \u00c9lan ");
    EXPECT_EQ(std::string(pDialog->getEditBox()->getText().getBuffer()), "   Zo\xc3\xa9 \xc3\x89lan ");
    EXPECT_TRUE(pOk->isEnabled());
    key(KeyReturn);

    // The dialog is gone, the main menu checked again: the new player is
    // stored, current, and written to the settings file.
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(m_pMenu->m_results,
        (std::vector<int> { MainMenuProfileManager::CHECK_CREATING, MainMenuProfileManager::CHECK_CHANGED }));
    ASSERT_EQ(m_pManager->keys(), Texts { "zo\xc3\xa9 \xc3\xa9lan" });
    EXPECT_EQ(std::string(m_pManager->getProfile("zo\xc3\xa9 \xc3\xa9lan")->getName().getBuffer()),
        "Zo\xc3\xa9 \xc3\x89lan")
        << "stored as typed, trimmed";
    EXPECT_EQ(setting(kCurrent), "zo\xc3\xa9 \xc3\xa9lan");
    EXPECT_EQ(m_players.getCurrentName(), Orn::String("zo\xc3\xa9 \xc3\xa9lan"));
    Orn::Hash<Orn::String, Orn::String> onDisk = fileTable();
    EXPECT_EQ(onDisk.get(kCurrent), Orn::String("zo\xc3\xa9 \xc3\xa9lan"));
    EXPECT_TRUE(onDisk.hasKey(ProfileManager::SETTING_KEY));

    // A later run of the program loads the player and keeps it current.
    TestProfileManager reloaded;
    app()->setConfig(ProfileManager::SETTING_KEY, onDisk.get(ProfileManager::SETTING_KEY).getBuffer());
    reloaded.load();
    MainMenuProfileManager players(&reloaded);
    EXPECT_EQ(players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CHANGED);
    EXPECT_EQ(players.checkCurrentProfile(), MainMenuProfileManager::CHECK_UNCHANGED);
}

TEST_F(ProfileDialogs, CurrentPlayerCheckReplacesPlayersThatAreGone)
{
    addProfiles({ "Anna", "Bob" });
    // A player deleted behind the menu's back: the first player takes over.
    app()->setConfig(kCurrent, "carl");
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CHANGED);
    EXPECT_EQ(setting(kCurrent), "anna");
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_UNCHANGED);
    // Gone while remembered: replaced all the same, before the game looks
    // it up.
    m_pManager->deleteProfile("anna");
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CHANGED);
    EXPECT_EQ(m_players.getCurrentName(), Orn::String("bob"));
    // A setting written in another spelling is brought to the key.
    app()->setConfig(kCurrent, " BOB ");
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_UNCHANGED);
    EXPECT_EQ(setting(kCurrent), "bob");
    // With nobody left, the creation dialog.
    m_pManager->deleteProfile("bob");
    app()->pushMode(new BackScreen());
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CREATING);
    EXPECT_EQ(setting(kCurrent), "");
    ASSERT_TRUE(top<CreateProfileDialog>());
    EXPECT_FALSE(top<CreateProfileDialog>()->canCancel());
}

TEST_F(ProfileDialogs, TheFirstCreationAfterDamagedSettingsSaysSoOnce)
{
    // A settings file that is not one: the application runs on defaults.
    writeFile(configPath(), "not a settings file");
    app()->loadConfig();
    ASSERT_EQ(app()->getConfigStatus(), 2);
    app()->pushMode(new BackScreen());
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CREATING);
    EXPECT_TRUE(top<CreateProfileDialog>()->hasDamagedSettingsNotice());
    top<CreateProfileDialog>()->endMode();
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CREATING);
    EXPECT_FALSE(top<CreateProfileDialog>()->hasDamagedSettingsNotice());
}

// The notice of a damaged settings file waits in the settings until a
// first card has shown it: the start that found the file saves it with the
// defaults, and when that start ends before its menu shows (during the
// splash screen) the next start still shows it; the start that showed it
// stores it cleared, so the one after says nothing. Players read whole
// clear a notice left over, untold.
TEST_F(ProfileDialogs, TheDamagedSettingsNoticeWaitsInTheSettingsUntilACardShowsIt)
{
    const char* const kNotice = GameApp::BAD_CONFIG_NOTICE_KEY;
    writeFile(configPath(), "not a settings file");
    app()->loadConfig();
    ASSERT_EQ(app()->getConfigStatus(), SettingsFile::STATUS_BAD);
    EXPECT_EQ(std::string(fileTable().get(kNotice).getBuffer()), configPath() + ".bad");

    // The next start reads the defaults whole, the notice with them.
    MainMenuProfileManager::resetDamagedSettingsNotice();
    app()->loadConfig();
    ASSERT_EQ(app()->getConfigStatus(), SettingsFile::STATUS_READ);
    EXPECT_EQ(setting(kNotice), configPath() + ".bad");
    app()->pushMode(new BackScreen());
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CREATING);
    CreateProfileDialog* pCard = top<CreateProfileDialog>();
    ASSERT_TRUE(pCard);
    EXPECT_TRUE(pCard->hasDamagedSettingsNotice());
    EXPECT_FALSE(pCard->hasSettingsNotKeptNotice());
    EXPECT_EQ(setting(kNotice), "");
    // That start ends with the card up: its exit stores the notice told.
    app()->onExit();
    EXPECT_FALSE(fileTable().hasKey(kNotice));
    pCard->endMode();

    MainMenuProfileManager::resetDamagedSettingsNotice();
    app()->loadConfig();
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CREATING);
    EXPECT_FALSE(top<CreateProfileDialog>()->hasDamagedSettingsNotice());
    top<CreateProfileDialog>()->endMode();

    app()->setConfig(kNotice, "left over");
    addProfiles({ "Anna" });
    EXPECT_EQ(m_players.checkCurrentProfile(), MainMenuProfileManager::CHECK_CHANGED);
    EXPECT_FALSE(fileTable().hasKey(kNotice));
}

// A damaged settings file that could not be kept aside (a file system with
// neither a rename that refuses a taken name nor links, and no room for a
// copy): the first card also says it was not kept, and no save of the run,
// the new player's included, writes over the file.
TEST_F(ProfileDialogs, ADamagedFileThatCouldNotBeKeptIsSaidOnTheCardAndNeverWrittenOver)
{
    writeFile(configPath(), "not a settings file");
    FileFaults faults;
    faults.refuseMoves().refuseNewFiles(".bad");
    app()->loadConfig();
    app()->pushMode(m_pMenu);
    frame();
    CreateProfileDialog* pCard = top<CreateProfileDialog>();
    ASSERT_TRUE(pCard);
    EXPECT_TRUE(pCard->hasDamagedSettingsNotice());
    EXPECT_TRUE(pCard->hasSettingsNotKeptNotice());
    type(U"Zoe");
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(m_pManager->keys(), Texts { "zoe" });
    EXPECT_EQ(setting(kCurrent), "zoe");
    // The manager saves as it goes, the exit too.
    m_pManager.reset();
    app()->onExit();
    EXPECT_EQ(readFile(configPath()), "not a settings file");
}

TEST_F(ProfileDialogs, ListScrollsToTheCurrentPlayerThenByWheelAndButtons)
{
    addProfiles({ "Anna", "Bob", "Cleo", "Dan", "Eve", "Finn", "Gus" });
    app()->setConfig(kCurrent, "finn");
    SelectProfileDialog* pList = openList();
    EXPECT_EQ(pList->getMaxScrollPosition(), 2);
    EXPECT_EQ(pList->getScrollPosition(), 2) << "the current player in view";
    EXPECT_EQ(shown(pList), (Texts { "Cleo", "Dan", "Eve", "*Finn", "Gus" }));
    SmartPtr<Button> pUp = buttonOf(pList, "SPD_Up");
    SmartPtr<Button> pDown = buttonOf(pList, "SPD_Down");
    EXPECT_TRUE(pUp->isEnabled());
    EXPECT_FALSE(pDown->isEnabled());

    // The wheel anywhere over the dialog scrolls by one row; the view
    // does not jump back to the selection.
    click(400, 300, kWheelUp);
    EXPECT_EQ(pList->getScrollPosition(), 1);
    EXPECT_TRUE(pDown->isEnabled());
    clickOn(pUp);
    EXPECT_EQ(pList->getScrollPosition(), 0);
    EXPECT_FALSE(pUp->isEnabled());
    EXPECT_EQ(shown(pList), (Texts { "Anna", "Bob", "Cleo", "Dan", "Eve" }));
    click(400, 300, kWheelUp);
    EXPECT_EQ(pList->getScrollPosition(), 0);
    clickRow(pList, "Bob");
    click(400, 300, kWheelDown);
    EXPECT_EQ(pList->getScrollPosition(), 1);
    EXPECT_EQ(shown(pList), (Texts { "*Bob", "Cleo", "Dan", "Eve", "Finn" }));
    clickOn(pDown);
    clickOn(pDown);
    EXPECT_EQ(pList->getScrollPosition(), 2);

    // Sorted lists go by the keys' bytes.
    SelectProfileDialog sorted(m_pManager.get(), true);
    m_pManager->createProfile("Abe");
    EXPECT_EQ(sorted.getNames().join(" "), Orn::String("abe anna bob cleo dan eve finn gus"));
    EXPECT_EQ(pList->getNames().join(" "), Orn::String("anna bob cleo dan eve finn gus abe"));
}

TEST_F(ProfileDialogs, ADoubleClickOnOneRowSelectsAndCloses)
{
    addProfiles({ "Anna", "Bob", "Cleo" });
    app()->setConfig(kCurrent, "anna");
    SelectProfileDialog* pList = openList();

    // Two rows in quick succession only move the selection; so does the
    // same row clicked again too late.
    clickRow(pList, "Bob");
    clickRow(pList, "Cleo");
    EXPECT_EQ(shown(pList), (Texts { "Anna", "Bob", "*Cleo" }));
    runFor(400);
    clickRow(pList, "Cleo");
    EXPECT_EQ(app()->getTopMode(), pList);
    EXPECT_EQ(pList->getSelectedName(), Orn::String("cleo"));
    EXPECT_EQ(setting(kCurrent), "anna") << "nothing chosen yet";

    clickRow(pList, "Cleo");
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(setting(kCurrent), "cleo");
    EXPECT_EQ(fileTable().get(kCurrent), Orn::String("cleo")) << "saved at once";
    EXPECT_EQ(m_pMenu->m_results.back(), MainMenuProfileManager::CHECK_CHANGED);
}

TEST_F(ProfileDialogs, SelectAndCancelDecideTheCurrentPlayer)
{
    addProfiles({ "Anna", "Bob", "Cleo" });
    app()->setConfig(kCurrent, "anna");
    SelectProfileDialog* pList = openList();
    clickRow(pList, "Bob");
    clickOn(buttonOf(pList, "SPD_Cancel"));
    EXPECT_EQ(setting(kCurrent), "anna") << "Cancel keeps a current player that exists";

    pList = openList();
    EXPECT_EQ(shown(pList), (Texts { "*Anna", "Bob", "Cleo" }));
    clickRow(pList, "Cleo");
    clickOn(buttonOf(pList, "SPD_Select"));
    EXPECT_EQ(setting(kCurrent), "cleo");

    // The current player deleted from the list: Cancel makes the selection
    // current.
    pList = openList();
    clickOn(buttonOf(pList, "SPD_Delete"));
    clickOn(buttonOf(top<DeleteProfileDialog>(), "SPD_BtnConfirmDelete"));
    EXPECT_EQ(shown(pList), (Texts { "Anna", "*Bob" }));
    clickOn(buttonOf(pList, "SPD_Cancel"));
    EXPECT_EQ(setting(kCurrent), "bob");
    EXPECT_EQ(fileTable().get(kCurrent), Orn::String("bob"));
    EXPECT_EQ(m_pManager->keys(), (Texts { "anna", "bob" }));
}

TEST_F(ProfileDialogs, DeleteAsksFirstAndTheLastDeletionAsksForANewPlayer)
{
    addProfiles({ "Anna", "Bob" });
    app()->setConfig(kCurrent, "bob");
    SelectProfileDialog* pList = openList();

    clickOn(buttonOf(pList, "SPD_Delete"));
    DeleteProfileDialog* pAsk = top<DeleteProfileDialog>();
    ASSERT_TRUE(pAsk);
    EXPECT_EQ(labelsOf(pAsk), (Texts { "SPD_DeleteProfile", "SPD_ConfirmDelete", "Bob" }));
    for (SmartPtr<Sprite>& pSprite : pAsk->getSprites()) {
        SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
        if (pLabel && pLabel->getText() == "Bob") {
            EXPECT_EQ(pLabel->getFont()->getColor(), Color(255, 0, 0, 255));
        }
    }
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), pList);
    EXPECT_EQ(m_pManager->keys(), (Texts { "anna", "bob" }));
    clickOn(buttonOf(pList, "SPD_Delete"));
    clickOn(buttonOf(top<DeleteProfileDialog>(), "SPD_BtnCancelDelete"));
    EXPECT_EQ(m_pManager->keys(), (Texts { "anna", "bob" }));

    clickOn(buttonOf(pList, "SPD_Delete"));
    clickOn(buttonOf(top<DeleteProfileDialog>(), "SPD_BtnConfirmDelete"));
    EXPECT_EQ(app()->getTopMode(), pList);
    EXPECT_EQ(m_pManager->keys(), Texts { "anna" });
    EXPECT_EQ(shown(pList), Texts { "*Anna" }) << "the selection moves to a player still there";

    clickOn(buttonOf(pList, "SPD_Delete"));
    clickOn(buttonOf(top<DeleteProfileDialog>(), "SPD_BtnConfirmDelete"));
    EXPECT_EQ(pList->getSelectedName(), Orn::String(""));
    CreateProfileDialog* pCreate = top<CreateProfileDialog>();
    ASSERT_TRUE(pCreate) << "no player left: a new one is needed";
    EXPECT_FALSE(pCreate->canCancel());
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), pCreate);
    type(U"Dora");
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), pList);
    EXPECT_EQ(shown(pList), Texts { "*Dora" });
    clickOn(buttonOf(pList, "SPD_Select"));
    EXPECT_EQ(setting(kCurrent), "dora");
}

TEST_F(ProfileDialogs, NewNamesFollowTheNameRule)
{
    addProfiles({ "Anna " });
    SelectProfileDialog list(m_pManager.get(), false);
    const struct {
        const char* pszName;
        bool bAvailable;
    } cases[] = {
        { "Bob", true },
        { "  b0b  ", true },
        { "7", true },
        { "Ren\xc3\xa9"
          "e!",
            true },
        { "", false },
        { "    ", false },
        { "!?. -_", false },
        { "\xc3\xa9\xc3\xa8", false }, // letters, but none of them ASCII
        { "anna", false },
        { " ANNA\t", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.isNameAvailable(c.pszName), c.bAvailable) << "'" << c.pszName << "'";

    // Through the creation dialog opened from the list: OK follows the rule
    // as the name is typed, and the new player ends up selected and in view.
    addProfiles({ "Bea", "Cy", "Di", "Ed", "Flo" });
    app()->setConfig(kCurrent, "anna");
    SelectProfileDialog* pList = openList();
    EXPECT_EQ(pList->getScrollPosition(), 0);
    clickOn(buttonOf(pList, "SPD_CreateNew"));
    CreateProfileDialog* pCreate = top<CreateProfileDialog>();
    ASSERT_TRUE(pCreate);
    EXPECT_EQ(captionsOf(pCreate), (Texts { "CPD_OK", "CPD_Cancel" }));
    SmartPtr<Button> pOk = pCreate->getOkButton();
    type(U" ANNA");
    EXPECT_FALSE(pOk->isEnabled());
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), pCreate) << "a refused name is not taken";
    for (int i = 0; i < 5; ++i)
        key(KeyBackspace);
    type(U"?!");
    EXPECT_FALSE(pOk->isEnabled());
    type(U"Zed");
    EXPECT_TRUE(pOk->isEnabled());
    clickOn(pOk);
    EXPECT_EQ(app()->getTopMode(), pList);
    EXPECT_EQ(pList->getSelectedName(), Orn::String("?!zed"));
    EXPECT_EQ(pList->getScrollPosition(), 2);
    EXPECT_EQ(shown(pList), (Texts { "Cy", "Di", "Ed", "Flo", "*?!Zed" }));

    // Cancel leaves without a player.
    clickOn(buttonOf(pList, "SPD_CreateNew"));
    type(U"Quinn");
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), pList);
    EXPECT_FALSE(m_pManager->hasProfile("quinn"));
}

TEST_F(ProfileDialogs, NamesAreShownAsTheyStand)
{
    // Names that are also string keys, picture names or format texts.
    addStrings("SPD_Select Choose\n");
    addProfiles({ "SPD_Select", "face", "%s%n" });
    app()->setConfig(kCurrent, "face");
    SelectProfileDialog* pList = openList();
    EXPECT_EQ(shown(pList), (Texts { "SPD_Select", "*face", "%s%n" }));
    for (SmartPtr<ToggleButton>& pRow : rows(pList)) {
        EXPECT_TRUE(pRow->getFlags() & ButtonFlagVerbatimCaption);
        // Not the picture called "face", drawn on the row's own face.
        EXPECT_NE(pRow->getImage()->getWidth(), 40);
    }
    clickRow(pList, "%s%n");
    clickOn(buttonOf(pList, "SPD_Delete"));
    EXPECT_EQ(labelsOf(top<DeleteProfileDialog>()).back(), "%s%n");
}

TEST_F(ProfileDialogs, CreationDialogTakesItsSettingsFromTheStringTable)
{
    m_samples.m_names = { "tick1", "tick2" };
    const struct {
        const char* pszMax;
        int nMax;
    } cases[] = { { nullptr, 20 }, { "12", 12 }, { " 9 ", 9 }, { "twelve", 20 }, { "0", 20 }, { "-3", 20 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszMax ? c.pszMax : "(none)");
        if (c.pszMax)
            addStrings(std::string("CPD_MaxNameLength ") + c.pszMax + "\n");
        CreateProfileDialog* pDialog = new CreateProfileDialog(m_pManager.get(), nullptr);
        app()->pushMode(pDialog);
        EXPECT_EQ(pDialog->getEditBox()->getMaxLength(), c.nMax);
        pDialog->endMode();
    }

    // Allowed and forbidden characters, the key sounds (one per edit and
    // one on opening), and a framed background with its hot spot.
    m_factory.addPicture("fr", 4, 4, false, std::vector<Color>(16, Color(50, 50, 50, 255)));
    addText("f.theme",
        "buttonimage normal face\nframestyle Field\nframe back fr\n"
        "font Theme::Default\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n");
    app()->setTheme("f.theme");
    addStrings("SPD_AllowedChars abcx\nSPD_ForbiddenChars x\nCPD_KeySounds tick1\ttick2\n"
               "SPD_EditBoxStyle 210 30 Field 3 7\n");
    m_pLog->clear();
    CreateProfileDialog* pDialog = new CreateProfileDialog(m_pManager.get(), nullptr);
    app()->pushMode(pDialog);
    type(U"abxcd");
    EXPECT_EQ(std::string(pDialog->getEditBox()->getText().getBuffer()), "abc");
    int nPlayed = 0;
    for (const std::string& s : m_pLog->calls())
        nPlayed += s.rfind("audio.playSample(tick", 0) == 0 ? 1 : 0;
    EXPECT_EQ(nPlayed, 4);
    SmartPtr<Image> pBack = pDialog->getEditBox()->getBackgroundImage();
    ASSERT_TRUE(pBack);
    EXPECT_EQ(pBack->getWidth(), 210);
    EXPECT_EQ(pBack->getHeight(), 30);
    EXPECT_EQ(pBack->getHotSpotX(), 3);
    EXPECT_EQ(pBack->getHotSpotY(), 7);
    pDialog->endMode();

    // Too few words to build a background from is an error that says so.
    addStrings("SPD_EditBoxStyle 210 30\n");
    EXPECT_EQ(thrownMessage([&] { app()->pushMode(new CreateProfileDialog(m_pManager.get(), nullptr)); }),
        "SPD_EditBoxStyle needs a width, a height and a frame style, not '210 30'");
}

TEST_F(ProfileDialogs, AFullListTakesNoNewPlayer)
{
    for (int i = 0; i < ProfileManager::MAX_PROFILES; ++i)
        m_pManager->createProfile(Orn::String::format("P%d", i));
    app()->setConfig(kCurrent, "p0");
    SelectProfileDialog* pList = openList();
    EXPECT_FALSE(buttonOf(pList, "SPD_CreateNew")->isEnabled());
    CreateProfileDialog* pCreate = new CreateProfileDialog(m_pManager.get(), pList);
    app()->pushMode(pCreate);
    type(U"Newcomer");
    EXPECT_FALSE(pCreate->getOkButton()->isEnabled());
    key(KeyReturn);
    EXPECT_EQ(m_pManager->getProfileCount(), static_cast<int>(ProfileManager::MAX_PROFILES));
}
