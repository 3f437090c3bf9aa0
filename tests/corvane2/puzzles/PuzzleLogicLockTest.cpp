// The logic lock puzzle headless through real frames and drags: items
// dragged into the two ends of a connector light it (blinking through its
// change picture) and the end animation then posts the solve once; drops
// snap within 60 pixels (the earlier container on a tie) and fly back
// beyond; a drop on an occupied container swaps, the occupant flying back
// for a second while presses wait; a container holding a fake item takes
// nothing; a final swap ends the puzzle once; bad scripts fail naming the
// line or the script.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleLogicLock.h"
#include "orn2/Resource.h"
#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the solve reports that reach the puzzle.
class CountingLogicLock : public PuzzleLogicLock {
public:
    using PuzzleLogicLock::PuzzleLogicLock;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleLogicLock::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

const char* const kSounds = "SfxSelect pick\nSfxSnap snap\nSfxMatch match\nSfxEndAnim opened\n";

// Three start containers on the left, "a" and "b" on the right; two red
// items and a blue one start on the left; the connector wants the same
// colour in "a" and "b".
const char* const kLogicLockBoard = "StartContainer 100 100\nStartContainer 100 200\nStartContainer 100 300\n"
                                    "Container a 400 100\nContainer b 400 180\n"
                                    "Item red\nConnect col red\nItem red\nConnect col red green\n"
                                    "Item blue\nConnect col blue\n"
                                    "Connector lit dark blink\nConnect col a\nConnect col b\nEndAnim opening.anim\n";

class LogicLockBoard {
public:
    // The puzzle leaves fTimeToEnd seconds after its solve.
    explicit LogicLockBoard(const std::string& sScript = kLogicLockBoard, float fTimeToEnd = 0.5f)
    {
        m_env.addSolid("red", 40, 40, Color(200, 40, 40, 255));
        m_env.addSolid("blue", 40, 40, Color(40, 40, 200, 255));
        for (const char* pszName : { "lit", "dark", "blink" })
            m_env.addSolid(pszName, 300, 20, Color(220, 200, 60, 255));
        m_env.addSolid("lock0", 100, 100, Color(90, 90, 90, 255));
        m_env.addSolid("lock1", 100, 100, Color(120, 120, 120, 255));
        m_env.addText("opening.anim", "load lock0\nload lock1\nseq open fps 10\nadd lock0\nadd lock1\n");
        m_env.addSounds({ "pick", "snap", "match", "opened" });
        m_pPuzzle = m_env.start<CountingLogicLock>("logiclock",
            sScript + kSounds + "TimeToEnd " + std::to_string(fTimeToEnd) + "\n");
    }
    // Drags the item at the point (its centre) so that it is dropped with
    // its centre at the other.
    void move(int x0, int y0, int x1, int y1)
    {
        m_env.drag({ Point(static_cast<float>(x0), static_cast<float>(y0)),
            Point(static_cast<float>(x0 + x1) / 2, static_cast<float>(y0 + y1) / 2),
            Point(static_cast<float>(x1), static_cast<float>(y1)) });
    }
    int count(const std::string& sSound)
    {
        std::vector<std::string> played = m_env.played();
        return static_cast<int>(std::count(played.begin(), played.end(), sSound));
    }
    PLLItem* item(int i) { return m_pPuzzle->getItems()[i]; }
    PLLContainer* container(int i) { return m_pPuzzle->getContainers()[i]; }
    PLLConnector* connector() { return m_pPuzzle->getConnectors()[0]; }
    int ownerSolves()
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }

    PuzzleEnv m_env;
    CountingLogicLock* m_pPuzzle = nullptr;
};

