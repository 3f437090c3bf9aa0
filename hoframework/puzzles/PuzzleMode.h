// The base of every puzzle screen: backgrounds and foregrounds from the
// common script words, the solve / skip / solve-later / hint protocol, the
// win delay and the end presentation, and the link to the customiser
// through which a game adds its buttons, tips and reactions.
#pragma once

#include "hoframework/scenes/screens/ScriptedMode.h"
#include "hoframework/scenes/screens/SuspendableMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/graphics/Rect.h"

class Label;
class PuzzleModeCustomizer;
class ScriptReaderContext;
class SoundSample;
class Sprite;
class SpriteDragger;
class Timer;

// A concrete puzzle reads its own script words (passing the rest to
// PuzzleMode::executeCommand), handles its own input (asking the base
// handlers first) and posts CB_SOLVED to its own onCallback when it is
// solved; everything after that happens here:
//
//   solved (501) -> end foregrounds (now, after EndForegroundsTime, or on
//   the next mouse release with EndForegroundWaitClick) and the end
//   presentation (506) -> the customiser's presentation -> won (507: the
//   buttons go, the win sound, TimeToEnd) -> left (closed; the customiser
//   reports the last action to its owner).
//
// Skip (503) runs the same way without end foregrounds; solve later (502)
// only records itself and lets the customiser's owner suspend the puzzle
// (ignored, as a second Skip is, once the puzzle is solved or skipped); a
// puzzle taken up again after it plays on as before.
// Leaving waits until the puzzle is the top screen (a tip or a menu may
// stand over it when it is solved).
// A post is an immediate nested call of onCallback: nothing is queued.
//
// The customiser must be set (setCustomizer) before the script is read and
// before the puzzle is pushed; every step that needs it and finds none
// throws "Puzzle '<base name>' has no customiser". The puzzle owns it.
//
// GameMode and ScriptReader are virtual bases, built by the most-derived
// class (a puzzle that is also a hidden-object scene shares both). Main
// thread only.
class PuzzleMode : public SuspendableMode, public virtual ScriptedMode {
public:
    // Callback ids of the puzzle protocol.
    enum {
        CB_NONE = 500,        // the last action before any result
        CB_SOLVED = 501,      // posted by the puzzle to itself
        CB_SOLVE_LATER = 502, // the Solve-later button
        CB_SKIP = 503,        // the Skip button
        CB_HINT = 504,        // the Hint button, passed to the customiser
        CB_GAME_NOTICE = 505, // passed on to the game
        CB_START_PRESENTATION = 506,
        CB_PRESENTATION_DONE = 507,
        CB_OPEN_MENU = 1001 // the customiser opens the in-game menu
    };
    // Z-orders: backgrounds count up from 1, foregrounds from this + 1.
    enum { FOREGROUND_Z_BASE = 10010 };

    // The base name is pszName up to its first '%' (the engine or registry
    // word; the tip key is built from it). The mode name stays empty until
    // the manager names the puzzle. See-through: the screen below stays
    // drawn. The first argument, when there is one, names the puzzle's
    // script (getScriptName); a puzzle given none has an empty name.
    explicit PuzzleMode(const char* pszName, const Orn::List<Orn::String>& lArgs = Orn::List<Orn::String>());
    // Deletes the customiser.
    ~PuzzleMode() override;

    // --- Own virtual operations, in their fixed order ---

    // Hides the three puzzle buttons, closes the mode and reports the last
    // action to the customiser (data 0). Under another screen it closes,
    // and reports, once it is the top screen again.
    virtual void leave();
    // Takes the until-end foregrounds out, puts the end foregrounds in
    // (fading in when asked) and plays the end-foreground sound.
    virtual void showEndForegrounds();
    virtual PuzzleModeCustomizer* getCustomizer();
    // The puzzle takes ownership; a customiser set before is deleted.
    virtual void setCustomizer(PuzzleModeCustomizer* pCustomizer);
    virtual Orn::String getBaseName();
    // Places each sprite, in list order, at a random whole-pixel position
    // (drawn from the area's left to its right and top to its bottom) at
    // which its picture lies inside the area, drawing again (up to nMaxTries
    // draws) while it overlaps a sprite placed before it; after the last
    // try the position stays, overlapping or not. A picture that cannot lie
    // inside the area is put with its top-left corner at the area's, with a
    // runtime warning. A fresh generator, seeded from the clock, per call.
    virtual void scatter(Orn::List<Orn::SmartPtr<Sprite>>& lItems, const Rect& area, int nMaxTries);
    // The won step: buttons off, win sound, the customiser's onWin, then
    // the win delay, or leave at once when TimeToEnd is not above 0.
    virtual void win();
    // The first "Background" sprite; null without one.
    virtual Orn::SmartPtr<Sprite> getBackground();
    // Asks the customiser for the end presentation (it posts 507 when done).
    virtual void startEndPresentation();

