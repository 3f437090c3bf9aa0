// What the game's puzzles ask of the game's chrome (the customiser every
// puzzle of the game runs in): its HUD, the status line, the hint effect,
// the highlight sparkles and whether the start click picture still waits.
#pragma once

#include "corvane2/hud/UIManager.h"

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"

class Sprite;

// CVPuzzleModeCustomizer is the one there is; the puzzles reach it through
// its customiser pointer cast to this, which keeps them below the chrome.
// Main thread only.
class IPuzzleChrome {
public:
    // Presentation states: a start click picture waits, the puzzle runs,
    // the end click picture waits, finished.
    enum { STATE_START_PICTURE = 0, STATE_PLAYING = 1, STATE_END_PICTURE = 2, STATE_FINISHED = 3 };

    virtual ~IPuzzleChrome() {}

    // Null before showTip or without a current player.
    virtual Orn::SmartPtr<UIManager> getUIManager() const = 0;
    // The HUD's status line (nothing without a HUD).
    virtual void setStatusText(const char* pszText) = 0;
    // The HUD's hint effect at the point (nothing without a HUD).
    virtual void showHintEffect(const Point& p) = 0;
    // Five sparkles 10 pixels apart on a line through the centre of the
    // sprite plus each offset; updated every frame until cleared.
    virtual void addHighlightEmitters(Orn::SmartPtr<Sprite> pSprite, const Orn::List<Point>& lOffsets) = 0;
    virtual void clearHighlightEmitters() = 0;
    virtual int getPresentationState() const = 0;
};
