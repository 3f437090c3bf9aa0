// The game's puzzle factory: its engine and customiser tables, and the
// resume-or-build of a puzzle by its puzzle kind and instance name.
#include "corvane2/shell/CVSMM.h"

#include "corvane2/investigation/PlayMode.h"
#include "corvane2/investigation/SuspectBar.h"
#include "corvane2/puzzles/CVPuzzleModeCustomizer.h"
#include "corvane2/puzzles/CVTrashcanHo.h"
#include "corvane2/puzzles/CVPMCAutomaton.h"
#include "corvane2/puzzles/CVPMCBookTwines.h"
#include "corvane2/puzzles/CVPMCClockBox.h"
#include "corvane2/puzzles/CVPMCFireplace.h"
#include "corvane2/puzzles/CVPMCLetter.h"
#include "corvane2/puzzles/CVPMCPlaybill.h"
#include "corvane2/puzzles/CVPMCPounds.h"
#include "corvane2/puzzles/CVPMCTruffles.h"
#include "corvane2/puzzles/CVPMCWallpaper.h"
#include "corvane2/puzzles/CVPMCWhackamole.h"
#include "corvane2/puzzles/JigsawSchematic.h"
#include "corvane2/puzzles/MultiPuzzleJigsaw.h"
#include "corvane2/puzzles/PuzzleAdjacentSwap.h"
#include "corvane2/puzzles/PuzzleArms.h"
#include "corvane2/puzzles/PuzzleCrosswords.h"
#include "corvane2/puzzles/PuzzleCvHO.h"
#include "corvane2/puzzles/PuzzleCypher.h"
#include "corvane2/puzzles/PuzzleDifferencesCV.h"
#include "corvane2/puzzles/PuzzleJigsawCollision.h"
#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"
#include "corvane2/puzzles/PuzzleDiceSudoku.h"
#include "corvane2/puzzles/PuzzleLogicLock.h"
#include "corvane2/puzzles/PuzzleMaze.h"
#include "corvane2/puzzles/PuzzleOutlineAnim.h"
#include "corvane2/puzzles/PuzzleOutlineMusic.h"
#include "corvane2/puzzles/PuzzlePianoSheet.h"
#include "corvane2/puzzles/PuzzleRotationMatch.h"
#include "corvane2/puzzles/PzRemoveLayers.h"
#include "corvane2/puzzles/PuzzleRegister.h"
#include "corvane2/puzzles/PuzzleSeating.h"
#include "corvane2/puzzles/PuzzleShipKnobs.h"
#include "corvane2/puzzles/PuzzleSodaGallon.h"
#include "corvane2/puzzles/PuzzleWhackAMole.h"
#include "corvane2/puzzles/PuzzleWordSort.h"
#include "corvane2/puzzles/PuzzleWrapper.h"

#include "hoframework/puzzles/PuzzleGear.h"
#include "hoframework/puzzles/PuzzleGraphWalking.h"
#include "hoframework/puzzles/PuzzleGridRotate.h"
#include "hoframework/puzzles/PuzzleItemPlacing.h"
#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/puzzles/PuzzleKlotski.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/puzzles/PuzzleOddOneOut.h"
#include "hoframework/puzzles/PuzzlePipes.h"
#include "hoframework/puzzles/PuzzleRemoveInOrder.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "hoframework/puzzles/PuzzleSwapSort.h"
#include "hoframework/puzzles/PzLock.h"
#include "hoframework/scenes/profiles/TipManager.h"
#include "hoframework/scenes/screens/SuspendableMode.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/system/Log.h"

