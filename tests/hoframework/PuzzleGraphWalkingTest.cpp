// The graph-walking puzzle headless through real frames: the board its
// script lays out, a walk that solves it with its end sprite or animation,
// a stuck walk that resets the board, clicks that do nothing, the hover
// pictures, the end under EndForegroundWaitClick, and bad scripts.
#include "StockPuzzleHarness.h"

#include "ThrownMessage.h"
#include "hoframework/puzzles/PuzzleGraphWalking.h"
#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Four places: a - b, b - c, b - d, c - d. Walking a b d c (or a b c d)
// visits all; c b a or d b a is stuck at a. The offset puts a at (110,
// 120), b at (210, 120), c at (310, 120) and d at (210, 220).
const char* const kWalkingBoard = "Offset 10 20\n"
                                  "NodeStates n_reach n_norm n_left\n"
                                  "ArcStates a_open a_norm a_closed a_flash\n"
                                  "RemovedNodeOffset 3 4\n"
                                  "Node A 100 100\n"
                                  "node b 200 100\n"
                                  "NODE c 300 100\n"
                                  "Node d 200 200\n"
                                  "Arc a b\n"
                                  "Arc b c\n"
                                  "Arc B d\n"
                                  "Arc c d\n"
                                  "SfxSelect Sel\n"
                                  "SfxWrong wrong\n"
                                  "SfxOverNode over\n"
                                  "SfxEnd endsfx\n"
                                  "TimeToEnd 0.5\n";

class PuzzleGraphWalkingTest : public ::testing::Test {
protected:
    PuzzleGraphWalkingTest()
    {
        m_env.addSolid("n_reach", 20, 20, Color(0, 255, 0, 255));
        m_env.addSolid("n_norm", 20, 20, Color(0, 0, 255, 255));
        m_env.addSolid("n_left", 20, 20, Color(90, 90, 90, 255));
        for (const char* psz : { "a_open", "a_norm", "a_closed", "a_flash" })
            m_env.addSolid(psz, 4, 10, Color(200, 200, 0, 255));
        m_env.addSolid("end_pic", 100, 50, Color(255, 255, 255, 255));
        m_env.addSolid("f1", 10, 10, Color(1, 1, 1, 255));
        m_env.addSolid("f2", 10, 10, Color(2, 2, 2, 255));
        m_env.addText("end.anim", "load f1\nload f2\nseq default fps 10\nadd f1\nadd f2\n");
        m_env.addSounds({ "sel", "wrong", "over", "endsfx" });
    }

    PuzzleGraphWalking* start(const std::string& sScript)
    {
        m_pPuzzle = m_env.start<PuzzleGraphWalking>("GraphWalking", sScript);
        return m_pPuzzle;
    }
    PGWNode* node(const char* pszName) { return m_pPuzzle->findNode(pszName); }
    // The node's picture by name, "-" without one.
    std::string picture(const char* pszName)
    {
        Orn::SmartPtr<Image> pImage = node(pszName)->pSprite->getImage();
        return pImage ? pImage->getName().getBuffer() : "-";
    }
    std::string arcPicture(int nIndex)
    {
        return m_pPuzzle->getArcs()[nIndex]->pSprite->getImage()->getName().getBuffer();
    }
    // The names of the reachable nodes, in order.
    std::string reachable()
    {
        std::string s;
        for (PGWNode* pNode : m_pPuzzle->getReachableNodes())
            s += pNode->sName.getBuffer();
        return s;
    }
    std::string states()
    {
        std::string s;
        for (PGWNode* pNode : m_pPuzzle->getNodes())
            s += std::to_string(pNode->nState);
        return s;
    }
    void clickNode(const char* pszName)
    {
        Point p = node(pszName)->pSprite->getPosition();
        m_env.click(static_cast<int>(p.x) + 2, static_cast<int>(p.y) + 2);
    }
    GameMode* top() { return m_env.app()->getTopMode(); }

