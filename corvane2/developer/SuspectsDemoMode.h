// The developer page's suspects stage: the demo case's line-up played on a
// case clock of its own, so that it never changes a case in progress.
#pragma once

#include "corvane2/investigation/SuspectsMode.h"

// Plays the stage of the scene "demo_lineup" for the current player
// (g_pProfile must exist). Entering puts the player's case clock at 16
// minutes with 3 hints and score 0; closing (or the program's exit) puts
// back the clock, hints, score, bonus, carried play values, the resume and
// scene-over flags. The stage's own records stay, so leaving it through
// the pause menu and pressing X again resumes it.
class SuspectsDemoMode : public SuspectsMode {
public:
    enum { CASE_SECONDS = 960, CASE_HINTS = 3 };
    static const char* const SCENE;

    SuspectsDemoMode();
    ~SuspectsDemoMode() override;

    void onEnter() override;
    void onClose() override;
    void onExit() override;

private:
    // The player's values from before the demo, once.
    void restorePlayer();

    bool m_bPlayerSaved;
    float m_fSavedTime;
    int m_nSavedHints;
    int m_nSavedHintsUsed;
    int m_nSavedScore;
    int m_nSavedBonus;
    float m_fSavedPlayCarry;
    int m_nSavedPlayCarry;
    bool m_bSavedLeftCase;
    bool m_bSavedSceneOver;
};
