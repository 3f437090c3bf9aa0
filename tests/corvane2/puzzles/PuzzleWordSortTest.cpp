// The word sort headless through real frames: two headlines solved by drags
// behind the chrome's start click, with one solve; when the first headline
// is dealt; where a drop snaps (40 pixels, the first of equal slots);
// displaced parts and their flight; parts taken out of slots; locking
// part by part; and broken scripts.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"
#include "DemoPuzzles.h"

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"
#include "corvane2/puzzles/PuzzleWordSort.h"
#include "hoframework/scenes/core/SpriteDragger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Headline 1: word one of parts 1 and 2, word two of part 3. Headline 2: one
// word of parts 4 and 5. Each part picture is a 60 x 40 box on an 800 x 600
// canvas, so its slot is the box's centre plus the offset (10, 20); the
// slots of parts 1 and 2 are 60 pixels apart, the others further.
struct PartBox {
    const char* pszName;
    int x, y;
};
const PartBox kParts[] = {
    { "ws_p1", 100, 100 },
    { "ws_p2", 160, 100 },
    { "ws_p3", 300, 100 },
    { "ws_p4", 100, 300 },
    { "ws_p5", 200, 300 },
};
const Point kOffset(10, 20);

Point slotOf(int nPart) { return Point(kParts[nPart].x + 30, kParts[nPart].y + 20) + kOffset; }

const char* const kHeadlines = "Headline ws_h1\nWord ws_w1\nPart ws_p1\nPart ws_p2\nWord ws_w2\nPart ws_p3\n"
                               "Article ws_a1\n"
                               "Headline ws_h2\nWord ws_w3\nPart ws_p4\nPart ws_p5\nArticle ws_a2\n";
const char* const kSetup = "Offset 10 20\nBackground ws_bg\nCorrect ws_ok\nIncorrect ws_bad\n"
                           "StartArea 0 430 780 560\nStartPosition 100 480\nStartPosition 300 480\n"
                           "StartPosition 500 480\nSfxPickUp ws_pick\nSfxSnap ws_snap\nSfxWordComplete ws_word\n"
                           "SfxLevelComplete ws_level\nTimeToEnd 0.5\n";

class WordSortTest : public ::testing::Test {
protected:
    WordSortTest()
    {
        m_env.addSolid("ws_bg", 800, 600, Color(50, 40, 30, 255), false);
        for (const char* pszName : { "ws_h1", "ws_h2", "ws_w1", "ws_w2", "ws_w3", "ws_a1", "ws_a2" })
            m_env.addSolid(pszName, 200, 50, Color(230, 220, 200, 255));
        for (const PartBox& part : kParts)
            m_env.addPicture(part.pszName, 800, 600, [&part](int x, int y) {
                return x >= part.x && x < part.x + 60 && y >= part.y && y < part.y + 40 ? Color(20, 20, 20, 255)
                                                                                        : Color(0, 0, 0, 0);
            });
        m_env.addSolid("ws_ok", 20, 20, Color(40, 200, 40, 255));
        m_env.addSolid("ws_bad", 20, 20, Color(200, 40, 40, 255));
        m_env.addSolid("ws_start", 100, 100, Color(200, 180, 40, 255));
        m_env.addSounds({ "ws_pick", "ws_snap", "ws_word", "ws_level" });
        demopuzzles::addChromePictures(m_env.m_env.m_env.m_factory);
        demopuzzles::addChromeEmitters(
            [this](const std::string& sName, const std::string& sText) { m_env.addText(sName, sText); });
        m_env.addSounds({ "sfx_puzzle_open", "sfx_puzzle_solved_sting" });
    }

