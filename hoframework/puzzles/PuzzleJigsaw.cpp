// The jigsaw: its pieces and overlays, construction, entering (the read,
// the start look, the strip or the start placement), the end image and the
// solve, and the callbacks of the drops, turns and strip buttons.
#include "hoframework/puzzles/PuzzleJigsaw.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/core/Inventory.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCSinusoidAlpha.h"
#include "tessel/ui/widgets/Button.h"

#include <initializer_list>

// --- ItemPiece ---

ItemPiece::ItemPiece(Orn::SmartPtr<Sprite> pSprite, int nDragZOrder, bool bFlyback, bool bSnapToBackground)
    : Draggable(pSprite, nDragZOrder, bFlyback),
      m_nState(STATE_FREE),
      m_nZOrder(0),
      m_bCounts(true),
      m_nSet(-1),
      m_bSnapToBackground(bSnapToBackground)
{
}

ItemPiece::~ItemPiece() {}

// A fixed piece answers no hit, so a pick at that point falls through to whatever lies under it;
// free and joined pieces use the Draggable's own test.
bool ItemPiece::hitTest(const Point& p)
{
    ORN_TRACE();
    if (m_nState == STATE_FIXED)
        return false;
    return Draggable::hitTest(p);
}

void ItemPiece::setState(int nState)
{
    ORN_TRACE();
    // Only fixing touches the idle z-order; setting a fixed piece free or joined again leaves it
    // at FIXED_IDLE_Z.
    m_nState = nState;
    if (nState == STATE_FIXED)
        Draggable::setIdleZOrder(FIXED_IDLE_Z);
}

int ItemPiece::getState() { return m_nState; }

// --- JigsawGroupOverlay ---

JigsawGroupOverlay::JigsawGroupOverlay() : m_bShown(false) {}

JigsawGroupOverlay::~JigsawGroupOverlay() {}

void JigsawGroupOverlay::show()
{
    ORN_TRACE();
    // The early return keeps a running pulse from gaining a second pair of controllers.
    if (m_bShown)
        return;
    m_bShown = true;
    m_pFirst->setVisible(true);
    // A one-picture overlay stays opaque with no controller; only a pair pulses.
    if (m_pSecond) {
        m_pFirst->addController(new SCSinusoidAlpha(0.5f, 1.0f, 0.5f, 0.0f));
        m_pSecond->setVisible(true);
        m_pSecond->addController(new SCSinusoidAlpha(0.5f, 1.0f, 0.5f, 0.25f));
    }
}

void JigsawGroupOverlay::hide()
{
    ORN_TRACE();
    m_bShown = false;
    // The pulse starts afresh when the overlay is shown again.
    for (Sprite* pSprite : { m_pFirst.get(), m_pSecond.get() }) {
        if (!pSprite)
            continue;
        pSprite->setVisible(false);
        pSprite->removeAllControllers();
        // Alpha goes back to 1 because the controllers leave the sprites at whatever value the
        // pulse had reached.
        pSprite->setAlpha(1.0f);
    }
}

// --- Construction ---

PuzzleJigsaw::PuzzleJigsaw(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_fGoalRadius(40.0f),
      m_bFlyback(false),
      m_nFlybackSpeed(200),
      m_nRotationPivotMode(1),
      m_nPieceHitTestMode(SpriteHitPixel),
      m_bDragSoundPending(false),
      m_nState(STATE_PLAYING),
      m_bRotatable(false),
      m_bRandomStartZOrder(false),
      m_nHighlightMode(HIGHLIGHT_DIM),
      m_bHighlightSnapped(true),
      m_bSnapToBackground(false),
      m_bSnapIndividualPieces(false),
      m_bSequentialBuild(false),
      m_pSelectSound(SoundSample::s_pEmptySample),
      m_pSnapSound(SoundSample::s_pEmptySample),
      m_pReleaseSound(SoundSample::s_pEmptySample),
      m_pDragSound(SoundSample::s_pEmptySample),
      m_pRotateSound(SoundSample::s_pEmptySample),
      m_pSetCompleteSound(SoundSample::s_pEmptySample),
      m_pInventory(nullptr),
      m_bDoubleClickRotate(false),
      m_nLastClickTime(0),
      m_nDoubleClickInterval(300),
      m_fRotationTime(0.25f),
      m_bGroupSnapOnlyBackground(false),
      m_hGroupOverlays(97)
{
    lowerScriptName();
}

PuzzleJigsaw::~PuzzleJigsaw()
{
    ORN_TRACE();
    // The overlay records are raw pointers owned here, so each is deleted before the hash is
    // emptied.
    m_hGroupOverlays.forEach([](int, JigsawGroupOverlay* pOverlay) { delete pOverlay; });
    m_hGroupOverlays.clear();
    delete m_pInventory;
    // A joined piece and its link hold each other.
    for (Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces)
        pPiece->m_pGroup = nullptr;
    // The pivot record's piece pointer would otherwise keep the last turned piece alive past the
    // puzzle.
    m_pivot.pPiece = nullptr;
}

JigsawGroupOverlay* PuzzleJigsaw::getGroupOverlay(int nSet) const
{
    // A set with no GroupOverlay line yields null.
    return m_hGroupOverlays.hasKey(nSet) ? m_hGroupOverlays.get(nSet) : nullptr;
}

void PuzzleJigsaw::setRotationPivotMode(int nMode) { m_nRotationPivotMode = nMode; }

void PuzzleJigsaw::removeAllPieces()
{
    ORN_TRACE();
    // The dragger is emptied first; then each sprite leaves the screen and its group link is
    // dropped, breaking the piece-and-link pair as the destructor does.
    m_pDragger->clearDraggables();
    for (Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces) {
        removeSprite(pPiece->getSprite());
        pPiece->m_pGroup = nullptr;
    }
    m_lPieces.clear();
}

// --- Entering ---

void PuzzleJigsaw::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    readScriptAndDimPieces();
    // With a strip, the start placement (random turns, start positions, scatter, random z-orders)
    // is skipped; the strip shuffles and lays the pieces out instead.
    if (m_pInventory) {
        for (Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces) {
            if (pPiece->m_pInventoryImage)
                pPiece->getSprite()->setImage(pPiece->m_pInventoryImage);
        }
        m_pInventory->shuffle();
        m_pInventory->layout();
    } else {
        startPlacement();
    }
    if (PuzzleModeCustomizer* pCustomizer = getCustomizer())
        pCustomizer->extraHook();
    // Overlays come last, once the pieces and their sets are known.
    updateGroupOverlays();
}

