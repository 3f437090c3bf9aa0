// The letter-substitution puzzle headless through real frames: the pop-up,
// glow and marker built on entry with the vowels given, selecting cells and
// picking letters that fill every cell of the same letter, the hover over
// the pop-up, the hint and its rest, the skip, a script without sounds,
// and bad scripts.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/common/CVTooltip.h"
#include "corvane2/puzzles/PuzzleCypher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Counts the solve reports the puzzle posts to itself.
class CountingCypher : public PuzzleCypher {
public:
    using PuzzleCypher::PuzzleCypher;

    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzleCypher::onCallback(nId, pData);
    }

    int m_nSolveReports = 0;
};

// Two words, "ace" over "cab": cells of 30 x 40 pixels 40 apart from
// (300, 300) and (300, 400), each a picture on an 800 x 600 canvas; a
// pop-up of 282 x 165 with letters of 24 x 32.
class CypherTest : public ::testing::Test {
protected:
    CypherTest()
    {
        m_env.m_env.m_env.m_factory.m_bReadDescriptions = true;
        for (int w = 1; w <= 2; ++w)
            for (int i = 1; i <= 3; ++i)
                placeCell(w, i, 260 + 40 * i, 200 + 100 * w);
        m_env.addSolid("c10_s02_letterselect_popup", 282, 165, Color(240, 230, 200, 255));
        for (int n = 1; n <= 26; ++n) {
            char szName[40];
            std::snprintf(szName, sizeof szName, "c10_s02_letter_normal_%02d", n);
            m_env.addSolid(szName, 24, 32, Color(40, 40, 40, 255));
            std::snprintf(szName, sizeof szName, "c10_s02_letter_highlight_%02d", n);
            m_env.addSolid(szName, 24, 32, Color(200, 160, 40, 255));
        }
        m_env.addSolid("c10_s02_letter_highlight", 30, 16, Color(250, 250, 0, 128));
        m_env.addSolid("c10_s02_letter_glow", 34, 40, Color(255, 255, 200, 128));
        m_env.addSounds({ "sel", "good", "bad" });
    }

    // The cell picture of word w, character i (both from 1) at (x, y).
    void placeCell(int w, int i, int x, int y)
    {
        char szName[40];
        std::snprintf(szName, sizeof szName, "c10_s02_word_%02d_%02d", w, i);
        m_env.addSolid(szName, 30, 40, Color(90, 90, 90, 255));
        m_env.addText(std::string(szName) + ".spec",
            "vcanvas 800 600 " + std::to_string(x) + " " + std::to_string(y) + "\n");
    }
    CountingCypher* start(const std::string& sScript = kAceCab)
    {
        m_pPuzzle = m_env.start<CountingCypher>("cypher",
            "SfxSelect sel\nSfxCorrect good\nSfxWrong bad\nTimeToEnd 0.5\n" + sScript);
        return m_pPuzzle;
    }
    // The guesses, words blank-separated, '.' for none.
    std::string guesses()
    {
        std::string s;
        for (const Orn::List<Orn::String>& lWord : m_pPuzzle->getGuesses()) {
            s += s.empty() ? "" : " ";
            for (const Orn::String& sGuess : lWord)
                s += sGuess.isEmpty() ? "." : sGuess.getBuffer();
        }
        return s;
    }
    Orn::SmartPtr<Sprite> guessSprite(int w, int i) { return m_pPuzzle->getGuessSprites()[w][i]; }
    void clickCell(int w, int i) { m_env.click(315 + 40 * i, 320 + 100 * w); }
    // The centre of pop-up letter k (0 for 'a').
    Point letterCentre(int k) { return m_pPuzzle->getPopupLetters()[k]->getPhysicalBounds().getCenter(); }
    void clickLetter(char c)
    {
        Point p = letterCentre(c - 'a');
        m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Selects the cell and waits until the pop-up is fully shown.
    void openAt(int w, int i)
    {
        clickCell(w, i);
        m_env.runFor(600);
        ASSERT_TRUE(m_pPuzzle->getPopup()->isVisible());
    }
    Orn::SmartPtr<Button> hintButton() { return m_env.m_pCustomizer->getHintButton(); }

    static const std::string kAceCab;
    PuzzleEnv m_env;
    CountingCypher* m_pPuzzle = nullptr;
};

const std::string CypherTest::kAceCab = "Word ace\nWord cab\n";

} // namespace

