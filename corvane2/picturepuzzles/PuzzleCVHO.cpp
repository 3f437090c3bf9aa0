// The grouped hidden-object puzzle: its words, the silhouettes, the
// ascending layers, the found effects and the solve.
#include "corvane2/picturepuzzles/PuzzleCVHO.h"

#include "corvane2/picturepuzzles/CVPzHoGroup.h"

#include "hoframework/scenes/core/HOItem.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/graphics/controllers/SCVerticalParabola.h"

#include <algorithm>
#include <cmath>

namespace {

// A found item fades in a second, its silhouette in half of one.
const float kItemFadeSeconds = 1.0f;
const float kSilhouetteFadeSeconds = 0.5f;
// The jump: it swells to 1.8 times and back, 0.15 s each way, then flies
// in a second to the left of the screen, rising by a third of the height
// it covers above the higher of its two ends.
const float kSwell = 1.8f;
const float kSwellSeconds = 0.15f;
// These constants time the found item's jump.
const float kFlightSeconds = 1.0f;
const float kFlightRise = 0.33f;
const Point kFlightTarget(100.0f, 300.0f);

} // namespace

const ReaderWord<PuzzleCVHO> PuzzleCVHO::s_aWords[] = {
    { "startascendinglayer", 1, &PuzzleCVHO::wordStartAscendingLayer },
    { "item", 2, &PuzzleCVHO::wordItem },
};

PuzzleCVHO::PuzzleCVHO(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : CVHoPuzzleBase(pszName, lArgs),
      m_bAscending(false),
      m_nNextLayer(FIRST_ASCENDING_LAYER)
{
    ORN_TRACE();
}

PuzzleCVHO::~PuzzleCVHO() {}

// --- Script ---

bool PuzzleCVHO::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's words are tried first, so this "Item" wraps the scene's word of the same name.
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || CVHoPuzzleBase::executeCommand(pContext, lTokens, pReader);
}

void PuzzleCVHO::wordStartAscendingLayer(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    m_bAscending = true;
    // Each "StartAscendingLayer" restarts the count. The items after it lie at
    // FIRST_ASCENDING_LAYER, then one more, and so on.
    m_nNextLayer = FIRST_ASCENDING_LAYER;
}

void PuzzleCVHO::wordItem(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The scene's word makes the item (in the current group, layer 0).
    CVHoPuzzleBase::executeCommand(pContext, lTokens, nullptr);
    // The base's word appends the item, so the new item is the last one in m_lItems.
    Orn::SmartPtr<HOItem> pItem = m_lItems.getLast();
    if (m_bAscending)
        pItem->nLayer = m_nNextLayer++;
    CVPzHoGroup* pGroup = dynamic_cast<CVPzHoGroup*>(pItem->pGroup.get());
    ORN_ASSERT(pGroup);
    // A silhouette is already set only when the group already has an item. That is why a second
    // item is fatal.
    if (pGroup->m_pSilhouette)
        ORN_THROW(Orn::FatalErrorException, "Puzzle Corvane HO must have only one item per group");
    Orn::String sSilhouette = pItem->sName + "_silhouette";
    // Without an image named "<item>_silhouette", the sprite uses "empty".
    if (!GameApp::get()->hasImage(sSilhouette.getBuffer()))
        sSilhouette = "empty";
    pGroup->m_pSilhouette = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sSilhouette.getBuffer(), 0, 0, SILHOUETTE_Z)));
}

Orn::SmartPtr<HOGroup> PuzzleCVHO::createGroup()
{
    ORN_TRACE();
    return Orn::SmartPtr<HOGroup>(new CVPzHoGroup());
}

// --- Play ---

void PuzzleCVHO::onEnter()
{
    ORN_TRACE();
    CVHoPuzzleBase::onEnter();
    updateStatusBar();
}

void PuzzleCVHO::onUpdate(float dt)
{
    ORN_TRACE();
    CVHoPuzzleBase::onUpdate(dt);
    // The solve is posted once, and only while getState() is MS_ON_STACK.
    if (!isSolvePosted() && getState() == MS_ON_STACK && isSolved())
        postSolveOnce();
}

