// The hook through which a game puts its own chrome and reactions on any
// puzzle: the Solve-later, Skip and Hint buttons, the tip with its shade,
// the puzzle's script lines before the puzzle sees them, the input and
// frames the puzzle leaves, the end presentation, the random-click penalty,
// and the puzzle's results passed on to the owner that started it.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/script/ScriptReader.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"

class PuzzleMode;
class TipManager;

// One customiser belongs to one puzzle, which owns it; this base gives the
// plain behaviour and a game's customiser overrides the hooks. The buttons
// live on the puzzle's screen; the customiser keeps references to them.
// The owner and the tip manager are not owned (either may be null: results
// and tips then go nowhere). Main thread only.
class PuzzleModeCustomizer : public ScriptReader, public ICallbackTarget {
public:
    // Callback ids of the puzzle buttons and of the in-game menu's answers.
    enum { CB_SOLVE_LATER = 502, CB_SKIP = 503, CB_HINT = 504, CB_MENU_OPTIONS = 50000, CB_MENU_SAVE = 50003 };
    // Where the buttons stand.
    enum { BUTTON_Y = 550, BUTTON_Z_ORDER = 10072 };

    PuzzleModeCustomizer(ICallbackTarget* pOwner, PuzzleMode* pPuzzle);
    // Releases the click list, the Hint, Skip and Solve-later buttons and
    // the info label (they stay on the puzzle's screen until it goes).
    ~PuzzleModeCustomizer() override;

    // Passes the line to the puzzle's executeCommand and returns its answer;
    // a derived customiser handles its own words first.
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // --- Own virtual operations, in their fixed order ---

    // A screen-wide shade under the puzzle's sprites (z-order 0, alpha 0.5,
    // for the puzzle's life), then the tip "<base name>_tip" when the string
    // tables have it and a tip manager is set (each tip shows once).
    virtual void showTip();
    // Called without arguments by puzzles once their script is read and
    // laid out; nothing here.
    virtual void extraHook();
    // The puzzle became the top screen; nothing here.
    virtual void onActivate();
    // Every frame, from the puzzle's update; nothing here.
    virtual void update(float dt);
    // The input the puzzle does not consume itself; all false here but Esc
    // (key 27) on key down, which opens the in-game menu (1001) and is
    // consumed.
    virtual bool onKeyUp(int nKey, int nModifiers);
    virtual bool onKeyDown(int nKey, int nModifiers);
    virtual bool onMouseDown(int nButton, int x, int y);
    virtual bool onMouseMove(int x, int y);
    virtual bool onMouseUp(int nButton, int x, int y);
    // Whether the puzzle, letting input through, leaves the point to the
    // screens below it (GameMode::passesPointerAt); false here.
    virtual bool passesPointerAt(int x, int y);
    // Posts 507 to the puzzle at once: without a presentation of its own the
    // win follows the solve immediately.
    virtual void startEndPresentation();
    // Called by the puzzle's win step; nothing here.
    virtual void onWin();
    // With true each creates its button once (a second call does nothing);
    // with false each takes an existing button off the puzzle's screen.
    virtual void setSolveLaterButton(bool bShow);
    virtual void setSkipButton(bool bShow);
    virtual void setHintButton(bool bShow);
    // Enables or disables the Skip button when there is one.
    virtual void setSkipEnabled(bool bEnabled);
    // Centres the info label's text and picture on its position; the label
    // is made by derived customisers ("Assertion failed : m_pInfoLabel"
    // without one).
    virtual void setInfoText(const char* pszText);
    virtual void setTipManager(TipManager* pTipManager);
    virtual ICallbackTarget* getOwner();
    // Shown in the Skip button's caption; below 1 the button is disabled.
    // 0 here.
    virtual int getSkipCount();
    // Called right before 503 goes to the owner; nothing here.
    virtual void onSkip();
    // From "SetUIOffset"; the base leaves the UI offset alone.
    virtual void setUIOffset(const Point& offset);
    // Counts a click that hit nothing useful; true when it triggered the
    // penalty: getPenaltyClickCount clicks within less than
    // getPenaltyInterval milliseconds.
    virtual bool registerClick();
    virtual void clearClicks();
    // Only clears the clicks here, so the next penalty needs as many new
    // clicks; a game adds the real penalty.
    virtual void onRandomClickPenalty();
    virtual int getPenaltyClickCount();
    // Milliseconds.
    virtual int getPenaltyInterval();
    // True while the puzzle should ignore clicks; false here.
    virtual bool isInputBlocked();

    // The puzzle's results and the ids it does not handle: 501, 502, 504,
    // 505 and 506 go to the owner with the puzzle (as its SuspendableMode*)
    // as data; 503 likewise after onSkip; 50000 to the owner with data 0;
    // 50003 closes the puzzle, then goes to the owner with data 0; 1001
    // opens the in-game menu; others are dropped.
    void onCallback(int nId, void* pData) override;

    PuzzleMode* getPuzzle() const { return m_pPuzzle; }
    Orn::SmartPtr<Button> getSolveLaterButton() const { return m_pSolveLaterButton; }
    Orn::SmartPtr<Button> getSkipButton() const { return m_pSkipButton; }
    Orn::SmartPtr<Button> getHintButton() const { return m_pHintButton; }

    // The caption of the Skip button: the "PZSkip" text used as a format
    // for the count when it holds at most one integer conversion (and any
    // number of "%%"), else the text as it stands.
    static Orn::String formatSkipCaption(const char* pszFormat, int nCount);

protected:
    // Made by derived customisers; setInfoText writes it.
    Orn::SmartPtr<Label> m_pInfoLabel;
    Orn::SmartPtr<Button> m_pSolveLaterButton;
    Orn::SmartPtr<Button> m_pSkipButton;
    Orn::SmartPtr<Button> m_pHintButton;
    PuzzleMode* m_pPuzzle;
    TipManager* m_pTipManager;
    ICallbackTarget* m_pOwner;
    // Platform milliseconds of the recent counted clicks, oldest first.
    Orn::List<int> m_lClickTimes;
    // Kept for derived customisers.
    Point m_uiOffset;

private:
    // A button on the puzzle's screen at its place and z-order. nPlace: 0
    // Solve later (450 + width), 1 Skip (400), 2 Hint (350 - width).
    Orn::SmartPtr<Button> addButton(const Orn::String& sCaption, int nCallbackId, int nPlace);
    void dropButton(Orn::SmartPtr<Button>& pButton);
    // The owner's onCallback, when there is an owner.
    void tellOwner(int nId, void* pData);
    // The localised text through the puzzle screen's shortcut.
    Orn::String text(const char* pszKey);
};
