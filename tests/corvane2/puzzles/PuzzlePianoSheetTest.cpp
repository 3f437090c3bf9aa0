// The piano sheet puzzle headless through real frames and clicks on the
// fake clock: the melody's four stages, the sheet unrolling and rolling up
// through pictures that only change the part they show, the play button,
// presses swallowed outside the player's turn, a seeded melody repeated to
// the solve, wrong keys with and without a new melody, overlapping keys,
// and bad scripts.
#include "BuildPaths.h"
#include "../hoframework/StockPuzzleHarness.h"

#include "corvane2/puzzles/PuzzlePianoSheet.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the solve reports that reach the puzzle.
class CountingPiano : public PuzzlePianoSheet {
public:
    using PuzzlePianoSheet::PuzzlePianoSheet;

    // Counts each CB_SOLVED before handing every id on to the puzzle's own handler, so the puzzle
    // behaves as it would unwrapped. The tests read the count right at the last note and again
    // after more frames, which shows the puzzle reports its solve once and does not repeat it.
    void onCallback(int nId, void* pData) override
    {
        if (nId == CB_SOLVED)
            ++m_nSolveReports;
        PuzzlePianoSheet::onCallback(nId, pData);
    }

    // Starts at zero for each puzzle; start() makes a new puzzle on every call, so each start
    // counts afresh.
    int m_nSolveReports = 0;
};

// Seven keys side by side on one 700 x 150 canvas at the offset (50, 400):
// key k is opaque over x in [100 k + 5, 100 k + 95), y in [5, 145).
std::string pianoScript(const std::string& sExtra)
{
    // The script gives no KeyDownTime, so each test must pass one in sExtra; the bad-script cases
    // show that a script ending without it fails.
    std::string s = "Offset 50 400\nTimeToEnd 3\n";
    // Two lines per key: a Key with its normal, down and highlight pictures and its tone, then a
    // HighlightKey (the sheet's note) with its own three pictures and the same tone. For k = 3
    // these are "Key k3 k3_dn k3_hi tone3" and "HighlightKey n3 n3_dn n3_hi tone3".
    for (int k = 0; k < 7; ++k) {
        std::string n = std::to_string(k);
        s += "Key k" + n + " k" + n + "_dn k" + n + "_hi tone" + n + "\n";
        s += "HighlightKey n" + n + " n" + n + "_dn n" + n + "_hi tone" + n + "\n";
    }
    return s + sExtra;
}

class PianoSheetTest : public ::testing::Test {
protected:
    // Registers every picture, sound and string before any puzzle exists, because start() makes
    // puzzles that look these up by name.
    PianoSheetTest()
    {
        for (int k = 0; k < 7; ++k) {
            std::string n = std::to_string(k);
            // Each key look is a whole 700 x 150 canvas with only that key's column opaque, so all
            // key sprites share the canvas's place. Clicks at keyX tell the keys apart only by
            // where the pixels are opaque.
            addKeyPicture("k" + n, k, Color(240, 240, 230, 255));
            addKeyPicture("k" + n + "_dn", k, Color(180, 180, 170, 255));
            addKeyPicture("k" + n + "_hi", k, Color(250, 240, 160, 255));
            // The sheet's notes are small 30 x 40 solids, one colour per look, so a note's picture
            // is known by its name alone.
            m_env.addSolid("n" + n, 30, 40, Color(20, 20, 20, 255));
            m_env.addSolid("n" + n + "_dn", 30, 40, Color(200, 20, 20, 255));
            m_env.addSolid("n" + n + "_hi", 30, 40, Color(20, 20, 200, 255));
            m_env.addSounds({ ("tone" + n).c_str() });
        }
        // Over the keys 0 and 1 where they meet.
        m_env.addPicture("k_wide", 700, 150, [](int x, int y) {
            return x >= 50 && x < 150 && y >= 5 && y < 145 ? Color(0, 0, 200, 255) : Color(0, 0, 0, 0);
        });
        // The paper is 200 rows tall; the sheet test reads its visible height moving between 70
        // (rolled up) and 200 (unrolled).
        m_env.addSolid("c07_s03_piano_paper_down", 600, 200, Color(245, 235, 210, 255));
        m_env.addSolid("wrong", 800, 600, Color(200, 0, 0, 128));
        // All three looks of the play button are the same 60 x 30 solid, so the tests tell its
        // state by visibility, not by picture.
        for (const char* psz : { "normal", "pressed", "highlight" })
            m_env.addSolid(std::string("c07_s03_piano_btn_play_") + psz, 60, 30, Color(40, 120, 40, 255));
        // The string table gives the stock Restart button the text "Again", which is how the
        // wrong-key test looks for that button among the sprites.
        m_env.addText("restart.txt", "BUTTON_RESTART Again\n");
        m_env.app()->loadStringTable("restart.txt");
    }

