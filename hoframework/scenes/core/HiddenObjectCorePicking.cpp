// A click in the scene: which item lies under the mouse (the carried items
// first, then the picture, with an optional grid of probe points around the
// click), what a click does by the item's class and state, and the count of
// missed clicks behind the penalty for clicking at random.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/scenes/core/SceneAssertions.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

namespace {

// A hit mask is hit where its alpha is above this; a picture wherever it
// is not fully transparent.
const int MASK_ALPHA_THRESHOLD = 128;
const int PICTURE_ALPHA_THRESHOLD = 0;
// This many misses within less than this many milliseconds are random
// clicking.
const int MISSES_FOR_PENALTY = 5;
const int PENALTY_WINDOW_MS = 5000;

// How often each item was the best at a probe point, in the order the items
// were first met (so that a tie goes to the first met).
struct Tally {
    Orn::List<Orn::SmartPtr<HOItem>> lItems;
    Orn::List<int> lCounts;

    void add(const Orn::SmartPtr<HOItem>& pItem)
    {
        int nIndex = lItems.indexOf(pItem);
        if (nIndex < 0) {
            lItems.append(pItem);
            lCounts.append(1);
        } else {
            ++lCounts[nIndex];
        }
    }
    Orn::SmartPtr<HOItem> best() const
    {
        Orn::SmartPtr<HOItem> pBest;
        int nBest = 0;
        for (int i = 0; i < lItems.size(); ++i) {
            if (lCounts[i] > nBest) {
                pBest = lItems[i];
                nBest = lCounts[i];
            }
        }
        return pBest;
    }
};

} // namespace

bool HiddenObjectCore::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // Ignored, not consumed, while an item's commands run.
    if (m_nClickBlock != 0)
        return false;
    if (nButton == MOUSE_RIGHT) {
        setSelectedItem(Orn::SmartPtr<HOItem>());
        return true;
    }
    if (nButton != MOUSE_LEFT)
        return false;
    m_ptLastClick = Point(static_cast<float>(x), static_cast<float>(y));
    Orn::List<int> lStates(HOItem::STATE_READY, HOItem::STATE_SUSPENDED, HOItem::STATE_NOT_TO_FIND);
    Orn::SmartPtr<HOItem> pItem = getItemsAt(m_ptLastClick, lStates);
    if (pItem) {
        onItemClick(pItem);
        return true;
    }
    if (m_pSelectedItem)
        return registerMissClick();
    checkMissClicks();
    return false;
}

Orn::SmartPtr<HOItem> HiddenObjectCore::getItemsAt(const Point& p, const Orn::List<int>& lStates)
{
    ORN_TRACE();
    // The carried items first, at the point itself, whatever their state;
    // the topmost wins, the earliest among equals.
    Orn::SmartPtr<HOItem> pBest;
    for (Orn::SmartPtr<HOItem>& pItem : m_lInventory) {
        if (isItemAt(pItem, p) && (!pBest || pItem->pSprite->getZOrder() > pBest->pSprite->getZOrder()))
            pBest = pItem;
    }
    if (pBest)
        return pBest;

    // Then the picture: at each probe point the topmost clickable item in an
    // allowed state scores. A hidden object still to be found beats every
    // other kind as soon as it scores once; among the kind chosen the item
    // that scored most wins.
    Orn::List<Point> lProbes = m_bFuzzyPick ? getProbePoints(p) : Orn::List<Point>(p);
    Tally hiddenObjects;
    Tally others;
    for (const Point& q : lProbes) {
        Orn::SmartPtr<HOItem> pTop;
        for (Orn::SmartPtr<HOItem>& pItem : m_lPlacedItems) {
            if (!lStates.contains(pItem->nState) || !isClickable(pItem) || !isItemAt(pItem, q))
                continue;
            if (!pTop || pItem->pSprite->getZOrder() > pTop->pSprite->getZOrder())
                pTop = pItem;
        }
        if (!pTop)
            continue;
        if (pTop->nClass == HOItem::CLASS_HIDDEN_OBJECT && pTop->nState != HOItem::STATE_NOT_TO_FIND)
            hiddenObjects.add(pTop);
        else
            others.add(pTop);
    }
    return hiddenObjects.lItems.isEmpty() ? others.best() : hiddenObjects.best();
}

