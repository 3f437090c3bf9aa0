// The developer puzzle launcher: its rows (which puzzle each button builds
// from which scripts), its page of buttons and the start of a puzzle.
#include "corvane2/developer/PuzzleMenu.h"

#include "corvane2/chrome/CVPMCAutomaton.h"
#include "corvane2/chrome/CVPMCBookTwines.h"
#include "corvane2/chrome/CVPMCClockBox.h"
#include "corvane2/chrome/CVPMCFireplace.h"
#include "corvane2/chrome/CVPMCLetter.h"
#include "corvane2/chrome/CVPMCPlaybill.h"
#include "corvane2/chrome/CVPMCWallpaper.h"
#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/chrome/CorvanePuzzles.h"
#include "corvane2/developer/PuzzleMenuEntry.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/puzzles/PuzzleScriptGenerator.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ScopeGuard.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/widgets/Button.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// Used only when the theme defines this style; otherwise the buttons get the theme's default
// style, the empty name.
const char* const kButtonStyle = "puzzlemenu";

// The customiser of every row without one of its own: the game's chrome.
const CVSMM::CustomizerFactory s_fnDefaultCustomizer = &makeCustomizer<CVPuzzleModeCustomizer>;

} // namespace

// Each row: its id, its engine word, the puzzle's name, its scripts, whether
// the puzzle is named after its script, and its own customiser, if any.
const PuzzleMenu::Row PuzzleMenu::s_aRows[ROW_COUNT] = {
    { 1001, "scriptgen", "scriptgen", { "cv_script.txt", nullptr }, false, nullptr },
    { 1002, "klotskistonehenge", "klotskistonehenge",
        { "c01_s01_klotski.txt", "c01_p01_part0.txt", "c01_p01_part1.txt", "c01_p01_part3.txt", nullptr }, true,
        nullptr },
    { 1003, "removelayers", "removeLayers", { "c01_s02_pzdig1.txt", nullptr }, true, nullptr },
    { 1004, "multi-jigsaw", "multi-jigsaw", { "c01_s02_pzdig.txt", nullptr }, true, nullptr },
    { 1005, "removepairs", "removepairs", { "c02_s01_remove_letters.txt", nullptr }, true,
        &makeCustomizer<CVPMCLetter> },
    { 1006, "doglock", "doglock", { "c02_s01_doglocker.txt", nullptr }, true, nullptr },
    { 1007, "cashregister", "c03_s02", { "c03_s02_register.txt", nullptr }, true, nullptr },
    { 1008, "kalistatue", "kalistatue", { "c03_s01_arms.txt", nullptr }, true, nullptr },
    { 1009, "pipes", "c04_s02_pipes", { "c04_s02_pipes.txt", nullptr }, true, nullptr },
    { 1010, "seating", "c04_s0x_cards", { "c04_s01_seating.txt", nullptr }, true, nullptr },
    { 1011, "jigsaw", "c04_s02_jigsaw", { "c04_jigsaw.txt", nullptr }, true, nullptr },
    { 1012, "jigsaw", "c05_s02_differences", { "c05_s02_diff.txt", nullptr }, true, nullptr },
    { 1013, "shipknobs", "c05_s02_shipknobs", { "c05_s02_ships.txt", nullptr }, true, nullptr },
    { 1014, "jigsawcollision", "c04_s02_jigsaw", { "c05_jigsaw.txt", nullptr }, true, nullptr },
    { 1015, "outlineanim", "c06_s02_outline", { "c06_outline.txt", nullptr }, true, nullptr },
    { 1016, "adjacentswap", "c06_s01_flowers", { "c06_s01_flowers.txt", nullptr }, true, nullptr },
    { 1017, "jigsaw", "c07_s01_jigsaw", { "c07_jigsaw.txt", nullptr }, true, nullptr },
    { 1018, "pianosheet", "c07_s03_piano", { "c07_simon.txt", nullptr }, true, nullptr },
    { 1019, "outlinemusic", "c07_s02_outline", { "c07_outline.txt", nullptr }, true, nullptr },
    { 1020, "wordsort", "c07_s03_wordsort", { "c07_wordsort.txt", nullptr }, true, nullptr },
    { 1021, "jigsawschematic", "c08_s02_jigsaw", { "c08_jigsaw.txt", nullptr }, true, nullptr },
    { 1022, "rotationmatch", "c08_s03_clockbox", { "c08_s03_clockbox.txt", nullptr }, true,
        &makeCustomizer<CVPMCClockBox> },
    { 1023, "gears", "c08_s01_gears", { "c08_gears.txt", nullptr }, true, &makeCustomizer<CVPMCAutomaton> },
    { 1024, "dicesudoku", "c09_s0X_dicesudoku", { "c09_sudokudice.txt", nullptr }, true, nullptr },
    { 1025, "sodagallon", "c09_s0X_sodagallons", { "c09_soda.txt", nullptr }, true, nullptr },
    { 1026, "removepairs", "c09_truffles", { "c09_truffles.txt", nullptr }, true, nullptr },
    { 1027, "gridrotate", "c10_s01_tiles", { "c10_s01_tiles.txt", nullptr }, true, nullptr },
    { 1028, "removeorder", "c10_s03_removeorder", { "c10_s03_removeinorder.txt", nullptr }, true,
        &makeCustomizer<CVPMCBookTwines> },
    { 1029, "cypher", "c10_s02_cypher", { "c10_s02_cypher.txt", nullptr }, true, nullptr },
    { 1030, "trashcan", "c11_s01_trashcan", { "c11_s01_hiddenobject.txt", nullptr }, true, nullptr },
    { 1031, "jigsaw", "c11_s01_jigsaw", { "c11_s01_jigsaw.txt", nullptr }, true, nullptr },
    { 1032, "whackamole", "c11_s02_whackamole", { "c11_s02_whack_a_mole.txt", nullptr }, true, nullptr },
    { 1033, "swap", "c11_s03_swap", { "c11_s03_swap.txt", nullptr }, true, nullptr },
    { 1034, "jigsaw", "c12_s01_ransom", { "c12_s01_ransom.txt", nullptr }, true, nullptr },
    { 1035, "hiddenobjects", "c12_s02_boxing", { "c12_s02_hiddenobject.txt", nullptr }, true, nullptr },
    { 1036, "jigsaw", "c12_s03_jigsaw", { "c12_s03_jigsaw.txt", nullptr }, true, nullptr },
    { 1037, "klotski", "c13_s01_klotski", { "c13_s01_klotski.txt", nullptr }, true, &makeCustomizer<CVPMCFireplace> },
    { 1038, "gridrotate", "c13_s02_tiles", { "c13_s02_tiles.txt", nullptr }, true, &makeCustomizer<CVPMCWallpaper> },
    { 1039, "jigsaw", "c13_s03_jigsaw", { "c13_s03_jigsaw.txt", nullptr }, true, nullptr },
    { 1040, "wrapper", "c13_s04_wrapper", { "c13_s04_wrapper.txt", nullptr }, true, nullptr },
    { 1041, "swap", "c13_s04_swap", { "c13_s04_swap.txt", nullptr }, true, nullptr },
    { 1042, "oddoneout", "c14_s01_pounds", { "c14_s01_pounds.txt", nullptr }, true, nullptr },
    { 1043, "removepairs", "c14_s01_plates", { "c14_s01_plates.txt", nullptr }, true, nullptr },
    { 1044, "logiclock", "c14_s02_logiclock", { "c14_s02_logiclock.txt", nullptr }, true, nullptr },
    { 1045, "gridrotate", "c15_s04_pipes", { "c15_s04_pipes.txt", nullptr }, true, nullptr },
    { 1046, "swap", "c15_s02_petition", { "c15_s02_petition.txt", nullptr }, true, nullptr },
    { 1047, "jigsaw", "c16_s01_playbill", { "c16_s01_playbill.txt", nullptr }, true, &makeCustomizer<CVPMCPlaybill> },
    { 1048, "crosswords", "c16_s01_crosswords", { "c16_s01_crosswords.txt", nullptr }, true, nullptr },
    { 1049, "jigsaw", "c15_s01_poster", { "c15_s01_poster.txt", nullptr }, true, nullptr },
    { 1050, "itemplacing", "c15_s04_medals", { "c15_s04_medals.txt", nullptr }, true, nullptr },
    { 1051, "graphwalking", "c16_s04_box", { "c16_s04_box.txt", nullptr }, true, nullptr },
    { 1052, "graphwalking", "c16_s06_box", { "c16_s06_box.txt", nullptr }, true, nullptr },
    { 1053, "swap", "c14_s04_swap", { "c14_s04_swap.txt", nullptr }, true, nullptr },
    { 1054, "cvdifferences", "c16_s02_lists", { "c16_s02_lists.txt", nullptr }, true, nullptr },
    { 1055, "maze", "c16_maze", { "c16_maze.txt", nullptr }, true, nullptr },
    { 1056, "maze", "c16_maze", { "c16_maze_2.txt", nullptr }, true, nullptr },
};

