// What the tests of the game's outline puzzles share: a mask holding a
// square ring of four coloured sides, and pointer moves along a straight
// line a few pixels at a time, as a hand tracing a line makes them.
#pragma once

#include "../hoframework/StockPuzzleHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Pixel (x, y) of a mask with a square ring 10 pixels wide whose centre
// line runs round (inset + 15, inset + 15) to (inset + 85, inset + 85):
// its top red, its right side green, its bottom blue, its left yellow.
inline Color squareRingAt(int x, int y, int nInset)
{
    x -= nInset;
    y -= nInset;
    bool bOnRing = x >= 10 && x < 90 && y >= 10 && y < 90 && (x < 20 || x >= 80 || y < 20 || y >= 80);
    if (!bOnRing)
        return Color(0, 0, 0, 0);
    if (y < 20)
        return Color(255, 0, 0, 255);
    if (x >= 80)
        return Color(0, 255, 0, 255);
    if (y >= 80)
        return Color(0, 0, 255, 255);
    return Color(255, 255, 0, 255);
}

// From where the pointer is to the point along the straight line, one move
// a frame, each at most 2 pixels along either axis.
inline void moveInSteps(PuzzleEnv& env, int toX, int toY)
{
    FakePlatform* pPlatform = env.m_env.m_env.m_pPlatform;
    int x0 = pPlatform->m_nMouseX, y0 = pPlatform->m_nMouseY;
    int nSteps = (std::max(std::abs(toX - x0), std::abs(toY - y0)) + 1) / 2;
    for (int i = 1; i <= nSteps; ++i)
        env.move(x0 + static_cast<int>(std::lround((toX - x0) * static_cast<double>(i) / nSteps)),
            y0 + static_cast<int>(std::lround((toY - y0) * static_cast<double>(i) / nSteps)));
}
