// The jigsaw's drop: pieces going onto the background at their place,
// joining the pieces they fit into groups that move as one, numbered sets
// built in order with their guide overlays, the sounds of a drop and the
// completion test.
#include "hoframework/puzzles/PuzzleJigsaw.h"

#include "hoframework/scenes/core/Inventory.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

// --- What a piece is and where it lies ---

Point PuzzleJigsaw::originOf(ItemPiece* pPiece)
{
    // Position minus hot spot. Because a piece's hot spot is measured in the whole picture's
    // frame, a piece lying in place has its origin on m_offset. For example, offset (100,50), hot
    // spot (40,30), position (140,80) gives origin (100,50).
    Sprite* pSprite = pPiece->getSprite().get();
    return pSprite->getPosition() - pSprite->getImage()->getHotSpot();
}

bool PuzzleJigsaw::isUpright(ItemPiece* pPiece)
{
    // The rotation is truncated to an int and taken modulo 360: 0, 360 and -360 are upright, while
    // 90 and -90 are not.
    return static_cast<int>(pPiece->getSprite()->getRotation()) % 360 == 0;
}

// Throws, naming the piece, when a CanSnap index lies outside 0 to size-1.
ItemPiece* PuzzleJigsaw::neighbourAt(ItemPiece* pOwner, int nIndex)
{
    ORN_TRACE();
    if (nIndex < 0 || nIndex >= m_lPieces.size())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Piece '%s' can snap to piece %d, but the jigsaw has %d pieces, numbered from 0",
                pOwner->m_sName.getBuffer(), nIndex, m_lPieces.size())
                .getBuffer());
    return m_lPieces[nIndex].get();
}

// Empty for a piece with no group. Otherwise it holds the group's ItemPiece members; any linked
// draggable that is not a piece is skipped.
Orn::List<Orn::SmartPtr<ItemPiece>> PuzzleJigsaw::groupOf(ItemPiece* pPiece)
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<ItemPiece>> lGroup;
    if (!pPiece->m_pGroup)
        return lGroup;
    for (const Orn::SmartPtr<Draggable>& pMember : pPiece->m_pGroup->getLinked()) {
        if (Orn::SmartPtr<ItemPiece> pMemberPiece = pMember.dynamicCast<ItemPiece>())
            lGroup.append(pMemberPiece);
    }
    return lGroup;
}

// Never empty: a lone piece gives just its own index.
Orn::List<int> PuzzleJigsaw::groupIndices(ItemPiece* pPiece)
{
    ORN_TRACE();
    Orn::List<int> lIndices;
    if (!pPiece->m_pGroup) {
        lIndices.append(m_lPieces.indexOf(pPiece));
        return lIndices;
    }
    for (const Orn::SmartPtr<ItemPiece>& pMember : groupOf(pPiece))
        lIndices.append(m_lPieces.indexOf(pMember));
    return lIndices;
}

bool PuzzleJigsaw::inSameGroup(ItemPiece* pA, ItemPiece* pB)
{
    ORN_TRACE();
    return pA->m_pGroup && pA->m_pGroup->hasLinked(pB);
}

bool PuzzleJigsaw::isInStrip(ItemPiece* pPiece)
{
    // A piece is in the strip exactly when it has a strip picture and its sprite currently shows
    // it.
    return pPiece->m_pInventoryImage && pPiece->getSprite()->getImage() == pPiece->m_pInventoryImage;
}

bool PuzzleJigsaw::isAtGoal(ItemPiece* pPiece)
{
    ORN_TRACE();
    // At goal means: not in the strip, meant for the background, counted, not yet fixed, upright,
    // and with its origin within m_fGoalRadius of the offset. For example, with radius 20 and an
    // origin 12 px across and 5 px down from the offset: length 13 < 20, so the piece is at goal.
    return !isInStrip(pPiece) && pPiece->m_bSnapToBackground && pPiece->m_bCounts
        && pPiece->m_nState != ItemPiece::STATE_FIXED && (originOf(pPiece) - m_offset).length() < m_fGoalRadius
        && isUpright(pPiece);
}

