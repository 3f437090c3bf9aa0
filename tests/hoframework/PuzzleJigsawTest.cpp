// The jigsaw puzzle, headless through real frames and a synthetic mouse on
// the fake clock: pieces laid onto the background and joined to their
// neighbours, groups that move and join as one, numbered sets under their
// overlays, turns by the right button, the wheel and a double click, the
// start placement, the inventory strip and its buttons, the end image and
// the solve, and the script errors with their lines; then the demo jigsaws
// of the game's demo data played to their end.
#include "BuildPaths.h"
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzleJigsaw.h"
#include "hoframework/scenes/core/Inventory.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/Resource.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 240 x 160 picture cut in four 120 x 80 pieces, each stored trimmed with
// its place on the canvas in "<name>.spec": jp0 top-left, jp1 top-right, jp2
// bottom-left, jp3 bottom-right. The picture lies at the offset (100, 50),
// on a background that fills the screen.
const int kPieceW = 120;
const int kPieceH = 80;
const Point kOffset(100.0f, 50.0f);
const Point kHotSpots[] = { Point(60, 40), Point(180, 40), Point(60, 120), Point(180, 120) };

// Each piece fits the two it touches.
const char* const kJigsawPieces = "ItemPiece jp0\nCanSnap 1\nCanSnap 2\n"
                                  "ItemPiece jp1\nCanSnap 0\nCanSnap 3\n"
                                  "ItemPiece jp2\nCanSnap 0\nCanSnap 3\n"
                                  "ItemPiece jp3\nCanSnap 1\nCanSnap 2\n";
// The pieces start in a column on the right, clear of the picture's place.
const char* const kStart =
    "StartPosition 500 60\nStartPosition 500 200\nStartPosition 500 340\nStartPosition 500 480\n";
const char* const kJigsawSounds = "SfxSelect j_select\nSfxSnap j_snap\nSfxRelease j_release\nSfxDrag j_drag\n"
                                  "SfxRotate j_rotate\n";

// Counts the solves the puzzle posts to itself.
class CountingJigsaw : public PuzzleJigsaw {
public:
    CountingJigsaw(const char* pszName, const Orn::List<Orn::String>& lArgs) : PuzzleJigsaw(pszName, lArgs) {}
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolves;
        PuzzleJigsaw::onCallback(nId, pData);
    }
    int m_nSolves = 0;
};

// Playing a jigsaw with the mouse, whatever its pictures.
class JigsawPlay : public ::testing::Test {
protected:
    JigsawPlay() { m_env.m_env.m_env.m_factory.m_bReadDescriptions = true; }

    ItemPiece* piece(int i) { return m_pPuzzle->getPieces()[i].get(); }
    Sprite* sprite(int i) { return piece(i)->getSprite().get(); }
    Point origin(int i) { return PuzzleJigsaw::originOf(piece(i)); }
    Point at(int i) { return sprite(i)->getPosition(); }
    // The draggable a press on the piece picks: the piece or its group.
    Draggable* draggableOf(int i)
    {
        return piece(i)->m_pGroup ? static_cast<Draggable*>(piece(i)->m_pGroup.get()) : piece(i);
    }
    // A point of the screen where a press picks the piece (the nearest to
    // its hot spot that no other piece covers).
    Point grabPoint(int i)
    {
        Point best = at(i);
        float fBest = -1.0f;
        const Rect bounds = sprite(i)->getPhysicalBounds().intersect(Rect(0, 0, 800, 600));
        for (int y = bounds.getTop(); y < bounds.getBottom(); y += 3) {
            for (int x = bounds.getLeft(); x < bounds.getRight(); x += 3) {
                Point p(static_cast<float>(x), static_cast<float>(y));
                if (m_pPuzzle->getDragger()->findDraggableAt(p).get() != draggableOf(i)
                    || !sprite(i)->hitTestPixel(p, 0))
                    continue;
                float fDistance = (p - at(i)).length();
                if (fBest < 0.0f || fDistance < fBest) {
                    best = p;
                    fBest = fDistance;
                }
            }
        }
        return best;
    }
    // Grabs the piece and lets it go with its origin at the point (its
    // picture may change when it is picked up from the strip).
    void dragOrigin(int i, Point to)
    {
        const Point from = grabPoint(i);
        m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
        const Point release = from + (to - origin(i));
        const Point half = (from + release) * 0.5f;
        m_env.move(static_cast<int>(half.x), static_cast<int>(half.y));
        m_env.move(static_cast<int>(release.x), static_cast<int>(release.y));
        m_env.advance(300);
        m_env.release(static_cast<int>(release.x), static_cast<int>(release.y));
        m_env.runFor(1);
    }
    void rightClick(Point p, int nButton = 4)
    {
        m_env.press(static_cast<int>(p.x), static_cast<int>(p.y), nButton);
        m_env.release(static_cast<int>(p.x), static_cast<int>(p.y), nButton);
    }
    // Frames until a turn that started has ended.
    bool turnEnds()
    {
        return m_env.runUntil([&] { return m_pPuzzle->getPuzzleState() == PuzzleJigsaw::STATE_PLAYING; }, 2000) >= 0;
    }
    void forgetPlayed() { m_env.forgetPlayed(); }
    int played(const std::string& sName)
    {
        std::vector<std::string> names = m_env.played();
        return static_cast<int>(std::count(names.begin(), names.end(), sName));
    }
    bool solved() { return m_pPuzzle->getLastAction() == PuzzleMode::CB_SOLVED; }
    bool inDragger(Draggable* pDraggable)
    {
        return m_pPuzzle->getDragger()->hasDraggable(Orn::SmartPtr<Draggable>(pDraggable));
    }

    PuzzleEnv m_env;
    CountingJigsaw* m_pPuzzle = nullptr;
};

