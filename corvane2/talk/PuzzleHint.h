// The hint pop-up of a puzzle: a framed note with the hint's text, a
// magnifying-glass ornament, the hint's own picture when there is one and
// an OK button, over the dimmed puzzle.
#pragma once

#include "corvane2/player/TipMode.h"
#include "orn2/String.h"

// Pushed by the game's puzzle chrome when the player asks for a hint
// (placed at (290, 300)). A tip screen with its own look: it takes every
// key, mouse button and pointer move while it is open (the puzzle below
// shows no hover looks) and closes on its OK button. Main thread only.
class PuzzleHint : public TipMode {
public:
    // The text is the string-table entry "HINT_PUZZLE_" + hint id (the key
    // itself when the tables lack it); the picture is named after the id
    // (see pictureNameFor). (x, y) is the pop-up's centre.
    PuzzleHint(const char* pszHintId, int x, int y);
    ~PuzzleHint() override;

    // The hint picture's resource name for a hint id: the id and "_hint",
    // every "::" and "%" turned into "_", in lower case.
    static Orn::String pictureNameFor(const char* pszHintId);

    // The frame "ui_hint_bg" centred on the pop-up's centre, the ornament,
    // the picture (when the application has it), the text fitted into
    // 270 x 144, the opening bounce; then, not bouncing, the OK button
    // fading in, the shade and the fading-in mask "mask_dialogs_puzzle".
    void onEnter() override;
    // Taken: the puzzle below sees no pointer moves.
    bool onMouseMove(int x, int y) override;

    const Orn::String& getPictureName() const { return m_sPicture; }

protected:
    // The hint always has its OK button, whatever its record says: it
    // closes only there.
    bool closesOnInput() const override { return false; }

private:
    Orn::String m_sPicture;
};
