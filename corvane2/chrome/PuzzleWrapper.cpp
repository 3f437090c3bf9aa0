// The puzzle wrapper, its silent chrome and the customiser of its wrapped
// puzzles: script, start, completion, skip, solve later and resume.
#include "corvane2/chrome/PuzzleWrapper.h"

#include "corvane2/chrome/CVSMM.h"
#include "corvane2/common/IPuzzleHost.h"
#include "corvane2/hud/SuspectBar.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Sprite.h"

// --- The silent chrome ---

CVWrapperSilentC::CVWrapperSilentC(GameMode* pOwner, PuzzleMode* pPuzzle) : CVPuzzleModeCustomizer(pOwner, pPuzzle) {}

CVWrapperSilentC::~CVWrapperSilentC() {}

// --- The wrapped puzzles' customiser ---

WrappedCustomizer::WrappedCustomizer(GameMode* pOwner, PuzzleMode* pPuzzle)
    : CVWrapperSilentC(pOwner, pPuzzle),
      m_pWrapper(nullptr)
{
}

WrappedCustomizer::~WrappedCustomizer() {}

void WrappedCustomizer::setWrapper(PuzzleWrapper* pWrapper) { m_pWrapper = pWrapper; }

bool WrappedCustomizer::passesPointerAt(int x, int y)
{
    ORN_TRACE();
    // The wrapper, below its puzzles on the stack, wears the chrome; its
    // controls hear the pointer only when every puzzle above passes it on.
    return m_pWrapper && m_pWrapper->getState() == GameMode::MS_ON_STACK && m_pWrapper->getControlAt(x, y);
}

void WrappedCustomizer::startEndPresentation()
{
    ORN_TRACE();
    // No presentation here: the puzzle stays, solved and waiting, until the
    // wrapper ends them all.
    if (m_pWrapper)
        m_pWrapper->onCallback(PuzzleWrapper::CB_WRAPPED_DONE, nullptr);
}

void WrappedCustomizer::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == PuzzleMode::CB_SOLVED)
        return;
    PuzzleModeCustomizer::onCallback(nId, pData);
}

// --- The wrapper ---

const ReaderWord<PuzzleWrapper> PuzzleWrapper::s_aWords[] = {
    { "puzzle", 3, &PuzzleWrapper::wordPuzzle },
    { "endimage", 2, &PuzzleWrapper::wordEndImage },
    { "sfxwrappedwin", 2, &PuzzleWrapper::m_pWinSound },
};

PuzzleWrapper::PuzzleWrapper(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_pManager(nullptr),
      m_bOwnsManager(false),
      m_nSolved(0),
      m_pWinSound(SoundSample::s_pEmptySample),
      m_bSkipping(false),
      m_bPuzzlesSuspended(false)
{
}

PuzzleWrapper::~PuzzleWrapper()
{
    ORN_TRACE();
    if (m_bOwnsManager)
        delete m_pManager;
}

bool PuzzleWrapper::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleWrapper::wordPuzzle(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::List<Orn::String> lLine;
    for (int i = 1; i < lTokens.size(); ++i)
        lLine.append(lTokens[i]);
    // A wrapped puzzle wears the silent chrome; a customiser of its own
    // would put chrome on it.
    if (lLine[0].find("%", 0) >= 0)
        ORN_THROW(Orn::FatalErrorException,
            (Orn::String("Wrapped puzzles must not use customizers in ") + getLocation()).getBuffer());
    // A wrapper inside a wrapper could name its own script and nest
    // without end.
    if (lLine[0].toLower() == "wrapper")
        ORN_THROW(Orn::FatalErrorException,
            (Orn::String("Wrapped puzzles must not be wrappers in ") + getLocation()).getBuffer());
    m_lPuzzleLines.append(lLine);
}

void PuzzleWrapper::wordEndImage(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    m_lEndImages.append(getString(lTokens, -1, true));
}

GameMode* PuzzleWrapper::ownerMode()
{
    CVPuzzleModeCustomizer* pChrome = dynamic_cast<CVPuzzleModeCustomizer*>(getCustomizer());
    if (pChrome)
        return pChrome->getOwnerMode();
    return getCustomizer() ? dynamic_cast<GameMode*>(getCustomizer()->getOwner()) : nullptr;
}

void PuzzleWrapper::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    PuzzleModeContext context;
    readPuzzleScript(&context);
    GameMode* pOwner = ownerMode();
    HiddenObjectCore* pScene = dynamic_cast<HiddenObjectCore*>(pOwner);
    if (pScene && pScene->getMiniGameStarter()) {
        m_pManager = pScene->getMiniGameStarter();
    } else {
        m_pManager = new CVSMM(this);
        m_bOwnsManager = true;
    }
    startPuzzles();
}

