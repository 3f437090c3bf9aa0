// The speech pop-up: pages of up to three entries within the height budget,
// portraits on alternating sides with their lines beside them, the next
// button that turns to OK on the last page, entries without a speaker shown
// as they stand, header portraits, the pop-up's own HUD and menu, the save
// passed on only to a play screen below, and the borrowed suspect bar.
#include "ChromeTestSupport.h"

#include "corvane2/common/IPlayMode.h"
#include "corvane2/dialogs/CVGameOptionsDialog.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/hud/Suspect.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/talk/SpeechPopup.h"

#include <gtest/gtest.h>

namespace {

const int kPortrait = 120;

// Hears its callbacks; a play screen when asked to be one.
class ListeningScreen : public GameMode, public IPlayMode {
public:
    void onCallback(int nId, void*) override { m_heard.push_back(nId); }
    std::vector<int> m_heard;
};

class PopupEndListener : public ICallbackTarget {
public:
    void onCallback(int nId, void*) override
    {
        m_ids.push_back(nId);
        m_bPopupGone = !dynamic_cast<SpeechPopup*>(GameApp::get()->getTopMode());
    }
    std::vector<int> m_ids;
    bool m_bPopupGone = false;
};

class SpeechPopups : public ChromeTest {
protected:
    SpeechPopups()
    {
        addSpeechPopupResources();
        // Pictures are looked up by their lower-cased names.
        for (const char* pszName : { "annapu", "bobpu" })
            addPicture(pszName, kPortrait, kPortrait);
        // The pause menu and the options dialog it opens.
        for (const char* pszButton : { "continue", "options", "save" })
            for (const char* pszState : { "normal", "pressed", "high" })
                addPicture((std::string("igm_btn_") + pszButton + "_" + pszState).c_str(), 120, 30);
        addOptionsResources();
        // The case's suspect bar with one portrait; its tip is remembered
        // but not shown, so the pop-up stays on top.
        addPicture("ui_gallery", 660, 120);
        addPicture("anna_sm", 60, 60);
        m_samples.m_names.insert("sfx_pop_up_close");
        player().m_bTipsEnabled = false;
    }
    SpeechPopup* open(const char* pszText)
    {
        SpeechPopup* pPopup = new SpeechPopup(pszText, nullptr);
        pPopup->setCallback(&m_ended, 7, nullptr);
        app()->pushMode(pPopup);
        return pPopup;
    }
    // The page's rows as they stand on the screen: portraits (image name,
    // the place of the picture's top-left corner before mirroring, whether
    // mirrored) and lines (text, top-left corner), in the order made. The
    // opening bounce moves the sprites' insertion points, so the places are
    // read from the pictures' screen boxes.
    struct Row {
        std::string sWhat;
        int x, y;
        bool bMirrored;
    };
    static std::vector<Row> rowsOf(SpeechPopup* pPopup)
    {
        std::vector<Row> rows;
        for (const Orn::SmartPtr<Sprite>& pSprite : pPopup->getPageSprites()) {
            Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
            const std::string sWhat = pLabel ? "line " + std::string(pLabel->getText().getBuffer()) : imageOf(pSprite);
            const bool bMirrored = pSprite->getScaleX() < 0.0f;
            const Rect box = pSprite->getBounds();
            rows.push_back({ sWhat, bMirrored ? box.getRight() : box.getLeft(), box.getTop(), bMirrored });
        }
        return rows;
    }
    static int widthOf(SpeechPopup* pPopup, const std::string& sLine)
    {
        for (const Orn::SmartPtr<Sprite>& pSprite : pPopup->getPageSprites()) {
            Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
            if (pLabel && "line " + std::string(pLabel->getText().getBuffer()) == sLine)
                return pLabel->getWidth();
        }
        return -1;
    }
    void pressButton(SpeechPopup* pPopup)
    {
        runFor(800);
        clickOn(pPopup->getButton().get());
    }

    PopupEndListener m_ended;
};

} // namespace

