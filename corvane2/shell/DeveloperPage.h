// The developer page: a plain screen above the main menu that reaches the
// screens the game's own flow does not reach yet.
#pragma once

#include "corvane2/shell/CVSMM.h"
#include "tessel/core/app/GameMode.h"

// Opened by F12 on the main menu; Esc goes back. Its note lists its keys:
// E opens the demo case's evidence scene
// (DemoEvidenceScene of DEMO_EVIDENCE_SCENE), 0 its compare scene
// (DemoCompareScene of DEMO_COMPARE_SCENE); T asks for the current player's tip
// "DeveloperPage", shown once per player; I and L open the instructions
// pop-up (HelpMode) of the topic "DeveloperPage", L with the variant
// "Long". With the command-line switch "--developer" (off by default) it
// also offers the developer's tools: M the scene menu (CaseMenu), G the
// jigsaw script generator over "cv_script.txt", writing into the log, Y the
// puzzle launcher (PuzzleMenu). The keys that need a player (T, E, 0, M)
// do nothing without one. Besides the launcher, a key of its own opens each
// game puzzle that has a demo in the demo data, through the game's puzzle
// factory (1 to 4 the jigsaws: collision, schematic, layer
// removal, multi-jigsaw; 5 to 9 the cash register, the seating plan, the
// ship knobs, the pouring jars, whack-a-mole; F the flower bed, W the word
// search, C the cipher; R the star chart's rotation match, K the gem lock,
// Z the foggy maze; O the stone circle, D the dice sudoku; N a stand-in
// puzzle in the game's full chrome); a puzzle left
// with "Solve later" is kept by the page and resumed by its key. Until the
// screens that use them exist, it also opens the talk screens on their
// demo data: S a conversation (the speech pop-up), P a puzzle hint, V the
// demo video, U the demo cut-scene. A opens the evidence scene afresh with
// its tips and the hint help to be shown again (the tutorial tip at once,
// the pipe's help with its arrow after four finds).
class DeveloperPage : public GameMode {
public:
    // The scene E opens.
    static constexpr const char* DEMO_EVIDENCE_SCENE = "c01_s01";
    // The scene 0 opens.
    static constexpr const char* DEMO_COMPARE_SCENE = "c01_s2";

    DeveloperPage();
    ~DeveloperPage() override;

    // The picture "developer_page_bg" and the text of "DEVELOPER_PAGE_TEXT"
    // (followed by that of "DEVELOPER_PAGE_TOOLS" with "--developer") in the
    // theme font "Corvane::StandInText", centred.
    void onEnter() override;
    bool onKeyDown(int nKey, int nModifiers) override;

    // The program runs with "--developer".
    static bool hasDeveloperTools();
    // A demo puzzle left for later (502) is filed with the factory.
    void onCallback(int nId, void* pData) override;

private:
    // The talk screen of the key, if any.
    bool openTalkScreen(int nKey);
    // The demo puzzles' factory and the puzzles left for later.
    CVSMM m_puzzles;
};
