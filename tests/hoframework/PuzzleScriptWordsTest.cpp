// The common puzzle script words read from fixture scripts: every word's
// effect, letter case, the offset applied to what follows it, the shared
// foreground z-orders, labels and the context's last label, templates, the
// customiser seeing every line first, and the errors of bad lines.
#include "StockPuzzleHarness.h"

#include "TempFolder.h"
#include "ThrownMessage.h"
#include "fakes/FakeSizedFont.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/system/Log.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts position and z-order in one string so a single comparison checks both; a sprite at (15, 25)
// with z-order 2 reads "15,25 z2".
std::string where(const Orn::SmartPtr<Sprite>& pSprite)
{
    return std::to_string(pSprite->getX()) + "," + std::to_string(pSprite->getY()) + " z"
        + std::to_string(pSprite->getZOrder());
}

// A game's customiser with a word of its own; it sees every line first.
class WordCustomizer : public RecordingCustomizer {
public:
    using RecordingCustomizer::RecordingCustomizer;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override
    {
        // Recorded before the word is looked at, so the call list shows every line that reached
        // the customiser, and in what order relative to the puzzle's own calls.
        add("line " + std::string(lTokens[0].getBuffer()));
        // Compared in lower case, so "Chrome" in the script matches; returning true takes the
        // line, and the base handling at the next return is not reached for it.
        if (lTokens[0].toLower() == "chrome") {
            add("chrome " + std::string(lTokens[1].getBuffer()));
            return true;
        }
        // Every other word goes on to PuzzleModeCustomizer's handling; its result says whether the
        // line was taken there.
        return PuzzleModeCustomizer::executeCommand(pContext, lTokens, pReader);
    }
};

// Each test gets a fresh PuzzleEnv, so fonts, texts, logs and recorded calls do not carry from one
// test to the next.
class PuzzleScriptWordsTest : public ::testing::Test {
protected:
    // A puzzle entered over the script, its entering calls forgotten.
    ClickPuzzle* start(const std::string& sScript) { return m_env.startPuzzle(sScript); }
    // What reading the script as a puzzle's (not pushed) throws.
    std::string readError(const std::string& sScript)
    {
        // Returns the message of what entering a ClickPuzzle over the script throws; the expected
        // messages below name the script bad.txt.
        return m_env.enterError<ClickPuzzle>(ClickPuzzle::kWord, sScript);
    }

    PuzzleEnv m_env;
};

} // namespace

