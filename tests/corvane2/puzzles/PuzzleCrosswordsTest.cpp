// The word-search puzzle headless through real frames: the letters, lit
// letters and list entries laid out from the script, the highlighter that
// follows a drag inside the background, found words shown and reported,
// wrong selections flashed, the base's press and release coming first, and
// bad scripts.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleCrosswords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Counts the solve reports the puzzle posts to itself.
class CountingCrosswords : public PuzzleCrosswords {
public:
    using PuzzleCrosswords::PuzzleCrosswords;

    // Every callback is forwarded to the base, so the puzzle keeps its own handling and the
    // override only adds the count for CB_SOLVED.
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleCrosswords::onCallback(nId, pData);
    }

    // Starts at zero for each puzzle; the tests expect it to reach 1 only after the found letters
    // have lit, not at the moment the last word is found.
    int m_nSolveReports = 0;
};

// A 4 x 4 board of 40-pixel cells at (100, 100); the letters "cw_NN" and
// their lit pictures "cw_NN_correct" stand on 800 x 600 canvases at their
// cells (the lit picture of letter 16 is missing); the list entries stand
// on the right; the background is a 400 x 300 sheet at (50, 50).
class CrosswordsTest : public ::testing::Test {
protected:
    CrosswordsTest()
    {
        // With descriptions read, each picture's .spec line places it on its 800 x 600 canvas,
        // which is where the tests get positions such as cw_06 at (140, 140).
        m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        for (int n = 1; n <= 16; ++n) {
            // Letter n sits at column (n - 1) % 4 and row (n - 1) / 4: letter 6 gives column 1,
            // row 1, so x = 140 and y = 140.
            int x = 100 + (n - 1) % 4 * 40;
            int y = 100 + (n - 1) / 4 * 40;
            char szName[16];
            // The %02d pads to two digits, so names run cw_01 to cw_16; at most six characters,
            // they fit the 16-byte buffer.
            std::snprintf(szName, sizeof szName, "cw_%02d", n);
            placed(szName, 40, 40, x, y);
            // Letter 16 (column 3, row 3) is left without a lit picture, which one test expects as
            // a null lit sprite and another as a script error for a word crossing it.
            if (n != 16)
                placed(std::string(szName) + "_correct", 40, 40, x, y);
        }
        for (int i = 1; i <= 4; ++i) {
            // Entry i stands 30 pixels below entry i - 1, from y 130 to y 220, and its found
            // picture "wNf" takes the same place.
            placed("w" + std::to_string(i), 100, 20, 300, 100 + 30 * i);
            placed("w" + std::to_string(i) + "f", 100, 20, 300, 100 + 30 * i);
        }
        // Placed at (50, 50) by the Background line, the sheet spans x 50 to 450 and y 50 to 350;
        // these are the edges the highlighter is clamped to.
        m_env.addSolid("sheet", 400, 300, Color(240, 230, 200, 255));
        // 35 pixels wide, so a brush scale of 1 spans 35 pixels and a stretch to length L scales
        // by L / 35; 20 tall, so its middle is 10 pixels down.
        m_env.addSolid("brush", 35, 20, Color(250, 250, 0, 128));
        m_env.addSolid("wrong", 35, 20, Color(250, 0, 0, 128));
        for (const char* pszFrame : { "levelback", "levelback_right", "levelback_top", "levelback_bottom" })
            m_env.addSolid(pszFrame, 800, 600, Color(20, 20, 60, 255));
        // The names the base script gives to SfxDrag, SfxCorrect and SfxWrong; played() reports
        // them in the order they sounded.
        m_env.addSounds({ "drag", "good", "bad" });
    }

