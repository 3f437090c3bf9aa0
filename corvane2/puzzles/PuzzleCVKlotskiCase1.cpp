// The stone puzzle: the boards in turn, the stone carried after each, the
// boxes opening and the reset of the current board.
#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/puzzles/IPuzzleChrome.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCSinusoidAlpha.h"

#include <cstdlib>
#include <initializer_list>

// The fewest tokens of each line count the word itself; "piece" is the
// engine's, whose sprite the board keeps.
const ReaderWord<PuzzleCVKlotskiCase1> PuzzleCVKlotskiCase1::s_aWords[] = {
    { "background", 2, &PuzzleCVKlotskiCase1::wordBackground },
    { "background_klotski", 2, &PuzzleCVKlotskiCase1::wordBackgroundKlotski },
    { "piece", 4, &PuzzleCVKlotskiCase1::wordBoardPiece },
};

PuzzleCVKlotskiCase1::PuzzleCVKlotskiCase1(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleCVKlotski(pszName, lArgs),
      m_nStage(STAGE_LOAD),
      m_nBoardsDone(0)
{
    ORN_TRACE();
    for (int i = 1; i < lArgs.size(); ++i)
        m_lBoardScripts.append(lArgs[i]);
}

PuzzleCVKlotskiCase1::~PuzzleCVKlotskiCase1() {}

bool PuzzleCVKlotskiCase1::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || PuzzleCVKlotski::executeCommand(pContext, lTokens, pReader);
}

void PuzzleCVKlotskiCase1::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite =
        addSprite(Orn::SmartPtr<Sprite>(new Sprite(getImage(lTokens, -1), m_offset, BACKGROUND_Z)));
    m_pBackground = pSprite;
    m_lBackgrounds.append(pSprite);
}

void PuzzleCVKlotskiCase1::wordBackgroundKlotski(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_lBoardSprites.append(addSprite(Orn::SmartPtr<Sprite>(new Sprite(getImage(lTokens, -1), m_offset, BOARD_Z))));
}

void PuzzleCVKlotskiCase1::wordBoardPiece(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    wordPiece(lTokens);
    m_lBoardSprites.append(m_lPieces[m_lPieces.size() - 1]->m_pSprite);
}

// --- Entry and the stages ---

void PuzzleCVKlotskiCase1::onEnter()
{
    ORN_TRACE();
    PuzzleCVKlotski::onEnter();
    m_nStage = STAGE_LOAD;
    // The stone is carried inside the background, and there must be a
    // board to play. The boards are the puzzle's arguments after the main
    // script, not lines of it: the message names where the script ended.
    if (!m_pBackground)
        failMissingLine("Background", "the stones would have no scene to be carried over");
    if (m_lBoardScripts.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Stone puzzle '%s' was given no board script after its main script, read to its end "
                                "in %s: there is no board to play",
                getBaseName().getBuffer(), getEndLocation().getBuffer())
                .getBuffer());
    for (int k = FIRST_PLAYED_STONE; k <= LAST_STONE; ++k) {
        m_lClosedBoxes.append(addSprite(Orn::SmartPtr<Sprite>(
            new Sprite(Orn::String::format("c01_s01_stones_closedbox%d", k).getBuffer(), m_offset, BOX_Z))));
        Orn::String sName = Orn::String::format("c01_s01_stones_puzzle%d_stonehenge", k);
        Orn::String sHighlight = sName + "_highlight";
        if (getApp()->hasImage(sHighlight.getBuffer())) {
            Orn::SmartPtr<Sprite> pHighlight =
                addSprite(Orn::SmartPtr<Sprite>(new Sprite(sHighlight.getBuffer(), m_offset, STONE_Z)));
            pHighlight->setVisible(false);
            m_lStoneNames.append(sName);
            m_lStoneHighlights.append(pHighlight);
        } else {
            addSprite(Orn::SmartPtr<Sprite>(new Sprite(sName.getBuffer(), m_offset, STONE_Z)));
        }
    }
    addSprite(Orn::SmartPtr<Sprite>(new Sprite("c01_s01_stones_puzzle1_stonehenge", m_offset, STONE_Z)));
}

