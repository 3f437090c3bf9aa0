// The odd-one-out puzzle: its script words, the steps and their grids, the
// click, the highlights, the judging and the reveal, and the final wipe.
#include "hoframework/puzzles/PuzzleOddOneOut.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCBlink.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCDelay.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/graphics/controllers/SCRemove.h"
#include "tessel/graphics/controllers/SCReplaceImage.h"
#include "tessel/graphics/controllers/SCWipe.h"

#include <algorithm>

namespace {

// Seconds of the fades, the highlight and the reveal.
const float kFadeInDelay = 0.5f;
const float kFadeIn = 1.0f;
const float kFadeOut = 0.5f;
const float kHighlightShown = 1.8f;
const float kRevealPhase = 0.3f;
const float kBlinkTotal = 1.8f;
// Fade-out 0.5 plus three reveal flashes of 2 × 0.3 add up to the same 1.8 seconds as the blink.
const float kWipe = 2.5f;
const int kRevealFlashes = 3;

// A copy of the cached image with its insertion point at its centre, so
// that a sprite's position is the picture's centre without moving the
// insertion point every other user of the cached image relies on.
Orn::SmartPtr<Image> centredCopy(const Orn::String& sImage)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = GameApp::get()->getImage(sImage.getBuffer())->clone(false);
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    return pImage;
}

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleOddOneOut, PuzzleOddOneOutContext> PuzzleOddOneOut::s_aWords[] = {
    { "item", 2, &PuzzleOddOneOut::wordItem },
    { "variant", 2, &PuzzleOddOneOut::wordVariant },
    { "steps", 2, &PuzzleOddOneOut::wordSteps },
    { "containernormal", 2, &PuzzleOddOneOut::m_sContainerNormal, SCRIPT_PICTURE },
    { "containercorrect", 2, &PuzzleOddOneOut::m_sContainerCorrect, SCRIPT_PICTURE },
    { "containerincorrect", 2, &PuzzleOddOneOut::m_sContainerIncorrect, SCRIPT_PICTURE },
    { "gridwidth", 2, &PuzzleOddOneOut::m_nCellWidth, 0, SCRIPT_MAX_PIXELS },
    { "gridheight", 2, &PuzzleOddOneOut::m_nCellHeight, 0, SCRIPT_MAX_PIXELS },
    { "gridcolumns", 2, &PuzzleOddOneOut::wordGridColumns },
    { "gridrows", 2, &PuzzleOddOneOut::wordGridRows },
    { "gridoffset", 3, &PuzzleOddOneOut::m_gridOffset, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS },
    { "sfxselect", 2, &PuzzleOddOneOut::m_pSfxSelect },
    { "sfxcorrect", 2, &PuzzleOddOneOut::m_pSfxCorrect },
    { "sfxwrong", 2, &PuzzleOddOneOut::m_pSfxWrong },
    { "sfxwipe", 2, &PuzzleOddOneOut::m_pSfxWipe },
    { "wipeeffect", 2, &PuzzleOddOneOut::wordWipeEffect },
    { "highlightselected", 2, &PuzzleOddOneOut::wordHighlightSelected },
    { "highlightselectedsuffix", 2, &PuzzleOddOneOut::wordHighlightSelectedSuffix },
    { "highlightcorrect", 2, &PuzzleOddOneOut::wordHighlightCorrect },
    { "highlightincorrect", 2, &PuzzleOddOneOut::wordHighlightIncorrect },
    { "clickoncontainer", 2, &PuzzleOddOneOut::m_bClickOnContainer },
    { "normalitemisodd", 2, &PuzzleOddOneOut::m_bNormalItemIsOdd },
    { "globalcorrecthighlight", 2, &PuzzleOddOneOut::m_bGlobalCorrectHighlight },
    { "highlightselectedtime", 2, &PuzzleOddOneOut::wordHighlightSelectedTime },
};