    // Started over the set-up, the headlines and the extra lines, with the
    // framework's customiser or the game's chrome.
    PuzzleWordSort* start(const std::string& sExtra, bool bChrome = false)
    {
        const std::string sScript = kSetup + sExtra + kHeadlines;
        if (!bChrome)
            return m_pPuzzle = m_env.start<PuzzleWordSort>("wordsort", sScript);
        m_pPuzzle = m_env.make<PuzzleWordSort>("wordsort", sScript);
        m_pPuzzle->setCustomizer(new CVPuzzleModeCustomizer(m_env.m_pOwner, m_pPuzzle));
        m_env.m_pCustomizer = nullptr;
        m_env.app()->pushMode(m_pPuzzle);
        m_env.runFor(1);
        m_env.m_calls.clear();
        m_env.forgetPlayed();
        return m_pPuzzle;
    }
    PuzzleHeadline* headline(int n) { return m_pPuzzle->getHeadlines()[n]; }
    // Part n of the script (0 to 4).
    PuzzleHeadlinePart* part(int n)
    {
        int nLeft = n;
        for (PuzzleHeadline* pHeadline : m_pPuzzle->getHeadlines())
            for (PuzzleHeadlineWord* pWord : pHeadline->m_lWords)
                for (PuzzleHeadlinePart* pPart : pWord->m_lParts)
                    if (nLeft-- == 0)
                        return pPart;
        return nullptr;
    }
    Point at(int n) { return part(n)->m_pSprite->getPosition(); }
    // Picks the part up by its hot spot and drops it there.
    void dragTo(int n, Point to)
    {
        Point from = at(n);
        m_env.drag({ from, from + Point(7, 7), to });
    }
    bool shown(const Orn::SmartPtr<Sprite>& pSprite) { return pSprite && pSprite->getHolder() == m_pPuzzle; }
    bool draggable(int n)
    {
        return part(n)->m_pDraggable && m_pPuzzle->getDragger()->hasDraggable(part(n)->m_pDraggable);
    }
    int count(const std::string& sSound)
    {
        std::vector<std::string> played = m_env.played();
        return static_cast<int>(std::count(played.begin(), played.end(), sSound));
    }
    int solveReports() const
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }

    PuzzleEnv m_env;
    PuzzleWordSort* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(WordSortTest, TwoHeadlinesDealtByTheStartClickAreSolvedByDragsAndReportOnce)
{
    start("WaitStart true\nStartClickImage ws_start\n", true);
    // Nothing dealt until the start picture is clicked away.
    EXPECT_FALSE(shown(headline(0)->m_pSprite));
    EXPECT_FALSE(shown(part(0)->m_pSprite));
    m_env.click(50, 60);
    ASSERT_TRUE(shown(headline(0)->m_pSprite));
    EXPECT_EQ(headline(0)->m_pSprite->getZOrder(), 10);
    // The parts wait at the first three start positions, in some order.
    std::vector<std::string> starts;
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(draggable(n));
        EXPECT_EQ(part(n)->m_ptStart, at(n));
        starts.push_back(positionOf(part(n)->m_pSprite));
    }
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<std::string> { "110,500", "310,500", "510,500" }));

    // Word one: a wrong slot first (red marker), then each into its own.
    dragTo(1, slotOf(0));
    EXPECT_EQ(imageOf(part(1)->m_pMarker), "ws_bad");
    EXPECT_EQ(part(1)->m_pMarker->getPosition(), slotOf(0));
    dragTo(0, slotOf(0));
    EXPECT_EQ(imageOf(part(0)->m_pMarker), "ws_ok");
    m_env.runFor(1100);
    dragTo(1, slotOf(1));
    EXPECT_TRUE(headline(0)->m_lWords[0]->m_bComplete);
    EXPECT_TRUE(shown(headline(0)->m_lWords[0]->m_pSprite));
    EXPECT_EQ(headline(0)->m_lWords[0]->m_pSprite->getZOrder(), 112);
    EXPECT_FALSE(shown(part(0)->m_pMarker));
    EXPECT_FALSE(shown(part(1)->m_pMarker));
    EXPECT_FALSE(draggable(0));
    EXPECT_EQ(count("ws_word"), 1);
    EXPECT_EQ(count("ws_level"), 0);

    // Word two ends the headline: its article stays, the next is dealt.
    dragTo(2, slotOf(2));
    EXPECT_EQ(count("ws_level"), 1);
    EXPECT_EQ(m_pPuzzle->getCurrentHeadline(), 1);
    EXPECT_FALSE(shown(headline(0)->m_pSprite));
    EXPECT_FALSE(shown(headline(0)->m_lWords[0]->m_pSprite));
    EXPECT_TRUE(shown(headline(0)->m_pArticle));
    EXPECT_TRUE(shown(headline(1)->m_pSprite));
    EXPECT_EQ(at(0), slotOf(0));
    EXPECT_TRUE(draggable(3));
    EXPECT_TRUE(draggable(4));

    dragTo(3, slotOf(3));
    dragTo(4, slotOf(4));
    EXPECT_TRUE(m_pPuzzle->isComplete());
    EXPECT_TRUE(shown(headline(1)->m_pArticle));
    EXPECT_TRUE(shown(headline(1)->m_lWords[0]->m_pSprite));
    EXPECT_EQ(count("ws_snap"), 6);
    EXPECT_EQ(count("ws_pick"), 6);
    ASSERT_GE(m_env.runUntil([this] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 5000), 0);
    EXPECT_EQ(solveReports(), 1);
}

