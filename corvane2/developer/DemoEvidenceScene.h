// An evidence scene opened outside a case, from the developer's scene menu
// or the developer page: the demo case's suspects and bar come with it.
#pragma once

#include "corvane2/developer/DemoCaseSetup.h"
#include "corvane2/investigation/EvidenceMode.h"

// Plays "<scene>.hos" like a case step would, for the current player
// (g_pProfile must exist): the scene holds the demo case's three suspects
// and its own suspect bar (there is no case map to keep them). A player
// without time left on the case clock gets the demo case's 16 minutes, and
// one without hints its three, so the scene can be played at once; the
// scene's record and score are the player's as in a case. Main thread only.
class DemoEvidenceScene : public EvidenceMode {
public:
    explicit DemoEvidenceScene(const char* pszSceneName);
    // The bar goes before the scene that holds its sprites.
    ~DemoEvidenceScene() override;

    // The case values, the suspects and the bar, then the scene.
    void onEnter() override;
    // The bar is the scene's own: nothing below takes it over.
    void onClose() override;

private:
    DemoCaseSetup m_demoCase;
};
