// The compare scene played through the mode stack: differences found by
// clicks in either picture (twins, and the empty place of a difference drawn
// in one picture only), the mirrored pointer and the two glasses, the clue
// counter up to the scene's end, the checked counter format, the versions
// of the item pictures, and broken scripts.
#include "GameSceneTestSupport.h"
#include "ThrownMessage.h"

#include "corvane2/investigation/CompareMode.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The picture is 400 x 300, shown at half size from (141, 6) and from
// (141, 289); each difference is a 24 x 24 square on a layer of the
// picture's size. A difference is drawn in the upper picture, the lower one
// or both.
struct Difference {
    // The name is the base of the layer names. x and y are the square's top-left corner in picture
    // pixels. The flags say which half draws it.
    const char* pszName;
    int x, y;
    bool bUpper, bLower;
};
// There are five differences in four groups; cmp_pair1 and cmp_pair2 share G_PAIR. The counter
// still counts five clues, so it counts items, not groups.
const Difference kDifferences[] = {
    { "cmp_both", 20, 20, true, true },
    { "cmp_upper", 100, 20, true, false },
    { "cmp_lower", 180, 20, false, true },
    { "cmp_pair1", 20, 150, true, true },
    { "cmp_pair2", 100, 150, true, false },
};

// Each Item line belongs to the Group line above it, and the group name is a key in the strings
// added below. The Global End action plays sfx_finish, which the counter test expects exactly once
// when the scene closes.
const char* const kCompareScript = "Background cmp_bg cmp_bg\n"
                                   "Group G_BOTH\nItem cmp_both\n"
                                   "Group G_UPPER\nItem cmp_upper\n"
                                   "Group G_LOWER\nItem cmp_lower\n"
                                   "Group G_PAIR\nItem cmp_pair1\nItem cmp_pair2\n"
                                   "Global\nAction End\nDo playsample sfx_finish\n";

// The using-declarations make protected members public, so the tests can read item states and
// placements and set the version index directly.
class TestCompare : public CompareMode {
public:
    TestCompare() : CompareMode("cmp_scene", "The case", "cmp_scene") {}
    using CompareMode::m_hItems;
    using CompareMode::m_hPlacedItems;
    using CompareMode::m_lItems;
    using CompareMode::m_nVariant;
};

class CompareScene : public SceneBase {
protected:
    CompareScene()
    {
        addScenePicture("cmp_bg");
        // Each difference gets a layer for every version a, b and c in each half that draws it.
        // For example, cmp_upper gets cmp_upper_u_a_f, cmp_upper_u_b_f and cmp_upper_u_c_f but no
        // _l layer, so it is drawn in the upper picture only.
        for (const Difference& d : kDifferences) {
            for (const char* pszVersion : { "_a_f", "_b_f", "_c_f" }) {
                if (d.bUpper)
                    addLayer(std::string(d.pszName) + "_u" + pszVersion, d.x, d.y);
                if (d.bLower)
                    addLayer(std::string(d.pszName) + "_l" + pszVersion, d.x, d.y);
            }
        }
        addPicture("cursor_mag_big", 150, 150);
        addPicture("cursor_system", 20, 20);
        addPicture("ui_compare_frame", 800, 600);
        // These are the only two samples registered. The tests count plays of them and of
        // sfx_wrong_click.
        for (const char* pszSample : { "sfx_difference_found", "sfx_finish" })
            m_samples.m_names.insert(pszSample);
        // CLUES_FOUND_FMT takes two ints, the found count and the total. The format test replaces
        // it with formats that do not fit.
        addStrings("G_BOTH Lamp\nG_UPPER Bird\nG_LOWER Hat\nG_PAIR Vases\n"
                   "CLUES_FOUND_FMT %d of %d clues\nNO_CLUES_LEFT_FMT No clues left\n");
        addText("cmp_scene.hos", kCompareScript);
        giveCaseTime();
    }
    // Pushes a new TestCompare onto the mode stack and returns it, so each call starts a fresh
    // compare scene.
    TestCompare* enterCompare() { return pushScene<TestCompare>(); }
    // Where a difference's square is in the upper or the lower picture.
    static Point place(const char* pszName, bool bUpper)
    {
        for (const Difference& d : kDifferences) {
            if (std::string(d.pszName) == pszName)
                return Point(141.0f + (d.x + 12) * 0.5f, (bUpper ? 6.0f : 289.0f) + (d.y + 12) * 0.5f);
        }
        return Point(0.0f, 0.0f);
    }
    // The fractions are cut off. Every point from place() is already whole, because x+12 and y+12
    // are even for all five differences.
    void clickAt(const Point& p) { click(static_cast<int>(p.x), static_cast<int>(p.y)); }
    static int stateOf(TestCompare* pScene, const char* pszItem) { return pScene->m_hItems.get(pszItem)->nState; }
    static std::string counterText(TestCompare* pScene) { return pScene->getClueCounter()->getText().getBuffer(); }
};

} // namespace

