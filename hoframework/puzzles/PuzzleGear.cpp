// The gear-train puzzle: its script words, the peg board, placing and
// removing gears, meshing, the drive and the jam test, the turning and its
// sound, and the drag callbacks.
#include "hoframework/puzzles/PuzzleGear.h"

#include "hoframework/scenes/core/Draggable.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

#include <climits>
#include <cmath>

namespace {

// Above every squared distance a peg can have.
const int kNoDistance = 1000001;
// No peg lies farther out, so positions and their squared distances stay
// well inside the int and float ranges.
const int kFarthestPixel = 1 << 20;
// Whole pixels of a script's size; sizes beyond the int range stay at its
// ends, where a plain cast would be undefined.
int wholePixels(float f)
{
    // Written as "not less than" so that NaN, which fails every comparison, also lands on INT_MAX.
    // 2147483648 is 2^31, exact as a float, and every float below it casts without overflow.
    if (!(f < 2147483648.0f))
        return INT_MAX;
    // -2^31 itself still casts exactly to INT_MIN, so only values below it are clamped.
    if (f < -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(f);
}
// The drag callbacks the puzzle listens to.
const int kPickedUp = 2000;
// Matched in onCallback together with kPickedUp; any other id goes on to the puzzle base.
const int kDropped = 2002;
const int kFlybackEnded = 2004;

} // namespace

// A fresh piece is a movable size-1 gear, off the board and at rest; createPiece then sets its
// fields from the Gear line.
GearPiece::GearPiece()
    : nSize(1),
      nMovable(1),
      bPlaced(false),
      bObjective(false),
      bTurning(false),
      bClockwise(false),
      fSpeed(0.0f),
      bRequiredClockwise(false),
      bStarter(false)
{
}

GearPiece::~GearPiece() {}

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleGear> PuzzleGear::s_aWords[] = {
    { "grid", 7, &PuzzleGear::wordGrid },
    { "invalidpeg", 3, &PuzzleGear::wordInvalidPeg },
    { "invalidrow", 2, &PuzzleGear::wordInvalidRow },
    { "invalidcolumn", 2, &PuzzleGear::wordInvalidColumn },
    { "gear", 5, &PuzzleGear::wordGear },
    { "placepiece", 3, &PuzzleGear::wordPlacePiece },
    { "validareabackground", 1, &PuzzleGear::wordValidAreaBackground },
    { "sfxselect", 2, &PuzzleGear::m_pSfxSelect },
    { "sfxsnap", 2, &PuzzleGear::m_pSfxSnap },
    { "sfxgears", 2, &PuzzleGear::m_pSfxGears },
    { "gearimages", 4, &PuzzleGear::wordGearImages },
};

// m_nStarted stays 0 while the script is read, so placements made by PlacePiece lines never post
// the solve; onEnter sets it to 1.
PuzzleGear::PuzzleGear(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bJamFree(true),
      m_nStarted(0),
      m_nGridX(0),
      m_nGridY(0),
      m_nBoardHeight(0),
      m_nBoardWidth(0),
      m_nCellWidth(0),
      m_nCellHeight(0),
      m_pSfxGears(SoundSample::s_pEmptySample),
      m_pSfxSelect(SoundSample::s_pEmptySample),
      m_pSfxSnap(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleGear::~PuzzleGear()
{
    ORN_TRACE();
    // Pegs are owned as a column-major list of lists, one inner list per column.
    for (Orn::List<GearPeg*>& lColumn : m_lPegs) {
        for (GearPeg* pPeg : lColumn)
            delete pPeg;
    }
    m_lPegs.clear();
    // Each gear sprite loses its "gear" property before the piece is freed, so gearOf on a sprite
    // that outlives the puzzle no longer finds the deleted piece.
    for (GearPiece* pGear : m_lPieces) {
        if (pGear->pSprite)
            pGear->pSprite->removeProperty("gear");
        delete pGear;
    }
    m_lPieces.clear();
}

// --- Script words ---

bool PuzzleGear::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried first; a line none of them takes goes to the common puzzle
    // words, with the reader.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleGear::scriptError(const Orn::String& sText)
{
    ORN_TRACE();
    // Never returns: callers such as requirePeg and wordGrid rely on the throw to keep a bad value
    // from being used as an index.
    ORN_THROW(Orn::FatalErrorException, (sText + " in " + getLocation()).getBuffer());
}

void PuzzleGear::requirePeg(const char* pszWord, int nColumn, int nRow)
{
    ORN_TRACE();
    // Checked before the range test, since the board size is 0 until Grid builds the pegs.
    if (m_lPegs.isEmpty())
        scriptError(Orn::String::format("%s before Grid: there are no pegs yet", pszWord));
    if (nColumn < 0 || nColumn >= m_nBoardWidth || nRow < 0 || nRow >= m_nBoardHeight)
        scriptError(Orn::String::format("%s: peg (%d, %d) is not on the %d x %d board", pszWord, nColumn, nRow,
            m_nBoardWidth, m_nBoardHeight));
}

// Grid reads, in order, pegs across, pegs down, the pixel gap between columns and between rows,
// and the first peg's position relative to the puzzle offset.
void PuzzleGear::wordGrid(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A second Grid would append more columns to m_lPegs after the board size had been replaced.
    if (!m_lPegs.isEmpty())
        scriptError("A second Grid");
    m_nBoardWidth = getInt(lTokens, -1);
    m_nBoardHeight = getInt(lTokens, -1);
    m_nCellWidth = wholePixels(getFloat(lTokens, -1));
    m_nCellHeight = wholePixels(getFloat(lTokens, -1));
    m_nGridX = getInt(lTokens, -1);
    m_nGridY = getInt(lTokens, -1);
    // A further point may follow; nothing uses it.
    if (m_nBoardWidth < 1 || m_nBoardHeight < 1 || m_nCellWidth < 1 || m_nCellHeight < 1)
        scriptError(Orn::String::format("Grid of %d x %d pegs %d x %d pixels apart: both need at least 1",
            m_nBoardWidth, m_nBoardHeight, m_nCellWidth, m_nCellHeight));
    // Peg and gear positions are taken back to whole pixels as ints.
    double fNearX = static_cast<double>(m_nGridX) + m_offset.x;
    // The ends are computed in double so the sums cannot overflow. With gaps and counts of at
    // least 1 the far peg is never left of or above the near one, so only its upper end needs
    // testing. Example: offset 20, GridX 100, gap 50 and width 10 give near 120 and far 570.
    double fNearY = static_cast<double>(m_nGridY) + m_offset.y;
    double fFarX = fNearX + static_cast<double>(m_nCellWidth) * (m_nBoardWidth - 1);
    double fFarY = fNearY + static_cast<double>(m_nCellHeight) * (m_nBoardHeight - 1);
    if (std::fabs(fNearX) > kFarthestPixel || std::fabs(fNearY) > kFarthestPixel || fFarX > kFarthestPixel
        || fFarY > kFarthestPixel)
        scriptError(Orn::String::format("Grid of %d x %d pegs %d x %d pixels apart reaches past %d pixels",
            m_nBoardWidth, m_nBoardHeight, m_nCellWidth, m_nCellHeight, kFarthestPixel));
    // Only a board that passed every check gets its pegs.
    buildPegs();
}

void PuzzleGear::wordInvalidPeg(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    int nColumn = getInt(lTokens, -1);
    int nRow = getInt(lTokens, -1);
    requirePeg("InvalidPeg", nColumn, nRow);
    // Only the centre peg of a placement is tested for validity, so a gear may still cover an
    // invalid peg with the rest of its square.
    m_lPegs[nColumn][nRow]->bValid = false;
}

void PuzzleGear::wordInvalidRow(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    int nRow = getInt(lTokens, -1);
    // Column 0 stands in so that only the row is range-checked; it is on the board whenever a Grid
    // exists.
    requirePeg("InvalidRow", 0, nRow);
    for (Orn::List<GearPeg*>& lColumn : m_lPegs)
        lColumn[nRow]->bValid = false;
}

void PuzzleGear::wordInvalidColumn(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    int nColumn = getInt(lTokens, -1);
    // Row 0 stands in the same way, leaving only the column to check.
    requirePeg("InvalidColumn", nColumn, 0);
    for (GearPeg* pPeg : m_lPegs[nColumn])
        pPeg->bValid = false;
}

void PuzzleGear::wordGear(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The tokens are the word, the size, the speed and the two coordinates of the home point, so
    // options start at index 5.
    int nSize = getInt(lTokens, -1);
    float fSpeed = getFloat(lTokens, -1);
    Point home = getPoint(lTokens, -1);
    bool bObjective = false;
    bool bClockwise = false;
    bool bStarter = false;
    for (int i = 5; i < lTokens.size(); ++i) {
        // Options match in any letter case; an unknown one is ignored without error.
        Orn::String sOption = lTokens[i].toLower();
        if (sOption == "objective")
            bObjective = true;
        else if (sOption == "clockwise")
            bClockwise = true;
        else if (sOption == "starter")
            bStarter = true;
    }
    if (nSize < 1)
        scriptError(Orn::String::format("Gear of size %d: sizes start at 1", nSize));
    // Checked here, before createPiece, so that a missing picture is reported with the script
    // location. Index 1 holds objective pictures, index 0 movable ones.
    if (!m_ahGearImages[bObjective ? 1 : 0].hasKey(nSize))
        scriptError(Orn::String::format("Gear of size %d without GearImages for %s gears of that size", nSize,
            bObjective ? "objective" : "movable"));
    GearPiece* pGear = createPiece(bObjective, nSize, fSpeed, bStarter, bClockwise);
    // Home is where the gear waits off the board, and where a drop away from the board sends it
    // back.
    pGear->home = home;
    pGear->pSprite->setPosition(pGear->home);
}

void PuzzleGear::wordPlacePiece(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    int nColumn = getInt(lTokens, -1);
    int nRow = getInt(lTokens, -1);
    // PlacePiece acts on the gear of the most recent Gear line.
    if (m_lPieces.isEmpty())
        scriptError("PlacePiece before any Gear");
    if (m_lPegs.isEmpty())
        scriptError("PlacePiece before Grid: there are no pegs yet");
    GearPiece* pGear = m_lPieces.getLast();
    // Placing a piece already on the board would mark its pegs a second time.
    if (pGear->bPlaced)
        scriptError("PlacePiece of a gear already on the board");
    // A refusal is silent: the gear stays at its home.
    placePiece(nColumn, nRow, pGear);
}

void PuzzleGear::wordGearImages(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Index 0 takes the movable gear's picture and index 1 the objective gear's, matching the
    // lookup in wordGear and createPiece.
    int nSize = getInt(lTokens, -1);
    m_ahGearImages[0].set(nSize, getString(lTokens, -1, true));
    m_ahGearImages[1].set(nSize, getString(lTokens, -1, true));
}

// --- The board and the gears ---

void PuzzleGear::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PuzzleModeContext context;
    readPuzzleScript(&context);
    // Without a Grid no gear could ever be placed.
    if (m_lPegs.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Gear script '%s' has no Grid", getScriptName().getBuffer()).getBuffer());
    // A jam the script's own placements left is not in force until the
    // next placement or removal.
    m_bJamFree = true;
    // From here on, a placement that completes the train posts CB_SOLVED.
    m_nStarted = 1;
}

void PuzzleGear::onClose()
{
    ORN_TRACE();
    // The looping gear sound would otherwise keep playing past this screen.
    m_pSfxGears->stop();
}

void PuzzleGear::onSuspend()
{
    ORN_TRACE();
    // Stopped before the base suspends; onUpdate starts the loop again once more than one gear
    // turns.
    m_pSfxGears->stop();
    PuzzleMode::onSuspend();
}

GearPiece* PuzzleGear::createPiece(bool bObjective, int nSize, float fSpeed, bool bStarter, bool bClockwise)
{
    ORN_TRACE();
    // The picture first, so that a missing one fails before anything is
    // made; its own copy, so that the rotation turns about the picture's
    // centre without moving the cached image's insertion point.
    Orn::SmartPtr<Image> pImage = getImage(m_ahGearImages[bObjective ? 1 : 0].get(nSize).getBuffer())->clone(false);
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    GearPiece* pGear = new GearPiece();
    pGear->nSize = nSize;
    pGear->fSpeed = fSpeed;
    pGear->bObjective = bObjective;
    // Objective gears get nMovable 0 and, below, no draggable, so the player can never move them.
    pGear->nMovable = bObjective ? 0 : 1;
    pGear->bStarter = bStarter;
    // A starter is marked turning from the start; updateTrain sets the flag again from whether it
    // is placed, at the next placement or removal.
    pGear->bTurning = bStarter;
    pGear->bClockwise = bClockwise;
    // The script's direction is kept apart: updateTrain rewrites bClockwise of every driven gear,
    // while isSolved compares it with bRequiredClockwise.
    pGear->bRequiredClockwise = bClockwise;
    // Created at the puzzle offset; wordGear then moves it to its home point.
    pGear->pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(pImage, m_offset, GEAR_Z)));
    pGear->pSprite->setProperty("gear", pGear);
    m_lPieces.append(pGear);
    if (!bObjective) {
        pGear->pDraggable = new Draggable(pGear->pSprite, GEAR_DRAG_Z, true);
        getDragger()->addDraggable(pGear->pDraggable);
    }
    return pGear;
}

void PuzzleGear::buildPegs()
{
    ORN_TRACE();
    for (int i = 0; i < m_nBoardWidth; ++i) {
        Orn::List<GearPeg*> lColumn;
        for (int j = 0; j < m_nBoardHeight; ++j) {
            GearPeg* pPeg = new GearPeg();
            // Example: GridX 100, offset x 20 and column gap 50 put column 2 at x 220; rows follow
            // the same rule downwards.
            pPeg->position = Point(static_cast<float>(m_nGridX) + m_offset.x
                    + static_cast<float>(m_nCellWidth) * static_cast<float>(i),
                static_cast<float>(m_nGridY) + m_offset.y + static_cast<float>(m_nCellHeight) * static_cast<float>(j));
            lColumn.append(pPeg);
        }
        m_lPegs.append(lColumn);
    }
}

GearPeg* PuzzleGear::getPeg(int nColumn, int nRow)
{
    // Null for any place off the board, rather than an out-of-range index.
    if (nColumn < 0 || nColumn >= m_lPegs.size() || nRow < 0 || nRow >= m_lPegs[nColumn].size())
        return nullptr;
    return m_lPegs[nColumn][nRow];
}

Point PuzzleGear::nearestPeg(int x, int y)
{
    ORN_TRACE();
    Point none(-1.0f, -1.0f);
    if (m_lPegs.isEmpty())
        return none;
    // With positive gaps, [0][0] is the top-left peg and the last one is the bottom-right, so
    // these corners widened by PEG_CATCH_MARGIN bound every point that may catch a peg.
    Point first = m_lPegs[0][0]->position - Point(PEG_CATCH_MARGIN, PEG_CATCH_MARGIN);
    Point last = m_lPegs.getLast().getLast()->position + Point(PEG_CATCH_MARGIN, PEG_CATCH_MARGIN);
    float fX = static_cast<float>(x);
    float fY = static_cast<float>(y);
    if (fX < first.x || fY < first.y || fX > last.x || fY > last.y)
        return none;
    Point result = none;
    // Only a squared distance below 1000001, about 1000 pixels, can win; the strict test keeps the
    // first peg in column order on a tie.
    int nBest = kNoDistance;
    for (int i = 0; i < m_lPegs.size(); ++i) {
        const Orn::List<GearPeg*>& lColumn = m_lPegs[i];
        for (int j = 0; j < lColumn.size(); ++j) {
            Point d = lColumn[j]->position - Point(fX, fY);
            // Compared before the cast: far pegs lie beyond the int range.
            float fDistance = d.x * d.x + d.y * d.y;
            if (fDistance < static_cast<float>(nBest)) {
                nBest = static_cast<int>(fDistance);
                // The result holds the column and row as floats, not a position; (-1, -1) means no
                // peg. Example: at x 230, between pegs at 200 and 250, the squared distances 900
                // and 400 choose the column at 250.
                result = Point(static_cast<float>(i), static_cast<float>(j));
            }
        }
    }
    return result;
}

void PuzzleGear::pegOf(GearPiece* pGear, int* pnColumn, int* pnRow)
{
    ORN_TRACE();
    // The peg comes from where the sprite is drawn now, truncated to whole pixels, not from stored
    // board state.
    Point position = pGear->pSprite->getPosition();
    Point peg = nearestPeg(static_cast<int>(position.x), static_cast<int>(position.y));
    *pnColumn = static_cast<int>(peg.x);
    *pnRow = static_cast<int>(peg.y);
}

bool PuzzleGear::placePiece(int nColumn, int nRow, GearPiece* pGear)
{
    ORN_TRACE();
    // The gear covers the square of pegs from nHalf before to nHalf after its centre, in both
    // directions. Example: nHalf 1 on a board 5 wide allows centre columns 1 to 3.
    int nHalf = halfOf(pGear);
    // Compared without adding to the place, which a script may give as far
    // out as an int goes.
    if (nColumn < nHalf || nRow < nHalf || nColumn > m_nBoardWidth - 1 - nHalf || nRow > m_nBoardHeight - 1 - nHalf)
        return false;
    // Only the centre peg must be valid.
    if (!m_lPegs[nColumn][nRow]->bValid)
        return false;
    // Every peg is checked before any is written, so a refused placement leaves the board
    // unchanged.
    for (int i = nColumn - nHalf; i <= nColumn + nHalf; ++i) {
        for (int j = nRow - nHalf; j <= nRow + nHalf; ++j) {
            if (m_lPegs[i][j]->nOccupant != 0)
                return false;
        }
    }
    // Occupant 1 marks an objective gear and 2 a movable one; 0 is free.
    for (int i = nColumn - nHalf; i <= nColumn + nHalf; ++i) {
        for (int j = nRow - nHalf; j <= nRow + nHalf; ++j)
            m_lPegs[i][j]->nOccupant = pGear->bObjective ? 1 : 2;
    }
    pGear->bPlaced = true;
    pGear->pSprite->setPosition(m_lPegs[nColumn][nRow]->position);
    // The gear goes back to the board's layer after being lifted for a drag.
    pGear->pSprite->setZOrder(GEAR_Z);
    // The train is rebuilt before the jam test, which reads the directions and turning flags that
    // updateTrain sets.
    updateTrain();
    m_bJamFree = isJamFree();
    // The solve is posted only once onEnter has set m_nStarted, and only on a placement; a removal
    // never posts it.
    if (m_nStarted == 1 && isSolved())
        onCallback(CB_SOLVED, nullptr);
    return true;
}

void PuzzleGear::removePiece(GearPiece* pGear)
{
    ORN_TRACE();
    int nColumn = -1;
    int nRow = -1;
    // The peg comes from the sprite's position, so this must run while the sprite still stands on
    // the peg it was placed on, as it does when kPickedUp arrives.
    pegOf(pGear, &nColumn, &nRow);
    int nHalf = halfOf(pGear);
    int nLeft = nColumn - nHalf;
    int nRight = nColumn + nHalf;
    // Bottom is the square's lowest row index, top its highest.
    int nBottom = nRow - nHalf;
    int nTop = nRow + nHalf;
    // The square must lie on the board, as placePiece required when the gear was placed.
    ORN_ASSERT(nLeft >= 0 && nBottom >= 0 && nRight <= m_nBoardWidth - 1 && nTop <= m_nBoardHeight - 1);
    for (int i = nLeft; i <= nRight; ++i) {
        for (int j = nBottom; j <= nTop; ++j)
            m_lPegs[i][j]->nOccupant = 0;
    }
    pGear->bPlaced = false;
    // The removed gear stops at once; updateTrain then stops every gear that is no longer reached.
    pGear->bTurning = false;
    updateTrain();
    m_bJamFree = isJamFree();
}

GearPiece* PuzzleGear::findPieceAt(int x, int y)
{
    ORN_TRACE();
    for (GearPiece* pGear : m_lPieces) {
        if (!pGear->bPlaced)
            continue;
        Point position = pGear->pSprite->getPosition();
        // Bounds are taken around the sprite's position as the picture's centre, as createPiece
        // aligns it: left and top inclusive, right and bottom exclusive. The first placed piece in
        // script order that contains the point wins.
        int nHalfWidth = pGear->pSprite->getWidth() / 2;
        int nHalfHeight = pGear->pSprite->getHeight() / 2;
        int nLeft = static_cast<int>(position.x - static_cast<float>(nHalfWidth));
        int nTop = static_cast<int>(position.y - static_cast<float>(nHalfHeight));
        int nRight = static_cast<int>(position.x + static_cast<float>(nHalfWidth));
        int nBottom = static_cast<int>(position.y + static_cast<float>(nHalfHeight));
        if (nLeft <= x && x < nRight && nTop <= y && y < nBottom)
            return pGear;
    }
    return nullptr;
}

bool PuzzleGear::isAligned(GearPiece* pA, GearPiece* pB)
{
    ORN_TRACE();
    int nColumnA = -1;
    int nRowA = -1;
    int nColumnB = -1;
    int nRowB = -1;
    pegOf(pA, &nColumnA, &nRowA);
    pegOf(pB, &nColumnB, &nRowB);
    // Two gears mesh only when their centres share a column or a row; a larger gear whose square
    // covers the looked-at peg but is centred elsewhere fails this test.
    return nColumnA == nColumnB || nRowA == nRowB;
}

Orn::List<GearPiece*> PuzzleGear::getNeighbours(GearPiece* pGear)
{
    ORN_TRACE();
    Orn::List<GearPiece*> lNeighbours;
    // A gear off the board meshes with nothing.
    if (!pGear->bPlaced)
        return lNeighbours;
    int c = -1;
    int r = -1;
    pegOf(pGear, &c, &r);
    if (c < 0)
        return lNeighbours;
    // One peg is looked at just past each side of the gear's square, on its centre row and column.
    // Example: centre (3, 2) with nHalf 1 looks at (1, 2), (3, 0), (5, 2) and (3, 4).
    int nHalf = halfOf(pGear);
    Orn::List<GearPeg*> lLooked;
    // Each test keeps its looked-at index on the board: c - nHalf >= 1 leaves c - nHalf - 1 at 0
    // or more, and likewise for the other sides.
    if (c - nHalf >= 1)
        lLooked.append(m_lPegs[c - nHalf - 1][r]);
    if (r - nHalf >= 1)
        lLooked.append(m_lPegs[c][r - nHalf - 1]);
    if (c + nHalf <= m_nBoardWidth - 2)
        lLooked.append(m_lPegs[c + nHalf + 1][r]);
    if (r + nHalf <= m_nBoardHeight - 2)
        lLooked.append(m_lPegs[c][r + nHalf + 1]);
    for (GearPeg* pPeg : lLooked) {
        if (pPeg->nOccupant == 0)
            continue;
        // The peg only records that it is occupied; the gear covering it is found by its sprite's
        // bounds.
        GearPiece* pOther = findPieceAt(static_cast<int>(pPeg->position.x), static_cast<int>(pPeg->position.y));
        if (pOther && isAligned(pGear, pOther))
            lNeighbours.append(pOther);
    }
    return lNeighbours;
}

void PuzzleGear::updateTrain()
{
    ORN_TRACE();
    // Breadth-first from each placed starter: every gear reached turns opposite to the gear that
    // reached it, and a gear reached from no starter is stopped after the loop.
    Orn::List<GearPiece*> lDriven;
    for (GearPiece* pStarter : m_lPieces) {
        if (!pStarter->bStarter)
            continue;
        // A starter turns, and drives, while it stands on the board.
        pStarter->bTurning = pStarter->bPlaced;
        if (!pStarter->bPlaced)
            continue;
        Orn::List<GearPiece*> lVisited;
        Orn::List<GearPiece*> lQueue(pStarter);
        while (!lQueue.isEmpty()) {
            GearPiece* pDriver = lQueue.removeFirst();
            lVisited.append(pDriver);
            for (GearPiece* pNeighbour : getNeighbours(pDriver)) {
                if (lVisited.contains(pNeighbour))
                    continue;
                // Still waiting in the queue, it takes the later driver's
                // direction.
                pNeighbour->bTurning = true;
                pNeighbour->bClockwise = !pDriver->bClockwise;
                lQueue.append(pNeighbour);
            }
        }
        // A gear reached from more than one starter keeps the direction set by the later starter
        // in m_lPieces.
        lDriven.appendAll(lVisited);
    }
    for (GearPiece* pGear : m_lPieces) {
        // Pieces that no starter reached stop, although their bClockwise keeps its last value.
        if (!lDriven.contains(pGear))
            pGear->bTurning = false;
    }
}

// A jam is any turning gear on the board that meshes with a neighbour carrying the same direction
// flag, such as two trains from separate starters meeting with equal directions.
bool PuzzleGear::isJamFree()
{
    ORN_TRACE();
    for (GearPiece* pGear : m_lPieces) {
        if (!pGear->bPlaced || !pGear->bTurning)
            continue;
        for (GearPiece* pNeighbour : getNeighbours(pGear)) {
            if (pNeighbour->bClockwise == pGear->bClockwise)
                return false;
        }
    }
    return true;
}

bool PuzzleGear::isSolved()
{
    ORN_TRACE();
    // A jammed train never solves, even when every objective turns the right way.
    if (!isJamFree())
        return false;
    for (GearPiece* pGear : m_lPieces) {
        // With no objective gears this loop finds nothing, so any jam-free placement after
        // entering solves the puzzle.
        if (pGear->bObjective && (!pGear->bTurning || pGear->bClockwise != pGear->bRequiredClockwise))
            return false;
    }
    return true;
}

// --- Frames and input ---

void PuzzleGear::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    // A jam freezes every gear, since the rotation below is skipped, and silences the loop.
    if (!m_bJamFree || m_lPieces.isEmpty()) {
        m_pSfxGears->stop();
        return;
    }
    int nTurning = 0;
    for (GearPiece* pGear : m_lPieces) {
        if (!pGear->bTurning)
            continue;
        // The angle is the speed times the frame time dt; clockwise gears rotate by it and the
        // others by its negative.
        float fAngle = pGear->fSpeed * dt;
        pGear->pSprite->rotateBy(pGear->bClockwise ? fAngle : -fAngle);
        ++nTurning;
    }
    // The loop plays only while at least two gears turn, so a lone starter turns in silence; the
    // isPlaying test keeps the loop from restarting each frame.
    if (nTurning > 1) {
        if (!m_pSfxGears->isPlaying())
            m_pSfxGears->playLooped();
    } else {
        m_pSfxGears->stop();
    }
}

