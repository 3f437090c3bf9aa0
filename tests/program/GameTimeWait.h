// How long a wait of the program tests lasts. The running game publishes
// its own clock (milliseconds of game time, see GameClockReporter), and a
// wait is measured on it, not on the wall clock: the game advances at most
// one clamped step a frame, so on a busy machine a second of wall time may
// hold a tenth of a second of the game, and a wait of wall time would end
// before the game had run what the test waits for. A wait ends when the
// game has run its budget of game time, when the game's clock has not moved
// for the stall time of wall time (a hang, or a clock that cannot be read),
// or when no program of the test runs any more. The waits of one harness
// share a record of the hang: once one of them has seen the game hang,
// every later one ends at its first reading, so that a hung game costs one
// stall time, not one a pause.
//
// Pure bookkeeping, fed with readings, so that it can be checked without a
// program:
//   GameTimeWait wait(nBudgetMs, GameHarness::kStallMs, nWallNow, &hang);
//   for (;;) {
//       const bool bGoesOn = wait.update(nGameMs, nWallMs, bRunning);
//       if (lookedAndFound()) return true;   // a look after the reading
//       if (!bGoesOn) return false;
//       sleep a while;
//   }
#pragma once

#include <string>

class GameTimeWait {
public:
    enum Outcome {
        // Still waiting.
        Waiting,
        // The game has run the budget.
        BudgetRun,
        // The game's clock did not move (or could not be read) for the
        // stall time.
        Stalled,
        // No program of the test runs any more.
        ProgramEnded,
        // An earlier wait sharing the record saw the game hang; this one
        // did not wait.
        HungBefore
    };

    // What the waits of one harness know of its game's hang: why the first
    // wait that saw the clock stand still gave up ("" while none has).
    struct Hang {
        std::string sReason;
    };

    // A wait of nBudgetMs of game time (0: one look), started at wall time
    // nWallMs (any steady milliseconds). With a record of the hang, a wait
    // that stalls writes it, and one begun after that ends at its first
    // reading; the record must outlive the wait.
    GameTimeWait(long nBudgetMs, long nStallMs, long nWallMs, Hang* pHang = nullptr);

    // One reading: the game's clock (negative when it cannot be read: no
    // window yet, no clock on it yet, the window gone), the wall clock, and
    // whether a program still runs. True while the wait goes on. Game time
    // counts from the first clock read in the wait; a clock that goes back
    // (another run of the program) counts on from its new value.
    bool update(long nGameMs, long nWallMs, bool bRunning);

    Outcome outcome() const { return m_outcome; }
    // The game time counted so far.
    long elapsedMs() const { return m_nElapsedMs; }
    // Why the wait ended, for a test's output ("" while it goes on, and
    // when the budget ran, which is the caller's own failure to report).
    std::string reason() const;

private:
    long m_nBudgetMs;
    long m_nStallMs;
    long m_nElapsedMs = 0;
    // The last clock read (negative before the first), and the wall time
    // it last moved (or the wait began).
    long m_nLastGameMs = -1;
    long m_nMovedAtMs;
    long m_nStillForMs = 0;
    Outcome m_outcome = Waiting;
    Hang* m_pHang;
};
