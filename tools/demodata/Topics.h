// The table of topic writers: one source file per topic (the data one
// screen or one part of the game needs) with one entry here each.
#pragma once

class DataSet;

struct Topic {
    // Shown by "demodata --list" and in error messages.
    const char* pszName;
    void (*pfnWrite)(DataSet& data);
};

// Ends with a null entry. Topics are written in this order; none may
// depend on another's files.
extern const Topic g_aTopics[];

// One function per topic file.
void writeStartupData(DataSet& data);
void writeThemeData(DataSet& data);
void writeExitConfirmData(DataSet& data);
void writeJigsawData(DataSet& data);
void writeTipsData(DataSet& data);
void writeCasePageData(DataSet& data);
void writePopupsData(DataSet& data);
void writeStockPuzzleData(DataSet& data);
void writeStonesAndDiceData(DataSet& data);
void writeBonusPuzzleData(DataSet& data);
void writeDemoCaseData(DataSet& data);
void writeCaseScreenData(DataSet& data);
void writeLockPipesPairsData(DataSet& data);
void writeShelfData(DataSet& data);
void writeProfileDialogsData(DataSet& data);
void writeSuspectBarData(DataSet& data);
void writeShopAndHarbourPuzzlesData(DataSet& data);
void writeMainMenuData(DataSet& data);
void writeMenuScreensData(DataSet& data);
void writeOutlineAndPianoData(DataSet& data);
void writeWordSortData(DataSet& data);
void writeEndingsData(DataSet& data);
void writeSpotDifferencesData(DataSet& data);
void writeTalkData(DataSet& data);
void writeCutsceneData(DataSet& data);
void writeRotationLockMazeData(DataSet& data);
void writePlayScreenData(DataSet& data);
void writeWordAndFlowerPuzzlesData(DataSet& data);
void writeGameJigsawsData(DataSet& data);
void writeHelpData(DataSet& data);
void writeJournalData(DataSet& data);
void writeLauncherData(DataSet& data);
void writeEvidenceSceneData(DataSet& data);
void writeCompareSceneData(DataSet& data);
void writePuzzleChromeData(DataSet& data);
void writeSuspectsStageData(DataSet& data);
void writeHiddenObjectPuzzlesData(DataSet& data);
