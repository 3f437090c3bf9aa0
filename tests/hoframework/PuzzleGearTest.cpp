// The gear-train puzzle, headless through real frames and a synthetic mouse
// on the fake clock: a five-gear train solved by dragging gears onto
// pegs, directions and speeds, a jam, gears dropped off the board, on bad
// pegs and back where they came from, the meshing rule, the drive's walks,
// the gears' loop, and the script errors.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzleGear.h"
#include "hoframework/scenes/core/Draggable.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "tessel/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pegs 40 pixels apart from (200, 260): peg (c, r) at (200 + 40 c, 260 +
// 40 r). Gear pictures as large as their squares (size 2 pictures cover
// only 2 x 2 pegs of their 3 x 3 square).
const char* const kImages = "GearImages 1 g1 g1o\nGearImages 2 g2 g2o\nGearImages 3 g3 g3o\n"
                            "SfxSelect s_select\nSfxSnap s_snap\nSfxGears s_gears\nTimeToEnd 5\n";

// A five-gear train: a starter on (0, 1), the objective on
// (6, 1), and in the tray a size-3 gear and two size-1 gears. Solved with
// the size-3 gear on column 2 and the size-1 gears on columns 4 and 5.
const char* const kTrain = "Grid 7 3 40 40 200 260\n"
                           "Gear 1 90 240 300 starter clockwise\nPlacePiece 0 1\n"
                           "Gear 1 90 0 0 objective clockwise\nPlacePiece 6 1\n"
                           "Gear 3 60 300 520\nGear 1 90 120 500\nGear 1 90 120 500\n";

class PuzzleGearTest : public ::testing::Test {
protected:
    PuzzleGearTest()
    {
        for (const char* pszName : { "g1", "g1o" })
            m_env.addSolid(pszName, 40, 40, Color(150, 150, 150, 255), true);
        for (const char* pszName : { "g2", "g2o" })
            m_env.addSolid(pszName, 80, 80, Color(150, 150, 150, 255), true);
        for (const char* pszName : { "g3", "g3o" })
            m_env.addSolid(pszName, 120, 120, Color(150, 150, 150, 255), true);
        m_env.m_env.m_samples.m_names = { "s_select", "s_snap", "s_gears" };
    }

    PuzzleGear* start(const std::string& sScript)
    {
        PuzzleGear* pPuzzle = m_env.make<PuzzleGear>("Gears", kImages + sScript, "gears");
        m_env.app()->pushMode(pPuzzle);
        m_env.m_calls.clear();
        m_env.m_env.m_env.m_pLog->clear();
        return pPuzzle;
    }