bool HiddenObjectCore::isItemAt(Orn::SmartPtr<HOItem> pItem, const Point& p)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    Orn::SmartPtr<Sprite> pSprite = pItem->pSprite;
    if (!pSprite)
        return false;
    // A mask is read in the sprite's coordinates: it has the size and hot
    // spot of the sprite's picture.
    Orn::SmartPtr<Image> pImage = pItem->pHitMask ? pItem->pHitMask : pSprite->getImage();
    if (!pImage)
        return false;
    int nThreshold = pItem->pHitMask ? MASK_ALPHA_THRESHOLD : PICTURE_ALPHA_THRESHOLD;
    Point local = pSprite->screenToLocal(p);
    return !pImage->isTransparent(static_cast<int>(local.x), static_cast<int>(local.y), nThreshold);
}

Orn::List<Point> HiddenObjectCore::getProbePoints(const Point& p)
{
    ORN_TRACE();
    // Columns outer, rows inner; an even count has one more point on the
    // negative side.
    Orn::List<Point> lPoints;
    int nFirstX = -(m_nProbeCountX / 2);
    int nEndX = m_nProbeCountX / 2 + m_nProbeCountX % 2;
    int nFirstY = -(m_nProbeCountY / 2);
    int nEndY = m_nProbeCountY / 2 + m_nProbeCountY % 2;
    for (int i = nFirstX; i < nEndX; ++i) {
        for (int j = nFirstY; j < nEndY; ++j)
            lPoints.append(
                Point(p.x + static_cast<float>(i * m_nProbeSpacingX), p.y + static_cast<float>(j * m_nProbeSpacingY)));
    }
    return lPoints;
}

bool HiddenObjectCore::isClickable(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    return !pItem->hTags.hasKey("notclickable");
}

void HiddenObjectCore::onItemClick(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    pItem->nResultState = HOItem::RESULT_UNCHANGED;
    // Scene items answer only when the script gave them an action.
    bool bAnswers = pItem->hTags.hasKey("notpenalty");
    if (pItem->nClass == HOItem::CLASS_SCENE_ITEM && !bAnswers)
        checkMissClicks();
    if (m_pSelectedItem) {
        // Applied to itself the carried item does nothing.
        if (!runUsedWith(pItem))
            return;
    } else if (pItem->nClass == HOItem::CLASS_INVENTORY) {
        clearClickTimes();
        pItem->nResultState = pItem->nState;
        setSelectedItem(pItem);
    } else if (pItem->nClass == HOItem::CLASS_HIDDEN_OBJECT
        || (pItem->nClass == HOItem::CLASS_SCENE_ITEM && bAnswers)) {
        switch (pItem->nState) {
        case HOItem::STATE_READY:
            clearClickTimes();
            runAction(pItem, "Click", Orn::SmartPtr<HOItem>());
            pItem->nResultState = HOItem::RESULT_READY;
            break;
        case HOItem::STATE_SUSPENDED:
            // Its postponed action goes on where it stopped.
            clearClickTimes();
            pItem->nResultState = pItem->nSavedResultState;
            if (!m_lPendingItems.contains(pItem))
                m_lPendingItems.append(pItem);
            break;
        case HOItem::STATE_NOT_TO_FIND:
            pItem->nResultState = HOItem::STATE_NOT_TO_FIND;
            checkMissClicks();
            break;
        default:
            break;
        }
    }
    if (!m_bProcessingCommand && !m_bInProcessCommands)
        resumeProcessing();
}

void HiddenObjectCore::markFound(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    ORN_ASSERT(notNULL(pItem));
    pItem->nState = HOItem::STATE_FOUND;
    ++m_nFoundCount;
}

void HiddenObjectCore::onItemFound(Orn::SmartPtr<HOItem> pItem)
{
    ORN_TRACE();
    markFound(pItem);
    removeItemSprite(pItem);
}

// --- Missed clicks ---

bool HiddenObjectCore::registerMissClick()
{
    ORN_TRACE();
    checkMissClicks();
    return true;
}

bool HiddenObjectCore::checkMissClicks()
{
    ORN_TRACE();
    m_lClickTimes.append(GameApp::get()->getTicks());
    if (m_lClickTimes.size() > MISSES_FOR_PENALTY)
        m_lClickTimes.removeFirst();
    if (m_lClickTimes.size() == MISSES_FOR_PENALTY
        && m_lClickTimes.getLast() - m_lClickTimes.getFirst() < PENALTY_WINDOW_MS) {
        onRandomClickPenalty();
        return true;
    }
    return false;
}

void HiddenObjectCore::clearClickTimes()
{
    ORN_TRACE();
    m_lClickTimes.clear();
}

void HiddenObjectCore::onRandomClickPenalty()
{
    ORN_TRACE();
    // Counting starts afresh; a game's scene adds its penalty.
    clearClickTimes();
}
