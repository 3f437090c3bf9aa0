// How the remove-pairs items look in each state: their sprites and
// pictures, the pulse, the moves to the selection slots, the removal fades
// and flights, and the resets of wrong items.
#include "hoframework/puzzles/PRPGroup.h"

#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCScale.h"
#include "tessel/graphics/controllers/SCSinusoidScale.h"
#include "tessel/graphics/controllers/SCVerticalParabola.h"

#include <algorithm>
#include <cmath>

namespace {

// Alpha at or below which a removed item counts as gone.
const float GONE_ALPHA = 0.1f;

// The sprite's insertion point moves to the centre of its picture on the
// screen; the picture stays where it is.
void centreInsertionPoint(const Orn::SmartPtr<Sprite>& pSprite, const Point& centre)
{
    ORN_TRACE();
    pSprite->setPositionKeepImage(centre, true);
}

} // namespace

PRPGroup::PRPGroup(PRPStep* pStep, int nMode) : m_pStep(pStep), m_bRemovalEffect(true), m_nMode(nMode) {}

PRPGroup::~PRPGroup()
{
    ORN_TRACE();
    m_lItems.deleteAll();
}

// The data is the item that the group's own SCCallback controllers carry, so the cast relies on no
// other sender using these ids. In highlight mode a matched item plays two effects, one on its
// highlight and one on its item sprite, so the puzzle hears CB_EFFECT_FINISHED twice for it.
void PRPGroup::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    PRPItem* pItem = static_cast<PRPItem*>(pData);
    if (nId == CB_EFFECT_ENDED) {
        if (pItem->m_nState == PRPItem::STATE_WRONG)
            setItemState(PRPItem::STATE_NORMAL, pItem->m_nIndex);
        m_pStep->getPuzzle()->onCallback(PuzzleRemovePairs::CB_EFFECT_FINISHED, nullptr);
    } else if (nId == CB_RESET) {
        // The reset comes 0.5 s after a wrong click in mode 1. The state check lets only an item
        // that is still wrong be reset.
        if (pItem->m_nState == PRPItem::STATE_WRONG)
            setItemState(PRPItem::STATE_NORMAL, pItem->m_nIndex);
    }
}

void PRPGroup::addItemByNames(const Point& offset, int nZOrder, const char* pszNormal, const char* pszSelected,
    const char* pszMatched, const char* pszWrong)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    // Every picture the item gets is a separate clone, defaults included, since the lambda clones
    // pDefault as well. The names must not be null, because they are dereferenced to test for
    // emptiness.
    Orn::SmartPtr<Image> pNormal = pApp->getImage(pszNormal)->clone(false);
    auto imageOr = [&](const char* pszName, Orn::SmartPtr<Image> pDefault) {
        return *pszName ? pApp->getImage(pszName)->clone(false) : pDefault->clone(false);
    };
    Orn::SmartPtr<Image> pSelected = imageOr(pszSelected, pNormal);
    // With an empty matched name and HighlightCorrect on, the matched picture is a copy of the
    // selected copy. With an empty name and the option off, it is a copy of the normal picture.
    Orn::SmartPtr<Image> pMatched =
        imageOr(pszMatched, !*pszMatched && m_pStep->getPuzzle()->isHighlightCorrect() ? pSelected : pNormal);
    Orn::SmartPtr<Image> pWrong = imageOr(pszWrong, pNormal);
    addItem(offset, nZOrder, pNormal, pSelected, pMatched, pWrong);
}

void PRPGroup::addItem(const Point& offset, int nZOrder, Orn::SmartPtr<Image> pNormal, Orn::SmartPtr<Image> pSelected,
    Orn::SmartPtr<Image> pMatched, Orn::SmartPtr<Image> pWrong)
{
    ORN_TRACE();
    // The index is the list size before the append, so it matches the item's place in the list,
    // since items are never removed.
    PRPItem* pItem = new PRPItem(m_lItems.size(), this);
    m_lItems.append(pItem);
    pItem->m_pNormalImage = pNormal;
    pItem->m_pSelectedImage = pSelected;
    pItem->m_pMatchedImage = pMatched;
    pItem->m_pWrongImage = pWrong;
    // Scaling and turning then act about the picture's centre.
    pItem->m_pSprite = new Sprite(pNormal, offset, nZOrder);
    Point centre = pItem->m_pSprite->getPhysicalBounds().getCenter();
    centreInsertionPoint(pItem->m_pSprite, centre);
    if (m_nMode == MODE_HIGHLIGHTS) {
        // For example, an item at z 5 gets its highlight at z 6 when the step's highlight z is 0.
        // Otherwise the highlight takes the step's value.
        int nHighlightZ = m_pStep->m_nHighlightZ != 0 ? m_pStep->m_nHighlightZ : nZOrder + 1;
        pItem->m_pHighlightSprite =
            new Sprite(pSelected->clone(false), offset + m_pStep->m_highlightPosition, nHighlightZ);
        // The highlight's insertion point moves to the item's centre, so both sprites scale about
        // the same point.
        centreInsertionPoint(pItem->m_pHighlightSprite, centre);
    }
}

