// The mark of the play screens (the case screens built on the play-mode
// base): the talk screens over them hand the in-game menu's save on to them.
#pragma once

// A play screen derives from it beside GameMode. A pop-up whose in-game
// menu chose Save (50003) passes the choice to the screen directly below
// it only when that screen carries this mark; over anything else (a
// puzzle, a stand-in screen) the save stays with the menu, which writes
// the profiles itself.
class IPlayMode {
public:
    virtual ~IPlayMode() {}
};
