// The dice sudoku: its word table, the tray and the fixed dice, the drops
// onto the board, the warning faces and the solve.
#include "corvane2/puzzles/PuzzleDiceSudoku.h"

#include "corvane2/common/LayoutPoints.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"

#include <bitset>

namespace {

constexpr int kSide = PuzzleDiceSudoku::SIZE;

// A board as its values: bit v of a row's (column's) mask is set when value
// v stands in it.
struct DiceBoard {
    unsigned anRowTaken[kSide] = {};
    unsigned anColumnTaken[kSide] = {};
    bool abFilled[kSide][kSide] = {};
};

// Whether the empty cells can be filled without a value twice in a row or
// column: the cell with the fewest values left goes first, and an empty
// cell with none left ends the try. A board of 36 cells is searched whole;
// the board comes back as it was.
bool fillBoard(DiceBoard& board)
{
    ORN_TRACE();
    // Bits 1 to kSide set and bit 0 clear, so value v is bit v; with a side of 6 this is (127 &
    // ~1) = 126, bits 1 to 6.
    const unsigned nAllValues = ((1u << (kSide + 1)) - 1) & ~1u;
    int nBestColumn = -1, nBestRow = -1;
    // Starts above any possible count, so the first empty cell always becomes the best.
    size_t nBestCount = kSide + 1;
    unsigned nBestFree = 0;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            // abFilled is indexed column first, like the grid, while the masks are indexed by row
            // or by column alone.
            if (board.abFilled[c][r])
                continue;
            // A value is free when neither the cell's row nor its column has it; for example, with
            // 1 and 3 in the row and 2 in the column, the free values are 4, 5 and 6.
            const unsigned nFree = nAllValues & ~(board.anRowTaken[r] | board.anColumnTaken[c]);
            const size_t nCount = std::bitset<kSide + 1>(nFree).count();
            // An empty cell with no value left makes this whole board a dead end, so the scan
            // stops here without trying any other cell.
            if (nCount == 0)
                return false;
            // Strict less keeps the earliest cell in column-then-row order when counts tie.
            if (nCount < nBestCount) {
                nBestColumn = c;
                nBestRow = r;
                nBestCount = nCount;
                nBestFree = nFree;
            }
        }
    }
    // No empty cell was found, so every cell is filled and the board is complete.
    if (nBestColumn < 0)
        return true;
    bool bDone = false;
    // Marked before recursing so the deeper scan skips this cell; it is cleared again at the end
    // so the caller's board is unchanged.
    board.abFilled[nBestColumn][nBestRow] = true;
    // Free values are tried from 1 upward, and the loop stops at the first one that lets the rest
    // be filled.
    for (int v = 1; v <= kSide && !bDone; ++v) {
        const unsigned nBit = 1u << v;
        if (!(nBestFree & nBit))
            continue;
        board.anRowTaken[nBestRow] |= nBit;
        board.anColumnTaken[nBestColumn] |= nBit;
        bDone = fillBoard(board);
        // The value is taken back even after a success, so the board returns exactly as it came in
        // either way.
        board.anRowTaken[nBestRow] &= ~nBit;
        board.anColumnTaken[nBestColumn] &= ~nBit;
    }
    board.abFilled[nBestColumn][nBestRow] = false;
    return bDone;
}

} // namespace

// A new die starts in the tray: neither placed nor fixed, with its face value kept for the clash
// checks.
SudokuPiece::SudokuPiece(Orn::SmartPtr<Sprite> pSprite, int nDragZOrder, int nValue)
    : Draggable(pSprite, nDragZOrder, false),
      m_bPlaced(false),
      m_nValue(nValue),
      m_bFixed(false)
{
}

SudokuPiece::~SudokuPiece() {}

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleDiceSudoku> PuzzleDiceSudoku::s_aWords[] = {
    { "validareabackground", 1, &PuzzleDiceSudoku::wordValidAreaBackground },
    { "place", 4, &PuzzleDiceSudoku::wordPlace },
    { "sfxselect", 2, &PuzzleDiceSudoku::m_pSfxSelect },
    { "sfxsnap", 2, &PuzzleDiceSudoku::m_pSfxSnap },
};

