// The demo case's statue as the case map starts it, over the map, against
// the evidence scene: one frame of the game's loop of each (the update, and
// the draw through the Direct3D 8 driver and our OpenGL stand-in,
// finished), taking turns in one game with its demo data
// (GameFrameBench.h). The statue is see-through, as every puzzle, so the
// map under it (clouds, boats, river, locations, its bar) is in the frame
// walk; what the driver makes of that is what this measures. The scene has
// the magnifying glass following a pointer that circles over the picture,
// moved between frames (EvidencePointer.h). Needs an X display (run it
// with tests/run-on-xvfb.sh). Prints both frame times with their OpenGL
// draws, then "statue over the map ... ratio: N", statue over the map /
// evidence scene (goal: at most 1.2).
#include "EvidenceOverPuzzle.h"

#include "corvane2/investigation/CaseMap.h"
#include "corvane2/investigation/CaseStep.h"
#include "corvane2/investigation/CaseStepFile.h"
#include "corvane2/player/CaseBook.h"
#include "corvane2/player/CaseList.h"
#include "corvane2/player/CorvaneProfile.h"
#include "platform/d3d8/D3D8GL.h"

#include <cstdio>

namespace {

// The demo case, the one the shelf opens.
const int kCase = 1;

// The game with the demo case's map at its statue, and the evidence scene
// over the statue: the statue's frame is the game's own frame of the statue
// over the map.
class StatueOverMapAndEvidence : public EvidenceOverPuzzle {
public:
    StatueOverMapAndEvidence() : EvidenceOverPuzzle("StatueOverMapFrameBench")
    {
        if (!g_pProfile)
            fail("the main menu has no player");
        g_pProfile->m_bTipsEnabled = false;
        m_cases.load();
        CaseBook* pCase = m_cases.findCase(kCase);
        if (!pCase)
            fail("the case list has no demo case");
        // The case continued at its statue step: the map starts the puzzle
        // as it enters.
        const int nStatueStep = statueStep();
        if (nStatueStep < 0)
            fail("the demo case has no puzzle step");
        g_pProfile->startCase(kCase, pCase->m_nTimeLimit, pCase->m_nHints);
        g_pProfile->m_bCaseInProgress = true;
        g_pProfile->m_nCaseStep = nStatueStep;
        m_pMap = new CaseMap(pCase);
        m_pApp->pushMode(m_pMap);
        frame();
        GameMode* pStatue = m_pMap->getPuzzle();
        if (!pStatue || !closeAbove(pStatue))
            fail("the statue is not on top of the case map");
        if (m_pApp->getMode(1) != m_pMap || !pStatue->hasFlag(GameMode::MF_SEE_THROUGH))
            fail("the statue does not stand see-through on the case map");
        addEvidenceScene();
    }

    // The OpenGL draws of one more frame of the kind.
    long drawsOfFrame(bool bStatue)
    {
        const long nBefore = D3D8GetGLDrawCount();
        frameMs(bStatue);
        return D3D8GetGLDrawCount() - nBefore;
    }

private:
    // The index of the demo case's puzzle step; -1 without one.
    static int statueStep()
    {
        CaseStepFile file;
        file.load(CaseStepFile::fileNameFor(kCase).getBuffer());
        for (int i = 0; i < file.getSteps().size(); ++i) {
            if (file.getSteps()[i]->m_nType == CaseStep::MINIGAME)
                return i;
        }
        return -1;
    }

    CaseList m_cases;
    CaseMap* m_pMap = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    return runFramePairBench<StatueOverMapAndEvidence>(argc, argv, "StatueOverMapFrameBench", "BM_StatueOverMapFrame",
        "BM_EvidenceSceneFrame", 200,
        [](StatueOverMapAndEvidence& screens, double fStatue, double fEvidence, int nFrames) {
            const long nStatueDraws = screens.drawsOfFrame(true);
            const long nEvidenceDraws = screens.drawsOfFrame(false);
            std::printf("evidence scene frame: %.3f ms, %ld OpenGL draws (the glass in %d pieces)\n", fEvidence,
                nEvidenceDraws, screens.glassPieces());
            std::printf("statue over the map: %.3f ms, %ld OpenGL draws a frame; ratio: %.3f (statue over the map / "
                        "evidence scene, medians of %d interleaved frames; goal <= 1.2)\n",
                fStatue, nStatueDraws, fStatue / fEvidence, nFrames);
        });
}
