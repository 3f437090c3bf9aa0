// The developer puzzle launcher: a black page with one button per puzzle of
// the game, each starting its puzzle from its script outside any case.
#pragma once

#include "corvane2/chrome/CVSMM.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "tessel/core/app/GameMode.h"

// The 56 buttons of the launcher's table (PuzzleMenuEntry) stand in four
// columns of fourteen rows, in table order along the rows: slim plates of
// one width in the theme's "puzzlemenu" style, each caption inside its
// plate and every plate on the 800 x 600 page. A button builds the puzzle
// class of its row's engine word, as the game's puzzle factory registers it
// (registerCorvanePuzzles; the launcher adds "scriptgen", the jigsaw script
// generator), with the row's puzzle name and scripts, names it after the
// string-table text of its script (all rows but the script generator's),
// dresses it with the row's customiser (the game's default for most) and
// pushes it. The puzzle's reports are ignored (it closes itself when solved
// or skipped), but one left for later is closed, since nothing here could
// resume it; the launcher, on top again, shows the cursor.
// While any screen stands above it the launcher shows only its black page:
// its buttons are hidden, so a puzzle whose picture leaves part of the
// screen free shows black there instead of the launcher's captions, and
// they come back when the launcher is on top again.
// A row whose engine word is not registered has a disabled button. Esc
// closes the launcher (and is not taken). Reached from the developer page
// with "--developer"; no case, map or player stands behind it. Main thread
// only.
class PuzzleMenu : public GameMode {
public:
    // One row: the button id, the engine word of its puzzle class, its
    // puzzle name (the puzzle's mode name), its scripts (the first is the
    // puzzle's own; null ends the list), whether the puzzle is named after
    // its script, and its own customiser (null for the default one).
    struct Row {
        int nId;
        const char* pszEngine;
        const char* pszName;
        const char* apszScripts[5];
        bool bNamedAfterScript;
        CVSMM::CustomizerFactory fnCustomizer;
    };
    enum { ROW_COUNT = 56 };
    // The page's grid: a button's top-left corner is (LEFT + COLUMN_STEP *
    // column, TOP + ROW_STEP * row); BUTTON_WIDTH leaves a gap between
    // columns.
    enum { COLUMNS = 4, COLUMN_STEP = 200, ROW_STEP = 40, LEFT = 5, TOP = 5, BUTTON_WIDTH = 190 };

    PuzzleMenu();
    ~PuzzleMenu() override;

    // The black page and the buttons.
    void onEnter() override;
    // A button id starts its row's puzzle; every other id is ignored.
    void onCallback(int nId, void* pData) override;
    bool onKeyUp(int nKey, int nModifiers) override;
    // Shows the cursor and the buttons, also when a puzzle above has ended.
    void onActivate() override;
    // Hides the buttons under the screen pushed over the launcher.
    void onDeactivate(GameMode* pNewTop) override;

    // The row of the id; null for an id without one.
    static const Row* findRow(int nId);
    // The game's engine words and the script generator's.
    const SuspendableModeManager& getPuzzles() const { return m_puzzles; }
    // The rows, in id order.
    static const Row s_aRows[ROW_COUNT];

private:
    // Every button of the page shown or hidden; the black page stays.
    void showButtons(bool bVisible);

    // Only its registry is used: the launcher keeps no puzzle.
    SuspendableModeManager m_puzzles;
};
