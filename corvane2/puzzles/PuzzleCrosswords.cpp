// The word-search puzzle: its script words and their checks, the drag of the
// highlighter, and showing a found word.
#include "corvane2/puzzles/PuzzleCrosswords.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// The brush's width at a press: a brush picture of this width starts at
// scale 1, a wider one collapsed until the first move.
const int kBrushStartWidth = 35;
// The wrong bar starts above full opacity, so it stays solid for the first
// tenth of its half second.
const float kWrongFlashAlpha = 1.25f;
const float kWrongFlashSeconds = 0.5f;
// Each found word's show step uses this time: the entry label fades out over it, the found label
// waits this long and then fades in over it, and each lit letter fades in over it.
const float kShowSeconds = 1.0f;
// A cell wider or higher than this is larger than any screen.
const float kMaxCellPixels = 4096.0f;

// Gives the one-cell step along an axis: -1, 0 or 1. With it, a diagonal word moves one column and
// one row per step.
int sign(int n) { return n > 0 ? 1 : n < 0 ? -1 : 0; }

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleCrosswords> PuzzleCrosswords::s_aWords[] = {
    { "board", 5, &PuzzleCrosswords::wordBoard },
    { "lettersformat", 2, &PuzzleCrosswords::wordLettersFormat },
    { "selectionbrush", 2, &PuzzleCrosswords::wordSelectionBrush },
    { "wrongbrush", 2, &PuzzleCrosswords::m_sWrongBrush, SCRIPT_PICTURE },
    { "word", 7, &PuzzleCrosswords::wordWord },
    { "sfxdrag", 2, &PuzzleCrosswords::m_pSfxDrag },
    { "sfxwrong", 2, &PuzzleCrosswords::m_pSfxWrong },
    { "sfxcorrect", 2, &PuzzleCrosswords::m_pSfxCorrect },
};

// The sounds start as the empty sample, so a script without an Sfx line plays nothing there.
// m_nSelectedWord starts at -1, meaning no word is picked.
PuzzleCrosswords::PuzzleCrosswords(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bDragging(false),
      m_nSelectedWord(-1),
      m_pSfxDrag(SoundSample::s_pEmptySample),
      m_pSfxCorrect(SoundSample::s_pEmptySample),
      m_pSfxWrong(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleCrosswords::~PuzzleCrosswords() {}

// --- Script words ---

bool PuzzleCrosswords::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words are tried first. Any line they do not claim goes to the common puzzle
    // words.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleCrosswords::wordBoard(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The token count includes the word itself: 5 is the bare grid, 7 adds dx dy, and 9 adds px
    // py. A count of 6 or 8 would leave a point with only one number, so "Board 10 10 32 32 5"
    // fails here.
    if (lTokens.size() == 6 || lTokens.size() == 8)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Board in %s: the grid's point and second point take two numbers each "
                                "(columns rows cellWidth cellHeight [dx dy [px py]])",
                getLocation().getBuffer())
                .getBuffer());
    Orn::SmartPtr<PCBoard> pBoard(new PCBoard());
    Grid& grid = pBoard->pGrid;
    // Each side is checked alone, from 1 to MAX_LETTERS. The product is checked below: 40 x 30
    // passes here but gives 1200 letters and is rejected.
    grid.nColumns = getIntInRange(lTokens, -1, 1, MAX_LETTERS);
    grid.nRows = getIntInRange(lTokens, -1, 1, MAX_LETTERS);
    // Each letter has its picture and its lit picture: a board of many
    // thousands of sprites is a typing slip, not a puzzle.
    if (grid.nColumns * grid.nRows > MAX_LETTERS)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Board of %d x %d letters in %s: at most %d letters", grid.nColumns, grid.nRows,
                getLocation().getBuffer(), MAX_LETTERS)
                .getBuffer());
    grid.fCellWidth = getFloatInRange(lTokens, -1, 1.0f, kMaxCellPixels);
    grid.fCellHeight = getFloatInRange(lTokens, -1, 1.0f, kMaxCellPixels);
    // The grid's origin is the puzzle offset, moved by the optional dx dy.
    grid.ptOrigin = m_offset;
    if (lTokens.size() > 5)
        grid.ptOrigin += getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    if (lTokens.size() > 7)
        grid.ptExtra = getPointInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    // The second-Board check comes after the line's numbers are read. A second Board line with bad
    // numbers therefore reports the numbers first.
    if (m_pBoard)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("A second Board in %s; a puzzle has one", getLocation().getBuffer()).getBuffer());
    m_pBoard = pBoard;
}

