// The game's demo flower bed, word search and cipher of the demo data set in
// a real window, played by SDL mouse events through the platform's event
// pump and the mode stack: a flower tile selected and swapped, every word of
// the word search dragged out to the solve, and a cipher cell given its
// letter from the pop-up before the rest is skipped. Screenshots of each go
// to test-artefacts/ for a look by eye.
#include "ScreenTestApp.h"

#include "corvane2/puzzles/PuzzleAdjacentSwap.h"
#include "corvane2/puzzles/PuzzleCrosswords.h"
#include "corvane2/puzzles/PuzzleCypher.h"
#include "corvane2/shell/CVTooltip.h"
#include "fakes/FakeSoundLoaders.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "orn2/Resource.h"
#include "orn2/TokenFileReader.h"
#include "tessel/graphics/Sprite.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The screen that starts the puzzles: it counts the results it hears.
class DemoOwner : public GameMode {
public:
    void onCallback(int nId, void*) override { m_results.push_back(nId); }
    int count(int nId) const { return static_cast<int>(std::count(m_results.begin(), m_results.end(), nId)); }

    std::vector<int> m_results;
};

void pushMotion(int x, int y) { SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y)); }

void pushButton(bool bDown, int x, int y)
{
    SDL_Event event = {};
    event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

class GamePuzzleDemo : public ::testing::Test {
protected:
    GamePuzzleDemo()
    {
        m_app.writeResource("strings.txt", "PZSolveLater Later\nPZSkip Skip\nPZHint Hint\n");
        static_cast<FakeAudioDriver*>(m_app.getPlatform()->getAudioDriver())->m_pSampleLoader = &m_samples;
        m_app.start();
        m_app.loadStringTable("strings.txt");
        const std::string sData = CASEWICK_DEMO_DATA;
        // The case screens' frame the word search wears comes from
        // common.dat, the puzzles from their cases' archives.
        for (const char* pszArchive : { "common.dat", "case_6.dat", "case_10.dat", "case_16.dat", "audio.dat" })
            m_app.addResourceFile((sData + "/" + pszArchive).c_str(), false);
        for (const char* pszScript : { "c06_s01_flowers.txt", "c16_s01_crosswords.txt", "c10_s02_cypher.txt" }) {
            Orn::TokenFileReader reader(m_app.getResource(pszScript)->asString().getBuffer());
            while (!reader.isEmpty()) {
                reader.nextLine();
                Orn::List<Orn::String>& lTokens = reader.getTokens();
                if (lTokens.size() == 2 && lTokens[0].toLower().find("sfx", 0) == 0) {
                    std::string sName = lTokens[1].toLower().getBuffer();
                    EXPECT_TRUE(m_app.hasResource((sName + ".ogg").c_str())) << sName;
                    m_samples.m_names.insert(sName);
                }
            }
        }
        m_pOwner = new DemoOwner();
        m_app.pushMode(m_pOwner);
    }

    template <class P> P* startDemo(const char* pszWord, const char* pszScript)
    {
        P* pPuzzle = new P(pszWord, Orn::List<Orn::String>(Orn::String(pszScript)));
        pPuzzle->setCustomizer(new PuzzleModeCustomizer(m_pOwner, pPuzzle));
        m_app.pushMode(pPuzzle);
        m_app.step();
        return pPuzzle;
    }
    void click(const Point& p)
    {
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        pushMotion(x, y);
        pushButton(true, x, y);
        m_app.step();
        pushButton(false, x, y);
        m_app.step();
    }
    void steps(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i)
            m_app.step();
    }
    // Skipped (as the Skip button does) and left.
    bool skipAndLeave(PuzzleMode* pPuzzle)
    {
        pPuzzle->onCallback(PuzzleMode::CB_SKIP, nullptr);
        return m_app.stepUntil([&] { return m_app.getTopMode() == m_pOwner; });
    }

    FakeSampleLoader m_samples;
    ScreenTestApp m_app;
    DemoOwner* m_pOwner = nullptr;
};

} // namespace

TEST_F(GamePuzzleDemo, AFlowerTileIsSelectedAndSwapped)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    PuzzleAdjacentSwap* pBed = startDemo<PuzzleAdjacentSwap>("adjacentswap", "c06_s01_flowers.txt");
    m_app.readBack("flowers-demo-start.png");
    Point a = pBed->cellToScreen(0, 0);
    Point b = pBed->cellToScreen(2, 0);
    std::string sFirst = pBed->cellAt(0, 0)->sName.getBuffer();
    std::string sSecond = pBed->cellAt(2, 0)->sName.getBuffer();
    click(a);
    m_app.readBack("flowers-demo-selected.png");
    click(b);
    steps(45);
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
    m_app.readBack("crosswords-demo-start.png");
    Grid& grid = pSearch->getBoard()->pGrid;
    int nWord = 0;
    for (const Orn::SmartPtr<PCWord>& pWord : pSearch->getWords()) {
        Point from = grid.cellToScreen(pWord->ptStart);
        Point to = grid.cellToScreen(pWord->ptEnd);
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
        EXPECT_TRUE(pWord->bSolved) << nWord;
        steps(70);
        if (nWord == 2)
            m_app.readBack("crosswords-demo-half.png");
        ++nWord;
    }
    ASSERT_TRUE(m_app.stepUntil([&] { return pSearch->getLastAction() == PuzzleMode::CB_SOLVED; }));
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
    pCipher->onCallback(PuzzleMode::CB_SKIP, nullptr);
    steps(40);
    m_app.readBack("cipher-demo-skipped.png");
    EXPECT_TRUE(pCipher->isSolved());
    EXPECT_TRUE(m_app.stepUntil([&] { return m_app.getTopMode() == m_pOwner; }));
    EXPECT_EQ(m_pOwner->count(PuzzleMode::CB_SKIP), 1);
}