    // A w x h picture placed at (x, y) of an 800 x 600 canvas.
    void placed(const std::string& sName, int nWidth, int nHeight, int x, int y)
    {
        m_env.addSolid(sName, nWidth, nHeight, Color(100, 100, 100, 255));
        // The .spec line names the canvas size and the picture's place on it.
        m_env.addText(sName + ".spec", "vcanvas 800 600 " + std::to_string(x) + " " + std::to_string(y) + "\n");
    }
    CountingCrosswords* start(const std::string& sWords, const std::string& sExtra = "")
    {
        // The extra lines are put after the base script and before the Word lines, so they follow
        // the Board and brush lines.
        m_pPuzzle = m_env.start<CountingCrosswords>("crosswords", kBase + sExtra + sWords);
        return m_pPuzzle;
    }
    // The centre of the cell at column x, row y.
    static Point centre(int x, int y) { return Point(120.0f + 40.0f * x, 120.0f + 40.0f * y); }
    // Only two points, so the press lands on the first cell and the release on the second with one
    // move between.
    void dragCells(int x1, int y1, int x2, int y2) { m_env.drag({ centre(x1, y1), centre(x2, y2) }); }
    // Row-major: column 3, row 3 is index 15, the cell of letter 16.
    Orn::SmartPtr<Sprite> lit(int x, int y) { return m_pPuzzle->getBoard()->lCorrectSprites[y * 4 + x]; }
    // The sprites of the puzzle showing the picture, in z-order.
    std::vector<Orn::SmartPtr<Sprite>> showing(const char* pszImage)
    {
        std::vector<Orn::SmartPtr<Sprite>> sprites;
        // Matched by image name, so a size of 1 means exactly one sprite of the puzzle shows that
        // picture.
        for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getSprites())
            if (imageOf(pSprite) == pszImage)
                sprites.push_back(pSprite);
        return sprites;
    }

    static const std::string kBase;
    PuzzleEnv m_env;
    CountingCrosswords* m_pPuzzle = nullptr;
};

// The background and board places match the fixture's pictures; TimeToEnd 0.5 is the half second
// the solve tests wait through before the owner hears of the end.
const std::string CrosswordsTest::kBase = "Background sheet 50 50\nBoard 4 4 40 40 100 100\nLettersFormat CW_%02d\n"
                                          "SelectionBrush brush\nWrongBrush wrong\nSfxDrag drag\nSfxCorrect good\n"
                                          "SfxWrong bad\nTimeToEnd 0.5\n";

} // namespace

TEST_F(CrosswordsTest, TheLettersLitLettersAndListStandAtTheOffsetAndCarryTheirPlaces)
{
    start("Word 0 0 0 3 w1 w1f\nWord 1 0 3 2 w2 w2f\n", "Offset 0 0\n");
    for (const char* pszFrame : { "levelback", "levelback_right", "levelback_top", "levelback_bottom" }) {
        ASSERT_EQ(showing(pszFrame).size(), 1u) << pszFrame;
        EXPECT_EQ(showing(pszFrame)[0]->getZOrder(), -1);
    }
    const Grid& grid = m_pPuzzle->getBoard()->pGrid;
    EXPECT_EQ(grid.ptOrigin, Point(100, 100));
    EXPECT_EQ(grid.nColumns, 4);
    ASSERT_EQ(showing("cw_06").size(), 1u);
    // The letters stand at z 11 with their lit pictures one above at z 12, hidden by zero alpha
    // until found.
    EXPECT_EQ(showing("cw_06")[0]->getZOrder(), 11);
    EXPECT_EQ(showing("cw_06")[0]->getPhysicalBounds(), Rect(140, 140, 180, 180));
    EXPECT_EQ(lit(1, 1)->getZOrder(), 12);
    EXPECT_EQ(lit(1, 1)->getAlpha(), 0.0f);
    EXPECT_EQ(lit(3, 3), nullptr) << "no lit picture for letter 16";
    const Orn::SmartPtr<PCWord>& pWord = m_pPuzzle->getWords()[1];
    // Word 1 0 3 2 reads row 1 column 0 to row 3 column 2, stored as points (0, 1) and (2, 3) with
    // the column as x.
    EXPECT_EQ(pWord->ptStart, Point(0, 1)) << "row first, then column";
    EXPECT_EQ(pWord->ptEnd, Point(2, 3));
    EXPECT_EQ(pWord->pLabel->getZOrder(), 10070);
    EXPECT_TRUE(pWord->pLabel->isVisible());
    EXPECT_FALSE(pWord->pSolvedLabel->isVisible());
    EXPECT_FALSE(m_pPuzzle->getBrush()->isVisible());
    // The hot spot is set on the brush sprite's own image, so it turns about the middle of its
    // left edge.
    EXPECT_EQ(m_pPuzzle->getBrush()->getImage()->getHotSpot(), Point(0, 10)) << "left edge, middle";
    EXPECT_EQ(m_env.app()->getImage("brush")->getHotSpot(), Point(0, 0)) << "the cached picture is left alone";
    EXPECT_FALSE(m_pPuzzle->isSolved());
}

