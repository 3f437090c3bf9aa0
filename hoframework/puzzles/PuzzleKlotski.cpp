// The sliding-blocks puzzle: its script words, the occupancy of the board,
// the axis-locked dragging one cell step at a time, snapping, locking on the
// goal and the solve test; and its registration under "Klotski".
#include "hoframework/puzzles/PuzzleKlotski.h"

#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <cmath>

namespace {

// Z-orders handed to makePieceSprite: 14 for each sprite made by wordPiece, 16 for each goal
// sprite made by wordGoalSprite.
enum { PIECE_Z = 14, GOAL_SPRITE_Z = 16 };

// Gives the drag direction in onMouseMove as -1, 0 or 1; a zero delta gives 0, so nSteps there is
// 0 and no step is tried.
int sign(float f) { return f > 0.0f ? 1 : (f < 0.0f ? -1 : 0); }

} // namespace

PuzzleKlotskiBoard::PuzzleKlotskiBoard() {}

PuzzleKlotskiBoard::~PuzzleKlotskiBoard() {}

// Flags 0 means no axis bit and not a target until wordPiece sets them; the cell stays (0, 0)
// unless a "Position" line follows.
PuzzleKlotskiPiece::PuzzleKlotskiPiece() : nFlags(0), nColumn(0), nRow(0), bLocked(false) {}

PuzzleKlotskiPiece::~PuzzleKlotskiPiece() {}

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleKlotski, PuzzleKlotskiContext> PuzzleKlotski::s_aWords[] = {
    { "board", 7, &PuzzleKlotski::wordBoard },
    { "row", 2, &PuzzleKlotski::wordRow },
    { "piece", 3, &PuzzleKlotski::wordPiece },
    { "position", 3, &PuzzleKlotski::wordPosition },
    { "goalsprite", 4, &PuzzleKlotski::wordGoalSprite },
    { "lockongoal", 2, &PuzzleKlotski::m_bLockOnGoal },
    { "sfxslide", 2, &PuzzleKlotski::m_pSlideSound },
    { "sfxselect", 2, &PuzzleKlotski::m_pSelectSound },
    { "sfxwrong", 2, &PuzzleKlotski::m_pWrongSound },
    { "sfxmatch", 2, &PuzzleKlotski::m_pMatchSound },
};

// All four sounds start as the shared empty sample, so the input code calls play and isPlaying on
// them without checking; the drag axis starts at -1 (undecided) and the board stays null until a
// "Board" line.
PuzzleKlotski::PuzzleKlotski(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bLockOnGoal(false),
      m_bDragging(false),
      m_pBoard(nullptr),
      m_nDragAxis(-1),
      m_pCurrentPiece(nullptr),
      m_pSlideSound(SoundSample::s_pEmptySample),
      m_pWrongSound(SoundSample::s_pEmptySample),
      m_pSelectSound(SoundSample::s_pEmptySample),
      // Silent until "SfxMatch": a piece that locks without one plays nothing.
      m_pMatchSound(SoundSample::s_pEmptySample)
{
}

PuzzleKlotski::~PuzzleKlotski()
{
    ORN_TRACE();
    // The pieces and the board are owned here; the context of each reading only points at them.
    m_lPieces.deleteAll();
    delete m_pBoard;
}

// --- Script words ---

bool PuzzleKlotski::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // Own words come first; only when runScriptWords matches none does the base get the line, so
    // the base never sees a matched word.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleKlotski::wordBoard(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The grid is read from the tokens after the word; the board's cells come later, one "Row"
    // line at a time.
    Orn::SmartPtr<Grid> pGrid = getGrid(lTokens, 1);
    PuzzleKlotskiBoard* pBoard = new PuzzleKlotskiBoard();
    pBoard->pGrid = pGrid;
    // A second board replaces the first, which nothing else holds.
    delete m_pBoard;
    m_pBoard = pBoard;
    // Later "Row" lines append to this board, unless a piece was already read.
    pContext->m_pBoard = pBoard;
}

