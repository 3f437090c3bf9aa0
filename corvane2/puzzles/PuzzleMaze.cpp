// The maze puzzle: its script words and checks, the cell table from the
// mask, the path search and the carriage's steps, and the fog.
#include "corvane2/puzzles/PuzzleMaze.h"

#include "corvane2/hud/UIManager.h"
#include "corvane2/puzzles/IPuzzleChrome.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/ui/widgets/Button.h"

#include <algorithm>

namespace {

// The picture of the bar added across the screen in onEnter, below the raised buttons.
const char* const kMenuBar = "case_16_mazegame_menubar";
// The format receives 1 to FOG_PICTURES, one picture name per fog blob kind.
const char* const kFogBlob = "case_16_mazegame_fogblob_%d";
const char* const kCarriageSound = "sfx_maze_carriage_loop";
const char* const kMusicContext = "Puzzle::c16_maze";
// Fog blob pictures are indexed 0 to FOG_PICTURES - 1 in createFog and named from 1.
enum { FOG_PICTURES = 3 };
// Keep the playing music, restart the context's timer.
enum { MUSIC_KEEP_PLAYING = 1 };
const Point kMenuBarPosition(0.0f, 560.0f);
// Facing up, right, down and left.
const float kFacingUp = 0.0f, kFacingRight = 90.0f, kFacingDown = 180.0f, kFacingLeft = 270.0f;

// The fog's alpha at a squared distance from the nearest clearing point.
float fogAlpha(float fDistanceSquared)
{
    // Inside the clear radius the fog is invisible. Between the two radii alpha rises linearly in
    // squared distance: halfway from FOG_CLEAR_SQUARED to FOG_FULL_SQUARED gives half of
    // FOG_ALPHA. Beyond that it stays at FOG_ALPHA.
    if (fDistanceSquared < PuzzleMaze::FOG_CLEAR_SQUARED)
        return 0.0f;
    if (fDistanceSquared < PuzzleMaze::FOG_FULL_SQUARED)
        return PuzzleMaze::FOG_ALPHA * (fDistanceSquared - PuzzleMaze::FOG_CLEAR_SQUARED)
            / (PuzzleMaze::FOG_FULL_SQUARED - PuzzleMaze::FOG_CLEAR_SQUARED);
    return PuzzleMaze::FOG_ALPHA;
}

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleMaze> PuzzleMaze::s_aWords[] = {
    { "background", 2, &PuzzleMaze::wordBackground },
    { "foreground", 2, &PuzzleMaze::wordForeground },
    { "piece", 3, &PuzzleMaze::wordPiece },
    { "movementmask", 2, &PuzzleMaze::wordMovementMask },
    { "movementgrid", 5, &PuzzleMaze::wordMovementGrid },
    { "maxmovement", 2, &PuzzleMaze::m_nMaxMovement, 0, MAX_CELLS },
    { "startgridposition", 3, &PuzzleMaze::wordStartGridPosition },
    { "endgridposition", 3, &PuzzleMaze::wordEndGridPosition },
};

// The carriage loop is made once here and reused across moves; the script's MaxMovement may
// replace the default of 2 with any value from 0 to MAX_CELLS.
PuzzleMaze::PuzzleMaze(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nMaxMovement(2),
      m_nState(STATE_IDLE),
      m_pSfxCarriage(new SoundSample(kCarriageSound))
{
    ORN_TRACE();
}

PuzzleMaze::~PuzzleMaze()
{
    ORN_TRACE();
    // Stops the carriage loop so it does not outlive the puzzle.
    m_pSfxCarriage->stop();
}

bool PuzzleMaze::isSolved() { return m_currentCell == m_endCell; }

// The table is column-major: on a grid of 4 rows, cell (2, 1) is bit 2 * 4 + 1 = 9. buildCellTable
// and findPath use the same layout.
bool PuzzleMaze::isBlocked(int nColumn, int nRow) const { return m_blocked.get(nColumn * m_pGrid->nRows + nRow); }

Point PuzzleMaze::centreOf(const Point& cell) { return m_pGrid->cellToScreen(cell); }

// --- Script words ---

bool PuzzleMaze::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried first; any other line goes to the common puzzle words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

Orn::SmartPtr<Sprite> PuzzleMaze::readLayer(Orn::List<Orn::String>& lTokens, int nPlacedZ, int nLooseZ)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, 1, false);
    // A layer line with a position is placed at offset plus position and gets the placed Z order.
    // Without one it sits at the offset and gets the loose Z order.
    if (lTokens.size() > 2) {
        // A lone x has no y: the list's range error.
        Point position = getPointInRange(lTokens, 2, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS) + m_offset;
        return Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), position, nPlacedZ));
    }
    return Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), m_offset, nLooseZ));
}

