// The schematic jigsaw: its piece buttons, words, start (random quarter
// turns, scattered over the start area), drags begun from a held button,
// turns by clicks, the snap and the solve.
#include "corvane2/picturepuzzles/JigsawSchematic.h"

#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRotate.h"

namespace {

// Pixels the pointer moves with a piece's button held before the piece is
// dragged: less is a click.
const float kDragStart = 4.0f;

} // namespace

// --- SchematicButton ---

SchematicButton::SchematicButton(int nCallbackId, Orn::SmartPtr<Image> pNormal, Orn::SmartPtr<Image> pPushed,
    Orn::SmartPtr<Image> pHighlight, Orn::SmartPtr<Image> pDisabled)
    : CustomButton(nCallbackId, pNormal, pPushed, pHighlight, pDisabled),
      m_bPressed(false)
{
}

// Only a press the base button accepts marks the piece as pressed. The press point is the app's
// current mouse position, since this handler gets no coordinates. JigsawSchematic::onMouseMove
// later measures the pointer against this point and replays the press there to start a drag.
bool SchematicButton::onMouseDown(int nButton)
{
    ORN_TRACE();
    if (!CustomButton::onMouseDown(nButton))
        return false;
    m_bPressed = true;
    m_pressPoint = GameApp::get()->getMousePosition();
    return true;
}

bool SchematicButton::onMouseUp(int nButton)
{
    ORN_TRACE();
    // A release ends the press: a later move with the button held
    // elsewhere drags nothing.
    m_bPressed = false;
    return CustomButton::onMouseUp(nButton);
}

// Leaving the button ends the press just as a release does. After that, moving with the button
// still held no longer starts a drag of this piece.
void SchematicButton::onMouseLeave()
{
    ORN_TRACE();
    m_bPressed = false;
    CustomButton::onMouseLeave();
}

// --- SchematicPiece ---

SchematicPiece::SchematicPiece(Orn::SmartPtr<Sprite> pSprite, int nDragZOrder, const char* pszName, int nCallbackId,
    bool bFlyback, bool bSnapToBackground)
    : ItemPiece(pSprite, nDragZOrder, bFlyback, bSnapToBackground)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    const Orn::SmartPtr<Image> pPicture = pSprite->getImage();
    Orn::SmartPtr<Image> apFaces[4];
    // There are four faces: normal, pushed, highlight and disabled. The disabled face reuses
    // "_normal".
    const char* const apszSuffixes[4] = { "_normal", "_pressed", "_highlight", "_normal" };
    for (int i = 0; i < 4; ++i) {
        apFaces[i] = pApp->getImage((Orn::String(pszName) + apszSuffixes[i]).getBuffer())->clone(false);
        // Each face takes the sprite picture's hot spot, so that placing or turning the button
        // moves it about the same point as the sprite.
        apFaces[i]->setHotSpot(pPicture->getHotSpotX(), pPicture->getHotSpotY());
    }
    m_pButton = new SchematicButton(nCallbackId, apFaces[0], apFaces[1], apFaces[2], apFaces[3]);
    m_pButton->setPosition(pSprite->getPosition());
    m_pButton->setZOrder(pSprite->getZOrder() + 1);
    // The button is added to the holder of the sprite, so the sprite must already be held when a
    // piece is made.
    pSprite->getHolder()->addControl(m_pButton);
}

SchematicPiece::~SchematicPiece() {}

void SchematicPiece::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // The button rises one above the drag z-order so that it stays over its lifted sprite. The
    // base then handles the pick itself.
    if (nId == CB_PICKED)
        m_pButton->setZOrder(getDragZOrder() + 1);
    ItemPiece::onCallback(nId, pData);
}

void SchematicPiece::moveTo(int x, int y, bool bAbsolute)
{
    ORN_TRACE();
    ItemPiece::moveTo(x, y, bAbsolute);
    // Whether the move is absolute or relative, the button ends where the sprite now stands.
    m_pButton->setPosition(getSprite()->getPosition());
}

void SchematicPiece::setIdleZOrder(int nZOrder)
{
    ORN_TRACE();
    ItemPiece::setIdleZOrder(nZOrder);
    // The button stays one z-order above its sprite.
    m_pButton->setZOrder(nZOrder + 1);
}

