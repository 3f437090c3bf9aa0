// The hidden-object scenes' tutorial tip as the program tests find it: its
// "Yes" and "No" buttons (No turns tips off from then on), and the evidence
// scene under it and alone.
#pragma once

#include "GameHarness.h"

constexpr int kSceneTipYesX = 420, kSceneTipYesY = 482;
constexpr int kSceneTipNoX = 560, kSceneTipNoY = 482;

// The tip over the evidence scene: its red "No" button.
inline bool evidenceTipShows(const WindowReadBack& p) { return near(p.at(540, 490), 130, 50, 40, 30); }
// The lodging's rug right of the table's middle, where the tip's "No" stood
// (no item lies there in any version): the scene alone.
inline bool evidenceSceneShows(const WindowReadBack& p)
{
    return !evidenceTipShows(p) && near(p.at(541, 483), 74, 96, 140, 30);
}
