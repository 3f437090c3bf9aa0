// Each play of a scene: choosing the items to find (pools of items or
// groups, groups that are always asked for), putting items into play, the
// effect on a found item, the hint effect and the list of what is left.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/SceneAssertions.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCScale.h"

namespace {

// Items in play are drawn from this z-order up (plus their layer); found and
// hint effects above every item.
const int ITEM_Z_ORDER = 11;
const int EFFECT_Z_ORDER = 111;
// A pool that overshoots (groups are taken whole) is drawn again, up to
// this many times in all.
const int MAX_POOL_ATTEMPTS = 100;
// The found and hint effects: grow to 1.8 times and back, each in 0.15 s,
// then fade out in a second; the glass keeps showing the change for 5 s.
const float EFFECT_GROWTH = 1.8f;
const float EFFECT_STEP_SECONDS = 0.15f;
const float EFFECT_FADE_SECONDS = 1.0f;
const float SCOPE_REFRESH_SECONDS = 5.0f;

Point centreOf(const Rect& r)
{
    return Point((r.getLeft() + r.getRight()) * 0.5f, (r.getTop() + r.getBottom()) * 0.5f);
}

} // namespace

Point HiddenObjectCore::backgroundCentre()
{
    ORN_TRACE();
    if (m_pBackground)
        return centreOf(m_pBackground->getBounds());
    GameApp* pApp = GameApp::get();
    return Point(pApp->getScreenWidth() * 0.5f, pApp->getScreenHeight() * 0.5f);
}

void HiddenObjectCore::ensureAnimationPlayer(Orn::SmartPtr<AnimSprite> pSprite)
{
    ORN_TRACE();
    // A second player would step the frames twice as fast.
    for (int i = 0; i < pSprite->getControllerCount(); ++i) {
        if (dynamic_cast<SCPlayAnimation*>(pSprite->getController(i)))
            return;
    }
    pSprite->addController(new SCPlayAnimation(false, false));
}

void HiddenObjectCore::addFoundEffect(Orn::SmartPtr<Sprite> pSprite, float fScale, bool bRemoveAtEnd)
{
    ORN_TRACE();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCScale(fScale, EFFECT_GROWTH * fScale, EFFECT_STEP_SECONDS));
    pQueue->add(new SCScale(EFFECT_GROWTH * fScale, fScale, EFFECT_STEP_SECONDS));
    pQueue->add(new SCLinearFade(1.0f, 0.0f, EFFECT_FADE_SECONDS, true));
    if (bRemoveAtEnd)
        pQueue->add(new SCRemoveWhenDone());
    pSprite->addController(pQueue);
}

// --- Putting items into play ---

void HiddenObjectCore::playItemAnimation(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    if (pItem->nClass == HOItem::CLASS_INVENTORY) {
        // Carried once, however often it is handed over.
        if (!m_hInventory.hasKey(pItem->sName)) {
            m_lInventory.append(pItem);
            m_hInventory.set(pItem->sName, pItem);
        }
        return;
    }
    if (pItem->nClass == HOItem::CLASS_HIDDEN_OBJECT) {
        if (pItem->pGroup && !m_lPlacedGroups.contains(pItem->pGroup))
            m_lPlacedGroups.append(pItem->pGroup);
        if (pItem->nState == HOItem::STATE_HIDDEN) {
            setItemShown(pItem, true);
            return;
        }
    }
    if (!m_lPlacedItems.contains(pItem))
        m_lPlacedItems.append(pItem);
    m_hPlacedItems.set(pItem->sName, pItem);

    Orn::SmartPtr<AnimSprite> pAnim = pItem->pAnimSprite;
    Orn::SmartPtr<Sprite> pSprite = pAnim ? Orn::SmartPtr<Sprite>(pAnim) : pItem->pSprite;
    if (!pSprite)
        return;
    pSprite->setZOrder(pItem->nLayer + ITEM_Z_ORDER);
    if (!hasSprite(pSprite))
        addSprite(pSprite);
    if (pAnim) {
        ensureAnimationPlayer(pAnim);
        // A saved scene gives the sequence and frame to go on from.
        Orn::String sSequence = pItem->sAnimName.isEmpty() ? Orn::String("default") : pItem->sAnimName;
        pAnim->play(sSequence.getBuffer(), 0.0f, -1);
        if (pItem->nAnimFrame > 0 && pItem->nAnimFrame < pAnim->getFrameCount(sSequence.getBuffer()))
            pAnim->setFrame(pItem->nAnimFrame, 0.0f);
    }
}

void HiddenObjectCore::markGroupItems(Orn::SmartPtr<HOGroup> pGroup)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pGroup));
    for (Orn::SmartPtr<HOItem>& pItem : pGroup->lItems)
        enableItem(pItem);
}

