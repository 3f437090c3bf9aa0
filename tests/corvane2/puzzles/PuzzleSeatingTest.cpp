// The seating plan headless through real frames: the pile, the plan solved
// by drags with one solve, the seat a card covers most, swaps and seats
// given up, the left button only, a plan the rules refuse until one wife
// moves, input after the end, the rules checked against every plan, and a
// script without a background.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleSeating.h"
#include "hoframework/scenes/core/SpriteDragger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the solve reports; lets the test seat guests directly.
class TestSeating : public PuzzleSeating {
public:
    using PuzzleSeating::m_lSeats;
    using PuzzleSeating::PuzzleSeating;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleSeating::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

// The guests by their index in the guest table.
enum { CAPTAIN, MR_C, MR_R, MRS_C, MRS_R, RUGGLES };
const char* const kNames[] = { "captain", "mr_collinsworth", "mr_rutledge", "mrs_collinsworth", "mrs_rutledge",
    "ruggles" };

class SeatingTest : public ::testing::Test {
protected:
    SeatingTest()
    {
        m_env.addSolid("seating_bg", 800, 600, Color(60, 40, 30, 255), false);
        for (const char* pszName : kNames)
            m_env.addSolid(std::string("c04_s01_seating_") + pszName, 120, 66, Color(240, 230, 200, 255));
        m_env.addSounds({ "sfx_puzzle_piece_pickup", "sfx_puzzle_piece_place" });
    }

    TestSeating* start(const char* pszTimeToEnd = "0.5")
    {
        m_pPuzzle =
            m_env.start<TestSeating>("seating", std::string("Background seating_bg\nTimeToEnd ") + pszTimeToEnd + "\n");
        return m_pPuzzle;
    }
    Orn::SmartPtr<Sprite> card(int nGuest) { return m_pPuzzle->getGuests()[nGuest]->getCard(); }
    Point centreOf(int nGuest) { return card(nGuest)->getBounds().getCenter(); }
    Point seatCentre(int nSeat) { return m_pPuzzle->getSeatRects()[nSeat].getCenter(); }
    // Drags the guest's card by its centre so that its centre lands there.
    void dragTo(int nGuest, Point to) { m_env.drag({ centreOf(nGuest), to }); }
    void seat(int nGuest, int nSeat) { dragTo(nGuest, seatCentre(nSeat)); }
    // The seats' occupants as guest indices, -1 for a free seat.
    std::vector<int> seats()
    {
        std::vector<int> occupants;
        for (const Orn::SmartPtr<Person>& pGuest : m_pPuzzle->getSeats())
            occupants.push_back(pGuest ? m_pPuzzle->getGuests().indexOf(pGuest) : -1);
        return occupants;
    }

