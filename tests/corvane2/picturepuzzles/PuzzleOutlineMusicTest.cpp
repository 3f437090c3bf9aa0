// The outline painting puzzle headless through real frames and mouse events
// on the fake clock: the colour-mixing table, dips once per bottle entry,
// the brush stopped at the bottle boundary, presses with the wrong colour,
// free dabs, two outlines painted in their colours to one solve with their
// reveals, and bad scripts.
#include "BuildPaths.h"
#include "OutlineTestSupport.h"

#include "corvane2/picturepuzzles/PuzzleOutlineMusic.h"
#include "tessel/graphics/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the solve reports that reach the puzzle.
class CountingOutlineMusic : public PuzzleOutlineMusic {
public:
    using PuzzleOutlineMusic::PuzzleOutlineMusic;

    // Every callback is passed on to the base puzzle after the count, so the puzzle behaves as it
    // would untested; only the reports with id CB_SOLVED add to the count.
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleOutlineMusic::onCallback(nId, pData);
    }
    // Lets a test put the base puzzle's paint counter at a chosen value; the free dab test sets
    // 10009 and expects one move to bring it back to 0.
    void setPaintCounter(int n) { m_nPaintCounter = n; }

    // Stays 0 until the puzzle reports a solve, so tests can check that the report comes exactly
    // once and when it comes.
    int m_nSolveReports = 0;
};

// A 300 x 300 mask whose ring's centre line runs round (115, 115) to
// (185, 185).
Color paddedRingAt(int x, int y) { return squareRingAt(x, y, 100); }

// The bottle boundary: a wall right of the water bottle, x 430 to 450.
Color boundaryAt(int x, int y)
{
    // Opaque only in x 430..449 and y 380..479, transparent elsewhere: (436, 430) is in the wall,
    // (420, 430) is not.
    return x >= 430 && x < 450 && y >= 380 && y < 480 ? Color(90, 60, 30, 255) : Color(0, 0, 0, 0);
}

// Two outlines on the same ring: the first painted in colour 5 (bottle 0),
// the second in 4 (bottles 0 and 1).
const char* const kTwoOutlinesScript = "Background bg\n"
                                       "Line c07_s02_tag_line_5\n"
                                       "SfxEndTarget ding\n"
                                       "SfxFreePaint splash\n"
                                       "SfxCollision clonk\n"
                                       "TimeToEnd 3\n"
                                       "OutlineMask ring\nSections 4\nOutlineColor 5\nOutlineReveal reveal_a\n"
                                       "OutlineMask ring\nSections 4\nOutlineColor 4\nOutlineReveal reveal_b\n";

// The middle of each bottle, and a point between them that is in none.
const int kBottleX[4] = { 58, 165, 279, 382 };
// Every bottle middle shares this y; with kBottleX[3] = 382 it falls inside bottle 3's rect (355,
// 403, 409, 457).
const int kBottleY = 432;
// Leaving a bottle for this point ends its entry, so the next move into any bottle, even the same
// one, counts as a new entry.
const int kClearX = 220, kClearY = 300;

// Builds a puzzle environment holding every picture and sound the script and the puzzle load, and
// gives helpers that drive the pointer and count sprites and sounds.
class OutlineMusicTest : public ::testing::Test {
protected:
    // All resources are registered here, before start() enters the puzzle, because the script
    // names them and entry loads them.
    OutlineMusicTest()
    {
        m_env.addPicture("ring", 300, 300, paddedRingAt);
        m_env.addPicture("c07_s02_music_bottle_boundry", 800, 600, boundaryAt);
        // One brush and one line picture for each colour 0..7, the eight rows of the mixing table;
        // the blue and red channels vary with c, so each colour's picture differs.
        for (int c = 0; c <= 7; ++c) {
            m_env.addSolid("c07_s02_music_brush_" + std::to_string(c), 8, 8, Color(100, 60, 20 * c, 255));
            m_env.addSolid("c07_s02_tag_line_" + std::to_string(c), 9, 9, Color(30 * c, 100, 100, 255));
        }
        for (const char* psz : { "c07_s02_music_yellow_overlay", "c07_s02_music_water_overlay",
                 "c07_s02_music_red_overlay", "c07_s02_music_blue_overlay", "c07_s02_music_water_highlight",
                 "c07_s02_music_water_highlight_front", "reveal_a", "reveal_b" })
            m_env.addSolid(psz, 20, 20, Color(200, 200, 250, 255));
        // The dip sound plus the three sounds the script names for the target end, the free paint
        // and the collision.
        m_env.addSounds({ "sfx_paint_dip", "ding", "splash", "clonk" });
    }

