// The developer puzzle launcher: its rows (which puzzle each button builds
// from which scripts), its page of buttons and the start of a puzzle.
#include "corvane2/puzzles/PuzzleMenu.h"

#include "corvane2/puzzles/CVPMCAutomaton.h"
#include "corvane2/puzzles/CVPMCBookTwines.h"
#include "corvane2/puzzles/CVPMCClockBox.h"
#include "corvane2/puzzles/CVPMCFireplace.h"
#include "corvane2/puzzles/CVPMCLetter.h"
#include "corvane2/puzzles/CVPMCPlaybill.h"
#include "corvane2/puzzles/CVPMCWallpaper.h"
#include "corvane2/puzzles/CVPuzzleModeCustomizer.h"
#include "corvane2/puzzles/CVTrashcanHo.h"
#include "corvane2/puzzles/JigsawSchematic.h"
#include "corvane2/puzzles/MultiPuzzleJigsaw.h"
#include "corvane2/puzzles/PuzzleAdjacentSwap.h"
#include "corvane2/puzzles/PuzzleArms.h"
#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"
#include "corvane2/puzzles/PuzzleCrosswords.h"
#include "corvane2/puzzles/PuzzleCvHO.h"
#include "corvane2/puzzles/PuzzleCypher.h"
#include "corvane2/puzzles/PuzzleDiceSudoku.h"
#include "corvane2/puzzles/PuzzleDifferencesCV.h"
#include "corvane2/puzzles/PuzzleJigsawCollision.h"
#include "corvane2/puzzles/PuzzleLogicLock.h"
#include "corvane2/puzzles/PuzzleMaze.h"
#include "corvane2/puzzles/PuzzleOutlineAnim.h"
#include "corvane2/puzzles/PuzzleOutlineMusic.h"
#include "corvane2/puzzles/PuzzlePianoSheet.h"
#include "corvane2/puzzles/PuzzleRegister.h"
#include "corvane2/puzzles/PuzzleRotationMatch.h"
#include "corvane2/puzzles/PuzzleSeating.h"
#include "corvane2/puzzles/PuzzleShipKnobs.h"
#include "corvane2/puzzles/PuzzleSodaGallon.h"
#include "corvane2/puzzles/PuzzleWhackAMole.h"
#include "corvane2/puzzles/PuzzleWordSort.h"
#include "corvane2/puzzles/PuzzleWrapper.h"
#include "corvane2/puzzles/PzRemoveLayers.h"
#include "corvane2/shell/PuzzleMenuEntry.h"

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
#include "hoframework/puzzles/PuzzleScriptGenerator.h"
#include "hoframework/puzzles/PuzzleSwapSort.h"
#include "hoframework/puzzles/PzLock.h"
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

// Passed as the buttons' style only when the theme reports a style of this name; otherwise every
// button gets an empty style.
const char* const kButtonStyle = "puzzlemenu";

// The customiser of every row without one of its own: the game's chrome.
const CVSMM::CustomizerFactory s_fnDefaultCustomizer = &makeCustomizer<CVPuzzleModeCustomizer>;

} // namespace

