// The puzzle base: construction, the solve / skip / solve-later protocol,
// the end presentation, the win delay, leaving, input and scatter.
#include "hoframework/puzzles/PuzzleMode.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCLinearFade.h"

#include <algorithm>

namespace {

// Whether the two rectangles share pixels.
bool overlaps(const Rect& a, const Rect& b)
{
    return a.getLeft() < b.getRight() && b.getLeft() < a.getRight() && a.getTop() < b.getBottom()
        && b.getTop() < a.getBottom();
}

} // namespace

PuzzleMode::PuzzleMode(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : m_nBackgroundZ(1),
      m_nForegroundZ(1),
      m_bEndForegroundFadeIn(false),
      m_pCustomizer(nullptr),
      m_bFinished(false),
      m_fTimeToEnd(3.0f),
      m_fTimeToEndSkipMin(-1.0f),
      m_nLastAction(CB_NONE),
      m_pWinSound(SoundSample::s_pEmptySample),
      m_pEndForegroundSound(SoundSample::s_pEmptySample),
      m_fEndForegroundsTime(0.0f),
      m_bWaitForClick(false),
      m_bLeavePending(false),
      m_nDragStyle(0),
      m_pDragger(new SpriteDragger()),
      m_sScriptName(lArgs.isEmpty() ? Orn::String() : lArgs[0])
{
    ORN_TRACE();
    addFlags(MF_SEE_THROUGH);
    Orn::String sName(pszName);
    int nPercent = sName.find("%", 0);
    m_sBaseName = nPercent < 0 ? sName : sName.left(nPercent);
    setName("");
    m_pDragger->setListener(this);
}

PuzzleMode::~PuzzleMode()
{
    ORN_TRACE();
    delete m_pDragger;
    delete m_pCustomizer;
}

void PuzzleMode::readPuzzleScript(ScriptReaderContext* pContext)
{
    ORN_TRACE();
    readScript(m_sScriptName.getBuffer(), pContext);
}

void PuzzleMode::lowerScriptName() { m_sScriptName = m_sScriptName.toLower(); }

// --- Own virtual operations ---

PuzzleModeCustomizer* PuzzleMode::getCustomizer() { return m_pCustomizer; }

void PuzzleMode::setCustomizer(PuzzleModeCustomizer* pCustomizer)
{
    ORN_TRACE();
    if (pCustomizer == m_pCustomizer)
        return;
    delete m_pCustomizer;
    m_pCustomizer = pCustomizer;
}

PuzzleModeCustomizer* PuzzleMode::requireCustomizer()
{
    ORN_TRACE();
    if (!m_pCustomizer)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Puzzle '%s' has no customiser", m_sBaseName.getBuffer()).getBuffer());
    return m_pCustomizer;
}

Orn::String PuzzleMode::getBaseName() { return m_sBaseName; }

Orn::SmartPtr<Sprite> PuzzleMode::getBackground() { return m_pBackground; }

void PuzzleMode::removeBackgrounds()
{
    ORN_TRACE();
    removeSprites(m_lBackgrounds);
    m_lBackgrounds.clear();
}

void PuzzleMode::removeForegrounds()
{
    ORN_TRACE();
    removeSprites(m_lForegrounds);
    m_lForegrounds.clear();
}

void PuzzleMode::startEndPresentation()
{
    ORN_TRACE();
    requireCustomizer()->startEndPresentation();
}

void PuzzleMode::showEndForegrounds()
{
    ORN_TRACE();
    for (Orn::SmartPtr<Sprite>& pSprite : m_lUntilEndForegrounds)
        removeSprite(pSprite);
    for (Orn::SmartPtr<Sprite>& pSprite : m_lEndForegrounds) {
        if (m_bEndForegroundFadeIn)
            pSprite->addController(new SCLinearFade(0.25f, 1.0f, 1.0f, true));
        addSprite(pSprite);
    }
    m_pEndForegroundSound->play();
}

void PuzzleMode::win()
{
    ORN_TRACE();
    PuzzleModeCustomizer* pCustomizer = requireCustomizer();
    pCustomizer->setSolveLaterButton(false);
    pCustomizer->setSkipButton(false);
    pCustomizer->setHintButton(false);
    m_pWinSound->play();
    pCustomizer->onWin();
    if (m_fTimeToEnd > 0.0f)
        m_pWinTimer = new Timer(m_fTimeToEnd, 0);
    else
        leave();
}

void PuzzleMode::leave()
{
    ORN_TRACE();
    PuzzleModeCustomizer* pCustomizer = requireCustomizer();
    pCustomizer->setSolveLaterButton(false);
    pCustomizer->setSkipButton(false);
    pCustomizer->setHintButton(false);
    m_pWinTimer.release();
    // Under a screen of its own (its tip, a menu) the puzzle cannot close:
    // it leaves when it is on top again.
    m_bLeavePending = GameApp::get()->getTopMode() != this;
    if (m_bLeavePending)
        return;
    endMode();
    pCustomizer->onCallback(m_nLastAction, nullptr);
}

void PuzzleMode::scatter(Orn::List<Orn::SmartPtr<Sprite>>& lItems, const Rect& area, int nMaxTries)
{
    ORN_TRACE();
    Orn::Random random;
    for (int i = 0; i < lItems.size(); ++i) {
        Orn::SmartPtr<Sprite> pItem = lItems[i];
        // The positions, among those drawn from (the area's left to its
        // right, its top to its bottom), at which the picture lies inside
        // the area: drawing among them is drawing anywhere and drawing again
        // while the picture sticks out, without the endless redraws of a
        // picture that can never lie inside.
        pItem->setPositionI(area.getLeft(), area.getTop());
        Rect bounds = pItem->getPhysicalBounds();
        int nOffsetX = bounds.getLeft() - area.getLeft();
        int nOffsetY = bounds.getTop() - area.getTop();
        int nMinX = std::max(area.getLeft(), area.getLeft() - nOffsetX);
        int nMaxX = std::min(area.getRight(), area.getRight() - nOffsetX - bounds.getWidth());
        int nMinY = std::max(area.getTop(), area.getTop() - nOffsetY);
        int nMaxY = std::min(area.getBottom(), area.getBottom() - nOffsetY - bounds.getHeight());
        if (nMinX > nMaxX || nMinY > nMaxY) {
            pItem->setPositionI(area.getLeft() - nOffsetX, area.getTop() - nOffsetY);
            GameApp::get()->runtimeWarning(0,
                "PuzzleMode '%s' : item %d (%d x %d) does not fit the scatter area %s; placed at its top-left corner",
                m_sBaseName.getBuffer(), i, bounds.getWidth(), bounds.getHeight(), area.toString().getBuffer());
            continue;
        }
        for (int nTries = 1;; ++nTries) {
            pItem->setPositionI(random.range(nMinX, nMaxX), random.range(nMinY, nMaxY));
            bounds = pItem->getPhysicalBounds();
            bool bOverlap = false;
            for (int j = 0; j < i && !bOverlap; ++j)
                bOverlap = overlaps(bounds, lItems[j]->getPhysicalBounds());
            if (!bOverlap || nTries >= nMaxTries)
                break;
        }
    }
}

// --- Hooks of the bases ---

ScriptReader* PuzzleMode::getReader()
{
    if (m_pCustomizer)
        return m_pCustomizer;
    return this;
}

void PuzzleMode::onEnter()
{
    ORN_TRACE();
    PuzzleModeCustomizer* pCustomizer = requireCustomizer();
    pCustomizer->setSolveLaterButton(true);
    pCustomizer->setSkipButton(true);
    pCustomizer->showTip();
}

void PuzzleMode::onActivate()
{
    ORN_TRACE();
    if (m_pCustomizer)
        m_pCustomizer->onActivate();
    onBackOnTop();
}

void PuzzleMode::onDeactivate(GameMode* pNewTop)
{
    ORN_TRACE();
    GameMode::onDeactivate(pNewTop);
    onReleaseMissed();
}

void PuzzleMode::onReleaseMissed()
{
    ORN_TRACE();
    m_pDragger->onReleaseMissed();
}

void PuzzleMode::onBackOnTop()
{
    ORN_TRACE();
    // After a Solve later (taken up again by its owner, or never filed) the
    // puzzle is played again.
    if (m_nLastAction == CB_SOLVE_LATER)
        m_nLastAction = CB_NONE;
    if (m_bLeavePending)
        leave();
}

void PuzzleMode::onUpdate(float dt)
{
    ORN_TRACE();
    if (m_pCustomizer)
        m_pCustomizer->update(dt);
    if (m_pEndForegroundTimer && m_pEndForegroundTimer->advance(dt)) {
        m_pEndForegroundTimer.release();
        showEndForegrounds();
    }
    if ((m_pWinTimer && m_pWinTimer->advance(dt)) || (m_bLeavePending && GameApp::get()->getTopMode() == this))
        leave();
}

void PuzzleMode::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_SOLVED:
        onSolved();
        break;
    case CB_SOLVE_LATER:
        onSolveLater(pData);
        break;
    case CB_SKIP:
        onSkip();
        break;
    case CB_START_PRESENTATION:
        startEndPresentation();
        break;
    case CB_PRESENTATION_DONE:
        onPresentationDone();
        break;
    default:
        requireCustomizer()->onCallback(nId, pData);
        break;
    }
}