    // Keeps the started puzzle in m_pPuzzle, which the other helpers read, so start() must be
    // called before them.
    CountingOutlineMusic* start(const std::string& sScript = kTwoOutlinesScript)
    {
        m_pPuzzle = m_env.start<CountingOutlineMusic>("outlinemusic", sScript);
        return m_pPuzzle;
    }
    void moveTo(int x, int y) { moveInSteps(m_env, x, y); }
    // Into the bottle and out again to the clear point.
    void dip(int nBottle)
    {
        // Going in and then out to the clear point makes each call exactly one bottle entry.
        moveTo(kBottleX[nBottle], kBottleY);
        moveTo(kClearX, kClearY);
    }
    // Clockwise round the ring from its top left corner and back, released.
    void traceRing()
    {
        // The brush reaches the top left corner before the press, so the stroke starts on the
        // ring's centre line and follows its four corners back to the start.
        moveTo(115, 115);
        m_env.press(115, 115);
        moveTo(185, 115);
        moveTo(185, 185);
        moveTo(115, 185);
        moveTo(115, 115);
        m_env.release(115, 115);
    }
    int count(const std::vector<std::string>& calls, const std::string& s)
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), s));
    }
    // Sprites on the screen showing the picture.
    int spritesOf(const std::string& sPicture)
    {
        // Compares image pointers, so it counts only sprites that show the very image the app
        // hands out under that name.
        Orn::SmartPtr<Image> pImage = m_env.app()->getImage(sPicture.c_str());
        int n = 0;
        for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getSprites())
            n += pSprite->getImage() == pImage ? 1 : 0;
        return n;
    }

    PuzzleEnv m_env;
    CountingOutlineMusic* m_pPuzzle = nullptr;
};

} // namespace

// Row {0, 5, 7, 1, 0}: a clean brush dipped into bottle 0 gives 5, into bottle 1 gives 7, into
// bottle 2 gives 1, and the water gives 0; the water column is 0 in every row.
TEST(OutlineMusicColours, TheMixingTableGivesEveryDipItsColour)
{
    // Rows: the brush's colour; columns: bottles 0, 1, 2 and the water.
    const int aTable[8][5] = {
        { 0, 5, 7, 1, 0 },
        { 1, 6, 3, 1, 0 },
        { 2, 2, 2, 2, 0 },
        { 3, 2, 2, 2, 0 },
        { 4, 2, 2, 2, 0 },
        { 5, 5, 4, 6, 0 },
        { 6, 2, 2, 2, 0 },
        { 7, 4, 7, 3, 0 },
    };
    // row[0] holds the brush colour, so the result for bottle b sits at row[b + 1].
    for (const auto& row : aTable)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(PuzzleOutlineMusic::mixedColor(row[0], b), row[b + 1]) << "colour " << row[0] << ", bottle " << b;
}

TEST_F(OutlineMusicTest, EntryCleansTheBrushAndLaysOutTheBottles)
{
    start();
    // The brush starts clean, at colour 0, showing brush_0 and tilted by -15 degrees.
    EXPECT_EQ(m_pPuzzle->getBrushColor(), 0);
    EXPECT_EQ(imageOf(m_pPuzzle->getCursorSprite()), "c07_s02_music_brush_0");
    EXPECT_FLOAT_EQ(m_pPuzzle->getCursorSprite()->getRotation(), -15.0f);
    EXPECT_EQ(m_pPuzzle->getLineImage(), Orn::String("empty"));
    EXPECT_EQ(m_pPuzzle->getBottleRects()[3], Rect(355, 403, 409, 457));
    EXPECT_EQ(m_pPuzzle->getBottleBoundary()->getZOrder(), 10111);
    EXPECT_FALSE(m_pPuzzle->getWaterHighlight()->isVisible());
    EXPECT_FALSE(m_pPuzzle->getWaterHighlightFront()->isVisible());
    // Each reveal starts fully transparent behind the outlines and stays so until its outline is
    // painted.
    EXPECT_EQ(m_pPuzzle->getOutlineReveals()[1]->getZOrder(), 22);
    EXPECT_FLOAT_EQ(m_pPuzzle->getOutlineReveals()[1]->getAlpha(), 0.0f);
    EXPECT_EQ(m_pPuzzle->getLastMouse(), Point(100, 100)) << "the pointer is put at (100, 100)";
    // The chain of m_env members reaches the fake platform, whose pointer position must match the
    // puzzle's.
    EXPECT_EQ(m_env.m_env.m_env.m_pPlatform->m_nMouseX, 100);
    EXPECT_EQ(m_env.m_env.m_env.m_pPlatform->m_nMouseY, 100);
}

