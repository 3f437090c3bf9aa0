// The case map: the city map on which one case is played step by step from
// its step file, with the case's suspects and suspect bar, the saving of
// the player's progress after every step and the case's end.
#pragma once

#include "corvane2/investigation/CaseStepFile.h"
#include "corvane2/investigation/PlayMode.h"

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"

class AnimSprite;
class CaseBook;
class CaseStep;
class CVSMM;
class Label;
class Sprite;

// One of the two cloud layers: the picture and its copy side by side,
// scrolled left at its speed (pixels per second) and wrapped.
class Sky : public Orn::RefCountedObject {
public:
    Orn::List<Orn::SmartPtr<Sprite>> m_lSprites;
    float m_fX = 0.0f;
    float m_fSpeed = 0.0f;
};

// Pushed by the case page for its case (the case-list entry is not owned
// and outlives the map). Reads "c<NN>.txt" and "map_locations.txt" on
// entering; the current player (g_pProfile, g_pPM) keeps the case's state:
// its step, clock, hints, score and revealed suspects.
//
// Steps: a map step shows a pulsing pin with the location's name on a scroll
// and waits for a click on either; a scene step pushes the evidence, compare
// or suspects scene (after a map step behind a fade to black); cut-scene and
// video steps push those screens; a minigame step starts the puzzle through
// the map's own puzzle factory. Whenever the map is on top again after a
// step's screen closed, the next step starts and the progress is saved
// (profiles stored, settings file written); only a solve or a skip moves a
// minigame step on: a puzzle left unsolved (for later, or closed for the
// pause menu's Save) keeps the case at its step, its place on the map (the
// pin of the last map step before it) leads back to it, resumed as it was
// left, and a continued case starts it again. After the last step the best
// score and time are recorded, the case is marked just completed and the
// map closes; when the case clock ran out the case state is reset and the
// map closes; when the player left the case (the in-game menu's Save, or
// the program's end) the position is kept to be continued.
//
// A saved step or revealed suspect that the case file does not have (an
// older or damaged profile) restarts the case at its first step, with a
// log line. Main thread only.
class CaseMap : public PlayMode {
public:
    // The puzzle chrome's reset button, and a puzzle's solve-later request.
    enum { ID_PUZZLE_RESET = 608, ID_SOLVE_LATER = 502 };
    // The scroll behind a location's name: its picture is SCROLL_PICTURE_WIDTH
    // pixels wide with a rolled end of SCROLL_END_WIDTH pixels on each side,
    // and is stretched sideways to a width from SCROLL_MIN_WIDTH up, in
    // steps of 10, until the name fits its flat middle at LABEL_MIN_FONT_SIZE
    // or more (in LABEL_HEIGHT pixels); it grows no wider than
    // SCROLL_MAX_WIDTH.
    enum {
        SCROLL_PICTURE_WIDTH = 80,
        SCROLL_END_WIDTH = 9,
        SCROLL_MIN_WIDTH = 80,
        SCROLL_MAX_WIDTH = 800,
        LABEL_HEIGHT = 36,
        LABEL_MIN_FONT_SIZE = 12
    };

    explicit CaseMap(CaseBook* pCase);
    // Deletes the puzzle factory (and the puzzles suspended in it), the
    // suspect bar and the suspects.
    ~CaseMap() override;

    // Runs the step at the current index.
    virtual void advanceStep();
    // The next step, run; false (and the case ended) when none is left.
    virtual bool nextStep();
    // The puzzle chrome's reset: the running puzzle closes without the map
    // moving on, and the same step starts a fresh one. Without a running
    // puzzle: "Assertion failed : m_pPuzzleMode".
    void restartPuzzle() override;
    // Shows the pin of the location (its animation from the location's
    // template), the label's text and the scroll; a target x of 0 or less
    // puts the label under the pin.
    virtual void mapTravel(const char* pszLocation, const char* pszLabelKey, const Point& target);
    // The name centred 3 pixels left of the target and held inside the map
    // (its centre half the scroll's width or more left of x 800, at x 167
    // or more and y 522 or less), the scroll behind it at the target, moved
    // along with it; the name is no wider than the scroll's flat middle,
    // clear of its rolled ends on both sides.
    virtual void showLocationLabel(const char* pszText, const Point& target);

    // The saved step and revealed suspects of the current player.
    void loadPlayerValues() override;
    // The case's position into the player's profile, and every profile into
    // the settings table.
    void savePlayerValues() override;
    void onEnter() override;
    void onActivate() override;
    // Only the clouds move: the case clock does not run on the map.
    void onUpdate(float dt) override;
    // 502 files the running puzzle for later, 608 restarts it; the rest is
    // the play screen's.
    void onCallback(int nId, void* pData) override;
    bool onMouseUp(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;

    int getStep() const { return m_nStep; }
    const Orn::List<CaseStep*>& getSteps() const { return m_file.getSteps(); }
    GameMode* getPuzzle() const { return m_pPuzzleMode; }
    Orn::SmartPtr<AnimSprite> getPin() const { return m_pPin; }
    Orn::SmartPtr<Label> getLocationLabel() const { return m_pLocationLabel; }
    Orn::SmartPtr<AnimSprite> getScroll() const { return m_pScroll; }
    const Orn::List<Orn::SmartPtr<Sky>>& getSkies() const { return m_lSkies; }

protected:
    bool isCaseMap() const override { return true; }
    // The scene of a scene step (kind lower-cased), not pushed.
    virtual GameMode* createScene(const Orn::String& sKind, const Orn::String& sName);

private:
    void addSky(const char* pszPicture, int nZOrder, float fSpeed);
    void addBoat(const char* pszFirst, const char* pszSecond, const Point& a, const Point& b, float fSeconds);
    void removeMapStepSprites();
    // A fresh case: the case state reset, the clock, hints and score from
    // the case, the first step.
    void startFresh();
    // The case's end: best score and time, total score, just completed,
    // case state reset, saved; the map closes.
    void endCase();
    // The pointer or a click is on the pin or on its scroll.
    bool isOnPin(int x, int y);
    // The pin and label of a map step.
    void showPlace(const CaseStep* pStep);
    // The current step's screen has left the stack: the next step runs,
    // except after a puzzle that was neither solved nor skipped (see
    // waitForPuzzle). False when the case has ended.
    bool moveOnFromStep();
    // The current step's puzzle was solved or skipped.
    bool isPuzzleDone() const;
    // The current step's puzzle left the stack unsolved: its place shows
    // again, or, with no map step before it, it comes back at the map's
    // next update on top (by then a Save from the puzzle's pause menu has
    // closed the map).
    void waitForPuzzle();

    CaseBook* m_pCaseEntry;
    Orn::SmartPtr<AnimSprite> m_pPin;
    Orn::SmartPtr<Label> m_pLocationLabel;
    Orn::SmartPtr<AnimSprite> m_pScroll;
    CaseStepFile m_file;
    int m_nStep;
    bool m_bFromMap;
    // The puzzle of the current minigame step while it runs; not owned.
    GameMode* m_pPuzzleMode;
    // A puzzle left unsolved with no place to come back to: it is started
    // again at the next update.
    bool m_bPuzzleDue;
    Orn::List<Orn::SmartPtr<Sky>> m_lSkies;
    // Owned; made at the first minigame step.
    CVSMM* m_pModeManager;
    // Owned: the case's suspects, in file order, and their bar.
    Orn::List<Suspect*> m_lOwnedSuspects;
    SuspectBar* m_pOwnedBar;
};
