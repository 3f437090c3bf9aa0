// The game's hidden-object scene, its finds: the reward, the found item's
// flight or removal, the pipe's extra hint, the sliding items and the end of
// the scene once nothing is left to find.
#include "corvane2/investigation/HiddenObjectBase.h"

#include "corvane2/hud/InfoBar.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/CorvaneSpeechCounter.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/LabelManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCAttachEmitter.h"
#include "tessel/graphics/controllers/SCAttachParticle.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCLoop.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/graphics/controllers/SCVerticalParabola.h"
#include "tessel/graphics/controllers/SCWhenDone.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"

#include <cmath>
#include <cstdlib>

using Orn::SmartPtr;
using Orn::String;

// getFoundTarget returns this point unless a derived scene overrides it, so every "default" flight
// in this class ends here.
const Point HiddenObjectBase::FOUND_TARGET(140.0f, 525.0f);
// playPipeEffect flies the pipe here, starts its smoke on this point and its "+1" 25 pixels above
// it.
const Point HiddenObjectBase::PIPE_TARGET(34.0f, 540.0f);

namespace {

const char* const kPipeTag = "pipe";
const char* const kSpeechTag = "speech";
const char* const kFoundEffectTag = "foundeffect";
const char* const kSlidingTag = "slidingeffect";
const char* const kDefaultEffect = "default";
const char* const kRemoveEffect = "remove";
const char* const kPipeEffect = "foundpipe";
// The duration m_pFoundTimer is restarted with on each find in removeItemSprite.
const float kFoundSeconds = 5.0f;
// With "remove" the sprite turns transparent at once and ID_REMOVE_DONE follows after this delay.
const float kRemoveSeconds = 0.5f;

// The flight: the swell and its size, the arc, the fade at its end, and the
// z-orders of the item and its explosion.
const float kSwellSeconds = 0.15f;
// A sprite at scale 0.5 swells to 0.9 and returns to 0.5 before its arc starts.
const float kSwellFactor = 1.8f;
const float kArcSeconds = 1.0f;
// Fraction of the vertical distance between the flight's ends that the apex rises above the higher
// end.
const float kArcRise = 0.33f;
const float kFadeStart = 0.9f;
const float kFadeSeconds = 0.1f;
const int kFlightZ = 112;
// One above kFlightZ, so the explosion draws over the item it leaves behind.
const int kExplosionZ = 113;

// The pipe's smoke and "+1" at the HUD's pipe.
const int kSmokePuffs = 5;
// The z-order of the smoke puffs and the "+1" particle.
const int kPipeEffectZ = 151;
const float kPipeEffectDelay = 1.0f;
// Screen y grows downwards, so a negative y velocity makes the particles rise.
const float kRiseSpeed = -15.0f;
const int kTrailZ = 200;

// Where a sliding item's strip starts.
const float kSlideX = 130.0f;

// Only the key's presence counts, so a "pipe" tag with any value, even empty, marks the pipe.
bool hasTag(const SmartPtr<HOItem>& pItem, const char* pszTag) { return pItem->hTags.hasKey(pszTag); }

// A particle of the picture at the point, hidden until something starts it.
SmartPtr<Particle> waitingParticle(GameMode* pMode, const Point& p, SmartPtr<Image> pImage, float fLifetime,
    float fFadeOut)
{
    // The point is truncated to whole pixels.
    SmartPtr<Particle> pParticle(
        new Particle(pMode, static_cast<int>(p.x), static_cast<int>(p.y), pImage, kPipeEffectZ));
    pParticle->setVelocity(0.0f, kRiseSpeed);
    pParticle->setLifetime(fLifetime);
    pParticle->setFade(0.0f, fFadeOut);
    pParticle->getSprite()->setVisible(false);
    return pParticle;
}

} // namespace

// --- The find ---

SmartPtr<HOItem> HiddenObjectBase::createItem()
{
    ORN_TRACE();
    SmartPtr<HOItem> pItem = HiddenObjectCore::createItem();
    pItem->bEnabled = false;
    return pItem;
}

