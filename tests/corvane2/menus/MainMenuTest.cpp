// The main menu played through frames on the fake clock: the first run's
// new player and the label (also when the settings cannot be written, or
// when a damaged settings file could not be kept), the notice of a damaged
// player store (also in the start after one whose menu never showed), the
// street events on their timers, the
// buttons and keys; and its screens: the high-score table, the credits and
// the options with what each of their controls changes and how they are
// stored; a long name wherever it shows.
#include "FileFaults.h"
#include "GameTestSupport.h"

#include "corvane2/common/SCHighlight.h"
#include "corvane2/developer/DeveloperPage.h"
#include "corvane2/dialogs/CVCreateProfileDialog.h"
#include "corvane2/dialogs/CVCreditsMode.h"
#include "corvane2/dialogs/CVDeleteProfileDialog.h"
#include "corvane2/dialogs/CVExitConfirmMode.h"
#include "corvane2/dialogs/CVGameOptionsDialog.h"
#include "corvane2/dialogs/CVHighScores.h"
#include "corvane2/dialogs/CVMessageDialog.h"
#include "corvane2/dialogs/CVPM.h"
#include "corvane2/dialogs/CVSelectProfileDialog.h"
#include "corvane2/menus/MainMenu.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/RadioButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

class Menu : public GameTest {
protected:
    Menu()
    {
        MainMenuProfileManager::resetDamagedSettingsNotice();
        for (const char* pszLayer : { "titlescreen_menu_layer_a", "titlescreen_title", "titlescreen_middle_ground_c",
                 "titlescreen_background", "titlescreen_adjustable_highlight_b" })
            addPicture(pszLayer, 800, 600);
        for (const char* pszFog : { "titlescreen_fog_d", "titlescreen_fog_small", "titlescreen_fog_front" })
            addPicture(pszFog, 1600, 600);
        for (const char* pszButton : { "titlescreen_play", "titlescreen_options", "titlescreen_highscores",
                 "titlescreen_quit", "titlescreen_change_player" }) {
            addPicture(pszButton, 200, 46);
            addPicture((std::string(pszButton) + "_dn").c_str(), 200, 46);
        }
        addPicture("walk0", 60, 100);
        addText("mm_couple.anim", "load walk0\nseq walk fps 6 loop\nadd walk0\n");
        addText("mm_carriage.anim", "load walk0\nseq walk fps 6 loop\nadd walk0\n");
        m_samples.m_names.insert("sfx_carriage");
        m_samples.m_names.insert("zoz149");
        m_samples.m_names.insert("zoz150");
        app()->getSoundtrackManager()->createContext("MainMenu");
        // The new-player card, the player list, the quit question.
        addPlayerDialogResources();
        addPicture("quit_bg", 400, 240);
        addButtonFaces("quit_btn_yes_", 130, 44);
        addButtonFaces("quit_btn_no_", 130, 44);
        addPicture("developer_page_bg", 800, 600);
        // The screens of the menu.
        addPicture("highscores_bg", 400, 480);
        addOptionsResources();
        addPicture("credits_red_bg", 520, 500);
        addPicture("credits_overlay", 520, 500);
        addButtonFaces("cred_btn_ok_", 142, 44);
        addPicture("popup_generic", 420, 270);
        addStrings("SPD_DefaultPlayer Nobody\nSettingsSaveFailed Not saved: %s\n");
        std::string sTheme = "buttonimage normal face\nresizebuttons true\nbuttoncap 2\n"
                             "buttonstyle MainMenuSFX\nbuttonimage normal face\nbuttonsound clicked zoz150\n"
                             "buttonstyle PlayerListboxItem\nbuttonimage normal rowface\nresizebuttons false\n";
        for (const char* pszFont : { "Theme::Default", "Theme::Button" })
            sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
        addText("menu.theme", sTheme);
        app()->setTheme("menu.theme");
    }

    // The menu pushed and entered, on the first run or with the players.
    MainMenu* enterMenu()
    {
        m_pMenu = new MainMenu();
        app()->pushMode(m_pMenu);
        frame();
        return m_pMenu;
    }
    // Players stored as a previous run left them, the first one current.
    void storePlayers(const std::vector<std::pair<std::string, int>>& players)
    {
        CorvaneProfileManager store;
        for (const auto& p : players) {
            // The total as play leaves it: the sum of the cases' best scores.
            CorvaneProfile* pPlayer = static_cast<CorvaneProfile*>(store.createProfile(p.first.c_str()));
            for (int i = 0, nLeft = p.second; nLeft > 0; ++i) {
                pPlayer->m_anBestScore[i] = std::min(nLeft, static_cast<int>(CorvaneProfile::MAX_CASE_SCORE));
                nLeft -= pPlayer->m_anBestScore[i];
            }
            pPlayer->m_nTotalScore = p.second;
        }
        store.save();
    }

