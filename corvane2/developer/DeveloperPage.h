// The developer page: a plain screen above the main menu that reaches the
// screens the game's own flow does not reach yet.
#pragma once

#include "corvane2/chrome/CVSMM.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"

class Font;

// Opened by F12 on the main menu; Esc goes back. Every key it takes is a
// row of its key table (DeveloperPage.cpp): the key, what it opens, whether
// it needs the current player or the developer's tools (the command-line
// switch "--developer", off by default), and the action. Its note is made
// from the same rows, so every key the page takes is in the note; a key of
// the tools shows there only with the tools. A key that needs a player does
// nothing without one. The game's puzzles with a demo in the demo data open
// through the game's puzzle factory; a puzzle left with "Solve later" is
// kept by the page and resumed by its key.
class DeveloperPage : public GameMode {
public:
    // The scene E opens.
    static constexpr const char* DEMO_EVIDENCE_SCENE = "c01_s01";
    // The scene 0 opens.
    static constexpr const char* DEMO_COMPARE_SCENE = "c01_s2";

    DeveloperPage();
    ~DeveloperPage() override;

    // The picture "developer_page_bg" and the note in the theme font
    // "Corvane::StandInText", centred.
    void onEnter() override;
    // The key's row, when its needs are met (a letter in either case).
    bool onKeyDown(int nKey, int nModifiers) override;

    // The program runs with "--developer".
    static bool hasDeveloperTools();
    // A demo puzzle left for later (502) is filed with the factory.
    void onCallback(int nId, void* pData) override;

    // The note: "<key>: <what it opens>" for every row shown (those of the
    // tools only with bTools), in table order, as many to a line as fit
    // in nWidth pixels of the font.
    static Orn::String makeNote(Font* pFont, int nWidth, bool bTools);

private:
    // What a key needs besides being pressed (bits).
    enum { NEEDS_PLAYER = 1, NEEDS_TOOLS = 2 };
    // A row of the key table: the key (a digit, an upper-case letter or
    // KeyEscape), what the note says it opens, what it needs, and its
    // action; a puzzle demo's row also names the puzzle's engine word, its
    // script, the board its argument list takes after the script (or null)
    // and the instance it is filed under.
    struct Key {
        int nKey;
        const char* pszNote;
        int nNeeds;
        void (DeveloperPage::*fnOpen)(const Key& key);
        const char* pszWord = nullptr;
        const char* pszScript = nullptr;
        const char* pszBoard = nullptr;
        const char* pszInstance = nullptr;
    };
    static const Key s_aKeys[];

    // The row of the key pressed, or null.
    static const Key* findKey(int nKey);

    // The keys' actions.
    void back(const Key& key);
    void openHelp(const Key& key);
    void openScriptGenerator(const Key& key);
    void openPuzzleLauncher(const Key& key);
    void openPuzzleDemo(const Key& key);
    void openSceneMenu(const Key& key);
    void showTip(const Key& key);
    void openEvidenceScene(const Key& key);
    void openCompareScene(const Key& key);
    void openEvidenceSceneAnew(const Key& key);
    void openBonusPuzzle(const Key& key);
    void openSuspectsStage(const Key& key);
    void openSpeech(const Key& key);
    void openPuzzleHint(const Key& key);
    void openVideo(const Key& key);
    void openCutscene(const Key& key);

    // The demo puzzles' factory and the puzzles left for later.
    CVSMM m_puzzles;
};