void HiddenObjectBase::markFound(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    HiddenObjectCore::markFound(pItem);
    logPrintf("P: Found %s\n", pItem->sName.getBuffer());
    // The gap is parked here because the counter restarts now; removeItemSprite briefly puts it
    // back for the reward, so it assumes markFound ran first for this find. Example: a find 4.2 s
    // after the last one gives a gap of 4.2 and a counter of 0.
    m_fFindGap = m_fSinceFind;
    m_fSinceFind = 0.0f;
}

void HiddenObjectBase::removeItemSprite(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Reward or none is decided before the "foundeffect" tag is read: an item tagged
    // foundeffect=remove is still rewarded, while a pipe is never rewarded whatever its tag says.
    String sEffect = hasTag(pItem, kPipeTag) ? kPipeEffect : kDefaultEffect;
    if (sEffect == kDefaultEffect) {
        // An item without a sprite is rewarded at the origin.
        const Point at = pItem->pSprite ? centreOf(pItem->pSprite->getBounds()) : Point(0.0f, 0.0f);
        // The quick-find bonus counts the gap before this find.
        m_fSinceFind = m_fFindGap;
        awardSceneReward(at.x, at.y);
        // The counter goes back to 0 so the next find measures from this one.
        m_fSinceFind = 0.0f;
    }
    if (hasTag(pItem, kFoundEffectTag))
        sEffect = pItem->hTags.get(kFoundEffectTag).toLower();
    playFoundEffect(pItem, sEffect);
    m_pFoundTimer->setDuration(kFoundSeconds, true);
}

void HiddenObjectBase::playFoundEffect(SmartPtr<HOItem> pItem, const String& sEffect)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Names compare in lower case, so "Remove" and "REMOVE" match; the error message keeps the
    // spelling it was given.
    const String sName = sEffect.toLower();
    if (sName != kDefaultEffect && sName != kRemoveEffect && sName != kPipeEffect)
        ORN_THROW(Orn::FatalErrorException, (String("Unknown item found effect '") + sEffect + "'").getBuffer());
    SmartPtr<Sprite> pSprite = pItem->pSprite;
    // Counted before any branch, so each accepted effect must reach onFoundEffectDone once to
    // bring the count back down: through the flight's or removal's callback, or directly when
    // there is no sprite.
    ++m_nItemsFlying;
    if (sName == kPipeEffect) {
        playPipeEffect(pItem);
        return;
    }
    if (pSprite) {
        showFoundPicture(pItem);
        if (sName == kDefaultEffect) {
            if (m_pFoundSound)
                m_pFoundSound->play();
            flyItem(pItem, pSprite->getPosition(), getFoundTarget(pItem));
        } else {
            pSprite->addController(
                new SCDelayController(kRemoveSeconds, new SCCallback(this, ID_REMOVE_DONE, pItem.get())));
            pSprite->setAlpha(0.0f);
        }
    }

    // The clue of the item: one item less to find, one more in the air.
    SmartPtr<CorvaneSpeechCounter> pClue = clueOf(pItem);
    if (pClue) {
        // A clue of three items starts with 3 pending and 0 waiting; its first find leaves 2
        // pending and 1 waiting. A waiting count below 1 after the increment means the counts were
        // already negative.
        ++pClue->m_nWaiting;
        --pClue->m_nPending;
        if (pClue->m_nWaiting < 1)
            ORN_THROW(Orn::FatalErrorException, "Invalid evidence flying count");
        // The item's "speech" tag value is looked up as a suspect's exact name.
        const String sId = pItem->hTags.get(kSpeechTag);
        Suspect* pSuspect = findSuspect(sId);
        // Only in play style 1, and only on the find that brings a suspect clue's pending count to
        // 0, does an info bar for that suspect open.
        if (currentProfile().m_nPlayStyle == 1 && pClue->m_bSuspect && pClue->m_nPending == 0 && pSuspect) {
            // The bar is owned, so the earlier one is deleted before it is replaced.
            delete m_pInfoBar;
            m_pInfoBar = new InfoBar(this, pSuspect, InfoBar::DEFAULT_Z);
            // A new bar is hidden: toggling slides it in and says so.
            m_pInfoBar->toggle();
            if (m_pSuspectBar && !m_pSuspectBar->isHidden())
                m_pSuspectBar->hide();
        }
    }
    // anticipateSpeech comes before onSuspectClueFound, and both come before the count below, so
    // the suspects button is enabled by the very find that reveals the first suspect.
    anticipateSpeech(pItem);
    if (m_pLabelManager)
        m_pLabelManager->dropFinishedLabels(false);
    onSuspectClueFound(pItem);
    if (SmartPtr<CustomButton> pSuspects = m_pUI->getSuspectsButton())
        pSuspects->setEnabled(countRevealedSuspects() > 0);
    // Nothing to watch: the effect is over at once.
    if (!pSprite)
        onFoundEffectDone(pItem.get(), false);
}

