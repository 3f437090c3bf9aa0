// The piano sheet puzzle: a repeat-the-melody piano whose melody is written
// as notes on a sheet of paper that unrolls from the top of the board,
// plays its notes, rolls up again, and is then repeated on the piano keys;
// four stages of 1, 3, 5 and 7 notes of one random melody.
#pragma once

#include "hoframework/puzzles/PuzzleSimon.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class CustomButton;
class Image;
class Rect;
class Timer;

// Script words (any letter case): "HighlightKey normal down highlight
// sound" (the look and sound of the note for the key of the same place,
// from 0), "WrongForeground picture" (shown while a wrong key sounds),
// then the sequence-repeat puzzle's words: "Key" (seven at least, in the
// order of the "HighlightKey" lines), "KeyDownTime" (required),
// "KeyDownTimeDecrease", "RestartOnError"; "Song" and "Sequence" lines are
// replaced by the random melody.
//
// Phases (the sequence-repeat puzzle's, and two of the sheet): 5 the sheet
// unrolls, 0 its notes play, 6 it rolls up (also at once by the play
// button), 1 the player repeats the stage, 2 a wrong key sounds every key
// under the wrong picture, 3 waiting for a click on the sheet (after a
// wrong key with RestartOnError, which throws the melody away for a new
// one), 4 solved. The paper and the notes on it are drawn through one
// picture each that only changes the part of its source it shows while the
// sheet moves. Main thread only.
class PuzzlePianoSheet : public PuzzleSimon {
public:
    enum { PHASE_SHEET_DOWN = 5, PHASE_SHEET_UP = 6 };
    // The play button's callback id; the sheet button takes the Restart
    // button's id, CB_RESTART.
    enum { CB_PLAY = 510 };
    enum { STAGES = 4, MELODY_KEYS = 7 };
    enum { PAPER_STRIP_Z = 10013, SHEET_Z = 10014, WRONG_Z = 10015 };
    // Rows of the paper that show while the sheet is rolled up.
    enum { ROLLED_ROWS = 70 };

    // pszName is the engine word; the first argument names the script,
    // read when the screen is entered.
    PuzzlePianoSheet(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzlePianoSheet() override;

    // --- Hooks of the bases ---

    // The sequence-repeat entry (keys, key timer), then the melody, the
    // rolled-up paper, the play button and the sheet button; the sheet
    // comes down.
    void onEnter() override;
    // The sheet's own phases 5 and 6, and what the sheet adds to the
    // others (see the class comment).
    void setPhase(int nPhase) override;
    // 509 (the sheet button, or the replay after a wrong key) brings the
    // sheet down with every piano key up; 510 (play) rolls it up.
    void onCallback(int nId, void* pData) override;
    void onUpdate(float dt) override;
    // Only in the player's turn, any button: the topmost piano key under
    // the point is compared with the next note of the stage. Always
    // consumed; offered neither to the puzzle base nor to the customiser.
    bool onMouseDown(int nButton, int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // Four stages, the first 1, 3, 5 and 7 notes of the seven keys twice
    // over, shuffled.
    void generateMelody();

    // The melody's generator, seeded from the clock; tests seed it before
    // the puzzle is entered.
    Orn::Random& getRandom() { return m_random; }
    const Orn::List<Orn::SmartPtr<Key>>& getNotePictures() const { return m_lNotePictures; }
    const Orn::List<Orn::SmartPtr<Key>>& getSheetNotes() const { return m_lSheetNotes; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getNoteCopies() const { return m_lNoteCopies; }
    Orn::SmartPtr<Sprite> getPaperStrip() const { return m_pPaperStrip; }
    Orn::SmartPtr<Sprite> getWrongForeground() const { return m_pWrongForeground; }
    Orn::SmartPtr<CustomButton> getPlayButton() const;

protected:
    // The melody's keys are needed, not the script's rounds: seven "Key"
    // and seven "HighlightKey" lines and a "KeyDownTime".
    void checkScript() override;

private:
    static const ReaderWord<PuzzlePianoSheet> s_aWords[];

    void wordHighlightKey(Orn::List<Orn::String>& lTokens);
    void wordWrongForeground(Orn::List<Orn::String>& lTokens);

    // The notes of the current stage on the sheet, hidden, and their
    // copies (without pictures yet) that move with the paper.
    void buildSheet();
    // One frame of the sheet unrolling (phase 5) or rolling up (phase 6).
    void slideSheet(float dt);
    // One frame of the demonstration: the stage's notes pressed on the
    // sheet one after another.
    void playSheetNotes(float dt);
    // The sprite's picture becomes the part of the source in the rectangle
    // (source coordinates); its own picture is reused once it has one.
    static void showPart(const Orn::SmartPtr<Sprite>& pSprite, Image* pSource, const Rect& part);
    void setSheetNotesShown(bool bNotesShown);

    // One per "HighlightKey" line, in key order; no sprites.
    Orn::List<Orn::SmartPtr<Key>> m_lNotePictures;
    // The current stage's notes in melody order, each with its sprite.
    Orn::List<Orn::SmartPtr<Key>> m_lSheetNotes;
    Orn::SmartPtr<Sprite> m_pPaperStrip;
    // One per sheet note: its part under the visible paper while it moves.
    Orn::List<Orn::SmartPtr<Sprite>> m_lNoteCopies;
    // The sheet's move: one second, clamped.
    Orn::SmartPtr<Timer> m_pSheetTimer;
    Orn::SmartPtr<CustomButton> m_pPlayButton;
    // Null without "WrongForeground".
    Orn::SmartPtr<Sprite> m_pWrongForeground;
    // "c07_s03_piano_paper_down", the whole sheet.
    Orn::SmartPtr<Image> m_pPaper;
    Orn::Random m_random;
};