bool PuzzleGear::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // A press the base takes, one during a drag, or any press after the puzzle is finished does
    // nothing more.
    if (PuzzleMode::onMouseDown(nButton, x, y) || getDragger()->isDragging() || isFinished())
        return true;
    // The select sound plays only when the press actually starts a drag.
    if (getDragger()->onMouseDown(nButton, x, y) && getDragger()->isDragging())
        m_pSfxSelect->play();
    return true;
}

bool PuzzleGear::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    SpriteDragger* pDragger = getDragger();
    // A release during a drag still goes through after the puzzle finishes, so a gear in the hand
    // can always be dropped.
    if (PuzzleMode::onMouseUp(nButton, x, y) || (!pDragger->isDragging() && isFinished()))
        return true;
    // Not only while dragging: with pick and drop, the release over the
    // gear pressed picks it up.
    bool bWasIdle = !pDragger->isDragging();
    pDragger->onMouseUp(nButton, x, y);
    if (bWasIdle && pDragger->isDragging())
        m_pSfxSelect->play();
    return true;
}

bool PuzzleGear::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // The customiser hears every move too.
    PuzzleMode::onMouseMove(x, y);
    getDragger()->onMouseMove(x, y);
    return true;
}

GearPiece* PuzzleGear::gearOf(const Orn::SmartPtr<Sprite>& pSprite)
{
    // A null sprite gives null.
    return pSprite ? static_cast<GearPiece*>(pSprite->getProperty("gear")) : nullptr;
}

