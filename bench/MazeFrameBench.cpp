// One frame of the maze puzzle with the demo data (the street plan, the
// carriage, 1496 fog blobs drifting and clearing round the carriage, the
// start and home, the menu bar and the puzzle buttons), drawn through the
// Direct3D 8 driver and our OpenGL stand-in, against the hand-written
// OpenGL frame of the same visible quads (GameFrameBench.h). Needs an X
// display (run it with tests/run-on-xvfb.sh). Prints both frame times and
// "ratio: N", ours / the hand-written frame (goal: at most 1.3, and our
// frame under 16 ms).
#include "GameFrameBench.h"

#include "corvane2/chrome/CVSMM.h"
#include "corvane2/puzzles/PuzzleMaze.h"

#include <cstdio>
#include <memory>

namespace {

// The game with the demo maze on top of a plain screen.
class Maze : public GameFrame {
public:
    Maze() : GameFrame("MazeFrameBench")
    {
        // An opaque screen under the puzzle, so that only the maze is drawn.
        GameMode* pOwner = new GameMode();
        m_pApp->pushMode(pOwner);
        m_pPuzzles.reset(new CVSMM(pOwner));
        m_pMaze = dynamic_cast<PuzzleMaze*>(
            m_pPuzzles->startMode("maze", "bench", Orn::List<Orn::String>(Orn::String("c16_s02_maze.txt"))));
        // The puzzle's tip, shown on its first start, closed.
        if (!m_pMaze || !closeAbove(m_pMaze))
            fail("the maze is not on top");
        // The fog some seconds on.
        for (int i = 0; i < 300; ++i)
            m_pMaze->update(1.0f / 60.0f);
        m_pApp->setMousePosition(700, 150);
        watch(m_pMaze);
    }

    void printOurs(double fMs) override
    {
        int nVisible = 0;
        for (const Orn::SmartPtr<Sprite>& pBlob : m_pMaze->getFog())
            nVisible += pBlob->isVisible() ? 1 : 0;
        std::printf("maze frame through the driver: %.3f ms (%d of 1496 fog blobs drawn; goal under 16 ms)\n", fMs,
            nVisible);
    }

protected:
    // The fog drifts.
    void step() override { m_pMaze->update(1.0f / 60.0f); }

private:
    std::unique_ptr<CVSMM> m_pPuzzles;
    PuzzleMaze* m_pMaze = nullptr;
};

} // namespace

int main(int argc, char** argv) { return runFrameBench<Maze>(argc, argv, "MazeFrameBench", "BM_MazeFrame"); }