void PuzzleMaze::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    int nCount = m_lBackgrounds.size();
    // Each background's placed Z is the number of backgrounds read before it, so later backgrounds
    // draw above earlier ones.
    Orn::SmartPtr<Sprite> pSprite = readLayer(lTokens, nCount, LOOSE_BACKGROUND_Z + nCount);
    ++m_nBackgroundZ;
    addSprite(pSprite);
    m_lBackgrounds.append(pSprite);
    // The first background read is kept as m_pBackground.
    if (!m_pBackground)
        m_pBackground = pSprite;
}

void PuzzleMaze::wordForeground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The post-increment gives each foreground its own Z, one above the one before.
    int nCount = m_nForegroundZ++;
    Orn::SmartPtr<Sprite> pSprite = readLayer(lTokens, FOREGROUND_Z_BASE + nCount, LOOSE_FOREGROUND_Z + nCount);
    addSprite(pSprite);
    m_lForegrounds.append(pSprite);
}

void PuzzleMaze::wordPiece(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Copies: their hot spots move to the middle of their pixels.
    Orn::SmartPtr<Image> pPiece = getImage(lTokens, 1)->clone(false);
    Orn::SmartPtr<Image> pOverlay = getImage(lTokens, 2)->clone(false);
    pPiece->alignHotSpot(Image::HOT_SPOT_OF_PIXELS | Image::HOT_SPOT_CENTER);
    pOverlay->alignHotSpot(Image::HOT_SPOT_OF_PIXELS | Image::HOT_SPOT_CENTER);
    // A later Piece line replaces both earlier sprites.
    if (m_pPiece) {
        removeSprite(m_pPiece);
        removeSprite(m_pPieceOverlay);
    }
    m_pPiece = new Sprite(pPiece, m_offset, PIECE_Z);
    m_pPieceOverlay = new Sprite(pOverlay, m_offset, OVERLAY_Z);
    // The overlay stays hidden until onEnter has put it over the piece at the start cell.
    m_pPieceOverlay->setVisible(false);
    addSprite(m_pPiece);
    addSprite(m_pPieceOverlay);
}

void PuzzleMaze::wordMovementMask(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Only the last MovementMask line is kept.
    if (m_pMask)
        removeSprite(m_pMask);
    m_pMask = new Sprite(getImage(lTokens, 1), m_offset, MASK_Z);
    addSprite(m_pMask);
}

void PuzzleMaze::wordMovementGrid(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Grid> pGrid = getGrid(lTokens, 1);
    // Both counts must lie in 1 to MAX_CELLS; the limit also bounds the cell table and the
    // search's reached bits.
    if (pGrid->nColumns < 1 || pGrid->nColumns > MAX_CELLS || pGrid->nRows < 1 || pGrid->nRows > MAX_CELLS)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("MovementGrid needs 1 to %d columns and rows in %s", static_cast<int>(MAX_CELLS),
                getLocation().getBuffer())
                .getBuffer());
    m_pGrid = pGrid;
    // The location is kept so a start or end cell off the grid can name the grid's line.
    m_sGridLine = getLocation();
}

