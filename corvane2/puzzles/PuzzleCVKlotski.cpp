// The sliding-block engine: its script words, the one-axis drag with its
// slide limit, the exit and goal tests and the snap to the grid.
#include "corvane2/puzzles/PuzzleCVKlotski.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <algorithm>
#include <cstdlib>

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleCVKlotski> PuzzleCVKlotski::s_aWords[] = {
    { "background", 4, &PuzzleCVKlotski::wordBackground },
    { "overlay", 4, &PuzzleCVKlotski::wordOverlay },
    { "piece", 4, &PuzzleCVKlotski::wordPiece },
    { "boardrect", 5, &PuzzleCVKlotski::wordBoardRect },
    { "goaldata", 7, &PuzzleCVKlotski::wordGoalData },
    { "verticalpiecemod", 5, &PuzzleCVKlotski::wordVerticalPieceMod },
    { "horizontalpiecemod", 5, &PuzzleCVKlotski::wordHorizontalPieceMod },
    { "griddata", 7, &PuzzleCVKlotski::wordGridData },
};

PuzzleCVKlotski::PuzzleCVKlotski(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_pDragged(nullptr),
      m_bDragging(false),
      m_nGoalPos(0),
      m_nExitLength(0),
      m_nGoalAxis(AXIS_NONE),
      m_bGoalForward(true),
      m_nGoalMargin(0),
      m_nDragAxis(AXIS_NONE),
      m_nCellWidth(0),
      m_nCellHeight(0),
      m_nGridColumns(0),
      m_nGridRows(0),
      m_pSfxSlide(new SoundSample("sfx_puzzle_piece_slide"))
{
    ORN_TRACE();
}

PuzzleCVKlotski::~PuzzleCVKlotski() { clearPieces(); }

bool PuzzleCVKlotski::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

// --- Script words ---

void PuzzleCVKlotski::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1);
    int x = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    int y = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // The background is centred on the script point, and its top-left corner becomes the offset
    // that later overlay, boardrect, goaldata and griddata lines add to, so this line must come
    // before them. For example, an 801×600 picture at (400, 300) gives offset (0, 0), since 801 /
    // 2 truncates to 400.
    m_offset = Point(static_cast<float>(x - pImage->getWidth() / 2), static_cast<float>(y - pImage->getHeight() / 2));
    addSprite(Orn::SmartPtr<Sprite>(new Sprite(pImage, m_offset, BACKGROUND_Z)));
}

void PuzzleCVKlotski::wordOverlay(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The two numbers are required but the overlay lies on the offset.
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1);
    addSprite(Orn::SmartPtr<Sprite>(new Sprite(pImage, m_offset, OVERLAY_Z)));
}

void PuzzleCVKlotski::wordPiece(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1);
    int nColumn = getIntInRange(lTokens, -1, -MAX_GRID_CELLS, MAX_GRID_CELLS);
    int nRow = getIntInRange(lTokens, -1, -MAX_GRID_CELLS, MAX_GRID_CELLS);
    // The goal flag depends only on the token count. The record is appended before its sprite
    // exists and gets the sprite on the next line.
    KlotskiPiece* pPiece = new KlotskiPiece { Orn::SmartPtr<Sprite>(), lTokens.size() == 6 };
    m_lPieces.append(pPiece);
    // The piece is placed with the current grid values, so a griddata line must precede the piece
    // lines. With zero cell sizes every piece lands on the grid origin.
    pPiece->m_pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(pImage, getCellPosition(nColumn, nRow), PIECE_Z)));
    // An axis token other than "h" or "v" leaves the goal axis as it was. There is one goal axis,
    // so a later goal piece overrides an earlier one.
    if (pPiece->m_bGoal) {
        Orn::String sAxis = getString(lTokens, -1, true);
        if (sAxis == "h")
            m_nGoalAxis = AXIS_HORIZONTAL;
        else if (sAxis == "v")
            m_nGoalAxis = AXIS_VERTICAL;
    }
}

void PuzzleCVKlotski::wordBoardRect(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    int aEdges[4];
    for (int& nEdge : aEdges)
        nEdge = getIntInRange(lTokens, -1, -MAX_BOARD_PIXELS, MAX_BOARD_PIXELS);
    // The edges are read in the order left, top, right, bottom, relative to the background's
    // corner. The translation truncates the offset to whole pixels.
    m_rBoard = Rect(aEdges[0], aEdges[1], aEdges[2], aEdges[3], true);
    m_rBoard.translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y));
}

