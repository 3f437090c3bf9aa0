// The sliding-block engine and the stone puzzle headless through real
// frames: a board solved by drags and its stone carried into place with one
// solve, the axis lock, the 2-pixel play between pieces, the exit span, the
// snap (and releases off the grid, which never throw), boards in turn with
// their boxes, the reset, the stone's drop tolerance and carry limits, the
// stone put down under a screen opened over the puzzle, a board with no
// stone left, and broken scripts.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The main script: the scene at offset (50, 40).
const char* const kMain = "Offset 50 40\nBackground st_bg\nTimeToEnd 0.5\n";
// A 4 x 4 board of 40-pixel cells whose top-left cell lies on the offset:
// the goal piece (two cells wide) in row 1, a blocker (two cells tall) in
// column 2 across its way, the exit on the right along row 1.
const char* const kKlotskiBoard = "background_klotski kp_board\n"
                                  "griddata 20 20 40 40 4 4\n"
                                  "boardrect 0 0 160 160\n"
                                  "piece kp_goal 0 1 h goal\n"
                                  "piece kp_block 2 0\n"
                                  "goaldata 120 80 1 0 40 80\n"
                                  "verticalpiecemod 1 2 3 4\n";

class StonesTest : public ::testing::Test {
protected:
    StonesTest()
    {
        m_env.addSolid("st_bg", 700, 540, Color(70, 90, 60, 255), false);
        m_env.addSolid("kp_board", 160, 160, Color(120, 100, 80, 255));
        m_env.addSolid("kp_goal", 80, 40, Color(200, 40, 40, 255));
        m_env.addSolid("kp_block", 40, 80, Color(40, 40, 200, 255));
        m_env.addSolid("kp_wide", 120, 40, Color(40, 200, 40, 255));
        for (int k = 1; k <= 6; ++k) {
            std::string sStone = "c01_s01_stones_puzzle" + std::to_string(k) + "_stonehenge";
            m_env.addSolid("c01_s01_stones_closedbox" + std::to_string(k), 40, 40, Color(90, 60, 30, 255));
            m_env.addSolid(sStone, 60, 60, Color(150, 150, 150, 255));
            m_env.addSolid(sStone + "_location1", 60, 60, Color(250, 250, 120, 255));
            m_env.addSolid(sStone + "_location2", 60, 60, Color(250, 250, 120, 255));
        }
        m_env.addSounds({ "sfx_puzzle_piece_slide", "sfx_puzzle_piece_pickup", "sfx_puzzle_piece_lock",
            "sfx_pop_up_close", "sfx_puzzle_correct_match" });
        m_env.addText("stones.txt", "c01s01klot_klotski Board %d of %d\nc01s01klot_jigsaw Carry the stone\n");
        m_env.app()->loadStringTable("stones.txt");
    }

    // Stones 2 to 1 + nPlayed are still to place (they have highlights).
    void playStones(int nPlayed)
    {
        for (int k = 2; k <= 1 + nPlayed; ++k)
            m_env.addSolid("c01_s01_stones_puzzle" + std::to_string(k) + "_stonehenge_highlight", 60, 60,
                Color(255, 255, 255, 255));
    }
    // The puzzle over the main script and the boards, entered and one frame
    // on (board 1 loaded).
    PuzzleCVKlotskiCase1* start(const std::vector<std::string>& boards, const char* pszMain = kMain)
    {
        std::vector<std::string> names;
        if (m_pPuzzle) {
            m_env.m_pOwner->closeModesAbove();
            m_env.runFor(1);
        }
        for (size_t i = 0; i < boards.size(); ++i) {
            names.push_back("board" + std::to_string(i + 1) + ".txt");
            m_env.addText(names.back(), boards[i]);
        }
        m_pPuzzle = m_env.start<PuzzleCVKlotskiCase1>("klotskistonehenge", pszMain, "puzzle", names);
        m_env.runFor(1);
        return m_pPuzzle;
    }
    Orn::SmartPtr<Sprite> piece(int i) { return m_pPuzzle->getPieces()[i]->m_pSprite; }
    // Moves the blocker down out of the goal piece's way, then pushes the
    // goal piece out through the exit.
    void solveBoard()
    {
        m_env.drag({ { 150, 80 }, { 150, 140 }, { 150, 200 } });
        ASSERT_EQ(positionOf(piece(1)), "130,120");
        m_env.drag({ { 90, 100 }, { 180, 100 }, { 270, 100 } });
    }
    int solveReports() const
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }

    PuzzleEnv m_env;
    PuzzleCVKlotskiCase1* m_pPuzzle = nullptr;
};

