// The collision jigsaw through real frames and a synthetic mouse: slow and
// fast drags against a thin wall, a piece steered round it to its place and
// the solve, turns refused where they would collide, and its script errors.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/picturepuzzles/PuzzleJigsawCollision.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/Resource.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The collision picture covers the screen: a wall 4 pixels thick at x 400
// from the top down to y 400, and a block right of x 590 above y 300 and
// below y 420.
bool isObstacle(int x, int y) { return (x >= 400 && x < 404 && y < 400) || (x >= 590 && (y < 300 || y > 420)); }

// One 40-pixel piece that belongs at the offset (500, 100), its sprite
// (the centre) then at (520, 120); it starts at (200, 100). A bar 120 x 20
// that does not count lies with its centre at (532, 360) between the
// block's arms.
const char* const kCollisionJigsawScript = "Background cj_bg\n"
                                           "CollisionBackground cj_wall\n"
                                           "Offset 500 100\n"
                                           "SnapToBackground\n"
                                           "RotatableJigsaw\n"
                                           "SfxCollision cj_bump\nSfxRotate cj_turn\n"
                                           "ItemPiece cj_p\n"
                                           "ItemPiece cj_bar\n"
                                           "DummyPiece\n"
                                           "StartPosition -300 0\n"
                                           "StartPosition 32 260\n";

class CountingCollisionJigsaw : public PuzzleJigsawCollision {
public:
    CountingCollisionJigsaw(const char* pszName, const Orn::List<Orn::String>& lArgs)
        : PuzzleJigsawCollision(pszName, lArgs)
    {
    }
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolves;
        PuzzleJigsawCollision::onCallback(nId, pData);
    }
    int m_nSolves = 0;
};

class PuzzleJigsawCollisionTest : public ::testing::Test {
protected:
    PuzzleJigsawCollisionTest()
    {
        m_env.addSolid("cj_bg", 800, 600, Color(90, 120, 90, 255));
        m_env.addPicture("cj_wall", 800, 600,
            [](int x, int y) { return isObstacle(x, y) ? Color(40, 40, 40, 255) : Color(0, 0, 0, 0); });
        m_env.addSolid("cj_p", 40, 40, Color(200, 60, 60, 255));
        m_env.addSolid("cj_bar", 120, 20, Color(60, 60, 200, 255));
        m_env.addSolid("wrong_category", 30, 30, Color(250, 0, 0, 255));
        m_env.addSounds({ "cj_bump", "cj_turn" });
        m_pPuzzle = m_env.start<CountingCollisionJigsaw>("jigsawcollision", kCollisionJigsawScript);
        // The pieces start turned at random; these start upright.
        sprite(0)->setRotation(0.0f);
        sprite(1)->setRotation(0.0f);
    }

