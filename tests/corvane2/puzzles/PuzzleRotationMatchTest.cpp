// The rotation match puzzle headless through real frames and mouse events:
// a pointer turned by dragging round it selects the item within 14 degrees
// of where it rests (either way round the circle) but not at 15, a turn
// rests at whole degrees, two pointers on a pair remove it and the puzzle
// posts its solve once, scripts without sounds stay silent, and bad lines
// fail naming the script.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleRotationMatch.h"
#include "hoframework/puzzles/PRPGroup.h"
#include "orn2/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Counts the solve reports that reach the puzzle.
class CountingRotationMatch : public PuzzleRotationMatch {
public:
    using PuzzleRotationMatch::PuzzleRotationMatch;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleRotationMatch::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

// Two pointers, each a 200-pixel canvas with a bar from its centre upwards:
// the first turns about (400, 300), the second about (400, 500). Item "a"
// lies at 0.6 to 0.9 degrees from the first (its centre at (600, 302), the
// pointer's centre moving by a pixel as its turned box is rounded), item
// "b" at 180 degrees from the second (centre (200, 500)); they make one
// pair.
const char* const kRotationScript = "Offset 300 200\nRotationElement pointer\n"
                                    "Offset 300 400\nRotationElement pointer\n"
                                    "Offset 0 0\nSfxSelect pick\nSfxMatch good\nSfxError bad\n"
                                    "Pair item_a item_b\nTimeToEnd 0.5\n";

// The board of kRotationScript (or another script over its pictures), started.
class RotationBoard {
public:
    explicit RotationBoard(const std::string& sScript = kRotationScript)
    {
        m_env.addPicture("pointer", 200, 200, [](int x, int y) {
            return x >= 95 && x < 105 && y >= 20 && y < 100 ? Color(200, 40, 40, 255) : Color(0, 0, 0, 0);
        });
        addItem("item_a", 600, 302);
        addItem("item_b", 200, 500);
        m_env.addSounds({ "pick", "good", "bad", "turn", "grab" });
        m_pPuzzle = m_env.start<CountingRotationMatch>("rotationmatch", sScript);
    }
    // A window-sized picture with a 20-pixel square centred on (x, y).
    void addItem(const std::string& sName, int cx, int cy)
    {
        m_env.addPicture(sName, 800, 600, [=](int x, int y) {
            return x >= cx - 10 && x < cx + 10 && y >= cy - 10 && y < cy + 10 ? Color(40, 200, 40, 255)
                                                                              : Color(0, 0, 0, 0);
        });
    }
    // Grabs the pointer turning about the centre on its bar (straight up,
    // where it points at the start) and lets it go at the point.
    void turn(const Point& centre, int x, int y)
    {
        int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
        m_env.press(cx, cy - 50);
        m_env.move((cx + x) / 2, (cy + y) / 2);
        m_env.release(x, y);
    }
    int count(const std::string& sSound)
    {
        std::vector<std::string> played = m_env.played();
        return static_cast<int>(std::count(played.begin(), played.end(), sSound));
    }
    PRPItem* item(int nIndex) { return m_pPuzzle->getCurrentStep()->m_lGroups[0]->getItem(nIndex); }
    float rotation(int nElement) { return m_pPuzzle->getElements()[nElement]->getRotation(); }