class PuzzleJigsawTest : public JigsawPlay {
protected:
    PuzzleJigsawTest()
    {
        const Color colours[] = { Color(200, 60, 60, 255), Color(60, 200, 60, 255), Color(60, 60, 200, 255),
            Color(200, 200, 60, 255) };
        for (int i = 0; i < 4; ++i) {
            std::string sName = "jp" + std::to_string(i);
            m_env.addSolid(sName, kPieceW, kPieceH, colours[i], true);
            int x = i % 2 * kPieceW;
            int y = i / 2 * kPieceH;
            m_env.addText(sName + ".spec", "vcanvas 240 160 " + std::to_string(x) + " " + std::to_string(y) + "\n");
            m_env.addSolid(sName + "_inv", 40, 40, colours[i], true);
            m_env.addSolid(sName + "_h", 240, 160, colours[i], true);
        }
        m_env.addSolid("jbg", 800, 600, Color(30, 30, 30, 255));
        for (const char* pszName : { "jend", "jcover", "jov0", "jov1", "jov1b" })
            m_env.addSolid(pszName, 240, 160, Color(250, 250, 250, 255), true);
        m_env.addSounds({ "j_select", "j_snap", "j_release", "j_drag", "j_rotate", "j_set" });
        // The strip's buttons play the sounds of the style "jigbtn".
        m_env.addText("jig.theme",
            std::string(PuzzleEnv::kButtonTheme) + "buttonstyle jigbtn\n" + PuzzleEnv::kButtonTheme);
        m_env.app()->setTheme("jig.theme");
        // Clear of the double-click time of the first release.
        m_env.runFor(500);
    }

    CountingJigsaw* start(const std::string& sScript)
    {
        m_pPuzzle =
            m_env.start<CountingJigsaw>("Jigsaw", "Offset 100 50\nBackground jbg -100 -50\n" + sScript, "jigsaw");
        return m_pPuzzle;
    }
    // Where the piece's origin lies when it is in its place.
    static Point place() { return kOffset; }
};

std::string text(Point p)
{
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

} // namespace

TEST_F(PuzzleJigsawTest, ScriptBuildsThePiecesInTheFrameOfTheWholePicture)
{
    start(std::string("ItemPiece jp0\nItemPiece jp1 5 20\nSnapToBackground\nItemPiece jp2\n"
                      "Flyback true\nFlybackSpeed 90\nPieceArea Contents\nItemPiece jp3\nItemPieceGroup 2\n"
                      "ItemPieceInv jp3_inv\nDummyPiece\nPiecesCover jcover\nEndimage jend\n"
                      "GroupOverlay 4 jov0\nDoubleClickRotate\nHighlightSnapped false\n")
        + kStart);
    ASSERT_EQ(m_pPuzzle->getPieces().size(), 4);
    // Sprite z-order: the line's z base (or the count so far) + 1010; the
    // piece's own z-order the third number (or the z base).
    const int anSpriteZ[] = { 1010, 1015, 1012, 1013 };
    const int anPieceZ[] = { 0, 20, 2, 3 };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sprite(i)->getZOrder(), anSpriteZ[i]);
        EXPECT_EQ(piece(i)->m_nZOrder, anPieceZ[i]);
        EXPECT_EQ(piece(i)->m_sName, Orn::String(("jp" + std::to_string(i)).c_str()));
        // The hot spot is the centre of the piece's pixels on the canvas,
        // so the start position is where that centre lies.
        EXPECT_EQ(piece(i)->m_pImage->getHotSpot(), kHotSpots[i]);
        EXPECT_EQ(text(at(i)), text(kOffset + Point(500.0f, 60.0f + 140.0f * static_cast<float>(i))));
        // Dimmed at the start.
        EXPECT_EQ(sprite(i)->getColor(), Color(192, 192, 192, 255));
    }
    // "SnapToBackground" after a piece marks that piece alone; "Flyback",
    // its speed and "PieceArea" act on the pieces after them.
    EXPECT_EQ(piece(0)->m_bSnapToBackground, false);
    EXPECT_EQ(piece(1)->m_bSnapToBackground, true);
    EXPECT_EQ(piece(2)->m_bSnapToBackground, false);
    EXPECT_EQ(piece(2)->isFlyback(), false);
    EXPECT_EQ(piece(3)->isFlyback(), true);
    EXPECT_EQ(piece(3)->getFlybackSpeed(), 90);
    EXPECT_EQ(sprite(2)->getHitTestMode(), SpriteHitPixel);
    EXPECT_EQ(sprite(3)->getHitTestMode(), SpriteHitDataRect);
    EXPECT_EQ(piece(3)->m_nSet, 2);
    EXPECT_EQ(piece(3)->m_bCounts, false);
    EXPECT_EQ(piece(3)->m_pInventoryImage->getHotSpot(), Point(20, 20));
    EXPECT_EQ(piece(0)->m_lNeighbours.size(), 0);
    // The end image waits hidden at the offset; the overlay of set 4 is not
    // the next set's.
    ASSERT_TRUE(m_pPuzzle->getEndImage());
    EXPECT_FALSE(m_pPuzzle->getEndImage()->isVisible());
    EXPECT_EQ(m_pPuzzle->getEndImage()->getZOrder(), 2011);
    ASSERT_NE(m_pPuzzle->getGroupOverlay(4), nullptr);
    EXPECT_FALSE(m_pPuzzle->getGroupOverlay(4)->m_pFirst->isVisible());
    EXPECT_FALSE(m_pPuzzle->getGroupOverlay(4)->m_pSecond);
}

TEST_F(PuzzleJigsawTest, HighlightWordsChooseTheLookOfFreeAndSnappedPieces)
{
    struct Case {
        const char* pszLine;
        Color start;
    };
    for (const Case& c :
        { Case { "HighlightMode Off\n", Color(255, 255, 255, 255) },
            Case { "highlightmode CUSTOM\n", Color(255, 255, 255, 255) },
            Case { "NoHighlight\n", Color(255, 255, 255, 255) }, Case { "Highlight True\n", Color(255, 255, 255, 255) },
            Case { "HighlightMode Dim\n", Color(192, 192, 192, 255) } }) {
        SCOPED_TRACE(c.pszLine);
        start(std::string(c.pszLine) + "SnapToBackground\n" + kJigsawPieces + kStart);
        EXPECT_EQ(sprite(0)->getColor(), c.start);
        m_pPuzzle->endMode();
        m_env.runFor(1);
    }
    // Custom: a fixed piece shows "<name>_h", whose hot spot is its top-left
    // corner, at the offset.
    start(std::string("HighlightMode Custom\nSnapToBackground\n") + kJigsawPieces + kStart);
    dragOrigin(0, place() + Point(6, -5));
    EXPECT_EQ(imageOf(sprite(0)), "jp0_h");
    EXPECT_EQ(at(0), kOffset);
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FIXED);
}