TEST_F(CrosswordsTest, TheHighlighterReachesFromTheStartCellToThePointerInsideTheBackground)
{
    start("Word 0 0 0 3 w1 w1f\n");
    // The press is on the centre of cell (0, 0), the first letter of the only word, so the drag
    // starts with that word selected.
    m_env.press(120, 120);
    Orn::SmartPtr<Sprite> pBrush = m_pPuzzle->getBrush();
    EXPECT_TRUE(m_pPuzzle->isDragging());
    EXPECT_EQ(m_pPuzzle->getSelectedWord(), 0);
    EXPECT_EQ(pBrush->getPosition(), Point(120, 120));
    EXPECT_EQ(pBrush->getScaleX(), 1.0f) << "35 pixels wide";
    EXPECT_FALSE(pBrush->isVisible()) << "shown by the first move";
    EXPECT_TRUE(m_env.played().empty());
    m_env.move(190, 190);
    EXPECT_TRUE(pBrush->isVisible());
    // From (120, 120) to (190, 190) the bar is 70 times the square root of 2, about 98.99 pixels,
    // so it scales by about 2.83 at 45 degrees.
    EXPECT_FLOAT_EQ(pBrush->getScaleX(), std::sqrt(70.0f * 70.0f * 2.0f) / 35.0f);
    EXPECT_FLOAT_EQ(pBrush->getScaleY(), 1.0f);
    EXPECT_NEAR(pBrush->getRotation(), 45.0f, 0.001f);
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "drag" }));
    // Past the background's right edge (450) and above its top (50).
    m_env.move(700, 10);
    // The pointer is clamped to (450, 50): 330 right and 70 up from the start, so the length is
    // about 337.3 and the angle about 348 degrees.
    EXPECT_FLOAT_EQ(pBrush->getScaleX(), std::sqrt(330.0f * 330.0f + 70.0f * 70.0f) / 35.0f);
    EXPECT_NEAR(pBrush->getRotation(), 360.0f - std::atan2(70.0f, 330.0f) * 180.0f / 3.14159265f, 0.001f);
    // Released out there: the release cell is the pointer's, not the
    // clamped one; no word ends there.
    m_env.release(700, 10);
    EXPECT_FALSE(m_pPuzzle->isDragging());
    EXPECT_FALSE(pBrush->isVisible());
    // (700, 10) lies off the board, so no word can end there.
    EXPECT_FALSE(m_pPuzzle->getWords()[0]->bSolved);
}