void PuzzleCrosswords::wordLettersFormat(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, static_cast<bool>(m_pBoard), "a Board line");
    // The letter sprites are made as this line is read, so a second pattern would add a second
    // set.
    if (!m_pBoard->sLettersFormat.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("A second LettersFormat in %s; the letters are made once", getLocation().getBuffer())
                .getBuffer());
    Orn::String sFormat = getString(lTokens, -1, true);
    // The pattern is filled with the letter number alone: any other
    // conversion would read what was never passed.
    if (Orn::countIntegerConversions(sFormat.getBuffer()) != 1)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("LettersFormat '%s' in %s: LetterFormat must include a %%d for the letter number, and "
                                "no other conversion",
                sFormat.getBuffer(), getLocation().getBuffer())
                .getBuffer());
    m_pBoard->sLettersFormat = sFormat;
    Orn::String sCorrectFormat = sFormat + "_correct";
    // Letters are numbered 1 to columns x rows, row by row. A 3 x 2 board makes letters 1 to 6
    // from pattern%d, and 1 to 6 from pattern%d_correct where that picture exists.
    int nLetters = m_pBoard->pGrid.nColumns * m_pBoard->pGrid.nRows;
    for (int n = 1; n <= nLetters; ++n) {
        Orn::String sName = Orn::String::format(sFormat.getBuffer(), n);
        addSprite(Orn::SmartPtr<Sprite>(new Sprite(sName.getBuffer(), m_offset, LETTER_Z)));
        sName = Orn::String::format(sCorrectFormat.getBuffer(), n);
        Orn::SmartPtr<Sprite> pCorrect;
        // A missing lit picture is allowed here. checkScript rejects it only for cells that some
        // word crosses.
        if (GameApp::get()->hasImage(sName.getBuffer())) {
            pCorrect = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sName.getBuffer(), m_offset, CORRECT_LETTER_Z)));
            pCorrect->setAlpha(0.0f);
        }
        // A null entry is still appended, so letter n stays at index n - 1 in lCorrectSprites.
        m_pBoard->lCorrectSprites.append(pCorrect);
    }
}

void PuzzleCrosswords::wordSelectionBrush(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // A later SelectionBrush line replaces the earlier brush sprite instead of adding a second
    // one.
    if (m_pBrush)
        removeSprite(m_pBrush);
    // A private copy: its hot spot moves to its left edge, middle.
    Orn::SmartPtr<Image> pImage = getImage(lTokens, -1)->clone(false);
    pImage->alignHotSpot(0x21);
    m_pBrush = addSprite(Orn::SmartPtr<Sprite>(new Sprite(pImage, 0, 0, BRUSH_Z)));
    m_pBrush->setVisible(false);
}

