// The flower-bed puzzle: its script words, the board and its scatter, the
// clash test between neighbouring tiles, the pictures, and the swaps.
#include "corvane2/puzzles/PuzzleAdjacentSwap.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearPath.h"

#include <cstdio>

namespace {

// Where the board lies before the offset: a half-column is 40 pixels wide,
// a row 68 pixels high.
const float kHalfColumnWidth = 40.0f;
const float kRowHeight = 68.0f;
const float kBoardLeft = 122.0f;
const float kBoardTop = 113.0f;
// Each sprite's flight in a swap lasts this long. Releases stay blocked from the start of the swap
// until its end callback sets m_bReady again.
const float kSwapSeconds = 0.5f;
// Draws per position before the scatter keeps what it drew.
const int kMaxDraws = 1000;

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleAdjacentSwap> PuzzleAdjacentSwap::s_aWords[] = {
    { "hex", 2, &PuzzleAdjacentSwap::wordHex },
    { "board", 3, &PuzzleAdjacentSwap::wordBoard },
    { "lock", 3, &PuzzleAdjacentSwap::wordLock },
    { "sfxselect", 2, &PuzzleAdjacentSwap::m_pSfxSelect },
    { "sfxswap", 2, &PuzzleAdjacentSwap::m_pSfxSwap },
    { "sfxcorrect", 2, &PuzzleAdjacentSwap::m_pSfxCorrect },
};

// The sounds start as SoundSample::s_pEmptySample until a Sfx word replaces them.
// m_abPositionStart starts all false, so readPosition sees no earlier position.
PuzzleAdjacentSwap::PuzzleAdjacentSwap(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bReady(false),
      m_bCompareSpecies(false),
      m_pSfxSelect(SoundSample::s_pEmptySample),
      m_pSfxSwap(SoundSample::s_pEmptySample),
      m_pSfxCorrect(SoundSample::s_pEmptySample),
      m_abPositionStart {}
{
    ORN_TRACE();
}

PuzzleAdjacentSwap::~PuzzleAdjacentSwap() {}

// --- Script words ---

bool PuzzleAdjacentSwap::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // This puzzle's words are tried first, so one of them shadows a common word of the same name.
    // Only a line that none of them takes reaches the base.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleAdjacentSwap::readPosition(Orn::List<Orn::String>& lTokens, const char* pszWord, int* pnColumn, int* pnRow)
{
    // The column stops at COLUMNS - 2 (8), so the right half at column + 1 stays on the board.
    // Rows run 0 to 4.
    ORN_TRACE();
    // A tile takes the half-column given and the next.
    int nColumn = getIntInRange(lTokens, -1, 0, COLUMNS - 2);
    int nRow = getIntInRange(lTokens, -1, 0, ROWS - 1);
    // A position that starts on the right half of another would leave a
    // half of each tile without its sprite.
    for (int c = nColumn - 1; c <= nColumn + 1; c += 2) {
        // Only the starts one half-cell to either side are checked, with c kept inside 0 to 9, and
        // a start at the same column is not among them. Example: a Board line at column 3 row 1
        // marks [3][1], so a later Hex at column 2 row 1 finds c = 3 marked and throws.
        if (c >= 0 && c < COLUMNS && m_abPositionStart[c][nRow])
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("%s at column %d row %d overlaps the position at column %d in %s", pszWord, nColumn,
                    nRow, c, getLocation().getBuffer())
                    .getBuffer());
    }
    // Hex and Board share this table, so the rule holds across both words. Lock does not go
    // through here.
    m_abPositionStart[nColumn][nRow] = true;
    *pnColumn = nColumn;
    *pnRow = nRow;
}

void PuzzleAdjacentSwap::wordHex(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, false);
    // The name splits at each '_': "rose_red" gives species "rose" and variety "red". Parts after
    // the second stay only in sName.
    Orn::List<Orn::String> lParts = sName.split("_");
    if (lParts.size() < 2)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Hex '%s' in %s: a tile is named <species>_<variety>", sName.getBuffer(),
                getLocation().getBuffer())
                .getBuffer());
    // With the word and the name counted, three tokens mean a column alone. Two tokens put the
    // tile in the pool, and four or more place it.
    if (lTokens.size() == 3)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Hex '%s' in %s has a column but no row", sName.getBuffer(), getLocation().getBuffer())
                .getBuffer());
    Orn::SmartPtr<HalfHexagon> pTile(new HalfHexagon());
    pTile->bOccupied = true;
    pTile->sName = sName;
    pTile->sSpecies = lParts[0];
    pTile->sVariety = lParts[1];
    // onEnter turns on the species comparison only when this list ends with two entries or more.
    if (!m_lSpecies.contains(pTile->sSpecies))
        m_lSpecies.append(pTile->sSpecies);
    if (lTokens.size() > 3) {
        int nColumn = 0;
        int nRow = 0;
        // A placed tile goes straight onto the board with its name, so fillBoard's test for an
        // empty name skips its position.
        readPosition(lTokens, "Hex", &nColumn, &nRow);
        placeTile(pTile, nColumn, nRow);
    } else {
        m_lPool.append(pTile);
    }
}

