// The case shelf played through frames and input events: a new player's
// first group lighting up book by book, a solved group opening the next
// once (with its ribbon and story volume), a case in progress reopening its
// page, the vials' tooltip and lock, every case solved, and the ways back
// to the main menu.
#include "GameTestSupport.h"
#include "TempFolder.h"

#include "corvane2/bonus/BonusMinigame.h"
#include "corvane2/dialogs/CVConfirmTutorialDialog.h"
#include "corvane2/dialogs/CVMessageDialog.h"
#include "corvane2/investigation/JournalMode.h"
#include "corvane2/menus/CaseInfo.h"
#include "corvane2/menus/SelectCase.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CaseBook.h"
#include "corvane2/player/TipMode.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orn::SmartPtr;

namespace {

// Three cases: group 0 holds case 1, group 1 cases 2 and 3.
const char* const kThreeCases = "casegroup 1\ncasegroup 2 3\n"
                                "case 1\ntitle Case one\nbook b1\ndescription One.\ntimelimitsec 960\nhints 3\n"
                                "case 2\ntitle Case two\nbook b2\ndescription Two.\ntimelimitsec 960\nhints 3\n"
                                "case 3\ntitle Case three\nbook b3\ndescription Three.\ntimelimitsec 960\nhints 3\n";

class Shelf : public GameTest {
protected:
    Shelf()
    {
        m_factory.m_bReadDescriptions = true;
        addCasePageResources();
        addPicture("case_selection_bg", 800, 600);
        addPicture("placeholder_books", 200, 90);
        const char* const apszFaces[] = { "normal", "pressed", "high", "disabled" };
        for (int i = 0; i < SelectCase::STORY_COUNT; ++i)
            for (const char* pszFace : apszFaces)
                placed("story" + std::to_string(i + 1) + "_" + pszFace, 96 + 48 * i, 66, 42, 84);
        // Up to sixteen books along the shelf, each with its glow and ribbon.
        for (int n = 1; n <= 16; ++n) {
            const std::string sBook = "b" + std::to_string(n);
            placed(sBook, bookLeft(n), 180, 20, 190);
            placed(sBook + "_high", bookLeft(n), 180, 20, 190);
            placed(Orn::String::format("case_ribbon_%02d", n).getBuffer(), bookLeft(n), 300, 20, 50);
        }
        addPicture("smoke0", 100, 100);
        addPicture("smoke1", 100, 100);
        addText("pipe_smoke.anim", "load smoke0\nload smoke1\nseq smoke fps 8 loop\nadd smoke0\nadd smoke1\n");
        for (const char* pszFace : apszFaces)
            placed(std::string("bonus_vials_") + pszFace, 612, 250, 158, 90);
        placed("bonus_lock", 660, 280, 60, 50);
        addPicture("lock0", 190, 130);
        addPicture("lock1", 190, 130);
        addText("bonus_lock.anim", "load lock0\nload lock1\nseq open fps 10\nadd lock0\nadd lock1\n");
        for (const char* pszName : { "btn_menu", "btn_menu_dn", "btn_menu_high" })
            placed(pszName, 610, 522, 160, 56);
        addPicture("popup_generic", 420, 270);
        addPicture("popup_congratulations", 420, 380);
        addButtonFaces("quit_btn_yes_", 130, 44);
        addButtonFaces("quit_btn_no_", 130, 44);
        for (const char* pszSound : { "sfx_item_correct", "sfx_book_title_unlock", "sfx_unlock_chain" })
            m_samples.m_names.insert(pszSound);
        app()->getSoundtrackManager()->createContext("MainMenu");
        addStrings("TUBES_TEXT Mix the vials\n"
                   "TUBES_TEXT_LOCKED Locked\n"
                   "TUBES_TEXT_INFO The vials stay locked.\n"
                   "ALL_CASES_COMPLETE Every case is solved!\n"
                   "TutorialOption Tips?\n");
        addText("cases.txt", kThreeCases);

        g_pPM = &m_manager;
        g_pProfile = static_cast<CorvaneProfile*>(m_manager.createProfile("Anna"));
        g_pProfile->m_bTutorialAsked = true;
        g_pProfile->m_bTipsEnabled = false;
        app()->pushMode(m_pMenu);
        frame();
    }

