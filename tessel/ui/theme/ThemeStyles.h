// The records a theme keeps per style: frame styles with their parts and
// decorations, and button styles with their faces, captions and sounds.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Rect.h"

class Image;
class Sample;

// An extra picture placed on a frame part.
struct Decoration {
    Orn::SmartPtr<Image> pImage;
    // Used even when it is larger than the frame.
    bool bIgnoreSize = false;
};

// The parts of a frame, indexed as Theme::FramePart names them. The style
// owns its decorations.
struct FrameStyle {
    // Part numbers (Theme::getFramePartIndex gives them by name).
    enum {
        PartTop = 0,
        PartBottom = 1,
        PartLeft = 2,
        PartRight = 3,
        PartUL = 4,
        PartUR = 5,
        PartLL = 6,
        PartLR = 7,
        PartBack = 16,
        PartCount = 17
    };
    // The parts of one side, first corner to second: corner, side piece
    // next to it, middle, side piece next to the second corner, second
    // corner.
    struct Side {
        bool bIsY;
        int nLCorner;
        int nLSide;
        int nMid;
        int nRSide;
        int nRCorner;
    };
    enum { SideTop = 0, SideBottom = 1, SideLeft = 2, SideRight = 3 };
    // Indexed by SideTop .. SideRight.
    static const Side s_aSides[4];

    FrameStyle();
    virtual ~FrameStyle();
    FrameStyle(const FrameStyle&) = delete;
    FrameStyle& operator=(const FrameStyle&) = delete;

    // Border thickness (top, left, bottom, right).
    Rect rBorder;
    // The current image of each part.
    Orn::SmartPtr<Image> lFramePart[PartCount];
    // The part is laid out at its natural size.
    bool bFrameFixed[PartCount];
    // Every image ever given to the part, in order.
    Orn::List<Orn::SmartPtr<Image>> lFrameVariants[PartCount];
    Orn::List<Decoration*> lDecorations[PartCount];
    // Some part other than "back" was set.
    bool bHasBorderParts;
    // Some part image has an alpha channel.
    bool bHasAlpha;
    // "border_udlr" gave the border; the side images do not.
    bool bCustomBorder;
};

// Faces and captions per button state (0 normal, 1 pushed, 2 highlight,
// 3 disabled) and sounds per event name.
struct ButtonStyle {
    enum { StateCount = 4 };

    ButtonStyle();

    // Caption font per state; empty means the theme font "Theme::Button".
    Orn::String sFont[StateCount];
    Orn::SmartPtr<Image> pImage[StateCount];
    int nTextOffsetX[StateCount];
    int nTextOffsetY[StateCount];
    Color cTextColor[StateCount];
    // cTextColor replaces the font's colour.
    bool bUseTextColor[StateCount];
    // Faces are built at the requested width.
    bool bResize;
    int nCapLeft;
    int nCapRight;
    // Resized widths snap to whole middle tiles.
    bool bTileCenter;
    // Space on each side of the caption of a resized face of natural width.
    int nPadding;
    // Lower-cased event name to its sounds.
    Orn::Hash<Orn::String, Orn::List<Orn::SmartPtr<Sample>>> hSounds;
    Orn::Hash<Orn::String, bool> hHasSound;
};