void PuzzleMaze::readCell(Orn::List<Orn::String>& lTokens, Point* pCell, Orn::String* psLine)
{
    ORN_TRACE();
    *pCell = getPointInRange(lTokens, -1, 0, MAX_CELLS - 1);
    *psLine = getLocation();
}

void PuzzleMaze::wordStartGridPosition(Orn::List<Orn::String>& lTokens)
{
    readCell(lTokens, &m_startCell, &m_sStartLine);
}

void PuzzleMaze::wordEndGridPosition(Orn::List<Orn::String>& lTokens) { readCell(lTokens, &m_endCell, &m_sEndLine); }

void PuzzleMaze::checkScript()
{
    ORN_TRACE();
    // These checks come before any use of the grid, mask or piece, because buildCellTable and the
    // carriage setup dereference all three.
    if (!m_pGrid)
        failMissingLine("MovementGrid", "the carriage has no cells to move on");
    if (!m_pMask)
        failMissingLine("MovementMask", "no cell is open");
    if (!m_pPiece)
        failMissingLine("Piece", "there is no carriage to move");
    // A cell given by no line is (0, 0), on every grid.
    const struct {
        const char* pszWord;
        const Point& cell;
        const Orn::String& sLine;
    } aCells[] = { { "StartGridPosition", m_startCell, m_sStartLine }, { "EndGridPosition", m_endCell, m_sEndLine } };
    for (const auto& c : aCells) {
        // Negative cells are already refused when read, so only the upper bounds need testing
        // against the grid's size.
        if (c.cell.x >= static_cast<float>(m_pGrid->nColumns) || c.cell.y >= static_cast<float>(m_pGrid->nRows))
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("%s (%d, %d) in %s lies off the %d x %d grid of %s", c.pszWord,
                    static_cast<int>(c.cell.x), static_cast<int>(c.cell.y), c.sLine.getBuffer(), m_pGrid->nColumns,
                    m_pGrid->nRows, m_sGridLine.getBuffer())
                    .getBuffer());
    }
}

// --- Life cycle ---

void PuzzleMaze::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // The menu bar is added as a control, and the puzzle buttons are raised above it.
    addControl(new Sprite(kMenuBar, kMenuBarPosition, MENU_BAR_Z));
    // The puzzle buttons stay above the menu bar, where a click reaches
    // them.
    PuzzleModeCustomizer* pCustomizer = getCustomizer();
    for (const Orn::SmartPtr<Button>& pButton :
        { pCustomizer->getSkipButton(), pCustomizer->getSolveLaterButton(), pCustomizer->getHintButton() }) {
        if (pButton)
            pButton->setZOrder(RAISED_HUD_Z);
    }
    // The chrome's HUD over the menu bar too; the maze gives no hints and
    // asks for no suspects, so those two buttons go out of play, their
    // tooltips with them.
    if (IPuzzleChrome* pChrome = dynamic_cast<IPuzzleChrome*>(pCustomizer)) {
        if (Orn::SmartPtr<UIManager> pHud = pChrome->getUIManager()) {
            if (Orn::SmartPtr<CustomButton> pMenu = pHud->getMenuButton())
                pMenu->setZOrder(RAISED_HUD_Z);
            if (Orn::SmartPtr<CustomButton> pHint = pHud->getHintButton())
                pHint->removeTooltip();
            pHud->setHintEnabled(false);
            if (Orn::SmartPtr<CustomButton> pSuspects = pHud->getSuspectsButton()) {
                pSuspects->setEnabled(false);
                pSuspects->removeTooltip();
            }
            if (Orn::SmartPtr<Label> pStatus = pHud->getStatusLabel())
                pStatus->setZOrder(RAISED_HUD_Z);
        }
        pCustomizer->setHintButton(false);
    }
    // The script is read only after the HUD is set up. Then it is checked, and the cell table
    // built, because the table needs both the grid and the mask.
    PuzzleModeContext context;
    readPuzzleScript(&context);
    checkScript();
    buildCellTable();
    m_currentCell = m_startCell;
    m_pPiece->setPosition(centreOf(m_currentCell));
    m_pPieceOverlay->setPosition(m_pPiece->getPosition());
    m_pPieceOverlay->setVisible(true);
    // The carriage always starts facing right, with its overlay turned to match.
    m_pPiece->setRotation(kFacingRight);
    m_pPieceOverlay->setRotation(kFacingRight);
    // The fog comes last: updateFog reads the piece's position and the start and end cells.
    createFog();
}

