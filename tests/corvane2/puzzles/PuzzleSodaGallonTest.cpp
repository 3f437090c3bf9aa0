// The pouring jars headless through real frames: the measure poured and
// taken to the pot by clicks with one solve, what a pour moves and what it
// shows when, selecting and deselecting with the glows, the opening that
// selects jar 2, a measure the script already holds, and broken scripts.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleSodaGallon.h"
#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the solve reports the puzzle posts to itself.
class CountingJars : public PuzzleSodaGallon {
public:
    using PuzzleSodaGallon::PuzzleSodaGallon;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleSodaGallon::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

// Jar n stands over [100 + 150 n, 200 + 150 n) x [100, 300) of a 640 x 400
// picture placed at the offset (20, 10); the pot over [560, 640) x [300,
// 400) of its own picture's place.
const int kOffsetX = 20, kOffsetY = 10;
const int kJars = 4;

bool inJar(int n, int x, int y) { return x >= 100 + 150 * n && x < 200 + 150 * n && y >= 100 && y < 300; }

// The jars' amounts in jar order.
std::vector<int> amounts(const PuzzleSodaGallon* pPuzzle)
{
    std::vector<int> v;
    for (int n : pPuzzle->getAmounts())
        v.push_back(n);
    return v;
}

class SodaGallonTest : public ::testing::Test {
protected:
    SodaGallonTest()
    {
        for (int n = 0; n < kJars; ++n) {
            std::vector<std::string> names = { "c09_s02_correct_" + std::to_string(n) };
            for (int a = 0; a <= 9; ++a)
                names.push_back("c09_s02_" + std::to_string(n) + "_" + std::to_string(a));
            for (int t = 0; t < kJars; ++t)
                names.push_back("c09_s02_column_" + std::to_string(t) + "_" + std::to_string(n));
            for (const std::string& sName : names)
                m_env.addPicture(sName, 640, 400,
                    [n](int x, int y) { return inJar(n, x, y) ? Color(200, 220, 255, 255) : Color(0, 0, 0, 0); });
            for (const char* pszGlow : { "_glow_01", "_glow_02" })
                m_env.addSolid("c09_s02_" + std::to_string(n) + pszGlow, 640, 400, Color(255, 255, 150, 255));
            for (int a = 1; a <= 9; ++a)
                m_env.addSolid(std::string("c09_s02_") + static_cast<char>('a' + n) + "_0" + std::to_string(a)
                        + "_highlight",
                    640, 400, Color(255, 0, 0, 255));
        }
        for (const char* pszName :
            { "pot", "steam", "fire", "intro", "intro_hi", "pour_0", "pour_1", "pour_2", "pour_3", "bubble" })
            m_env.addSolid(pszName, 80, 100, Color(90, 90, 90, 255));
        // The pot stands at (560, 300) of the puzzle; the opening lasts 0.5 s
        // and a pour 0.3 s; the pot's last pour 0.4 s.
        m_env.addText("c09_s02_boil_wrong.anim",
            "load pot\ninspos -560 -300 pot\nseq default loop fps 10\nadd pot\n"
            "add pot\nseq right fps 10\nadd pot repeat 4\ndefault default\n");
        m_env.addText("c09_s02_steam.anim", "load steam\nseq default loop fps 5\nadd steam\nadd steam\n");
        m_env.addText("c09_s02_fire.anim", "load fire\nseq default loop fps 5\nadd fire\nadd fire\n");
        m_env.addText("c09_s02_start_animation.anim", "load intro\nseq default fps 10\nadd intro repeat 5\n");
        m_env.addText("c09_s02_start_animation_highlight.anim",
            "load intro_hi\nseq default fps 10\nadd intro_hi repeat 5\n");
        m_env.addText("c09_p03_sodapour.template", "load pour_(0)\nseq default fps 10\nadd pour_(0) repeat 3\n");
        m_env.addText("c09_s02_boil5.emitter", "image bubble\nemissionrate 10\nlifetimerange 0.5 1.0\n");
        m_env.addSounds({ "sfx_boil_loop", "sfx_fizz_loop", "sfx_pour_flour", "sfx_puzzle_piece_place" });
    }