int PRPGroup::hitTest(int x, int y)
{
    ORN_TRACE();
    Point p(static_cast<float>(x), static_cast<float>(y));
    int nFound = -1;
    int nFoundZ = 0;
    for (PRPItem* pItem : m_lItems) {
        int nZ = pItem->m_pSprite->getZOrder();
        // The comparison is strict and starts from 0, so items at z 0 or below are never hit and a
        // tie keeps the earlier item. For example, with opaque items at z 3 and z 5 under the
        // point, the one at z 5 wins.
        if (nZ > nFoundZ && pItem->m_pSprite->hitTestPixel(p, 0)) {
            nFound = pItem->m_nIndex;
            nFoundZ = nZ;
        }
    }
    return nFound;
}

void PRPGroup::addSpritesTo(GameMode* pMode)
{
    ORN_TRACE();
    for (PRPItem* pItem : m_lItems) {
        pMode->addSprite(pItem->m_pSprite);
        if (m_nMode == MODE_HIGHLIGHTS) {
            pMode->addSprite(pItem->m_pHighlightSprite);
            // Highlights stay hidden until an item's selected, matched or wrong picture is set on
            // them.
            pItem->m_pHighlightSprite->setVisible(false);
        }
    }
}

bool PRPGroup::isCleared()
{
    ORN_TRACE();
    // A single item is a decoy: it never has to go.
    if (m_lItems.size() <= 1)
        return true;
    for (PRPItem* pItem : m_lItems) {
        if (pItem->m_nState != PRPItem::STATE_MATCHED)
            return false;
        // With the removal effect off, being matched is enough to count as gone.
        if (m_bRemovalEffect && pItem->m_pSprite->getAlpha() > GONE_ALPHA)
            return false;
    }
    return true;
}

void PRPGroup::setRemovalEffect(bool bOn) { m_bRemovalEffect = bOn; }

void PRPGroup::setSpriteImage(Orn::SmartPtr<Sprite> pSprite, Orn::SmartPtr<Image> pImage)
{
    ORN_TRACE();
    // The old hot spot is carried over so the new picture stays anchored where the insertion point
    // was centred. A sprite without a picture gives (0, 0).
    Point hotSpot = pSprite->getImage() ? pSprite->getImage()->getHotSpot() : Point();
    Orn::SmartPtr<Image> pCopy = pImage->clone(false);
    pCopy->setHotSpot(hotSpot);
    pSprite->setImage(pCopy);
    // The alternative pictures' reset is itself an effect of the item.
    if (m_nMode != MODE_ALTERNATIVES)
        pSprite->removeAllControllers();
    // Full alpha brings back a picture whose earlier fade had left it transparent.
    pSprite->setAlpha(1.0f);
    pSprite->setVisible(true);
}

void PRPGroup::scaleBack(int nIndex)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite = m_lItems[nIndex]->m_pSprite;
    pSprite->removeAllControllers();
    // The scale runs from the current value, for example from 1.2 mid-pulse down to 1.0, and
    // dropping all controllers stops the pulse first.
    pSprite->addController(new SCScale(pSprite->getScaleX(), 1.0f, 0.25f));
}

void PRPGroup::moveToSlot(PRPItem* pItem)
{
    ORN_TRACE();
    // The slot index is the count already selected, read before the item itself counts.
    int nSlot = m_pStep->getSelectionSize();
    // An item that is already selected keeps its slot when it then becomes matched or wrong.
    if (!m_pStep->m_bMoveSelected || pItem->m_nState == PRPItem::STATE_SELECTED)
        return;
    Orn::SmartPtr<Sprite> pSprite = pItem->m_pSprite;
    // Recorded also for an item that finds no slot: it is put back there
    // when it is let go or reset.
    pItem->m_home = pSprite->getPosition();
    // Fewer slots than the set needs: the item stays where it is.
    if (nSlot >= m_pStep->m_lSelectionSlots.size())
        return;
    Point centre = pSprite->getPhysicalBounds().getCenter();
    // This moves the centre onto the slot. For example, home (100,100), centre (120,130) and slot
    // (400,50) give position (380,20).
    pSprite->setPosition(pItem->m_home + m_pStep->m_lSelectionSlots[nSlot] - centre);
}