void PuzzleMaze::onActivate()
{
    ORN_TRACE();
    // The customiser's activation is left out on purpose; the rest of
    // coming back on top (a Solve later spent, a leave that waited for it)
    // is the base's.
    GameApp::get()->setMusicContext(kMusicContext, MUSIC_KEEP_PLAYING);
    onBackOnTop();
}

void PuzzleMaze::buildCellTable()
{
    ORN_TRACE();
    const int nColumns = m_pGrid->nColumns, nRows = m_pGrid->nRows;
    // A cell is blocked when the mask has no painted pixel at its centre, so only the centre pixel
    // decides.
    m_blocked.resize(nColumns * nRows);
    for (int c = 0; c < nColumns; ++c) {
        for (int r = 0; r < nRows; ++r) {
            Point centre = centreOf(Point(static_cast<float>(c), static_cast<float>(r)));
            // The mask's painted pixels are the corridors.
            m_blocked.set(c * nRows + r, !m_pMask->hitTestPixel(centre, 0));
        }
    }
}

void PuzzleMaze::createFog()
{
    ORN_TRACE();
    Orn::SmartPtr<Image> apPictures[FOG_PICTURES];
    for (int n = 0; n < FOG_PICTURES; ++n) {
        // The pictures are cloned before their hot spots are centred, so each blob is positioned
        // by its middle.
        apPictures[n] = GameApp::get()->getImage(Orn::String::format(kFogBlob, n + 1).getBuffer())->clone(false);
        apPictures[n]->alignHotSpot(Image::HOT_SPOT_CENTER);
    }
    // Drawn by picture: the blobs of one picture in a row need no change of
    // texture between them.
    Orn::List<Orn::SmartPtr<Sprite>> alBlobs[FOG_PICTURES];
    Orn::List<int> alSpeeds[FOG_PICTURES];
    // One blob per step of a grid over the fog area, each jittered by up to FOG_JITTER and
    // randomly scaled. A blob drifts at 3 or 5 pixels per unit of dt.
    for (int x = FOG_LEFT; x < FOG_RIGHT; x += FOG_STEP) {
        for (int y = FOG_TOP; y < FOG_BOTTOM; y += FOG_STEP) {
            int nX = m_random.range(x - FOG_JITTER, x + FOG_JITTER);
            int nY = m_random.range(y - FOG_JITTER, y + FOG_JITTER);
            int nPicture = m_random.range(1, FOG_PICTURES) - 1;
            int nSpeed = m_random.nextBool() ? 3 : 5;
            float fScale = static_cast<float>(m_random.rangeFloat(0.6, 1.4));
            Orn::SmartPtr<Sprite> pBlob(new Sprite(apPictures[nPicture], nX, nY, FOG_Z));
            pBlob->setScale(fScale);
            alBlobs[nPicture].append(pBlob);
            alSpeeds[nPicture].append(nSpeed);
        }
    }
    for (int n = 0; n < FOG_PICTURES; ++n) {
        for (Orn::SmartPtr<Sprite>& pBlob : alBlobs[n])
            addSprite(pBlob);
        // Blobs and speeds are appended in the same grouped order, so the two lists stay aligned
        // entry by entry, as updateFog needs.
        m_lFog.appendAll(alBlobs[n]);
        m_lFogSpeeds.appendAll(alSpeeds[n]);
    }
    // A zero step sets each blob's first alpha without moving it.
    updateFog(0.0f);
}

void PuzzleMaze::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    updateFog(dt);
}