TEST_F(CypherTest, EntryBuildsTheHiddenPopupGivesTheVowelsSilentlyAndShowsTheHintButton)
{
    CountingCypher* pPuzzle =
        m_env.make<CountingCypher>("cypher", "SfxSelect sel\nSfxCorrect good\nSfxWrong bad\n" + kAceCab);
    m_pPuzzle = pPuzzle;
    m_env.app()->pushMode(pPuzzle);
    EXPECT_EQ(guesses(), "a.e .a.");
    EXPECT_TRUE(m_env.played().empty()) << "given letters are silent";
    EXPECT_FALSE(pPuzzle->isSolved());
    // A given letter stands on its cell's top edge, lit, fading in.
    Orn::SmartPtr<Sprite> pGuess = guessSprite(0, 2);
    EXPECT_EQ(imageOf(pGuess), "c10_s02_letter_highlight_05");
    EXPECT_EQ(positionOf(pGuess), "386,272");
    EXPECT_EQ(pGuess->getZOrder(), 10);
    EXPECT_EQ(pGuess->getAlpha(), 0.0f);
    EXPECT_EQ(guessSprite(0, 1), nullptr);
    // The pop-up: its anchor is the middle of the background's bottom edge,
    // nine letters a row; hidden at (500, 50).
    const Orn::List<Orn::SmartPtr<Sprite>>& lPopup = pPuzzle->getPopup()->getSprites();
    ASSERT_EQ(lPopup.size(), 27);
    EXPECT_EQ(imageOf(lPopup[0]), "c10_s02_letterselect_popup");
    EXPECT_EQ(positionOf(lPopup[0]), "359,-115");
    EXPECT_EQ(lPopup[0]->getZOrder(), 12);
    EXPECT_EQ(positionOf(pPuzzle->getPopupLetters()[0]), "383,-77");
    EXPECT_EQ(positionOf(pPuzzle->getPopupLetters()[9]), "383,-40") << "'j' starts the second row";
    EXPECT_EQ(positionOf(pPuzzle->getPopupLetters()[25]), "565,-3");
    EXPECT_EQ(pPuzzle->getPopupLetters()[25]->getZOrder(), 14);
    EXPECT_FALSE(pPuzzle->getPopup()->isVisible());
    // The given letters are lit in the pop-up too.
    EXPECT_EQ(imageOf(pPuzzle->getPopupLetters()[0]), "c10_s02_letter_highlight_01");
    EXPECT_EQ(imageOf(pPuzzle->getPopupLetters()[2]), "c10_s02_letter_normal_03");
    EXPECT_FALSE(pPuzzle->getGlow()->isVisible());
    EXPECT_EQ(pPuzzle->getGlow()->getImage()->getHotSpot(), Point(17, 20));
    EXPECT_FALSE(pPuzzle->getMarker()->isVisible());
    EXPECT_EQ(pPuzzle->getMarker()->getZOrder(), 11);
    EXPECT_TRUE(hintButton());
}

