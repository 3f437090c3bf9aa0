// What the game's two hidden-object puzzles (the grouped one and the
// trash-can) share: their "Background" word, the status line with the
// number of items still to find, the sound of a missed click, and a solve
// that is reported once.
#pragma once

#include "hoframework/puzzles/PzHoCore.h"
#include "orn2/List.h"
#include "orn2/String.h"
#include "tessel/core/script/ScriptWord.h"

// A hidden-object scene played as a puzzle step, in the game's chrome
// (CVPuzzleModeCustomizer). Never made by itself: PuzzleCVHO and
// CVTrashcanHo derive from it and say what solved means to them (isSolved)
// and when it is asked. Main thread only.
class CVHoPuzzleBase : public PzHoCore {
public:
    // pszName is the engine word; the first argument names the scene
    // script, read when the screen is entered.
    CVHoPuzzleBase(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~CVHoPuzzleBase() override;

    // "Background <picture> [scale]" (any letter case), then the scene's
    // words and the common puzzle words.
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // A miss plays "sfx_wrong_click", unless it is the one that sets off the
    // random-click penalty (which plays its own).
    bool checkMissClicks() override;
    // Notes the solve (501) however it is posted, so that it goes out once.
    void onCallback(int nId, void* pData) override;

    // The text of "<mode name>_status_bar" with the number of items still
    // to find, in the chrome's status line. The text is a translator's
    // format: one that asks for anything but that one number is shown as it
    // stands (and logged), never filled.
    void updateStatusBar();
    // The solve has been posted.
    bool isSolvePosted() const { return m_bSolvePosted; }

protected:
    // Posts the solve (501) to this puzzle unless it has been posted.
    void postSolveOnce();

private:
    static const ReaderWord<CVHoPuzzleBase> s_aWords[];
    // The picture at the puzzle offset, z-order 1, optionally scaled: the
    // scene's background and the puzzle's.
    void wordBackground(Orn::List<Orn::String>& lTokens);

    bool m_bSolvePosted;
};
