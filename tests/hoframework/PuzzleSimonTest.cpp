// The sequence-repeat puzzle headless through real frames and clicks on the
// fake clock: rounds made by "Sequence" and "Song", a scripted sequence
// shown and repeated round by round (faster each round) to the solve, a
// wrong key with Restart from the first round or the same one, clicks
// ignored while a round is shown, the highlight of the first key under the
// pointer, and bad scripts.
#include "StockPuzzleHarness.h"

#include "TempFolder.h"
#include "hoframework/puzzles/PuzzleSimon.h"
#include "tessel/core/system/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Three keys side by side on one 300 x 100 canvas at (100, 200): key i is
// opaque over x in [100 i + 5, 100 i + 95), y in [5, 95).
const char* const kKeys = "Offset 100 200\n"
                          "Key k0 k0_dn k0_hi tone0\n"
                          "Key k1 k1_dn k1_hi tone1\n"
                          "Key k2 k2_dn k2_hi tone2\n"
                          "TimeToEnd 0\n";

class PuzzleSimonTest : public ::testing::Test {
protected:
    PuzzleSimonTest()
    {
        for (int i = 0; i < 3; ++i) {
            std::string sKey = "k" + std::to_string(i);
            addKeyPicture(sKey, i, Color(100, 0, 0, 255));
            addKeyPicture(sKey + "_dn", i, Color(200, 0, 0, 255));
            addKeyPicture(sKey + "_hi", i, Color(250, 200, 0, 255));
        }
        // Over the whole canvas, on top of the others.
        addKeyPicture("wide", -1, Color(0, 0, 200, 255));
        m_env.addSounds({ "tone0", "tone1", "tone2" });
        m_env.addText("restart.txt", "BUTTON_RESTART Again\n");
        m_env.app()->loadStringTable("restart.txt");
    }

    // A 300 x 100 picture opaque over key nKey's square (-1: everywhere).
    void addKeyPicture(const std::string& sName, int nKey, Color color)
    {
        m_env.addPicture(sName, 300, 100, [=](int x, int y) {
            bool bOpaque = nKey < 0 || (x >= 100 * nKey + 5 && x < 100 * nKey + 95 && y >= 5 && y < 95);
            return bOpaque ? color : Color(0, 0, 0, 0);
        });
    }
    PuzzleSimon* start(const std::string& sExtra)
    {
        m_pPuzzle = m_env.start<PuzzleSimon>("Simon", kKeys + sExtra);
        return m_pPuzzle;
    }
    static int keyX(int nKey) { return 150 + 100 * nKey; }
    static const int kKeyY = 250;
    void clickKey(int nKey) { m_env.click(keyX(nKey), kKeyY); }