void PuzzleCrosswords::wordWord(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Words lie on the board: their ends are checked against it.
    if (!m_pBoard)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Word in %s comes before the Board line", getLocation().getBuffer()).getBuffer());
    const Grid& grid = m_pBoard->pGrid;
    Orn::SmartPtr<PCWord> pWord(new PCWord());
    // The order is row, column, then row, column. Each value lies from 0 to the grid's size minus
    // 1.
    int nRow1 = getIntInRange(lTokens, -1, 0, grid.nRows - 1);
    int nColumn1 = getIntInRange(lTokens, -1, 0, grid.nColumns - 1);
    int nRow2 = getIntInRange(lTokens, -1, 0, grid.nRows - 1);
    int nColumn2 = getIntInRange(lTokens, -1, 0, grid.nColumns - 1);
    // Any other slope would light letters that are not the word's and miss
    // its last one.
    int dx = std::abs(nColumn2 - nColumn1);
    int dy = std::abs(nRow2 - nRow1);
    // The path must be straight or at 45 degrees. From (0,0) to (3,3), dx = dy = 3 is allowed; to
    // (2,3), dx = 3 and dy = 2 is rejected.
    if (dx != 0 && dy != 0 && dx != dy)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Word in %s runs from row %d column %d to row %d column %d: a word lies along a row, "
                                "a column or a diagonal",
                getLocation().getBuffer(), nRow1, nColumn1, nRow2, nColumn2)
                .getBuffer());
    // Cells are stored as x = column and y = row. This matches the y * columns + x indexing in
    // checkScript and showCorrectLetters, and the comparison with screenToCell on a press and a
    // release.
    pWord->ptStart = Point(static_cast<float>(nColumn1), static_cast<float>(nRow1));
    pWord->ptEnd = Point(static_cast<float>(nColumn2), static_cast<float>(nRow2));
    pWord->sLocation = getLocation();
    Orn::String sEntry = getString(lTokens, -1, true);
    Orn::String sFound = getString(lTokens, -1, true);
    pWord->pLabel = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sEntry.getBuffer(), m_offset, LABEL_Z)));
    pWord->pSolvedLabel = addSprite(Orn::SmartPtr<Sprite>(new Sprite(sFound.getBuffer(), m_offset, LABEL_Z)));
    pWord->pSolvedLabel->setVisible(false);
    m_lWords.append(pWord);
}

void PuzzleCrosswords::checkScript()
{
    ORN_TRACE();
    if (!m_pBoard)
        failMissingLine("Board", "there are no letters to search");
    if (m_pBoard->sLettersFormat.isEmpty())
        failMissingLine("LettersFormat", "the letters would have no pictures");
    if (!m_pBrush)
        failMissingLine("SelectionBrush", "a selection would have nothing to draw with");
    if (m_sWrongBrush.isEmpty())
        failMissingLine("WrongBrush", "a wrong selection would have nothing to draw with");
    // The highlighter is kept inside the background.
    if (!getBackground())
        failMissingLine("Background", "the highlighter would have nothing to stay inside");
    // A found word lights every letter it crosses.
    const int nColumns = m_pBoard->pGrid.nColumns;
    // Each word's letters are walked the same way showCorrectLetters walks them. Every crossed
    // cell's lit picture is required here, so the show never meets a null one.
    for (const Orn::SmartPtr<PCWord>& pWord : m_lWords) {
        int x = static_cast<int>(pWord->ptStart.x);
        int y = static_cast<int>(pWord->ptStart.y);
        int dx = sign(static_cast<int>(pWord->ptEnd.x) - x);
        int dy = sign(static_cast<int>(pWord->ptEnd.y) - y);
        // The end test comes after the check, so both end cells are checked. A one-cell word
        // (start equals end, steps 0 and 0) checks its cell once and stops. The slope check in
        // wordWord makes the walk land on the end exactly.
        for (;; x += dx, y += dy) {
            if (!m_pBoard->lCorrectSprites[y * nColumns + x]) {
                // Checked to hold the one number conversion when it was read.
                Orn::String sName =
                    Orn::String::format((m_pBoard->sLettersFormat + "_correct").getBuffer(), y * nColumns + x + 1);
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("Word in %s crosses row %d column %d, which has no lit picture '%s'",
                        pWord->sLocation.getBuffer(), y, x, sName.getBuffer())
                        .getBuffer());
            }
            if (x == static_cast<int>(pWord->ptEnd.x) && y == static_cast<int>(pWord->ptEnd.y))
                break;
        }
    }
}

// --- Play ---

void PuzzleCrosswords::onEnter()
{
    ORN_TRACE();
    // The frame pictures are added before the base's entry and the script. They sit at FRAME_Z -1,
    // behind the puzzle.
    for (const char* pszFrame : { "levelback", "levelback_right", "levelback_top", "levelback_bottom" })
        addSprite(Orn::SmartPtr<Sprite>(new Sprite(pszFrame, 0, 0, FRAME_Z)));
    PuzzleMode::onEnter();
    PuzzleModeContext context;
    readPuzzleScript(&context);
    // The check runs after the whole script is read, because the lines may come in any order apart
    // from Board before Word.
    checkScript();
    m_pWrongImage = getImage(m_sWrongBrush.getBuffer())->clone(false);
    // The wrong bar takes the brush's hot spot. Placed at the brush's position with its rotation
    // and scale, it then covers the same stroke.
    m_pWrongImage->setHotSpot(m_pBrush->getImage()->getHotSpot());
}