TEST_F(OutlineMusicTest, EachEntryIntoABottleDipsOnceAndMixesTheBrush)
{
    start();
    struct Step {
        int nBottle;
        int nColor;
        bool bBlinking;
    };
    // Clean into 0 gives 5; 0 again keeps it; 1 mixes 4; any paint then
    // spoils it and the water blinks; the water washes it.
    const Step aSteps[] = { { 0, 5, false }, { 0, 5, false }, { 1, 4, false }, { 2, 2, true }, { 0, 2, true },
        { 3, 0, false } };
    for (const Step& step : aSteps) {
        // Clearing the played list first makes each count cover this step's dip alone.
        m_env.forgetPlayed();
        dip(step.nBottle);
        // Through the table: 0 into bottle 0 gives 5, 5 into 0 stays 5, 5 into 1 gives 4, 4 into 2
        // gives 2, 2 into 0 stays 2, and the water brings it back to 0.
        EXPECT_EQ(m_pPuzzle->getBrushColor(), step.nColor) << "bottle " << step.nBottle;
        std::vector<std::string> played = m_env.played();
        EXPECT_EQ(count(played, "sfx_paint_dip"), 1) << "once per entry, bottle " << step.nBottle;
        EXPECT_EQ(imageOf(m_pPuzzle->getCursorSprite()), "c07_s02_music_brush_" + std::to_string(step.nColor));
        // While the brush is spoiled at colour 2, each water highlight carries exactly one
        // controller, its blinking; a washed or mixed brush carries none.
        EXPECT_EQ(m_pPuzzle->getWaterHighlight()->getControllerCount(), step.bBlinking ? 1 : 0);
        EXPECT_EQ(m_pPuzzle->getWaterHighlightFront()->getControllerCount(), step.bBlinking ? 1 : 0);
        if (!step.bBlinking) {
            EXPECT_FALSE(m_pPuzzle->getWaterHighlight()->isVisible());
        }
    }
    // Dipping paints nothing, so the line image is still "empty".
    EXPECT_EQ(m_pPuzzle->getLineImage(), Orn::String("empty"));
    // Moving about inside the bottle dips no more.
    moveTo(kBottleX[1], kBottleY);
    m_env.forgetPlayed();
    moveTo(kBottleX[1] + 10, kBottleY + 6);
    moveTo(kBottleX[1] - 10, kBottleY - 6);
    EXPECT_EQ(count(m_env.played(), "sfx_paint_dip"), 0);
    EXPECT_EQ(m_pPuzzle->getBrushColor(), 7);
}

TEST_F(OutlineMusicTest, TheBrushStopsAtTheBottleBoundary)
{
    start();
    // (420, 430) lies just left of the wall, which starts at x 430.
    moveTo(420, 430);
    Point last = m_pPuzzle->getLastMouse();
    m_env.forgetPlayed();
    // x 436 is inside the wall, so the move is refused and the brush and the pointer are both put
    // back at the last accepted point.
    m_env.move(436, 430);
    // Back where it was, the pointer too; the sound once.
    EXPECT_EQ(m_pPuzzle->getCursorSprite()->getPosition(), last);
    EXPECT_EQ(m_env.m_env.m_env.m_pPlatform->m_nMouseX, static_cast<int>(last.x));
    EXPECT_EQ(m_pPuzzle->getLastMouse(), last);
    // A second push into the wall is refused too, but the collision sound is not started again.
    m_env.move(440, 430);
    EXPECT_EQ(m_pPuzzle->getCursorSprite()->getPosition(), last);
    EXPECT_EQ(count(m_env.played(), "clonk"), 1) << "not again while it plays";
    EXPECT_EQ(count(m_env.played(), "sfx_paint_dip"), 0);
}

TEST_F(OutlineMusicTest, APressWithTheWrongColourLeavesADabThatFades)
{
    start();
    // The clean brush's colour 0 matches neither outline's colour (5 and 4), so the press only
    // leaves a dab in the current line image, "empty".
    moveTo(115, 115);
    m_env.press(115, 115);
    EXPECT_EQ(m_pPuzzle->getCurrentOutline(), -1) << "the clean brush paints no outline";
    EXPECT_FALSE(m_pPuzzle->isPainting());
    EXPECT_EQ(spritesOf("empty"), 1);
    m_env.release(115, 115);
    // 600 ms is long enough for that dab to fade out and be removed.
    m_env.runFor(600);
    EXPECT_EQ(spritesOf("empty"), 0);

    // The dip gives colour 5, the first outline's OutlineColor, so the same press now starts
    // painting outline 0.
    dip(0);
    moveTo(115, 115);
    m_env.press(115, 115);
    EXPECT_EQ(m_pPuzzle->getCurrentOutline(), 0) << "colour 5 paints the first outline";
    m_env.release(115, 115);
}

