// The flower-bed puzzle headless through real frames: the clash rules of
// varieties and species, the pictures and their sound, the scatter of the
// pool, selecting, deselecting and swapping by clicks up to the one solve,
// bad scripts, and the demo bed of the game's demo data solved by clicks.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleAdjacentSwap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the solve reports the puzzle posts to itself; shows the pool.
class CountingSwap : public PuzzleAdjacentSwap {
public:
    using PuzzleAdjacentSwap::PuzzleAdjacentSwap;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleAdjacentSwap::onCallback(nId, pData);
    }
    int poolSize() const { return m_lPool.size(); }

    int m_nSolveReports = 0;
};

// An 80 x 90 pointy-top hexagon of one colour, transparent around it.
std::vector<Color> hexagon(Color colour)
{
    std::vector<Color> pixels;
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 80; ++x) {
            float dx = std::abs(static_cast<float>(x) + 0.5f - 40.0f);
            float dy = std::abs(static_cast<float>(y) + 0.5f - 45.0f);
            pixels.push_back(dy <= 45.0f - 22.5f * dx / 40.0f ? colour : Color(0, 0, 0, 0));
        }
    }
    return pixels;
}

class AdjacentSwapTest : public ::testing::Test {
protected:
    AdjacentSwapTest()
    {
        for (const char* pszName :
            { "rose_red", "rose_white", "rose_yellow", "tulip_red", "tulip_white", "tulip_blue" }) {
            for (const char* pszKind : { "correct", "incorrect", "highlight" })
                m_env.m_env.m_env.m_factory.addPicture(std::string("c06_s01_flower_") + pszName + "_" + pszKind, 80, 90,
                    true, hexagon(Color(200, 100, 50, 255)));
        }
        m_env.addSounds({ "sel", "swap", "good" });
    }

    CountingSwap* start(const std::string& sScript)
    {
        m_pPuzzle = m_env.start<CountingSwap>("adjacentswap", kSounds + sScript);
        return m_pPuzzle;
    }
    Orn::SmartPtr<HalfHexagon> cell(int c, int r) { return m_pPuzzle->cellAt(c, r); }
    // The tiles of the board, row by row: "name+" (correct picture), "name-"
    // (incorrect) or "name*" (highlight), blank-separated.
    std::string tiles()
    {
        std::string s;
        for (int r = 0; r < PuzzleAdjacentSwap::ROWS; ++r) {
            for (int c = 0; c < PuzzleAdjacentSwap::COLUMNS; ++c) {
                Orn::SmartPtr<HalfHexagon> pCell = cell(c, r);
                if (!pCell->bOccupied || pCell->nOrientation != 0)
                    continue;
                std::string sImage = imageOf(pCell->pSprite);
                std::string sKind = sImage.substr(sImage.rfind('_') + 1);
                s += (s.empty() ? "" : " ") + std::string(pCell->sName.getBuffer())
                    + (sKind == "correct"          ? "+"
                            : sKind == "incorrect" ? "-"
                                                   : "*");
            }
        }
        return s;
    }
    // A click on the tile's centre (its left half).
    void clickTile(int c, int r) { m_env.click(c * 40 + 122, r * 68 + 113); }

    static const std::string kSounds;
    PuzzleEnv m_env;
    CountingSwap* m_pPuzzle = nullptr;
};

const std::string AdjacentSwapTest::kSounds = "SfxSelect sel\nSfxSwap swap\nSfxCorrect good\nTimeToEnd 0.5\n";

} // namespace