void PuzzleAdjacentSwap::wordBoard(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    int nColumn = 0;
    int nRow = 0;
    readPosition(lTokens, "Board", &nColumn, &nRow);
    // Both halves become occupied but keep no name, which is how fillBoard and isCellCorrect tell
    // an unfilled position. Only the left half records the line, for fillPosition's error.
    m_lBoard[nColumn][nRow]->bOccupied = true;
    m_lBoard[nColumn][nRow]->sBoardLine = getLocation();
    m_lBoard[nColumn + 1][nRow]->bOccupied = true;
}

void PuzzleAdjacentSwap::wordLock(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Lock reads its position without readPosition, so it is neither checked for straddling nor
    // marked as a start. It flags the half-cell objects on the board at that moment; a later
    // placeTile there puts in new objects whose flag comes from the tile.
    int nColumn = getIntInRange(lTokens, -1, 0, COLUMNS - 2);
    int nRow = getIntInRange(lTokens, -1, 0, ROWS - 1);
    m_lBoard[nColumn][nRow]->bLocked = true;
    m_lBoard[nColumn + 1][nRow]->bLocked = true;
}

// --- The board ---

void PuzzleAdjacentSwap::initBoard()
{
    ORN_TRACE();
    // This runs before the script is read, since Board, Lock and placed Hex lines index m_lBoard
    // directly. Each half-cell starts unoccupied with no name.
    m_lBoard.clear();
    for (int c = 0; c < COLUMNS; ++c) {
        Orn::List<Orn::SmartPtr<HalfHexagon>> lColumn;
        for (int r = 0; r < ROWS; ++r)
            lColumn.append(Orn::SmartPtr<HalfHexagon>(new HalfHexagon()));
        m_lBoard.append(lColumn);
    }
}

Orn::SmartPtr<HalfHexagon> PuzzleAdjacentSwap::cellAt(int nColumn, int nRow) const
{
    // Columns are bounded by the board's actual size and rows by ROWS. Anything outside gives a
    // null pointer, which isCellCorrect and cellToScreen treat as no neighbour or no tile.
    if (nColumn < 0 || nColumn >= m_lBoard.size() || nRow < 0 || nRow >= ROWS)
        return Orn::SmartPtr<HalfHexagon>();
    return m_lBoard[nColumn][nRow];
}

void PuzzleAdjacentSwap::placeTile(Orn::SmartPtr<HalfHexagon> pTile, int nColumn, int nRow)
{
    ORN_TRACE();
    // The tile object itself becomes the left half (orientation 0). The right half is a fresh
    // object on each call, copying the tile's strings and lock flag but not its sprite. Each draw
    // in fillPosition therefore replaces both half-cells.
    m_lBoard[nColumn][nRow] = pTile;
    Orn::SmartPtr<HalfHexagon> pRight(new HalfHexagon());
    pRight->nOrientation = 1;
    pRight->bOccupied = true;
    pRight->bLocked = pTile->bLocked;
    pRight->sName = pTile->sName;
    pRight->sSpecies = pTile->sSpecies;
    pRight->sVariety = pTile->sVariety;
    m_lBoard[nColumn + 1][nRow] = pRight;
}