TEST_F(CompareScene, ADifferenceIsFoundByAClickOnEitherPicture)
{
    struct Case {
        const char* pszItem;
        bool bUpper;
        // The items the click finds.
        std::vector<const char*> found;
    };
    const Case cases[] = {
        { "cmp_both", true, { "cmp_both", "cmp_both_copy" } },
        { "cmp_both", false, { "cmp_both", "cmp_both_copy" } },
        { "cmp_upper", true, { "cmp_upper" } },
        // The empty place in the picture without the difference.
        { "cmp_upper", false, { "cmp_upper" } },
        { "cmp_lower", true, { "cmp_lower" } },
        { "cmp_lower", false, { "cmp_lower" } },
    };
    // Each case enters a new scene, clicks one spot and gives the find 100 ms to play out before
    // the states are read.
    for (const Case& c : cases) {
        const std::string sWhere = std::string(c.pszItem) + (c.bUpper ? " above" : " below");
        // Clearing the player's scene data keeps a find from the previous case out of the new
        // scene, so every other item can be expected to be ready.
        player().m_hSceneData.clear();
        TestCompare* pScene = enterCompare();
        // Only the differences drawn in both pictures have twins.
        EXPECT_TRUE(pScene->m_hItems.hasKey("cmp_both_copy"));
        EXPECT_TRUE(pScene->m_hItems.hasKey("cmp_pair1_copy"));
        EXPECT_FALSE(pScene->m_hItems.hasKey("cmp_upper_copy"));
        EXPECT_FALSE(pScene->m_hItems.hasKey("cmp_lower_copy"));
        clickAt(place(c.pszItem, c.bUpper));
        runFor(100);
        for (const char* pszFound : c.found)
            EXPECT_EQ(stateOf(pScene, pszFound), HOItem::STATE_FOUND) << sWhere << ": " << pszFound;
        EXPECT_EQ(timesPlayed("sfx_wrong_click"), 0) << sWhere;
        // A find marks both the item and its twin, but the counter goes up by one.
        EXPECT_EQ(counterText(pScene), "1 of 5 clues") << sWhere << ": a twin is no clue of its own";
        // cmp_pair1 is never clicked, so it must stay ready in every case.
        for (const char* pszOther : { "cmp_both", "cmp_upper", "cmp_lower", "cmp_pair1" }) {
            if (std::string(pszOther) != c.pszItem) {
                EXPECT_EQ(stateOf(pScene, pszOther), HOItem::STATE_READY) << sWhere << ": " << pszOther;
            }
        }
        // The mode is ended and one frame is run, so the next case pushes its scene onto a clear
        // stack.
        pScene->endMode();
        frame();
    }
}

// With "Pool 1" only one of the two groups is in play. Exactly one item ends up ready. Each twin
// shares its item's state and is placed in either case.
TEST_F(CompareScene, APoolPutsEachTwinIntoThePictureWithItsItem)
{
    addText("cmp_scene.hos",
        "Background cmp_bg cmp_bg\nPool 1\nGroup G_BOTH\nItem cmp_both\n"
        "Group G_PAIR\nItem cmp_pair1\n");
    TestCompare* pScene = enterCompare();
    int nDrawn = 0;
    for (const char* pszItem : { "cmp_both", "cmp_pair1" }) {
        Orn::SmartPtr<HOItem> pItem = pScene->m_hItems.get(pszItem);
        const Orn::String sTwin = pItem->sName + "_copy";
        ASSERT_TRUE(pScene->m_hItems.hasKey(sTwin)) << pszItem;
        EXPECT_TRUE(pScene->m_hPlacedItems.hasKey(sTwin)) << pszItem << ": drawn or left as a decoy, it shows below";
        EXPECT_EQ(pScene->m_hItems.get(sTwin)->nState, pItem->nState) << pszItem;
        if (pItem->nState == HOItem::STATE_READY)
            ++nDrawn;
    }
    EXPECT_EQ(nDrawn, 1);
}

