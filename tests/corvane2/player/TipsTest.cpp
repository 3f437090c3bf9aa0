// The game's tips: shown once per player and remembered across a save and a
// reload of the profiles, silent while the player has them off (but for the
// bonus game's), help tips by their own text, the tip screen's layout and
// buttons, the tutorial query, the texts growing in with their card, and
// tips without buttons that close on the player's next click or key.
#include "GameTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/HelpTipMode.h"
#include "corvane2/player/TipData.h"
#include "corvane2/player/TipMode.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

namespace {

// The screen the tips come up over: it counts the clicks and pointer moves
// that reach it.
class ScreenUnderTips : public GameMode {
public:
    bool onMouseUp(int, int, int) override
    {
        ++m_nClicks;
        return true;
    }
    bool onMouseMove(int, int) override
    {
        ++m_nMoves;
        return false;
    }
    bool onKeyDown(int, int) override
    {
        ++m_nKeys;
        return true;
    }
    int m_nClicks = 0;
    int m_nMoves = 0;
    int m_nKeys = 0;
};

class Tips : public GameTest {
protected:
    Tips()
    {
        addPicture("ui_tip_bg", 300, 280);
        addPicture("ui_help_bg", 300, 280);
        addPicture("ui_help_arrow_1", 20, 30);
        addPicture("ui_help_arrow_2", 20, 30);
        addPicture("popup_tip_tutorial", 300, 380);
        addButtonFaces("opt_btn_ok_", 60, 30);
        addButtonFaces("quit_btn_yes_", 80, 30);
        addButtonFaces("quit_btn_no_", 80, 30);
        m_samples.m_names.insert("sfx_tip");
        addStrings("TIP_SelectCase Pick a case from the shelf\n"
                   "TIP_BonusGame The bonus game is open\n"
                   "HELP_GetPipe Collect the pipe\n"
                   "TIP_Help_Lower A tip, not a help\n"
                   "TutorialQuery Show more tips?\n");
        g_pPM = &m_manager;
        g_pProfile = static_cast<CorvaneProfile*>(m_manager.createProfile("Anna"));
        app()->pushMode(m_pScreen);
    }

    CVTipManager& tips() { return *g_pProfile->m_pTipManager; }
    TipMode* tip() { return top<TipMode>(); }
    // Placement data for a tip at the point, with or without an OK button.
    static TipData* placed(int x, int y, bool bOk)
    {
        TipData* pData = new TipData();
        pData->m_nX = x;
        pData->m_nY = y;
        pData->m_bOkButton = bOk;
        return pData;
    }
    void closeTip()
    {
        ASSERT_TRUE(tip());
        runFor(1000);
        clickOn(buttonsOf(tip()).front().get());
        frame();
        ASSERT_EQ(app()->getTopMode(), m_pScreen);
    }

    CorvaneProfileManager m_manager;
    ScreenUnderTips* m_pScreen = new ScreenUnderTips();
};

} // namespace

TEST_F(Tips, ATipShowsOncePerPlayerAndIsRememberedAcrossASaveAndReload)
{
    EXPECT_TRUE(tips().tryShowTip(true, "SelectCase", placed(400, 300, true)));
    ASSERT_TRUE(tip());
    EXPECT_EQ(std::string(tip()->getText().getBuffer()), "Pick a case from the shelf");
    closeTip();
    for (const char* pszName : { "SelectCase", "SELECTCASE", "selectcase" }) {
        TipData* pData = placed(400, 300, true);
        EXPECT_FALSE(tips().tryShowTip(true, pszName, pData)) << pszName;
        delete pData;
    }
    EXPECT_EQ(app()->getTopMode(), m_pScreen);

    // Another player has not seen it.
    CorvaneProfile* pBob = static_cast<CorvaneProfile*>(m_manager.createProfile("Bob"));
    EXPECT_FALSE(pBob->m_pTipManager->wasShown("SelectCase"));

    m_manager.save();
    CorvaneProfileManager reloaded;
    reloaded.load();
    CorvaneProfile* pAnna = reloaded.getGameProfile("Anna");
    EXPECT_TRUE(pAnna->m_pTipManager->wasShown("selectcase"));
    TipData* pData = placed(400, 300, true);
    EXPECT_FALSE(pAnna->m_pTipManager->tryShowTip(true, "SelectCase", pData));
    delete pData;
    EXPECT_FALSE(reloaded.getGameProfile("Bob")->m_pTipManager->wasShown("SelectCase"));
}