void PuzzleWrapper::startPuzzles()
{
    ORN_TRACE();
    GameMode* pOwner = ownerMode();
    m_lPuzzles.clear();
    for (const Orn::List<Orn::String>& lLine : m_lPuzzleLines) {
        Orn::String sEngine = lLine[0].toLower() + "%wrappersilent";
        Orn::String sInstance = lLine[1].toLower();
        Orn::List<Orn::String> lArgs;
        for (int i = 2; i < lLine.size(); ++i)
            lArgs.append(lLine[i]);
        PuzzleMode* pPM =
            dynamic_cast<PuzzleMode*>(m_pManager->startMode(sEngine.getBuffer(), sInstance.getBuffer(), lArgs));
        ORN_ASSERT(pPM);
        pPM->setFlags(~0);
        pPM->removeFlags(MF_CLEAR_FIRST);
        // A resumed puzzle keeps the customiser it was given the first time.
        if (!dynamic_cast<WrappedCustomizer*>(pPM->getCustomizer())) {
            WrappedCustomizer* pWrapped = new WrappedCustomizer(pOwner, pPM);
            pWrapped->setWrapper(this);
            pPM->setCustomizer(pWrapped);
        }
        m_lPuzzles.append(pPM);
    }
    // The wrapped puzzles may have taken the case's suspect bar.
    IPuzzleHost* pPlay = dynamic_cast<IPuzzleHost*>(pOwner);
    if (pPlay && pPlay->getSuspectBar())
        pPlay->getSuspectBar()->attach(this);
}

void PuzzleWrapper::onActivate()
{
    ORN_TRACE();
    PuzzleMode::onActivate();
    if (m_bPuzzlesSuspended) {
        m_bPuzzlesSuspended = false;
        startPuzzles();
    }
}

void PuzzleWrapper::suspendPuzzles()
{
    ORN_TRACE();
    for (int i = m_lPuzzles.size() - 1; i >= 0; --i)
        m_pManager->suspendMode(m_lPuzzles[i]);
    m_lPuzzles.clear();
    m_bPuzzlesSuspended = true;
}

bool PuzzleWrapper::onMouseDown(int, int, int) { return true; }

void PuzzleWrapper::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    switch (nId) {
    case CB_WRAPPED_DONE:
        onWrappedDone();
        return;
    case CB_SOLVE_LATER:
    case PuzzleModeCustomizer::CB_MENU_SAVE:
        // A solved or skipped wrapper is on its way out and is not filed.
        if (!isEnding() && !m_bPuzzlesSuspended)
            suspendPuzzles();
        break;
    case CB_SKIP:
        if (!isEnding()) {
            // Each wrapped puzzle solved: their reports complete the
            // wrapper, which then reports the skip alone.
            m_bSkipping = true;
            Orn::List<PuzzleMode*> lPuzzles = m_lPuzzles;
            for (int i = lPuzzles.size() - 1; i >= 0; --i)
                lPuzzles[i]->onCallback(CB_SOLVED, nullptr);
            m_bSkipping = false;
        }
        break;
    default:
        break;
    }
    PuzzleMode::onCallback(nId, pData);
}

void PuzzleWrapper::onWrappedDone()
{
    ORN_TRACE();
    ++m_nSolved;
    m_pWinSound->play();
    if (m_nSolved != m_lPuzzles.size())
        return;
    Orn::List<PuzzleMode*> lPuzzles = m_lPuzzles;
    for (int i = lPuzzles.size() - 1; i >= 0; --i) {
        lPuzzles[i]->setTimeToEnd(0.0f);
        lPuzzles[i]->onCallback(CB_PRESENTATION_DONE, nullptr);
    }
    m_lPuzzles.clear();
    for (const Orn::String& sImage : m_lEndImages)
        addSprite(new Sprite(sImage.getBuffer(), m_offset, END_IMAGE_Z));
    if (!m_bSkipping)
        onCallback(CB_SOLVED, nullptr);
}