    // Frames until the round has been shown; the tones heard meanwhile.
    std::vector<std::string> watchRound()
    {
        m_env.forgetPlayed();
        for (int i = 0; i < 500 && m_pPuzzle->getPhase() == PuzzleSimon::PHASE_SHOW; ++i)
            m_env.runFor(10);
        EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_REPEAT);
        return m_env.played();
    }
    // "U", "D" or "H" per key.
    std::string keyStates()
    {
        std::string s;
        for (const Orn::SmartPtr<Key>& pKey : m_pPuzzle->getKeys())
            s += "UDH"[pKey->nState];
        return s;
    }
    std::vector<std::vector<int>> rounds()
    {
        std::vector<std::vector<int>> v;
        for (const Orn::List<int>& lRound : m_pPuzzle->getRounds()) {
            v.emplace_back();
            for (int n : lRound)
                v.back().push_back(n);
        }
        return v;
    }
    int solvedReports()
    {
        return static_cast<int>(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"));
    }

    PuzzleEnv m_env;
    PuzzleSimon* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(PuzzleSimonTest, SequenceMakesGrowingRoundsAndSongOneRound)
{
    start("Sequence 0 1 2\nSong 2 1 0\n");
    EXPECT_EQ(rounds(), (std::vector<std::vector<int>> { { 0 }, { 0, 1 }, { 0, 1, 2 }, { 2, 1, 0 } }));
    ASSERT_EQ(m_pPuzzle->getKeys().size(), 3);
    const Orn::SmartPtr<Key>& pKey = m_pPuzzle->getKeys()[1];
    EXPECT_EQ(pKey->pSprite->getPosition(), Point(100, 200));
    EXPECT_EQ(pKey->pSprite->getZOrder(), 10011);
    EXPECT_EQ(pKey->sDownImage, Orn::String("k1_dn"));
    EXPECT_EQ(pKey->pSound->getName(), Orn::String("tone1"));
    Orn::SmartPtr<Button> pRestart = m_pPuzzle->getRestartButton();
    EXPECT_EQ(pRestart->getText(), Orn::String("Again"));
    EXPECT_EQ(pRestart->getPosition(), Point(260, 540));
    EXPECT_EQ(pRestart->getZOrder(), 10012);
    EXPECT_FALSE(pRestart->isEnabled());
}

TEST_F(PuzzleSimonTest, AScriptedSequenceIsShownAndRepeatedRoundByRoundToTheSolve)
{
    start("KeyDownTime 0.5\nKeyDownTimeDecrease 0.2\nSequence 2 0 1\n");
    // Each round is shown key by key, then waits for the player.
    EXPECT_EQ(watchRound(), (std::vector<std::string> { "tone2" }));
    EXPECT_FLOAT_EQ(m_pPuzzle->getKeyDownTime(), 0.5f);
    clickKey(2);
    EXPECT_EQ(m_pPuzzle->getRound(), 1);
    EXPECT_FLOAT_EQ(m_pPuzzle->getKeyDownTime(), 0.3f);
    EXPECT_EQ(watchRound(), (std::vector<std::string> { "tone2", "tone0" }));
    clickKey(2);
    EXPECT_EQ(m_pPuzzle->getStep(), 1);
    EXPECT_EQ(keyStates()[2], 'D');
    clickKey(0);
    EXPECT_FLOAT_EQ(m_pPuzzle->getKeyDownTime(), 0.1f);
    EXPECT_EQ(watchRound(), (std::vector<std::string> { "tone2", "tone0", "tone1" }));
    clickKey(2);
    clickKey(0);
    EXPECT_EQ(solvedReports(), 0);
    clickKey(1);
    // The last key of the last round solves it; with no win delay the
    // puzzle leaves at once (and is gone) and reports the solve once.
    EXPECT_EQ(solvedReports(), 1);
    EXPECT_EQ(m_env.app()->getTopMode(), static_cast<GameMode*>(m_env.m_pOwner));
    m_env.runFor(200);
    EXPECT_EQ(solvedReports(), 1);
}

TEST_F(PuzzleSimonTest, TheKeyDownTimeNeverFallsBelowATenth)
{
    start("KeyDownTime 0.5\nKeyDownTimeDecrease 0.2\nSequence 0 1 2 0 1\n");
    const float afTimes[] = { 0.5f, 0.3f, 0.1f, 0.1f };
    const int anKeys[] = { 0, 1, 2, 0, 1 };
    for (int nRound = 0; nRound < 4; ++nRound) {
        watchRound();
        EXPECT_FLOAT_EQ(m_pPuzzle->getKeyDownTime(), afTimes[nRound]) << nRound;
        for (int i = 0; i <= nRound; ++i)
            clickKey(anKeys[i]);
    }
}

TEST_F(PuzzleSimonTest, AWrongKeyFlashesEveryKeyAndRestartReplays)
{
    struct Case {
        const char* pszSetting;
        int nRoundAfterRestart;
    };
    // Restarting on errors (the default) starts again from the first round;
    // without, the round that went wrong is shown again.
    const Case aCases[] = { { "", 0 }, { "RestartOnError False\n", 1 }, { "DontRestartOnError\n", 1 } };
    for (const Case& c : aCases) {
        start(std::string("KeyDownTime 0.4\n") + c.pszSetting + "Sequence 0 1\n");
        watchRound();
        clickKey(0);
        watchRound();
        m_env.forgetPlayed();
        clickKey(2);
        EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_ERROR) << c.pszSetting;
        EXPECT_EQ(keyStates(), "DDD");
        EXPECT_EQ(m_env.played(), (std::vector<std::string> { "tone0", "tone1", "tone2" }));
        EXPECT_FALSE(m_pPuzzle->getRestartButton()->isEnabled());

        // The flash lasts one key-down time; then only Restart is taken.
        m_env.runFor(450);
        EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_WAIT_RESTART);
        EXPECT_TRUE(m_pPuzzle->getRestartButton()->isEnabled());
        clickKey(0);
        EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_WAIT_RESTART);
        m_env.clickButton(m_pPuzzle->getRestartButton());
        EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_SHOW) << c.pszSetting;
        EXPECT_EQ(m_pPuzzle->getRound(), c.nRoundAfterRestart) << c.pszSetting;
        EXPECT_EQ(keyStates(), "UUU");
        EXPECT_FALSE(m_pPuzzle->getRestartButton()->isEnabled());
        m_pPuzzle->endMode();
    }
}