TEST_F(CypherTest, APickedLetterFillsEveryCellOfTheSameLetterUntilTheTextIsSolvedOnce)
{
    start();
    // Selecting a wrong cell opens the pop-up 10 pixels above it.
    clickCell(0, 1);
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sel" }));
    EXPECT_EQ(m_pPuzzle->getPopup()->getPosition(), Point(355, 290));
    EXPECT_TRUE(m_pPuzzle->getMarker()->isVisible());
    EXPECT_EQ(positionOf(m_pPuzzle->getMarker()), "340,280");
    EXPECT_EQ(m_pPuzzle->getSelected(), Point(0, 1));
    // While it fades in, a click on it reaches the text below: here nothing.
    clickLetter('b');
    EXPECT_EQ(guesses(), "a.e .a.");
    m_env.runFor(600);
    ASSERT_TRUE(m_pPuzzle->getPopup()->isVisible());

    // A wrong letter goes into both cells that stand for 'c', each sounding.
    m_env.forgetPlayed();
    clickLetter('b');
    EXPECT_EQ(guesses(), "abe ba.");
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "bad", "bad" }));
    EXPECT_EQ(imageOf(guessSprite(1, 0)), "c10_s02_letter_normal_02");
    EXPECT_FALSE(m_pPuzzle->getMarker()->isVisible());
    m_env.runFor(600);
    EXPECT_FALSE(m_pPuzzle->getPopup()->isVisible());
    EXPECT_EQ(m_pPuzzle->getPopup()->getSprites()[0]->getAlpha(), 0.0f);

    // The right one replaces them; the correct sound is not restarted.
    openAt(1, 0);
    m_env.forgetPlayed();
    Orn::SmartPtr<Sprite> pWrong = guessSprite(1, 0);
    clickLetter('c');
    EXPECT_EQ(guesses(), "ace ca.");
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "good" }));
    EXPECT_EQ(imageOf(guessSprite(1, 0)), "c10_s02_letter_highlight_03");
    EXPECT_EQ(imageOf(m_pPuzzle->getPopupLetters()[2]), "c10_s02_letter_highlight_03");
    EXPECT_TRUE(m_pPuzzle->hasSprite(pWrong));
    m_env.runFor(600);
    EXPECT_FALSE(m_pPuzzle->hasSprite(pWrong)) << "the replaced guess fades out and goes";
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);

    openAt(1, 2);
    clickLetter('b');
    EXPECT_EQ(guesses(), "ace cab");
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(CypherTest, CorrectCellsAndLettersCannotBeChangedAndTheGlowSkipsCorrectLetters)
{
    start();
    openAt(0, 1);
    // Picking a letter already placed does nothing; the pop-up stays.
    m_env.forgetPlayed();
    clickLetter('a');
    EXPECT_EQ(guesses(), "a.e .a.");
    EXPECT_TRUE(m_pPuzzle->getPopup()->isVisible());
    EXPECT_TRUE(m_env.played().empty());
    // The glow follows the pointer over letters not placed yet.
    Point c = letterCentre('c' - 'a');
    m_env.move(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_TRUE(m_pPuzzle->getGlow()->isVisible());
    EXPECT_EQ(m_pPuzzle->getGlow()->getPosition(), c);
    Point a = letterCentre(0);
    m_env.move(static_cast<int>(a.x), static_cast<int>(a.y));
    EXPECT_FALSE(m_pPuzzle->getGlow()->isVisible());
    m_env.move(10, 590);
    EXPECT_FALSE(m_pPuzzle->getGlow()->isVisible());
    // A correct cell: the select sound, the pop-up closes, the selection
    // stays.
    clickCell(0, 0);
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "sel" }));
    EXPECT_FALSE(m_pPuzzle->getMarker()->isVisible());
    EXPECT_EQ(m_pPuzzle->getSelected(), Point(0, 1));
    m_env.runFor(600);
    EXPECT_FALSE(m_pPuzzle->getPopup()->isVisible());
}

TEST_F(CypherTest, ThePopupStaysOnTheScreenAboveCellsNearTheEdges)
{
    placeCell(1, 1, 10, 500);
    placeCell(1, 2, 760, 500);
    placeCell(1, 3, 400, 500);
    start("Word bcd\n");
    m_env.click(25, 520);
    EXPECT_EQ(m_pPuzzle->getPopup()->getPosition(), Point(278, 490));
    m_env.click(775, 520);
    EXPECT_EQ(m_pPuzzle->getPopup()->getPosition(), Point(655, 490));
    EXPECT_EQ(m_pPuzzle->getSelected(), Point(0, 1));
}

TEST_F(CypherTest, ThePopupLetterUnderThePointerHoldsMostOfTheSquareAroundIt)
{
    // Letters 37 pixels wide on a 26-pixel step overlap their neighbours by
    // 11 pixels: a point there lies in two, and the one holding more of the
    // 20 x 20 square around it wins; on a tie the earlier one.
    for (int n = 1; n <= 26; ++n) {
        for (const char* pszState : { "normal", "highlight" }) {
            char szName[40];
            std::snprintf(szName, sizeof szName, "c10_s02_letter_%s_%02d", pszState, n);
            m_env.addSolid(szName, 37, 45, Color(40, 40, 40, 255));
        }
    }
    start();
    openAt(0, 1);
    const int x0 = static_cast<int>(m_pPuzzle->getPopupLetters()[0]->getPosition().x);
    const int y = static_cast<int>(m_pPuzzle->getPopupLetters()[0]->getPosition().y) + 20;
    struct Case {
        int dx;
        int nLetter;
    };
    // 'a' covers x0 to x0 + 36, 'b' x0 + 26 to x0 + 62.
    const Case aCases[] = {
        { 10, 0 },  // in 'a' alone
        { 27, 0 },  // in both; the square holds 20 columns of 'a', 11 of 'b'
        { 35, 1 },  // in both; 12 of 'a', 19 of 'b'
        { 31, 0 },  // in both; 16 of each: the earlier
        { 40, 1 },  // in 'b' alone
        { -5, -1 }, // beside every letter
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_pPuzzle->findPopupLetterAt(x0 + c.dx, y), c.nLetter) << c.dx;
    // Not while the pop-up fades.
    clickCell(1, 0);
    EXPECT_EQ(m_pPuzzle->findPopupLetterAt(x0 + 10, y), -1);
}

