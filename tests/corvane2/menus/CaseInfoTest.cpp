// The case page: what it shows (title, text, time limit or none, the best
// values and signature of a solved case, all fading in with the book),
// starting, continuing and abandoning cases, the completion presentation
// stored with the player, and closing.
#include "CaseMapTestSupport.h"

#include "corvane2/dialogs/CVAbandonCase.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/investigation/CompareMode.h"
#include "corvane2/menus/CaseInfo.h"
#include "corvane2/player/CaseBook.h"
#include "corvane2/player/CaseList.h"
#include "corvane2/player/MinigameState.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CasePage : public CaseMapTest {
protected:
    CasePage()
    {
        addCasePageResources();
        addStrings("T3 The Lantern Street Affair\n"
                   "D3 A key is missing.\n");
        m_cases.read("casegroup 3 5\n"
                     "case 3\ntitle T3\ndescription D3\ntimelimitsec 960\nhints 2\n"
                     "case 5\ntitle The Fog\ndescription Fog.\ntimelimitsec 1440\nhints 4\n",
            "cases.txt");
        // Each case: a place on the map, then a scene worth 1,000 points.
        setSteps("map map_loc_mill LOC_MILL\nscene compare c03_s1\n");
        addText("c05.txt", "map map_loc_dock LOC_DOCK\nscene compare c05_s1\n");
        app()->pushMode(m_pShelf);
        frame();
    }

    // The page of the case, entered and faded in.
    CaseInfo* open(int nCase, bool bFadeIn = true)
    {
        CaseInfo* pPage = new CaseInfo(m_cases.findCase(nCase), &m_owner, 42);
        app()->pushMode(pPage);
        frame();
        if (bFadeIn)
            runFor(900);
        return pPage;
    }
    CaseInfo* page() { return top<CaseInfo>(); }
    // The page's buttons by their callback ids.
    Orn::SmartPtr<Button> button(int nId)
    {
        for (Orn::SmartPtr<Sprite>& pSprite : page()->getSprites()) {
            Orn::SmartPtr<Button> pButton = pSprite.dynamicCast<Button>();
            if (pButton && pButton->getId() == nId)
                return pButton;
        }
        ADD_FAILURE() << "no button " << nId;
        return Orn::SmartPtr<Button>();
    }
    Orn::SmartPtr<Button> closeButton() { return button(CaseInfo::ID_CLOSE); }
    Orn::SmartPtr<Button> startButton() { return button(CaseInfo::ID_START); }
    // The start button shows the continue faces (the highlight one while
    // the pointer is over it).
    bool offersToContinue()
    {
        Orn::SmartPtr<Image> pFace = startButton()->getImage();
        return pFace == app()->getImage("btn_continuecase_normal")
            || pFace == app()->getImage("btn_continuecase_highlight");
    }
    Orn::SmartPtr<Label> label(CaseInfo* pPage, const std::string& sStart)
    {
        for (Orn::SmartPtr<Sprite>& pSprite : pPage->getSprites()) {
            Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
            if (pLabel && std::string(pLabel->getText().getBuffer()).rfind(sStart, 0) == 0)
                return pLabel;
        }
        return Orn::SmartPtr<Label>();
    }
    std::vector<Orn::SmartPtr<AnimSprite>> animations(CaseInfo* pPage)
    {
        std::vector<Orn::SmartPtr<AnimSprite>> result;
        for (Orn::SmartPtr<Sprite>& pSprite : pPage->getSprites()) {
            if (pSprite.dynamicCast<AnimSprite>())
                result.push_back(pSprite.dynamicCast<AnimSprite>());
        }
        return result;
    }
    // Start on the page, then the case on its map: with 's' played to its
    // end (the pin, then the scene), with Esc left through the in-game
    // menu's Save.
    void playCase(int nKey)
    {
        clickOn(startButton());
        CaseMap* pMap = top<CaseMap>();
        ASSERT_TRUE(pMap);
        if (nKey == KeyEscape) {
            pMap->onCallback(CVInGameMenu::ID_SAVE, nullptr);
            frame();
            return;
        }
        clickPin(pMap);
        for (int i = 0; i < 100 && !top<CompareMode>(); ++i)
            frame();
        CompareMode* pScene = top<CompareMode>();
        ASSERT_TRUE(pScene);
        // Compared as a mode: the scene is deleted when it ends.
        GameMode* const pSceneMode = pScene;
        // The scene's one difference, the key, in the upper picture: a
        // quick first find (450) brings the case to 1,000 points.
        g_pProfile->m_nCaseScore = 550;
        const Point at = Point(0.0f, 3.0f) + screenPlace("ev_key");
        click(static_cast<int>(at.x), static_cast<int>(at.y));
        for (int i = 0; i < 400 && app()->getTopMode() == pSceneMode; ++i)
            frame();
        frame();
    }
    // The player as the settings file on disk holds it.
    CorvaneProfile* stored(CorvaneProfileManager& reloaded)
    {
        app()->readConfig(configPath().c_str());
        reloaded.load();
        return reloaded.getGameProfile("Anna");
    }

    CaseList m_cases;
    BackScreen* m_pShelf = new BackScreen();
    HeardTarget m_owner;
};

} // namespace

