// LATER(The play-mode base and the suspect bar)
// A demo case screen until the play screens exist: a small hidden-object
// scene wearing the case screen's chrome (frame, hint pipe, clock, item
// panel, story bar, pause menu), reached from the developer page.
#pragma once

#include "corvane2/shell/ClockManager.h"
#include "corvane2/shell/IClueUser.h"
#include "corvane2/shell/Suspect.h"
#include "corvane2/shell/UIManager.h"

#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/SmartPtr.h"

class CVLabelManager;
class InfoBar;
class SuspectBar;

// Plays "demo_case.hos" for the current player (g_pProfile must exist) on a
// case clock of its own: entering sets the player's case clock to the demo
// case's 16 minutes, 3 hints and score 0, and closing puts back what the
// player had (the case clock, hints, score and the timed-play option), so
// that the demo never changes a case in progress. The item panel lists the
// names to find (the evidence scene's list), or, with bCountedList, stays
// blank until a group's first item is found and then counts them (the
// compare scene's list). Finding the lantern slides its story bar in.
//
//   Esc or the menu button: the pause menu. Its Options shows a note, its
//     Save leaves the screen (the profiles are written).
//   Hint pipe: a hint shows where one item lies (when hints are left).
//   Magnifying glass: switches between the small and the large glass.
//   Suspects: the suspect bar slides in or out; S reveals the next of the
//     demo case's three suspects (the bar slides in, the portrait fades in).
//   R: relaxed or timed play. 0, 9: the clock to 16:00 or to 1:05 (the
//     low-time warning plays through the last minute). G: a hint found.
//   Losing the window's focus opens the pause menu.
class StandInPlayMode : public HiddenObjectCore, public IClueUser {
public:
    // The demo case's clock and hints.
    enum { CASE_SECONDS = 960, CASE_HINTS = 3, FIND_SCORE = 100, NEAR_END_SECONDS = 65, SUSPECTS = 3 };

    explicit StandInPlayMode(bool bCountedList);
    ~StandInPlayMode() override;

    // The hint pipe's question: one item still to find is shown (the HUD's
    // hint effect), when there is one.
    bool showClue() override;
    // The HUD's hint effect over the item.
    void animateItemAway(Orn::SmartPtr<HOItem> pItem) override;
    // The base, then the score, the panel and, for the lantern, its story.
    void onItemFound(Orn::SmartPtr<HOItem> pItem) override;

    void onEnter() override;
    // Puts the player's case values back and lets the chrome go.
    void onClose() override;
    void onUpdate(float dt) override;
    void onCallback(int nId, void* pData) override;
    bool onKeyDown(int nKey, int nModifiers) override;
    // Esc opens the menu; every release is taken.
    bool onKeyUp(int nKey, int nModifiers) override;
    // A click beside an open story bar closes it and goes on to the scene.
    bool onMouseUp(int nButton, int x, int y) override;
    void onFocusLost() override;

    Orn::SmartPtr<UIManager> getUI() const { return m_pUI; }
    Orn::SmartPtr<ClockManager> getClock() const { return m_pClock; }
    CVLabelManager* getLabels() const { return m_pLabels; }
    InfoBar* getInfoBar() const { return m_pInfoBar; }
    SuspectBar* getSuspectBar() const { return m_pSuspectBar; }

private:
    void openMenu();
    void deleteInfoBar();

    bool m_bCountedList;
    Orn::SmartPtr<UIManager> m_pUI;
    Orn::SmartPtr<ClockManager> m_pClock;
    // Owned.
    CVLabelManager* m_pLabels;
    InfoBar* m_pInfoBar;
    // Owned; its suspects are the demo case's.
    SuspectBar* m_pSuspectBar;
    Suspect m_aSuspects[SUSPECTS];
    int m_nRevealed;
    // The lantern's story entry.
    Suspect m_story;
    bool m_bDoneShown;
    bool m_bTimeUpShown;
    // The player's values while the demo runs.
    float m_fSavedTime;
    int m_nSavedHints;
    int m_nSavedHintsUsed;
    int m_nSavedHintsGained;
    int m_nSavedScore;
    bool m_bSavedTimedPlay;
    bool m_bSavedSmallMagnifier;
};
