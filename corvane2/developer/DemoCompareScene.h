// A compare scene opened outside a case, from the developer page: the demo
// case's suspects and bar come with it.
#pragma once

#include "corvane2/developer/DemoCaseSetup.h"
#include "corvane2/investigation/CompareMode.h"

// Plays "<scene>.hos" like a case step would, for the current player
// (g_pProfile must exist), as DemoEvidenceScene does for an evidence scene:
// the demo case's three suspects and a bar of its own, the demo case's clock
// and hints for a player who has none left. Main thread only.
class DemoCompareScene : public CompareMode {
public:
    explicit DemoCompareScene(const char* pszSceneName);
    // The bar goes before the scene that holds its sprites.
    ~DemoCompareScene() override;

    // The case values, the suspects and the bar, then the scene.
    void onEnter() override;
    // The bar is the scene's own: nothing below takes it over.
    void onClose() override;

private:
    DemoCaseSetup m_demoCase;
};