bool PuzzleJigsaw::canSnapTo(ItemPiece* pA, ItemPiece* pB)
{
    ORN_TRACE();
    // A piece waiting in the strip (in its strip look) is not on the table:
    // its origin there is not that of its picture.
    if (pA == pB || isInStrip(pA) || isInStrip(pB))
        return false;
    const bool bFixed = pB->m_nState == ItemPiece::STATE_FIXED;
    // With sequential build, pieces snap only to fixed ones; without it, only to pieces that are
    // not fixed.
    if (m_bSequentialBuild != bFixed)
        return false;
    if (m_bRotatable && !(isUpright(pA) && isUpright(pB)))
        return false;
    if (inSameGroup(pA, pB))
        return false;
    // Aligned pieces share an origin, so pieces that fit sit within the goal radius of each other.
    if ((originOf(pA) - originOf(pB)).length() >= m_fGoalRadius)
        return false;
    // Some piece of a's group must list some piece of b's group.
    Orn::List<int> lNeighbours;
    Orn::List<Orn::SmartPtr<ItemPiece>> lGroupA = groupOf(pA);
    if (lGroupA.isEmpty())
        lGroupA.append(pA);
    for (const Orn::SmartPtr<ItemPiece>& pMember : lGroupA)
        lNeighbours.appendAll(pMember->m_lNeighbours);
    lNeighbours.append(m_lPieces.indexOf(pA));
    // b's side is its whole group, or b alone when it has none.
    Orn::List<int> lIndicesB = groupIndices(pB);
    for (int nIndex : lNeighbours) {
        if (lIndicesB.contains(nIndex))
            return true;
    }
    return false;
}

bool PuzzleJigsaw::canSnapToAny(ItemPiece* pPiece)
{
    ORN_TRACE();
    for (const Orn::SmartPtr<ItemPiece>& pOther : m_lPieces) {
        if (pOther.get() != pPiece && canSnapTo(pPiece, pOther.get()))
            return true;
    }
    return false;
}

// --- Fixing and joining ---

void PuzzleJigsaw::leaveStrip(Orn::SmartPtr<Draggable> pDraggable)
{
    ORN_TRACE();
    // Only queued, once per draggable, and only when a strip exists. The removal waits for
    // flushStrip at the end of onPieceDropped.
    if (m_pInventory && !m_lLeavingStrip.contains(pDraggable))
        m_lLeavingStrip.append(pDraggable);
}

void PuzzleJigsaw::flushStrip()
{
    ORN_TRACE();
    // Copied and cleared first, so the queue starts empty for the next drop.
    Orn::List<Orn::SmartPtr<Draggable>> lLeaving = m_lLeavingStrip;
    m_lLeavingStrip.clear();
    for (const Orn::SmartPtr<Draggable>& pDraggable : lLeaving) {
        // A draggable already gone from the strip is skipped.
        if (m_pInventory->getItems().contains(pDraggable))
            m_pInventory->removeItem(pDraggable);
    }
}

void PuzzleJigsaw::applySnappedLook(ItemPiece* pPiece)
{
    ORN_TRACE();
    // Only a free piece changes its look. That is why fixPiece sets each group member to
    // STATE_FREE for a moment around the call.
    if (pPiece->m_nState != ItemPiece::STATE_FREE)
        return;
    Orn::SmartPtr<Sprite> pSprite = pPiece->getSprite();
    if (m_nHighlightMode == HIGHLIGHT_CUSTOM) {
        // The custom look uses the picture named after the piece with _h appended.
        pSprite->setImage(getImage((pPiece->m_sName + "_h").getBuffer()));
        // The highlight picture has its hot spot at its top-left corner.
        if (pPiece->m_bSnapToBackground)
            pSprite->setPosition(m_offset);
    } else if (m_nHighlightMode == HIGHLIGHT_DIM) {
        // Dim mode sets the tint back to opaque white.
        pSprite->setColor(Color(255, 255, 255, 255));
    }
    pSprite->setZOrder(pPiece->m_nZOrder + 10);
}