TEST_F(CrosswordsTest, ADragFromFirstToLastLetterFindsTheWordLightsItAndReportsTheSolveOnce)
{
    start("Word 0 0 0 3 w1 w1f\nWord 3 0 0 3 w2 w2f\n");
    // Along the row; the pointer may wander: only the end cells count.
    m_env.drag({ centre(0, 0), centre(2, 3), centre(3, 0) });
    const Orn::SmartPtr<PCWord>& pWord = m_pPuzzle->getWords()[0];
    EXPECT_TRUE(pWord->bSolved);
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "drag", "good" }));
    EXPECT_TRUE(showing("wrong").empty());
    EXPECT_TRUE(pWord->pSolvedLabel->isVisible());
    // Half a second on, the lit letters are only part way in.
    m_env.runFor(500);
    EXPECT_GT(lit(2, 0)->getAlpha(), 0.2f);
    EXPECT_LT(lit(2, 0)->getAlpha(), 0.8f);
    EXPECT_EQ(lit(0, 1)->getAlpha(), 0.0f) << "not the word's";
    EXPECT_EQ(pWord->pSolvedLabel->getAlpha(), 0.0f) << "fades in during the second second";
    // 2.1 seconds in total leave every lit letter and the found entry fully shown and the plain
    // entry gone.
    m_env.runFor(1600);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(lit(x, 0)->getAlpha(), 1.0f) << x;
    EXPECT_EQ(pWord->pLabel->getAlpha(), 0.0f);
    EXPECT_EQ(pWord->pSolvedLabel->getAlpha(), 1.0f);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0) << "a word is left";

    // Up the diagonal from the bottom-left corner.
    dragCells(0, 3, 3, 0);
    EXPECT_TRUE(m_pPuzzle->isSolved());
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0) << "reported once the letters are lit";
    m_env.runFor(1100);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    EXPECT_EQ(lit(1, 2)->getAlpha(), 1.0f);
    // The extra second covers the 0.5 TimeToEnd before the owner's report is recorded.
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(CrosswordsTest, EveryOtherReleaseFlashesTheWrongBar)
{
    struct Case {
        const char* pszWhat;
        Point from;
        Point to;
    };
    const Case aCases[] = {
        { "backwards", centre(3, 0), centre(0, 0) },
        { "a click on the first letter", centre(0, 0), centre(0, 0) },
        { "one letter short", centre(0, 0), centre(2, 0) },
        { "a press off the board", Point(20, 20), centre(3, 0) },
        { "started on a later letter", centre(1, 0), centre(3, 0) },
    };
    start("Word 0 0 0 3 w1 w1f\n");
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        m_env.forgetPlayed();
        // Each case is one press and one release; all miss the only word, which needs the press on
        // (0, 0) and the release on (3, 0).
        m_env.drag({ c.from, c.to });
        EXPECT_FALSE(m_pPuzzle->getWords()[0]->bSolved);
        std::vector<Orn::SmartPtr<Sprite>> flashes = showing("wrong");
        ASSERT_EQ(flashes.size(), 1u);
        Orn::SmartPtr<Sprite> pBrush = m_pPuzzle->getBrush();
        // The flash copies the brush's place, scale and rotation, so it covers the bar the player
        // drew.
        EXPECT_EQ(flashes[0]->getPosition(), pBrush->getPosition());
        EXPECT_EQ(flashes[0]->getScale(), pBrush->getScale());
        EXPECT_EQ(flashes[0]->getRotation(), pBrush->getRotation());
        EXPECT_EQ(flashes[0]->getZOrder(), 10);
        EXPECT_EQ(flashes[0]->getImage()->getHotSpot(), Point(0, 10));
        EXPECT_GE(flashes[0]->getAlpha(), 1.0f) << "solid for its first tenth of a second";
        EXPECT_EQ(m_env.played().back(), "bad");
        // 600 milliseconds are enough for the flash to fade and be taken out.
        m_env.runFor(600);
        EXPECT_TRUE(showing("wrong").empty()) << "removed once faded";
    }
}

