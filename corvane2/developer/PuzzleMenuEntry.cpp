// The developer puzzle launcher's table, in button order.
#include "corvane2/developer/PuzzleMenuEntry.h"

#include "orn2/CallTrace.h"

// Rows follow button order, not id order. For example "C04S01: Cards" (1010) comes before "C04S02:
// Pipes" (1009), and "C14Sxx: Photo" (1053) sits among the 1040s. Every row is enabled. The bound
// comes from PUZZLE_MENU_ENTRY_COUNT, so a new row also needs a higher count; more initialisers
// than the bound do not compile.
const PuzzleMenuEntry g_aPuzzleMenuEntries[PUZZLE_MENU_ENTRY_COUNT] = {
    { "Script Generator", 1001, true },
    { "C01S01: Stonehenge", 1002, true },
    { "C01S02: Dust Pieces", 1003, true },
    { "C01S02: Jigsaw", 1004, true },
    { "C02S01: Remove Pairs", 1005, true },
    { "C02S02: Doglock", 1006, true },
    { "C03S02: Register", 1007, true },
    { "C03S01: Arms", 1008, true },
    { "C04S01: Cards", 1010, true },
    { "C04S02: Pipes", 1009, true },
    { "C04S02: Jigsaw", 1011, true },
    { "C05S02: Differences", 1012, true },
    { "C05S02: ShipKnobs", 1013, true },
    { "C05S02: Jigsaw", 1014, true },
    { "C06S02: Outline", 1015, true },
    { "C06S01: Flowers", 1016, true },
    { "C07S01: Jigsaw", 1017, true },
    { "C07S03: Piano", 1018, true },
    { "C07S02: Outline", 1019, true },
    { "C07S03: WordSort", 1020, true },
    { "C08S02: Schematic", 1021, true },
    { "C08S03: Clock Box", 1022, true },
    { "C08S01: Gears", 1023, true },
    { "C09S0X: Dice Sudoku", 1024, true },
    { "C09S0X: Soda Gallons", 1025, true },
    { "C09S0X: Truffles", 1026, true },
    { "C10S01: Tiles", 1027, true },
    { "C10S03: Remove Order", 1028, true },
    { "C10S02: Cypher", 1029, true },
    { "C11S01: Trash Can", 1030, true },
    { "C11S01: Jigsaw", 1031, true },
    { "C11S02: Whack A Mole", 1032, true },
    { "C11S03: Swap", 1033, true },
    { "C12S01: Ransom", 1034, true },
    { "C12S02: Boxing Poster", 1035, true },
    { "C12S03: Tobacco", 1036, true },
    { "C13S01: Klotski", 1037, true },
    { "C13S02: Tiles", 1038, true },
    { "C13S03: Records", 1039, true },
    { "C13S04: Wrapper::Lock", 1040, true },
    { "C13S04: Swap", 1041, true },
    { "C14Sxx: Pounds", 1042, true },
    { "C14Sxx: Photo", 1053, true },
    { "C14S01: Plates", 1043, true },
    { "C14S02: Safe", 1044, true },
    { "C15S01: Poster", 1049, true },
    { "C15S02: Petition", 1046, true },
    { "C15S04: Pipes", 1045, true },
    { "C15S04: Medals", 1050, true },
    { "C16S01: Playbill", 1047, true },
    { "C16S01: Crosswords", 1048, true },
    { "C16S02: Lists", 1054, true },
    { "C16S04: Box", 1051, true },
    { "C16S06: Box", 1052, true },
    { "C16: Maze 1", 1055, true },
    { "C16: Maze 2", 1056, true },
};

// A linear search that returns the first row whose id matches; since each id appears once, that is
// the only match. The pointer points into the static table, so it stays valid for the program's
// life and is never freed. An id such as 0 or 1000 walks all 56 rows and yields null. Disabled
// rows are returned too, so callers must check m_bEnabled themselves.
const PuzzleMenuEntry* findPuzzleMenuEntry(int nId)
{
    ORN_TRACE();
    // The range-for uses the array's declared extent, so it always visits PUZZLE_MENU_ENTRY_COUNT
    // rows.
    for (const PuzzleMenuEntry& entry : g_aPuzzleMenuEntries) {
        if (entry.m_nId == nId)
            return &entry;
    }
    return nullptr;
}