TEST_F(CypherTest, TheHintRevealsOneLetterEverywhereAndRestsTenSeconds)
{
    start();
    m_env.forgetPlayed();
    m_env.clickButton(hintButton());
    std::string sAfter = guesses();
    EXPECT_TRUE(sAfter == "ace ca." || sAfter == "a.e .ab") << sAfter;
    EXPECT_FALSE(hintButton()) << "the Hint button rests";
    EXPECT_TRUE(m_pPuzzle->isHintResting());
    EXPECT_EQ(m_env.played(), std::vector<std::string>({ "good" }));
    m_env.runFor(9800);
    EXPECT_FALSE(hintButton());
    m_env.runFor(400);
    ASSERT_TRUE(hintButton());
    EXPECT_FALSE(m_pPuzzle->isHintResting());
    // The second hint completes the text and reports the solve.
    m_env.clickButton(hintButton());
    EXPECT_EQ(guesses(), "ace cab");
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
}

TEST_F(CypherTest, ATextWithNothingToDecodeIsSolvedByTheFirstHint)
{
    // "NonHintable" takes the button away while the script is read, and
    // entry brings it back.
    for (const char* pszScript : { "Word aeu\nWord oi\n", "", "Word aeu\nNonHintable\nWord oi\n", "NonHintable\n" }) {
        SCOPED_TRACE(pszScript);
        start(pszScript);
        ASSERT_TRUE(hintButton());
        EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
        m_env.clickButton(hintButton());
        EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
        ASSERT_GE(m_env.runUntil([&] { return m_env.app()->getTopMode() == m_env.m_pOwner; }, 3000), 0);
        EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
        m_env.m_calls.clear();
    }
}

TEST_F(CypherTest, NonHintableStillLeavesTheHintButtonOnAfterEntry)
{
    start("NonHintable\n" + kAceCab);
    ASSERT_TRUE(hintButton());
    m_env.clickButton(hintButton());
    std::string sAfter = guesses();
    EXPECT_TRUE(sAfter == "ace ca." || sAfter == "a.e .ab") << sAfter;
    EXPECT_FALSE(hintButton()) << "the Hint button rests";
    // It comes back after its rest like any hint's.
    m_env.runFor(10200);
    EXPECT_TRUE(hintButton());
}

TEST_F(CypherTest, ATextWithNothingToDecodeLoadsInAChromeWithoutAHintButton)
{
    // The chrome a puzzle played inside another wears: it shows no button,
    // and that puzzle ends with the Skip of the one around it.
    class NoButtons : public RecordingCustomizer {
    public:
        using RecordingCustomizer::RecordingCustomizer;
        void setHintButton(bool) override {}
    };
    for (const std::string sScript : { "Word aeu\nWord oi\n", "" }) {
        SCOPED_TRACE(sScript);
        CountingCypher* pPuzzle = m_env.make<CountingCypher>("cypher", sScript, "plain");
        pPuzzle->setCustomizer(new NoButtons(m_env.m_pOwner, pPuzzle, &m_env.m_calls));
        EXPECT_EQ(thrownMessage([&] { pPuzzle->onEnter(); }), "");
        EXPECT_EQ(pPuzzle->m_nSolveReports, 0) << "not reported solved on entry";
        EXPECT_TRUE(pPuzzle->isSolved());
        EXPECT_FALSE(pPuzzle->getCustomizer()->getHintButton());
        delete pPuzzle;
    }
}