TEST_F(CasePage, ShowsTheCaseFadingInOverTheOpeningBook)
{
    CaseInfo* pPage = open(3, false);
    // Everything but the book animation waits half a second.
    for (Orn::SmartPtr<Sprite>& pSprite : pPage->getSprites()) {
        if (pSprite.dynamicCast<AnimSprite>())
            EXPECT_FLOAT_EQ(pSprite->getAlpha(), 1.0f);
        else
            EXPECT_FLOAT_EQ(pSprite->getAlpha(), 0.0f);
    }
    runFor(900);
    for (Orn::SmartPtr<Sprite>& pSprite : pPage->getSprites())
        EXPECT_FLOAT_EQ(pSprite->getAlpha(), 1.0f);
    EXPECT_TRUE(m_pLog->has("audio.playSample(sfx_case_select,0,-1)"));

    // The 700 x 500 book is centred: its pages lie 50 further right and down.
    Orn::SmartPtr<Label> pTitle = label(pPage, "The Lantern");
    ASSERT_TRUE(pTitle);
    EXPECT_EQ(pTitle->getFixedWidth(), 393 - 98);
    EXPECT_EQ(pTitle->getX(), (98 + 393) / 2 + 50 - pTitle->getWidth() / 2);
    EXPECT_EQ(pTitle->getY(), (94 + 466) / 2 + 50 - pTitle->getHeight() / 2 - 120);
    Orn::SmartPtr<Label> pText = label(pPage, "A key is missing.");
    ASSERT_TRUE(pText);
    EXPECT_EQ(pText->getX(), 416);
    EXPECT_EQ(pText->getY(), 150);
    Orn::SmartPtr<Label> pLimit = label(pPage, "Time limit: 16 min");
    ASSERT_TRUE(pLimit);
    EXPECT_EQ(pLimit->getX(), 406 + 50);
    EXPECT_EQ(pLimit->getY(), 50 + 343);
    EXPECT_EQ(startButton()->getImage(), app()->getImage("startcase_active"));
    EXPECT_EQ(closeButton()->getX(), 696 - 34);

    // Unsolved: no signature and no best values.
    EXPECT_EQ(animations(pPage).size(), 1u);
    EXPECT_FALSE(label(pPage, "Best"));

    // In relaxed play there is no limit to show.
    key(KeyEscape);
    g_pProfile->m_bTimedPlay = false;
    pPage = open(5);
    EXPECT_TRUE(label(pPage, "No time limit"));
    EXPECT_FALSE(label(pPage, "Time limit"));
}

