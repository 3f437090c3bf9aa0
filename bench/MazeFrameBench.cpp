// One frame of the maze puzzle with the demo data (the street plan, the
// carriage, 1496 fog blobs drifting and clearing round the carriage, the
// start and home, the menu bar and the puzzle buttons), drawn through the
// Direct3D 8 driver and our OpenGL stand-in, against the hand-written
// OpenGL frame of the same visible quads (HandWrittenFrame.h). Needs an X
// display (run it with tests/run-on-xvfb.sh). Prints both frame times and
// "ratio: N", ours / the hand-written frame (goal: at most 1.3, and our
// frame under 16 ms).
#include "HandWrittenFrame.h"
#include "TempFolder.h"

#include "corvane2/puzzles/PuzzleMaze.h"
#include "corvane2/shell/CVCreateProfileDialog.h"
#include "corvane2/shell/CVSMM.h"
#include "corvane2/shell/CorvaneApp.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The game with the demo maze on top of a plain screen, and the
// hand-written frame of the same sprites.
class Maze {
public:
    static Maze& get()
    {
        static Maze* s_pMaze = new Maze();
        return *s_pMaze;
    }

    Maze() : m_cwd(CORVANE2_DATA_DIR)
    {
        setConfigFilePath(m_folder.file("corvane2.dat").c_str());
        openLog(m_folder.file("corvane2.log").c_str());
        disableLogging();
        m_pApp = new CorvaneApp();
        Orn::List<Orn::String> lArgs;
        lArgs.append("--windowed");
        m_pApp->setArgs(lArgs);
        m_pApp->onStartup();
        // Past the splash screen; a player for the first run's card.
        m_pApp->getTopMode()->endMode();
        frame();
        if (dynamic_cast<CVCreateProfileDialog*>(m_pApp->getTopMode())) {
            g_pPM->createProfile("Bench");
            m_pApp->getTopMode()->endMode();
            frame();
        }
        // An opaque screen under the puzzle, so that only the maze is drawn.
        GameMode* pOwner = new GameMode();
        m_pApp->pushMode(pOwner);
        m_pPuzzles.reset(new CVSMM(pOwner));
        m_pMaze = dynamic_cast<PuzzleMaze*>(
            m_pPuzzles->startMode("maze", "bench", Orn::List<Orn::String>(Orn::String("c16_s02_maze.txt"))));
        // The puzzle's tip, shown on its first start, closed.
        for (int i = 0; i < 3 && m_pMaze && m_pApp->getTopMode() != m_pMaze; ++i) {
            m_pApp->getTopMode()->endMode();
            frame();
        }
        if (!m_pMaze || m_pApp->getTopMode() != m_pMaze) {
            std::fprintf(stderr, "MazeFrameBench: the maze is not on top\n");
            std::exit(1);
        }
        // The fog some seconds on.
        for (int i = 0; i < 300; ++i)
            m_pMaze->update(1.0f / 60.0f);
        m_pApp->setMousePosition(700, 150);
        frame();
        frame();
        m_pFloor.reset(new HandWrittenFrame(m_pApp));
        m_pFloor->collect(m_pMaze->getSprites());
    }

    void frame()
    {
        int nPrevious = m_pApp->getTicks(), nNext = nPrevious;
        m_pApp->frame(&nPrevious, &nNext, false);
    }

    // The fog drifts between the frames, untimed; the hand-written frame
    // takes the blobs that are drawn now.
    void animate()
    {
        m_pMaze->update(1.0f / 60.0f);
        m_pFloor->collect(m_pMaze->getSprites());
    }

    void drawOurs()
    {
        m_pApp->getVideoDriver()->drawFrame();
        glFinish();
    }

    void drawHandWritten() { m_pFloor->draw(); }
    size_t quadCount() const { return m_pFloor->quadCount(); }
    int visibleFog() const
    {
        int n = 0;
        for (const Orn::SmartPtr<Sprite>& pBlob : m_pMaze->getFog())
            n += pBlob->isVisible() ? 1 : 0;
        return n;
    }

    TempFolder m_folder;
    WorkingFolder m_cwd;
    CorvaneApp* m_pApp = nullptr;
    std::unique_ptr<CVSMM> m_pPuzzles;
    PuzzleMaze* m_pMaze = nullptr;
    // Made once the window is open.
    std::unique_ptr<HandWrittenFrame> m_pFloor;
};

void BM_MazeFrameThroughDriver(benchmark::State& state)
{
    Maze& maze = Maze::get();
    const long nDraws = D3D8GetGLDrawCount();
    for (auto _ : state) {
        state.PauseTiming();
        maze.animate();
        state.ResumeTiming();
        maze.drawOurs();
    }
    state.counters["GL draws/frame"] =
        benchmark::Counter(static_cast<double>(D3D8GetGLDrawCount() - nDraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MazeFrameThroughDriver)->Unit(benchmark::kMillisecond);

void BM_MazeFrameHandWrittenGL(benchmark::State& state)
{
    Maze& maze = Maze::get();
    for (auto _ : state) {
        state.PauseTiming();
        maze.animate();
        state.ResumeTiming();
        maze.drawHandWritten();
    }
    state.counters["quads/frame"] = static_cast<double>(maze.quadCount());
}
BENCHMARK(BM_MazeFrameHandWrittenGL)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "MazeFrameBench needs an X display: run it with tests/run-on-xvfb.sh\n");
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Taking turns, so load from other processes hits both alike; medians.
    Maze& maze = Maze::get();
    typedef std::chrono::steady_clock Clock;
    std::vector<double> ours, gl;
    for (int i = 0; i < 200; ++i) {
        maze.animate();
        Clock::time_point t0 = Clock::now();
        maze.drawOurs();
        ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        maze.drawHandWritten();
        gl.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double fOurs = median(ours), fGL = median(gl);
    std::printf("maze frame through the driver: %.3f ms (%d of 1496 fog blobs drawn; goal under 16 ms)\n", fOurs,
        maze.visibleFog());
    std::printf("hand-written OpenGL frame of the same %zu quads: %.3f ms\n", maze.quadCount(), fGL);
    std::printf("ratio: %.3f (driver / hand-written, medians of 200 interleaved frames; goal <= 1.3)\n", fOurs / fGL);
    return 0;
}