void PuzzleKlotski::wordRow(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::List<int> lRow;
    // Every token after the word is read as an int, one per cell.
    for (int i = 1; i < lTokens.size(); ++i)
        lRow.append(getInt(lTokens, i));
    // Once any "Piece" line has been read, every later "Row" line goes to the most recent piece's
    // mask, never to the board.
    if (pContext->m_pPiece) {
        // A piece writes its cell values onto the board, where 2 is goal floor
        // that other pieces may enter.
        if (lRow.contains(PuzzleKlotskiBoard::CELL_GOAL))
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Piece cell value 2 in %s would read as goal floor under the piece; give its cells "
                                    "another non-zero value (4 for a key cell)",
                    getLocation().getBuffer())
                    .getBuffer());
        pContext->m_pPiece->lMask.append(lRow);
    } else if (pContext->m_pBoard) {
        // The board gets each row twice: lStaticCells keeps the script values and lOccupancy gets
        // the pieces written over it later in onEnter.
        pContext->m_pBoard->lStaticCells.append(lRow);
        pContext->m_pBoard->lOccupancy.append(lRow);
    }
}

Orn::SmartPtr<Sprite> PuzzleKlotski::makePieceSprite(const Orn::String& sImage, const Point& position, int nZOrder)
{
    ORN_TRACE();
    // Each sprite gets a clone of the loaded image rather than the image GameApp returns.
    Orn::SmartPtr<Image> pImage = GameApp::get()->getImage(sImage.getBuffer())->clone(false);
    Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, position, nZOrder));
    if (!m_clipRect.isEmpty())
        pSprite->setClipRect(m_clipRect);
    return pSprite;
}

void PuzzleKlotski::wordPiece(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The image name is read first, then the axis letter.
    Orn::String sImage = getString(lTokens, -1, false);
    Orn::String sAxis = getString(lTokens, -1, false);
    int nFlags;
    if (sAxis == "h")
        nFlags = PuzzleKlotskiPiece::AXIS_HORIZONTAL;
    else if (sAxis == "v")
        nFlags = PuzzleKlotskiPiece::AXIS_VERTICAL;
    else if (sAxis == "b")
        nFlags = PuzzleKlotskiPiece::AXIS_BOTH;
    else
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("Unknown type: %s\n", sAxis.getBuffer()).getBuffer());
    // Any fourth token makes the piece a target; its value is never read. Example: "Piece img h x"
    // has 4 tokens and sets TARGET.
    if (lTokens.size() > 3)
        nFlags |= PuzzleKlotskiPiece::TARGET;
    // Placed at (0, 0) for now; onEnter moves the sprite to its cell once the script is read.
    Orn::SmartPtr<Sprite> pSprite = makePieceSprite(sImage, Point(0.0f, 0.0f), PIECE_Z);
    PuzzleKlotskiPiece* pPiece = new PuzzleKlotskiPiece();
    pPiece->pSprite = pSprite;
    pPiece->nFlags = nFlags;
    // Defaults to the "Piece" line; a later "Position" line replaces it.
    pPiece->sPlaceLine = getLocation();
    m_lPieces.append(pPiece);
    // Following "Row", "Position" and "GoalSprite" lines act on this piece.
    pContext->m_pPiece = pPiece;
}

PuzzleKlotskiPiece* PuzzleKlotski::requirePiece(PuzzleKlotskiContext* pContext, const char* pszWord)
{
    ORN_TRACE();
    if (!pContext->m_pPiece)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("%s must follow a Piece in %s", pszWord, getLocation().getBuffer()).getBuffer());
    return pContext->m_pPiece;
}

void PuzzleKlotski::wordPosition(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    PuzzleKlotskiPiece* pPiece = requirePiece(pContext, "Position");
    // Column first, then row.
    pPiece->nColumn = getInt(lTokens, -1);
    pPiece->nRow = getInt(lTokens, -1);
    pPiece->sPlaceLine = getLocation();
}

void PuzzleKlotski::wordGoalSprite(PuzzleKlotskiContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    PuzzleKlotskiPiece* pPiece = requirePiece(pContext, "GoalSprite");
    Orn::String sImage = getString(lTokens, -1, false);
    Point position = getPoint(lTokens, -1);
    // Placed at the puzzle offset plus the script point, not on a cell; it joins the scene only
    // when the piece locks in dropPiece.
    pPiece->pGoalSprite = makePieceSprite(sImage, m_offset + position, GOAL_SPRITE_Z);
}

