// The game's spot-the-differences puzzle: the status line of differences
// left, the flight and burst of a found difference, and the hint through
// the HUD's hint effect.
#include "corvane2/picturepuzzles/PuzzleDifferencesCV.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/puzzles/IPuzzleChrome.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/graphics/controllers/SCVerticalParabola.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kStatusKey = "difference_status_bar";
const char* const kBurstAnimation = "item_explosion.anim";
// The share of the height between start and target by which the arc rises
// above the higher of the two.
const float kArcRise = 0.33f;

} // namespace

const Point PuzzleDifferencesCV::FLIGHT_TARGET(50.0f, 300.0f);

PuzzleDifferencesCV::PuzzleDifferencesCV(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleDifferences(pszName, lArgs)
{
    ORN_TRACE();
}

PuzzleDifferencesCV::~PuzzleDifferencesCV() { ORN_TRACE(); }

void PuzzleDifferencesCV::onEnter()
{
    ORN_TRACE();
    PuzzleDifferences::onEnter();
    updateStatusText();
}

float PuzzleDifferencesCV::arcApexFor(float y)
{
    // Screen y grows downwards: the smaller value is the higher point.
    return std::min(FLIGHT_TARGET.y, y) - kArcRise * std::fabs(FLIGHT_TARGET.y - y);
}

void PuzzleDifferencesCV::markFound(Diff* pDiff)
{
    ORN_TRACE();
    // A difference found already is the stock marking's error, raised
    // before anything flies.
    if (!pDiff->bFound) {
        for (Orn::SmartPtr<Sprite>& pSprite : pDiff->lAreas)
            flyOff(pSprite);
    }
    PuzzleDifferences::markFound(pDiff);
    updateStatusText();
}

void PuzzleDifferencesCV::flyOff(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // A copy of the picture sharing its pixels: its hot spot moves to the
    // centre of its pixels (the picture staying where it is), so it swells
    // about its middle, and the cached picture keeps its own hot spot.
    if (pSprite->getImage())
        pSprite->setImage(pSprite->getImage()->clone(false));
    pSprite->setPositionKeepImage(pSprite->getPhysicalBounds().getCenter(), true);

    const Point from = pSprite->getPosition();
    const float fScale = pSprite->getScaleY();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCScale(fScale, SWELL_FACTOR * fScale, SWELL_SECONDS));
    pQueue->add(new SCScale(SWELL_FACTOR * fScale, fScale, SWELL_SECONDS));
    pQueue->add(new SCVerticalParabola(from, FLIGHT_TARGET, arcApexFor(from.y), FLIGHT_SECONDS));
    pQueue->add(new SCScale(fScale, SWELL_FACTOR * fScale, SWELL_SECONDS));
    pSprite->addController(pQueue);
    pSprite->addController(new SCDelayController(FADE_DELAY, new SCLinearFade(1.0f, 0.0f, FADE_SECONDS, true)));
    pSprite->setZOrder(FLIGHT_Z);

    // The burst leaves the screen when its animation is over, so found
    // differences leave no finished bursts behind.
    Orn::SmartPtr<Sprite> pBurst(new AnimSprite(kBurstAnimation,
        Point(static_cast<float>(pSprite->getX()), static_cast<float>(pSprite->getY())), BURST_Z));
    addSprite(pBurst);
    pBurst->addController(new SCPlayAnimation(true, false));
}

void PuzzleDifferencesCV::showHint()
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pTarget = pickHintTarget();
    if (!pTarget)
        return;
    IPuzzleChrome* pCVPMCustomizer = dynamic_cast<IPuzzleChrome*>(getCustomizer());
    ORN_ASSERT(pCVPMCustomizer);
    pCVPMCustomizer->showHintEffect(pTarget->getPhysicalBounds().getCenter());
}

void PuzzleDifferencesCV::updateStatusText()
{
    ORN_TRACE();
    IPuzzleChrome* pChrome = dynamic_cast<IPuzzleChrome*>(getCustomizer());
    if (!pChrome)
        return;
    const int nTotal = getDiffCount();
    const int nLeft = nTotal - getFoundCount();
    // A translated text is a printf format: its conversions are checked
    // against the two numbers before they are filled in.
    pChrome->setStatusText(getFormattedString(kStatusKey, nLeft, nTotal).getBuffer());
}
