// The collision jigsaw: its three words, the drag move tested against the
// collision picture (with probes along fast moves) and the turn refused
// where it would collide.
#include "corvane2/picturepuzzles/PuzzleJigsawCollision.h"

#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCBlink.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCRotate.h"

#include <cmath>

// Each entry gives the word and the fewest tokens on its line; "sfxcollision" stores its sound
// straight into m_pSfxCollision instead of calling a word method.
const ReaderWord<PuzzleJigsawCollision> PuzzleJigsawCollision::s_aWords[] = {
    { "collisionbackground", 2, &PuzzleJigsawCollision::wordCollisionBackground },
    { "foreground", 2, &PuzzleJigsawCollision::wordForeground },
    { "sfxcollision", 2, &PuzzleJigsawCollision::m_pSfxCollision },
};

// The collision sound starts as the empty sample, so the play and isPlaying calls below always
// have a sample, even when the script has no "SfxCollision" line.
PuzzleJigsawCollision::PuzzleJigsawCollision(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleJigsaw(pszName, lArgs),
      m_pSfxCollision(SoundSample::s_pEmptySample)
{
}

PuzzleJigsawCollision::~PuzzleJigsawCollision() {}

bool PuzzleJigsawCollision::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // This class's words are tried first; any line they do not take goes to the stock jigsaw.
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || PuzzleJigsaw::executeCommand(pContext, lTokens, pReader);
}

void PuzzleJigsawCollision::wordCollisionBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    Point position = m_offset;
    // The tokens are the word, the picture, then an optional x y and an optional z. More than two
    // tokens means a position is given, which is shifted by the puzzle offset. Exactly five tokens
    // means a z-order is given as well; without one the picture stays at z 0.
    if (lTokens.size() > 2) {
        Point p = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
        position = p + m_offset;
    }
    Orn::SmartPtr<Sprite> pSprite(new Sprite(sImage.getBuffer(), position, 0));
    addSprite(pSprite);
    if (lTokens.size() == 5)
        pSprite->setZOrder(getIntInRange(lTokens, -1, -MAX_Z_ORDER, MAX_Z_ORDER));
    // A later line takes over the test; the earlier picture stays shown.
    m_pCollisionBackground = pSprite;
}

void PuzzleJigsawCollision::wordForeground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    Point position = m_offset;
    if (lTokens.size() > 2)
        position = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS) + m_offset;
    // A foreground without a z gets the base plus a running count, so each one lies above the one
    // before: the third one without a z is base + 2. A foreground with a z gets base + z + the
    // number of backgrounds. The count goes up in both cases.
    int nZOrder = FOREGROUND_Z_BASE + m_nForegroundZ;
    if (lTokens.size() == 5)
        nZOrder = FOREGROUND_Z_BASE + getIntInRange(lTokens, -1, -MAX_Z_ORDER, MAX_Z_ORDER) + m_lBackgrounds.size();
    Orn::SmartPtr<Sprite> pSprite(new Sprite(sImage.getBuffer(), position, nZOrder));
    addSprite(pSprite);
    m_lForegrounds.append(pSprite);
    ++m_nForegroundZ;
}

void PuzzleJigsawCollision::onEnter()
{
    ORN_TRACE();
    PuzzleJigsaw::onEnter();
    // Without the picture nothing could ever block; a script that forgot it
    // is told so rather than played as a plain jigsaw.
    if (!m_pCollisionBackground)
        failMissingLine("CollisionBackground", "nothing could ever block a piece");
}

// --- The collision test ---

bool PuzzleJigsawCollision::collidesWithMask(const Orn::SmartPtr<Sprite>& pSprite)
{
    ORN_TRACE();
    // This is false while there is no collision picture. Opaque means alpha above 128, tested in
    // cells of 3 pixels.
    return m_pCollisionBackground && pSprite->collidesWith(m_pCollisionBackground, COLLISION_ALPHA, COLLISION_CELL);
}

bool PuzzleJigsawCollision::isPathFree(const Orn::SmartPtr<Sprite>& pSprite, const Point& from, const Point& to)
{
    ORN_TRACE();
    const Point d = to - from;
    // The dragger has already moved the sprite, so its position minus d is where it stood before
    // the move. For example, a 57-pixel move gives 5 probes, at 0, 0.2, 0.4, 0.6 and 0.8 of d. A
    // move under 10 pixels gives no probes and counts as free.
    const int nProbes = static_cast<int>(d.length() / PROBE_STEP);
    const Point start = pSprite->getPosition() - d;
    // The probe shares the piece's picture, and so its cached mask.
    Orn::SmartPtr<Sprite> pProbe(new Sprite(pSprite->getImage(), start, 0));
    for (int i = 0; i < nProbes; ++i) {
        pProbe->setPosition(start + d * (static_cast<float>(i) / static_cast<float>(nProbes)));
        if (collidesWithMask(pProbe))
            return false;
    }
    return true;
}