// The sounds start as the empty sample, so the play() calls in onMouseDown and onDrop have
// something to call even when the script has no SfxSelect or SfxSnap line.
PuzzleDiceSudoku::PuzzleDiceSudoku(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_pSfxSelect(SoundSample::s_pEmptySample),
      m_pSfxSnap(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleDiceSudoku::~PuzzleDiceSudoku() {}

bool PuzzleDiceSudoku::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried first; a line none of them matches goes to the base's
    // words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleDiceSudoku::wordPlace(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The tokens are read in order: column, row, then a value from 1 to SIZE.
    int nColumn = getIntInRange(lTokens, -1, 0, SIZE - 1);
    int nRow = getIntInRange(lTokens, -1, 0, SIZE - 1);
    int nValue = getIntInRange(lTokens, -1, 1, SIZE);
    // A cell holds one die, and a fixed die never moves: two of a value in
    // a row or a column would keep the board in conflict for good. (So no
    // value is fixed more than six times, once a row: the tray's six dice
    // of each always stand for them.)
    for (int i = 0; i < m_lPlaceValues.size(); ++i) {
        // Earlier places are kept as float points, so they are cast back to whole cell numbers for
        // comparing.
        const int nOtherColumn = static_cast<int>(m_lPlacePoints[i].x);
        const int nOtherRow = static_cast<int>(m_lPlacePoints[i].y);
        if (nOtherColumn == nColumn && nOtherRow == nRow)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Place on cell (%d, %d) a second time in %s", nColumn, nRow,
                    getLocation().getBuffer())
                    .getBuffer());
        // The same value again in a shared row or column is rejected; the same value elsewhere is
        // allowed.
        if (m_lPlaceValues[i] == nValue && (nOtherColumn == nColumn || nOtherRow == nRow))
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Place of value %d on cell (%d, %d) in %s repeats the %d fixed on cell (%d, %d) in "
                                    "its %s: the board could never be solved",
                    nValue, nColumn, nRow, getLocation().getBuffer(), nValue, nOtherColumn, nOtherRow,
                    nOtherRow == nRow ? "row" : "column")
                    .getBuffer());
    }
    // Only a drop tests the solve, and with every cell fixed every die is:
    // there would be none to drop, and the board could never be solved.
    if (m_lPlaceValues.size() + 1 == SIZE * SIZE)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Place on cell (%d, %d) in %s fixes the last empty cell: with every die fixed none is "
                                "left to drop, and only a drop solves the board",
                nColumn, nRow, getLocation().getBuffer())
                .getBuffer());
    // Points and values are parallel lists: entry i of each describes the same fixed die.
    m_lPlacePoints.append(Point(static_cast<float>(nColumn), static_cast<float>(nRow)));
    m_lPlaceValues.append(nValue);
}

// --- Entry ---