TEST_F(OutlineMusicTest, FreeDabsStayInsideTheBackgroundAndFadeInASecond)
{
    start();
    dip(0);
    // The press at (30, 300) is away from the ring, so the brush lays free dabs in the line
    // picture of colour 5.
    moveTo(30, 300);
    m_env.press(30, 300);
    m_env.forgetPlayed();
    // Moving on to x 4 goes past the left limit; no dab is placed left of x 15.
    moveTo(4, 300);
    // One dab a move, the press's own dab beside them, none left of x 15.
    int nDabs = 0;
    for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getSprites()) {
        if (imageOf(pSprite) != "c07_s02_tag_line_5")
            continue;
        ++nDabs;
        EXPECT_GE(pSprite->getPosition().x, 15.0f);
    }
    // The press's dab plus thirteen more from the moves to x 4.
    EXPECT_EQ(nDabs, 1 + 13);
    EXPECT_EQ(count(m_env.played(), "splash"), 1) << "started once, playing on";
    // One move with the counter at 10009 has to bring it back to 0.
    m_pPuzzle->setPaintCounter(10009);
    m_env.move(4, 302);
    EXPECT_EQ(m_pPuzzle->getPaintCounter(), 0);
    m_env.release(4, 302);
    // 1100 ms is just over the one second a free dab takes to fade.
    m_env.runFor(1100);
    EXPECT_EQ(spritesOf("c07_s02_tag_line_5"), 0);
}

TEST_F(OutlineMusicTest, EveryOutlinePaintedInItsColourSolvesOnceAndRevealsItsPicture)
{
    start();
    dip(0);
    traceRing();
    // Colour 5 completes only outline 0, whose OutlineColor is 5.
    EXPECT_TRUE(m_pPuzzle->getOutlines()[0]->bComplete);
    EXPECT_FALSE(m_pPuzzle->getOutlines()[1]->bComplete) << "colour 5 does not paint the second";
    // The stroke count is kept to check that every painted stroke stays on screen after the
    // reveal.
    int nStrokes = m_pPuzzle->getOutlines()[0]->lPainted.size();
    m_env.runFor(1100);
    EXPECT_FLOAT_EQ(m_pPuzzle->getOutlineReveals()[0]->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(m_pPuzzle->getOutlineReveals()[1]->getAlpha(), 0.0f);
    EXPECT_EQ(spritesOf("c07_s02_tag_line_5"), nStrokes) << "the strokes stay";
    // Outline 1 is still open, so nothing is solved yet.
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);

    // Row 5, column 1 of the table: colour 5 dipped into bottle 1 gives 4, outline 1's colour.
    dip(1);
    ASSERT_EQ(m_pPuzzle->getBrushColor(), 4);
    traceRing();
    // The report comes as soon as the last outline is complete, not after the reveal.
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1) << "at once";
    EXPECT_EQ(m_pPuzzle->getSolvedState(), 1);
    // Running on does not send the report again.
    m_env.runFor(1500);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    // 4500 ms in all is more than TimeToEnd 3, so the puzzle has left and its owner got the call
    // once.
    m_env.runFor(3000);
    EXPECT_EQ(count(m_env.m_calls, "owner(501, puzzle)"), 1);
}