    static int bookLeft(int nCase) { return 100 + 24 * (nCase - 1); }
    // A picture of that size standing at (x, y) of the screen, as the demo
    // data places the shelf's pictures.
    void placed(const std::string& sName, int x, int y, int w, int h)
    {
        addPicture(sName.c_str(), w, h);
        addText(sName + ".spec", "vcanvas 800 600 " + std::to_string(x) + " " + std::to_string(y) + "\n");
    }
    // The shelf entered (and whatever it pushed); what it wrote to the
    // standard output meanwhile.
    std::string enter()
    {
        testing::internal::CaptureStdout();
        m_pShelf = new SelectCase();
        app()->pushMode(m_pShelf);
        frame();
        return testing::internal::GetCapturedStdout();
    }
    // A screen pushed over the shelf and closed again: the shelf activates.
    std::string coverAndUncover()
    {
        BackScreen* pCover = new BackScreen();
        app()->pushMode(pCover);
        frame();
        testing::internal::CaptureStdout();
        pCover->endMode();
        frame();
        return testing::internal::GetCapturedStdout();
    }
    void clickBook(int nCase) { click(bookLeft(nCase) + 10, 275); }
    // A bonus puzzle of one outlet, its trolley's pictures, and the tip's.
    void addBonusPuzzle()
    {
        addText("bonusgame.txt",
            "Sink k 400\nSnapPosition 200\nSnapPosition 600\nTrolleyTube 0\nTrolleyTube -60\n"
            "TrolleyTube 60\nTrolleyTube -120\nTrolleyTube 120\n");
        for (const char* pszName : { "final_puzzle_ui_digit_frame", "final_puzzle_button_menu", "final_puzzle_trolley",
                 "final_puzzle_trolley_wheel_left", "final_puzzle_trolley_wheel_right", "fp_smoke0",
                 "final_puzzle_red_label_pos_03_01", "final_puzzle_yellow_label_pos_03_01",
                 "final_puzzle_blue_label_pos_03_01", "ui_tip_bg", "opt_btn_ok_normal", "opt_btn_ok_pressed",
                 "opt_btn_ok_high" })
            addPicture(pszName, 40, 20);
        for (const char* pszPlace : { "01", "02", "03", "04", "05" }) {
            addPicture((std::string("final_puzzle_testtube_pos_") + pszPlace).c_str(), 40, 20);
            addPicture((std::string("final_puzzle_graduations_pos_") + pszPlace).c_str(), 40, 20);
        }
        addText("fp_smoke.anim", "load fp_smoke0\nseq default fps 10\nadd fp_smoke0\n");
        addStrings("TIP_BonusGame Mind the trolley.\n");
        m_samples.m_names.insert("sfx_tip");
    }
    bool played(const std::string& sSound) { return m_pLog->has("audio.playSample(" + sSound + ",0,-1)"); }
    int playedCount(const std::string& sSound)
    {
        int n = 0;
        for (const std::string& s : m_pLog->calls())
            n += s == "audio.playSample(" + sSound + ",0,-1)";
        return n;
    }
    bool bookEnabled(int nCase) { return m_pShelf->findCase(nCase)->m_pButton->isEnabled(); }
    std::vector<bool> storiesEnabled()
    {
        std::vector<bool> result;
        for (const SmartPtr<Button>& pStory : m_pShelf->getStoryButtons())
            result.push_back(pStory->isEnabled());
        return result;
    }
    // The English language, for the story volumes.
    void speakEnglish()
    {
        TempFolder folder;
        writeFile(folder.file("lang_en.dat"), "");
        WorkingFolder cwd(folder.path());
        Orn::List<Orn::String> lKinds;
        lKinds.append("lang");
        app()->chooseLanguage(lKinds, Orn::List<Orn::String>(), nullptr);
        ASSERT_EQ(app()->getCurrentLanguage(), "en");
    }
    // The case list of all sixteen cases, four groups of four.
    void sixteenCases()
    {
        std::string sList;
        for (int g = 0; g < 4; ++g)
            sList += "casegroup " + std::to_string(4 * g + 1) + " " + std::to_string(4 * g + 2) + " "
                + std::to_string(4 * g + 3) + " " + std::to_string(4 * g + 4) + "\n";
        for (int n = 1; n <= 16; ++n)
            sList += "case " + std::to_string(n) + "\ntitle Case\nbook b" + std::to_string(n) + "\n";
        addText("cases.txt", sList);
    }
    std::vector<std::string> messageTexts()
    {
        CVMessageDialog* pMessage = top<CVMessageDialog>();
        return pMessage ? labelsOf(pMessage) : std::vector<std::string>();
    }