// Each row: its id, the puzzle's factory and engine word, its scripts, whether
// the puzzle is named after its script, and its own customiser, if any.
const PuzzleMenu::Row PuzzleMenu::s_aRows[ROW_COUNT] = {
    { 1001, &makeMode<PuzzleScriptGenerator>, "scriptgen", { "cv_script.txt", nullptr }, false, nullptr },
    { 1002, &makeMode<PuzzleCVKlotskiCase1>, "klotskistonehenge",
        { "c01_s01_klotski.txt", "c01_p01_part0.txt", "c01_p01_part1.txt", "c01_p01_part3.txt", nullptr }, true,
        nullptr },
    { 1003, &makeMode<PzRemoveLayers>, "removeLayers", { "c01_s02_pzdig1.txt", nullptr }, true, nullptr },
    { 1004, &makeMode<MultiPuzzleJigsaw>, "multi-jigsaw", { "c01_s02_pzdig.txt", nullptr }, true, nullptr },
    { 1005, &makeMode<PuzzleRemovePairs>, "removepairs", { "c02_s01_remove_letters.txt", nullptr }, true,
        &makeCustomizer<CVPMCLetter> },
    { 1006, &makeMode<PzLock>, "doglock", { "c02_s01_doglocker.txt", nullptr }, true, nullptr },
    { 1007, &makeMode<PuzzleRegister>, "c03_s02", { "c03_s02_register.txt", nullptr }, true, nullptr },
    { 1008, &makeMode<PuzzleArms>, "kalistatue", { "c03_s01_arms.txt", nullptr }, true, nullptr },
    { 1009, &makeMode<PuzzlePipes>, "c04_s02_pipes", { "c04_s02_pipes.txt", nullptr }, true, nullptr },
    { 1010, &makeMode<PuzzleSeating>, "c04_s0x_cards", { "c04_s01_seating.txt", nullptr }, true, nullptr },
    { 1011, &makeMode<PuzzleJigsaw>, "c04_s02_jigsaw", { "c04_jigsaw.txt", nullptr }, true, nullptr },
    { 1012, &makeMode<PuzzleJigsaw>, "c05_s02_differences", { "c05_s02_diff.txt", nullptr }, true, nullptr },
    { 1013, &makeMode<PuzzleShipKnobs>, "c05_s02_shipknobs", { "c05_s02_ships.txt", nullptr }, true, nullptr },
    { 1014, &makeMode<PuzzleJigsawCollision>, "c04_s02_jigsaw", { "c05_jigsaw.txt", nullptr }, true, nullptr },
    { 1015, &makeMode<PuzzleOutlineAnim>, "c06_s02_outline", { "c06_outline.txt", nullptr }, true, nullptr },
    { 1016, &makeMode<PuzzleAdjacentSwap>, "c06_s01_flowers", { "c06_s01_flowers.txt", nullptr }, true, nullptr },
    { 1017, &makeMode<PuzzleJigsaw>, "c07_s01_jigsaw", { "c07_jigsaw.txt", nullptr }, true, nullptr },
    { 1018, &makeMode<PuzzlePianoSheet>, "c07_s03_piano", { "c07_simon.txt", nullptr }, true, nullptr },
    { 1019, &makeMode<PuzzleOutlineMusic>, "c07_s02_outline", { "c07_outline.txt", nullptr }, true, nullptr },
    { 1020, &makeMode<PuzzleWordSort>, "c07_s03_wordsort", { "c07_wordsort.txt", nullptr }, true, nullptr },
    { 1021, &makeMode<JigsawSchematic>, "c08_s02_jigsaw", { "c08_jigsaw.txt", nullptr }, true, nullptr },
    { 1022, &makeMode<PuzzleRotationMatch>, "c08_s03_clockbox", { "c08_s03_clockbox.txt", nullptr }, true,
        &makeCustomizer<CVPMCClockBox> },
    { 1023, &makeMode<PuzzleGear>, "c08_s01_gears", { "c08_gears.txt", nullptr }, true,
        &makeCustomizer<CVPMCAutomaton> },
    { 1024, &makeMode<PuzzleDiceSudoku>, "c09_s0X_dicesudoku", { "c09_sudokudice.txt", nullptr }, true, nullptr },
    { 1025, &makeMode<PuzzleSodaGallon>, "c09_s0X_sodagallons", { "c09_soda.txt", nullptr }, true, nullptr },
    { 1026, &makeMode<PuzzleRemovePairs>, "c09_truffles", { "c09_truffles.txt", nullptr }, true, nullptr },
    { 1027, &makeMode<PuzzleGridRotate>, "c10_s01_tiles", { "c10_s01_tiles.txt", nullptr }, true, nullptr },
    { 1028, &makeMode<PuzzleRemoveInOrder>, "c10_s03_removeorder", { "c10_s03_removeinorder.txt", nullptr }, true,
        &makeCustomizer<CVPMCBookTwines> },
    { 1029, &makeMode<PuzzleCypher>, "c10_s02_cypher", { "c10_s02_cypher.txt", nullptr }, true, nullptr },
    { 1030, &makeMode<CVTrashcanHo>, "c11_s01_trashcan", { "c11_s01_hiddenobject.txt", nullptr }, true, nullptr },
    { 1031, &makeMode<PuzzleJigsaw>, "c11_s01_jigsaw", { "c11_s01_jigsaw.txt", nullptr }, true, nullptr },
    { 1032, &makeMode<PuzzleWhackAMole>, "c11_s02_whackamole", { "c11_s02_whack_a_mole.txt", nullptr }, true, nullptr },
    { 1033, &makeMode<PuzzleSwapSort>, "c11_s03_swap", { "c11_s03_swap.txt", nullptr }, true, nullptr },
    { 1034, &makeMode<PuzzleJigsaw>, "c12_s01_ransom", { "c12_s01_ransom.txt", nullptr }, true, nullptr },
    { 1035, &makeMode<PuzzleCvHO>, "c12_s02_boxing", { "c12_s02_hiddenobject.txt", nullptr }, true, nullptr },
    { 1036, &makeMode<PuzzleJigsaw>, "c12_s03_jigsaw", { "c12_s03_jigsaw.txt", nullptr }, true, nullptr },
    { 1037, &makeMode<PuzzleKlotski>, "c13_s01_klotski", { "c13_s01_klotski.txt", nullptr }, true,
        &makeCustomizer<CVPMCFireplace> },
    { 1038, &makeMode<PuzzleGridRotate>, "c13_s02_tiles", { "c13_s02_tiles.txt", nullptr }, true,
        &makeCustomizer<CVPMCWallpaper> },
    { 1039, &makeMode<PuzzleJigsaw>, "c13_s03_jigsaw", { "c13_s03_jigsaw.txt", nullptr }, true, nullptr },
    { 1040, &makeMode<PuzzleWrapper>, "c13_s04_wrapper", { "c13_s04_wrapper.txt", nullptr }, true, nullptr },
    { 1041, &makeMode<PuzzleSwapSort>, "c13_s04_swap", { "c13_s04_swap.txt", nullptr }, true, nullptr },
    { 1042, &makeMode<PuzzleOddOneOut>, "c14_s01_pounds", { "c14_s01_pounds.txt", nullptr }, true, nullptr },
    { 1043, &makeMode<PuzzleRemovePairs>, "c14_s01_plates", { "c14_s01_plates.txt", nullptr }, true, nullptr },
    { 1044, &makeMode<PuzzleLogicLock>, "c14_s02_logiclock", { "c14_s02_logiclock.txt", nullptr }, true, nullptr },
    { 1045, &makeMode<PuzzleGridRotate>, "c15_s04_pipes", { "c15_s04_pipes.txt", nullptr }, true, nullptr },
    { 1046, &makeMode<PuzzleSwapSort>, "c15_s02_petition", { "c15_s02_petition.txt", nullptr }, true, nullptr },
    { 1047, &makeMode<PuzzleJigsaw>, "c16_s01_playbill", { "c16_s01_playbill.txt", nullptr }, true,
        &makeCustomizer<CVPMCPlaybill> },
    { 1048, &makeMode<PuzzleCrosswords>, "c16_s01_crosswords", { "c16_s01_crosswords.txt", nullptr }, true, nullptr },
    { 1049, &makeMode<PuzzleJigsaw>, "c15_s01_poster", { "c15_s01_poster.txt", nullptr }, true, nullptr },
    { 1050, &makeMode<PuzzleItemPlacing>, "c15_s04_medals", { "c15_s04_medals.txt", nullptr }, true, nullptr },
    { 1051, &makeMode<PuzzleGraphWalking>, "c16_s04_box", { "c16_s04_box.txt", nullptr }, true, nullptr },
    { 1052, &makeMode<PuzzleGraphWalking>, "c16_s06_box", { "c16_s06_box.txt", nullptr }, true, nullptr },
    { 1053, &makeMode<PuzzleSwapSort>, "c14_s04_swap", { "c14_s04_swap.txt", nullptr }, true, nullptr },
    { 1054, &makeMode<PuzzleDifferencesCV>, "c16_s02_lists", { "c16_s02_lists.txt", nullptr }, true, nullptr },
    { 1055, &makeMode<PuzzleMaze>, "c16_maze", { "c16_maze.txt", nullptr }, true, nullptr },
    { 1056, &makeMode<PuzzleMaze>, "c16_maze", { "c16_maze_2.txt", nullptr }, true, nullptr },
};