    MainMenu* m_pMenu = nullptr;
};

TEST_F(Menu, TheFirstRunAsksForAPlayerWhoseNameTheLabelThenShows)
{
    enterMenu();
    CVCreateProfileDialog* pCard = top<CVCreateProfileDialog>();
    ASSERT_TRUE(pCard);
    EXPECT_FALSE(pCard->canCancel());
    EXPECT_EQ(std::string(m_pMenu->getPlayerLabel()->getText().getBuffer()), "Nobody");
    EXPECT_EQ(g_pProfile, nullptr);

    type(U"Zo\u00e9");
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(std::string(m_pMenu->getPlayerLabel()->getText().getBuffer()), "Zo\xc3\xa9");
    ASSERT_TRUE(g_pProfile);
    EXPECT_EQ(std::string(g_pProfile->getName().getBuffer()), "Zo\xc3\xa9");
    EXPECT_EQ(app()->getFrameRate(), 60);
}

TEST_F(Menu, APlayerMadeWhileTheSettingsCannotBeWrittenIsKeptAndTheGameSaysSoOnce)
{
    enterMenu();
    ASSERT_TRUE(top<CVCreateProfileDialog>());
    // The settings file's folder is gone: nothing can be written there.
    setConfigFilePath(m_temp.file("gone/corvane2.dat").c_str());
    type(U"Zoe");
    key(KeyReturn);
    frame();
    CVMessageDialog* pMessage = top<CVMessageDialog>();
    ASSERT_TRUE(pMessage);
    // Nothing in memory is dropped: the player is made and current.
    ASSERT_TRUE(g_pProfile);
    EXPECT_EQ(std::string(g_pProfile->getName().getBuffer()), "Zoe");
    EXPECT_EQ(setting(MainMenuProfileManager::CURRENT_PLAYER_SETTING), "zoe");
    // Closed, the menu goes on; its own writes fail too and are not told
    // again.
    pMessage->onCallback(CVMessageDialog::ID_OK, nullptr);
    runFor(200);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(std::string(m_pMenu->getPlayerLabel()->getText().getBuffer()), "Zoe");
    // Once the file can be written again, the next write stores him.
    setConfigFilePath(configPath().c_str());
    EXPECT_TRUE(g_pPM->trySave());
    EXPECT_EQ(fileTable().get(MainMenuProfileManager::CURRENT_PLAYER_SETTING), Orn::String("zoe"));
    EXPECT_EQ(fileTable().get(CorvaneProfileManager::SETTING_KEY),
        app()->getConfig(CorvaneProfileManager::SETTING_KEY));
}

// A damaged player store is read under the splash screen; the game tells
// it once, when the menu first comes up, in its message pop-up with one
// button, over the menu with its player behind (a name stored twice: the
// second one is numbered) or over the first card when nobody could be read.
// The button goes on to that screen, and no later activation tells it again.
struct DamagedStoreCase {
    const char* pszName;
    bool bNobodyRead;
};

void PrintTo(const DamagedStoreCase& c, std::ostream* pOut) { *pOut << c.pszName; }

class DamagedStore : public Menu, public ::testing::WithParamInterface<DamagedStoreCase> {};

