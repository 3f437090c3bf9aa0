// The game's jigsaw demos from the demo data in a real window, drawn by the
// Direct3D 8 driver and read back from the X server, one screenshot each
// after a little play: the station pieces in their pen behind the brick
// wall with a refused turn's mark, the blueprint tiles with one turned, the
// dig with a brush stroke wearing the soil away, and the map pieces in the
// tray where the dig left them.
#include "BuildPaths.h"
#include "DemoWindowSupport.h"

#include "corvane2/picturepuzzles/JigsawSchematic.h"
#include "corvane2/picturepuzzles/MultiPuzzleJigsaw.h"
#include "corvane2/picturepuzzles/PuzzleJigsawCollision.h"
#include "corvane2/picturepuzzles/PzRemoveLayers.h"
#include "fakes/FakeSoundLoaders.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/ResourceFile.h"
#include "tessel/graphics/Sprite.h"

#ifdef CASEWICK_DEMO_DATA

namespace {

class GameJigsawWindow {
public:
    GameJigsawWindow()
    {
        const std::string sFolder = CASEWICK_DEMO_DATA;
        // The recording audio driver knows the demos' tones by name.
        for (const char* pszArchive : { "/case_1.dat", "/case_3.dat", "/case_4.dat" })
            addArchiveSounds(m_samples, sFolder + pszArchive);
        dynamic_cast<FakeAudioDriver*>(m_app.getPlatform()->getAudioDriver())->m_pSampleLoader = &m_samples;
        m_app.start();
        for (const char* pszArchive : { "/common.dat", "/lang_en.dat", "/case_1.dat", "/case_3.dat", "/case_4.dat" })
            m_app.addResourceProvider(new Orn::ResourceFile((sFolder + pszArchive).c_str()), false);
        m_app.loadStringTable("messages.txt");
        m_pBase = new GameMode();
        m_app.pushMode(m_pBase);
    }
    // The puzzle of class P over the demo script, with the plain customiser,
    // on the stack.
    template <class P> P* start(const char* pszWord, const char* pszScript)
    {
        P* pPuzzle = new P(pszWord, Orn::List<Orn::String>(Orn::String(pszScript)));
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
    void click(int x, int y, int nButton = 1)
    {
        m_app.mouseMove(x, y, true);
        m_app.mouseDown(nButton, x, y);
        m_app.mouseUp(nButton, x, y);
        m_app.step();
    }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            m_app.step();
    }

    // Before the application, which uses it until it goes.
    FakeSampleLoader m_samples;
    ScreenTestApp m_app;
    GameMode* m_pBase;
    // The puzzle started last.
    ScreenTestApp::ModeWatch m_puzzle { nullptr, -1 };
};

bool isRed(unsigned long p) { return ((p >> 16) & 0xFF) > 140 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 90; }

} // namespace

TEST(GameJigsawsDemoWindow, EachDemoDrawsItsScreen)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    GameJigsawWindow window;
    ScreenTestApp& app = window.m_app;

    // The station: the brick wall drawn over the table; a turn of a piece
    // pushed against the wall is refused with the blinking mark.
    auto* pCollision = window.start<PuzzleJigsawCollision>("jigsawcollision", "c03_s02_collision.txt");
    Sprite* pPiece = pCollision->getPieces()[0]->getSprite().get();
    pPiece->setRotation(0.0f);
    pPiece->setPositionI(315, 200);
    const int nSprites = pCollision->getSprites().size();
    window.click(360, 200, 4);
    EXPECT_EQ(pCollision->getSprites().size(), nSprites + 1) << "the refused turn's mark";
    EXPECT_EQ(pPiece->getRotation(), 0.0f);
    WindowReadBack station = app.readBack("demo-collision-jigsaw.png");
    ASSERT_TRUE(station.ok());
    EXPECT_TRUE(isRed(station.at(378, 100))) << std::hex << station.at(378, 100);
    window.end(pCollision);

    // The blueprint: a click turns the first tile by a quarter.
    auto* pSchematic = window.start<JigsawSchematic>("jigsawschematic", "c04_s01_schematic.txt");
    Sprite* pTile = pSchematic->getPieces()[5]->getSprite().get();
    const float fBefore = pTile->getRotation();
    const Point tile = pTile->getPosition();
    window.click(static_cast<int>(tile.x), static_cast<int>(tile.y));
    window.steps(30);
    EXPECT_EQ(pTile->getRotation(), fBefore + 90.0f);
    WindowReadBack blueprint = app.readBack("demo-schematic-jigsaw.png");
    ASSERT_TRUE(blueprint.ok());
    // The tile's blueprint blue under its middle.
    const unsigned long nBlue = blueprint.at(static_cast<int>(tile.x), static_cast<int>(tile.y));
    EXPECT_GT(nBlue & 0xFF, ((nBlue >> 16) & 0xFF) + 40) << std::hex << nBlue;
    window.end(pSchematic);

    // The dig: a stroke over the first piece's soil, caught mid-way.
    auto* pLayers = window.start<PzRemoveLayers>("removelayers", "c01_s02_layers.txt");
    PzRLPiece* pFirst = pLayers->getPieces()[0];
    const Point middle = pFirst->m_pSprite->getPhysicalBounds().getCenter();
    // Each frame of a stroke brushes where the pointer is.
    app.setMousePosition(static_cast<int>(middle.x), static_cast<int>(middle.y));
    app.mouseMove(static_cast<int>(middle.x), static_cast<int>(middle.y), true);
    app.mouseDown(1, static_cast<int>(middle.x), static_cast<int>(middle.y));
    app.mouseUp(1, static_cast<int>(middle.x), static_cast<int>(middle.y));
    window.steps(8);
    EXPECT_LT(pFirst->m_lCovers.getLast()->getAlpha(), 1.0f);
    WindowReadBack dig = app.readBack("demo-layer-removal.png");
    ASSERT_TRUE(dig.ok());
    window.steps(120);
    window.end(pLayers);

    // The map pieces in the tray, turned as the dig left them.
    auto* pMulti = window.start<MultiPuzzleJigsaw>("multi-jigsaw", "c01_s03_multi.txt");
    window.steps(2);
    WindowReadBack tray = app.readBack("demo-multi-jigsaw.png");
    ASSERT_TRUE(tray.ok());
    for (const Orn::SmartPtr<ItemPiece>& pMapPiece : pMulti->getPieces())
        EXPECT_EQ(pMapPiece->getSprite()->getPosition().y, 470.0f);
    window.end(pMulti);
}

#endif
