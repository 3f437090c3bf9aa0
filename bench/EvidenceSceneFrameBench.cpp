// One frame of the demo case's evidence scene with the demo data (the
// lodging at half size, its items, the item list, the HUD, and the
// magnifying glass moving over the picture, rebuilt each frame), drawn
// through the Direct3D 8 driver and our OpenGL stand-in, against the
// hand-written OpenGL frame of the same visible quads (HandWrittenFrame.h).
// Needs an X display (run it with tests/run-on-xvfb.sh). Prints both frame
// times and "ratio: N", ours / the hand-written frame (goal: at most 1.3).
#include "HandWrittenFrame.h"
#include "TempFolder.h"

#include "corvane2/shell/CVCreateProfileDialog.h"
#include "corvane2/shell/CorvaneApp.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/DemoEvidenceScene.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The game with the demo evidence scene on top, its tips closed, and the
// hand-written frame of the same sprites.
class Evidence {
public:
    static Evidence& get()
    {
        static Evidence* s_pEvidence = new Evidence();
        return *s_pEvidence;
    }

    Evidence() : m_cwd(CORVANE2_DATA_DIR)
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
        // The scene plays for the bench's player (the menu may not have
        // chosen one yet); the glass on, tips off: the scene alone on top.
        if (!g_pPM)
            g_pPM = &m_players;
        if (!g_pProfile)
            g_pProfile = static_cast<CorvaneProfile*>(g_pPM->createProfile("Bench"));
        g_pProfile->m_bMagnifierShown = true;
        g_pProfile->m_bTipsEnabled = false;
        m_pScene = new DemoEvidenceScene("c01_s01");
        m_pApp->pushMode(m_pScene);
        for (int i = 0; i < 3 && m_pApp->getTopMode() != m_pScene; ++i) {
            m_pApp->getTopMode()->endMode();
            frame();
        }
        if (m_pApp->getTopMode() != m_pScene || !m_pScene->getMagnifier()) {
            std::fprintf(stderr, "EvidenceSceneFrameBench: the evidence scene is not on top\n");
            std::exit(1);
        }
        moveGlass();
        frame();
        frame();
        m_pFloor.reset(new HandWrittenFrame(m_pApp));
        m_pFloor->collect(m_pScene->getSprites());
    }

    void frame()
    {
        int nPrevious = m_pApp->getTicks(), nNext = nPrevious;
        m_pApp->frame(&nPrevious, &nNext, false);
    }

    // The pointer circles over the picture; the glass follows it.
    void moveGlass()
    {
        m_fAngle += 0.05f;
        const int x = 460 + static_cast<int>(180.0f * std::cos(m_fAngle));
        const int y = 280 + static_cast<int>(150.0f * std::sin(m_fAngle));
        m_pApp->setMousePosition(x, y);
        m_pScene->onMouseMove(x, y);
    }

    // Untimed between the frames: the glass moves and is rebuilt, and the
    // hand-written frame takes the pieces drawn now.
    void animate()
    {
        moveGlass();
        m_pFloor->collect(m_pScene->getSprites());
    }

    void drawOurs()
    {
        m_pApp->getVideoDriver()->drawFrame();
        glFinish();
    }

    void drawHandWritten() { m_pFloor->draw(); }
    size_t quadCount() const { return m_pFloor->quadCount(); }
    int glassPieces() const { return m_pScene->getMagnifier()->getPieces().size(); }

    TempFolder m_folder;
    WorkingFolder m_cwd;
    // The bench's own players when the game has not made its manager.
    CorvaneProfileManager m_players;
    CorvaneApp* m_pApp = nullptr;
    DemoEvidenceScene* m_pScene = nullptr;
    float m_fAngle = 0.0f;
    // Made once the window is open.
    std::unique_ptr<HandWrittenFrame> m_pFloor;
};

void BM_EvidenceFrameThroughDriver(benchmark::State& state)
{
    Evidence& scene = Evidence::get();
    const long nDraws = D3D8GetGLDrawCount();
    for (auto _ : state) {
        state.PauseTiming();
        scene.animate();
        state.ResumeTiming();
        scene.drawOurs();
    }
    state.counters["GL draws/frame"] =
        benchmark::Counter(static_cast<double>(D3D8GetGLDrawCount() - nDraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EvidenceFrameThroughDriver)->Unit(benchmark::kMillisecond);

void BM_EvidenceFrameHandWrittenGL(benchmark::State& state)
{
    Evidence& scene = Evidence::get();
    for (auto _ : state) {
        state.PauseTiming();
        scene.animate();
        state.ResumeTiming();
        scene.drawHandWritten();
    }
    state.counters["quads/frame"] = static_cast<double>(scene.quadCount());
}
BENCHMARK(BM_EvidenceFrameHandWrittenGL)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "EvidenceSceneFrameBench needs an X display: run it with tests/run-on-xvfb.sh\n");
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Taking turns, so load from other processes hits both alike; medians.
    Evidence& scene = Evidence::get();
    typedef std::chrono::steady_clock Clock;
    std::vector<double> ours, gl;
    for (int i = 0; i < 200; ++i) {
        scene.animate();
        Clock::time_point t0 = Clock::now();
        scene.drawOurs();
        ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        scene.drawHandWritten();
        gl.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double fOurs = median(ours), fGL = median(gl);
    std::printf("evidence scene frame through the driver: %.3f ms (the glass in %d pieces)\n", fOurs,
        scene.glassPieces());
    std::printf("hand-written OpenGL frame of the same %zu quads: %.3f ms\n", scene.quadCount(), fGL);
    std::printf("ratio: %.3f (driver / hand-written, medians of 200 interleaved frames; goal <= 1.3)\n", fOurs / fGL);
    return 0;
}