// --- Entering ---

void PuzzleKlotski::onEnter()
{
    ORN_TRACE();
    // The base enters first, then the script is read into a fresh context.
    PuzzleMode::onEnter();
    GameApp::get()->showCursor(true);
    PuzzleKlotskiContext context;
    readPuzzleScript(&context);
    // Drag state is reset on each entry so no drag carries over.
    m_bDragging = false;
    m_nDragAxis = -1;
    // Pieces without a board are reported through failMissingLine before the loop below reads
    // m_pBoard.
    if (!m_pBoard && !m_lPieces.isEmpty())
        failMissingLine("Board", "the pieces have no board to stand on");
    for (int i = 0; i < m_lPieces.size(); ++i) {
        PuzzleKlotskiPiece* pPiece = m_lPieces[i];
        // Every cell of the piece must start on the board; counted wide, as
        // a place far out would overflow when its mask is added.
        const Orn::List<Orn::List<int>>& lCells = m_pBoard->lStaticCells;
        // Mask cells of value 0 are skipped, so they may lie off the board. Example: mask row [0,
        // 3] at column -1 checks only the cell at column 0.
        for (int r = 0; r < pPiece->lMask.size(); ++r) {
            for (int c = 0; c < pPiece->lMask[r].size(); ++c) {
                long long nRow = static_cast<long long>(pPiece->nRow) + r;
                long long nColumn = static_cast<long long>(pPiece->nColumn) + c;
                if (pPiece->lMask[r][c] != 0
                    && (nRow < 0 || nColumn < 0 || nRow >= lCells.size()
                        || nColumn >= lCells[static_cast<int>(nRow)].size()))
                    ORN_THROW(Orn::FatalErrorException,
                        Orn::String::format("Piece %d at column %d, row %d in %s has a cell off the board", i + 1,
                            pPiece->nColumn, pPiece->nRow, pPiece->sPlaceLine.getBuffer())
                            .getBuffer());
            }
        }
        // Each piece is added to the scene, moved to its cell's corner and written into the
        // occupancy, in script order.
        addSprite(pPiece->pSprite);
        pPiece->pSprite->setPosition(cellPosition(pPiece->nColumn, pPiece->nRow));
        markPiece(pPiece);
    }
    // Runs only after every piece is laid out.
    checkSolvable();
}

void PuzzleKlotski::checkSolvable()
{
    ORN_TRACE();
    // Only a target's drop tests the solve; and pieces never share a cell,
    // so every key cell of the targets needs a goal floor cell of its own.
    if (m_lPieces.isEmpty())
        failMissingLine("Piece", "there is nothing to slide");
    int nTargets = 0;
    int nKeyCells = 0;
    // Only targets count; a key cell of a non-target piece adds nothing.
    for (PuzzleKlotskiPiece* pPiece : m_lPieces) {
        if (!pPiece->isTarget())
            continue;
        ++nTargets;
        for (const Orn::List<int>& lMaskRow : pPiece->lMask) {
            for (int nValue : lMaskRow)
                nKeyCells += nValue == PuzzleKlotskiPiece::MASK_KEY ? 1 : 0;
        }
    }
    if (nTargets == 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("No target 'Piece' (one with a fourth word) by the end of the script in %s: only a "
                                "target's drop can solve the puzzle",
                getEndLocation().getBuffer())
                .getBuffer());
    int nGoalCells = 0;
    for (const Orn::List<int>& lRow : m_pBoard->lStaticCells) {
        for (int nValue : lRow)
            nGoalCells += nValue == PuzzleKlotskiBoard::CELL_GOAL ? 1 : 0;
    }
    // Example: two targets with one key cell each (2) on a board with one goal floor cell (1) fail
    // here.
    if (nKeyCells > nGoalCells)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("The target pieces have %d key cells (4) and the board %d goal floor cells (2) by the "
                                "end of the script in %s: the key cells could never all lie on goal floor",
                nKeyCells, nGoalCells, getEndLocation().getBuffer())
                .getBuffer());
}