TEST_P(DamagedStore, IsToldOnceInAPopUpWithOneButtonThatGoesOn)
{
    if (GetParam().bNobodyRead) {
        app()->setConfig(CorvaneProfileManager::SETTING_KEY, "no players here");
    } else {
        storePlayers({ { "Ann", 300 }, { "Anm", 200 } });
        std::string sText = setting(CorvaneProfileManager::SETTING_KEY);
        for (size_t nAt = sText.find("Anm"); nAt != std::string::npos; nAt = sText.find("Anm", nAt))
            sText.replace(nAt, 3, "Ann");
        app()->setConfig(CorvaneProfileManager::SETTING_KEY, sText.c_str());
    }
    enterMenu();
    CVMessageDialog* pNotice = top<CVMessageDialog>();
    ASSERT_TRUE(pNotice);
    EXPECT_EQ(labelsOf(pNotice), std::vector<std::string> { ProfileManager::getDamagedProfilesText().getBuffer() });
    ASSERT_EQ(buttonsOf(pNotice).size(), 1u);
    GameMode* pBelow = app()->getMode(1);
    if (GetParam().bNobodyRead) {
        EXPECT_TRUE(dynamic_cast<CVCreateProfileDialog*>(pBelow));
    } else {
        EXPECT_EQ(pBelow, m_pMenu);
        EXPECT_EQ(std::string(m_pMenu->getPlayerLabel()->getText().getBuffer()), "Ann");
        EXPECT_EQ(textsOf(g_pPM->getProfileNames()), (std::vector<std::string> { "ann", "ann (2)" }));
    }
    // Keys and clicks beside the button leave it up.
    key(KeyEscape);
    click(20, 20);
    EXPECT_EQ(app()->getTopMode(), pNotice);

    clickOn(buttonsOf(pNotice)[0]);
    EXPECT_EQ(app()->getTopMode(), pBelow);
    if (GetParam().bNobodyRead) {
        type(U"Zoe");
        key(KeyReturn);
    } else {
        ASSERT_TRUE(g_pProfile);
        EXPECT_EQ(std::string(g_pProfile->getName().getBuffer()), "Ann");
    }
    BackScreen* pCover = new BackScreen();
    app()->pushMode(pCover);
    frame();
    pCover->endMode();
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    // The log still has the notice, once.
    const std::string sLog = readFile(m_temp.file("test.log"));
    const size_t nFirst = sLog.find("S: Message box [Player profiles] ");
    EXPECT_NE(nFirst, std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("S: Message box", nFirst + 1), std::string::npos) << sLog;
}

INSTANTIATE_TEST_SUITE_P(Menu, DamagedStore,
    ::testing::Values(DamagedStoreCase { "a name stored twice", false }, DamagedStoreCase { "nobody read", true }),
    [](const ::testing::TestParamInfo<DamagedStoreCase>& info) {
        return std::string(info.param.bNobodyRead ? "NobodyRead" : "NameStoredTwice");
    });

// A damaged player store is told once the menu shows. A start whose menu
// never showed (it was entered below the splash screen, and the run ended
// there) saves the notice with the settings, and the next start tells it,
// although its store now reads as it was kept; the start after the one
// that told it says nothing.
TEST_F(Menu, ADamagedStoreIsToldInTheNextStartWhenTheMenuNeverShowed)
{
    storePlayers({ { "Ann", 300 }, { "Anm", 200 } });
    std::string sText = setting(CorvaneProfileManager::SETTING_KEY);
    for (size_t nAt = sText.find("Anm"); nAt != std::string::npos; nAt = sText.find("Anm", nAt))
        sText.replace(nAt, 3, "Ann");
    app()->setConfig(CorvaneProfileManager::SETTING_KEY, sText.c_str());
    app()->saveConfig();

    BackScreen* pSplash = new BackScreen();
    app()->pushMode(pSplash);
    app()->loadConfig();
    app()->pushModeBelow(new MainMenu(), pSplash);
    frame();
    EXPECT_EQ(app()->getTopMode(), pSplash);
    app()->onExit();
    EXPECT_FALSE(fileTable().get(CorvaneProfileManager::DAMAGE_NOTICE_KEY).isEmpty());

    app()->loadConfig();
    enterMenu();
    CVMessageDialog* pNotice = top<CVMessageDialog>();
    ASSERT_TRUE(pNotice);
    EXPECT_EQ(labelsOf(pNotice), std::vector<std::string> { ProfileManager::getDamagedProfilesText().getBuffer() });
    clickOn(buttonsOf(pNotice)[0]);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    // Told: the menu's own save stores it so at once.
    EXPECT_FALSE(fileTable().hasKey(CorvaneProfileManager::DAMAGE_NOTICE_KEY));

    app()->loadConfig();
    enterMenu();
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(textsOf(g_pPM->getProfileNames()), (std::vector<std::string> { "ann", "ann (2)" }));
}

