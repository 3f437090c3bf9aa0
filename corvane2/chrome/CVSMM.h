// The game's puzzle factory and mode manager: the one place where a puzzle
// request ("engine[%customiser]" and an instance name) becomes a running
// puzzle screen, resumed when it was left with "Solve later".
#pragma once

#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/List.h"
#include "orn2/String.h"

class GameMode;
class PuzzleMode;
class PuzzleModeCustomizer;
class TipManager;

// A screen that starts puzzles (the case map, a hidden-object scene, the
// puzzle wrapper) owns one manager and starts each puzzle through
// startMode; when the puzzle reports 502 (solve later) the screen files it
// with suspendMode, and the next start of the same puzzle kind and
// instance resumes that very object. Its engine words are the registry of
// the framework's manager, filled at construction by
// registerCorvanePuzzles (corvane2/chrome/CorvanePuzzles.h), the same
// words the tests and the developer tools walk (getFactoryTypes).
//
// A puzzle's mode name is its puzzle kind as written, "::" and the
// instance name ("removepairs%truffles::c09_truffles"); the engine and
// customiser words are matched in lower case. Puzzles still suspended when
// the manager goes are deleted with it, and so is its tip manager. Main
// thread only.
class CVSMM : public SuspendableModeManager {
public:
    // Makes the customiser of a new puzzle, reporting to the owner.
    typedef PuzzleModeCustomizer* (*CustomizerFactory)(GameMode* pOwner, PuzzleMode* pPuzzle);
    // A row of the customiser table: the customiser word (lower case) and
    // its factory (makeCustomizer<C>).
    struct Customizer {
        const char* pszWord;
        CustomizerFactory fnMake;
    };

    // The owner receives the puzzles' reports through their customisers; it
    // is not owned. Starts with the game's engine words, its own empty tip
    // manager and the value 0.
    explicit CVSMM(GameMode* pOwner);
    // Deletes the puzzles still suspended here and the tip manager.
    ~CVSMM() override;

    // Resumes the puzzle suspended as "<puzzle kind>::<instance>" (taken
    // out of the table) or builds one with createMode, then pushes it: a new
    // puzzle enters (reads its script), a resumed one is only activated.
    // The caller keeps the result to match the puzzle's later reports.
    SuspendableMode* startMode(const char* pszPuzzleKind, const char* pszInstance,
        const Orn::List<Orn::String>& lArgs) override;
    // A new, unpushed puzzle of the puzzle kind's engine word (its class
    // built with the engine word as its mode name and the caller's argument
    // list) with the customiser of its customiser word (the plain one for
    // none or an unknown word), given this manager's tip manager and named
    // "<puzzle kind>::<instance>". An engine word not registered logs
    // 'Tried to load puzzle "<word>" instance "<instance>"' and throws
    // FatalErrorException "Unknown puzzle engine '<word>'"; the word
    // "multipuzzle" throws the same without the log line.
    SuspendableMode* createMode(const char* pszPuzzleKind, const char* pszInstance,
        const Orn::List<Orn::String>& lArgs) override;
    // Handed to every customiser created after the change.
    virtual void setValue(int nValue);
    virtual int getValue();

    // The customiser table in the order its words are tried.
    static int getCustomizerCount();
    static const Customizer& getCustomizer(int nIndex);

    TipManager* getTipManager() const { return m_pTipManager; }

private:
    int m_nValue;
    // Owned; handed to every customiser, so a puzzle's tip shows once per
    // manager.
    TipManager* m_pTipManager;
    // Not owned.
    GameMode* m_pOwner;
};

// The factory of a customiser class built with (owner, puzzle).
template <class C> PuzzleModeCustomizer* makeCustomizer(GameMode* pOwner, PuzzleMode* pPuzzle)
{
    return new C(pOwner, pPuzzle);
}