    PuzzleEnv m_env;
    PuzzleGraphWalking* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(PuzzleGraphWalkingTest, TheScriptLaysOutNodesMarkersAndStretchedArcs)
{
    start(kWalkingBoard);
    ASSERT_EQ(m_pPuzzle->getNodes().size(), 4);
    EXPECT_EQ(m_pPuzzle->getBaseName(), Orn::String("GraphWalking"));
    PGWNode* pA = node("a");
    ASSERT_TRUE(pA);
    EXPECT_EQ(pA->sName, Orn::String("a")) << "names are lower-cased";
    EXPECT_EQ(pA->pSprite->getPosition(), Point(110, 120));
    EXPECT_EQ(pA->pSprite->getZOrder(), 12);
    EXPECT_EQ(pA->pSprite->getProperty("item"), static_cast<void*>(pA));
    EXPECT_EQ(pA->pSprite->getBounds(), Rect(100, 110, 120, 130)) << "node pictures are centred";
    EXPECT_EQ(pA->pMarkerSprite->getPosition(), Point(113, 124));
    EXPECT_EQ(pA->pMarkerSprite->getZOrder(), 11);
    EXPECT_EQ(pA->pMarkerSprite->getImage()->getName(), Orn::String("n_left"));
    EXPECT_TRUE(m_pPuzzle->hasSprite(pA->pSprite));
    EXPECT_TRUE(m_pPuzzle->hasSprite(pA->pMarkerSprite));
    EXPECT_EQ(pA->lArcs.size(), 1);
    EXPECT_EQ(node("b")->lArcs.size(), 3);

    // a - b: 100 apart, less half the node width (10), over the arc height
    // (10); halfway, turned from upright to lie along the line. b - d runs
    // down the screen.
    const Orn::List<PGWArc*>& lArcs = m_pPuzzle->getArcs();
    ASSERT_EQ(lArcs.size(), 4);
    EXPECT_EQ(lArcs[0]->pFirst, pA);
    EXPECT_EQ(lArcs[0]->pSecond, node("b"));
    EXPECT_EQ(lArcs[0]->pSprite->getScale(), Point(1.0f, 9.0f));
    EXPECT_EQ(lArcs[0]->pSprite->getPosition(), Point(160, 120));
    EXPECT_FLOAT_EQ(lArcs[0]->pSprite->getRotation(), 90.0f);
    EXPECT_EQ(lArcs[2]->pSprite->getPosition(), Point(210, 170));
    EXPECT_FLOAT_EQ(lArcs[2]->pSprite->getRotation(), 180.0f);
    EXPECT_EQ(lArcs[0]->pSprite->getZOrder(), 10);
    EXPECT_TRUE(m_pPuzzle->hasSprite(lArcs[3]->pSprite));

    // The start: every node on the board, normal and reachable; arcs normal.
    EXPECT_EQ(states(), "1111");
    EXPECT_EQ(reachable(), "abcd");
    EXPECT_EQ(picture("c"), "n_norm");
    EXPECT_EQ(arcPicture(1), "a_norm");
    EXPECT_EQ(m_pPuzzle->getCurrentNode(), nullptr);
}

TEST_F(PuzzleGraphWalkingTest, AWalkWithoutRevisitsSolvesThroughTheEndSprite)
{
    start(std::string(kWalkingBoard) + "EndSprite end_pic\n");
    Orn::SmartPtr<Sprite> pEnd = m_pPuzzle->getEndSprite();
    ASSERT_TRUE(pEnd);
    EXPECT_FALSE(m_pPuzzle->hasSprite(pEnd)) << "shown only when solved";

    // Any node starts; only its neighbours still on the board can follow.
    clickNode("a");
    EXPECT_EQ(m_pPuzzle->getCurrentNode(), node("a"));
    EXPECT_EQ(states(), "3111");
    EXPECT_EQ(reachable(), "b");
    EXPECT_EQ(picture("b"), "n_reach");
    EXPECT_EQ(picture("c"), "n_norm");
    EXPECT_EQ(arcPicture(0), "a_open");
    EXPECT_EQ(arcPicture(1), "a_norm") << "untouched until one of its ends is current";

    // The node stood on dims over 0.5 s, then vanishes over its marker.
    m_env.runFor(250);
    EXPECT_GT(node("a")->pSprite->getAlpha(), 0.25f);
    EXPECT_LT(node("a")->pSprite->getAlpha(), 1.0f);
    m_env.runFor(300);
    EXPECT_FLOAT_EQ(node("a")->pSprite->getAlpha(), 0.0f);

    for (const char* pszMiss : { "c", "a" }) {
        clickNode(pszMiss);
        EXPECT_EQ(m_pPuzzle->getCurrentNode(), node("a")) << pszMiss << " is not reachable";
    }
    m_env.click(600, 500);
    EXPECT_EQ(m_pPuzzle->getCurrentNode(), node("a"));
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "over", "sel" })) << "the click's move hovered a first";

    clickNode("b");
    EXPECT_EQ(states(), "2311");
    EXPECT_FLOAT_EQ(node("a")->pSprite->getAlpha(), 0.0f) << "its marker shows";
    EXPECT_EQ(reachable(), "cd") << "in the order of b's arcs";
    EXPECT_EQ(arcPicture(0), "a_closed");
    EXPECT_EQ(arcPicture(1), "a_open");
    EXPECT_EQ(arcPicture(2), "a_open");
    clickNode("d");
    EXPECT_EQ(reachable(), "c");
    EXPECT_EQ(arcPicture(2), "a_closed");
    EXPECT_EQ(arcPicture(3), "a_open");
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE);

    // The last node: solved. The walker's node shows the left-behind
    // picture, the end sprite fades in at the offset, and then the puzzle
    // reports the solve.
    m_env.forgetPlayed();
    clickNode("c");
    EXPECT_EQ(states(), "2232");
    EXPECT_EQ(picture("c"), "n_left");
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "over", "sel", "endsfx" }));
    ASSERT_TRUE(m_pPuzzle->hasSprite(pEnd));
    EXPECT_EQ(pEnd->getPosition(), Point(10, 20));
    EXPECT_EQ(pEnd->getZOrder(), 13);
    EXPECT_LT(pEnd->getAlpha(), 0.5f);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE) << "not before the end effect";
    m_env.runFor(600);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    m_env.runFor(200);
    EXPECT_FLOAT_EQ(pEnd->getAlpha(), 1.0f);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_TRUE(m_pPuzzle->isFinished());
    clickNode("b");
    EXPECT_EQ(states(), "2232") << "a solved board takes no more steps";

    m_env.runFor(600);
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(PuzzleGraphWalkingTest, TheEndAnimationPlaysBeforeTheSolveAndWinsOverTheEndSprite)
{
    start(std::string(kWalkingBoard) + "EndSprite end_pic\nEndAnimation END.anim\n");
    for (const char* psz : { "a", "b", "c", "d" })
        clickNode(psz);
    Orn::SmartPtr<AnimSprite> pAnim = m_pPuzzle->getEndAnimation();
    ASSERT_TRUE(pAnim);
    EXPECT_TRUE(m_pPuzzle->hasSprite(pAnim));
    EXPECT_EQ(pAnim->getZOrder(), 13);
    EXPECT_EQ(pAnim->getPosition(), Point(10, 20));
    EXPECT_FALSE(m_pPuzzle->hasSprite(m_pPuzzle->getEndSprite()));
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    // Two frames at 10 a second.
    m_env.runFor(150);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
    m_env.runFor(100);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
}

