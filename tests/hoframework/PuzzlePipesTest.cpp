// The pipes puzzle played through the mode stack with synthetic drags: a
// table of drops checked against the joining rules (every join mutual, no
// point joined twice, solved exactly when the chain runs from the start to
// the end), the tints and pictures after each drop, obstacles, and the
// errors of broken scripts.
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzlePipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The start faces right at (100, 300), the end left at (300, 300); two
// straight pipes of 100 x 20 with a point at each end of their middle line
// fill the gap: the first at (100, 290), the second at (200, 290).
const char* const kTwoPipes = "Background bg\n"
                              "StartConnection right 100 300\n"
                              "EndConnection left 300 300\n"
                              "Pipe p_h 500 100\nConnection left 0 10\nConnection right 100 10\nHighlight p_h_hi\n"
                              "Pipe p_h 500 200\nConnection left 0 10\nConnection right 100 10\nHighlight p_h_hi\n"
                              "SfxSelect p_pick\nSfxSnap p_snap\nSfxWrong p_wrong\n"
                              "TimeToEnd 0.5\n";

const Color kWhite(255, 255, 255, 255);
// The tint of pipes that overlap, or that cover an obstacle.
const Color kReddenedTint(255, 150, 150, 255);

class PuzzlePipesTest : public ::testing::Test {
protected:
    PuzzlePipesTest()
    {
        m_env.addSolid("p_h", 100, 20, Color(120, 120, 130, 255));
        m_env.addSolid("p_h_hi", 100, 20, Color(200, 200, 90, 255));
        m_env.addSolid("p_plug", 30, 20, Color(90, 60, 30, 255));
        // The straight pipe with one transparent pixel at (60, 8).
        std::vector<Color> holed(100 * 20, Color(120, 120, 130, 255));
        holed[8 * 100 + 60] = Color(0, 0, 0, 0);
        m_env.m_env.m_env.m_factory.addPicture("p_holed", 100, 20, true, holed);
        m_env.addSounds({ "p_pick", "p_snap", "p_wrong" });
    }

    PuzzlePipes* start(const std::string& sScript)
    {
        m_pPuzzle = m_env.start<PuzzlePipes>("Pipes", sScript);
        return m_pPuzzle;
    }
    Orn::SmartPtr<Sprite> sprite(int nPipe) { return m_pPuzzle->getPipes()[nPipe]->getSprite(); }
    // Drags the pipe by a point 5 pixels into it so that its position goes
    // to (x, y), and lets it go.
    void drop(int nPipe, int x, int y)
    {
        Point from = sprite(nPipe)->getPosition() + Point(5.0f, 5.0f);
        Point to(static_cast<float>(x + 5), static_cast<float>(y + 5));
        m_env.drag({ from, (from + to) / 2.0f, to });
        m_env.runFor(1);
    }
    int played(const std::string& sName)
    {
        std::vector<std::string> names = m_env.played();
        return static_cast<int>(std::count(names.begin(), names.end(), sName));
    }
    bool solved() { return m_pPuzzle->getLastAction() == PuzzleMode::CB_SOLVED; }

    std::vector<ConnectionPoint*> allPoints()
    {
        std::vector<ConnectionPoint*> points = { m_pPuzzle->getStartPoint().get(), m_pPuzzle->getEndPoint().get() };
        for (const Orn::SmartPtr<Pipe>& pPipe : m_pPuzzle->getPipes())
            for (const Orn::SmartPtr<ConnectionPoint>& pPoint : pPipe->m_lPoints)
                points.push_back(pPoint.get());
        return points;
    }
    // Every join mutual: a point is joined exactly while it has a partner,
    // and its partner has it back.
    void expectJoinsMutual()
    {
        for (ConnectionPoint* pPoint : allPoints()) {
            EXPECT_EQ(pPoint->m_bJoined, static_cast<bool>(pPoint->m_pPartner));
            if (pPoint->m_pPartner) {
                EXPECT_EQ(pPoint->m_pPartner->m_pPartner.get(), pPoint);
            }
        }
    }
    // Walked along the joins and through the pipes: the end is reached
    // from the start, and no point of any pipe is left free.
    bool chainRunsThrough()
    {
        std::set<ConnectionPoint*> seen;
        std::vector<ConnectionPoint*> todo = { m_pPuzzle->getStartPoint().get() };
        while (!todo.empty()) {
            ConnectionPoint* pPoint = todo.back();
            todo.pop_back();
            if (!seen.insert(pPoint).second)
                continue;
            if (pPoint->m_pPartner)
                todo.push_back(pPoint->m_pPartner.get());
            if (pPoint->m_pOwner)
                for (const Orn::SmartPtr<ConnectionPoint>& pSibling : pPoint->m_pOwner->m_lPoints)
                    todo.push_back(pSibling.get());
        }
        for (ConnectionPoint* pPoint : allPoints())
            if (pPoint->m_pOwner && !pPoint->m_bJoined)
                return false;
        return seen.count(m_pPuzzle->getEndPoint().get()) != 0;
    }
    int joinedPoints()
    {
        int n = 0;
        for (ConnectionPoint* pPoint : allPoints())
            n += pPoint->m_bJoined;
        return n;
    }

