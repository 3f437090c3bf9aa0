// The bookshelf: building it, its locks, ribbons and unlock glows, the
// vials' tooltip and lock, and what its books and buttons open.
#include "corvane2/menus/SelectCase.h"

#include "corvane2/bonus/BonusMinigame.h"
#include "corvane2/investigation/JournalMode.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/dialogs/CVConfirmTutorialDialog.h"
#include "corvane2/dialogs/CVMessageDialog.h"
#include "corvane2/menus/CaseInfo.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CaseBook.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/TrnFadeToBlack.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <cstdio>

using Orn::SmartPtr;
using Orn::String;

namespace {

// The books of a newly opened group light up this far apart (seconds).
const float kUnlockStagger = 0.25f;
const float kGlowFade = 0.5f;
const float kRibbonFade = 0.5f;
// The vials' tooltip: below and right of the pointer, kept left of this.
const int kTooltipRight = 795;

// A line for whoever watches the game's console; never the log.
void console(const char* pszLine)
{
    std::fputs(pszLine, stdout);
    std::fflush(stdout);
}

} // namespace

SelectCase::SelectCase() : m_nUnlockAnimations(0) { ORN_TRACE(); }

SelectCase::~SelectCase() { ORN_TRACE(); }

CaseBook* SelectCase::findCase(int nNumber) const { return m_cases.findCase(nNumber); }

void SelectCase::loadCases()
{
    ORN_TRACE();
    m_cases.load();
    m_cases.addBookButtons(*this);
}

void SelectCase::onEnter()
{
    ORN_TRACE();
    ORN_ASSERT(g_pProfile);
    GameApp* pApp = getApp();
    pApp->unloadUnusedAnimations();
    pApp->unloadUnusedImages();
    g_pProfile->m_bLeftCase = false;
    // The case page's book and sound, loaded while the shelf comes up.
    pApp->getAnimation("case_book.anim");
    getSample("sfx_case_select");

    addSprite(new Sprite("case_selection_bg", 0, 0, 0));
    const String sLanguage = pApp->getCurrentLanguage();
    if (sLanguage == "en" || sLanguage == "en_uk") {
        for (int i = 0; i < STORY_COUNT; ++i) {
            const String sBase = String::format("story%d_", i + 1);
            SmartPtr<Button> pStory(new CustomButton(ID_FIRST_STORY + i, sBase.getBuffer()));
            m_lStoryButtons.append(pStory);
            pStory->setZOrder(1);
            addControl(pStory);
            pStory->setEnabled(false);
        }
    } else {
        addSprite(new Sprite("placeholder_books", 0, 0, 1));
    }

    loadCases();
    updateLocks();

    SmartPtr<AnimSprite> pSmoke(new AnimSprite("pipe_smoke.anim", Point(0.0f, 0.0f), 3));
    pSmoke->addController(new SCPlayAnimation(false, false));
    addSprite(pSmoke);

    SmartPtr<CustomButton> pMenu(new CustomButton(ID_MENU, "btn_menu"));
    addControl(pMenu);
    pMenu->setZOrder(8);
    addSprite(new Sprite("btn_menu", 0, 0, 6));

    m_pBonusVials = new CustomButton(ID_BONUS, "bonus_vials_");
    m_pBonusVials->setZOrder(4);
    addControl(m_pBonusVials);
    if (!allCasesCompleted()) {
        m_pBonusLock = addSprite(new Sprite("bonus_lock", 0, 0, 5));
        m_pBonusVials->setEnabled(false);
    }
    m_pTooltip = nullptr;

    // Straight back to the page of an unfinished case. A stored case the
    // list does not hold has no page to open.
    if (g_pProfile->m_bCaseInProgress) {
        CaseBook* pCase = findCase(g_pProfile->m_nCurrentCase);
        if (pCase)
            pApp->pushMode(new CaseInfo(pCase, this, -1));
    }
    if (!g_pProfile->m_bTutorialAsked) {
        g_pProfile->m_bTutorialAsked = true;
        pApp->pushMode(new CVConfirmTutorialDialog());
    }
}