TEST_F(PuzzleJigsawTest, PiecesDroppedAtTheirPlaceGoOntoTheBackgroundAndTheLastSolvesIt)
{
    start(std::string("SnapToBackground\n") + kJigsawPieces + kStart + kJigsawSounds);
    // Near its place: laid exactly there, out of the dragger, undimmed,
    // above the background and below the free pieces.
    dragOrigin(0, place() + Point(25, -20));
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FIXED);
    EXPECT_EQ(origin(0), place());
    EXPECT_FALSE(inDragger(piece(0)));
    EXPECT_EQ(sprite(0)->getColor(), Color(255, 255, 255, 255));
    EXPECT_EQ(sprite(0)->getZOrder(), 10);
    EXPECT_EQ(played("j_select"), 1);
    EXPECT_EQ(played("j_drag"), 1);
    EXPECT_EQ(played("j_snap"), 1);
    EXPECT_EQ(played("j_release"), 0);
    // A fixed piece cannot be picked again.
    Point fixedAt = at(0);
    m_env.drag({ fixedAt, fixedAt + Point(30, 30), fixedAt + Point(60, 60) });
    EXPECT_EQ(at(0), fixedAt);

    // Too far from its place (and from the fixed piece's place: it does not
    // join a fixed piece either): it stays where it was dropped.
    forgetPlayed();
    dragOrigin(1, place() + Point(0, 45));
    EXPECT_EQ(piece(1)->getState(), ItemPiece::STATE_FREE);
    EXPECT_EQ(text(origin(1)), text(place() + Point(0, 45)));
    EXPECT_EQ(played("j_release"), 1);
    EXPECT_EQ(played("j_snap"), 0);

    for (int i = 1; i < 4; ++i)
        dragOrigin(i, place() + Point(-10, 12));
    EXPECT_TRUE(solved());
    EXPECT_EQ(m_pPuzzle->m_nSolves, 1) << "without an end image the completing release solves it";
    EXPECT_EQ(m_pPuzzle->getPuzzleState(), PuzzleJigsaw::STATE_SOLVED);
}

TEST_F(PuzzleJigsawTest, NeighboursJoinIntoGroupsThatMoveAndJoinAsOne)
{
    start(std::string(kJigsawPieces) + kStart + kJigsawSounds);
    const Point origin0 = origin(0);
    // Piece 1 dropped with its origin near piece 0's: both joined, 1 laid
    // exactly against 0, the dragger holding their link instead.
    dragOrigin(1, origin(0) + Point(15, 10));
    ASSERT_TRUE(piece(0)->m_pGroup);
    EXPECT_EQ(piece(0)->m_pGroup, piece(1)->m_pGroup);
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_JOINED);
    EXPECT_EQ(piece(1)->getState(), ItemPiece::STATE_JOINED);
    EXPECT_EQ(origin(1), origin(0));
    EXPECT_EQ(origin(0), origin0) << "piece 0, lying still, was not moved by the join";
    EXPECT_FALSE(inDragger(piece(0)));
    EXPECT_FALSE(inDragger(piece(1)));
    EXPECT_TRUE(inDragger(piece(0)->m_pGroup.get()));
    EXPECT_EQ(played("j_snap"), 1);
    // Snapped look: undimmed.
    EXPECT_EQ(sprite(0)->getColor(), Color(255, 255, 255, 255));

    // Dragged by piece 1, the group moves as one.
    Point before0 = at(0);
    Point grab = at(1);
    m_env.drag({ grab, grab + Point(-100, 20), grab + Point(-200, 40) });
    m_env.runFor(1);
    EXPECT_EQ(at(0), before0 + Point(-200, 40));
    EXPECT_EQ(origin(1), origin(0));

    // Pieces 2 and 3 make a second group; the first group dropped onto it
    // keeps the dropped piece's link, and the other link leaves the dragger.
    dragOrigin(3, origin(2) + Point(-5, -5));
    Orn::SmartPtr<LinkedDraggable> pFirst = piece(0)->m_pGroup;
    Orn::SmartPtr<LinkedDraggable> pSecond = piece(2)->m_pGroup;
    ASSERT_TRUE(pSecond);
    ASSERT_NE(pFirst, pSecond);
    forgetPlayed();
    dragOrigin(0, origin(2) + Point(8, -3));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(piece(i)->m_pGroup, pFirst);
        EXPECT_EQ(origin(i), origin(2));
    }
    EXPECT_TRUE(inDragger(pFirst.get()));
    EXPECT_FALSE(inDragger(pSecond.get()));
    // No background pieces: joining every neighbour completes the jigsaw in
    // the same release.
    EXPECT_TRUE(solved());
    EXPECT_EQ(m_pPuzzle->m_nSolves, 1);
}

TEST_F(PuzzleJigsawTest, JoinedPiecesNoLongerFlyBackSoAGroupStaysWhole)
{
    start(std::string("Flyback true\n") + kJigsawPieces + kStart);
    const Point start1 = origin(1);
    // Let go away from everything, a piece flies back where it came from.
    dragOrigin(1, place() + Point(0, 200));
    ASSERT_GE(m_env.runUntil([&] { return !m_pPuzzle->getDragger()->isFlyingBack(); }, 3000), 0);
    EXPECT_EQ(origin(1), start1);
    // Joined, neither piece flies back: the group lies where it is let go.
    dragOrigin(1, origin(0) + Point(6, 6));
    ASSERT_TRUE(piece(1)->m_pGroup);
    dragOrigin(0, place() + Point(0, 200));
    m_env.runFor(1000);
    EXPECT_EQ(origin(0), place() + Point(0, 200));
    EXPECT_EQ(origin(1), origin(0));
}

