// The game's demo flower bed, word search and cipher of the demo data set in
// a real window, played by SDL mouse events through the platform's event
// pump and the mode stack: a flower tile selected and swapped, every word of
// the word search dragged out to the solve, and a cipher cell given its
// letter from the pop-up before the rest is skipped. Screenshots of each go
// to test-artefacts/ for a look by eye.
#include "DemoWindowSupport.h"

#include "corvane2/common/CVTooltip.h"
#include "corvane2/puzzles/PuzzleAdjacentSwap.h"
#include "corvane2/puzzles/PuzzleCrosswords.h"
#include "corvane2/puzzles/PuzzleCypher.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "tessel/graphics/Sprite.h"

#include <string>
#include <vector>

namespace {

class GamePuzzleDemo : public DemoWindowTest {
protected:
    // The case screens' frame the word search wears comes from common.dat,
    // the puzzles from their cases' archives.
    GamePuzzleDemo()
        : DemoWindowTest({ "common.dat", "case_6.dat", "case_10.dat", "case_16.dat", "audio.dat" },
            { "c06_s01_flowers.txt", "c16_s01_crosswords.txt", "c10_s02_cypher.txt" })
    {
    }

    template <class P> P* startDemo(const char* pszWord, const char* pszScript)
    {
        P* pPuzzle = new P(pszWord, Orn::List<Orn::String>(Orn::String(pszScript)));
        pPuzzle->setCustomizer(new PuzzleModeCustomizer(m_pOwner, pPuzzle));
        m_app.pushMode(pPuzzle);
        m_app.step();
        return pPuzzle;
    }
    // Skipped (as the Skip button does) and left.
    bool skipAndLeave(PuzzleMode* pPuzzle)
    {
        pPuzzle->onCallback(PuzzleMode::CB_SKIP, nullptr);
        return m_app.stepUntil([&] { return m_app.getTopMode() == m_pOwner; });
    }
};

} // namespace

TEST_F(GamePuzzleDemo, AFlowerTileIsSelectedAndSwapped)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    PuzzleAdjacentSwap* pBed = startDemo<PuzzleAdjacentSwap>("adjacentswap", "c06_s01_flowers.txt");
    const ScreenTestApp::ModeWatch open = m_app.watch(pBed);
    m_app.readBack("flowers-demo-start.png");
    Point a = pBed->cellToScreen(0, 0);
    Point b = pBed->cellToScreen(2, 0);
    std::string sFirst = pBed->cellAt(0, 0)->sName.getBuffer();
    std::string sSecond = pBed->cellAt(2, 0)->sName.getBuffer();
    click(a);
    m_app.readBack("flowers-demo-selected.png");
    click(b);
    steps(45);
    ASSERT_TRUE(m_app.isOpen(open));
    EXPECT_EQ(std::string(pBed->cellAt(0, 0)->sName.getBuffer()), sSecond);
    EXPECT_EQ(std::string(pBed->cellAt(2, 0)->sName.getBuffer()), sFirst);
    m_app.readBack("flowers-demo-swapped.png");
    EXPECT_TRUE(skipAndLeave(pBed));
    EXPECT_EQ(m_pOwner->count(PuzzleMode::CB_SKIP), 1);
}

TEST_F(GamePuzzleDemo, TheWordSearchIsSolvedByDrags)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    PuzzleCrosswords* pSearch = startDemo<PuzzleCrosswords>("crosswords", "c16_s01_crosswords.txt");
    const ScreenTestApp::ModeWatch open = m_app.watch(pSearch);
    m_app.readBack("crosswords-demo-start.png");
    // Each word and its ends on the screen, taken before the play: the
    // last word's frames lead to the puzzle's end, and its lists go with it.
    struct WordDrag {
        Orn::SmartPtr<PCWord> pWord;
        Point from;
        Point to;
    };
    std::vector<WordDrag> drags;
    Grid& grid = pSearch->getBoard()->pGrid;
    for (const Orn::SmartPtr<PCWord>& pWord : pSearch->getWords())
        drags.push_back({ pWord, grid.cellToScreen(pWord->ptStart), grid.cellToScreen(pWord->ptEnd) });
    ASSERT_GT(drags.size(), 3u);
    for (size_t nWord = 0; nWord < drags.size(); ++nWord) {
        const Point from = drags[nWord].from;
        const Point to = drags[nWord].to;
        pushMotion(static_cast<int>(from.x), static_cast<int>(from.y));
        pushButton(true, static_cast<int>(from.x), static_cast<int>(from.y));
        m_app.step();
        for (int i = 1; i <= 8; ++i) {
            Point p = from + (to - from) * (i / 8.0f);
            pushMotion(static_cast<int>(p.x), static_cast<int>(p.y));
            m_app.step();
        }
        if (nWord == 2)
            m_app.readBack("crosswords-demo-dragging.png");
        pushButton(false, static_cast<int>(to.x), static_cast<int>(to.y));
        m_app.step();
        EXPECT_TRUE(drags[nWord].pWord->bSolved) << nWord;
        if (nWord + 1 == drags.size())
            break;
        steps(70);
        if (nWord == 2)
            m_app.readBack("crosswords-demo-half.png");
    }
    // The last word's letters show, the puzzle reports its solve, and the
    // word's ticked entry fades in before the puzzle leaves.
    ASSERT_TRUE(m_app.stepUntilWhileOpen(open, [&] {
        return pSearch->getLastAction() == PuzzleMode::CB_SOLVED
            && drags.back().pWord->pSolvedLabel->getAlpha() >= 0.99f;
    }));
    m_app.readBack("crosswords-demo-solved.png");
    EXPECT_TRUE(m_app.stepUntil([&] { return m_app.getTopMode() == m_pOwner; }));
    EXPECT_EQ(m_pOwner->count(PuzzleMode::CB_SOLVED), 1);
}

TEST_F(GamePuzzleDemo, ACipherCellTakesItsLetterFromThePopup)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    PuzzleCypher* pCipher = startDemo<PuzzleCypher>("cypher", "c10_s02_cypher.txt");
    steps(40);
    m_app.readBack("cipher-demo-start.png");
    // The first cell without its letter yet.
    int w = 0, i = 0;
    while (pCipher->isLetterCorrect(w, i)) {
        if (++i == pCipher->getAnswers()[w].size())
            i = 0, ++w;
    }
    click(pCipher->getCells()[w][i]->getPhysicalBounds().getCenter());
    ASSERT_TRUE(m_app.stepUntil([&] { return pCipher->getPopup()->isVisible(); }));
    const char c = pCipher->getAnswers()[w][i].getBuffer()[0];
    Point letter = pCipher->getPopupLetters()[c - 'a']->getPhysicalBounds().getCenter();
    pushMotion(static_cast<int>(letter.x), static_cast<int>(letter.y));
    steps(3);
    EXPECT_TRUE(pCipher->getGlow()->isVisible());
    m_app.readBack("cipher-demo-popup.png");
    click(letter);
    EXPECT_TRUE(pCipher->isLetterCorrect(w, i));
    steps(40);
    m_app.readBack("cipher-demo-letter.png");
    // The skip fills in every letter at once; the puzzle leaves a while later.
    pCipher->onCallback(PuzzleMode::CB_SKIP, nullptr);
    EXPECT_TRUE(pCipher->isSolved());
    steps(40);
    m_app.readBack("cipher-demo-skipped.png");
    EXPECT_TRUE(m_app.stepUntil([&] { return m_app.getTopMode() == m_pOwner; }));
    EXPECT_EQ(m_pOwner->count(PuzzleMode::CB_SKIP), 1);
}