TEST_F(PuzzleScriptWordsTest, EveryWordHasItsEffect)
{
    // The mixed letter case ("BACKGROUND", "timetoendskipmin") checks that words match whatever
    // their case.
    ClickPuzzle* pPuzzle = m_env.makePuzzle("Background bg\n"
                                            "offset 10 20              # any letter case\n"
                                            "BACKGROUND bg2 5 5\n"
                                            "Foreground fg 1 2\n"
                                            "EndForeground endfg\n"
                                            "ForegroundUntilEnd until 0 0\n"
                                            "TimeToEnd 2.5\n"
                                            "timetoendskipmin 0.75\n"
                                            "SfxWin Win_Fanfare\n"
                                            "SfxEndForeground REVEAL\n"
                                            "EndForegroundFadeIn true\n"
                                            "EndForegroundsTime 1.5\n"
                                            "EndForegroundWaitClick yes\n"
                                            "NonSuspendable\n"
                                            "NonHintable\n"
                                            "SetUIOffset 30 40\n"
                                            "AddLabel L_TITLE 100 200 300 150 Theme::Button\n"
                                            "AddLabel NO_SUCH_KEY 0 0 301 100 Theme::Button 3\n"
                                            "ClipRect 0 0 100 50\n"
                                            "DragStyle pickdrop DragDrop\n");
    // Pushing the puzzle enters it, and entering reads the script, so every check below sees the
    // read result.
    m_env.app()->pushMode(pPuzzle);
    // "Offset" moves what is read after it, not the background before it.
    const Orn::List<Orn::SmartPtr<Sprite>>& lBackgrounds = pPuzzle->getBackgrounds();
    // Two Background lines give two backgrounds, with z-orders counting 1, 2 in script order.
    ASSERT_EQ(lBackgrounds.size(), 2);
    EXPECT_EQ(where(lBackgrounds[0]), "0,0 z1");
    // The second background's 5,5 plus the offset 10,20 gives 15,25; the first, read before
    // Offset, stays at 0,0.
    EXPECT_EQ(where(lBackgrounds[1]), "15,25 z2");
    // getBackground returns the first background read.
    EXPECT_EQ(pPuzzle->getBackground(), lBackgrounds[0]);
    EXPECT_EQ(pPuzzle->getOffset().x, 10.0f);
    EXPECT_EQ(pPuzzle->getOffset().y, 20.0f);

    // One counter for the three foreground words; the end foreground waits
    // off the screen.
    EXPECT_EQ(where(pPuzzle->m_lForegrounds[0]), "11,22 z10011");
    // EndForeground has no coordinates, so it stands at the offset alone, 10,20. Its z-order 10012
    // follows the foreground's 10011, and the until-end one gets 10013: one counter for all three
    // words.
    EXPECT_EQ(where(pPuzzle->m_lEndForegrounds[0]), "10,20 z10012");
    EXPECT_EQ(where(pPuzzle->m_lUntilEndForegrounds[0]), "10,20 z10013");
    EXPECT_TRUE(pPuzzle->hasSprite(lBackgrounds[1]));
    EXPECT_TRUE(pPuzzle->hasSprite(pPuzzle->m_lForegrounds[0]));
    // The end foreground is kept in its own list but not added as a sprite, while the until-end
    // one is.
    EXPECT_FALSE(pPuzzle->hasSprite(pPuzzle->m_lEndForegrounds[0]));
    EXPECT_TRUE(pPuzzle->hasSprite(pPuzzle->m_lUntilEndForegrounds[0]));

    EXPECT_FLOAT_EQ(pPuzzle->m_fTimeToEnd, 2.5f);
    EXPECT_FLOAT_EQ(pPuzzle->m_fTimeToEndSkipMin, 0.75f);
    // Sound names come back in lower case: "Win_Fanfare" is found as "win_fanfare", "REVEAL" as
    // "reveal".
    EXPECT_EQ(pPuzzle->m_pWinSound->getName(), "win_fanfare");
    EXPECT_EQ(pPuzzle->m_pEndForegroundSound->getName(), "reveal");
    EXPECT_TRUE(pPuzzle->m_bEndForegroundFadeIn);
    EXPECT_FLOAT_EQ(pPuzzle->m_fEndForegroundsTime, 1.5f);
    // "yes" is taken as true, as "true" is for EndForegroundFadeIn.
    EXPECT_TRUE(pPuzzle->m_bWaitForClick);

    // The button words act on the buttons entering has shown.
    RecordingCustomizer* pCustomizer = m_env.m_pCustomizer;
    // NonSuspendable and NonHintable took away the solve-later and hint buttons that entering
    // showed; skip, not named in the script, stays.
    EXPECT_FALSE(pCustomizer->getSolveLaterButton());
    EXPECT_TRUE(pCustomizer->getSkipButton());
    EXPECT_FALSE(pCustomizer->getHintButton());
    // SetUIOffset reaches the customiser as given, 30,40, not moved by Offset, and between the tip
    // and the activation.
    EXPECT_EQ(m_env.m_calls, (CallList { "showTip", "setUIOffset(30,40)", "onActivate" }));

    // Labels: the text of the key (the key itself without one), moved by
    // the offset; the line count only from the eighth token on.
    Orn::List<Orn::SmartPtr<Label>> lLabels;
    // Labels are picked out of the puzzle's sprites by dynamic cast, so the order is the order
    // they were added.
    for (Orn::SmartPtr<Sprite>& pSprite : pPuzzle->getSprites()) {
        if (Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>())
            lLabels.append(pLabel);
    }
    ASSERT_EQ(lLabels.size(), 2);
    EXPECT_EQ(std::string(lLabels[0]->getText().getBuffer()), "The title");
    // 100,200 moved by the offset 10,20 gives 110,220; the fifth number, 300, is the z-order.
    EXPECT_EQ(where(lLabels[0]), "110,220 z300");
    // This line has seven tokens, so no line count is given and the label has one line.
    EXPECT_EQ(lLabels[0]->getLineCount(), 1);
    EXPECT_TRUE(lLabels[0]->isEnabled());
    // A key missing from the string table shows as its own text rather than failing.
    EXPECT_EQ(std::string(lLabels[1]->getText().getBuffer()), "NO_SUCH_KEY");
    EXPECT_EQ(lLabels[1]->getLineCount(), 3);
    // m_pLastLabel follows the most recent AddLabel, here the second one.
    EXPECT_EQ(pPuzzle->m_pLastLabel, lLabels[1]);

    // All four numbers are moved by the offset: 0 0 100 50 becomes 10, 20, 110, 70.
    EXPECT_EQ(pPuzzle->getClipRect(), Rect(10, 20, 110, 70));
    // "pickdrop DragDrop" gives style 3; "pickdrop" alone gives 2, as the DragStyle test below
    // shows.
    EXPECT_EQ(pPuzzle->getDragStyle(), 3);
}