    PuzzleEnv m_env;
    PuzzlePipes* m_pPuzzle = nullptr;
};

struct Drop {
    int nPipe;
    int x;
    int y;
};

} // namespace

TEST_F(PuzzlePipesTest, DropsJoinOnlyFreeFacingPointsAndSolveOnlyAWholeChain)
{
    // A one-point plug between a start facing right and an end facing right
    // 5 pixels beyond it: both are in its reach, but one point joins once.
    const std::string sPlug = "Background bg\nStartConnection right 100 300\nEndConnection right 105 300\n"
                              "Pipe p_plug 500 100\nConnection left 0 10\n";
    struct Case {
        const char* pszName;
        std::string sScript;
        std::vector<Drop> drops;
        int nJoined;
        bool bSolved;
    };
    for (const Case& c :
        {
            Case { "the chain laid from the start", kTwoPipes, { { 0, 100, 290 }, { 1, 200, 290 } }, 6, true },
            // The second pipe joins its left point to the first and its
            // right point to the end in one drop.
            Case { "the last pipe joins two points at once", kTwoPipes, { { 0, 103, 292 }, { 1, 196, 288 } }, 6, true },
            Case { "the end first, then the middle to both sides", kTwoPipes, { { 1, 204, 293 }, { 0, 99, 289 } }, 6,
                true },
            // A loose pipe is nothing to join to.
            Case { "beside a loose pipe", kTwoPipes, { { 0, 400, 400 }, { 1, 502, 392 } }, 0, false },
            Case { "picked up again and dropped away", kTwoPipes, { { 0, 100, 290 }, { 0, 100, 400 } }, 0, false },
            // 6 and 8 pixels off is 10 away: too far; 7 and 7 is nearer.
            Case { "ten pixels away", kTwoPipes, { { 0, 106, 298 } }, 0, false },
            Case { "under ten pixels away", kTwoPipes, { { 0, 107, 297 } }, 2, false },
            Case { "one point in reach of two", sPlug, { { 0, 102, 290 } }, 2, false },
        }) {
        SCOPED_TRACE(c.pszName);
        start(c.sScript);
        for (const Drop& d : c.drops) {
            drop(d.nPipe, d.x, d.y);
            expectJoinsMutual();
        }
        EXPECT_EQ(joinedPoints(), c.nJoined);
        EXPECT_EQ(solved(), c.bSolved);
        EXPECT_EQ(chainRunsThrough(), c.bSolved);
        m_pPuzzle->endMode();
        m_env.runFor(1);
    }
}

TEST_F(PuzzlePipesTest, ASolvedChainReportsOnceAndTheJoinedPipesShowTheirHighlight)
{
    start(kTwoPipes);
    EXPECT_FALSE(m_env.m_pCustomizer->getSolveLaterButton());
    EXPECT_EQ(sprite(0)->getZOrder(), 3);
    EXPECT_EQ(sprite(1)->getZOrder(), 4);

    // Picked with the select sound; snapped onto the start with the snap
    // sound: moved so its point sits on the start, highlighted.
    drop(0, 104, 293);
    EXPECT_EQ(positionOf(sprite(0)), "100,290");
    EXPECT_EQ(imageOf(sprite(0)), "p_h_hi");
    EXPECT_EQ(imageOf(sprite(1)), "p_h");
    EXPECT_EQ(played("p_pick"), 1);
    EXPECT_EQ(played("p_snap"), 1);

    // The second pipe joins both its points in one drop: one snap sound.
    m_env.forgetPlayed();
    drop(1, 197, 292);
    EXPECT_EQ(positionOf(sprite(1)), "200,290");
    EXPECT_EQ(played("p_snap"), 1);
    EXPECT_TRUE(solved());
    // Solved, the chain stays: a press on it picks nothing up.
    m_env.drag({ Point(250, 300), Point(260, 350), Point(270, 400) });
    EXPECT_EQ(positionOf(sprite(1)), "200,290");
    m_env.runFor(600);
    int nSolves = 0;
    for (const std::string& s : m_env.m_calls)
        nSolves += s == "owner(501, puzzle)";
    EXPECT_EQ(nSolves, 1);
}

