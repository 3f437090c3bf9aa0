// The bonus puzzle over the demo data's pictures and its sample script
// "bonusgame.txt": drops timed along pipes and through valves, dead ends,
// the trolley dragged and snapped, tube states, explosions (a deal in the
// middle of one included), trays dealt and scored through a scripted run,
// the clock, the results, and the script's errors.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/bonus/BMArc.h"
#include "corvane2/bonus/BMNode.h"
#include "corvane2/bonus/BMTrolley.h"
#include "corvane2/bonus/BonusMinigame.h"
#include "orn2/TextUtils.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef CASEWICK_DEMO_DATA
namespace {

// One valve (the demo's first picture, centred at (340, 240)) fed by a red
// source through a pipe of 250 pixels; its left exit runs to an outlet at
// x 100 and its right exit to one at x 700, each 300 pixels long.
const char* const kValveScript = "Source s red\nFourWay v final_puzzle_fourway_1\nSink a 100\nSink b 700\n"
                                 "Path s down v up\nPoint 340 -10\nPoint 340 240\n"
                                 "Path v left a up\nPoint 340 240\nPoint 40 240\n"
                                 "Path v right b up\nPoint 340 240\nPoint 640 240\n"
                                 "SnapPosition 200\nSnapPosition 600\n"
                                 "TrolleyTube 0\nTrolleyTube -60\nTrolleyTube 60\nTrolleyTube -120\nTrolleyTube 120\n";

std::string withTubes(const std::string& sLines)
{
    return sLines + "TrolleyTube 0\nTrolleyTube -60\nTrolleyTube 60\nTrolleyTube -120\nTrolleyTube 120\n";
}

class Bonus : public ::testing::Test {
protected:
    Bonus()
    {
        m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        m_env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/finalpuzzle.dat");
        m_env.addSolid("highscores_bg", 400, 480, Color(230, 220, 190, 255), false);
        for (const char* pszFace : { "cpd_btn_ok_normal", "cpd_btn_ok_pressed", "cpd_btn_ok_high" })
            m_env.addSolid(pszFace, 112, 42, Color(60, 110, 60, 255), false);
        m_env.addSounds({ "sfx_slide", "sfx_drip1", "sfx_drip2", "sfx_drip3", "sfx_drip_correct",
            "sfx_chemistry_reaction", "sfx_puzzle_correct_match" });
        m_env.addText("bonus_strings.txt",
            "ThousandSep ,\nBMGoodTubes Good tubes\nBMGoodTrays Good trays\nBMExplosions Explosions\n"
            "BMWastedDrops Wasted drops\nBMYourScore Your score\n");
        m_env.app()->loadStringTable("bonus_strings.txt");
    }

    // The mode over the script (the demo's sample when none is given),
    // pushed and so entered.
    BonusMinigame* start(const std::string& sScript = "")
    {
        if (!sScript.empty())
            m_env.addText("bonusgame.txt", sScript);
        m_pBonus = new BonusMinigame();
        m_env.app()->pushMode(m_pBonus);
        m_env.forgetPlayed();
        return m_pBonus;
    }
    // The message entering over the script fails with.
    std::string enterError(const std::string& sScript)
    {
        m_env.addText("bonusgame.txt", sScript);
        BonusMinigame* pBonus = new BonusMinigame();
        const std::string sMessage = thrownMessage([&] { pBonus->onEnter(); });
        delete pBonus;
        return sMessage;
    }
    BMTrolley* trolley() { return m_pBonus->getTrolley(); }
    BMTube* tube(int i) { return trolley()->getTube(i); }
    int played(const std::string& sSound)
    {
        const std::vector<std::string> names = m_env.played();
        return static_cast<int>(std::count(names.begin(), names.end(), sSound));
    }
    // The tube's next needed colour, or a wrong one.
    int needed(int nTube) { return tube(nTube)->m_lRequired[tube(nTube)->m_lReceived.size()]; }
    int wrong(int nTube)
    {
        for (int c = 0; c < 3; ++c)
            if (!tube(nTube)->m_lRequired.contains(c))
                return c;
        return -1;
    }
    // Every tube of the tray filled with its colours, the tray's last drop
    // last.
    void fillTray()
    {
        const int nTubes = trolley()->getActiveTubeCount(), nTray = m_pBonus->getTrayNumber();
        for (int i = 0; i < nTubes; ++i)
            while (m_pBonus->getTrayNumber() == nTray && !trolley()->isFull(i)) {
                ASSERT_FALSE(trolley()->isExploded(i));
                m_pBonus->onDropInTube(i, needed(i));
            }
    }
    std::vector<std::string> digits()
    {
        std::vector<std::string> names;
        for (const Orn::SmartPtr<Sprite>& pDigit : m_pBonus->getClockDigits())
            names.push_back(pDigit->getImage() ? pDigit->getImage()->getName().getBuffer() : "");
        return names;
    }
    bool onStack() { return m_env.app()->getTopMode() == m_pBonus; }

