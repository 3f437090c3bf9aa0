// The game's small pop-ups: the time's-up message and the abandon question
// answer their openers' callbacks (after they have closed) and keep key
// releases from the screens below; the message pop-up wraps its text, is
// placed by its offsets, gives the cursor back as it was and closes only on
// OK; the tutorial question grows in with its text and stores its answer
// with the player.
#include "GameTestSupport.h"

#include "corvane2/dialogs/CVAbandonCase.h"
#include "corvane2/dialogs/CVConfirmTutorialDialog.h"
#include "corvane2/dialogs/CVDlgOutOfTime.h"
#include "corvane2/dialogs/CVMessageDialog.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The screen below the pop-ups: counts the key releases that reach it.
class KeyCountingScreen : public GameMode {
public:
    bool onKeyUp(int, int) override
    {
        ++m_nKeyUps;
        return true;
    }
    int m_nKeyUps = 0;
};

class Popups : public GameTest {
protected:
    Popups()
    {
        addPicture("popup_times_up", 420, 320);
        addPicture("popup_new_case", 460, 280);
        addPicture("popup_generic", 420, 270);
        addPicture("popup_wide", 500, 300);
        addButtonFaces("cpd_btn_ok_", 128, 42);
        addButtonFaces("cpd_btn_cancel_", 128, 42);
        addButtonFaces("quit_btn_yes_", 130, 44);
        addButtonFaces("quit_btn_no_", 130, 44);
        addStrings("TutorialOption Shall the game show its tips?\n");
        app()->pushMode(m_pBelow);
        frame();
    }
    // Pushes the dialog and lets it enter.
    template <class T> T* open(T* pDialog)
    {
        m_heard.m_pDialog = pDialog;
        app()->pushMode(pDialog);
        frame();
        return pDialog;
    }
    std::vector<Orn::SmartPtr<Button>> buttons() { return buttonsOf(app()->getTopMode()); }
    bool belowIsTop() { return app()->getTopMode() == m_pBelow; }
    // The current player as the settings file on disk holds it.
    CorvaneProfile* stored(CorvaneProfileManager& reloaded)
    {
        app()->readConfig(configPath().c_str());
        reloaded.load();
        return reloaded.getGameProfile("Anna");
    }

    KeyCountingScreen* m_pBelow = new KeyCountingScreen();
    HeardTarget m_heard;
};

} // namespace

TEST_F(Popups, TimesUpConfirmsByOkEnterOrEscAfterClosing)
{
    // OK (the button at 330, 330), Enter and Esc each close it and then
    // call the target once with its id; a key release never reaches below.
    for (int nWay = 0; nWay < 3; ++nWay) {
        m_heard.m_ids.clear();
        m_heard.m_dialogOnTop.clear();
        CVDlgOutOfTime* pDialog = open(new CVDlgOutOfTime(&m_heard, 101));
        ASSERT_EQ(buttons().size(), 1u);
        EXPECT_EQ(buttons()[0]->getX(), 330);
        EXPECT_EQ(buttons()[0]->getY(), 330);
        key('x');
        EXPECT_EQ(app()->getTopMode(), pDialog);
        if (nWay == 0)
            clickOn(buttons()[0]);
        else
            key(nWay == 1 ? KeyReturn : KeyEscape);
        EXPECT_TRUE(belowIsTop()) << nWay;
        EXPECT_EQ(m_heard.m_ids, (std::vector<int> { 101 })) << nWay;
        EXPECT_EQ(m_heard.m_dialogOnTop, (std::vector<bool> { false })) << nWay;
    }
    EXPECT_EQ(m_pBelow->m_nKeyUps, 0);

    // Without a target it only closes.
    open(new CVDlgOutOfTime(nullptr, 502));
    key(KeyReturn);
    EXPECT_TRUE(belowIsTop());
}

TEST_F(Popups, AbandonQuestionStartsOnOkOrEnterAndOnlyClosesOnCancelOrEsc)
{
    const struct {
        const char* pszWay;
        bool bConfirms;
    } ways[] = { { "OK", true }, { "Enter", true }, { "Cancel", false }, { "Esc", false } };
    for (const auto& way : ways) {
        m_heard.m_ids.clear();
        m_heard.m_dialogOnTop.clear();
        open(new CVAbandonCase(&m_heard, 2));
        std::vector<Orn::SmartPtr<Button>> lButtons = buttons();
        ASSERT_EQ(lButtons.size(), 2u);
        EXPECT_EQ(lButtons[0]->getX(), 259);
        EXPECT_EQ(lButtons[1]->getX(), 391);
        EXPECT_EQ(lButtons[1]->getY(), 320);
        const std::string sWay = way.pszWay;
        if (sWay == "OK" || sWay == "Cancel")
            clickOn(lButtons[sWay == "OK" ? 0 : 1]);
        else
            key(sWay == "Enter" ? KeyReturn : KeyEscape);
        EXPECT_TRUE(belowIsTop()) << sWay;
        EXPECT_EQ(m_heard.m_ids, way.bConfirms ? std::vector<int> { 2 } : std::vector<int>()) << sWay;
        if (way.bConfirms) {
            EXPECT_EQ(m_heard.m_dialogOnTop, (std::vector<bool> { false }));
        }
    }
    EXPECT_EQ(m_pBelow->m_nKeyUps, 0);
}