TEST_F(PuzzleJigsawTest, SetsBuildInOrderUnderTheOverlayOfTheNextSet)
{
    start(std::string("SnapToBackground\nItemPiece jp0\nItemPieceGroup 0\nItemPiece jp1\nItemPieceGroup 0\n"
                      "ItemPiece jp2\nItemPieceGroup 1\nItemPiece jp3\nItemPieceGroup 1\n"
                      "GroupOverlay 0 jov0\nGroupOverlay 1 jov1 jov1b\nSfxSetComplete j_set\n")
        + kStart + kJigsawSounds);
    JigsawGroupOverlay* pFirst = m_pPuzzle->getGroupOverlay(0);
    JigsawGroupOverlay* pSecond = m_pPuzzle->getGroupOverlay(1);
    EXPECT_TRUE(pFirst->m_pFirst->isVisible());
    EXPECT_EQ(pFirst->m_pFirst->getControllerCount(), 0) << "one picture: shown without pulsing";
    EXPECT_FALSE(pSecond->m_pFirst->isVisible());
    EXPECT_FALSE(pSecond->m_pSecond->isVisible());

    // A piece of set 1 while no set is complete snaps nothing, even at its
    // place; so does a piece of set 0 while the rest of its set is not in
    // position.
    dragOrigin(2, place() + Point(3, 3));
    dragOrigin(0, place() + Point(3, 3));
    EXPECT_EQ(piece(2)->getState(), ItemPiece::STATE_FREE);
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FREE);
    EXPECT_EQ(played("j_release"), 2);

    // The last piece of set 0 in position: the whole set goes down, with
    // the set-complete sound, and the next set's overlay pulses.
    forgetPlayed();
    dragOrigin(1, place() + Point(-4, 2));
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FIXED);
    EXPECT_EQ(piece(1)->getState(), ItemPiece::STATE_FIXED);
    EXPECT_EQ(m_pPuzzle->highestCompleteSet(), 0);
    EXPECT_EQ(played("j_set"), 1);
    EXPECT_EQ(played("j_snap"), 0);
    EXPECT_FALSE(pFirst->m_pFirst->isVisible());
    EXPECT_TRUE(pSecond->m_pFirst->isVisible());
    EXPECT_TRUE(pSecond->m_pSecond->isVisible());
    EXPECT_EQ(pSecond->m_pFirst->getControllerCount(), 1);
    EXPECT_EQ(pSecond->m_pSecond->getControllerCount(), 1);

    dragOrigin(3, place() + Point(5, 5));
    dragOrigin(2, place());
    EXPECT_EQ(m_pPuzzle->highestCompleteSet(), 1);
    EXPECT_TRUE(solved());
}

TEST_F(PuzzleJigsawTest, SequentialBuildJoinsOnlyFixedPiecesAndFixesTheNewOne)
{
    start(std::string("SequentialBuild\nItemPiece jp0\nSnapToBackground\nCanSnap 1\nCanSnap 2\n"
                      "ItemPiece jp1\nCanSnap 0\nCanSnap 3\nItemPiece jp2\nCanSnap 0\nCanSnap 3\n"
                      "ItemPiece jp3\nCanSnap 1\nCanSnap 2\n")
        + kStart);
    // Two free pieces that fit do not join.
    dragOrigin(3, origin(2) + Point(5, 5));
    EXPECT_EQ(piece(3)->getState(), ItemPiece::STATE_FREE);
    EXPECT_FALSE(piece(3)->m_pGroup);
    // The first piece reaches the background on its own, the others fit
    // onto fixed ones and are fixed in turn.
    dragOrigin(0, place() + Point(-12, 9));
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FIXED);
    dragOrigin(1, place() + Point(10, 10));
    EXPECT_EQ(piece(1)->getState(), ItemPiece::STATE_FIXED);
    EXPECT_EQ(origin(1), place());
    dragOrigin(3, place() + Point(10, -10));
    dragOrigin(2, place());
    EXPECT_TRUE(solved());
}

TEST_F(PuzzleJigsawTest, FreePiecesTurnByTheRightButtonAboutTheClickedPoint)
{
    start(
        std::string("RotatableJigsaw\nSnapToBackground\nRotationTime 0.5\n") + kJigsawPieces + kStart + kJigsawSounds);
    for (int i = 0; i < 4; ++i)
        sprite(i)->setRotation(0.0f);
    const Point hot = at(0);
    const Point click = hot + Point(30, 0);
    rightClick(click);
    EXPECT_EQ(m_pPuzzle->getPuzzleState(), PuzzleJigsaw::STATE_ROTATING);
    EXPECT_EQ(played("j_rotate"), 1);
    // While it turns, presses and releases do nothing.
    m_env.drag({ at(1), at(1) + Point(-50, 0), at(1) + Point(-100, 0) });
    EXPECT_EQ(text(at(1)), text(kOffset + Point(500, 200)));
    ASSERT_GE(m_env.runUntil([&] { return m_pPuzzle->getPuzzleState() == PuzzleJigsaw::STATE_PLAYING; }, 1000), 0);
    EXPECT_EQ(sprite(0)->getRotation(), 90.0f);
    // Turned about the clicked point: the piece's centre went a quarter
    // turn round it; the anchor is back on the centre.
    EXPECT_EQ(text(at(0)), text(hot + Point(30, -30)));
    EXPECT_EQ(sprite(0)->getImage()->getHotSpot(), kHotSpots[0]);

    // Turned by 90 degrees, a piece at its place is neither fixed nor joined.
    dragOrigin(0, place());
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FREE);
    // Three more turns make it upright: the turn that ends there lays it
    // down.
    for (int n = 0; n < 3; ++n) {
        rightClick(at(0));
        ASSERT_GE(m_env.runUntil([&] { return m_pPuzzle->getPuzzleState() == PuzzleJigsaw::STATE_PLAYING; }, 1000), 0);
    }
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FIXED);
    // A fixed piece never turns.
    forgetPlayed();
    rightClick(at(0));
    EXPECT_EQ(played("j_rotate"), 0);
    EXPECT_EQ(m_pPuzzle->getPuzzleState(), PuzzleJigsaw::STATE_PLAYING);
}

TEST_F(PuzzleJigsawTest, TheWheelAndDoubleClicksTurnFreePiecesThatStayInsideTheArea)
{
    start(std::string("DoubleClickRotate\nRotationTime 0\nValidAreaBackground\n") + kJigsawPieces
        + "StartPosition 160 100\nStartPosition 450 100\nStartPosition 160 300\nStartPosition 450 300\n");
    for (int i = 0; i < 4; ++i)
        sprite(i)->setRotation(0.0f);
    auto turned = [&] {
        return m_env.runUntil([&] { return m_pPuzzle->getPuzzleState() == PuzzleJigsaw::STATE_PLAYING; }, 1000) >= 0;
    };
    // With DoubleClickRotate the right button turns counter-clockwise; the
    // wheel up clockwise, down counter-clockwise.
    rightClick(at(0));
    ASSERT_TRUE(turned());
    EXPECT_EQ(sprite(0)->getRotation(), -90.0f);
    rightClick(at(1), 8);
    ASSERT_TRUE(turned());
    EXPECT_EQ(sprite(1)->getRotation(), 90.0f);
    rightClick(at(1), 16);
    ASSERT_TRUE(turned());
    EXPECT_EQ(sprite(1)->getRotation(), 0.0f);

    // A click picks piece 2 up into carrying; a quick second click turns it
    // clockwise where it was let go.
    m_env.advance(1000);
    Point p = at(2);
    m_env.press(static_cast<int>(p.x), static_cast<int>(p.y));
    m_env.release(static_cast<int>(p.x), static_cast<int>(p.y));
    ASSERT_TRUE(m_pPuzzle->getDragger()->isDragging());
    m_env.press(static_cast<int>(p.x), static_cast<int>(p.y));
    m_env.release(static_cast<int>(p.x), static_cast<int>(p.y));
    ASSERT_TRUE(turned());
    EXPECT_FALSE(m_pPuzzle->getDragger()->isDragging());
    EXPECT_EQ(sprite(2)->getRotation(), 90.0f);

    // Piece 3 lies against the bottom edge of the background (and screen):
    // turned upright (80 x 120) it would stick out, so it does not turn.
    sprite(3)->setPosition(Point(300, 600 - 40));
    m_env.advance(1000);
    rightClick(at(3), 8);
    EXPECT_EQ(m_pPuzzle->getPuzzleState(), PuzzleJigsaw::STATE_PLAYING);
    EXPECT_EQ(sprite(3)->getRotation(), 0.0f);

    // Joined pieces never turn.
    sprite(0)->setRotation(0.0f);
    sprite(2)->setRotation(0.0f);
    dragOrigin(2, origin(0) + Point(4, 4));
    ASSERT_EQ(piece(2)->getState(), ItemPiece::STATE_JOINED);
    m_env.advance(1000);
    rightClick(at(2), 8);
    EXPECT_EQ(sprite(2)->getRotation(), 0.0f);
}