    PuzzleEnv m_env;
    BonusMinigame* m_pBonus = nullptr;
};

TEST_F(Bonus, TheSampleDealsTheFirstTrayWithTheTrolleyAtItsRightmostRestAndTheClockStartsAtOneFiftyNine)
{
    start();
    EXPECT_EQ(m_pBonus->getNodes().size(), 9);
    EXPECT_EQ(m_pBonus->getSources().size(), 3);
    EXPECT_EQ(m_pBonus->getSinks().size(), 3);
    EXPECT_EQ(m_pBonus->getPipes().size(), 9);
    EXPECT_EQ(trolley()->getX(), 640);
    ASSERT_EQ(trolley()->getTubeCount(), 5);
    EXPECT_EQ(trolley()->getActiveTubeCount(), 1);
    EXPECT_EQ(tube(0)->m_lRequired.size(), 1);
    EXPECT_EQ(tube(0)->m_lLabels.size(), 1);
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(tube(i)->m_lGlass[0]->isVisible());
        EXPECT_TRUE(tube(i)->m_lLabels.isEmpty());
    }
    for (BMSink* pSink : m_pBonus->getSinks())
        EXPECT_EQ(pSink->getTube(), -1);
    EXPECT_EQ(digits(), std::vector<std::string>(4, "")) << "nothing before the first frame";
    m_pBonus->update(0.016f);
    EXPECT_EQ(digits(),
        (std::vector<std::string> { "ui_digit_0_lg_a", "ui_digit_1_lg_a", "ui_digit_5_lg_a", "ui_digit_9_lg_a" }));
    // Every source released its first drop at once, and it moved already.
    ASSERT_EQ(m_pBonus->getDrops().size(), 3);
    EXPECT_FLOAT_EQ(m_pBonus->getDrops()[0]->getDistance(), 1.6f);
}

TEST_F(Bonus, ADropRunsAHundredPixelsASecondAndWaitsASecondInAValveThatSendsItByTheTurnWhenItLeaves)
{
    start(kValveScript);
    BMFourWay* pValve = static_cast<BMFourWay*>(m_pBonus->findNode("V"));
    m_pBonus->update(0.001f);
    ASSERT_EQ(m_pBonus->getDrops().size(), 1);
    BMBubble* pDrop = m_pBonus->getDrops()[0];
    m_pBonus->update(2.489f);
    EXPECT_EQ(pDrop->getArc(), m_pBonus->getPipes()[0]) << "249 of 250 pixels";
    EXPECT_EQ(pDrop->getSprite()->getPosition(), Point(340.0f, 239.0f));
    m_pBonus->update(0.02f);
    EXPECT_EQ(pDrop->getArc(), nullptr);
    EXPECT_EQ(pValve->getWaitingCount(), 1);
    EXPECT_EQ(pDrop->getSprite()->getPosition(), pValve->getSprite()->getPosition()) << "at the valve's centre";

    // Turned while it waits: the turn (a quarter second) holds the wait,
    // a click during it does nothing, and the drop leaves by the new turn.
    m_env.click(340, 240);
    EXPECT_EQ(pValve->getState(), 0);
    m_env.click(340, 240);
    EXPECT_EQ(pValve->getState(), 0) << "still turning";
    m_pBonus->update(0.3f);
    EXPECT_FLOAT_EQ(pValve->getSprite()->getRotation(), 90.0f);
    EXPECT_EQ(pValve->getSprite()->getControllerCount(), 0);
    m_pBonus->update(0.95f);
    EXPECT_EQ(pValve->getWaitingCount(), 1);
    m_pBonus->update(0.1f);
    EXPECT_EQ(pValve->getWaitingCount(), 0);
    EXPECT_EQ(pDrop->getArc(), m_pBonus->getPipes()[1]) << "from up, turn 0 sends it left";

    // A click once the turn is over turns it back.
    m_env.click(340, 240);
    m_pBonus->update(0.3f);
    EXPECT_EQ(pValve->getState(), 1);
    EXPECT_FLOAT_EQ(pValve->getSprite()->getRotation(), 180.0f);
}