void PuzzleCVKlotski::wordGoalData(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_nGoalPos = getIntInRange(lTokens, -1, -MAX_BOARD_PIXELS, MAX_BOARD_PIXELS);
    m_nExitLength = getIntInRange(lTokens, -1, 0, MAX_BOARD_PIXELS);
    // Any nonzero value means the exit lies on the far side (right or bottom), and zero means the
    // near side.
    m_bGoalForward = getIntInRange(lTokens, -1, -MAX_BOARD_PIXELS, MAX_BOARD_PIXELS) != 0;
    m_nGoalMargin = getIntInRange(lTokens, -1, -MAX_BOARD_PIXELS, MAX_BOARD_PIXELS);
    // The span lies across the goal axis, so it moves with the other
    // coordinate of the offset.
    float fAcross = m_nGoalAxis == AXIS_HORIZONTAL ? m_offset.y : m_offset.x;
    int nFrom = getIntInRange(lTokens, -1, -MAX_BOARD_PIXELS, MAX_BOARD_PIXELS);
    int nTo = getIntInRange(lTokens, -1, -MAX_BOARD_PIXELS, MAX_BOARD_PIXELS);
    m_ptExitSpan = Point(static_cast<float>(nFrom) + fAcross, static_cast<float>(nTo) + fAcross);
}

// Exactly four unbounded integers are read per line. Repeated lines accumulate, and only
// clearPieces empties the lists.
void PuzzleCVKlotski::readPieceMods(Orn::List<Orn::String>& lTokens, Orn::List<int>& lMods)
{
    ORN_TRACE();
    for (int i = 0; i < 4; ++i)
        lMods.append(getInt(lTokens, -1));
}

void PuzzleCVKlotski::wordVerticalPieceMod(Orn::List<Orn::String>& lTokens)
{
    readPieceMods(lTokens, m_lVerticalPieceMods);
}

void PuzzleCVKlotski::wordHorizontalPieceMod(Orn::List<Orn::String>& lTokens)
{
    readPieceMods(lTokens, m_lHorizontalPieceMods);
}

void PuzzleCVKlotski::wordGridData(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The origin is offset-relative. Cell sizes are at least 1, but columns or rows may be 0,
    // which leaves getSnapPosition with no cell to snap to.
    m_ptGridOrigin = getPointInRange(lTokens, -1, -MAX_BOARD_PIXELS, MAX_BOARD_PIXELS) + m_offset;
    m_nCellWidth = getIntInRange(lTokens, -1, 1, MAX_CELL_PIXELS);
    m_nCellHeight = getIntInRange(lTokens, -1, 1, MAX_CELL_PIXELS);
    m_nGridColumns = getIntInRange(lTokens, -1, 0, MAX_GRID_CELLS);
    m_nGridRows = getIntInRange(lTokens, -1, 0, MAX_GRID_CELLS);
}

// --- Life and input ---

void PuzzleCVKlotski::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    getApp()->showCursor(true);
    PuzzleModeContext context;
    readPuzzleScript(&context);
    // The drag state is cleared after the script has run, so entry never starts mid-drag.
    m_bDragging = false;
    m_nDragAxis = AXIS_NONE;
}

// Only the piece records and the modifier lists are dropped here; sprites added with addSprite are
// not removed by this method. m_pDragged is nulled because it pointed into the deleted records.
void PuzzleCVKlotski::clearPieces()
{
    ORN_TRACE();
    for (KlotskiPiece* pPiece : m_lPieces)
        delete pPiece;
    m_lPieces.clear();
    m_pDragged = nullptr;
    m_lVerticalPieceMods.clear();
    m_lHorizontalPieceMods.clear();
}

