// The letter-substitution puzzle: its script words, the letter pop-up and
// its hover, picking letters for cells, the hint and the skip.
#include "corvane2/puzzles/PuzzleCypher.h"

#include "corvane2/common/CVTooltip.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCRemove.h"

namespace {

const float kFadeSeconds = 0.5f;
const float kHintRestSeconds = 10.0f;
// Where the pop-up waits before its first showing.
const Point kPopupStart(500.0f, 50.0f);
// The pop-up's anchor stays within these x, this far above the cell.
const int kPopupMinX = 278;
const int kPopupMaxX = 655;
const int kPopupAboveCell = 10;
// The pop-up letters: nine a row, from this corner of the background.
const int kLettersPerRow = 9;
const int kLetterLeft = 24;
const int kLetterTop = 38;
const int kLetterStepX = 26;
const int kLetterStepY = 37;
// The square of probe points around the pointer: this many across,
// starting this far left of and above it.
const int kProbeSide = 20;
const int kProbeReach = 10;
// The selection marker stands this far above the cell.
const int kMarkerAbove = 20;

// The letter number of a lower-case letter: 'a' is 1.
int letterNumber(char c) { return c - 'a' + 1; }

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleCypher> PuzzleCypher::s_aWords[] = {
    { "word", 2, &PuzzleCypher::wordWord },
    { "sfxselect", 2, &PuzzleCypher::m_pSfxSelect },
    { "sfxcorrect", 2, &PuzzleCypher::m_pSfxCorrect },
    { "sfxwrong", 2, &PuzzleCypher::m_pSfxWrong },
};

PuzzleCypher::PuzzleCypher(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      // A script without a sound line plays nothing there.
      m_pSfxSelect(SoundSample::s_pEmptySample),
      m_pSfxCorrect(SoundSample::s_pEmptySample),
      m_pSfxWrong(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleCypher::~PuzzleCypher() {}

// --- Script words ---

bool PuzzleCypher::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleCypher::wordWord(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sWord = getString(lTokens, -1, false);
    // Guesses are the pop-up's letters a to z; any other character could
    // never be guessed and has no letter picture.
    for (int i = 0; i < sWord.length(); ++i) {
        char c = sWord.getBuffer()[i];
        if (c < 'a' || c > 'z')
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Word '%s' in %s: character %d is not one of the letters a to z", sWord.getBuffer(),
                    getLocation().getBuffer(), i + 1)
                    .getBuffer());
    }
    int nWord = m_lAnswers.size() + 1;
    Orn::List<Orn::SmartPtr<Sprite>> lCells;
    Orn::List<Orn::String> lAnswers;
    Orn::List<Orn::String> lGuesses;
    Orn::List<Orn::SmartPtr<Sprite>> lGuessSprites;
    for (int i = 0; i < sWord.length(); ++i) {
        lAnswers.append(Orn::String(sWord.getBuffer()[i]));
        lGuesses.append(Orn::String());
        lCells.append(Orn::SmartPtr<Sprite>(
            new Sprite(Orn::String::format("c10_s02_word_%02d_%02d", nWord, i + 1).getBuffer(), m_offset, CELL_Z)));
        lGuessSprites.append(Orn::SmartPtr<Sprite>());
    }
    m_lCells.append(lCells);
    m_lAnswers.append(lAnswers);
    m_lGuesses.append(lGuesses);
    m_lGuessSprites.append(lGuessSprites);
}

// --- Entry ---

void PuzzleCypher::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PuzzleModeContext context;
    readPuzzleScript(&context);
    // The pop-up's anchor is the middle of its background's bottom edge.
    m_pPopup = new CVTooltipFade();
    Orn::SmartPtr<Sprite> pBack =
        addSprite(Orn::SmartPtr<Sprite>(new Sprite("c10_s02_letterselect_popup", 0, 0, POPUP_Z)));
    pBack->setAlpha(0.0f);
    const Point anchor(static_cast<float>(pBack->getWidth() / 2), static_cast<float>(pBack->getHeight()));
    m_pPopup->addSprite(pBack, Point(0.0f, 0.0f) - anchor);
    for (int i = 0; i < LETTERS; ++i) {
        Orn::SmartPtr<Sprite> pLetter = addSprite(Orn::SmartPtr<Sprite>(
            new Sprite(Orn::String::format("c10_s02_letter_normal_%02d", i + 1).getBuffer(), 0, 0, POPUP_LETTER_Z)));
        Point offset(static_cast<float>(kLetterLeft + (i % kLettersPerRow) * kLetterStepX),
            static_cast<float>(kLetterTop + (i / kLettersPerRow) * kLetterStepY));
        m_pPopup->addSprite(pLetter, offset - anchor);
        pLetter->setAlpha(0.0f);
        m_lPopupLetters.append(pLetter);
    }
    m_pPopup->moveTo(kPopupStart);
    m_pPopup->setVisible(false);