// Each picture spans x 141..341 at half size. The upper one covers y 6..156 and the lower one y
// 289..439, so the mirror point is 283 pixels (289 - 6) lower or higher than the pointer.
TEST_F(CompareScene, TheMirroredPointerAndTheGlassesShowTheSameSpotInBothPictures)
{
    TestCompare* pScene = enterCompare();
    Orn::SmartPtr<Sprite> pMirror = pScene->getMirrorCursor();
    ASSERT_TRUE(pMirror);
    EXPECT_EQ(pScene->getBackgrounds()[0]->getPosition(), CompareMode::UPPER_AT);
    EXPECT_EQ(pScene->getBackgrounds()[1]->getPosition(), CompareMode::LOWER_AT);
    EXPECT_EQ(pScene->getBackgrounds()[1]->getScaleX(), CompareMode::PICTURE_SCALE);

    struct Case {
        int x, y;
        bool bShown;
        Point mirror;
    };
    // (200, 50) in the upper picture mirrors to (200, 333), and (300, 400) in the lower one
    // mirrors to (300, 117). x = 500 is right of both pictures, and y = 200 falls in the gap
    // between them.
    const Case cases[] = {
        { 200, 50, true, Point(200.0f, 333.0f) },
        { 300, 400, true, Point(300.0f, 117.0f) },
        // Beside both pictures, and between them.
        { 500, 100, false, Point() },
        { 200, 200, false, Point() },
    };
    // With the glass set off, moving the pointer must show only the mirrored pointer and neither
    // glass.
    player().m_bMagnifierShown = false;
    pScene->onCallback(HiddenObjectBase::ID_MAGNIFIER_ACTIVE, nullptr);
    for (const Case& c : cases) {
        moveMouse(c.x, c.y);
        EXPECT_EQ(pMirror->isVisible(), c.bShown) << c.x << "," << c.y;
        if (c.bShown) {
            EXPECT_EQ(pMirror->getPosition(), c.mirror) << c.x << "," << c.y;
        }
        EXPECT_FALSE(pScene->getMagnifier(0)->isVisible());
        EXPECT_FALSE(pScene->getMagnifier(1)->isVisible());
    }

    // With the glass on, the glasses take the pointer's place and its
    // mirror's, and the mirrored pointer hides.
    pScene->onCallback(HiddenObjectBase::ID_MAGNIFIER, nullptr);
    ASSERT_TRUE(player().m_bMagnifierShown);
    for (const Case& c : { cases[0], cases[1] }) {
        moveMouse(c.x, c.y);
        const Point pointer(static_cast<float>(c.x), static_cast<float>(c.y));
        // Glass 0 always looks into the upper picture and glass 1 into the lower one. Whichever
        // picture holds the pointer gets the pointer's spot, and the other gets the mirror spot.
        const bool bUpper = c.y < CompareMode::LOWER_TOP;
        EXPECT_TRUE(pScene->getMagnifier(0)->isVisible());
        EXPECT_TRUE(pScene->getMagnifier(1)->isVisible());
        EXPECT_FALSE(pMirror->isVisible());
        EXPECT_EQ(pScene->getMagnifier(0)->getSourcePoint(), bUpper ? pointer : c.mirror);
        EXPECT_EQ(pScene->getMagnifier(1)->getSourcePoint(), bUpper ? c.mirror : pointer);
        // While the glasses show, the system cursor is hidden and fuzzy picking is on.
        EXPECT_FALSE(app()->isCursorShown());
        EXPECT_TRUE(pScene->getFuzzyPick());
    }
    // Outside both pictures the glasses hide and the system cursor comes back.
    moveMouse(500, 100);
    EXPECT_FALSE(pScene->getMagnifier(0)->isVisible());
    EXPECT_FALSE(pMirror->isVisible());
    EXPECT_TRUE(app()->isCursorShown());
}

TEST_F(CompareScene, TheCounterCountsTheCluesAndTheSceneEndsWhenAllAreFound)
{
    TestCompare* pScene = enterCompare();
    EXPECT_EQ(counterText(pScene), "0 of 5 clues");
    // A click beside the pictures is taken and is no miss.
    for (int i = 0; i < 6; ++i)
        click(600, 300);
    EXPECT_EQ(timesPlayed("sfx_wrong_click"), 0);
    EXPECT_FALSE(pScene->isPenaltyActive());

    struct Step {
        const char* pszItem;
        bool bUpper;
        const char* pszCounter;
    };
    // The steps switch between halves and end with cmp_upper. After the last find the counter
    // shows the NO_CLUES_LEFT_FMT text instead of "5 of 5 clues".
    const Step steps[] = {
        { "cmp_pair1", false, "1 of 5 clues" },
        { "cmp_lower", true, "2 of 5 clues" },
        { "cmp_pair2", false, "3 of 5 clues" },
        { "cmp_both", false, "4 of 5 clues" },
        { "cmp_upper", true, "No clues left" },
    };
    GameMode* pMode = pScene;
    for (const Step& s : steps) {
        ASSERT_EQ(app()->getTopMode(), pMode) << "the scene goes on until its last difference";
        clickAt(place(s.pszItem, s.bUpper));
        runFor(100);
        EXPECT_EQ(counterText(pScene), s.pszCounter) << s.pszItem;
        // Every find but the last gets two more seconds. After the last one, the frame loop below
        // waits for the scene to close.
        if (&s != &steps[4])
            runFor(2000);
    }
    // At least five: each of the five clues plays the find sound one or more times.
    EXPECT_GE(timesPlayed("sfx_difference_found"), 5);
    // The scene gets up to 300 frames to leave the top of the stack.
    for (int i = 0; i < 300 && app()->getTopMode() == pMode; ++i)
        frame();
    EXPECT_NE(app()->getTopMode(), pMode) << "the scene has closed";
    EXPECT_EQ(timesPlayed("sfx_finish"), 1);
    EXPECT_TRUE(player().m_bSceneOver);
}