    void addKeyPicture(const std::string& sName, int nKey, Color color)
    {
        // Key nKey is opaque over x in [100 nKey + 5, 100 nKey + 95) and y in [5, 145). For key 2
        // that is x 205 to 294, leaving a 10-pixel transparent gap on each side between
        // neighbouring keys.
        m_env.addPicture(sName, 700, 150, [=](int x, int y) {
            return x >= 100 * nKey + 5 && x < 100 * nKey + 95 && y >= 5 && y < 145 ? color : Color(0, 0, 0, 0);
        });
    }
    // Made, its melody seeded, then entered.
    CountingPiano* start(const std::string& sExtra, unsigned nSeed = 7)
    {
        // The seed is set after the puzzle is made and before it is pushed, so the melody it has
        // on entry follows the seed. The second test relies on two starts with seed 7 giving the
        // same last stage.
        m_pPuzzle = m_env.make<CountingPiano>("pianosheet", pianoScript(sExtra));
        m_pPuzzle->getRandom().seed(nSeed);
        m_env.app()->pushMode(m_pPuzzle);
        // Clearing calls and sounds after the push means the counts of owner reports, onMouseDown
        // calls and tones see only what happens once the puzzle is running.
        m_env.m_calls.clear();
        m_env.forgetPlayed();
        return m_pPuzzle;
    }
    // The screen middle of a key: offset 50 plus the column start 100 k plus half the 100-pixel
    // column, so key 0 is at x 100 and key 6 at x 700. kKeyY, 470, is the offset 400 plus 70, the
    // middle of rows 5 to 145.
    static int keyX(int nKey) { return 50 + 100 * nKey + 50; }
    static const int kKeyY = 470;
    void clickKey(int nKey) { m_env.click(keyX(nKey), kKeyY); }
    // Frames until the phase comes; false when it does not within 10 s.
    bool waitFor(int nPhase)
    {
        // runUntil gives a negative result when the 10000 ms of fake time pass without the phase,
        // which turns into false here.
        return m_env.runUntil([&] { return m_pPuzzle->getPhase() == nPhase; }, 10000) >= 0;
    }
    std::vector<int> stage(int nStage)
    {
        std::vector<int> keys;
        for (int k : m_pPuzzle->getRounds()[nStage])
            keys.push_back(k);
        return keys;
    }
    // Waits for the player's turn and plays the current stage right.
    void playStage()
    {
        // A failed ASSERT here only returns from playStage; the calling test goes on, and its own
        // later checks then fail.
        ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_REPEAT));
        for (int k : stage(m_pPuzzle->getRound()))
            clickKey(k);
    }
    // A key of the current stage's first note that is not it.
    int wrongKey() { return (stage(m_pPuzzle->getRound())[m_pPuzzle->getStep()] + 1) % 7; }

    PuzzleEnv m_env;
    CountingPiano* m_pPuzzle = nullptr;
};

} // namespace

TEST_F(PianoSheetTest, EveryMelodyIsFourStagesOfOneShuffleWithEachKeyAtMostTwice)
{
    // One puzzle is made, then re-seeded and made to generate a new melody for each seed in turn,
    // with no need to enter it again.
    start("KeyDownTime 0.2\n");
    for (unsigned nSeed : { 1u, 2u, 3u, 99u, 12345u }) {
        m_pPuzzle->getRandom().seed(nSeed);
        m_pPuzzle->generateMelody();
        ASSERT_EQ(m_pPuzzle->getRounds().size(), 4);
        std::vector<int> last = stage(3);
        ASSERT_EQ(last.size(), 7u);
        for (int s = 0; s < 4; ++s) {
            std::vector<int> keys = stage(s);
            // Stage s is the first 2 s + 1 notes of the last stage: lengths 1, 3, 5 and 7, all cut
            // from one seven-note shuffle.
            EXPECT_EQ(keys, std::vector<int>(last.begin(), last.begin() + 2 * s + 1)) << "seed " << nSeed;
        }
        std::map<int, int> counts;
        for (int k : last) {
            EXPECT_TRUE(k >= 0 && k < 7);
            ++counts[k];
        }
        // Among the seven notes no key appears more than twice, checked for each seed.
        for (const auto& entry : counts)
            EXPECT_LE(entry.second, 2) << "key " << entry.first << ", seed " << nSeed;
    }
}

