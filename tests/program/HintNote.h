// The hint as the program tests find it: the chrome's Hint button, the
// hint's note and the note's OK button.
#pragma once

#include "GameHarness.h"

constexpr int kHintX = 185, kHintY = 567;
// The hint's dark green note, left of its text.
inline bool hintShows(const WindowReadBack& p) { return near(p.at(128, 300), 40, 62, 52, 20); }
// Its OK button under the note.
constexpr int kHintOkX = 290, kHintOkY = 448;