TEST_F(PuzzleJigsawTest, StartPlacementTakesStartPositionsThenScattersTheRest)
{
    // Three positions for five pieces: the first three go there (plus the
    // offset), the other two are scattered over the start area.
    start(std::string(kJigsawPieces) + "ItemPiece jp0\nStartArea 400 0 680 540\n"
        + "StartPosition 10 20\nStartPosition 30 40\nStartPosition 50 60\n");
    EXPECT_EQ(text(at(0)), "110,70");
    EXPECT_EQ(text(at(1)), "130,90");
    EXPECT_EQ(text(at(2)), "150,110");
    for (int i = 3; i < 5; ++i) {
        Rect bounds = sprite(i)->getPhysicalBounds();
        EXPECT_EQ(bounds.intersect(Rect(500, 50, 780, 590)), bounds) << i;
    }
    m_pPuzzle->endMode();
    m_env.runFor(1);

    // Possible start positions: each piece takes one of them at random, the
    // start area unused.
    start(std::string(kJigsawPieces)
        + "StartArea 400 0 680 540\nPossibleStartPosition 10 20\nPossibleStartPosition 30 40\n");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(text(at(i)) == "110,70" || text(at(i)) == "130,90") << text(at(i));
    m_pPuzzle->endMode();
    m_env.runFor(1);

    // Neither: scattered over the whole screen, apart.
    start(kJigsawPieces);
    for (int i = 0; i < 4; ++i) {
        Rect bounds = sprite(i)->getPhysicalBounds();
        EXPECT_EQ(bounds.intersect(Rect(0, 0, 800, 600)), bounds);
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(bounds.intersects(sprite(j)->getPhysicalBounds())) << i << " " << j;
    }
}

TEST_F(PuzzleJigsawTest, PiecesWaitInTheStripAndItsButtonsPageThroughIt)
{
    start(std::string("Inventory 3 0 400 360 500\nSnapToBackground\n") + kJigsawPieces
        + "ItemPieceInv jp3_inv\nNextButton 600 500 jigbtn\nPrevButton 600 530 jigbtn Back\n"
          "ItemPiece jp0\nItemPieceInv jp0_inv\nDummyPiece\n");
    Inventory* pStrip = m_pPuzzle->getInventory();
    ASSERT_NE(pStrip, nullptr);
    // Pieces made before their ItemPieceInv line keep their own look; the
    // strip shows three of the five and hides the others.
    ASSERT_EQ(pStrip->getItems().size(), 5);
    EXPECT_EQ(imageOf(sprite(3)), "jp3_inv");
    EXPECT_EQ(imageOf(sprite(0)), "jp0");
    auto shown = [&] {
        std::vector<int> lShown;
        for (const Orn::SmartPtr<Draggable>& pItem : pStrip->getItems()) {
            if (pItem->getSprite()->isVisible())
                lShown.push_back(m_pPuzzle->getPieces().indexOf(pItem.dynamicCast<ItemPiece>()));
        }
        return lShown;
    };
    EXPECT_EQ(shown().size(), 3u);
    const std::vector<int> firstPage = shown();

    // Next and Prev page by one piece.
    m_env.clickButton(m_pPuzzle->getNextButton());
    EXPECT_EQ(pStrip->getFirstVisible(), 1);
    m_env.clickButton(m_pPuzzle->getPrevButton());
    EXPECT_EQ(pStrip->getFirstVisible(), 0);
    EXPECT_EQ(shown(), firstPage);

    // Picked from the strip the piece shows its own picture; dropped loose
    // it takes the strip look again; laid at its place it leaves the strip.
    const int i = 3;
    while (!sprite(i)->isVisible())
        m_env.clickButton(m_pPuzzle->getNextButton());
    Point from = at(i);
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    EXPECT_EQ(imageOf(sprite(i)), "jp3");
    // The strip does not page while a piece is carried.
    const int nFirst = pStrip->getFirstVisible();
    m_pPuzzle->onCallback(PuzzleJigsaw::CB_NEXT_PAGE, nullptr);
    m_pPuzzle->onCallback(PuzzleJigsaw::CB_PREV_PAGE, nullptr);
    EXPECT_EQ(pStrip->getFirstVisible(), nFirst);
    m_env.move(400, 200);
    m_env.advance(300);
    m_env.release(400, 200);
    EXPECT_EQ(imageOf(sprite(i)), "jp3_inv");
    EXPECT_EQ(piece(i)->getState(), ItemPiece::STATE_FREE);

    from = at(i);
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    Point release = from + (place() - origin(i));
    m_env.move(static_cast<int>(release.x), static_cast<int>(release.y));
    m_env.advance(300);
    m_env.release(static_cast<int>(release.x), static_cast<int>(release.y));
    EXPECT_EQ(piece(i)->getState(), ItemPiece::STATE_FIXED);
    EXPECT_EQ(imageOf(sprite(i)), "jp3");
    EXPECT_EQ(pStrip->getItems().size(), 4);
    EXPECT_FALSE(pStrip->getItems().contains(Orn::SmartPtr<Draggable>(piece(i))));
}

