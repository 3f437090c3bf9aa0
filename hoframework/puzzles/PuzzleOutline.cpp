// The outline puzzle: its script words, strokes traced on the masks with
// their line sprites and section colours, completion and reveals, free
// painting, and the puzzle's own cursor.
#include "hoframework/puzzles/PuzzleOutline.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"

#include <algorithm>
#include <cmath>

namespace {

// The mask z-order: under every picture of the puzzle.
enum { MASK_Z_ORDER = -1 };
// The drawing sound stops after the pointer has rested this long.
const float IDLE_SOUND_SECONDS = 0.4f;
// Fewer sections than this could never be told from a stroke that went
// nowhere; more than this many colours no mask holds.
const int MIN_SECTIONS = 2;
// wordSections keeps each outline's count between MIN_SECTIONS and MAX_SECTIONS, so a script value
// of 1 or 1001 is refused when the line is read.
const int MAX_SECTIONS = 1000;

// A fade over the seconds (after a delay, when there is one), then the
// sprite leaves its screen.
SpriteController* fadeAndRemove(float fDelay, float fFrom, float fTo, float fSeconds)
{
    ORN_TRACE();
    SCQueue* pQueue = new SCQueue();
    // A delay of zero or less adds no step, so addFadingLineSprite passes 0 to start fading at
    // once.
    if (fDelay > 0.0f)
        pQueue->add(new SCDelay(fDelay));
    pQueue->add(new SCLinearFade(fFrom, fTo, fSeconds, true));
    pQueue->add(new SCRemove());
    // The caller hands the queue to a sprite's addController; completeOutline gives each painted
    // sprite one that waits 0.5 s, fades from 1 to 0.25 over 0.5 s, then removes it.
    return pQueue;
}

// Linear search by colour equality; an empty list gives false, so under NonLooping an outline with
// no StartColor refuses every stroke, which checkSolvable reports.
bool containsColor(const Orn::List<Color>& lColors, const Color& color)
{
    for (const Color& c : lColors) {
        if (c == color)
            return true;
    }
    return false;
}

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleOutline, OutlineCtx> PuzzleOutline::s_aWords[] = {
    { "cursorhotspot", 3, &PuzzleOutline::m_cursorHotSpot, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS },
    { "outline", 2, &PuzzleOutline::wordOutline },
    { "outlinemask", 2, &PuzzleOutline::wordOutlineMask },
    { "line", 2, &PuzzleOutline::wordLine },
    { "sections", 2, &PuzzleOutline::wordSections },
    { "movesound", 2, &PuzzleOutline::wordMoveSound },
    { "failsound", 2, &PuzzleOutline::wordFailSound },
    { "sfxoutline", 2, &PuzzleOutline::m_pOutlineSound },
    { "sfxwrong", 2, &PuzzleOutline::m_pWrongSound },
    { "winsound", 2, &PuzzleOutline::wordWinSound },
    { "sfxendtarget", 2, &PuzzleOutline::m_pEndTargetSound },
    { "cursor", 2, &PuzzleOutline::m_sCursorImage, SCRIPT_PICTURE },
    { "nonlooping", 1, &PuzzleOutline::m_bLooping, false },
    { "startcolor", 1, &PuzzleOutline::wordStartColor },
    { "boundary", 5, &PuzzleOutline::wordBoundary },
    { "freepainting", 2, &PuzzleOutline::m_bFreePainting },
    { "outlinereveal", 2, &PuzzleOutline::wordOutlineReveal },
};

// m_nCurrentOutline -1 means no stroke is going. The sounds start as the empty sample, so the
// unconditional play, stop and isPlaying calls below always have an object even when the script
// names no sound.
PuzzleOutline::PuzzleOutline(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nCurrentOutline(-1),
      m_bLooping(true),
      m_bFreePainting(false),
      m_bFreeStroke(false),
      m_bPainting(false),
      m_bJustCompleted(false),
      m_nSolvedState(0),
      m_nPaintCounter(0),
      m_pEndTargetSound(SoundSample::s_pEmptySample),
      m_pOutlineSound(SoundSample::s_pEmptySample),
      m_pWrongSound(SoundSample::s_pEmptySample),
      m_fIdleTime(0.0f),
      m_nLineStep(0)
{
    ORN_TRACE();
}

PuzzleOutline::~PuzzleOutline() {}

// --- Script words ---

bool PuzzleOutline::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried first; a line none of them takes goes on to PuzzleMode's
    // words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

Outline* PuzzleOutline::requireOutline(OutlineCtx* pContext, const Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Sections and StartColor lines apply to the most recent OutlineMask, so one that comes before
    // any OutlineMask is reported here.
    requireEarlierScriptLine(lTokens, pContext && pContext->pOutline, "an OutlineMask line");
    return pContext->pOutline.get();
}

void PuzzleOutline::wordOutline(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Only a picture at the puzzle offset: it is not an Outline and takes no part in strokes or
    // completion.
    addSprite(Orn::SmartPtr<Sprite>(new Sprite(lTokens[1].getBuffer(), m_offset, DECORATION_Z_ORDER)));
}

void PuzzleOutline::wordOutlineMask(OutlineCtx* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Each mask becomes an Outline whose mask sprite lies under the other pictures. The context
    // remembers it as the target of later Sections and StartColor lines, and records its location
    // at the same index as m_lOutlines so checkSolvable can name the line.
    Orn::SmartPtr<Outline> pOutline(new Outline());
    pOutline->pMask = new Sprite(lTokens[1].getBuffer(), m_offset, MASK_Z_ORDER);
    addSprite(pOutline->pMask);
    m_lOutlines.append(pOutline);
    pContext->pOutline = pOutline;
    pContext->lOutlineLines.append(getLocation());
}

void PuzzleOutline::wordLine(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The spacing of the line sprites comes from the picture's size; one
    // too small to give a step would put every sprite on the same point.
    Orn::SmartPtr<Image> pImage = GameMode::getImage(lTokens[1].getBuffer());
    // onEnter sets the line step to a third of the smaller side, truncated; a 9 x 12 picture gives
    // 3, while a 2 x 40 one would give 0.
    if (std::min(pImage->getWidth(), pImage->getHeight()) < 3)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("'Line' picture '%s' in %s is %d x %d; strokes need one of at least 3 x 3 pixels",
                lTokens[1].getBuffer(), getLocation().getBuffer(), pImage->getWidth(), pImage->getHeight())
                .getBuffer());
    // Only the name is kept; onEnter loads the image again and centres its hot spot. A later Line
    // line replaces an earlier one.
    m_sLineImage = lTokens[1];
}

void PuzzleOutline::wordSections(OutlineCtx* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Outline* pOutline = requireOutline(pContext, lTokens);
    // onEnter refuses any outline whose count is still below 0, that is, one that never got this
    // line.
    pOutline->nSections = getIntInRange(lTokens, 1, MIN_SECTIONS, MAX_SECTIONS);
}

void PuzzleOutline::wordMoveSound(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Old spelling of SfxOutline: it warns, then sets the same sound, so either word works.
    GameApp::get()->runtimeWarning(0, "PuzzleMode : please change 'MoveSound' to 'SfxOutline' in the script");
    readScriptSetting(*this, lTokens, m_pOutlineSound);
}

void PuzzleOutline::wordFailSound(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Old spelling of SfxWrong; same behaviour as wordMoveSound.
    GameApp::get()->runtimeWarning(0, "PuzzleMode : please change 'FailSound' to 'SfxWrong' in the script");
    readScriptSetting(*this, lTokens, m_pWrongSound);
}

void PuzzleOutline::wordWinSound(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Old spelling of SfxWin, setting the base puzzle's win sound.
    GameApp::get()->runtimeWarning(0, "PuzzleMode : please change 'WinSound' to 'SfxWin' in the script");
    readScriptSetting(*this, lTokens, m_pWinSound);
}

void PuzzleOutline::wordStartColor(OutlineCtx* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Outline* pOutline = requireOutline(pContext, lTokens);
    // Three colour tokens; a shorter line is the list's range error.
    int r = getIntInRange(lTokens, 1, 0, 255);
    int g = getIntInRange(lTokens, 2, 0, 255);
    int b = getIntInRange(lTokens, 3, 0, 255);
    // Alpha is always 255 and duplicates are kept; startStroke compares the mask colour under the
    // first point against this list when NonLooping is set.
    pOutline->lStartColors.append(
        Color(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255));
}

void PuzzleOutline::wordBoundary(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The rectangle is read in script coordinates and moved by the puzzle offset to screen
    // coordinates: area (10, 20, 110, 220) with offset (100, 50) becomes (110, 70, 210, 270).
    Rect area = getRectInRange(lTokens, 1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    m_boundary.set(static_cast<int>(static_cast<float>(area.getLeft()) + m_offset.x),
        static_cast<int>(static_cast<float>(area.getTop()) + m_offset.y),
        static_cast<int>(static_cast<float>(area.getRight()) + m_offset.x),
        static_cast<int>(static_cast<float>(area.getBottom()) + m_offset.y), false);
}

void PuzzleOutline::wordOutlineReveal(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Reveals start fully transparent. completeOutline fades in the reveal with the same index as
    // the finished outline, so the i-th OutlineReveal belongs to the i-th OutlineMask.
    Orn::SmartPtr<Sprite> pReveal(new Sprite(lTokens[1].getBuffer(), m_offset, REVEAL_Z_ORDER));
    pReveal->setAlpha(0.0f);
    addSprite(pReveal);
    m_lReveals.append(pReveal);
}

// --- Life cycle ---

void PuzzleOutline::onEnter()
{
    ORN_TRACE();
    // The context lives only in this block: its recorded line locations are needed just by
    // checkSolvable.
    PuzzleMode::onEnter();
    {
        OutlineCtx context;
        readPuzzleScript(&context);
        checkSolvable(context);
    }
    // What the strokes need, found now rather than in the middle of one.
    if (m_sLineImage.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Puzzle script %s has no 'Line' line: strokes would have no picture",
                getScriptName().getBuffer())
                .getBuffer());
    // An outline whose count is still negative had no Sections line, and passesCompletionTest
    // could never match it.
    for (int i = 0; i < m_lOutlines.size(); ++i) {
        if (m_lOutlines[i]->nSections < 0)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Outline %d ('%s') of puzzle script %s has no 'Sections' line", i,
                    m_lOutlines[i]->pMask->getImage()->getName().getBuffer(), getScriptName().getBuffer())
                    .getBuffer());
    }
    // Either no reveals or one per outline, because completeOutline indexes m_lReveals by the
    // outline's index.
    if (!m_lReveals.isEmpty() && m_lReveals.size() != m_lOutlines.size())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Puzzle script %s has %d 'OutlineReveal' lines for %d 'OutlineMask' lines; "
                                "each outline needs its own",
                getScriptName().getBuffer(), m_lReveals.size(), m_lOutlines.size())
                .getBuffer());

    GameApp* pApp = GameApp::get();
    // The custom cursor is created hidden; onActivate shows it and hides the system cursor.
    if (!m_sCursorImage.isEmpty()) {
        Orn::SmartPtr<Image> pCursor = pApp->getImage(m_sCursorImage.getBuffer());
        pCursor->setHotSpot(m_cursorHotSpot);
        m_pCursorSprite = new Sprite(pCursor, pApp->getMousePosition(), CURSOR_Z_ORDER);
        addSprite(m_pCursorSprite);
        m_pCursorSprite->setVisible(false);
    }

    Orn::SmartPtr<Image> pLine = pApp->getImage(m_sLineImage.getBuffer());
    // A centred hot spot puts each line sprite's middle on its stroke point.
    pLine->alignHotSpot(Image::HOT_SPOT_CENTER);
    // For example, a 16 x 20 line picture gives a step of 5 pixels; the 3 x 3 minimum checked in
    // wordLine keeps this at 1 or more.
    m_nLineStep = static_cast<int>(static_cast<float>(std::min(pLine->getWidth(), pLine->getHeight())) / 3.0f);

    // The cells that keep track of the paint, one line step wide, over each
    // mask's pixels.
    for (Orn::SmartPtr<Outline>& pOutline : m_lOutlines) {
        // One bit per step-sized cell over the mask's bounds; the +1 covers a remainder. Bounds of
        // 100 x 60 with step 5 give 21 columns, 13 rows and 273 cells.
        pOutline->gridArea = pOutline->pMask->getPhysicalBounds();
        pOutline->nGridColumns = pOutline->gridArea.getWidth() / m_nLineStep + 1;
        pOutline->nGridRows = pOutline->gridArea.getHeight() / m_nLineStep + 1;
        pOutline->cells.resize(pOutline->nGridColumns * pOutline->nGridRows);
    }
}