void PRPGroup::setItemState(int nState, int nIndex)
{
    ORN_TRACE();
    PRPItem* pItem = m_lItems[nIndex];
    Orn::SmartPtr<Sprite> pSprite = pItem->m_pSprite;
    if (m_nMode == MODE_PLAIN) {
        switch (nState) {
        case PRPItem::STATE_SELECTED:
            // The pulse is added without removing earlier controllers.
            pSprite->addController(new SCSinusoidScale(0.9f, 1.25f, 1.0f, 0.0f));
            break;
        case PRPItem::STATE_MATCHED:
            scaleBack(nIndex);
            // No step effect is used in plain mode, so a matched item only fades and never flies
            // out.
            playRemoveEffect(pSprite, pItem, false);
            break;
        default:
            // Wrong and normal both just scale back, so a wrong item stays wrong here until it is
            // clicked again.
            scaleBack(nIndex);
            break;
        }
        pItem->m_nState = nState;
        return;
    }
    // Mode 2 shows its states on the highlight sprite; mode 1 shows them on the item sprite.
    Orn::SmartPtr<Sprite> pTarget = m_nMode == MODE_HIGHLIGHTS ? pItem->m_pHighlightSprite : pSprite;
    switch (nState) {
    case PRPItem::STATE_NORMAL:
        if (m_pStep->m_bMoveSelected)
            pSprite->setPosition(pItem->m_home);
        if (m_nMode == MODE_HIGHLIGHTS)
            pTarget->setVisible(false);
        else
            setSpriteImage(pTarget, pItem->m_pNormalImage);
        break;
    case PRPItem::STATE_SELECTED:
        moveToSlot(pItem);
        setSpriteImage(pTarget, pItem->m_pSelectedImage);
        break;
    case PRPItem::STATE_MATCHED:
        moveToSlot(pItem);
        setSpriteImage(pTarget, pItem->m_pMatchedImage);
        // The highlight always fades, while the item sprite uses the step's effect.
        if (m_nMode == MODE_HIGHLIGHTS)
            playRemoveEffect(pTarget, pItem, false);
        playRemoveEffect(pSprite, pItem, true);
        break;
    case PRPItem::STATE_WRONG: {
        moveToSlot(pItem);
        setSpriteImage(pTarget, pItem->m_pWrongImage);
        if (m_nMode == MODE_HIGHLIGHTS) {
            // The reset waits for this fade's CB_EFFECT_ENDED. With the removal effect off nothing
            // plays, so the item stays wrong.
            playRemoveEffect(pTarget, pItem, false);
        } else {
            SCQueue* pQueue = new SCQueue();
            // This reset runs whether or not the removal effect is on.
            pQueue->add(new SCDelay(0.5f));
            pQueue->add(new SCCallback(this, CB_RESET, pItem));
            pSprite->addController(pQueue);
        }
        break;
    }
    default:
        break;
    }
    pItem->m_nState = nState;
}

void PRPGroup::playRemoveEffect(Orn::SmartPtr<Sprite> pSprite, PRPItem* pItem, bool bUseStepEffect)
{
    ORN_TRACE();
    // With the effect off no callback is sent either, so the puzzle gets no CB_EFFECT_FINISHED.
    if (!m_bRemovalEffect)
        return;
    SCQueue* pQueue = new SCQueue();
    if (bUseStepEffect && m_pStep->m_nRemovalEffect == PRPStep::EFFECT_FLYOUT) {
        Point start = pSprite->getPosition();
        // A screen height above both ends of the flight.
        float fApexY =
            std::min(start.y, static_cast<float>(FLY_TO_Y)) - 0.33f * std::fabs(start.y - static_cast<float>(FLY_TO_Y));
        pQueue->add(new SCVerticalParabola(start, Point(static_cast<float>(FLY_TO_X), static_cast<float>(FLY_TO_Y)),
            fApexY, 1.0f));
        // This fade is added beside the queue, so it runs alongside the one-second flight: it
        // starts after 0.5 s and lasts 0.25 s.
        pSprite->addController(new SCDelayController(0.5f, new SCLinearFade(1.0f, 0.0f, 0.25f, true)));
        // The item flies above every sprite placed below z 2000.
        pSprite->setZOrder(FLY_Z_ORDER);
    } else {
        pQueue->add(new SCLinearFade(1.0f, 0.0f, 1.2f, true));
    }
    // The callback comes after the flight or the 1.2 s fade, since the queue runs its steps in
    // order.
    pQueue->add(new SCCallback(this, CB_EFFECT_ENDED, pItem));
    pSprite->addController(pQueue);
}