TEST_F(PianoSheetTest, TheSeededMelodyIsShownAndRepeatedOverFourStagesToOneSolve)
{
    start("KeyDownTime 0.4\nKeyDownTimeDecrease 0.15\n");
    std::vector<int> melody = stage(3);
    // The same seed, the same melody.
    start("KeyDownTime 0.4\nKeyDownTimeDecrease 0.15\n");
    EXPECT_EQ(stage(3), melody);

    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzlePianoSheet::PHASE_SHEET_DOWN);
    // KeyDownTime 0.4 drops by KeyDownTimeDecrease 0.15 each stage: 0.4, 0.25, then 0.1, where the
    // expected values stop falling, for both of the last two stages.
    const float afKeyDown[4] = { 0.4f, 0.25f, 0.1f, 0.1f };
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(m_pPuzzle->getRound(), s);
        EXPECT_FLOAT_EQ(m_pPuzzle->getKeyDownTime(), afKeyDown[s]);
        ASSERT_EQ(m_pPuzzle->getSheetNotes().size(), 2 * s + 1);
        // The sheet's notes stand in a row at (150 + 38 j, 80) from the
        // offset, in melody order.
        for (int j = 0; j < m_pPuzzle->getSheetNotes().size(); ++j) {
            const Key* pNote = m_pPuzzle->getSheetNotes()[j].get();
            // The offset (50, 400) plus (150 + 38 j, 80): note 0 at 200,480, note 2 at 276,480.
            EXPECT_EQ(positionOf(pNote->pSprite), std::to_string(200 + 38 * j) + ",480");
            EXPECT_EQ(pNote->sNormalImage, Orn::String(("n" + std::to_string(melody[j])).c_str()));
        }
        // The demonstration sounds the stage's notes in order.
        ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_SHOW));
        EXPECT_TRUE(m_pPuzzle->getSheetNotes()[0]->pSprite->isVisible());
        EXPECT_FALSE(m_pPuzzle->getNoteCopies()[0]->isVisible());
        EXPECT_TRUE(m_pPuzzle->getPlayButton()->isVisible());
        // Forgetting the tones once the show starts leaves played() holding only the
        // demonstration's tones by the time the sheet rolls up.
        m_env.forgetPlayed();
        ASSERT_TRUE(waitFor(PuzzlePianoSheet::PHASE_SHEET_UP));
        std::vector<std::string> expected;
        for (int j = 0; j < 2 * s + 1; ++j)
            expected.push_back("tone" + std::to_string(melody[j]));
        EXPECT_EQ(m_env.played(), expected);
        EXPECT_FALSE(m_pPuzzle->getPlayButton()->isVisible());
        playStage();
    }
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_SOLVED);
    // The solve is reported in the same click as the last right note, before any frame runs.
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1) << "at once with the last note";
    m_env.runFor(1000);
    EXPECT_EQ(m_pPuzzle->m_nSolveReports, 1);
    m_env.runFor(3000);
    // The owner report 501 arrives once the end time has passed; it is counted only after 4 s in
    // all, to show it comes exactly once.
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "owner(501, puzzle)"), 1);
}