// m_bBusy starts true, so no click counts until the first grid's odd cell has faded in; every
// sound starts as the empty sample until a script line sets it.
PuzzleOddOneOut::PuzzleOddOneOut(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bNormalItemIsOdd(false),
      m_bBusy(true),
      m_nAskedIndex(-1),
      m_pAskedItem(nullptr),
      m_nOddCell(-1),
      m_nHighlightSelectedTime(0),
      m_nStepsDone(0),
      m_nGridRows(0),
      m_nGridColumns(0),
      m_nCellWidth(0),
      m_nCellHeight(0),
      m_pSfxSelect(SoundSample::s_pEmptySample),
      m_pSfxCorrect(SoundSample::s_pEmptySample),
      m_pSfxWrong(SoundSample::s_pEmptySample),
      m_pSfxWipe(SoundSample::s_pEmptySample),
      m_bWipeEffect(false),
      m_bClickOnContainer(false),
      m_bGlobalCorrectHighlight(false)
{
    ORN_TRACE();
}

PuzzleOddOneOut::~PuzzleOddOneOut()
{
    ORN_TRACE();
    // The pool holds the same raw pointers as m_lItems, so it is emptied first; the items belong
    // to m_lItems and are deleted there.
    m_lPool.clear();
    for (OddOneOutItem* pItem : m_lItems)
        delete pItem;
    m_lItems.clear();
}

Orn::Random& PuzzleOddOneOut::getItemRandom()
{
    // One generator shared by every odd-one-out puzzle and used only to choose each step's item;
    // the cell layout draws from m_random.
    static Orn::Random s_random;
    return s_random;
}

// --- Script words ---

bool PuzzleOddOneOut::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The puzzle's own words come first, and whatever they leave falls through to PuzzleMode's
    // words and from there to ScriptReader's.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleOddOneOut::wordItem(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Looked up now: an item's pictures first show at a later step. An
    // unknown picture fails before the item is made.
    const Orn::String sName = getPictureName(lTokens, -1, false);
    // Variant lines that follow attach to this item through the context, until the next Item line
    // replaces it.
    OddOneOutItem* pItem = new OddOneOutItem();
    pItem->sName = sName;
    m_lItems.append(pItem);
    pContext->m_pItem = pItem;
    // Kept in step with m_lItems, index for index, so checkScript can name the line of a failing
    // item.
    pContext->m_lItemLines.append(getLocation());
    requireSelectedHighlight(pItem->sName);
}

void PuzzleOddOneOut::wordVariant(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    if (!pContext->m_pItem)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Variant before any Item in %s", getLocation().getBuffer()).getBuffer());
    pContext->m_pItem->lVariants.append(getPictureName(lTokens, -1, false));
    requireSelectedHighlight(pContext->m_pItem->lVariants.getLast());
}

void PuzzleOddOneOut::wordSteps(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Reads integers until the line runs out, and each one is a step of that many cells: "Steps 4
    // 6 9" adds three steps. Several Steps lines add on to one another.
    while (m_nTokenIndex < lTokens.size()) {
        int nCells = getInt(lTokens, -1);
        // A step without cells would have no odd cell to click.
        if (nCells < 1)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("A step needs at least one cell, not %d, in %s", nCells, getLocation().getBuffer())
                    .getBuffer());
        m_lSteps.append(nCells);
        // One location per step, kept in step with m_lSteps so an error can point at the right
        // line.
        pContext->m_lStepLines.append(getLocation());
    }
}

void PuzzleOddOneOut::wordGridColumns(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // 0 is accepted here; checkScript rejects it later if there are any steps.
    m_nGridColumns = getIntInRange(lTokens, 1, 0, MAX_GRID_LINES);
    pContext->m_sGridColumnsLine = getLocation();
}

void PuzzleOddOneOut::wordGridRows(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_nGridRows = getIntInRange(lTokens, 1, 0, MAX_GRID_LINES);
    pContext->m_sGridRowsLine = getLocation();
}

void PuzzleOddOneOut::wordWipeEffect(PuzzleOddOneOutContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_bWipeEffect = getBool(lTokens, 1);
    pContext->m_sWipeEffectLine = getLocation();
}

void PuzzleOddOneOut::wordHighlightSelected(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pHighlightSelected =
        GameApp::get()->getImage(ScriptReader::getString(lTokens, -1, false).getBuffer())->clone(false);
}

void PuzzleOddOneOut::wordHighlightSelectedSuffix(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Items and variants read before this line were skipped by requireSelectedHighlight while the
    // suffix was still empty, so they are checked now; later ones are checked at their own lines.
    m_sHighlightSelectedSuffix = getString(lTokens, -1, false);
    for (const OddOneOutItem* pItem : m_lItems) {
        requireSelectedHighlight(pItem->sName);
        for (const Orn::String& sVariant : pItem->lVariants)
            requireSelectedHighlight(sVariant);
    }
}