    // Press, two moves on the way, release.
    void drag(Point from, Point to) { m_env.drag({ from, from + (to - from) * 0.5f, to }); }
    static Point peg(int nColumn, int nRow)
    {
        return Point(200.0f + 40.0f * static_cast<float>(nColumn), 260.0f + 40.0f * static_cast<float>(nRow));
    }
    // A gear's whole peg "c,r" ("-1,-1" off the board).
    static std::string pegOf(PuzzleGear* pPuzzle, GearPiece* pGear)
    {
        Point position = pGear->pSprite->getPosition();
        Point p = pPuzzle->nearestPeg(static_cast<int>(position.x), static_cast<int>(position.y));
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    // Each gear as "+" turning clockwise, "-" counter-clockwise, "." still.
    static std::string turning(PuzzleGear* pPuzzle)
    {
        std::string s;
        for (GearPiece* pGear : pPuzzle->getPieces())
            s += !pGear->bTurning ? '.' : pGear->bClockwise ? '+' : '-';
        return s;
    }
    // How far each gear turns in that many milliseconds, in whole degrees.
    std::vector<int> turnedIn(PuzzleGear* pPuzzle, int nMilliseconds)
    {
        std::vector<float> before;
        for (GearPiece* pGear : pPuzzle->getPieces())
            before.push_back(pGear->pSprite->getRotation());
        int nStart = m_env.m_env.ticks();
        m_env.runFor(nMilliseconds);
        float fSeconds = static_cast<float>(m_env.m_env.ticks() - nStart) / 1000.0f;
        std::vector<int> turned;
        for (int i = 0; i < pPuzzle->getPieces().size(); ++i) {
            float fDegrees = pPuzzle->getPieces()[i]->pSprite->getRotation() - before[i];
            // Per second of the time that passed.
            turned.push_back(static_cast<int>(fDegrees / fSeconds + (fDegrees < 0 ? -0.5f : 0.5f)));
        }
        return turned;
    }
    bool gearsLooping()
    {
        FakeAudioDriver* pAudio = m_env.m_env.audio();
        for (int nChannel = 0; nChannel < 64; ++nChannel) {
            if (pAudio->isChannelPlaying(nChannel)
                && std::string(pAudio->getChannelSampleName(nChannel).getBuffer()) == "s_gears")
                return true;
        }
        return false;
    }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(PuzzleGearTest, DraggingTheTrainTogetherTurnsItFromTheStarterAndSolves)
{
    PuzzleGear* pPuzzle = start(kTrain);
    const Orn::List<GearPiece*>& lGears = pPuzzle->getPieces();
    ASSERT_EQ(lGears.size(), 5);
    EXPECT_EQ(pegOf(pPuzzle, lGears[0]), "0,1");
    EXPECT_EQ(pegOf(pPuzzle, lGears[1]), "6,1");
    EXPECT_TRUE(lGears[0]->bPlaced && lGears[1]->bPlaced);
    EXPECT_FALSE(lGears[1]->pDraggable) << "objective gears are fixed";
    EXPECT_EQ(positionOf(lGears[2]->pSprite), "300,520") << "loose gears wait at their homes";
    EXPECT_EQ(lGears[2]->pSprite->getZOrder(), 11);
    EXPECT_EQ(turning(pPuzzle), "+....");

    // The size-3 gear onto column 2: picked with the select sound, snapped
    // with the snap sound, it meshes with the starter and turns the other
    // way at its own speed; two gears turn, so the gears' loop plays.
    drag(Point(300, 520), peg(2, 1));
    m_env.runFor(20);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "s_select", "s_snap", "s_gears" }));
    EXPECT_TRUE(lGears[2]->bPlaced);
    EXPECT_EQ(positionOf(lGears[2]->pSprite), "280,300");
    EXPECT_EQ(lGears[2]->pSprite->getZOrder(), 11);
    EXPECT_FALSE(pPuzzle->getDragger()->isDragging());
    EXPECT_FALSE(pPuzzle->getDragger()->isFlyingBack()) << "a placed gear does not fly back";
    EXPECT_EQ(turning(pPuzzle), "+.-..");
    EXPECT_EQ(turnedIn(pPuzzle, 500), (std::vector<int> { 90, 0, -60, 0, 0 }));
    EXPECT_TRUE(gearsLooping());

    // A size-1 gear onto column 4 turns with the starter.
    drag(Point(120, 500), peg(4, 1));
    GearPiece* pFourth = lGears[3]->bPlaced ? lGears[3] : lGears[4];
    GearPiece* pFifth = pFourth == lGears[3] ? lGears[4] : lGears[3];
    ASSERT_TRUE(pFourth->bPlaced);
    EXPECT_EQ(pegOf(pPuzzle, pFourth), "4,1");
    EXPECT_TRUE(pFourth->bTurning && pFourth->bClockwise);
    EXPECT_FALSE(pFifth->bPlaced || pFifth->bTurning);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);

    // The last onto column 5: it meshes with the objective, which turns
    // clockwise as it must: solved.
    drag(Point(120, 500), peg(5, 1));
    EXPECT_EQ(pegOf(pPuzzle, pFifth), "5,1");
    EXPECT_TRUE(pFifth->bTurning && !pFifth->bClockwise);
    EXPECT_TRUE(lGears[1]->bTurning && lGears[1]->bClockwise);
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    std::vector<int> turned = turnedIn(pPuzzle, 500);
    EXPECT_EQ(turned[0], 90);
    EXPECT_EQ(turned[1], 90);
    EXPECT_EQ(turned[2], -60);
    EXPECT_EQ(turned[pFourth == lGears[3] ? 3 : 4], 90);
    EXPECT_EQ(turned[pFifth == lGears[3] ? 3 : 4], -90);
    m_env.runFor(5000);
    EXPECT_EQ(m_env.m_calls.back(), "owner(501, puzzle)");
    EXPECT_FALSE(gearsLooping()) << "the loop ends with the screen";
}