TEST_F(StonesTest, ABoardSolvedByDragsAndItsStonePlacedSolvesThePuzzleOnce)
{
    playStones(1);
    start({ kKlotskiBoard });
    EXPECT_EQ(m_pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_SLIDING);
    EXPECT_EQ(std::string(m_pPuzzle->getStatusText().getBuffer()), "Board 1 of 5");
    EXPECT_EQ(m_pPuzzle->getClosedBoxes().size(), 5);
    EXPECT_EQ(positionOf(piece(0)), "50,80");
    EXPECT_EQ(positionOf(piece(1)), "130,40");
    m_env.drag({ { 150, 80 }, { 150, 140 }, { 150, 200 } });
    ASSERT_EQ(positionOf(piece(1)), "130,120");
    m_env.press(90, 100);
    m_env.move(180, 100);
    m_env.move(270, 100);
    m_env.release(270, 100);
    // Let go past the goal, the goal piece stays where it was released.
    EXPECT_EQ(m_pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_SOLVED);
    EXPECT_EQ(positionOf(piece(0)), "212,80");
    EXPECT_EQ(solveReports(), 0);
    m_env.runFor(1);
    // The board is gone and the stone hangs under the pointer by its middle.
    EXPECT_EQ(m_pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_CARRYING);
    EXPECT_TRUE(m_pPuzzle->getPieces().isEmpty());
    EXPECT_TRUE(m_pPuzzle->getBoardSprites().isEmpty());
    EXPECT_TRUE(m_pPuzzle->getVerticalPieceMods().isEmpty());
    EXPECT_EQ(std::string(m_pPuzzle->getStatusText().getBuffer()), "Carry the stone");
    EXPECT_EQ(positionOf(m_pPuzzle->getStone()), "240,70");
    EXPECT_EQ(imageOf(m_pPuzzle->getStone()), "c01_s01_stones_puzzle2_stonehenge_highlight");
    // The stone follows the pointer with no button held and lands 10 pixels
    // from its place.
    m_env.move(90, 80);
    EXPECT_EQ(positionOf(m_pPuzzle->getStone()), "60,50");
    m_env.release(90, 80);
    EXPECT_EQ(imageOf(m_pPuzzle->getPlacedStone()), "c01_s01_stones_puzzle2_stonehenge");
    EXPECT_FALSE(m_pPuzzle->getStone()->getHolder());
    ASSERT_GE(m_env.runUntil([this] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 3000), 0);
    EXPECT_EQ(solveReports(), 1);
}

TEST_F(StonesTest, TheFirstMoveChoosesTheAxisWhichStaysUntilThePointerComesBackNearThePress)
{
    playStones(1);
    start({ kKlotskiBoard });
    m_env.press(150, 80);
    // Equal distances choose the horizontal axis; the blocker slides into
    // the free column 3.
    m_env.move(160, 90);
    EXPECT_EQ(m_pPuzzle->getDragAxis(), PuzzleCVKlotski::AXIS_HORIZONTAL);
    EXPECT_EQ(positionOf(piece(1)), "140,40");
    // A move down keeps the axis: only the horizontal part counts.
    m_env.move(150, 200);
    EXPECT_EQ(positionOf(piece(1)), "130,40");
    // Back within 8 pixels of the press the axis is open again.
    m_env.move(152, 82);
    EXPECT_EQ(m_pPuzzle->getDragAxis(), PuzzleCVKlotski::AXIS_NONE);
    EXPECT_EQ(positionOf(piece(1)), "132,40");
    m_env.move(151, 200);
    EXPECT_EQ(m_pPuzzle->getDragAxis(), PuzzleCVKlotski::AXIS_VERTICAL);
    EXPECT_EQ(positionOf(piece(1)), "132,122");
    m_env.release(151, 200);
    EXPECT_EQ(positionOf(piece(1)), "130,120");
}