TEST_F(PuzzleGraphWalkingTest, AStuckWalkResetsTheBoardWithAFlashOfTheArcs)
{
    start(kWalkingBoard);
    clickNode("c");
    clickNode("b");
    m_env.runFor(300);
    m_env.forgetPlayed();
    // a's only neighbour is behind the walker, and d is still on the board.
    clickNode("a");
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "over", "sel", "wrong" }));
    EXPECT_EQ(m_pPuzzle->getCurrentNode(), nullptr);
    EXPECT_EQ(states(), "1111");
    EXPECT_EQ(reachable(), "abcd");
    for (const char* psz : { "a", "b", "c", "d" }) {
        EXPECT_EQ(picture(psz), "n_norm") << psz;
        EXPECT_FLOAT_EQ(node(psz)->pSprite->getAlpha(), 1.0f) << psz;
        EXPECT_EQ(node(psz)->pSprite->getControllerCount(), 0) << psz << ": its fade is dropped";
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(arcPicture(i), "a_flash") << i;
    m_env.runFor(200);
    EXPECT_EQ(arcPicture(0), "a_flash");
    m_env.runFor(100);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(arcPicture(i), "a_norm") << i;

    // The walk starts again anywhere, and a walk through all solves.
    for (const char* psz : { "a", "b", "c", "d" })
        clickNode(psz);
    EXPECT_EQ(states(), "2223");
    EXPECT_EQ(m_env.played().back(), "endsfx");
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED) << "without an end effect, at once";
}

TEST_F(PuzzleGraphWalkingTest, ASingleNodeIsSolvedByTheFirstClick)
{
    // Without a win delay the puzzle leaves from inside its end effect.
    start("NodeStates n_reach n_norm n_left\nNode only 50 50\nEndSprite end_pic\nTimeToEnd 0\n");
    m_env.click(50, 50);
    EXPECT_EQ(states(), "3");
    EXPECT_EQ(picture("only"), "n_left");
    EXPECT_TRUE(m_pPuzzle->hasSprite(m_pPuzzle->getEndSprite()));
    m_env.runFor(800);
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
    EXPECT_EQ(m_env.m_calls.back(), "owner(501, puzzle)");
}

