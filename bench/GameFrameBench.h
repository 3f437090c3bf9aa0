// What the game's frame benchmarks share (MainMenuFrameBench,
// MazeFrameBench, EvidenceSceneFrameBench, SkipFillFrameBench,
// StatueFrameBench, StatueOverMapFrameBench): the game with its demo data in
// a window, at its main menu with a player (GameBench); for most, one
// screen on top whose frame is drawn through the Direct3D 8 driver and our
// OpenGL stand-in and, for the floor, as the hand-written OpenGL frame of
// the same visible quads (HandWrittenFrame.h), the two benchmarks of a
// screen and the ratio of their medians over interleaved frames. Needs an
// X display (run it with tests/run-on-xvfb.sh).
#pragma once

#include "BuildPaths.h"
#include "BenchSupport.h"
#include "HandWrittenFrame.h"
#include "TempFolder.h"

#include "corvane2/app/CorvaneApp.h"
#include "corvane2/dialogs/CVCreateProfileDialog.h"
#include "corvane2/menus/MainMenu.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "hoframework/scenes/screens/SplashScreen.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The game with its demo data started in a window, past the splash screen,
// its main menu on top with the bench's player: what every game benchmark
// starts from. Its failures end the program with a message.
class GameBench {
public:
    virtual ~GameBench() = default;

protected:
    // The player is made on the first run's card.
    explicit GameBench(const char* pszProgram) : m_pszProgram(pszProgram), m_cwd(CORVANE2_DATA_DIR)
    {
        setConfigFilePath(m_folder.file("corvane2.dat").c_str());
        openLog(m_folder.file("corvane2.log").c_str());
        disableLogging();
        m_pApp = new CorvaneApp();
        Orn::List<Orn::String> lArgs;
        lArgs.append("--windowed");
        m_pApp->setArgs(lArgs);
        m_pApp->onStartup();
        // The first screen comes behind the splash once the splash's first
        // frame is on screen; then the splash goes.
        for (int i = 0; i < 10 && !dynamic_cast<MainMenu*>(m_pApp->getTopMode())
             && !dynamic_cast<CVCreateProfileDialog*>(m_pApp->getTopMode());
             ++i) {
            if (m_pApp->getModeCount() > 1 && dynamic_cast<SplashScreen*>(m_pApp->getTopMode()))
                m_pApp->getTopMode()->endMode();
            frame();
        }
        if (dynamic_cast<CVCreateProfileDialog*>(m_pApp->getTopMode())) {
            g_pPM->createProfile("Bench");
            m_pApp->getTopMode()->endMode();
            frame();
        }
        m_pMenu = dynamic_cast<MainMenu*>(m_pApp->getTopMode());
        if (!m_pMenu) {
            std::string sStack;
            for (int i = 0; i < m_pApp->getModeCount(); ++i)
                sStack += std::string(" ") + typeid(*m_pApp->getMode(i)).name();
            fail(("the main menu is not on top (the screens:" + sStack + ")").c_str());
        }
    }

    // One frame of the game's main loop.
    void frame()
    {
        int nPrevious = m_pApp->getTicks(), nNext = nPrevious;
        m_pApp->frame(&nPrevious, &nNext, false);
    }

    // Ends the screens above pScreen (its tip, say), a frame each, at most
    // three; false when pScreen is not on top then.
    bool closeAbove(GameMode* pScreen)
    {
        for (int i = 0; i < 3 && m_pApp->getTopMode() != pScreen; ++i) {
            m_pApp->getTopMode()->endMode();
            frame();
        }
        return m_pApp->getTopMode() == pScreen;
    }

    [[noreturn]] void fail(const char* pszWhat) const
    {
        std::fprintf(stderr, "%s: %s\n", m_pszProgram, pszWhat);
        std::exit(1);
    }

    const char* m_pszProgram;
    TempFolder m_folder;
    WorkingFolder m_cwd;
    CorvaneApp* m_pApp = nullptr;
    MainMenu* m_pMenu = nullptr;
};

// A screen of the game to draw: a subclass puts it on top in its
// constructor and hands it to watch().
class GameFrame : public GameBench {
public:
    // The screen's animation between two frames, untimed; the hand-written
    // frame then takes the sprites that are drawn now.
    void animate()
    {
        step();
        m_pFloor->collect(m_pScreen->getSprites());
    }

    void drawOurs()
    {
        m_pApp->getVideoDriver()->drawFrame();
        glFinish();
    }

    void drawHandWritten() { m_pFloor->draw(); }
    // Of the last hand-written frame, its present quad included.
    size_t quadCount() const { return m_pFloor->quadCount(); }

    // The first line of the report: this frame through the driver.
    virtual void printOurs(double fMs) = 0;

protected:
    explicit GameFrame(const char* pszProgram) : GameBench(pszProgram) {}