TEST_F(Bonus, DropsAtDeadEndsLeaveTheGame)
{
    // A pipe into another source, and a valve whose turn sends drops right
    // where no pipe leaves.
    start(withTubes("Source s red\nSource t blue\nSource u yellow\nFourWay v final_puzzle_fourway_1\nSink a 100\n"
                    "Path s down t up\nPoint 0 0\nPoint 0 50\n"
                    "Path u down v up\nPoint 340 190\nPoint 340 240\n"
                    "Path v left a up\nPoint 340 240\nPoint 100 240\n"
                    "SnapPosition 200\nSnapPosition 600\n"));
    for (int i = 0; i < 600; ++i)
        m_pBonus->update(0.05f);
    // Thirty seconds: a yellow drop every three seconds, a red every four;
    // the source t has no pipe and releases nothing. Only the drops still
    // on their way remain.
    EXPECT_LE(m_pBonus->getDrops().size(), 2);
    EXPECT_EQ(static_cast<BMFourWay*>(m_pBonus->findNode("v"))->getWaitingCount(), 0);
    EXPECT_EQ(m_pBonus->getWastedDrops(), 0);
}

TEST_F(Bonus, ASplitterSendsDropsToItsExitsInTurnAndAPipeWithoutLengthDeliversAtOnce)
{
    // The source's pipe has no points: its drop reaches the splitter in the
    // update that releases it.
    start(withTubes("Source s red\nYJunction y\nSink a 100\nPath s down y up\n"
                    "Path y left a up\nPoint 0 0\nPoint 0 1000\n"
                    "Path y down a up\nPoint 10 0\nPoint 10 1000\n"
                    "Path y right a up\nPoint 20 0\nPoint 20 1000\n"
                    "SnapPosition 200\nSnapPosition 600\n"));
    std::vector<int> exits;
    for (int i = 0; i < 4; ++i) {
        m_pBonus->update(i == 0 ? 0.001f : 4.0f);
        BMArc* pArc = m_pBonus->getDrops().getLast()->getArc();
        exits.push_back(m_pBonus->getPipes().indexOf(pArc));
    }
    EXPECT_EQ(exits, (std::vector<int> { 1, 2, 3, 1 }));
}

TEST_F(Bonus, ADropWithNoTubeUnderItsOutletFallsAndFadesWithADripAndCostsFive)
{
    start();
    BMBubble* pDrop = new BMBubble(BM_YELLOW);
    pDrop->getSprite()->setPosition(Point(400.0f, 390.0f));
    BonusMinigame::DropArrival arrival = { pDrop, -1 };
    m_pBonus->onCallback(BonusMinigame::ID_DROP_AT_SINK, &arrival);
    EXPECT_EQ(m_pBonus->getWastedDrops(), 1);
    EXPECT_TRUE(m_pBonus->getDrops().isEmpty());
    EXPECT_EQ(played("sfx_drip1") + played("sfx_drip2") + played("sfx_drip3"), 1);
    auto falling = [this] {
        Orn::SmartPtr<Sprite> pFound;
        for (const Orn::SmartPtr<Sprite>& pSprite : m_pBonus->getSprites())
            if (pSprite->getZOrder() == 500 && pSprite->getImage()->getName() == "final_puzzle_drop_yellow")
                pFound = pSprite;
        return pFound;
    };
    ASSERT_TRUE(falling());
    m_pBonus->update(0.5f);
    EXPECT_FLOAT_EQ(falling()->getPosition().y, 445.0f);
    EXPECT_FLOAT_EQ(falling()->getAlpha(), 0.5f);
    m_pBonus->update(0.6f);
    m_pBonus->update(0.1f);
    EXPECT_FALSE(falling());
}