TEST_F(AdjacentSwapTest, TilesLieOnHalfCellsCentredOnTheirPicturesAndClashWithNeighbours)
{
    CountingSwap* pPuzzle = m_env.make<CountingSwap>("adjacentswap",
        kSounds
            + "Offset 10 20\nhex rose_red 0 0\nHEX rose_red 2 0\nHex rose_white 1 1\nHex rose_yellow 4 0\nLock 4 0\n");
    m_pPuzzle = pPuzzle;
    m_env.app()->pushMode(pPuzzle);
    // One species: only varieties clash. The two reds touch side by side.
    EXPECT_FALSE(pPuzzle->comparesSpecies());
    EXPECT_EQ(tiles(), "rose_red- rose_red- rose_yellow+ rose_white+");
    EXPECT_FALSE(pPuzzle->isSolved());
    // Tiles turning correct sound once, also on entry.
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "good" }));
    // Both halves of a tile share its sprite at its left half's column.
    EXPECT_EQ(cell(1, 0)->nOrientation, 1);
    EXPECT_EQ(cell(1, 0)->pSprite, cell(0, 0)->pSprite);
    EXPECT_EQ(positionOf(cell(1, 1)->pSprite), "172,201");
    EXPECT_EQ(pPuzzle->cellToScreen(2, 1), Point(172, 201));
    EXPECT_EQ(pPuzzle->cellToScreen(7, 3), Point(-1, -1));
    EXPECT_EQ(cell(0, 0)->pSprite->getZOrder(), 11);
    EXPECT_EQ(cell(0, 0)->pSprite->getImage()->getHotSpot(), Point(40, 45));
    EXPECT_EQ(m_env.app()->getImage("c06_s01_flower_rose_red_incorrect")->getHotSpot(), Point(0, 0))
        << "the cached picture is left alone";
    EXPECT_TRUE(cell(4, 0)->bLocked && cell(5, 0)->bLocked);
    // A point right of a tile's centre is its right half; beside every tile
    // nothing.
    EXPECT_EQ(pPuzzle->screenToCell(Point(172 + 5, 201)), Point(2, 1));
    EXPECT_EQ(pPuzzle->screenToCell(Point(172, 201)), Point(1, 1));
    EXPECT_EQ(pPuzzle->screenToCell(Point(700, 500)), Point(-1, -1));
}

TEST_F(AdjacentSwapTest, VarietiesClashAlwaysAndSpeciesOnlyWithTwoSpeciesOrMore)
{
    struct Case {
        const char* pszScript;
        bool bCompareSpecies;
        const char* pszTiles;
    };
    const Case aCases[] = {
        { "Hex rose_red 0 0\nHex rose_white 2 0\n", false, "rose_red+ rose_white+" },
        { "Hex rose_red 0 0\nHex tulip_red 2 0\n", true, "rose_red- tulip_red-" },
        { "Hex rose_red 0 0\nHex tulip_white 2 0\n", true, "rose_red+ tulip_white+" },
        { "Hex rose_red 0 0\nHex rose_white 2 0\nHex tulip_blue 6 4\n", true, "rose_red- rose_white- tulip_blue+" },
        // Below the left half, and below the right half.
        { "Hex rose_red 2 0\nHex rose_red 1 1\n", false, "rose_red- rose_red-" },
        { "Hex rose_red 2 0\nHex rose_red 3 1\n", false, "rose_red- rose_red-" },
        // Two rows apart, or two half-columns beside the other's edge.
        { "Hex rose_red 0 0\nHex rose_red 0 2\n", false, "rose_red+ rose_red+" },
        { "Hex rose_red 0 0\nHex rose_red 2 1\n", false, "rose_red+ rose_red+" },
        { "Hex rose_red 0 0\nHex rose_red 3 0\n", false, "rose_red+ rose_red+" },
        // The board's edges have no neighbours beyond them.
        { "Hex rose_red 8 0\nHex rose_red 0 4\n", false, "rose_red+ rose_red+" },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszScript);
        testing::internal::CaptureStdout();
        start(c.pszScript);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string("Compare species : ") + (c.bCompareSpecies ? "1" : "0") + "\n");
        EXPECT_EQ(m_pPuzzle->comparesSpecies(), c.bCompareSpecies);
        EXPECT_EQ(tiles(), c.pszTiles);
        EXPECT_EQ(m_pPuzzle->isSolved(), std::string(c.pszTiles).find('-') == std::string::npos);
        m_pPuzzle->endMode();
        m_env.runFor(1);
    }
}

TEST_F(AdjacentSwapTest, TheScatterFillsEveryBoardPositionFromThePoolAndLeavesPlacedTilesAlone)
{
    start("Board 0 0\nBoard 2 0\nBoard 1 1\nHex rose_red 4 0\nHex tulip_red\nHex rose_white\nHex rose_red\nHex "
          "rose_yellow\n");
    std::vector<std::string> names;
    for (const Point& p : { Point(0, 0), Point(2, 0), Point(1, 1) }) {
        Orn::SmartPtr<HalfHexagon> pLeft = cell(static_cast<int>(p.x), static_cast<int>(p.y));
        Orn::SmartPtr<HalfHexagon> pRight = cell(static_cast<int>(p.x) + 1, static_cast<int>(p.y));
        ASSERT_FALSE(pLeft->sName.isEmpty());
        EXPECT_EQ(pLeft->nOrientation, 0);
        EXPECT_EQ(pRight->sName, pLeft->sName);
        EXPECT_EQ(pRight->pSprite, pLeft->pSprite);
        EXPECT_NE(imageOf(pLeft->pSprite), "");
        names.push_back(pLeft->sName.getBuffer());
    }
    EXPECT_EQ(std::string(cell(4, 0)->sName.getBuffer()), "rose_red");
    // Each pool tile goes to one position at most; one stays in the pool.
    EXPECT_EQ(m_pPuzzle->poolSize(), 1);
    std::sort(names.begin(), names.end());
    std::vector<std::string> pool = { "rose_red", "rose_white", "rose_yellow", "tulip_red" };
    EXPECT_TRUE(std::includes(pool.begin(), pool.end(), names.begin(), names.end()))
        << names[0] << names[1] << names[2];
    EXPECT_TRUE(m_pPuzzle->comparesSpecies());
}