TEST_F(PuzzleScriptWordsTest, ATextAreaShrinksItsThemeFontUntilTheTextFitsItsBox)
{
    // Characters as wide as the size: "Keys x3" wraps to two lines too high
    // for 30 pixels down to size 15 and fits 100 wide on one line at 14
    // (7 x 14 = 98).
    Orn::SmartPtr<SizedFontFactory> pFactory(new SizedFontFactory());
    // The theme's "class Sized" font is built by this factory, whose glyphs are as wide as the
    // font size.
    Theme::registerFontFactory("Sized", pFactory.get());
    // Declares the theme font Puzzle::Text at size 20, the size the text area starts shrinking
    // from.
    m_env.addText("sized.theme",
        std::string(PuzzleEnv::kButtonTheme) + "font Puzzle::Text\n{\n  class Sized text 20\n}\n");
    m_env.app()->setTheme("sized.theme");
    ClickPuzzle* pPuzzle = start("Offset 10 20\n"
                                 "AddTextArea Puzzle::Text L_AREA 100 200 100 30 400 2\n"
                                 "AddTextArea Puzzle::Text L_TITLE 0 0 400 30 401 1\n");
    Orn::List<Orn::SmartPtr<Label>> lLabels;
    for (Orn::SmartPtr<Sprite>& pSprite : pPuzzle->getSprites()) {
        if (Orn::SmartPtr<Label> pLabel = pSprite.dynamicCast<Label>())
            lLabels.append(pLabel);
    }
    ASSERT_EQ(lLabels.size(), 2);
    EXPECT_EQ(std::string(lLabels[0]->getText().getBuffer()), "Keys x3");
    EXPECT_EQ(where(lLabels[0]), "110,220 z400");
    // The fixed width is the box width from the script, 100.
    EXPECT_EQ(lLabels[0]->getFixedWidth(), 100);
    // The size steps down from 20. At 15 the text wraps to two lines, 30 pixels high, which do not
    // fit the 30-pixel box; at 14 the seven characters take 98 pixels and fit on one line.
    EXPECT_EQ(lLabels[0]->getFont()->getSize(), 14);
    EXPECT_EQ(lLabels[0]->getLineCount(), 2) << "the script's count, not the wrapped text's";
    EXPECT_TRUE(lLabels[0]->isEnabled());
    // L_TITLE fits its 400-pixel box at 20, so it is not shrunk.
    EXPECT_EQ(lLabels[1]->getFont()->getSize(), 20) << "a text that fits keeps the theme's size";
    EXPECT_EQ(pPuzzle->m_pLastLabel, lLabels[1]);
    Theme::unregisterFontFactory("Sized");
}