// --- The board ---

Point PuzzleKlotski::cellPosition(int nColumn, int nRow)
{
    // Example: offset (100, 50), origin (10, 20), cells 40 by 30: column 2, row 1 gives (190,
    // 100).
    Grid* pGrid = m_pBoard->pGrid.get();
    return m_offset + pGrid->ptOrigin
        + Point(static_cast<float>(nColumn) * pGrid->fCellWidth, static_cast<float>(nRow) * pGrid->fCellHeight);
}

void PuzzleKlotski::cellAt(const Point& position, int* pnColumn, int* pnRow)
{
    Grid* pGrid = m_pBoard->pGrid.get();
    // Undoes cellPosition: (190, 100) gives local (80, 30), column 2, row 1; (185, 100) gives
    // local x 75, and 75 / 40 = 1.875 rounds down to column 1.
    Point local = position - m_offset - pGrid->ptOrigin;
    // Rounded down: left of or above the origin is a negative cell, where a
    // piece whose mask starts empty may stand.
    *pnColumn = static_cast<int>(std::floor(local.x / pGrid->fCellWidth));
    *pnRow = static_cast<int>(std::floor(local.y / pGrid->fCellHeight));
}

// Indexes the occupancy without bounds checks, so it relies on every non-zero mask cell lying on
// the board at the piece's cell.
void PuzzleKlotski::markPiece(PuzzleKlotskiPiece* pPiece)
{
    ORN_TRACE();
    for (int r = 0; r < pPiece->lMask.size(); ++r) {
        const Orn::List<int>& lMaskRow = pPiece->lMask[r];
        for (int c = 0; c < lMaskRow.size(); ++c) {
            int nValue = lMaskRow[c];
            if (nValue != 0)
                m_pBoard->lOccupancy[pPiece->nRow + r][pPiece->nColumn + c] = nValue;
        }
    }
}

// Restores the static value rather than free floor, so goal floor (2) under a moved piece reads as
// goal floor again.
void PuzzleKlotski::unmarkPiece(PuzzleKlotskiPiece* pPiece)
{
    ORN_TRACE();
    for (int r = 0; r < pPiece->lMask.size(); ++r) {
        const Orn::List<int>& lMaskRow = pPiece->lMask[r];
        for (int c = 0; c < lMaskRow.size(); ++c) {
            if (lMaskRow[c] != 0) {
                int nRow = pPiece->nRow + r;
                int nColumn = pPiece->nColumn + c;
                m_pBoard->lOccupancy[nRow][nColumn] = m_pBoard->lStaticCells[nRow][nColumn];
            }
        }
    }
}

// A row shorter than others is checked against its own length.
int PuzzleKlotski::occupancyAt(int nColumn, int nRow)
{
    const Orn::List<Orn::List<int>>& lRows = m_pBoard->lOccupancy;
    if (nRow < 0 || nRow >= lRows.size() || nColumn < 0 || nColumn >= lRows[nRow].size())
        return PuzzleKlotskiBoard::CELL_WALL;
    return lRows[nRow][nColumn];
}

// The piece is lifted first so its own cells do not block it; the guard writes it back on every
// return or exception. The loop stops at the first mask cell that meets anything but 0 or 2, such
// as a wall or another piece's cell.
bool PuzzleKlotski::canPlace(PuzzleKlotskiPiece* pPiece, int nColumn, int nRow)
{
    ORN_TRACE();
    unmarkPiece(pPiece);
    // The board stays whole whatever the test meets.
    Orn::ScopeGuard remark([this, pPiece] { markPiece(pPiece); });
    bool bFits = true;
    for (int r = 0; r < pPiece->lMask.size() && bFits; ++r) {
        const Orn::List<int>& lMaskRow = pPiece->lMask[r];
        for (int c = 0; c < lMaskRow.size() && bFits; ++c) {
            if (lMaskRow[c] == 0)
                continue;
            int nCell = occupancyAt(nColumn + c, nRow + r);
            bFits = nCell == PuzzleKlotskiBoard::CELL_FREE || nCell == PuzzleKlotskiBoard::CELL_GOAL;
        }
    }
    return bFits;
}