bool PuzzleCVKlotski::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // The base mode gets the press first; when it handles it, no piece is picked up.
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    // Other buttons, presses during an ending and a second press mid-drag are still reported as
    // handled.
    if (nButton != MOUSE_LEFT || isEnding() || m_bDragging)
        return true;
    for (KlotskiPiece* pPiece : m_lPieces) {
        if (!pPiece->m_pSprite->hitTestBounds(x, y))
            continue;
        m_pDragged = pPiece;
        m_bDragging = true;
        m_ptDragStart = pPiece->m_pSprite->getPosition();
        // Grab is the press minus the piece position, and the move handler subtracts it so the
        // same point of the picture stays under the pointer. For example, a piece at (100, 50)
        // pressed at (130, 70) gives grab (30, 20), and the pointer at x 150 targets x 120.
        m_ptGrab = Point(static_cast<float>(x), static_cast<float>(y)) - m_ptDragStart;
        m_ptPress = Point(static_cast<float>(x), static_cast<float>(y));
        playSound("sfx_puzzle_piece_pickup", false, -1);
        break;
    }
    return true;
}

bool PuzzleCVKlotski::onMouseMove(int x, int y)
{
    ORN_TRACE();
    PuzzleMode::onMouseMove(x, y);
    if (!m_bDragging || !m_pDragged)
        return true;
    if (SpriteDragger::isReleaseMissed()) {
        onReleaseMissed();
        return true;
    }
    Orn::SmartPtr<Sprite> pSprite = m_pDragged->m_pSprite;
    Point pos = pSprite->getPosition();
    // The axis goes to the larger displacement from the press, with ties going horizontal. For
    // example, a press at (100, 100) and pointer at (104, 97) gives |4| ≥ |3|, so horizontal.
    if (m_nDragAxis == AXIS_NONE)
        m_nDragAxis = std::abs(static_cast<int>(m_ptPress.x) - x) >= std::abs(static_cast<int>(m_ptPress.y) - y)
            ? AXIS_HORIZONTAL
            : AXIS_VERTICAL;
    bool bHorizontal = m_nDragAxis == AXIS_HORIZONTAL;
    int nTargetX, nTargetY;
    bool bForward;
    if (bHorizontal) {
        nTargetX = x - static_cast<int>(m_ptGrab.x);
        nTargetY = static_cast<int>(pos.y);
        // Direction is judged against the piece's current position, not the press, so moving back
        // toward the press reverses which limit applies.
        bForward = static_cast<float>(nTargetX) > pos.x;
    } else {
        nTargetX = static_cast<int>(pos.x);
        nTargetY = y - static_cast<int>(m_ptGrab.y);
        bForward = static_cast<float>(nTargetY) > pos.y;
    }
    // The limit is walked from where the piece stands now, so a single fast move cannot jump over
    // another piece.
    int nLimit = getSlideLimit(bHorizontal, bForward, m_pDragged);
    int& nOnAxis = bHorizontal ? nTargetX : nTargetY;
    // Forward moves take the smaller value and backward moves the larger. For example, x 100 with
    // limit 130 turns a target of 160 into 130, and a backward target of 60 with limit 80 gives
    // 80.
    nOnAxis = bForward ? std::min(nOnAxis, nLimit) : std::max(nOnAxis, nLimit);
    // The slide sound starts only when the position really changes and is not restarted while it
    // plays.
    if (static_cast<float>(nTargetX) != pos.x || static_cast<float>(nTargetY) != pos.y) {
        if (!m_pSfxSlide->isPlaying())
            m_pSfxSlide->play();
    }
    pSprite->setPositionI(nTargetX, nTargetY);
    // Back near the press the axis is open again; once the pointer has left
    // that circle it stays for the rest of the drag.
    int dx = x - static_cast<int>(m_ptPress.x), dy = y - static_cast<int>(m_ptPress.y);
    // 64 is an 8-pixel radius. For example, (dx, dy) = (5, 6) gives 61, which reopens the axis,
    // while (6, 6) gives 72, which keeps it.
    if (dx * dx + dy * dy < AXIS_CHOICE_DISTANCE_SQUARED)
        m_nDragAxis = AXIS_NONE;
    return true;
}

bool PuzzleCVKlotski::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    if (nButton != MOUSE_LEFT || !m_bDragging)
        return true;
    releaseDragged();
    return true;
}

void PuzzleCVKlotski::releaseDragged()
{
    ORN_TRACE();
    // This must run before settleDragged, which nulls m_pDragged and would make isGoalReached
    // false. It also reads the unsnapped position past the goal.
    if (m_pDragged && m_pDragged->m_bGoal && isGoalReached())
        onCallback(CB_SOLVED, nullptr);
    settleDragged(true);
}