// A damaged settings file that could not be kept aside: the first card is
// the damaged one, with a strip over its notice that says so in the string
// table's words, and nothing the run saves (the new player, the exit)
// lands over the file.
TEST_F(Menu, ADamagedSettingsFileThatCouldNotBeKeptIsSaidOnTheFirstCard)
{
    addPicture("create_corrupted_bg", 460, 500);
    addStrings("CPD_SettingsNotKept Nothing is saved this time.\n");
    writeFile(configPath(), "not a settings file");
    {
        FileFaults faults;
        faults.refuseMoves().refuseNewFiles(".bad");
        app()->loadConfig();
    }
    enterMenu();
    CVCreateProfileDialog* pCard = top<CVCreateProfileDialog>();
    ASSERT_TRUE(pCard);
    EXPECT_TRUE(pCard->hasSettingsNotKeptNotice());
    bool bDamagedCard = false;
    for (SmartPtr<Sprite>& pSprite : pCard->getSprites())
        bDamagedCard = bDamagedCard || pSprite->getImage() == app()->getImage("create_corrupted_bg");
    EXPECT_TRUE(bDamagedCard);
    SmartPtr<Label> pWords;
    for (SmartPtr<Sprite>& pSprite : pCard->getSprites()) {
        SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
        if (pLabel && pLabel->getText() == "Nothing is saved this time.")
            pWords = pLabel;
    }
    ASSERT_TRUE(pWords) << ::testing::PrintToString(labelsOf(pCard));
    // Within the damaged card's notice, above the name box.
    EXPECT_GE(pWords->getX(), CVCreateProfileDialog::NOTICE_LEFT);
    EXPECT_LE(pWords->getX() + pWords->getWidth(), CVCreateProfileDialog::NOTICE_RIGHT);
    EXPECT_GE(pWords->getY(), CVCreateProfileDialog::NOTICE_TOP);
    EXPECT_LE(pWords->getY() + pWords->getHeight(), CVCreateProfileDialog::NOTICE_BOTTOM);

    type(U"Zoe");
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    ASSERT_TRUE(g_pProfile);
    app()->onExit();
    EXPECT_EQ(readFile(configPath()), "not a settings file");
}

TEST_F(Menu, StreetEventsComeOnTheirTimersAndAlternate)
{
    storePlayers({ { "Ann", 0 } });
    enterMenu();
    // Nothing in the first two seconds; the first event by the fifth.
    runFor(1900);
    EXPECT_FALSE(m_pMenu->getCouple() || m_pMenu->getCarriage());
    const bool bCoupleFirst = m_pMenu->isCoupleNext();
    int nWaited = 1900;
    while (!m_pMenu->getCouple() && !m_pMenu->getCarriage() && nWaited < 6000) {
        runFor(100);
        nWaited += 100;
    }
    ASSERT_LE(nWaited, 5100);
    EXPECT_EQ(static_cast<bool>(m_pMenu->getCouple()), bCoupleFirst);
    EXPECT_EQ(static_cast<bool>(m_pMenu->getCarriage()), !bCoupleFirst);
    EXPECT_EQ(m_pLog->has("audio.playSample(sfx_carriage,0,-1)"), !bCoupleFirst);

    // While it walks (25 s) or drives (30 s) no other comes; the timer
    // waits.
    runFor(24000);
    EXPECT_TRUE(m_pMenu->getCouple() || m_pMenu->getCarriage());
    EXPECT_FALSE(m_pMenu->getCouple() && m_pMenu->getCarriage());
    const float fWait = m_pMenu->getEventTimer()->getDuration();
    EXPECT_GE(fWait, 3.0f);
    EXPECT_LE(fWait, 10.0f);
    EXPECT_FLOAT_EQ(m_pMenu->getEventTimer()->getElapsed(), 0.0f);
    // Gone at the path's end; the other kind comes after the wait.
    runFor(bCoupleFirst ? 1100 : 6100);
    EXPECT_FALSE(m_pMenu->getCouple() || m_pMenu->getCarriage());
    runFor(static_cast<int>(fWait * 1000) + 100);
    EXPECT_EQ(static_cast<bool>(m_pMenu->getCarriage()), bCoupleFirst);
    EXPECT_EQ(static_cast<bool>(m_pMenu->getCouple()), !bCoupleFirst);
}

