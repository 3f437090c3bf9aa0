// What the speech pop-up asks of the case's suspect bar: to move to the
// pop-up and back, to keep out of its bounce, and to open and close.
#pragma once

class GameMode;
class Sprite;

// The bar belongs to its case; the pop-up only borrows it while it is open.
// The case's SuspectBar is the one there is; the interface keeps the pop-up
// free of the case's screens. Main thread only.
class ISuspectBar {
public:
    virtual ~ISuspectBar() {}

    // The bar's sprites and controls move to the screen, which shows and
    // feeds it from then on.
    virtual void attach(GameMode* pScreen) = 0;
    // Whether the sprite is one of the bar's.
    virtual bool ownsSprite(const Sprite* pSprite) const = 0;
    // Opens a closed bar, closes an open one.
    virtual void toggle() = 0;
    // Slides an open bar shut; nothing otherwise.
    virtual void hideIfShown() = 0;
};