void PuzzleOutline::checkSolvable(const OutlineCtx& context)
{
    ORN_TRACE();
    if (m_lOutlines.isEmpty())
        failMissingLine("OutlineMask", "there is no outline to trace");
    // A looping outline accepts a stroke starting on any colour, so it needs no StartColor.
    if (m_bLooping)
        return;
    for (int i = 0; i < m_lOutlines.size(); ++i) {
        if (m_lOutlines[i]->lStartColors.isEmpty())
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("The outline of %s has no 'StartColor' line under NonLooping: every stroke on it "
                                    "would be refused",
                    context.lOutlineLines[i].getBuffer())
                    .getBuffer());
    }
}

void PuzzleOutline::onActivate()
{
    ORN_TRACE();
    // The system cursor is hidden only when the puzzle draws its own.
    if (m_pCursorSprite) {
        GameApp::get()->showCursor(false);
        m_pCursorSprite->setVisible(true);
    }
    PuzzleMode::onActivate();
}

void PuzzleOutline::onDeactivate(GameMode* pNewTop)
{
    ORN_TRACE();
    // A deactivation in mid-stroke cancels it, so the unfinished line sprites do not stay behind.
    PuzzleMode::onDeactivate(pNewTop);
    GameApp::get()->showCursor(true);
    if (m_pCursorSprite)
        m_pCursorSprite->setVisible(false);
    cancelStroke();
}