TEST(PuzzleLogicLock, ItemsStartInTheirContainersAsDraggablePictures)
{
    LogicLockBoard board;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board.item(i)->m_pContainer, board.container(i));
        EXPECT_EQ(board.container(i)->m_pItem, board.item(i));
        EXPECT_EQ(positionOf(board.item(i)->m_pSprite), "100," + std::to_string(100 * (i + 1)));
        EXPECT_EQ(board.item(i)->m_pSprite->getZOrder(), PuzzleLogicLock::ITEM_Z);
    }
    EXPECT_EQ(imageOf(board.connector()->m_pSprite), "dark");
    EXPECT_EQ(board.connector()->m_pSprite->getZOrder(), PuzzleLogicLock::CONNECTOR_Z);
    EXPECT_EQ(board.m_pPuzzle->getEndAnim()->getZOrder(), PuzzleLogicLock::END_ANIM_Z);
}

// The two reds into "a" and "b": the connector blinks and lights, the match
// sound plays once, the end animation plays and the solve comes once.
TEST(PuzzleLogicLock, TwoSharingItemsAtTheEndsLightTheConnectorAndSolve)
{
    LogicLockBoard board(kLogicLockBoard, 3.0f);
    board.move(100, 100, 400, 100);
    EXPECT_EQ(board.item(0)->m_pContainer, board.container(3));
    EXPECT_EQ(positionOf(board.item(0)->m_pSprite), "400,100");
    EXPECT_EQ(board.count("pick"), 1);
    EXPECT_EQ(board.count("snap"), 1);
    EXPECT_EQ(board.count("match"), 0);
    board.move(100, 200, 410, 190);
    EXPECT_EQ(board.item(1)->m_pContainer, board.container(4));
    EXPECT_EQ(positionOf(board.item(1)->m_pSprite), "400,180");
    EXPECT_EQ(board.connector()->m_nState, PLLConnector::STATE_MATCHED);
    EXPECT_EQ(imageOf(board.connector()->m_pSprite), "blink");
    EXPECT_EQ(board.count("match"), 1);
    EXPECT_EQ(board.count("opened"), 1);
    EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleLogicLock::STATE_ENDING);
    board.m_env.runFor(150);
    EXPECT_EQ(imageOf(board.connector()->m_pSprite), "lit");
    board.m_env.runUntil([&] { return board.m_pPuzzle->m_nSolveReports > 0; }, 2000);
    EXPECT_EQ(board.m_pPuzzle->m_nSolveReports, 1);
    // Presses do nothing now.
    board.move(100, 300, 400, 100);
    EXPECT_EQ(board.item(2)->m_pContainer, board.container(2));
    EXPECT_EQ(board.m_pPuzzle->m_nSolveReports, 1);
    // The puzzle leaves.
    board.m_env.runFor(4000);
    EXPECT_EQ(board.ownerSolves(), 1);
}

// Where a red item dropped from the first start container ends: within 60
// pixels of a container it snaps there (the earlier on a tie); beyond, it
// flies back to where it came from.
TEST(PuzzleLogicLock, DropsSnapWithinSixtyPixelsAndFlyBackBeyond)
{
    struct Case {
        int x, y;
        int nContainer;
        const char* pszPosition;
    } cases[] = {
        { 460, 100, 3, "400,100" },                             // exactly 60 pixels from "a"
        { 461, 100, 0, "100,100" }, { 400, 140, 3, "400,100" }, // 40 from "a" and from "b"
        { 400, 141, 4, "400,180" }, { 130, 110, 0, "100,100" }, // back into its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        LogicLockBoard board;
        board.move(100, 100, c.x, c.y);
        EXPECT_EQ(board.item(0)->m_pContainer, board.container(c.nContainer));
        EXPECT_EQ(board.container(c.nContainer)->m_pItem, board.item(0));
        board.m_env.runFor(2000);
        EXPECT_EQ(positionOf(board.item(0)->m_pSprite), c.pszPosition);
        EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleLogicLock::STATE_IDLE);
    }
}

