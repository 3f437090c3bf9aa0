// The game's puzzle factory: its engine words (registerCorvanePuzzles), its
// customiser table, and the resume-or-build of a puzzle by its puzzle kind
// and instance name.
#include "corvane2/chrome/CVSMM.h"

#include "corvane2/chrome/CVPMCAutomaton.h"
#include "corvane2/chrome/CVPMCBookTwines.h"
#include "corvane2/chrome/CVPMCClockBox.h"
#include "corvane2/chrome/CVPMCFireplace.h"
#include "corvane2/chrome/CVPMCLetter.h"
#include "corvane2/chrome/CVPMCPlaybill.h"
#include "corvane2/chrome/CVPMCPounds.h"
#include "corvane2/chrome/CVPMCTruffles.h"
#include "corvane2/chrome/CVPMCWallpaper.h"
#include "corvane2/chrome/CVPMCWhackamole.h"
#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/chrome/CorvanePuzzles.h"
#include "corvane2/chrome/PuzzleWrapper.h"
#include "corvane2/common/IPuzzleHost.h"
#include "corvane2/hud/SuspectBar.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/profiles/TipManager.h"
#include "hoframework/scenes/screens/SuspendableMode.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/system/Log.h"

namespace {

// The customiser words in the order they are tried; any other word (or
// none) gives the game's plain chrome.
const CVSMM::Customizer s_aCustomizers[] = {
    { "clockbox", &makeCustomizer<CVPMCClockBox> },
    { "automaton", &makeCustomizer<CVPMCAutomaton> },
    { "wallpaper", &makeCustomizer<CVPMCWallpaper> },
    { "wrappersilent", &makeCustomizer<CVWrapperSilentC> },
    { "fireplace", &makeCustomizer<CVPMCFireplace> },
    { "booktwines", &makeCustomizer<CVPMCBookTwines> },
    { "truffles", &makeCustomizer<CVPMCTruffles> },
    { "pounds", &makeCustomizer<CVPMCPounds> },
    { "whackamole", &makeCustomizer<CVPMCWhackamole> },
    { "letter", &makeCustomizer<CVPMCLetter> },
    { "playbill", &makeCustomizer<CVPMCPlaybill> },
};

// The customiser of every puzzle whose word names none of the table: the
// game's chrome.
const CVSMM::CustomizerFactory s_fnPlainCustomizer = &makeCustomizer<CVPuzzleModeCustomizer>;

// The name a puzzle is filed and resumed under.
Orn::String modeName(const char* pszPuzzleKind, const char* pszInstance)
{
    return Orn::String(pszPuzzleKind) + "::" + pszInstance;
}

} // namespace

CVSMM::CVSMM(GameMode* pOwner) : m_nValue(0), m_pTipManager(new TipManager()), m_pOwner(pOwner)
{
    ORN_TRACE();
    registerCorvanePuzzles(*this);
}

CVSMM::~CVSMM()
{
    ORN_TRACE();
    delete m_pTipManager;
}

SuspendableMode* CVSMM::startMode(const char* pszPuzzleKind, const char* pszInstance,
    const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    Orn::String sName = modeName(pszPuzzleKind, pszInstance);
    SuspendableMode* pMode =
        m_hSuspended.hasKey(sName) ? m_hSuspended.remove(sName) : createMode(pszPuzzleKind, pszInstance, lArgs);
    ORN_ASSERT(pMode);
    // A play screen's suspect bar goes with the puzzle, whose chrome gives
    // it back when the puzzle ends.
    if (IPuzzleHost* pPlay = dynamic_cast<IPuzzleHost*>(m_pOwner)) {
        PuzzleMode* pPuzzleMode = dynamic_cast<PuzzleMode*>(pMode);
        ORN_ASSERT(pPuzzleMode);
        CVPuzzleModeCustomizer* pCVPMC = dynamic_cast<CVPuzzleModeCustomizer*>(pPuzzleMode->getCustomizer());
        ORN_ASSERT(pCVPMC);
        if (SuspectBar* pBar = pPlay->getSuspectBar()) {
            pCVPMC->setSuspectBar(pBar);
            pBar->attach(pPuzzleMode);
        }
    }
    GameApp::get()->pushMode(pMode);
    return pMode;
}

SuspendableMode* CVSMM::createMode(const char* pszPuzzleKind, const char* pszInstance,
    const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    // Runs of '%' make no empty parts: the first part is the engine word,
    // the second (when there is one) the customiser word.
    Orn::List<Orn::String> lWords = Orn::String(pszPuzzleKind).toLower().split("%");
    Orn::String sEngine = lWords.isEmpty() ? Orn::String() : lWords[0];
    Orn::String sCustomizer = lWords.size() < 2 ? Orn::String() : lWords[1];

    // A word of the data reaches the message only as an argument.
    Orn::String sUnknown = Orn::String::format("Unknown puzzle engine '%s'", sEngine.getBuffer());
    if (sEngine == "multipuzzle")
        ORN_THROW(Orn::FatalErrorException, sUnknown.getBuffer());
    // The engine word's class, built with the engine word (in lower case,
    // as registered) as its mode name.
    SuspendableModeFactory fnMake = findFactory(sEngine.getBuffer());
    if (!fnMake) {
        logPrintf("Tried to load puzzle \"%s\" instance \"%s\"\n", sEngine.getBuffer(),
            Orn::String(pszInstance).getBuffer());
        ORN_THROW(Orn::FatalErrorException, sUnknown.getBuffer());
    }

    SuspendableMode* pMode = fnMake(sEngine.getBuffer(), lArgs);
    Orn::ScopeGuard dropMode([pMode] { delete pMode; });
    PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pMode);
    ORN_ASSERT(pPuzzle);
    CustomizerFactory fnCustomizer = s_fnPlainCustomizer;
    for (const Customizer& customizer : s_aCustomizers) {
        if (sCustomizer == customizer.pszWord) {
            fnCustomizer = customizer.fnMake;
            break;
        }
    }
    PuzzleModeCustomizer* pCustomizer = fnCustomizer(m_pOwner, pPuzzle);
    CVPuzzleModeCustomizer* pCVPMC = dynamic_cast<CVPuzzleModeCustomizer*>(pCustomizer);
    if (pCVPMC)
        pCVPMC->setSmmValue(m_nValue);
    pCustomizer->setTipManager(m_pTipManager);
    // The puzzle owns its customiser from here on.
    pPuzzle->setCustomizer(pCustomizer);
    // The reset starts the puzzle again from these.
    if (pCVPMC)
        pCVPMC->setCreationArgs(pszPuzzleKind, pszInstance, lArgs);
    pMode->setName(modeName(pszPuzzleKind, pszInstance).getBuffer());
    dropMode.dismiss();
    return pMode;
}

void CVSMM::setValue(int nValue) { m_nValue = nValue; }

int CVSMM::getValue() { return m_nValue; }

int CVSMM::getCustomizerCount() { return static_cast<int>(sizeof(s_aCustomizers) / sizeof(s_aCustomizers[0])); }

const CVSMM::Customizer& CVSMM::getCustomizer(int nIndex)
{
    ORN_ASSERT(nIndex >= 0 && nIndex < getCustomizerCount());
    return s_aCustomizers[nIndex];
}