TEST_F(PuzzleScriptWordsTest, BackgroundWithOnlyItsImageStandsAtTheOffset)
{
    // Neither line gives coordinates, so both stand at the offset, -5,7, with the usual z-orders 1
    // and 10011.
    ClickPuzzle* pPuzzle = start("Offset -5 7\nBackground bg\nForeground fg\n");
    EXPECT_EQ(where(pPuzzle->getBackground()), "-5,7 z1");
    EXPECT_EQ(where(pPuzzle->m_lForegrounds[0]), "-5,7 z10011");
}

TEST_F(PuzzleScriptWordsTest, NonSkippableTakesAwayTheSkipButtonEnteringShowed)
{
    // Both spellings take the skip button away; only the second writes a warning to the log.
    for (const char* pszWord : { "NonSkippable", "nonskipable" }) {
        TempFolder temp;
        // A fresh folder and log on each pass, so the log holds only this spelling's warning.
        openLog(temp.file("words.log").c_str());
        start(pszWord);
        closeLog();
        EXPECT_FALSE(m_env.m_pCustomizer->getSkipButton()) << pszWord;
        EXPECT_TRUE(m_env.m_pCustomizer->getSolveLaterButton());
        std::string sWarning = std::string(pszWord) == "nonskipable"
            ? "G: WARNING: PuzzleMode : please change 'NonSkipable' to 'NonSkippable' in the script\n"
            : "";
        // With the correct spelling, nothing at all is logged.
        EXPECT_EQ(readFile(temp.file("words.log")), sWarning) << pszWord;
    }
}

TEST_F(PuzzleScriptWordsTest, DragStyleWithoutWordsOnlyWarns)
{
    TempFolder temp;
    openLog(temp.file("words.log").c_str());
    // The second DragStyle has no words; it is logged and ignored rather than thrown.
    ClickPuzzle* pPuzzle = start("DragStyle pickdrop\nDragStyle\n");
    closeLog();
    // Style 2 is what "pickdrop" set on the first line.
    EXPECT_EQ(pPuzzle->getDragStyle(), 2) << "unchanged";
    EXPECT_EQ(readFile(temp.file("words.log")), "G: WARNING: Empty DragStyle specified, ignoring\n");
}

// Template definitions are recorded by the reader before any derived
// reader sees their lines, and expanded lines go to the puzzle itself.
TEST_F(PuzzleScriptWordsTest, TheCustomiserSeesEveryLineFirstAndTemplatesWork)
{
    // @back fills $1 $2 $3 with "bg2 4 6", so the expanded line is "Background bg2 4 6". With no
    // offset, that background stands at 4,6.
    std::string sScript = "DefTemplate back\nBackground $1 $2 $3\nEndTemplate\n"
                          "Chrome gold\n"
                          "@back bg2 4 6\n"
                          "Target target 100 100\n";
    m_env.addText("words.txt", sScript);
    // Built by hand rather than with the env, so that WordCustomizer can be attached before the
    // push reads the script.
    ClickPuzzle* pPuzzle = new ClickPuzzle(ClickPuzzle::kWord, Orn::List<Orn::String>(Orn::String("words.txt")));
    pPuzzle->setCustomizer(new WordCustomizer(m_env.m_pOwner, pPuzzle, &m_env.m_calls));
    m_env.app()->pushMode(pPuzzle);
    // Only the lines named here reached the customiser. The template's body, EndTemplate, and the
    // expanded Background line are absent, while DefTemplate and the @back call line are present.
    EXPECT_EQ(m_env.m_calls,
        (CallList { "showTip", "line DefTemplate", "line Chrome", "chrome gold", "line @back", "line Target",
            "onActivate" }));
    EXPECT_EQ(where(pPuzzle->getBackground()), "4,6 z1");
    // Target is not handled by the customiser; the puzzle reads it itself.
    EXPECT_TRUE(pPuzzle->m_pTarget);
}

