// The suspects stage as the program tests find it on the screen.
#pragma once

#include "GameHarness.h"

// The cork board right of the grid.
inline bool boardShows(const WindowReadBack& p) { return near(p.at(760, 300), 176, 132, 84, 30); }