TEST_F(CasePage, ASolvedCaseShowsItsSignatureAndBestValues)
{
    const struct {
        int nScore;
        int nSeconds;
        const char* pszScore;
        const char* pszTime;
    } cases[] = {
        { 1234567, 1445, "Best score: 1,234,567", "Best time: 24:05" },
        { 0, 0, "Best score: 0", "Best time: 0:00" },
    };
    for (const auto& c : cases) {
        const int i = CorvaneProfile::caseIndex(3);
        g_pProfile->m_abCaseCompleted[i] = true;
        g_pProfile->m_anBestScore[i] = c.nScore;
        g_pProfile->m_anBestTime[i] = c.nSeconds;
        CaseInfo* pPage = open(3);
        Orn::SmartPtr<Label> pScore = label(pPage, c.pszScore);
        Orn::SmartPtr<Label> pTime = label(pPage, c.pszTime);
        ASSERT_TRUE(pScore) << c.pszScore;
        ASSERT_TRUE(pTime) << c.pszTime;
        EXPECT_EQ(pScore->getX(), 129);
        EXPECT_EQ(pScore->getY(), 350);
        EXPECT_EQ(pTime->getY(), 330);
        // The signature stands finished at once.
        std::vector<Orn::SmartPtr<AnimSprite>> lAnimations = animations(pPage);
        ASSERT_EQ(lAnimations.size(), 2u);
        Orn::SmartPtr<AnimSprite> pSignature = lAnimations[0]->getFrameCount() == 3 ? lAnimations[0] : lAnimations[1];
        EXPECT_FALSE(pSignature->isPlaying());
        EXPECT_EQ(pSignature->getFrame(), 2);
        EXPECT_EQ(pSignature->getX(), 37);
        EXPECT_EQ(pSignature->getY(), -150);
        key(KeyEscape);
        ASSERT_EQ(app()->getTopMode(), m_pShelf);
    }
}

TEST_F(CasePage, StartPushesTheCaseAndContinueResumesIt)
{
    open(3);
    playCase(KeyEscape);
    // Left unfinished: the page closed at once, the case stays in progress.
    EXPECT_EQ(app()->getTopMode(), m_pShelf);
    EXPECT_TRUE(m_owner.m_ids.empty());
    EXPECT_FALSE(g_pProfile->m_abCaseCompleted[CorvaneProfile::caseIndex(3)]);
    EXPECT_TRUE(g_pProfile->m_bCaseInProgress);
    EXPECT_EQ(g_pProfile->m_nCurrentCase, 3);
    EXPECT_EQ(g_pProfile->m_nHints, 2);

    g_pProfile->m_fCaseTimeLeft = 500.0f;
    g_pProfile->m_nCaseScore = 700;
    open(3);
    EXPECT_TRUE(offersToContinue());
    clickOn(startButton());
    ASSERT_TRUE(top<CaseMap>());
    EXPECT_NEAR(g_pProfile->m_fCaseTimeLeft, 500.0f, 0.1f);
    EXPECT_EQ(g_pProfile->m_nCaseScore, 700);
}

TEST_F(CasePage, StartingAnotherCaseAsksBeforeDroppingTheOneInProgress)
{
    g_pProfile->startCase(3, 960, 2);
    g_pProfile->m_bCaseInProgress = true;
    g_pProfile->m_nCaseScore = 700;
    g_pProfile->getMinigameState("clock_puzzle");

    CaseInfo* pPage = open(5);
    EXPECT_FALSE(offersToContinue());
    clickOn(startButton());
    ASSERT_TRUE(top<CVAbandonCase>());
    // Esc: nothing started, case 3 as it was.
    key(KeyEscape);
    EXPECT_EQ(page(), pPage);
    EXPECT_FALSE(pPage->hasStarted());
    EXPECT_EQ(g_pProfile->m_nCurrentCase, 3);
    EXPECT_EQ(g_pProfile->m_nCaseScore, 700);

    // Enter: case 3's progress is gone and case 5 starts.
    clickOn(startButton());
    ASSERT_TRUE(top<CVAbandonCase>());
    key(KeyReturn);
    ASSERT_TRUE(top<CaseMap>());
    EXPECT_TRUE(pPage->hasStarted());
    EXPECT_EQ(g_pProfile->m_nCurrentCase, 5);
    EXPECT_EQ(g_pProfile->m_nCaseScore, 0);
    EXPECT_EQ(g_pProfile->m_nHints, 4);
    EXPECT_NEAR(g_pProfile->m_fCaseTimeLeft, 1440.0f, 0.1f);
    EXPECT_FALSE(g_pProfile->hasMinigameState("clock_puzzle"));
}