void PuzzleOutline::onUpdate(float dt)
{
    ORN_TRACE();
    // Each move resets m_fIdleTime to 0; it then grows by dt until past IDLE_SOUND_SECONDS, after
    // which the drawing sound is stopped and the timer stops growing.
    if (m_fIdleTime > IDLE_SOUND_SECONDS && !m_bFinished && m_pOutlineSound->isPlaying())
        m_pOutlineSound->stop();
    else if (m_fIdleTime < IDLE_SOUND_SECONDS)
        m_fIdleTime += dt;
    PuzzleMode::onUpdate(dt);
}

bool PuzzleOutline::onKeyUp(int nKey, int nModifiers)
{
    ORN_TRACE();
    // Key releases are always reported as consumed, whatever the base does.
    PuzzleMode::onKeyUp(nKey, nModifiers);
    return true;
}

// --- Strokes ---

bool PuzzleOutline::hasBoundary() const
{
    // An all-zero rectangle counts as no Boundary line, so a boundary that lands exactly on (0, 0,
    // 0, 0) after the offset is treated the same way.
    return m_boundary.getLeft() != 0 || m_boundary.getTop() != 0 || m_boundary.getRight() != 0
        || m_boundary.getBottom() != 0;
}

// With no custom cursor this is always true; otherwise onMouseMove ties its visibility to the
// pointer being inside the boundary.
bool PuzzleOutline::isCursorShown() const { return !m_pCursorSprite || m_pCursorSprite->isVisible(); }