// Compares only key cells (4) with the static cells, so other pieces on top do not matter and
// plain cells may stand anywhere; a target without key cells always counts as on its goal.
bool PuzzleKlotski::isOnGoal(PuzzleKlotskiPiece* pPiece)
{
    ORN_TRACE();
    for (int r = 0; r < pPiece->lMask.size(); ++r) {
        const Orn::List<int>& lMaskRow = pPiece->lMask[r];
        for (int c = 0; c < lMaskRow.size(); ++c) {
            if (lMaskRow[c] == PuzzleKlotskiPiece::MASK_KEY
                && m_pBoard->lStaticCells[pPiece->nRow + r][pPiece->nColumn + c] != PuzzleKlotskiBoard::CELL_GOAL)
                return false;
        }
    }
    return true;
}

// Stops at the first target off its goal.
bool PuzzleKlotski::allTargetsCovered()
{
    ORN_TRACE();
    for (PuzzleKlotskiPiece* pPiece : m_lPieces) {
        if (pPiece->isTarget() && !isOnGoal(pPiece))
            return false;
    }
    return true;
}

// Counts by the same test as allTargetsCovered, one per target.
int PuzzleKlotski::getPlacedCount()
{
    ORN_TRACE();
    int nCount = 0;
    for (PuzzleKlotskiPiece* pPiece : m_lPieces) {
        if (pPiece->isTarget() && isOnGoal(pPiece))
            ++nCount;
    }
    return nCount;
}

void PuzzleKlotski::snapPiece(PuzzleKlotskiPiece* pPiece, bool bNearest)
{
    ORN_TRACE();
    Grid* pGrid = m_pBoard->pGrid.get();
    Point position = pPiece->pSprite->getPosition();
    // Half a cell added before rounding down picks the nearest cell: with cells 40 wide, local x
    // 75 becomes 95 and 95 / 40 = 2.375 gives column 2 instead of 1.
    if (bNearest)
        position += Point(pGrid->fCellWidth / 2.0f, pGrid->fCellHeight / 2.0f);
    int nColumn, nRow;
    cellAt(position, &nColumn, &nRow);
    // The occupancy is rewritten only when the cell changes.
    if (nColumn != pPiece->nColumn || nRow != pPiece->nRow) {
        unmarkPiece(pPiece);
        pPiece->nColumn = nColumn;
        pPiece->nRow = nRow;
        markPiece(pPiece);
    }
    pPiece->pSprite->setPosition(cellPosition(nColumn, nRow));
    int nMouseX, nMouseY;
    GameApp::get()->getMousePosition(&nMouseX, &nMouseY);
    // Recomputed from the current mouse so the next move does not make the piece jump.
    m_grabOffset = Point(static_cast<float>(nMouseX), static_cast<float>(nMouseY)) - pPiece->pSprite->getPosition();
}