void HiddenObjectBase::showFoundPicture(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    SmartPtr<Sprite> pSprite = pItem->pSprite;
    // Without a sprite or a found picture, the item keeps its scene picture.
    if (!pSprite || !pItem->pSelectedImage)
        return;
    // The found picture is drawn like the scene's on a canvas of the same
    // size: its centre goes where the old one's was, then the sprite pivots
    // on its pixels.
    const float fScale = pSprite->getScaleX();
    const Point centre = centreOf(pSprite->getBounds());
    // The clone's hot spot is aligned, leaving pSelectedImage itself unaltered.
    pSprite->setImage(pItem->pSelectedImage->clone(false));
    pSprite->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
    // The scale read before the picture was swapped is set again.
    pSprite->setScale(fScale);
    pSprite->setPosition(centre);
    // Moving the sprite's own point to its pixels' middle while the picture stays put makes the
    // swell scale about the picture's centre.
    pSprite->setPositionKeepImage(centreOf(pSprite->getPhysicalBounds()), true);
}

void HiddenObjectBase::flyItem(SmartPtr<HOItem> pItem, const Point& from, const Point& to)
{
    ORN_TRACE();
    SmartPtr<Sprite> pSprite = pItem->pSprite;
    ORN_ASSERT(pSprite);
    // Screen y grows downwards: the arc rises above the higher point.
    const float fApex = std::fmin(from.y, to.y) - std::fabs(to.y - from.y) * kArcRise;
    // Only the x scale is read; the swell sets one value for both axes from it.
    const float k = pSprite->getScaleX();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCScale(k, kSwellFactor * k, kSwellSeconds));
    pQueue->add(new SCScale(kSwellFactor * k, k, kSwellSeconds));
    // The arc starts once both swells have run, 0.3 s into the flight.
    pQueue->add(new SCVerticalParabola(from, to, fApex, kArcSeconds));
    pSprite->addController(pQueue);
    pSprite->setZOrder(kFlightZ);

    // The explosion is placed where the item was when the flight began and stays there while the
    // item flies on.
    SmartPtr<Sprite> pExplosion(new AnimSprite("item_explosion.anim", pSprite->getPosition(), kExplosionZ));
    addSprite(pExplosion);
    pExplosion->addController(new SCPlayAnimation(true, true));
    // Derived scenes hand the explosion to their glass.
    onEffectSprite(pExplosion);

    // The fade is a controller of its own, not part of the queue.
    pSprite->addController(new SCDelayController(kFadeStart, new SCLinearFade(1.0f, 0.0f, kFadeSeconds, true)));
    // ID_FLIGHT_DONE carries the item's raw pointer back to the scene.
    pSprite->addController(new SCWhenDone(new SCCallback(this, ID_FLIGHT_DONE, pItem.get())));
}