bool PuzzleOutline::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // The base gets the press first; every press it leaves is reported as consumed.
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    // Only the left button starts anything, and only while the puzzle is neither finished nor
    // solved.
    if (nButton != MOUSE_LEFT || m_bFinished || m_nSolvedState != 0)
        return true;
    m_bJustCompleted = false;
    Point p(static_cast<float>(x), static_cast<float>(y));
    if (hasBoundary() && !m_boundary.contains(x, y))
        return true;

    // The first incomplete outline, in script order, whose mask pixel is under the point wins;
    // finished outlines are skipped, so a press on an overlap goes to the next mask.
    int nHit = -1;
    for (int i = 0; i < m_lOutlines.size() && nHit < 0; ++i) {
        if (!m_lOutlines[i]->bComplete && m_lOutlines[i]->pMask->hitTestPixel(p, 0))
            nHit = i;
    }
    if (nHit >= 0)
        startStroke(nHit, p);
    else if (m_bFreePainting)
        addFadingLineSprite(p, 0.5f);
    return true;
}

void PuzzleOutline::startStroke(int nOutline, const Point& p)
{
    ORN_TRACE();
    // The first sprite and cell are taken before the colour is checked; a refused start is undone
    // by cancelStroke.
    Outline* pOutline = m_lOutlines[nOutline].get();
    m_bPainting = true;
    m_nCurrentOutline = nOutline;
    pOutline->lPainted.append(addLineSprite(p));
    claimCell(pOutline, p);
    pOutline->bHasPen = true;
    pOutline->pen = p;
    // A value above IDLE_SOUND_SECONDS, so onUpdate stops the drawing sound until a move resets
    // the timer.
    m_fIdleTime = 10.0f;
    m_strokeStart = p;
    // The mask image colour under the press starts the list of colours the stroke crosses.
    m_startColor = maskColorAt(pOutline, p);
    if (!m_bLooping && !containsColor(pOutline->lStartColors, m_startColor)) {
        m_pWrongSound->play();
        cancelStroke();
    } else {
        m_lStrokeColors.append(m_startColor);
    }
}

