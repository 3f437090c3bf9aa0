// The puzzle wrapper: several puzzles played at once as one puzzle step,
// stacked above the wrapper, which wears the one set of chrome and makes
// the one report; with the silent chrome its puzzles are built with and the
// customiser that turns each one's end into a report to the wrapper.
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class SoundSample;
class SuspendableModeManager;

// The chrome switched off: the factory builds a wrapped puzzle with it
// (customiser word "wrappersilent"), so making and entering the puzzle shows
// no tip, HUD, clock or button; the rest is the game's chrome.
class CVWrapperSilentC : public CVPuzzleModeCustomizer {
public:
    CVWrapperSilentC(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~CVWrapperSilentC() override;

    void showTip() override {}
    void setSolveLaterButton(bool) override {}
    void setSkipButton(bool) override {}
    void setHintButton(bool) override {}
};

class PuzzleWrapper;

// What the wrapper puts on each of its puzzles once they run: nothing
// shown, no key taken, no frame work, the pointer left to the chrome's
// controls below, and the puzzle's end presentation becomes 508 to the
// wrapper; its own solve (501) is dropped, so only the wrapper reports to
// the game. Silent chrome underneath, so that a puzzle resumed through the
// factory under a play screen still has the game's customiser. One per
// wrapped puzzle (the puzzle owns it).
class WrappedCustomizer : public CVWrapperSilentC {
public:
    WrappedCustomizer(GameMode* pOwner, PuzzleMode* pPuzzle);
    ~WrappedCustomizer() override;

    virtual void setWrapper(PuzzleWrapper* pWrapper);

    void update(float) override {}
    bool onKeyUp(int, int) override { return false; }
    bool onKeyDown(int, int) override { return false; }
    // A point on a control of the wrapper's chrome (Later, Skip, Hint, the
    // HUD's buttons) is the chrome's: the chrome stands in its own bars,
    // beside the puzzles' pieces, and wins where a piece reaches under it.
    bool passesPointerAt(int x, int y) override;
    void startEndPresentation() override;
    // 501 is dropped; the rest goes to the framework's customiser (502 to
    // 506 on to the owner).
    void onCallback(int nId, void* pData) override;

private:
    // Not owned.
    PuzzleWrapper* m_pWrapper;
};

// Script words (any letter case), before the common puzzle words:
//   Puzzle engine instance [arguments...]  (engine without "%", not
//                                           "wrapper")
//   EndImage picture                        (shown at the offset when done)
//   SfxWrappedWin sound                     (each wrapped solve)
// Entered once: it reads its script and starts every puzzle at once through
// the owner scene's mini-game starter, or a factory of its own (owned) under
// any other owner; each is live, drawn, see-through, updated and offered
// input together with the wrapper below them. Solved when each has ended
// (508), skipped by skipping each, left for later by suspending each; a
// wrapper resumed later starts its puzzles again by their instance names,
// which resumes them in their state. Main thread only.
class PuzzleWrapper : public PuzzleMode {
public:
    // A wrapped puzzle has ended its presentation.
    enum { CB_WRAPPED_DONE = 508 };
    enum { END_IMAGE_Z = 10 };

    PuzzleWrapper(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Deletes the factory it made itself (with the puzzles suspended in it).
    ~PuzzleWrapper() override;

    void onEnter() override;
    // Its puzzles come back when it comes back after solve later.
    void onActivate() override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    void onCallback(int nId, void* pData) override;
    // Every press that reaches the wrapper is taken.
    bool onMouseDown(int nButton, int x, int y) override;

    const Orn::List<PuzzleMode*>& getWrappedPuzzles() const { return m_lPuzzles; }
    int getSolvedCount() const { return m_nSolved; }
    SuspendableModeManager* getManager() const { return m_pManager; }

private:
    void wordPuzzle(Orn::List<Orn::String>& lTokens);
    void wordEndImage(Orn::List<Orn::String>& lTokens);

    // Starts (or resumes) the puzzle of each Puzzle line and stacks it.
    void startPuzzles();
    void suspendPuzzles();
    void onWrappedDone();
    // The screen that started the wrapper.
    GameMode* ownerMode();

    static const ReaderWord<PuzzleWrapper> s_aWords[];

    SuspendableModeManager* m_pManager;
    // The wrapper made m_pManager and deletes it.
    bool m_bOwnsManager;
    Orn::List<PuzzleMode*> m_lPuzzles;
    Orn::List<Orn::List<Orn::String>> m_lPuzzleLines;
    Orn::List<Orn::String> m_lEndImages;
    int m_nSolved;
    Orn::SmartPtr<SoundSample> m_pWinSound;
    // Skipping: the completion reports no solve of its own.
    bool m_bSkipping;
    // The puzzles were suspended with the wrapper.
    bool m_bPuzzlesSuspended;
};