TEST_F(Tips, WithTipsOffOnlyTheBonusGameTipShows)
{
    g_pProfile->m_bTipsEnabled = false;
    EXPECT_TRUE(tips().tryShowTip(true, "SelectCase", placed(400, 300, true)));
    EXPECT_EQ(app()->getTopMode(), m_pScreen) << "remembered, not shown";
    EXPECT_TRUE(tips().tryShowTip(true, "bonusgame", placed(400, 300, true)));
    EXPECT_EQ(app()->getTopMode(), m_pScreen) << "only the exact name";
    tips().setShown("BonusGame", false);
    EXPECT_TRUE(tips().tryShowTip(true, "BonusGame", placed(400, 300, true)));
    ASSERT_TRUE(tip());
    EXPECT_EQ(std::string(tip()->getText().getBuffer()), "The bonus game is open");
}

TEST_F(Tips, HelpTipsShowTheTextOfTheirOwnNameAndNeedPlacement)
{
    TipData* pHelp = placed(300, 200, true);
    pHelp->m_lArrows.append(Point(100.0f, 100.0f));
    pHelp->m_lClickAreas.append(Rect(90, 90, 110, 110));
    EXPECT_TRUE(tips().tryShowTip(true, "HELP_GetPipe", pHelp));
    ASSERT_TRUE(top<HelpTipMode>()) << "the help screen with arrows";
    EXPECT_EQ(std::string(tip()->getText().getBuffer()), "Collect the pipe");
    closeTip();
    // The prefix is matched in its letter case only.
    EXPECT_TRUE(tips().tryShowTip(true, "Help_Lower", nullptr));
    ASSERT_TRUE(tip());
    EXPECT_EQ(std::string(tip()->getText().getBuffer()), "A tip, not a help");
    closeTip();
    EXPECT_EQ(thrownMessage([&] { tips().tryShowTip(true, "HELP_NeedHint", nullptr); }), "Assertion failed : pTipData");
}

TEST_F(Tips, ATipScreenStandsAtItsCentreAndItsOkButtonFadesIn)
{
    app()->pushMode(new TipMode("A tip without placement", nullptr));
    TipMode* pTip = tip();
    ASSERT_TRUE(pTip);
    EXPECT_EQ(pTip->getTipData()->m_nX, 490);
    EXPECT_EQ(pTip->getTipData()->m_nY, 300);
    EXPECT_TRUE(pTip->getTipData()->m_bOkButton);
    EXPECT_EQ(pTip->getFlags() & 0x15, 0x15) << "live, see-through and input-through added";
    EXPECT_TRUE(m_pLog->has("audio.playSample(sfx_tip,0,-1)"));
    // Fitted into 255 x 230 at most at size 23, as wrapped at that size.
    EXPECT_EQ(labelsOf(pTip), std::vector<std::string> { "A tip \nwithout \nplacement" });

    std::vector<Orn::SmartPtr<Button>> buttons = buttonsOf(pTip);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->getBounds().getLeft(), 490 - 72);
    EXPECT_EQ(buttons[0]->getBounds().getTop(), 300 + 120);
    EXPECT_EQ(buttons[0]->getAlpha(), 0.0f);
    runFor(400);
    EXPECT_EQ(buttons[0]->getAlpha(), 0.0f) << "waits half a second";
    runFor(500);
    EXPECT_EQ(buttons[0]->getAlpha(), 1.0f);
    for (Orn::SmartPtr<Sprite>& pSprite : pTip->getSprites())
        EXPECT_NEAR(pSprite->getScaleX(), 1.0f, 1e-4f) << "the opening bounce has settled";

    // Clicks and keys stay with the tip; pointer moves reach the screen.
    const int nMoves = m_pScreen->m_nMoves;
    click(100, 100);
    key(KeyEscape);
    EXPECT_EQ(m_pScreen->m_nClicks + m_pScreen->m_nKeys, 0);
    EXPECT_GT(m_pScreen->m_nMoves, nMoves);
    EXPECT_EQ(tip(), pTip) << "a tip with a button closes by its button";
    clickOn(buttons[0].get());
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pScreen);
}