bool PuzzleOutline::onMouseMove(int x, int y)
{
    ORN_TRACE();
    // Leaving the boundary ends a free stroke, so the next free painting starts at the new point
    // instead of joining across the gap.
    if (!isCursorShown())
        m_bFreeStroke = false;
    GameApp* pApp = GameApp::get();
    if (m_pCursorSprite)
        m_pCursorSprite->setPositionI(x, y);
    m_fIdleTime = 0.0f;
    if (hasBoundary() && m_pCursorSprite) {
        bool bInside = m_boundary.contains(x, y);
        if (bInside && !m_pCursorSprite->isVisible()) {
            m_pCursorSprite->setVisible(true);
            pApp->showCursor(false);
        } else if (!bInside && m_pCursorSprite->isVisible()) {
            m_pCursorSprite->setVisible(false);
            pApp->showCursor(true);
        }
    }
    // Once solved (m_nSolvedState 1) or finished, moves only move the cursor.
    if (m_bFinished || m_nSolvedState == 1)
        return true;
    Point p(static_cast<float>(x), static_cast<float>(y));
    if (m_bPainting) {
        paintStep(p);
        return true;
    }
    // After an outline is completed the flag stays set until the next press, so dragging on with
    // the button held draws nothing.
    if (m_bJustCompleted) {
        m_pOutlineSound->stop();
        return true;
    }
    // Free painting only draws while the left button is held and the cursor is shown.
    if (isCursorShown() && m_bFreePainting && pApp->isMouseButtonDown(MOUSE_LEFT)) {
        m_freePaintPoint = p;
        freePaint();
        return true;
    }
    m_pOutlineSound->stop();
    return true;
}

bool PuzzleOutline::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    m_pOutlineSound->stop();
    // A release the base does not take ends any stroke; one still painting plays the wrong sound,
    // and cancelStroke removes an unfinished outline's sprites. A completed stroke was already
    // ended by completeOutline, so m_bPainting is false by then.
    if (!PuzzleMode::onMouseUp(nButton, x, y) && nButton == MOUSE_LEFT && !m_bFinished && m_nSolvedState == 0) {
        if (m_bPainting || m_bFreeStroke)
            m_pWrongSound->play();
        m_bFreeStroke = false;
        cancelStroke();
    } else {
        m_bFreeStroke = false;
    }
    return true;
}

void PuzzleOutline::paintStep(const Point& p)
{
    ORN_TRACE();
    Outline* pOutline = m_lOutlines[m_nCurrentOutline].get();
    m_bFreeStroke = false;
    if (!m_pOutlineSound->isPlaying())
        m_pOutlineSound->play();
    // Leaving the mask fails the whole stroke.
    if (!pOutline->pMask->hitTestPixel(p, 0)) {
        m_pWrongSound->play();
        cancelStroke();
        return;
    }
    Color color = maskColorAt(pOutline, p);
    advancePaintCounter();
    paintTo(p);
    // A colour is added only when it differs from the last, so the list holds the sections in the
    // order crossed: start red, cross blue and green, back on red gives [red, blue, green, red].
    if (!(color == m_lStrokeColors.getLast()))
        m_lStrokeColors.append(color);
    Point d = p - m_strokeStart;
    // When looping, completion is tested only within CLOSE_DISTANCE of the start, compared squared
    // to avoid a square root; under NonLooping it is tested on every step.
    if (m_bLooping && d.lengthSquared() >= static_cast<float>(CLOSE_DISTANCE * CLOSE_DISTANCE))
        return;
    if (passesCompletionTest(pOutline))
        completeOutline(m_nCurrentOutline);
}

