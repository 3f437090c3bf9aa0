// The grid-rotate puzzle: its script words, the random layout, turning
// tiles under the mouse and locking the lines that stand right.
#include "hoframework/puzzles/PuzzleGridRotate.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace {

// The z-order of every tile sprite; each is made at this depth in wordItem and never moved off it
// in this file.
enum { Z_TILE = 10 };

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleGridRotate> PuzzleGridRotate::s_aWords[] = {
    { "item", 3, &PuzzleGridRotate::wordItem },
    { "grid", 7, &PuzzleGridRotate::wordGrid },
    { "hexgrid", 10, &PuzzleGridRotate::wordHexGrid },
    { "sfxselect", 2, &PuzzleGridRotate::m_pSelectSound },
    { "sfxcorrect", 2, &PuzzleGridRotate::m_pCorrectSound },
    { "lockitems", 2, &PuzzleGridRotate::m_bLockItems },
};

// Both sounds start as the shared empty sample, so the play calls in onMouseUp and
// lockCompletedLines have an object to call when the script names no SfxSelect or SfxCorrect;
// LockItems is on unless the script turns it off.
PuzzleGridRotate::PuzzleGridRotate(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bLockItems(true),
      m_pHexGrid(nullptr),
      m_pSelectSound(SoundSample::s_pEmptySample),
      m_pCorrectSound(SoundSample::s_pEmptySample),
      m_nPlacedTiles(0),
      m_bSolveReported(false)
{
    ORN_TRACE();
}

PuzzleGridRotate::~PuzzleGridRotate()
{
    ORN_TRACE();
    // The tiles are raw pointers and are deleted here; the square grid is a smart pointer and
    // releases itself.
    m_lTiles.deleteAll();
    delete m_pHexGrid;
}

// --- Script words ---

bool PuzzleGridRotate::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // Own words are tried first, so a word this class knows never reaches PuzzleMode.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleGridRotate::wordItem(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The tile is appended before its pictures are read, so a bad picture still leaves it owned by
    // m_lTiles.
    PuzzleGridItem* pTile = new PuzzleGridItem();
    m_lTiles.append(pTile);
    // Private copies: centring the hot spot must not move the cached
    // picture under other users.
    pTile->pCorrectImage = getImage(lTokens, -1)->clone(false);
    pTile->pCorrectImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    pTile->pNormalImage = getImage(lTokens, -1)->clone(false);
    pTile->pNormalImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    pTile->pSprite = new Sprite(pTile->pNormalImage, 0, 0, Z_TILE);
    // Token 0 is the word and tokens 1 and 2 the two pictures, so a flag is the fourth token; any
    // other fourth token is taken as no flag.
    if (lTokens.size() > 3) {
        if (lTokens[3] == "half")
            pTile->bHalf = true;
        else if (lTokens[3] == "fake")
            pTile->bFake = true;
    }
}

void PuzzleGridRotate::refuseSecondGrid(const char* pszWord)
{
    ORN_TRACE();
    // With two grids the tiles would be laid out by one and turned and
    // locked by the other.
    if (m_pGrid || m_pHexGrid)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("%s in %s: the puzzle already has a grid from %s; give one Grid or HexGrid", pszWord,
                getLocation().getBuffer(), m_sGridLocation.getBuffer())
                .getBuffer());
}

void PuzzleGridRotate::wordGrid(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Checked before anything is read, so the grid already held stays as it was.
    refuseSecondGrid("Grid");
    Orn::SmartPtr<Grid> pGrid(new Grid());
    pGrid->nColumns = getInt(lTokens, -1);
    pGrid->nRows = getInt(lTokens, -1);
    pGrid->fCellWidth = getFloat(lTokens, -1);
    pGrid->fCellHeight = getFloat(lTokens, -1);
    pGrid->ptOrigin = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // Seven tokens are the word and six values (columns, rows, width, height, x, y); nine add the
    // optional second point.
    if (lTokens.size() >= 9)
        pGrid->ptExtra = getPoint(lTokens, -1);
    refuseWideGrid("Grid", pGrid->nColumns, pGrid->nRows, pGrid->fCellWidth, pGrid->fCellHeight);
    // Stored only after refuseWideGrid passes; when it throws, the smart pointer frees the new
    // grid.
    m_pGrid = pGrid;
    m_sGridLocation = getLocation();
}