TEST_F(AdjacentSwapTest, ClicksSelectDeselectAndSwapTwoTilesUntilTheBedIsSolvedOnce)
{
    start("Hex rose_red 0 0\nHex rose_red 2 0\nHex rose_white 4 0\n");
    ASSERT_EQ(tiles(), "rose_red- rose_red- rose_white+");
    // Beside every tile with nothing selected: nothing.
    m_env.click(700, 500);
    EXPECT_EQ(m_pPuzzle->getSelected(), nullptr);
    EXPECT_TRUE(m_env.played().empty());
    // Select, then deselect beside the tiles: the picture comes back.
    clickTile(2, 0);
    EXPECT_EQ(m_pPuzzle->getSelected(), cell(2, 0));
    EXPECT_EQ(tiles(), "rose_red- rose_red* rose_white+");
    clickTile(2, 0);
    EXPECT_EQ(m_pPuzzle->getSelected(), nullptr) << "a click on the selected half deselects";
    clickTile(2, 0);
    m_env.click(700, 500);
    EXPECT_EQ(m_pPuzzle->getSelected(), nullptr);
    EXPECT_EQ(tiles(), "rose_red- rose_red- rose_white+");
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sel", "sel" }));
    m_env.forgetPlayed();

    // The swap: both tiles fly for half a second; clicks meanwhile go by.
    clickTile(2, 0);
    clickTile(4, 0);
    EXPECT_FALSE(m_pPuzzle->isReady());
    EXPECT_EQ(tiles(), "rose_red- rose_red* rose_white*");
    Orn::SmartPtr<Sprite> pWhite = cell(4, 0)->pSprite;
    m_env.runFor(200);
    EXPECT_GT(pWhite->getPosition().x, 202.0f);
    EXPECT_LT(pWhite->getPosition().x, 282.0f);
    clickTile(0, 0);
    EXPECT_EQ(m_pPuzzle->getSelected(), cell(2, 0)) << "a release during a swap is not taken";
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
    m_env.runFor(400);
    EXPECT_TRUE(m_pPuzzle->isReady());
    EXPECT_EQ(tiles(), "rose_red+ rose_white+ rose_red+");
    EXPECT_EQ(cell(2, 0)->pSprite, pWhite);
    EXPECT_EQ(positionOf(pWhite), "202,113");
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sel", "swap", "good" }));
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    // Finished: clicks are not taken; the owner hears of the solve once.
    clickTile(0, 0);
    EXPECT_EQ(m_pPuzzle->getSelected(), nullptr);
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(AdjacentSwapTest, ClickingTheOtherHalfOfTheSelectedTileSwapsItWithItself)
{
    start("Hex rose_red 0 0\nHex rose_red 2 0\n");
    m_env.click(110, 113);
    m_env.click(134, 113);
    EXPECT_FALSE(m_pPuzzle->isReady());
    m_env.runFor(600);
    EXPECT_TRUE(m_pPuzzle->isReady());
    EXPECT_EQ(tiles(), "rose_red- rose_red-");
    EXPECT_EQ(positionOf(cell(0, 0)->pSprite), "122,113");
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sel", "swap" }));
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
}

TEST_F(AdjacentSwapTest, BadScriptsFailNamingTheLine)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const Case aCases[] = {
        { "Hex rose 0 0\n", "Hex 'rose' in bad.txt line 1: a tile is named <species>_<variety>" },
        { "Hex _red\n", "Hex '_red' in bad.txt line 1: a tile is named <species>_<variety>" },
        { "Hex rose_red 3\n", "Hex 'rose_red' in bad.txt line 1 has a column but no row" },
        { "Hex rose_red 9 0\n", "Number 9 out of range (0 to 8) in bad.txt line 1" },
        { "Board 0 5\n", "Number 5 out of range (0 to 4) in bad.txt line 1" },
        { "Lock -1 0\n", "Number -1 out of range (0 to 8) in bad.txt line 1" },
        { "Board 2 0\nHex rose_red 3 0\n",
            "Hex at column 3 row 0 overlaps the position at column 2 in bad.txt line 2" },
        { "Hex rose_red 4 1\nBoard 3 1\n",
            "Board at column 3 row 1 overlaps the position at column 4 in bad.txt line 2" },
        { "Board 0 0\nBoard 2 0\nHex rose_red\n",
            "The Board position at column 2 row 0 in bad.txt line 2 has no pool tile to fill it; give as many Hex "
            "lines without a position as Board lines" },
        { "Board 2 1\nBoard 0 0\nHex rose_red\n",
            "The Board position at column 2 row 1 in bad.txt line 1 has no pool tile to fill it; give as many Hex "
            "lines without a position as Board lines" },
        { "Hex\n", "Script word 'Hex' needs at least 1 value (the line has 0) in bad.txt line 1" },
        { "Board 1\n", "Script word 'Board' needs at least 2 values (the line has 1) in bad.txt line 1" },
        { "SfxSwap\n", "Script word 'SfxSwap' needs at least 1 value (the line has 0) in bad.txt line 1" },
        // A Hex line on a Board position fills it.
        { "Board 2 0\nHex rose_red 2 0\n", "" },
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleAdjacentSwap>("adjacentswap", c.sScript), c.sMessage) << c.sScript;
}