// Counts the distinct colours since the stroke last passed back through the start colour. With 3
// sections and start R, [R, B, R, B, G, R] drops its last R, finds R at index 2, and counts R, B
// and G from there: 3 passes. [R, B, G, R] finds no earlier R past index 0, so k stays 0.
bool PuzzleOutline::passesCompletionTest(const Outline* pOutline)
{
    ORN_TRACE();
    Orn::List<Color> lColors(m_lStrokeColors);
    if (lColors.size() < pOutline->nSections)
        return false;
    if (lColors.getLast() == m_startColor)
        lColors.removeAt(lColors.size() - 1);
    int k = 0;
    for (int i = lColors.size() - 1; i >= 1; --i) {
        if (lColors[i] == m_startColor) {
            k = i;
            break;
        }
    }
    m_lSectionColors.clear();
    for (int i = k; i < lColors.size(); ++i) {
        if (!containsColor(m_lSectionColors, lColors[i]))
            m_lSectionColors.append(lColors[i]);
    }
    return m_lSectionColors.size() == pOutline->nSections;
}

Color PuzzleOutline::maskColorAt(const Outline* pOutline, const Point& p)
{
    ORN_TRACE();
    // Masks sit at the puzzle offset, so subtracting it turns a screen point into a pixel of the
    // mask image.
    return pOutline->pMask->getImage()->getColorAt(static_cast<int>(p.x - m_offset.x),
        static_cast<int>(p.y - m_offset.y));
}

void PuzzleOutline::advancePaintCounter()
{
    // Each new line sprite gets a higher z-order until the counter wraps, keeping z-orders between
    // LINE_Z_BASE and LINE_Z_BASE + PAINT_COUNTER_WRAP - 1.
    if (++m_nPaintCounter >= PAINT_COUNTER_WRAP)
        m_nPaintCounter = 0;
}

Orn::SmartPtr<Sprite> PuzzleOutline::addLineSprite(const Point& p)
{
    ORN_TRACE();
    return addSprite(Orn::SmartPtr<Sprite>(new Sprite(m_sLineImage.getBuffer(), p, m_nPaintCounter + LINE_Z_BASE)));
}

void PuzzleOutline::addFadingLineSprite(const Point& p, float fSeconds)
{
    ORN_TRACE();
    // Kept in no list: its own controller removes it after the fade.
    Orn::SmartPtr<Sprite> pSprite(new Sprite(m_sLineImage.getBuffer(), p, m_nPaintCounter + LINE_Z_BASE));
    pSprite->addController(fadeAndRemove(0.0f, 1.0f, 0.0f, fSeconds));
    addSprite(pSprite);
}

bool PuzzleOutline::claimCell(Outline* pOutline, const Point& p)
{
    ORN_TRACE();
    // floor keeps points left of or above the grid negative rather than rounding them to cell 0.
    // With step 5 and grid origin (100, 50), point (112, 63) gives column 2 and row 2.
    int nColumn = static_cast<int>(
        std::floor((p.x - static_cast<float>(pOutline->gridArea.getLeft())) / static_cast<float>(m_nLineStep)));
    int nRow = static_cast<int>(
        std::floor((p.y - static_cast<float>(pOutline->gridArea.getTop())) / static_cast<float>(m_nLineStep)));
    // Stroke points lie between points on the mask, so inside its pixels;
    // one that does not is painted without being kept track of.
    if (nColumn < 0 || nRow < 0 || nColumn >= pOutline->nGridColumns || nRow >= pOutline->nGridRows)
        return true;
    int nCell = nRow * pOutline->nGridColumns + nColumn;
    // Returns false only for a cell already painted; a new cell, or a point off the grid, returns
    // true and gets a sprite.
    if (pOutline->cells.get(nCell))
        return false;
    pOutline->cells.set(nCell, true);
    return true;
}

void PuzzleOutline::clearPaintGrid(Outline* pOutline)
{
    ORN_TRACE();
    pOutline->bHasPen = false;
    pOutline->cells.clearAll();
}

void PuzzleOutline::paintTo(const Point& p)
{
    ORN_TRACE();
    Outline* pOutline = m_lOutlines[m_nCurrentOutline].get();
    // The first point of a stroke has no pen yet, so it is drawn from itself.
    Point from = pOutline->bHasPen ? pOutline->pen : p;
    Orn::List<Point> lPoints = getStrokePoints(p, from);
    for (const Point& point : lPoints) {
        // A cell that holds paint already gets no more: the sprite there
        // covers this point.
        if (claimCell(pOutline, point))
            pOutline->lPainted.append(addLineSprite(point));
        // The pen moves over every point, claimed or not, so the next call carries on from the
        // last point.
        pOutline->pen = point;
    }
    pOutline->bHasPen = true;
}

