// Whack-a-mole headless through real frames: a seeded game thrown up to its
// goal and solved once when the shown score arrives, a score between two
// halves that the shown score reaches, negative points and the score
// pictures, a goal below 0 solved by the first step down, the kinds' shares,
// the targets' pace, overlapping targets, broken scripts and goals no hits
// could reach.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzleWhackAMole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the solve reports the puzzle posts to itself.
class CountingMoles : public PuzzleWhackAMole {
public:
    using PuzzleWhackAMole::PuzzleWhackAMole;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleWhackAMole::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

const char* const kKinds[] = { "red", "blue", "bad", "odd", "half", "duck", "bomb" };

class WhackAMoleTest : public ::testing::Test {
protected:
    WhackAMoleTest()
    {
        // Every target stands in the same 60-pixel square at the offset, so
        // targets that are up overlap.
        for (int p = 1; p <= 9; ++p)
            for (const char* pszKind : kKinds)
                for (const char* pszLook : { "_up", "_hit" })
                    m_env.addSolid("c11_s02_ball_position" + std::to_string(p) + "_" + pszKind + pszLook, 60, 60,
                        Color(200, 60, 60, 255));
        for (int r = 1; r <= 3; ++r)
            m_env.addSolid("c11_s02_ball_overlay" + std::to_string(r), 300, 40, Color(40, 120, 40, 255));
        for (int n : { 10, 2, 1, 0, -5, -3, 7, 30 })
            m_env.addSolid("c11_s02_ball_" + std::to_string(n) + "_points", 30, 20, Color(250, 250, 250, 255));
        m_env.addSolid("ball", 16, 16, Color(240, 240, 240, 255));
        m_env.addText("c11_s02_ball.anim", "load ball\nseq throw fps 10\nadd ball repeat 3\n");
        m_env.addSolid("score_1_-1", 10, 20, Color(0, 0, 0, 255));
        for (int place = 1; place <= 3; ++place)
            for (int v = 0; v <= 9; ++v)
                m_env.addSolid("score_" + std::to_string(place) + "_" + std::to_string(v), 10, 20, Color(0, 0, 0, 255));
        m_env.addSounds({ "mole", "ball", "hit", "up", "down" });
    }

    CountingMoles* start(const std::string& sBody)
    {
        m_pPuzzle = m_env.start<CountingMoles>("whackamole",
            "Offset 100 50\nScoreAssetsFormat Score_%d_%d\nSfxMole mole\nSfxBall ball\nSfxHit hit\nSfxCorrect up\n"
            "SfxWrong down\nTimeToEnd 0.5\n"
                + sBody);
        m_pPuzzle->getRandom().seed(7);
        return m_pPuzzle;
    }
    // The targets that can be hit (rising or up), by place.
    std::vector<int> hittable()
    {
        std::vector<int> places;
        for (int i = 0; i < PuzzleWhackAMole::SLOT_COUNT; ++i) {
            const Orn::SmartPtr<MoleOut>& pTarget = m_pPuzzle->getSlots()[i];
            if (pTarget && (pTarget->m_nState == MoleOut::RISING || pTarget->m_nState == MoleOut::UP))
                places.push_back(i);
        }
        return places;
    }
    // Waits for a target that can be hit and presses on it; its place.
    int throwAtNext()
    {
        EXPECT_GE(m_env.runUntil([&] { return !hittable().empty(); }, 10000), 0);
        const int nPlace = hittable().front();
        Point p = m_pPuzzle->getSlots()[nPlace]->m_pSprite->getBounds().getCenter();
        m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
        return nPlace;
    }
    int timesPlayed(const std::string& sName)
    {
        std::vector<std::string> played = m_env.played();
        return static_cast<int>(std::count(played.begin(), played.end(), sName));
    }
    std::vector<std::string> scoreImages()
    {
        std::vector<std::string> names;
        for (const Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getScoreSprites())
            names.push_back(imageOf(pSprite));
        return names;
    }

