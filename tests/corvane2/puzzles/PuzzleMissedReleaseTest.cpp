// A release a puzzle does not see: in every puzzle of the game's factory
// that drags a piece (a pointer, a highlighter) with the held button, a drag
// whose release goes elsewhere (Esc opens the in-game menu over the puzzle,
// which takes it; or the button comes up outside the window) ends where the
// piece stood: the piece no longer follows the pointer, is not carried and
// does not jump to it.
#include "GamePuzzlePlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Where a press picks the piece up, and the sprite that shows the drag.
struct Grab {
    Point at;
    Orn::SmartPtr<Sprite> pSprite;
};

// One dragging puzzle: its engine word, its script (as startScript takes
// it), what a press grabs, and how far the pointer then moves (not at all:
// Esc comes right after the press, as a click would).
struct MissedReleaseCase {
    std::string sWord;
    std::string sScript;
    std::function<Grab(PuzzleMode*)> fnGrab;
    Point by;
};

// Everything of the sprite a drag can change.
std::string lookOf(const Orn::SmartPtr<Sprite>& pSprite)
{
    return positionOf(pSprite) + " turned " + std::to_string(static_cast<int>(pSprite->getRotation())) + " scaled "
        + std::to_string(pSprite->getScaleX()) + (pSprite->isVisible() ? "" : " hidden");
}

class PuzzleMissedRelease : public GamePuzzlePlay {
protected:
    // A jigsaw's first piece, grabbed where a press picks it.
    static Grab firstPiece(PuzzleMode* pPuzzle)
    {
        PuzzleJigsaw* pJigsaw = as<PuzzleJigsaw>(pPuzzle);
        return Grab { grabPoint(pJigsaw, 0), pJigsaw->getPieces()[0]->getSprite() };
    }
    // A press on the piece and two moves with the button held; then the
    // button comes up unseen: under the in-game menu (Esc opens it, Esc
    // closes it again), or outside the window (no release at all). Then
    // the pointer wanders off.
    void dragAndLoseTheRelease(const MissedReleaseCase& c, bool bUnderTheMenu)
    {
        PuzzleMode* pPuzzle = startScript(c.sWord, c.sScript);
        ASSERT_TRUE(pPuzzle);
        Grab grab = c.fnGrab(pPuzzle);
        ASSERT_TRUE(grab.pSprite);
        const std::string sBefore = lookOf(grab.pSprite);
        const Point half = grab.at + c.by * 0.5f, end = grab.at + c.by;
        m_env.press(static_cast<int>(grab.at.x), static_cast<int>(grab.at.y));
        if (c.by != Point(0, 0)) {
            m_env.move(static_cast<int>(half.x), static_cast<int>(half.y));
            m_env.move(static_cast<int>(end.x), static_cast<int>(end.y));
            ASSERT_NE(lookOf(grab.pSprite), sBefore) << "the drag is under way";
        }

        if (bUnderTheMenu) {
            m_env.key(27);
            ASSERT_NE(top(), pPuzzle) << "the in-game menu";
            m_env.release(static_cast<int>(end.x), static_cast<int>(end.y));
            m_env.key(27);
            ASSERT_EQ(top(), pPuzzle);
            EXPECT_FALSE(pPuzzle->getDragger()->isDragging());
        } else {
            // The next move, a pixel on, finds the button up.
            m_env.m_env.m_env.m_pPlatform->m_buttonsDown.erase(1);
            m_env.move(static_cast<int>(end.x) + 1, static_cast<int>(end.y) + 1);
            EXPECT_FALSE(pPuzzle->getDragger()->isDragging());
        }
        // A piece dropped beside every place flies back meanwhile.
        m_env.runFor(1500);
        const std::string sDropped = lookOf(grab.pSprite);
        for (const Point& to : { end + Point(150, 90), end + Point(-120, 140), end + Point(60, -200) }) {
            m_env.move(static_cast<int>(to.x), static_cast<int>(to.y));
            EXPECT_EQ(lookOf(grab.pSprite), sDropped) << "moved with the button up";
        }
        EXPECT_FALSE(pPuzzle->getDragger()->isDragging());
        EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    }
};

