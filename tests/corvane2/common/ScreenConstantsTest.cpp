// The game's fixed layout points and the puzzle launcher's table: the knobs
// laid out from their first points, and the table's ids, which do not
// follow its order everywhere.
#include "corvane2/common/LayoutPoints.h"
#include "corvane2/developer/PuzzleMenuEntry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The expected points give the steps: the bottom row from x 127 by 103 (230 − 127) at y 500, and
// the right column from y 117 by 101 ((420 − 117) / 3) at x 518.
TEST(ScreenConstants, ShipKnobsFollowTheirFirstKnobAtTheirSteps)
{
    const struct {
        Point (*pfnKnob)(int);
        int i;
        float x, y;
    } kCases[] = {
        { LayoutPoints::shipKnobOfBottomRow, 0, 127, 500 },
        { LayoutPoints::shipKnobOfBottomRow, 1, 230, 500 },
        { LayoutPoints::shipKnobOfRightColumn, 0, 518, 117 },
        { LayoutPoints::shipKnobOfRightColumn, 3, 518, 420 },
    };
    // Exact float equality, so each step must land on the listed whole coordinates.
    for (const auto& c : kCases) {
        const Point p = c.pfnKnob(c.i);
        EXPECT_EQ(p.x, c.x) << c.i;
        EXPECT_EQ(p.y, c.y) << c.i;
    }
}

TEST(ScreenConstants, TheLaunchersIdsChooseThePuzzleWhateverTheirPlace)
{
    // insert returns false for an id already seen, so a repeated id fails with that id.
    std::set<int> ids;
    for (const PuzzleMenuEntry& entry : g_aPuzzleMenuEntries) {
        EXPECT_TRUE(entry.m_bEnabled) << entry.m_sLabel.getBuffer();
        EXPECT_GE(entry.m_nId, 1001);
        EXPECT_LE(entry.m_nId, 1056);
        EXPECT_TRUE(ids.insert(entry.m_nId).second) << entry.m_nId;
    }
    // nPlace is the entry's index in g_aPuzzleMenuEntries; 1010 sits at 8 and 1009 at 9, so the
    // lookup cannot rely on the table's order.
    const struct {
        int nId;
        int nPlace;
        const char* pszLabel;
    } kCases[] = {
        { 1001, 0, "Script Generator" },
        { 1010, 8, "C04S01: Cards" },
        { 1009, 9, "C04S02: Pipes" },
        { 1053, 42, "C14Sxx: Photo" },
        { 1056, 55, "C16: Maze 2" },
    };
    for (const auto& c : kCases) {
        const PuzzleMenuEntry* pEntry = findPuzzleMenuEntry(c.nId);
        ASSERT_TRUE(pEntry) << c.nId;
        // Pointer difference from the table's start gives the index of the entry found.
        EXPECT_EQ(pEntry - g_aPuzzleMenuEntries, c.nPlace) << c.nId;
        EXPECT_EQ(std::string(pEntry->m_sLabel.getBuffer()), c.pszLabel);
    }
    // 1000 and 1057 lie just outside the range 1001–1056 and must find nothing.
    EXPECT_EQ(findPuzzleMenuEntry(1000), nullptr);
    EXPECT_EQ(findPuzzleMenuEntry(1057), nullptr);
}