TEST_F(CrosswordsTest, OfTwoWordsSharingAFirstLetterTheEarlierUnfoundOneIsFoundFirst)
{
    start("Word 0 0 0 3 w1 w1f\nWord 0 0 3 0 w2 w2f\n");
    // Both words start at (0, 0); the earlier unfound one, ending at (3, 0), is the one tried, so
    // a release on (0, 3) is wrong even though the second word ends there.
    dragCells(0, 0, 0, 3);
    EXPECT_FALSE(m_pPuzzle->getWords()[1]->bSolved);
    EXPECT_EQ(showing("wrong").size(), 1u);
    // With the first word found, the next drag from (0, 0) is checked against the second word.
    dragCells(0, 0, 3, 0);
    EXPECT_TRUE(m_pPuzzle->getWords()[0]->bSolved);
    dragCells(0, 0, 0, 3);
    EXPECT_TRUE(m_pPuzzle->getWords()[1]->bSolved);
}

TEST_F(CrosswordsTest, TheBaseTakesPressesAndReleasesFirst)
{
    // The solved puzzle waits for a release before its end; a press during
    // the win delay cuts it short and starts no drag.
    start("Word 0 0 0 0 w1 w1f\n", "EndForegroundWaitClick true\nTimeToEnd 30\nTimeToEndSkipMin 0\n");
    // The one-letter word from (0, 0) to (0, 0) is found by this click alone.
    m_env.click(120, 120);
    // After 1.1 seconds the letters have lit and the solve is reported, but the 30-second end
    // still waits.
    m_env.runFor(1100);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    EXPECT_FALSE(m_pPuzzle->isFinished()) << "waiting for a release";
    // A release anywhere ends the wait, since TimeToEndSkipMin 0 allows it at once.
    m_env.release(500, 500);
    EXPECT_TRUE(m_pPuzzle->isFinished());
    // The finished puzzle takes the press, so no drag starts and no second report follows.
    m_env.press(120, 120);
    EXPECT_FALSE(m_pPuzzle->isDragging());
    m_env.runFor(100);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(CrosswordsTest, BadScriptsFailNamingTheLine)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const std::string kBoard = "Board 4 4 40 40 100 100\n";
    const std::string kRest = "LettersFormat cw_%02d\nSelectionBrush brush\nWrongBrush wrong\nBackground sheet\n";
    // The expected reason for every malformed LettersFormat case: one %d, and nothing that reads a
    // width or writes a count.
    const char* const kFormat = "LetterFormat must include a %d for the letter number, and no other conversion";
    // The Word lines give row then column; with 4 columns and rows, indices run 0 to 3. The last
    // case, a diagonal and a backward row, is valid and expects an empty message.
    const Case aCases[] = {
        { "LettersFormat cw_%02d\n", "Script word 'LettersFormat' needs a Board line before it in bad.txt line 1" },
        { kBoard + "LettersFormat cw_\n", std::string("LettersFormat 'cw_' in bad.txt line 2: ") + kFormat },
        { kBoard + "LettersFormat cw_%s\n", std::string("LettersFormat 'cw_%s' in bad.txt line 2: ") + kFormat },
        { kBoard + "LettersFormat cw_%n\n", std::string("LettersFormat 'cw_%n' in bad.txt line 2: ") + kFormat },
        { kBoard + "LettersFormat cw_%d_%d\n", std::string("LettersFormat 'cw_%d_%d' in bad.txt line 2: ") + kFormat },
        { kBoard + "LettersFormat cw_%*d\n", std::string("LettersFormat 'cw_%*d' in bad.txt line 2: ") + kFormat },
        { "Board 33 32 40 40\n", "Board of 33 x 32 letters in bad.txt line 1: at most 1024 letters" },
        { "Board 2000 1 40 40\n", "Number 2000 out of range (1 to 1024) in bad.txt line 1" },
        { "Board 0 4 40 40\n", "Number 0 out of range (1 to 1024) in bad.txt line 1" },
        { "Board 4 4 0 40\n", "Number 0 out of range (1 to 4096) in bad.txt line 1" },
        { "Board 4 4 40 40 100\n",
            "Board in bad.txt line 1: the grid's point and second point take two numbers each (columns rows cellWidth "
            "cellHeight [dx dy [px py]])" },
        { kBoard + kBoard, "A second Board in bad.txt line 2; a puzzle has one" },
        { "Word 0 0 0 3 w1 w1f\n", "Word in bad.txt line 1 comes before the Board line" },
        { kBoard + "Word 0 0 0 4 w1 w1f\n", "Number 4 out of range (0 to 3) in bad.txt line 2" },
        { kBoard + "Word 0 0 1 2 w1 w1f\n",
            "Word in bad.txt line 2 runs from row 0 column 0 to row 1 column 2: a word lies along a row, a column or a "
            "diagonal" },
        { kBoard + kRest + "Word 0 3 3 3 w1 w1f\n",
            "Word in bad.txt line 6 crosses row 3 column 3, which has no lit picture 'cw_16_correct'" },
        { kRest.substr(kRest.find('\n') + 1),
            "No 'Board' line by the end of the script in bad.txt line 3: there are no letters to search" },
        { kBoard + "SelectionBrush brush\nWrongBrush wrong\nBackground sheet\n",
            "No 'LettersFormat' line by the end of the script in bad.txt line 4: the letters would have no pictures" },
        { kBoard + "LettersFormat cw_%02d\nWrongBrush wrong\nBackground sheet\n",
            "No 'SelectionBrush' line by the end of the script in bad.txt line 4: a selection would have nothing to "
            "draw with" },
        { kBoard + "LettersFormat cw_%02d\nSelectionBrush brush\nBackground sheet\n",
            "No 'WrongBrush' line by the end of the script in bad.txt line 4: a wrong selection would have nothing to "
            "draw with" },
        { kBoard + "LettersFormat cw_%02d\nSelectionBrush brush\nWrongBrush wrong\n",
            "No 'Background' line by the end of the script in bad.txt line 4: the highlighter would have nothing to "
            "stay inside" },
        { "Board 4 4 40\n", "Script word 'Board' needs at least 4 values (the line has 3) in bad.txt line 1" },
        { kBoard + "Word 0 0 0 3 w1\n",
            "Script word 'Word' needs at least 6 values (the line has 5) in bad.txt line 2" },
        { "SfxDrag\n", "Script word 'SfxDrag' needs at least 1 value (the line has 0) in bad.txt line 1" },
        { kBoard + kRest + "Word 0 0 2 2 w1 w1f\nWord 0 2 0 0 w2 w2f\n", "" },
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleCrosswords>("crosswords", c.sScript), c.sMessage) << c.sScript;
}

