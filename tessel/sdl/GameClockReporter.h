// Publishes the game's clock on its window, for the tests that drive the
// real program: they wait for the game's own time rather than the wall
// clock's, so that a slow machine gets as much of the game as a fast one.
// Off unless the command line asks for it.
#pragma once

class GameApp;

// Main thread only; the SDL platform calls report once a frame.
class GameClockReporter {
public:
    // The command-line option that switches the reporting on.
    static constexpr const char* kOption = "--report-game-time";
    // The property of the game's top-level X11 window that holds the clock:
    // one 32-bit CARDINAL, the whole milliseconds of the application's game
    // time (GameApp::getGameTime).
    static constexpr const char* kProperty = "_CASEWICK_GAME_TIME";

    // Publishes the application's game time when its arguments hold the
    // option (read at the first call); nothing while there is no X11 window
    // (before the first video mode, off X11, or drawing inside a foreign
    // parent window). Written every frame, changed or not: a new video mode
    // opens a new window, which may even get the old one's id.
    void report(GameApp* pApp);

private:
    // Whether the option was given: unknown (0) until the first call, then
    // on (1) or off (-1).
    int m_nState = 0;
    // The property's atom (the X server's, the same on every connection); 0
    // until asked for.
    unsigned long m_nAtom = 0;
};
