// The outline painting puzzle: its script words, the brush and its colour
// table, the bottles and their boundary, traces that need the outline's
// colour, dabs, and the reveal pictures.
#include "corvane2/picturepuzzles/PuzzleOutlineMusic.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCBlink.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"

#include <initializer_list>

namespace {

// The bottles' pictures over the brush, in the order they are laid.
const char* const kOverlays[] = { "c07_s02_music_yellow_overlay", "c07_s02_music_water_overlay",
    "c07_s02_music_red_overlay", "c07_s02_music_blue_overlay" };
const char* const kBottleBoundary = "c07_s02_music_bottle_boundry";
const char* const kWaterHighlight = "c07_s02_music_water_highlight";
const char* const kWaterHighlightFront = "c07_s02_music_water_highlight_front";
const char* const kDipSound = "sfx_paint_dip";
// The bottles (left, top, right, bottom from the offset): the paints 0 to
// 2, then the water.
const int kBottles[PuzzleOutlineMusic::BOTTLES][4] = { { 29, 414, 88, 447 }, { 136, 415, 194, 452 },
    { 250, 415, 308, 453 }, { 355, 403, 409, 457 } };
// Where the pointer is put when the puzzle begins.
const int kStartPointerX = 100, kStartPointerY = 100;
// The brush's point dips within this many pixels of a bottle.
const int kDipReach = 5;
// The pen collides with the boundary's pixels above this alpha, tested in
// cells of this size.
const int kCollisionAlpha = 128, kCollisionCell = 3;
const float kBrushRotation = -15.0f;
// Dabs stay this far inside the background.
const int kDabMargin = 15;
// The water's highlights blink this long on, this long off, until a dip.
const float kBlinkSeconds = 0.5f;

// What a dip makes of a brush: the rows are the brush's colours 0, 5, 7
// and 1 (clean and the pure paints), the columns the paint bottles.
struct Mix {
    int nColor;
    int anAfter[3];
};
const Mix kMixes[] = {
    { 0, { 5, 7, 1 } },
    { 5, { 5, 4, 6 } },
    { 7, { 4, 7, 3 } },
    { 1, { 6, 3, 1 } },
};

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleOutlineMusic> PuzzleOutlineMusic::s_aWords[] = {
    { "outlinecolor", 2, &PuzzleOutlineMusic::wordOutlineColor },
    { "outlinereveal", 2, &PuzzleOutlineMusic::wordOutlineReveal },
    { "sfxfreepaint", 2, &PuzzleOutlineMusic::m_pSfxFreePaint },
    { "sfxcollision", 2, &PuzzleOutlineMusic::m_pSfxCollision },
};

PuzzleOutlineMusic::PuzzleOutlineMusic(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleOutline(pszName, lArgs),
      m_nBrushColor(COLOR_CLEAN),
      m_bInBottle(false),
      m_pSfxFreePaint(SoundSample::s_pEmptySample),
      m_pSfxCollision(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleOutlineMusic::~PuzzleOutlineMusic()
{
    m_pSfxCollision.release();
    m_pSfxFreePaint.release();
    m_pWaterHighlightFront.release();
    m_pWaterHighlight.release();
    m_lRevealSprites.clear();
    m_lOutlineColors.clear();
    m_lBottleRects.clear();
    m_pBottleBoundary.release();
}

// --- Script words ---

bool PuzzleOutlineMusic::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || PuzzleOutline::executeCommand(pContext, lTokens, pReader);
}

void PuzzleOutlineMusic::wordOutlineColor(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_lOutlineColors.append(getIntInRange(lTokens, 1, COLOR_CLEAN, MAX_COLOR));
}

void PuzzleOutlineMusic::wordOutlineReveal(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pReveal = addBoardSprite(lTokens[1].getBuffer(), REVEAL_Z);
    pReveal->setAlpha(0.0f);
    m_lRevealSprites.append(pReveal);
}

Orn::SmartPtr<Sprite> PuzzleOutlineMusic::addBoardSprite(const char* pszPicture, int nZOrder)
{
    ORN_TRACE();
    return addSprite(Orn::SmartPtr<Sprite>(new Sprite(pszPicture, m_offset, nZOrder)));
}

// --- Entry ---

void PuzzleOutlineMusic::onEnter()
{
    ORN_TRACE();
    PuzzleOutline::onEnter();
    // Found now rather than when the outline without one is painted.
    if (m_lOutlineColors.size() != m_lOutlines.size() || m_lRevealSprites.size() != m_lOutlines.size())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Puzzle script %s has %d 'OutlineColor' and %d 'OutlineReveal' lines for %d "
                                "'OutlineMask' lines; each outline needs one of each",
                getScriptName().getBuffer(), m_lOutlineColors.size(), m_lRevealSprites.size(), m_lOutlines.size())
                .getBuffer());