    CorvaneProfileManager m_manager;
    BackScreen* m_pMenu = new BackScreen();
    SelectCase* m_pShelf = nullptr;
};

} // namespace

TEST_F(Shelf, ANewPlayerSeesTheFirstGroupLightUpAndIsAskedAboutTips)
{
    g_pProfile->m_bTutorialAsked = false;
    EXPECT_EQ(enter(), "Unlocked group : 0\n");
    EXPECT_EQ(g_pProfile->m_nUnlockedGroup, 0);
    EXPECT_TRUE(g_pProfile->m_abCaseAvailable[0]);
    EXPECT_FALSE(g_pProfile->m_abCaseAvailable[1]);
    EXPECT_FALSE(g_pProfile->m_abCaseAvailable[2]);
    EXPECT_TRUE(g_pProfile->m_bTutorialAsked);
    ASSERT_TRUE(top<CVConfirmTutorialDialog>());
    // Nothing on the shelf can be used yet; the vials are locked.
    EXPECT_FALSE(bookEnabled(1));
    EXPECT_FALSE(bookEnabled(2));
    EXPECT_FALSE(m_pShelf->getBonusVials()->isEnabled());
    EXPECT_TRUE(m_pShelf->getBonusLock());
    EXPECT_TRUE(m_pShelf->getStoryButtons().isEmpty()) << "no story volumes but in English";

    // The shelf waits under the question; answering No turns tips off.
    runFor(1200);
    EXPECT_FALSE(played("sfx_book_title_unlock"));
    clickOn(buttonsOf(top<CVConfirmTutorialDialog>())[1]);
    ASSERT_EQ(app()->getTopMode(), m_pShelf);
    EXPECT_FALSE(g_pProfile->m_bTipsEnabled);
    EXPECT_TRUE(g_pProfile->m_pTipManager->wasShown("SelectCase")) << "asked for, once";

    // The book lights up and can be opened once its glow is full.
    runFor(50);
    EXPECT_TRUE(played("sfx_book_title_unlock"));
    runFor(250);
    EXPECT_FALSE(bookEnabled(1));
    clickBook(1);
    EXPECT_EQ(app()->getTopMode(), m_pShelf);
    runFor(300);
    EXPECT_TRUE(bookEnabled(1));
    EXPECT_EQ(m_pShelf->getUnlockAnimations(), 0);
    clickBook(1);
    ASSERT_TRUE(top<CaseInfo>());
    EXPECT_EQ(top<CaseInfo>()->getCase()->m_nNumber, 1);
}

TEST_F(Shelf, SolvingAGroupOpensTheNextOnceWithItsRibbonAndStoryVolume)
{
    speakEnglish();
    g_pProfile->m_nUnlockedGroup = 0;
    g_pProfile->m_abCaseCompleted[0] = true;
    EXPECT_EQ(enter(), "Unlocked group : 1\n");
    EXPECT_EQ(g_pProfile->m_nUnlockedGroup, 1);
    EXPECT_EQ(storiesEnabled(), (std::vector<bool> { true, false, false, false }));
    EXPECT_TRUE(bookEnabled(1));

    // The ribbon fades in with its sound, the first time only.
    ASSERT_EQ(m_pShelf->getRibbons().size(), 1);
    EXPECT_EQ(m_pShelf->getRibbons().get(0)->getImage(), app()->getImage("case_ribbon_01"));
    EXPECT_TRUE(g_pProfile->m_abRibbonShown[0]);
    EXPECT_TRUE(played("sfx_item_correct"));

    // Cases 2 and 3 light up a quarter second apart, each clickable once
    // its glow is full.
    EXPECT_EQ(m_pShelf->getUnlockAnimations(), 2);
    runFor(50);
    EXPECT_EQ(playedCount("sfx_book_title_unlock"), 1);
    runFor(250);
    EXPECT_EQ(playedCount("sfx_book_title_unlock"), 2);
    EXPECT_FALSE(bookEnabled(2));
    runFor(250);
    EXPECT_TRUE(bookEnabled(2));
    EXPECT_FALSE(bookEnabled(3));
    runFor(300);
    EXPECT_TRUE(bookEnabled(3));
    EXPECT_FLOAT_EQ(m_pShelf->getRibbons().get(0)->getAlpha(), 1.0f);

    // The next visit: nothing lights up or sounds again.
    key(KeyEscape);
    runFor(1200);
    ASSERT_EQ(app()->getTopMode(), m_pMenu);
    m_pLog->clear();
    EXPECT_EQ(enter(), "");
    EXPECT_EQ(m_pShelf->getUnlockAnimations(), 0);
    EXPECT_TRUE(bookEnabled(2));
    EXPECT_TRUE(bookEnabled(3));
    EXPECT_FLOAT_EQ(m_pShelf->getRibbons().get(0)->getAlpha(), 1.0f);
    EXPECT_FALSE(played("sfx_item_correct"));
    EXPECT_FALSE(played("sfx_book_title_unlock"));
}