PuzzleMenu::PuzzleMenu() { ORN_TRACE(); }

PuzzleMenu::~PuzzleMenu() { ORN_TRACE(); }

// Scans all ROW_COUNT rows in order and returns the first whose id matches, so a duplicate id
// would only ever reach its first row. The pointer is into the static table and stays valid for
// the program's life. Ids are distinct even where rows share a class and engine word, as 1055 and
// 1056 both do with "c16_maze" and differ only in their script.
const PuzzleMenu::Row* PuzzleMenu::findRow(int nId)
{
    ORN_TRACE();
    for (const Row& row : s_aRows) {
        if (row.nId == nId)
            return &row;
    }
    // No row has this id; both callers take null to mean there is nothing to start.
    return nullptr;
}

// Lays out the launcher once per entry: an opaque black backdrop, then one button per entry of
// g_aPuzzleMenuEntries. Each button carries the entry's id, which is the same id onCallback later
// looks up in s_aRows, so the menu entries and the rows are joined only by these numbers.
void PuzzleMenu::onEnter()
{
    ORN_TRACE();
    // A plain 800 by 600 image filled opaque black, added as a sprite at the origin with z 0.
    SmartPtr<Image> pPage = createImage(800, 600, 0);
    pPage->fill(Color(0, 0, 0, 255));
    addSprite(new Sprite(pPage, 0, 0, 0));
    // A theme without the launcher's slim plates gives its default ones.
    SmartPtr<Theme> pTheme = getApp()->getTheme();
    const char* pszStyle = pTheme && pTheme->hasButtonStyle(kButtonStyle) ? kButtonStyle : "";
    for (int i = 0; i < PUZZLE_MENU_ENTRY_COUNT; ++i) {
        const PuzzleMenuEntry& entry = g_aPuzzleMenuEntries[i];
        // One width for all: the longest caption sets no plate past its
        // column, nor the last column past the page.
        SmartPtr<Button> pButton(new Button(entry.m_sLabel.getBuffer(), entry.m_nId, 0, 300, 1, BUTTON_WIDTH));
        pButton->setStyle(pszStyle);
        addControl(pButton);
        // Entries fill the page row by row: column i % COLUMNS, row i / COLUMNS. With three
        // columns, for example, entry 7 lands in column 1, row 2, at LEFT + COLUMN_STEP, TOP + 2 *
        // ROW_STEP.
        pButton->setPositionI(LEFT + COLUMN_STEP * (i % COLUMNS), TOP + ROW_STEP * (i / COLUMNS));
        // A puzzle class not built yet has nothing to start.
        const Row* pRow = findRow(entry.m_nId);
        // A button is disabled, but still placed and shown, when its entry is switched off, when
        // no row has its id, or when its row has no factory.
        if (!entry.m_bEnabled || !pRow || !pRow->fnMake)
            pButton->setEnabled(false);
    }
}