void HiddenObjectBase::playPipeEffect(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // The tip, the sound and the extra hint come before the sprite check, so a pipe without a
    // sprite still grants its hint.
    currentProfile().m_pTipManager->tryShowTip(true, "FoundPipe", nullptr);
    pApp->playSample(pApp->getSample("sfx_special_found"), false, -1);
    m_pUI->addHint();
    SmartPtr<Sprite> pSprite = pItem->pSprite;
    // Ending the effect at once balances the count raised in playFoundEffect.
    if (!pSprite) {
        onFoundEffectDone(pItem.get(), false);
        return;
    }
    showFoundPicture(pItem);

    // Grey puffs rise from the HUD's pipe once the item is on its way.
    SmartPtr<Image> pSmoke = getImage("smoke_2");
    // All five puffs share this picture, centred so each starts on PIPE_TARGET.
    pSmoke->alignHotSpot(Image::HOT_SPOT_CENTER);
    for (int i = 0; i < kSmokePuffs; ++i) {
        // One grey level for red, green and blue alike: 128 plus a random offset from range(0,
        // 96).
        const int g = m_random.range(0, 96) + 128;
        SmartPtr<Particle> pPuff = waitingParticle(this, PIPE_TARGET, pSmoke, 3.0f, 1.0f);
        pPuff->getSprite()->setColor(
            Color(static_cast<unsigned char>(g), static_cast<unsigned char>(g), static_cast<unsigned char>(g), 255));
        // SpriteDrawColor is added to the existing flags so the puff is drawn with the colour set
        // above.
        pPuff->getSprite()->setDrawFlags(pPuff->getSprite()->getDrawFlags() | SpriteDrawColor);
        pPuff->setScaleRange(0.5f, 3.0f);
        // Each puff waits on the flying sprite and appears one second into the flight.
        pSprite->addController(new SCDelayController(kPipeEffectDelay, new SCAttachParticle(pPuff, this)));
    }

    // "+1" rises over them.
    const char* const pszPlusOne = "+1";
    SmartPtr<Font> pFont = getThemeFont("Corvane::InGameScore");
    // The box of "+1" in the theme font, measured against a 600-pixel-high area.
    const Rect box = pFont->getTextRect(Rect(0, 0, pFont->getTextWidth(pszPlusOne), 600), pszPlusOne);
    SmartPtr<Image> pText =
        createImage(box.getWidth() > 0 ? box.getWidth() : 1, box.getHeight() > 0 ? box.getHeight() : 1, 1);
    pFont->drawTextInRect(pText, Rect(0, 0, pText->getWidth(), pText->getHeight()), pszPlusOne);
    pText->alignHotSpot(Image::HOT_SPOT_CENTER);
    SmartPtr<Particle> pPlusOne =
        waitingParticle(this, Point(PIPE_TARGET.x, PIPE_TARGET.y - 25.0f), pText, 5.0f, 0.75f);
    pSprite->addController(new SCDelayController(kPipeEffectDelay, new SCAttachParticle(pPlusOne, this)));

    // The trail follows the sprite's position along its flight.
    pSprite->addController(
        new SCAttachEmitter("smoketrail.emitter", 1.0f, this, kTrailZ, SCAttachEmitter::AnchorPosition));
    flyItem(pItem, pSprite->getPosition(), PIPE_TARGET);
}

void HiddenObjectBase::onFoundEffectDone(HOItem* pRawItem, bool bFlight)
{
    ORN_TRACE();
    ORN_ASSERT(pRawItem);
    SmartPtr<HOItem> pItem(pRawItem);
    if (SmartPtr<CorvaneSpeechCounter> pClue = clueOf(pItem)) {
        // A clue's waiting count falls as its items land; below 0 means more items landed than had
        // been counted in flight.
        --pClue->m_nWaiting;
        if (pClue->m_nWaiting < 0)
            ORN_THROW(Orn::FatalErrorException, "Invalid evidence flying count");
    }
    // Every landing, clue or not, goes through onSpeechItemLanded.
    onSpeechItemLanded(pItem);
    // Only a flight removes the sprite; after "remove" it stays in the scene, transparent.
    if (bFlight && pItem->pSprite) {
        removeScopeSprite(pItem->pSprite);
        removeSprite(pItem->pSprite);
    }
    // Guarded so that an unmatched end leaves the count at 0 rather than below it.
    if (m_nItemsFlying > 0)
        --m_nItemsFlying;
}

Point HiddenObjectBase::getFoundTarget(SmartPtr<HOItem> /*pItem*/) { return FOUND_TARGET; }

void HiddenObjectBase::playItemAnimation(SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    HiddenObjectCore::playItemAnimation(pItem);
    // Derived scenes hand the animation sprite to their glass.
    if (pItem && pItem->pAnimSprite)
        onEffectSprite(pItem->pAnimSprite);
}