TEST_F(SpeechPopups, PagesHoldUpToThreeEntriesAndTheButtonSaysOkOnTheLast)
{
    SpeechPopup* pPopup = open("Anna | Where were you? % Bob|At home.%Anna|Alone?%Bob|With the cat.");
    EXPECT_TRUE(pPopup->hasFlag(GameMode::MF_SEE_THROUGH));
    EXPECT_EQ(pPopup->getPages().size(), 1);
    EXPECT_EQ(std::string(pPopup->getButtonName().getBuffer()), "ui_next");
    EXPECT_EQ(pPopup->getButton()->getBounds().getTopLeft(), Point(460.0f - 70.0f, 482.0f - 20.0f));
    EXPECT_EQ(pPopup->getButton()->getAlpha(), 0.0f) << "fades in after the bounce";
    runFor(600);

    // Three short rows: lines at 140, 250 and 360, a spacer after the first
    // two; the second row on the right, its portrait mirrored and its line
    // ending 10 pixels into the portrait's place.
    const int nRight = 729 - kPortrait - widthOf(pPopup, "line At home.") + 10;
    const std::vector<Row> expected = {
        { "annapu", 197, 100, false },
        { "line Where were you?", 197 + kPortrait, 140, false },
        { "speech_dialogue_spacer", 465 - 150, 220, false },
        { "bobpu", 729, 225, true },
        { "line At home.", nRight, 250, false },
        { "speech_dialogue_spacer", 465 - 150, 330, false },
        { "annapu", 197, 342, false },
        { "line Alone?", 197 + kPortrait, 360, false },
    };
    const std::vector<Row> rows = rowsOf(pPopup);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].sWhat, expected[i].sWhat) << i;
        EXPECT_EQ(rows[i].x, expected[i].x) << rows[i].sWhat;
        EXPECT_EQ(rows[i].y, expected[i].y) << rows[i].sWhat;
        EXPECT_EQ(rows[i].bMirrored, expected[i].bMirrored) << rows[i].sWhat;
    }
    frame();
    EXPECT_EQ(timesPlayed("sfx_speech_popup_open"), 1);

    // The next page: the old rows fade out and leave, the button says OK.
    std::vector<Orn::SmartPtr<Sprite>> oldRows;
    for (const Orn::SmartPtr<Sprite>& pSprite : pPopup->getPageSprites())
        oldRows.push_back(pSprite);
    pressButton(pPopup);
    EXPECT_EQ(std::string(pPopup->getButtonName().getBuffer()), "ui_ok");
    EXPECT_EQ(pPopup->getButton()->getAlpha(), 1.0f);
    ASSERT_EQ(rowsOf(pPopup).size(), 3u) << "the last row leaves room for a spacer";
    EXPECT_EQ(rowsOf(pPopup)[1].sWhat, "line With the cat.");
    EXPECT_TRUE(pPopup->hasSprite(oldRows[0]));
    runFor(300);
    for (Orn::SmartPtr<Sprite>& pOld : oldRows)
        EXPECT_FALSE(pPopup->hasSprite(pOld));
    EXPECT_TRUE(m_ended.m_ids.empty());

    // OK closes the pop-up; its trigger fires once it is off the stack.
    pressButton(pPopup);
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_EQ(m_ended.m_ids, std::vector<int> { 7 });
    EXPECT_TRUE(m_ended.m_bPopupGone);
    EXPECT_EQ(timesPlayed("sfx_speech_popup_close"), 1);
}

TEST_F(SpeechPopups, ATallRowLeavesNoRoomForAnotherOnItsPage)
{
    // Wrapped to 380 pixels this is a label well over 200 high.
    std::string sLong = "Bob|";
    for (int i = 0; i < 30; ++i)
        sLong += "word word ";
    SpeechPopup* pPopup = open((sLong + "%Anna|And then?").c_str());
    const std::vector<Row> rows = rowsOf(pPopup);
    ASSERT_EQ(rows.size(), 2u) << "the portrait and its line, no spacer";
    int nHeight = 0;
    for (const Orn::SmartPtr<Sprite>& pSprite : pPopup->getPageSprites())
        if (pSprite.dynamicCast<Label>())
            nHeight = pSprite->getHeight();
    EXPECT_GE(310 - nHeight, 0);
    EXPECT_LE(310 - nHeight, 110);
    EXPECT_EQ(pPopup->getPages().size(), 1);
    EXPECT_EQ(std::string(pPopup->getButtonName().getBuffer()), "ui_next");
}