void PuzzleCVKlotskiCase1::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    runStage();
}

void PuzzleCVKlotskiCase1::runStage()
{
    ORN_TRACE();
    if (m_nStage == STAGE_PLACED) {
        // A box opens and the next board loads within the same step, so the
        // frame's clock moves on once.
        if (!m_lClosedBoxes.isEmpty())
            removeSprite(m_lClosedBoxes.removeFirst());
        m_lBoardScripts.removeFirst();
        ++m_nBoardsDone;
        m_nStage = STAGE_LOAD;
    }
    if (m_nStage == STAGE_LOAD)
        loadBoard();
    else if (m_nStage == STAGE_SOLVED)
        endBoard();
}

void PuzzleCVKlotskiCase1::setStatusText(const Orn::String& sText)
{
    m_sStatusText = sText;
    if (IPuzzleChrome* pChrome = dynamic_cast<IPuzzleChrome*>(getCustomizer()))
        pChrome->setStatusText(sText.getBuffer());
}

void PuzzleCVKlotskiCase1::loadBoard()
{
    ORN_TRACE();
    setStatusText(getFormattedString("c01s01klot_klotski", BOARD_COUNT + 1 - m_lClosedBoxes.size(), BOARD_COUNT));
    if (m_lBoardScripts.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Stone puzzle '%s' has no board left to load", getBaseName().getBuffer()).getBuffer());
    PuzzleModeContext context;
    readScript(m_lBoardScripts[0].getBuffer(), &context);
    m_nStage = STAGE_SLIDING;
}

void PuzzleCVKlotskiCase1::clearBoard()
{
    ORN_TRACE();
    removeSprites(m_lBoardSprites);
    m_lBoardSprites.clear();
    clearPieces();
}

void PuzzleCVKlotskiCase1::endBoard()
{
    ORN_TRACE();
    setStatusText(getFormattedString("c01s01klot_jigsaw"));
    clearBoard();
    m_nStage = STAGE_CARRYING;
    if (m_lStoneHighlights.isEmpty()) {
        // A board with no stone left to carry ends the puzzle rather than
        // leaving the player before an empty board.
        onCallback(CB_SOLVED, nullptr);
        return;
    }
    m_pStone = m_lStoneHighlights.removeFirst();
    m_pStone->setVisible(true);
    // The centre of the stone's pixels comes under the pointer.
    Rect r = m_pStone->getPhysicalBounds();
    Rect b = m_pStone->getBounds();
    Point mouse = getApp()->getMousePosition();
    int nMouseX = static_cast<int>(mouse.x), nMouseY = static_cast<int>(mouse.y);
    m_pStone->setPositionI(nMouseX - (r.getLeft() + r.getWidth() / 2 - b.getLeft()),
        nMouseY - (r.getTop() + r.getHeight() / 2 - b.getTop()));
    m_bDragging = true;
    m_ptGrab = m_pStone->getPosition() - Point(static_cast<float>(nMouseX), static_cast<float>(nMouseY));
    Orn::String sName = m_lStoneNames.removeFirst();
    m_pLocation1 =
        addSprite(Orn::SmartPtr<Sprite>(new Sprite((sName + "_location1").getBuffer(), m_offset, LOCATION_Z)));
    m_pLocation2 =
        addSprite(Orn::SmartPtr<Sprite>(new Sprite((sName + "_location2").getBuffer(), m_offset, LOCATION_Z)));
    m_pLocation1->addController(new SCSinusoidAlpha(0.25f, 1.0f, 1.0f, 0.0f));
    m_pLocation2->addController(new SCSinusoidAlpha(0.25f, 1.0f, 1.0f, 0.5f));
    m_pPlacedStone = Orn::SmartPtr<Sprite>(new Sprite(sName.getBuffer(), m_offset, STONE_Z));
    playSound("sfx_puzzle_piece_lock", false, -1);
    playSound("sfx_pop_up_close", false, -1);
}

int PuzzleCVKlotskiCase1::getBoardNumber()
{
    // The chrome's hint asks for the text of this board: the hint id ends
    // in "_%02d" of it.
    return m_nBoardsDone + 1;
}

void PuzzleCVKlotskiCase1::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId != CB_RESET) {
        PuzzleCVKlotski::onCallback(nId, pData);
        return;
    }
    // The stone in hand is kept: a reset restarts only a board.
    if (m_nStage == STAGE_SOLVED || m_nStage == STAGE_CARRYING)
        return;
    clearBoard();
    m_bDragging = false;
    m_pDragged = nullptr;
    m_nStage = STAGE_LOAD;
    runStage();
}