void PuzzleGridRotate::wordHexGrid(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    refuseSecondGrid("HexGrid");
    HexGrid* pGrid = new HexGrid();
    // Stored before any value is read, so a throw from a getter or refuseWideGrid leaves the grid
    // owned and freed by the destructor or the next onEnter.
    m_pHexGrid = pGrid;
    m_sGridLocation = getLocation();
    pGrid->nEvenColumns = getInt(lTokens, -1);
    pGrid->nOddColumns = getInt(lTokens, -1);
    pGrid->nRows = getInt(lTokens, -1);
    pGrid->fCellWidth = getFloat(lTokens, -1);
    pGrid->fCellHeight = getFloat(lTokens, -1);
    pGrid->ptOrigin = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    pGrid->nEvenShift = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    pGrid->nOddShift = getIntInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // Ten tokens are the word and nine values; twelve add the optional second point.
    if (lTokens.size() >= 12)
        pGrid->ptExtra = getPoint(lTokens, -1);
    // The longer of the two row lengths bounds the width.
    refuseWideGrid("HexGrid", std::max(pGrid->nEvenColumns, pGrid->nOddColumns), pGrid->nRows, pGrid->fCellWidth,
        pGrid->fCellHeight);
}

void PuzzleGridRotate::refuseWideGrid(const char* pszWord, int nColumns, int nRows, float fCellWidth, float fCellHeight)
{
    ORN_TRACE();
    // The spread is the distance from the first tile position to the last: 5 columns 100 pixels
    // apart give 400; one or fewer columns give 0, and fabs lets negative cell sizes be checked
    // too.
    double fWidth = std::fabs(static_cast<double>(fCellWidth)) * std::max(0.0, static_cast<double>(nColumns) - 1.0);
    double fHeight = std::fabs(static_cast<double>(fCellHeight)) * std::max(0.0, static_cast<double>(nRows) - 1.0);
    const double fMax = SCRIPT_MAX_PIXELS;
    // Written as a negation so a NaN spread, which fails both comparisons, is refused as well.
    if (!(fWidth <= fMax && fHeight <= fMax))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("%s of %d x %d cells %g x %g pixels reaches past %d pixels in %s", pszWord, nColumns,
                nRows, static_cast<double>(fCellWidth), static_cast<double>(fCellHeight),
                static_cast<int>(SCRIPT_MAX_PIXELS), getLocation().getBuffer())
                .getBuffer());
}

// --- Layout ---

int PuzzleGridRotate::hexRowLength(int nRow) const
{
    // Rows 0, 2, 4 are even rows; a negative column count reads as an empty row.
    int nLength = nRow % 2 == 0 ? m_pHexGrid->nEvenColumns : m_pHexGrid->nOddColumns;
    return nLength > 0 ? nLength : 0;
}

long long PuzzleGridRotate::countCells() const
{
    ORN_TRACE();
    // A square grid is used whenever one is present.
    if (m_pGrid) {
        if (m_pGrid->nColumns <= 0 || m_pGrid->nRows <= 0)
            return 0;
        return static_cast<long long>(m_pGrid->nColumns) * m_pGrid->nRows;
    }
    if (m_pHexGrid && m_pHexGrid->nRows > 0) {
        // Even rows are the rounded-up half: 5 rows with 4 even and 3 odd columns give 3 x 4 + 2 x
        // 3 = 18 cells; long long keeps the products from overflowing int.
        long long nEvenRows = (static_cast<long long>(m_pHexGrid->nRows) + 1) / 2;
        long long nOddRows = m_pHexGrid->nRows / 2;
        return nEvenRows * hexRowLength(0) + nOddRows * hexRowLength(1);
    }
    return 0;
}

