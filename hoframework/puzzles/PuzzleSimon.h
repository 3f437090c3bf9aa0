// The repeat-the-sequence stock puzzle: keys (pictures with a sound each)
// are played to the player one round at a time, and the player clicks them
// back in the same order, round after round, faster each time.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"

class Timer;

// One key of the puzzle ("Key" line): a picture on the screen in one of
// three looks and the sound it plays when it goes down.
class Key : public Orn::RefCountedObject {
public:
    enum { STATE_UP = 0, STATE_DOWN = 1, STATE_HIGHLIGHTED = 2 };

    Key() : nState(STATE_UP) {}

    Orn::SmartPtr<Sprite> pSprite;
    Orn::SmartPtr<SoundSample> pSound;
    // The pictures of the three states.
    Orn::String sNormalImage;
    Orn::String sDownImage;
    Orn::String sHighlightImage;
    int nState;
};

// Script words (any letter case): "Key normal down highlight sample",
// "KeyDownTime seconds", "KeyDownTimeDecrease seconds", "RestartOnError
// bool", "DontRestartOnError" (old spelling, with a warning), "Song i j k"
// (one round of those keys), "Sequence i j k" (the rounds i, i j, i j k);
// the rest are the common puzzle words. A key's index is its place among
// the "Key" lines, from 0.
//
// Phases: 0 the round is shown, 1 the player repeats it, 2 a wrong key
// flashes every key, 3 waiting for Restart, 4 solved. A correct round moves
// on to the next (shown with the key-down time cut by the decrease, never
// below 0.1 s); the last one solves the puzzle. Main thread only.
class PuzzleSimon : public PuzzleMode {
public:
    enum { PHASE_SHOW = 0, PHASE_REPEAT = 1, PHASE_ERROR = 2, PHASE_WAIT_RESTART = 3, PHASE_SOLVED = 4 };
    // The Restart button's callback id.
    enum { CB_RESTART = 509 };
    // Keys stand at this z-order, the Restart button one above.
    enum { KEY_Z_ORDER = 10011, RESTART_Z_ORDER = 10012, RESTART_X = 260, RESTART_Y = 540 };

    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PuzzleSimon(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleSimon() override;

    // Stores the phase after its step: 0 replays the round from its first
    // key (Restart off, every key up), 1 the player's turn from the first
    // key, 2 presses every key for one key-down time (and, when restarting
    // on errors, goes back to the first round), 3 enables Restart, 4 posts
    // the solve.
    virtual void setPhase(int nPhase);

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script, makes the (disabled) Restart button and starts
    // showing the first round. A script without rounds, or with a round
    // naming a key it lacks, fails naming the script.
    void onEnter() override;
    // The music stops while the keys are heard.
    void onActivate() override;
    // 509 (Restart) replays the round; 501 takes the Restart button away
    // before the solve goes on.
    void onCallback(int nId, void* pData) override;
    // Shows the round key by key; during the player's turn the key under
    // the pointer lights up and a pressed key goes up again after half the
    // key-down time; the error flash lasts one key-down time.
    void onUpdate(float dt) override;
    // Only during the player's turn: every key hit at the point is
    // compared with the next key of the round. Always consumed.
    bool onMouseDown(int nButton, int x, int y) override;

    // The looks of a key, also used by puzzles built on this one.
    // Down (and its sound) unless it is down already.
    void pressKey(Key* pKey);
    // Up unless it is up already.
    void releaseKey(Key* pKey);
    // Highlighted only from up.
    void highlightKey(Key* pKey);
    // Up only from highlighted.
    void unhighlightKey(Key* pKey);

    int getPhase() const { return m_nPhase; }
    int getRound() const { return m_nRound; }
    int getStep() const { return m_nStep; }
    float getKeyDownTime() const { return m_fKeyDownTime; }
    bool getRestartOnError() const { return m_bRestartOnError; }
    const Orn::List<Orn::SmartPtr<Key>>& getKeys() const { return m_lKeys; }
    const Orn::List<Orn::List<int>>& getRounds() const { return m_lRounds; }
    Orn::SmartPtr<Button> getRestartButton() const { return m_pRestartButton; }

protected:
    // Run on entry once the script is read: a script without rounds, or
    // with a round naming a key it lacks, fails naming the script. A puzzle
    // that makes its rounds itself checks what it needs instead.
    virtual void checkScript();

    // Paces the showing of a round and the error flash.
    Orn::SmartPtr<Timer> m_pStepTimer;
    int m_nPhase;
    Orn::SmartPtr<Button> m_pRestartButton;
    // After an error, start again from the first round.
    bool m_bRestartOnError;
    // In "Key" order.
    Orn::List<Orn::SmartPtr<Key>> m_lKeys;
    int m_nRound;
    // The place within the round: the next key to show or to click.
    int m_nStep;
    // Seconds each shown key stays down, and the length of the error flash.
    float m_fKeyDownTime;
    // Taken off the key-down time after each round repeated.
    float m_fKeyDownTimeDecrease;
    // Each round is a list of key indices.
    Orn::List<Orn::List<int>> m_lRounds;

private:
    static const ReaderWord<PuzzleSimon> s_aWords[];

    void wordKey(Orn::List<Orn::String>& lTokens);
    void wordSong(Orn::List<Orn::String>& lTokens);
    void wordSequence(Orn::List<Orn::String>& lTokens);
    void wordDontRestartOnError(Orn::List<Orn::String>& lTokens);

    // The key indices of tokens 1 to the end.
    Orn::List<int> readIndices(Orn::List<Orn::String>& lTokens);
    // A pressed key of the round goes up once half the key-down time has
    // passed since it went down.
    void releasePreviousAfterHalfTime();
    void releaseAllKeys();
    // The key under the pointer lights up, the first one only.
    void highlightUnderPointer();
    // The key-down time runs anew.
    void restartStepTimer();
};