bool PuzzleCVHO::onKeyDown(int nKey, int nModifiers)
{
    ORN_TRACE();
    // Once the solve is posted, keys are consumed without effect.
    if (isSolvePosted())
        return true;
    return CVHoPuzzleBase::onKeyDown(nKey, nModifiers);
}

bool PuzzleCVHO::isSolved()
{
    ORN_TRACE();
    // An empty group pointer is passed to getRemainingCount. Solved also requires that no item is
    // still being processed.
    return !m_pProcessingItem && getRemainingCount(Orn::SmartPtr<HOGroup>()) == 0;
}

bool PuzzleCVHO::getRemainingItems()
{
    ORN_TRACE();
    // "sfx_item_correct" plays each time this is called, before the base runs.
    playSound("sfx_item_correct", false, -1);
    return CVHoPuzzleBase::getRemainingItems();
}

void PuzzleCVHO::removeItemSprite(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(pItem);
    CVPzHoGroup* pGroup = dynamic_cast<CVPzHoGroup*>(pItem->pGroup.get());
    // The sprite stays in the scene, faded out.
    if (pItem->pSprite)
        pItem->pSprite->addController(new SCLinearFade(1.0f, 0.0f, kItemFadeSeconds, true));
    // The effects run only when the item's group has nothing left to find.
    if (pGroup && getRemainingCount(pItem->pGroup) == 0) {
        Orn::String sEffect;
        if (pItem->hTags.hasKey("foundeffect"))
            sEffect = pItem->hTags.get("foundeffect");
        // With the tag "fly", the item jumps away and the silhouette stays as it is. Without the
        // tag, the silhouette fades over half a second.
        if (sEffect == "fly") {
            flyAway(pItem);
        } else if (pGroup->m_pSilhouette) {
            SCQueue* pQueue = new SCQueue();
            pQueue->add(new SCLinearFade(1.0f, 0.0f, kSilhouetteFadeSeconds, true));
            pGroup->m_pSilhouette->addController(pQueue);
        }
    }
    updateStatusBar();
    playSound("sfx_object_found", false, -1);
}

void PuzzleCVHO::flyAway(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite = pItem->pSprite;
    if (!pSprite)
        return;
    // The found picture, anchored where the scene's picture is, so that it
    // covers it exactly.
    if (pItem->pSelectedImage && pSprite->getImage()) {
        Orn::SmartPtr<Image> pFound = pItem->pSelectedImage->clone(false);
        pFound->setHotSpot(pSprite->getImage()->getHotSpot());
        pSprite->setImage(pFound);
    }
    Point start = pSprite->getPosition();
    // The apex lies above the higher end (the smaller y). A start at y 500 with target y 300 gives
    // 300 - 0.33 × 200 = 234.
    float fTop = std::min(start.y, kFlightTarget.y) - kFlightRise * std::fabs(kFlightTarget.y - start.y);
    float fScale = pSprite->getScaleX();
    SCQueue* pQueue = new SCQueue();
    // The swell is relative to the current X scale: at scale 1 it goes to 1.8 and back, 0.3 s in
    // all, before the 1-second flight.
    pQueue->add(new SCScale(fScale, kSwell * fScale, kSwellSeconds));
    pQueue->add(new SCScale(kSwell * fScale, fScale, kSwellSeconds));
    pQueue->add(new SCVerticalParabola(start, kFlightTarget, fTop, kFlightSeconds));
    pSprite->addController(pQueue);
    // FLYING_Z draws the jumping item above the scene.
    pSprite->setZOrder(FLYING_Z);
    Orn::SmartPtr<Sprite> pBurst(new AnimSprite("item_explosion.anim",
        Point(static_cast<float>(static_cast<int>(start.x)), static_cast<float>(static_cast<int>(start.y))), BURST_Z));
    addSprite(pBurst);
    pBurst->addController(new SCPlayAnimation(true, true));
}