TEST_F(Bonus, TheTrolleyIsDraggedWithinItsRangeAndRestsAtTheNearerSnapPosition)
{
    start();
    BMSink* pMiddle = m_pBonus->getSinks()[1];
    // Grabbed 10 pixels left of its middle, dragged to 404: tube 0's mouth
    // stands 4 pixels from the middle outlet (x 400).
    m_env.press(630, 570);
    EXPECT_TRUE(m_pBonus->isDragging());
    m_env.move(394, 570);
    EXPECT_EQ(trolley()->getX(), 404);
    EXPECT_EQ(pMiddle->getTube(), 0);
    EXPECT_FLOAT_EQ(trolley()->getWheels()[0]->getRotation(), 808.0f) << "2 degrees per pixel";
    EXPECT_EQ(played("sfx_slide"), 1);
    m_env.release(394, 570);
    EXPECT_FALSE(m_pBonus->isDragging());
    EXPECT_EQ(trolley()->getX(), 400);

    // Each release: where it was let go, where it rests.
    struct Case {
        int nTo, nRest;
    };
    for (const Case& c : { Case { 430, 460 }, Case { 429, 400 }, Case { 0, 160 }, Case { 800, 640 } }) {
        const int x = trolley()->getX();
        m_env.press(x, 570);
        m_env.move(c.nTo, 570);
        EXPECT_EQ(trolley()->getX(), std::min(std::max(c.nTo, 140), 652));
        m_env.release(c.nTo, 570);
        EXPECT_EQ(trolley()->getX(), c.nRest) << "let go at " << c.nTo;
    }
    // An outlet 10 pixels from the mouth feeds nothing, at 9 it does.
    trolley()->setX(410);
    EXPECT_EQ(trolley()->getTubeUnder(400), -1);
    trolley()->setX(409);
    EXPECT_EQ(trolley()->getTubeUnder(400), 0);
    // Keys do nothing, Esc included.
    m_env.key(KeyEscape);
    EXPECT_TRUE(onStack());
}

TEST_F(Bonus, TubeStatesCountTheColoursInAnyOrder)
{
    start();
    BMTrolley* pTrolley = trolley();
    pTrolley->setTubeColours(0, Orn::List<int>(BM_RED, BM_RED, BM_BLUE));
    const struct {
        std::vector<int> drops;
        int nState;
    } cases[] = {
        { { BM_RED }, BMTrolley::IN_PROGRESS },
        { { BM_BLUE, BM_RED, BM_RED }, BMTrolley::COMPLETE },
        { { BM_RED, BM_BLUE, BM_RED }, BMTrolley::COMPLETE },
        { { BM_RED, BM_YELLOW }, BMTrolley::WRONG },
        { { BM_RED, BM_RED, BM_RED }, BMTrolley::WRONG },
    };
    for (const auto& c : cases) {
        pTrolley->resetTube(0);
        for (int nColour : c.drops)
            pTrolley->addDrop(0, nColour);
        EXPECT_EQ(pTrolley->getTubeState(0), c.nState);
        EXPECT_EQ(tube(0)->m_lDrops.size(), static_cast<int>(c.drops.size()));
    }
    pTrolley->addDrop(0, BM_YELLOW);
    EXPECT_EQ(tube(0)->m_lReceived.size(), 3) << "a full tube takes no drop";
}