// --- Input ---

bool PuzzleCVKlotskiCase1::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (m_nStage == STAGE_SLIDING)
        return PuzzleCVKlotski::onMouseDown(nButton, x, y);
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    // A stone put down where it stood is taken up again by a press on its
    // pixels, held where it was pressed.
    if (m_nStage == STAGE_CARRYING && !m_bDragging && nButton == MOUSE_LEFT && m_pStone && m_pStone->getHolder()
        && m_pStone->getPhysicalBounds().contains(x, y)) {
        m_bDragging = true;
        m_ptGrab = m_pStone->getPosition() - Point(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    return false;
}

bool PuzzleCVKlotskiCase1::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (m_nStage == STAGE_SLIDING)
        return PuzzleCVKlotski::onMouseMove(x, y);
    if (m_nStage == STAGE_CARRYING) {
        if (!m_bDragging)
            return true;
        carryStone(x, y);
    }
    return PuzzleMode::onMouseMove(x, y);
}

bool PuzzleCVKlotskiCase1::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    if (m_nStage == STAGE_SLIDING && nButton == MOUSE_LEFT && m_bDragging) {
        releaseDragged();
    } else if (m_nStage == STAGE_CARRYING && m_bDragging) {
        dropStone();
    }
    return true;
}

void PuzzleCVKlotskiCase1::onReleaseMissed()
{
    ORN_TRACE();
    PuzzleCVKlotski::onReleaseMissed();
    // The stone in hand is put down where it stands: it stops following
    // the pointer, and lands only by a release of its own once it is taken
    // up again.
    if (m_nStage == STAGE_CARRYING)
        m_bDragging = false;
}

void PuzzleCVKlotskiCase1::releaseDragged()
{
    ORN_TRACE();
    // The board ends at the next update.
    bool bSolved = m_pDragged && m_pDragged->m_bGoal && isGoalReached();
    if (bSolved)
        m_nStage = STAGE_SOLVED;
    settleDragged(!bSolved);
}

void PuzzleCVKlotskiCase1::carryStone(int x, int y)
{
    ORN_TRACE();
    Point previous = m_pStone->getPosition();
    m_pStone->setPosition(Point(static_cast<float>(x), static_cast<float>(y)) + m_ptGrab);
    Rect stone = m_pStone->getPhysicalBounds();
    if (stone.intersect(m_pBackground->getPhysicalBounds()) != stone)
        m_pStone->setPosition(previous);
}

void PuzzleCVKlotskiCase1::dropStone()
{
    ORN_TRACE();
    if (std::abs(m_pStone->getX() - static_cast<int>(m_offset.x)) > DROP_TOLERANCE
        || std::abs(m_pStone->getY() - static_cast<int>(m_offset.y)) > DROP_TOLERANCE)
        return;
    addSprite(m_pPlacedStone);
    removeSprite(m_pStone);
    for (Orn::SmartPtr<Sprite>* ppLocation : { &m_pLocation1, &m_pLocation2 }) {
        if (!*ppLocation)
            continue;
        (*ppLocation)->clearPath();
        removeSprite(*ppLocation);
    }
    playSound("sfx_puzzle_correct_match", false, -1);
    m_bDragging = false;
    if (m_lBoardScripts.size() > 1)
        m_nStage = STAGE_PLACED;
    else
        onCallback(CB_SOLVED, nullptr);
}
