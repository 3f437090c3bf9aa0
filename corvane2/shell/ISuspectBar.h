// What the speech pop-up asks of the case's suspect bar (built with the play
// screens): to move to the pop-up and back, to keep out of its bounce, and
// to open and close.
#pragma once

#include "orn2/SmartPtr.h"

class GameMode;
class Sprite;

// The bar belongs to its case screen; the pop-up only borrows it while it
// is open. Main thread only.
class ISuspectBar {
public:
    virtual ~ISuspectBar() {}

    // The bar's sprites and controls move to the screen, which shows and
    // feeds it from then on.
    virtual void attach(GameMode* pScreen) = 0;
    // Whether the sprite is one of the bar's.
    virtual bool ownsSprite(Orn::SmartPtr<Sprite> pSprite) = 0;
    virtual bool isOpen() = 0;
    // Slides the bar shut.
    virtual void collapse() = 0;
    // Opens a closed bar, closes an open one.
    virtual void toggle() = 0;
};
