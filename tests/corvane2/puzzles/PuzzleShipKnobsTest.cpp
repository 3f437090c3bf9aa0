// The ship knobs headless through real frames: the layout, two knob clicks
// that solve it once, ships that start up, clicks that are ignored, the
// highlights of satisfied knobs, the missing solve-later button, and the
// scripts it refuses.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleShipKnobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the solve reports the puzzle posts to itself.
class CountingKnobs : public PuzzleShipKnobs {
public:
    using PuzzleShipKnobs::PuzzleShipKnobs;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleShipKnobs::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

// Sixteen ships, red, those listed starting up; then the requirements.
std::string ships(const std::vector<int>& up = {})
{
    std::string s;
    for (int i = 0; i < 16; ++i)
        s += std::string("Ship c05_s02_ships_") + (i % 2 ? "green" : "red")
            + (std::find(up.begin(), up.end(), i) != up.end() ? " up\n" : "\n");
    return s;
}
std::string requirements(const std::vector<int>& r)
{
    std::string s;
    for (int n : r)
        s += "KnobRequirement " + std::to_string(n) + "\n";
    return s;
}
const std::vector<int> kKnobsDoneWhen = { 3, 1, 1, 1, 3, 1, 1, 1 };

class ShipKnobsTest : public ::testing::Test {
protected:
    ShipKnobsTest()
    {
        m_env.addSolid("ships_bg", 640, 560, Color(30, 60, 110, 255), false);
        m_env.addSolid("c05_s02_ships_red", 60, 40, Color(200, 40, 40, 255));
        m_env.addSolid("c05_s02_ships_green", 60, 40, Color(40, 160, 60, 255));
        m_env.addSolid("c05_s02_ships_knob", 40, 40, Color(180, 150, 60, 255));
        for (int k = 1; k <= 8; ++k)
            m_env.addSolid("c05_s02_ships_gouge_highlight" + std::to_string(k), 640, 560, Color(255, 255, 200, 255));
        m_env.addSounds({ "knob_click", "ships_move" });
    }