TEST_F(Shelf, WhileBooksLightUpAnActivationOnlyRefreshesTheRibbons)
{
    enter();
    ASSERT_EQ(m_pShelf->getUnlockAnimations(), 1);
    // Solved meanwhile (as a case played from a page would): the ribbon
    // comes at once, the next group waits for the glow to end.
    g_pProfile->m_abCaseCompleted[0] = true;
    EXPECT_EQ(coverAndUncover(), "");
    EXPECT_EQ(m_pShelf->getRibbons().size(), 1);
    EXPECT_FALSE(g_pProfile->m_abCaseAvailable[1]);
    EXPECT_EQ(g_pProfile->m_nUnlockedGroup, 0);
    runFor(600);
    EXPECT_EQ(m_pShelf->getUnlockAnimations(), 0);
    EXPECT_EQ(coverAndUncover(), "Unlocked group : 1\n");
    EXPECT_TRUE(g_pProfile->m_abCaseAvailable[1]);
    EXPECT_EQ(m_pShelf->getUnlockAnimations(), 2);
}

TEST_F(Shelf, ACaseInProgressReopensItsPageUnlessTheListLacksIt)
{
    g_pProfile->m_nUnlockedGroup = 1;
    g_pProfile->m_abCaseCompleted[0] = true;
    g_pProfile->m_abRibbonShown[0] = true;
    g_pProfile->m_bCaseInProgress = true;
    g_pProfile->m_nCurrentCase = 2;
    // A player not asked yet gets the question above the page.
    g_pProfile->m_bTutorialAsked = false;
    enter();
    ASSERT_TRUE(top<CVConfirmTutorialDialog>());
    CaseInfo* pPage = dynamic_cast<CaseInfo*>(app()->getMode(1));
    ASSERT_TRUE(pPage);
    EXPECT_EQ(pPage->getCase(), m_pShelf->findCase(2));
    EXPECT_EQ(app()->getMode(2), m_pShelf);
    runFor(1200);
    clickOn(buttonsOf(top<CVConfirmTutorialDialog>())[0]);
    EXPECT_EQ(app()->getTopMode(), pPage);
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), m_pShelf);

    // A stored case the list does not hold (a list from another version of
    // the game) has no page: the shelf shows.
    key(KeyEscape);
    runFor(1200);
    g_pProfile->m_nCurrentCase = 9;
    enter();
    EXPECT_EQ(app()->getTopMode(), m_pShelf);
    EXPECT_FALSE(m_pShelf->findCase(9));
}