bool PuzzleKlotski::stepPiece(PuzzleKlotskiPiece* pPiece, int nStep, bool bHorizontal, const Point& target)
{
    ORN_TRACE();
    Grid* pGrid = m_pBoard->pGrid.get();
    Orn::SmartPtr<Sprite> pSprite = pPiece->pSprite;
    Point delta = target - pSprite->getPosition();
    // More than one cell away is cut to one cell toward the target. Example: cells 40 wide, sprite
    // at x 100, target x 190: delta 90 becomes 40 and the candidate is x 140. Off the drag axis
    // the delta is 0, as onMouseMove keeps that coordinate.
    if (std::fabs(delta.x) > pGrid->fCellWidth)
        delta.x = static_cast<float>(nStep) * pGrid->fCellWidth;
    if (std::fabs(delta.y) > pGrid->fCellHeight)
        delta.y = static_cast<float>(nStep) * pGrid->fCellHeight;
    Point candidate = pSprite->getPosition() + delta;
    int nColumn, nRow;
    cellAt(candidate, &nColumn, &nRow);

    // Sliding back inside the cell it holds needs no test; every other step
    // needs the next cell along the axis to be free.
    bool bSameCellOnAxis = bHorizontal ? nColumn == pPiece->nColumn : nRow == pPiece->nRow;
    // Cells round down, so a forward move of even one pixel already overlaps the next cell and is
    // always tested, while a backward move from a corner lands in the previous cell at once and is
    // tested too.
    bool bAllowed = nStep < 0 && bSameCellOnAxis;
    if (!bAllowed) {
        // The test is always one cell along the axis from the piece's current cell.
        bAllowed = bHorizontal ? canPlace(pPiece, pPiece->nColumn + nStep, pPiece->nRow)
                               : canPlace(pPiece, pPiece->nColumn, pPiece->nRow + nStep);
    }
    if (!bAllowed) {
        // Blocked: the wrong sound plays unless it already plays, the piece goes back to the
        // corner of the cell it lies in, and the axis is undecided again.
        if (!m_pWrongSound->isPlaying())
            m_pWrongSound->play();
        snapPiece(pPiece, false);
        m_nDragAxis = -1;
        return false;
    }

    pSprite->setPosition(candidate);
    if (nColumn == pPiece->nColumn && nRow == pPiece->nRow) {
        // Exactly on a cell: the axis may change from here.
        Point local = candidate - m_offset - pGrid->ptOrigin;
        int nCellWidth = static_cast<int>(pGrid->fCellWidth);
        int nCellHeight = static_cast<int>(pGrid->fCellHeight);
        // The int casts truncate: local x 80.5 gives 80, and 80 % 40 is 0, so it counts as a
        // corner. Clearing the axis there lets a "b" piece pick a new axis on its next move.
        if (nCellWidth > 0 && nCellHeight > 0 && static_cast<int>(local.x) % nCellWidth == 0
            && static_cast<int>(local.y) % nCellHeight == 0) {
            int nMouseX, nMouseY;
            GameApp::get()->getMousePosition(&nMouseX, &nMouseY);
            m_grabOffset = Point(static_cast<float>(nMouseX), static_cast<float>(nMouseY)) - candidate;
            m_nDragAxis = -1;
        }
    } else {
        // A new cell: the occupancy moves with the piece. A forward step snaps at once to the new
        // cell's corner; a backward step leaves the sprite inside the cell, e.g. from x 80 back 10
        // pixels to x 70, which is in column 1, 30 pixels past its corner.
        unmarkPiece(pPiece);
        pPiece->nColumn = nColumn;
        pPiece->nRow = nRow;
        markPiece(pPiece);
        if (nStep == 1) {
            snapPiece(pPiece, false);
            m_nDragAxis = -1;
        }
    }
    return true;
}

// --- Input ---

bool PuzzleKlotski::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // Every press is reported as handled, even the ignored ones: after a finish, another button or
    // a press during a drag.
    if (isFinished() || nButton != MOUSE_LEFT || m_bDragging)
        return true;
    // The first unlocked piece in script order whose sprite bounds hold the point is picked;
    // locked pieces are skipped.
    for (PuzzleKlotskiPiece* pPiece : m_lPieces) {
        if (pPiece->bLocked || !pPiece->pSprite->hitTestBounds(x, y))
            continue;
        Point press(static_cast<float>(x), static_cast<float>(y));
        m_bDragging = true;
        m_grabOffset = press - pPiece->pSprite->getPosition();
        // Kept so a "b" piece can choose its axis by how far the mouse has gone from here.
        m_pressPoint = press;
        m_pCurrentPiece = pPiece;
        m_pSelectSound->play();
        break;
    }
    return true;
}

