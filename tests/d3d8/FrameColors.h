// The colours of the pictures that the themed screen tests frame their
// dialogs and panels with and read back from the window: a frame's four
// corners, its edges and its back, and a button's normal and highlighted
// faces. No two are alike, so a pixel tells which picture it came from.
#pragma once

#include "tessel/graphics/Color.h"

inline const Color kUL(220, 30, 30, 255);
inline const Color kUR(30, 220, 30, 255);
inline const Color kLL(30, 30, 220, 255);
inline const Color kLR(220, 220, 30, 255);
inline const Color kEdge(120, 120, 120, 255);
inline const Color kBack(20, 40, 60, 255);
inline const Color kNormal(0, 0, 140, 255);
inline const Color kHighlight(0, 140, 0, 255);