TEST_F(PuzzleGearTest, AJamStopsEveryGearAndTheLoopUntilItIsUndone)
{
    // Size-2 gears have 2 x 2 pictures on 3 x 3 squares, so a gear finds
    // one on its left or above only on that gear's own pictured pegs: the
    // two starters at (1, 4) and (4, 1) drive a size-2 gear dropped on
    // (4, 4) without being driven back. Declared the same way they turn it
    // alike, and it turns the objective at (6, 4); declared opposite ways
    // they jam.
    for (const char* pszDirection : { "clockwise", "" }) {
        SCOPED_TRACE(pszDirection);
        PuzzleGear* pPuzzle = start(std::string("Grid 7 6 40 40 200 260\n"
                                                "Gear 2 90 0 0 starter clockwise\nPlacePiece 1 4\n"
                                                "Gear 2 90 0 0 starter ")
            + pszDirection
            + "\nPlacePiece 4 1\nGear 1 90 0 0 objective clockwise\nPlacePiece 6 4\n"
              "Gear 2 45 300 540\n");
        GearPiece* pLoose = pPuzzle->getPieces()[3];
        drag(Point(300, 540), peg(4, 4));
        ASSERT_TRUE(pLoose->bPlaced);
        if (*pszDirection) {
            EXPECT_TRUE(pPuzzle->getJamFree());
            EXPECT_EQ(turning(pPuzzle), "+++-");
            EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
            m_env.runFor(5100);
            continue;
        }
        EXPECT_FALSE(pPuzzle->getJamFree());
        EXPECT_FALSE(pPuzzle->isSolved());
        EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
        EXPECT_EQ(turnedIn(pPuzzle, 300), (std::vector<int> { 0, 0, 0, 0 }));
        EXPECT_EQ(turning(pPuzzle), "+--+");
        EXPECT_FALSE(gearsLooping());

        // Taken off the board, the jam goes: the starters turn again.
        m_env.press(static_cast<int>(peg(4, 4).x), static_cast<int>(peg(4, 4).y));
        EXPECT_TRUE(pPuzzle->getJamFree());
        EXPECT_EQ(turning(pPuzzle), "+-..");
        m_env.runFor(250);
        EXPECT_TRUE(gearsLooping());
        m_env.move(650, 300);
        m_env.release(650, 300);
        ASSERT_NE(m_env.runUntil([&] { return !pPuzzle->getDragger()->isFlyingBack(); }, 2000), -1);
        EXPECT_EQ(positionOf(pLoose->pSprite), "300,540");
        m_env.clickButton(m_env.m_pCustomizer->getSkipButton());
        m_env.runFor(5100);
    }
}

