// One frame of the demo case's evidence scene with the demo data (the
// lodging at half size, its items, the item list, the HUD, and the
// magnifying glass moving over the picture, rebuilt each frame), drawn
// through the Direct3D 8 driver and our OpenGL stand-in, against the
// hand-written OpenGL frame of the same visible quads (GameFrameBench.h).
// Needs an X display (run it with tests/run-on-xvfb.sh). Prints both frame
// times and "ratio: N", ours / the hand-written frame (goal: at most 1.3).
#include "GameFrameBench.h"

#include "corvane2/developer/DemoEvidenceScene.h"
#include "corvane2/player/CorvaneProfile.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"

#include <cmath>
#include <cstdio>

namespace {

// The game with the demo evidence scene on top, its tips closed.
class Evidence : public GameFrame {
public:
    Evidence() : GameFrame("EvidenceSceneFrameBench")
    {
        // The glass on, tips off: the scene alone on top.
        if (!g_pProfile)
            fail("the main menu has no player");
        g_pProfile->m_bMagnifierShown = true;
        g_pProfile->m_bTipsEnabled = false;
        m_pScene = new DemoEvidenceScene("c01_s01");
        m_pApp->pushMode(m_pScene);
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
    // The pointer circles over the picture; the glass follows it and is
    // rebuilt.
    void step() override
    {
        m_fAngle += 0.05f;
        const int x = 460 + static_cast<int>(180.0f * std::cos(m_fAngle));
        const int y = 280 + static_cast<int>(150.0f * std::sin(m_fAngle));
        m_pApp->setMousePosition(x, y);
        m_pScene->onMouseMove(x, y);
    }

private:
    DemoEvidenceScene* m_pScene = nullptr;
    float m_fAngle = 0.0f;
};

} // namespace

int main(int argc, char** argv)
{
    return runFrameBench<Evidence>(argc, argv, "EvidenceSceneFrameBench", "BM_EvidenceFrame");
}
