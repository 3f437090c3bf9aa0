// The game's spot-the-differences puzzle in the game's chrome, headless
// through real frames: three differences found by clicks through the mode
// stack (one in the other picture, one of two sprites) with one solve, the
// status line counting down, every found sprite's flight and burst; the
// arc of a flight; the hint through the HUD's hint effect; and status
// texts whose conversions do not fit.
#include "PuzzleChromeTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/picturepuzzles/PuzzleDifferencesCV.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The background is 600 pixels wide at (100, 100): the left picture from x
// 100, the right one from x 400. Difference 1 is a square on the right
// picture at (450, 120); difference 2 a square on the left one at (200,
// 200); difference 3 two sprites, a square at (420, 320) and a picture
// 100 wide at (420, 320) whose right 40 pixels are opaque (its pixels, and
// so its centre, are those of a square at (480, 320)).
const char* const kDifferencesScript =
    "Offset 100 100\nBackground df_bg\nMarker df_marker\nEnableSecondCursor\nNoUImarkers\n"
    "SfxCorrect df_good\nSfxWrong df_bad\n"
    "Offset 450 120\nDiff df_a\n"
    "Offset 200 200\nDiff df_b\n"
    "Offset 420 320\nDiff df_c df_d\n"
    "Offset 100 100\nTimeToEnd 3\n";

class DifferencesTest : public PuzzleChromeTest {
protected:
    DifferencesTest()
    {
        addPicture("df_bg", 600, 300);
        addPicture("df_marker", 20, 20);
        for (const char* pszName : { "df_a", "df_b", "df_c", "df_e" })
            addPicture(pszName, 40, 40);
        std::vector<Color> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                pixels.push_back(x >= 60 ? Color(200, 60, 60, 255) : Color(0, 0, 0, 0));
        m_factory.addPicture("df_d", 100, 40, true, pixels);
        addPicture("df_burst", 30, 30);
        addText("item_explosion.anim", "load df_burst\nseq default fps 10\nadd df_burst\nadd df_burst\n");
        for (const char* pszName : { "df_good", "df_bad" })
            m_samples.m_names.insert(pszName);
    }

    // The puzzle over the script, in the game's chrome reporting to the
    // chrome screen, named as the factory names it; pushed.
    PuzzleDifferencesCV* startDiff(const std::string& sScript = kDifferencesScript)
    {
        addText("lists.txt", sScript);
        Orn::List<Orn::String> lArgs { Orn::String("lists.txt") };
        PuzzleDifferencesCV* pPuzzle = new PuzzleDifferencesCV("cvdifferences", lArgs);
        CVPuzzleModeCustomizer* pChrome = new CVPuzzleModeCustomizer(m_pScreen, pPuzzle);
        pPuzzle->setCustomizer(pChrome);
        pChrome->setCreationArgs("cvdifferences", "desk", lArgs);
        pPuzzle->setName("cvdifferences::desk");
        app()->pushMode(pPuzzle);
        frame();
        m_pScreen->m_heard.clear();
        return pPuzzle;
    }
    static std::string status(PuzzleDifferencesCV* pPuzzle)
    {
        Orn::SmartPtr<Label> pLabel = chromeOf(pPuzzle)->getUIManager()->getStatusLabel();
        return pLabel ? pLabel->getText().getBuffer() : "(none)";
    }
    // The bursts on the puzzle's screen (the HUD's animations stand
    // elsewhere), as "x,y z".
    static std::vector<std::string> bursts(PuzzleDifferencesCV* pPuzzle)
    {
        std::vector<std::string> result;
        for (Orn::SmartPtr<Sprite>& pSprite : pPuzzle->getSprites())
            if (pSprite.dynamicCast<AnimSprite>() && pSprite->getZOrder() < 1000)
                result.push_back(placeOf(pSprite) + " z" + std::to_string(pSprite->getZOrder()));
        return result;
    }
    // The hint pipe pictures the HUD's hint effect put on the screen, as
    // "x,y".
    static std::vector<std::string> hintPipes(PuzzleDifferencesCV* pPuzzle)
    {
        std::vector<std::string> result;
        for (Orn::SmartPtr<Sprite>& pSprite : pPuzzle->getSprites())
            if (imageOf(pSprite) == "hintpipe")
                result.push_back(placeOf(pSprite));
        return result;
    }
    int heard(int nId) const
    {
        return static_cast<int>(std::count(m_pScreen->m_heard.begin(), m_pScreen->m_heard.end(), nId));
    }
};

} // namespace

