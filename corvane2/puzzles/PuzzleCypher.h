// The letter-substitution puzzle: a ciphered text is shown as a picture,
// one cell per character; the vowels are given, and the player decodes the
// rest by selecting a cell and picking its letter from a pop-up of the 26
// letters, which writes it into every cell standing for the same letter.
#pragma once

#include "corvane2/common/CVTooltip.h"
#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;
class Timer;

// Script words (any letter case): "Word text" (one word of the answer, in
// the letters a to z; its cells are the pictures "c10_s02_word_WW_CC",
// never drawn, whose pixels give each cell's place), "SfxSelect",
// "SfxCorrect", "SfxWrong"; the rest are the common puzzle words (the
// ciphered text itself is a Background or Foreground picture). A cell is
// (word, index), both from 0. The Hint button, on from entry whatever
// "NonHintable" said, reveals one letter and rests for 10 seconds; Skip
// reveals them all. Main thread only.
class PuzzleCypher : public PuzzleMode {
public:
    enum { LETTERS = 26, CELL_Z = 0, GUESS_Z = 10, MARKER_Z = 11, POPUP_Z = 12, GLOW_Z = 13, POPUP_LETTER_Z = 14 };

    // pszName is the engine word (it also gives the tip text); the first
    // argument names the script, read when the screen is entered.
    PuzzleCypher(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleCypher() override;

    // --- Own virtual operations ---

    // Every cell shows its answer (also when there is none).
    virtual bool isSolved();

    // --- Hooks of the bases ---

    // Reads the script, builds the pop-up, the glow and the marker, gives
    // the vowels and enables the Hint button (also after "NonHintable"). A
    // text without a letter but the given vowels is not reported solved on
    // entry; the first Hint solves it.
    void onEnter() override;
    // The glow follows the pop-up letter under the pointer (not one placed
    // correctly); the customiser then sees the move.
    bool onMouseMove(int x, int y) override;
    // After the base: a release on a pop-up letter writes it into the
    // selected cell's kind; on a cell, selects it and opens the pop-up above
    // it (or closes the pop-up when the cell is already right). Ignored once
    // finished.
    bool onMouseUp(int nButton, int x, int y) override;
    // 504 is the puzzle's own hint and 503 reveals everything before the
    // base skips; the rest is the base's.
    void onCallback(int nId, void* pData) override;
    // The base's update, then the Hint button's rest.
    void onUpdate(float dt) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    // The cell's guess equals its answer.
    bool isLetterCorrect(int nWord, int nIndex) const;
    // The first cell whose place holds the point: (word, index), or (-1, -1).
    Point findCellAt(int x, int y) const;
    // The pop-up letter (0 for 'a' to 25) under the point, only while the
    // pop-up is fully shown: of the letters whose picture holds the point,
    // the one holding most of the 20 x 20 square around it (the earlier on
    // a tie); -1 for none.
    int findPopupLetterAt(int x, int y) const;
    // Every cell whose answer is the letter, words and characters in order.
    Orn::List<Point> findCellsWithAnswer(const Orn::String& sLetter) const;

    // What the tests and the benchmark look at.
    const Orn::List<Orn::List<Orn::String>>& getAnswers() const { return m_lAnswers; }
    const Orn::List<Orn::List<Orn::String>>& getGuesses() const { return m_lGuesses; }
    const Orn::List<Orn::List<Orn::SmartPtr<Sprite>>>& getCells() const { return m_lCells; }
    const Orn::List<Orn::List<Orn::SmartPtr<Sprite>>>& getGuessSprites() const { return m_lGuessSprites; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getPopupLetters() const { return m_lPopupLetters; }
    Orn::SmartPtr<CVTooltipFade> getPopup() const { return m_pPopup; }
    Orn::SmartPtr<Sprite> getGlow() const { return m_pGlow; }
    Orn::SmartPtr<Sprite> getMarker() const { return m_pSelMarker; }
    Point getSelected() const { return m_ptSelected; }
    bool isHintResting() const { return static_cast<bool>(m_pHintTimer); }

protected:
    // Shows the cell's guess (stored before) as the letter of number
    // nLetter (1 for 'a'): lit and noted as correct when right, with the
    // correct or wrong sound unless silent.
    void showGuess(int nLetter, int nWord, int nIndex, bool bSilent);
    // The cell's guess := the letter, shown.
    void setGuess(const Orn::String& sLetter, int nWord, int nIndex, bool bSilent);
    // Every cell whose answer is the letter gets it; then a solved text is
    // reported.
    void reveal(const Orn::String& sLetter);
    void hint();
    void revealAll();
    // The pop-up fades out and the marker goes.
    void closePopup();

    // Per word, per character.
    Orn::List<Orn::List<Orn::SmartPtr<Sprite>>> m_lCells;
    Orn::List<Orn::List<Orn::String>> m_lAnswers;
    Orn::List<Orn::List<Orn::String>> m_lGuesses;
    Orn::List<Orn::List<Orn::SmartPtr<Sprite>>> m_lGuessSprites;
    Orn::SmartPtr<CVTooltipFade> m_pPopup;
    // Index 0 is 'a'.
    Orn::List<Orn::SmartPtr<Sprite>> m_lPopupLetters;
    // Letters placed correctly, once per cell shown correct.
    Orn::List<char> m_lCorrectLetters;
    Orn::SmartPtr<Sprite> m_pGlow;
    Orn::SmartPtr<Sprite> m_pSelMarker;
    // x: word, y: index.
    Point m_ptSelected;
    // Exists while the Hint button rests after a hint.
    Orn::SmartPtr<Timer> m_pHintTimer;
    Orn::SmartPtr<SoundSample> m_pSfxSelect;
    Orn::SmartPtr<SoundSample> m_pSfxCorrect;
    Orn::SmartPtr<SoundSample> m_pSfxWrong;

private:
    static const ReaderWord<PuzzleCypher> s_aWords[];

    void wordWord(Orn::List<Orn::String>& lTokens);

    // How many of the probe points around (x, y) lie in the letter's
    // picture.
    int probeCount(const Orn::SmartPtr<Sprite>& pLetter, int x, int y) const;
};