void PuzzleJigsaw::fixPiece(ItemPiece* pPiece)
{
    ORN_TRACE();
    // A grouped piece fixes its whole group: the group leaves the dragger, and each member is
    // placed at the goal, given the snapped look, fixed and unlinked.
    if (pPiece->m_pGroup) {
        Orn::SmartPtr<Draggable> pGroup(pPiece->m_pGroup);
        if (m_pDragger->hasDraggable(pGroup))
            m_pDragger->removeDraggable(pGroup);
        for (const Orn::SmartPtr<ItemPiece>& pMember : groupOf(pPiece)) {
            Orn::SmartPtr<Sprite> pSprite = pMember->getSprite();
            // Putting the sprite at offset plus hot spot puts its origin exactly on the offset.
            pSprite->setPosition(m_offset + pSprite->getImage()->getHotSpot());
            pMember->setState(ItemPiece::STATE_FREE);
            applySnappedLook(pMember.get());
            pMember->setState(ItemPiece::STATE_FIXED);
            // Laid down for good: it never flies anywhere again.
            pMember->setFlyback(false);
            pMember->m_pGroup = nullptr;
        }
        return;
    }
    Orn::SmartPtr<Sprite> pSprite = pPiece->getSprite();
    pSprite->setPosition(m_offset + pSprite->getImage()->getHotSpot());
    applySnappedLook(pPiece);
    pPiece->setState(ItemPiece::STATE_FIXED);
    pPiece->setFlyback(false);
    pSprite->setZOrder(pPiece->m_nZOrder + 10);
    Orn::SmartPtr<Draggable> pDraggable(pPiece);
    if (m_pDragger->hasDraggable(pDraggable))
        m_pDragger->removeDraggable(pDraggable);
    // Clears the active draggable so the fixed piece is no longer carried.
    m_pDragger->setActiveDraggable(nullptr, false);
    leaveStrip(pDraggable);
}

void PuzzleJigsaw::joinPieces(ItemPiece* pO, ItemPiece* pV)
{
    ORN_TRACE();
    Orn::SmartPtr<Draggable> pDraggableO(pO);
    Orn::SmartPtr<Draggable> pDraggableV(pV);
    // There are three cases. If neither piece is grouped, a new link holds both. If only one is
    // grouped, the lone piece joins that link. If both are grouped, v's members move into o's link
    // and v's link leaves the dragger.
    if (!pO->m_pGroup && !pV->m_pGroup) {
        Orn::SmartPtr<LinkedDraggable> pLink(
            new LinkedDraggable(Orn::List<Orn::SmartPtr<Draggable>>(pDraggableO, pDraggableV)));
        pO->m_pGroup = pLink;
        pV->m_pGroup = pLink;
        // A piece already laid down (one of a set being completed) is no
        // longer in the dragger.
        if (m_pDragger->hasDraggable(pDraggableO))
            m_pDragger->removeDraggable(pDraggableO);
        if (m_pDragger->hasDraggable(pDraggableV))
            m_pDragger->removeDraggable(pDraggableV);
        m_pDragger->addDraggable(pLink);
        // The pair stays where it lies: moved to the mouse by its grab
        // offsets, v (which keeps none) would jump under the pointer.
        m_pDragger->setActiveDraggable(pLink, false);
    } else if (!pO->m_pGroup || !pV->m_pGroup) {
        // The lone piece is whichever of the two has no group.
        ItemPiece* pLone = pO->m_pGroup ? pV : pO;
        Orn::SmartPtr<LinkedDraggable> pLink = pO->m_pGroup ? pO->m_pGroup : pV->m_pGroup;
        Orn::SmartPtr<Draggable> pLoneDraggable(pLone);
        pLink->addLinked(pLoneDraggable);
        pLone->m_pGroup = pLink;
        if (m_pDragger->hasDraggable(pLoneDraggable))
            m_pDragger->removeDraggable(pLoneDraggable);
        m_pDragger->setActiveDraggable(pLink, false);
    } else {
        Orn::SmartPtr<LinkedDraggable> pLink = pO->m_pGroup;
        Orn::SmartPtr<LinkedDraggable> pOldLink = pV->m_pGroup;
        if (m_pDragger->hasDraggable(pOldLink))
            m_pDragger->removeDraggable(pOldLink);
        // Every member of v's old group is relinked, not just v.
        for (const Orn::SmartPtr<ItemPiece>& pMember : groupOf(pV)) {
            pLink->addLinked(Orn::SmartPtr<Draggable>(pMember));
            pMember->m_pGroup = pLink;
        }
        m_pDragger->setActiveDraggable(pLink, false);
    }
    pO->m_nState = ItemPiece::STATE_JOINED;
    pV->m_nState = ItemPiece::STATE_JOINED;
    // The whole group lies aligned on v; a joined piece no longer flies
    // back, or a drop would tear the group apart. A group moves as one, so
    // its pieces leave the strip.
    const Point origin = originOf(pV);
    for (const Orn::SmartPtr<ItemPiece>& pMember : groupOf(pO)) {
        Orn::SmartPtr<Sprite> pSprite = pMember->getSprite();
        pSprite->setPosition(origin + pSprite->getImage()->getHotSpot());
        pMember->setFlyback(false);
        leaveStrip(Orn::SmartPtr<Draggable>(pMember));
    }
}