void PuzzleCVKlotski::onReleaseMissed()
{
    ORN_TRACE();
    PuzzleMode::onReleaseMissed();
    if (m_bDragging && m_pDragged)
        releaseDragged();
}

void PuzzleCVKlotski::settleDragged(bool bSnap)
{
    ORN_TRACE();
    // The drag fields are reset whether or not the piece snaps.
    if (bSnap && m_pDragged)
        m_pDragged->m_pSprite->setPosition(getSnapPosition(m_pDragged->m_pSprite));
    m_pDragged = nullptr;
    m_bDragging = false;
    m_nDragAxis = AXIS_NONE;
}

// --- Geometry ---

Point PuzzleCVKlotski::getCellPosition(int nColumn, int nRow) const
{
    // The grid origin is the centre of cell (0, 0); the piece corner is half a cell up-left of its
    // cell's centre. For example, origin (200, 100), cells 50×40, and cell (2, 1) give (200 + 100
    // − 25, 100 + 40 − 20) = (275, 120).
    Point p =
        m_ptGridOrigin + Point(static_cast<float>(nColumn * m_nCellWidth), static_cast<float>(nRow * m_nCellHeight));
    return p - Point(static_cast<float>(m_nCellWidth / 2), static_cast<float>(m_nCellHeight / 2));
}

Point PuzzleCVKlotski::getGridPoint(int nColumn, int nRow) const
{
    // Each coordinate is truncated toward zero to whole pixels before it is returned.
    return Point(static_cast<float>(static_cast<int>(m_ptGridOrigin.x + static_cast<float>(nColumn * m_nCellWidth))),
        static_cast<float>(static_cast<int>(m_ptGridOrigin.y + static_cast<float>(nRow * m_nCellHeight))));
}

Rect PuzzleCVKlotski::getCollisionRect(KlotskiPiece* pPiece)
{
    Rect r = pPiece->m_pSprite->getPhysicalBounds();
    return Rect(r.getLeft() + COLLISION_SHRINK, r.getTop() + COLLISION_SHRINK, r.getRight() - COLLISION_SHRINK,
        r.getBottom() - COLLISION_SHRINK);
}

bool PuzzleCVKlotski::isAlignedWithExit(KlotskiPiece* pPiece)
{
    // This uses the unshrunk picture at the piece's current position. For a horizontal axis with
    // span 140..240, a piece spanning rows 150..230 is aligned.
    Rect r = pPiece->m_pSprite->getPhysicalBounds();
    if (m_nGoalAxis == AXIS_HORIZONTAL)
        return m_ptExitSpan.x <= static_cast<float>(r.getTop()) && static_cast<float>(r.getBottom()) <= m_ptExitSpan.y;
    if (m_nGoalAxis == AXIS_VERTICAL)
        return m_ptExitSpan.x <= static_cast<float>(r.getLeft()) && static_cast<float>(r.getRight()) <= m_ptExitSpan.y;
    return false;
}

bool PuzzleCVKlotski::canPlace(KlotskiPiece* pPiece, int x, int y)
{
    Point pos = pPiece->m_pSprite->getPosition();
    Rect r = getCollisionRect(pPiece);
    // The collision rectangle is moved by the difference between the tested and current positions,
    // truncated to whole pixels.
    r.translate(static_cast<int>(static_cast<float>(x) - pos.x), static_cast<int>(static_cast<float>(y) - pos.y));
    Rect bounds = m_rBoard;
    // Alignment is tested where the piece stands, not at (x, y); a slide along the exit axis does
    // not change it.
    if (pPiece->m_bGoal && isAlignedWithExit(pPiece)) {
        // The board is lengthened on the exit side only. For example, a right edge of 600 with a
        // forward horizontal exit of length 120 becomes 720.
        int nLeft = bounds.getLeft(), nTop = bounds.getTop(), nRight = bounds.getRight(), nBottom = bounds.getBottom();
        if (m_nGoalAxis == AXIS_HORIZONTAL)
            (m_bGoalForward ? nRight : nLeft) += m_bGoalForward ? m_nExitLength : -m_nExitLength;
        else
            (m_bGoalForward ? nBottom : nTop) += m_bGoalForward ? m_nExitLength : -m_nExitLength;
        bounds = Rect(nLeft, nTop, nRight, nBottom);
    }
    // The comparisons are strict, so a rectangle touching the board edge still fits.
    if (r.getLeft() < bounds.getLeft() || r.getRight() > bounds.getRight() || r.getTop() < bounds.getTop()
        || r.getBottom() > bounds.getBottom())
        return false;
    for (KlotskiPiece* pOther : m_lPieces) {
        if (pOther != pPiece && r.intersects(getCollisionRect(pOther)))
            return false;
    }
    return true;
}

