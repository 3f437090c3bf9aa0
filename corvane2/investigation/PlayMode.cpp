// The play-screen base: its chrome, the countdown's end, the scoring of
// finds, the pop-up queue, the first-time hint help and its menus.
#include "corvane2/investigation/PlayMode.h"

#include "corvane2/common/FloatingScore.h"
#include "corvane2/dialogs/CVDlgOutOfTime.h"
#include "corvane2/dialogs/CVGameOptionsDialog.h"
#include "corvane2/dialogs/CVInGameMenu.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/TipData.h"
#include "corvane2/player/TipMode.h"
#include "corvane2/talk/CVRealtimeCutscene.h"
#include "corvane2/talk/HelpMode.h"
#include "corvane2/talk/SpeechPopup.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"

const float PlayMode::HELP_SECONDS = 15.0f;

namespace {

// The quick-find bonus by whole seconds since the previous find.
const int kQuickFind[] = { 300, 200, 100 };

// The time rating: the first row whose minutes reach the time spent.
struct RatingRow {
    float fMinutes;
    float fRating;
};
const RatingRow kRatings[] = { { 1.0f, 0.5f }, { 3.0f, 0.25f }, { 5.0f, 0.1f }, { 10.0f, 0.0f }, { 13.0f, -0.1f },
    { 15.0f, -0.25f } };
const float kSlowestRating = -0.5f;

const int kFindPoints = 100;

// The hint help's balloon and the hint button it points at.
const char* const kHintHelp = "HELP_NeedHint";
const int kHelpX = 400;
const int kHelpY = 300;
const Point kHelpArrow(27.0f, 501.0f);
const Rect kHintButton(6, 503, 48, 547);

} // namespace

PlayMode::PlayMode(const char* pszTextKey, const char* pszHelpPage)
    : m_sTextKey(pszTextKey),
      m_sHelpPage(pszHelpPage),
      m_nEntryScore(0),
      m_fEntryTime(0.0f),
      m_fSinceFind(0.0f),
      m_fElapsed(0.0f),
      m_pSuspectBar(nullptr),
      m_bNoActivate(false),
      m_pHelpTimer(new Timer(HELP_SECONDS, 0)),
      m_bOutOfTime(false)
{
    ORN_TRACE();
    currentProfile().m_bSceneOver = false;
}

PlayMode::~PlayMode()
{
    ORN_TRACE();
    // Screens still waiting were never the stack's.
    for (Orn::ListNode<GameMode*>* p = m_lQueue.getHead(); p; p = p->m_pNext)
        delete p->m_value;
}

int PlayMode::takeAccumulatedValue()
{
    ORN_TRACE();
    const int n = static_cast<int>(m_fSinceFind);
    m_fSinceFind = 0.0f;
    return n >= 0 && n < 3 ? kQuickFind[n] : 0;
}

int PlayMode::getTimeRating()
{
    ORN_TRACE();
    const float fMinutes = m_fElapsed / 60.0f;
    float fRating = kSlowestRating;
    for (const RatingRow& row : kRatings) {
        if (row.fMinutes >= fMinutes) {
            fRating = row.fRating;
            break;
        }
    }
    return static_cast<int>(fRating * 100.0f);
}

void PlayMode::loadPlayerValues()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    m_fEntryTime = player.m_fPlayCarry;
    m_nEntryScore = player.m_nPlayCarry;
    if (m_pUI)
        m_pUI->updateScore();
}

void PlayMode::savePlayerValues()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    player.m_fPlayCarry = m_fEntryTime;
    player.m_nPlayCarry = m_nEntryScore;
}

void PlayMode::awardSceneReward(float /*x*/, float /*y*/)
{
    ORN_TRACE();
    const int nQuick = takeAccumulatedValue();
    const int nRating = getTimeRating();
    CorvaneProfile& player = currentProfile();
    player.m_nCaseScore += kFindPoints + nQuick + nRating;
    player.m_nCaseBonus += nQuick + nRating;
    if (m_pUI)
        m_pUI->updateScore();
}