bool PuzzleKlotski::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // Not handled when no piece is dragged, so the move goes on to others.
    if (!m_bDragging || isFinished() || !m_pCurrentPiece)
        return false;
    if (SpriteDragger::isReleaseMissed()) {
        onReleaseMissed();
        return true;
    }
    PuzzleKlotskiPiece* pPiece = m_pCurrentPiece;
    Grid* pGrid = m_pBoard->pGrid.get();
    if (m_nDragAxis == -1) {
        // For an "h" or "v" piece the axis is its own bit. For a "b" piece the larger distance
        // from the press wins: press (100, 100), mouse (103, 110) gives 10 down against 3 across,
        // so vertical; a tie gives horizontal.
        int nAxis = pPiece->nFlags & (PuzzleKlotskiPiece::AXIS_VERTICAL | PuzzleKlotskiPiece::AXIS_HORIZONTAL);
        if (pPiece->nFlags & PuzzleKlotskiPiece::AXIS_BOTH) {
            float fAcross = std::fabs(m_pressPoint.x - static_cast<float>(x));
            float fDown = std::fabs(m_pressPoint.y - static_cast<float>(y));
            nAxis = fDown > fAcross ? PuzzleKlotskiPiece::AXIS_VERTICAL : PuzzleKlotskiPiece::AXIS_HORIZONTAL;
        }
        m_nDragAxis = nAxis;
    }
    Point position = pPiece->pSprite->getPosition();
    Point target = position;
    bool bHorizontal;
    float fDelta, fCellSize;
    if (m_nDragAxis & PuzzleKlotskiPiece::AXIS_HORIZONTAL) {
        // Only the drag axis follows the mouse; the other coordinate stays the sprite's.
        target.x = static_cast<float>(x - static_cast<int>(m_grabOffset.x));
        bHorizontal = true;
        fDelta = target.x - position.x;
        fCellSize = pGrid->fCellWidth;
    } else if (m_nDragAxis & PuzzleKlotskiPiece::AXIS_VERTICAL) {
        target.y = static_cast<float>(y - static_cast<int>(m_grabOffset.y));
        bHorizontal = false;
        fDelta = target.y - position.y;
        fCellSize = pGrid->fCellHeight;
    } else {
        return true;
    }
    int nStep = sign(fDelta);
    // Cells crossed plus one: cells 40 wide and a delta of 90 give 2 + 1 = 3 steps; a delta of -10
    // gives 0 - 1 = -1, one step back.
    int nSteps = static_cast<int>(fDelta / fCellSize) + nStep;
    while (nSteps != 0) {
        Point before = pPiece->pSprite->getPosition();
        bool bStepped = stepPiece(pPiece, nStep, bHorizontal, target);
        // The slide sound plays only when this step moved the sprite and it is not already
        // playing.
        if (pPiece->pSprite->getPosition() != before && !m_pSlideSound->isPlaying())
            m_pSlideSound->play();
        if (!bStepped)
            break;
        // The loop ends when the count reaches 0 or a step is blocked.
        nSteps -= nStep;
    }
    return true;
}

bool PuzzleKlotski::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // A solved puzzle may be waiting for this release to go on.
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    if (isFinished() || nButton != MOUSE_LEFT || !m_bDragging || !m_pCurrentPiece)
        return true;
    // Reached only while a left-button drag of a piece is under way and the base did not take the
    // release.
    dropPiece();
    return true;
}

void PuzzleKlotski::onReleaseMissed()
{
    ORN_TRACE();
    // The base's handling comes first, then the dragged piece, if any, is dropped.
    PuzzleMode::onReleaseMissed();
    if (m_bDragging && m_pCurrentPiece)
        dropPiece();
}

void PuzzleKlotski::dropPiece()
{
    ORN_TRACE();
    PuzzleKlotskiPiece* pPiece = m_pCurrentPiece;
    // The drag state is cleared right after the snap, before any lock or solve test.
    snapPiece(pPiece, true);
    m_pCurrentPiece = nullptr;
    m_bDragging = false;
    m_nDragAxis = -1;
    if (pPiece->isTarget()) {
        // Locking needs "LockOnGoal"; a locked piece keeps its cells in the occupancy, so it still
        // blocks others after its sprite gives way to the goal sprite.
        if (!pPiece->bLocked && m_bLockOnGoal && isOnGoal(pPiece)) {
            pPiece->bLocked = true;
            m_pMatchSound->play();
            if (pPiece->pGoalSprite) {
                addSprite(pPiece->pGoalSprite);
                removeSprite(pPiece->pSprite);
            }
        }
        // Every target's drop tests the solve, whether or not the piece locked.
        if (allTargetsCovered())
            onCallback(CB_SOLVED, nullptr);
    }
}
