// The demo case's statue against its evidence scene: one frame of the
// game's loop of each (the update, and the draw through the Direct3D 8
// driver and our OpenGL stand-in, finished), taking turns in one game with
// its demo data (GameFrameBench.h). The statue is the one the case map
// starts, with its chrome; the scene has the magnifying glass following a
// pointer that circles over the picture, moved between frames
// (EvidencePointer.h). Needs an X display (run it with
// tests/run-on-xvfb.sh). Prints both frame times and "ratio: N", statue /
// evidence scene (goal: at most 1.5).
#include "EvidenceOverPuzzle.h"

#include "corvane2/chrome/CVSMM.h"
#include "hoframework/scenes/screens/SuspendableMode.h"

#include <cstdio>
#include <memory>

namespace {

// The statue on a plain screen, the evidence scene over it.
class StatueAndEvidence : public EvidenceOverPuzzle {
public:
    StatueAndEvidence() : EvidenceOverPuzzle("StatueFrameBench")
    {
        GameMode* pOwner = new GameMode();
        m_pApp->pushMode(pOwner);
        m_pPuzzles.reset(new CVSMM(pOwner));
        m_pStatue =
            m_pPuzzles->startMode("kalistatue", "c01_statue", Orn::List<Orn::String>(Orn::String("c03_s01_arms.txt")));
        // Its tip, when it shows one, closed.
        if (!m_pStatue || !closeAbove(m_pStatue))
            fail("the statue is not on top");
        addEvidenceScene();
    }

private:
    std::unique_ptr<CVSMM> m_pPuzzles;
    GameMode* m_pStatue = nullptr;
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
