// The game's hidden-object scene, its help and its punishment: which clicks
// are misses, the penalty for clicking at random (clock time, a locked and
// spinning or shaking pointer), the pipe tutorial and the "CloserLook" tip,
// and the hint sparkle that finds an item for a player who is stuck.
#include "corvane2/investigation/HiddenObjectBase.h"

#include "corvane2/common/FloatingScore.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/TipData.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "orn2/CallTrace.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/ui/theme/Theme.h"

#include <cmath>

using Orn::SmartPtr;
using Orn::String;

// Length in seconds of the pointer penalty; both the spin and the shake in updatePenalty run this
// long.
const float HiddenObjectBase::PENALTY_SECONDS = 2.0f;
// Taken off the case clock in timed play; 180 seconds matches the -3:00 shown at the click.
const float HiddenObjectBase::PENALTY_CLOCK_SECONDS = 180.0f;
// The first hint sparkle waits 30 seconds without a find; each later one waits SPARKLE_SECONDS.
const float HiddenObjectBase::FIRST_SPARKLE_SECONDS = 30.0f;
const float HiddenObjectBase::SPARKLE_SECONDS = 10.0f;

namespace {

// Items with this tag always take the normal click path in onItemClick and are what
// updateTutorialTips looks for.
const char* const kPipeTag = "pipe";
// Z-order of the floating -3:00 text.
const int kPenaltyTextZ = 1217;
// Cursor alpha when the penalty starts; the spin raises it to 1 by the end.
const float kPenaltyAlpha = 0.5f;
// Six turns over the penalty.
const float kSpinDegrees = 2160.0f;
// The shake: a spiral that widens by this many pixels a second.
const float kShakeTurn = 15.0f;
// A fixed offset added to the spiral's angle; kShakeTurn is the angle's rate in radians per
// second, the unit cos and sin take.
const float kShakePhase = 10000.0f;
// The spiral's radius grows 40 pixels per elapsed second: 20 px at 0.5 s, 80 px when the 2 second
// penalty ends.
const float kShakeGrowth = 40.0f;
// The pipe tutorial waits for this many finds; "CloserLook" for this long
// without one.
const int kFindsBeforePipeHelp = 4;
const float kCloserLookSeconds = 15.0f;
// Side in pixels of the square click area around the pipe.
const int kPipeHelpBox = 50;
// Z-order of the hint sparkle.
const int kSparkleZ = 151;

int clampTo(float f, int nMax)
{
    // Rounds to the nearest integer and clamps to 0..nMax: -3.4 gives 0, 12.5 gives 13, and 812
    // with nMax 799 gives 799.
    const int n = static_cast<int>(std::lround(f));
    return n < 0 ? 0 : (n > nMax ? nMax : n);
}

} // namespace

// --- Misses ---

void HiddenObjectBase::onItemClick(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Pipes, items that are not hidden objects and enabled hidden objects take the normal path;
    // only a disabled hidden object without the pipe tag is treated as a miss below.
    if (pItem->hTags.hasKey(kPipeTag) || pItem->nClass != HOItem::CLASS_HIDDEN_OBJECT || pItem->bEnabled) {
        HiddenObjectCore::onItemClick(pItem);
        return;
    }
    // A hidden object whose name is not on the panel yet (or that is not to
    // be found at all) is a miss.
    pItem->nResultState = pItem->nState;
    // This class's override runs, so a miss without a penalty plays the wrong-click sound.
    checkMissClicks();
    // Counted once more while an item is in hand; the wrong-click sound has
    // played already.
    if (getSelectedItem())
        HiddenObjectCore::checkMissClicks();
    if (pItem != m_pProcessingItem && !m_bProcessingCommand && !m_bInProcessCommands)
        resumeProcessing();
}

bool HiddenObjectBase::checkMissClicks()
{
    ORN_TRACE();
    // The core decides whether the misses add up to a penalty; the wrong-click sound plays only
    // when they do not, since the penalty plays its own sound.
    const bool bPenalty = HiddenObjectCore::checkMissClicks();
    if (!bPenalty) {
        GameApp* pApp = getApp();
        pApp->playSample(pApp->getSample("sfx_wrong_click"), false, -1);
    }
    return bPenalty;
}

