// One tooltip of a screen: the text shown in a themed box next to the
// pointer while it rests over an area, and how that box is placed.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"

class Sprite;

// Owned by its screen's tooltip list and freed with it; written only
// through the screen's tooltip operations.
struct Tooltip {
    Tooltip();
    // Out of line: the picture's type is complete only there.
    ~Tooltip();
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    // The caption shown.
    Orn::String m_sText;
    // Screen area in which the pointer brings the tooltip up.
    Rect m_area;
    // The picture; one of the screen's sprites, above all the others.
    Orn::SmartPtr<Sprite> m_pSprite;
    // Only enabled tooltips are picked up when the pointer enters them.
    bool m_bEnabled;
    // Shown at m_position instead of next to the pointer.
    bool m_bFixed;
    Point m_position;
    // Button style of the box; empty: the screen's tooltip style.
    Orn::String m_sStyle;
};

// A tooltip is named by its node in its screen's list (constant-time removal).
typedef Orn::ListNode<Tooltip*>* TooltipHandle;

// The position (-1000, -1000): no fixed position, the tooltip follows the
// pointer.
inline Point tooltipFollowsPointer() { return Point(-1000.0f, -1000.0f); }
