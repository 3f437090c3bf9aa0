// LATER(The compare scene, the case map, the statue arms puzzle, and the demo case played end to end)
// The screen a started case shows until the case map exists: it keeps the
// case state in the profile as the case map will, runs the case clock, and
// lets the player solve the case, let the clock run out or leave the case.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameMode.h"

class CaseBook;
class Label;

// Pushed by the case page for its case (not owned; the case list below
// outlives this screen). Entering starts the case in the current player's
// profile (CorvaneProfile::startCase with the case's time limit and hints)
// and marks it in progress, then stores the profiles. In timed play the
// clock runs down; in relaxed play the screen measures the time played.
//
//   S or "Solve the case": the case's score grows by SOLVE_SCORE, the
//     completion is recorded (best score and time), the case is marked just
//     completed, the profiles are stored and the screen closes: the case
//     page below plays its completion presentation.
//   T or "Let the clock run out" (and the clock reaching 0): the time's-up
//     message; its OK resets the case state, stores the profiles and closes.
//   Esc or "Leave the case": the progress is stored and the screen closes,
//     the case still in progress (the page offers to continue it).
class StandInCaseMode : public GameMode {
public:
    enum { SOLVE_SCORE = 12500 };
    enum { ID_SOLVE = 1, ID_TIME_UP = 2, ID_LEAVE = 3, ID_OUT_OF_TIME = 101 };

    explicit StandInCaseMode(CaseBook* pCase);
    ~StandInCaseMode() override;

    void onEnter() override;
    void onUpdate(float dt) override;
    void onCallback(int nId, void* pData) override;
    bool onKeyDown(int nKey, int nModifiers) override;

private:
    void solve();
    void runOutOfTime();
    void leave();
    // The clock line: time left (timed play) or time played (relaxed).
    void showClock();

    CaseBook* m_pCase;
    // Relaxed play: seconds on this screen.
    float m_fPlayed;
    bool m_bOutOfTime;
    int m_nShownSecond;
    Orn::SmartPtr<Label> m_pClock;
};
