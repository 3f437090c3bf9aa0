// The score change that rises from a place on a screen and fades away (a
// found item's points, a time penalty such as "-3:00").
#pragma once

class GameMode;

// The text in the theme font "Corvane::InGameScore", drawn once into its
// own picture (centred on its hot spot) and shown as a particle of the
// screen at (x, y - 25), z-order nZ: it rises 30 pixels a second, lives 2
// seconds and fades out from 0.75 seconds of age. The screen drops it when
// it dies. The text is drawn as it stands (no format).
void showFloatingScore(GameMode* pMode, const char* pszText, int x, int y, int nZ);
