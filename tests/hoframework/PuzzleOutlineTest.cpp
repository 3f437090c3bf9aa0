// The outline puzzle headless through real frames and mouse events on the
// fake clock: script words, strokes traced round a four-colour ring to the
// solve, strokes that fail (off the mask, released, a wrong start colour),
// the closing rule with and without looping, a pass back over the start
// colour, reveals, free painting, the boundary and the puzzle's cursor,
// the drawing sound, the line sprites a stroke leaves, and bad scripts.
#include "StockPuzzleHarness.h"

#include "TempFolder.h"
#include "ThrownMessage.h"
#include "hoframework/puzzles/PuzzleOutline.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A 100 x 100 mask at (100, 100): a square ring 10 pixels wide whose
// centre line runs through canvas 15 and 85. Its top is red, its right
// side green, its bottom blue, its left side yellow.
const Color kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);

Color ringAt(int x, int y)
{
    bool bOnRing = x >= 10 && x < 90 && y >= 10 && y < 90 && (x < 20 || x >= 80 || y < 20 || y >= 80);
    if (!bOnRing)
        return Color(0, 0, 0, 0);
    if (y < 20)
        return kRed;
    if (x >= 80)
        return kGreen;
    if (y >= 80)
        return kBlue;
    return kYellow;
}

const char* const kRing = "Offset 100 100\n"
                          "Line dot\n"
                          "Cursor pen\n"
                          "CursorHotSpot 2 3\n"
                          "SfxOutline scratch\n"
                          "SfxWrong buzz\n"
                          "SfxEndTarget ding\n"
                          "TimeToEnd 0\n"
                          "OutlineMask ring\n"
                          "Sections 4\n";

// Screen points on the ring's centre line: the corners, clockwise from the
// top left, where a stroke starts.
const std::pair<int, int> kTopLeft(115, 115), kTopRight(185, 115), kBottomRight(185, 185), kBottomLeft(115, 185);

class PuzzleOutlineTest : public ::testing::Test {
protected:
    PuzzleOutlineTest()
    {
        m_env.addPicture("ring", 100, 100, ringAt);
        m_env.addSolid("dot", 9, 9, Color(30, 30, 30, 255));
        m_env.addSolid("tiny", 2, 9, Color(30, 30, 30, 255));
        m_env.addSolid("pen", 8, 8, Color(90, 60, 0, 255));
        m_env.addSolid("deco", 100, 100, Color(0, 0, 0, 255));
        m_env.addSolid("reveal", 100, 100, Color(0, 200, 0, 255));
        m_env.addSounds({ "scratch", "buzz", "ding", "fanfare" });
    }