TEST_F(Tips, TheTutorialQueryTurnsTipsOffOnlyOnNo)
{
    for (bool bNo : { false, true }) {
        SCOPED_TRACE(bNo ? "no" : "yes");
        TipData* pData = placed(400, 250, false);
        pData->m_bTutorialQuery = true;
        app()->pushMode(new TipMode("Welcome", pData));
        TipMode* pTip = tip();
        ASSERT_TRUE(pTip);
        EXPECT_EQ(labelsOf(pTip), (std::vector<std::string> { "Welcome", "Show more tips?" }));
        std::vector<Orn::SmartPtr<Button>> buttons = buttonsOf(pTip);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->getBounds().getLeft(), 400 - 40 - 70) << "yes on the left";
        EXPECT_EQ(buttons[1]->getBounds().getLeft(), 400 - 40 + 70);
        EXPECT_EQ(buttons[0]->getBounds().getTop(), 250 + 160);
        runFor(1000);
        clickOn(buttons[bNo ? 1 : 0].get());
        frame();
        EXPECT_EQ(app()->getTopMode(), m_pScreen);
        EXPECT_EQ(g_pProfile->m_bTipsEnabled, !bNo);
    }
}

// The texts grow in with their card, about its centre: from the opening's
// first frame to its end they stand inside it at its scale, never at full
// size over a card still small.
TEST_F(Tips, TheTextsGrowInWithTheirCard)
{
    for (bool bQuery : { false, true }) {
        SCOPED_TRACE(bQuery ? "tutorial query" : "tip");
        TipData* pData = placed(400, 300, !bQuery);
        pData->m_bTutorialQuery = bQuery;
        app()->pushMode(new TipMode("Take a closer look at the lodging", pData));
        TipMode* pTip = tip();
        ASSERT_TRUE(pTip);
        const Orn::String sCard = bQuery ? "popup_tip_tutorial" : "ui_tip_bg";
        Orn::SmartPtr<Sprite> pCard;
        std::vector<Orn::SmartPtr<Label>> texts;
        for (Orn::SmartPtr<Sprite>& pSprite : pTip->getSprites()) {
            if (pSprite->getImage() && pSprite->getImage()->getName() == sCard)
                pCard = pSprite;
            if (Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>())
                texts.push_back(pLabel);
        }
        ASSERT_TRUE(pCard);
        ASSERT_EQ(texts.size(), bQuery ? 2u : 1u);
        for (int nFrame = 0; nFrame < 60 && pCard->getControllerCount() > 0; ++nFrame) {
            const Rect card = pCard->getBounds();
            for (const Orn::SmartPtr<Label>& pText : texts) {
                const Rect text = pText->getBounds();
                EXPECT_FLOAT_EQ(pText->getScaleX(), pCard->getScaleX()) << "frame " << nFrame;
                EXPECT_TRUE(text.getLeft() >= card.getLeft() - 1 && text.getTop() >= card.getTop() - 1
                    && text.getRight() <= card.getRight() + 1 && text.getBottom() <= card.getBottom() + 1)
                    << "frame " << nFrame << ": " << pText->getText().getBuffer();
            }
            if (HasFailure())
                break;
            frame();
        }
        EXPECT_EQ(pCard->getControllerCount(), 0) << "the opening has ended";
        closeTip();
    }
}

// A tip without buttons once stayed on top for good, taking every click and
// key; now the player's next click or key closes it. A release whose press
// came before the tip does not: the player has not seen it yet.
TEST_F(Tips, ATipWithoutButtonsClosesOnTheNextClickOrKey)
{
    for (const char* pszHow : { "click", "key" }) {
        SCOPED_TRACE(pszHow);
        g_pProfile->m_pTipManager->clearShown();
        m_pPlatform->queueEvent([this] {
            app()->mouseDown(1, 50, 50);
            tips().tryShowTip(true, "SelectCase", placed(400, 300, false));
            app()->mouseUp(1, 50, 50);
        });
        frame();
        ASSERT_TRUE(tip()) << "the release that came with it";
        EXPECT_TRUE(buttonsOf(tip()).empty());
        runFor(1000);
        ASSERT_TRUE(tip());
        if (std::string(pszHow) == "click")
            click(600, 500);
        else
            key(32);
        frame();
        EXPECT_EQ(app()->getTopMode(), m_pScreen);
        EXPECT_EQ(m_pScreen->m_nClicks + m_pScreen->m_nKeys, 0) << "the closing input stays with the tip";
    }
}