    CountingJars* start(const std::string& sJars)
    {
        m_pPuzzle = m_env.start<CountingJars>("sodagallon",
            "Offset " + std::to_string(kOffsetX) + " " + std::to_string(kOffsetY) + "\nTimeToEnd 0.5\n" + sJars);
        return m_pPuzzle;
    }
    // Past the opening.
    CountingJars* startPlaying(const std::string& sJars)
    {
        start(sJars);
        m_env.runFor(600);
        EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_PLAYING);
        return m_pPuzzle;
    }
    void clickJar(int n) { m_env.click(kOffsetX + 150 + 150 * n, kOffsetY + 200); }
    void clickPot() { m_env.click(kOffsetX + 600, kOffsetY + 350); }
    std::vector<int> amounts() { return ::amounts(m_pPuzzle); }
    std::vector<std::string> jarImages()
    {
        std::vector<std::string> v;
        for (const Orn::SmartPtr<Sprite>& pJar : m_pPuzzle->getJarSprites())
            v.push_back(imageOf(pJar));
        return v;
    }
    // The jars whose glows run.
    std::vector<int> glowing()
    {
        std::vector<int> v;
        for (int i = 0; i < m_pPuzzle->getGlows().size(); ++i)
            if (m_pPuzzle->getGlows()[i]->m_pGlow1->getControllerCount() > 0)
                v.push_back(i);
        return v;
    }
    // The level mark shows the application's built-in empty picture.
    bool markIsEmpty(int n) { return m_pPuzzle->getLevelMarks()[n]->getImage() == m_env.app()->getImage("empty"); }
    bool isLit(int n) { return m_pPuzzle->getJarSprites()[n]->getColor() == Color(255, 255, 255, 255); }

    PuzzleEnv m_env;
    CountingJars* m_pPuzzle = nullptr;
};

const char* const kGallonsDoneWhen = "Jar 8 8\nJar 0 5\nJar 0 3\n";