    PuzzleOutline* start(const std::string& sExtra)
    {
        m_pPuzzle = m_env.start<PuzzleOutline>("Outline", kRing + sExtra);
        return m_pPuzzle;
    }
    // The left button goes down at the point, and up where the mouse is.
    void press(std::pair<int, int> at) { m_env.press(at.first, at.second); }
    void release()
    {
        FakePlatform* pPlatform = m_env.m_env.m_env.m_pPlatform;
        m_env.release(pPlatform->m_nMouseX, pPlatform->m_nMouseY);
    }
    // Moves in steps of 2 pixels to the point, one move a frame.
    void drag(std::pair<int, int> to)
    {
        FakePlatform* pPlatform = m_env.m_env.m_env.m_pPlatform;
        int x = pPlatform->m_nMouseX, y = pPlatform->m_nMouseY;
        while (x != to.first || y != to.second) {
            x += std::max(-2, std::min(2, to.first - x));
            y += std::max(-2, std::min(2, to.second - y));
            m_env.move(x, y);
        }
    }
    // A stroke clockwise round the ring from the top left, ending at the
    // point given (the start itself closes it).
    void traceRing(std::pair<int, int> end)
    {
        press(kTopLeft);
        drag(kTopRight);
        drag(kBottomRight);
        drag(kBottomLeft);
        drag(std::make_pair(115, 125));
        drag(end);
    }
    Outline* outline(int i) { return m_pPuzzle->getOutlines()[i].get(); }
    // The line sprites on the screen.
    int lineSprites()
    {
        int n = 0;
        for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getSprites()) {
            if (pSprite->getImage() && pSprite->getImage()->getName() == Orn::String("dot"))
                ++n;
        }
        return n;
    }
    int solvedReports()
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }
    // A channel plays the sample.
    bool playing(const std::string& sSample)
    {
        FakeAudioDriver* pAudio = m_env.m_env.audio();
        for (const auto& entry : pAudio->m_channelNames) {
            if (entry.second == sSample && pAudio->isChannelPlaying(entry.first))
                return true;
        }
        return false;
    }

    PuzzleEnv m_env;
    PuzzleOutline* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(PuzzleOutlineTest, TheWordsBuildTheOutlinesTheCursorAndTheLine)
{
    start("Outline deco\nOutlineReveal reveal\nBoundary 300 200 0 0\nFreePainting yes\nNonLooping\n"
          "StartColor 255 0 0\nStartColor 0 255 0\n");
    ASSERT_EQ(m_pPuzzle->getOutlines().size(), 1);
    EXPECT_EQ(outline(0)->pMask->getZOrder(), -1);
    EXPECT_EQ(outline(0)->pMask->getPosition(), Point(100, 100));
    EXPECT_EQ(outline(0)->nSections, 4);
    ASSERT_EQ(outline(0)->lStartColors.size(), 2);
    EXPECT_TRUE(outline(0)->lStartColors[1] == kGreen);
    ASSERT_EQ(m_pPuzzle->getRevealSprites().size(), 1);
    EXPECT_EQ(m_pPuzzle->getRevealSprites()[0]->getZOrder(), 20);
    EXPECT_FLOAT_EQ(m_pPuzzle->getRevealSprites()[0]->getAlpha(), 0.0f);
    // Normalised, then moved by the offset.
    EXPECT_EQ(m_pPuzzle->getBoundary(), Rect(100, 100, 400, 300));
    EXPECT_TRUE(m_pPuzzle->isFreePainting());
    EXPECT_FALSE(m_pPuzzle->isLooping());
    EXPECT_EQ(m_pPuzzle->getLineStep(), 3);
    Orn::SmartPtr<Sprite> pCursor = m_pPuzzle->getCursorSprite();
    ASSERT_TRUE(pCursor);
    EXPECT_EQ(pCursor->getZOrder(), 10010);
    EXPECT_EQ(pCursor->getImage()->getHotSpot(), Point(2, 3));
    EXPECT_TRUE(pCursor->isVisible()) << "shown once the puzzle is active";
    EXPECT_FALSE(m_env.m_env.systemCursorShown());
}