TEST_F(PianoSheetTest, TheSheetMovesByChangingOnlyThePartItsPicturesShow)
{
    start("KeyDownTime 0.3\n");
    Orn::SmartPtr<Sprite> pStrip = m_pPuzzle->getPaperStrip();
    // The strip stands at the offset moved down 10 pixels.
    EXPECT_EQ(positionOf(pStrip), "50,410");
    EXPECT_EQ(pStrip->getZOrder(), 10013);
    // Rolled up, the strip shows only the paper's last 70 of its 200 rows.
    EXPECT_EQ(pStrip->getImage()->getHeight(), 70) << "rolled up: the paper's last 70 rows";
    m_env.runFor(20);
    Orn::SmartPtr<Image> pPaperView = pStrip->getImage();
    Orn::SmartPtr<Image> pNoteView = m_pPuzzle->getNoteCopies()[0]->getImage();
    ASSERT_TRUE(pNoteView);
    // Counts empty pictures made so far; the same count after 600 ms shows the unrolling reuses
    // its pictures.
    int nMade = m_env.m_env.m_env.m_factory.m_nEmptyCreated;
    int nHeight = pPaperView->getHeight();
    m_env.runFor(600);
    EXPECT_EQ(m_env.m_env.m_env.m_factory.m_nEmptyCreated, nMade) << "no picture is made while it moves";
    EXPECT_EQ(pStrip->getImage(), pPaperView);
    EXPECT_EQ(m_pPuzzle->getNoteCopies()[0]->getImage(), pNoteView);
    // In 600 ms the visible paper grows by more than 40 rows and is still short of the full 200.
    EXPECT_GT(pPaperView->getHeight(), nHeight + 40);
    EXPECT_LT(pPaperView->getHeight(), 200);
    // The note's copy shows the part of the note under the visible paper,
    // placed as the note stands on the unrolled paper: (150, 70) from the
    // strip, moved up by the paper still rolled.
    int nRolled = 200 - pPaperView->getHeight();
    ASSERT_LT(nRolled, 70) << "the note's top has come out";
    Rect copy = m_pPuzzle->getNoteCopies()[0]->getPhysicalBounds();
    EXPECT_EQ(copy.getLeft(), 50 + 150);
    EXPECT_EQ(copy.getTop(), 410 + 70 - nRolled);

    ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_SHOW));
    EXPECT_EQ(pPaperView->getHeight(), 200) << "unrolled";
    ASSERT_TRUE(waitFor(PuzzlePianoSheet::PHASE_SHEET_UP));
    ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_REPEAT));
    // After rolling up again the strip still holds the same picture object, now cut back to 70
    // rows.
    EXPECT_EQ(pStrip->getImage(), pPaperView);
    EXPECT_EQ(pPaperView->getHeight(), 70) << "rolled up again";
    EXPECT_TRUE(m_pPuzzle->getNoteCopies()[0]->isVisible());
    EXPECT_FALSE(m_pPuzzle->getSheetNotes()[0]->pSprite->isVisible());
}

TEST_F(PianoSheetTest, ThePlayButtonRollsTheSheetUpAtOnceAndPressesWaitForThePlayersTurn)
{
    // A two-second KeyDownTime keeps the demonstration running long enough for a press and the
    // play button to come during it.
    start("KeyDownTime 2\n");
    int nFirst = stage(0)[0];
    // Swallowed while the sheet comes down and while the notes play.
    clickKey(nFirst);
    ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_SHOW));
    // Presses before the player's turn are swallowed: the step stays 0, the key stays up, and no
    // onMouseDown call is recorded.
    clickKey(nFirst);
    EXPECT_EQ(m_pPuzzle->getStep(), 0);
    EXPECT_EQ(m_pPuzzle->getKeys()[nFirst]->nState, Key::STATE_UP);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "onMouseDown"), 0);

    Orn::SmartPtr<CustomButton> pPlay = m_pPuzzle->getPlayButton();
    EXPECT_EQ(positionOf(pPlay), "540,772");
    // Clicking play during the show skips straight to rolling the sheet up.
    m_env.clickButton(pPlay);
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzlePianoSheet::PHASE_SHEET_UP);
    // A press while the sheet rolls up is swallowed as well; the step stays 0.
    clickKey(nFirst);
    EXPECT_EQ(m_pPuzzle->getStep(), 0);
    EXPECT_GE(m_env.runUntil([&] { return m_pPuzzle->getPhase() == PuzzleSimon::PHASE_REPEAT; }, 1100), 0)
        << "rolled up in a second";
    // The first stage has one note, so this single right press finishes it and moves on to the
    // next stage's sheet coming down.
    clickKey(nFirst);
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzlePianoSheet::PHASE_SHEET_DOWN) << "the one-note stage repeated";
    EXPECT_EQ(m_pPuzzle->getRound(), 1);
    EXPECT_EQ(std::count(m_env.m_calls.begin(), m_env.m_calls.end(), "onMouseDown"), 0);
}

