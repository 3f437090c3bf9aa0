// A hidden-object scene played as a puzzle: the scene script, items,
// actions, hit testing and penalties of the scene mode, with the
// customiser, buttons, tip, win delay and solve protocol of the puzzles.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/List.h"
#include "orn2/String.h"

// Both bases share one GameMode and one ScriptReader, which this class
// builds when it is the most-derived. Every hook runs both bases in a fixed
// order (below). Scene script lines reach the scene's words first, then the
// common puzzle words; a word neither knows is passed over, not an error.
//
// The puzzle is solved once isSolved answers true while the scene is idle:
// it then posts the solve (501) to itself, once. Here that is when the
// scene had items to find and every one is found; derived puzzles answer
// for what solved means to them (posting 501 themselves as well does no
// harm: the puzzle takes the first). Main thread only.
class PzHoCore : public HiddenObjectCore, public PuzzleMode {
public:
    // pszName is the engine or registry word; the first argument names the
    // scene script, read when the screen is entered.
    PzHoCore(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PzHoCore() override;

    // --- Own virtual operation, after those of the scene ---

    // Whether the scene counts as solved: it had items to find and none
    // is left.
    virtual bool isSolved();

    // The customiser when set, else the puzzle.
    ScriptReader* getReader() override;
    // The scene's words first; what the scene does not take, the puzzle's.
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // The puzzle's buttons and tip, then the scene: read, the find list
    // chosen.
    void onEnter() override;
    void onActivate() override;
    // The puzzle's (a drag under way ends), then the scene's: the scope
    // effects hide and the cursor shows.
    void onDeactivate(GameMode* pNewTop) override;
    void onClose() override;
    // The puzzle's update, the scene's, then the solve test.
    void onUpdate(float dt) override;
    // Both run; consumed when either consumed it.
    bool onKeyDown(int nKey, int nModifiers) override;
    // The puzzle's only.
    bool onKeyUp(int nKey, int nModifiers) override;
    bool onMouseDown(int nButton, int x, int y) override;
    // Both run; consumed when either consumed it.
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    // Every id to the puzzle (which passes what it does not handle to the
    // customiser); ids outside 500 to 508 to the scene as well.
    void onCallback(int nId, void* pData) override;

    // The scene the first argument names.
    Orn::String getSceneName() const { return getScriptName(); }

private:
    // The solve has been posted.
    bool m_bSolvePosted;
};