void HiddenObjectCore::chooseFindList()
{
    ORN_TRACE();
    int nPool = m_nPoolSize;
    Orn::List<Orn::SmartPtr<HOItem>> lItems(m_lItems);
    if (nPool < 0) {
        // Without a pool every starting group plays; a fixed group that is
        // not starting is in play but hidden until a command adds it.
        for (Orn::SmartPtr<HOItem>& pItem : lItems) {
            Orn::SmartPtr<HOGroup> pGroup = pItem->pGroup;
            if (!pGroup)
                continue;
            if (pGroup->bStarting) {
                playItemAnimation(pItem);
            } else if (m_lFixedGroups.contains(pGroup)) {
                playItemAnimation(pItem);
                setItemShown(pItem, false);
            }
        }
        return;
    }

    // The hidden objects of starting groups that are not always asked for
    // are the candidates; every other item of a starting group plays.
    Orn::List<Orn::SmartPtr<HOItem>> lCandidates;
    for (Orn::SmartPtr<HOItem>& pItem : lItems) {
        Orn::SmartPtr<HOGroup> pGroup = pItem->pGroup;
        if (!pGroup || !pGroup->bStarting)
            continue;
        if (pItem->nClass != HOItem::CLASS_HIDDEN_OBJECT)
            playItemAnimation(pItem);
        else if (nPool > 0 && !m_lFixedGroups.contains(pGroup))
            lCandidates.append(pItem);
    }

    Orn::List<Orn::SmartPtr<HOItem>> lFind;
    Orn::List<Orn::SmartPtr<HOItem>> lLeft;
    if (nPool == 0) {
        for (Orn::SmartPtr<HOGroup>& pGroup : m_lFixedGroups)
            lFind.appendAll(pGroup->lItems);
    } else {
        // Groups are drawn whole, each with a chance proportional to its
        // candidates, until the pool is filled; an item pool that overshoots
        // is drawn again.
        for (int nAttempt = 1;; ++nAttempt) {
            int nCount = nPool;
            lLeft = lCandidates;
            lFind.clear();
            while (nCount > 0 && !lLeft.isEmpty()) {
                Orn::SmartPtr<HOGroup> pGroup = lLeft[m_random.range(0, lLeft.size() - 1)]->pGroup;
                for (Orn::SmartPtr<HOItem>& pItem : pGroup->lItems) {
                    int nIndex = lLeft.indexOf(pItem);
                    if (nIndex < 0)
                        ORN_THROW(Orn::FatalErrorException,
                            Orn::String::format(
                                "Pool: group '%s' holds item '%s', which cannot be drawn (only hidden objects "
                                "of starting groups that are not fixed can)",
                                pGroup->sName.getBuffer(), pItem->sName.getBuffer())
                                .getBuffer());
                    lFind.append(pItem);
                    lLeft.removeAt(nIndex);
                    if (!m_bGroupPool)
                        --nCount;
                }
                if (m_bGroupPool)
                    --nCount;
            }
            if (nCount < 0 && nAttempt < MAX_POOL_ATTEMPTS)
                continue;
            break;
        }
        // The fixed groups' items fall between the chosen ones, in their own
        // order and never last; into an empty list they are appended.
        int nLowest = 0;
        for (Orn::SmartPtr<HOGroup>& pGroup : m_lFixedGroups) {
            for (Orn::SmartPtr<HOItem>& pItem : pGroup->lItems) {
                if (nLowest > lFind.size() - 1) {
                    lFind.append(pItem);
                    nLowest = lFind.size();
                } else {
                    int nAt = m_random.range(nLowest, lFind.size() - 1);
                    lFind.insertAt(nAt, pItem);
                    nLowest = nAt + 1;
                }
            }
        }
    }

    for (Orn::SmartPtr<HOItem>& pItem : lFind) {
        playItemAnimation(pItem);
        if (pItem->pGroup && !pItem->pGroup->bStarting && m_lFixedGroups.contains(pItem->pGroup))
            setItemShown(pItem, false);
    }
    // The candidates not drawn stay in the picture, not to be found.
    for (Orn::SmartPtr<HOItem>& pItem : lLeft) {
        playItemAnimation(pItem);
        pItem->nState = HOItem::STATE_NOT_TO_FIND;
    }
}

Orn::List<Orn::SmartPtr<HOItem>> HiddenObjectCore::getItemsToFind(Orn::SmartPtr<HOGroup> pGroup)
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<HOGroup>> lGroups = pGroup ? Orn::List<Orn::SmartPtr<HOGroup>>(pGroup) : m_lPlacedGroups;
    Orn::List<Orn::SmartPtr<HOItem>> lItems;
    for (Orn::SmartPtr<HOGroup>& pOne : lGroups) {
        for (Orn::SmartPtr<HOItem>& pItem : pOne->lItems) {
            if (pItem->nState == HOItem::STATE_READY || pItem->nState == HOItem::STATE_SUSPENDED
                || pItem->nState == HOItem::STATE_HIDDEN)
                lItems.append(pItem);
        }
    }
    return lItems;
}

// --- The found and hint effects ---

void HiddenObjectCore::removeItemSprite(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    Orn::SmartPtr<Sprite> pSprite = pItem->pSprite;
    if (!pSprite || !pItem->pSelectedImage)
        return;
    // The found picture, drawn like the item's own on a canvas the size of
    // the background, takes the item's place; its own copy, so the anchor
    // moved below stays with this sprite.
    float fScale = pSprite->getScaleX();
    pSprite->setPosition(backgroundCentre());
    pSprite->setImage(pItem->pSelectedImage->clone(false));
    pSprite->setScale(fScale);
    pSprite->setPositionKeepImage(centreOf(pSprite->getPhysicalBounds()), true);
    addFoundEffect(pSprite, fScale, false);
    pSprite->setZOrder(EFFECT_Z_ORDER);
    m_pScopeRefreshTimer->setDuration(SCOPE_REFRESH_SECONDS, true);
}

void HiddenObjectCore::animateItemAway(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    if (!pItem->pSprite || !pItem->pSelectedImage)
        return;
    // A copy of the found picture over the item pulses and fades, then
    // leaves the scene; at the item's scale from the start, so that it
    // covers the item.
    float fScale = pItem->pSprite->getScaleX();
    Orn::SmartPtr<Sprite> pCopy(new Sprite(pItem->pSelectedImage->clone(true), backgroundCentre(), EFFECT_Z_ORDER));
    pCopy->setScale(fScale);
    pCopy->setPositionKeepImage(centreOf(pItem->pSprite->getPhysicalBounds()), true);
    addSprite(pCopy);
    addFoundEffect(pCopy, fScale, true);
}