TEST_F(PuzzleOutlineTest, TracingRoundTheRingAndBackCompletesItAndSolves)
{
    start("");
    traceRing(kTopLeft);
    // Completed with the last move: the paint stays, the stroke is over.
    EXPECT_EQ(solvedReports(), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(PuzzleOutlineTest, ACompletedOutlineKeepsItsPaintAndTheNextTakesTheStroke)
{
    // Two rings at the same place: the first incomplete one takes a stroke.
    start("OutlineMask ring\nSections 4\n");
    traceRing(kTopLeft);
    EXPECT_TRUE(outline(0)->bComplete);
    EXPECT_FALSE(outline(1)->bComplete);
    EXPECT_FALSE(m_pPuzzle->isPainting());
    int nPainted = outline(0)->lPainted.size();
    EXPECT_GT(nPainted, 40);
    EXPECT_EQ(lineSprites(), nPainted);
    EXPECT_EQ(m_pPuzzle->getPaintCounter(), 0);
    EXPECT_EQ(m_env.played().back(), "ding");
    // The rest of this press paints nothing.
    drag(std::make_pair(125, 115));
    EXPECT_EQ(lineSprites(), nPainted);
    release();
    EXPECT_EQ(solvedReports(), 0);

    press(kTopLeft);
    EXPECT_EQ(m_pPuzzle->getCurrentOutline(), 1);
    release();
    EXPECT_EQ(lineSprites(), nPainted) << "the released stroke's paint is gone, the completed one's stays";
    traceRing(kTopLeft);
    EXPECT_EQ(solvedReports(), 1);
}

TEST_F(PuzzleOutlineTest, StrokesFailOffTheMaskOrWhenReleased)
{
    start("");
    press(kTopLeft);
    drag(kTopRight);
    EXPECT_TRUE(m_pPuzzle->isPainting());
    EXPECT_GT(lineSprites(), 10);
    EXPECT_EQ(m_pPuzzle->getStrokeColors().size(), 1);
    m_env.forgetPlayed();
    // Into the ring's hollow middle.
    drag(std::make_pair(185, 140));
    drag(std::make_pair(150, 140));
    EXPECT_FALSE(m_pPuzzle->isPainting());
    EXPECT_EQ(lineSprites(), 0);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "buzz" }));
    EXPECT_EQ(m_pPuzzle->getCurrentOutline(), -1);
    release();

    press(kTopLeft);
    drag(kTopRight);
    m_env.forgetPlayed();
    release();
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "buzz" }));
    EXPECT_EQ(lineSprites(), 0);
    EXPECT_FALSE(outline(0)->bComplete);
}

TEST_F(PuzzleOutlineTest, ALoopingStrokeClosesOnlyNearItsStart)
{
    start("");
    // Every section crossed, ending on the yellow side 10 pixels from the
    // start: not yet; then within 6 pixels: complete.
    traceRing(std::make_pair(115, 125));
    EXPECT_FALSE(outline(0)->bComplete);
    EXPECT_TRUE(m_pPuzzle->isPainting());
    drag(std::make_pair(115, 121));
    EXPECT_FALSE(outline(0)->bComplete) << "6 pixels away";
    drag(std::make_pair(115, 120));
    EXPECT_EQ(solvedReports(), 1);
}

TEST_F(PuzzleOutlineTest, WithoutLoopingTheSectionsAloneCompleteButTheStartColourCounts)
{
    start("NonLooping\nStartColor 0 255 0\n");
    // A stroke may not begin on red.
    press(kTopLeft);
    EXPECT_FALSE(m_pPuzzle->isPainting());
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "buzz" }));
    EXPECT_EQ(lineSprites(), 0);
    release();

    // From the green side round to the red top: complete on entering red,
    // far from the start.
    press(std::make_pair(185, 140));
    drag(kBottomRight);
    drag(kBottomLeft);
    drag(std::make_pair(115, 125));
    EXPECT_FALSE(outline(0)->bComplete);
    EXPECT_EQ(solvedReports(), 0);
    drag(kTopLeft);
    EXPECT_EQ(solvedReports(), 1);
}

TEST_F(PuzzleOutlineTest, OnlyTheColoursAfterTheLastPassOverTheStartCount)
{
    start("NonLooping\nStartColor 255 0 0\n");
    // Red into yellow and back over red: yellow no longer counts.
    press(std::make_pair(125, 115));
    drag(std::make_pair(115, 125));
    drag(std::make_pair(125, 115));
    EXPECT_EQ(m_pPuzzle->getStrokeColors().size(), 3);
    // Green and blue make four colours since the stroke began, but three
    // since its last pass over red.
    drag(kTopRight);
    drag(kBottomRight);
    drag(std::make_pair(170, 185));
    EXPECT_FALSE(outline(0)->bComplete);
    drag(kBottomLeft);
    drag(std::make_pair(115, 170));
    EXPECT_EQ(solvedReports(), 1);
}