void PuzzleMaze::updateFog(float dt)
{
    ORN_TRACE();
    const Point aClear[3] = { centreOf(m_startCell), centreOf(m_endCell), m_pPiece->getPosition() };
    // Walks the speed list in step with m_lFog, which relies on both lists having the same length
    // and order.
    const Orn::ListNode<int>* pSpeed = m_lFogSpeeds.getHead();
    for (Orn::SmartPtr<Sprite>& pBlob : m_lFog) {
        Point p = pBlob->getPosition();
        p.x -= dt * static_cast<float>(pSpeed->m_value);
        pSpeed = pSpeed->m_pNext;
        // A blob leaving the left edge reappears at FOG_RIGHT, keeping its y.
        if (p.x < static_cast<float>(FOG_LEFT))
            p.x = static_cast<float>(FOG_RIGHT);
        pBlob->setPosition(p);
        // Starting at FOG_FULL_SQUARED caps the distance, so a blob far from all three clear
        // points gets FOG_ALPHA.
        float fNearest = FOG_FULL_SQUARED;
        for (const Point& clear : aClear)
            fNearest = std::min(fNearest, (p - clear).lengthSquared());
        float fAlpha = fogAlpha(fNearest);
        pBlob->setAlpha(fAlpha);
        // A clear blob is not drawn at all.
        pBlob->setVisible(fAlpha > 0.0f);
    }
}

// --- Input ---

bool PuzzleMaze::onKeyDown(int nKey, int)
{
    ORN_TRACE();
    // Keys are ignored while the carriage moves or after the solve, but are still consumed.
    if (m_nState != STATE_IDLE)
        return true;
    switch (nKey) {
    case KeyRight:
        // A step off the grid never appears in the search, so the path comes back empty and the
        // key does nothing.
        moveTo(m_currentCell + Point(1.0f, 0.0f));
        break;
    case KeyLeft:
        moveTo(m_currentCell + Point(-1.0f, 0.0f));
        break;
    case KeyUp:
        moveTo(m_currentCell + Point(0.0f, -1.0f));
        break;
    case KeyDown:
        moveTo(m_currentCell + Point(0.0f, 1.0f));
        break;
    default:
        break;
    }
    return true;
}

bool PuzzleMaze::onMouseUp(int, int x, int y)
{
    ORN_TRACE();
    Point p(static_cast<float>(x), static_cast<float>(y));
    // Clicks outside the grid return false, leaving them to other handlers; clicks inside are
    // consumed while the carriage moves.
    if (!m_pGrid->contains(p))
        return false;
    if (m_nState != STATE_IDLE)
        return true;
    Point cell = m_pGrid->screenToCell(p);
    // A click on the carriage's own cell is not consumed and starts no move.
    if (cell == m_currentCell)
        return false;
    moveTo(cell);
    return true;
}

// --- Moving ---

Orn::List<Point> PuzzleMaze::findPath(const Point& target)
{
    ORN_TRACE();
    const int nColumns = m_pGrid->nColumns, nRows = m_pGrid->nRows;
    Orn::List<Point> lPath;
    // Breadth first; a cell is queued once, the first time it is reached,
    // which finds the path a search queueing every reach would find.
    Orn::BitArray reached(nColumns * nRows);
    Orn::List<PMNode*> lAll;
    Orn::List<PMNode*> lOpen;
    PMNode* pStart = new PMNode(m_currentCell, nullptr);
    lAll.append(pStart);
    lOpen.append(pStart);
    // The start cell is marked reached without a blocked test, so the carriage can always leave
    // the cell it stands in.
    reached.set(static_cast<int>(m_currentCell.x) * nRows + static_cast<int>(m_currentCell.y), true);
    // Neighbours are tried left, up, down, right. Among equally short paths, this order decides
    // which one is returned.
    static const int s_aSteps[4][2] = { { -1, 0 }, { 0, -1 }, { 0, 1 }, { 1, 0 } };
    while (!lOpen.isEmpty()) {
        PMNode* pNode = lOpen.removeFirst();
        // The returned path runs from the current cell to the target, both included. It is empty
        // when the target is blocked, off the grid or unreachable.
        if (pNode->m_pos == target) {
            for (PMNode* p = pNode; p; p = p->m_pParent)
                lPath.prepend(p->m_pos);
            break;
        }
        const int c = static_cast<int>(pNode->m_pos.x), r = static_cast<int>(pNode->m_pos.y);
        for (const int* pStep : s_aSteps) {
            const int c2 = c + pStep[0], r2 = r + pStep[1];
            if (c2 < 0 || c2 >= nColumns || r2 < 0 || r2 >= nRows || reached.get(c2 * nRows + r2) || isBlocked(c2, r2))
                continue;
            reached.set(c2 * nRows + r2, true);
            PMNode* pNext = new PMNode(Point(static_cast<float>(c2), static_cast<float>(r2)), pNode);
            lAll.append(pNext);
            lOpen.append(pNext);
        }
    }
    // Every node is owned by lAll and freed here; lPath holds copies of positions, not nodes.
    lAll.deleteAll();
    return lPath;
}

