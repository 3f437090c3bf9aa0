// The multi-jigsaw: its row laid out from the seed the layer removal left in
// the player's profile (the same places and angles as the layer removal's),
// turns kept only for turnable pieces, a piece played into place, and a
// script without pieces.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/picturepuzzles/MultiPuzzleJigsaw.h"
#include "corvane2/picturepuzzles/PzRemoveLayers.h"
#include "corvane2/player/CorvaneProfile.h"
#include "orn2/Resource.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The layer removal's script and pictures: two pieces, each under a cover,
// collected on the middle line of 0 400 400 500 (offset 100, 100).
const char* const kLayers = "Background mj_bg\nOffset 100 100\nCursor mj_brush\n"
                            "PieceFormat mj_piece_%d\nCoverFormat mj_cover_%d_%d\nFoundFormat mj_piece_%d\n"
                            "CollectArea 0 400 400 500\n";
// The jigsaw of the same two pieces, starting on the same line.
const std::string kPieces = "Background mj_bg\nOffset 100 100\nSnapToBackground\nStartArea 0 400 400 500\n"
                            "ItemPiece mj_piece_0\nItemPiece mj_piece_1\n";

class MultiPuzzleJigsawTest : public ::testing::Test {
protected:
    MultiPuzzleJigsawTest()
    {
        g_pProfile = &m_profile;
        m_env.addSolid("mj_bg", 800, 600, Color(60, 70, 90, 255));
        for (const char* pszName : { "mj_piece_0", "mj_piece_1", "mj_cover_0_0", "mj_cover_1_0" })
            m_env.addSolid(pszName, 40, 40, Color(200, 150, 90, 255));
        m_env.addSolid("mj_brush", 10, 10, Color(255, 255, 255, 255));
    }
    ~MultiPuzzleJigsawTest() override { g_pProfile = nullptr; }

    CorvaneProfile m_profile;
    PuzzleEnv m_env;
};

TEST_F(MultiPuzzleJigsawTest, ThePiecesLieWhereTheLayerRemovalSentThemFromTheSeedItStored)
{
    for (int nRound = 0; nRound < 3; ++nRound) {
        m_env.advance(977);
        PzRemoveLayers* pLayers = m_env.start<PzRemoveLayers>("removelayers", kLayers, "layers");
        for (bool bTurnable : { true, false }) {
            MultiPuzzleJigsaw* pJigsaw = m_env.start<MultiPuzzleJigsaw>("multi-jigsaw",
                kPieces + (bTurnable ? "RotatableJigsaw\n" : ""), bTurnable ? "turning" : "upright");
            SCOPED_TRACE(pLayers->getSeed());
            ASSERT_EQ(pJigsaw->getPieces().size(), 2);
            for (int i = 0; i < 2; ++i) {
                Sprite* pSprite = pJigsaw->getPieces()[i]->getSprite().get();
                EXPECT_EQ(pSprite->getPosition(), pLayers->getTargets()[i]);
                EXPECT_EQ(pJigsaw->getStartAngles()[i], pLayers->getAngles()[i]);
                EXPECT_EQ(pSprite->getRotation(), bTurnable ? pLayers->getAngles()[i] : 0.0f);
            }
            pJigsaw->endMode();
            m_env.runFor(1);
        }
        pLayers->endMode();
        m_env.runFor(1);
    }
}

TEST_F(MultiPuzzleJigsawTest, OnePieceStartsAtTheRightEdgeAndIsPlayedIntoPlaceWhileNoPiecesIsAnError)
{
    MultiPuzzleJigsaw* pJigsaw = m_env.start<MultiPuzzleJigsaw>("multi-jigsaw",
        "Background mj_bg\nOffset 100 100\nSnapToBackground\nStartArea 0 400 400 500\nItemPiece mj_piece_0\n");
    Sprite* pSprite = pJigsaw->getPieces()[0]->getSprite().get();
    EXPECT_EQ(pSprite->getPosition(), Point(500, 550));
    // Its place: the offset plus its hot spot.
    m_env.drag({ Point(500, 550), Point(300, 300), Point(120, 120) });
    m_env.runFor(1);
    EXPECT_EQ(pJigsaw->getPieces()[0]->m_nState, ItemPiece::STATE_FIXED);
    EXPECT_EQ(pJigsaw->getLastAction(), PuzzleMode::CB_SOLVED);

    EXPECT_EQ(m_env.enterError<MultiPuzzleJigsaw>("multi-jigsaw", "Background mj_bg\nStartArea 0 0 100 100\n"),
        "No 'ItemPiece' line by the end of the script in bad.txt line 2: the jigsaw has no piece to lay");
}

} // namespace

#ifdef CASEWICK_DEMO_DATA
namespace {

// The demo of the demo data: the map pieces start in the tray where the
// dig left them, turned as they landed; each is turned upright by the right
// button and laid on the board, and the demo is solved once.
TEST(DemoMultiPuzzleJigsaw, ThePiecesStartWhereTheDigLeftThemAndArePlayedToTheSolve)
{
    CorvaneProfile profile;
    g_pProfile = &profile;
    {
        PuzzleEnv env;
        env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_1.dat");
        env.advance(12345);
        Orn::SmartPtr<Orn::Resource> pLayersScript = env.app()->getResource("c01_s02_layers.txt");
        PzRemoveLayers* pLayers =
            env.start<PzRemoveLayers>("removelayers", pLayersScript->asString().getBuffer(), "c01_s02_layers");
        const Orn::List<Point> targets = pLayers->getTargets();
        const Orn::List<float> angles = pLayers->getAngles();
        pLayers->endMode();
        env.runFor(1);

        Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c01_s03_multi.txt");
        MultiPuzzleJigsaw* pJigsaw =
            env.start<MultiPuzzleJigsaw>("multi-jigsaw", pScript->asString().getBuffer(), "c01_s03_multi");
        const Orn::List<Orn::SmartPtr<ItemPiece>>& pieces = pJigsaw->getPieces();
        ASSERT_EQ(pieces.size(), 6);
        for (int i = 0; i < 6; ++i) {
            Sprite* pSprite = pieces[i]->getSprite().get();
            EXPECT_EQ(pSprite->getPosition(), targets[i]);
            EXPECT_EQ(pSprite->getRotation(), angles[i]);
        }
        for (int i = 0; i < 6; ++i) {
            Sprite* pSprite = pieces[i]->getSprite().get();
            const int x = static_cast<int>(pSprite->getPosition().x), y = static_cast<int>(pSprite->getPosition().y);
            for (int nTurns = 0; nTurns < 4 && static_cast<int>(pSprite->getRotation()) % 360 != 0; ++nTurns) {
                env.press(x, y, 4);
                env.release(x, y, 4);
                ASSERT_GE(env.runUntil([&] { return pJigsaw->getPuzzleState() == PuzzleJigsaw::STATE_PLAYING; }, 2000),
                    0);
            }
            ASSERT_TRUE(PuzzleJigsaw::isUpright(pieces[i].get())) << "piece " << i;
            const Point now = pSprite->getPosition();
            const Point place(300.0f + 100.0f * static_cast<float>(i % 3), 160.0f + 100.0f * static_cast<float>(i / 3));
            env.drag({ now, (now + place) * 0.5f, place });
            env.runFor(1);
            EXPECT_EQ(pieces[i]->m_nState, ItemPiece::STATE_FIXED) << "piece " << i;
        }
        EXPECT_EQ(pJigsaw->getLastAction(), PuzzleMode::CB_SOLVED);
    }
    g_pProfile = nullptr;
}

} // namespace
#endif