TEST_F(PuzzleScriptWordsTest, BadLinesFailWithTheirMessages)
{
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    // Each script is read alone as bad.txt, so its line numbers count from its own first line.
    const Case cases[] = {
        { "Offset 1", "Script word 'Offset' needs at least 2 values (the line has 1) in bad.txt line 1" },
        { "Background", "Script word 'Background' needs at least 1 value (the line has 0) in bad.txt line 1" },
        { "SetUIOffset 4", "Script word 'SetUIOffset' needs at least 2 values (the line has 1) in bad.txt line 1" },
        { "AddLabel KEY 1 2 3 4", "Script word 'AddLabel' needs at least 6 values (the line has 5) in bad.txt line 1" },
        { "AddTextArea Theme::Button KEY 1 2 3 4 5",
            "Script word 'AddTextArea' needs at least 8 values (the line has 7) in bad.txt line 1" },
        { "ClipRect 1 2 3", "Script word 'ClipRect' needs at least 4 values (the line has 3) in bad.txt line 1" },
        { "Background bg 5", "List index out of range : 3 (have 3) in bad.txt line 1" },
        { "EndForegroundFadeIn maybe", "Invalid boolean value 'maybe' in bad.txt line 1" },
        { "AddSprite", "Not implemented yet in bad.txt line 1" },
        { "DragStyle pickdrop Fly", "Unknown drag style 'fly' in bad.txt line 1" },
        { "Background bg\nBlink 1", "Unknown command 'Blink' in bad.txt line 2" },
        // Numbers that would overflow when the offset moves what follows.
        { "Offset 2147483647 0", "Number 2147483647 out of range (-1048576 to 1048576) in bad.txt line 1" },
        { "Offset 0 -99999999999", "Number -99999999999 out of range (-1048576 to 1048576) in bad.txt line 1" },
        { "ClipRect 0 0 2147483647 10", "Number 2147483647 out of range (-1048576 to 1048576) in bad.txt line 1" },
        { "TimeToEnd 1e30", "Number 1e30 out of range (-86400 to 86400) in bad.txt line 1" },
        { "Background bg 10 20000000", "Number 20000000 out of range (-1048576 to 1048576) in bad.txt line 1" },
        { "AddLabel KEY 1 2 3 2000000 Theme::Button", "Number 2000000 out of range (0 to 1048576) in bad.txt line 1" },
        { "AddLabel KEY 1 2 2000000000 40 Theme::Button",
            "Number 2000000000 out of range (-1048576 to 1048576) in bad.txt line 1" },
        { "AddLabel KEY 1 2 3 40 Theme::Button 2000000000",
            "Number 2000000000 out of range (0 to 1000) in bad.txt line 1" },
        { "AddTextArea Theme::Button KEY 1 2 40 30 5 -1", "Number -1 out of range (0 to 1000) in bad.txt line 1" },
        // A word or a fraction where a whole number stands is no number.
        { "Offset ten 0", "Invalid number 'ten' in bad.txt line 1" },
        { "Background bg 1.5 2", "Invalid number '1.5' in bad.txt line 1" },
        { "TimeToEnd soon", "Invalid number 'soon' in bad.txt line 1" },
        // A sound is looked up as its line is read, not when the win plays it.
        { "Background bg\nSfxWin no_such_fanfare", "Sound 'no_such_fanfare' cannot be loaded in bad.txt line 2" },
        { "SfxEndForeground Reveal\nSfxEndForeground gone", "Sound 'gone' cannot be loaded in bad.txt line 2" },
    };
    // Streaming the script after the assertion names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(readError(c.pszScript), c.pszMessage) << c.pszScript;
}

TEST_F(PuzzleScriptWordsTest, AScriptReadWithoutACustomiserStopsAtTheFirstButtonWord)
{
    m_env.addText("plain.txt", "Background bg\nNonHintable\n");
    // A puzzle on the stack of this test only, and never pushed, so no customiser is set.
    ClickPuzzle puzzle(ClickPuzzle::kWord, Orn::List<Orn::String>(Orn::String("plain.txt")));
    EXPECT_EQ(thrownMessage([&] { puzzle.readScript("plain.txt", nullptr); }),
        "Puzzle 'ClickPuzzle' has no customiser in plain.txt line 2");
    // The background read before the failing line remains on the puzzle after the throw.
    EXPECT_TRUE(puzzle.getBackground()) << "the lines before it were read by the puzzle itself";
}
