// The schematic jigsaw through real frames and a synthetic mouse: pieces
// dragged from their buttons, the snap distance, turns by clicks (ignored
// while one runs), the solve only when every placed piece is upright, and
// its script errors.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/picturepuzzles/JigsawSchematic.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/Resource.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Two layers at the offset (200, 100): a 100 x 60 one turning about its
// middle and a 60 x 60 one; they start in the start area at the bottom
// right.
const char* const kSchematicScript = "Background sj_bg\n"
                                     "Offset 200 100\n"
                                     "StartArea 300 250 600 500\n"
                                     "ItemPiece sj_a 50 30\n"
                                     "ItemPiece sj_b 30 30\n"
                                     "SfxSelect sj_pick\nSfxSnap sj_snap\nSfxRotate sj_turn\n";

class CountingSchematic : public JigsawSchematic {
public:
    CountingSchematic(const char* pszName, const Orn::List<Orn::String>& lArgs) : JigsawSchematic(pszName, lArgs) {}
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolves;
        JigsawSchematic::onCallback(nId, pData);
    }
    int m_nSolves = 0;
};

class JigsawSchematicTest : public ::testing::Test {
protected:
    JigsawSchematicTest()
    {
        m_env.addSolid("sj_bg", 800, 600, Color(30, 50, 90, 255));
        for (const char* pszSuffix : { "", "_normal", "_pressed", "_highlight" }) {
            m_env.addSolid(std::string("sj_a") + pszSuffix, 100, 60, Color(220, 220, 240, 255));
            m_env.addSolid(std::string("sj_b") + pszSuffix, 60, 60, Color(240, 200, 120, 255));
        }
        m_env.addSounds({ "sj_pick", "sj_snap", "sj_turn" });
        m_pPuzzle = m_env.start<CountingSchematic>("jigsawschematic", kSchematicScript);
    }