bool PuzzleJigsaw::snapPieces(const Orn::List<int>& lIndices, bool bFixAtGoal)
{
    ORN_TRACE();
    bool bSnapped = false;
    for (int nIndex : lIndices) {
        Orn::SmartPtr<ItemPiece> pO = m_lPieces[nIndex];
        // A piece at goal is fixed only when fixing is allowed. Otherwise the piece looks for
        // pieces to snap to.
        if (isAtGoal(pO.get()) && bFixAtGoal) {
            fixPiece(pO.get());
            bSnapped = true;
            continue;
        }
        // Without sequential build, o joins every piece it can snap to. With it, the first fitting
        // fixed piece fixes o (when fixing is allowed), and the search stops.
        for (int nOther = 0; nOther < m_lPieces.size(); ++nOther) {
            Orn::SmartPtr<ItemPiece> pV = m_lPieces[nOther];
            if (!canSnapTo(pO.get(), pV.get()))
                continue;
            if (m_bSequentialBuild) {
                if (bFixAtGoal) {
                    fixPiece(pO.get());
                    applySnappedLook(pO.get());
                    bSnapped = true;
                }
                break;
            }
            if (m_bHighlightSnapped) {
                applySnappedLook(pO.get());
                applySnappedLook(pV.get());
            }
            joinPieces(pO.get(), pV.get());
            bSnapped = true;
        }
    }
    return bSnapped;
}

// --- Sets ---

Orn::List<int> PuzzleJigsaw::setIndices(ItemPiece* pPiece)
{
    ORN_TRACE();
    Orn::List<int> lIndices;
    // -1 means no set: the piece stands alone.
    if (pPiece->m_nSet == -1) {
        lIndices.append(m_lPieces.indexOf(pPiece));
        return lIndices;
    }
    int nIndex = 0;
    for (const Orn::SmartPtr<ItemPiece>& pOther : m_lPieces) {
        if (pOther->m_nSet == pPiece->m_nSet)
            lIndices.append(nIndex);
        ++nIndex;
    }
    return lIndices;
}

int PuzzleJigsaw::highestCompleteSet()
{
    ORN_TRACE();
    // Set number -> whether every piece of it is fixed so far.
    Orn::Hash<int, bool> hComplete(31);
    for (const Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces) {
        bool bFixed = pPiece->m_nState == ItemPiece::STATE_FIXED;
        // The first piece of a set seeds the set's entry, and any later unfixed piece of that set
        // clears it.
        if (!hComplete.hasKey(pPiece->m_nSet))
            hComplete.set(pPiece->m_nSet, bFixed);
        else if (!bFixed)
            hComplete.set(pPiece->m_nSet, false);
    }
    // Stays -1 when no numbered set is complete. For example, with every piece of set 0 fixed and
    // some of set 1 not, the result is 0, so set 1 is next.
    int nHighest = -1;
    hComplete.forEach([&nHighest](int nSet, bool bComplete) {
        if (bComplete && nSet > nHighest)
            nHighest = nSet;
    });
    return nHighest;
}

bool PuzzleJigsaw::isSetReady(int nSet)
{
    ORN_TRACE();
    if (nSet == -1)
        return true;
    for (const Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces) {
        // A piece at goal does not hold its set back. Any other piece does when group snapping is
        // limited to the background, or when it can snap to no piece right now.
        if (pPiece->m_nSet != nSet || isAtGoal(pPiece.get()))
            continue;
        if (m_bGroupSnapOnlyBackground || !canSnapToAny(pPiece.get()))
            return false;
    }
    return true;
}

bool PuzzleJigsaw::isComponentComplete(ItemPiece* pPiece)
{
    ORN_TRACE();
    if (!pPiece->m_pGroup)
        return false;
    // Every piece the neighbour lists reach from this one.
    Orn::List<ItemPiece*> lReached(pPiece);
    for (int i = 0; i < lReached.size(); ++i) {
        ItemPiece* pReached = lReached[i];
        for (int nIndex : pReached->m_lNeighbours) {
            ItemPiece* pNeighbour = neighbourAt(pReached, nIndex);
            if (!lReached.contains(pNeighbour))
                lReached.append(pNeighbour);
        }
    }
    return pPiece->m_pGroup->getLinked().size() == lReached.size();
}