void HiddenObjectBase::onRandomClickPenalty()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    GameApp* pApp = getApp();
    // Timed play also costs clock time: the case time drops by 180 seconds but never below zero,
    // so 100 seconds left becomes 0.
    if (player.m_bTimedPlay) {
        const Point at = getLastClickPoint();
        ::showFloatingScore(this, "-3:00", static_cast<int>(at.x), static_cast<int>(at.y), kPenaltyTextZ);
        player.m_fCaseTimeLeft = std::fmax(player.m_fCaseTimeLeft - PENALTY_CLOCK_SECONDS, 0.0f);
        // A zero-length update refreshes the clock with no time passing.
        if (m_pClock)
            m_pClock->update(0.0f);
        player.m_pTipManager->tryShowTip(true, "WrongClicks", nullptr);
        pApp->playSample(pApp->getSample("sfx_lose_time"), false, -1);
    }
    HiddenObjectCore::onRandomClickPenalty();
    // Penalty state: a 2 second timer, no spiral offset yet, and the current pointer position as
    // both the base and the last set point that updatePenalty measures movement from.
    m_bPenaltyActive = true;
    m_pPenaltyTimer = new Timer(PENALTY_SECONDS, 0);
    m_ptPenaltyOffset = Point(0.0f, 0.0f);
    m_ptPenaltyBase = pApp->getMousePosition();
    m_ptLastPointer = m_ptPenaltyBase;
    if (pApp->isCustomCursorEnabled()) {
        // With a custom cursor the pointer moves to the cursor image's centre, then the cursor
        // becomes a half-transparent copy of the theme's default cursor.
        movePointerToCursorCentre(true);
        Sprite* pCursor = pApp->getVideoDriver()->getCursorSprite();
        SmartPtr<Theme> pTheme = pApp->getTheme();
        if (pCursor && pTheme && pTheme->getDefaultCursor()) {
            pCursor->setImage(pTheme->getDefaultCursor()->clone(true));
            pCursor->setAlpha(kPenaltyAlpha);
        }
    }
    pApp->playSample(pApp->getSample("sfx_random_click_penalty"), false, -1);
}

void HiddenObjectBase::movePointerToCursorCentre(bool bToCentre)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    Sprite* pCursor = pApp->getVideoDriver()->getCursorSprite();
    if (!pCursor || !pCursor->getImage())
        return;
    SmartPtr<Image> pImage = pCursor->getImage();
    int nHotX = 0;
    int nHotY = 0;
    pImage->getHotSpot(&nHotX, &nHotY);
    // Offset from the hot spot to the image centre: a 32 by 32 image with hot spot (0, 0) gives
    // 16, 16, so a pointer at (100, 100) goes to (116, 116), and with bToCentre false the same
    // image moves it back.
    const float dx = static_cast<float>(pImage->getWidth()) / 2.0f - static_cast<float>(nHotX);
    const float dy = static_cast<float>(pImage->getHeight()) / 2.0f - static_cast<float>(nHotY);
    const float fSign = bToCentre ? 1.0f : -1.0f;
    const Point p = pApp->getMousePosition();
    // Each axis is clamped to the screen, so a pointer near an edge may not return to where it
    // started.
    pApp->setMousePosition(clampTo(p.x + fSign * dx, pApp->getScreenWidth() - 1),
        clampTo(p.y + fSign * dy, pApp->getScreenHeight() - 1));
}

void HiddenObjectBase::resetCursorRotation()
{
    GameApp* pApp = getApp();
    // Any link may be missing; with no cursor sprite nothing changes.
    IVideoDriver* pDriver = pApp ? pApp->getVideoDriver() : nullptr;
    Sprite* pCursor = pDriver ? pDriver->getCursorSprite() : nullptr;
    if (pCursor)
        pCursor->setRotation(0.0f);
}