bool PuzzleGear::placeAtNearestPeg(GearPiece* pGear)
{
    ORN_TRACE();
    int nColumn = -1;
    int nRow = -1;
    pegOf(pGear, &nColumn, &nRow);
    // Fails when the gear is off the board (column -1) or placePiece refuses it.
    return nColumn >= 0 && placePiece(nColumn, nRow, pGear);
}

void PuzzleGear::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case kPickedUp: {
        Orn::SmartPtr<Draggable> pActive = getDragger()->getActiveDraggable();
        GearPiece* pGear = pActive ? gearOf(pActive->getSprite()) : nullptr;
        // Lifting a placed gear frees its pegs and rebuilds the train while its sprite still
        // stands on its peg.
        if (pGear && pGear->bPlaced)
            removePiece(pGear);
        break;
    }
    case kDropped: {
        Orn::SmartPtr<Draggable> pActive = getDragger()->getActiveDraggable();
        GearPiece* pGear = pActive ? gearOf(pActive->getSprite()) : nullptr;
        if (!pGear)
            break;
        int nColumn = -1;
        int nRow = -1;
        // The drop place is the sprite's current position, taken to the nearest peg.
        pegOf(pGear, &nColumn, &nRow);
        if (nColumn < 0) {
            // Away from the board: home to the tray.
            pActive->setHomePosition(pGear->home);
        } else if (placePiece(nColumn, nRow, pGear)) {
            // The snap sound plays and the scale is set back to 1 only when the placement is
            // accepted.
            m_pSfxSnap->play();
            pGear->pSprite->setScale(1.0f);
            // Closes the drag without the draggable's own drop (no
            // fly-back): out of the dragger and back in.
            getDragger()->removeDraggable(pActive);
            // Clearing the active draggable without its drop keeps the dragger from sending the
            // gear flying back after it has been placed.
            getDragger()->setActiveDraggable(Orn::SmartPtr<Draggable>(), false);
            getDragger()->addDraggable(pActive);
        }
        // Refused on a peg: it flies back to where it was picked up.
        break;
    }
    case kFlybackEnded: {
        // pData carries the sprite that has just flown back.
        GearPiece* pGear = gearOf(Orn::SmartPtr<Sprite>(static_cast<Sprite*>(pData)));
        // Back on the peg it was taken from, when that is where it flew.
        if (pGear && !pGear->bPlaced && placeAtNearestPeg(pGear))
            pGear->pSprite->setScale(1.0f);
        break;
    }
    default:
        // Every other id, the CB_SOLVED posted by placePiece included, goes to the puzzle base.
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}