bool PuzzleAdjacentSwap::isCellCorrect(int nColumn, int nRow) const
{
    ORN_TRACE();
    // Example: the right half at (3, 1) looks at (4, 1), (3, 0) and (3, 2), never at its own left
    // half at (2, 1).
    Orn::SmartPtr<HalfHexagon> pCell = m_lBoard[nColumn][nRow];
    // Sideways (beyond the half's own edge), above, below.
    Point aNeighbours[3] = { Point(static_cast<float>(pCell->nOrientation != 0 ? nColumn + 1 : nColumn - 1),
                                 static_cast<float>(nRow)),
        Point(static_cast<float>(nColumn), static_cast<float>(nRow - 1)),
        Point(static_cast<float>(nColumn), static_cast<float>(nRow + 1)) };
    for (const Point& p : aNeighbours) {
        Orn::SmartPtr<HalfHexagon> pOther = cellAt(static_cast<int>(p.x), static_cast<int>(p.y));
        // Skipped: off the board, not part of the board, or a Board position not filled yet.
        // During the scatter, therefore, only neighbours already filled count.
        if (!pOther || !pOther->bOccupied || pOther->sName.isEmpty())
            continue;
        // Example: rose_red beside tulip_red clashes by variety. rose_red beside rose_white
        // clashes only when m_bCompareSpecies is set.
        if (pOther->sVariety == pCell->sVariety || (m_bCompareSpecies && pOther->sSpecies == pCell->sSpecies))
            return false;
    }
    return true;
}

bool PuzzleAdjacentSwap::isSolved() const
{
    ORN_TRACE();
    // Every half-cell of every column is tested, so both halves of each tile must pass.
    for (int c = 0; c < m_lBoard.size(); ++c) {
        for (int r = 0; r < ROWS; ++r) {
            if (!isCellCorrect(c, r))
                return false;
        }
    }
    return true;
}

template <typename F> void PuzzleAdjacentSwap::forEachPosition(F fVisit)
{
    ORN_TRACE();
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS;) {
            // An unoccupied half-cell advances one; an occupied one is taken as a position's left
            // half and skips two. This holds only because readPosition keeps positions from
            // straddling. Scanning row by row also fixes the order in which fillBoard fills.
            if (!m_lBoard[c][r]->bOccupied) {
                ++c;
                continue;
            }
            fVisit(c, r);
            c += 2;
        }
    }
}

void PuzzleAdjacentSwap::fillBoard()
{
    ORN_TRACE();
    forEachPosition([this](int c, int r) {
        // Only positions with no name yet, those made by Board lines, are filled. Tiles placed by
        // Hex lines keep their place.
        if (m_lBoard[c][r]->sName.isEmpty())
            fillPosition(c, r);
    });
}

void PuzzleAdjacentSwap::fillPosition(int nColumn, int nRow)
{
    ORN_TRACE();
    // Without a pool tile the position would show a tile of no name.
    if (m_lPool.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("The Board position at column %d row %d in %s has no pool tile to fill it; give as "
                                "many Hex lines without a position as Board lines",
                nColumn, nRow, m_lBoard[nColumn][nRow]->sBoardLine.getBuffer())
                .getBuffer());
    // Draw until the tile clashes with a neighbour already there, so the
    // board starts scrambled; a tile drawn and put back stays in the pool.
    int nLast = -1;
    // Only the left half is tested, against its left neighbour and the cells above and below its
    // column. If no draw clashes within kMaxDraws, the loop ends and the last draw stays. A
    // position with no filled neighbour runs all 1000 draws.
    for (int nDraws = 0; nDraws < kMaxDraws;) {
        nLast = m_random.range(0, m_lPool.size() - 1);
        placeTile(m_lPool[nLast], nColumn, nRow);
        ++nDraws;
        if (!isCellCorrect(nColumn, nRow))
            break;
    }
    // Only the tile kept leaves the pool. nLast still points at it because the pool did not change
    // during the draws.
    m_lPool.removeAt(nLast);
}

Point PuzzleAdjacentSwap::cellToScreen(int nColumn, int nRow) const
{
    Orn::SmartPtr<HalfHexagon> pCell = cellAt(nColumn, nRow);
    if (!pCell || !pCell->bOccupied)
        return Point(-1.0f, -1.0f);
    // A right half is drawn from its left half's column, so both halves give the same point.
    // Example: column 4 row 2 with offset (0, 0) gives x = 4 * 40 + 122 = 282 and y = 2 * 68 + 113
    // = 249, cut to whole pixels.
    int c = pCell->nOrientation != 0 ? nColumn - 1 : nColumn;
    return Point(
        static_cast<float>(static_cast<int>(static_cast<float>(c) * kHalfColumnWidth + kBoardLeft + m_offset.x)),
        static_cast<float>(static_cast<int>(static_cast<float>(nRow) * kRowHeight + kBoardTop + m_offset.y)));
}