TEST_F(Bonus, AWrongDropBurstsTheTubeWhichTakesNothingUntilItsSmokeAndGlassHaveEnded)
{
    start();
    m_pBonus->onDropInTube(0, wrong(0));
    EXPECT_EQ(m_pBonus->getExplosions(), 1);
    EXPECT_TRUE(trolley()->isExploded(0));
    EXPECT_EQ(played("sfx_chemistry_reaction"), 1);
    // Into the bursting tube: no count, no sound.
    m_env.forgetPlayed();
    m_pBonus->onDropInTube(0, tube(0)->m_lRequired[0]);
    EXPECT_EQ(m_pBonus->getExplosions(), 1);
    EXPECT_EQ(tube(0)->m_lReceived.size(), 1);
    EXPECT_TRUE(m_env.played().empty());

    // The glass dims to half in a quarter second and the drop fades in a
    // half; the smoke (8 frames at 12 a second) plays once, then the glass
    // comes back over half a second, and only then is the tube emptied.
    Orn::SmartPtr<Sprite> pGlass = tube(0)->m_lGlass[0];
    Orn::SmartPtr<Sprite> pDrop = tube(0)->m_lDrops[0];
    m_pBonus->update(0.25f);
    EXPECT_FLOAT_EQ(pGlass->getAlpha(), 0.5f);
    m_pBonus->update(0.25f);
    EXPECT_FLOAT_EQ(pDrop->getAlpha(), 0.0f);
    for (int i = 0; i < 10; ++i)
        m_pBonus->update(0.05f);
    EXPECT_TRUE(trolley()->isExploded(0)) << "1 s: the glass still coming back";
    EXPECT_GT(pGlass->getAlpha(), 0.5f);
    EXPECT_LT(pGlass->getAlpha(), 1.0f);
    EXPECT_EQ(tube(0)->m_lReceived.size(), 1);
    for (int i = 0; i < 10; ++i)
        m_pBonus->update(0.05f);
    EXPECT_FALSE(trolley()->isExploded(0));
    EXPECT_TRUE(tube(0)->m_lReceived.isEmpty());
    EXPECT_FALSE(tube(0)->m_pSmoke->isVisible());
    EXPECT_FLOAT_EQ(pGlass->getAlpha(), 1.0f);
    EXPECT_EQ(tube(0)->m_lRequired.size(), 1) << "it still needs its colour";
}

TEST_F(Bonus, ATrayDealtDuringAnExplosionKeepsTheNewTubeIntact)
{
    start();
    fillTray();
    ASSERT_EQ(m_pBonus->getTrayNumber(), 1);
    // Tube 0 of the second tray complete, then overfilled: it bursts but
    // keeps its drop, so filling the other two completes the tray.
    m_pBonus->onDropInTube(0, needed(0));
    EXPECT_EQ(m_pBonus->getGoodTubes(), 1);
    m_pBonus->onDropInTube(0, tube(0)->m_lRequired[0]);
    EXPECT_EQ(m_pBonus->getExplosions(), 1);
    m_pBonus->update(0.1f);
    m_pBonus->onDropInTube(1, needed(1));
    m_pBonus->onDropInTube(2, needed(2));
    ASSERT_EQ(m_pBonus->getTrayNumber(), 2);
    EXPECT_FALSE(trolley()->isExploded(0));
    EXPECT_FALSE(tube(0)->m_pSmoke->isVisible());
    EXPECT_EQ(tube(0)->m_pSmoke->getControllerCount(), 0);
    EXPECT_FLOAT_EQ(tube(0)->m_lGlass[0]->getAlpha(), 1.0f);
    // The new tube's first drop stays when the old explosion's time is up.
    m_pBonus->onDropInTube(0, needed(0));
    for (int i = 0; i < 40; ++i)
        m_pBonus->update(0.05f);
    EXPECT_EQ(tube(0)->m_lReceived.size(), 1);
    EXPECT_EQ(tube(0)->m_lDrops.size(), 1);
    EXPECT_FLOAT_EQ(tube(0)->m_lGlass[0]->getAlpha(), 1.0f);
}

