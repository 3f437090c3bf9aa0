// The spot-the-differences puzzle headless through real frames and clicks on
// the fake clock: differences read with and without their own pictures,
// markers on every area of a found one, the solve, wrong clicks and the
// miss penalty, clicks mirrored through the second cursor, the second
// cursor following the pointer from the driver's cursor picture, hints,
// blocked input, the end under EndForegroundWaitClick, and bad scripts.
#include "StockPuzzleHarness.h"

#include "ThrownMessage.h"
#include "hoframework/puzzles/PuzzleDifferences.h"
#include "tessel/graphics/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A 400 x 200 picture at (100, 100): halves 200 apart. Difference A has an
// area in each half (canvas squares at (20, 20) and (220, 20), 20 wide);
// B only one, in the right half (at (300, 100)). Area pictures fill the
// canvas, transparent but for their square.
const char* const kPicture = "Offset 100 100\n"
                             "Background pic\n"
                             "Marker mark\n"
                             "Hint circle\n"
                             "SfxCorrect Yes\n"
                             "SfxWrong no\n"
                             "TimeToEnd 0\n";
const char* const kDiffs = "Diff a_ui a_left a_right\n"
                           "Diff b_ui b_right\n";

// Screen points: inside A's left area, inside B's area, B's mirror in the
// left half, and the picture beside every area.
const int kALeftX = 130, kALeftY = 130;
const int kBX = 410, kBY = 210;
const int kBMirrorX = 210;
const int kBesideX = 180, kBesideY = 250;

class PuzzleDifferencesTest : public ::testing::Test {
protected:
    PuzzleDifferencesTest()
    {
        m_env.addSolid("pic", 400, 200, Color(120, 140, 90, 255));
        addArea("a_left", 20, 20);
        addArea("a_right", 220, 20);
        addArea("b_right", 300, 100);
        addArea("a_ui", 0, 180);
        addArea("b_ui", 20, 180);
        m_env.addSolid("mark", 10, 10, Color(255, 0, 0, 255));
        m_env.addSolid("circle", 30, 30, Color(255, 255, 0, 255));
        m_env.addSolid("arrow", 12, 16, Color(255, 255, 255, 255));
        m_env.addSounds({ "yes", "no" });
    }

    // A 400 x 200 canvas opaque over the 20 x 20 square at (x, y).
    void addArea(const char* pszName, int nLeft, int nTop)
    {
        m_env.addPicture(pszName, 400, 200, [=](int x, int y) {
            bool bIn = x >= nLeft && x < nLeft + 20 && y >= nTop && y < nTop + 20;
            return bIn ? Color(200, 60, 60, 255) : Color(0, 0, 0, 0);
        });
    }
    PuzzleDifferences* start(const std::string& sExtra, const char* pszDiffs = kDiffs)
    {
        m_pPuzzle = m_env.start<PuzzleDifferences>("Differences", kPicture + sExtra + pszDiffs);
        return m_pPuzzle;
    }
    Diff* diff(int i) { return m_pPuzzle->getDiffs()[i]; }
    int solvedReports()
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }
    int penalties() { return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "penalty")); }
    // The puzzle's sprites showing that picture.
    std::vector<Orn::SmartPtr<Sprite>> showing(const char* pszImage)
    {
        std::vector<Orn::SmartPtr<Sprite>> found;
        for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getSprites()) {
            if (pSprite->getImage() && pSprite->getImage()->getName() == Orn::String(pszImage))
                found.push_back(pSprite);
        }
        return found;
    }
    // The driver draws its own cursor with this picture.
    void giveDriverACursor()
    {
        m_pDriverCursor = new Sprite("arrow", 0, 0, 0);
        m_env.m_env.m_env.video()->m_pCursorSprite = m_pDriverCursor.get();
    }

    PuzzleEnv m_env;
    PuzzleDifferences* m_pPuzzle = nullptr;
    Orn::SmartPtr<Sprite> m_pDriverCursor;
};

} // namespace