    PuzzleEnv m_env;
    CountingRotationMatch* m_pPuzzle = nullptr;
};

TEST(PuzzleRotationMatch, PointersTurnAboutTheirCentreAndStartPointingUp)
{
    RotationBoard board;
    const Orn::List<Orn::SmartPtr<Sprite>>& elements = board.m_pPuzzle->getElements();
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(positionOf(elements[0]), "400,300");
    EXPECT_EQ(positionOf(elements[1]), "400,500");
    EXPECT_EQ(elements[0]->getZOrder(), PuzzleRotationMatch::ELEMENT_Z);
    EXPECT_EQ(elements[1]->getZOrder(), PuzzleRotationMatch::ELEMENT_Z + 1);
    EXPECT_EQ(board.rotation(0), 0.0f);
}

// The first pointer grabbed straight up (270 degrees) and let go in a
// direction of whole degrees d comes to rest at rotation d - 270, pointing
// at d, and selects item "a" when the whole degrees between its direction
// and the item's are at most 14 either way round; the selection does not
// outlive the turn.
TEST(PuzzleRotationMatch, SelectsTheItemWithinFourteenDegreesButNotFifteen)
{
    struct Case {
        int x, y;
        int nDirection;
        bool bSelected;
    } cases[] = {
        { 500, 300, 0, true }, { 497, 326, 15, true }, // atan(26 / 97) = 15.005: 14.4 degrees off the item
        { 496, 328, 16, false },                       // atan(28 / 96) = 16.26: 15.4 off
        { 497, 278, 347, true },                       // 360 - atan(22 / 97): a difference of -346.4
        { 497, 276, 346, false },                      // 360 - atan(24 / 97): -345.4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nDirection);
        RotationBoard board;
        board.turn(Point(400, 300), c.x, c.y);
        EXPECT_FALSE(board.m_pPuzzle->isTurning());
        EXPECT_EQ(board.rotation(0), static_cast<float>(c.nDirection - 270));
        EXPECT_EQ(board.count("pick"), c.bSelected ? 1 : 0);
        EXPECT_EQ(board.item(0)->m_nState, PRPItem::STATE_NORMAL);
        EXPECT_EQ(board.rotation(1), 0.0f);
    }
}

// While it turns the pointer follows the mouse (fractions and all), with the
// turning sound not restarted while it plays; the rest drops the fraction.
TEST(PuzzleRotationMatch, FollowsTheMouseAndRestsAtWholeDegrees)
{
    RotationBoard board(std::string(kRotationScript) + "SfxDragStart grab\nSfxDrag turn\n");
    board.m_env.press(400, 250);
    EXPECT_TRUE(board.m_pPuzzle->isTurning());
    EXPECT_EQ(board.count("grab"), 1);
    board.m_env.move(496, 324);
    EXPECT_NEAR(board.rotation(0), 14.036f - 270.0f, 0.01f);
    board.m_env.move(497, 326);
    EXPECT_EQ(board.count("turn"), 1);
    board.m_env.release(497, 326);
    EXPECT_EQ(board.rotation(0), -255.0f);
    // A press beside the pointers turns nothing.
    board.m_env.press(100, 100);
    EXPECT_FALSE(board.m_pPuzzle->isTurning());
    board.m_env.release(100, 100);
}

// Each pointer on one item of the pair: the pair is matched and removed,
// and the puzzle reports its solve once; afterwards the mouse is left to
// the screens below.
TEST(PuzzleRotationMatch, TwoPointersOnAPairSolveThePuzzleOnce)
{
    RotationBoard board;
    board.turn(Point(400, 300), 500, 300);
    EXPECT_EQ(board.item(0)->m_nState, PRPItem::STATE_NORMAL);
    board.turn(Point(400, 500), 300, 500);
    EXPECT_EQ(board.count("good"), 1);
    EXPECT_EQ(board.item(0)->m_nState, PRPItem::STATE_MATCHED);
    EXPECT_EQ(board.item(1)->m_nState, PRPItem::STATE_MATCHED);
    // Once the pair has faded.
    EXPECT_GE(board.m_env.runUntil([&] { return board.m_pPuzzle->m_nSolveReports > 0; }, 3000), 0);
    EXPECT_EQ(board.m_pPuzzle->getBusyState(), PuzzleRemovePairs::BUSY_SOLVED);
    EXPECT_FALSE(board.m_pPuzzle->onMouseDown(1, 400, 250));
    board.m_env.runFor(200);
    EXPECT_EQ(board.m_pPuzzle->m_nSolveReports, 1);
    // The puzzle has left.
    board.m_env.runFor(1000);
    EXPECT_EQ(std::count(board.m_env.m_calls.begin(), board.m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

// Both pointers on the same item select it and take it back again.
TEST(PuzzleRotationMatch, TwoPointersOnOneItemCancelOut)
{
    RotationBoard board("Offset 300 200\nRotationElement pointer\nRotationElement pointer\nOffset 0 0\n"
                        "SfxSelect pick\nSfxMatch good\nSfxError bad\nPair item_a item_b\n");
    board.turn(Point(400, 300), 500, 300);
    EXPECT_EQ(board.count("pick"), 1);
    EXPECT_EQ(board.count("good") + board.count("bad"), 0);
}

TEST(PuzzleRotationMatch, ShortLinesFail)
{
    for (const char* pszLine : { "RotationElement", "SfxDragStart", "SfxDrag" }) {
        PuzzleEnv env;
        EXPECT_EQ(env.enterError<PuzzleRotationMatch>("rotationmatch", std::string(pszLine) + "\n"),
            "Script word '" + std::string(pszLine) + "' needs at least 1 value (the line has 0) in bad.txt line 1");
    }
}

// Each pointer selects one item at the end of a turn, and the selection is
// then cleared: fewer pointers than the items of a set to remove never
// complete it.
TEST(PuzzleRotationMatch, ScriptsWithTooFewPointersForTheirSetsFail)
{
    PuzzleEnv env;
    for (const char* pszName : { "pointer", "item_a", "item_b", "item_c" })
        env.addSolid(pszName, 20, 20, Color(200, 40, 40, 255));
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    for (const Case& c : {
             Case { "Pair item_a item_b\n",
                 "No 'RotationElement' line by the end of the script in bad.txt line 1: nothing could point at an "
                 "item" },
             Case { "RotationElement pointer\nPair item_a item_b\n",
                 "A step removes sets of 2 items, but the script's 1 'RotationElement' lines point at as many at "
                 "most, by the end of the script in bad.txt line 2: those sets could never be completed" },
             Case { "RotationElement pointer\nRotationElement pointer\nPair item_a item_b\nStep\nGroupSize 3\n"
                    "Pair item_a item_b item_c\n",
                 "A step removes sets of 3 items, but the script's 2 'RotationElement' lines point at as many at "
                 "most, by the end of the script in bad.txt line 6: those sets could never be completed" },
             // A decoy is never removed, and a pile without items has nothing
             // to select.
             Case { "RotationElement pointer\nRotationElement pointer\nPair item_a item_b\nPair item_c\n", "" },
             Case { "RotationElement pointer\nPair item_c\n", "" },
             Case { "Offset 0 0\n", "" },
         }) {
        EXPECT_EQ(env.enterError<PuzzleRotationMatch>("rotationmatch", c.pszScript), c.pszMessage) << c.pszScript;
    }
}

#ifdef CASEWICK_DEMO_DATA
// The demo star chart: each needle turned by a drag that starts on its bar
// and ends in the direction of a sign; the moons, then the stars.
TEST(RotationMatchDemo, TheDemoChartIsClearedPairByPairAndSolvesOnce)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_12.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c12_s03_rotation.txt");
    CountingRotationMatch* pPuzzle =
        env.start<CountingRotationMatch>("rotationmatch", pScript->asString().getBuffer(), "c12_s03_rotation");
    ASSERT_EQ(pPuzzle->getElements().size(), 2);
    const Point centres[2] = { Point(310, 340), Point(610, 340) };
    int anPointing[2] = { 270, 270 };
    auto turn = [&](int nNeedle, int nDegrees) {
        auto at = [&](int nAngle, float fRadius) {
            double a = nAngle * 3.14159265358979 / 180.0;
            return Point(static_cast<float>(std::lround(centres[nNeedle].x + fRadius * std::cos(a))),
                static_cast<float>(std::lround(centres[nNeedle].y + fRadius * std::sin(a))));
        };
        env.drag(
            { at(anPointing[nNeedle], 30.0f), at((anPointing[nNeedle] + nDegrees) / 2, 80.0f), at(nDegrees, 100.0f) });
        anPointing[nNeedle] = nDegrees;
    };
    auto removed = [&] {
        int n = 0;
        for (PRPGroup* pGroup : pPuzzle->getCurrentStep()->m_lGroups)
            for (PRPItem* pItem : pGroup->getItems())
                n += pItem->m_nState == PRPItem::STATE_MATCHED;
        return n;
    };
    turn(0, 225);
    turn(1, 45);
    EXPECT_EQ(removed(), 2);
    turn(0, 135);
    EXPECT_EQ(removed(), 2);
    turn(1, 315);
    EXPECT_EQ(removed(), 4);
    EXPECT_GE(env.runUntil([&] { return pPuzzle->m_nSolveReports > 0; }, 3000), 0);
    env.runFor(3000);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}
#endif

} // namespace