void PuzzleOddOneOut::requireSelectedHighlight(const Orn::String& sPicture)
{
    ORN_TRACE();
    // Without a suffix the fixed HighlightSelected image is used instead, so there is nothing to
    // look up.
    if (m_sHighlightSelectedSuffix.isEmpty())
        return;
    // By the name a press builds it from, the cached picture's own; looked
    // up at the later of the two lines that imply it, not at the press.
    Orn::SmartPtr<Image> pPicture = GameApp::get()->getImage(sPicture.getBuffer());
    requireScriptPicture(pPicture->getName() + m_sHighlightSelectedSuffix, getLocation());
}

void PuzzleOddOneOut::wordHighlightCorrect(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pHighlightCorrect = GameApp::get()->getImage(ScriptReader::getString(lTokens, -1, false).getBuffer());
}

void PuzzleOddOneOut::wordHighlightIncorrect(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_pHighlightIncorrect = GameApp::get()->getImage(ScriptReader::getString(lTokens, -1, false).getBuffer());
}

void PuzzleOddOneOut::wordHighlightSelectedTime(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Whole seconds: 0.9 is 0, which judges at the moment of the click.
    // Held inside the int range before the truncation, which past it is
    // undefined; a day is already longer than any wait.
    float fSeconds = std::max(-86400.0f, std::min(getFloat(lTokens, -1), 86400.0f));
    m_nHighlightSelectedTime = static_cast<int>(fSeconds);
}

void PuzzleOddOneOut::checkScript(const PuzzleOddOneOutContext& context)
{
    ORN_TRACE();
    // Each step takes a different item out of the pool, so a run needs at least as many items as
    // steps. With 3 steps and 2 items the error names step 3 and the third step's line.
    if (m_lSteps.size() > m_lItems.size())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Step %d of %s has no item of its own: the script has %d 'Item' lines for its %d "
                                "steps, and every step of a run needs one",
                m_lItems.size() + 1, context.m_lStepLines[m_lItems.size()].getBuffer(), m_lItems.size(),
                m_lSteps.size())
                .getBuffer());
    if (!m_lSteps.isEmpty()) {
        const struct {
            const char* pszWord;
            int nCount;
            const Orn::String& sLine;
        } aCounts[] = { { "GridColumns", m_nGridColumns, context.m_sGridColumnsLine },
            { "GridRows", m_nGridRows, context.m_sGridRowsLine } };
        for (const auto& count : aCounts) {
            // A grid of 0 rows or columns would leave buildStep with no cells to make and no odd
            // cell to click.
            if (count.nCount >= 1)
                continue;
            // An empty line means the word never appeared, which gets its own message from
            // failMissingLine.
            if (count.sLine.isEmpty())
                failMissingLine(count.pszWord, "the steps' grid would have no cells");
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("%s %d in %s leaves the steps' grid no cells: it must be at least 1", count.pszWord,
                    count.nCount, count.sLine.getBuffer())
                    .getBuffer());
        }
    }
    // Only in this mode does buildStep take the odd cell's picture from lVariants, so each item
    // needs at least one.
    if (!m_bNormalItemIsOdd) {
        for (int i = 0; i < m_lItems.size(); ++i) {
            if (m_lItems[i]->lVariants.isEmpty())
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("The item '%s' of %s has no 'Variant' line to show as the odd one",
                        m_lItems[i]->sName.getBuffer(), context.m_lItemLines[i].getBuffer())
                        .getBuffer());
        }
    }
    // The wipe runs on the second background, m_lBackgrounds[1].
    if (m_bWipeEffect && m_lBackgrounds.size() < 2)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("WipeEffect in %s wipes the second 'Background' line, but the script has %d",
                context.m_sWipeEffectLine.getBuffer(), m_lBackgrounds.size())
                .getBuffer());
}

// --- Steps ---

void PuzzleOddOneOut::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PuzzleOddOneOutContext context;
    // The order matters: the script fills m_lItems and m_lSteps, checkScript makes sure buildStep
    // can rely on them, and only then does resetSteps copy the items into the pool.
    readPuzzleScript(&context);
    checkScript(context);
    resetSteps();
    // Starts the first step. With no steps at all, nextStep finds the steps already done and the
    // puzzle ends at once.
    onCallback(CB_NEXT_STEP, nullptr);
}

bool PuzzleOddOneOut::allStepsDone() { return m_nStepsDone >= m_lSteps.size(); }