void PuzzleDiceSudoku::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PuzzleModeContext context;
    // canComplete is checked only after the whole script is read, because it needs every Place
    // line at once.
    readPuzzleScript(&context);
    if (!canComplete())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("No board that keeps the dice of the Place lines lets every value stand once in each "
                                "row and column, by the end of the script in %s: it could never be solved",
                getEndLocation().getBuffer())
                .getBuffer());
    // The grid is indexed [column][row]; every entry starts null, which placeDie asserts before it
    // puts a die in a cell.
    for (int i = 0; i < SIZE; ++i) {
        m_lGrid.append(Orn::List<Orn::SmartPtr<SudokuPiece>>());
        for (int j = 0; j < SIZE; ++j)
            m_lGrid[i].append(Orn::SmartPtr<SudokuPiece>());
    }
    // About half the dice lie mirrored, differently on every entry.
    Orn::Random random;
    for (int t = 0; t < SIZE; ++t) {
        for (int v = 1; v <= SIZE; ++v) {
            // Die v of tray row t lies at the tray origin plus (TRAY_STEP_X*(v-1), TRAY_STEP_Y*t)
            // plus the offset, truncated to whole pixels; die 1 of row 0 sits exactly at the
            // origin plus the offset.
            Point position(static_cast<float>(static_cast<int>(static_cast<float>(TRAY_STEP_X * (v - 1))
                               + LayoutPoints::g_diceSudokuTray.x + m_offset.x)),
                static_cast<float>(static_cast<int>(
                    static_cast<float>(TRAY_STEP_Y * t) + LayoutPoints::g_diceSudokuTray.y + m_offset.y)));
            // Each die gets a z one higher than the one before it, so later dice in the tray draw
            // over earlier ones.
            Orn::SmartPtr<Sprite> pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(
                Orn::String::format("c04_s01_sudo_die%d_gold", v).getBuffer(), position, DIE_Z + m_lDice.size())));
            pSprite->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
            if (random.range(0, 1) == 0)
                pSprite->setScale(-1.0f, 1.0f);
            // Every die starts draggable, including those about to be fixed below.
            Orn::SmartPtr<SudokuPiece> pDie(new SudokuPiece(pSprite, DRAG_Z, v));
            m_pDragger->addDraggable(pDie);
            m_lDice.append(pDie);
        }
    }
    // The ruby's picture is replaced by the emerald when the board is solved.
    m_pRuby = addSprite(Orn::SmartPtr<Sprite>(new Sprite("c04_s01_sudo_ruby", m_offset, RUBY_Z)));
    for (int i = 0; i < m_lPlacePoints.size(); ++i) {
        // No value is fixed twice in a row, so at most six times: a die is
        // always free.
        Orn::SmartPtr<SudokuPiece> pDie = findFreeDie(m_lPlaceValues[i]);
        ORN_ASSERT(pDie);
        // m_bFixed is set before placeDie so that its refresh already picks the fixed faces.
        pDie->m_bFixed = true;
        // Removed from the dragger so the player can never pick a fixed die up.
        m_pDragger->removeDraggable(pDie);
        placeDie(pDie, static_cast<int>(m_lPlacePoints[i].x), static_cast<int>(m_lPlacePoints[i].y));
    }
}

bool PuzzleDiceSudoku::canComplete() const
{
    ORN_TRACE();
    // The board holds only the fixed dice; wordPlace already refused repeats, so each mask bit is
    // set once.
    DiceBoard board;
    for (int i = 0; i < m_lPlaceValues.size(); ++i) {
        const int nColumn = static_cast<int>(m_lPlacePoints[i].x);
        const int nRow = static_cast<int>(m_lPlacePoints[i].y);
        board.anRowTaken[nRow] |= 1u << m_lPlaceValues[i];
        board.anColumnTaken[nColumn] |= 1u << m_lPlaceValues[i];
        board.abFilled[nColumn][nRow] = true;
    }
    return fillBoard(board);
}

Orn::SmartPtr<SudokuPiece> PuzzleDiceSudoku::findFreeDie(int nValue)
{
    // The first unplaced die of that value in tray order, or null when all of them are placed.
    for (const Orn::SmartPtr<SudokuPiece>& pDie : m_lDice) {
        if (pDie->m_nValue == nValue && !pDie->m_bPlaced)
            return pDie;
    }
    return Orn::SmartPtr<SudokuPiece>();
}

// --- The board ---

Point PuzzleDiceSudoku::getCellCenter(int nColumn, int nRow) const
{
    // Column c's centre lies CELL_STEP*c pixels right of the board origin plus the offset,
    // truncated to a whole pixel; for example, column 2 is 2*CELL_STEP right of column 0.
    return Point(static_cast<float>(static_cast<int>(
                     m_offset.x + LayoutPoints::g_diceSudokuBoard.x + static_cast<float>(CELL_STEP * nColumn))),
        static_cast<float>(
            static_cast<int>(m_offset.y + LayoutPoints::g_diceSudokuBoard.y + static_cast<float>(CELL_STEP * nRow))));
}