TEST_F(SpeechPopups, EntriesWithoutASpeakerAreShownAsTheyStand)
{
    SpeechPopup* pPopup = open("Just a line%|A line after the bar%");
    runFor(600);
    const std::vector<Row> rows = rowsOf(pPopup);
    std::vector<std::string> whats;
    for (const Row& row : rows)
        whats.push_back(row.sWhat);
    EXPECT_EQ(whats,
        (std::vector<std::string> { "line Just a line", "speech_dialogue_spacer", "line |A line after the bar",
            "speech_dialogue_spacer", "line " }));
    EXPECT_EQ(rows[0].x, 197) << "no portrait: the line starts at the portrait's place";
    pressButton(pPopup);
    EXPECT_EQ(app()->getTopMode(), m_pScreen);

    // An empty text is one empty page with its OK button.
    pPopup = open("");
    EXPECT_EQ(std::string(pPopup->getButtonName().getBuffer()), "ui_ok");
    pressButton(pPopup);
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
}

TEST_F(SpeechPopups, HeaderPortraitsStandCentredOverTheWindow)
{
    SpeechPopup* pOne = new SpeechPopup("Anna|Hello", "AnnaPU");
    app()->pushMode(pOne);
    runFor(800);
    bool bFound = false;
    for (Orn::SmartPtr<Sprite>& pSprite : pOne->getSprites()) {
        if (pSprite->getZOrder() == 6) {
            bFound = true;
            EXPECT_EQ(pSprite->getBounds().getTopLeft(), Point(469.0f - 60.0f, -7.0f));
        }
    }
    EXPECT_TRUE(bFound);
    pOne->endMode();

    Orn::List<Orn::String> lNames;
    lNames.append("AnnaPU");
    lNames.append("BobPU");
    SpeechPopup* pTwo = new SpeechPopup("Anna|Hello", lNames);
    app()->pushMode(pTwo);
    runFor(800);
    std::vector<int> xs;
    for (Orn::SmartPtr<Sprite>& pSprite : pTwo->getSprites())
        if (pSprite->getZOrder() == 6)
            xs.push_back(pSprite->getBounds().getLeft());
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int> { 469 - 120, 469 }));
}

TEST_F(SpeechPopups, TheLinesFontFollowsTheLanguage)
{
    for (const char* pszCode : { "ru", "de", "fr" })
        EXPECT_EQ(std::string(SpeechPopup::lineFontFileFor(pszCode).getBuffer()), "garamond.ttf") << pszCode;
    for (const char* pszCode : { "en", "xx", "" })
        EXPECT_EQ(std::string(SpeechPopup::lineFontFileFor(pszCode).getBuffer()), "oldstyle.TTF") << pszCode;
}