void PlayMode::showFloatingScore(int nPoints, int x, int y, int nExtra, const char* pszPrefix)
{
    ORN_TRACE();
    Orn::String sText(pszPrefix ? pszPrefix : "");
    sText += Orn::formatThousands(nPoints, ",");
    ::showFloatingScore(this, sText.getBuffer(), x, y, nExtra);
}

void PlayMode::awardSpeedBonus(int nPoints, int x, int y, int nExtra, const char* pszPrefix)
{
    ORN_TRACE();
    if (nPoints <= 0)
        return;
    showFloatingScore(nPoints, x, y, nExtra, pszPrefix);
    GameApp* pApp = getApp();
    pApp->playSample(pApp->getSample("sfx_speed_bonus"), false, -1);
}

void PlayMode::setSceneOver()
{
    ORN_TRACE();
    currentProfile().m_bSceneOver = true;
    PlayMode::onActivate();
}

void PlayMode::queueSpeechPopup(const char* pszText, Orn::List<Orn::String> lPortraits)
{
    ORN_TRACE();
    queueChildMode(lPortraits.isEmpty() ? new SpeechPopup(pszText, static_cast<const char*>(nullptr))
                                        : new SpeechPopup(pszText, lPortraits));
}

void PlayMode::queueChildMode(GameMode* pMode)
{
    ORN_TRACE();
    ORN_ASSERT(pMode);
    m_lQueue.append(pMode);
}

bool PlayMode::startNextChildMode()
{
    ORN_TRACE();
    if (m_lQueue.isEmpty())
        return false;
    GameMode* pMode = m_lQueue.removeNode(m_lQueue.getHead());
    SpeechPopup* pPopup = dynamic_cast<SpeechPopup*>(pMode);
    // The pop-up borrows the bar (and it moves there) while it is open.
    if (pPopup && m_pSuspectBar)
        pPopup->setSuspectBar(m_pSuspectBar);
    getApp()->pushMode(pMode);
    return true;
}

void PlayMode::setTitleAndDescription(const Orn::String& sTitle, const Orn::String& sDescription)
{
    m_sTitle = sTitle;
    m_sDescription = sDescription;
}

Point PlayMode::getSuspectSlotPosition(int i) const { return SuspectBar::slotPosition(i, m_lCaseSuspects.size()); }

void PlayMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    switch (nId) {
    case ID_INSTRUCTIONS:
        getApp()->pushMode(new HelpMode(m_sTextKey.getBuffer(), m_sHelpPage.getBuffer()));
        break;
    case UIManager::ID_MENU:
        getApp()->pushMode(new CVInGameMenu(this, "", 0));
        break;
    case UIManager::ID_HINT:
        hideTooltips();
        m_pUI->useHint();
        break;
    case UIManager::ID_SUSPECTS:
        hideTooltips();
        if (m_pSuspectBar)
            m_pSuspectBar->toggle();
        break;
    case InGameMenu::ID_OPTIONS:
        getApp()->pushMode(new CVGameOptionsDialog());
        break;
    case ID_OUT_OF_TIME_CLOSED:
        closeModesAbove();
        endMode();
        break;
    case CVInGameMenu::ID_SAVE: {
        // The screens above close without this one reacting to coming back
        // on top; then the case is left to be resumed.
        m_bNoActivate = true;
        closeModesAbove();
        m_bNoActivate = false;
        currentProfile().m_bLeftCase = true;
        savePlayerValues();
        endMode();
        break;
    }
    default:
        break;
    }
}