// The registry must be full before onEnter, which enables a button only if its row's engine word
// has a factory. The game's words are registered first, then "scriptgen", which the game's factory
// lacks, so row 1001 can start the script generator.
PuzzleMenu::PuzzleMenu()
{
    ORN_TRACE();
    registerCorvanePuzzles(m_puzzles);
    m_puzzles.registerFactory("scriptgen", &makeMode<PuzzleScriptGenerator>);
}

PuzzleMenu::~PuzzleMenu() { ORN_TRACE(); }

// A linear scan of the 56 rows that returns the first row with the id. A puzzle's report ids, such
// as 501 to 506, match no row and give null, so onCallback starts nothing for them.
const PuzzleMenu::Row* PuzzleMenu::findRow(int nId)
{
    ORN_TRACE();
    for (const Row& row : s_aRows) {
        if (row.nId == nId)
            return &row;
    }
    return nullptr;
}

void PuzzleMenu::onEnter()
{
    ORN_TRACE();
    // A full-page 800 x 600 image filled with opaque black. It is a plain sprite, not a button, so
    // showButtons leaves it shown under any screen above.
    SmartPtr<Image> pPage = createImage(800, 600, 0);
    pPage->fill(Color(0, 0, 0, 255));
    addSprite(new Sprite(pPage, 0, 0, 0));
    // A theme without the launcher's slim plates gives its default ones.
    SmartPtr<Theme> pTheme = getApp()->getTheme();
    // A missing theme or a theme without "puzzlemenu" falls back to the empty style name instead
    // of asking for a style that isn't there.
    const char* pszStyle = pTheme && pTheme->hasButtonStyle(kButtonStyle) ? kButtonStyle : "";
    // Buttons come from the entry table, not from s_aRows. An entry is tied to its row only by id,
    // through findRow below.
    for (int i = 0; i < PUZZLE_MENU_ENTRY_COUNT; ++i) {
        const PuzzleMenuEntry& entry = g_aPuzzleMenuEntries[i];
        // One width for all: the longest caption sets no plate past its
        // column, nor the last column past the page.
        SmartPtr<Button> pButton(new Button(entry.m_sLabel.getBuffer(), entry.m_nId, 0, 300, 1, BUTTON_WIDTH));
        pButton->setStyle(pszStyle);
        addControl(pButton);
        // The index fills rows left to right. For example, i = 5 gives column 1 and row 1, at
        // (205, 45); the last, i = 55, gives column 3 and row 13, at (605, 525), so its plate ends
        // at x = 795, inside the page.
        pButton->setPositionI(LEFT + COLUMN_STEP * (i % COLUMNS), TOP + ROW_STEP * (i / COLUMNS));
        // A word without a puzzle class has nothing to start.
        const Row* pRow = findRow(entry.m_nId);
        // A button is disabled for any of three reasons: its entry is switched off, no row has its
        // id, or its row's engine word has no factory. A click on it can then never reach
        // onCallback's start path.
        if (!entry.m_bEnabled || !pRow || !m_puzzles.hasFactory(pRow->pszEngine))
            pButton->setEnabled(false);
    }
}