TEST_F(StonesTest, PiecesEdgeToEdgeHaveFourPixelsOfPlayAndTheExitOpensOnlyForTheGoalPieceInItsSpan)
{
    playStones(1);
    // Each row: the board's pieces, the piece dragged right from its centre
    // by 200 pixels, and where it stops.
    struct Case {
        const char* pszPieces;
        int nPiece;
        int nStopX;
    };
    const Case aCases[] = {
        // Against the blocker: 2 pixels shrunk on each side.
        { "piece kp_goal 0 1 h goal\npiece kp_block 2 0\n", 0, 54 },
        // In the exit span: out through the exit, 80 pixels past the edge.
        { "piece kp_goal 0 1 h goal\n", 0, 212 },
        // Out of the span (row 0): stopped at the board's edge.
        { "piece kp_goal 0 0 h goal\n", 0, 132 },
        // An ordinary piece in the span does not use the exit.
        { "piece kp_goal 0 0 h goal\npiece kp_wide 0 1\n", 1, 92 },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszPieces);
        start({ std::string("griddata 20 20 40 40 4 4\nboardrect 0 0 160 160\n") + c.pszPieces
            + "goaldata 150 80 1 0 40 80\n" });
        Rect r = piece(c.nPiece)->getBounds();
        int x = r.getCenterX(), y = r.getCenterY();
        m_env.press(x, y);
        m_env.move(x + 200, y);
        EXPECT_EQ(piece(c.nPiece)->getX(), c.nStopX);
        m_env.release(x + 200, y);
    }
}

TEST_F(StonesTest, AReleaseSnapsToTheFirstGridPointUnderThePieceAndOffTheGridNeverThrows)
{
    playStones(1);
    // The board reaches past the 4 x 4 grid by five cells on the right.
    start({ "griddata 20 20 40 40 4 4\nboardrect 0 0 360 160\npiece kp_block 0 0\npiece kp_goal 0 2 h goal\n"
            "goaldata 1000 0 1 0 0 0\n" });
    // Each row: how far the blocker is dragged right, and where it settles.
    const std::pair<int, const char*> aCases[] = {
        { 22, "50,40" },   // grid point (0, 0) on the grown picture's left edge
        { 23, "90,40" },   // (0, 0) just out of reach: (1, 0)
        { 110, "170,40" }, // the last column
        { 190, "170,40" }, // off the grid: the nearest cell where it fits
        { 320, "170,40" }, // at the board's far edge
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.first);
        Rect r = piece(0)->getBounds();
        int x = r.getCenterX(), y = r.getCenterY();
        int nFrom = piece(0)->getX();
        m_env.press(x, y);
        m_env.move(x + 10, y);
        m_env.move(50 + 20 + c.first, y);
        EXPECT_NO_THROW(m_env.release(50 + 20 + c.first, y));
        EXPECT_EQ(positionOf(piece(0)), c.second);
        m_pPuzzle->onCallback(PuzzleCVKlotskiCase1::CB_RESET, nullptr);
        ASSERT_EQ(piece(0)->getX(), nFrom);
    }
    // A grid of one cell, taken: the piece goes back to where its drag
    // began.
    start({ "griddata 20 20 40 40 1 1\nboardrect 0 0 360 160\npiece kp_block 0 0\npiece kp_block 3 0\n" });
    m_env.drag({ { 190, 80 }, { 200, 80 }, { 270, 80 } });
    EXPECT_EQ(positionOf(piece(1)), "170,40");
}

TEST_F(StonesTest, BoardsFollowInTurnEachOpeningABoxAndTheLastStoneSolves)
{
    playStones(2);
    start({ kKlotskiBoard, kKlotskiBoard });
    EXPECT_EQ(m_pPuzzle->getBoardNumber(), 1);
    solveBoard();
    m_env.runFor(1);
    m_env.move(90, 80);
    // Any button drops the stone; 11 pixels off on one axis is too far.
    m_env.move(91, 70);
    m_env.release(91, 70, 3);
    EXPECT_EQ(m_pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_CARRYING);
    m_env.move(90, 70);
    m_env.release(90, 70, 3);
    EXPECT_EQ(m_pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_PLACED);
    m_env.runFor(1);
    // A box opened and board 2 is on.
    EXPECT_EQ(m_pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_SLIDING);
    EXPECT_EQ(m_pPuzzle->getClosedBoxes().size(), 4);
    EXPECT_EQ(m_pPuzzle->getBoardNumber(), 2);
    EXPECT_EQ(std::string(m_pPuzzle->getStatusText().getBuffer()), "Board 2 of 5");
    EXPECT_EQ(m_pPuzzle->getPieces().size(), 2);
    EXPECT_EQ(solveReports(), 0);
    solveBoard();
    m_env.runFor(1);
    EXPECT_EQ(imageOf(m_pPuzzle->getStone()), "c01_s01_stones_puzzle3_stonehenge_highlight");
    m_env.move(90, 80);
    m_env.release(90, 80);
    // No box opens for the last board.
    EXPECT_EQ(m_pPuzzle->getClosedBoxes().size(), 4);
    ASSERT_GE(m_env.runUntil([this] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 3000), 0);
    EXPECT_EQ(solveReports(), 1);
}