TEST_F(PuzzleGearTest, DropsOffTheBoardOnBadPegsAndBackWhereTheyCameFrom)
{
    PuzzleGear* pPuzzle = start("Grid 7 3 40 40 200 260\nInvalidPeg 5 0\n"
                                "Gear 1 90 240 300 starter clockwise\nPlacePiece 0 1\n"
                                "Gear 1 90 0 0 objective clockwise\nPlacePiece 6 1\n"
                                "Gear 3 60 300 520\nGear 1 90 120 500\nGear 1 90 180 500\n");
    GearPiece* pBig = pPuzzle->getPieces()[2];
    GearPiece* pSmall = pPuzzle->getPieces()[3];
    SpriteDragger* pDragger = pPuzzle->getDragger();

    // More than 20 pixels below the last row: it flies home and stays loose.
    drag(Point(300, 520), Point(300, peg(0, 2).y + 21));
    EXPECT_TRUE(pDragger->isFlyingBack());
    ASSERT_NE(m_env.runUntil([&] { return !pDragger->isFlyingBack(); }, 2000), -1);
    EXPECT_EQ(positionOf(pBig->pSprite), "300,520");
    EXPECT_FALSE(pBig->bPlaced);

    // On a free valid peg whose square sticks out of the board (row 0): it
    // flies back to where it was picked up, here the tray.
    drag(Point(300, 520), peg(2, 0));
    ASSERT_NE(m_env.runUntil([&] { return !pDragger->isFlyingBack(); }, 2000), -1);
    EXPECT_EQ(positionOf(pBig->pSprite), "300,520");
    EXPECT_FALSE(pBig->bPlaced);

    // Placed, then dropped on an invalid centre peg: back onto its old peg
    // when the flight ends, placed again; the train is as it was.
    drag(Point(300, 520), peg(2, 1));
    ASSERT_TRUE(pBig->bPlaced);
    drag(Point(120, 500), peg(4, 1));
    ASSERT_EQ(turning(pPuzzle), "+.-+.");
    drag(peg(4, 1), peg(5, 0));
    EXPECT_FALSE(pSmall->bPlaced);
    EXPECT_EQ(turning(pPuzzle), "+.-..") << "taken off at once";
    ASSERT_NE(m_env.runUntil([&] { return !pDragger->isFlyingBack(); }, 2000), -1);
    EXPECT_TRUE(pSmall->bPlaced);
    EXPECT_EQ(pegOf(pPuzzle, pSmall), "4,1");
    EXPECT_EQ(turning(pPuzzle), "+.-+.");

    // Onto an occupied peg: refused likewise.
    drag(Point(180, 500), peg(3, 1));
    ASSERT_NE(m_env.runUntil([&] { return !pDragger->isFlyingBack(); }, 2000), -1);
    EXPECT_EQ(positionOf(pPuzzle->getPieces()[4]->pSprite), "180,500");
    EXPECT_FALSE(pPuzzle->getPieces()[4]->bPlaced);

    // Picking the size-3 gear up stops the gears driven only through it
    // before it is dropped; only the starter turns, so the loop is silent.
    m_env.press(static_cast<int>(peg(2, 1).x), static_cast<int>(peg(2, 1).y));
    EXPECT_EQ(turning(pPuzzle), "+....");
    m_env.runFor(250);
    EXPECT_FALSE(gearsLooping());
    m_env.move(600, 450);
    m_env.release(600, 450);
    ASSERT_NE(m_env.runUntil([&] { return !pDragger->isFlyingBack(); }, 2000), -1);
    EXPECT_EQ(positionOf(pBig->pSprite), "300,520") << "home to the tray";
}