TEST_F(CypherTest, SkipRevealsEveryLetterBeforeTheBaseSkips)
{
    start();
    m_pPuzzle->onCallback(PuzzleMode::CB_SKIP, nullptr);
    EXPECT_EQ(guesses(), "ace cab");
    EXPECT_EQ(m_pPuzzle->getLastAction(), PuzzleMode::CB_SKIP);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 0);
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(503, puzzle)"), 1);
}

TEST_F(CypherTest, TheBaseTakesTheReleaseASolvedPuzzleWaitsFor)
{
    start("Word aec\nEndForegroundWaitClick true\n");
    openAt(0, 2);
    clickLetter('c');
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    EXPECT_FALSE(m_pPuzzle->isFinished()) << "waiting for a release";
    m_env.click(700, 100);
    EXPECT_TRUE(m_pPuzzle->isFinished());
    m_env.runFor(1000);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(CypherTest, AScriptWithoutSoundLinesPlaysSilently)
{
    m_pPuzzle = m_env.start<CountingCypher>("cypher", kAceCab);
    openAt(0, 1);
    clickLetter('b');
    openAt(0, 1);
    clickLetter('c');
    m_env.clickButton(hintButton());
    EXPECT_EQ(guesses(), "ace cab");
    EXPECT_TRUE(m_env.played().empty());
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
}

TEST_F(CypherTest, BadScriptsFailNamingTheLine)
{
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const Case aCases[] = {
        { "Word ace\nWord Cab\n", "Word 'Cab' in bad.txt line 2: character 1 is not one of the letters a to z" },
        { "Word it's\n", "Word 'it's' in bad.txt line 1: character 3 is not one of the letters a to z" },
        { "Word caf\xc3\xa9\n", "Word 'caf\xc3\xa9' in bad.txt line 1: character 4 is not one of the letters a to z" },
        { "Word\n", "Script word 'Word' needs at least 1 value (the line has 0) in bad.txt line 1" },
        { "SfxWrong\n", "Script word 'SfxWrong' needs at least 1 value (the line has 0) in bad.txt line 1" },
        { "Word ace\n", "" },
        // Nothing to decode, the vowels being given, is no fault: the first
        // Hint solves it, with or without "NonHintable".
        { "SfxWrong Bad\n", "" },
        { "Word aeu\nWord oi\nSfxWrong Bad\n", "" },
        { "Word ace\nNonHintable\n", "" },
    };
    for (const Case& c : aCases)
        EXPECT_EQ(m_env.enterError<PuzzleCypher>("cypher", c.sScript), c.sMessage) << c.sScript;
}

#ifdef CASEWICK_DEMO_DATA

TEST(CypherDemo, TheDemoNoteIsDecodedByClicksAndReportsItOnce)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_10.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    // A picture the demo lacks fails instead of showing a placeholder.
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c10_s02_cypher.txt");
    CountingCypher* pPuzzle = env.start<CountingCypher>("cypher", pScript->asString().getBuffer(), "c10_s02_cypher");
    ASSERT_EQ(pPuzzle->getAnswers().size(), 5);
    int nPicks = 0;
    for (int w = 0; w < pPuzzle->getAnswers().size(); ++w) {
        for (int i = 0; i < pPuzzle->getAnswers()[w].size(); ++i) {
            if (pPuzzle->isLetterCorrect(w, i))
                continue;
            Point cell = pPuzzle->getCells()[w][i]->getPhysicalBounds().getCenter();
            env.click(static_cast<int>(cell.x), static_cast<int>(cell.y));
            env.runFor(600);
            ASSERT_TRUE(pPuzzle->getPopup()->isVisible());
            const char c = pPuzzle->getAnswers()[w][i].getBuffer()[0];
            Point letter = pPuzzle->getPopupLetters()[c - 'a']->getPhysicalBounds().getCenter();
            env.move(static_cast<int>(letter.x), static_cast<int>(letter.y));
            EXPECT_TRUE(pPuzzle->getGlow()->isVisible());
            env.click(static_cast<int>(letter.x), static_cast<int>(letter.y));
            EXPECT_TRUE(pPuzzle->isLetterCorrect(w, i));
            env.runFor(600);
            ++nPicks;
        }
    }
    EXPECT_EQ(nPicks, 8) << "l, k, n, d, r, t, h, c";
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    env.runFor(2500);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
    EXPECT_EQ(env.app()->getTopMode(), static_cast<GameMode*>(env.m_pOwner));
}

#endif