void SchematicPiece::setRotation(float fDegrees)
{
    ORN_TRACE();
    // The turn is set at once on both the sprite and the button. turnPiece animates them instead,
    // with one controller each.
    getSprite()->setRotation(fDegrees);
    m_pButton->setRotation(fDegrees);
}

// --- JigsawSchematic: construction and words ---

const ReaderWord<JigsawSchematic> JigsawSchematic::s_aWords[] = {
    { "itempiece", 4, &JigsawSchematic::wordItemPiece },
    { "startarea", 5, &JigsawSchematic::wordStartArea },
    { "validareabackground", 1, &JigsawSchematic::wordValidAreaBackground },
    { "sfxselect", 2, &JigsawSchematic::m_pSfxSelect },
    { "sfxsnap", 2, &JigsawSchematic::m_pSfxSnap },
    { "sfxrotate", 2, &JigsawSchematic::m_pSfxRotate },
};

// All three sounds start as the empty sample, so play() can be called even when the script names
// no "SfxSelect", "SfxSnap" or "SfxRotate".
JigsawSchematic::JigsawSchematic(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nState(STATE_IDLE),
      m_pSfxSelect(SoundSample::s_pEmptySample),
      m_pSfxSnap(SoundSample::s_pEmptySample),
      m_pSfxRotate(SoundSample::s_pEmptySample)
{
}

JigsawSchematic::~JigsawSchematic() {}

bool JigsawSchematic::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried before the base's.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void JigsawSchematic::wordItemPiece(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // n is the new piece's index, which gives its z-order and its button id. MAX_PIECES is 809 -
    // 708 = 101, so pieces 0 to 100 get ids 708 to 808. A 102nd piece would get 809, which is
    // CB_TURN_END.
    const int n = m_lPieces.size();
    // Each piece's button id lies below the turn's.
    if (n >= MAX_PIECES)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("ItemPiece in %s is one too many: a schematic jigsaw has at most %d pieces",
                getLocation().getBuffer(), static_cast<int>(MAX_PIECES))
                .getBuffer());
    const Orn::String sName = getString(lTokens, -1, false);
    Orn::SmartPtr<Image> pImage = getImage(sName.getBuffer())->clone(false);
    const Point hotSpot = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // The script's hot spot becomes the piece's pivot. The constructor copies it onto the button
    // faces.
    pImage->setHotSpot(hotSpot);
    // The sprite starts at (0, 0); onEnter gives it its place by scattering.
    Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, 0, 0, PIECE_Z_BASE + n));
    addSprite(pSprite);
    Orn::SmartPtr<SchematicPiece> pPiece(
        new SchematicPiece(pSprite, PIECE_DRAG_Z, sName.getBuffer(), CB_PIECE_FIRST + n, false, true));
    pPiece->m_sName = sName;
    pPiece->m_pImage = pImage;
    m_lPieces.append(pPiece);
    // A piece stays draggable until checkDrop snaps it and removes it.
    m_pDragger->addDraggable(pPiece);
}

void JigsawSchematic::wordStartArea(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_rStartArea = getRectInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // The area is shifted by the offset, the same shift onEnter gives the default area.
    m_rStartArea.translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y));
}

// --- Entering ---

void JigsawSchematic::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    // The pieces exist only once the script has been read, so the loops below must run after it.
    readPuzzleScript();
    Orn::Random random;
    Orn::List<Orn::SmartPtr<Sprite>> lSprites;
    for (Orn::SmartPtr<SchematicPiece>& pPiece : m_lPieces) {
        // Each piece gets a random turn of 90 degrees times a value from random.range(0, 3).
        pPiece->setRotation(static_cast<float>(90 * random.range(0, 3)));
        lSprites.append(pPiece->getSprite());
    }
    // With no "StartArea", the start area is the whole screen, shifted by the offset.
    if (m_rStartArea.isEmpty()) {
        GameApp* pApp = GameApp::get();
        m_rStartArea.set(0, 0, pApp->getScreenWidth(), pApp->getScreenHeight(), false);
        m_rStartArea.translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y));
    }
    // scatter places only the sprites.
    scatter(lSprites, m_rStartArea, SCATTER_TRIES);
    for (Orn::SmartPtr<SchematicPiece>& pPiece : m_lPieces) {
        const Point p = pPiece->getSprite()->getPosition();
        // Moving each piece to its own position carries its button along with the sprite.
        pPiece->moveTo(static_cast<int>(p.x), static_cast<int>(p.y), true);
    }
    m_nState = STATE_IDLE;
}