TEST_F(PuzzleGearTest, GearsMeshWhenTheirSquaresTouchAtTheMiddleOfASideOnOneRowOrColumn)
{
    struct Case {
        const char* pszPlaces;
        int nNeighbours;
    };
    // The first gear's neighbours; the script places gears of size 1 ("a")
    // and size 3 ("b") in order on a 9 x 9 board.
    for (const Case& c : {
             Case { "a 1 1, a 2 1", 1 },                      // neighbouring pegs of one row
             Case { "a 1 1, a 1 2", 1 },                      // of one column
             Case { "a 1 1, a 2 2", 0 },                      // diagonal
             Case { "a 1 1, a 3 1", 0 },                      // a peg between
             Case { "b 1 1, b 4 1", 1 },                      // size 3, centres 3 columns apart
             Case { "b 1 1, b 4 2", 0 },                      // 3 columns and 1 row apart: squares touch, no mesh
             Case { "b 4 4, a 2 4, a 4 6, a 6 4, a 4 2", 4 }, // one on every side
             Case { "a 0 0, b 2 1", 0 },                      // beside the square, off the middle
         }) {
        SCOPED_TRACE(c.pszPlaces);
        std::string sScript = "Grid 9 9 40 40 200 100\n";
        std::string sPlaces = c.pszPlaces;
        for (size_t nAt = 0; nAt < sPlaces.size();) {
            size_t nEnd = sPlaces.find(',', nAt);
            std::string sOne = sPlaces.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt);
            char cKind = 0;
            int nColumn = 0;
            int nRow = 0;
            sscanf(sOne.c_str(), " %c %d %d", &cKind, &nColumn, &nRow);
            sScript += std::string("Gear ") + (cKind == 'a' ? "1" : "3") + " 10 700 500\nPlacePiece "
                + std::to_string(nColumn) + " " + std::to_string(nRow) + "\n";
            nAt = nEnd == std::string::npos ? sPlaces.size() : nEnd + 1;
        }
        PuzzleGear* pPuzzle = start(sScript);
        for (GearPiece* pGear : pPuzzle->getPieces())
            ASSERT_TRUE(pGear->bPlaced);
        EXPECT_EQ(pPuzzle->getNeighbours(pPuzzle->getPieces()[0]).size(), c.nNeighbours);
        m_env.clickButton(m_env.m_pCustomizer->getSkipButton());
        m_env.runFor(5100);
    }
}

TEST_F(PuzzleGearTest, TheDriveWalksFromEachStarterInTurn)
{
    struct Case {
        const char* pszScript;
        const char* pszTurning;
    };
    for (const Case& c :
        {
            // A chain of three reverses twice: the objective turns as the
            // starter does.
            Case { "Gear 1 10 0 0 starter clockwise\nPlacePiece 0 0\nGear 1 10 700 500\nPlacePiece 1 0\n"
                   "Gear 1 10 0 0 objective clockwise\nPlacePiece 2 0\n",
                "+-+" },
            // A loop of four on a 2 x 2 block: all turn, alternating, no jam.
            Case { "Gear 1 10 0 0 starter\nPlacePiece 0 0\nGear 1 10 700 500\nPlacePiece 1 0\n"
                   "Gear 1 10 700 500\nPlacePiece 0 1\nGear 1 10 700 500\nPlacePiece 1 1\n",
                "-++-" },
            // Two starters meshing, both declared clockwise: the earlier
            // walk turns the later one the other way.
            Case { "Gear 1 10 0 0 starter clockwise\nPlacePiece 0 0\nGear 1 10 0 0 starter clockwise\nPlacePiece 1 0\n",
                "+-" },
            // An objective reached the wrong way turns, unsolved.
            Case {
                "Gear 1 10 0 0 starter clockwise\nPlacePiece 0 0\nGear 1 10 0 0 objective clockwise\nPlacePiece 1 0\n",
                "+-" },
        }) {
        SCOPED_TRACE(c.pszScript);
        PuzzleGear* pPuzzle = start(std::string("Grid 4 4 40 40 200 100\n") + c.pszScript);
        EXPECT_EQ(turning(pPuzzle), c.pszTurning);
        EXPECT_TRUE(pPuzzle->isJamFree());
        EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE) << "the script's placements never solve";
        m_env.clickButton(m_env.m_pCustomizer->getSkipButton());
        m_env.runFor(5100);
    }

    // The chain already solved by the script: the next placement that
    // keeps it so solves.
    PuzzleGear* pPuzzle = start("Grid 4 4 40 40 200 100\nGear 1 10 0 0 starter clockwise\nPlacePiece 0 0\n"
                                "Gear 1 10 700 500\nPlacePiece 1 0\nGear 1 10 0 0 objective clockwise\nPlacePiece 2 0\n"
                                "Gear 1 10 600 300\n");
    EXPECT_TRUE(pPuzzle->isSolved());
    drag(Point(600, 300), Point(200, 220));
    EXPECT_EQ(pegOf(pPuzzle, pPuzzle->getPieces()[3]), "0,3");
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleGearTest, ASize3GearNeedsOnlyAValidCentrePeg)
{
    PuzzleGear* pPuzzle = start("Grid 5 5 40 40 200 100\nInvalidRow 1\nInvalidColumn 3\nInvalidPeg 2 3\n"
                                "Gear 3 10 700 500\nGear 3 10 700 300\n");
    GearPiece* pGear = pPuzzle->getPieces()[0];
    EXPECT_TRUE(pPuzzle->getPeg(2, 2)->bValid);
    EXPECT_FALSE(pPuzzle->getPeg(0, 1)->bValid);
    EXPECT_FALSE(pPuzzle->getPeg(3, 4)->bValid);
    EXPECT_TRUE(pPuzzle->getPeg(0, 2)->bValid);
    EXPECT_FALSE(pPuzzle->placePiece(1, 1, pGear)) << "an invalid centre";
    EXPECT_FALSE(pPuzzle->placePiece(2, 3, pGear)) << "an invalid centre";
    EXPECT_FALSE(pPuzzle->placePiece(0, 2, pGear)) << "sticks out";
    EXPECT_TRUE(pPuzzle->placePiece(2, 2, pGear)) << "invalid pegs under the edges are fine";
    EXPECT_EQ(pPuzzle->getPeg(1, 1)->nOccupant, 2);
    EXPECT_EQ(pPuzzle->getPeg(3, 3)->nOccupant, 2);
    EXPECT_EQ(pPuzzle->getPeg(4, 4)->nOccupant, 0);
    EXPECT_FALSE(pPuzzle->placePiece(1, 3, pPuzzle->getPieces()[1])) << "overlaps";
    pPuzzle->removePiece(pGear);
    EXPECT_EQ(pPuzzle->getPeg(1, 1)->nOccupant, 0);
    EXPECT_FALSE(pGear->bPlaced);
}