    PuzzleEnv m_env;
    TestSeating* m_pPuzzle = nullptr;
};

TEST_F(SeatingTest, TheCardsStartOnThePileWithEverySeatFree)
{
    start();
    for (int i = 0; i < PuzzleSeating::SEAT_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(imageOf(card(i)), std::string("c04_s01_seating_") + kNames[i]);
        EXPECT_EQ(card(i)->getPosition(),
            Point(static_cast<float>(180 - 7 * (i % 2)), static_cast<float>(452 - 17 * i)));
        EXPECT_EQ(card(i)->getZOrder(), 3 + i);
    }
    EXPECT_EQ(seats(), std::vector<int>(6, -1));
    EXPECT_EQ(m_pPuzzle->getDragger()->getDragArea(), Rect(0, 0, 800, 600));
    EXPECT_EQ(m_pPuzzle->getSeatRects()[2], Rect(651, 362, 775, 431));
}

TEST_F(SeatingTest, ThePlanSeatedByDragsSolvesThePuzzleOnce)
{
    start();
    // From the top of the pile down, so each card is free to take.
    const int aSeatOf[] = { 0, 5, 2, 1, 4, 3 };
    for (int nGuest : { RUGGLES, MRS_R, MRS_C, MR_R, MR_C, CAPTAIN }) {
        m_env.forgetPlayed();
        seat(nGuest, aSeatOf[nGuest]);
        EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sfx_puzzle_piece_pickup", "sfx_puzzle_piece_place" }));
        Rect seatRect = m_pPuzzle->getSeatRects()[aSeatOf[nGuest]];
        EXPECT_EQ(card(nGuest)->getPosition(), Point(seatRect.getCenterX() - 60, seatRect.getCenterY() - 33));
    }
    EXPECT_EQ(seats(), std::vector<int>({ CAPTAIN, MRS_C, MR_R, RUGGLES, MRS_R, MR_C }));
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(SeatingTest, ACardGoesToTheSeatItCoversMostTheEarlierOnATie)
{
    start();
    // Seats 0 and 1 lie 6 pixels apart: a card centred in the gap covers
    // 57 columns of each.
    dragTo(RUGGLES, Point(521, 290));
    EXPECT_EQ(seats(), std::vector<int>({ RUGGLES, -1, -1, -1, -1, -1 }));
    dragTo(MRS_R, Point(560, 290));
    EXPECT_EQ(seats(), std::vector<int>({ RUGGLES, MRS_R, -1, -1, -1, -1 }));
    // Over no seat: it stays where it was let go, seatless.
    m_env.forgetPlayed();
    dragTo(MRS_C, Point(600, 150));
    EXPECT_EQ(card(MRS_C)->getBounds().getCenter(), Point(600, 150));
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sfx_puzzle_piece_pickup" }));
    // Taking a seated card up frees its seat.
    dragTo(RUGGLES, Point(600, 200));
    EXPECT_EQ(seats(), std::vector<int>({ -1, MRS_R, -1, -1, -1, -1 }));
}

TEST_F(SeatingTest, ADropOnATakenSeatSwapsOrSendsTheGuestWhereTheDragBegan)
{
    start();
    seat(RUGGLES, 2);
    seat(MRS_R, 4);
    // From seat 2 onto seat 4: the guest there takes seat 2, its card
    // where the dropped card was picked up.
    Point from2 = card(RUGGLES)->getPosition();
    seat(RUGGLES, 4);
    EXPECT_EQ(seats(), std::vector<int>({ -1, -1, MRS_R, -1, RUGGLES, -1 }));
    EXPECT_EQ(card(MRS_R)->getPosition(), from2);
    // From the pile onto a taken seat: the guest there goes to the pile
    // place and has no seat.
    Point pile = card(MRS_C)->getPosition();
    seat(MRS_C, 4);
    EXPECT_EQ(seats(), std::vector<int>({ -1, -1, MRS_R, -1, MRS_C, -1 }));
    EXPECT_EQ(card(RUGGLES)->getPosition(), pile);
}

TEST_F(SeatingTest, TheRightButtonPicksNothingUp)
{
    start();
    Point p = centreOf(RUGGLES);
    Point before = card(RUGGLES)->getPosition();
    m_env.press(static_cast<int>(p.x), static_cast<int>(p.y), 4);
    m_env.move(500, 290);
    m_env.release(500, 290, 4);
    EXPECT_EQ(card(RUGGLES)->getPosition(), before);
    EXPECT_TRUE(m_env.played().empty());
}

TEST_F(SeatingTest, WivesFaceToFaceAreRefusedUntilOneMoves)
{
    start();
    const int aSeatOf[] = { 0, 5, 2, 1, 3, 4 };
    for (int nGuest : { RUGGLES, MRS_R, MRS_C, MR_R, MR_C, CAPTAIN })
        seat(nGuest, aSeatOf[nGuest]);
    EXPECT_EQ(seats(), std::vector<int>({ CAPTAIN, MRS_C, MR_R, MRS_R, RUGGLES, MR_C }));
    EXPECT_FALSE(m_pPuzzle->isSolved());
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
    // Mrs Rutledge from seat 3 to seat 4: Ruggles takes seat 3.
    seat(MRS_R, 4);
    EXPECT_EQ(seats(), std::vector<int>({ CAPTAIN, MRS_C, MR_R, RUGGLES, MRS_R, MR_C }));
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
}

TEST_F(SeatingTest, AfterTheEndPresentationTheCardsStayPut)
{
    start("10");
    m_env.m_pCustomizer->m_bHoldPresentation = true;
    m_pPuzzle->onCallback(PuzzleMode::CB_SOLVED, nullptr);
    m_env.m_pCustomizer->finishPresentation();
    ASSERT_TRUE(m_pPuzzle->isFinished());
    Point before = card(RUGGLES)->getPosition();
    seat(RUGGLES, 0);
    EXPECT_EQ(card(RUGGLES)->getPosition(), before);
    EXPECT_TRUE(m_env.played().empty());
}

TEST_F(SeatingTest, TheRulesAdmitExactlyEightPlans)
{
    start();
    std::vector<int> plan = { 0, 1, 2, 3, 4, 5 };
    std::vector<std::vector<int>> solved;
    do {
        for (int i = 0; i < PuzzleSeating::SEAT_COUNT; ++i)
            m_pPuzzle->m_lSeats[i] = m_pPuzzle->getGuests()[plan[static_cast<size_t>(i)]];
        if (m_pPuzzle->isSolved())
            solved.push_back(plan);
    } while (std::next_permutation(plan.begin(), plan.end()));
    const std::vector<std::vector<int>> expected = {
        { CAPTAIN, MRS_C, MR_R, RUGGLES, MRS_R, MR_C },
        { CAPTAIN, MRS_R, MR_C, RUGGLES, MRS_C, MR_R },
        { MRS_C, CAPTAIN, MR_C, MRS_R, RUGGLES, MR_R },
        { MRS_C, RUGGLES, MR_C, MRS_R, CAPTAIN, MR_R },
        { MRS_R, CAPTAIN, MR_R, MRS_C, RUGGLES, MR_C },
        { MRS_R, RUGGLES, MR_R, MRS_C, CAPTAIN, MR_C },
        { RUGGLES, MRS_C, MR_R, CAPTAIN, MRS_R, MR_C },
        { RUGGLES, MRS_R, MR_C, CAPTAIN, MRS_C, MR_R },
    };
    EXPECT_EQ(solved, expected);
    // A free seat is never solved.
    m_pPuzzle->m_lSeats[3] = Orn::SmartPtr<Person>();
    EXPECT_FALSE(m_pPuzzle->isSolved());
}

TEST_F(SeatingTest, AScriptWithoutABackgroundFailsNamingItsEnd)
{
    EXPECT_EQ(m_env.enterError<PuzzleSeating>("seating", "TimeToEnd 1\nOffset 0 0\n"),
        "No 'Background' line by the end of the script in bad.txt line 2: the cards would have nothing to bound "
        "their drags");
}

} // namespace

#ifdef CASEWICK_DEMO_DATA

TEST(SeatingDemo, TheDemoTableIsSeatedByDragsAndReportsItOnce)
{
    PuzzleEnv env;
    // Pictures drawn over the whole screen are stored trimmed with their
    // place.
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_4.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c04_s01_seating.txt");
    TestSeating* pPuzzle = env.start<TestSeating>("seating", pScript->asString().getBuffer());
    // The plan of the puzzle's own example, from the top of the pile down.
    const int aSeatOf[] = { 0, 5, 2, 1, 4, 3 };
    for (int nGuest : { RUGGLES, MRS_R, MRS_C, MR_R, MR_C, CAPTAIN }) {
        Point from = pPuzzle->getGuests()[nGuest]->getCard()->getBounds().getCenter();
        env.drag({ from, pPuzzle->getSeatRects()[aSeatOf[nGuest]].getCenter() });
        EXPECT_EQ(pPuzzle->getSeats()[aSeatOf[nGuest]], pPuzzle->getGuests()[nGuest]);
    }
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    env.runFor(2500);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