TEST_F(CasePage, CompletionWritesTheSignatureAndIsStoredWithThePlayer)
{
    CaseInfo* pPage = open(3);
    runFor(100);
    playCase('s');
    ASSERT_EQ(page(), pPage);
    EXPECT_EQ(pPage->getPageState(), CaseInfo::STATE_SIGNING);
    EXPECT_EQ(m_owner.m_ids, (std::vector<int> { 42 }));
    EXPECT_TRUE(m_pLog->has("audio.playSample(zoz148,0,-1)"));
    EXPECT_FALSE(startButton()->isVisible());
    EXPECT_FALSE(startButton()->isEnabled());
    const int i = CorvaneProfile::caseIndex(3);
    EXPECT_TRUE(g_pProfile->m_abCaseCompleted[i]);
    EXPECT_FALSE(g_pProfile->m_bCaseInProgress);

    // The new best values wait two seconds, then fade in; the signature is
    // written meanwhile.
    Orn::SmartPtr<Label> pScore = label(pPage, "Best score: 1,000");
    ASSERT_TRUE(pScore);
    runFor(500);
    EXPECT_EQ(pPage->getPageState(), CaseInfo::STATE_PRESENTED);
    EXPECT_FALSE(m_cases.findCase(3)->m_bJustCompleted);
    EXPECT_FLOAT_EQ(pScore->getAlpha(), 0.0f);
    runFor(2000);
    EXPECT_FLOAT_EQ(pScore->getAlpha(), 1.0f);

    {
        CorvaneProfileManager reloaded;
        CorvaneProfile* pStored = stored(reloaded);
        EXPECT_TRUE(pStored->m_abCaseCompleted[i]);
        EXPECT_EQ(pStored->m_anBestScore[i], 1000);
        EXPECT_EQ(pStored->m_nTotalScore, 1000);
        EXPECT_FALSE(pStored->m_bCaseInProgress);
    }

    // A second completion: the old values leave between 2.0 and 2.5 s, the
    // new ones come after that.
    key(KeyEscape);
    pPage = open(3);
    Orn::SmartPtr<Label> pOld = label(pPage, "Best score: 1,000");
    ASSERT_TRUE(pOld);
    playCase('s');
    Orn::SmartPtr<Label> pNew;
    for (Orn::SmartPtr<Sprite>& pSprite : pPage->getSprites()) {
        if (pSprite.dynamicCast<Label>() && pSprite != pOld
            && std::string(pSprite.dynamicCast<Label>()->getText().getBuffer()) == "Best score: 1,000")
            pNew = pSprite.dynamicCast<Label>();
    }
    ASSERT_TRUE(pNew);
    runFor(2200);
    EXPECT_LT(pOld->getAlpha(), 1.0f);
    EXPECT_GT(pOld->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(pNew->getAlpha(), 0.0f);
    runFor(500);
    EXPECT_FALSE(pPage->hasSprite(pOld));
    EXPECT_GT(pNew->getAlpha(), 0.0f);
}

TEST_F(CasePage, ClosingPlaysTheBookOnceAndEscClosesAtOnce)
{
    // The close button, twice: one closing book; the book keeps its alpha
    // while the rest fades out.
    CaseInfo* pPage = open(3);
    Orn::SmartPtr<Button> pClose = closeButton();
    clickOn(pClose);
    EXPECT_EQ(pPage->getPageState(), CaseInfo::STATE_CLOSING);
    Orn::SmartPtr<AnimSprite> pBook = animations(pPage)[0];
    runFor(100);
    const int nFrame = pBook->getFrame();
    clickOn(pClose);
    EXPECT_EQ(pBook->getSequenceName(), Orn::String("close"));
    EXPECT_GE(pBook->getFrame(), nFrame);
    EXPECT_FLOAT_EQ(pBook->getAlpha(), 1.0f);
    EXPECT_LT(label(pPage, "The Lantern")->getAlpha(), 1.0f);
    runFor(300);
    EXPECT_EQ(app()->getTopMode(), m_pShelf);

    // A click beside the book closes it too; one on the book does not.
    pPage = open(3);
    click(400, 300);
    EXPECT_EQ(pPage->getPageState(), CaseInfo::STATE_IDLE);
    click(20, 20);
    EXPECT_EQ(pPage->getPageState(), CaseInfo::STATE_CLOSING);
    runFor(400);
    EXPECT_EQ(app()->getTopMode(), m_pShelf);

    // Esc ends the page in the same frame.
    open(3);
    key(KeyEscape);
    EXPECT_EQ(app()->getTopMode(), m_pShelf);
}
