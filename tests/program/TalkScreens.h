// The game's talk screens as the program tests find them: the speech
// window (a conversation, a speech over a scene or a stage) and the
// cut-scene's dialogue bar.
#pragma once

#include "GameHarness.h"

// The speech window's paper frame left of its first row (of the first
// portrait in a conversation).
inline bool speechShows(const WindowReadBack& p) { return near(p.at(178, 300), 70, 42, 22, 30); }

// The cut-scene's walnut dialogue bar right of the line's field, and its
// brass top edge.
inline bool cutsceneShows(const WindowReadBack& p)
{
    return near(p.at(700, 500), 70, 43, 25, 25) && near(p.at(400, 471), 196, 156, 72, 30);
}