void HiddenObjectBase::removeItem(SmartPtr<HOItem> pItem, const String& sEffect)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    // Checked before anything else, so an unknown item neither reaches onItemRemoved nor the core.
    if (!m_hItems.hasKey(pItem->sName))
        ORN_THROW(Orn::FatalErrorException,
            String::format("Item '%s' not in scene", pItem->sName.getBuffer()).getBuffer());
    // Only a removal without an effect shows the derived scene the sprite, and it does so before
    // the core removes it.
    if (sEffect.isEmpty() && pItem->pSprite)
        onItemRemoved(pItem->pSprite);
    HiddenObjectCore::removeItem(pItem, sEffect);
}

// --- Sliding items ---

void HiddenObjectBase::startSlidingEffect(SmartPtr<HOItem> pItem, float y)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    SmartPtr<Sprite> pSprite = pItem->pSprite;
    // Without a sprite or picture the item does not slide, and its tag is not checked.
    if (!pSprite || !pSprite->getImage())
        return;
    // A strip that slides in no time would loop without end within one
    // frame: only whole seconds above 0 are taken.
    const String sValue = pItem->hTags.get(kSlidingTag);
    char* pszEnd = nullptr;
    // pszEnd must reach the string's end, so "3s" and "2.5" are rejected; "4" gives a four-second
    // loop.
    const long nSeconds = std::strtol(sValue.getBuffer(), &pszEnd, 10);
    if (sValue.isEmpty() || *pszEnd != '\0' || nSeconds < 1 || nSeconds > 3600)
        ORN_THROW(Orn::FatalErrorException,
            String::format("Item '%s': slidingeffect needs whole seconds from 1 to 3600, not '%s'",
                pItem->sName.getBuffer(), sValue.getBuffer())
                .getBuffer());
    // Half the scaled width: an 800-pixel picture at scale 1 gives 400, so the strip slides from x
    // 130 to x -270.
    const int w = static_cast<int>(static_cast<float>(pSprite->getImage()->getWidth()) * pSprite->getScaleX() / 2.0f);
    SCLoop* pLoop = new SCLoop();
    pLoop->add(new SCLinearPath(Point(kSlideX, y), Point(kSlideX - static_cast<float>(w), y),
        static_cast<float>(nSeconds), SCLinearPath::ByDuration));
    pSprite->addController(pLoop);
    // With the hot spot at the top left, the path's points place the picture's left edge.
    pSprite->getImage()->alignHotSpot(Image::HOT_SPOT_LEFT | Image::HOT_SPOT_TOP);
}

// --- The end of the scene ---

void HiddenObjectBase::checkSceneState()
{
    ORN_TRACE();
    if (!m_bAllFound) {
        bool bLeft = false;
        // One item still to find that is not the pipe is enough to keep the scene going.
        for (const SmartPtr<HOItem>& pItem : getItemsToFind(SmartPtr<HOGroup>())) {
            if (!hasTag(pItem, kPipeTag)) {
                bLeft = true;
                break;
            }
        }
        if (!bLeft && areLabelsDone()) {
            // "End" must not start while the last find's action still runs
            // (a wait, a sound or a sequence it waits for), nor while an
            // item is in the air.
            if (m_nItemsFlying > 0 || hasFlyingSpeechItems() || !isIdle()) {
                // The busy state holds the player off while the scene waits for the end.
                chooseCursor(true);
            } else if (!m_pInfoBar || m_pInfoBar->isHidden()) {
                // Set before "End" runs so this block runs only once.
                m_bAllFound = true;
                runGlobalEnd();
            } else {
                chooseCursor(true);
                // On the first eligible frame the 2-second timer is made; once it has expired the
                // bar is told to hide. A bar already sliding out is left alone.
                if (m_pInfoBar->getState() != InfoBar::STATE_SLIDING_OUT) {
                    if (!m_pPopupTimer)
                        m_pPopupTimer = new Timer(2.0f, 0);
                    else if (m_pPopupTimer->isExpired())
                        m_pInfoBar->hide();
                }
            }
        }
    }
    // After "End" the scene is over once nothing runs and time has not run out; the profile flag
    // keeps setSceneOver from being called on every later frame.
    if (m_bAllFound && !m_bOutOfTime && isIdle() && !currentProfile().m_bSceneOver)
        setSceneOver();
}