TEST_F(PuzzleGearTest, TheLoopStopsWhenThePuzzleIsSuspended)
{
    PuzzleGear* pPuzzle = start(kTrain);
    drag(Point(300, 520), peg(2, 1));
    m_env.runFor(20);
    ASSERT_TRUE(gearsLooping());
    m_env.m_pOwner->m_pLastPuzzle = pPuzzle;
    m_env.clickButton(m_env.m_pCustomizer->getSolveLaterButton());
    ASSERT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    EXPECT_FALSE(gearsLooping());
}

TEST_F(PuzzleGearTest, ScriptErrorsNameTheLine)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    for (const Case& c : {
             Case { "InvalidPeg 1 1\n", "InvalidPeg before Grid: there are no pegs yet in bad.txt line 8" },
             Case { "InvalidRow 0\n", "InvalidRow before Grid: there are no pegs yet in bad.txt line 8" },
             Case { "Grid 3 3 40 40 0 0\nInvalidPeg 3 0\n",
                 "InvalidPeg: peg (3, 0) is not on the 3 x 3 board in bad.txt line 9" },
             Case { "Grid 3 3 40 40 0 0\nInvalidColumn -1\n",
                 "InvalidColumn: peg (-1, 0) is not on the 3 x 3 board in bad.txt line 9" },
             Case { "Grid 3 3 40 40 0 0\nGrid 3 3 40 40 0 0\n", "A second Grid in bad.txt line 9" },
             Case { "Grid 0 3 40 40 0 0\n",
                 "Grid of 0 x 3 pegs 40 x 40 pixels apart: both need at least 1 in bad.txt line 8" },
             Case { "Grid 3 1 2000000000 40 0 0\n",
                 "Grid of 3 x 1 pegs 2000000000 x 40 pixels apart reaches past 1048576 pixels in bad.txt line 8" },
             Case { "Grid 1 3 40 1e30 0 0\n",
                 "Grid of 1 x 3 pegs 40 x 2147483647 pixels apart reaches past 1048576 pixels in bad.txt line 8" },
             Case { "Grid 3 3 40 40 0 0\nGear 4 10 0 0\n",
                 "Gear of size 4 without GearImages for movable gears of that size in bad.txt line 9" },
             Case { "Grid 3 3 40 40 0 0\nGear 0 10 0 0\n", "Gear of size 0: sizes start at 1 in bad.txt line 9" },
             Case { "Grid 3 3 40 40 0 0\nPlacePiece 1 1\n", "PlacePiece before any Gear in bad.txt line 9" },
             Case { "Gear 1 10 0 0\nPlacePiece 1 1\n",
                 "PlacePiece before Grid: there are no pegs yet in bad.txt line 9" },
             Case { "Grid 3 3 40 40 0 0\nGear 1 10 0 0\nPlacePiece 1 1\nPlacePiece 0 0\n",
                 "PlacePiece of a gear already on the board in bad.txt line 11" },
             // Places far off the board are refused like any other; the gear stays home.
             Case { "Grid 3 3 40 40 0 0\nGear 3 10 0 0\nPlacePiece 2147483647 1\n", "" },
             Case { "Grid 3 3 40 40 0 0\nGear 3 10 0 0\nPlacePiece -2147483648 1\n", "" },
             Case { "ValidAreaBackground\n", "ValidAreaBackground needs a Background before it in bad.txt line 8" },
             Case { "Gear 1 10 0 0\n", "Gear script 'bad.txt' has no Grid" },
             Case { "Grid 3 3 40 40 0\n",
                 "Script word 'Grid' needs at least 6 values (the line has 5) in bad.txt line 8" },
             Case { "Gear 1 10 0\n", "Script word 'Gear' needs at least 4 values (the line has 3) in bad.txt line 8" },
             Case { "GearImages 1 a\n",
                 "Script word 'GearImages' needs at least 3 values (the line has 2) in bad.txt line 8" },
         }) {
        SCOPED_TRACE(c.sScript);
        EXPECT_EQ(m_env.enterError<PuzzleGear>("Gears", kImages + c.sScript), c.sMessage);
    }
}

