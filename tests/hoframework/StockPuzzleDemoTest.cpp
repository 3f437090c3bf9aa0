// The demos of the sequence-repeat, differences, outline and hidden-object
// puzzles as the demo data tool writes them beside the program: each made
// by its type word through the stock registration, pushed on the stack and
// solved headless by synthetic mouse input on the fake clock, telling its
// owner once that it was solved; and each left for later after its first
// move, taken up again and solved. The pictures are the archive's PNG
// files, decoded; the sounds its tones, by name.
#include "BuildPaths.h"
#include "StockPuzzleHarness.h"

#include "hoframework/puzzles/PuzzleSimon.h"
#include "hoframework/puzzles/PzHoCore.h"
#include "hoframework/scenes/core/HOItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#ifdef CASEWICK_DEMO_DATA

namespace {

// One move of a demo puzzle's solution.
using Moves = std::function<void(PuzzleMode*)>;

class StockPuzzleDemo : public ::testing::Test {
protected:
    StockPuzzleDemo()
    {
        const std::string sFolder = CASEWICK_DEMO_DATA;
        // Pictures are placed by their ".spec" files, as on the platform.
        m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        // The scripts and pictures, the tones, the texts.
        for (const char* pszArchive : { "/common.dat", "/audio.dat", "/lang_en.dat" })
            m_env.addDemoArchive(sFolder + pszArchive);
        m_env.app()->loadStringTable("messages.txt");
    }