TEST_F(Menu, ButtonsAndKeysOpenTheirScreens)
{
    storePlayers({ { "Ann", 0 } });
    // As the splash screen leaves it when it closes onto the menu.
    app()->setQuitConfirm(true);
    enterMenu();
    ASSERT_EQ(app()->getTopMode(), m_pMenu);
    EXPECT_EQ(std::string(m_pMenu->getPlayerLabel()->getText().getBuffer()), "Ann");
    // On the menu the window closes without asking; above it, it asks.
    EXPECT_FALSE(app()->getQuitConfirm());

    const struct {
        int nId;
        const char* pszWhat;
        std::function<bool()> isOnTop;
    } kCases[] = {
        { MainMenu::ID_HIGH_SCORES, "high scores", [&] { return top<CVHighScores>() != nullptr; } },
        { MainMenu::ID_OPTIONS, "options", [&] { return top<CVGameOptionsDialog>() != nullptr; } },
        { MainMenu::ID_QUIT, "quit", [&] { return top<CVExitConfirmMode>() != nullptr; } },
        { MainMenu::ID_CHANGE_PLAYER, "players", [&] { return top<CVSelectProfileDialog>() != nullptr; } },
    };
    for (const auto& c : kCases) {
        m_pMenu->onCallback(c.nId, nullptr);
        frame();
        EXPECT_TRUE(c.isOnTop()) << c.pszWhat;
        EXPECT_TRUE(app()->getQuitConfirm()) << c.pszWhat;
        app()->getTopMode()->endMode();
        frame();
        ASSERT_EQ(app()->getTopMode(), m_pMenu) << c.pszWhat;
        EXPECT_FALSE(app()->getQuitConfirm()) << c.pszWhat;
    }
    key(KeyEscape);
    EXPECT_TRUE(top<CVExitConfirmMode>());
    top<CVExitConfirmMode>()->endMode();
    frame();
    key(KeyF12);
    ASSERT_TRUE(top<DeveloperPage>());
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
}

TEST_F(Menu, HighScoresRankTheTenBestWithTiesInReverseOrder)
{
    storePlayers({ { "a", 5 }, { "b", 1234567 }, { "c", 1000 }, { "d", 0 }, { "e", 7 }, { "f", 7 }, { "g", 3 },
        { "h", 2 }, { "i", 90 }, { "j", 80 }, { "k", 70 }, { "l", 1 } });
    enterMenu();
    m_pMenu->onCallback(MainMenu::ID_HIGH_SCORES, nullptr);
    frame();
    CVHighScores* pTable = top<CVHighScores>();
    ASSERT_TRUE(pTable);
    std::vector<std::string> rows;
    for (SmartPtr<Sprite>& pSprite : pTable->getSprites()) {
        SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
        if (pLabel && pLabel->isVisible())
            rows.push_back(std::to_string(pLabel->getY()) + ":" + std::to_string(pLabel->getX()) + ":"
                + pLabel->getText().getBuffer());
    }
    std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
    });
    const std::vector<std::string> expected = { "145:260:b", "145:442:1,234,567", "176:260:c", "176:442:1,000",
        "207:260:i", "207:442:90", "238:260:j", "238:442:80", "269:260:k", "269:442:70", "300:260:f", "300:442:7",
        "331:260:e", "331:442:7", "362:260:a", "362:442:5", "393:260:g", "393:442:3", "424:260:h", "424:442:2" };
    EXPECT_EQ(rows, expected);
    // Other keys are taken and do nothing; Esc closes.
    key('x');
    EXPECT_EQ(app()->getTopMode(), pTable);
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
}