void SelectCase::onActivate()
{
    ORN_TRACE();
    ORN_ASSERT(g_pProfile);
    // Passing through on the way to the main menu: nothing else is asked
    // for (no tip or pop-up may cover the shelf as it closes).
    if (g_pProfile->m_bLeftCase) {
        console("User exited, leaving bookshelf\n");
        endMode();
        return;
    }
    g_pProfile->m_pTipManager->tryShowTip(true, "SelectCase", nullptr);
    GameApp* pApp = getApp();
    pApp->setMusicContext("MainMenu", 0);
    updateLocks();

    if (!allCasesCompleted())
        return;
    if (m_pBonusLock) {
        removeSprite(m_pBonusLock);
        m_pBonusLock = nullptr;
        m_pBonusVials->setEnabled(true);
    }
    if (!g_pProfile->m_bAllCasesAnnounced) {
        CVMessageDialog* pMessage = new CVMessageDialog(getString("ALL_CASES_COMPLETE"), "popup_congratulations");
        pMessage->setTextOffset(Point(0.0f, 5.0f));
        pMessage->setButtonOffset(Point(0.0f, 150.0f));
        pApp->pushMode(pMessage);
        playSound("sfx_unlock_chain", false, -1);
        g_pProfile->m_bAllCasesAnnounced = true;
        g_pPM->trySave();
        SmartPtr<AnimSprite> pOpening(new AnimSprite("bonus_lock.anim", Point(0.0f, 0.0f), 5));
        addSprite(pOpening);
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCPlayAnimation(false, false));
        pQueue->add(new SCLinearFade(1.0f, 0.25f, 0.5f, true));
        pQueue->add(new SCCallback(this, ID_LOCK_OPENED, nullptr));
        pQueue->add(new SCRemove());
        pOpening->addController(pQueue);
    }
}

void SelectCase::updateRibbons()
{
    ORN_TRACE();
    for (SmartPtr<Sprite>& pRibbon : m_lRibbons)
        removeSprite(pRibbon);
    m_lRibbons.clear();

    // Each solved case of the list gets its ribbon. The case's own number
    // names the picture and the profile's entry (for a list of the cases 1
    // to 16 in order that is the book's place on the shelf).
    bool bNewRibbon = false;
    for (CaseBook* pCase : m_cases.getCases()) {
        const int nIndex = CorvaneProfile::caseIndex(pCase->m_nNumber);
        if (!g_pProfile->m_abCaseCompleted[nIndex])
            continue;
        const String sImage = String::format("case_ribbon_%02d", pCase->m_nNumber);
        SmartPtr<Sprite> pRibbon = addSprite(new Sprite(getImage(sImage.getBuffer()), 0, 0, 7));
        m_lRibbons.append(pRibbon);
        if (!g_pProfile->m_abRibbonShown[nIndex]) {
            g_pProfile->m_abRibbonShown[nIndex] = true;
            pRibbon->setAlpha(0.25f);
            pRibbon->addController(new SCLinearFade(0.25f, 1.0f, kRibbonFade, true));
            bNewRibbon = true;
        }
    }
    if (bNewRibbon)
        playSound("sfx_item_correct", false, -1);
}

void SelectCase::updateLocks()
{
    ORN_TRACE();
    updateRibbons();
    // The glows end by opening their books; the next activation does the
    // rest.
    if (m_nUnlockAnimations > 0)
        return;
    for (SmartPtr<Button>& pStory : m_lStoryButtons)
        pStory->setEnabled(false);
    for (int i = 0; i < CorvaneProfile::CASE_COUNT; ++i)
        g_pProfile->m_abCaseAvailable[i] = false;

    // Group 0 is always open; each further group once all before it are
    // solved. The reached group is the first with an unsolved case, or the
    // last.
    int nReached = -1;
    int k = 0;
    for (CaseGroup* pGroup : m_cases.getGroups()) {
        bool bAllSolved = true;
        for (int nCase : pGroup->m_lCases) {
            const int nIndex = CorvaneProfile::caseIndex(nCase);
            g_pProfile->m_abCaseAvailable[nIndex] = true;
            bAllSolved = bAllSolved && g_pProfile->m_abCaseCompleted[nIndex];
        }
        nReached = k;
        if (!bAllSolved)
            break;
        if (k < m_lStoryButtons.size())
            m_lStoryButtons.get(k)->setEnabled(true);
        ++k;
    }

    for (CaseBook* pCase : m_cases.getCases()) {
        pCase->m_bEnabled = g_pProfile->m_abCaseAvailable[CorvaneProfile::caseIndex(pCase->m_nNumber)];
        if (pCase->m_pButton)
            pCase->m_pButton->setEnabled(pCase->m_bEnabled);
    }

    if (nReached > g_pProfile->m_nUnlockedGroup) {
        g_pProfile->m_nUnlockedGroup = nReached;
        char szLine[48];
        std::snprintf(szLine, sizeof szLine, "Unlocked group : %d\n", nReached);
        console(szLine);
        int j = 0;
        for (int nCase : m_cases.getGroups().get(nReached)->m_lCases) {
            CaseBook* pCase = findCase(nCase);
            if (pCase)
                startUnlockAnimation(pCase, j * kUnlockStagger);
            ++j;
        }
    }
}