// --- Solving ---

bool JigsawSchematic::isSolved()
{
    ORN_TRACE();
    for (const Orn::SmartPtr<SchematicPiece>& pPiece : m_lPieces) {
        // A piece that was never snapped keeps the puzzle unsolved, whatever its angle.
        if (pPiece->m_nState != ItemPiece::STATE_FIXED)
            return false;
        // Turns add up without wrapping, so the angle is reduced modulo 360. Starting at 270, one
        // turn gives 360 and counts as upright; 450 gives 90 and does not. The int cast truncates,
        // so 359.9 counts as 359.
        if (static_cast<int>(pPiece->getSprite()->getRotation()) % 360 != 0)
            return false;
    }
    return true;
}

void JigsawSchematic::solveWhenDone()
{
    ORN_TRACE();
    // The STATE_SOLVED check makes the solve happen only once.
    if (m_nState == STATE_SOLVED || !isSolved())
        return;
    m_nState = STATE_SOLVED;
    // CB_SOLVED goes through this class's own onCallback. Its id lies outside the button range, so
    // it reaches the base.
    onCallback(CB_SOLVED, nullptr);
}

void JigsawSchematic::checkDrop()
{
    ORN_TRACE();
    // This does nothing when nothing is carried or when the carried object is not a
    // SchematicPiece.
    Orn::SmartPtr<SchematicPiece> pPiece = m_pDragger->getActiveDraggable().dynamicCast<SchematicPiece>();
    if (!pPiece)
        return;
    Sprite* pSprite = pPiece->getSprite().get();
    const Orn::SmartPtr<Image> pImage = pSprite->getImage();
    const Point hotSpot(static_cast<float>(pImage->getHotSpotX()), static_cast<float>(pImage->getHotSpotY()));
    // The corner is the picture's top-left: position minus hot spot. With offset (100, 50), hot
    // spot (30, 20) and a drop at (160, 95), the corner is (130, 75). That is about 39 pixels from
    // the offset, so the piece snaps and the sprite goes to (130, 70).
    const Point corner = pSprite->getPosition() - hotSpot;
    if (pPiece->m_nState != ItemPiece::STATE_FIXED && (corner - m_offset).length() < SNAP_DISTANCE) {
        pSprite->setPosition(m_offset + hotSpot);
        const Orn::SmartPtr<Image> pFace = pPiece->getButton()->getImage();
        // The button is placed through its own face's hot spot, which the constructor made equal
        // to the picture's.
        pPiece->getButton()->setPosition(
            m_offset + Point(static_cast<float>(pFace->getHotSpotX()), static_cast<float>(pFace->getHotSpotY())));
        pPiece->m_nState = ItemPiece::STATE_FIXED;
        // Placed pieces take z-order 10 + index. This is below the loose pieces' 110 + n, so loose
        // pieces lie over the picture.
        pPiece->setIdleZOrder(PLACED_Z_BASE + m_lPieces.indexOf(pPiece));
        // A placed piece can no longer be dragged. A click still turns it.
        m_pDragger->removeDraggable(pPiece);
        m_pDragger->setActiveDraggable(Orn::SmartPtr<Draggable>(), true);
        m_pSfxSnap->play();
    }
    // The solve is checked after every drop, whether or not the piece snapped.
    solveWhenDone();
}

// --- Turning ---

void JigsawSchematic::turnPiece(SchematicPiece* pPiece)
{
    ORN_TRACE();
    m_pDragger->setActiveDraggable(Orn::SmartPtr<Draggable>(pPiece), false);
    // The turning piece becomes the dragger's active piece and is drawn in front of the rest.
    m_pDragger->bringActiveToFront();
    const float fStart = pPiece->getSprite()->getRotation();
    SCQueue* pTurn = new SCQueue();
    // The turn goes from the current angle to 90 more, so angles keep growing past 360.
    pTurn->add(new SCRotate(fStart, fStart + 90.0f, TURN_SECONDS));
    // Only the sprite's queue ends in CB_TURN_END, so one turn reports only once.
    pTurn->add(new SCCallback(this, CB_TURN_END, nullptr));
    pPiece->getSprite()->addController(pTurn);
    SCQueue* pButtonTurn = new SCQueue();
    pButtonTurn->add(new SCRotate(fStart, fStart + 90.0f, TURN_SECONDS));
    pPiece->getButton()->addController(pButtonTurn);
    // While STATE_TURNING holds, clicks on buttons, presses and moves are refused until
    // CB_TURN_END.
    m_nState = STATE_TURNING;
    m_pSfxRotate->play();
}

