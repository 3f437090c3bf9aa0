// The word-search puzzle: a grid of letter pictures and a list of words;
// the player drags a highlighter from a word's first letter to its last to
// find it, lighting its letters and marking it in the list, and the puzzle
// is solved when every word is found.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Grid.h"
#include "tessel/graphics/Sprite.h"

class Image;
class SoundSample;

// The grid and its letters.
class PCBoard : public Orn::RefCountedObject {
public:
    // The cells; pGrid.nColumns columns.
    Grid pGrid;
    // The letters' picture-name pattern, holding one number conversion for
    // the letter number (1 to columns x rows, row by row).
    Orn::String sLettersFormat;
    // For letter number n, at n - 1: the sprite of its lit picture, or null
    // when that picture does not exist.
    Orn::List<Orn::SmartPtr<Sprite>> lCorrectSprites;
};

// One word to find, from its first letter's cell to its last along a row,
// a column or a diagonal; found only by a drag in that direction.
class PCWord : public Orn::RefCountedObject {
public:
    PCWord() : bSolved(false) {}

    Point ptStart;
    Point ptEnd;
    bool bSolved;
    // The word's entry in the list while it is not found, and once it is.
    Orn::SmartPtr<Sprite> pLabel;
    Orn::SmartPtr<Sprite> pSolvedLabel;
    // The script place of its Word line, for the errors found on entry.
    Orn::String sLocation;
};

// Script words (any letter case): "Board columns rows cellWidth cellHeight
// [dx dy [px py]]" (the grid at the offset plus (dx, dy)), "LettersFormat
// pattern" (the letter pictures, and "<pattern>_correct" lit), "SelectionBrush
// image", "WrongBrush image", "Word row1 col1 row2 col2 entry found",
// "SfxDrag", "SfxWrong", "SfxCorrect"; the rest are the common puzzle words.
// The letter, lit-letter and list pictures are placed at the offset point
// and carry their own place on the screen. Main thread only.
class PuzzleCrosswords : public PuzzleMode {
public:
    enum { BRUSH_Z = 10, LETTER_Z = 11, CORRECT_LETTER_Z = 12, LABEL_Z = 10070, FRAME_Z = -1 };
    // The most letters a board may have (each has two sprites).
    enum { MAX_LETTERS = 1024 };
    // Sent by the first letter of a found word once it has lit up.
    enum { CB_WORD_SHOWN = 508 };

    // pszName is the engine word; the first argument names the script, read
    // when the screen is entered.
    PuzzleCrosswords(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleCrosswords() override;

    // --- Own virtual operations ---

    // Every word found (also when there is none).
    virtual bool isSolved();

    // --- Hooks of the bases ---

    // The frame, the base's entry, the script.
    void onEnter() override;
    // Each asks the base first (the win delay a press may cut short, the
    // release a solved puzzle waits for, the customiser's pictures); then a
    // press starts a drag, a move stretches the highlighter from the start
    // cell's centre to the pointer, and a release on the end cell of the
    // word whose first cell the drag started on finds it (any other release
    // flashes the wrong bar). Once finished, the events are swallowed.
    bool onMouseDown(int nButton, int x, int y) override;
    // A move of a drag that finds the left button up ends it instead
    // (onReleaseMissed).
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    // A drag under way is withdrawn: the highlighter goes, no word is
    // judged (there is no piece to put down).
    void onReleaseMissed() override;
    // 508 reports the solve when the last word has been shown; the rest is
    // the base's.
    void onCallback(int nId, void* pData) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // What the tests look at.
    Orn::SmartPtr<PCBoard> getBoard() const { return m_pBoard; }
    const Orn::List<Orn::SmartPtr<PCWord>>& getWords() const { return m_lWords; }
    Orn::SmartPtr<Sprite> getBrush() const { return m_pBrush; }
    bool isDragging() const { return m_bDragging; }
    int getSelectedWord() const { return m_nSelectedWord; }

protected:
    // Marks the word found and starts showing it; false when it already was.
    bool solveWord(Orn::SmartPtr<PCWord> pWord);
    // Lights the letters from one cell to the other; the first sends 508
    // once lit.
    void showCorrectLetters(const Point& start, const Point& end);
    // Ends a drag without judging it: a release the base took.
    void cancelDrag();

    Orn::SmartPtr<PCBoard> m_pBoard;
    Orn::List<Orn::SmartPtr<PCWord>> m_lWords;
    Orn::SmartPtr<Sprite> m_pBrush;
    Orn::String m_sWrongBrush;
    bool m_bDragging;
    // The unfound word whose first cell the drag started on; -1 for none.
    int m_nSelectedWord;
    // The centre of the cell the drag started on.
    Point m_ptDragStart;
    Orn::SmartPtr<SoundSample> m_pSfxDrag;
    Orn::SmartPtr<SoundSample> m_pSfxCorrect;
    Orn::SmartPtr<SoundSample> m_pSfxWrong;

private:
    static const ReaderWord<PuzzleCrosswords> s_aWords[];

    void wordBoard(Orn::List<Orn::String>& lTokens);
    void wordLettersFormat(Orn::List<Orn::String>& lTokens);
    void wordSelectionBrush(Orn::List<Orn::String>& lTokens);
    void wordWord(Orn::List<Orn::String>& lTokens);

    // Checks what entry needs after the script: a board with its letters,
    // the brushes, a background to keep the highlighter on, and every word's
    // letters lit by a picture.
    void checkScript();
    // The wrong bar's picture with the brush's hot spot; made on entry.
    Orn::SmartPtr<Image> m_pWrongImage;
};
