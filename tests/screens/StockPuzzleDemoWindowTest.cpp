// The stock puzzles' demos from the demo data in a real window, drawn by the
// Direct3D 8 driver and read back from the X server, one screenshot each
// after a little play: the tune's first pad lit, a difference marked, the
// sun traced and revealed, a thing found in the study.
#include "BuildPaths.h"
#include "DemoWindowSupport.h"

#include "fakes/FakeSoundLoaders.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/puzzles/PuzzleSimon.h"
#include "hoframework/puzzles/PzHoCore.h"
#include "hoframework/scenes/core/HOItem.h"
#include "hoframework/puzzles/StockPuzzles.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "orn2/ResourceFile.h"

#include <cmath>

#ifdef CASEWICK_DEMO_DATA

namespace {

class DemoWindow {
public:
    DemoWindow()
    {
        const std::string sFolder = CASEWICK_DEMO_DATA;
        // The recording audio driver knows the demo's tones by name.
        addArchiveSounds(m_samples, sFolder + "/audio.dat");
        dynamic_cast<FakeAudioDriver*>(m_app.getPlatform()->getAudioDriver())->m_pSampleLoader = &m_samples;
        m_app.start();
        for (const char* pszArchive : { "/common.dat", "/audio.dat", "/lang_en.dat" })
            m_app.addResourceProvider(new Orn::ResourceFile((sFolder + pszArchive).c_str()), false);
        m_app.loadStringTable("messages.txt");
        registerStockPuzzles(m_manager);
        m_pBase = new GameMode();
        m_app.pushMode(m_pBase);
    }
    // The demo by its word, with the plain customiser, on the stack.
    PuzzleMode* start(const char* pszWord, const char* pszScript)
    {
        PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(
            m_manager.createMode(pszWord, "Demo::window", Orn::List<Orn::String>(Orn::String(pszScript))));
        pPuzzle->setCustomizer(new PuzzleModeCustomizer(nullptr, pPuzzle));
        m_app.pushMode(pPuzzle);
        m_puzzle = m_app.watch(pPuzzle);
        m_app.step();
        return pPuzzle;
    }
    // Ended by the test; a puzzle that ended by itself is gone already.
    void end(PuzzleMode* pPuzzle)
    {
        ASSERT_EQ(m_puzzle.pMode, pPuzzle) << "the puzzle started last";
        ASSERT_TRUE(m_app.isOpen(m_puzzle));
        pPuzzle->endMode();
        m_app.step();
        EXPECT_EQ(m_app.getTopMode(), m_pBase);
    }
    void press(int x, int y)
    {
        m_app.mouseMove(x, y, true);
        m_app.mouseDown(1, x, y);
        m_app.step();
    }
    void moveTo(int x, int y)
    {
        m_app.mouseMove(x, y, true);
        m_app.step();
    }
    void release(int x, int y)
    {
        m_app.mouseUp(1, x, y);
        m_app.step();
    }

    // Before the application, which uses it until it goes.
    FakeSampleLoader m_samples;
    ScreenTestApp m_app;
    SuspendableModeManager m_manager;
    GameMode* m_pBase;
    // The puzzle started last.
    ScreenTestApp::ModeWatch m_puzzle { nullptr, -1 };
};

} // namespace

TEST(StockPuzzleDemoWindow, EachDemoDrawsItsScreen)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    DemoWindow window;
    ScreenTestApp& app = window.m_app;

    // The tune: the first pad of the first round lights up.
    PuzzleSimon* pSimon = dynamic_cast<PuzzleSimon*>(window.start("Simon", "simon_demo.txt"));
    ASSERT_TRUE(pSimon);
    ASSERT_TRUE(app.stepUntil([&] { return pSimon->getKeys()[0]->nState == Key::STATE_DOWN; }));
    WindowReadBack simon = app.readBack("demo-simon.png");
    ASSERT_TRUE(simon.ok());
    // The lit red pad is brighter than the dim green one.
    unsigned long nRed = simon.at(260, 250), nGreen = simon.at(440, 250);
    EXPECT_GT((nRed >> 16) & 0xFF, 200u) << std::hex << nRed;
    EXPECT_LT((nGreen >> 8) & 0xFF, 140u) << std::hex << nGreen;
    window.end(pSimon);

    // The differences: the vase found in the left picture, marked in both.
    PuzzleMode* pDiff = window.start("Differences", "differences_demo.txt");
    window.press(288, 320);
    window.release(288, 320);
    for (int i = 0; i < 60; ++i)
        app.step();
    WindowReadBack diff = app.readBack("demo-differences.png");
    ASSERT_TRUE(diff.ok());
    // The marker's red ring round the vase, 400 pixels apart.
    auto redNear = [&](int cx, int cy) {
        int n = 0;
        for (int y = cy - 30; y <= cy + 30; ++y)
            for (int x = cx - 30; x <= cx + 30; ++x) {
                unsigned long p = diff.at(x, y);
                n += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(redNear(288, 299), 40);
    EXPECT_GT(redNear(688, 299), 40);
    window.end(pDiff);

    // The outline: the sun traced round; its picture fades in.
    PuzzleMode* pOutline = window.start("Outline", "outline_demo.txt");
    auto at = [](double a) {
        return std::make_pair(static_cast<int>(std::lround(250 + 115 * std::cos(a))),
            static_cast<int>(std::lround(330 + 115 * std::sin(a))));
    };
    std::pair<int, int> first = at(M_PI / 3);
    window.press(first.first, first.second);
    for (int i = 1; i <= 120; ++i) {
        std::pair<int, int> p = at(M_PI / 3 + 2 * M_PI * i / 120);
        window.moveTo(p.first, p.second);
    }
    window.release(first.first, first.second);
    for (int i = 0; i < 90; ++i)
        app.step();
    WindowReadBack outline = app.readBack("demo-outline.png");
    ASSERT_TRUE(outline.ok());
    // The sun's yellow face where the circle was traced.
    unsigned long nSun = outline.at(250, 300);
    EXPECT_GT((nSun >> 16) & 0xFF, 200u) << std::hex << nSun;
    EXPECT_GT((nSun >> 8) & 0xFF, 150u) << std::hex << nSun;
    window.end(pOutline);

    // The study: the cup found grows and fades away.
    PzHoCore* pStudy = dynamic_cast<PzHoCore*>(window.start("HiddenObjects", "hidden_objects_demo.hos"));
    ASSERT_TRUE(pStudy);
    window.press(205, 302);
    window.release(205, 302);
    Orn::SmartPtr<HOItem> pCup = pStudy->resolveItem("hop_cup")[0];
    EXPECT_EQ(pCup->nState, HOItem::STATE_FOUND);
    for (int i = 0; i < 10; ++i)
        app.step();
    WindowReadBack study = app.readBack("demo-hidden-objects.png");
    ASSERT_TRUE(study.ok());
    // Gone once it has faded.
    for (int i = 0; i < 100; ++i)
        app.step();
    WindowReadBack after = app.readBack("demo-hidden-objects-after.png");
    ASSERT_TRUE(after.ok());
    EXPECT_FALSE(nearColour(after.at(200, 300), Color(205, 195, 175, 255), 30)) << std::hex << after.at(200, 300);
    EXPECT_TRUE(nearColour(study.at(200, 300), Color(205, 195, 175, 255), 30)) << std::hex << study.at(200, 300);
    window.end(pStudy);
}

#endif