Point PuzzleAdjacentSwap::screenToCell(const Point& p) const
{
    ORN_TRACE();
    // Columns ascend, so of the two halves sharing a sprite the left one is found first, and c + 1
    // is then its right half. The sprite's x is the tile's centre, since tile pictures are centred
    // on it.
    for (int c = 0; c < m_lBoard.size(); ++c) {
        for (int r = 0; r < ROWS; ++r) {
            Orn::SmartPtr<HalfHexagon> pCell = m_lBoard[c][r];
            if (!pCell->bOccupied || !pCell->pSprite || !pCell->pSprite->hitTestPixel(p, 0))
                continue;
            if (p.x > static_cast<float>(pCell->pSprite->getX()))
                return Point(static_cast<float>(c + 1), static_cast<float>(r));
            return Point(static_cast<float>(c), static_cast<float>(r));
        }
    }
    return Point(-1.0f, -1.0f);
}

// --- Pictures ---

void PuzzleAdjacentSwap::createTileSprites()
{
    ORN_TRACE();
    forEachPosition([this](int c, int r) {
        // One sprite per position, at its left half's screen point and shared by both halves. It
        // gets its picture from refreshTileImages.
        Orn::SmartPtr<Sprite> pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(cellToScreen(c, r), TILE_Z)));
        m_lBoard[c][r]->pSprite = pSprite;
        m_lBoard[c + 1][r]->pSprite = pSprite;
    });
}

Orn::SmartPtr<Image> PuzzleAdjacentSwap::tileImage(const Orn::String& sName, const char* pszKind)
{
    ORN_TRACE();
    // Cached by name and kind, so each call returns the same object; the identity test in
    // refreshTileImages relies on this.
    Orn::String sKey = sName + "_" + pszKind;
    if (m_hTileImages.hasKey(sKey))
        return m_hTileImages.get(sKey);
    Orn::SmartPtr<Image> pImage =
        getImage(Orn::String::format("c06_s01_flower_%s_%s", sName.getBuffer(), pszKind).getBuffer());
    // Tile pictures are drawn centred on the tile's position.
    if (pImage->getHotSpotX() == 0 && pImage->getHotSpotY() == 0) {
        // Only an image whose hot spot sits at (0, 0) is recentred, and on a clone rather than on
        // the object getImage returned.
        pImage = pImage->clone(false);
        pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    }
    m_hTileImages.set(sKey, pImage);
    return pImage;
}

void PuzzleAdjacentSwap::refreshTileImages()
{
    ORN_TRACE();
    bool bTurnedCorrect = false;
    forEachPosition([this, &bTurnedCorrect](int c, int r) {
        Orn::SmartPtr<HalfHexagon> pCell = m_lBoard[c][r];
        // A tile counts as correct only when both halves pass, since each half has its own
        // sideways neighbour.
        bool bCorrect = isCellCorrect(c, r) && isCellCorrect(c + 1, r);
        Orn::SmartPtr<Image> pImage = tileImage(pCell->sName, bCorrect ? "correct" : "incorrect");
        // This compares objects, so a sprite showing its incorrect or highlight picture counts as
        // turning correct here.
        if (bCorrect && pCell->pSprite->getImage() != pImage)
            bTurnedCorrect = true;
        pCell->pSprite->setImage(pImage);
    });
    if (bTurnedCorrect)
        m_pSfxCorrect->play();
}

// --- Play ---

void PuzzleAdjacentSwap::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    initBoard();
    m_bCompareSpecies = true;
    PuzzleModeContext context;
    readPuzzleScript(&context);
    // Example: tiles named only rose_* leave one species, so just varieties are compared. Adding a
    // tulip_* tile makes species compared too.
    m_bCompareSpecies = m_lSpecies.size() >= 2;
    // A developer's note on the console, not the log.
    std::printf("Compare species : %d\n", m_bCompareSpecies ? 1 : 0);
    std::fflush(stdout);
    // The fill needs the whole script read, the sprites need the filled positions, and the
    // pictures need the sprites. m_bReady is set last, so no release is taken before.
    fillBoard();
    createTileSprites();
    refreshTileImages();
    m_bReady = true;
}