TEST_F(PianoSheetTest, AWrongKeyMakesANewMelodyThatWaitsForAClickOnTheSheet)
{
    start("KeyDownTime 0.2\nWrongForeground WRONG\n");
    playStage();
    playStage();
    ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_REPEAT));
    ASSERT_EQ(m_pPuzzle->getRound(), 2);
    std::vector<int> old = stage(3);
    // The first note of stage 2 is pressed right, so the wrong key comes at step 1.
    clickKey(stage(2)[0]);
    clickKey(wrongKey());
    // A wrong key shows the wrong foreground above the rest at z 10015, sets every key down, sets
    // the round back to 0 and makes a new melody, all within the click.
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_ERROR);
    EXPECT_TRUE(m_pPuzzle->getWrongForeground()->isVisible());
    EXPECT_EQ(m_pPuzzle->getWrongForeground()->getZOrder(), 10015);
    for (const Orn::SmartPtr<Key>& pKey : m_pPuzzle->getKeys())
        EXPECT_EQ(pKey->nState, Key::STATE_DOWN) << "every key sounds";
    EXPECT_EQ(m_pPuzzle->getRound(), 0);
    EXPECT_NE(stage(3), old) << "a new melody";
    ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_WAIT_RESTART));
    EXPECT_FALSE(m_pPuzzle->getWrongForeground()->isVisible());
    m_env.runFor(3000);
    // Without a click on the sheet the puzzle stays waiting, even 3 s later.
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_WAIT_RESTART) << "it waits for the sheet";
    // The sheet's area from the offset plus (475, 9) is the only way to a
    // new melody: the stock Restart button is nowhere on the screen.
    for (Orn::SmartPtr<Sprite>& pSprite : m_pPuzzle->getSprites()) {
        // dynamicCast gives null for sprites that are not buttons, so only buttons are checked for
        // the text "Again".
        Orn::SmartPtr<Button> pButton = pSprite.dynamicCast<Button>();
        EXPECT_FALSE(pButton && pButton->getText() == Orn::String("Again")) << "the stock Restart button is drawn";
    }
    // The offset (50, 400) plus the sheet's place (475, 9), moved 10 pixels in: the click lands at
    // 535,419.
    m_env.click(50 + 475 + 10, 400 + 9 + 10);
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzlePianoSheet::PHASE_SHEET_DOWN);
    EXPECT_EQ(m_pPuzzle->getSheetNotes().size(), 1);
    EXPECT_EQ(m_pPuzzle->getSheetNotes()[0]->sNormalImage, Orn::String(("n" + std::to_string(stage(0)[0])).c_str()));
}

TEST_F(PianoSheetTest, WithoutRestartOnErrorTheSameStageIsShownAgainByItself)
{
    // With RestartOnError false the error keeps both the melody and the round.
    start("KeyDownTime 0.2\nRestartOnError false\n");
    playStage();
    playStage();
    ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_REPEAT));
    std::vector<int> melody = stage(3);
    clickKey(wrongKey());
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzleSimon::PHASE_ERROR);
    ASSERT_TRUE(waitFor(PuzzlePianoSheet::PHASE_SHEET_DOWN));
    EXPECT_EQ(m_pPuzzle->getRound(), 2);
    EXPECT_EQ(stage(3), melody);
    // Round 2 brings the sheet back down with its 5 notes of the same melody, and every key up
    // again.
    EXPECT_EQ(m_pPuzzle->getSheetNotes().size(), 5);
    for (const Orn::SmartPtr<Key>& pKey : m_pPuzzle->getKeys())
        EXPECT_EQ(pKey->nState, Key::STATE_UP);
}

TEST_F(PianoSheetTest, OverlappingKeysGiveOnePressOfTheTopmost)
{
    // Key 1 reaches over key 0 (screen x 55 to 245) and, drawn later, lies
    // above it. A melody that begins with key 1, found from the seeds.
    for (const char* pszLook : { "k1", "k1_dn", "k1_hi" })
        m_env.addPicture(pszLook, 700, 150, [](int x, int y) {
            // Drawn before start(), these looks make key 1 opaque over canvas x 5 to 195, over key
            // 0's column. On screen that is x 55 to 245.
            return x >= 5 && x < 195 && y >= 5 && y < 145 ? Color(240, 240, 230, 255) : Color(0, 0, 0, 0);
        });
    start("KeyDownTime 0.2\n");
    unsigned nSeed = 1;
    // The search tries seeds from 1 upward and stops only at the first one whose melody starts
    // with key 1.
    for (;; ++nSeed) {
        m_pPuzzle->getRandom().seed(nSeed);
        m_pPuzzle->generateMelody();
        if (stage(0)[0] == 1)
            break;
    }
    // A fresh start with the seed found, so the melody on entry begins with key 1.
    start("KeyDownTime 0.2\n", nSeed);
    ASSERT_TRUE(waitFor(PuzzleSimon::PHASE_REPEAT));
    ASSERT_EQ(stage(0)[0], 1);
    m_env.forgetPlayed();
    // Over keys 0 and 1: one press, of key 1, which ends the one-note stage.
    m_env.click(100, kKeyY);
    EXPECT_EQ(m_env.played(), std::vector<std::string> { "tone1" });
    EXPECT_EQ(m_pPuzzle->getPhase(), PuzzlePianoSheet::PHASE_SHEET_DOWN);
    EXPECT_EQ(m_pPuzzle->getRound(), 1);
    // Key 0 under key 1 takes no press at all.
    EXPECT_EQ(m_pPuzzle->getKeys()[0]->nState, Key::STATE_UP);
}