// Blue dropped on "a", which holds a red: the red flies for a second to the
// blue's start container, presses wait for it, and it lands at rest.
TEST(PuzzleLogicLock, ADropOnAnOccupiedContainerSwaps)
{
    LogicLockBoard board;
    board.move(100, 100, 400, 100);
    board.move(100, 300, 400, 100);
    EXPECT_EQ(board.item(2)->m_pContainer, board.container(3));
    EXPECT_EQ(board.item(0)->m_pContainer, nullptr);
    EXPECT_EQ(board.item(0)->m_pPrevContainer, board.container(2));
    EXPECT_EQ(board.item(0)->m_pSprite->getZOrder(), PuzzleLogicLock::ITEM_DRAG_Z);
    EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleLogicLock::STATE_SWAPPING);
    // The red in the second start container stays where it is meanwhile.
    board.move(100, 200, 400, 180);
    EXPECT_EQ(board.item(1)->m_pContainer, board.container(1));
    board.m_env.runFor(1200);
    EXPECT_EQ(board.item(0)->m_pContainer, board.container(2));
    EXPECT_EQ(board.container(2)->m_pItem, board.item(0));
    EXPECT_EQ(positionOf(board.item(0)->m_pSprite), "100,300");
    EXPECT_EQ(board.item(0)->m_pSprite->getZOrder(), PuzzleLogicLock::ITEM_Z);
    EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleLogicLock::STATE_IDLE);
}

// The last move swaps: the connector lights on the drop and the end starts
// while the displaced item still flies; its landing does not start the end
// again, and one solve is posted.
TEST(PuzzleLogicLock, AFinalSwapEndsThePuzzleOnce)
{
    LogicLockBoard board("Container a 400 100\nContainer b 400 180\nStartContainer 100 100\n"
                         "Item blue\nConnect col blue\nItem red\nConnect col red\nItem red\nConnect col red\n"
                         "Connector lit dark blink\nConnect col a\nConnect col b\nEndAnim opening.anim\n",
        2.0f);
    board.move(100, 100, 400, 100);
    EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleLogicLock::STATE_ENDING);
    EXPECT_EQ(board.count("opened"), 1);
    board.m_env.runFor(1500);
    EXPECT_EQ(board.item(0)->m_pContainer, board.container(2));
    EXPECT_EQ(board.m_pPuzzle->getState(), PuzzleLogicLock::STATE_ENDING);
    EXPECT_EQ(board.count("opened"), 1);
    EXPECT_EQ(board.m_pPuzzle->m_nSolveReports, 1);
    // The puzzle has left.
    board.m_env.runFor(2000);
    EXPECT_EQ(board.ownerSolves(), 1);
}

// A fake item gives its container a value and cannot be moved away: a red
// dropped on it flies back; a red in "b" beside the fake red lights the
// connector.
TEST(PuzzleLogicLock, AFakeItemSuppliesValuesAndTakesNoDrop)
{
    LogicLockBoard board("Container a 400 100\nStartContainer 100 100\nContainer b 400 180\n"
                         "FakeItem\nConnect col red\nItem red\nConnect col red\n"
                         "Connector lit dark blink\nConnect col a\nConnect col b\nEndAnim opening.anim\n",
        3.0f);
    board.move(100, 100, 400, 100);
    EXPECT_EQ(board.item(1)->m_pContainer, board.container(1));
    EXPECT_EQ(board.container(0)->m_pItem, board.item(0));
    board.m_env.runFor(2000);
    EXPECT_EQ(positionOf(board.item(1)->m_pSprite), "100,100");
    EXPECT_EQ(board.m_pPuzzle->m_nSolveReports, 0);
    board.move(100, 100, 400, 180);
    board.m_env.runFor(1000);
    EXPECT_EQ(board.m_pPuzzle->m_nSolveReports, 1);
}