TEST_F(StonesTest, TheCarriedStoneStaysInsideTheBackground)
{
    playStones(1);
    start({ kKlotskiBoard });
    solveBoard();
    m_env.runFor(1);
    m_env.move(200, 200);
    EXPECT_EQ(positionOf(m_pPuzzle->getStone()), "170,170");
    // Its left edge would leave the background (which starts at x 50).
    m_env.move(79, 300);
    EXPECT_EQ(positionOf(m_pPuzzle->getStone()), "170,170");
    m_env.move(80, 300);
    EXPECT_EQ(positionOf(m_pPuzzle->getStone()), "50,270");
}

// A screen opened over the puzzle while a stone is carried (the in-game
// menu on Esc) puts the stone down where it stood, as every dragging puzzle
// puts down its piece: back on top, the stone no longer follows the pointer
// with no button held; a press on it takes it up again where it was pressed.
TEST_F(StonesTest, AStoneCarriedWhenAScreenOpensOverThePuzzleIsPutDownWhereItStood)
{
    playStones(1);
    start({ kKlotskiBoard });
    solveBoard();
    m_env.runFor(1);
    m_env.move(200, 200);
    ASSERT_EQ(positionOf(m_pPuzzle->getStone()), "170,170");
    GameMode* pCover = new GameMode();
    m_env.app()->pushMode(pCover);
    m_env.runFor(1);
    pCover->endMode();
    m_env.runFor(1);
    ASSERT_EQ(m_env.app()->getTopMode(), m_pPuzzle);
    m_env.move(350, 300);
    EXPECT_EQ(positionOf(m_pPuzzle->getStone()), "170,170");
    // A click beside it leaves it there.
    m_env.press(300, 300);
    m_env.release(300, 300);
    m_env.move(320, 320);
    EXPECT_EQ(positionOf(m_pPuzzle->getStone()), "170,170");
    // A press on it, 10 pixels right of its middle: it follows again, by
    // the point where it was taken, and its release away from the place
    // does not put it down.
    m_env.press(210, 200);
    m_env.release(210, 200);
    m_env.move(250, 260);
    EXPECT_EQ(positionOf(m_pPuzzle->getStone()), "210,230");
    m_env.move(100, 80);
    m_env.release(100, 80);
    EXPECT_EQ(imageOf(m_pPuzzle->getPlacedStone()), "c01_s01_stones_puzzle2_stonehenge");
    EXPECT_FALSE(m_pPuzzle->getStone()->getHolder());
    ASSERT_GE(m_env.runUntil([this] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 3000), 0);
    EXPECT_EQ(solveReports(), 1);
}

TEST_F(StonesTest, AResetRestartsTheBoardExceptWhileAStoneIsCarried)
{
    playStones(1);
    start({ kKlotskiBoard });
    m_env.drag({ { 150, 80 }, { 150, 140 }, { 150, 200 } });
    ASSERT_EQ(positionOf(piece(1)), "130,120");
    int nSprites = m_env.app()->getTopMode()->getSprites().size();
    m_pPuzzle->onCallback(PuzzleCVKlotskiCase1::CB_RESET, nullptr);
    EXPECT_EQ(m_pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_SLIDING);
    EXPECT_EQ(positionOf(piece(1)), "130,40");
    EXPECT_EQ(m_env.app()->getTopMode()->getSprites().size(), nSprites);
    solveBoard();
    m_env.runFor(1);
    m_pPuzzle->onCallback(PuzzleCVKlotskiCase1::CB_RESET, nullptr);
    EXPECT_EQ(m_pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_CARRYING);
    EXPECT_TRUE(m_pPuzzle->getStone()->getHolder());
    EXPECT_TRUE(m_pPuzzle->getPieces().isEmpty());
}

TEST_F(StonesTest, ABoardEndingWithNoStoneLeftSolvesThePuzzle)
{
    // No stone has a highlight: all stand from the start.
    start({ kKlotskiBoard });
    solveBoard();
    m_env.runFor(1);
    EXPECT_FALSE(m_pPuzzle->getStone());
    ASSERT_GE(m_env.runUntil([this] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 3000), 0);
    EXPECT_EQ(solveReports(), 1);
}

TEST_F(StonesTest, AStatusTextWithConversionsItCannotFillShowsAsWritten)
{
    m_env.addText("bad_strings.txt", "c01s01klot_klotski Board %s of %d\n");
    m_env.app()->loadStringTable("bad_strings.txt");
    playStones(1);
    start({ kKlotskiBoard });
    EXPECT_EQ(std::string(m_pPuzzle->getStatusText().getBuffer()), "Board %s of %d");
}