TEST_F(PuzzleOutlineTest, WithRevealsTheTracedLineFadesAsTheRevealFadesIn)
{
    start("OutlineReveal reveal\nTimeToEnd 5\n");
    traceRing(kTopLeft);
    ASSERT_TRUE(outline(0)->bComplete);
    Orn::SmartPtr<Sprite> pReveal = m_pPuzzle->getRevealSprites()[0];
    Orn::SmartPtr<Sprite> pLine = outline(0)->lPainted[5];
    m_env.runFor(400);
    EXPECT_FLOAT_EQ(pReveal->getAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(pLine->getAlpha(), 1.0f);
    m_env.runFor(350);
    EXPECT_GT(pReveal->getAlpha(), 0.2f);
    EXPECT_LT(pLine->getAlpha(), 0.9f);
    m_env.runFor(400);
    EXPECT_FLOAT_EQ(pReveal->getAlpha(), 1.0f);
    EXPECT_EQ(lineSprites(), 0);
}

TEST_F(PuzzleOutlineTest, FreePaintingLeavesStrokesThatFadeAway)
{
    start("FreePainting true\n");
    // A press beside the masks leaves a dot for half a second.
    press(std::make_pair(300, 300));
    EXPECT_EQ(lineSprites(), 1);
    m_env.runFor(250);
    EXPECT_EQ(lineSprites(), 1);
    m_env.runFor(300);
    EXPECT_EQ(lineSprites(), 0);
    // Dragging paints along the way; the strokes fade over a second.
    drag(std::make_pair(340, 300));
    EXPECT_GE(lineSprites(), 10);
    m_env.forgetPlayed();
    release();
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "buzz" })) << "a free stroke ends as a failed one";
    m_env.runFor(1100);
    EXPECT_EQ(lineSprites(), 0);
}

TEST_F(PuzzleOutlineTest, TheBoundaryLimitsPressesAndWhereThePuzzlesCursorShows)
{
    start("Boundary 0 0 50 200\n");
    Orn::SmartPtr<Sprite> pCursor = m_pPuzzle->getCursorSprite();
    m_env.move(120, 120);
    EXPECT_TRUE(pCursor->isVisible());
    EXPECT_EQ(pCursor->getPosition(), Point(120, 120));
    m_env.move(160, 120);
    EXPECT_FALSE(pCursor->isVisible());
    EXPECT_TRUE(m_env.m_env.systemCursorShown());
    // On the mask but beyond the boundary: nothing.
    press(std::make_pair(160, 115));
    EXPECT_FALSE(m_pPuzzle->isPainting());
    release();
    m_env.move(130, 115);
    EXPECT_TRUE(pCursor->isVisible());
    EXPECT_FALSE(m_env.m_env.systemCursorShown());
    press(std::make_pair(130, 115));
    EXPECT_TRUE(m_pPuzzle->isPainting());
}

TEST_F(PuzzleOutlineTest, TheDrawingSoundStopsWhenThePointerRestsAndOnRelease)
{
    start("");
    press(kTopLeft);
    drag(std::make_pair(140, 115));
    EXPECT_TRUE(playing("scratch"));
    m_env.runFor(300);
    EXPECT_TRUE(playing("scratch"));
    m_env.runFor(200);
    EXPECT_FALSE(playing("scratch"));
    drag(std::make_pair(144, 115));
    EXPECT_TRUE(playing("scratch"));
    release();
    EXPECT_FALSE(playing("scratch"));
}

TEST_F(PuzzleOutlineTest, GoingOverTheSameStretchAgainAddsNoLineSprites)
{
    start("");
    press(kTopLeft);
    drag(kTopRight);
    int nOnce = lineSprites();
    // Spaced a line step apart along the way (the line picture is 9 wide).
    EXPECT_GE(nOnce, 70 / 3);
    EXPECT_LE(nOnce, 70 / 3 + 2);
    for (int i = 0; i < 10; ++i) {
        drag(kTopLeft);
        drag(kTopRight);
    }
    EXPECT_LE(lineSprites(), nOnce + 2);
    EXPECT_TRUE(m_pPuzzle->isPainting());
    EXPECT_EQ(m_pPuzzle->getStrokePoints(Point(10, 10), Point(0, 0)).size(), 5) << "a long move, a step at a time";
    EXPECT_EQ(m_pPuzzle->getStrokePoints(Point(2, 2), Point(0, 0)).size(), 1) << "a short move, just the end";
}

