// The topic table: a new screen's data gets its own source file and one
// line here.
#include "Topics.h"

// Each entry pairs a topic's name with the function that adds that topic's pictures, sounds,
// scripts and messages to the data set, and the topics run in the order listed here. The closing
// pair of null pointers ends the table, so a new topic's line must go above it. Its writer must
// also be declared in Topics.h, and it must not rely on files that another topic writes.
const Topic g_aTopics[] = {
    { "startup", writeStartupData },
    { "theme", writeThemeData },
    { "exit confirmation", writeExitConfirmData },
    { "jigsaw", writeJigsawData },
    { "tips", writeTipsData },
    { "case list and case page", writeCasePageData },
    { "pop-ups", writePopupsData },
    { "stock puzzles", writeStockPuzzleData },
    { "case screen", writeCaseScreenData },
    { "lock, pipes and pairs puzzles", writeLockPipesPairsData },
    { "case shelf", writeShelfData },
    { "player dialogs", writeProfileDialogsData },
    { "suspect bar", writeSuspectBarData },
    { "register, seating, ship knobs, jars and whack-a-mole", writeShopAndHarbourPuzzlesData },
    { "main menu", writeMainMenuData },
    { "main menu screens", writeMenuScreensData },
    { "outline animation, outline painting and piano sheet", writeOutlineAndPianoData },
    { "talk pop-ups", writeTalkData },
    { "cut-scenes", writeCutsceneData },
    { "rotation match, logic lock and maze", writeRotationLockMazeData },
    { "play screen", writePlayScreenData },
    { "flower bed, word search and cipher", writeWordAndFlowerPuzzlesData },
    { "game jigsaws", writeGameJigsawsData },
    { "instructions pop-up", writeHelpData },
    { "stone circle and dice sudoku", writeStonesAndDiceData },
    { "case journal", writeJournalData },
    { "puzzle launcher", writeLauncherData },
    { nullptr, nullptr },
};