// Handles two kinds of id. CB_SOLVE_LATER with a puzzle as its data ends that puzzle. Any other id
// is looked up as a row; a matching row is built into a puzzle and pushed.
void PuzzleMenu::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // No manager keeps a puzzle left for later here: it leaves, as a solved
    // or skipped one does by itself, instead of staying on top.
    if (nId == PuzzleMode::CB_SOLVE_LATER && pData) {
        // pData carries the puzzle as a SuspendableMode. It is ended only while it is still the
        // top mode, so a report from a puzzle that is no longer on top changes nothing.
        GameMode* pPuzzle = static_cast<SuspendableMode*>(pData);
        if (getApp()->getTopMode() == pPuzzle)
            pPuzzle->endMode();
        return;
    }
    // The puzzles' other reports (501 to 506) and any other id start
    // nothing.
    const Row* pRow = findRow(nId);
    if (!pRow || !pRow->fnMake)
        return;
    List<String> lArgs;
    // The script list ends at its nullptr. Row 1002 passes four scripts and every other row passes
    // one, in table order, so lArgs[0] is always the row's first script.
    for (const char* const* ppszScript = pRow->apszScripts; *ppszScript; ++ppszScript)
        lArgs.append(String(*ppszScript));

    // The factory gets the row's engine word and the scripts. From here until dismiss, the guard
    // deletes the new mode if any step throws, so a failed build leaves nothing behind.
    SuspendableMode* pMode = pRow->fnMake(pRow->pszName, lArgs);
    Orn::ScopeGuard dropMode([pMode] { delete pMode; });
    // Every factory in the table builds a PuzzleMode subclass; the assert catches a row whose
    // class is not one.
    PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(pMode);
    ORN_ASSERT(pPuzzle);
    // Safe to index lArgs[0] because every row lists at least one script. The name is whatever
    // getString gives for that file name, not the file name itself.
    if (pRow->bNamedAfterScript)
        pPuzzle->setName(getString(lArgs[0].getBuffer()));
    // A row's own customiser wins; rows with nullptr fall back to the game's default chrome.
    const CVSMM::CustomizerFactory fnCustomizer = pRow->fnCustomizer ? pRow->fnCustomizer : s_fnDefaultCustomizer;
    // The customiser is made with both the launcher and the puzzle, and must be attached before
    // the puzzle is pushed.
    pPuzzle->setCustomizer(fnCustomizer(this, pPuzzle));
    // Dismissed only once every step has succeeded, just before the app takes the puzzle; later
    // deleting it here would free a mode the app holds.
    dropMode.dismiss();
    getApp()->pushMode(pPuzzle);
}

// Esc, handled on release, closes the launcher. The key is never reported consumed, whatever it
// is.
bool PuzzleMenu::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEscape)
        endMode();
    return false;
}

// Runs each time the launcher is back on top, for example after a puzzle ends. It brings back the
// cursor and the buttons that onDeactivate hid when a puzzle was pushed over it.
void PuzzleMenu::onActivate()
{
    ORN_TRACE();
    getApp()->showCursor(true);
    showButtons(true);
}

// Hides the buttons whenever another mode goes on top, so a puzzle's own page is not covered by
// launcher buttons.
void PuzzleMenu::onDeactivate(GameMode* /*pNewTop*/)
{
    ORN_TRACE();
    showButtons(false);
}

// Walks every sprite and toggles only those that are Buttons. The black backdrop and any other
// sprite keep their visibility, and a disabled button is shown or hidden the same way as the rest.
void PuzzleMenu::showButtons(bool bVisible)
{
    ORN_TRACE();
    for (SmartPtr<Sprite>& pSprite : getSprites()) {
        if (SmartPtr<Button> pButton = pSprite.dynamicCast<Button>())
            pButton->setVisible(bVisible);
    }
}
