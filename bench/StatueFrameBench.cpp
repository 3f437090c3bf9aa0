// The demo case's statue against its evidence scene: one frame of the
// game's loop of each (the update, and the draw through the Direct3D 8
// driver and our OpenGL stand-in, finished), taking turns in one game with
// its demo data (GameFrameBench.h). The statue is the one the case map
// starts, with its chrome; the scene has the magnifying glass following a
// pointer that circles over the picture, moved between frames
// (EvidencePointer.h). Needs an X display (run it with
// tests/run-on-xvfb.sh). Prints both frame times and "ratio: N", statue /
// evidence scene (goal: at most 1.5).
#include "EvidencePointer.h"
#include "GameFrameBench.h"

#include "corvane2/chrome/CVSMM.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "hoframework/scenes/screens/SuspendableMode.h"

#include <cstdio>
#include <memory>

namespace {

const float kFrameSeconds = 1.0f / 60.0f;

// Both screens in one game: the statue on a plain screen, the evidence
// scene over it. While the statue is measured the scene stands aside
// (neither drawn nor updated, see-through and passing the update on), so
// the statue is what the frame draws.
class StatueAndEvidence : public GameBench {
public:
    StatueAndEvidence() : GameBench("StatueFrameBench")
    {
        GameMode* pOwner = new GameMode();
        m_pApp->pushMode(pOwner);
        m_pPuzzles.reset(new CVSMM(pOwner));
        m_pStatue =
            m_pPuzzles->startMode("kalistatue", "c01_statue", Orn::List<Orn::String>(Orn::String("c03_s01_arms.txt")));
        // Its tip, when it shows one, closed.
        if (!m_pStatue || !closeAbove(m_pStatue))
            fail("the statue is not on top");
        settle();
        m_pScene = pushEvidenceScene(m_pApp);
        if (!m_pScene)
            fail("the main menu has no player");
        if (!closeAbove(m_pScene) || !m_pScene->getMagnifier())
            fail("the evidence scene is not on top of the statue");
        m_nSceneFlags = m_pScene->getFlags();
        settle();
        // Every picture of both uploaded.
        for (bool bStatue : { true, false, true, false })
            frameMs(bStatue);
    }

    // One frame of the game's loop showing the statue or the evidence scene
    // (its pointer moved first, untimed); its milliseconds.
    double frameMs(bool bStatue)
    {
        m_pScene->setFlags(bStatue ? GameMode::MF_SEE_THROUGH | GameMode::MF_UPDATE_THROUGH | GameMode::MF_INPUT_THROUGH
                                   : m_nSceneFlags);
        if (!bStatue)
            circlePointer(m_pApp, m_pScene, &m_fAngle);
        return millisecondsOf([this] {
            frame();
            glFinish();
        });
    }

    int glassPieces() const { return m_pScene->getMagnifier()->getPieces().size(); }

private:
    // Two seconds of the game on the top screen, so that its fades are
    // over.
    void settle()
    {
        for (int i = 0; i < 120; ++i)
            m_pApp->update(kFrameSeconds);
        frame();
    }

    std::unique_ptr<CVSMM> m_pPuzzles;
    GameMode* m_pStatue = nullptr;
    DemoEvidenceScene* m_pScene = nullptr;
    int m_nSceneFlags = 0;
    float m_fAngle = 0.0f;
};

} // namespace

int main(int argc, char** argv)
{
    return runFramePairBench<StatueAndEvidence>(argc, argv, "StatueFrameBench", "BM_StatueFrame",
        "BM_EvidenceSceneFrame", 200, [](StatueAndEvidence& screens, double fStatue, double fEvidence, int nFrames) {
            std::printf("statue frame: %.3f ms\n", fStatue);
            std::printf("evidence scene frame: %.3f ms (the glass in %d pieces)\n", fEvidence, screens.glassPieces());
            std::printf("ratio: %.3f (statue / evidence scene, medians of %d interleaved frames; goal <= 1.5)\n",
                fStatue / fEvidence, nFrames);
        });
}
