// The base of every screen of a running case: the HUD and the case clock,
// the out-of-time dialog, the scoring of finds, the queue of pop-ups, the
// first-time hint help, the suspect bar and the answers to Esc, the HUD's
// buttons and the loss of the window's focus.
#pragma once

#include "corvane2/common/IClueUser.h"
#include "corvane2/common/IPlayMode.h"
#include "corvane2/common/IPuzzleHost.h"
#include "corvane2/hud/ClockManager.h"
#include "corvane2/hud/UIManager.h"

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/events/Timer.h"

class Suspect;
class SuspectBar;

// The case's state lives in the current player's profile (g_pProfile must
// exist while a play screen runs), which the screen reads and writes
// directly. The suspect bar and the suspects are the case map's; a screen
// only points to them. Main thread only.
class PlayMode : public IClueUser, public IPlayMode, public IPuzzleHost, public virtual GameMode {
public:
    // The instructions asked for, and the out-of-time dialog closing (beside
    // the HUD's 51, 52 and 54 and the in-game menu's options and save).
    enum { ID_INSTRUCTIONS = 50, ID_OUT_OF_TIME_CLOSED = 101 };
    // How long a player may go without a find before the hint help offers
    // itself, and how often it looks.
    static const float HELP_SECONDS;

    // The text key (the status line's key is the key + "_status_bar") and
    // the help page of the instructions.
    PlayMode(const char* pszTextKey, const char* pszHelpPage);
    ~PlayMode() override;

    // No clue here.
    bool showClue() override { return false; }
    // The quick-find bonus: 300, 200 or 100 for a find in the first, second
    // or third second since the previous one, else 0; the count restarts.
    virtual int takeAccumulatedValue();
    // Percent by the minutes spent in this screen: 50 up to 1, 25 up to 3,
    // 10 up to 5, 0 up to 10, -10 up to 13, -25 up to 15, then -50.
    virtual int getTimeRating();
    // The entry time and score from the player's carried values, and back.
    virtual void loadPlayerValues();
    virtual void savePlayerValues();
    // One found item's reward: 100 + quick-find bonus + time rating to the
    // case score, the bonus and the rating to the case bonus.
    virtual void awardSceneReward(float x, float y);
    // The prefix and the points with thousands separators rising at (x, y);
    // nExtra is the floating score's z-order.
    virtual void showFloatingScore(int nPoints, int x, int y, int nExtra, const char* pszPrefix);
    // Only for points above 0: the floating score and its sound. The score
    // is the caller's to add.
    virtual void awardSpeedBonus(int nPoints, int x, int y, int nExtra, const char* pszPrefix);
    // The scene is over: the flag in the profile, and the screen closes
    // (with everything above it).
    virtual void setSceneOver();
    // Queues a speech pop-up of the text: with portraits the header shows
    // them, else the one-portrait form without a header portrait.
    virtual void queueSpeechPopup(const char* pszText, Orn::List<Orn::String> lPortraits);
    // Appends a screen to show when this one next updates on top; the
    // queue owns it until then. Pop-ups show one after the other.
    virtual void queueChildMode(GameMode* pMode);
    // Pushes the first queued screen (a speech pop-up borrows the suspect
    // bar); false when nothing waits.
    virtual bool startNextChildMode();

    void setSuspects(const Orn::List<Suspect*>& lSuspects) { m_lCaseSuspects = lSuspects; }
    const Orn::List<Suspect*>& getSuspects() const { return m_lCaseSuspects; }
    // The bar moves to this screen when it enters (the case map keeps its
    // own).
    void setSuspectBar(SuspectBar* pBar) { m_pSuspectBar = pBar; }
    SuspectBar* getSuspectBar() const override { return m_pSuspectBar; }
    void setTitleAndDescription(const Orn::String& sTitle, const Orn::String& sDescription);
    // Where suspect i of the case sits on the suspect bar.
    Point getSuspectSlotPosition(int i) const;

    void onCallback(int nId, void* pData) override;
    void onEnter() override;
    void onClose() override;
    void onActivate() override;
    // Esc opens the in-game menu; no key release goes further down.
    bool onKeyUp(int nKey, int nModifiers) override;
    void onUpdate(float dt) override;
    void onExit() override;
    void onFocusLost() override;

    Orn::SmartPtr<UIManager> getUI() const { return m_pUI; }
    Orn::SmartPtr<ClockManager> getClock() const { return m_pClock; }
    int getQueueSize() const { return m_lQueue.size(); }
    bool isOutOfTime() const { return m_bOutOfTime; }
    float getElapsed() const { return m_fElapsed; }
    void setElapsed(float fSeconds) { m_fElapsed = fSeconds; }
    float getSinceFind() const { return m_fSinceFind; }
    void setSinceFind(float fSeconds) { m_fSinceFind = fSeconds; }

    // The case map answers true: it keeps the bar when it closes (every
    // other screen hands it back to the play screen below), and the puzzle
    // chrome asks it, not the puzzle, what follows a reset or the case
    // time running out.
    bool isCaseMap() const override { return false; }
    // The puzzle chrome's reset of a puzzle this screen started: the case
    // map closes the running puzzle and runs its current step again;
    // nothing on other screens.
    void restartPuzzle() override {}
    // Only the hidden-object scenes start a reset mini-game again
    // themselves; nothing on the other screens.
    bool restartsMiniGames() const override { return false; }
    void restartMiniGame(const char* /*pszPuzzleName*/, const char* /*pszInstanceName*/,
        const Orn::List<Orn::String>& /*lArgs*/) override
    {
    }

protected:
    // Offers the first-time hint help when it is due.
    void updateHintHelp();

    Orn::SmartPtr<ClockManager> m_pClock;
    Orn::SmartPtr<UIManager> m_pUI;
    Orn::String m_sTextKey;
    Orn::String m_sHelpPage;
    int m_nEntryScore;
    float m_fEntryTime;
    // Counted by the hidden-object scenes, cleared on each find.
    float m_fSinceFind;
    float m_fElapsed;
    // Not owned.
    Orn::List<Suspect*> m_lCaseSuspects;
    Orn::String m_sTitle;
    Orn::String m_sDescription;
    // Owned until pushed.
    Orn::List<GameMode*> m_lQueue;
    // Not owned; may be null.
    SuspectBar* m_pSuspectBar;
    bool m_bNoActivate;
    Orn::SmartPtr<Timer> m_pHelpTimer;
    bool m_bOutOfTime;
};