TEST_F(Bonus, AScriptedRunDealsBiggerTraysAddsTwentySecondsEachAndTheResultsShowTheScore)
{
    start();
    const int anTubes[] = { 1, 3, 5, 5, 5, 5, 5, 5, 5, 5 };
    int nGoodTubes = 0;
    for (int nTray = 0; nTray < 10; ++nTray) {
        ASSERT_EQ(m_pBonus->getTrayNumber(), nTray);
        ASSERT_EQ(trolley()->getActiveTubeCount(), anTubes[nTray]);
        const int nRow = std::min(nTray, 8);
        for (int j = 0; j < 5; ++j) {
            const int nNeeded = j < anTubes[nTray] ? BonusMinigame::s_aTrayDrops[nRow][j] : 0;
            EXPECT_EQ(tube(j)->m_lRequired.size(), nNeeded) << "tray " << nTray << " tube " << j;
            EXPECT_EQ(tube(j)->m_lLabels.size(), nNeeded);
        }
        // The clock only: drops would reach the tubes under the outlets.
        m_pBonus->updateClock(1.0f);
        const float fBefore = m_pBonus->getClock()->getRemaining();
        m_env.forgetPlayed();
        fillTray();
        nGoodTubes += anTubes[nTray] - 1;
        EXPECT_EQ(m_pBonus->getGoodTubes(), nGoodTubes) << "the tray's last tube counts as the tray";
        EXPECT_EQ(played("sfx_puzzle_correct_match"), 1);
        EXPECT_FLOAT_EQ(m_pBonus->getClock()->getRemaining(), fBefore + 20.0f);
        EXPECT_EQ(m_pBonus->getTrayBonus(), 250 * (nTray + 1) * (nTray + 2) / 2);
    }
    EXPECT_EQ(m_pBonus->getGoodTrays(), 10);
    // A burst and two wasted drops.
    trolley()->setTubeColours(0, Orn::List<int>(BM_RED));
    m_pBonus->onDropInTube(0, BM_BLUE);
    for (int i = 0; i < 2; ++i) {
        BMBubble* pDrop = new BMBubble(BM_RED);
        BonusMinigame::DropArrival arrival = { pDrop, -1 };
        m_pBonus->onCallback(BonusMinigame::ID_DROP_AT_SINK, &arrival);
    }
    EXPECT_EQ(m_pBonus->getWastedDrops(), 2);
    EXPECT_TRUE(m_pBonus->getDrops().isEmpty());
    const int nScore = 50 * nGoodTubes + 250 * 55 - 10 - 10;
    EXPECT_EQ(m_pBonus->getScore(), nScore);

    // The in-game menu's save shows the results; the game stands still.
    m_pBonus->onCallback(50003, nullptr);
    ASSERT_TRUE(m_pBonus->areResultsShown());
    std::vector<std::string> labels;
    for (const Orn::SmartPtr<Sprite>& pSprite : m_pBonus->getSprites()) {
        Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>();
        if (pLabel)
            labels.push_back(std::string(pLabel->getText().getBuffer()) + "@" + std::to_string(pLabel->getY()));
    }
    std::sort(labels.begin(), labels.end());
    const std::string sScore = Orn::formatThousands(nScore, ",").getBuffer();
    std::vector<std::string> expected = { "Good tubes@145", std::to_string(nGoodTubes) + "@145", "Good trays@176",
        "10@176", "Explosions@207", "1@207", "Wasted drops@238", "2@238", "Your score@424", sScore + "@424" };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(labels, expected);
    const float fClock = m_pBonus->getClock()->getRemaining();
    m_pBonus->update(1.0f);
    EXPECT_FLOAT_EQ(m_pBonus->getClock()->getRemaining(), fClock);
    // Saving again ends the game.
    m_pBonus->onCallback(50003, nullptr);
    m_env.runFor(50);
    EXPECT_NE(m_env.app()->getTopMode(), static_cast<GameMode*>(m_pBonus));
}

