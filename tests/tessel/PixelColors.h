// The plain colours that the engine's tests paint pictures with and expect
// to read back, one definition for the whole suite: clear is the fully
// transparent black pixel, the others are opaque.
#pragma once

#include "tessel/graphics/Color.h"

inline const Color kClear(0, 0, 0, 0);
inline const Color kBlack(0, 0, 0, 255);
inline const Color kWhite(255, 255, 255, 255);
inline const Color kRed(255, 0, 0, 255);
inline const Color kGreen(0, 255, 0, 255);
inline const Color kBlue(0, 0, 255, 255);
