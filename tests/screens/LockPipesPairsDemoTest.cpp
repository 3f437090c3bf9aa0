// The demo lock, pipes and pairs puzzles of the demo data set, made by
// their stock words and played to their solve in a real window by SDL mouse
// events through the platform's event pump and the mode stack: the reels
// turned to the note's symbols, the pipes dragged from the tray around the
// rock, the desk's pairs and then the tossed cards clicked away. Each
// reports one solve to the screen that started it. Screenshots of each go
// to test-artefacts/ for a look by eye.
#include "DemoWindowSupport.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/puzzles/PuzzlePipes.h"
#include "hoframework/puzzles/PuzzleRemovePairs.h"
#include "hoframework/puzzles/PzLock.h"
#include "hoframework/puzzles/StockPuzzles.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"
#include "tessel/graphics/Sprite.h"

#include <string>
#include <vector>

namespace {

class LockPipesPairsDemo : public DemoWindowTest {
protected:
    LockPipesPairsDemo()
        : DemoWindowTest({ "common.dat", "audio.dat" }, { "lock_demo.txt", "pipes_demo.txt", "pairs_demo.txt" })
    {
        registerStockPuzzles(m_manager);
    }

    template <class P> P* startDemo(const char* pszWord, const char* pszScript)
    {
        P* pPuzzle =
            dynamic_cast<P*>(m_manager.createMode(pszWord, pszWord, Orn::List<Orn::String>(Orn::String(pszScript))));
        EXPECT_TRUE(pPuzzle);
        pPuzzle->setCustomizer(new PuzzleModeCustomizer(m_pOwner, pPuzzle));
        m_app.pushMode(pPuzzle);
        m_app.step();
        return pPuzzle;
    }
    // Pressed at one point, moved there in steps over several frames, and
    // let go.
    void drag(const Point& from, const Point& to)
    {
        pushMotion(static_cast<int>(from.x), static_cast<int>(from.y));
        pushButton(true, static_cast<int>(from.x), static_cast<int>(from.y));
        m_app.step();
        for (int i = 1; i <= 8; ++i) {
            Point p = from + (to - from) * (i / 8.0f);
            pushMotion(static_cast<int>(p.x), static_cast<int>(p.y));
            m_app.step();
        }
        pushButton(false, static_cast<int>(to.x), static_cast<int>(to.y));
        m_app.step();
    }
    // A point of the sprite's picture that a click hits: the centre, or the
    // nearest opaque point found around it.
    static Point hitPoint(const Orn::SmartPtr<Sprite>& pSprite)
    {
        Point centre = pSprite->getPhysicalBounds().getCenter();
        for (int r = 0; r < 40; r += 2)
            for (int dy = -r; dy <= r; dy += 2)
                for (int dx = -r; dx <= r; dx += 2) {
                    Point p = centre + Point(static_cast<float>(dx), static_cast<float>(dy));
                    if (pSprite->hitTestPixel(p, 0))
                        return p;
                }
        ADD_FAILURE() << "no opaque point near the centre";
        return centre;
    }
    bool solvedOnce()
    {
        bool bLeft = m_app.stepUntil([&] { return m_app.getTopMode() == m_pOwner; });
        // A while longer: nothing more arrives.
        for (int i = 0; i < 30; ++i)
            m_app.step();
        return bLeft && m_pOwner->count(PuzzleMode::CB_SOLVED) == 1;
    }

    SuspendableModeManager m_manager;
};

} // namespace

TEST_F(LockPipesPairsDemo, TheLockOpensOnTheNotesSymbols)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    PzLock* pLock = startDemo<PzLock>("Lock", "lock_demo.txt");
    const ScreenTestApp::ModeWatch open = m_app.watch(pLock);
    ASSERT_EQ(pLock->getReelCount(), 3);
    m_app.readBack("lock-demo-start.png");
    // A click turns the first reel into its spin.
    click(pLock->getReelSprite(0)->getPhysicalBounds().getCenter());
    m_app.readBack("lock-demo-spinning.png");
    for (int r = 0; r < 3; ++r) {
        // Two clicks a symbol when the second lands during the spin.
        Point face = pLock->getReelSprite(r)->getPhysicalBounds().getCenter();
        // The last reel's symbol opens the lock, which leaves a while later.
        for (int i = 0; i < 8 && m_app.isOpen(open) && pLock->getPosition(r) != pLock->getSolution()[r]; ++i)
            click(face);
        ASSERT_TRUE(m_app.isOpen(open)) << r;
        EXPECT_EQ(pLock->getPosition(r), pLock->getSolution()[r]) << r;
    }
    ASSERT_TRUE(m_app.stepUntilWhileOpen(open, [&] { return pLock->getLastAction() == PuzzleMode::CB_SOLVED; }));
    m_app.readBack("lock-demo-open.png");
    EXPECT_TRUE(solvedOnce());
    EXPECT_EQ(m_pOwner->count(PuzzleMode::CB_SOLVED), 1);
}