void PuzzleJigsaw::readScriptAndDimPieces()
{
    ORN_TRACE();
    {
        // The block ends the context, and with it its hold on the latest piece, before the pieces
        // are dimmed.
        JigSawLoadContext context;
        readPuzzleScript(&context);
        checkScript(context);
    }
    // Dimmed pieces are tinted mid-grey at full alpha.
    if (m_nHighlightMode == HIGHLIGHT_DIM) {
        for (Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces)
            pPiece->getSprite()->setColor(Color(192, 192, 192, 255));
    }
}

void PuzzleJigsaw::checkScript(const JigSawLoadContext& context)
{
    ORN_TRACE();
    for (const JigSawLoadContext::CanSnapLine& line : context.lCanSnapLines) {
        // Each CanSnap index is checked against the final piece count, since a line may name a
        // piece whose ItemPiece line comes later.
        if (line.nNeighbour < 0 || line.nNeighbour >= m_lPieces.size())
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("CanSnap %d names no piece (the jigsaw has %d, numbered from 0) in %s",
                    line.nNeighbour, m_lPieces.size(), line.sLocation.getBuffer())
                    .getBuffer());
    }
    if (m_lPieces.isEmpty())
        failMissingLine("ItemPiece", "the jigsaw has no piece to lay");
    // The first set number no counting piece has (a set of dummies alone
    // is never laid); then the lowest set of a counting piece above it, at
    // its first line: it waits for the missing set for ever.
    int nMissing = 0;
    bool bFound = true;
    // Example: counting pieces in sets 0, 1 and 3 find 0, then 1, then stop at 2, so nMissing is
    // 2; with only set -1 pieces, nMissing stays 0.
    while (bFound) {
        bFound = false;
        for (const Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces)
            bFound = bFound || (pPiece->m_bCounts && pPiece->m_nSet == nMissing);
        if (bFound)
            ++nMissing;
    }
    int nStranded = -1;
    for (int i = 0; i < m_lPieces.size(); ++i) {
        const int nSet = m_lPieces[i]->m_nSet;
        // The strict < keeps the earliest piece among those in the lowest stranded set; in the
        // example above that is the first piece of set 3, whose last ItemPieceGroup line is named.
        // Dummy pieces are never stranded.
        if (m_lPieces[i]->m_bCounts && nSet > nMissing && (nStranded < 0 || nSet < m_lPieces[nStranded]->m_nSet))
            nStranded = i;
    }
    if (nStranded >= 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Set %d of the ItemPieceGroup in %s can never be laid: sets are laid in order from "
                                "0, and no piece is in set %d",
                m_lPieces[nStranded]->m_nSet, context.lSetLines[nStranded].getBuffer(), nMissing)
                .getBuffer());
    // A snapped piece takes its custom highlight in the middle of play.
    if (m_nHighlightMode == HIGHLIGHT_CUSTOM) {
        // Each piece's "_h" picture must load now, so a missing one fails at entry rather than at
        // its first snap.
        for (int i = 0; i < m_lPieces.size(); ++i)
            requireScriptPicture(m_lPieces[i]->m_sName + "_h", context.lPieceLines[i]);
    }
}

void PuzzleJigsaw::startPlacement()
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<Sprite>> lSprites;
    Orn::Random random;
    for (Orn::SmartPtr<ItemPiece>& pPiece : m_lPieces) {
        Orn::SmartPtr<Sprite> pSprite = pPiece->getSprite();
        // One of 0, 90, 180 or 270 degrees per piece, drawn independently.
        if (m_bRotatable)
            pSprite->setRotation(static_cast<float>(random.range(0, 3) * 90));
        lSprites.append(pSprite);
    }
    // An empty start area becomes the whole screen and stays so in m_startArea.
    if (m_startArea.isEmpty()) {
        GameApp* pApp = GameApp::get();
        m_startArea.set(0, 0, pApp->getScreenWidth(), pApp->getScreenHeight(), false);
    }
    placePieces(lSprites);
    // Z-orders are shuffled only after every piece has its position.
    if (m_bRandomStartZOrder)
        m_pDragger->shuffleZOrders();
}