TEST_F(Menu, ATwentyCharacterNameShowsWholeOnThePlateTheListTheHighScoresAndTheDeletion)
{
    // Every character as wide as its font's size: twenty at 22 are 440
    // pixels, twice the plate.
    addPicture("playerrow", 280, 38);
    addPicture("delete_bg", 360, 240);
    for (const char* pszPrefix : { "del_btn_delete_", "del_btn_cancel_" })
        addButtonFaces(pszPrefix, 136, 40);
    std::string sTheme = "buttonimage normal face\nresizebuttons true\nbuttoncap 2\n"
                         "buttonstyle MainMenuSFX\nbuttonimage normal face\nbuttonsound clicked zoz150\n"
                         "buttonstyle PlayerListboxItem\nbuttonimage normal playerrow\n"
                         "buttonfont Corvane::PlayerListName\nresizebuttons false\n";
    for (const char* pszFont : { "Theme::Default", "Theme::Button" })
        sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
    for (const char* pszFont : { "Corvane::MenuPlayerName 22", "Corvane::PlayerListName 20",
             "Corvane::HighScoreEntry 20", "Corvane::DeletePlayer 22" }) {
        const std::string sFont(pszFont);
        const std::size_t nSpace = sFont.find(' ');
        sTheme += "font " + sFont.substr(0, nSpace) + "\n{\n  class TrueType garamond.ttf " + sFont.substr(nSpace + 1)
            + "\n}\n";
    }
    addText("names.theme", sTheme);
    app()->setTheme("names.theme");
    // As long as the new-player card lets a name be.
    const std::string sLong = "Zoe Longname Detecti";
    ASSERT_EQ(sLong.size(), 20u);
    storePlayers({ { sLong, 10 }, { "Ann", 5 } });
    app()->setConfig(MainMenuProfileManager::CURRENT_PLAYER_SETTING, "zoe longname detecti");

    // On one line within the width, at the largest size that keeps it
    // there; a short name keeps the font's own size.
    auto expectWhole = [](const SmartPtr<Label>& pLabel, int nWidth, int nSize, const char* pszWhere) {
        ASSERT_TRUE(pLabel) << pszWhere;
        const std::string sText = pLabel->getText().getBuffer();
        const int nChars = static_cast<int>(sText.size());
        const int nFitted = nChars * nSize < nWidth ? nSize : (nWidth - 1) / nChars;
        EXPECT_EQ(pLabel->getFont()->getSize(), nFitted) << pszWhere << ": " << sText;
        EXPECT_LT(pLabel->getFont()->getTextWidth(sText.c_str()), nWidth) << pszWhere << ": " << sText;
    };
    auto labelOf = [](GameMode* pMode, const std::string& sText) {
        for (SmartPtr<Sprite>& pSprite : pMode->getSprites()) {
            SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
            if (pLabel && sText == pLabel->getText().getBuffer())
                return pLabel;
        }
        return SmartPtr<Label>();
    };

    enterMenu();
    SmartPtr<Label> pPlate = m_pMenu->getPlayerLabel();
    pPlate->refreshAppearance();
    expectWhole(pPlate, pPlate->getFixedWidth(), 22, "plate");

    m_pMenu->onCallback(MainMenu::ID_HIGH_SCORES, nullptr);
    frame();
    CVHighScores* pTable = top<CVHighScores>();
    ASSERT_TRUE(pTable);
    for (const auto& row :
        { std::make_pair(sLong, std::string("10")), std::make_pair(std::string("Ann"), std::string("5")) }) {
        SmartPtr<Label> pName = labelOf(pTable, row.first);
        ASSERT_TRUE(pName) << row.first;
        pName->refreshAppearance();
        expectWhole(pName, CVHighScores::NAME_WIDTH, 20, "high scores");
        // The total on the name's baseline: at its y, in its font.
        SmartPtr<Label> pTotal = labelOf(pTable, row.second);
        ASSERT_TRUE(pTotal) << row.first;
        EXPECT_EQ(pTotal->getY(), pName->getY()) << row.first;
        EXPECT_EQ(pTotal->getFont()->getName(), pName->getFont()->getName()) << row.first;
        EXPECT_EQ(pTotal->getFont()->getSize(), pName->getFont()->getSize()) << row.first;
    }
    pTable->endMode();
    frame();

    // The list's rows keep their paper's width whatever the name, the long
    // one's drawn within it.
    m_pMenu->onCallback(MainMenu::ID_CHANGE_PLAYER, nullptr);
    frame();
    CVSelectProfileDialog* pList = top<CVSelectProfileDialog>();
    ASSERT_TRUE(pList);
    int nRows = 0;
    for (SmartPtr<Button>& pButton : buttonsOf(pList)) {
        if (pButton->getStyle() != "playerlistboxitem" || !pButton->isVisible())
            continue;
        ++nRows;
        pButton->refreshAppearance();
        EXPECT_EQ(pButton->getImage()->getWidth(), 280) << pButton->getText().getBuffer();
    }
    EXPECT_EQ(nRows, 2);
    EXPECT_EQ(pList->getSelectedName(), Orn::String("zoe longname detecti"));
    pList->onCallback(SelectProfileDialog::ID_DELETE, nullptr);
    frame();
    ASSERT_TRUE(top<CVDeleteProfileDialog>());
    SmartPtr<Label> pAsked = labelOf(top<CVDeleteProfileDialog>(), sLong);
    ASSERT_TRUE(pAsked);
    pAsked->refreshAppearance();
    expectWhole(pAsked, CVDeleteProfileDialog::NAME_WIDTH, 22, "deletion");
}