bool PuzzleAdjacentSwap::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (!m_bReady || isFinished())
        return false;
    // A release that the base takes is not passed on to the board, and this method then reports it
    // as not taken.
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return false;
    Point cell = screenToCell(Point(static_cast<float>(x), static_cast<float>(y)));
    // screenToCell gives x = -1 beside every tile.
    bool bOnTile = cell.x >= 0.0f;
    Orn::SmartPtr<HalfHexagon> pCell =
        bOnTile ? cellAt(static_cast<int>(cell.x), static_cast<int>(cell.y)) : Orn::SmartPtr<HalfHexagon>();
    if (!m_pSelected) {
        if (bOnTile) {
            m_pSelected = pCell;
            m_pSelected->pSprite->setImage(tileImage(m_pSelected->sName, "highlight"));
            m_pSfxSelect->play();
        }
        return true;
    }
    // Equality is by object, so only the same half-cell deselects. Deselecting replaces the
    // highlight with the correct or incorrect picture.
    if (!bOnTile || pCell == m_pSelected) {
        m_pSelected.release();
        refreshTileImages();
        return true;
    }
    // Start the swap: each sprite flies to the other's place.
    m_pSfxSwap->play();
    // The board itself changes only in the end callback, after both flights.
    m_bReady = false;
    Orn::SmartPtr<Sprite> pFirst = m_pSelected->pSprite;
    Orn::SmartPtr<Sprite> pSecond = pCell->pSprite;
    Point a = pFirst->getPosition();
    Point b = pSecond->getPosition();
    pSecond->addController(new SCLinearPath(b, a, kSwapSeconds, SCLinearPath::ByDuration));
    pSecond->setImage(tileImage(pCell->sName, "highlight"));
    pFirst->addController(new SCLinearPath(a, b, kSwapSeconds, SCLinearPath::ByDuration));
    m_swap.ptSecond = cell;
    // ptSecond is the clicked half and ptFirst is where the selected object lies. tileHalves later
    // widens both to whole tiles.
    m_swap.ptFirst = cellOf(m_pSelected);
    // The end callback rides on the second sprite, which carries a path of the same length, and
    // hands back m_swap.
    pSecond->addController(new SCCallbackWhenDone(this, CB_SWAP_DONE, &m_swap));
    return true;
}

Point PuzzleAdjacentSwap::cellOf(const Orn::SmartPtr<HalfHexagon>& pHalf) const
{
    for (int c = 0; c < m_lBoard.size(); ++c) {
        for (int r = 0; r < ROWS; ++r) {
            if (m_lBoard[c][r] == pHalf)
                return Point(static_cast<float>(c), static_cast<float>(r));
        }
    }
    // This is reached only when the object sits on no cell, since every found cell returns.
    ORN_THROW(Orn::AssertFailException, "The selected tile is not on the board");
}

void PuzzleAdjacentSwap::tileHalves(const Point& cell, Point* pLeft, Point* pRight) const
{
    int c = static_cast<int>(cell.x);
    int r = static_cast<int>(cell.y);
    // Example: the right half at (5, 2) gives left (4, 2) and right (5, 2). A left half keeps its
    // column.
    if (m_lBoard[c][r]->nOrientation != 0)
        --c;
    *pLeft = Point(static_cast<float>(c), static_cast<float>(r));
    *pRight = Point(static_cast<float>(c + 1), static_cast<float>(r));
}

void PuzzleAdjacentSwap::swapTiles(const SwapInfo& swap)
{
    ORN_TRACE();
    Point firstLeft, firstRight, secondLeft, secondRight;
    tileHalves(swap.ptFirst, &firstLeft, &firstRight);
    tileHalves(swap.ptSecond, &secondLeft, &secondRight);
    // Swapping by reference inside m_lBoard moves the half-cell objects together with their
    // sprites, so each sprite's new board place matches where its flight ended.
    auto exchange = [this](const Point& a, const Point& b) {
        Orn::SmartPtr<HalfHexagon>& pA = m_lBoard[static_cast<int>(a.x)][static_cast<int>(a.y)];
        Orn::SmartPtr<HalfHexagon>& pB = m_lBoard[static_cast<int>(b.x)][static_cast<int>(b.y)];
        Orn::SmartPtr<HalfHexagon> pKeep = pA;
        pA = pB;
        pB = pKeep;
    };
    // Left goes with left and right with right, so each object keeps a place that matches its
    // orientation.
    exchange(firstLeft, secondLeft);
    exchange(firstRight, secondRight);
}

void PuzzleAdjacentSwap::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId != CB_SWAP_DONE) {
        PuzzleMode::onCallback(nId, pData);
        return;
    }
    ORN_ASSERT(pData == &m_swap);
    swapTiles(m_swap);
    // The selection is cleared before the refresh, so the highlighted sprite returns to its
    // correct or incorrect picture.
    m_pSelected.release();
    refreshTileImages();
    m_bReady = true;
    // The solved test runs after the swap and the refresh, so the last swap's pictures are already
    // shown when CB_SOLVED is raised.
    if (isSolved())
        onCallback(CB_SOLVED, nullptr);
}