TEST_F(PuzzleDifferencesTest, DifferencesAreReadWithTheirAreasOverThePicture)
{
    // "NoUImarkers" changes only the lines after it.
    start("", "Diff a_ui a_left a_right\nNoUImarkers\nDiff b_ui b_right\n");
    EXPECT_EQ(m_pPuzzle->getPictureArea(), Rect(100, 100, 500, 300));
    EXPECT_EQ(m_pPuzzle->getHalfWidth(), 200);
    ASSERT_EQ(m_pPuzzle->getDiffCount(), 2);
    EXPECT_EQ(diff(0)->pUIImage->getName(), Orn::String("a_ui"));
    EXPECT_EQ(diff(0)->lAreas.size(), 2);
    EXPECT_FALSE(diff(1)->pUIImage);
    ASSERT_EQ(diff(1)->lAreas.size(), 2) << "its first picture is an area now";
    const int aZ[] = { 10, 11, 12, 13 };
    int i = 0;
    for (Diff* pDiff : m_pPuzzle->getDiffs()) {
        for (const Orn::SmartPtr<Sprite>& pArea : pDiff->lAreas) {
            EXPECT_EQ(pArea->getZOrder(), aZ[i++]);
            EXPECT_EQ(pArea->getPosition(), Point(100, 100));
            EXPECT_EQ(pArea->getProperty("diff"), pDiff);
            EXPECT_TRUE(m_pPuzzle->hasSprite(pArea));
        }
    }
    EXPECT_EQ(m_pPuzzle->findDiffAt(Point(kALeftX, kALeftY)), diff(0));
    EXPECT_EQ(m_pPuzzle->findDiffAt(Point(kBesideX, kBesideY)), nullptr);
    EXPECT_TRUE(m_env.m_pCustomizer->getHintButton()) << "shown from the start";
}

TEST_F(PuzzleDifferencesTest, FindingEveryDifferenceMarksItInBothHalvesAndSolvesOnce)
{
    start("");
    m_env.click(kALeftX, kALeftY);
    EXPECT_TRUE(diff(0)->bFound);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "yes" }));
    // A marker grows in on each of its areas; its own picture fades in.
    ASSERT_EQ(m_pPuzzle->getMarkers().size(), 2);
    EXPECT_EQ(m_pPuzzle->getMarkers()[0]->getPosition(), Point(130, 130));
    EXPECT_EQ(m_pPuzzle->getMarkers()[1]->getPosition(), Point(330, 130));
    EXPECT_EQ(m_pPuzzle->getMarkers()[0]->getZOrder(), 110);
    ASSERT_EQ(showing("a_ui").size(), 1u);
    Orn::SmartPtr<Sprite> pShown = showing("a_ui")[0];
    EXPECT_EQ(pShown->getZOrder(), 10070);
    m_env.runFor(400);
    EXPECT_GT(m_pPuzzle->getMarkers()[0]->getAlpha(), 0.3f);
    EXPECT_LT(pShown->getAlpha(), 0.5f);
    m_env.runFor(1000);
    EXPECT_FLOAT_EQ(m_pPuzzle->getMarkers()[0]->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(m_pPuzzle->getMarkers()[0]->getScaleX(), 0.6f);

    // Found already: the wrong sound, but no miss.
    m_env.forgetPlayed();
    m_env.click(kALeftX + 200, kALeftY);
    EXPECT_EQ(m_env.played(), (std::vector<std::string> { "no" }));
    EXPECT_EQ(m_env.m_pCustomizer->m_lClickTimes.size(), 0);
    EXPECT_EQ(m_pPuzzle->getMarkers().size(), 2);

    EXPECT_EQ(solvedReports(), 0);
    m_env.m_pOwner->m_fnOnCallback = [this](int) { EXPECT_EQ(m_pPuzzle->getFoundCount(), 2); };
    m_env.click(kBX, kBY);
    // The puzzle has left (and is gone).
    EXPECT_EQ(solvedReports(), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(PuzzleDifferencesTest, MissesSoundWrongAndFiveQuickOnesArePenalised)
{
    start("");
    for (int i = 0; i < 4; ++i)
        m_env.click(kBesideX, kBesideY);
    EXPECT_EQ(penalties(), 0);
    // A find clears the count.
    m_env.click(kALeftX, kALeftY);
    for (int i = 0; i < 4; ++i)
        m_env.click(kBesideX, kBesideY);
    EXPECT_EQ(penalties(), 0);
    m_env.click(kBesideX, kBesideY);
    EXPECT_EQ(penalties(), 1);
    std::vector<std::string> played = m_env.played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "no"), 9);
    // The mirrored point of B is a miss without a second cursor.
    m_env.click(kBMirrorX, kBY);
    EXPECT_FALSE(diff(1)->bFound);
}