    // The demo made by its word from the stock registration, with the
    // recording customiser, pushed on the stack.
    template <class P = PuzzleMode> P* start(const char* pszWord, const char* pszScript)
    {
        SuspendableMode* pMode =
            m_env.m_pOwner->m_manager.createMode(pszWord, kInstance, Orn::List<Orn::String>(Orn::String(pszScript)));
        P* pPuzzle = dynamic_cast<P*>(pMode);
        EXPECT_TRUE(pPuzzle);
        m_env.m_pCustomizer = new RecordingCustomizer(m_env.m_pOwner, pPuzzle, &m_env.m_calls);
        pPuzzle->setCustomizer(m_env.m_pCustomizer);
        m_env.m_pOwner->m_pLastPuzzle = pPuzzle;
        m_env.app()->pushMode(pPuzzle);
        EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(pPuzzle));
        m_env.m_calls.clear();
        return pPuzzle;
    }
    // The owner was told of the solve, and how often.
    int solvedReports()
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }
    // After the win delay the puzzle has left, reporting its solve once.
    void expectSolvedOnce()
    {
        m_env.runFor(2500);
        EXPECT_EQ(solvedReports(), 1);
        EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    }
    // The opaque pixel of the picture nearest the middle of its opaque
    // pixels: a point that hits it, on the screen (where its ".spec" puts
    // the picture).
    Point opaquePointOf(const std::string& sPicture)
    {
        Orn::SmartPtr<Image> pImage = m_env.app()->getImage(sPicture.c_str());
        Rect pixels = pImage->getPhysicalBounds();
        Point at = pixels.getTopLeft();
        auto alphaAt = [&](int x, int y) { return pImage->getColorAt(pixels.getLeft() + x, pixels.getTop() + y).a; };
        double fSumX = 0, fSumY = 0;
        int nCount = 0;
        for (int y = 0; y < pixels.getHeight(); ++y)
            for (int x = 0; x < pixels.getWidth(); ++x)
                if (alphaAt(x, y) == 255) {
                    fSumX += x;
                    fSumY += y;
                    ++nCount;
                }
        double cx = fSumX / nCount, cy = fSumY / nCount, fBest = 1e18;
        Point best;
        for (int y = 0; y < pixels.getHeight(); ++y)
            for (int x = 0; x < pixels.getWidth(); ++x) {
                double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (alphaAt(x, y) == 255 && d < fBest) {
                    fBest = d;
                    best = at + Point(static_cast<float>(x), static_cast<float>(y));
                }
            }
        return best;
    }
    void click(const Point& p) { m_env.click(static_cast<int>(p.x), static_cast<int>(p.y)); }

    // Solve later: the owner files the puzzle with the registry; taken up
    // again by its name it is the same puzzle, on top.
    void leaveForLaterAndResume(PuzzleMode* pPuzzle, const char* pszWord)
    {
        m_env.m_calls.clear();
        m_env.clickButton(m_env.m_pCustomizer->getSolveLaterButton());
        EXPECT_EQ(m_env.m_calls, (CallList { "onCallback(502)", "owner(502, puzzle)" }));
        ASSERT_EQ(pPuzzle->getState(), GameMode::MS_SUSPENDED);
        ASSERT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
        m_env.runFor(500);
        SuspendableMode* pResumed = m_env.m_pOwner->m_manager.startMode(pszWord, kInstance, Orn::List<Orn::String>());
        ASSERT_EQ(pResumed, static_cast<SuspendableMode*>(pPuzzle));
        ASSERT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(pPuzzle));
        m_env.m_calls.clear();
    }

    // The moves that solve each demo, in turn.
    void playTuneRound(PuzzleSimon* pPuzzle, int nRound)
    {
        const char* const apszPads[] = { "simon_red", "simon_green", "simon_blue", "simon_yellow" };
        ASSERT_GE(m_env.runUntil([&] { return pPuzzle->getPhase() == PuzzleSimon::PHASE_REPEAT; }, 10000), 0);
        ASSERT_EQ(pPuzzle->getRound(), nRound);
        for (int nKey : pPuzzle->getRounds()[nRound])
            click(opaquePointOf(apszPads[nKey]));
    }
    std::vector<Moves> differencesMoves()
    {
        std::vector<Moves> moves;
        for (const char* pszArea : { "diff_area1_l", "diff_area2_r", "diff_area3_l", "diff_area4_r" })
            moves.push_back([this, pszArea](PuzzleMode*) { click(opaquePointOf(pszArea)); });
        return moves;
    }
    std::vector<Moves> outlineMoves()
    {
        // The sun: a circle of radius 115 round (250, 330); the gem: a
        // diamond whose corners lie 130 from (560, 330). Each stroke starts
        // in its red section, goes all the way round and comes back.
        struct Path {
            double cx, cy, fSize;
            bool bDiamond;
        };
        std::vector<Moves> moves;
        for (const Path& path : { Path { 250, 330, 115, false }, Path { 560, 330, 130, true } })
            moves.push_back([this, path](PuzzleMode*) {
                auto at = [&](double a) {
                    double r =
                        path.bDiamond ? path.fSize / (std::fabs(std::cos(a)) + std::fabs(std::sin(a))) : path.fSize;
                    return std::make_pair(static_cast<int>(std::lround(path.cx + r * std::cos(a))),
                        static_cast<int>(std::lround(path.cy + r * std::sin(a))));
                };
                const double fStart = M_PI / 3;
                std::pair<int, int> start = at(fStart);
                m_env.press(start.first, start.second);
                for (int i = 1; i <= 240; ++i) {
                    std::pair<int, int> p = at(fStart + 2 * M_PI * i / 240);
                    m_env.move(p.first, p.second);
                }
                m_env.release(start.first, start.second);
            });
        return moves;
    }
    std::vector<Moves> hiddenObjectsMoves()
    {
        std::vector<Moves> moves;
        for (const char* pszThing : { "hop_key", "hop_cup", "hop_hat", "hop_glass" })
            moves.push_back([this, pszThing](PuzzleMode* pPuzzle) {
                click(opaquePointOf(std::string(pszThing) + "_f"));
                EXPECT_EQ(static_cast<PzHoCore*>(pPuzzle)->resolveItem(pszThing)[0]->nState, HOItem::STATE_FOUND)
                    << pszThing;
                m_env.runFor(200);
            });
        return moves;
    }

    static constexpr const char* kInstance = "Demo::puzzle";
    PuzzleEnv m_env;
};

} // namespace