int PuzzleCVKlotski::getSlideLimit(bool bHorizontal, bool bForward, KlotskiPiece* pPiece)
{
    ORN_TRACE();
    int x = pPiece->m_pSprite->getX();
    int y = pPiece->m_pSprite->getY();
    int& nOnAxis = bHorizontal ? x : y;
    const int nStep = bForward ? 1 : -1;
    // A piece that already overlaps something gets its own coordinate as the limit and cannot move
    // either way.
    if (!canPlace(pPiece, x, y))
        return nOnAxis;
    // The board is bounded, so the walk ends at its edge at the latest.
    for (;;) {
        nOnAxis += nStep;
        if (!canPlace(pPiece, x, y))
            return nOnAxis - nStep;
    }
}

bool PuzzleCVKlotski::isGoalReached()
{
    if (!m_pDragged)
        return false;
    int nAt, nGoal;
    if (m_nGoalAxis == AXIS_HORIZONTAL) {
        nAt = m_pDragged->m_pSprite->getX();
        nGoal = m_nGoalPos + static_cast<int>(m_offset.x);
    } else if (m_nGoalAxis == AXIS_VERTICAL) {
        nAt = m_pDragged->m_pSprite->getY();
        nGoal = m_nGoalPos + static_cast<int>(m_offset.y);
    } else {
        return false;
    }
    // The goal position is offset-relative. For example, forward horizontal, goal 500, offset x 20
    // and margin 10 need x ≥ 530; backward, the same numbers need x ≤ 510.
    return m_bGoalForward ? nAt >= nGoal + m_nGoalMargin : nAt <= nGoal - m_nGoalMargin;
}

Point PuzzleCVKlotski::getSnapPosition(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    Rect b = pSprite->getBounds();
    Rect r(b.getLeft() - SNAP_GROW, b.getTop() - SNAP_GROW, b.getRight() + SNAP_GROW, b.getBottom() + SNAP_GROW);
    // The search is column by column, and the first grid point inside the grown picture wins, not
    // the nearest one.
    for (int nColumn = 0; nColumn < m_nGridColumns; ++nColumn) {
        for (int nRow = 0; nRow < m_nGridRows; ++nRow) {
            Point p = getGridPoint(nColumn, nRow);
            if (r.contains(static_cast<int>(p.x), static_cast<int>(p.y)))
                return getCellPosition(nColumn, nRow);
        }
    }
    // No grid point under the piece: the nearest cell where it fits, else
    // where its drag began (where it fitted).
    KlotskiPiece* pPiece = nullptr;
    // The sprite is matched to its record by identity; with no match the nearest-cell search is
    // skipped.
    for (KlotskiPiece* pCandidate : m_lPieces) {
        if (pCandidate->m_pSprite == pSprite)
            pPiece = pCandidate;
    }
    Point position = pSprite->getPosition();
    // Only the dragged piece falls back to its drag start; any other sprite keeps its current
    // position.
    Point best = pPiece == m_pDragged && m_pDragged ? m_ptDragStart : position;
    float fBest = -1.0f;
    for (int nColumn = 0; pPiece && nColumn < m_nGridColumns; ++nColumn) {
        for (int nRow = 0; nRow < m_nGridRows; ++nRow) {
            Point cell = getCellPosition(nColumn, nRow);
            Point d = cell - position;
            float fDistance = d.x * d.x + d.y * d.y;
            // A strictly smaller distance is needed to replace the best, so ties keep the earlier
            // cell in column-major order.
            if ((fBest < 0.0f || fDistance < fBest)
                && canPlace(pPiece, static_cast<int>(cell.x), static_cast<int>(cell.y))) {
                fBest = fDistance;
                best = cell;
            }
        }
    }
    return best;
}