TEST_F(DifferencesTest, ClicksFindEveryDifferenceWhichFliesOffOverABurstAndTheSolveIsReportedOnce)
{
    addStrings("difference_status_bar %d left of %d\n");
    PuzzleDifferencesCV* pPuzzle = startDiff();
    ASSERT_EQ(pPuzzle->getDiffCount(), 3);
    EXPECT_EQ(status(pPuzzle), "3 left of 3");
    EXPECT_TRUE(chromeOf(pPuzzle)->getHintButton()->isEnabled());

    // Beside every difference: a miss, nothing found.
    click(300, 250);
    EXPECT_EQ(pPuzzle->getFoundCount(), 0);

    // The first, on the right picture: it swells about its centre, the
    // burst under it.
    Orn::SmartPtr<Sprite> pA = pPuzzle->getDiffs()[0]->lAreas[0];
    click(470, 140);
    EXPECT_TRUE(pPuzzle->getDiffs()[0]->bFound);
    EXPECT_EQ(status(pPuzzle), "2 left of 3");
    EXPECT_EQ(placeOf(pA), "470,140");
    EXPECT_EQ(pA->getZOrder(), PuzzleDifferencesCV::FLIGHT_Z);
    EXPECT_EQ(bursts(pPuzzle), std::vector<std::string>({ "470,140 z211" }));
    // Its own copy of the picture took the new hot spot.
    EXPECT_EQ(pA->getImage()->getHotSpotX(), 20);
    EXPECT_EQ(GameApp::get()->getImage("df_a")->getHotSpotX(), 0);
    runFor(100);
    EXPECT_GT(pA->getScaleY(), 1.2f);
    EXPECT_EQ(placeOf(pA), "470,140") << "it swells where it was before it flies";

    // The second through its mirror point on the right picture.
    click(520, 220);
    EXPECT_TRUE(pPuzzle->getDiffs()[1]->bFound);
    EXPECT_EQ(status(pPuzzle), "1 left of 3");
    const std::vector<std::string> before = bursts(pPuzzle);
    EXPECT_NE(std::find(before.begin(), before.end(), "220,220 z211"), before.end());
    // A found one again: only a wrong sound, and marking it again is an
    // error that makes no burst.
    click(520, 220);
    EXPECT_EQ(pPuzzle->getFoundCount(), 2);
    EXPECT_THROW(pPuzzle->markFound(pPuzzle->getDiffs()[1]), Orn::AssertFailException);
    EXPECT_EQ(bursts(pPuzzle).size(), before.size());

    // The last, on the opaque part of its second sprite: both its sprites
    // fly, each over a burst of its own.
    click(500, 340);
    EXPECT_EQ(status(pPuzzle), "0 left of 3");
    EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_SOLVED);
    std::vector<std::string> all = bursts(pPuzzle);
    EXPECT_NE(std::find(all.begin(), all.end(), "440,340 z211"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "500,340 z211"), all.end());
    EXPECT_EQ(pPuzzle->getMarkers().size(), 4);

    // Every found sprite ends at the target, faded out, still on the
    // screen; the bursts leave once played.
    runFor(1600);
    for (Diff* pDiff : pPuzzle->getDiffs())
        for (Orn::SmartPtr<Sprite>& pSprite : pDiff->lAreas) {
            EXPECT_EQ(placeOf(pSprite), "50,300");
            EXPECT_FLOAT_EQ(pSprite->getAlpha(), 0.0f);
            EXPECT_EQ(pSprite->getHolder(), pPuzzle);
        }
    EXPECT_TRUE(bursts(pPuzzle).empty());
    runFor(3000);
    ASSERT_EQ(app()->getTopMode(), m_pScreen) << "the solved puzzle left";
    EXPECT_EQ(heard(PuzzleMode::CB_SOLVED), 1);
}

TEST_F(DifferencesTest, AFoundDifferenceThatFlewOverAnotherLeavesItsClickToIt)
{
    // A fourth difference where the flights land; the first one flown
    // there (and faded out) lies over it, higher.
    PuzzleDifferencesCV* pPuzzle = startDiff(std::string(kDifferencesScript) + "Offset 30 280\nDiff df_e\n");
    ASSERT_EQ(pPuzzle->getDiffCount(), 4);
    click(470, 140);
    runFor(1600);
    ASSERT_EQ(placeOf(pPuzzle->getDiffs()[0]->lAreas[0]), "50,300");
    click(50, 300);
    EXPECT_TRUE(pPuzzle->getDiffs()[3]->bFound);
    EXPECT_EQ(pPuzzle->getFoundCount(), 2);
}