bool PuzzleMode::isEnding() const { return m_nLastAction == CB_SOLVED || m_nLastAction == CB_SKIP || m_bFinished; }

void PuzzleMode::onSolved()
{
    ORN_TRACE();
    // Puzzles may report the solve more than once; a puzzle already solved
    // or skipped is on its way out and takes none of them.
    if (isEnding())
        return;
    if (!m_bWaitForClick) {
        if (m_fEndForegroundsTime == 0.0f)
            showEndForegrounds();
        else
            m_pEndForegroundTimer = new Timer(m_fEndForegroundsTime, 0);
    }
    m_nLastAction = CB_SOLVED;
    if (!m_bWaitForClick)
        onCallback(CB_START_PRESENTATION, nullptr);
}

void PuzzleMode::onSkip()
{
    ORN_TRACE();
    // A second press, or one during the end presentation of a solved
    // puzzle, would run the presentation twice and report a skip for a
    // solved puzzle.
    if (isEnding())
        return;
    m_nLastAction = CB_SKIP;
    onCallback(CB_START_PRESENTATION, nullptr);
}

void PuzzleMode::onSolveLater(void* pData)
{
    ORN_TRACE();
    // A solved puzzle (one still waiting for its click too) or a skipped
    // one is on its way to its end: filed now, it would come back solved
    // and never finish.
    if (isEnding())
        return;
    if (GameApp::get()->getTopMode() == this)
        m_nLastAction = CB_SOLVE_LATER;
    requireCustomizer()->onCallback(CB_SOLVE_LATER, pData);
}