#ifdef CASEWICK_DEMO_DATA

TEST(CrosswordsDemo, TheDemoWordSearchIsSolvedByDragsAndReportsItOnce)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_16.dat");
    // The frame the puzzle wears is the case screens' own.
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/common.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c16_s01_crosswords.txt");
    CountingCrosswords* pPuzzle =
        env.start<CountingCrosswords>("crosswords", pScript->asString().getBuffer(), "c16_s01_crosswords");
    // Every word in the demo script is dragged below, so the six must all be found to solve.
    ASSERT_EQ(pPuzzle->getWords().size(), 6);
    Grid& grid = pPuzzle->getBoard()->pGrid;
    for (const Orn::SmartPtr<PCWord>& pWord : pPuzzle->getWords()) {
        // cellToScreen turns each word's end cells into screen points, so the drags follow the
        // script's own cells.
        Point from = grid.cellToScreen(pWord->ptStart);
        Point to = grid.cellToScreen(pWord->ptEnd);
        env.drag({ from, (from + to) / 2.0f, to });
        EXPECT_TRUE(pWord->bSolved);
        // Waiting 1.1 seconds after each find lets the lit letters finish before the next drag,
        // and after the sixth it gives the solve time to report.
        env.runFor(1100);
    }
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    // 2.5 more seconds let the puzzle end and hand control back to its owner.
    env.runFor(2500);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