TEST_F(LockPipesPairsDemo, ThePipesLeadFromTheTankAroundTheRockToTheFountain)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    PuzzlePipes* pPipes = startDemo<PuzzlePipes>("Pipes", "pipes_demo.txt");
    const ScreenTestApp::ModeWatch open = m_app.watch(pPipes);
    // The pieces, kept apart from the puzzle's list: the last one laid
    // solves the puzzle, which then leaves.
    std::vector<Orn::SmartPtr<Pipe>> lPipes;
    for (const Orn::SmartPtr<Pipe>& pPipe : pPipes->getPipes())
        lPipes.push_back(pPipe);
    ASSERT_EQ(lPipes.size(), 9u);
    m_app.readBack("pipes-demo-start.png");
    // Where each piece belongs (its top-left corner), in the script's
    // order, which is the chain's.
    const Point goals[] = { { 210, 318 }, { 270, 290 }, { 298, 170 }, { 294, 114 }, { 350, 118 }, { 490, 114 },
        { 518, 170 }, { 514, 290 }, { 570, 318 } };
    for (size_t i = 0; i < lPipes.size(); ++i) {
        Orn::SmartPtr<Sprite> pSprite = lPipes[i]->getSprite();
        Point grab = hitPoint(pSprite);
        // Let go a few pixels off: the snap puts it in place.
        drag(grab, grab - pSprite->getPosition() + goals[i] + Point(3.0f, -2.0f));
        EXPECT_EQ(pSprite->getPosition(), goals[i]) << i;
        EXPECT_TRUE(lPipes[i]->hasConnection()) << i;
        if (i == 4)
            m_app.readBack("pipes-demo-half.png");
    }
    ASSERT_TRUE(m_app.isOpen(open));
    EXPECT_EQ(pPipes->getLastAction(), PuzzleMode::CB_SOLVED);
    m_app.readBack("pipes-demo-solved.png");
    EXPECT_TRUE(solvedOnce());
}

TEST_F(LockPipesPairsDemo, ThePairsAreClearedOffTheDeskAndThenTheCards)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    PuzzleRemovePairs* pPairs = startDemo<PuzzleRemovePairs>("RemovePairs", "pairs_demo.txt");
    const ScreenTestApp::ModeWatch open = m_app.watch(pPairs);
    ASSERT_EQ(pPairs->getSteps().size(), 2);
    m_app.readBack("pairs-demo-desk.png");
    for (int nStep = 1; nStep <= 2; ++nStep) {
        ASSERT_TRUE(m_app.stepUntilWhileOpen(open, [&] { return pPairs->getStepNumber() == nStep; })) << nStep;
        if (nStep == 2)
            m_app.readBack("pairs-demo-cards.png");
        // The step's pairs, taken before the clicks: the last pair of the
        // last step solves the puzzle, which then leaves with its groups.
        const Orn::List<PRPGroup*> lGroups = pPairs->getGroups();
        std::vector<PRPGroup*> pairs;
        for (PRPGroup* pGroup : lGroups) {
            if (pGroup->getItems().size() >= 2)
                pairs.push_back(pGroup);
        }
        PRPGroup* pLastGroup = lGroups.getLast();
        for (PRPGroup* pGroup : pairs) {
            ASSERT_TRUE(m_app.isOpen(open));
            click(hitPoint(pGroup->getItem(0)->m_pSprite));
            if (nStep == 2 && pGroup == pLastGroup)
                m_app.readBack("pairs-demo-card-selected.png");
            click(hitPoint(pGroup->getItem(1)->m_pSprite));
            ASSERT_TRUE(m_app.isOpen(open));
            EXPECT_EQ(pGroup->getItem(1)->m_nState, PRPItem::STATE_MATCHED);
        }
    }
    ASSERT_TRUE(m_app.stepUntilWhileOpen(open, [&] { return pPairs->getLastAction() == PuzzleMode::CB_SOLVED; }));
    EXPECT_TRUE(solvedOnce());
}
