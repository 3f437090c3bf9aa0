// One animated frame of the game's main menu with the demo data (the street's
// layers, the three fogs in motion, the lamp's additive glow, a couple or a
// carriage passing, the buttons, the player's name and the cursor), drawn
// through the Direct3D 8 driver and our OpenGL stand-in, against the floor
// of FrameBench's kind: a minimal hand-written OpenGL frame of the same quads
// (every picture cut into the same tiles as the driver cuts it, one vertex
// array, only the state the picture needs). Needs an X display (run it with
// tests/run-on-xvfb.sh). Prints both frame times and "ratio: N", ours / the
// hand-written frame (goal: at most 1.3).
#include "HandWrittenFrame.h"
#include "TempFolder.h"

#include "corvane2/shell/CVCreateProfileDialog.h"
#include "corvane2/shell/CorvaneApp.h"
#include "corvane2/shell/MainMenu.h"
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

// The game at its main menu, and the hand-written frame of the same sprites.
class Menu {
public:
    static Menu& get()
    {
        static Menu* s_pMenu = new Menu();
        return *s_pMenu;
    }

    Menu() : m_cwd(CORVANE2_DATA_DIR)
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
        m_pMenu = dynamic_cast<MainMenu*>(m_pApp->getTopMode());
        if (!m_pMenu) {
            std::fprintf(stderr, "MainMenuFrameBench: the main menu is not on top\n");
            std::exit(1);
        }
        // A street event on its way, the fogs moved on.
        m_pMenu->update(6.0f);
        for (int i = 0; i < 120; ++i)
            m_pMenu->update(1.0f / 60.0f);
        m_pApp->setMousePosition(700, 150);
        frame();
        frame();
        m_pFloor.reset(new HandWrittenFrame(m_pApp));
        m_pFloor->collect(m_pMenu->getSprites());
    }

    void frame()
    {
        int nPrevious = m_pApp->getTicks(), nNext = nPrevious;
        m_pApp->frame(&nPrevious, &nNext, false);
    }

    // The menu's animation goes on between the frames, untimed.
    void animate() { m_pMenu->update(1.0f / 60.0f); }

    void drawOurs()
    {
        m_pApp->getVideoDriver()->drawFrame();
        glFinish();
    }

    void drawHandWritten() { m_pFloor->draw(); }
    size_t quadCount() const { return m_pFloor->quadCount(); }

    TempFolder m_folder;
    WorkingFolder m_cwd;
    CorvaneApp* m_pApp = nullptr;
    MainMenu* m_pMenu = nullptr;
    // Made once the window is open.
    std::unique_ptr<HandWrittenFrame> m_pFloor;
};

void BM_MainMenuFrameThroughDriver(benchmark::State& state)
{
    Menu& menu = Menu::get();
    const long nDraws = D3D8GetGLDrawCount();
    for (auto _ : state) {
        state.PauseTiming();
        menu.animate();
        state.ResumeTiming();
        menu.drawOurs();
    }
    state.counters["GL draws/frame"] =
        benchmark::Counter(static_cast<double>(D3D8GetGLDrawCount() - nDraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainMenuFrameThroughDriver)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrameHandWrittenGL(benchmark::State& state)
{
    Menu& menu = Menu::get();
    for (auto _ : state) {
        state.PauseTiming();
        menu.animate();
        state.ResumeTiming();
        menu.drawHandWritten();
    }
    state.counters["quads/frame"] = static_cast<double>(menu.quadCount());
}
BENCHMARK(BM_MainMenuFrameHandWrittenGL)->Unit(benchmark::kMillisecond);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "MainMenuFrameBench needs an X display: run it with tests/run-on-xvfb.sh\n");
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Taking turns, so load from other processes hits both alike; medians.
    Menu& menu = Menu::get();
    typedef std::chrono::steady_clock Clock;
    std::vector<double> ours, gl;
    for (int i = 0; i < 200; ++i) {
        menu.animate();
        Clock::time_point t0 = Clock::now();
        menu.drawOurs();
        ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        t0 = Clock::now();
        menu.drawHandWritten();
        gl.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const double fOurs = median(ours), fGL = median(gl);
    std::printf("main menu frame through the driver: %.3f ms\n", fOurs);
    std::printf("hand-written OpenGL frame of the same %zu quads: %.3f ms\n", menu.quadCount(), fGL);
    std::printf("ratio: %.3f (driver / hand-written, medians of 200 interleaved frames; goal <= 1.3)\n", fOurs / fGL);
    return 0;
}
