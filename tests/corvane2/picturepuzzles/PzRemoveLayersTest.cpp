// The layer removal through real frames and a synthetic mouse: pieces
// numbered from 1 under their covers, brush strokes that take opacity off
// the top cover in proportion to the overlap, pieces revealed and flown to
// the collect area, the count, the solve once after the last flight, the
// seed left in the player's profile, and its script errors.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/picturepuzzles/PzRemoveLayers.h"
#include "corvane2/player/CorvaneProfile.h"
#include "orn2/Resource.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Two pieces at the offset (100, 100): piece 1 (screen 100..200 x
// 100..200) under covers 0 and 1, piece 2 (300..400 x 100..200) under
// cover 1 alone; found looks 60 pixels square. The collect places lie on
// y = 550.
const char* const kLayersScript = "Background rl_bg\n"
                                  "Offset 100 100\n"
                                  "Cursor rl_brush.anim\n"
                                  "PieceFormat rl_piece_%d\n"
                                  "CoverFormat rl_cover_%d_%d\n"
                                  "FoundFormat rl_found_%d\n"
                                  "CollectArea 400 500 0 400\n"
                                  "BrushRadius 60\n"
                                  "SfxBrushing rl_brushing\nSfxPieceRevealed rl_revealed\nSfxEndFlying rl_arrived\n"
                                  "TimeToEnd 0.5\n";

// Adds the pictures and sounds of the layer removal to a harness.
inline void addLayerPictures(PuzzleEnv& env)
{
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addSolid("rl_bg", 800, 600, Color(70, 90, 70, 255));
    auto placed = [&env](const std::string& sName, int nSize, int x, Color color) {
        env.addSolid(sName, nSize, nSize, color);
        env.addText(sName + ".spec", "vcanvas 400 300 " + std::to_string(x) + " 0\n");
    };
    placed("rl_piece_1", 100, 0, Color(220, 60, 60, 255));
    placed("rl_piece_2", 100, 200, Color(60, 60, 220, 255));
    placed("rl_cover_1_0", 100, 0, Color(120, 110, 100, 255));
    placed("rl_cover_1_1", 100, 0, Color(140, 130, 120, 255));
    placed("rl_cover_2_1", 100, 200, Color(140, 130, 120, 255));
    env.addSolid("rl_found_1", 60, 60, Color(250, 200, 60, 255));
    env.addSolid("rl_found_2", 60, 60, Color(250, 200, 60, 255));
    env.addSolid("rl_brush", 20, 20, Color(200, 200, 200, 255));
    // A stroke lasts three frames of a tenth of a second.
    env.addText("rl_brush.anim",
        "load rl_brush\nseq still fps 10\nadd rl_brush\n"
        "seq move_0 fps 10\nadd rl_brush\nadd rl_brush\nadd rl_brush\n"
        "seq move_1 fps 10\nadd rl_brush\nadd rl_brush\nadd rl_brush\ndefault still\n");
    env.addText("rl_strings.txt", "C01S02_PieceCount Found %d of %d\n");
    env.app()->loadStringTable("rl_strings.txt");
    env.addSounds({ "rl_brushing", "rl_revealed", "rl_arrived" });
}

class CountingRemoveLayers : public PzRemoveLayers {
public:
    CountingRemoveLayers(const char* pszName, const Orn::List<Orn::String>& lArgs) : PzRemoveLayers(pszName, lArgs) {}
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolves;
        PzRemoveLayers::onCallback(nId, pData);
    }
    int m_nSolves = 0;
};

class PzRemoveLayersTest : public ::testing::Test {
protected:
    PzRemoveLayersTest()
    {
        g_pProfile = &m_profile;
        addLayerPictures(m_env);
        m_env.advance(4321);
        m_pPuzzle = m_env.start<CountingRemoveLayers>("removelayers", kLayersScript);
    }
    ~PzRemoveLayersTest() override { g_pProfile = nullptr; }

    PzRLPiece* piece(int i) { return m_pPuzzle->getPieces()[i]; }
    // A stroke at the point: the pointer goes there and presses.
    void stroke(int x, int y)
    {
        m_env.press(x, y);
        m_env.release(x, y);
    }
    bool strokeEnds()
    {
        return m_env.runUntil([&] { return !m_pPuzzle->isStrokePlaying(); }, 2000) >= 0;
    }

    CorvaneProfile m_profile;
    PuzzleEnv m_env;
    CountingRemoveLayers* m_pPuzzle = nullptr;
};