TEST_F(SodaGallonTest, TwoPoursMeasureTwoAndTheSecondClickOnThePotSolvesItOnce)
{
    start(kGallonsDoneWhen);
    // Jar 2 waits behind the opening; clicks are ignored meanwhile.
    EXPECT_FALSE(m_pPuzzle->getJarSprites()[2]->isVisible());
    clickJar(0);
    EXPECT_EQ(m_pPuzzle->getSelected(), -1);
    m_env.runFor(600);
    EXPECT_TRUE(m_pPuzzle->getJarSprites()[2]->isVisible());
    EXPECT_EQ(m_pPuzzle->getSelected(), -1) << "jar 2 is empty";
    EXPECT_EQ(imageOf(m_pPuzzle->getLevelMarks()[0]), "c09_s02_a_08_highlight");
    EXPECT_TRUE(markIsEmpty(1));

    clickJar(0);
    clickJar(1);
    EXPECT_EQ(amounts(), std::vector<int>({ 3, 5, 0 }));
    EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_POURING);
    m_env.runFor(400);
    EXPECT_EQ(jarImages(), std::vector<std::string>({ "c09_s02_0_3", "c09_s02_1_5", "c09_s02_2_0" }));
    EXPECT_EQ(imageOf(m_pPuzzle->getLevelMarks()[1]), "c09_s02_b_05_highlight");
    clickJar(1);
    clickJar(2);
    EXPECT_EQ(amounts(), std::vector<int>({ 3, 2, 3 }));
    m_env.runFor(400);
    EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_MEASURED);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);

    // Beside the pot nothing happens; the first click on it pours the
    // measure in, the second solves.
    m_env.click(kOffsetX + 540, kOffsetY + 350);
    EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_MEASURED);
    m_env.forgetPlayed();
    clickPot();
    EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_IN_POT);
    EXPECT_EQ(imageOf(m_pPuzzle->getJarSprites()[1]), "c09_s02_correct_1");
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sfx_pour_flour", "sfx_fizz_loop" }));
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
    m_env.runFor(500);
    clickPot();
    EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_DONE);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    // A third click reports nothing more; the solved puzzle then ends (and
    // is gone).
    clickPot();
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    m_env.runFor(800);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(SodaGallonTest, APourMovesWhatFitsAndShowsItWhenItEnds)
{
    startPlaying("Jar 7 8\nJar 4 5\nJar 0 3\nJar 1 2\n");
    // Into a nearly full jar only its free space moves.
    clickJar(0);
    clickJar(1);
    EXPECT_EQ(amounts(), std::vector<int>({ 6, 5, 0, 1 }));
    // The amounts change at once; the pictures show the pour until it ends,
    // and clicks are ignored meanwhile.
    EXPECT_EQ(imageOf(m_pPuzzle->getJarSprites()[0]), "c09_s02_column_1_0");
    EXPECT_TRUE(markIsEmpty(0));
    ASSERT_TRUE(m_pPuzzle->getPour());
    clickJar(3);
    EXPECT_EQ(m_pPuzzle->getSelected(), 0);
    m_env.runFor(400);
    EXPECT_FALSE(m_pPuzzle->getPour());
    EXPECT_EQ(m_pPuzzle->getSelected(), -1);
    EXPECT_EQ(jarImages(), std::vector<std::string>({ "c09_s02_0_6", "c09_s02_1_5", "c09_s02_2_0", "c09_s02_3_1" }));
    EXPECT_FALSE(isLit(1));
    // A full target takes nothing; the source stays selected.
    clickJar(3);
    clickJar(1);
    EXPECT_EQ(amounts(), std::vector<int>({ 6, 5, 0, 1 }));
    EXPECT_EQ(m_pPuzzle->getSelected(), 3);
    // A source holding less than the free space empties.
    clickJar(2);
    EXPECT_EQ(amounts(), std::vector<int>({ 6, 5, 1, 0 }));
}

TEST_F(SodaGallonTest, SelectingLightsTheJarAndGlowsTheOthersThatAreNotFull)
{
    startPlaying("Jar 5 8\nJar 5 5\nJar 0 3\n");
    // An empty jar cannot be selected.
    clickJar(2);
    EXPECT_EQ(m_pPuzzle->getSelected(), -1);
    EXPECT_TRUE(glowing().empty());
    m_env.forgetPlayed();
    clickJar(1);
    EXPECT_EQ(m_pPuzzle->getSelected(), 1);
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sfx_puzzle_piece_place" }));
    EXPECT_TRUE(isLit(1));
    EXPECT_EQ(glowing(), std::vector<int>({ 0, 2 }));
    // The selected jar itself deselects and stops the glows.
    clickJar(1);
    EXPECT_EQ(m_pPuzzle->getSelected(), -1);
    EXPECT_FALSE(isLit(1));
    EXPECT_TRUE(glowing().empty());
    EXPECT_EQ(m_pPuzzle->getGlows()[0]->m_pGlow1->getAlpha(), 0.0f);
    // So does a click off every jar.
    clickJar(0);
    EXPECT_EQ(glowing(), std::vector<int>({ 2 }));
    m_env.click(kOffsetX + 50, kOffsetY + 50);
    EXPECT_EQ(m_pPuzzle->getSelected(), -1);
    EXPECT_TRUE(glowing().empty());
}