    // The brush is the puzzle's cursor, also when the script names none.
    GameApp* pApp = GameApp::get();
    if (!m_pCursorSprite) {
        m_pCursorSprite = new Sprite(pApp->getMousePosition(), CURSOR_Z_ORDER);
        addSprite(m_pCursorSprite);
    }
    selectBrush(COLOR_CLEAN);
    m_pCursorSprite->setVisible(false);

    for (const char* pszOverlay : kOverlays)
        addBoardSprite(pszOverlay, OVERLAY_Z);
    m_pBottleBoundary = addBoardSprite(kBottleBoundary, BOUNDARY_Z);

    pApp->setMousePosition(kStartPointerX, kStartPointerY);
    m_ptLastMouse = pApp->getMousePosition();

    int dx = static_cast<int>(m_offset.x), dy = static_cast<int>(m_offset.y);
    for (const int* pnBottle : kBottles)
        m_lBottleRects.append(Rect(pnBottle[0] + dx, pnBottle[1] + dy, pnBottle[2] + dx, pnBottle[3] + dy));
    m_bInBottle = false;

    m_pWaterHighlight = addBoardSprite(kWaterHighlight, WATER_HIGHLIGHT_Z);
    m_pWaterHighlightFront = addBoardSprite(kWaterHighlightFront, WATER_FRONT_Z);
    m_pWaterHighlight->setVisible(false);
    m_pWaterHighlightFront->setVisible(false);
}

// --- The brush ---

void PuzzleOutlineMusic::selectBrush(int nColor)
{
    ORN_TRACE();
    m_nBrushColor = nColor;
    m_sCursorImage = Orn::String::format("c07_s02_music_brush_%d", nColor);
    m_sLineImage = nColor == COLOR_CLEAN ? Orn::String("empty") : Orn::String::format("c07_s02_tag_line_%d", nColor);
    GameMode::getImage(m_sLineImage.getBuffer())->alignHotSpot(Image::HOT_SPOT_CENTER);
    Orn::SmartPtr<Image> pBrush = GameMode::getImage(m_sCursorImage.getBuffer());
    pBrush->setHotSpot(m_cursorHotSpot);
    // A new picture would show the brush where the system's cursor shows.
    bool bShown = m_pCursorSprite->isVisible();
    m_pCursorSprite->setImage(pBrush);
    m_pCursorSprite->setVisible(bShown);
    m_pCursorSprite->setRotation(kBrushRotation);
    playSound(kDipSound, false, -1);
}

int PuzzleOutlineMusic::mixedColor(int nColor, int nBottle)
{
    if (nBottle == WATER_BOTTLE)
        return COLOR_CLEAN;
    for (const Mix& mix : kMixes) {
        if (mix.nColor == nColor)
            return mix.anAfter[nBottle];
    }
    return COLOR_SPOILT;
}

void PuzzleOutlineMusic::checkBottles()
{
    ORN_TRACE();
    Point p = m_pCursorSprite->getPosition();
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    Rect reach(x - kDipReach, y - kDipReach, x + kDipReach, y + kDipReach);
    int nBottle = -1;
    for (int i = 0; i < m_lBottleRects.size() && nBottle < 0; ++i) {
        if (m_lBottleRects[i].intersects(reach))
            nBottle = i;
    }
    if (nBottle < 0) {
        m_bInBottle = false;
    } else if (!m_bInBottle) {
        m_bInBottle = true;
        dipBrush(nBottle);
    }
}

void PuzzleOutlineMusic::dipBrush(int nBottle)
{
    ORN_TRACE();
    // The blinking stops where it is, and the highlights go.
    for (Sprite* pHighlight : { m_pWaterHighlight.get(), m_pWaterHighlightFront.get() }) {
        pHighlight->removeAllControllers();
        pHighlight->setVisible(false);
    }
    int nColor = mixedColor(m_nBrushColor, nBottle);
    if (nColor == COLOR_SPOILT) {
        // The water bottle calls for the brush to be washed.
        for (Sprite* pHighlight : { m_pWaterHighlight.get(), m_pWaterHighlightFront.get() }) {
            pHighlight->setVisible(true);
            pHighlight->addController(new SCBlink(kBlinkSeconds, kBlinkSeconds, -1.0f));
        }
    }
    selectBrush(nColor);
}

