// One frame of the demo case's evidence scene with the demo data (the
// lodging at half size, its items, the item list, the HUD, and the
// magnifying glass moving over the picture, rebuilt each frame), drawn
// through the Direct3D 8 driver and our OpenGL stand-in, against the
// hand-written OpenGL frame of the same visible quads (GameFrameBench.h).
// Needs an X display (run it with tests/run-on-xvfb.sh). Prints both frame
// times and "ratio: N", ours / the hand-written frame (goal: at most 1.3).
#include "EvidencePointer.h"
#include "GameFrameBench.h"

#include "hoframework/scenes/core/MagnifyingGlass.h"

#include <cstdio>

namespace {

// The game with the demo evidence scene on top, its tips closed.
class Evidence : public GameFrame {
public:
    Evidence() : GameFrame("EvidenceSceneFrameBench")
    {
        // The glass on, tips off: the scene alone on top.
        m_pScene = pushEvidenceScene(m_pApp);
        if (!m_pScene)
            fail("the main menu has no player");
        if (!closeAbove(m_pScene) || !m_pScene->getMagnifier())
            fail("the evidence scene is not on top");
        step();
        watch(m_pScene);
    }

    void printOurs(double fMs) override
    {
        std::printf("evidence scene frame through the driver: %.3f ms (the glass in %d pieces)\n", fMs,
            m_pScene->getMagnifier()->getPieces().size());
    }

protected:
    void step() override { circlePointer(m_pApp, m_pScene, &m_fAngle); }

private:
    DemoEvidenceScene* m_pScene = nullptr;
    float m_fAngle = 0.0f;
};

} // namespace

int main(int argc, char** argv)
{
    return runFrameBench<Evidence>(argc, argv, "EvidenceSceneFrameBench", "BM_EvidenceFrame");
}