TEST_F(PzRemoveLayersTest, PiecesNumberedFromOneAreReadWithTheirCoversAndTheSeedGoesToTheProfile)
{
    ASSERT_EQ(m_pPuzzle->getPieces().size(), 2);
    EXPECT_EQ(imageOf(piece(0)->m_pSprite), "rl_piece_1");
    EXPECT_EQ(piece(0)->m_lCovers.size(), 2);
    EXPECT_EQ(imageOf(piece(0)->m_lCovers.getLast()), "rl_cover_1_1");
    EXPECT_EQ(piece(1)->m_lCovers.size(), 1);
    EXPECT_EQ(piece(0)->m_lCovers.getLast()->getZOrder(), 13);
    EXPECT_EQ(m_pPuzzle->getStatusText(), Orn::String("Found 0 of 2"));
    // The seed is the clock at the entry.
    EXPECT_GE(m_pPuzzle->getSeed(), 4321u);
    EXPECT_EQ(static_cast<unsigned>(m_profile.m_nPuzzleSeed), m_pPuzzle->getSeed());
    // Two places 200 apart on the collect area's middle line, shuffled.
    const Orn::List<Point>& targets = m_pPuzzle->getTargets();
    ASSERT_EQ(targets.size(), 2);
    EXPECT_TRUE((targets[0] == Point(300, 550) && targets[1] == Point(500, 550))
        || (targets[0] == Point(500, 550) && targets[1] == Point(300, 550)));
}

TEST_F(PzRemoveLayersTest, EachApplicationTakesOpacityOffTheTopCoverInProportionToTheOverlap)
{
    // A press below the brushing area starts no stroke; the brush cursor
    // hides there.
    stroke(150, 590);
    EXPECT_FALSE(m_pPuzzle->isStrokePlaying());
    EXPECT_FALSE(m_pPuzzle->getCursor()->isVisible());
    // A press inside starts one (the pointer had not moved since the
    // press's frame, so nothing is brushed yet).
    m_env.press(150, 150);
    ASSERT_TRUE(m_pPuzzle->isStrokePlaying());
    EXPECT_TRUE(m_pPuzzle->getCursor()->isVisible());
    Orn::SmartPtr<Sprite> pTop = piece(0)->m_lCovers.getLast();
    EXPECT_EQ(pTop->getAlpha(), 1.0f);
    // Each application over the whole cover takes 0.4: the third one takes
    // it away, and the cover below is brushed next.
    m_pPuzzle->onMouseMove(150, 150);
    EXPECT_NEAR(pTop->getAlpha(), 0.6f, 1e-4f);
    m_pPuzzle->onMouseMove(150, 150);
    EXPECT_NEAR(pTop->getAlpha(), 0.2f, 1e-4f);
    EXPECT_EQ(piece(0)->m_lCovers.size(), 2);
    m_pPuzzle->onMouseMove(150, 150);
    ASSERT_EQ(piece(0)->m_lCovers.size(), 1);
    EXPECT_EQ(imageOf(piece(0)->m_lCovers.getLast()), "rl_cover_1_0");
    EXPECT_FALSE(m_pPuzzle->hasSprite(pTop));
    // Half of it under the brush: 0.2.
    m_pPuzzle->onMouseMove(90, 150);
    EXPECT_NEAR(piece(0)->m_lCovers.getLast()->getAlpha(), 0.8f, 1e-4f);
    // A brush beside every cover changes nothing.
    m_pPuzzle->onMouseMove(250, 400);
    EXPECT_NEAR(piece(0)->m_lCovers.getLast()->getAlpha(), 0.8f, 1e-4f);
    EXPECT_EQ(piece(1)->m_lCovers.getLast()->getAlpha(), 1.0f);
}

TEST_F(PzRemoveLayersTest, StrokesRevealEachPieceWhichFliesTurningToItsPlaceAndTheLastArrivalSolvesOnce)
{
    m_env.forgetPlayed();
    stroke(150, 150);
    ASSERT_TRUE(strokeEnds());
    ASSERT_TRUE(piece(0)->m_bRevealed) << "one stroke brushes every frame";
    EXPECT_FALSE(piece(1)->m_bRevealed);
    EXPECT_EQ(imageOf(piece(0)->m_pSprite), "rl_found_1");
    EXPECT_EQ(piece(0)->m_pSprite->getZOrder(), 1012);
    EXPECT_EQ(m_pPuzzle->getStatusText(), Orn::String("Found 1 of 2"));

    stroke(350, 150);
    ASSERT_TRUE(strokeEnds());
    ASSERT_TRUE(piece(1)->m_bRevealed);
    EXPECT_EQ(imageOf(piece(1)->m_pSprite), "rl_found_2");
    EXPECT_EQ(m_pPuzzle->getStatusText(), Orn::String("Found 2 of 2"));
    ASSERT_GE(m_env.runUntil([&] { return m_pPuzzle->m_nSolves > 0; }, 3000), 0);
    EXPECT_TRUE(m_pPuzzle->isDone());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(piece(i)->m_pSprite->getPosition(), m_pPuzzle->getTargets()[i]);
        EXPECT_EQ(piece(i)->m_pSprite->getRotation(), m_pPuzzle->getAngles()[i]);
    }
    std::vector<std::string> played = m_env.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "rl_brushing"), 2);
    EXPECT_EQ(std::count(played.begin(), played.end(), "rl_revealed"), 2);
    EXPECT_EQ(std::count(played.begin(), played.end(), "rl_arrived"), 2);
    // Done: presses are swallowed; the owner hears of the solve once, when
    // the puzzle leaves.
    stroke(150, 150);
    EXPECT_FALSE(m_pPuzzle->isStrokePlaying());
    EXPECT_EQ(m_pPuzzle->m_nSolves, 1);
    EXPECT_FALSE(m_env.app()->isCursorShown()) << "the brush stands for the pointer over the dig";
    ASSERT_GE(m_env.runUntil([&] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 5000), 0);
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_TRUE(m_env.app()->isCursorShown()) << "the pointer is back once the puzzle has left";
}