TEST_F(PuzzleDifferencesTest, WithASecondCursorAClickIsMirroredIntoTheOtherHalf)
{
    start("EnableSecondCursor\n");
    m_env.click(kBMirrorX, kBY);
    EXPECT_TRUE(diff(1)->bFound) << "beside every area on the left, B lies at the mirrored point";
    ASSERT_EQ(m_pPuzzle->getMarkers().size(), 1);
    EXPECT_EQ(m_pPuzzle->getMarkers()[0]->getPosition(), Point(410, 210)) << "the marker goes on the area itself";
}

TEST_F(PuzzleDifferencesTest, AFoundDifferencesPictureOverAClickDoesNotTakeTheMirroredOne)
{
    start("EnableSecondCursor\n");
    m_env.click(kALeftX, kALeftY);
    ASSERT_TRUE(diff(0)->bFound);
    // A's left picture flies on (as the game's puzzle flies found ones)
    // and lies over B's mirror point when the click comes.
    for (const Orn::SmartPtr<Sprite>& pArea : diff(0)->lAreas)
        pArea->setPosition(Point(190.0f, 190.0f));
    m_env.click(kBMirrorX, kBY);
    EXPECT_EQ(solvedReports(), 1) << "B, still to find, lies at the mirrored point: its find solves the puzzle";
}

TEST_F(PuzzleDifferencesTest, TheSecondCursorFollowsThePointerInTheOtherHalf)
{
    giveDriverACursor();
    start("EnableSecondCursor\n");
    Orn::SmartPtr<Sprite> pSecond = m_pPuzzle->getSecondCursor();
    ASSERT_TRUE(pSecond);
    EXPECT_EQ(pSecond->getZOrder(), 2000);
    EXPECT_FALSE(pSecond->getImage()) << "the pointer starts outside the picture";

    m_env.move(150, 160);
    ASSERT_TRUE(pSecond->getImage());
    EXPECT_EQ(pSecond->getImage()->getName(), Orn::String("arrow"));
    EXPECT_NE(pSecond->getImage(), m_pDriverCursor->getImage()) << "its own copy";
    EXPECT_EQ(pSecond->getPosition(), Point(350, 160));
    m_env.move(450, 299);
    EXPECT_EQ(pSecond->getPosition(), Point(250, 299));
    m_env.move(450, 300);
    EXPECT_FALSE(pSecond->getImage()) << "below the picture";
    m_env.move(99, 200);
    EXPECT_FALSE(pSecond->getImage());
    m_env.move(100, 200);
    EXPECT_TRUE(pSecond->getImage()) << "back over the picture";
}

TEST_F(PuzzleDifferencesTest, WithoutADriverCursorTheSecondCursorStaysHidden)
{
    start("EnableSecondCursor\n");
    m_env.move(150, 160);
    EXPECT_FALSE(m_pPuzzle->getSecondCursor()->getImage());
}

TEST_F(PuzzleDifferencesTest, AHintCirclesADifferenceNotYetFound)
{
    start("");
    m_env.click(kALeftX, kALeftY);
    m_pPuzzle->showHint();
    Orn::SmartPtr<Sprite> pHint = m_pPuzzle->getHintSprite();
    ASSERT_TRUE(pHint);
    EXPECT_EQ(pHint->getPosition(), Point(410, 210)) << "only B is left";
    EXPECT_EQ(pHint->getZOrder(), 110);
    EXPECT_EQ(pHint->getImage()->getHotSpot(), Point(15, 15));
    m_env.runFor(300);
    EXPECT_FLOAT_EQ(pHint->getScaleX(), 1.0f);
    m_env.runFor(1300);
    EXPECT_FLOAT_EQ(pHint->getAlpha(), 0.0f);

    // A second hint replaces the first.
    m_pPuzzle->showHint();
    EXPECT_FALSE(m_pPuzzle->hasSprite(pHint));
    EXPECT_TRUE(m_pPuzzle->hasSprite(m_pPuzzle->getHintSprite()));
}

