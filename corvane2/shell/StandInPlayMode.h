// LATER(The compare scene, the case map, the statue arms puzzle, and the demo case played end to end)
// A demo case screen until the game's scenes exist: a small hidden-object
// scene on the play-screen base (HUD, case clock, scoring of finds, pause
// menu, suspect bar), reached from the developer page.
#pragma once

#include "corvane2/investigation/PlayMode.h"
#include "corvane2/shell/Suspect.h"

#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/SmartPtr.h"

class CVLabelManager;
class InfoBar;

// Plays "demo_case.hos" for the current player (g_pProfile must exist) on a
// case clock of its own: entering sets the player's case clock to the demo
// case's 16 minutes, 3 hints and score 0, and closing (or the program's
// exit) puts back what the player had (the case clock, hints, score, bonus,
// the resume flag and the timed-play option), so that the demo never
// changes a case in progress; the play values it would save for a resume
// are not written. The item panel lists the names to find (the evidence
// scene's list), or, with bCountedList, stays blank until a group's first
// item is found and then counts them (the compare scene's list). A find
// scores as on every play screen (100, the quick-find bonus and the time
// rating, rising over the item). Finding the lantern slides its story bar
// in.
//
//   Esc or the menu button: the pause menu. Its Options opens the options,
//     its Save leaves the screen.
//   Hint pipe: a hint shows where one item lies (when hints are left).
//   Magnifying glass: switches between the small and the large glass.
//   Suspects: the suspect bar slides in or out; S reveals the next of the
//     demo case's three suspects (the bar slides in, the portrait fades in).
//   I: the instructions (the play screen's help). T: the demo conversation
//     in a speech pop-up, which borrows the suspect bar while it is open.
//   R: relaxed or timed play. 0, 9: the clock to 16:00 or to 1:05 (the
//     low-time warning plays through the last minute; in timed play the
//     out-of-time dialog ends the screen). G: a hint found.
//   Losing the window's focus opens the pause menu.
class StandInPlayMode : public HiddenObjectCore, public PlayMode {
public:
    // The demo case's clock and hints.
    enum { CASE_SECONDS = 960, CASE_HINTS = 3, NEAR_END_SECONDS = 65, SUSPECTS = 3 };

    explicit StandInPlayMode(bool bCountedList);
    ~StandInPlayMode() override;

    // The hint pipe's question: one item still to find is shown (the HUD's
    // hint effect), when there is one.
    bool showClue() override;
    // The HUD's hint effect over the item.
    void animateItemAway(Orn::SmartPtr<HOItem> pItem) override;
    // The base, then the reward, the panel and, for the lantern, its story.
    void onItemFound(Orn::SmartPtr<HOItem> pItem) override;
    // The demo keeps nothing to resume.
    void savePlayerValues() override {}

    void onEnter() override;
    // Puts the player's case values back and lets the chrome go.
    void onClose() override;
    void onActivate() override;
    void onUpdate(float dt) override;
    void onCallback(int nId, void* pData) override;
    bool onKeyDown(int nKey, int nModifiers) override;
    // A click beside an open story bar closes it and goes on to the scene.
    bool onMouseUp(int nButton, int x, int y) override;
    void onExit() override;

    CVLabelManager* getLabels() const { return m_pLabels; }
    InfoBar* getInfoBar() const { return m_pInfoBar; }

private:
    void deleteInfoBar();
    // The player's values from before the demo, once.
    void restorePlayer();

    bool m_bCountedList;
    // Owned.
    CVLabelManager* m_pLabels;
    InfoBar* m_pInfoBar;
    // The play screen's suspect bar, owned here; its suspects are the demo
    // case's.
    Suspect m_aSuspects[SUSPECTS];
    int m_nRevealed;
    // The lantern's story entry.
    Suspect m_story;
    bool m_bDoneShown;
    // The player's values while the demo runs.
    bool m_bPlayerSaved;
    float m_fSavedTime;
    int m_nSavedHints;
    int m_nSavedHintsUsed;
    int m_nSavedHintsGained;
    int m_nSavedScore;
    int m_nSavedBonus;
    bool m_bSavedLeftCase;
    bool m_bSavedTimedPlay;
    bool m_bSavedSmallMagnifier;
};