TEST_F(StonesTest, BrokenScriptsFailWithClearErrors)
{
    playStones(1);
    struct Case {
        const char* pszMain;
        const char* pszBoard;
        const char* pszMessage;
    };
    const Case aCases[] = {
        { "Offset 0 0\nBackground st_bg\n", "piece kp_goal 0\n",
            "Script word 'piece' needs at least 3 values (the line has 2) in board.txt line 1" },
        { "Offset 0 0\nBackground st_bg\n", "goaldata 1 2 3 4 5\n",
            "Script word 'goaldata' needs at least 6 values (the line has 5) in board.txt line 1" },
        { "Offset 0 0\nBackground st_bg\n", "griddata 0 0 0 40 4 4\n", "out of range (1 to 4096) in board.txt line 1" },
        { "Offset 0 0\nBackground st_bg\n", "boardrect 0 0 99999 10\n",
            "out of range (-16384 to 16384) in board.txt line 1" },
        { "Offset 0 0\n", "boardrect 0 0 10 10\n",
            "No 'Background' line by the end of the script in bad.txt line 1: the stones would have no scene to be "
            "carried over" },
        { "Offset 0 0\nBackground\n", "",
            "Script word 'Background' needs at least 1 value (the line has 0) in bad.txt line 2" },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszMain + std::string(c.pszBoard));
        m_env.addText("board.txt", c.pszBoard);
        std::string sMessage;
        // Board lines fail when the board loads, in the first update.
        PuzzleCVKlotskiCase1* pPuzzle =
            m_env.make<PuzzleCVKlotskiCase1>("klotskistonehenge", c.pszMain, "bad", { "board.txt" });
        sMessage = thrownMessage([&] {
            pPuzzle->onEnter();
            pPuzzle->onUpdate(0.0f);
        });
        delete pPuzzle;
        EXPECT_NE(sMessage.find(c.pszMessage), std::string::npos) << sMessage;
    }
    EXPECT_EQ(m_env.enterError<PuzzleCVKlotskiCase1>("klotskistonehenge", kMain),
        "Stone puzzle 'klotskistonehenge' was given no board script after its main script, read to its end in "
        "bad.txt line 3: there is no board to play");
}

} // namespace

#ifdef CASEWICK_DEMO_DATA

namespace {

TEST(StonesDemo, TheDemoBoardIsSolvedByDragsAndItsStoneSetInTheCircleOnce)
{
    PuzzleEnv env;
    // Pictures drawn over the whole scene are stored trimmed with their
    // place.
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    for (const char* pszArchive : { "/case_1.dat", "/audio.dat", "/lang_en.dat" })
        env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + pszArchive);
    env.app()->loadStringTable("messages.txt");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c01_s01_stones.txt");
    PuzzleCVKlotskiCase1* pPuzzle = env.start<PuzzleCVKlotskiCase1>("klotskistonehenge",
        pScript->asString().getBuffer(), "puzzle", { "c01_s01_stones_board1.txt" });
    env.runFor(1);
    EXPECT_EQ(std::string(pPuzzle->getStatusText().getBuffer()),
        "Board 1 of 5: slide the red block out through the gap");
    ASSERT_EQ(pPuzzle->getPieces().size(), 2);
    // The blue block down by two cells, then the red block out to the right.
    Point block = pPuzzle->getPieces()[1]->m_pSprite->getBounds().getCenter();
    env.drag({ block, block + Point(0, 40), block + Point(0, 140) });
    EXPECT_EQ(positionOf(pPuzzle->getPieces()[1]->m_pSprite), "288,258");
    Point goal = pPuzzle->getPieces()[0]->m_pSprite->getBounds().getCenter();
    env.drag({ goal, goal + Point(60, 0), goal + Point(280, 0) });
    env.runFor(1);
    ASSERT_EQ(pPuzzle->getStage(), PuzzleCVKlotskiCase1::STAGE_CARRYING);
    // The stone hangs from the pointer; where its picture stands at the
    // offset it is in its place.
    Point grab = pPuzzle->getStone()->getPosition() - env.app()->getMousePosition();
    env.move(static_cast<int>(-grab.x) + 3, static_cast<int>(-grab.y) - 4);
    env.click(static_cast<int>(-grab.x) + 3, static_cast<int>(-grab.y) - 4);
    EXPECT_TRUE(pPuzzle->getPlacedStone()->getHolder());
    env.runFor(3000);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

} // namespace

#endif