    CountingKnobs* start(const std::string& sBody)
    {
        m_pPuzzle = m_env.start<CountingKnobs>("shipknobs",
            "Offset 20 10\nBackground ships_bg\nSfxSelect Knob_Click\nSfxShip ships_move\nTimeToEnd 0.5\n" + sBody);
        return m_pPuzzle;
    }
    void clickKnob(int nKnob)
    {
        Point p = m_pPuzzle->knobPoint(nKnob);
        m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The ships that are up, by index.
    std::vector<int> upShips()
    {
        std::vector<int> up;
        for (int i = 0; i < PuzzleShipKnobs::SHIP_COUNT; ++i)
            if (!m_pPuzzle->getShips()[i]->m_bDown)
                up.push_back(i);
        return up;
    }
    // Every ship stands where its state says.
    void expectShipsInPlace()
    {
        for (int i = 0; i < PuzzleShipKnobs::SHIP_COUNT; ++i) {
            Point at = m_pPuzzle->shipBasePoint(i);
            if (!m_pPuzzle->getShips()[i]->m_bDown)
                at.y -= PuzzleShipKnobs::SHIP_RISE;
            EXPECT_EQ(m_pPuzzle->getShips()[i]->m_pSprite->getPosition(), at) << "ship " << i;
        }
    }
    std::vector<float> highlightAlphas()
    {
        std::vector<float> alphas;
        for (const Orn::SmartPtr<Sprite>& pHighlight : m_pPuzzle->getHighlights())
            alphas.push_back(pHighlight->getAlpha());
        return alphas;
    }

    PuzzleEnv m_env;
    CountingKnobs* m_pPuzzle = nullptr;
};

TEST_F(ShipKnobsTest, ShipsKnobsAndHighlightsStandInTheirPlaces)
{
    start(ships({ 5 }) + requirements(kKnobsDoneWhen));
    EXPECT_EQ(m_pPuzzle->shipBasePoint(0), Point(140, 154));
    EXPECT_EQ(m_pPuzzle->shipBasePoint(15), Point(140 + 3 * 107, 154 + 3 * 99));
    EXPECT_EQ(m_pPuzzle->knobPoint(3), Point(20 + 127 + 309, 510));
    EXPECT_EQ(m_pPuzzle->knobPoint(6), Point(538, 10 + 117 + 202));
    // A ship written with a third token starts 39 pixels up.
    EXPECT_EQ(upShips(), std::vector<int>({ 5 }));
    expectShipsInPlace();
    EXPECT_EQ(m_pPuzzle->getShips()[0]->m_pSprite->getZOrder(), 11);
    EXPECT_EQ(m_env.app()->getImage("c05_s02_ships_red")->getHotSpot(), Point(30, 20));
    EXPECT_EQ(m_env.app()->getImage("c05_s02_ships_knob")->getHotSpot(), Point(20, 20));
    EXPECT_EQ(m_pPuzzle->getKnobs()[6]->getPosition(), m_pPuzzle->knobPoint(6));
    EXPECT_EQ(imageOf(m_pPuzzle->getHighlights()[6]), "c05_s02_ships_gouge_highlight7");
    EXPECT_EQ(positionOf(m_pPuzzle->getHighlights()[6]), "20,10");
    EXPECT_EQ(positionOf(m_pPuzzle->getBackground()), "20,10");
    // The highlights flash once, one after another, 0.4 s apart.
    EXPECT_EQ(highlightAlphas(), std::vector<float>(8, 0.0f));
    m_env.runFor(300);
    std::vector<float> alphas = highlightAlphas();
    EXPECT_GT(alphas[0], 0.0f);
    EXPECT_EQ(alphas[1], 0.0f);
    m_env.runFor(400);
    alphas = highlightAlphas();
    EXPECT_GT(alphas[1], 0.0f);
    EXPECT_EQ(alphas[2], 0.0f);
    m_env.runFor(3500);
    EXPECT_EQ(highlightAlphas(), std::vector<float>(8, 0.0f));
    // The win delay waits for the last moves; no solve-later button.
    EXPECT_EQ(m_env.m_pCustomizer->getSolveLaterButton(), Orn::SmartPtr<Button>());
}

TEST_F(ShipKnobsTest, KnobZeroThenKnobFourSolveItOnceBeforeTheShipsHaveMoved)
{
    start(ships() + requirements(kKnobsDoneWhen));
    m_env.forgetPlayed();
    clickKnob(0);
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "knob_click", "ships_move" }));
    EXPECT_EQ(upShips(), std::vector<int>({ 0, 4, 8, 12 }));
    EXPECT_TRUE(m_pPuzzle->isBusy());
    m_env.runFor(520);
    EXPECT_FALSE(m_pPuzzle->isBusy());
    expectShipsInPlace();
    EXPECT_FALSE(m_pPuzzle->isComplete());
    clickKnob(4);
    EXPECT_EQ(upShips(), std::vector<int>({ 1, 2, 3, 4, 8, 12 }));
    EXPECT_TRUE(m_pPuzzle->isComplete());
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    // The ships still move.
    EXPECT_NE(m_pPuzzle->getShips()[1]->m_pSprite->getPosition().y, m_pPuzzle->shipBasePoint(1).y - 39);
    m_env.runFor(520);
    expectShipsInPlace();
    EXPECT_EQ(m_pPuzzle->getHighlights()[0]->getAlpha(), 1.0f);
    // Finished: releases are ignored; then it leaves after 0.5 + 0.5 s.
    clickKnob(1);
    EXPECT_EQ(upShips(), std::vector<int>({ 1, 2, 3, 4, 8, 12 }));
    m_env.runFor(600);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
}

TEST_F(ShipKnobsTest, EachShipFollowsTheParityOfTheClicksOnItsTwoKnobs)
{
    start(ships() + requirements(kKnobsDoneWhen));
    for (int nKnob : { 5, 1, 5, 7 }) {
        clickKnob(nKnob);
        m_env.runFor(520);
    }
    // Knob 5 twice restores its row; knob 1's column and knob 7's row stay.
    EXPECT_EQ(upShips(), std::vector<int>({ 1, 5, 9, 12, 14, 15 }));
    expectShipsInPlace();
}

TEST_F(ShipKnobsTest, ClicksWhileAKnobTurnsOrBesideTheKnobsDoNothing)
{
    start(ships() + requirements(kKnobsDoneWhen));
    clickKnob(2);
    m_env.runFor(300);
    m_env.forgetPlayed();
    clickKnob(3);
    EXPECT_EQ(upShips(), std::vector<int>({ 2, 6, 10, 14 })) << "within 0.5 s of the last accepted click";
    EXPECT_TRUE(m_env.played().empty());
    m_env.runFor(300);
    m_env.click(300, 300);
    EXPECT_TRUE(m_env.played().empty());
    EXPECT_FALSE(m_pPuzzle->isBusy());
}

