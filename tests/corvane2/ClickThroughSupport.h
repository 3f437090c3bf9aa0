// For tests that finish puzzles dressed by the game's click-through endings
// (clock box, letter, playbill, automaton): the picture an ending waits
// for, and a point where that picture is opaque.
#pragma once

#include "corvane2/chrome/CVPMCAutomaton.h"
#include "corvane2/chrome/CVPMCClockBox.h"
#include "corvane2/chrome/CVPMCLetter.h"
#include "corvane2/chrome/CVPMCPlaybill.h"
#include "tessel/graphics/Sprite.h"

// The picture the customiser's ending waits to be clicked on; null for
// another customiser, or while nothing may be clicked.
inline Orn::SmartPtr<Sprite> endingClickTarget(PuzzleModeCustomizer* pCustomizer)
{
    if (CVPMCClockBox* pBox = dynamic_cast<CVPMCClockBox*>(pCustomizer))
        return pBox->getClickTarget();
    if (CVPMCLetter* pLetter = dynamic_cast<CVPMCLetter*>(pCustomizer))
        return pLetter->getClickTarget();
    if (CVPMCPlaybill* pPlaybill = dynamic_cast<CVPMCPlaybill*>(pCustomizer))
        return pPlaybill->getClickTarget();
    if (CVPMCAutomaton* pAutomaton = dynamic_cast<CVPMCAutomaton*>(pCustomizer))
        return pAutomaton->getClickTarget();
    return Orn::SmartPtr<Sprite>();
}

// A whole-pixel point of the screen where the sprite's picture is opaque,
// searched in steps of 3 pixels; false when none is found.
inline bool opaquePointOf(Orn::SmartPtr<Sprite> pSprite, int* px, int* py)
{
    const Rect r = pSprite->getBounds();
    for (int y = r.getTop() + 1; y < r.getBottom(); y += 3)
        for (int x = r.getLeft() + 1; x < r.getRight(); x += 3)
            if (x >= 0 && y >= 0 && x < 800 && y < 600
                && pSprite->hitTestPixel(Point(static_cast<float>(x), static_cast<float>(y)), 0)) {
                *px = x;
                *py = y;
                return true;
            }
    return false;
}
