// The jigsaw's mouse: picking, dragging and dropping through the dragger,
// double clicks, the right button and the wheel turning pieces, and the
// 90-degree turn itself.
#include "hoframework/puzzles/PuzzleJigsaw.h"

#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRotate.h"

// The base mode sees the press first. Once the puzzle is playing, the press is reported as handled
// even when the dragger picks nothing up.
bool PuzzleJigsaw::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    if (m_nState != STATE_PLAYING)
        return false;
    // Only the left button picks things up, and not once the puzzle is complete. The dragger
    // decides what lies under the point and makes it the active draggable.
    if (nButton == MOUSE_LEFT && !isComplete() && m_pDragger->onMouseDown(MOUSE_LEFT, x, y)) {
        Orn::SmartPtr<Draggable> pActive = m_pDragger->getActiveDraggable();
        if (Orn::SmartPtr<ItemPiece> pPiece = pActive.dynamicCast<ItemPiece>()) {
            m_pSelectSound->play();
            // The drag sound waits for the first move made while carrying (startCarryMove), so a
            // press without motion makes only the select sound.
            m_bDragSoundPending = true;
            Orn::SmartPtr<Sprite> pSprite = pPiece->getSprite();
            // A piece taken from the strip shows its strip picture. It shows its full picture
            // while carried, and onPieceDropped gives the strip picture back if the piece is
            // neither laid down nor joined.
            if (pPiece->m_pInventoryImage && pSprite->getImage() == pPiece->m_pInventoryImage)
                pSprite->setImage(pPiece->m_pImage);
        } else if (pActive.dynamicCast<LinkedDraggable>()) {
            m_pSelectSound->play();
        }
    }
    return true;
}

bool PuzzleJigsaw::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseMove(x, y))
        return true;
    // A move reaches the dragger only while playing and carrying something; otherwise it is left
    // unhandled.
    if (!startCarryMove())
        return false;
    m_pDragger->onMouseMove(x, y);
    return true;
}

// Gates moves: true only while playing with a drag under way. It plays the drag sound once per
// pick-up by clearing the flag that onMouseDown set.
bool PuzzleJigsaw::startCarryMove()
{
    ORN_TRACE();
    if (m_nState != STATE_PLAYING || !m_pDragger->isDragging())
        return false;
    if (m_bDragSoundPending) {
        m_pDragSound->play();
        m_bDragSoundPending = false;
    }
    return true;
}

bool PuzzleJigsaw::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    if (m_nState != STATE_PLAYING)
        return false;
    // Read before any branch runs, because dropping changes it. The right button and the wheel use
    // it to choose between ending a drag and turning a piece.
    const bool bDragging = m_pDragger->isDragging();
    switch (nButton) {
    case MOUSE_LEFT: {
        // Measured from the previous mouse-up of any button, which is stored at the end of this
        // method. For example, with interval 300, last up at 1000 and now 1200: 200 < 300, so the
        // click is quick.
        const bool bQuick = GameApp::get()->getTicks() - m_nLastClickTime < m_nDoubleClickInterval;
        if (m_bDoubleClickRotate && bQuick) {
            // A quick second click turns the piece being carried; without
            // one it does nothing.
            if (bDragging) {
                // The carried piece is put down before the turn is tried; rotatePieceAt then makes
                // it active again if it is still found under the point.
                m_pDragger->drop();
                rotatePieceAt(x, y, true);
            }
        } else {
            m_pDragger->onMouseUp(MOUSE_LEFT, x, y);
        }
        break;
    }
    case MOUSE_RIGHT:
        if (bDragging)
            m_pDragger->onMouseUp(nButton, x, y);
        else
            rotatePieceAt(x, y, !m_bDoubleClickRotate);
        break;
    case MOUSE_WHEEL_UP:
    case MOUSE_WHEEL_DOWN:
        if (bDragging)
            m_pDragger->onMouseUp(nButton, x, y);
        else
            rotatePieceAt(x, y, nButton == MOUSE_WHEEL_UP);
        break;
    default:
        m_pDragger->onMouseUp(nButton, x, y);
        break;
    }
    // Runs after every release, so the guide overlay follows whichever set is now due.
    updateGroupOverlays();
    m_nLastClickTime = GameApp::get()->getTicks();
    return true;
}