void PuzzleGridRotate::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // Dropping the grids of the last entry lets the script's grid line pass refuseSecondGrid
    // again.
    m_pGrid.release();
    delete m_pHexGrid;
    m_pHexGrid = nullptr;
    PuzzleModeContext context;
    readPuzzleScript(&context);

    long long nCells = countCells();
    // More Item lines than cells is allowed: the extra tiles are never laid out, clicked or
    // locked.
    if (nCells > m_lTiles.size())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("The grid of %s has %lld cells but the script gives only %d Item lines",
                m_sGridLocation.getBuffer(), nCells, m_lTiles.size())
                .getBuffer());
    // The cast cannot lose value, as nCells is at most the int size of the list.
    m_nPlacedTiles = static_cast<int>(nCells);

    Orn::Random random;
    int nTile = 0;
    if (m_pGrid) {
        // Tiles are taken in script order, row by row; the cell count equals m_nPlacedTiles, so
        // the inner loop never runs past the list.
        for (int r = 0; r < m_pGrid->nRows && nTile < m_nPlacedTiles; ++r) {
            for (int c = 0; c < m_pGrid->nColumns; ++c) {
                PuzzleGridItem* pTile = m_lTiles[nTile++];
                addSprite(pTile->pSprite);
                // A quarter turn at random: a tile may start upright.
                pTile->pSprite->setRotation(90.0f * static_cast<float>(random.range(0, 3)));
                // Cell origin plus column and row steps: origin (100, 50), cells 64 x 64, column
                // 2, row 1 give (228, 114) before the screen offset.
                pTile->pSprite->setPosition(m_offset + m_pGrid->ptOrigin
                    + Point(m_pGrid->fCellWidth * static_cast<float>(c), m_pGrid->fCellHeight * static_cast<float>(r)));
            }
        }
    } else if (m_pHexGrid) {
        for (int r = 0; r < m_pHexGrid->nRows && nTile < m_nPlacedTiles; ++r) {
            int nShift = r % 2 == 0 ? m_pHexGrid->nEvenShift : m_pHexGrid->nOddShift;
            for (int c = 0; c < hexRowLength(r); ++c) {
                PuzzleGridItem* pTile = m_lTiles[nTile++];
                addSprite(pTile->pSprite);
                // Never upright at the start.
                pTile->pSprite->setRotation(60.0f * static_cast<float>(random.range(1, 5)));
                // Each row is moved sideways by its parity's shift, which is what staggers the hex
                // rows.
                pTile->pSprite->setPosition(m_offset + m_pHexGrid->ptOrigin
                    + Point(m_pHexGrid->fCellWidth * static_cast<float>(c) + static_cast<float>(nShift),
                        m_pHexGrid->fCellHeight * static_cast<float>(r)));
            }
        }
    }
}

// --- Turning ---

bool PuzzleGridRotate::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // PuzzleMode sees the release first; when it takes it, no tile turns.
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    // A solved puzzle is on its way to its end: turning a tile now would
    // only undo what the player sees solved.
    if (isFinished() || m_bSolveReported)
        return true;
    Point p(static_cast<float>(x), static_cast<float>(y));
    // Only the laid-out tiles are hit-tested, in script order; the break turns just the first tile
    // under the point even where tiles overlap.
    for (int i = 0; i < m_nPlacedTiles; ++i) {
        PuzzleGridItem* pTile = m_lTiles[i];
        // Without LockItems a tile in a locked line still turns, since bMovable is only tested
        // with LockItems on.
        if (pTile->bFake || (m_bLockItems && !pTile->bMovable) || !pTile->pSprite->hitTest(p))
            continue;
        float fStep = m_pHexGrid ? 60.0f : 90.0f;
        // The right button and the wheel turned up turn the tile back.
        if (nButton == MOUSE_RIGHT || nButton == MOUSE_WHEEL_UP)
            fStep = -fStep;
        // The angle is never wrapped: 270 + 90 gives 360 and 0 - 90 gives -90; isUpright takes the
        // remainder, so both 360 and -360 count as upright.
        pTile->pSprite->setRotation(pTile->pSprite->getRotation() + fStep);
        m_pSelectSound->play();
        // Every turn re-checks all lines, so one click can lock a row and a column together.
        lockCompletedLines();
        break;
    }
    return true;
}