TEST_F(PuzzlePipesTest, APipePickedUpFreesItsNeighbourWhichKeepsItsHighlightUntilTheNextDrop)
{
    // The end moved out of reach, so the chain of two stays unsolved.
    start(std::string(kTwoPipes) + "EndConnection left 700 300\n");
    drop(0, 100, 290);
    drop(1, 200, 290);
    ASSERT_EQ(imageOf(sprite(1)), "p_h_hi");
    // The first pipe goes: its points and the start and the second pipe's
    // left point are free; the second pipe is joined to nothing now but
    // shows its highlight until a drop restates it.
    m_env.press(105, 295);
    EXPECT_FALSE(m_pPuzzle->getStartPoint()->m_bJoined);
    EXPECT_FALSE(m_pPuzzle->getPipes()[1]->hasConnection());
    EXPECT_EQ(imageOf(sprite(1)), "p_h_hi");
    m_env.move(150, 450);
    m_env.release(150, 450);
    m_env.runFor(1);
    EXPECT_EQ(imageOf(sprite(1)), "p_h");
    expectJoinsMutual();
}

TEST_F(PuzzlePipesTest, UnjoinedPipesThatOverlapTurnRedOutsideTheNoCollisionArea)
{
    start(kTwoPipes);
    drop(1, 520, 105);
    EXPECT_EQ(sprite(0)->getColor(), kReddenedTint);
    EXPECT_EQ(sprite(1)->getColor(), kReddenedTint);
    EXPECT_EQ(played("p_wrong"), 1);
    // Still overlapping after another drop: already red, no second sound.
    m_env.forgetPlayed();
    drop(1, 530, 110);
    EXPECT_EQ(sprite(1)->getColor(), kReddenedTint);
    EXPECT_EQ(played("p_wrong"), 0);
    // Apart again: white.
    drop(1, 500, 300);
    EXPECT_EQ(sprite(0)->getColor(), kWhite);
    EXPECT_EQ(sprite(1)->getColor(), kWhite);
    m_pPuzzle->endMode();
    m_env.runFor(1);

    start(std::string(kTwoPipes) + "NoCollisionArea 400 50 700 400\n");
    drop(1, 520, 105);
    EXPECT_EQ(sprite(0)->getColor(), kWhite);
    EXPECT_EQ(sprite(1)->getColor(), kWhite);
    EXPECT_EQ(played("p_wrong"), 0);
}

TEST_F(PuzzlePipesTest, ObstaclesRedden200OpaquePixelsAndBlockTheSolveByAnOpaqueCorner)
{
    // The obstacle takes 20 x 10 pixels (edges included) of the pipe
    // dropped at (500, 100): 200 opaque pixels, or 199 with the hole.
    for (const char* pszPicture : { "p_h", "p_holed" }) {
        SCOPED_TRACE(pszPicture);
        start(std::string("Background bg\nStartConnection right 100 300\nEndConnection left 300 300\n"
                          "Obstacle 550 105 569 114\nPipe ")
            + pszPicture + " 500 400\nConnection left 0 10\n");
        drop(0, 500, 100);
        EXPECT_EQ(sprite(0)->getColor(), std::string(pszPicture) == "p_h" ? kReddenedTint : kWhite);
        m_pPuzzle->endMode();
        m_env.runFor(1);
    }

    // Every point joined, but the second pipe lies opaque over a small
    // obstacle (too small to redden it): not solved. Overlapping pipes
    // would not have stopped it.
    start(std::string(kTwoPipes) + "Obstacle 250 295 260 305\n");
    drop(0, 100, 290);
    drop(1, 200, 290);
    EXPECT_EQ(joinedPoints(), 6);
    EXPECT_EQ(sprite(1)->getColor(), kWhite);
    EXPECT_FALSE(solved());
}

TEST_F(PuzzlePipesTest, BrokenScriptsFailNamingTheLine)
{
    const std::string sEnds = "StartConnection right 100 300\nEndConnection left 300 300\n";
    struct Case {
        std::string sScript;
        const char* pszMessage;
    };
    for (const Case& c : {
             Case { "StartConnection sideways 1 2\n", "Unknown direction in bad.txt line 1" },
             Case { sEnds + "Connection left 0 10\n",
                 "Connection describes a pipe, but no Pipe line stands before it in bad.txt line 3" },
             Case { "Highlight p_h_hi\n",
                 "Highlight describes a pipe, but no Pipe line stands before it in bad.txt line 1" },
             Case { "StartConnection right 100 300\n",
                 "Pipes script bad.txt needs a StartConnection and an EndConnection" },
             Case { "Pipe p_h 1\n", "Script word 'Pipe' needs at least 3 values (the line has 2) in bad.txt line 1" },
             Case { "Obstacle 1 2 3\n",
                 "Script word 'Obstacle' needs at least 4 values (the line has 3) in bad.txt line 1" },
             Case { "Pipe p_h 1 2\nConnection up 0 99999999\n",
                 "Number 99999999 out of range (-1048576 to 1048576) in bad.txt line 2" },
         }) {
        EXPECT_EQ(m_env.enterError<PuzzlePipes>("Pipes", c.sScript), c.pszMessage) << c.sScript;
    }
}
