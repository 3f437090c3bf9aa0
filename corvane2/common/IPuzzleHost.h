// What the puzzle factory and the puzzle chrome ask of the screen that
// started a puzzle: its suspect bar, and who runs a reset or the case time
// running out.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

class SuspectBar;

// The play screens (the case map, the hidden-object scenes, the other case
// screens) derive from it beside GameMode; the chrome and the factory reach
// them through it and so stay below the case's screens. Main thread only.
class IPuzzleHost {
public:
    virtual ~IPuzzleHost() {}

    // The case's suspect bar, lent to the puzzle while it runs; null when
    // the screen has none.
    virtual SuspectBar* getSuspectBar() const = 0;
    // The case map answers true: a reset or the case time running out of a
    // puzzle it started is its to handle.
    virtual bool isCaseMap() const = 0;
    // The chrome's reset of a puzzle this screen started, when the screen
    // runs its puzzles as steps (the case map).
    virtual void restartPuzzle() = 0;
    // Whether the screen starts a reset mini-game again itself (the
    // hidden-object scenes), and that restart once the old one has closed.
    virtual bool restartsMiniGames() const = 0;
    virtual void restartMiniGame(const char* pszPuzzleName, const char* pszInstanceName,
        const Orn::List<Orn::String>& lArgs) = 0;
};