void JigsawSchematic::setButtonsActive(bool bActive)
{
    ORN_TRACE();
    for (Orn::SmartPtr<SchematicPiece>& pPiece : m_lPieces) {
        Orn::SmartPtr<SchematicButton> pButton = pPiece->getButton();
        // A press held across a pick or drop is forgotten, so it cannot start a drag later.
        pButton->m_bPressed = false;
        if (bActive) {
            pButton->setState(ButtonNormal);
            // Buttons come back in the normal state and are removed while a piece is carried, so
            // they cannot be clicked or highlighted mid-drag.
            addControl(pButton);
        } else {
            removeControl(pButton);
        }
    }
}

void JigsawSchematic::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // A button click turns its piece only while idle and while nothing is carried. For example, id
    // 710 turns m_lPieces[2].
    if (nId >= CB_PIECE_FIRST && nId < CB_PIECE_FIRST + m_lPieces.size() && !m_pDragger->isDragging()
        && m_nState == STATE_IDLE) {
        turnPiece(m_lPieces[nId - CB_PIECE_FIRST].get());
        return;
    }
    switch (nId) {
    case CB_TURN_END:
        m_nState = STATE_IDLE;
        // Mouse moves were refused during the turn, so the pointer's position is sent again.
        GameApp::get()->resendMousePosition();
        // A turn can complete the puzzle, for instance when the last placed piece turns upright.
        solveWhenDone();
        break;
    case Draggable::CB_PICKED:
        setButtonsActive(false);
        break;
    case Draggable::CB_DROPPED:
        // The buttons return before the drop is checked. A snap then only moves the piece's button
        // and changes its z-order.
        setButtonsActive(true);
        checkDrop();
        break;
    default:
        // A click on a piece while a turn runs or a piece is carried is
        // not the base's business either.
        if (nId >= CB_PIECE_FIRST && nId < CB_TURN_END)
            break;
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}

// --- The mouse ---

bool JigsawSchematic::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    // During a turn or a drag, presses are not taken.
    if (m_nState != STATE_IDLE || m_pDragger->isDragging())
        return false;
    // The select sound plays only when the dragger took the press. No drag begins once the puzzle
    // is solved. Any press while idle is consumed.
    if (nButton == MOUSE_LEFT && !isSolved() && m_pDragger->onMouseDown(MOUSE_LEFT, x, y))
        m_pSfxSelect->play();
    return true;
}

bool JigsawSchematic::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // Moves are refused while a turn runs and once the puzzle is solved.
    if (m_nState != STATE_IDLE)
        return false;
    if (!m_pDragger->isDragging()) {
        // The press went to the piece's button: the piece is dragged once
        // the pointer moves away with the button still held.
        for (Orn::SmartPtr<SchematicPiece>& pPiece : m_lPieces) {
            Orn::SmartPtr<SchematicButton> pButton = pPiece->getButton();
            if (!pButton->m_bPressed)
                continue;
            const Point press = pButton->m_pressPoint;
            // If the mouse button was released without the button hearing it, the press is
            // dropped.
            if (!GameApp::get()->isMouseButtonDown(MOUSE_LEFT)) {
                pButton->m_bPressed = false;
            } else if ((Point(static_cast<float>(x), static_cast<float>(y)) - press).length() >= kDragStart
                && pPiece->m_nState != ItemPiece::STATE_FIXED) {
                pButton->m_bPressed = false;
                // The press is replayed at the original point, so the dragger picks the piece up
                // where it was grabbed.
                onMouseDown(MOUSE_LEFT, static_cast<int>(press.x), static_cast<int>(press.y));
            }
            // Only the first pressed button is looked at.
            break;
        }
    }
    if (!m_pDragger->isDragging())
        return false;
    m_pDragger->onMouseMove(x, y);
    return true;
}

bool JigsawSchematic::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y))
        return true;
    if (m_nState != STATE_IDLE)
        return false;
    // The release goes to the dragger only while something is carried. Any release while idle is
    // consumed.
    if (m_pDragger->isDragging())
        m_pDragger->onMouseUp(nButton, x, y);
    return true;
}