void PlayMode::onEnter()
{
    ORN_TRACE();
    m_pClock = new ClockManager(this, true);
    m_pUI = new UIManager(this, (m_sTextKey + "_status_bar").getBuffer());
    m_pUI->createFrame();
    m_pUI->createHintButton();
    CorvaneProfile& player = currentProfile();
    m_fEntryTime = player.m_fCaseTimeLeft;
    m_nEntryScore = player.m_nCaseScore;
    // A screen handed the case's suspect bar takes it when it enters: one
    // that never enters (dropped with the fade that was to bring it) must
    // never hold the bar's sprites.
    if (m_pSuspectBar && !isCaseMap())
        m_pSuspectBar->attach(this);
}

void PlayMode::onClose()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    pApp->showCursor(true);
    // The bar goes back to the play screen below.
    if (m_pSuspectBar && !isCaseMap()) {
        for (int i = 0; i + 1 < pApp->getModeCount(); ++i) {
            if (pApp->getMode(i) != this)
                continue;
            if (PlayMode* pBelow = dynamic_cast<PlayMode*>(pApp->getMode(i + 1)))
                m_pSuspectBar->attach(pBelow);
            break;
        }
    }
    GameMode::onClose();
}

void PlayMode::onActivate()
{
    ORN_TRACE();
    if (m_bNoActivate)
        return;
    if (m_pClock)
        m_pClock->update(0.0f);
    if (currentProfile().m_bSceneOver) {
        // Closing the screens above makes this one the top again: that
        // activation must not close it a second time.
        m_bNoActivate = true;
        closeModesAbove();
        m_bNoActivate = false;
        endMode();
    }
}

bool PlayMode::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEscape)
        onCallback(UIManager::ID_MENU, nullptr);
    return true;
}

void PlayMode::onUpdate(float dt)
{
    ORN_TRACE();
    m_fElapsed += dt;
    m_pClock->update(dt);
    m_pUI->update(dt);
    m_pHelpTimer->update(dt);
    updateHintHelp();
    startNextChildMode();

    // The clock has counted the frame down already.
    CorvaneProfile& player = currentProfile();
    if (!m_bOutOfTime && player.m_fCaseTimeLeft < 0.0f && player.m_bTimedPlay) {
        m_bOutOfTime = true;
        GameApp* pApp = getApp();
        pApp->stopAllSamples();
        pApp->playSample(pApp->getSample("sfx_out_of_time"), false, -1);
        pApp->pushMode(new CVDlgOutOfTime(this, ID_OUT_OF_TIME_CLOSED));
    }
}

void PlayMode::updateHintHelp()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    CVTipManager* pTips = player.m_pTipManager;
    if (!m_pHelpTimer->isExpired() || pTips->wasShown("NeedHint") || player.m_nHintsUsed != 0
        || m_fSinceFind < HELP_SECONDS || pTips->wasShown(kHintHelp))
        return;
    TipData* pHelp = new TipData();
    pHelp->m_nX = kHelpX;
    pHelp->m_nY = kHelpY;
    pHelp->m_lArrows.append(kHelpArrow);
    pHelp->m_lClickAreas.append(kHintButton);
    pHelp->m_bOkButton = true;
    pHelp->m_bMirrorAreas = false;
    pHelp->m_bFixedPosition = true;
    if (!pTips->tryShowTip(true, kHintHelp, pHelp)) {
        delete pHelp;
        return;
    }
    // Only a help that really showed starts the count again: the hint
    // sparkle of a scene waits on the same count.
    m_pHelpTimer->restart();
    m_fSinceFind = 0.0f;
}

void PlayMode::onExit()
{
    ORN_TRACE();
    currentProfile().m_bLeftCase = true;
    savePlayerValues();
}

void PlayMode::onFocusLost()
{
    ORN_TRACE();
    GameMode* pTop = getApp()->getTopMode();
    if (dynamic_cast<PlayMode*>(pTop) || dynamic_cast<PuzzleMode*>(pTop) || dynamic_cast<SpeechPopup*>(pTop)
        || dynamic_cast<TipMode*>(pTop) || dynamic_cast<CVRealtimeCutscene*>(pTop))
        getApp()->pushMode(new CVInGameMenu(this, "", 0));
}