void PuzzleMode::onPresentationDone()
{
    ORN_TRACE();
    // The win runs once, whoever reports the presentation's end again.
    if (m_bFinished)
        return;
    m_bFinished = true;
    win();
}

bool PuzzleMode::onKeyDown(int nKey, int nModifiers)
{
    ORN_TRACE();
    if (m_bFinished)
        return true;
    return requireCustomizer()->onKeyDown(nKey, nModifiers);
}

bool PuzzleMode::onKeyUp(int nKey, int nModifiers)
{
    ORN_TRACE();
    if (m_bFinished)
        return true;
    return requireCustomizer()->onKeyUp(nKey, nModifiers);
}

bool PuzzleMode::onMouseMove(int x, int y)
{
    ORN_TRACE();
    return requireCustomizer()->onMouseMove(x, y);
}

bool PuzzleMode::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    if (m_pWinTimer && !m_pWinTimer->isExpired() && m_fTimeToEndSkipMin >= 0.0f
        && m_pWinTimer->getElapsed() >= m_fTimeToEndSkipMin) {
        // The next update leaves.
        m_pWinTimer->setElapsed(m_pWinTimer->getDuration());
        return true;
    }
    return requireCustomizer()->onMouseDown(nButton, x, y);
}

bool PuzzleMode::passesPointerAt(int x, int y) { return m_pCustomizer && m_pCustomizer->passesPointerAt(x, y); }

bool PuzzleMode::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    if (m_bWaitForClick && m_nLastAction == CB_SOLVED) {
        m_bWaitForClick = false;
        showEndForegrounds();
        onCallback(CB_START_PRESENTATION, nullptr);
    }
    return requireCustomizer()->onMouseUp(nButton, x, y);
}