TEST_F(PuzzleJigsawTest, PiecesWaitingInTheStripTakeNoPartInSnapping)
{
    // One slot: the pieces the strip hides lie stacked where they were made,
    // in their strip look, whose origins coincide; as pieces of one set
    // that fit each other they would count as ready and join there.
    start("Inventory 1 0 400 100 500\nSnapToBackground\nSnapIndividualPieces\n"
          "ItemPiece jp0\nItemPieceInv jp0_inv\nItemPieceGroup 0\nCanSnap 1\nCanSnap 2\n"
          "ItemPiece jp1\nItemPieceInv jp1_inv\nItemPieceGroup 0\nCanSnap 0\nCanSnap 3\n"
          "ItemPiece jp2\nItemPieceInv jp2_inv\nItemPieceGroup 0\nCanSnap 0\nCanSnap 3\n"
          "ItemPiece jp3\nItemPieceInv jp3_inv\nItemPieceGroup 0\nCanSnap 1\nCanSnap 2\n");
    int nShown = -1;
    for (int i = 0; i < 4; ++i)
        nShown = sprite(i)->isVisible() ? i : nShown;
    ASSERT_GE(nShown, 0);
    dragOrigin(nShown, place() + Point(4, 4));
    EXPECT_EQ(piece(nShown)->getState(), ItemPiece::STATE_FIXED) << "laid down on its own";
    for (int i = 0; i < 4; ++i) {
        if (i == nShown)
            continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(piece(i)->getState(), ItemPiece::STATE_FREE);
        EXPECT_FALSE(piece(i)->m_pGroup);
        EXPECT_EQ(imageOf(piece(i)->getSprite()), "jp" + std::to_string(i) + "_inv");
    }
    // The next piece the strip shows is the only one shown.
    int nVisible = 0;
    for (int i = 0; i < 4; ++i)
        nVisible += sprite(i)->isVisible() && i != nShown ? 1 : 0;
    EXPECT_EQ(nVisible, 1);
}

TEST_F(PuzzleJigsawTest, TheEndImageShowsOverThePiecesForFourSecondsBeforeTheSolve)
{
    start(std::string("SnapToBackground\nEndimage jend\n") + kJigsawPieces + kStart);
    for (int i = 0; i < 4; ++i)
        dragOrigin(i, place() + Point(3, -2));
    Orn::SmartPtr<Sprite> pEnd = m_pPuzzle->getEndImage();
    EXPECT_TRUE(pEnd->isVisible());
    EXPECT_EQ(pEnd->getPosition(), kOffset) << "aligned with the pieces as they lie";
    EXPECT_EQ(m_pPuzzle->getPuzzleState(), PuzzleJigsaw::STATE_END_IMAGE);
    EXPECT_EQ(m_pPuzzle->m_nSolves, 0);
    // Presses during the wait pick nothing and solve nothing early.
    m_env.drag({ at(0), at(0) + Point(20, 0), at(0) + Point(40, 0) });
    int nWaited = m_env.runUntil([&] { return m_pPuzzle->m_nSolves > 0; }, 6000);
    EXPECT_GE(nWaited, 3300);
    EXPECT_LE(nWaited, 4000);
    m_env.runFor(100);
    EXPECT_EQ(m_pPuzzle->m_nSolves, 1);
    EXPECT_TRUE(solved());
}

TEST_F(PuzzleJigsawTest, ACoveredPuzzleDropsThePieceBeingDragged)
{
    start(std::string("SnapToBackground\n") + kJigsawPieces + kStart + kJigsawSounds);
    Point from = at(0);
    Point to = from + (place() - origin(0));
    m_env.press(static_cast<int>(from.x), static_cast<int>(from.y));
    m_env.move(static_cast<int>(to.x), static_cast<int>(to.y));
    m_env.advance(300);
    ASSERT_TRUE(m_pPuzzle->getDragger()->isDragging());
    m_env.app()->pushMode(new GameMode());
    EXPECT_FALSE(m_pPuzzle->getDragger()->isDragging());
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FIXED);
}

TEST_F(PuzzleJigsawTest, BrokenScriptsFailNamingTheirLine)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
        int nLine;
    };
    const Case cases[] = {
        { "ItemPiece\n", "Script word 'ItemPiece' needs at least 1 value (the line has 0) in bad.txt line 1", 1 },
        { "Inventory 3 0 0 10\n", "Script word 'Inventory' needs at least 5 values (the line has 4) in bad.txt line 1",
            1 },
        { "PrevButton 1 2\n", "Script word 'PrevButton' needs at least 3 values (the line has 2) in bad.txt line 1",
            1 },
        { "Background jbg\nSfxSelect\n",
            "Script word 'SfxSelect' needs at least 1 value (the line has 0) in bad.txt line 2", 2 },
        { "DummyPiece\n", "Script word 'DummyPiece' needs an ItemPiece line before it in bad.txt line 1", 1 },
        { "CanSnap 1\n", "Script word 'CanSnap' needs an ItemPiece line before it in bad.txt line 1", 1 },
        { "ItemPieceGroup 1\n", "Script word 'ItemPieceGroup' needs an ItemPiece line before it in bad.txt line 1", 1 },
        { "ItemPieceInv jp0_inv\n", "Script word 'ItemPieceInv' needs an ItemPiece line before it in bad.txt line 1",
            1 },
        { "ItemPiece jp0\nCanSnap x\n", "Invalid number 'x' in bad.txt line 2", 2 },
        { "HighlightMode bright\n", "Unknown Highlight type 'bright' in bad.txt line 1", 1 },
        { "PieceArea Round\n", "Unknown PieceArea type round, expected Contents/Opaque/Image in bad.txt line 1", 1 },
        { "GroupOverlay 1 jov0\nGroupOverlay 1 jov1\n", "GroupOverlay already set for group 1 in bad.txt line 2", 2 },
        { "ValidAreaBackground\n", "ValidAreaBackground needs a Background before it in bad.txt line 1", 1 },
        { "Inventory 0 0 0 100 100\n", "Number 0 out of range (1 to 1000) in bad.txt line 1", 1 },
        { "ItemPiece jp0\nItemPieceGroup -2\n", "Number -2 out of range (-1 to 100000) in bad.txt line 2", 2 },
        { "GoalRadius -5\n", "Number -5 out of range (0 to 10000) in bad.txt line 1", 1 },
        { "Inventory 2 0 0 100 100\nInventory 2 0 0 100 100\n", "A second Inventory in bad.txt line 2", 2 },
        { "ItemPiece jp0\nCanSnap 0\nItemPiece jp1\nCanSnap 2\nCanSnap 0\n",
            "CanSnap 2 names no piece (the jigsaw has 2, numbered from 0) in bad.txt line 4", 4 },
        { "ItemPiece jp0\nCanSnap -1\n",
            "CanSnap -1 names no piece (the jigsaw has 1, numbered from 0) in bad.txt line 2", 2 },
        { "ItemPiece jp0\nStartPosition 1 1\nStartPosition 2 2\n",
            "StartPosition in bad.txt line 3 has no piece left to place (the jigsaw places 1)", 3 },
        { "Flyback maybe\n", "Invalid boolean value 'maybe' in bad.txt line 1", 1 },
        // The custom highlight of every piece is looked up once the script
        // is read (the mode may come after the pieces), at the piece's line.
        { "ItemPiece jp0\nItemPiece jlone\nHighlightMode Custom\n",
            "Picture 'jlone_h' cannot be loaded in bad.txt line 2", 2 },
        // Scripts no play could finish.
        { "Background jbg\nSfxSnap j_snap\n",
            "No 'ItemPiece' line by the end of the script in bad.txt line 2: the jigsaw has no piece to lay", 2 },
        { "ItemPiece jp0\nItemPieceGroup 1\nItemPiece jp1\nItemPieceGroup 1\n",
            "Set 1 of the ItemPieceGroup in bad.txt line 2 can never be laid: sets are laid in order from 0, and no "
            "piece is in set 0",
            2 },
        { "ItemPiece jp0\nItemPieceGroup 0\nItemPiece jp1\nItemPieceGroup 3\nItemPiece jp2\nItemPieceGroup 2\n"
          "ItemPiece jp3\nItemPieceGroup -1\n",
            "Set 2 of the ItemPieceGroup in bad.txt line 6 can never be laid: sets are laid in order from 0, and no "
            "piece is in set 1",
            6 },
    };
    m_env.addSolid("jlone", kPieceW, kPieceH, Color(90, 90, 90, 255), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszScript);
        const std::string sMessage = m_env.enterError<PuzzleJigsaw>("Jigsaw", c.pszScript);
        EXPECT_EQ(sMessage, c.pszMessage);
        EXPECT_NE(sMessage.find("bad.txt line " + std::to_string(c.nLine)), std::string::npos)
            << "the error does not name line " << c.nLine;
    }
}