// Both a button click and a puzzle's report arrive here. A report is told apart only by its id
// matching no row, or by the solve-later case first.
void PuzzleMenu::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // No manager keeps a puzzle left for later here: it leaves, as a solved
    // or skipped one does by itself, instead of staying on top.
    if (nId == PuzzleMode::CB_SOLVE_LATER && pData) {
        // The report's data is the puzzle itself. It is ended only while it is the top mode; one
        // already covered or gone from the top is left alone.
        GameMode* pPuzzle = static_cast<SuspendableMode*>(pData);
        if (getApp()->getTopMode() == pPuzzle)
            pPuzzle->endMode();
        return;
    }
    // The puzzles' other reports (501 to 506) and any other id start
    // nothing.
    const Row* pRow = findRow(nId);
    // An unknown id or an unregistered engine word gives no factory, and nothing happens.
    SuspendableModeFactory fnMake = pRow ? m_puzzles.findFactory(pRow->pszEngine) : nullptr;
    if (!fnMake)
        return;
    List<String> lArgs;
    // Copies the scripts up to the null that ends the list. For example, row 1002 passes four
    // scripts and the others pass one; the first is always the puzzle's own.
    for (const char* const* ppszScript = pRow->apszScripts; *ppszScript; ++ppszScript)
        lArgs.append(String(*ppszScript));

    // The factory gets the row's puzzle name, not its engine word. Rows 1055 and 1056 share
    // "c16_maze" and differ only in script.
    SuspendableMode* pMode = fnMake(pRow->pszName, lArgs);
    // Until it is dismissed, the guard deletes the new mode if any later step leaves this function
    // by exception, so a mode that was never pushed is not leaked.
    Orn::ScopeGuard dropMode([pMode] { delete pMode; });
    PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pMode);
    // Both setName and setCustomizer below need the PuzzleMode, so every registered factory must
    // make one.
    ORN_ASSERT(pPuzzle);
    // The name is the script's own unless the string tables rename it; it
    // is never shown, so a script without a text is no missing text.
    if (pRow->bNamedAfterScript)
        pPuzzle->setName(
            getApp()->hasString(lArgs[0].getBuffer()) ? getString(lArgs[0].getBuffer()) : lArgs[0].getBuffer());
    // Rows with a null customiser, most of them, get the game's chrome.
    const CVSMM::CustomizerFactory fnCustomizer = pRow->fnCustomizer ? pRow->fnCustomizer : s_fnDefaultCustomizer;
    pPuzzle->setCustomizer(fnCustomizer(this, pPuzzle));
    // The guard is dismissed just before pushMode, so the app takes over the puzzle and the guard
    // never deletes a pushed mode.
    dropMode.dismiss();
    getApp()->pushMode(pPuzzle);
}

bool PuzzleMenu::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Esc closes the launcher on key release. Every key, Esc included, returns false and so is not
    // reported as taken.
    if (nKey == KeyEscape)
        endMode();
    return false;
}

void PuzzleMenu::onActivate()
{
    ORN_TRACE();
    // Runs on every activation, including the return from a puzzle that ended above the launcher,
    // so cursor and captions come back together.
    getApp()->showCursor(true);
    showButtons(true);
}

void PuzzleMenu::onDeactivate(GameMode* /*pNewTop*/)
{
    ORN_TRACE();
    showButtons(false);
}

void PuzzleMenu::showButtons(bool bVisible)
{
    ORN_TRACE();
    // Only sprites that cast to Button are touched, so the black page stays shown under the screen
    // above while the captions are hidden.
    for (SmartPtr<Sprite>& pSprite : getSprites()) {
        if (SmartPtr<Button> pButton = pSprite.dynamicCast<Button>())
            pButton->setVisible(bVisible);
    }
}