// m_nStepsDone goes up when a step is built, so during a step it already equals that step's
// number; it reads 1 before the first step too.
int PuzzleOddOneOut::getStepNumber() { return m_nStepsDone == 0 ? 1 : m_nStepsDone; }

void PuzzleOddOneOut::resetSteps()
{
    ORN_TRACE();
    m_nStepsDone = 0;
    // Gives a fresh run with every item available again; a wrong answer goes through here as well.
    m_lPool = m_lItems;
}

void PuzzleOddOneOut::nextStep()
{
    ORN_TRACE();
    // The last grid's pictures and containers fade down and remove themselves on their own, while
    // the lists are cleared at once for the next grid.
    Orn::List<Orn::SmartPtr<Sprite>> lOld = m_lCellSprites;
    lOld.appendAll(m_lContainerSprites);
    for (Orn::SmartPtr<Sprite>& pSprite : lOld) {
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCLinearFade(1.0f, 0.25f, kFadeOut, true));
        pQueue->add(new SCRemove());
        pSprite->addController(pQueue);
    }
    m_lCellSprites.clear();
    m_lContainerSprites.clear();
    m_nOddCell = -1;

    if (allStepsDone()) {
        // Skip is turned off while the wipe runs; CB_WIPE_DONE then reports the solve.
        if (m_bWipeEffect) {
            if (PuzzleModeCustomizer* pCustomizer = getCustomizer())
                pCustomizer->setSkipEnabled(false);
            m_pSfxWipe->play();
            SCQueue* pQueue = new SCQueue();
            pQueue->add(new SCWipe(SCWipe::Left, false, kWipe, false));
            pQueue->add(new SCCallback(this, CB_WIPE_DONE, nullptr));
            pQueue->add(new SCRemove());
            m_lBackgrounds[1]->addController(pQueue);
        } else {
            onCallback(CB_SOLVED, nullptr);
        }
        return;
    }
    // Steps built so far equal correct answers since the last reset, so the pool holds items −
    // m_nStepsDone ≥ 1 entries, because m_nStepsDone < steps ≤ items.
    m_nAskedIndex = getItemRandom().range(0, m_lPool.size() - 1);
    m_pAskedItem = m_lPool[m_nAskedIndex];
    buildStep(m_pAskedItem);
    ++m_nStepsDone;
}

void PuzzleOddOneOut::setCentredImage(Orn::SmartPtr<Sprite> pSprite, const Orn::String& sImage)
{
    ORN_TRACE();
    pSprite->setImage(centredCopy(sImage));
}

Orn::SmartPtr<Sprite> PuzzleOddOneOut::makeCellSprite(const Orn::String& sImage, const Point& position, int nZOrder,
    SCQueue** ppFadeIn)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite(new Sprite(position, nZOrder));
    // An empty name, for example an unset ContainerNormal, leaves the cell sprite without a
    // picture, though it still fades in and takes part in hit tests.
    if (!sImage.isEmpty())
        setCentredImage(pSprite, sImage);
    pSprite->setAlpha(0.0f);
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCDelay(kFadeInDelay));
    pQueue->add(new SCLinearFade(0.25f, 1.0f, kFadeIn, true));
    pSprite->addController(pQueue);
    addSprite(pSprite);
    // Returns the fade-in queue so the caller can append to it; the sprite's controller keeps it
    // alive until it has run.
    if (ppFadeIn)
        *ppFadeIn = pQueue;
    return pSprite;
}