// Returns null when turning is off or when no free, visible piece is hit at the point. Among
// several hits, the one with the highest z-order wins. Fixed and joined pieces are never chosen.
Orn::SmartPtr<ItemPiece> PuzzleJigsaw::findPieceToTurn(int x, int y)
{
    ORN_TRACE();
    if (!m_bRotatable)
        return Orn::SmartPtr<ItemPiece>();
    // One the strip hides is not under the point.
    const Point point(static_cast<float>(x), static_cast<float>(y));
    Orn::SmartPtr<ItemPiece> pTarget;
    for (const Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces) {
        Orn::SmartPtr<Sprite> pSprite = pPiece->getSprite();
        if (pPiece->m_nState != ItemPiece::STATE_FREE || !pSprite->isVisible() || !pSprite->hitTestPixel(point, 0))
            continue;
        if (!pTarget || pSprite->getZOrder() > pTarget->getSprite()->getZOrder())
            pTarget = pPiece;
    }
    return pTarget;
}

// Angles are not wrapped: four clockwise turns from 0 give 360, which isUpright still reads as
// upright through its modulo.
float PuzzleJigsaw::quarterTurnFrom(float fStart, bool bClockwise)
{
    return bClockwise ? fStart + 90.0f : fStart - 90.0f;
}

void PuzzleJigsaw::rotatePieceAt(int x, int y, bool bClockwise)
{
    ORN_TRACE();
    Orn::SmartPtr<ItemPiece> pTarget = findPieceToTurn(x, y);
    if (!pTarget)
        return;
    // The target becomes the active draggable and moves to the front, so it draws above the others
    // while it turns.
    m_pDragger->setActiveDraggable(pTarget, false);
    m_pDragger->bringActiveToFront();

    Orn::SmartPtr<Sprite> pSprite = pTarget->getSprite();
    const float fStart = pSprite->getRotation();
    const float fEnd = quarterTurnFrom(fStart, bClockwise);
    // The turned piece must lie inside the drag area (and the first
    // background): its rectangle is taken turned about its hot spot.
    pSprite->setRotation(fEnd);
    const Rect turned = pSprite->getPhysicalBounds();
    // The end angle was set only to measure the turned bounds. It is restored so the animation
    // starts from fStart.
    pSprite->setRotation(fStart);
    Rect allowed = m_pDragger->getDragArea();
    if (Orn::SmartPtr<Sprite> pBackground = getBackground())
        allowed = allowed.intersect(pBackground->getPhysicalBounds());
    // When any part of the turned rectangle falls outside the allowed area, the turn is refused:
    // no sound plays and the state is unchanged.
    if (turned.intersect(allowed) != turned)
        return;

    // Stays null unless the pivot mode is 1. The CB_ROTATION_END callback receives whatever it
    // holds.
    JigsawPivot* pPivot = nullptr;
    if (m_nRotationPivotMode == 1) {
        m_pivot.pPiece = pTarget;
        // The hot spot is recorded before setPositionKeepImageI below moves the anchor.
        m_pivot.nHotSpotX = pSprite->getImage()->getHotSpotX();
        m_pivot.nHotSpotY = pSprite->getImage()->getHotSpotY();
        pPivot = &m_pivot;
    }
    // The queue runs the turn over m_fRotationTime and then issues CB_ROTATION_END.
    SCQueue* pTurn = new SCQueue();
    pTurn->add(new SCRotate(fStart, fEnd, m_fRotationTime));
    pTurn->add(new SCCallback(this, CB_ROTATION_END, pPivot));
    pSprite->addController(pTurn);
    // The piece turns about the clicked point: the anchor moves there, the
    // picture stays.
    if (m_nRotationPivotMode == 1)
        pSprite->setPositionKeepImageI(x, y, true);
    // Every mouse handler here checks for STATE_PLAYING, so input is ignored while the piece
    // turns.
    m_nState = STATE_ROTATING;
    m_pRotateSound->play();
}