void PuzzleDiceSudoku::getCellAt(int x, int y, int* pnColumn, int* pnRow) const
{
    // Truncation toward zero: up to 57 pixels before the first cell's
    // centre still gives 0.
    *pnColumn = static_cast<int>(
        (static_cast<double>(x) - LayoutPoints::g_diceSudokuBoard.x - m_offset.x + CELL_REACH) / CELL_STEP);
    *pnRow = static_cast<int>(
        (static_cast<double>(y) - LayoutPoints::g_diceSudokuBoard.y - m_offset.y + CELL_REACH) / CELL_STEP);
}

void PuzzleDiceSudoku::placeDie(Orn::SmartPtr<SudokuPiece> pDie, int nColumn, int nRow)
{
    ORN_TRACE();
    // A cell holds one die at a time; callers make sure the cell is empty first.
    ORN_ASSERT(m_lGrid[nColumn][nRow].isNull());
    pDie->getSprite()->setPosition(getCellCenter(nColumn, nRow));
    pDie->m_bPlaced = true;
    m_lGrid[nColumn][nRow] = pDie;
    // A die dropped over others is raised so it draws on top of them.
    if (m_pDragger->getActiveDraggable() == pDie)
        m_pDragger->bringActiveToFront();
    // Placing can start or end clashes for other dice in the same row and column, so all of them
    // get their faces redrawn.
    refreshLines(nColumn, nRow);
}

bool PuzzleDiceSudoku::isCellValid(int nColumn, int nRow)
{
    // Only an occupied cell may be tested; isSolved checks for a null cell first.
    Orn::SmartPtr<SudokuPiece> pDie = m_lGrid[nColumn][nRow];
    ORN_ASSERT(pDie);
    for (int i = 0; i < SIZE; ++i) {
        const Orn::SmartPtr<SudokuPiece>& pInRow = m_lGrid[i][nRow];
        const Orn::SmartPtr<SudokuPiece>& pInColumn = m_lGrid[nColumn][i];
        // Clashes are symmetric: both dice of a repeated value test invalid, so each gets the
        // warning face.
        if (i != nColumn && pInRow && pInRow->m_nValue == pDie->m_nValue)
            return false;
        if (i != nRow && pInColumn && pInColumn->m_nValue == pDie->m_nValue)
            return false;
    }
    return true;
}

void PuzzleDiceSudoku::refreshLines(int nColumn, int nRow)
{
    ORN_TRACE();
    // The cell itself is visited in both loops; after a pick-up it is empty and is skipped.
    for (int i = 0; i < SIZE; ++i) {
        if (m_lGrid[i][nRow])
            refreshDie(m_lGrid[i][nRow]);
    }
    for (int j = 0; j < SIZE; ++j) {
        if (m_lGrid[nColumn][j])
            refreshDie(m_lGrid[nColumn][j]);
    }
}

void PuzzleDiceSudoku::refreshDie(Orn::SmartPtr<SudokuPiece> pDie)
{
    ORN_TRACE();
    const char* pszFace = "c04_s01_sudo_die%d_gold";
    // A die that is not placed always shows the plain gold face.
    if (pDie->m_bPlaced) {
        Point position = pDie->getSprite()->getPosition();
        int nColumn, nRow;
        // placeDie put the sprite on its cell's centre, so this reads back that same cell.
        getCellAt(static_cast<int>(position.x), static_cast<int>(position.y), &nColumn, &nRow);
        // Fixed dice show the plain face or grey; loose dice show gold or the wrong face.
        if (isCellValid(nColumn, nRow))
            pszFace = pDie->m_bFixed ? "c04_s01_sudo_die%d" : "c04_s01_sudo_die%d_gold";
        else
            pszFace = pDie->m_bFixed ? "c04_s01_sudo_die%d_grey" : "c04_s01_sudo_die%d_wrong";
    }
    Orn::SmartPtr<Sprite> pSprite = pDie->getSprite();
    pSprite->setImageByName(Orn::String::format(pszFace, pDie->m_nValue).getBuffer());
    // A new image needs its hot spot centred again, or the die would be drawn off its position.
    pSprite->getImage()->alignHotSpot(Image::HOT_SPOT_CENTER);
}