TEST_F(PuzzleOutlineTest, TheOldSoundWordsWorkAndWarn)
{
    TempFolder temp;
    openLog(temp.file("outline.log").c_str());
    start("MoveSound scratch\nFailSound buzz\nWinSound Fanfare\n");
    closeLog();
    std::string sLog = readFile(temp.file("outline.log"));
    for (const char* psz : { "'MoveSound' to 'SfxOutline'", "'FailSound' to 'SfxWrong'", "'WinSound' to 'SfxWin'" })
        EXPECT_NE(sLog.find(std::string("G: WARNING: PuzzleMode : please change ") + psz + " in the script"),
            std::string::npos)
            << psz;
    traceRing(kTopLeft);
    std::vector<std::string> played = m_env.played();
    EXPECT_NE(std::find(played.begin(), played.end(), "fanfare"), played.end());
}

TEST_F(PuzzleOutlineTest, BadScriptsFail)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    const Case aCases[] = {
        // A line picture under 3 pixels would give strokes no spacing.
        { "Line tiny\n",
            "'Line' picture 'tiny' in bad.txt line 1 is 2 x 9; strokes need one of at least 3 x 3 pixels" },
        { "Line dot\nSections 3\n", "Script word 'Sections' needs an OutlineMask line before it in bad.txt line 2" },
        { "Line dot\nStartColor 1 2 3\n",
            "Script word 'StartColor' needs an OutlineMask line before it in bad.txt line 2" },
        { "Line dot\nOutlineMask ring\nStartColor 1 2\n", "List index out of range : 3 (have 3) in bad.txt line 3" },
        // Fewer than two sections could never be told from a stroke that
        // went nowhere.
        { "Line dot\nOutlineMask ring\nSections 1\n", "Number 1 out of range (2 to 1000) in bad.txt line 3" },
        { "Line dot\nOutlineMask ring\nStartColor 1 2 300\n", "Number 300 out of range (0 to 255) in bad.txt line 3" },
        { "Line dot\nBoundary 1 2 3\n",
            "Script word 'Boundary' needs at least 4 values (the line has 3) in bad.txt line 2" },
        { "Line dot\nCursorHotSpot 1\n",
            "Script word 'CursorHotSpot' needs at least 2 values (the line has 1) in bad.txt line 2" },
        { "OutlineMask ring\nSections 3\n", "Puzzle script bad.txt has no 'Line' line: strokes would have no picture" },
        { "Line dot\nOutlineMask ring\n", "Outline 0 ('ring') of puzzle script bad.txt has no 'Sections' line" },
        { "Line dot\nOutlineMask ring\nSections 3\nOutlineMask ring\nSections 3\nOutlineReveal reveal\n",
            "Puzzle script bad.txt has 1 'OutlineReveal' lines for 2 'OutlineMask' lines; each outline needs its own" },
        // The cursor is looked up as its line is read.
        { "Line dot\nOutlineMask ring\nSections 3\nCursor nopen\n",
            "Picture 'nopen' cannot be loaded in bad.txt line 4" },
        // Scripts no play could finish.
        { "Line dot\nCursor pen\n",
            "No 'OutlineMask' line by the end of the script in bad.txt line 2: there is no outline to trace" },
        { "Line dot\nOutlineMask ring\nSections 3\nStartColor 255 0 0\nOutlineMask ring\nSections 4\nNonLooping\n",
            "The outline of bad.txt line 5 has no 'StartColor' line under NonLooping: every stroke on it would be "
            "refused" },
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleOutline>("Outline", c.pszScript), c.pszMessage) << c.pszScript;
}