void PuzzleOddOneOut::buildStep(OddOneOutItem* pItem)
{
    ORN_TRACE();
    // Only the cells that fit the grid are made, and the odd cell is one of
    // them in either mode.
    // Counted wide: a grid of many rows and columns must not overflow.
    int nCells = static_cast<int>(
        std::min(static_cast<long long>(m_lSteps[m_nStepsDone]), static_cast<long long>(m_nGridRows) * m_nGridColumns));
    Orn::List<Orn::String> lImages;
    // Here the odd cell shows the item itself and all other cells show variants, drawn without
    // repeats until every variant is used, then again from a full set.
    if (m_bNormalItemIsOdd) {
        m_nOddCell = m_random.range(0, nCells - 1);
        Orn::List<Orn::String> lWork;
        for (int i = 0; i < nCells; ++i) {
            if (i == m_nOddCell) {
                lImages.append(pItem->sName);
                continue;
            }
            if (lWork.isEmpty())
                lWork = pItem->lVariants;
            // An item without variants shows its own picture everywhere.
            lImages.append(lWork.isEmpty() ? pItem->sName : lWork.removeAt(m_random.range(0, lWork.size() - 1)));
        }
    } else {
        // In the other mode every cell starts with the item's own picture, and one is swapped for
        // a variant below.
        for (int i = 0; i < nCells; ++i)
            lImages.append(pItem->sName);
    }

    // The pictures' fade-in queues, alive until they have run.
    Orn::List<SCQueue*> lFadeIns;
    Point origin = m_offset + m_gridOffset;
    for (int i = 0; i < nCells; ++i) {
        // Cells fill row by row: with 3 columns, cell 5 is column 2, row 1, so it sits at the
        // origin plus (2 × cellWidth, 1 × cellHeight).
        int nColumn = i % m_nGridColumns;
        int nRow = i / m_nGridColumns;
        Point position = origin
            + Point(static_cast<float>(m_nCellWidth) * static_cast<float>(nColumn),
                static_cast<float>(m_nCellHeight) * static_cast<float>(nRow));
        SCQueue* pFadeIn = nullptr;
        m_lCellSprites.append(makeCellSprite(lImages[i], position, PICTURE_Z, &pFadeIn));
        lFadeIns.append(pFadeIn);
        m_lContainerSprites.append(makeCellSprite(m_sContainerNormal, position, CONTAINER_Z, nullptr));
    }

    if (m_bNormalItemIsOdd) {
        m_sOddImage = pItem->sName;
    } else {
        m_nOddCell = m_random.range(0, nCells - 1);
        m_sOddImage = pItem->lVariants[m_random.range(0, pItem->lVariants.size() - 1)];
        setCentredImage(m_lCellSprites[m_nOddCell], m_sOddImage);
    }
    // Clicks count once the odd cell has faded in.
    lFadeIns[m_nOddCell]->add(new SCCallback(this, CB_GRID_SHOWN, nullptr));
}

// --- Clicks and answers ---

bool PuzzleOddOneOut::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    // Input PuzzleMode already takes, such as its own buttons, wins first.
    if (PuzzleMode::onMouseDown(nButton, x, y))
        return true;
    // While finished or busy, clicks are swallowed so they reach nothing below the puzzle.
    if (isFinished() || m_bBusy)
        return true;
    const Orn::List<Orn::SmartPtr<Sprite>>& lTargets = m_bClickOnContainer ? m_lContainerSprites : m_lCellSprites;
    Point p(static_cast<float>(x), static_cast<float>(y));
    int nCell = -1;
    // The first hit in cell order wins. Pictures and containers share the same index, so either
    // one names the cell.
    for (int i = 0; i < lTargets.size() && nCell < 0; ++i) {
        if (lTargets[i]->hitTestDataRect(p))
            nCell = i;
    }
    // A click on no cell is left unconsumed.
    if (nCell < 0)
        return false;
    Orn::SmartPtr<Sprite> pPicture = m_lCellSprites[nCell];
    m_pSelectedContainer = m_lContainerSprites[nCell];
    m_pSfxSelect->play();
    m_bBusy = true;
    Orn::SmartPtr<Image> pHighlight = m_pHighlightSelected;
    // With a suffix, the selection image is named after the clicked picture;
    // requireSelectedHighlight already checked that those names exist while the script was read.
    if (!m_sHighlightSelectedSuffix.isEmpty() && pPicture->getImage()) {
        Orn::String sName = pPicture->getImage()->getName() + m_sHighlightSelectedSuffix;
        pHighlight = GameApp::get()->getImage(sName.getBuffer());
    }
    showHighlight(pPicture, pHighlight, false, true);
    return true;
}

void PuzzleOddOneOut::showHighlight(Orn::SmartPtr<Sprite> pTarget, Orn::SmartPtr<Image> pImage, bool bGlobal,
    bool bAnnounce)
{
    ORN_TRACE();
    // Only the selection highlight is timed, and only with a positive time; then the judging waits
    // for the highlight to run out.
    bool bTimed = bAnnounce && m_nHighlightSelectedTime > 0;
    if (pImage) {
        // A copy is made, so setting its hot spot to the centre does not move the cached image's
        // hot spot.
        Orn::SmartPtr<Image> pCopy = pImage->clone(false);
        Orn::SmartPtr<Sprite> pSprite(new Sprite(pCopy, pTarget->getPosition(), HIGHLIGHT_Z));
        if (bGlobal)
            pSprite->setPosition(m_offset);
        else
            pCopy->alignHotSpot(Image::HOT_SPOT_CENTER);
        SCQueue* pQueue = new SCQueue();
        pQueue->add(new SCDelay(bTimed ? static_cast<float>(m_nHighlightSelectedTime) : kHighlightShown));
        pQueue->add(new SCLinearFade(1.0f, 0.25f, kFadeOut, true));
        if (bTimed)
            pQueue->add(new SCCallback(this, CB_JUDGE, pTarget.get()));
        pQueue->add(new SCRemove());
        pSprite->addController(pQueue);
        addSprite(pSprite);
        if (bAnnounce && !bTimed)
            onCallback(CB_JUDGE, pTarget.get());
        return;
    }
    // Without an image, the judging happens at once, whatever the time is set to.
    if (bAnnounce)
        onCallback(CB_JUDGE, pTarget.get());
}