void PuzzleJigsaw::updateGroupOverlays()
{
    ORN_TRACE();
    // The overlay shown is that of the next set to build; every other overlay, including those of
    // finished sets, is hidden.
    const int nNext = highestCompleteSet() + 1;
    m_hGroupOverlays.forEach([nNext](int nSet, JigsawGroupOverlay* pOverlay) {
        if (nSet == nNext)
            pOverlay->show();
        else
            pOverlay->hide();
    });
}

// --- The drop ---

void PuzzleJigsaw::onPieceDropped()
{
    ORN_TRACE();
    Orn::SmartPtr<Draggable> pActive = m_pDragger->getActiveDraggable();
    if (!pActive)
        return;
    // Remembered so that, after snapping, the code can tell whether this drop finished a set.
    const int nSetsBefore = highestCompleteSet();
    Orn::SmartPtr<ItemPiece> pDropped = pActive.dynamicCast<ItemPiece>();
    if (!pDropped) {
        // For a group, the member under the pointer stands for the drop.
        if (Orn::SmartPtr<LinkedDraggable> pLink = pActive.dynamicCast<LinkedDraggable>())
            pDropped = pLink->getHitMember().dynamicCast<ItemPiece>();
    }
    if (!pDropped)
        return;
    Orn::List<int> lIndices = setIndices(pDropped.get());
    const int nSet = pDropped->m_nSet;
    bool bSnapped = false;
    // The whole set snaps only when it is ready and at most one past the highest complete set. For
    // example, with highest 1, set 2 may snap but set 3 may not. For set -1 the difference is
    // never above 0.
    if (isSetReady(nSet) && nSet - highestCompleteSet() <= 1) {
        bSnapped = snapPieces(lIndices, true);
    } else if (m_bSnapIndividualPieces && isAtGoal(pDropped.get()) && nSet - highestCompleteSet() <= 1) {
        fixPiece(pDropped.get());
        bSnapped = true;
    }
    // Fallback when group snapping is limited: the dropped piece alone may join others, and
    // nothing is fixed at goal on this path.
    if (!bSnapped && m_bGroupSnapOnlyBackground && canSnapToAny(pDropped.get())) {
        lIndices = Orn::List<int>(m_lPieces.indexOf(pDropped));
        bSnapped = snapPieces(lIndices, false);
    }
    if (!bSnapped) {
        m_pReleaseSound->play();
    } else {
        for (int nIndex : lIndices)
            m_lPieces[nIndex]->setFlyback(false);
        // The set-complete sound plays when one is given and the drop either completed the group's
        // neighbour component or raised the highest complete set. Otherwise the snap sound plays.
        if (m_pSetCompleteSound == SoundSample::s_pEmptySample
            || (!isComponentComplete(pDropped.get()) && highestCompleteSet() == nSetsBefore))
            m_pSnapSound->play();
        else
            m_pSetCompleteSound->play();
    }
    // A piece let go without being laid down or joined takes its strip look
    // again (only such a piece: a joined one's place in its group is that of
    // its own picture).
    lIndices.append(m_lPieces.indexOf(pDropped));
    for (int nIndex : lIndices) {
        ItemPiece* pPiece = m_lPieces[nIndex].get();
        Orn::SmartPtr<Sprite> pSprite = pPiece->getSprite();
        if (pPiece->m_nState != ItemPiece::STATE_FREE || !pPiece->m_pInventoryImage
            || pSprite->getImage() == pPiece->m_pInventoryImage)
            continue;
        // Setting a picture shows the sprite; one the strip hides stays hidden.
        const bool bVisible = pSprite->isVisible();
        pSprite->setImage(pPiece->m_pInventoryImage);
        pSprite->setVisible(bVisible);
    }
    // Strip removals queued by fixPiece and joinPieces take effect only now, after all snapping is
    // done.
    flushStrip();
    if (m_nState == STATE_PLAYING && isComplete())
        finish();
}

// Fixed and dummy pieces are skipped. Any other piece meant for the background blocks completion.
// A piece not meant for the background counts once it is grouped with every neighbour it lists.
bool PuzzleJigsaw::isComplete()
{
    ORN_TRACE();
    for (const Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces) {
        if (!pPiece->m_bCounts || pPiece->m_nState == ItemPiece::STATE_FIXED)
            continue;
        if (pPiece->m_bSnapToBackground)
            return false;
        for (int nIndex : pPiece->m_lNeighbours) {
            if (!inSameGroup(pPiece.get(), neighbourAt(pPiece.get(), nIndex)))
                return false;
        }
    }
    return true;
}
