// The initial values of the theme's style records.
#include "tessel/ui/theme/ThemeStyles.h"

#include "orn2/CallTrace.h"
#include "tessel/core/audio/Sample.h"
#include "tessel/graphics/Image.h"

// Top and bottom run along x, and left and right along y; all four share the corners, so a
// corner's width counts along the horizontal sides and its height along the vertical ones.
const FrameStyle::Side FrameStyle::s_aSides[4] = {
    { false, PartUL, 12, PartTop, 13, PartUR },
    { false, PartLL, 14, PartBottom, 15, PartLR },
    { true, PartUL, 8, PartLeft, 9, PartLL },
    { true, PartUR, 10, PartRight, 11, PartLR },
};

// No part starts fixed, so a side is stretched by repeating its middle until a "frame" line says
// "fixed".
FrameStyle::FrameStyle() : bHasBorderParts(false), bHasAlpha(false), bCustomBorder(false)
{
    for (bool& bFixed : bFrameFixed)
        bFixed = false;
}

FrameStyle::~FrameStyle()
{
    ORN_TRACE();
    // The lists hold raw pointers, which the style owns and deletes here.
    for (Orn::List<Decoration*>& lPart : lDecorations) {
        for (Decoration* pDecoration : lPart)
            delete pDecoration;
        lPart.clear();
    }
}

ButtonStyle::ButtonStyle()
    : bResize(false),
      nCapLeft(0),
      nCapRight(0),
      bTileCenter(false),
      nPadding(20),
      hSounds(97),
      hHasSound(97)
{
    ORN_TRACE();
    for (int i = 0; i < StateCount; ++i) {
        // Only state 1, pushed, is offset: its caption is moved by 3 pixels right and 3 down.
        nTextOffsetX[i] = i == 1 ? 3 : 0;
        nTextOffsetY[i] = i == 1 ? 3 : 0;
        cTextColor[i] = Color(255, 255, 255, 255);
        bUseTextColor[i] = false;
    }
    // The two events are preset empty and without sound, so look-ups of them find entries even
    // when the file has no "buttonsound" line.
    hSounds.set("clicked", Orn::List<Orn::SmartPtr<Sample>>());
    hSounds.set("highlighted", Orn::List<Orn::SmartPtr<Sample>>());
    hHasSound.set("clicked", false);
    hHasSound.set("highlighted", false);
}