    Sprite* sprite(int i) { return m_pPuzzle->getPieces()[i]->getSprite().get(); }
    std::string at(int i) { return positionOf(m_pPuzzle->getPieces()[i]->getSprite()); }
    int played(const std::string& sName)
    {
        std::vector<std::string> names = m_env.played();
        return static_cast<int>(std::count(names.begin(), names.end(), sName));
    }
    std::string mouse()
    {
        Point p = m_env.app()->getMousePosition();
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    PuzzleEnv m_env;
    CountingCollisionJigsaw* m_pPuzzle = nullptr;
};

TEST_F(PuzzleJigsawCollisionTest, AFastMoveThroughTheThinWallIsCaughtByTheProbesAndTheEndPointAloneByASlowOne)
{
    ASSERT_EQ(at(0), "200,100");
    m_env.press(200, 100);
    m_env.move(260, 100);
    EXPECT_EQ(at(0), "260,100") << "a free move of 60 pixels";
    // 300 pixels in one move: the end lies clear past the wall, the probes
    // on the way do not.
    m_env.move(560, 100);
    EXPECT_EQ(at(0), "260,100");
    EXPECT_EQ(mouse(), "260,100") << "the pointer goes back with the piece";
    EXPECT_EQ(played("cj_bump"), 1);
    // Short moves are tested where they end: into the wall is refused, up
    // to it is not.
    m_env.move(300, 100);
    m_env.move(350, 100);
    m_env.move(390, 100);
    EXPECT_EQ(at(0), "350,100");
    EXPECT_EQ(m_pPuzzle->getLastGood(), Point(350, 100));
    m_env.move(375, 100);
    EXPECT_EQ(at(0), "375,100");
    m_env.release(375, 100);
    EXPECT_EQ(m_pPuzzle->m_nSolves, 0);
}

TEST_F(PuzzleJigsawCollisionTest, APieceSteeredRoundTheWallSnapsAtItsPlaceAndSolvesOnce)
{
    m_env.drag({ Point(200, 100), Point(300, 100), Point(300, 450), Point(520, 450), Point(520, 120) });
    m_env.runFor(1);
    EXPECT_EQ(played("cj_bump"), 0);
    EXPECT_EQ(m_pPuzzle->getPieces()[0]->m_nState, ItemPiece::STATE_FIXED);
    EXPECT_EQ(at(0), "520,120");
    EXPECT_EQ(m_pPuzzle->m_nSolves, 1);
    // The owner hears of it once, when the puzzle leaves.
    ASSERT_GE(m_env.runUntil([&] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 10000), 0);
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(PuzzleJigsawCollisionTest, ATurnIntoTheBlockIsRefusedWithABlinkingMarkAndAFreeTurnRuns)
{
    ASSERT_EQ(at(1), "532,360");
    const int nSprites = m_pPuzzle->getSprites().size();
    // About a point near the bar's right end the turned bar reaches the
    // block's arms, either way round.
    for (int nButton : { 8, 16 }) {
        m_env.press(588, 360, nButton);
        m_env.release(588, 360, nButton);
        EXPECT_EQ(sprite(1)->getRotation(), 0.0f);
        EXPECT_EQ(m_pPuzzle->getPuzzleState(), PuzzleJigsaw::STATE_PLAYING);
    }
    EXPECT_EQ(played("cj_bump"), 2);
    EXPECT_EQ(played("cj_turn"), 0);
    EXPECT_GT(m_pPuzzle->getSprites().size(), nSprites) << "a refusal's mark blinks";
    m_env.runFor(1000);
    EXPECT_EQ(m_pPuzzle->getSprites().size(), nSprites) << "the marks are gone";
    // The bar's picture stayed where it was; its insertion point moved to
    // the pointer.
    EXPECT_EQ(sprite(1)->getPhysicalBounds(), Rect(472, 350, 592, 370, false));

    // About its middle the turn is free; drags are refused while it runs.
    m_env.press(532, 360, 4);
    m_env.release(532, 360, 4);
    EXPECT_EQ(played("cj_turn"), 1);
    EXPECT_EQ(m_pPuzzle->getPuzzleState(), PuzzleJigsaw::STATE_ROTATING);
    EXPECT_FALSE(m_pPuzzle->onMouseMove(100, 100));
    ASSERT_GE(m_env.runUntil([&] { return m_pPuzzle->getPuzzleState() == PuzzleJigsaw::STATE_PLAYING; }, 2000), 0);
    EXPECT_EQ(std::abs(static_cast<int>(sprite(1)->getRotation())), 90);
}

TEST_F(PuzzleJigsawCollisionTest, ScriptErrorsNameTheLineOrTheScriptsEnd)
{
    EXPECT_EQ(m_env.enterError<PuzzleJigsawCollision>("jigsawcollision", "Background cj_bg\nItemPiece cj_p\n"),
        "No 'CollisionBackground' line by the end of the script in bad.txt line 2: nothing could ever block a piece");
    EXPECT_EQ(m_env.enterError<PuzzleJigsawCollision>("jigsawcollision", "CollisionBackground\n"),
        "Script word 'CollisionBackground' needs at least 1 value (the line has 0) in bad.txt line 1");
    EXPECT_NE(m_env.enterError<PuzzleJigsawCollision>("jigsawcollision", "CollisionBackground cj_wall 0 0 9999999\n")
                  .find("out of range"),
        std::string::npos);
}

} // namespace

#ifdef CASEWICK_DEMO_DATA
namespace {

// The demo of the demo data: six station pieces steered from the pen
// through the gap in the brick wall and round the stones onto the board.
class DemoCollisionJigsawTest : public ::testing::Test {
protected:
    DemoCollisionJigsawTest()
    {
        m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_3.dat");
    }

    PuzzleEnv m_env;
};

TEST_F(DemoCollisionJigsawTest, EveryPieceIsSteeredThroughTheGapToItsPlaceAndTheDemoIsSolvedOnce)
{
    Orn::SmartPtr<Orn::Resource> pScript = m_env.app()->getResource("c03_s02_collision.txt");
    CountingCollisionJigsaw* pPuzzle =
        m_env.start<CountingCollisionJigsaw>("jigsawcollision", pScript->asString().getBuffer(), "c03_s02_collision");
    const Orn::List<Orn::SmartPtr<ItemPiece>>& pieces = pPuzzle->getPieces();
    ASSERT_EQ(pieces.size(), 6);
    for (const Orn::SmartPtr<ItemPiece>& pPiece : pieces)
        pPiece->getSprite()->setRotation(0.0f);
    // Straight through the wall is refused.
    const Point first = pieces[0]->getSprite()->getPosition();
    m_env.drag({ first, Point(first.x + 40, first.y), Point(560, first.y) });
    EXPECT_LT(pieces[0]->getSprite()->getPosition().x, 330.0f);
    m_env.forgetPlayed();
    for (int i = 0; i < pieces.size(); ++i) {
        const Point from = pieces[i]->getSprite()->getPosition();
        const Point place(520.0f + 100.0f * static_cast<float>(i % 3), 130.0f + 100.0f * static_cast<float>(i / 3));
        m_env.drag({ from, Point(300, 365), Point(530, 365), Point(530, 230), Point(place.x, 230), place });
        m_env.runFor(1);
        EXPECT_EQ(pieces[i]->m_nState, ItemPiece::STATE_FIXED) << "piece " << i;
    }
    const std::vector<std::string> played = m_env.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "c03_s02_bump"), 0) << "the route touches no wall";
    EXPECT_EQ(pPuzzle->m_nSolves, 1);
}

} // namespace
#endif