// Under the leak checker: the gear was made before its picture was looked
// up, and was lost when the picture was missing.
TEST_F(PuzzleGearTest, AGearWhosePictureIsMissingFailsLeavingNoHalfMadeGear)
{
    std::string sMessage =
        m_env.enterError<PuzzleGear>("Gears", kImages + std::string("GearImages 5 nosuch nosuch\nGear 5 10 0 0\n"));
    EXPECT_EQ(
        sMessage.rfind("A resource cannot be loaded in bad.txt line 9: [image] nosuch (No picture named nosuch", 0), 0u)
        << sMessage;
}

TEST_F(PuzzleGearTest, ValidAreaBackgroundKeepsDraggedGearsOnTheBackground)
{
    PuzzleGear* pPuzzle = start(std::string("Background target 100 100\nValidAreaBackground\n") + kTrain);
    Rect area = pPuzzle->getDragger()->getDragArea();
    EXPECT_EQ(area.getLeft(), 100);
    EXPECT_EQ(area.getTop(), 100);
    EXPECT_EQ(area.getRight(), 140);
    EXPECT_EQ(area.getBottom(), 140);
}

TEST_F(PuzzleGearTest, WithPickAndDropAloneAClickPicksAGearUpAndTheNextClickPlacesIt)
{
    PuzzleGear* pPuzzle = start(std::string(kTrain) + "DragStyle pickdrop\n");
    GearPiece* pBig = pPuzzle->getPieces()[2];
    m_env.click(300, 520);
    ASSERT_TRUE(pPuzzle->getDragger()->isDragging()) << "carried after one click";
    Point to = peg(2, 1);
    m_env.move(static_cast<int>(to.x), static_cast<int>(to.y));
    m_env.click(static_cast<int>(to.x), static_cast<int>(to.y));
    EXPECT_FALSE(pPuzzle->getDragger()->isDragging());
    EXPECT_TRUE(pBig->bPlaced);
    EXPECT_EQ(positionOf(pBig->pSprite), "280,300");
    std::vector<std::string> played = m_env.played();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], "s_select");
    EXPECT_EQ(played[1], "s_snap");
}
