// Where a tip screen stands and what it shows: its centre, the screen flags
// it adds, the places its help arrows point at with their click areas, and
// its buttons.
#pragma once

#include "orn2/List.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"

// Made by the screen that asks for a tip and owned from then on by the tip
// screen it is handed to (or deleted by the tip manager when the tip is not
// shown).
struct TipData {
    // Screen flags: live, see-through and input-through.
    enum { DEFAULT_MODE_FLAGS = 0x1 | 0x4 | 0x10 };

    TipData()
        : m_nX(0),
          m_nY(0),
          m_nModeFlags(DEFAULT_MODE_FLAGS),
          m_bOkButton(false),
          m_bMirrorAreas(false),
          m_bFixedPosition(false),
          m_bSmallBox(false),
          m_bTutorialQuery(false)
    {
    }

    // The pop-up's centre on the 800 x 600 screen.
    int m_nX;
    int m_nY;
    // Added to the tip screen's own flags.
    int m_nModeFlags;
    // The places help arrows point at, and one click area per arrow.
    Orn::List<Point> m_lArrows;
    Orn::List<Rect> m_lClickAreas;
    bool m_bOkButton;
    // A click area also counts shifted 263 pixels up or down.
    bool m_bMirrorAreas;
    // The help box stands at the centre instead of beside the first arrow.
    bool m_bFixedPosition;
    bool m_bSmallBox;
    // Asks whether tips should go on being shown (yes and no buttons).
    bool m_bTutorialQuery;
};
