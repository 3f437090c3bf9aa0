// What a scene opened outside a case takes from the demo case: its suspects,
// a suspect bar of the scene's own, its clock and its hints.
#pragma once

#include "corvane2/hud/Suspect.h"

class PlayMode;

// Held by a scene the developer's menus open without a case map (there is
// nothing else to keep the suspects and the bar). For the current player
// (g_pProfile must exist). Main thread only.
class DemoCaseSetup {
public:
    enum { CASE_SECONDS = 960, CASE_HINTS = 3, SUSPECTS = 3 };

    // The demo case's three suspects.
    DemoCaseSetup();

    // Before the scene's own enter: a player without time left on the case
    // clock gets the demo case's 16 minutes, and one without hints its
    // three, so the scene can be played at once; the scene gets the
    // suspects and a new bar showing them.
    void enter(PlayMode& scene);
    // Deletes the scene's bar (it goes before the scene that holds its
    // sprites, and nothing below takes it over). Safe when there is none.
    static void dropBar(PlayMode& scene);

private:
    Suspect m_aSuspects[SUSPECTS];
};