TEST_F(WordSortTest, TheFirstHeadlineWaitsOnlyWhenAStartPictureIsThereToClick)
{
    const struct {
        const char* pszExtra;
        bool bChrome;
        bool bDealtAtEntry;
    } kCases[] = {
        { "WaitStart true\n", false, true },
        { "WaitStart true\n", true, true },
        { "StartClickImage ws_start\n", true, true },
        { "WaitStart true\nStartClickImage ws_start\n", true, false },
        { "WaitStart false\nStartClickImage ws_start\n", true, true },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszExtra + std::string(c.bChrome ? " chrome" : ""));
        if (m_pPuzzle) {
            m_env.m_pOwner->closeModesAbove();
            m_env.runFor(1);
        }
        start(c.pszExtra, c.bChrome);
        EXPECT_EQ(shown(part(0)->m_pSprite), c.bDealtAtEntry);
        if (!c.bChrome)
            continue;
        // The start click deals once, whether or not the entry dealt.
        const std::vector<std::string> before = { positionOf(part(0)->m_pSprite), positionOf(part(1)->m_pSprite) };
        m_env.click(50, 60);
        EXPECT_TRUE(shown(part(0)->m_pSprite));
        if (c.bDealtAtEntry) {
            EXPECT_EQ(before,
                (std::vector<std::string> { positionOf(part(0)->m_pSprite), positionOf(part(1)->m_pSprite) }));
        }
        int nDraggables = 0;
        for (int n = 0; n < 3; ++n)
            nDraggables += draggable(n) ? 1 : 0;
        EXPECT_EQ(nDraggables, 3);
    }
}

TEST_F(WordSortTest, ADropSnapsToTheNearestSlotWithinFortyPixelsAndTheFirstOfEquals)
{
    // Where part 0 is dropped from its slot, and whether it lands there.
    const struct {
        int dx, dy;
        bool bSnaps;
    } kCases[] = {
        { -40, 0, false },
        { 0, -40, false },
        { -24, 32, false },
        { -39, 0, true },
        { -28, -28, true },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        if (m_pPuzzle) {
            m_env.m_pOwner->closeModesAbove();
            m_env.runFor(1);
        }
        start("");
        Point start = at(0);
        dragTo(0, slotOf(0) + Point(static_cast<float>(c.dx), static_cast<float>(c.dy)));
        EXPECT_EQ(part(0)->m_pSlot != nullptr, c.bSnaps);
        if (c.bSnaps) {
            EXPECT_EQ(at(0), slotOf(0));
            EXPECT_TRUE(part(0)->m_bLocked);
        } else {
            // It flies back to where it was picked up.
            ASSERT_GE(m_env.runUntil([&] { return at(0) == start; }, 3000), 0);
        }
    }
    // Halfway between the slots of parts 0 and 1, 60 pixels apart: the
    // first of the two equal distances wins.
    m_env.m_pOwner->closeModesAbove();
    m_env.runFor(1);
    start("");
    Point mid = (slotOf(0) + slotOf(1)) / 2.0f;
    dragTo(2, mid);
    ASSERT_TRUE(part(2)->m_pSlot);
    EXPECT_EQ(at(2), slotOf(0));
}

