// What the benchmarks of a puzzle against the demo case's evidence scene
// share (StatueFrameBench, StatueOverMapFrameBench): both screens in one
// game, the evidence scene pushed over the puzzle. While the puzzle is
// measured the scene stands aside (neither drawn nor updated, see-through
// and passing the update on), so the frame is the game's own frame of the
// puzzle and whatever it stands on; the scene's frames have the magnifying
// glass following a pointer that circles over the picture
// (EvidencePointer.h).
#pragma once

#include "EvidencePointer.h"
#include "GameFrameBench.h"

#include "hoframework/scenes/core/MagnifyingGlass.h"

class EvidenceOverPuzzle : public GameBench {
public:
    // One frame of the game's loop showing the puzzle or the evidence scene
    // (its pointer moved first, untimed); its milliseconds.
    double frameMs(bool bPuzzle)
    {
        m_pScene->setFlags(bPuzzle ? GameMode::MF_SEE_THROUGH | GameMode::MF_UPDATE_THROUGH | GameMode::MF_INPUT_THROUGH
                                   : m_nSceneFlags);
        if (!bPuzzle)
            circlePointer(m_pApp, m_pScene, &m_fAngle);
        return millisecondsOf([this] {
            frame();
            glFinish();
        });
    }

    int glassPieces() const { return m_pScene->getMagnifier()->getPieces().size(); }

protected:
    explicit EvidenceOverPuzzle(const char* pszProgram) : GameBench(pszProgram) {}

    // With the puzzle on top: lets it settle, pushes the scene over it and
    // draws each twice, so that every picture of both is uploaded.
    void addEvidenceScene()
    {
        settle();
        m_pScene = pushEvidenceScene(m_pApp);
        if (!m_pScene)
            fail("the main menu has no player");
        if (!closeAbove(m_pScene) || !m_pScene->getMagnifier())
            fail("the evidence scene is not on top of the puzzle");
        m_nSceneFlags = m_pScene->getFlags();
        settle();
        for (bool bPuzzle : { true, false, true, false })
            frameMs(bPuzzle);
    }

private:
    // Two seconds of the game on the top screen, so that its fades are
    // over.
    void settle()
    {
        for (int i = 0; i < 120; ++i)
            m_pApp->update(1.0f / 60.0f);
        frame();
    }

    DemoEvidenceScene* m_pScene = nullptr;
    int m_nSceneFlags = 0;
    float m_fAngle = 0.0f;
};