TEST_F(OutlineMusicTest, BadScriptsFailNamingTheScriptOrTheLine)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    // The first two scripts give one OutlineMask without a matching OutlineColor or OutlineReveal;
    // colour 8 is past the table's colours 0..7; the next two lines have no value; the last script
    // is complete and must give no error.
    const Case aCases[] = {
        { "Line c07_s02_tag_line_5\nOutlineMask ring\nSections 4\nOutlineReveal reveal_a\n",
            "Puzzle script bad.txt has 0 'OutlineColor' and 1 'OutlineReveal' lines for 1 'OutlineMask' lines" },
        { "Line c07_s02_tag_line_5\nOutlineMask ring\nSections 4\nOutlineColor 5\n",
            "Puzzle script bad.txt has 1 'OutlineColor' and 0 'OutlineReveal' lines for 1 'OutlineMask' lines" },
        { "Line c07_s02_tag_line_5\nOutlineColor 8\n", "bad.txt line 2" },
        { "Line c07_s02_tag_line_5\nOutlineColor\n",
            "Script word 'OutlineColor' needs at least 1 value (the line has 0) in bad.txt line 2" },
        { "Line c07_s02_tag_line_5\nSfxCollision\n",
            "Script word 'SfxCollision' needs at least 1 value (the line has 0) in bad.txt line 2" },
        { "Line c07_s02_tag_line_5\nOutlineMask ring\nSections 4\nOutlineColor 5\nOutlineReveal reveal_a\n", "" },
    };
    for (const Case& c : aCases) {
        // enterError returns the message of a failed entry, or an empty string when entry
        // succeeds.
        std::string sMessage = m_env.enterError<PuzzleOutlineMusic>("outlinemusic", c.sScript);
        // An empty expected message means entry must succeed; otherwise only a part of the message
        // has to appear.
        if (c.sMessage.empty())
            EXPECT_EQ(sMessage, "") << c.sScript;
        else
            EXPECT_NE(sMessage.find(c.sMessage), std::string::npos) << c.sScript << "\n" << sMessage;
    }
}

#ifdef CASEWICK_DEMO_DATA

TEST(OutlineMusicDemo, TheDemoPictureIsPaintedInItsThreeColoursAndSolvesOnce)
{
    PuzzleEnv env;
    // Descriptions are read here, as the demo's resources need them.
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_7.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c07_s02_music.txt");
    CountingOutlineMusic* pPuzzle =
        env.start<CountingOutlineMusic>("outlinemusic", pScript->asString().getBuffer(), "c07_s02_music");
    // The picture stands from the offset (150, 0). Into a bottle from
    // straight above its mouth, and back up.
    const int aBottleX[4] = { 208, 315, 429, 532 };
    // Going in from straight above and back up makes the brush enter through the bottle's mouth.
    auto dip = [&](int nBottle) {
        moveInSteps(env, aBottleX[nBottle], 300);
        moveInSteps(env, aBottleX[nBottle], 432);
        moveInSteps(env, aBottleX[nBottle], 300);
    };
    // Along the corners from the first and back to it, the button held.
    auto trace = [&](const std::vector<std::pair<int, int>>& corners) {
        // i runs up to corners.size(), and i % size maps that last step back to corner 0, which
        // closes the shape before the release.
        moveInSteps(env, corners[0].first, corners[0].second);
        env.press(corners[0].first, corners[0].second);
        for (size_t i = 1; i <= corners.size(); ++i)
            moveInSteps(env, corners[i % corners.size()].first, corners[i % corners.size()].second);
        env.release(corners[0].first, corners[0].second);
    };
    // Seventy-two points on a circle of radius 52 round (250, 190), starting at the top because
    // the angle begins at minus a half turn: i = 0 gives (250, 138).
    std::vector<std::pair<int, int>> sun;
    for (int i = 0; i < 72; ++i) {
        double a = 2 * 3.14159265358979 * i / 72 - 3.14159265358979 / 2;
        sun.push_back({ static_cast<int>(std::lround(250 + 52 * std::cos(a))),
            static_cast<int>(std::lround(190 + 52 * std::sin(a))) });
    }
    dip(0);
    ASSERT_EQ(pPuzzle->getBrushColor(), 5) << "yellow";
    trace(sun);
    EXPECT_TRUE(pPuzzle->getOutlines()[0]->bComplete);
    // Colour 5 dipped into bottle 2 gives 6.
    dip(2);
    ASSERT_EQ(pPuzzle->getBrushColor(), 6) << "yellow and blue";
    trace({ { 420, 110 }, { 500, 200 }, { 420, 290 }, { 340, 200 } });
    EXPECT_TRUE(pPuzzle->getOutlines()[1]->bComplete);
    // Colour 6 dipped into bottle 1 gives 2.
    dip(1);
    ASSERT_EQ(pPuzzle->getBrushColor(), 2) << "a third paint spoils the brush";
    // The water washes the brush back to 0, and bottle 1 then mixes 0 into 7.
    dip(3);
    dip(1);
    ASSERT_EQ(pPuzzle->getBrushColor(), 7) << "washed, then red";
    EXPECT_EQ(pPuzzle->m_nSolveReports, 0);
    // The third outline, a triangle, is the last open one, so the solve report comes when it
    // completes.
    trace({ { 640, 120 }, { 730, 250 }, { 550, 250 } });
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    env.runFor(1000);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    // Then it leaves, once its two seconds are up.
    env.runFor(3000);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
}

#endif