TEST_F(Bonus, TheClockRunsOutIntoTheResultsShowingZeroAndTheirOkClosesTheGame)
{
    start();
    m_pBonus->update(119.5f);
    EXPECT_FALSE(m_pBonus->areResultsShown());
    EXPECT_EQ(digits()[3], "ui_digit_0_lg_a");
    // A long frame past the end shows 00:00, no minus sign.
    m_pBonus->update(3.0f);
    EXPECT_TRUE(m_pBonus->areResultsShown());
    EXPECT_EQ(digits(), std::vector<std::string>(4, "ui_digit_0_lg_a"));
    EXPECT_EQ(m_pBonus->getScore(), 0) << "wasted drops only: never below 0";
    m_env.click(380, 486);
    m_env.runFor(50);
    EXPECT_NE(m_env.app()->getTopMode(), static_cast<GameMode*>(m_pBonus));
}

TEST_F(Bonus, ScriptShapeFaultsNameTheScriptAndLine)
{
    const std::string sNetwork = "Source s red\nSink k 400\nPath s down k up\nPoint 400 0\nPoint 400 100\n";
    const std::string sSnaps = "SnapPosition 200\nSnapPosition 600\n";
    const std::string sGood = withTubes(sNetwork + sSnaps);
    const struct {
        std::string sScript;
        std::string sMessage;
    } cases[] = {
        { sGood + "TrolleyTube 140\n", "The trolley has only 5 tube places: TrolleyTube in bonusgame.txt line 13" },
        { withTubes(sNetwork + "SnapPosition 200\n"), "bonusgame.txt needs at least two SnapPosition lines (has 1)" },
        { withTubes("Point 1 2\n" + sNetwork + sSnaps), "A Point needs a Path before it in bonusgame.txt line 1" },
        { withTubes(sNetwork + "SnapPosition 600\nSnapPosition 200\n"),
            "SnapPosition 200 is not above the one before (600) in bonusgame.txt line 7" },
        { sNetwork + sSnaps + "TrolleyTube 0\n",
            "bonusgame.txt needs 5 TrolleyTube lines, one per tube place (has 1)" },
        { "Blink 3\n" + sGood, "Unknown command 'Blink' in bonusgame.txt line 1" },
        { "Include other.txt\n" + sGood, "Unknown command 'Include' in bonusgame.txt line 1" },
        { "Path s down k\n" + sGood,
            "Script word 'Path' needs at least 4 values (the line has 3) in bonusgame.txt line 1" },
        { "Source s green\n", "Unknown color 'green'" },
        { "Source s red\nSink k 400\nPath s sideways k up\n", "Unknown direction 'sideways'" },
        { "Source s red\nSink S 400\n", "Duplicate node name 's' in bonusgame.txt line 2" },
        { "Source s red\nPath s down nowhere up\n",
            "No node named 'nowhere': a Path joins nodes that lines before it make in bonusgame.txt line 2" },
        { "Sink k 99999999999\n", "Number 99999999999 out of range" },
    };
    for (const auto& c : cases)
        EXPECT_NE(enterError(c.sScript).find(c.sMessage), std::string::npos)
            << c.sScript << "\n-> " << enterError(c.sScript);
    EXPECT_EQ(enterError(sGood), "");
    EXPECT_EQ(BonusMinigame::current(), nullptr) << "a deleted mode leaves no current one";
}

TEST_F(Bonus, PipeGeometryAndDropPictures)
{
    BMArc arc;
    for (const Point& p : { Point(0, 0), Point(100.5f, 0), Point(100.5f, 50.9f) })
        arc.addPoint(p);
    EXPECT_EQ(arc.getLength(), 150) << "the sum of truncated segment lengths";
    // Along each segment by its truncated length.
    EXPECT_EQ(arc.getPointAt(50), Point(50.25f, 0));
    EXPECT_EQ(arc.getPointAt(125), Point(100.5f, 25.45f));
    EXPECT_NE(thrownMessage([&] { arc.getPointAt(150); }).find("nPosition < getLength()"), std::string::npos);
    BMArc empty;
    empty.addPoint(Point(3, 3));
    EXPECT_EQ(empty.getLength(), 0);
    EXPECT_NE(thrownMessage([] { BMTrolley::placeName(5); }).find("5 tube places"), std::string::npos);
}

} // namespace
#endif