TEST_F(PianoSheetTest, BadScriptsFailNamingTheLineOrTheScriptsEnd)
{
    std::string sSixKeys = "KeyDownTime 0.2\n";
    for (int k = 0; k < 6; ++k)
        sSixKeys += "Key k0 k0 k0 tone0\nHighlightKey n0 n0 n0 tone0\n";
    // Seven keys, but six notes.
    const std::string sSixNotes = sSixKeys + "Key k0 k0 k0 tone0\n";
    struct Case {
        std::string sScript;
        std::string sMessage;
    };
    const Case aCases[] = {
        { pianoScript(""),
            "No 'KeyDownTime' line by the end of the script in bad.txt line 16: the notes would have no length" },
        { sSixKeys,
            "Only 6 'Key' lines by the end of the script in bad.txt line 13, where at least 7 are needed: the melody "
            "is played on seven keys" },
        { sSixNotes,
            "Only 6 'HighlightKey' lines by the end of the script in bad.txt line 14, where at least 7 are needed: "
            "the sheet shows the melody's seven notes" },
        { pianoScript("KeyDownTime 0.2\nHighlightKey a b c\n"),
            "Script word 'HighlightKey' needs at least 4 values (the line has 3) in bad.txt line 18" },
        { pianoScript("KeyDownTime 0.2\nWrongForeground\n"),
            "Script word 'WrongForeground' needs at least 1 value (the line has 0) in bad.txt line 18" },
        { pianoScript("KeyDownTime -1\n"), "bad.txt line 17" },
        { pianoScript("KeyDownTime 0.2\n"), "" },
    };
    for (const Case& c : aCases) {
        std::string sMessage = m_env.enterError<PuzzlePianoSheet>("pianosheet", c.sScript);
        // When either message is empty, only emptiness is compared: the good script must give none
        // and the bad ones some. Otherwise the expected text must appear within the message.
        if (c.sMessage.empty() || sMessage.empty())
            EXPECT_EQ(sMessage.empty(), c.sMessage.empty()) << c.sScript << "\n" << sMessage;
        else
            EXPECT_NE(sMessage.find(c.sMessage), std::string::npos) << sMessage;
    }
}

#ifdef CASEWICK_DEMO_DATA

TEST(PianoSheetDemo, TheDemoMelodyIsPlayedBackOverFourStagesToOneSolve)
{
    PuzzleEnv env;
    env.m_env.m_env.m_factory.m_bReadDescriptions = true;
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/case_7.dat");
    env.addDemoArchive(std::string(CASEWICK_DEMO_DATA) + "/audio.dat");
    env.addText("restart.txt", "BUTTON_RESTART Again\n");
    env.app()->loadStringTable("restart.txt");
    env.app()->setWarningLevel(6);
    Orn::SmartPtr<Orn::Resource> pScript = env.app()->getResource("c07_s03_piano.txt");
    CountingPiano* pPuzzle = env.make<CountingPiano>("pianosheet", pScript->asString().getBuffer(), "c07_s03_piano");
    pPuzzle->getRandom().seed(2026);
    env.app()->pushMode(pPuzzle);
    env.m_calls.clear();
    for (int s = 0; s < 4; ++s) {
        // Each stage gets up to 15 s of fake time to reach the player's turn.
        ASSERT_GE(env.runUntil([&] { return pPuzzle->getPhase() == PuzzleSimon::PHASE_REPEAT; }, 15000), 0);
        ASSERT_EQ(pPuzzle->getRound(), s);
        // Each key's middle: the keys stand 82 pixels apart from x 160.
        for (int k : pPuzzle->getRounds()[s])
            env.click(160 + 82 * k + 39, 500);
    }
    EXPECT_EQ(pPuzzle->getPhase(), PuzzleSimon::PHASE_SOLVED);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    env.runFor(1000);
    EXPECT_EQ(pPuzzle->m_nSolveReports, 1);
    // Then it leaves, once its two seconds are up.
    env.runFor(3000);
    EXPECT_EQ(std::count(env.m_calls.begin(), env.m_calls.end(), "owner(501, puzzle)"), 1);
}

#endif