    PuzzleEnv m_env;
    CountingMoles* m_pPuzzle = nullptr;
};

TEST_F(WhackAMoleTest, ASeededGameCountsUpToTheGoalAndIsSolvedOnceWhenTheShownScoreArrives)
{
    // The solved puzzle stays two seconds before it ends, long enough to see
    // that no target comes after the solve.
    start("GoalScore 20\nMole red 10 100\nTimeToEnd 2\n");
    EXPECT_EQ(scoreImages(), std::vector<std::string>({ "score_1_0", "score_2_0", "score_3_0" }));
    // A press that hits nothing throws nothing.
    m_env.click(20, 20);
    EXPECT_EQ(timesPlayed("ball"), 0);
    throwAtNext();
    EXPECT_EQ(m_pPuzzle->getScore(), 10.0f);
    EXPECT_EQ(timesPlayed("ball"), 1);
    EXPECT_EQ(timesPlayed("hit"), 1);
    EXPECT_FALSE(m_pPuzzle->isGoalReached());
    throwAtNext();
    EXPECT_EQ(m_pPuzzle->getScore(), 20.0f);
    // The throw that reaches the goal ends the throwing at once; the solve
    // waits for the shown score, a step of 0.5 every quarter second.
    EXPECT_TRUE(m_pPuzzle->isGoalReached());
    EXPECT_LT(m_pPuzzle->getShownScore(), 10.0f);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
    ASSERT_GE(m_env.runUntil([&] { return !hittable().empty(); }, 10000), 0);
    Point p = m_pPuzzle->getSlots()[hittable().front()]->m_pSprite->getBounds().getCenter();
    m_env.forgetPlayed();
    m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(timesPlayed("ball"), 0);
    EXPECT_EQ(m_pPuzzle->getScore(), 20.0f);
    ASSERT_GE(m_env.runUntil([&] { return m_pPuzzle->isSolved(); }, 10000), 0);
    EXPECT_EQ(m_pPuzzle->getShownScore(), 20.0f);
    EXPECT_EQ(scoreImages(), std::vector<std::string>({ "score_1_0", "score_2_2", "score_3_0" }));
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    // Solved: no more targets come.
    const int nSpawned = m_pPuzzle->getSpawned();
    m_env.runFor(1000);
    ASSERT_NE(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    EXPECT_EQ(m_pPuzzle->getSpawned(), nSpawned);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    // Then it ends (and is gone), its solve reported once.
    ASSERT_GE(m_env.runUntil([&] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 5000), 0);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(WhackAMoleTest, AScoreBetweenTwoHalvesIsReachedByTheShownScoreAndTheStepsStop)
{
    start("GoalScore 50\nMole odd 1.3 100\n");
    throwAtNext();
    m_env.forgetPlayed();
    // 0.5, 1.0, then the 0.3 left: three steps, a quarter second apart.
    m_env.runFor(1000);
    EXPECT_EQ(m_pPuzzle->getShownScore(), 1.3f);
    EXPECT_EQ(timesPlayed("up"), 3);
    EXPECT_EQ(scoreImages(), std::vector<std::string>({ "score_1_0", "score_2_0", "score_3_1" }));
    m_env.forgetPlayed();
    m_env.runFor(1000);
    EXPECT_EQ(timesPlayed("up") + timesPlayed("down"), 0);
}

TEST_F(WhackAMoleTest, TheShownScoreStepsTowardTheScoreWithItsSoundsAndShowsSignAndTwoDigits)
{
    struct Case {
        const char* pszPoints;
        float fShownAfterAStep;
        const char* pszSound;
        int nSteps;
        std::vector<std::string> images;
    };
    const Case cases[] = {
        { "-5", -0.5f, "down", 10, { "score_1_-1", "score_2_0", "score_3_5" } },
        { "7.5", 0.5f, "up", 15, { "score_1_0", "score_2_0", "score_3_7" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPoints);
        // A red target, the one that counts toward the goal, comes up once
        // in a thousand draws; the seeded first one is of the kind tried.
        start(std::string("GoalScore 50\nMole bad ") + c.pszPoints + " 99.9\nMole red 2 0.1\n");
        throwAtNext();
        m_env.forgetPlayed();
        m_env.runFor(260);
        EXPECT_EQ(m_pPuzzle->getShownScore(), c.fShownAfterAStep);
        EXPECT_EQ(m_env.played(), std::vector<std::string>({ c.pszSound }));
        m_env.runFor(4000);
        EXPECT_EQ(m_pPuzzle->getShownScore(), m_pPuzzle->getScore());
        EXPECT_EQ(timesPlayed(c.pszSound), c.nSteps);
        EXPECT_EQ(scoreImages(), c.images);
        m_pPuzzle->endMode();
        m_env.runFor(20);
    }
}

TEST_F(WhackAMoleTest, KindsAreDrawnByTheirWeightsAndWeightsBelowAHundredLeaveDrawsEmpty)
{
    start("GoalScore 50\nMole red 30 30\nMole blue 1 30\nMole bad -5 20\n");
    std::vector<int> counts(4, 0);
    const int nDraws = 20000;
    for (int i = 0; i < nDraws; ++i) {
        Orn::SmartPtr<MoleOut> pTarget = m_pPuzzle->createTarget();
        int nKind = pTarget->m_pKind ? m_pPuzzle->getKinds().indexOf(pTarget->m_pKind) : 3;
        ++counts[static_cast<size_t>(nKind)];
    }
    const double aShares[] = { 0.3, 0.3, 0.2, 0.2 };
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(counts[k] / static_cast<double>(nDraws), aShares[k], 0.015) << "kind " << k;
}

TEST_F(WhackAMoleTest, TargetsRiseStayAndDropAndComeFasterAndFaster)
{
    start("GoalScore 50\nMole red 2 100\n");
    // The first comes on the first frame, 135 pixels low, and rises at 200
    // pixels a second.
    m_env.runFor(20);
    ASSERT_EQ(m_pPuzzle->getSpawned(), 1);
    ASSERT_EQ(hittable().size(), 1u);
    Orn::SmartPtr<MoleOut> pFirst = m_pPuzzle->getSlots()[hittable().front()];
    EXPECT_EQ(pFirst->m_nState, MoleOut::RISING);
    EXPECT_EQ(pFirst->m_pSprite->getZOrder(), 11 + 2 * (pFirst->m_nPosition / 3));
    m_env.runFor(700);
    EXPECT_EQ(pFirst->m_nState, MoleOut::UP);
    EXPECT_EQ(pFirst->m_pSprite->getPosition(), Point(100, 50));
    m_env.runFor(1000);
    EXPECT_EQ(pFirst->m_nState, MoleOut::DROPPING);
    // Down again, its place is free and its sprite gone from the screen.
    m_env.runFor(700);
    EXPECT_FALSE(m_pPuzzle->getSlots()[pFirst->m_nPosition]);
    EXPECT_FALSE(m_pPuzzle->getSprites().contains(pFirst->m_pSprite));
    EXPECT_EQ(m_pPuzzle->getSpawned(), 1);
    // The next after 3 s, then after 3 / sqrt(2) s.
    const int nSecond = m_env.runUntil([&] { return m_pPuzzle->getSpawned() == 2; }, 2000);
    EXPECT_NEAR(nSecond + 2420, 3000, 50);
    const int nThird = m_env.runUntil([&] { return m_pPuzzle->getSpawned() == 3; }, 3000);
    EXPECT_NEAR(nThird, 2121, 50);
}

TEST_F(WhackAMoleTest, WhereTwoTargetsOverlapThePressHitsTheOneInTheHigherPlace)
{
    start("GoalScore 50\nMole red 2 100\n");
    // Targets come faster and faster: one rises over another still up.
    Point p;
    auto overlap = [&] {
        const std::vector<int> places = hittable();
        if (places.size() < 2)
            return false;
        p = m_pPuzzle->getSlots()[places.back()]->m_pSprite->getBounds().getCenter();
        return m_pPuzzle->getSlots()[places.front()]->m_pSprite->hitTestDataRect(p);
    };
    ASSERT_GE(m_env.runUntil(overlap, 30000), 0);
    const std::vector<int> places = hittable();
    Orn::SmartPtr<MoleOut> pLow = m_pPuzzle->getSlots()[places.front()];
    Orn::SmartPtr<MoleOut> pHigh = m_pPuzzle->getSlots()[places.back()];
    m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(pHigh->m_nState, MoleOut::HIT);
    EXPECT_EQ(imageOf(pHigh->m_pSprite), "c11_s02_ball_position" + std::to_string(pHigh->m_nPosition + 1) + "_red_hit");
    EXPECT_NE(pLow->m_nState, MoleOut::HIT);
}

TEST_F(WhackAMoleTest, ScriptsThatCannotBePlayedFailNamingTheLine)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const std::vector<Case> cases = {
        { "ScoreAssetsFormat score_%d_%d\nMole red 2\n",
            "Script word 'Mole' needs at least 3 values (the line has 2) in bad.txt line 2" },
        { "ScoreAssetsFormat score_%d_%d\nGoalScore\n",
            "Script word 'GoalScore' needs at least 1 value (the line has 0) in bad.txt line 2" },
        { "ScoreAssetsFormat score_%d_%d\nMole red 200 10\n", "Number 200 out of range (-99 to 99) in bad.txt line 2" },
        // Every picture the score, a kind's targets and its points may show
        // is looked up as the line naming it is read.
        { "ScoreAssetsFormat s_%d_%d\n", "Picture 's_1_-1' cannot be loaded in bad.txt line 1" },
        { "ScoreAssetsFormat score_%d_%d\nMole green 2 50\n",
            "Picture 'c11_s02_ball_position1_green_up' cannot be loaded in bad.txt line 2" },
        { "Mole red 3 50\n", "Picture 'c11_s02_ball_3_points' cannot be loaded in bad.txt line 1" },
        { "ScoreAssetsFormat s_%s_%d\n",
            "ScoreAssetsFormat 's_%s_%d' must hold two whole-number conversions (%d) in bad.txt line 1" },
        { "ScoreAssetsFormat s_%d\n",
            "ScoreAssetsFormat 's_%d' must hold two whole-number conversions (%d) in bad.txt line 1" },
        { "ScoreAssetsFormat s_%d_%d_%n\n",
            "ScoreAssetsFormat 's_%d_%d_%n' must hold two whole-number conversions (%d) in bad.txt line 1" },
        { "GoalScore 5\n",
            "No 'ScoreAssetsFormat' line by the end of the script in bad.txt line 1: the score has no pictures to "
            "show" },
        // No kind that could ever come up: the spawner would wait for ever.
        { "ScoreAssetsFormat score_%d_%d\nGoalScore 5\n",
            "No 'Mole' line with a weight above 0 by the end of the script in bad.txt line 2: no target could ever "
            "come up" },
        { "ScoreAssetsFormat score_%d_%d\nMole red 2 0\nMole blue 1 0\nGoalScore 5\n",
            "No 'Mole' line with a weight above 0 by the end of the script in bad.txt line 4: no target could ever "
            "come up" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_env.enterError<PuzzleWhackAMole>("whackamole", c.sScript), c.sMessage) << c.sScript;
}

TEST_F(WhackAMoleTest, AGoalIsRefusedOnlyWhenNoHitsCouldBringTheShownScoreToIt)
{
    // The shown score steps at most half a point from 0 toward the score,
    // and each step tests the goal: a first hit below 0 shows the higher of
    // its points and -0.5, and every later step less; points above 0 add
    // up to any goal; hits of 0 never move it.
    struct Case {
        const char* pszKinds;
        const char* pszGoal;
        bool bLoads;
    };
    const Case cases[] = {
        { "Mole bomb -3 100\n", "-2", true },
        { "Mole bomb -3 100\n", "-0.5", true },
        { "Mole bomb -3 100\n", "-3", true },
        { "Mole bomb -3 100\n", "-7", true },
        { "Mole bomb -3 100\n", "-0.4", false },
        { "Mole bomb -3 100\n", "0", false },
        { "Mole bomb -3 100\n", "5", false },
        { "Mole odd -0.25 100\n", "-0.25", true },
        { "Mole odd -0.25 100\n", "-0.2", false },
        // The kind closest to 0 below it decides among those below 0.
        { "Mole bomb -3 50\nMole odd -0.25 50\n", "-0.25", true },
        { "Mole bomb -3 50\nMole odd -0.25 50\n", "-0.2", false },
        // A kind above 0 reaches goals above, at and below 0.
        { "Mole bomb -3 50\nMole red 2 50\n", "99", true },
        { "Mole red 2 100\n", "-5", true },
        { "Mole blue 0 50\nMole red 2 50\n", "0", true },
        { "Mole blue 0 100\n", "0", false },
        { "Mole blue 0 50\nMole bomb -3 50\n", "-1", true },
        // Only kinds that can come up count: none after weights that fill
        // the draws.
        { "Mole bomb -3 100\nMole red 2 30\n", "5", false },
        { "Mole bomb -3 99\nMole red 2 30\n", "5", true },
        { "Mole red 2 100\nMole bomb -3 30\n", "-0.5", true },
        { "Mole blue 0 100\nMole bomb -3 30\n", "-0.5", false },
    };
    for (const Case& c : cases) {
        const std::string sScript =
            std::string("ScoreAssetsFormat score_%d_%d\nGoalScore ") + c.pszGoal + "\n" + c.pszKinds;
        const std::string sMessage = m_env.enterError<PuzzleWhackAMole>("whackamole", sScript);
        const std::string sLastLine = std::to_string(std::count(sScript.begin(), sScript.end(), '\n'));
        if (c.bLoads)
            EXPECT_EQ(sMessage, "") << sScript;
        else
            EXPECT_EQ(sMessage,
                std::string("No 'Mole' kind that can come up brings the shown score from 0 to the goal ") + c.pszGoal
                    + " by the end of the script in bad.txt line " + sLastLine + ": no throws could ever solve it")
                << sScript;
    }
}

TEST_F(WhackAMoleTest, AGoalBelowZeroIsSolvedByTheFirstStepOfAHitBelowIt)
{
    // A duck comes up once in a thousand draws; the seeded first target is
    // a bomb.
    start("GoalScore -2\nMole duck 1 0.1\nMole bomb -3 100\n");
    const int nPlace = throwAtNext();
    EXPECT_EQ(std::string(m_pPuzzle->getSlots()[nPlace]->m_pKind->m_sName.getBuffer()), "bomb");
    EXPECT_EQ(m_pPuzzle->getScore(), -3.0f);
    EXPECT_FALSE(m_pPuzzle->isGoalReached()) << "the score passed the goal downward";
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
    // The first step shows -0.5, at or above the goal: solved, once.
    ASSERT_GE(m_env.runUntil([&] { return m_pPuzzle->isSolved(); }, 1000), 0);
    EXPECT_EQ(m_pPuzzle->getShownScore(), -0.5f);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    ASSERT_GE(m_env.runUntil([&] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 5000), 0);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

} // namespace

#ifdef CASEWICK_DEMO_DATA

TEST(WhackAMoleDemo, TheDemoGalleryIsPlayedToItsGoalByThrowsAndReportsItOnce)
{
    PuzzleEnv env;
    // Pictures drawn over the whole screen are stored trimmed with their
    // place.
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_11.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c11_s02_whackamole.txt");
    CountingMoles* pPuzzle = env.start<CountingMoles>("whackamole", pScript->asString().getBuffer());
    pPuzzle->getRandom().seed(11);
    // Throws at every duck and star that comes up, never at a bomb.
    auto nextGood = [&]() -> Orn::SmartPtr<MoleOut> {
        for (const Orn::SmartPtr<MoleOut>& pTarget : pPuzzle->getSlots())
            if (pTarget && pTarget->m_nState <= MoleOut::UP && pTarget->m_pKind->m_fPoints > 0.0f)
                return pTarget;
        return Orn::SmartPtr<MoleOut>();
    };
    int nThrows = 0;
    while (!pPuzzle->isGoalReached() && nThrows < 20) {
        ASSERT_GE(env.runUntil([&] { return nextGood(); }, 20000), 0);
        // Where its pixels stand now (it may still be rising).
        Point p = nextGood()->m_pSprite->getPhysicalBounds().getCenter();
        env.click(static_cast<int>(p.x), static_cast<int>(p.y));
        ++nThrows;
    }
    EXPECT_GE(pPuzzle->getScore(), 20.0f);
    ASSERT_GE(env.runUntil([&] { return pPuzzle->isSolved(); }, 30000), 0);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    env.runFor(2500);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