#ifdef CASEWICK_DEMO_DATA

namespace {

// The demo bed of the game's demo data (case_6.dat): 23 tiles of roses,
// tulips and irises on five rows, scattered from the pool.
class AdjacentSwapDemo : public ::testing::Test {
protected:
    AdjacentSwapDemo()
    {
        m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_6.dat");
        m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
        // A picture the demo lacks fails instead of showing a placeholder.
        m_env.app()->setWarningLevel(6);
    }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(AdjacentSwapDemo, TheDemoBedIsSolvedByClicksAndReportsItOnce)
{
    Orn::SmartPtr<Orn::Resource> pScript = m_env.app()->getResource("c06_s01_flowers.txt");
    CountingSwap* pPuzzle =
        m_env.start<CountingSwap>("adjacentswap", pScript->asString().getBuffer(), "c06_s01_flowers");
    EXPECT_TRUE(pPuzzle->comparesSpecies());
    // The bed it was drawn for: each tile's kind by (half-column + 1) mod 3,
    // so that no kind touches itself.
    const char* const apszKinds[3] = { "tulip_yellow", "rose_red", "iris_blue" };
    std::vector<Point> positions;
    for (int r = 0; r < PuzzleAdjacentSwap::ROWS; ++r)
        for (int c = r % 2; c <= 8; c += 2)
            positions.push_back(Point(static_cast<float>(c), static_cast<float>(r)));
    ASSERT_EQ(positions.size(), 23u);
    auto nameAt = [&](const Point& p) {
        return std::string(pPuzzle->cellAt(static_cast<int>(p.x), static_cast<int>(p.y))->sName.getBuffer());
    };
    auto wanted = [&](const Point& p) { return std::string(apszKinds[(static_cast<int>(p.x) + 1) % 3]); };
    EXPECT_FALSE(pPuzzle->isSolved()) << "scattered so that neighbours clash";
    int nSwaps = 0;
    for (size_t i = 0; i < positions.size() && pPuzzle->getLastAction() == PuzzleMode::CB_NONE; ++i) {
        if (nameAt(positions[i]) == wanted(positions[i]))
            continue;
        size_t j = i + 1;
        while (j < positions.size()
            && (nameAt(positions[j]) != wanted(positions[i]) || nameAt(positions[j]) == wanted(positions[j])))
            ++j;
        ASSERT_LT(j, positions.size()) << "the pool holds the bed's tiles";
        Point a = pPuzzle->cellToScreen(static_cast<int>(positions[i].x), static_cast<int>(positions[i].y));
        Point b = pPuzzle->cellToScreen(static_cast<int>(positions[j].x), static_cast<int>(positions[j].y));
        m_env.click(static_cast<int>(a.x), static_cast<int>(a.y));
        m_env.click(static_cast<int>(b.x), static_cast<int>(b.y));
        m_env.runFor(600);
        ++nSwaps;
        ASSERT_EQ(nameAt(positions[i]), wanted(positions[i]));
    }
    EXPECT_GT(nSwaps, 0);
    EXPECT_TRUE(pPuzzle->isSolved());
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    m_env.runFor(2500);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

#endif