void PuzzleJigsaw::placePieces(Orn::List<Orn::SmartPtr<Sprite>>& lSprites)
{
    ORN_TRACE();
    // Each sprite draws its own position, so two pieces may land on the same point; StartPosition
    // lines and the start area are then unused.
    if (!m_lPossibleStartPositions.isEmpty()) {
        Orn::Random random;
        const int nCount = m_lPossibleStartPositions.size();
        for (Orn::SmartPtr<Sprite>& pSprite : lSprites)
            pSprite->setPosition(m_offset + m_lPossibleStartPositions[random.range(0, nCount - 1)]);
        return;
    }
    const int nPieces = lSprites.size();
    // Positions are consumed as they are placed. Example: three StartPositions and two pieces
    // place both, then the third throws naming its line, or "the script" when fewer lines were
    // recorded.
    while (!m_lStartPositions.isEmpty()) {
        Point position = m_lStartPositions.removeFirst();
        Orn::String sLine =
            m_lStartPositionLines.isEmpty() ? Orn::String("the script") : m_lStartPositionLines.removeFirst();
        if (lSprites.isEmpty())
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("StartPosition in %s has no piece left to place (the jigsaw places %d)",
                    sLine.getBuffer(), nPieces)
                    .getBuffer());
        lSprites.removeFirst()->setPosition(m_offset + position);
    }
    // Only pieces left after the start positions are scattered.
    if (!lSprites.isEmpty())
        scatter(lSprites, m_startArea, SCATTER_TRIES);
}

// --- The end ---

void PuzzleJigsaw::finish()
{
    ORN_TRACE();
    // With an end image, the solve is deferred to onUpdate once the image's wait ends.
    if (m_pEndImage) {
        nextSet();
        return;
    }
    m_nState = STATE_SOLVED;
    onCallback(CB_SOLVED, nullptr);
}

void PuzzleJigsaw::nextSet()
{
    ORN_TRACE();
    m_pEndImage->setVisible(true);
    // The picture's top-left corner as the pieces lie.
    if (!m_lPieces.isEmpty())
        m_pEndImage->setPosition(originOf(m_lPieces.getFirst().get()));
    m_nState = STATE_END_IMAGE;
    m_pEndTimer = new Timer(END_IMAGE_SECONDS, 0);
}

void PuzzleJigsaw::onUpdate(float dt)
{
    ORN_TRACE();
    // The timer is dropped when it fires, so the solve callback is sent once.
    if (m_nState == STATE_END_IMAGE && m_pEndTimer && m_pEndTimer->advance(dt)) {
        m_nState = STATE_SOLVED;
        m_pEndTimer = nullptr;
        onCallback(CB_SOLVED, nullptr);
    }
    // The base update runs after the solve check on every frame.
    PuzzleMode::onUpdate(dt);
}

// --- Callbacks ---

void PuzzleJigsaw::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case Draggable::CB_DROPPED:
        onPieceDropped();
        break;
    case CB_ROTATION_END: {
        JigsawPivot* pPivot = static_cast<JigsawPivot*>(pData);
        // In any other pivot mode, the image's hot spot was never moved, so there is nothing to
        // restore.
        if (m_nRotationPivotMode == 1 && pPivot && pPivot->pPiece) {
            // The anchor goes back on the image's hot spot; the picture
            // stays where the turn left it. The hot spot is set whole, not
            // worked back from the screen point, so turns never drift it.
            Sprite* pSprite = pPivot->pPiece->getSprite().get();
            Point hotSpot(static_cast<float>(pPivot->nHotSpotX), static_cast<float>(pPivot->nHotSpotY));
            Point anchor = pSprite->localToScreen(hotSpot);
            pSprite->getImage()->setHotSpot(pPivot->nHotSpotX, pPivot->nHotSpotY);
            pSprite->setPosition(anchor);
        }
        // Clearing the piece lets the record release it between turns.
        if (pPivot)
            pPivot->pPiece = nullptr;
        // The state returns to playing before the drop handling, so snapping and the completion
        // test see a playable puzzle and mouse input is taken again.
        m_nState = STATE_PLAYING;
        onPieceDropped();
        break;
    }
    case CB_PREV_PAGE:
    case CB_NEXT_PAGE:
        // Paging is ignored without a strip and while a piece is carried or flying back, so the
        // strip never re-lays pieces that are still moving.
        if (m_pInventory && !m_pDragger->isFlyingBack() && !m_pDragger->isDragging())
            m_pInventory->onCallback(nId == CB_PREV_PAGE ? Inventory::ID_BACK : Inventory::ID_FORWARD, nullptr);
        break;
    default:
        // Every id not handled above, the solve among them, is left to the base.
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}
