// LATER(The compare scene, the case map, the statue arms puzzle, and the demo case played end to end)
// The screen a scene step of the case map shows until the compare scene and
// the suspects stage exist: a play screen that names the scene and ends it
// on a click.
#pragma once

#include "corvane2/investigation/PlayMode.h"

#include "orn2/String.h"

// Made by the case map with the step's kind and scene name and the case's
// title. It wears the case screens' HUD and runs the case clock (in timed
// play the out-of-time dialog ends it); a click on the picture scores
// SCENE_SCORE for the case and ends the scene, and the map moves on.
class StandInScene : public PlayMode {
public:
    enum { SCENE_SCORE = 1000 };

    StandInScene(const char* pszKind, const char* pszName, const char* pszTitle);
    ~StandInScene() override;

    void onEnter() override;
    bool onMouseUp(int nButton, int x, int y) override;

    Orn::String getKind() const { return m_sKind; }
    Orn::String getSceneName() const { return m_sName; }

private:
    Orn::String m_sKind;
    Orn::String m_sName;
    bool m_bDone;
};