void PuzzleOddOneOut::revealOdd()
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pOdd = m_lCellSprites[m_nOddCell];
    if (!m_sContainerCorrect.isEmpty())
        setCentredImage(m_lContainerSprites[m_nOddCell], m_sContainerCorrect);
    SCQueue* pQueue = new SCQueue();
    // When the odd cell shows the plain item it blinks; otherwise it flips between the plain and
    // odd pictures three times, 0.3 seconds each.
    if (m_bNormalItemIsOdd) {
        pQueue->add(new SCBlink(kRevealPhase, kRevealPhase, kBlinkTotal));
    } else {
        Orn::SmartPtr<Image> pNormal = centredCopy(m_pAskedItem->sName);
        Orn::SmartPtr<Image> pOddImage = centredCopy(m_sOddImage);
        for (int i = 0; i < kRevealFlashes; ++i) {
            pQueue->add(new SCReplaceImage(pNormal));
            pQueue->add(new SCDelay(kRevealPhase));
            pQueue->add(new SCReplaceImage(pOddImage));
            pQueue->add(new SCDelay(kRevealPhase));
        }
    }
    // The next step starts only after the reveal has finished, which also covers a wrong answer
    // that has just reset the run.
    pQueue->add(new SCCallback(this, CB_NEXT_STEP, nullptr));
    pOdd->addController(pQueue);
}

void PuzzleOddOneOut::judge(Orn::SmartPtr<Sprite> pClicked)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pOdd = m_lCellSprites[m_nOddCell];
    Orn::SmartPtr<Sprite> pOddContainer = m_lContainerSprites[m_nOddCell];
    revealOdd();
    if (!m_bGlobalCorrectHighlight)
        showHighlight(pOdd, m_pHighlightCorrect, false, false);
    // Correctness is decided by the container of the clicked cell, so it works the same whether
    // pictures or containers take the clicks.
    if (m_pSelectedContainer == pOddContainer) {
        if (m_bGlobalCorrectHighlight)
            showHighlight(pOdd, m_pHighlightCorrect, true, false);
        // Taking the item out of the pool means it is asked at most once per run.
        m_lPool.removeAt(m_nAskedIndex);
        m_pSfxCorrect->play();
    } else {
        // A wrong answer starts the run over from step 1 with every item back in the pool, once
        // the reveal is done.
        resetSteps();
        if (m_pSelectedContainer && !m_sContainerIncorrect.isEmpty())
            setCentredImage(m_pSelectedContainer, m_sContainerIncorrect);
        m_pSfxWrong->play();
        // Marks the clicked cell; it is laid out globally only when the correct highlight is
        // global too.
        showHighlight(pClicked, m_pHighlightIncorrect, m_bGlobalCorrectHighlight, false);
    }
    // Busy stays set until the next grid has faded in.
    m_pSelectedContainer.release();
}

void PuzzleOddOneOut::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_NEXT_STEP:
        if (!isFinished())
            nextStep();
        break;
    case CB_WIPE_DONE:
        onCallback(CB_SOLVED, nullptr);
        break;
    case CB_GRID_SHOWN:
        // Lets clicks through again once the new grid's odd cell has fully faded in.
        m_bBusy = false;
        break;
    case CB_JUDGE:
        // A selection still showing when the puzzle was skipped is not
        // answered.
        if (!isFinished())
            judge(Orn::SmartPtr<Sprite>(static_cast<Sprite*>(pData)));
        break;
    default:
        // Ids this puzzle does not use, including CB_SOLVED, are handled by PuzzleMode.
        PuzzleMode::onCallback(nId, pData);
        break;
    }
}