void HiddenObjectBase::updatePenalty(float dt)
{
    ORN_TRACE();
    // No timer means no penalty, so the flag is cleared in case it was left set.
    if (!m_pPenaltyTimer) {
        m_bPenaltyActive = false;
        return;
    }
    GameApp* pApp = getApp();
    Sprite* pCursor = pApp->getVideoDriver()->getCursorSprite();
    // Spinning needs a custom cursor and the magnifier hidden; otherwise the pointer itself is
    // shaken.
    if (pApp->isCustomCursorEnabled() && !currentProfile().m_bMagnifierShown) {
        // The cursor spins and grows opaque; the pointer stays put.
        if (!m_pPenaltyTimer->advance(dt)) {
            // Progress runs from 0 to 1 over the 2 seconds: at 1 second the alpha is 0.75 and the
            // cursor has turned 1080 degrees.
            const float fProgress = m_pPenaltyTimer->getElapsed() / PENALTY_SECONDS;
            if (pCursor) {
                pCursor->setAlpha(kPenaltyAlpha + (1.0f - kPenaltyAlpha) * fProgress);
                pCursor->setRotation(kSpinDegrees * fProgress);
            }
            return;
        }
        // At the end the cursor is opaque and upright again, and the pointer moves back by the hot
        // spot offset of the cursor's current image.
        m_bPenaltyActive = false;
        m_pPenaltyTimer.release();
        if (pCursor)
            pCursor->setAlpha(1.0f);
        resetCursorRotation();
        if (pApp->isCustomCursorEnabled())
            movePointerToCursorCentre(false);
        return;
    }
    // The pointer is shaken along a widening spiral, the player's own
    // movement still carrying it.
    const float t = m_pPenaltyTimer->getElapsed();
    const Point offset(std::cos(kShakeTurn * t + kShakePhase) * kShakeGrowth * t,
        std::sin(kShakeTurn * t + kShakePhase) * kShakeGrowth * t);
    const Point mouse = pApp->getMousePosition();
    // Movement since the last position set here is the player's own, and it is kept.
    const Point moved(mouse.x - m_ptLastPointer.x, mouse.y - m_ptLastPointer.y);
    const Point base(m_ptPenaltyBase.x + moved.x, m_ptPenaltyBase.y + moved.y);
    // Only the change in the spiral since the last frame is added, since the previous offset is
    // subtracted; at t 0.5 the spiral's radius is 20 px.
    const int x = clampTo(m_ptLastPointer.x + moved.x + offset.x - m_ptPenaltyOffset.x, pApp->getScreenWidth() - 1);
    const int y = clampTo(m_ptLastPointer.y + moved.y + offset.y - m_ptPenaltyOffset.y, pApp->getScreenHeight() - 1);
    pApp->setMousePosition(x, y);
    m_ptPenaltyOffset = offset;
    m_ptPenaltyBase = base;
    // The clamped position is remembered so the next frame can tell the player's movement apart
    // from the shake.
    m_ptLastPointer = Point(static_cast<float>(x), static_cast<float>(y));
    // Ending the shake only restores full alpha; this branch never rotated the cursor.
    if (m_pPenaltyTimer->advance(dt)) {
        m_bPenaltyActive = false;
        m_pPenaltyTimer.release();
        if (pCursor)
            pCursor->setAlpha(1.0f);
    }
}

// --- Tips and hints ---

