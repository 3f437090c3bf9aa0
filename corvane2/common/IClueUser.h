// What a case screen offers the HUD's hint pipe: one clue on request. The
// HUD (UIManager) asks its owner through this interface before it spends a
// hint of the player's.
#pragma once

// Implemented by the screens that own a HUD and give clues (the play
// screens). A screen without clues answers false, and no hint is spent.
class IClueUser {
public:
    virtual ~IClueUser() {}

    // Gives the player one clue now (a hint effect on something to find, a
    // sorting hint ...); true when a clue was given.
    virtual bool showClue() = 0;
};