// The piece's sprite, grabbed at the middle of its pixels.
Grab middleOf(const Orn::SmartPtr<Sprite>& pSprite)
{
    return Grab { pSprite->getPhysicalBounds().getCenter(), pSprite };
}

} // namespace

TEST_F(PuzzleMissedRelease, AReleaseThePuzzleDidNotSeeDropsThePieceWhereItStoodInEveryDraggingPuzzle)
{
    const std::vector<MissedReleaseCase> cases = {
        { "crosswords", "",
            [](PuzzleMode* p) {
                PuzzleCrosswords* pWords = as<PuzzleCrosswords>(p);
                return Grab { pWords->getBoard()->pGrid.cellToScreen(Point(0, 0)), pWords->getBrush() };
            },
            Point(40, 0) },
        { "dicesudoku", latinDice(),
            [](PuzzleMode* p) {
                for (const Orn::SmartPtr<SudokuPiece>& pDie : as<PuzzleDiceSudoku>(p)->getDice())
                    if (!pDie->m_bPlaced && !pDie->m_bFixed)
                        return Grab { pDie->getSprite()->getPosition(), pDie->getSprite() };
                return Grab {};
            },
            Point(-150, -60) },
        { "gears", "", [](PuzzleMode* p) { return middleOf(as<PuzzleGear>(p)->getPieces()[2]->pSprite); },
            Point(-60, -60) },
        { "itemplacing", "", [](PuzzleMode* p) { return middleOf(as<PuzzleItemPlacing>(p)->getItems()[0]->pSprite); },
            Point(60, 40) },
        { "jigsaw", "", firstPiece, Point(60, 40) },
        { "jigsaw", "", firstPiece, Point(0, 0) },
        { "jigsawcollision", kCollisionJigsaw, firstPiece, Point(-60, 40) },
        { "jigsawschematic", "",
            [](PuzzleMode* p) {
                JigsawSchematic* pSchematic = as<JigsawSchematic>(p);
                return Grab { buttonPoint(pSchematic, 0), pSchematic->getPieces()[0]->getSprite() };
            },
            // The drag starts at a move that stays on the button.
            Point(-12, -12) },
        { "klotski", "",
            [](PuzzleMode* p) {
                Orn::SmartPtr<Sprite> pTall = as<PuzzleKlotski>(p)->getPieces()[0]->pSprite;
                return Grab { pTall->getPosition() + Point(32, 32), pTall };
            },
            Point(100, 0) },
        { "klotskistonehenge", "",
            [](PuzzleMode* p) { return middleOf(as<PuzzleCVKlotski>(p)->getPieces()[1]->m_pSprite); }, Point(0, 100) },
        { "logiclock", "", [](PuzzleMode* p) { return middleOf(as<PuzzleLogicLock>(p)->getItems()[0]->m_pSprite); },
            Point(60, 40) },
        { "multi-jigsaw", "", firstPiece, Point(60, -40) },
        { "pipes", "", [](PuzzleMode* p) { return middleOf(as<PuzzlePipes>(p)->getPipes()[0]->getSprite()); },
            Point(-60, 40) },
        { "rotationmatch", kRotationMatch,
            [](PuzzleMode* p) {
                Orn::SmartPtr<Sprite> pPointer = as<PuzzleRotationMatch>(p)->getElements()[0];
                return Grab { pPointer->getPosition() - Point(0, 50), pPointer };
            },
            Point(150, 60) },
        { "seating", "", [](PuzzleMode* p) { return middleOf(as<PuzzleSeating>(p)->getGuests()[5]->getCard()); },
            Point(60, 40) },
        { "wordsort", "",
            [](PuzzleMode* p) {
                PuzzleWordSort* pSort = as<PuzzleWordSort>(p);
                Orn::SmartPtr<Sprite> pPart = pSort->getHeadlines()[0]->m_lSlots[0]->m_pPart->m_pSprite;
                return Grab { pPart->getPosition(), pPart };
            },
            Point(60, -40) },
    };
    for (bool bUnderTheMenu : { true, false })
        for (const MissedReleaseCase& c : cases) {
            SCOPED_TRACE(c.sWord + (bUnderTheMenu ? ", under the menu" : ", outside the window"));
            dragAndLoseTheRelease(c, bUnderTheMenu);
            m_env.m_pOwner->closeModesAbove();
            m_env.runFor(1);
        }
}