TEST_F(Shelf, TheVialsTooltipFollowsThePointerAndAClickSaysWhyTheyAreLocked)
{
    enter();
    moveMouse(640, 300);
    SmartPtr<Label> pTip = m_pShelf->getTooltip();
    ASSERT_TRUE(pTip);
    EXPECT_EQ(std::string(pTip->getText().getBuffer()), "Locked");
    EXPECT_EQ(pTip->getX(), 640 + 25);
    EXPECT_EQ(pTip->getY(), 300 + 15);
    EXPECT_EQ(pTip->getZOrder(), 9);
    // Near the right edge it stays inside x 795; it is the same label.
    moveMouse(765, 310);
    EXPECT_EQ(m_pShelf->getTooltip(), pTip);
    EXPECT_LE(pTip->getBounds().getRight(), 795);
    EXPECT_EQ(pTip->getY(), 310 + 15);
    moveMouse(500, 300);
    EXPECT_FALSE(m_pShelf->getTooltip());
    EXPECT_FALSE(m_pShelf->hasSprite(pTip));

    // The click's card takes the tooltip away, and the pointer moving on
    // over the vials under the card brings none; it comes back once the
    // card has gone.
    moveMouse(700, 320);
    pTip = m_pShelf->getTooltip();
    ASSERT_TRUE(pTip);
    click(700, 320);
    EXPECT_EQ(messageTexts(), std::vector<std::string> { "The vials stay locked." });
    EXPECT_FALSE(m_pShelf->getTooltip());
    EXPECT_FALSE(m_pShelf->hasSprite(pTip));
    moveMouse(680, 310);
    EXPECT_FALSE(m_pShelf->getTooltip());
    clickOn(buttonsOf(top<CVMessageDialog>())[0]);
    moveMouse(700, 320);
    EXPECT_TRUE(m_pShelf->getTooltip());
    // A tip lets pointer moves through to the shelf, but none brings the
    // tooltip under it.
    addPicture("ui_tip_bg", 300, 280);
    addButtonFaces("opt_btn_ok_", 60, 30);
    m_samples.m_names.insert("sfx_tip");
    app()->pushMode(new TipMode("A tip", nullptr));
    frame();
    EXPECT_FALSE(m_pShelf->getTooltip());
    moveMouse(690, 330);
    EXPECT_FALSE(m_pShelf->getTooltip());
    runFor(1000);
    clickOn(buttonsOf(top<TipMode>())[0]);
    frame();
    // Elsewhere a click does nothing.
    click(580, 100);
    EXPECT_EQ(app()->getTopMode(), m_pShelf);
}

TEST_F(Shelf, SolvingEveryCaseOpensTheVialsWithOneCongratulation)
{
    sixteenCases();
    g_pProfile->m_nUnlockedGroup = 3;
    for (int i = 0; i < 15; ++i) {
        g_pProfile->m_abCaseCompleted[i] = true;
        g_pProfile->m_abRibbonShown[i] = true;
    }
    enter();
    EXPECT_TRUE(m_pShelf->getBonusLock());
    EXPECT_EQ(m_pShelf->getRibbons().size(), 15);

    // The last case comes back solved.
    g_pProfile->m_abCaseCompleted[15] = true;
    coverAndUncover();
    EXPECT_FALSE(m_pShelf->getBonusLock());
    EXPECT_TRUE(m_pShelf->getBonusVials()->isEnabled());
    EXPECT_EQ(messageTexts(), std::vector<std::string> { "Every case is solved!" });
    EXPECT_TRUE(played("sfx_unlock_chain"));
    EXPECT_TRUE(g_pProfile->m_bAllCasesAnnounced);
    CorvaneProfileManager reloaded;
    app()->readConfig(configPath().c_str());
    reloaded.load();
    EXPECT_TRUE(reloaded.getGameProfile("Anna")->m_bAllCasesAnnounced) << "stored at once";

    // The lock opens behind the message, then fades and goes with a sound.
    clickOn(buttonsOf(top<CVMessageDialog>())[0]);
    m_pLog->clear();
    runFor(1000);
    EXPECT_TRUE(played("sfx_item_correct"));
    for (SmartPtr<Sprite>& pSprite : m_pShelf->getSprites())
        EXPECT_FALSE(pSprite.dynamicCast<AnimSprite>() && pSprite->getZOrder() == 5) << "the opening lock is gone";

    // Once per player; the vials now open the bonus puzzle (its tip first).
    coverAndUncover();
    EXPECT_EQ(app()->getTopMode(), m_pShelf);
    moveMouse(640, 300);
    EXPECT_EQ(std::string(m_pShelf->getTooltip()->getText().getBuffer()), "Mix the vials");
    addBonusPuzzle();
    click(640, 300);
    ASSERT_TRUE(top<TipMode>());
    EXPECT_TRUE(dynamic_cast<BonusMinigame*>(app()->getMode(1)));
    EXPECT_FALSE(m_pShelf->getTooltip()) << "not left on the shelf under the bonus puzzle";
}