TEST_F(WordSortTest, ADisplacedPartFliesToItsStartAndAPartTakenOutReturnsByWhereItIsDropped)
{
    start("");
    const Point start0 = part(0)->m_ptStart;
    dragTo(0, slotOf(1));
    EXPECT_EQ(imageOf(part(0)->m_pMarker), "ws_bad");
    EXPECT_FALSE(part(0)->m_bLocked);
    // Part 1 takes its own slot; part 0 loses its marker and flies home in
    // a second, out of reach until it lands.
    dragTo(1, slotOf(1));
    EXPECT_TRUE(part(1)->m_bLocked);
    EXPECT_FALSE(shown(part(0)->m_pMarker));
    EXPECT_FALSE(part(0)->m_pSlot);
    EXPECT_FALSE(draggable(0));
    EXPECT_EQ(m_pPuzzle->getFlying().size(), 1);
    EXPECT_EQ(part(0)->m_pSprite->getZOrder(), 113);
    m_env.runFor(500);
    EXPECT_NE(at(0), start0);
    EXPECT_FALSE(draggable(0));
    ASSERT_GE(m_env.runUntil([&] { return draggable(0); }, 1000), 0);
    EXPECT_EQ(at(0), start0);
    EXPECT_TRUE(m_pPuzzle->getFlying().isEmpty());
    EXPECT_LT(part(0)->m_pSprite->getZOrder(), 111);

    // Taken out of its slot and dropped far from any slot outside the start
    // area: back into the slot, marker again, but not locked.
    dragTo(1, Point(700, 300));
    ASSERT_GE(m_env.runUntil([&] { return shown(part(1)->m_pMarker); }, 3000), 0);
    EXPECT_EQ(at(1), slotOf(1));
    EXPECT_EQ(part(1)->m_pSlot, headline(0)->m_lSlots[1]);
    EXPECT_TRUE(shown(part(1)->m_pMarker));
    EXPECT_FALSE(part(1)->m_bLocked);
    // Dropped in the start area: it flies to its start and frees the slot.
    dragTo(1, Point(400, 520));
    EXPECT_FALSE(part(1)->m_pSlot);
    EXPECT_FALSE(headline(0)->m_lSlots[1]->m_pOccupant);
    ASSERT_GE(m_env.runUntil([&] { return draggable(1); }, 1500), 0);
    EXPECT_EQ(at(1), part(1)->m_ptStart);
    // Picked up from its slot and dropped on it again, it locks again.
    dragTo(0, slotOf(0));
    dragTo(0, slotOf(0) + Point(5, 5));
    EXPECT_TRUE(part(0)->m_bLocked);
    EXPECT_TRUE(shown(part(0)->m_pMarker));
    EXPECT_EQ(count("ws_snap"), 4);
}

TEST_F(WordSortTest, LockPartialFixesAPartInItsOwnSlotButAWrongOneCanBeDisplaced)
{
    start("LockPartial true\n");
    dragTo(0, slotOf(0));
    EXPECT_FALSE(draggable(0));
    // Nothing displaces it: part 1 dropped there flies back.
    const Point start1 = at(1);
    dragTo(1, slotOf(0));
    EXPECT_FALSE(part(1)->m_pSlot);
    ASSERT_GE(m_env.runUntil([&] { return at(1) == start1; }, 3000), 0);
    EXPECT_EQ(headline(0)->m_lSlots[0]->m_pOccupant, part(0));
    // A part in a wrong slot is displaced by the right one.
    dragTo(2, slotOf(1));
    dragTo(1, slotOf(1));
    EXPECT_EQ(headline(0)->m_lSlots[1]->m_pOccupant, part(1));
    EXPECT_FALSE(part(2)->m_pSlot);
    EXPECT_TRUE(headline(0)->m_lWords[0]->m_bComplete);
}

TEST_F(WordSortTest, WithoutLockPartialALockedPartIsDisplacedUntilItsWordIsComplete)
{
    start("");
    dragTo(0, slotOf(0));
    EXPECT_TRUE(draggable(0));
    dragTo(2, slotOf(0));
    EXPECT_EQ(headline(0)->m_lSlots[0]->m_pOccupant, part(2));
    EXPECT_FALSE(part(0)->m_bLocked);
    ASSERT_GE(m_env.runUntil([&] { return draggable(0); }, 1500), 0);
    dragTo(0, slotOf(0));
    dragTo(1, slotOf(1));
    EXPECT_TRUE(headline(0)->m_lWords[0]->m_bComplete);
    EXPECT_FALSE(draggable(0));
    EXPECT_FALSE(draggable(1));
    // A complete word's slots take nothing.
    ASSERT_GE(m_env.runUntil([&] { return draggable(2); }, 1500), 0);
    const Point start2 = at(2);
    dragTo(2, slotOf(0));
    EXPECT_FALSE(part(2)->m_pSlot);
    ASSERT_GE(m_env.runUntil([&] { return at(2) == start2; }, 3000), 0);
    EXPECT_EQ(headline(0)->m_lSlots[0]->m_pOccupant, part(0));
}