TEST_F(Popups, MessageWrapsItsTextAtItsOffsetsAndClosesOnlyOnOk)
{
    // Default offsets: the text's centre 20 above the picture's centre, the
    // button's 50 below it.
    CVMessageDialog* pDialog = open(new CVMessageDialog(
        "The vials stay locked until every case on the shelf has been solved by the detective.", "popup_generic"));
    std::vector<std::string> texts = labelsOf(pDialog);
    ASSERT_EQ(texts.size(), 1u);
    Orn::SmartPtr<Label> pText;
    for (Orn::SmartPtr<Sprite>& pSprite : pDialog->getSprites()) {
        if (pSprite.dynamicCast<Label>())
            pText = pSprite.dynamicCast<Label>();
    }
    EXPECT_EQ(pText->getFixedWidth(), 250);
    EXPECT_GT(pText->getLineCount(), 1);
    const Rect textBox = pText->getBounds();
    EXPECT_LE(std::abs((textBox.getLeft() + textBox.getRight()) / 2 - 400), 1);
    EXPECT_LE(std::abs((textBox.getTop() + textBox.getBottom()) / 2 - 280), 1);
    const Rect okBox = buttons()[0]->getBounds();
    EXPECT_EQ(okBox.getLeft(), 400 - 64);
    EXPECT_EQ(okBox.getTop(), 350 - 21);

    // Keys do nothing, Esc included; OK closes.
    key(KeyEscape);
    key(KeyReturn);
    EXPECT_EQ(app()->getTopMode(), pDialog);
    clickOn(buttons()[0]);
    EXPECT_TRUE(belowIsTop());

    // Its own offsets: text 5 and button 150 below the centre.
    pDialog = new CVMessageDialog("All cases are complete.", "popup_wide");
    pDialog->setTextOffset(Point(0.0f, 5.0f));
    pDialog->setButtonOffset(Point(0.0f, 150.0f));
    open(pDialog);
    EXPECT_EQ(buttons()[0]->getBounds().getTop(), 450 - 21);
    for (Orn::SmartPtr<Sprite>& pSprite : pDialog->getSprites()) {
        if (pSprite.dynamicCast<Label>()) {
            const Rect box = pSprite->getBounds();
            EXPECT_LE(std::abs((box.getTop() + box.getBottom()) / 2 - 305), 1);
        }
    }
    clickOn(buttons()[0]);
    EXPECT_TRUE(belowIsTop());
}

TEST_F(Popups, MessageGivesTheCursorBackAsItWas)
{
    for (bool bShown : { false, true }) {
        app()->showCursor(bShown);
        open(new CVMessageDialog("Hello", "popup_generic"));
        EXPECT_TRUE(app()->isCursorShown());
        clickOn(buttons()[0]);
        EXPECT_EQ(app()->isCursorShown(), bShown);
    }
}

TEST_F(Popups, TutorialAnswerIsStoredWithThePlayer)
{
    CorvaneProfileManager manager;
    g_pPM = &manager;
    g_pProfile = static_cast<CorvaneProfile*>(manager.createProfile("Anna"));

    // Yes keeps the tips on, and the profile is stored.
    CVConfirmTutorialDialog* pDialog = open(new CVConfirmTutorialDialog());
    // Keys do nothing; the buttons fade in after the bounce.
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), pDialog);
    std::vector<Orn::SmartPtr<Button>> lButtons = buttons();
    ASSERT_EQ(lButtons.size(), 2u);
    EXPECT_FLOAT_EQ(lButtons[0]->getAlpha(), 0.0f);
    runFor(800);
    EXPECT_FLOAT_EQ(lButtons[0]->getAlpha(), 1.0f);
    // Yes left of the picture's centre, No right of it, 20 below it.
    EXPECT_EQ(lButtons[0]->getX(), 400 - 65 - 70);
    EXPECT_EQ(lButtons[1]->getX(), 400 - 65 + 70);
    EXPECT_EQ(lButtons[1]->getY(), 320);
    EXPECT_EQ(labelsOf(pDialog), (std::vector<std::string> { "Shall the game show its tips?" }));
    clickOn(lButtons[0]);
    EXPECT_TRUE(belowIsTop());
    {
        CorvaneProfileManager reloaded;
        EXPECT_TRUE(stored(reloaded)->m_bTipsEnabled);
    }

    // No turns them off, stored.
    open(new CVConfirmTutorialDialog());
    runFor(800);
    clickOn(buttons()[1]);
    EXPECT_TRUE(belowIsTop());
    EXPECT_FALSE(g_pProfile->m_bTipsEnabled);
    CorvaneProfileManager reloaded;
    EXPECT_FALSE(stored(reloaded)->m_bTipsEnabled);
}

// The question grows in with its card, about the card's centre: from the
// first frame on it stands inside the card at the card's scale.
TEST_F(Popups, TheTutorialQuestionGrowsInWithItsCard)
{
    app()->pushMode(new CVConfirmTutorialDialog());
    GameMode* pDialog = app()->getTopMode();
    Orn::SmartPtr<Sprite> pCard;
    Orn::SmartPtr<Label> pText;
    for (Orn::SmartPtr<Sprite>& pSprite : pDialog->getSprites()) {
        if (pSprite->getImage() && pSprite->getImage()->getName() == "popup_generic")
            pCard = pSprite;
        if (Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>())
            pText = pLabel;
    }
    ASSERT_TRUE(pCard && pText);
    for (int nFrame = 0; nFrame < 60 && pCard->getControllerCount() > 0; ++nFrame) {
        const Rect card = pCard->getBounds(), text = pText->getBounds();
        EXPECT_FLOAT_EQ(pText->getScaleX(), pCard->getScaleX()) << "frame " << nFrame;
        EXPECT_TRUE(text.getLeft() >= card.getLeft() - 1 && text.getTop() >= card.getTop() - 1
            && text.getRight() <= card.getRight() + 1 && text.getBottom() <= card.getBottom() + 1)
            << "frame " << nFrame;
        if (HasFailure())
            break;
        frame();
    }
    EXPECT_EQ(pCard->getControllerCount(), 0) << "the opening has ended";
}