// --- Input ---

bool PuzzleOutlineMusic::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (!m_pCursorSprite->isVisible())
        return PuzzleOutline::onMouseMove(x, y);
    Point before = m_pCursorSprite->getPosition();
    m_pCursorSprite->setPositionI(x, y);
    if (m_pBottleBoundary->collidesWith(m_pCursorSprite, kCollisionAlpha, kCollisionCell)) {
        if (!m_pSfxCollision->isPlaying())
            m_pSfxCollision->play();
        m_pCursorSprite->setPosition(before);
        int nLastX = static_cast<int>(m_ptLastMouse.x), nLastY = static_cast<int>(m_ptLastMouse.y);
        GameApp::get()->setMousePosition(nLastX, nLastY);
        PuzzleOutline::onMouseMove(nLastX, nLastY);
        return true;
    }
    checkBottles();
    PuzzleOutline::onMouseMove(x, y);
    m_ptLastMouse = Point(static_cast<float>(x), static_cast<float>(y));
    if (GameApp::get()->isMouseButtonDown(MOUSE_LEFT) && !m_bFinished && m_nSolvedState != 1 && !m_bPainting)
        freePaint();
    else
        m_pSfxFreePaint->stop();
    return true;
}

bool PuzzleOutlineMusic::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    if (nButton != MOUSE_LEFT || m_bFinished)
        return true;
    if (hasBoundary() && !m_boundary.contains(x, y))
        return true;
    Point p(static_cast<float>(x), static_cast<float>(y));
    for (int i = 0; i < m_lOutlines.size(); ++i) {
        const Outline* pOutline = m_lOutlines[i].get();
        if (pOutline->pMask->hitTestPixel(p, 0) && !pOutline->bComplete && m_lOutlineColors[i] == m_nBrushColor) {
            startStroke(i, p);
            return true;
        }
    }
    // Paint where no outline of this colour begins only leaves a dab,
    // whether free painting is on or not.
    addFadingLineSprite(p, 0.5f);
    return true;
}

bool PuzzleOutlineMusic::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    m_pSfxFreePaint->stop();
    return PuzzleOutline::onMouseUp(nButton, x, y);
}

// --- Painting ---

void PuzzleOutlineMusic::completeOutline(int)
{
    ORN_TRACE();
    m_pOutlineSound->stop();
    m_pSfxFreePaint->stop();
    m_pEndTargetSound->play();
    m_lOutlines[m_nCurrentOutline]->bComplete = true;
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelay(0.5f));
    pQueue->add(new SCLinearFade(0.0f, 1.0f, 0.5f, true));
    m_lRevealSprites[m_nCurrentOutline]->addController(pQueue);
    if (areAllOutlinesComplete()) {
        m_nSolvedState = 1;
        onCallback(CB_SOLVED, nullptr);
    } else {
        cancelStroke();
    }
}

void PuzzleOutlineMusic::freePaint()
{
    ORN_TRACE();
    if (!m_pSfxFreePaint->isPlaying())
        m_pSfxFreePaint->play();
    if (++m_nPaintCounter >= PAINT_COUNTER_WRAP)
        m_nPaintCounter = 0;
    Point p = m_ptLastMouse;
    if (m_pBackground) {
        Rect area = m_pBackground->getBounds();
        float fTop = static_cast<float>(area.getTop() + kDabMargin);
        float fBottom = static_cast<float>(area.getBottom() - kDabMargin);
        float fLeft = static_cast<float>(area.getLeft() + kDabMargin);
        float fRight = static_cast<float>(area.getRight() - kDabMargin);
        if (p.y < fTop)
            p.y = fTop;
        else if (p.y > fBottom)
            p.y = fBottom;
        if (p.x < fLeft)
            p.x = fLeft;
        else if (p.x > fRight)
            p.x = fRight;
    }
    Orn::SmartPtr<Sprite> pDab(new Sprite(m_sLineImage.getBuffer(), p, m_nPaintCounter + LINE_Z_BASE));
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCLinearFade(1.0f, 0.0f, 1.0f, true));
    pQueue->add(new SCRemove());
    pDab->addController(pQueue);
    addSprite(pDab);
}