TEST_F(WordSortTest, BrokenScriptsFailNamingTheLine)
{
    const std::string kMarkers = "Correct ws_ok\nIncorrect ws_bad\nStartPosition 0 0\nStartPosition 1 1\n";
    const struct {
        std::string sScript;
        const char* pszMessage;
    } kCases[] = {
        { kMarkers + "Word ws_w1\n", "Word needs a Headline line above it in bad.txt line 5" },
        { kMarkers + "Headline ws_h1\nPart ws_p1\n",
            "Part needs a Word line above it (under a Headline) in bad.txt line 6" },
        { kMarkers + "Part ws_p1\n", "Part needs a Word line above it (under a Headline) in bad.txt line 5" },
        { kMarkers + "Article ws_a1\n", "Article needs a Headline line above it in bad.txt line 5" },
        { "Correct ws_ok\nStartPosition 0 0\nHeadline ws_h1\nWord ws_w1\nPart ws_p1\n",
            "Correct and Incorrect marker pictures, which the script does not give, in bad.txt line 5" },
        { "Incorrect ws_ok\nStartPosition 0 0\nHeadline ws_h1\nWord ws_w1\nPart ws_p1\n",
            "Correct and Incorrect marker pictures, which the script does not give, in bad.txt line 5" },
        { kMarkers, "No 'Headline' line by the end of the script in bad.txt line 4: there are no words to sort" },
        { kMarkers + "Headline ws_h1\nWord ws_w1\nPart ws_p1\nHeadline ws_h2\n",
            "The Headline has no Word in bad.txt line 8" },
        { kMarkers + "Headline ws_h1\nWord ws_w1\n", "A Word of the Headline has no Part in bad.txt line 5" },
        { kMarkers + "Headline ws_h1\nWord ws_w1\nPart ws_p1\nPart ws_p2\nPart ws_p3\n",
            "The Headline has 3 parts but the script gives 2 StartPosition lines in bad.txt line 5" },
        { "StartArea 1 2 3\n", "Script word 'StartArea' needs at least 4 values (the line has 3) in bad.txt line 1" },
        { "StartPosition 1\n",
            "Script word 'StartPosition' needs at least 2 values (the line has 1) in bad.txt line 1" },
        { "LockPartial maybe\n", "Invalid boolean value 'maybe'" },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.sScript);
        EXPECT_NE(m_env.enterError<PuzzleWordSort>("wordsort", c.sScript).find(c.pszMessage), std::string::npos)
            << m_env.enterError<PuzzleWordSort>("wordsort", c.sScript);
    }
}

TEST_F(WordSortTest, TheDemoFrontPageIsSolvedByDraggingEveryClippingIntoItsSlot)
{
    m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    for (const char* pszArchive : { "case_7.dat", "audio.dat" })
        m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/" + pszArchive);
    m_pPuzzle = m_env.start<PuzzleWordSort>("wordsort", "Include c07_wordsort.txt\n");
    ASSERT_EQ(m_pPuzzle->getHeadlines().size(), 2);
    for (int h = 0; h < 2; ++h) {
        ASSERT_EQ(m_pPuzzle->getCurrentHeadline(), h);
        for (PuzzleHeadlineSlot* pSlot : headline(h)->m_lSlots) {
            // Every clipping waits inside the start area, each slot on the
            // sheet above it.
            const Point from = pSlot->m_pPart->m_pSprite->getPosition();
            EXPECT_TRUE(m_pPuzzle->getStartArea().contains(from));
            EXPECT_LT(pSlot->m_pt.y, m_pPuzzle->getStartArea().getTop());
            m_env.drag({ from, from + Point(7, -7), pSlot->m_pt });
            EXPECT_TRUE(pSlot->m_pPart->m_bLocked);
        }
    }
    EXPECT_TRUE(m_pPuzzle->isComplete());
    ASSERT_GE(m_env.runUntil([this] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 5000), 0);
    EXPECT_EQ(solveReports(), 1);
}