    Orn::SmartPtr<Image> pGlow = getImage("c10_s02_letter_glow")->clone(false);
    pGlow->alignHotSpot(Image::HOT_SPOT_CENTER);
    m_pGlow = addSprite(Orn::SmartPtr<Sprite>(new Sprite(pGlow, 0, 0, GLOW_Z)));
    m_pGlow->setVisible(false);
    m_pSelMarker = addSprite(Orn::SmartPtr<Sprite>(new Sprite("c10_s02_letter_highlight", 0, 0, MARKER_Z)));
    m_pSelMarker->setVisible(false);

    // The vowels are given.
    for (int w = 0; w < m_lAnswers.size(); ++w) {
        for (int i = 0; i < m_lAnswers[w].size(); ++i) {
            Orn::String sLetter = m_lAnswers[w][i].toLower();
            if (isVowel(sLetter.getBuffer()[0]))
                setGuess(sLetter, w, i, true);
        }
    }
    // The puzzle switches its Hint button itself, on here and after each
    // rest, whatever "NonHintable" said while the script was read. A text
    // with no letter but the given vowels is not reported solved here: the
    // first Hint finds every cell right and reports it. A chrome without a
    // Hint button (a wrapped puzzle's) ignores this, and such a text then
    // ends only with the wrapper's Skip, which solves every wrapped puzzle.
    requireCustomizer()->setHintButton(true);
}

// --- Cells and letters ---

bool PuzzleCypher::isLetterCorrect(int nWord, int nIndex) const
{
    return m_lGuesses[nWord][nIndex] == m_lAnswers[nWord][nIndex];
}

bool PuzzleCypher::isSolved()
{
    ORN_TRACE();
    for (int w = 0; w < m_lAnswers.size(); ++w) {
        for (int i = 0; i < m_lAnswers[w].size(); ++i) {
            if (!isLetterCorrect(w, i))
                return false;
        }
    }
    return true;
}

Point PuzzleCypher::findCellAt(int x, int y) const
{
    ORN_TRACE();
    for (int w = 0; w < m_lCells.size(); ++w) {
        int i = 0;
        for (const Orn::SmartPtr<Sprite>& pCell : m_lCells[w]) {
            if (pCell->getPhysicalBounds().contains(x, y))
                return Point(static_cast<float>(w), static_cast<float>(i));
            ++i;
        }
    }
    return Point(-1.0f, -1.0f);
}

Orn::List<Point> PuzzleCypher::findCellsWithAnswer(const Orn::String& sLetter) const
{
    ORN_TRACE();
    Orn::List<Point> lCells;
    for (int w = 0; w < m_lAnswers.size(); ++w) {
        int i = 0;
        for (const Orn::String& sAnswer : m_lAnswers[w]) {
            if (sAnswer == sLetter)
                lCells.append(Point(static_cast<float>(w), static_cast<float>(i)));
            ++i;
        }
    }
    return lCells;
}

int PuzzleCypher::probeCount(const Orn::SmartPtr<Sprite>& pLetter, int x, int y) const
{
    int nCount = 0;
    for (int i = 0; i < kProbeSide; ++i) {
        for (int j = 0; j < kProbeSide; ++j)
            nCount += pLetter->hitTestBounds(x + i - kProbeReach, y + j - kProbeReach) ? 1 : 0;
    }
    return nCount;
}

int PuzzleCypher::findPopupLetterAt(int x, int y) const
{
    ORN_TRACE();
    // Letters fading in or out cannot be picked.
    if (!m_pPopup || !m_pPopup->isVisible())
        return -1;
    int nBest = -1;
    int nBestCount = 0;
    int i = 0;
    for (const Orn::SmartPtr<Sprite>& pLetter : m_lPopupLetters) {
        if (pLetter->hitTestBounds(x, y)) {
            int nCount = probeCount(pLetter, x, y);
            if (nBest == -1 || nCount > nBestCount) {
                nBest = i;
                nBestCount = nCount;
            }
        }
        ++i;
    }
    return nBest;
}

void PuzzleCypher::showGuess(int nLetter, int nWord, int nIndex, bool bSilent)
{
    ORN_TRACE();
    const char* pszState = "normal";
    if (isLetterCorrect(nWord, nIndex)) {
        pszState = "highlight";
        m_lCorrectLetters.append(static_cast<char>(nLetter + 'a' - 1));
        m_lPopupLetters[nLetter - 1]->setImage(
            getImage(Orn::String::format("c10_s02_letter_highlight_%02d", nLetter).getBuffer()));
        if (!bSilent && !m_pSfxCorrect->isPlaying())
            m_pSfxCorrect->play();
    } else if (!bSilent) {
        m_pSfxWrong->play();
    }
    // The letter stands on the cell's top edge, a little right of its middle.
    Orn::SmartPtr<Sprite> pGuess(
        new Sprite(Orn::String::format("c10_s02_letter_%s_%02d", pszState, nLetter).getBuffer(), 0, 0, GUESS_Z));
    Rect cell = m_lCells[nWord][nIndex]->getPhysicalBounds();
    pGuess->setPositionI((cell.getLeft() + cell.getRight()) / 2 + 3 - pGuess->getWidth() / 2,
        cell.getTop() + 4 - pGuess->getHeight());
    addSprite(pGuess);
    Orn::SmartPtr<Sprite> pOld = m_lGuessSprites[nWord][nIndex];
    if (pOld) {
        pOld->addController(new SCLinearFade(1.0f, 0.0f, kFadeSeconds, true));
        pOld->addController(new SCRemoveWhenDone());
    }
    m_lGuessSprites[nWord][nIndex] = pGuess;
    pGuess->addController(new SCLinearFade(0.0f, 1.0f, kFadeSeconds, true));
}