    SchematicPiece* piece(int i) { return m_pPuzzle->getPieces()[i].get(); }
    Point at(int i) { return piece(i)->getSprite()->getPosition(); }
    // Puts the piece upright at the point (sprite and button), as a test's
    // fixture.
    void lay(int i, Point p, float fRotation = 0.0f)
    {
        piece(i)->setRotation(fRotation);
        piece(i)->getSprite()->setPosition(p);
        piece(i)->getButton()->setPosition(p);
    }
    // Presses the piece's button at its sprite position, moves by the held
    // button and lets go with the mouse at the point.
    void dragTo(int i, Point mouse)
    {
        const int x = static_cast<int>(at(i).x), y = static_cast<int>(at(i).y);
        m_env.press(x, y);
        m_env.move(x + 10, y + 10);
        m_env.move(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
        m_env.release(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    }
    void clickPiece(int i) { m_env.click(static_cast<int>(at(i).x), static_cast<int>(at(i).y)); }
    bool turnEnds()
    {
        return m_env.runUntil([&] { return m_pPuzzle->getPuzzleState() != JigsawSchematic::STATE_TURNING; }, 2000) >= 0;
    }

    PuzzleEnv m_env;
    CountingSchematic* m_pPuzzle = nullptr;
};

TEST_F(JigsawSchematicTest, PiecesStartTurnedByQuarterTurnsInsideTheStartAreaWithTheirButtonsOnThem)
{
    EXPECT_EQ(m_pPuzzle->getStartArea(), Rect(500, 350, 800, 600, false));
    for (int i = 0; i < 2; ++i) {
        const int nTurn = static_cast<int>(piece(i)->getSprite()->getRotation());
        EXPECT_EQ(nTurn % 90, 0);
        EXPECT_TRUE(nTurn >= 0 && nTurn <= 270);
        EXPECT_EQ(piece(i)->getButton()->getRotation(), piece(i)->getSprite()->getRotation());
        EXPECT_EQ(piece(i)->getButton()->getPosition(), at(i));
        EXPECT_EQ(piece(i)->getButton()->getZOrder(), piece(i)->getSprite()->getZOrder() + 1);
        EXPECT_TRUE(m_pPuzzle->getStartArea().contains(at(i)));
    }
}

TEST_F(JigsawSchematicTest, APieceSnapsWithItsCornerJustUnderFortyPixelsFromItsPlaceButNotAtForty)
{
    // Its place: the sprite at the offset plus the hot spot, (250, 130).
    // Exactly 40 pixels to the right: it stays loose where it was let go.
    // (The other piece lies out of the way.)
    lay(1, Point(750, 560));
    lay(0, Point(600, 400));
    dragTo(0, Point(290, 130));
    EXPECT_EQ(at(0), Point(290, 130));
    EXPECT_EQ(piece(0)->m_nState, ItemPiece::STATE_FREE);
    EXPECT_EQ(piece(0)->getButton()->getPosition(), at(0)) << "the button went with the piece";

    // 39.9 pixels: picked 0.9 pixels left of its position, the piece lands
    // at (289.9, 130) and snaps.
    lay(0, Point(600.9f, 400));
    m_env.forgetPlayed();
    dragTo(0, Point(289, 130));
    EXPECT_EQ(at(0), Point(250, 130));
    EXPECT_EQ(piece(0)->getButton()->getPosition(), Point(250, 130));
    EXPECT_EQ(piece(0)->m_nState, ItemPiece::STATE_FIXED);
    EXPECT_EQ(piece(0)->getButton()->getZOrder(), 11);
    EXPECT_FALSE(m_pPuzzle->getDragger()->hasDraggable(piece(0)));
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sj_pick", "sj_snap" }));
    // A placed piece is not dragged again.
    dragTo(0, Point(400, 300));
    EXPECT_EQ(at(0), Point(250, 130));
}

TEST_F(JigsawSchematicTest, ThePuzzleIsSolvedOnlyWhenEveryPlacedPieceIsUprightAndPostsItsSolveOnce)
{
    lay(0, Point(600, 400), 90.0f);
    lay(1, Point(700, 400), 0.0f);
    dragTo(0, Point(250, 130));
    dragTo(1, Point(230, 130));
    EXPECT_EQ(piece(0)->m_nState, ItemPiece::STATE_FIXED);
    EXPECT_EQ(piece(1)->m_nState, ItemPiece::STATE_FIXED);
    EXPECT_EQ(m_pPuzzle->m_nSolves, 0) << "the first piece lies turned";

    // Clicks turn it on (where the second piece does not lie over it): 180,
    // 270, then 360, which counts as upright. A click while a turn runs is
    // ignored.
    auto clickFirst = [&] { m_env.click(270, 130); };
    m_env.forgetPlayed();
    clickFirst();
    clickFirst();
    ASSERT_TRUE(turnEnds());
    EXPECT_EQ(piece(0)->getSprite()->getRotation(), 180.0f);
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sj_turn" }));
    clickFirst();
    ASSERT_TRUE(turnEnds());
    EXPECT_EQ(m_pPuzzle->m_nSolves, 0);
    clickFirst();
    ASSERT_TRUE(turnEnds());
    EXPECT_EQ(piece(0)->getSprite()->getRotation(), 360.0f);
    EXPECT_EQ(piece(0)->getButton()->getRotation(), 360.0f);
    EXPECT_EQ(m_pPuzzle->m_nSolves, 1);
    EXPECT_EQ(m_pPuzzle->getPuzzleState(), JigsawSchematic::STATE_SOLVED);
    // A click after the solve turns nothing; the owner hears of the solve
    // once, when the puzzle leaves.
    clickPiece(1);
    EXPECT_EQ(m_pPuzzle->getPuzzleState(), JigsawSchematic::STATE_SOLVED);
    EXPECT_EQ(m_pPuzzle->m_nSolves, 1);
    ASSERT_GE(m_env.runUntil([&] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 10000), 0);
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(JigsawSchematicTest, ScriptErrorsNameTheScriptAndLine)
{
    std::string sTooMany = "Background sj_bg\n";
    for (int i = 0; i <= JigsawSchematic::MAX_PIECES; ++i)
        sTooMany += "ItemPiece sj_b 30 30\n";
    EXPECT_EQ(m_env.enterError<JigsawSchematic>("jigsawschematic", sTooMany),
        "ItemPiece in bad.txt line 103 is one too many: a schematic jigsaw has at most 101 pieces");
    EXPECT_EQ(m_env.enterError<JigsawSchematic>("jigsawschematic", "ItemPiece sj_b 30\n"),
        "Script word 'ItemPiece' needs at least 3 values (the line has 2) in bad.txt line 1");
    EXPECT_NE(m_env.enterError<JigsawSchematic>("jigsawschematic", "ValidAreaBackground\n").find("needs a Background"),
        std::string::npos);
}

} // namespace

#ifdef CASEWICK_DEMO_DATA
namespace {

// The demo of the demo data: six blueprint tiles dragged from the right onto
// the frame, each clicked upright.
TEST(DemoJigsawSchematic, EveryTileIsLaidInPlaceAndClickedUprightAndTheDemoIsSolvedOnce)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_4.dat");
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c04_s01_schematic.txt");
    CountingSchematic* pPuzzle =
        env.start<CountingSchematic>("jigsawschematic", pScript->asString().getBuffer(), "c04_s01_schematic");
    const Orn::List<Orn::SmartPtr<SchematicPiece>>& pieces = pPuzzle->getPieces();
    ASSERT_EQ(pieces.size(), 6);
    // The topmost first, so that each tile's middle is free when its turn
    // comes.
    for (int i = pieces.size() - 1; i >= 0; --i) {
        Sprite* pSprite = pieces[i]->getSprite().get();
        EXPECT_TRUE(pPuzzle->getStartArea().contains(pSprite->getPosition()));
        const int x = static_cast<int>(pSprite->getPosition().x), y = static_cast<int>(pSprite->getPosition().y);
        const Point place(154.0f + 60.0f + 120.0f * static_cast<float>(i % 3),
            130.0f + 67.0f + 135.0f * static_cast<float>(i / 3));
        env.press(x, y);
        env.move(x - 10, y);
        env.move(static_cast<int>(place.x), static_cast<int>(place.y));
        env.release(static_cast<int>(place.x), static_cast<int>(place.y));
        ASSERT_EQ(pieces[i]->m_nState, ItemPiece::STATE_FIXED) << "tile " << i;
        while (static_cast<int>(pSprite->getRotation()) % 360 != 0) {
            env.click(static_cast<int>(place.x), static_cast<int>(place.y));
            ASSERT_GE(env.runUntil([&] { return pPuzzle->getPuzzleState() != JigsawSchematic::STATE_TURNING; }, 2000),
                0);
        }
    }
    EXPECT_EQ(pPuzzle->m_nSolves, 1);
}

} // namespace
#endif