bool PuzzleCrosswords::isSolved()
{
    ORN_TRACE();
    // An empty word list counts as solved.
    for (const Orn::SmartPtr<PCWord>& pWord : m_lWords) {
        if (!pWord->bSolved)
            return false;
    }
    return true;
}

bool PuzzleCrosswords::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseDown(nButton, x, y) || isFinished())
        return true;
    Point cell = m_pBoard->pGrid.screenToCell(Point(static_cast<float>(x), static_cast<float>(y)));
    // Only an unfound word can be picked, and the first listed one wins. When two words start on
    // the same cell, the earlier one must be found before a drag from that cell can find the later
    // one.
    m_nSelectedWord = -1;
    for (int i = 0; i < m_lWords.size(); ++i) {
        if (!m_lWords[i]->bSolved && m_lWords[i]->ptStart == cell) {
            m_nSelectedWord = i;
            break;
        }
    }
    // Whatever cell is pressed, the stroke starts from its screen point, not from the raw pointer.
    m_ptDragStart = m_pBoard->pGrid.cellToScreen(cell);
    m_pBrush->setPosition(m_ptDragStart);
    int nWidth = m_pBrush->getImage()->getWidth();
    m_pBrush->setScale(static_cast<float>(kBrushStartWidth / (nWidth > 0 ? nWidth : 1)), 1.0f);
    m_bDragging = true;
    return true;
}

bool PuzzleCrosswords::onMouseMove(int x, int y)
{
    ORN_TRACE();
    if (isFinished())
        return true;
    // Outside a drag the customiser sees the pointer.
    if (!m_bDragging)
        return PuzzleMode::onMouseMove(x, y);
    // The button came up without a release event reaching the puzzle. The drag is withdrawn
    // without being judged.
    if (SpriteDragger::isReleaseMissed()) {
        onReleaseMissed();
        return true;
    }
    // The drag sound restarts whenever it has ended, so it keeps going while the pointer moves.
    if (!m_pSfxDrag->isPlaying())
        m_pSfxDrag->play();
    m_pBrush->setVisible(true);
    // The end of the stroke is clamped to the background's bounds, one axis at a time.
    Rect area = getBackground()->getBounds();
    Point p(static_cast<float>(x), static_cast<float>(y));
    if (p.y < static_cast<float>(area.getTop()))
        p.y = static_cast<float>(area.getTop());
    else if (p.y > static_cast<float>(area.getBottom()))
        p.y = static_cast<float>(area.getBottom());
    if (p.x < static_cast<float>(area.getLeft()))
        p.x = static_cast<float>(area.getLeft());
    else if (p.x > static_cast<float>(area.getRight()))
        p.x = static_cast<float>(area.getRight());
    Point v = p - m_ptDragStart;
    int nWidth = m_pBrush->getImage()->getWidth();
    // The brush is stretched so its width equals the distance from the start point. A 50-pixel
    // brush with the pointer 150 pixels away gets x scale 3. A zero width is read as 1 to avoid
    // dividing by zero.
    m_pBrush->setScale(v.length() / static_cast<float>(nWidth > 0 ? nWidth : 1), 1.0f);
    // With the hot spot on the brush's left edge, rotating by the vector's angle pivots the bar
    // about the start point.
    m_pBrush->setRotation(v.getAngle());
    return true;
}

void PuzzleCrosswords::cancelDrag()
{
    ORN_TRACE();
    m_pBrush->setVisible(false);
    m_bDragging = false;
    m_nSelectedWord = -1;
}

void PuzzleCrosswords::onReleaseMissed()
{
    ORN_TRACE();
    // The base always hears of the missed release. The drag state is cleared only if a drag was
    // under way.
    PuzzleMode::onReleaseMissed();
    if (!m_bDragging)
        return;
    m_pSfxDrag->stop();
    cancelDrag();
}