TEST(PuzzleLogicLock, ScriptsItCannotServeFailNamingTheLineOrScript)
{
    const std::string sEnd = "EndAnim opening.anim\n";
    struct Case {
        std::string sScript;
        const char* pszMessage;
    } cases[] = {
        { "Connect col red\n" + sEnd, "bad.txt line 1" },
        { "Container a 1 1\nConnect col red\n" + sEnd, "bad.txt line 2" },
        { "Container a 1 1\nConnector lit dark blink\nConnect col a\nConnect col nowhere\n" + sEnd, "bad.txt line 4" },
        { "Container a 1 1\nConnector lit dark blink\nConnect col a\n" + sEnd,
            "The Connector of bad.txt line 2 has only 1 of the two 'Connect' lines it needs, one per end" },
        { "Container a 1 1\nConnector lit dark blink\nConnect col a\nConnect col\n" + sEnd, "bad.txt line 4" },
        { "StartContainer 1 1\n",
            "No 'EndAnim' line by the end of the script in bad.txt line 1: the opened lock would have nothing to "
            "play" },
        { "StartContainer 1 1\nItem red\nItem blue\n" + sEnd,
            "The item of bad.txt line 3 has no container to start in: the script has 2 items but only 1 "
            "containers" },
        { "Container a 1\n", "Script word 'Container' needs at least 3 values (the line has 2) in bad.txt line 1" },
        { "Connector lit dark\n",
            "Script word 'Connector' needs at least 3 values (the line has 2) in bad.txt line 1" },
        { "StartContainer 1\n",
            "Script word 'StartContainer' needs at least 2 values (the line has 1) in bad.txt line 1" },
    };
    for (const Case& c : cases) {
        PuzzleEnv env;
        env.addSolid("red", 40, 40, Color(200, 40, 40, 255));
        env.addSolid("blue", 40, 40, Color(40, 40, 200, 255));
        for (const char* pszName : { "lit", "dark", "blink", "lock0", "lock1" })
            env.addSolid(pszName, 30, 20, Color(220, 200, 60, 255));
        env.addText("opening.anim", "load lock0\nload lock1\nseq open fps 10\nadd lock0\nadd lock1\n");
        std::string sMessage = env.enterError<PuzzleLogicLock>("logiclock", c.sScript);
        EXPECT_NE(sMessage.find(c.pszMessage), std::string::npos) << c.sScript << " -> " << sMessage;
    }
}

#ifdef CASEWICK_DEMO_DATA
// The demo gem lock: the sun-and-moon gem beside the fixed sun, the
// moon-and-star gem next, the star last; the padlock opens once.
TEST(LogicLockDemo, TheDemoLockOpensWhenTheGemsShareTheirSigns)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_5.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c05_s03_logiclock.txt");
    CountingLogicLock* pPuzzle =
        env.start<CountingLogicLock>("logiclock", pScript->asString().getBuffer(), "c05_s03_logiclock");
    auto move = [&](int x0, int y0, int x1, int y1) {
        env.drag({ Point(static_cast<float>(x0), static_cast<float>(y0)),
            Point(static_cast<float>(x0 + x1) / 2, static_cast<float>(y0 + y1) / 2),
            Point(static_cast<float>(x1), static_cast<float>(y1)) });
    };
    auto lit = [&] {
        int n = 0;
        for (PLLConnector* pConnector : pPuzzle->getConnectors())
            n += pConnector->m_nState == PLLConnector::STATE_MATCHED;
        return n;
    };
    move(470, 470, 390, 250);
    EXPECT_EQ(lit(), 1);
    move(590, 470, 550, 250);
    EXPECT_EQ(lit(), 2);
    move(350, 470, 710, 250);
    EXPECT_EQ(lit(), 3);
    EXPECT_EQ(pPuzzle->getState(), PuzzleLogicLock::STATE_ENDING);
    EXPECT_GE(env.runUntil([&] { return pPuzzle->m_nSolveReports > 0; }, 3000), 500);
    env.runFor(3000);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}
#endif

} // namespace