bool PuzzleGridRotate::isUpright(PuzzleGridItem* pTile, int nPeriod)
{
    // The angle is truncated to whole degrees before the remainder; in C++ -180 % 180 is 0, so
    // negative multiples count too.
    return static_cast<int>(pTile->pSprite->getRotation()) % nPeriod == 0;
}

// The half flag counts only on a square grid; a hex tile always needs a full turn.
int PuzzleGridRotate::periodOf(PuzzleGridItem* pTile) const { return pTile->bHalf && !m_pHexGrid ? 180 : 360; }

// Two passes: the first returns at the first real tile not upright, so a line locks whole or not
// at all; fakes are skipped in the check but still marked unmovable.
bool PuzzleGridRotate::lockLine(int nFirst, int nCount, int nStep, bool bHex)
{
    ORN_TRACE();
    for (int i = 0; i < nCount; ++i) {
        // Rows step 1 and columns step the column count: with 4 columns, column 2 is tiles 2, 6
        // and 10.
        PuzzleGridItem* pTile = m_lTiles[nFirst + i * nStep];
        if (!pTile->bFake && !isUpright(pTile, bHex ? 360 : periodOf(pTile)))
            return false;
    }
    bool bNewlyLocked = false;
    for (int i = 0; i < nCount; ++i) {
        PuzzleGridItem* pTile = m_lTiles[nFirst + i * nStep];
        if (pTile->bMovable && !pTile->bFake)
            bNewlyLocked = true;
        pTile->bMovable = false;
        if (!pTile->bFake)
            pTile->pSprite->setImage(pTile->pCorrectImage);
    }
    return bNewlyLocked;
}

void PuzzleGridRotate::lockCompletedLines()
{
    ORN_TRACE();
    bool bNewlyLocked = false;
    // Lines hold only laid-out tiles; a grid of no cells has nothing to lock.
    if (m_nPlacedTiles > 0 && m_pHexGrid) {
        // Hex lines are rows only; nFirst walks the tiles in the order onEnter laid them out.
        int nFirst = 0;
        for (int r = 0; r < m_pHexGrid->nRows && nFirst < m_nPlacedTiles; ++r) {
            int nLength = hexRowLength(r);
            if (nLength > 0 && lockLine(nFirst, nLength, 1, true))
                bNewlyLocked = true;
            nFirst += nLength;
        }
    } else if (m_nPlacedTiles > 0 && m_pGrid) {
        int nColumns = m_pGrid->nColumns;
        // Rows, then columns: a tile locks when either its row or its column stands right.
        for (int r = 0; r < m_pGrid->nRows; ++r) {
            if (lockLine(r * nColumns, nColumns, 1, false))
                bNewlyLocked = true;
        }
        for (int c = 0; c < nColumns; ++c) {
            if (lockLine(c, m_pGrid->nRows, nColumns, false))
                bNewlyLocked = true;
        }
    }
    // One sound per click, however many lines locked.
    if (bNewlyLocked)
        m_pCorrectSound->play();
    // Reported once; PuzzleMode would ignore a second report anyway.
    if (!m_bSolveReported && isSolved()) {
        m_bSolveReported = true;
        onCallback(CB_SOLVED, nullptr);
    }
}

bool PuzzleGridRotate::isSolved()
{
    ORN_TRACE();
    // Fakes are skipped; with LockItems a tile counts once it is locked, without it the angle
    // alone decides.
    for (PuzzleGridItem* pTile : m_lTiles) {
        if (pTile->bFake)
            continue;
        if (m_bLockItems ? pTile->bMovable : !isUpright(pTile, pTile->bHalf ? 180 : 360))
            return false;
    }
    return true;
}