void PuzzleMaze::moveTo(const Point& target)
{
    ORN_TRACE();
    Orn::List<Point> lPath = findPath(target);
    if (lPath.isEmpty())
        return;
    // Only through cells in sight of the carriage, the start or the end.
    const Point aSight[3] = { m_pPiece->getPosition(), centreOf(m_startCell), centreOf(m_endCell) };
    // Every cell on the path, the current one included, must lie within the sight radius of the
    // carriage, the start or the end; otherwise the whole move is refused.
    for (const Point& cell : lPath) {
        Point centre = centreOf(cell);
        bool bInSight = false;
        for (const Point& sight : aSight)
            bInSight = bInSight || (centre - sight).lengthSquared() < SIGHT_SQUARED;
        if (!bInSight)
            return;
    }
    // Dropping the current cell leaves only the cells still to visit.
    lPath.removeFirst();
    m_lPath = lPath;
    m_nState = STATE_MOVING;
    m_pPieceOverlay->setVisible(false);
    if (!m_pSfxCarriage->isPlaying())
        m_pSfxCarriage->play();
    // Calling the step handler directly starts the chain: each step queues a move to the next
    // cell, and its end posts CB_STEP again.
    onCallback(CB_STEP, nullptr);
}

void PuzzleMaze::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId != CB_STEP) {
        PuzzleMode::onCallback(nId, pData);
        return;
    }
    // An exhausted path ends the move: the loop sound stops and the overlay comes back over the
    // carriage, turned the same way. The state becomes solved or idle.
    if (m_lPath.isEmpty()) {
        m_pSfxCarriage->stop();
        m_pPieceOverlay->setPosition(m_pPiece->getPosition());
        m_pPieceOverlay->setRotation(m_pPiece->getRotation());
        m_pPieceOverlay->setVisible(true);
        if (isSolved()) {
            m_nState = STATE_SOLVED;
            // CB_SOLVED is not CB_STEP, so this call goes on to PuzzleMode::onCallback.
            onCallback(CB_SOLVED, nullptr);
        } else {
            m_nState = STATE_IDLE;
        }
        return;
    }
    Point next = m_lPath.removeFirst();
    SCQueue* pQueue = new SCQueue();
    // The move runs at PIECE_SPEED, so steps of different length take different times.
    pQueue->add(new SCLinearPath(m_pPiece->getPosition(), centreOf(next), PIECE_SPEED, SCLinearPath::BySpeed));
    pQueue->add(new SCCallback(this, CB_STEP, nullptr));
    m_pPiece->addController(pQueue);
    // Facing is chosen by comparing the next cell with the current one before m_currentCell
    // advances.
    if (next.x == m_currentCell.x)
        m_pPiece->setRotation(next.y > m_currentCell.y ? kFacingDown : kFacingUp);
    else
        m_pPiece->setRotation(next.x > m_currentCell.x ? kFacingRight : kFacingLeft);
    // m_currentCell moves to the next cell as soon as its move is queued, before the carriage gets
    // there.
    m_currentCell = next;
}