TEST_F(SodaGallonTest, TheOpeningSelectsJarTwoAndAMeasureCountsOnlyAfterAPour)
{
    startPlaying("Jar 2 8\nJar 0 5\nJar 3 3\n");
    EXPECT_EQ(m_pPuzzle->getSelected(), 2);
    EXPECT_TRUE(isLit(2));
    EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_PLAYING) << "jar 0 holds 2 by the script";
    // The pot is beside every jar: the click deselects.
    clickPot();
    EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_PLAYING);
    EXPECT_EQ(m_pPuzzle->getSelected(), -1);
    // Any pour measures: jar 0 still holds 2.
    clickJar(2);
    clickJar(1);
    m_env.runFor(400);
    EXPECT_EQ(amounts(), std::vector<int>({ 2, 3, 0 }));
    EXPECT_EQ(m_pPuzzle->getState(), PuzzleSodaGallon::STATE_MEASURED);
    clickPot();
    EXPECT_EQ(imageOf(m_pPuzzle->getJarSprites()[0]), "c09_s02_correct_0");
}

TEST_F(SodaGallonTest, ScriptsThatCannotBePlayedFailNamingTheLine)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const std::vector<Case> cases = {
        { "Jar 8 8\nJar 0\n", "Script word 'Jar' needs at least 2 values (the line has 1) in bad.txt line 2" },
        { "Jar 8 8\nJar 6 5\nJar 0 3\n", "Jar amount 6 above its capacity 5 in bad.txt line 2" },
        { "Jar 8 100\nJar 0 5\nJar 0 3\n", "Number 100 out of range (1 to 99) in bad.txt line 1" },
        { "Jar -1 8\nJar 0 5\nJar 0 3\n", "Number -1 out of range (0 to 99) in bad.txt line 1" },
        { "Jar 8 8\nJar 0 5\n",
            "Only 2 'Jar' lines by the end of the script in bad.txt line 2, where at least 3 are needed: the opening "
            "ends by clicking the third jar for the player" },
        { "Jar 8 8\nTimeToEnd 1\n",
            "Only 1 'Jar' line by the end of the script in bad.txt line 2, where at least 3 are needed: the opening "
            "ends by clicking the third jar for the player" },
        { "TimeToEnd 1\n",
            "No 'Jar' line by the end of the script in bad.txt line 1, where at least 3 are needed: the opening ends "
            "by clicking the third jar for the player" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_env.enterError<PuzzleSodaGallon>("sodagallon", c.sScript), c.sMessage) << c.sScript;
}

} // namespace

#ifdef CASEWICK_DEMO_DATA

TEST(SodaGallonDemo, TheDemoMeasureIsPouredIntoThePotByClicksAndReportsItOnce)
{
    PuzzleEnv env;
    // Pictures drawn over the whole screen are stored trimmed with their
    // place.
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_9.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c09_s02_sodagallon.txt");
    CountingJars* pPuzzle = env.start<CountingJars>("sodagallon", pScript->asString().getBuffer());
    ASSERT_EQ(env.runUntil([&] { return pPuzzle->getState() == PuzzleSodaGallon::STATE_PLAYING; }, 3000) >= 0, true);
    // Each jar by the middle of its picture's pixels.
    auto clickJar = [&](int n) {
        Point p = pPuzzle->getJarSprites()[n]->getPhysicalBounds().getCenter();
        env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    for (std::pair<int, int> pour : { std::make_pair(0, 1), std::make_pair(1, 2) }) {
        clickJar(pour.first);
        clickJar(pour.second);
        ASSERT_EQ(pPuzzle->getState(), PuzzleSodaGallon::STATE_POURING);
        ASSERT_GE(env.runUntil([&] { return pPuzzle->getState() != PuzzleSodaGallon::STATE_POURING; }, 3000), 0);
    }
    EXPECT_EQ(amounts(pPuzzle), std::vector<int>({ 3, 2, 3 }));
    ASSERT_EQ(pPuzzle->getState(), PuzzleSodaGallon::STATE_MEASURED);
    Point pot = pPuzzle->getPot()->getBounds().getCenter();
    env.click(static_cast<int>(pot.x), static_cast<int>(pot.y));
    env.runFor(1000);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 0);
    env.click(static_cast<int>(pot.x), static_cast<int>(pot.y));
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    env.runFor(2500);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