namespace {

// The engine words in the order they are tried. A puzzle class that is
// built fills its row with its factory (and its header above).
const CVSMM::Engine s_aEngines[] = {
    { "jigsaw", &makeMode<PuzzleJigsaw> },
    { "klotskistonehenge", &makeMode<PuzzleCVKlotskiCase1> },
    { "multi-jigsaw", &makeMode<MultiPuzzleJigsaw> },
    { "removelayers", &makeMode<PzRemoveLayers> },
    { "removepairs", &makeMode<PuzzleRemovePairs> },
    { "doglock", &makeMode<PzLock> },
    { "cashregister", &makeMode<PuzzleRegister> },
    { "kalistatue", &makeMode<PuzzleArms> },
    { "pipes", &makeMode<PuzzlePipes> },
    { "seating", &makeMode<PuzzleSeating> },
    { "cvdifferences", &makeMode<PuzzleDifferencesCV> },
    { "shipknobs", &makeMode<PuzzleShipKnobs> },
    { "outlineanim", &makeMode<PuzzleOutlineAnim> },
    { "jigsawcollision", &makeMode<PuzzleJigsawCollision> },
    { "outlinemusic", &makeMode<PuzzleOutlineMusic> },
    { "pianosheet", &makeMode<PuzzlePianoSheet> },
    { "gears", &makeMode<PuzzleGear> },
    { "jigsawschematic", &makeMode<JigsawSchematic> },
    { "rotationmatch", &makeMode<PuzzleRotationMatch> },
    { "sodagallon", &makeMode<PuzzleSodaGallon> },
    { "dicesudoku", &makeMode<PuzzleDiceSudoku> },
    { "cypher", &makeMode<PuzzleCypher> },
    { "adjacentswap", &makeMode<PuzzleAdjacentSwap> },
    { "removeorder", &makeMode<PuzzleRemoveInOrder> },
    { "hiddenobjects", &makeMode<PuzzleCvHO> },
    { "swap", &makeMode<PuzzleSwapSort> },
    { "whackamole", &makeMode<PuzzleWhackAMole> },
    { "gridrotate", &makeMode<PuzzleGridRotate> },
    { "oddoneout", &makeMode<PuzzleOddOneOut> },
    { "wrapper", &makeMode<PuzzleWrapper> },
    { "graphwalking", &makeMode<PuzzleGraphWalking> },
    { "logiclock", &makeMode<PuzzleLogicLock> },
    { "klotski", &makeMode<PuzzleKlotski> },
    { "itemplacing", &makeMode<PuzzleItemPlacing> },
    { "crosswords", &makeMode<PuzzleCrosswords> },
    { "maze", &makeMode<PuzzleMaze> },
    { "wordsort", &makeMode<PuzzleWordSort> },
    { "trashcan", &makeMode<CVTrashcanHo> },
};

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
    // A kind of "wordsort%letter" and the instance "demo" give "wordsort%letter::demo". The whole
    // kind, customiser word included, is part of the key, so the same engine with another
    // customiser is filed apart.
    return Orn::String(pszPuzzleKind) + "::" + pszInstance;
}

} // namespace

// The value starts at 0. The tip manager is made here and deleted in the destructor, while the
// owner is only pointed to.
CVSMM::CVSMM(GameMode* pOwner) : m_nValue(0), m_pTipManager(new TipManager()), m_pOwner(pOwner) {}

CVSMM::~CVSMM()
{
    ORN_TRACE();
    // The tip manager that createMode hands to every customiser it builds is deleted here.
    delete m_pTipManager;
}

