// The outline puzzle with a solved animation: the last traced outline does
// not solve the puzzle at once but starts an animation over the board, and
// the solve is reported when that animation has played.
#pragma once

#include "hoframework/puzzles/PuzzleOutline.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class AnimSprite;

// Script words, tracing, sounds, hints and skipping are the outline
// puzzle's. When the last outline is finished the sound
// "sfx_puzzle_correct_match" plays and the animation
// "c06_outline_solved.anim" appears at the puzzle offset; one second later
// it plays through once (also when its sequence is marked to loop), and
// then the puzzle posts its solve. Presses are swallowed from the last
// outline on, so nothing cuts the ending short. Main thread only.
class PuzzleOutlineAnim : public PuzzleOutline {
public:
    enum { SOLVED_ANIM_Z_ORDER = 13 };

    // pszName is the engine word; the first argument names the script,
    // read when the screen is entered.
    PuzzleOutlineAnim(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleOutlineAnim() override;

    // Starts the solved animation in place of the immediate solve.
    void onOutlineComplete() override;
    // Swallowed while the solved animation waits or plays; else the outline
    // puzzle's.
    bool onMouseDown(int nButton, int x, int y) override;

    Orn::SmartPtr<AnimSprite> getSolvedAnim() const;
    bool isAnimPlaying() const { return m_bAnimPlaying; }

private:
    // Made when the last outline is finished; kept for the puzzle's life.
    Orn::SmartPtr<AnimSprite> m_pSolvedAnim;
    // Set when the solved animation starts; never cleared.
    bool m_bAnimPlaying;
};