Orn::List<Point> PuzzleOutline::getStrokePoints(const Point& to, const Point& from)
{
    ORN_TRACE();
    Orn::List<Point> lPoints;
    Point d = to - from;
    float fStep = static_cast<float>(m_nLineStep);
    // A move of at most one step yields only its end point. A longer move yields n evenly spaced
    // points starting at from, not including to: from (0, 0) to (17, 0) with step 5 gives n =
    // int(3.4 + 0.5) = 3 points, at x = 0, 5 and 10. The first point is the old pen, whose cell is
    // already claimed, so no second sprite is added there.
    if (d.lengthSquared() <= static_cast<float>(m_nLineStep * m_nLineStep)) {
        lPoints.append(to);
        return lPoints;
    }
    float fLength = d.length();
    int n = static_cast<int>(fLength / fStep + 0.5f);
    Point u = d / fLength;
    for (int i = 0; i < n; ++i)
        lPoints.append(from + u * (static_cast<float>(i) * fStep));
    return lPoints;
}

void PuzzleOutline::cancelStroke()
{
    ORN_TRACE();
    m_bPainting = false;
    // Safe to call with no stroke going. A completed outline keeps its sprites and cells; only an
    // unfinished one is wiped.
    if (m_nCurrentOutline != -1) {
        Outline* pOutline = m_lOutlines[m_nCurrentOutline].get();
        if (!pOutline->bComplete) {
            for (Orn::SmartPtr<Sprite>& pSprite : pOutline->lPainted)
                removeSprite(pSprite);
            pOutline->lPainted.clear();
            clearPaintGrid(pOutline);
        }
    }
    m_nPaintCounter = 0;
    m_lStrokeColors.clear();
    m_lSectionColors.clear();
    m_pOutlineSound->stop();
    m_nCurrentOutline = -1;
}

void PuzzleOutline::completeOutline(int)
{
    ORN_TRACE();
    // Works on m_nCurrentOutline; the int argument is not read.
    Outline* pOutline = m_lOutlines[m_nCurrentOutline].get();
    m_bJustCompleted = true;
    m_pEndTargetSound->play();
    m_pOutlineSound->stop();
    pOutline->bComplete = true;
    // With reveals, the painted line fades to 0.25 over 0.5 s after a 0.5 s wait and is removed,
    // while the outline's reveal fades in over the same half second.
    if (!m_lReveals.isEmpty()) {
        for (Orn::SmartPtr<Sprite>& pSprite : pOutline->lPainted)
            pSprite->addController(fadeAndRemove(0.5f, 1.0f, 0.25f, 0.5f));
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCDelay(0.5f));
        pQueue->add(new SCLinearFade(0.0f, 1.0f, 0.5f, true));
        m_lReveals[m_nCurrentOutline]->addController(pQueue);
    }
    // For an outline that is not the last, cancelStroke ends the stroke but keeps its sprites,
    // because bComplete is already set.
    if (areAllOutlinesComplete())
        onOutlineComplete();
    else
        cancelStroke();
}

void PuzzleOutline::onOutlineComplete()
{
    ORN_TRACE();
    // State 1 blocks further presses and drawing moves; the solved callback is handled at once
    // through onCallback.
    m_nSolvedState = 1;
    onCallback(CB_SOLVED, nullptr);
}

bool PuzzleOutline::areAllOutlinesComplete() const
{
    // An empty list would count as complete, but checkSolvable refuses a script without outlines.
    for (const Orn::SmartPtr<Outline>& pOutline : m_lOutlines) {
        if (!pOutline->bComplete)
            return false;
    }
    return true;
}

void PuzzleOutline::freePaint()
{
    ORN_TRACE();
    if (!m_pOutlineSound->isPlaying())
        m_pOutlineSound->play();
    advancePaintCounter();
    // The first point of a free stroke, or a previous point still at (0, 0), starts from the
    // current point, so that call adds a single sprite.
    if (!m_bFreeStroke || (m_freePaintPrevious.x == 0.0f && m_freePaintPrevious.y == 0.0f))
        m_freePaintPrevious = m_freePaintPoint;
    m_bFreeStroke = true;
    Orn::List<Point> lPoints = getStrokePoints(m_freePaintPoint, m_freePaintPrevious);
    // Free-paint sprites fade out over one second and are never kept in a list.
    for (const Point& point : lPoints)
        addFadingLineSprite(point, 1.0f);
    m_freePaintPrevious = m_freePaintPoint;
}