TEST_F(PzRemoveLayersTest, ScriptErrorsNameTheScriptOrTheLine)
{
    const std::string sBase =
        "Background rl_bg\nCursor rl_brush.anim\nCoverFormat rl_cover_%d_%d\nFoundFormat rl_found_%d\n";
    const struct {
        std::string sScript;
        std::string sMessage;
    } cases[] = {
        { sBase + "PieceFormat rl_none_%d\n", "PieceFormat 'rl_none_%d' in bad.txt line 5" },
        { sBase + "PieceFormat rl_piece_%s\n",
            "PieceFormat 'rl_piece_%s' in bad.txt line 5 must hold exactly 1 number" },
        { sBase + "PieceFormat rl_piece_1\n", "must hold exactly 1 number" },
        { "CoverFormat rl_cover_%d\n", "CoverFormat 'rl_cover_%d' in bad.txt line 1 must hold exactly 2 number" },
        { "FoundFormat %n%d\n", "FoundFormat '%n%d'" },
        { "Cursor rl_brush.anim\nPieceFormat rl_piece_%d\n",
            "The layer removal has no Background to brush on by the end of the script in bad.txt line 2" },
        { "Background rl_bg\nPieceFormat rl_piece_%d\n",
            "The layer removal has no Cursor to brush with by the end of the script in bad.txt line 2" },
        { "Background rl_bg\nCursor rl_brush.anim\nCoverFormat rl_nocover_%d_%d\nFoundFormat rl_found_%d\n"
          "PieceFormat rl_piece_%d\n",
            "Piece 'rl_piece_1' of the layer removal has no cover: CoverFormat 'rl_nocover_%d_%d' in bad.txt line 3 "
            "names none" },
        { "CollectArea 0 0 10\n",
            "Script word 'CollectArea' needs at least 4 values (the line has 3) in bad.txt line 1" },
        { "BrushRadius 99999\n", "out of range" },
        // What the cursor line loads, and with a collect area each piece's
        // found picture, fail naming the line.
        { sBase + "PieceFormat rl_piece_%d\nCursor rl_gone\n", "A resource cannot be loaded in bad.txt line 6: " },
        { "Background rl_bg\nCursor rl_brush.anim\nCoverFormat rl_cover_%d_%d\nFoundFormat rl_lost_%d\n"
          "PieceFormat rl_piece_%d\nCollectArea 400 500 0 400\n",
            "Picture 'rl_lost_1' cannot be loaded in bad.txt line 4" },
    };
    for (const auto& c : cases) {
        const std::string sError = m_env.enterError<PzRemoveLayers>("removelayers", c.sScript);
        EXPECT_NE(sError.find(c.sMessage), std::string::npos) << c.sScript << " -> " << sError;
    }
}

} // namespace

#ifdef CASEWICK_DEMO_DATA
namespace {

// The demo of the demo data: the six map pieces brushed out of the soil by
// strokes over each, flown to the tray, and the solve once.
TEST(DemoRemoveLayers, EveryPieceIsBrushedFreeAndTheDemoIsSolvedOnce)
{
    CorvaneProfile profile;
    g_pProfile = &profile;
    {
        PuzzleEnv env;
        env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_1.dat");
        Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c01_s02_layers.txt");
        CountingRemoveLayers* pPuzzle =
            env.start<CountingRemoveLayers>("removelayers", pScript->asString().getBuffer(), "c01_s02_layers");
        ASSERT_EQ(pPuzzle->getPieces().size(), 6);
        for (int i = 0; i < 6; ++i) {
            PzRLPiece* pPiece = pPuzzle->getPieces()[i];
            EXPECT_EQ(pPiece->m_lCovers.size(), 2);
            const Point middle = pPiece->m_pSprite->getPhysicalBounds().getCenter();
            for (int nStroke = 0; nStroke < 20 && !pPiece->m_bRevealed; ++nStroke) {
                env.press(static_cast<int>(middle.x), static_cast<int>(middle.y));
                env.release(static_cast<int>(middle.x), static_cast<int>(middle.y));
                ASSERT_GE(env.runUntil([&] { return !pPuzzle->isStrokePlaying(); }, 2000), 0);
            }
            ASSERT_TRUE(pPiece->m_bRevealed) << "piece " << i;
        }
        ASSERT_GE(env.runUntil([&] { return pPuzzle->m_nSolves > 0; }, 3000), 0);
        EXPECT_EQ(pPuzzle->m_nSolves, 1);
        EXPECT_EQ(static_cast<unsigned>(profile.m_nPuzzleSeed), pPuzzle->getSeed());
    }
    g_pProfile = nullptr;
}

} // namespace
#endif