bool PuzzleCrosswords::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // The drag sound stops on every release, including one the base takes.
    m_pSfxDrag->stop();
    if (PuzzleMode::onMouseUp(nButton, x, y)) {
        cancelDrag();
        return true;
    }
    if (isFinished() || !m_bDragging)
        return true;
    Point cell = m_pBoard->pGrid.screenToCell(Point(static_cast<float>(x), static_cast<float>(y)));
    bool bFound = false;
    // Only a release on the selected word's end cell finds it. Dragging from the last letter to
    // the first finds nothing, because the last letter is not ptStart.
    if (m_nSelectedWord != -1 && cell == m_lWords[m_nSelectedWord]->ptEnd)
        bFound = solveWord(m_lWords[m_nSelectedWord]);
    m_pBrush->setVisible(false);
    if (bFound) {
        m_pSfxCorrect->play();
    } else {
        // A failed release leaves a fading copy of the stroke. It has the brush's picture swapped
        // for the wrong bar and is removed once its fade ends.
        Orn::SmartPtr<Sprite> pFlash =
            addSprite(Orn::SmartPtr<Sprite>(new Sprite(m_pWrongImage, m_pBrush->getPosition(), m_pBrush->getZOrder())));
        pFlash->setRotation(m_pBrush->getRotation());
        pFlash->setScale(m_pBrush->getScale());
        pFlash->addController(new SCLinearFade(kWrongFlashAlpha, 0.0f, kWrongFlashSeconds, true));
        pFlash->addController(new SCRemoveWhenDone());
        m_pSfxWrong->play();
    }
    // The drag ends whether the word was found or not. The next press picks a word again.
    m_bDragging = false;
    m_nSelectedWord = -1;
    return true;
}

bool PuzzleCrosswords::solveWord(Orn::SmartPtr<PCWord> pWord)
{
    ORN_TRACE();
    // A word already found returns false, and the caller then treats the release as wrong.
    if (pWord->bSolved)
        return false;
    pWord->bSolved = true;
    pWord->pLabel->addController(new SCLinearFade(1.0f, 0.0f, kShowSeconds, true));
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelay(kShowSeconds));
    pQueue->add(new SCLinearFade(0.0f, 1.0f, kShowSeconds, true));
    pWord->pSolvedLabel->setVisible(true);
    // Alpha is set to 0 before the queue starts, so the found label does not show at full opacity
    // while it waits out the delay.
    pWord->pSolvedLabel->setAlpha(0.0f);
    pWord->pSolvedLabel->addController(pQueue);
    showCorrectLetters(pWord->ptStart, pWord->ptEnd);
    return true;
}

void PuzzleCrosswords::showCorrectLetters(const Point& start, const Point& end)
{
    ORN_TRACE();
    int x = static_cast<int>(start.x);
    int y = static_cast<int>(start.y);
    int dx = sign(static_cast<int>(end.x) - x);
    int dy = sign(static_cast<int>(end.y) - y);
    // The step count is the longer axis distance. From (2,1) to (2,4) it is 3, so four letters
    // light. On a diagonal both distances are equal.
    int nSteps = std::abs(static_cast<int>(end.x) - x);
    if (std::abs(static_cast<int>(end.y) - y) > nSteps)
        nSteps = std::abs(static_cast<int>(end.y) - y);
    for (int i = 0; i <= nSteps; ++i, x += dx, y += dy) {
        Orn::SmartPtr<Sprite> pLetter = m_pBoard->lCorrectSprites[y * m_pBoard->pGrid.nColumns + x];
        if (!pLetter)
            ORN_THROW(Orn::AssertFailException,
                "Assertion failed : notNULL(m_pBoard->lCorrectSprites[nY*m_pBoard->pGrid.nColumns + nX])");
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCLinearFade(0.0f, 1.0f, kShowSeconds, true));
        // All the letters start fading together, so when the first has finished, every letter of
        // the word is lit. Only the first one sends 508, so each word sends it once.
        if (i == 0)
            pQueue->add(new SCCallback(this, CB_WORD_SHOWN, nullptr));
        pLetter->addController(pQueue);
    }
}

void PuzzleCrosswords::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId != CB_WORD_SHOWN) {
        PuzzleMode::onCallback(nId, pData);
        return;
    }
    // The solve is checked when a word's show ends, not at the release. The report waits until the
    // last found word's letters are lit.
    if (isSolved())
        onCallback(CB_SOLVED, nullptr);
}
