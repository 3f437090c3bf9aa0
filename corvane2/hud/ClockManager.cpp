// The case clock: its sprites, the countdown, the hands and the digits.
#include "corvane2/hud/ClockManager.h"

#include "corvane2/player/CorvaneProfile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/String.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

using Orn::SmartPtr;

const float ClockManager::CHANGE_SECONDS = 0.2f;

namespace {

// The most the four digits can show: 99:59.
const int kLargestShown = 99 * 60 + 59;
const float kWarningFrom = 60.0f;
const float kDegreesPerStep = 360.0f / 60.0f;

// Whole seconds of a time left, as the digits and hands show it.
int shownSeconds(float fTime)
{
    if (!(fTime > 0.0f))
        return 0;
    if (fTime >= static_cast<float>(kLargestShown + 1))
        return kLargestShown;
    return static_cast<int>(fTime);
}

} // namespace

ClockManager::ClockManager(GameMode* pOwner, bool bTimed) : m_fChangeTimer(0.0f), m_bTimed(false)
{
    ORN_TRACE();
    ORN_ASSERT(pOwner);
    const bool bTimedPlay = currentProfile().m_bTimedPlay;
    m_bTimed = bTimed && bTimedPlay;

    m_pRelaxedOverlay = pOwner->addSprite(new Sprite("ui_relaxed_overlay", 0, 0, 1120));
    m_pRelaxedOverlay->setVisible(!bTimedPlay);
    pOwner->getImage("minute_hand")->setHotSpot(9, 47);
    m_pMinuteHand = pOwner->addSprite(new Sprite("minute_hand", 72, 70, 1119));
    pOwner->getImage("hour_hand")->setHotSpot(8, 39);
    m_pHourHand = pOwner->addSprite(new Sprite("hour_hand", 72, 70, 1120));
    const int anDigitX[4] = { 42, 55, 73, 86 };
    for (int i = 0; i < 4; ++i)
        m_apDigits[i] = pOwner->addSprite(new Sprite("digit1_0", anDigitX[i], 123, 1116));
    pOwner->addSprite(new Sprite("number_bg", 0, 0, 1115));
    pOwner->addSprite(new Sprite("clock", 0, 0, 1114));
    m_pGears = new AnimSprite(GameApp::get()->getAnimation("clockgears.anim"), 23, 19, 1113);
    pOwner->addSprite(m_pGears);
    m_pWarning = new SoundSample("sfx_time_low");

    m_fChangeTimer = 0.0f;
    update(0.0f);
}

ClockManager::~ClockManager() { ORN_TRACE(); }

void ClockManager::setTimed(bool bTimed)
{
    ORN_TRACE();
    const bool bTimedPlay = currentProfile().m_bTimedPlay;
    m_bTimed = bTimedPlay && bTimed;
    m_pRelaxedOverlay->setVisible(!bTimedPlay);
}

void ClockManager::update(float dt)
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    // Not a number counts as nothing left, like a time at or below 0.
    if (!(player.m_fCaseTimeLeft > 0.0f))
        player.m_fCaseTimeLeft = 0.0f;
    float fTime = player.m_fCaseTimeLeft;

    // Back to back through the last minute of a running clock: a clock that
    // does not run would never reach 0 and end it.
    if (m_bTimed && fTime > 0.0f && fTime < kWarningFrom && !m_pWarning->isPlaying())
        m_pWarning->play();

    m_pGears->advance(dt);

    const int nBefore = shownSeconds(fTime);
    const int nMinutesBefore = nBefore / 60;
    const int nSecondsBefore = nBefore % 60;
    if (m_bTimed) {
        fTime -= dt;
        player.m_fCaseTimeLeft = fTime;
    }
    if (fTime < 0.0f) {
        for (SmartPtr<Sprite>& pDigit : m_apDigits)
            pDigit->setImageByName("digit1_0");
        m_pHourHand->setRotation(0.0f);
        m_pMinuteHand->setRotation(0.0f);
        return;
    }

    const int nNow = shownSeconds(fTime);
    const int nMinutes = nNow / 60;
    const int nSeconds = nNow % 60;
    m_pHourHand->setRotation(-static_cast<float>(nMinutes + 1) * kDegreesPerStep);
    m_pMinuteHand->setRotation(-static_cast<float>(nSeconds) * kDegreesPerStep);

    // Two passes, each counting the change timer down by the frame: a digit
    // that just changed keeps its "a" picture until the timer runs out.
    for (int j = 0; j < 2; ++j) {
        if (dt > 0.0f) {
            m_fChangeTimer -= dt;
            if (m_fChangeTimer >= 0.0f)
                continue;
        }
        setDigit(j, nMinutes, nMinutesBefore, dt);
        setDigit(j + 2, nSeconds, nSecondsBefore, dt);
    }
}

void ClockManager::setDigit(int nIndex, int nValue, int nPrevious, float dt)
{
    const bool bTens = nIndex == 0 || nIndex == 2;
    const int nDigit = bTens ? nValue / 10 : nValue % 10;
    const int nPreviousDigit = bTens ? nPrevious / 10 : nPrevious % 10;
    const char* pszSuffix = "";
    if (nDigit != nPreviousDigit && dt > 0.0f) {
        pszSuffix = "a";
        m_fChangeTimer = CHANGE_SECONDS;
    }
    m_apDigits[nIndex]->setImageByName(Orn::String::format("digit1_%d%s", nDigit, pszSuffix).getBuffer());
}