TEST_F(ShipKnobsTest, HighlightsShowTheSatisfiedKnobsAndFollowCrossingClicks)
{
    // All down: knobs needing 0 are satisfied from the start, but only a
    // click looks at the highlights.
    start(ships() + requirements({ 1, 1, 0, 0, 1, 0, 0, 0 }));
    EXPECT_TRUE(m_pPuzzle->isKnobSatisfied(2));
    EXPECT_FALSE(m_pPuzzle->isKnobSatisfied(1));
    m_env.runFor(4000);
    clickKnob(1);
    m_env.runFor(520);
    // Knob 1 now sees 4 up; each row knob sees 1: knob 4 satisfied, 5 to 7 not.
    EXPECT_EQ(highlightAlphas(), std::vector<float>({ 0, 0, 0, 0, 1, 0, 0, 0 }));
    clickKnob(4);
    m_env.runFor(520);
    // Row 0 flips: column 0 gets its one up ship, row 0 has three.
    EXPECT_EQ(upShips(), std::vector<int>({ 0, 2, 3, 5, 9, 13 }));
    EXPECT_EQ(highlightAlphas(), std::vector<float>({ 1, 0, 0, 0, 0, 0, 0, 0 }));
}

TEST_F(ShipKnobsTest, TheOpeningFlashDoesNotPutOutAKnobSatisfiedMeanwhile)
{
    start(ships() + requirements({ 1, 1, 0, 0, 1, 0, 0, 0 }));
    // Knob 4's flash is due 1.6 s after the opening; the click satisfies
    // it at once.
    clickKnob(1);
    m_env.runFor(4000);
    EXPECT_EQ(m_pPuzzle->getHighlights()[4]->getAlpha(), 1.0f);
}

TEST_F(ShipKnobsTest, ScriptsThatCannotBePlayedFailOnEntry)
{
    struct Case {
        std::string sScript;
        const char* pszMessage;
    };
    const Case aCases[] = {
        { ships() + "KnobRequirement\n",
            "Script word 'KnobRequirement' needs at least 1 value (the line has 0) in bad.txt line 17" },
        { "Background ships_bg 10\n", "List index out of range : 3 (have 3) in bad.txt line 1" },
        { ships() + "KnobRequirement 5\n", "Number 5 out of range (0 to 4) in bad.txt line 17" },
        { ships() + requirements({ 1, 1, 1 }),
            "Only 3 'KnobRequirement' lines by the end of the script in bad.txt line 19, where at least 8 are needed: "
            "every knob reads one" },
        { "Ship c05_s02_ships_red\n" + requirements(kKnobsDoneWhen),
            "Only 1 'Ship' line by the end of the script in bad.txt line 9, where at least 16 are needed: every place "
            "of the grid holds a ship" },
        // One line too many fails at that line.
        { ships() + "Ship c05_s02_ships_red\n" + requirements(kKnobsDoneWhen),
            "A Ship line after the grid's 16 ships in bad.txt line 17" },
        { ships() + requirements(kKnobsDoneWhen) + "KnobRequirement 1\n",
            "A KnobRequirement line after the 8 knobs' requirements in bad.txt line 25" },
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleShipKnobs>("shipknobs", c.sScript), c.pszMessage) << c.sScript;
}

TEST_F(ShipKnobsTest, ABackgroundTakesItsPlaceAndItsOwnZOrderOrTheNextBackgroundOne)
{
    start("Background ships_bg 5 6 40\nBackground ships_bg 7 8\n" + ships() + requirements(kKnobsDoneWhen));
    const Orn::List<Orn::SmartPtr<Sprite>>& lBackgrounds = m_pPuzzle->getBackgrounds();
    ASSERT_EQ(lBackgrounds.size(), 3);
    EXPECT_EQ(lBackgrounds[0]->getZOrder(), 1);
    EXPECT_EQ(positionOf(lBackgrounds[1]), "25,16");
    EXPECT_EQ(lBackgrounds[1]->getZOrder(), 40);
    EXPECT_EQ(positionOf(lBackgrounds[2]), "27,18");
    EXPECT_EQ(lBackgrounds[2]->getZOrder(), 2);
    EXPECT_EQ(m_pPuzzle->getBackground(), lBackgrounds[0]);
}

} // namespace

#ifdef CASEWICK_DEMO_DATA

TEST(ShipKnobsDemo, TheDemoHarbourIsMetByThreeKnobsAndReportsItOnce)
{
    PuzzleEnv env;
    // Pictures drawn over the whole screen are stored trimmed with their
    // place.
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_5.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c05_s02_shipknobs.txt");
    CountingKnobs* pPuzzle = env.start<CountingKnobs>("shipknobs", pScript->asString().getBuffer());
    // The board's picture covers the screen from its corner.
    EXPECT_EQ(positionOf(pPuzzle->getBackground()), "0,0");
    for (int nKnob : { 0, 2, 5 }) {
        EXPECT_FALSE(pPuzzle->isComplete());
        Point p = pPuzzle->knobPoint(nKnob);
        env.click(static_cast<int>(p.x), static_cast<int>(p.y));
        env.runFor(600);
    }
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    env.runFor(3500);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