bool PuzzleJigsawCollision::isBlockedAt(const Orn::SmartPtr<Sprite>& pSprite)
{
    ORN_TRACE();
    if (collidesWithMask(pSprite))
        return true;
    const Rect bounds = pSprite->getPhysicalBounds();
    // Clipping the bounds to the drag area changes them exactly when some part of the sprite lies
    // outside that area.
    return bounds.intersect(m_pDragger->getDragArea()) != bounds;
}

Orn::List<Orn::SmartPtr<Sprite>> PuzzleJigsawCollision::draggedSprites()
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<Sprite>> lSprites;
    Orn::SmartPtr<Draggable> pActive = m_pDragger->getActiveDraggable();
    // A linked group gives the sprite of every member. With no active draggable the list is empty,
    // so the move below can never be blocked.
    if (Orn::SmartPtr<LinkedDraggable> pGroup = pActive.dynamicCast<LinkedDraggable>()) {
        for (const Orn::SmartPtr<Draggable>& pMember : pGroup->getLinked())
            lSprites.append(pMember->getSprite());
    } else if (pActive && pActive->getSprite()) {
        lSprites.append(pActive->getSprite());
    }
    return lSprites;
}

// --- The mouse ---

bool PuzzleJigsawCollision::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    const bool bResult = PuzzleJigsaw::onMouseDown(nButton, x, y);
    // The stored point is the pointer's position, not the piece's. It is set only when a drag has
    // actually started.
    if (m_pDragger->isDragging())
        m_ptLastGood = Point(static_cast<float>(x), static_cast<float>(y));
    return bResult;
}

bool PuzzleJigsawCollision::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseMove(x, y))
        return true;
    if (!startCarryMove())
        return false;
    if (!m_pDragger->onMouseMove(x, y))
        return false;

    const Point to(static_cast<float>(x), static_cast<float>(y));
    // The distance is measured from the last free pointer position, so several blocked moves in a
    // row still add up into one long, probed move.
    const bool bLong = (to - m_ptLastGood).length() > PROBE_FROM;
    bool bBlocked = false;
    for (const Orn::SmartPtr<Sprite>& pSprite : draggedSprites()) {
        if (isBlockedAt(pSprite) || (bLong && !isPathFree(pSprite, m_ptLastGood, to))) {
            bBlocked = true;
            break;
        }
    }
    if (!bBlocked) {
        m_ptLastGood = to;
        return true;
    }
    // The sound is not restarted while it still plays, so pushing against a wall does not stack
    // copies.
    if (!m_pSfxCollision->isPlaying())
        m_pSfxCollision->play();
    const int nGoodX = static_cast<int>(m_ptLastGood.x);
    const int nGoodY = static_cast<int>(m_ptLastGood.y);
    // Both the pieces and the system pointer go back to the last free point, so the next move
    // starts from there.
    m_pDragger->onMouseMove(nGoodX, nGoodY);
    GameApp::get()->setMousePosition(nGoodX, nGoodY);
    return true;
}

void PuzzleJigsawCollision::rotatePieceAt(int x, int y, bool bClockwise)
{
    ORN_TRACE();
    Orn::SmartPtr<ItemPiece> pTarget = findPieceToTurn(x, y);
    if (!pTarget)
        return;

    Orn::SmartPtr<Sprite> pSprite = pTarget->getSprite();
    const float fStart = pSprite->getRotation();
    const float fEnd = quarterTurnFrom(fStart, bClockwise);
    // The turn goes about the pointer: the insertion point moves there and
    // stays, the picture does not move.
    if (m_nRotationPivotMode == 1)
        pSprite->setPositionKeepImageI(x, y, true);
    // The end angle is tried on the sprite itself and then undone, so the turn animation still
    // starts from fStart.
    pSprite->setRotation(fEnd);
    const bool bAllowed = !isBlockedAt(pSprite);
    pSprite->setRotation(fStart);

    if (!bAllowed) {
        m_pSfxCollision->play();
        // A clone is used so that centring its hot spot leaves the cached "wrong_category" picture
        // as it is. The mark blinks for 0.25 seconds and then removes itself.
        Orn::SmartPtr<Image> pMarkImage = GameApp::get()->getImage("wrong_category")->clone(false);
        pMarkImage->alignHotSpot(Image::HOT_SPOT_CENTER);
        Orn::SmartPtr<Sprite> pMark(new Sprite(pMarkImage, pSprite->getPosition(), MARK_Z));
        addSprite(pMark);
        pMark->addController(new SCBlink(0.1f, 0.1f, 0.25f));
        pMark->addController(new SCRemoveWhenDone());
        return;
    }
    m_pRotateSound->play();
    m_pDragger->setActiveDraggable(pTarget, false);
    m_pDragger->bringActiveToFront();
    SCQueue* pTurn = new SCQueue();
    pTurn->add(new SCRotate(fStart, fEnd, TURN_SECONDS));
    pTurn->add(new SCCallback(this, CB_ROTATION_END, nullptr));
    pSprite->addController(pTurn);
    // The state stays rotating until the queue's CB_ROTATION_END callback arrives.
    m_nState = STATE_ROTATING;
}