TEST_F(StockPuzzleDemo, TheTuneIsRepeatedRoundByRoundAfterAWrongKeyRestartsIt)
{
    PuzzleSimon* pPuzzle = start<PuzzleSimon>("Simon", "simon_demo.txt");
    ASSERT_EQ(pPuzzle->getKeys().size(), 4);
    // The tune is Do, Do', Mi, Sol, one note more each round.
    playTuneRound(pPuzzle, 0);
    playTuneRound(pPuzzle, 1);
    // A wrong pad flashes them all; Start again begins at the first round.
    ASSERT_GE(m_env.runUntil([&] { return pPuzzle->getPhase() == PuzzleSimon::PHASE_REPEAT; }, 10000), 0);
    click(opaquePointOf("simon_blue"));
    EXPECT_EQ(pPuzzle->getPhase(), PuzzleSimon::PHASE_ERROR);
    ASSERT_GE(m_env.runUntil([&] { return pPuzzle->getRestartButton()->isEnabled(); }, 5000), 0);
    EXPECT_EQ(pPuzzle->getRestartButton()->getText(), Orn::String("Start again"));
    m_env.clickButton(pPuzzle->getRestartButton());
    EXPECT_EQ(pPuzzle->getRound(), 0);
    for (int nRound = 0; nRound < 4; ++nRound)
        playTuneRound(pPuzzle, nRound);
    expectSolvedOnce();
}

TEST_F(StockPuzzleDemo, TheFourDifferencesAreFoundInEitherPicture)
{
    PuzzleMode* pPuzzle = start("Differences", "differences_demo.txt");
    // A click on the table beside every difference is a miss.
    m_env.click(300, 370);
    EXPECT_EQ(m_env.m_pCustomizer->m_lClickTimes.size(), 1);
    // Two in the left picture, two in the right.
    std::vector<Moves> moves = differencesMoves();
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(solvedReports(), 0);
        moves[i](pPuzzle);
    }
    expectSolvedOnce();
}

TEST_F(StockPuzzleDemo, BothShapesAreTracedRoundInOneStrokeEach)
{
    PuzzleMode* pPuzzle = start("Outline", "outline_demo.txt");
    for (const Moves& move : outlineMoves())
        move(pPuzzle);
    expectSolvedOnce();
}

TEST_F(StockPuzzleDemo, TheFourThingsAreFoundInTheStudy)
{
    PzHoCore* pPuzzle = start<PzHoCore>("HiddenObjects", "hidden_objects_demo.hos");
    EXPECT_EQ(pPuzzle->getRemainingCount(Orn::SmartPtr<HOGroup>()), 4);
    for (const Moves& move : hiddenObjectsMoves())
        move(pPuzzle);
    expectSolvedOnce();
}

TEST_F(StockPuzzleDemo, EachDemoLeftForLaterAfterItsFirstMoveIsSolvedWhenTakenUpAgain)
{
    struct Case {
        const char* pszWord;
        const char* pszScript;
        std::function<std::vector<Moves>()> fnMoves;
    };
    const std::vector<Case> cases = {
        { "Simon", "simon_demo.txt",
            [this] {
                std::vector<Moves> moves;
                for (int nRound = 0; nRound < 4; ++nRound)
                    moves.push_back([this, nRound](PuzzleMode* pPuzzle) {
                        playTuneRound(static_cast<PuzzleSimon*>(pPuzzle), nRound);
                    });
                return moves;
            } },
        { "Differences", "differences_demo.txt", [this] { return differencesMoves(); } },
        { "Outline", "outline_demo.txt", [this] { return outlineMoves(); } },
        { "HiddenObjects", "hidden_objects_demo.hos", [this] { return hiddenObjectsMoves(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWord);
        PuzzleMode* pPuzzle = start(c.pszWord, c.pszScript);
        std::vector<Moves> moves = c.fnMoves();
        moves[0](pPuzzle);
        leaveForLaterAndResume(pPuzzle, c.pszWord);
        EXPECT_EQ(pPuzzle->getLastAction(), PuzzleMode::CB_NONE);
        for (size_t i = 1; i < moves.size(); ++i)
            moves[i](pPuzzle);
        expectSolvedOnce();
    }
}

#endif