TEST_F(PuzzleDifferencesTest, OnceEveryDifferenceIsFoundAHintShowsNothing)
{
    // The solved puzzle stays five seconds before it ends.
    start("TimeToEnd 5\n");
    m_env.click(kALeftX, kALeftY);
    m_env.click(kBX, kBY);
    ASSERT_EQ(solvedReports(), 0);
    ASSERT_EQ(m_pPuzzle->getFoundCount(), 2);
    m_pPuzzle->showHint();
    EXPECT_FALSE(m_pPuzzle->getHintSprite());
    EXPECT_FALSE(m_pPuzzle->pickHintTarget());
}

TEST_F(PuzzleDifferencesTest, BlockedInputAndOtherButtonsAreNotTaken)
{
    class BlockingCustomizer : public RecordingCustomizer {
    public:
        using RecordingCustomizer::RecordingCustomizer;
        bool isInputBlocked() override { return m_bBlocked; }
        bool m_bBlocked = true;
    };
    PuzzleDifferences* pPuzzle = m_env.make<PuzzleDifferences>("Differences", std::string(kPicture) + kDiffs);
    BlockingCustomizer* pCustomizer = new BlockingCustomizer(m_env.m_pOwner, pPuzzle, &m_env.m_calls);
    pPuzzle->setCustomizer(pCustomizer);
    m_env.app()->pushMode(pPuzzle);
    m_env.click(kALeftX, kALeftY);
    EXPECT_FALSE(pPuzzle->getDiffs()[0]->bFound);
    pCustomizer->m_bBlocked = false;
    m_env.click(kALeftX, kALeftY, 4);
    EXPECT_FALSE(pPuzzle->getDiffs()[0]->bFound);
    m_env.click(kALeftX, kALeftY);
    EXPECT_TRUE(pPuzzle->getDiffs()[0]->bFound);
}

TEST_F(PuzzleDifferencesTest, ASolveThatWaitsForAClickEndsOnTheNextRelease)
{
    start("EndForegroundWaitClick true\nTimeToEnd 5\n");
    m_env.click(kALeftX, kALeftY);
    m_env.click(kBX, kBY);
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    EXPECT_FALSE(m_pPuzzle->isFinished());
    m_env.forgetPlayed();
    m_env.click(kBesideX, kBesideY);
    EXPECT_TRUE(m_pPuzzle->isFinished()) << "the end presentation ran and the win delay runs";
    EXPECT_TRUE(m_env.played().empty()) << "the click after the solve is no miss";
    EXPECT_TRUE(m_env.m_pCustomizer->m_lClickTimes.isEmpty());
}

TEST_F(PuzzleDifferencesTest, MarkingAFoundDifferenceAgainIsAnError)
{
    start("");
    m_env.click(kALeftX, kALeftY);
    EXPECT_EQ(thrownMessage([&] { m_pPuzzle->markFound(diff(0)); }), "Assertion failed : !pDiff->bFound");
}

TEST_F(PuzzleDifferencesTest, BadScriptsFail)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    const Case aCases[] = {
        // Its own picture only: nothing could ever find it.
        { "Background pic\nMarker mark\nDiff a_ui\n",
            "'Diff' in bad.txt line 3 names only the picture shown when it is found; it needs at least one area "
            "picture after it" },
        { "Background pic\nMarker mark\nDiff\n",
            "Script word 'Diff' needs at least 1 value (the line has 0) in bad.txt line 3" },
        { "Background pic\nMarker\n",
            "Script word 'Marker' needs at least 1 value (the line has 0) in bad.txt line 2" },
        { "Background pic\nDiff a_ui a_left\n",
            "Puzzle script bad.txt has no 'Marker' line: found differences could not be marked" },
        // The marker is looked up as its line is read, not at the first find.
        { "Background pic\nMarker nomark\nDiff a_ui a_left\n", "Picture 'nomark' cannot be loaded in bad.txt line 2" },
        // Nothing to find: the solve comes with the last difference found.
        { "Background pic\nMarker mark\nHint circle\n",
            "No 'Diff' line by the end of the script in bad.txt line 3: there is no difference to find" },
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleDifferences>("Differences", c.pszScript), c.pszMessage) << c.pszScript;
    // With "NoUImarkers" a single picture is the area.
    EXPECT_EQ(
        m_env.enterError<PuzzleDifferences>("Differences", "Background pic\nMarker mark\nNoUImarkers\nDiff a_left\n"),
        "");
}