void PuzzleCypher::setGuess(const Orn::String& sLetter, int nWord, int nIndex, bool bSilent)
{
    ORN_TRACE();
    m_lGuesses[nWord][nIndex] = sLetter;
    showGuess(letterNumber(sLetter.getBuffer()[0]), nWord, nIndex, bSilent);
}

void PuzzleCypher::closePopup()
{
    ORN_TRACE();
    m_pPopup->setVisible(false);
    m_pSelMarker->setVisible(false);
}

// --- Input ---

bool PuzzleCypher::onMouseMove(int x, int y)
{
    ORN_TRACE();
    int k = findPopupLetterAt(x, y);
    if (k == -1 || m_lCorrectLetters.contains(static_cast<char>('a' + k))) {
        m_pGlow->setVisible(false);
    } else {
        m_pGlow->setVisible(true);
        m_pGlow->setPosition(m_lPopupLetters[k]->getPhysicalBounds().getCenter());
    }
    PuzzleMode::onMouseMove(x, y);
    return true;
}

bool PuzzleCypher::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (PuzzleMode::onMouseUp(nButton, x, y) || isFinished())
        return true;
    int k = findPopupLetterAt(x, y);
    if (k != -1) {
        const char cLetter = static_cast<char>('a' + k);
        if (m_lCorrectLetters.contains(cLetter))
            return true;
        const Orn::String sLetter(cLetter);
        int nWord = static_cast<int>(m_ptSelected.x);
        int nIndex = static_cast<int>(m_ptSelected.y);
        for (const Point& cell : findCellsWithAnswer(m_lAnswers[nWord][nIndex]))
            setGuess(sLetter, static_cast<int>(cell.x), static_cast<int>(cell.y), false);
        closePopup();
        if (isSolved())
            onCallback(CB_SOLVED, nullptr);
        return true;
    }
    Point cell = findCellAt(x, y);
    if (cell.x < 0.0f)
        return true;
    m_pSfxSelect->play();
    int nWord = static_cast<int>(cell.x);
    int nIndex = static_cast<int>(cell.y);
    Rect r = m_lCells[nWord][nIndex]->getPhysicalBounds();
    if (isLetterCorrect(nWord, nIndex)) {
        closePopup();
        return true;
    }
    int nAnchorX = r.getCenterX();
    nAnchorX = nAnchorX < kPopupMinX ? kPopupMinX : nAnchorX > kPopupMaxX ? kPopupMaxX : nAnchorX;
    m_pPopup->moveTo(Point(static_cast<float>(nAnchorX), static_cast<float>(r.getTop() - kPopupAboveCell)));
    m_pPopup->setVisible(true);
    m_pSelMarker->setVisible(true);
    m_pSelMarker->setPositionI(r.getLeft(), r.getTop() - kMarkerAbove);
    m_ptSelected = cell;
    return true;
}

// --- Hint, skip and the Hint button's rest ---

void PuzzleCypher::reveal(const Orn::String& sLetter)
{
    ORN_TRACE();
    for (int w = 0; w < m_lAnswers.size(); ++w) {
        for (int i = 0; i < m_lAnswers[w].size(); ++i) {
            if (m_lAnswers[w][i].toLower() == sLetter)
                setGuess(sLetter, w, i, false);
        }
    }
}

void PuzzleCypher::hint()
{
    ORN_TRACE();
    Orn::List<Point> lWrong;
    for (int w = 0; w < m_lAnswers.size(); ++w) {
        for (int i = 0; i < m_lAnswers[w].size(); ++i) {
            if (!isLetterCorrect(w, i))
                lWrong.append(Point(static_cast<float>(w), static_cast<float>(i)));
        }
    }
    if (!lWrong.isEmpty()) {
        requireCustomizer()->setHintButton(false);
        m_pHintTimer = new Timer(kHintRestSeconds, 0);
        Point cell = Orn::pickRandom(lWrong);
        reveal(m_lAnswers[static_cast<int>(cell.x)][static_cast<int>(cell.y)].toLower());
    }
    if (isSolved())
        onCallback(CB_SOLVED, nullptr);
}

void PuzzleCypher::revealAll()
{
    ORN_TRACE();
    for (int w = 0; w < m_lAnswers.size(); ++w) {
        for (int i = 0; i < m_lAnswers[w].size(); ++i)
            setGuess(m_lAnswers[w][i].toLower(), w, i, false);
    }
}

void PuzzleCypher::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == CB_HINT) {
        hint();
        return;
    }
    if (nId == CB_SKIP)
        revealAll();
    PuzzleMode::onCallback(nId, pData);
}

void PuzzleCypher::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    if (m_pHintTimer && m_pHintTimer->advance(dt)) {
        requireCustomizer()->setHintButton(true);
        m_pHintTimer.release();
    }
}