TEST_F(CompareScene, ACounterFormatThatDoesNotFitItsNumbersShowsAsItStands)
{
    // A conversion that is not %d, a third %d, or a %n does not fit the two ints. In each case the
    // counter shows the raw format instead of "0 of 5".
    for (const char* pszFormat : { "%s of %s", "%d of %d of %d", "%n%d" }) {
        addStrings((std::string("CLUES_FOUND_FMT ") + pszFormat + "\n").c_str());
        player().m_hSceneData.clear();
        TestCompare* pScene = enterCompare();
        EXPECT_EQ(counterText(pScene), pszFormat);
        pScene->endMode();
        frame();
    }
}

// The version index 0, 1, 2 picks the letter a, b or c, and the type 0, 1, 2 picks the suffix f, p
// or hs. The picture half picks _u or _l.
TEST_F(CompareScene, AMissingVersionFallsBackToTheNextLowerOneWithAWarning)
{
    TestCompare* pScene = enterCompare();
    // Only the a and b versions of cmp_only's upper _f picture exist; there is no c and no lower
    // picture.
    m_factory.addPicture("cmp_only_u_a_f", 4, 4, true, std::vector<Color>(16, Color(1, 2, 3, 255)));
    m_factory.addPicture("cmp_only_u_b_f", 4, 4, true, std::vector<Color>(16, Color(1, 2, 3, 255)));
    struct Case {
        int nVariant;
        const char* pszName;
        int nType;
        bool bUpper;
        const char* pszResult;
    };
    // Variant 2 for cmp_only falls back to b, because only the b _f picture exists; type 1 still
    // gives the _p suffix. In the lower half nothing exists, so variant 1 falls from b down to a,
    // the lowest version.
    const Case cases[] = {
        { 0, "cmp_both", 0, true, "cmp_both_u_a_f" },
        { 1, "cmp_both", 1, false, "cmp_both_l_b_p" },
        { 2, "cmp_both", 2, true, "cmp_both_u_c_hs" },
        { 2, "cmp_only", 1, true, "cmp_only_u_b_p" },
        { 1, "cmp_only", 0, false, "cmp_only_l_a_f" },
    };
    Orn::String sOut;
    for (const Case& c : cases) {
        pScene->m_nVariant = c.nVariant;
        EXPECT_EQ(std::string(pScene->makeHalfImageName(sOut, c.pszName, c.nType, c.bUpper).getBuffer()), c.pszResult);
    }
    // A type outside 0..2 throws, and the message names the type.
    EXPECT_NE(thrownMessage([&] { pScene->makeHalfImageName(sOut, "cmp_both", 3, true); }).find("Unknown ImageType 3"),
        std::string::npos);
    // The fallback warnings are read back from the log file in the test's temp folder.
    std::ifstream log(m_temp.file("test.log"));
    const std::string sLog((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(sLog.find("Asset 'cmp_only' is missing version 'c'; using version 'b' instead"), std::string::npos);
    EXPECT_NE(sLog.find("Asset 'cmp_only' is missing version 'b'; using version 'a' instead"), std::string::npos);
}

TEST_F(CompareScene, ABrokenScriptFailsNamingWhatIsWrong)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    // The cases are: a Background line with one value instead of two; cmp_nowhere, which has no
    // layer in either half; and an explicit cmp_both_copy item, which clashes with the twin made
    // for cmp_both.
    const Case cases[] = {
        { "Background cmp_bg\nGroup G_BOTH\nItem cmp_both\n",
            "Script word 'Background' needs at least 2 values (the line has 1) in cmp_scene.hos line 1" },
        { "Background cmp_bg cmp_bg\nGroup G_X\nItem cmp_nowhere\n",
            "Item 'cmp_nowhere' has a picture in neither half" },
        { "Background cmp_bg cmp_bg\nGroup G_BOTH\nItem cmp_both\nItem cmp_both_copy\n",
            "Duplicate item 'cmp_both_copy'" },
    };
    for (const Case& c : cases) {
        addText("cmp_scene.hos", c.pszScript);
        // The scene is loaded directly on the stack without being pushed as a mode. find() is used
        // because the thrown message can carry more text around the expected part.
        TestCompare scene;
        const std::string sMessage = thrownMessage([&] { scene.loadScene("cmp_scene.hos"); });
        EXPECT_NE(sMessage.find(c.pszMessage), std::string::npos) << sMessage;
    }
}