namespace {

// The demo jigsaws of the game's demo data (case_1.dat, written by
// tools/demodata): a 480 x 360 harbour picture at (160, 40) cut into twelve
// pieces in 4 columns and 3 rows, played from the strip or from loose
// pieces. The archive's pictures are decoded into the fake image factory;
// its texts (the scripts and the pieces' canvas descriptions) are read from
// the archive itself.
class DemoJigsawTest : public JigsawPlay {
protected:
    DemoJigsawTest()
    {
        m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_1.dat");
        m_env.addSounds({ "jig_pick", "jig_snap", "jig_drop", "jig_drag", "jig_turn", "jig_setdone" });
        m_env.runFor(500);
    }

    // The demo script as the archive holds it, made the harness's way.
    void start(const char* pszScript)
    {
        Orn::SmartPtr<Orn::Resource> pScript = m_env.app()->getResource((std::string(pszScript) + ".txt").c_str());
        m_pPuzzle = m_env.start<CountingJigsaw>("Jigsaw", pScript->asString().getBuffer(), pszScript);
    }
    static Point place() { return Point(160.0f, 40.0f); }
    // Every turn of the piece is a multiple of 360 degrees.
    bool upright(int i) { return PuzzleJigsaw::isUpright(piece(i)); }
    // Pages through the strip until the piece is shown.
    void reveal(int i)
    {
        Inventory* pStrip = m_pPuzzle->getInventory();
        for (int n = 0; n < 12 && !sprite(i)->isVisible(); ++n) {
            int nAt = pStrip->getItems().indexOf(Orn::SmartPtr<Draggable>(piece(i)));
            m_env.clickButton(
                nAt < pStrip->getFirstVisible() ? m_pPuzzle->getPrevButton() : m_pPuzzle->getNextButton());
        }
        ASSERT_TRUE(sprite(i)->isVisible()) << i;
    }
    // The solve comes 4 seconds after the end image shows, once.
    void expectEndImageThenOneSolve()
    {
        EXPECT_TRUE(m_pPuzzle->getEndImage()->isVisible());
        EXPECT_EQ(m_pPuzzle->getEndImage()->getPosition(), place());
        EXPECT_EQ(m_pPuzzle->m_nSolves, 0);
        EXPECT_GE(m_env.runUntil([&] { return m_pPuzzle->m_nSolves > 0; }, 5000), 3000);
        m_env.runFor(500);
        EXPECT_EQ(m_pPuzzle->m_nSolves, 1);
        EXPECT_TRUE(solved());
    }
};

} // namespace