TEST_F(DifferencesTest, TheFlightRisesAboveTheHigherOfStartAndTarget)
{
    const struct {
        float fStartY;
        float fApex;
    } kCases[] = { { 300.0f, 300.0f }, { 500.0f, 234.0f }, { 100.0f, 34.0f } };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.fStartY);
        EXPECT_NEAR(PuzzleDifferencesCV::arcApexFor(c.fStartY), c.fApex, 0.01f);
    }
    // A sprite low on the screen rises above the target on its way: half
    // way through the flight it is higher than both ends.
    PuzzleDifferencesCV* pPuzzle = startDiff("Offset 100 100\nBackground df_bg\nMarker df_marker\nOffset 300 440\n"
                                             "Diff df_a df_a\nOffset 100 100\n");
    Orn::SmartPtr<Sprite> pA = pPuzzle->getDiffs()[0]->lAreas[0];
    click(320, 460);
    runFor(300 + 500);
    EXPECT_LT(pA->getPosition().y, 300.0f);
    EXPECT_LT(pA->getPosition().x, 320.0f);
    EXPECT_GT(pA->getPosition().x, 50.0f);
}

TEST_F(DifferencesTest, TheHintPointsTheHudsEffectAtADifferenceLeftAndNeedsTheGamesChrome)
{
    // A hint text of the puzzle's name would open the pop-up for any other
    // puzzle; this one points itself.
    addStrings("HINT_PUZZLE_cvdifferences::desk Look at the teapot.\n");
    PuzzleDifferencesCV* pPuzzle = startDiff();
    CVPuzzleModeCustomizer* pChrome = chromeOf(pPuzzle);
    click(470, 140);
    click(520, 220);
    clickOn(pChrome->getHintButton());
    EXPECT_EQ(app()->getTopMode(), pPuzzle) << "no pop-up";
    // The last difference left is the third: the centre of one of its two
    // sprites, the pipe drawn 20 pixels below it.
    std::vector<std::string> pipes = hintPipes(pPuzzle);
    ASSERT_EQ(pipes.size(), 1u);
    EXPECT_TRUE(pipes[0] == "440,360" || pipes[0] == "500,360") << pipes[0];
    EXPECT_TRUE(pChrome->getHintButton()->isEnabled()) << "a hint costs nothing";

    // Every difference found: nothing.
    click(440, 340);
    pPuzzle->showHint();
    EXPECT_EQ(hintPipes(pPuzzle).size(), 1u);
    pPuzzle->endMode();
    frame();

    // Under the framework's own customiser the hint has no HUD to show.
    addText("plain.txt", kDifferencesScript);
    Orn::List<Orn::String> lArgs { Orn::String("plain.txt") };
    PuzzleDifferencesCV* pPlain = new PuzzleDifferencesCV("cvdifferences", lArgs);
    pPlain->setCustomizer(new PuzzleModeCustomizer(m_pScreen, pPlain));
    app()->pushMode(pPlain);
    frame();
    EXPECT_EQ(thrownMessage([pPlain] { pPlain->showHint(); }), "Assertion failed : pCVPMCustomizer");
}

TEST_F(DifferencesTest, AStatusTextWhoseConversionsDoNotFitTwoNumbersShowsAsWritten)
{
    const struct {
        const char* pszText;
        const char* pszShown;
    } kCases[] = {
        { "%d of %d to find", "3 of 3 to find" },
        { "Left: %d", "Left: 3" },
        { "%s of %d to find", "%s of %d to find" },
        { "%d of %d of %d", "%d of %d of %d" },
        { "%n left", "%n left" },
        { "%ld left", "%ld left" },
        { "100%% sure: %d", "100% sure: 3" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszText);
        addStrings(std::string("difference_status_bar ") + c.pszText + "\n");
        PuzzleDifferencesCV* pPuzzle = startDiff();
        EXPECT_EQ(status(pPuzzle), c.pszShown);
        pPuzzle->endMode();
        frame();
    }
}