    // --- Hooks of the bases ---

    // The customiser when set (it sees every script line first and passes
    // what it does not handle back to executeCommand), else the puzzle.
    ScriptReader* getReader() override;
    // The common puzzle script words (PuzzleModeScript.cpp).
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // 501, 502, 503, 506 and 507 are the protocol; every other id goes to
    // the customiser with its data.
    void onCallback(int nId, void* pData) override;
    // Shows the Solve-later and Skip buttons and the tip. A subclass calls
    // this first, then reads its script.
    void onEnter() override;
    // The customiser's activation, then onBackOnTop.
    void onActivate() override;
    // A screen opened over the puzzle takes the mouse's release:
    // onReleaseMissed.
    void onDeactivate(GameMode* pNewTop) override;
    // The customiser's update, then the end-foreground and win timers. A
    // subclass calls this first.
    void onUpdate(float dt) override;
    // Keys are swallowed once the puzzle is finished, else the customiser's.
    bool onKeyDown(int nKey, int nModifiers) override;
    bool onKeyUp(int nKey, int nModifiers) override;
    bool onMouseMove(int x, int y) override;
    // A press during the win delay, past TimeToEndSkipMin, ends the delay
    // (consumed); otherwise the customiser's answer. A subclass handles the
    // press only when this answers false.
    bool onMouseDown(int nButton, int x, int y) override;
    // The release a solved puzzle waits for (EndForegroundWaitClick) shows
    // the end foregrounds and starts the end presentation; in every case
    // the answer is the customiser's. A subclass handles the release only
    // when this answers false.
    bool onMouseUp(int nButton, int x, int y) override;
    // The customiser's answer (false without one): a puzzle stacked over
    // the screen it is played in leaves that screen's controls their
    // clicks.
    bool passesPointerAt(int x, int y) override;

    // CB_NONE, CB_SOLVED, CB_SOLVE_LATER or CB_SKIP. A Solve later lasts
    // until the puzzle is on top again (taken up again, or never filed):
    // from then on it plays, and answers CB_NONE.
    int getLastAction() const { return m_nLastAction; }
    // Solved (a solve still waiting for its click included), skipped or
    // finished: the puzzle is on its way to its end and takes no more play,
    // no second result and no filing for later. The one answer every puzzle
    // asks; a Solve later is no end.
    bool isEnding() const;
    // Set when the end presentation has finished (507).
    bool isFinished() const { return m_bFinished; }
    void setTimeToEnd(float fSeconds) { m_fTimeToEnd = fSeconds; }
    // The script the first argument named; empty without one.
    const Orn::String& getScriptName() const { return m_sScriptName; }