TEST_F(Menu, CreditsRiseFromTheBottomPauseWithoutFocusAndStartAgain)
{
    addStrings("CreditsText *Made by| Ann ||Bo\n");
    CVCreditsMode* pCredits = new CVCreditsMode();
    app()->pushMode(pCredits);
    frame();
    const Orn::List<SmartPtr<Label>>& lines = pCredits->getLines();
    ASSERT_EQ(lines.getLength(), 3);
    std::vector<std::string> texts;
    for (const SmartPtr<Label>& pLine : lines)
        texts.push_back(pLine->getText().getBuffer());
    EXPECT_EQ(texts, (std::vector<std::string> { "Made by", "Ann", "Bo" }));
    // The first line starts at 475, each next one its predecessor's height
    // less 10 below; all centred on x 400. Hidden at the bottom edge, shown
    // once it has risen at all.
    const SmartPtr<Label> pFirst = lines.get(0), pSecond = lines.get(1);
    const int nFirstHeight = pFirst->getImage()->getHeight();
    ASSERT_GT(nFirstHeight, 10);
    EXPECT_NEAR(pFirst->getY(), 475, 1);
    EXPECT_EQ(pSecond->getY(), pFirst->getY() + nFirstHeight - 10);
    EXPECT_NEAR(pFirst->getX() + pFirst->getImage()->getWidth() / 2, 400, 1);
    frame();
    EXPECT_TRUE(pFirst->isVisible());
    EXPECT_FALSE(lines.get(2)->isVisible());

    // 20 pixels a second; frozen while the window has no focus.
    const int nBefore = pFirst->getY();
    runFor(1000);
    EXPECT_NEAR(pFirst->getY(), nBefore - 20, 2);
    app()->onFocusLost();
    runFor(1000);
    EXPECT_NEAR(pFirst->getY(), nBefore - 20, 2);
    app()->onFocusGained();
    // Gone above y 70, and the list starts again at the bottom.
    runFor(25000);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_GT(lines.get(0)->getY(), 300);

    pCredits->onCallback(CVCreditsMode::ID_OK, nullptr);
    frame();
    EXPECT_NE(app()->getTopMode(), pCredits);
}

TEST(Highlight, BreathesAndFlashesWithinItsBoundsAndRestsBetweenFlashes)
{
    SmartPtr<Sprite> pLamp(new Sprite(SmartPtr<Image>(), 0, 0, 0));
    SCHighlight highlight;
    float fLowest = 1.0f, fHighest = 0.0f;
    bool bRested = false;
    // 60 seconds in frames of 1/60 s: the first flash starts at once.
    for (int i = 0; i < 3600; ++i) {
        highlight.update(1.0f / 60.0f, pLamp);
        fLowest = std::min(fLowest, pLamp->getAlpha());
        fHighest = std::max(fHighest, pLamp->getAlpha());
        if (highlight.getPause() > 0.0f) {
            bRested = true;
            EXPECT_LE(highlight.getPause(), 7.5f);
            EXPECT_EQ(highlight.getPhase(), 0.0f);
        }
        if (i == 3) {
            EXPECT_GT(pLamp->getAlpha(), 0.6f + 0.1f * std::sin(4.0f / 120.0f)) << "the first flash";
        }
    }
    EXPECT_TRUE(bRested);
    EXPECT_GE(fLowest, 0.5f - 1e-4f);
    EXPECT_LE(fHighest, 1.0f + 1e-4f);
    EXPECT_GT(fHighest, 0.85f);
}

class Options : public Menu {
protected:
    Options()
    {
        storePlayers({ { "Ann", 0 } });
        enterMenu();
        g_pProfile->m_nPlayStyle = 0;
        m_pMenu->onCallback(MainMenu::ID_OPTIONS, nullptr);
        frame();
        m_pOptions = top<CVGameOptionsDialog>();
        EXPECT_TRUE(m_pOptions);
    }
    static std::vector<bool> checked(const RadioGroup& group)
    {
        std::vector<bool> result;
        for (const SmartPtr<RadioButton>& pButton : group)
            result.push_back(pButton->isChecked());
        return result;
    }
    CVGameOptionsDialog* m_pOptions = nullptr;
};