TEST_F(SpeechPopups, ItsHudLeavesOnlyTheMenuAndItsSavePassesOnlyToAPlayScreen)
{
    ListeningScreen* pPlay = new ListeningScreen();
    app()->pushMode(pPlay);
    SpeechPopup* pPopup = open("Anna|Hello");
    Orn::SmartPtr<UIManager> pHud = pPopup->getHud();
    ASSERT_TRUE(pHud);
    EXPECT_TRUE(pHud->getMenuButton()->isEnabled());
    EXPECT_FALSE(pHud->getHintButton()->isEnabled());
    ASSERT_TRUE(pHud->getMagnifyingGlassButton());
    EXPECT_FALSE(pHud->getMagnifyingGlassButton()->isEnabled());
    EXPECT_FALSE(pHud->getSuspectsButton()->isEnabled());

    // The menu button opens the pause menu for the pop-up; its options
    // button the options dialog over the menu. Each closes back to the
    // screen it covered.
    runFor(800);
    clickOn(pHud->getMenuButton().get());
    ASSERT_TRUE(top<CVInGameMenu>());
    top<CVInGameMenu>()->onCallback(InGameMenu::ID_OPTIONS, nullptr);
    frame();
    ASSERT_TRUE(top<CVGameOptionsDialog>());
    top<CVGameOptionsDialog>()->onCallback(CVGameOptionsDialog::ID_OK, nullptr);
    frame();
    ASSERT_TRUE(top<CVInGameMenu>());
    top<CVInGameMenu>()->onCallback(InGameMenu::ID_CONTINUE, nullptr);
    frame();
    ASSERT_EQ(app()->getTopMode(), pPopup);

    // Save reaches the play screen below.
    pPopup->onCallback(CVInGameMenu::ID_SAVE, nullptr);
    EXPECT_EQ(pPlay->m_heard, std::vector<int> { CVInGameMenu::ID_SAVE });
    pressButton(pPopup);
    pPlay->endMode();

    // Over a screen that is no play screen (a puzzle, say) the save stays
    // with the menu.
    pPopup = open("Anna|Hello");
    pPopup->onCallback(CVInGameMenu::ID_SAVE, nullptr);
    EXPECT_TRUE(m_pScreen->m_heard.empty());
    EXPECT_EQ(app()->getTopMode(), pPopup);
}

TEST_F(SpeechPopups, TheSuspectBarIsBorrowedStandsStillAndGoesBackCollapsed)
{
    Suspect anna("anna");
    Orn::List<Suspect*> lSuspects;
    lSuspects.append(&anna);
    SuspectBar bar(m_pScreen, SuspectBar::DEFAULT_PICTURE, Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y),
        SuspectBar::DEFAULT_Z);
    bar.setSuspects(lSuspects);
    bar.addSuspect(&anna, bar.getSlotPosition(0));
    std::vector<Orn::SmartPtr<Sprite>> barSprites = { bar.getBar(), bar.getPortraits().get(0) };

    SpeechPopup* pPopup = new SpeechPopup("Anna|Hello", nullptr);
    pPopup->setSuspectBar(&bar);
    EXPECT_EQ(bar.getOwner(), pPopup);
    app()->pushMode(pPopup);
    for (Orn::SmartPtr<Sprite>& pSprite : barSprites) {
        EXPECT_EQ(pSprite->getHolder(), pPopup);
        EXPECT_EQ(pSprite->getScaleX(), 1.0f) << "the bar takes no part in the bounce";
    }
    bool bBounces = false;
    for (Orn::SmartPtr<Sprite>& pSprite : pPopup->getSprites())
        bBounces = bBounces || (pSprite->getScaleX() > 0.4f && pSprite->getScaleX() < 0.9f);
    EXPECT_TRUE(bBounces);

    // The suspects callback slides the bar in over the pop-up.
    pPopup->onCallback(UIManager::ID_SUSPECTS, nullptr);
    runFor(800);
    EXPECT_EQ(bar.getState(), SuspectBar::STATE_SHOWN);

    // OK (the open bar covers the button, so its callback): the bar slides
    // shut and goes back with the screen below.
    pPopup->onCallback(SpeechPopup::ID_NEXT, nullptr);
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
    EXPECT_EQ(bar.getState(), SuspectBar::STATE_SLIDING_OUT) << "collapsed";
    EXPECT_EQ(bar.getOwner(), m_pScreen) << "back with the screen below";
    for (Orn::SmartPtr<Sprite>& pSprite : barSprites)
        EXPECT_EQ(pSprite->getHolder(), m_pScreen);
    runFor(800);
    EXPECT_TRUE(bar.isHidden());

    // A bar that is shut stays shut when the pop-up closes.
    pPopup = new SpeechPopup("Anna|Hello", nullptr);
    pPopup->setSuspectBar(&bar);
    app()->pushMode(pPopup);
    pressButton(pPopup);
    EXPECT_EQ(bar.getOwner(), m_pScreen);
    EXPECT_TRUE(bar.isHidden());
}