bool PuzzleDiceSudoku::isSolved()
{
    for (int nColumn = 0; nColumn < SIZE; ++nColumn) {
        for (int nRow = 0; nRow < SIZE; ++nRow) {
            // Solved means all SIZE*SIZE cells hold a die and none of them clashes.
            if (!m_lGrid[nColumn][nRow] || !isCellValid(nColumn, nRow))
                return false;
        }
    }
    return true;
}

// --- Input and drops ---

bool PuzzleDiceSudoku::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // The base gets the click first; once the puzzle is ending, clicks go no further.
    if (PuzzleMode::onMouseDown(nButton, x, y) || isEnding())
        return true;
    // Only a left press that starts a new drag, and that the dragger accepts as a pick-up, goes
    // further.
    if (nButton != MOUSE_LEFT || m_pDragger->isDragging() || !m_pDragger->onMouseDown(nButton, x, y))
        return true;
    Orn::SmartPtr<SudokuPiece> pDie = m_pDragger->getActiveDraggable().dynamicCast<SudokuPiece>();
    if (!pDie)
        return true;
    m_pSfxSelect->play();
    if (pDie->m_bPlaced) {
        // Its own cell: where it lay when it was taken.
        Point pick = m_pDragger->getPickPosition();
        int nColumn, nRow;
        getCellAt(static_cast<int>(pick.x), static_cast<int>(pick.y), &nColumn, &nRow);
        // The cell is emptied and the die unmarked before the refresh, so the other dice in the
        // same lines lose any clash it caused.
        m_lGrid[nColumn][nRow] = Orn::SmartPtr<SudokuPiece>();
        pDie->m_bPlaced = false;
        refreshLines(nColumn, nRow);
    }
    return true;
}

bool PuzzleDiceSudoku::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // The base always sees the move; true is returned only while a die is being dragged.
    PuzzleMode::onMouseMove(x, y);
    if (isEnding() || !m_pDragger->isDragging())
        return false;
    m_pDragger->onMouseMove(x, y);
    return true;
}

bool PuzzleDiceSudoku::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    if (isEnding() || !m_pDragger->isDragging())
        return false;
    // The dragger finishes the drag, and its drop comes back as a Draggable::CB_DROPPED callback.
    m_pDragger->onMouseUp(nButton, x, y);
    return true;
}

void PuzzleDiceSudoku::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // Only drops are handled here; every other callback, CB_SOLVED included, goes to the base.
    if (nId != Draggable::CB_DROPPED) {
        PuzzleMode::onCallback(nId, pData);
        return;
    }
    // pData carries the dropped Draggable; the cast gives null for anything that is not a die.
    Orn::SmartPtr<SudokuPiece> pDie(dynamic_cast<SudokuPiece*>(static_cast<Draggable*>(pData)));
    if (pDie)
        onDrop(pDie);
    // The solve is tested after every drop, even one off the board; isEnding keeps the win from
    // being reported twice.
    if (!isEnding() && isSolved()) {
        m_pRuby->setImageByName("c04_s01_sudo_emerald");
        // This call re-enters onCallback, where CB_SOLVED is passed on to the base.
        onCallback(CB_SOLVED, nullptr);
    }
}

void PuzzleDiceSudoku::onDrop(Orn::SmartPtr<SudokuPiece> pDie)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite = pDie->getSprite();
    int nColumn, nRow;
    getCellAt(pSprite->getX(), pSprite->getY(), &nColumn, &nRow);
    // A drop snaps only inside the board and onto an empty cell; any other drop leaves the die
    // loose.
    if (nColumn >= 0 && nColumn < SIZE && nRow >= 0 && nRow < SIZE && !m_lGrid[nColumn][nRow]) {
        placeDie(pDie, nColumn, nRow);
        m_pSfxSnap->play();
        return;
    }
    // Left where it fell (over another die, it lies on top).
    m_pDragger->bringActiveToFront();
    // The die is still unplaced, so this gives it the plain gold face again.
    refreshDie(pDie);
}