SuspendableMode* CVSMM::startMode(const char* pszPuzzleKind, const char* pszInstance,
    const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    Orn::String sName = modeName(pszPuzzleKind, pszInstance);
    // A puzzle left suspended under this name is taken out of the table and resumed, so it is
    // never resumed twice. Any other name builds a new puzzle.
    SuspendableMode* pMode =
        m_hSuspended.hasKey(sName) ? m_hSuspended.remove(sName) : createMode(pszPuzzleKind, pszInstance, lArgs);
    ORN_ASSERT(pMode);
    // A play screen's suspect bar goes with the puzzle, whose chrome gives
    // it back when the puzzle ends.
    if (PlayMode* pPlay = dynamic_cast<PlayMode*>(m_pOwner)) {
        PuzzleMode* pPuzzleMode = dynamic_cast<PuzzleMode*>(pMode);
        ORN_ASSERT(pPuzzleMode);
        // Every puzzle pushed from a play screen must have the game's chrome as its customiser, or
        // the assert fires.
        CVPuzzleModeCustomizer* pCVPMC = dynamic_cast<CVPuzzleModeCustomizer*>(pPuzzleMode->getCustomizer());
        ORN_ASSERT(pCVPMC);
        // With no bar on the play screen, nothing is attached.
        if (SuspectBar* pBar = pPlay->getSuspectBar()) {
            pCVPMC->setSuspectBar(pBar);
            pBar->attach(pPuzzleMode);
        }
    }
    // The bar is set on the chrome and attached before the mode is pushed.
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
    // "WordSort%Letter" gives the engine "wordsort" and the customiser "letter". A kind with one
    // part leaves the customiser word empty, which matches no row of the customiser table.
    Orn::String sEngine = lWords.isEmpty() ? Orn::String() : lWords[0];
    Orn::String sCustomizer = lWords.size() < 2 ? Orn::String() : lWords[1];

    // A word of the data reaches the message only as an argument.
    Orn::String sUnknown = Orn::String::format("Unknown puzzle engine '%s'", sEngine.getBuffer());
    // This word is refused with the same message as an unknown one, but before the log line below
    // is written.
    if (sEngine == "multipuzzle")
        ORN_THROW(Orn::FatalErrorException, sUnknown.getBuffer());
    const Engine* pEngine = nullptr;
    // The first row with an equal word wins. The engine table and the customiser table are
    // searched apart, so "whackamole" can name a row in each.
    for (const Engine& engine : s_aEngines) {
        if (sEngine == engine.pszWord) {
            pEngine = &engine;
            break;
        }
    }
    // A row whose factory is null counts as an unknown engine.
    if (!pEngine || !pEngine->fnMake) {
        logPrintf("Tried to load puzzle \"%s\" instance \"%s\"\n", sEngine.getBuffer(),
            Orn::String(pszInstance).getBuffer());
        ORN_THROW(Orn::FatalErrorException, sUnknown.getBuffer());
    }

    // The factory gets the table's lower-case word, not the kind as it was passed in.
    SuspendableMode* pMode = pEngine->fnMake(pEngine->pszWord, lArgs);
    // If an assert or the customiser's build throws below, the new mode is deleted. The guard is
    // dismissed only after the puzzle is fully set up.
    Orn::ScopeGuard dropMode([pMode] { delete pMode; });
    PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pMode);
    ORN_ASSERT(pPuzzle);
    // Chosen when the customiser word is missing or matches no row.
    CustomizerFactory fnCustomizer = s_fnPlainCustomizer;
    for (const Customizer& customizer : s_aCustomizers) {
        if (sCustomizer == customizer.pszWord) {
            fnCustomizer = customizer.fnMake;
            break;
        }
    }
    PuzzleModeCustomizer* pCustomizer = fnCustomizer(m_pOwner, pPuzzle);
    CVPuzzleModeCustomizer* pCVPMC = dynamic_cast<CVPuzzleModeCustomizer*>(pCustomizer);
    // Only the game's chrome takes the value, and it is read at build time. A later setValue does
    // not reach puzzles already built.
    if (pCVPMC)
        pCVPMC->setSmmValue(m_nValue);
    // Every customiser shares the factory's one tip manager.
    pCustomizer->setTipManager(m_pTipManager);
    // The puzzle owns its customiser from here on.
    pPuzzle->setCustomizer(pCustomizer);
    // The reset starts the puzzle again from these.
    if (pCVPMC)
        pCVPMC->setCreationArgs(pszPuzzleKind, pszInstance, lArgs);
    // The mode's name is the same key startMode looks up for a suspended puzzle.
    pMode->setName(modeName(pszPuzzleKind, pszInstance).getBuffer());
    // From here the caller owns the mode.
    dropMode.dismiss();
    return pMode;
}

// Read only by createMode, so it reaches customisers built after this call.
void CVSMM::setValue(int nValue) { m_nValue = nValue; }

int CVSMM::getValue() { return m_nValue; }

// Counted from the array itself, so a row added to the table needs no change here.
int CVSMM::getEngineCount() { return static_cast<int>(sizeof(s_aEngines) / sizeof(s_aEngines[0])); }

const CVSMM::Engine& CVSMM::getEngine(int nIndex)
{
    // Out-of-range indices are caught by the assert, not clamped.
    ORN_ASSERT(nIndex >= 0 && nIndex < getEngineCount());
    return s_aEngines[nIndex];
}

int CVSMM::getCustomizerCount() { return static_cast<int>(sizeof(s_aCustomizers) / sizeof(s_aCustomizers[0])); }

// Covers only the table rows. The plain chrome used for unknown words is not one of them.
const CVSMM::Customizer& CVSMM::getCustomizer(int nIndex)
{
    ORN_ASSERT(nIndex >= 0 && nIndex < getCustomizerCount());
    return s_aCustomizers[nIndex];
}