TEST_F(DemoJigsawTest, TheStripJigsawPagesTurnsBuildsItsFirstSetAndIsSolved)
{
    start("demo_jigsaw");
    ASSERT_EQ(m_pPuzzle->getPieces().size(), 12);
    Inventory* pStrip = m_pPuzzle->getInventory();
    ASSERT_NE(pStrip, nullptr);
    int nShown = 0;
    for (int i = 0; i < 12; ++i) {
        nShown += sprite(i)->isVisible() ? 1 : 0;
        EXPECT_EQ(imageOf(piece(i)->getSprite()), "jig_p" + std::to_string(i) + "_inv");
    }
    EXPECT_EQ(nShown, 5);
    // The first set's guide pulses.
    JigsawGroupOverlay* pGuide = m_pPuzzle->getGroupOverlay(0);
    ASSERT_NE(pGuide, nullptr);
    EXPECT_TRUE(pGuide->m_pFirst->isVisible());
    EXPECT_TRUE(pGuide->m_pSecond->isVisible());
    EXPECT_EQ(pGuide->m_pSecond->getControllerCount(), 1);

    // The strip pages by one piece each way.
    m_env.clickButton(m_pPuzzle->getNextButton());
    EXPECT_EQ(pStrip->getFirstVisible(), 1);
    m_env.clickButton(m_pPuzzle->getPrevButton());
    EXPECT_EQ(pStrip->getFirstVisible(), 0);

    // Turns of a piece in the strip: the right button back, the wheel on
    // and back, and a quick second click while the piece is carried on.
    const int k = m_pPuzzle->getPieces().indexOf(pStrip->getItems()[0].dynamicCast<ItemPiece>());
    const struct {
        int nButton;
        float fRotation;
    } turns[] = { { 4, -90.0f }, { 8, 0.0f }, { 16, -90.0f } };
    for (const auto& turn : turns) {
        rightClick(grabPoint(k), turn.nButton);
        ASSERT_TRUE(turnEnds());
        EXPECT_EQ(sprite(k)->getRotation(), turn.fRotation) << turn.nButton;
    }
    EXPECT_EQ(played("jig_turn"), 3);
    m_env.advance(1000);
    Point p = grabPoint(k);
    for (int nClick = 0; nClick < 2; ++nClick) {
        m_env.press(static_cast<int>(p.x), static_cast<int>(p.y));
        m_env.release(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    ASSERT_TRUE(turnEnds());
    ASSERT_GE(m_env.runUntil([&] { return !m_pPuzzle->getDragger()->isFlyingBack(); }, 2000), 0);
    EXPECT_EQ(sprite(k)->getRotation(), 0.0f);
    EXPECT_EQ(imageOf(piece(k)->getSprite()), "jig_p" + std::to_string(k) + "_inv");

    // The first set: its first piece goes down on its own, the second
    // completes the set, and the guide goes.
    forgetPlayed();
    reveal(0);
    dragOrigin(0, place() + Point(12, -9));
    EXPECT_EQ(piece(0)->getState(), ItemPiece::STATE_FIXED);
    EXPECT_EQ(played("jig_snap"), 1);
    EXPECT_TRUE(pGuide->m_pFirst->isVisible());
    reveal(1);
    dragOrigin(1, place() + Point(-8, 10));
    EXPECT_EQ(piece(1)->getState(), ItemPiece::STATE_FIXED);
    EXPECT_EQ(played("jig_setdone"), 1);
    EXPECT_FALSE(pGuide->m_pFirst->isVisible());
    EXPECT_FALSE(pGuide->m_pSecond->isVisible());
    EXPECT_EQ(pStrip->getItems().size(), 10);

    // Let go away from its place, a piece flies back into the strip.
    forgetPlayed();
    reveal(6);
    dragOrigin(6, place() + Point(0, 150));
    EXPECT_EQ(played("jig_drop"), 1);
    ASSERT_GE(m_env.runUntil([&] { return !m_pPuzzle->getDragger()->isFlyingBack(); }, 2000), 0);
    EXPECT_EQ(piece(6)->getState(), ItemPiece::STATE_FREE);
    EXPECT_EQ(imageOf(piece(6)->getSprite()), "jig_p6_inv");
    EXPECT_TRUE(pStrip->getItems().contains(Orn::SmartPtr<Draggable>(piece(6))));

    for (int i = 2; i < 12; ++i) {
        reveal(i);
        dragOrigin(i, place() + Point(5, 5));
        ASSERT_EQ(piece(i)->getState(), ItemPiece::STATE_FIXED) << i;
    }
    EXPECT_EQ(pStrip->getItems().size(), 0);
    expectEndImageThenOneSolve();
}

TEST_F(DemoJigsawTest, TheLooseJigsawJoinsGroupsThatMoveAsOneAndLaysThemDown)
{
    start("demo_jigsaw_loose");
    ASSERT_EQ(m_pPuzzle->getPieces().size(), 12);
    EXPECT_EQ(m_pPuzzle->getInventory(), nullptr);
    // The pieces start turned by quarter turns; a right click turns one on.
    for (int i = 0; i < 12; ++i) {
        for (int n = 0; n < 4 && !upright(i); ++n) {
            float fBefore = sprite(i)->getRotation();
            rightClick(grabPoint(i));
            ASSERT_TRUE(turnEnds());
            if (sprite(i)->getRotation() == fBefore) {
                // Too near the edge to turn: moved toward the middle first.
                dragOrigin(i, origin(i) + (Point(400, 300) - at(i)));
                rightClick(grabPoint(i));
                ASSERT_TRUE(turnEnds());
            }
            ASSERT_EQ(sprite(i)->getRotation(), fBefore + 90.0f) << i;
        }
        ASSERT_TRUE(upright(i)) << i;
    }

    // Pieces 4 and 8 (the left column's middle and bottom) join away from
    // their place; the pair moves as one.
    const Point away = place() + Point(300, 0);
    dragOrigin(4, away);
    ASSERT_EQ(piece(4)->getState(), ItemPiece::STATE_FREE);
    dragOrigin(8, away + Point(10, -12));
    ASSERT_TRUE(piece(4)->m_pGroup);
    EXPECT_EQ(piece(8)->m_pGroup, piece(4)->m_pGroup);
    EXPECT_EQ(origin(8), origin(4));
    EXPECT_EQ(origin(4), away) << "the piece lying still stays";
    dragOrigin(8, away + Point(-20, -30));
    EXPECT_EQ(origin(4), away + Point(-20, -30));
    EXPECT_EQ(origin(8), origin(4));
    // Piece 9 joins the pair.
    dragOrigin(9, origin(4) + Point(6, 6));
    EXPECT_EQ(piece(9)->m_pGroup, piece(4)->m_pGroup);

    // Pieces 10 and 11 make a second group; the first dropped onto it
    // joins it into one.
    const Point low = place() + Point(0, 70);
    dragOrigin(10, low);
    dragOrigin(11, low + Point(4, 4));
    ASSERT_TRUE(piece(10)->m_pGroup);
    ASSERT_NE(piece(10)->m_pGroup, piece(4)->m_pGroup);
    dragOrigin(9, low + Point(-7, 3));
    for (int i : { 4, 8, 9, 10, 11 }) {
        EXPECT_EQ(piece(i)->m_pGroup, piece(9)->m_pGroup) << i;
        EXPECT_EQ(origin(i), low) << i;
    }

    // The group laid near its place goes onto the board whole.
    dragOrigin(11, place() + Point(9, 14));
    for (int i : { 4, 8, 9, 10, 11 }) {
        EXPECT_EQ(piece(i)->getState(), ItemPiece::STATE_FIXED) << i;
        EXPECT_EQ(origin(i), place()) << i;
    }
    for (int i : { 0, 1, 2, 3, 5, 6, 7 }) {
        dragOrigin(i, place() + Point(-6, 6));
        ASSERT_EQ(piece(i)->getState(), ItemPiece::STATE_FIXED) << i;
    }
    expectEndImageThenOneSolve();
}