TEST_F(PuzzleSimonTest, ClicksWhileARoundIsShownAreIgnored)
{
    start("KeyDownTime 0.5\nSequence 0 1\n");
    m_env.runFor(50);
    ASSERT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_SHOW);
    int nStep = m_pPuzzle->getStep();
    clickKey(1);
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_SHOW);
    EXPECT_EQ(m_pPuzzle->getStep(), nStep);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "onMouseDown"), 0)
        << "nor does the press reach the customiser";
}

TEST_F(PuzzleSimonTest, OnlyTheFirstKeyUnderThePointerLightsUp)
{
    // A fourth key spans the whole canvas, over the three.
    start("Key wide wide wide tone0\nSong 0\n");
    watchRound();
    m_env.runFor(600);
    // The pointer is looked at in the frame after it moved.
    m_env.move(keyX(1), kKeyY);
    m_env.runFor(1);
    EXPECT_EQ(keyStates(), "UHUU");
    m_env.move(keyX(2), 150);
    m_env.runFor(1);
    EXPECT_EQ(keyStates(), "UUUU") << "outside every key";
    m_env.move(keyX(2), 202);
    m_env.runFor(1);
    EXPECT_EQ(keyStates(), "UUUH") << "on the wide key's margin, where the others are clear";
}

TEST_F(PuzzleSimonTest, BadScriptsFail)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    const Case aCases[] = {
        { "Key k0 k0_dn k0_hi\nSong 0\n",
            "Script word 'Key' needs at least 4 values (the line has 3) in bad.txt line 1" },
        { "Key k0 k0_dn k0_hi tone0\nSong\n",
            "Script word 'Song' needs at least 1 value (the line has 0) in bad.txt line 2" },
        { "Key k0 k0_dn k0_hi tone0\nKeyDownTime\n",
            "Script word 'KeyDownTime' needs at least 1 value (the line has 0) in bad.txt line 2" },
        { "Key k0 k0_dn k0_hi tone0\nSong x\n", "Invalid number 'x' in bad.txt line 2" },
        { "Key k0 k0_dn k0_hi tone0\nSong 0 1x\n", "Invalid number '1x' in bad.txt line 2" },
        { "Key k0 k0_dn k0_hi tone0\n",
            "Puzzle script bad.txt has no 'Song' or 'Sequence' line: there is nothing to repeat" },
        { "Key k0 k0_dn k0_hi tone0\nSequence 0 1\n",
            "Puzzle script bad.txt plays key 1 but has 1 'Key' lines (keys count from 0)" },
        { "Key k0 k0_dn k0_hi tone0\nSong 0\nRestartOnError maybe\n",
            "Invalid boolean value 'maybe' in bad.txt line 3" },
        // Every picture and the tone of a key are looked up as its line is
        // read, not when the key first goes down or lights up.
        { "Key k0 k0_dn k0_hi tone0\nKey k1 k1_dn nosuch tone1\nSong 0\n",
            "Picture 'nosuch' cannot be loaded in bad.txt line 2" },
        { "Key k0 nosuch k0_hi tone0\nSong 0\n", "Picture 'nosuch' cannot be loaded in bad.txt line 1" },
        { "Key nosuch k0_dn k0_hi tone0\nSong 0\n", "Picture 'nosuch' cannot be loaded in bad.txt line 1" },
        { "Key k0 k0_dn k0_hi tone0\nKey k1 k1_dn k1_hi notone\nSong 0\n",
            "Sound 'notone' cannot be loaded in bad.txt line 2" },
    };
    for (const Case& c : aCases)
        EXPECT_NE(m_env.enterError<PuzzleSimon>("Simon", c.pszScript).find(c.pszMessage), std::string::npos)
            << c.pszScript << " -> " << m_env.enterError<PuzzleSimon>("Simon", c.pszScript);
}

TEST_F(PuzzleSimonTest, TheOldRestartWordWarns)
{
    TempFolder temp;
    openLog(temp.file("simon.log").c_str());
    start("DontRestartOnError\nSong 0\n");
    closeLog();
    EXPECT_FALSE(m_pPuzzle->getRestartOnError());
    EXPECT_NE(
        readFile(temp.file("simon.log"))
            .find("G: WARNING: PuzzleSimon : please change 'DontRestartOnError' to 'RestartOnError False' in script"),
        std::string::npos);
}