TEST_F(Options, EachControlTakesEffectAtOnce)
{
    // Windowed, style 0 (neither option), the custom cursor.
    EXPECT_EQ(checked(m_pOptions->getScreenModeGroup()), (std::vector<bool> { false, true }));
    EXPECT_EQ(checked(m_pOptions->getPlayStyleGroup()), (std::vector<bool> { false, false }));
    EXPECT_EQ(checked(m_pOptions->getCursorGroup()), (std::vector<bool> { true, false }));

    // The sound slider sets the volume the audio driver reads back, and
    // plays the test sound; the music slider the music's.
    SmartPtr<HSlider> pSound = m_pOptions->getSoundSlider();
    pSound->setValue(128);
    EXPECT_EQ(app()->getSoundVolume(), 128);
    EXPECT_NEAR(m_pPlatform->getFakeAudioDriver()->getSampleVolume(), 128 / 255.0f, 0.01f);
    EXPECT_TRUE(m_pLog->has("audio.playSample(sfx_collect_pipe_cap,0,-1)"));
    m_pOptions->getMusicSlider()->setValue(40);
    EXPECT_EQ(app()->getMusicVolume(), 40);
    EXPECT_NEAR(m_pPlatform->getFakeAudioDriver()->getMusicVolume(), 40 / 255.0f, 0.01f);

    m_pOptions->onCallback(CVGameOptionsDialog::ID_STYLE_2, nullptr);
    EXPECT_EQ(g_pProfile->m_nPlayStyle, 2);
    EXPECT_EQ(checked(m_pOptions->getPlayStyleGroup()), (std::vector<bool> { false, true }));
    m_pOptions->onCallback(CVGameOptionsDialog::ID_SYSTEM_CURSOR, nullptr);
    EXPECT_FALSE(app()->isCustomCursorEnabled());
    EXPECT_EQ(checked(m_pOptions->getCursorGroup()), (std::vector<bool> { false, true }));

    // Full screen, and back; a switch the driver refuses leaves the window
    // checked after the next frame.
    m_pOptions->onCallback(CVGameOptionsDialog::ID_FULLSCREEN, nullptr);
    EXPECT_TRUE(app()->isFullscreen());
    EXPECT_EQ(checked(m_pOptions->getScreenModeGroup()), (std::vector<bool> { true, false }));
    m_pOptions->onCallback(CVGameOptionsDialog::ID_WINDOW, nullptr);
    EXPECT_FALSE(app()->isFullscreen());
    m_pPlatform->getFakeVideoDriver()->m_bFullscreenSwitchWorks = false;
    m_pOptions->onCallback(CVGameOptionsDialog::ID_FULLSCREEN, nullptr);
    frame();
    EXPECT_EQ(checked(m_pOptions->getScreenModeGroup()), (std::vector<bool> { false, true }));

    // Credits open above the options and close back to them.
    m_pOptions->onCallback(CVGameOptionsDialog::ID_CREDITS, nullptr);
    frame();
    ASSERT_TRUE(top<CVCreditsMode>());
    top<CVCreditsMode>()->onCallback(CVCreditsMode::ID_OK, nullptr);
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pOptions);
}

TEST_F(Options, ClosingStoresThePlayersAndTheSettingsInOneWrite)
{
    m_pOptions->getSoundSlider()->setValue(99);
    m_pOptions->getMusicSlider()->setValue(33);
    m_pOptions->onCallback(CVGameOptionsDialog::ID_STYLE_1, nullptr);
    m_pOptions->onCallback(CVGameOptionsDialog::ID_OK, nullptr);
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    Orn::Hash<Orn::String, Orn::String> onDisk = fileTable();
    EXPECT_EQ(onDisk.get("SoundVolume"), Orn::String("99"));
    EXPECT_EQ(onDisk.get("MusicVolume"), Orn::String("33"));
    EXPECT_EQ(onDisk.get("Fullscreen"), Orn::String("FALSE"));
    CorvaneProfileManager reloaded;
    reloaded.load();
    ASSERT_TRUE(reloaded.hasProfile("Ann"));
    EXPECT_EQ(reloaded.getGameProfile("ann")->m_nPlayStyle, 1);
}

TEST_F(Options, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    const std::string sBefore = fileTable().get(CorvaneProfileManager::SETTING_KEY).getBuffer();
    // The settings file's folder is gone: nothing can be written there.
    const std::string sGone = m_temp.file("gone/corvane2.dat");
    setConfigFilePath(sGone.c_str());
    m_pOptions->getSoundSlider()->setValue(10);
    m_pOptions->onCallback(CVGameOptionsDialog::ID_OK, nullptr);
    // Closed; the message comes at the end of the next update, over the
    // menu.
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    frame();
    CVMessageDialog* pMessage = top<CVMessageDialog>();
    ASSERT_TRUE(pMessage);
    EXPECT_FALSE(std::filesystem::exists(sGone));
    setConfigFilePath(configPath().c_str());
    EXPECT_EQ(std::string(fileTable().get(CorvaneProfileManager::SETTING_KEY).getBuffer()), sBefore);
    EXPECT_NE(fileTable().get("SoundVolume"), Orn::String("10"));
}

} // namespace