TEST_F(PuzzleGraphWalkingTest, HoveringAReachableNodeShowsItsHoverPicture)
{
    start(kWalkingBoard);
    // Before the first click nodes rest normal and hover reachable.
    m_env.move(110, 120);
    EXPECT_EQ(picture("a"), "n_reach");
    m_env.move(112, 121);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "over" })) << "once per node entered";
    m_env.move(600, 500);
    EXPECT_EQ(picture("a"), "n_norm");
    m_env.move(310, 120);
    EXPECT_EQ(picture("c"), "n_reach");
    EXPECT_EQ(picture("a"), "n_norm");

    // During a walk reachable nodes rest reachable and hover normal; nodes
    // out of reach do not react.
    clickNode("b");
    m_env.forgetPlayed();
    m_env.move(310, 120);
    EXPECT_EQ(picture("c"), "n_norm");
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "over" }));
    m_env.move(600, 500);
    EXPECT_EQ(picture("c"), "n_reach");
    EXPECT_EQ(picture("b"), "n_norm") << "the current node is left alone";
}

TEST_F(PuzzleGraphWalkingTest, ASolvedWalkWaitsForTheClickOfEndForegroundWaitClick)
{
    start(std::string(kWalkingBoard) + "EndSprite end_pic\nEndForegroundWaitClick true\nEndForeground end_pic\n");
    for (const char* psz : { "a", "b", "d", "c" })
        clickNode(psz);
    m_env.runFor(900);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_FALSE(m_pPuzzle->isFinished());
    m_env.click(600, 500);
    EXPECT_TRUE(m_pPuzzle->isFinished());
    m_env.runFor(600);
    EXPECT_EQ(top(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(PuzzleGraphWalkingTest, BadScriptsFailNamingTheLine)
{
    const std::string sPictures = "NodeStates n_reach n_norm n_left\nArcStates a_open a_norm a_closed a_flash\n";
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const Case aCases[] = {
        { "Node a 1 2\n", "Node 'a' comes before NodeStates in bad.txt line 1" },
        { "NodeStates n_reach n_norm n_left\nNode a 1 2\nNode b 5 5\nArc a b\n",
            "Arc comes before ArcStates in bad.txt line 4" },
        { sPictures + "Node a 1 2\nArc a zz\n",
            "Arc names node 'zz', which no Node line before it defines, in bad.txt line 4" },
        { sPictures + "Arc a b\nNode a 1 2\nNode b 3 4\n",
            "Arc names node 'a', which no Node line before it defines, in bad.txt line 3" },
        { sPictures + "Node a 1 2\nNode A 3 4\n", "Node 'a' is defined twice in bad.txt line 4" },
        { sPictures + "Node a 1\n", "Script word 'Node' needs at least 3 values (the line has 2) in bad.txt line 3" },
        { sPictures + "Arc a\n", "Script word 'Arc' needs at least 2 values (the line has 1) in bad.txt line 3" },
        { "ArcStates a b c\n", "Script word 'ArcStates' needs at least 4 values (the line has 3) in bad.txt line 1" },
        { "EndSprite\n", "Script word 'EndSprite' needs at least 1 value (the line has 0) in bad.txt line 1" },
        // Graphs no walk could pass through whole: no node, a node joined to
        // no other (an arc to itself joins none), two parts no arc joins, or
        // a third node of a single neighbour, where a walk would have to
        // begin or end.
        { sPictures, "No 'Node' line by the end of the script in bad.txt line 2: there is nothing to walk" },
        { sPictures + "Node a 1 2\nNode b 3 4\nNode c 5 6\nArc a b\nArc c c\n",
            "No 'Arc' joins node 'c' of bad.txt line 5 to another node: a walk through every node could never reach "
            "it" },
        { sPictures + "Node a 1 2\nNode b 3 4\nNode c 5 6\nNode d 7 8\nArc a b\nArc C d\nArc d c\n",
            "No path of arcs joins node 'c' of bad.txt line 5 to node 'a': a walk through every node could never pass "
            "both" },
        { sPictures + "Node hub 1 2\nNode a 3 4\nNode b 5 6\nNode c 7 8\nArc hub a\nArc b hub\nArc hub c\nArc a hub\n",
            "Node 'c' of bad.txt line 6 is the third with a single neighbour: a walk through every node begins or ends "
            "at each such node, so at two of them at most" },
        { sPictures + "Node a 1 2\nNode b 3 4\nArc a b\nArc b a\n", "" },
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleGraphWalking>("GraphWalking", c.sScript), c.sMessage) << c.sScript;
}
