// The spot-the-differences puzzle: its script words, clicks on the areas
// (mirrored through the second cursor), the markers, the hint circle and
// the second cursor that shows the pointer in the other half.
#include "hoframework/puzzles/PuzzleDifferences.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCScale.h"

namespace {

const char* const DIFF_PROPERTY = "diff";

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleDifferences> PuzzleDifferences::s_aWords[] = {
    { "background", 2, &PuzzleDifferences::wordBackground },
    { "diff", 2, &PuzzleDifferences::wordDiff },
    { "marker", 2, &PuzzleDifferences::m_sMarkerImage, SCRIPT_PICTURE },
    { "hint", 2, &PuzzleDifferences::wordHint },
    { "nouimarkers", 1, &PuzzleDifferences::m_bUIMarkers, false },
    { "enablesecondcursor", 1, &PuzzleDifferences::wordEnableSecondCursor },
    { "sfxcorrect", 2, &PuzzleDifferences::m_pCorrectSound },
    { "sfxwrong", 2, &PuzzleDifferences::m_pWrongSound },
};

PuzzleDifferences::PuzzleDifferences(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_bUIMarkers(true),
      m_nHalfWidth(512),
      m_pCorrectSound(SoundSample::s_pEmptySample),
      m_pWrongSound(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleDifferences::~PuzzleDifferences()
{
    ORN_TRACE();
    m_lDiffs.deleteAll();
}

Orn::Random& PuzzleDifferences::random()
{
    static Orn::Random s_random;
    return s_random;
}

// --- Script words ---

bool PuzzleDifferences::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleDifferences::wordBackground(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The common word reads nothing of the file reader.
    PuzzleMode::executeCommand(pContext, lTokens, nullptr);
    m_pictureArea = m_pBackground->getPhysicalBounds();
    m_nHalfWidth = (m_pictureArea.getRight() - m_pictureArea.getLeft()) / 2;
}

void PuzzleDifferences::wordDiff(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // With its own picture first, a difference still needs an area to be
    // clicked; without one it could never be found.
    if (m_bUIMarkers && lTokens.size() < 3)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("'Diff' in %s names only the picture shown when it is found; it needs at least one "
                                "area picture after it",
                getLocation().getBuffer())
                .getBuffer());
    Diff* pDiff = new Diff();
    m_lDiffs.append(pDiff);
    if (m_bUIMarkers)
        pDiff->pUIImage = GameMode::getImage(getString(lTokens, -1, false).getBuffer());
    while (m_nTokenIndex < lTokens.size()) {
        Orn::String sArea = getString(lTokens, -1, false);
        Orn::SmartPtr<Sprite> pArea(new Sprite(sArea.getBuffer(), m_offset, AREA_Z_BASE + m_lAreas.size()));
        pArea->setProperty(DIFF_PROPERTY, pDiff);
        addSprite(pArea);
        m_lAreas.append(pArea);
        pDiff->lAreas.append(pArea);
    }
}

void PuzzleDifferences::wordHint(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_sHintImage = getPictureName(lTokens, -1, false);
    GameMode::getImage(m_sHintImage.getBuffer())->alignHotSpot(Image::HOT_SPOT_CENTER);
}

void PuzzleDifferences::wordEnableSecondCursor(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    m_pSecondCursor = new Sprite(0, 0, SECOND_CURSOR_Z_ORDER);
    addSprite(m_pSecondCursor);
}

// --- Life cycle ---

void PuzzleDifferences::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    readPuzzleScript();
    // The solve comes with the last difference found: without one there is
    // none.
    if (m_lDiffs.isEmpty())
        failMissingLine("Diff", "there is no difference to find");
    // Found now rather than at the first difference found.
    if (m_sMarkerImage.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Puzzle script %s has no 'Marker' line: found differences could not be marked",
                getScriptName().getBuffer())
                .getBuffer());
    if (m_pSecondCursor) {
        Point mouse = GameApp::get()->getMousePosition();
        updateSecondCursor(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    }
    requireCustomizer()->setHintButton(true);
}

void PuzzleDifferences::onActivate()
{
    ORN_TRACE();
    GameApp::get()->showCursor(true);
    PuzzleMode::onActivate();
}

// --- Input ---

bool PuzzleDifferences::onMouseMove(int x, int y)
{
    ORN_TRACE();
    updateSecondCursor(x, y);
    return true;
}

bool PuzzleDifferences::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (nButton != MOUSE_LEFT || requireCustomizer()->isInputBlocked())
        return false;
    // A solved or skipped puzzle is on its way out: a click finds nothing
    // and is no miss, and a solve that waits for a click goes on.
    if (isEnding())
        return PuzzleMode::onMouseUp(nButton, x, y);
    // Both places the click may mean (with a second cursor, the point and
    // its mirror in the other half) are searched for a difference still to
    // find before either for a found one: a found one's picture flying past
    // the point must not take the click meant for the other half.
    const Point at(static_cast<float>(x), static_cast<float>(y));
    const int nMirroredX = x < m_offset.x + m_nHalfWidth ? x + m_nHalfWidth : x - m_nHalfWidth;
    const Point mirrored(static_cast<float>(nMirroredX), static_cast<float>(y));
    Diff* pDiff = findDiffAt(at, true);
    if (!pDiff && m_pSecondCursor)
        pDiff = findDiffAt(mirrored, true);
    if (!pDiff)
        pDiff = findDiffAt(at, false);
    if (!pDiff && m_pSecondCursor)
        pDiff = findDiffAt(mirrored, false);
    if (!pDiff) {
        m_pWrongSound->play();
        requireCustomizer()->registerClick();
        return true;
    }
    if (pDiff->bFound) {
        m_pWrongSound->play();
        return true;
    }
    m_pCorrectSound->play();
    requireCustomizer()->clearClicks();
    markFound(pDiff);
    return true;
}