    // What the common words read, for the puzzles built on them.
    Point getOffset() const { return m_offset; }
    Rect getClipRect() const { return m_clipRect; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getBackgrounds() const { return m_lBackgrounds; }
    // Take every "Background" (respectively "Foreground") sprite off the
    // screen and empty that list, for an ending drawn over the puzzle;
    // getBackground still answers the first background.
    void removeBackgrounds();
    void removeForegrounds();
    // The drag style bits of "DragStyle" (1 drag and drop, 2 pick and
    // drop); 0 until the script sets one.
    int getDragStyle() const { return m_nDragStyle; }
    // The drag-and-drop controller: its callbacks (2000 to 2004) arrive at
    // onCallback; a puzzle registers its draggables and passes it the mouse
    // events it wants dragged by. Lives as long as the puzzle.
    SpriteDragger* getDragger() const { return m_pDragger; }

protected:
    // The customiser, or "Puzzle '<base name>' has no customiser".
    PuzzleModeCustomizer* requireCustomizer();
    // Reads the puzzle's own script (getScriptName) with the context given:
    // a puzzle's onEnter does this after PuzzleMode::onEnter. The reader's
    // errors name the script and the line.
    void readPuzzleScript(ScriptReaderContext* pContext = nullptr);
    // For the puzzles whose script names are matched in lower case.
    void lowerScriptName();
    // The left button came up, or will, where the puzzle does not see it
    // (a screen opened over it, or the button found up at a move): the
    // drag under way ends with a drop where its piece stands, as a release
    // there ends it, and is never taken for a click. The base ends the
    // dragger's (SpriteDragger::onReleaseMissed); a puzzle that drags by
    // itself ends its own as well, and runs this when a move finds
    // SpriteDragger::isReleaseMissed.
    virtual void onReleaseMissed();
    // The puzzle is the top screen again: a Solve later is spent (the
    // puzzle was taken up again, or never filed) and a leave that waited
    // for this is carried out. onActivate runs it after the customiser's
    // activation; a puzzle that replaces onActivate runs it itself.
    void onBackOnTop();
    // "ValidAreaBackground", for the puzzles that drag (an entry of their
    // own tables): the dragger keeps what it drags on the last
    // "Background"; before any, a script error naming the line.
    void wordValidAreaBackground(Orn::List<Orn::String>& lTokens);

    // Puzzle offset ("Offset"); added to what is read after it.
    Point m_offset;
    // Z-order of the next "Background".
    int m_nBackgroundZ;
    // Counter shared by the three foreground words (z-order: + 10010).
    int m_nForegroundZ;
    Orn::SmartPtr<Sprite> m_pBackground;
    Orn::List<Orn::SmartPtr<Sprite>> m_lBackgrounds;
    Orn::List<Orn::SmartPtr<Sprite>> m_lForegrounds;
    // Shown until the end foregrounds appear.
    Orn::List<Orn::SmartPtr<Sprite>> m_lUntilEndForegrounds;
    // Made while reading, shown only at the end.
    Orn::List<Orn::SmartPtr<Sprite>> m_lEndForegrounds;
    bool m_bEndForegroundFadeIn;
    // "ClipRect", already moved by the offset; for subclasses.
    Rect m_clipRect;
    Orn::String m_sBaseName;
    // Owned.
    PuzzleModeCustomizer* m_pCustomizer;
    bool m_bFinished;
    // Runs TimeToEnd after the win.
    Orn::SmartPtr<Timer> m_pWinTimer;
    // Seconds between the win and leaving.
    float m_fTimeToEnd;
    // Seconds of the win delay after which a press ends it; negative: never.
    float m_fTimeToEndSkipMin;
    int m_nLastAction;
    Orn::SmartPtr<SoundSample> m_pWinSound;
    Orn::SmartPtr<SoundSample> m_pEndForegroundSound;
    // Runs EndForegroundsTime after the solve.
    Orn::SmartPtr<Timer> m_pEndForegroundTimer;
    // Seconds before the end foregrounds appear; 0 shows them at once.
    float m_fEndForegroundsTime;
    // After the solve, wait for a mouse release before the end presentation.
    bool m_bWaitForClick;
    // The puzzle was to leave while a screen stood over it: it leaves when
    // it is on top again.
    bool m_bLeavePending;
    // The style bits "DragStyle" read, for the drag-and-drop controller.
    int m_nDragStyle;
    // The puzzle's drag-and-drop controller, with the puzzle as its
    // listener; owned.
    SpriteDragger* m_pDragger;

private:
    static const ReaderWord<PuzzleMode> s_aWords[];

    // The first argument of the constructor.
    Orn::String m_sScriptName;

    void wordBackground(Orn::List<Orn::String>& lTokens);
    void wordForeground(Orn::List<Orn::String>& lTokens);
    void wordForegroundUntilEnd(Orn::List<Orn::String>& lTokens);
    void wordEndForeground(Orn::List<Orn::String>& lTokens);
    void wordNonSuspendable(Orn::List<Orn::String>& lTokens);
    void wordNonSkipable(Orn::List<Orn::String>& lTokens);
    void wordNonSkippable(Orn::List<Orn::String>& lTokens);
    void wordNonHintable(Orn::List<Orn::String>& lTokens);
    void wordSetUIOffset(Orn::List<Orn::String>& lTokens);
    void wordAddLabel(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordAddTextArea(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordClipRect(Orn::List<Orn::String>& lTokens);
    void wordAddSprite(Orn::List<Orn::String>& lTokens);
    void wordDragStyle(Orn::List<Orn::String>& lTokens);

    // The sprite of a "Background"-like line: image t1 at (t2, t3) plus the
    // offset, or at the offset.
    Orn::SmartPtr<Sprite> readPlacedSprite(Orn::List<Orn::String>& lTokens, int nZOrder);
    // The next foreground z-order; the shared counter moves on.
    int takeForegroundZ();
    // Lays a label made by "AddLabel" or "AddTextArea" on the screen and
    // makes it the context's last label.
    void placeLabel(ScriptReaderContext* pContext, Orn::SmartPtr<Label> pLabel);

    // The protocol steps of onCallback.
    void onSolved();
    void onSkip();
    void onSolveLater(void* pData);
    void onPresentationDone();
};