TEST_F(Shelf, StoryVolumesOnlyInEnglishOpenTheirJournal)
{
    enter();
    EXPECT_TRUE(m_pShelf->getStoryButtons().isEmpty());
    bool bPlaceholder = false;
    for (SmartPtr<Sprite>& pSprite : m_pShelf->getSprites())
        bPlaceholder = bPlaceholder || pSprite->getImage() == app()->getImage("placeholder_books");
    EXPECT_TRUE(bPlaceholder);
    key(KeyEscape);
    runFor(1200);

    speakEnglish();
    g_pProfile->m_nUnlockedGroup = 1;
    g_pProfile->m_abCaseCompleted[0] = true;
    g_pProfile->m_abRibbonShown[0] = true;
    enter();
    ASSERT_EQ(m_pShelf->getStoryButtons().size(), 4);
    click(96 + 48 + 21, 108);
    EXPECT_EQ(app()->getTopMode(), m_pShelf) << "volume II is closed";
    // The journal's book, in the plainest pictures.
    for (const char* pszName : { "novel_bg", "novel_frame", "novel_blank_book", "novel_close" })
        addPicture(pszName, 800, 600);
    for (const char* pszButton : { "previous", "next", "read_later" })
        for (const char* pszFace : { "normal", "pressed", "highlight", "disabled" })
            addPicture((std::string("novel_") + pszButton + "_" + pszFace).c_str(), 40, 30);
    addText("novel_book.anim", "load novel_bg\nseq open fps 10\nadd novel_bg\n");
    addText("story0.txt", "MaxPageNumber 1\n");
    click(96 + 21, 108);
    JournalMode* pJournal = top<JournalMode>();
    ASSERT_TRUE(pJournal);
    EXPECT_EQ(pJournal->getBookNumber(), 0);
}

TEST_F(Shelf, ThePlayerLeavesByThePlaqueByEscOrPassesOnTheWayFromACase)
{
    for (int nWay = 0; nWay < 2; ++nWay) {
        enter();
        if (nWay == 0)
            click(690, 550);
        else
            key(KeyEscape);
        EXPECT_NE(app()->getTopMode(), m_pMenu) << "behind a fade to black";
        runFor(1200);
        EXPECT_EQ(app()->getTopMode(), m_pMenu) << nWay;
    }

    // A case left for the main menu: the shelf closes as it comes back up.
    enter();
    g_pProfile->m_bLeftCase = true;
    EXPECT_EQ(coverAndUncover(), "User exited, leaving bookshelf\n");
    EXPECT_EQ(app()->getTopMode(), m_pMenu);
    // The next visit starts with the flag cleared.
    enter();
    EXPECT_FALSE(g_pProfile->m_bLeftCase);
    EXPECT_EQ(app()->getTopMode(), m_pShelf);
}

TEST_F(Shelf, ACaseListWithGapsGivesEachBookItsOwnRibbonAndLock)
{
    // Cases 1 and 3 in one group, case 5 in the next: no record for 2 or 4.
    addText("cases.txt", "casegroup 1 3\ncasegroup 5\ncase 1\nbook b1\ncase 3\nbook b3\ncase 5\nbook b5\n");
    g_pProfile->m_nUnlockedGroup = 0;
    g_pProfile->m_abCaseCompleted[0] = true;
    g_pProfile->m_abCaseCompleted[2] = true;
    g_pProfile->m_abCaseCompleted[1] = true;
    EXPECT_EQ(enter(), "Unlocked group : 1\n");
    ASSERT_EQ(m_pShelf->getRibbons().size(), 2);
    EXPECT_EQ(m_pShelf->getRibbons().get(0)->getImage(), app()->getImage("case_ribbon_01"));
    EXPECT_EQ(m_pShelf->getRibbons().get(1)->getImage(), app()->getImage("case_ribbon_03"));
    EXPECT_TRUE(g_pProfile->m_abCaseAvailable[4]);
    EXPECT_FALSE(g_pProfile->m_abCaseAvailable[1]);
    EXPECT_FALSE(g_pProfile->m_abRibbonShown[1]);
    runFor(600);
    EXPECT_TRUE(bookEnabled(5));
}