void SelectCase::startUnlockAnimation(CaseBook* pCase, float fDelay)
{
    ORN_TRACE();
    if (pCase->m_pButton)
        pCase->m_pButton->setEnabled(false);
    SmartPtr<Sprite> pGlow = addSprite(new Sprite((pCase->m_sBook + "_high").getBuffer(), 0, 0, 2));
    pGlow->setAlpha(0.0f);
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelay(fDelay));
    pQueue->add(new SCCallback(this, ID_BOOK_UNLOCK_SOUND, pCase));
    pQueue->add(new SCLinearFade(0.0f, 1.0f, kGlowFade, true));
    pQueue->add(new SCCallback(this, ID_BOOK_UNLOCKED, pCase));
    pQueue->add(new SCLinearFade(1.0f, 0.0f, kGlowFade, true));
    pQueue->add(new SCRemove());
    pGlow->addController(pQueue);
    ++m_nUnlockAnimations;
}

void SelectCase::leave()
{
    ORN_TRACE();
    startTransition(new TrnFadeToBlack());
}

void SelectCase::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    if (nId == ID_MENU) {
        leave();
    } else if (nId == ID_BONUS) {
        pApp->pushMode(new BonusMinigame());
    } else if (nId == ID_LOCK_OPENED) {
        playSound("sfx_item_correct", false, -1);
    } else if (nId >= ID_FIRST_STORY && nId < ID_FIRST_STORY + STORY_COUNT) {
        pApp->pushMode(new JournalMode(nId - ID_FIRST_STORY));
    } else if (nId >= ID_FIRST_BOOK && nId < ID_BOOK_UNLOCKED) {
        CaseBook* pCase = findCase(nId - (ID_FIRST_BOOK - 1));
        if (pCase)
            pApp->pushMode(new CaseInfo(pCase, this, -1));
    } else if (nId == ID_BOOK_UNLOCKED) {
        CaseBook* pCase = static_cast<CaseBook*>(pData);
        if (pCase->m_pButton)
            pCase->m_pButton->setEnabled(true);
        --m_nUnlockAnimations;
    } else if (nId == ID_BOOK_UNLOCK_SOUND) {
        playSound("sfx_book_title_unlock", false, -1);
    }
}

bool SelectCase::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEscape)
        leave();
    return true;
}

void SelectCase::showVialsTooltip(int x, int y)
{
    ORN_TRACE();
    const char* pszLocked = getString("TUBES_TEXT_LOCKED");
    const char* pszOpen = getString("TUBES_TEXT");
    if (!m_pTooltip || (m_pTooltip->getText() != pszOpen && m_pTooltip->getText() != pszLocked)) {
        removeSprite(m_pTooltip);
        m_pTooltip = new Label(m_pBonusLock ? pszLocked : pszOpen, 0, 0, 9);
        addSprite(m_pTooltip);
        m_pTooltip->setFont(getThemeFont("Corvane::WhiteToBlackText"));
        SmartPtr<Image> pBack = createImage(m_pTooltip->getWidth() + 4, m_pTooltip->getHeight() + 4, 0);
        pBack->setHotSpot(2, 2);
        pBack->setSurfaceAlpha(192);
        m_pTooltip->setBackgroundImage(pBack);
    }
    m_pTooltip->setPositionI(x + 25, y + 15);
    if (x + 25 + m_pTooltip->getWidth() > kTooltipRight)
        m_pTooltip->setPositionI(kTooltipRight - m_pTooltip->getWidth(), y + 15);
}

void SelectCase::hideVialsTooltip()
{
    ORN_TRACE();
    if (!m_pTooltip)
        return;
    removeSprite(m_pTooltip);
    m_pTooltip = nullptr;
}

void SelectCase::onDeactivate(GameMode* /*pNewTop*/)
{
    ORN_TRACE();
    hideVialsTooltip();
}

bool SelectCase::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // A tip over the shelf lets pointer moves through: the tooltip stays
    // away until the shelf is on top again.
    if (getApp()->getTopMode() == this && m_pBonusVials && m_pBonusVials->getPhysicalBounds().contains(x, y))
        showVialsTooltip(x, y);
    else
        hideVialsTooltip();
    return true;
}

bool SelectCase::onMouseUp(int /*nButton*/, int x, int y)
{
    ORN_TRACE();
    // While locked the vials are disabled and their button sends nothing.
    if (m_pBonusVials && !allCasesCompleted() && m_pBonusVials->getPhysicalBounds().contains(x, y))
        getApp()->pushMode(new CVMessageDialog(getString("TUBES_TEXT_INFO"), "popup_generic"));
    return true;
}