Diff* PuzzleDifferences::findDiffAt(const Point& p)
{
    ORN_TRACE();
    Diff* pDiff = findDiffAt(p, true);
    return pDiff ? pDiff : findDiffAt(p, false);
}

Diff* PuzzleDifferences::findDiffAt(const Point& p, bool bStillToFind)
{
    ORN_TRACE();
    // A difference still to find comes first: a found one's pictures may
    // lie over it (the game's puzzle flies them off across the picture,
    // and they stay where they land), and must not take its click.
    Orn::List<Orn::SmartPtr<Sprite>> lAreas;
    for (const Orn::SmartPtr<Sprite>& pSprite : m_lAreas) {
        if (!bStillToFind || !static_cast<Diff*>(pSprite->getProperty(DIFF_PROPERTY))->bFound)
            lAreas.append(pSprite);
    }
    Orn::SmartPtr<Sprite> pArea = findSpriteAt(p, lAreas, true, 0);
    return pArea ? static_cast<Diff*>(pArea->getProperty(DIFF_PROPERTY)) : nullptr;
}

int PuzzleDifferences::getFoundCount() const
{
    int nFound = 0;
    for (const Diff* pDiff : m_lDiffs) {
        if (pDiff->bFound)
            ++nFound;
    }
    return nFound;
}

// --- Marking, the second cursor and hints ---

void PuzzleDifferences::markFound(Diff* pDiff)
{
    ORN_TRACE();
    if (pDiff->bFound)
        throw Orn::AssertFailException(__FILE__, __LINE__, "Assertion failed : !pDiff->bFound");
    pDiff->bFound = true;
    Orn::SmartPtr<Image> pMarkerImage = GameMode::getImage(m_sMarkerImage.getBuffer());
    pMarkerImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    for (Orn::SmartPtr<Sprite>& pArea : pDiff->lAreas) {
        Orn::SmartPtr<Sprite> pMarker(new Sprite(pMarkerImage, pArea->getPhysicalBounds().getCenter(), MARKER_Z_ORDER));
        pMarker->addController(new SCLinearFade(0.0f, 1.0f, 0.8f, true));
        pMarker->addController(new SCScale(3.0f, 0.6f, 0.5f));
        addSprite(pMarker);
        m_lMarkers.append(pMarker);
    }
    if (m_bUIMarkers && pDiff->pUIImage) {
        Orn::SmartPtr<Sprite> pShown(new Sprite(pDiff->pUIImage, m_offset, UI_MARKER_Z_ORDER));
        pShown->addController(new SCLinearFade(0.0f, 1.0f, 2.0f, true));
        addSprite(pShown);
    }
    if (getFoundCount() == getDiffCount())
        onCallback(CB_SOLVED, nullptr);
}

void PuzzleDifferences::updateSecondCursor(int x, int y)
{
    ORN_TRACE();
    if (!m_pSecondCursor)
        return;
    if (!m_pictureArea.contains(x, y)) {
        if (m_pSecondCursor->getImage())
            m_pSecondCursor->setImage(Orn::SmartPtr<Image>());
        return;
    }
    if (!m_pSecondCursor->getImage()) {
        // Only a driver that draws the cursor itself has a picture of it to
        // mirror; with the system's cursor the second one stays hidden.
        Sprite* pCursor = GameApp::get()->getVideoDriver()->getCursorSprite();
        if (!pCursor || !pCursor->getImage())
            return;
        m_pSecondCursor->setImage(pCursor->getImage()->clone(false));
    }
    int nX = m_offset.x + m_nHalfWidth > x ? x + m_nHalfWidth : x - m_nHalfWidth;
    m_pSecondCursor->setPositionI(nX, y);
}

Orn::SmartPtr<Sprite> PuzzleDifferences::pickHintTarget()
{
    ORN_TRACE();
    Orn::List<Diff*> lLeft;
    for (Diff* pDiff : m_lDiffs) {
        if (!pDiff->bFound)
            lLeft.append(pDiff);
    }
    if (lLeft.isEmpty())
        return Orn::SmartPtr<Sprite>();
    Diff* pDiff = lLeft[random().range(0, lLeft.size() - 1)];
    return pDiff->lAreas[random().range(0, pDiff->lAreas.size() - 1)];
}

void PuzzleDifferences::showHint()
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pTarget = pickHintTarget();
    // A script without "Hint" has no circle to show.
    if (!pTarget || m_sHintImage.isEmpty())
        return;
    if (m_pHintSprite)
        removeSprite(m_pHintSprite);
    m_pHintSprite = new Sprite(m_sHintImage.getBuffer(), pTarget->getPhysicalBounds().getCenter(), MARKER_Z_ORDER);
    m_pHintSprite->addController(new SCScale(10.0f, 1.0f, 0.25f));
    m_pHintSprite->addController(new SCLinearFade(0.5f, 0.0f, 1.5f, true));
    addSprite(m_pHintSprite);
}
