// The developer puzzle launcher's table: one button per puzzle of the game,
// its caption, the id that chooses the puzzle, and whether it is enabled.
#pragma once

#include "orn2/String.h"

// One row, in button order. The id, not the place in the table, decides
// which puzzle a button starts: the ids run 1001 to 1056, each once, not
// everywhere in table order.
struct PuzzleMenuEntry {
    Orn::String m_sLabel;
    int m_nId;
    bool m_bEnabled;
};

enum { PUZZLE_MENU_ENTRY_COUNT = 56 };

// Built when the program starts, before its entry runs, and never changed.
extern const PuzzleMenuEntry g_aPuzzleMenuEntries[PUZZLE_MENU_ENTRY_COUNT];

// The row of the button id; null for an id without one.
const PuzzleMenuEntry* findPuzzleMenuEntry(int nId);