void HiddenObjectBase::updateTutorialTips()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    CVTipManager* pTips = player.m_pTipManager;
    if (!pTips)
        return;
    // A scene without the case's bar has nothing in the way of the tip.
    const bool bBarHidden = !m_pSuspectBar || m_pSuspectBar->isHidden();
    // The pipe tutorial needs this scene on top, neither FoundPipe nor HELP_GetPipe seen, at least
    // four finds and no speech item in flight.
    if (bBarHidden && getApp()->getTopMode() == static_cast<GameMode*>(this) && !pTips->wasShown("FoundPipe")
        && !pTips->wasShown("HELP_GetPipe") && m_nFoundCount >= kFindsBeforePipeHelp && !hasFlyingSpeechItems()) {
        SmartPtr<HOItem> pPipe;
        // Only the first item of each placed group is checked for the pipe tag.
        for (const SmartPtr<HOGroup>& pGroup : m_lPlacedGroups) {
            if (!pGroup->lItems.isEmpty() && pGroup->lItems[0]->hTags.hasKey(kPipeTag)) {
                pPipe = pGroup->lItems[0];
                break;
            }
        }
        if (!pPipe) {
            // No pipe in this scene: the tutorial is not tried again.
            pTips->setShown("HELP_GetPipe", true);
            return;
        }
        TipData* pData = new TipData();
        // The tip sits at a fixed point with an OK button; an arrow points at the pipe, and a 50
        // pixel square around its centre is the click area, so centre (200, 150) gives 175, 125 to
        // 225, 175.
        pData->m_nX = 400;
        pData->m_nY = 300;
        pData->m_bOkButton = true;
        Point centre;
        pPipe->getCenter(centre);
        pData->m_lArrows.append(centre);
        const int x = static_cast<int>(centre.x);
        const int y = static_cast<int>(centre.y);
        pData->m_lClickAreas.append(
            Rect(x - kPipeHelpBox / 2, y - kPipeHelpBox / 2, x + kPipeHelpBox / 2, y + kPipeHelpBox / 2));
        pData->m_bSmallBox = true;
        // FoundPipe is set before the tip is tried, so this branch runs at most once even when the
        // tip is refused.
        pTips->setShown("FoundPipe", true);
        if (!pTips->tryShowTip(true, "HELP_GetPipe", pData))
            delete pData;
        // The help timer restarts and the suspect bar is hidden whether or not the tip was shown.
        m_pHelpTimer->restart();
        if (m_pSuspectBar)
            m_pSuspectBar->hide();
        return;
    }
    // Otherwise CloserLook is offered once 15 seconds pass without a find, and showing it restarts
    // the help timer.
    if (pTips->tryShowTip(m_fSinceFind >= kCloserLookSeconds, "CloserLook", nullptr))
        m_pHelpTimer->restart();
}

void HiddenObjectBase::updateHintSparkle()
{
    ORN_TRACE();
    // The first sparkle waits 30 seconds from the last find, each later one 10.
    const float fWait = m_bFirstSparkle ? FIRST_SPARKLE_SECONDS : SPARKLE_SECONDS;
    if (m_fSinceFind < fWait)
        return;
    m_bFirstSparkle = false;
    // The counter resets even when no item is hintable; it is the same m_fSinceFind that the
    // CloserLook tip is measured against.
    m_fSinceFind = 0.0f;
    showHintSparkle();
}

bool HiddenObjectBase::isHintable(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Scene items are hintable only when ready and tagged hintable; any other item must be enabled
    // and pass the core's test.
    if (pItem->nClass == HOItem::CLASS_SCENE_ITEM)
        return pItem->nState == HOItem::STATE_READY && pItem->hTags.hasKey("hintable");
    return pItem->bEnabled && HiddenObjectCore::isHintable(pItem);
}

bool HiddenObjectBase::showHintSparkle()
{
    ORN_TRACE();
    Orn::List<SmartPtr<HOItem>> lCandidates;
    for (const SmartPtr<HOItem>& pItem : m_lPlacedItems) {
        // Candidates come from m_lPlacedItems; with none the call returns false and adds no
        // sprite.
        if (isHintable(pItem))
            lCandidates.append(pItem);
    }
    if (lCandidates.isEmpty())
        return false;
    SmartPtr<HOItem> pItem = Orn::pickRandom(lCandidates);
    Point centre;
    pItem->getCenter(centre);
    SmartPtr<Sprite> pSparkle(new AnimSprite("hint_sparkle.anim", centre, kSparkleZ));
    addSprite(pSparkle);
    pSparkle->addController(new SCPlayAnimation(true, true));
    return true;
}