    // The screen whose sprites the hand-written frame draws, set up and on
    // top: two frames upload its pictures, then the floor takes them (its
    // window is open now).
    void watch(GameMode* pScreen)
    {
        m_pScreen = pScreen;
        frame();
        frame();
        m_pFloor.reset(new HandWrittenFrame(m_pApp));
        m_pFloor->collect(m_pScreen->getSprites());
    }

    // The screen's own animation step, for animate().
    virtual void step() = 0;

private:
    GameMode* m_pScreen = nullptr;
    // Made once the screen is set up.
    std::unique_ptr<HandWrittenFrame> m_pFloor;
};

// The screen of a program, made the first time a benchmark needs it.
template <class Screen> Screen& theScreen()
{
    static Screen* s_pScreen = new Screen();
    return *s_pScreen;
}

// The frame benchmark program of a screen: "<name>ThroughDriver" and
// "<name>HandWrittenGL" (the driver's GL draws and the floor's quads per
// frame as counters), then the report: the screen's line, the floor's and
// "ratio: N", ours / the hand-written frame, of the medians of 200 frames
// taking turns (goal: at most 1.3).
template <class Screen> int runFrameBench(int argc, char** argv, const char* pszProgram, const std::string& sName)
{
    if (!bench::hasDisplay(pszProgram))
        return 1;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::RegisterBenchmark((sName + "ThroughDriver").c_str(), [](benchmark::State& state) {
        Screen& screen = theScreen<Screen>();
        const long nDraws = D3D8GetGLDrawCount();
        for (auto _ : state) {
            state.PauseTiming();
            screen.animate();
            state.ResumeTiming();
            screen.drawOurs();
        }
        state.counters["GL draws/frame"] =
            benchmark::Counter(static_cast<double>(D3D8GetGLDrawCount() - nDraws), benchmark::Counter::kAvgIterations);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((sName + "HandWrittenGL").c_str(), [](benchmark::State& state) {
        Screen& screen = theScreen<Screen>();
        for (auto _ : state) {
            state.PauseTiming();
            screen.animate();
            state.ResumeTiming();
            screen.drawHandWritten();
        }
        state.counters["quads/frame"] = static_cast<double>(screen.quadCount());
    })->Unit(benchmark::kMillisecond);
    if (!bench::runBenchmarks(argc, argv))
        return 1;

    Screen& screen = theScreen<Screen>();
    const int nFrames = bench::rounds(200);
    const std::pair<double, double> medians = interleavedMedians(
        nFrames,
        [&screen] {
            screen.animate();
            return millisecondsOf([&screen] { screen.drawOurs(); });
        },
        [&screen] { return millisecondsOf([&screen] { screen.drawHandWritten(); }); });
    screen.printOurs(medians.first);
    std::printf("hand-written OpenGL frame of the same %zu quads: %.3f ms\n", screen.quadCount(), medians.second);
    std::printf("ratio: %.3f (driver / hand-written, medians of %d interleaved frames; goal <= 1.3)\n",
        medians.first / medians.second, nFrames);
    return 0;
}

// The program of a benchmark of two kinds of frame of one game taking
// turns: Game::frameMs(bool) times one frame of the first kind (true) or
// of the second. The two benchmarks, pszFirst and pszSecond (with the
// driver's GL draws per frame as a counter), then the medians of nFrames
// interleaved frames of each (one in a brief run) handed to
// fnReport(game, first, second, frames), which prints the report.
template <class Game, class Report>
int runFramePairBench(int argc, char** argv, const char* pszProgram, const char* pszFirst, const char* pszSecond,
    int nFrames, Report fnReport)
{
    if (!bench::hasDisplay(pszProgram))
        return 1;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (bool bFirst : { true, false }) {
        benchmark::RegisterBenchmark(bFirst ? pszFirst : pszSecond,
            [bFirst](benchmark::State& state) {
                Game& game = theScreen<Game>();
                const long nDraws = D3D8GetGLDrawCount();
                for (auto _ : state)
                    state.SetIterationTime(game.frameMs(bFirst) / 1000.0);
                state.counters["GL draws/frame"] = benchmark::Counter(
                    static_cast<double>(D3D8GetGLDrawCount() - nDraws), benchmark::Counter::kAvgIterations);
            })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    if (!bench::runBenchmarks(argc, argv))
        return 1;

    Game& game = theScreen<Game>();
    const int nRounds = bench::rounds(nFrames);
    const std::pair<double, double> medians = interleavedMedians(
        nRounds, [&game] { return game.frameMs(true); }, [&game] { return game.frameMs(false); });
    fnReport(game, medians.first, medians.second, nRounds);
    return 0;
}
