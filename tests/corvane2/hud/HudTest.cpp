// The HUD of the case screens: its parts and their places, the buttons'
// callbacks to the owner, the status line, the hint pipe's count, fades and
// refill animation, spending and finding hints, the hint effect with its
// shared sound, the magnifying glass, and the clue list.
#include "ChromeTestSupport.h"
#include "ThrownMessage.h"

#include "tessel/graphics/particles/Particle.h"

#include <gtest/gtest.h>

namespace {

// A screen that is no IClueUser.
class PlainScreen : public GameMode {};

class Hud : public ChromeTest {
protected:
    // The play screens' HUD: with the status key, the frame and the pipe.
    UIManager& hud(const char* pszStatusKey = "Case_status_bar")
    {
        // The manager is kept in the screen's m_pUI, which ui(), digits() and the tests read back,
        // so hud() must run before any of them; the status key is looked up in the string tables,
        // and a key absent from them leaves no status label.
        m_pScreen->m_pUI = new UIManager(m_pScreen, pszStatusKey);
        m_pScreen->m_pUI->createFrame();
        m_pScreen->m_pUI->createHintButton();
        return *m_pScreen->m_pUI;
    }
    // Pictures of the tens and units digits of the pipe, so 42 hints reads "ui_4 ui_2".
    std::string digits() { return imageOf(ui().getHintDigit(0)) + " " + imageOf(ui().getHintDigit(1)); }
    UIManager& ui() { return *m_pScreen->m_pUI; }
    // The screen's sprites showing the picture.
    int spritesOf(const std::string& sImage)
    {
        int n = 0;
        for (Orn::SmartPtr<Sprite>& pSprite : m_pScreen->getSprites())
            n += imageOf(pSprite) == sImage ? 1 : 0;
        return n;
    }
    // Position and z order in one string, as "24,552 z1220" for the menu button.
    static std::string at(Orn::SmartPtr<Sprite> pSprite)
    {
        return std::to_string(pSprite->getX()) + "," + std::to_string(pSprite->getY()) + " z"
            + std::to_string(pSprite->getZOrder());
    }
};

} // namespace

TEST_F(Hud, PartsStandInTheirPlacesAndTheButtonsReportToTheOwner)
{
    addStrings("Case_status_bar Find the three keys\n");
    player().m_nCaseScore = 12345;
    player().m_nHints = 3;
    UIManager& ui = hud();
    // The glass button is made only by this call; without it the place check below has no button
    // to read.
    ui.setMagnifyingGlass(true);
    EXPECT_EQ(at(ui.getMenuButton()), "24,552 z1220");
    EXPECT_EQ(at(ui.getSuspectsButton()), "749,564 z1220");
    EXPECT_EQ(at(ui.getHintButton()), "7,473 z1218");
    EXPECT_EQ(at(ui.getMagnifyingGlassButton()), "80,513 z1220");
    EXPECT_EQ(at(ui.getHintDigit(0)), "51,507 z1219");
    EXPECT_EQ(at(ui.getHintDigit(1)), "61,507 z1219");
    EXPECT_EQ(at(ui.getHintAnimation()), "7,426 z1219");
    EXPECT_FALSE(ui.getHintAnimation()->isPlaying());
    for (const char* pszFrame : { "outerframe_top", "outerframe_right", "outerframe_bottom", "levelback",
             "levelback_right", "levelback_top", "levelback_bottom" })
        EXPECT_EQ(spritesOf(pszFrame), 1) << pszFrame;

    // The status line: the table's text, centred on (469, 580).
    ASSERT_TRUE(ui.getStatusLabel());
    EXPECT_EQ(std::string(ui.getStatusLabel()->getText().getBuffer()), "Find the three keys");
    EXPECT_EQ(at(ui.getStatusLabel()), "469,580 z1219");
    ui.getStatusLabel()->refreshAppearance();
    // A hot spot at half the picture's width is what centres the text on its x of 469.
    EXPECT_EQ(ui.getStatusLabel()->getImage()->getHotSpotX(), ui.getStatusLabel()->getImage()->getWidth() / 2);
    // The score is kept up to date but never shown.
    EXPECT_EQ(std::string(ui.getScoreLabel()->getText().getBuffer()), "12,345");
    EXPECT_FALSE(ui.getScoreLabel()->isVisible());
    frame();
    // A frame's update does not make the score label visible either.
    EXPECT_FALSE(ui.getScoreLabel()->isVisible());
    EXPECT_FALSE(ui.getClueListLabel()->isVisible());

    for (Orn::SmartPtr<CustomButton> pButton :
        { ui.getMenuButton(), ui.getHintButton(), ui.getMagnifyingGlassButton(), ui.getSuspectsButton() })
        clickOn(pButton.get());
    // Menu, hint, glass and suspects report 51, 52, 53 and 54, one callback for each click in
    // click order.
    EXPECT_EQ(m_pScreen->m_heard, (std::vector<int> { 51, 52, 53, 54 }));
}

TEST_F(Hud, AStatusKeyMissingFromTheTablesMakesNoStatusLine)
{
    // With no text for the key there is no label at all, not an empty one.
    EXPECT_FALSE(hud("Nowhere_status_bar").getStatusLabel());
    // A later text makes it.
    ui().setStatusText("Now there is one");
    ASSERT_TRUE(ui().getStatusLabel());
    EXPECT_EQ(std::string(ui().getStatusLabel()->getText().getBuffer()), "Now there is one");
}

TEST_F(Hud, AtNoHintsThePipeFadesToHalfAndAFoundHintBringsItBackWithTheDigitsMidRefill)
{
    player().m_nHints = 0;
    UIManager& ui = hud();
    EXPECT_EQ(digits(), "ui_0 ui_0");
    frame();
    EXPECT_FALSE(ui.getHintButton()->isEnabled());
    // After a little over a second at no hints, the disabled pipe has faded to half.
    runFor(1100);
    EXPECT_FLOAT_EQ(ui.getHintButton()->getAlpha(), 0.5f);

    // A found hint raises both the count and the gained total by one.
    ui.addHint();
    EXPECT_EQ(player().m_nHints, 1);
    EXPECT_EQ(player().m_nHintsGained, 1);
    frame();
    EXPECT_TRUE(ui.getHintButton()->isEnabled());
    // The refill runs at 10 frames a second: the digits change at its
    // frame 10, a second in.
    runFor(500);
    EXPECT_EQ(digits(), "ui_0 ui_0");
    EXPECT_EQ(ui.getShownHintCount(), 0);
    runFor(700);
    EXPECT_EQ(digits(), "ui_0 ui_1");
    // Once the refill has passed its frame 10, the pipe is back at full alpha.
    EXPECT_FLOAT_EQ(ui.getHintButton()->getAlpha(), 1.0f);
}

TEST_F(Hud, AHintIsSpentOnlyWhenTheOwnerGaveAClue)
{
    player().m_nHints = 3;
    UIManager& ui = hud();
    ui.useHint();
    // The owner is asked for a clue; its m_bClue decides whether the hint is spent, here yes, so 3
    // becomes 2.
    EXPECT_EQ(m_pScreen->m_nClueRequests, 1);
    EXPECT_EQ(player().m_nHints, 2);
    EXPECT_EQ(player().m_nHintsUsed, 1);
    EXPECT_TRUE(ui.getHintAnimation()->isPlaying());

    m_pScreen->m_bClue = false;
    // The owner is asked again but gives no clue, so the count stays 2 and nothing more is used.
    ui.useHint();
    EXPECT_EQ(m_pScreen->m_nClueRequests, 2);
    EXPECT_EQ(player().m_nHints, 2);

    // Without hints the owner is not even asked (a clue would be free).
    player().m_nHints = 0;
    m_pScreen->m_bClue = true;
    ui.useHint();
    EXPECT_EQ(m_pScreen->m_nClueRequests, 2);
    EXPECT_EQ(player().m_nHintsUsed, 1);

    PlainScreen* pPlain = new PlainScreen();
    app()->pushMode(pPlain);
    Orn::SmartPtr<UIManager> pOther(new UIManager(pPlain));
    pOther->createHintButton();
    player().m_nHints = 2;
    // With hints in hand the owner would be asked, but a screen that is no IClueUser makes useHint
    // throw this assertion message instead.
    EXPECT_EQ(thrownMessage([&] { pOther->useHint(); }), "Assertion failed : pMode");
}

TEST_F(Hud, DigitsShowTheCountWithinTheirTwoPlaces)
{
    hud();
    const struct {
        int nHints;
        const char* pszDigits;
    } kCases[] = { { 0, "ui_0 ui_0" }, { 7, "ui_0 ui_7" }, { 42, "ui_4 ui_2" }, { 99, "ui_9 ui_9" },
        { 100, "ui_9 ui_9" }, { 250, "ui_9 ui_9" }, { -3, "ui_0 ui_0" } };
    // The digits clamp to 00 and 99 while the shown count keeps the raw value: 250 reads "ui_9
    // ui_9" with a count of 250, and -3 reads "ui_0 ui_0" with a count of -3.
    for (const auto& c : kCases) {
        player().m_nHints = c.nHints;
        ui().refreshHintDigits();
        EXPECT_EQ(digits(), c.pszDigits) << c.nHints;
        EXPECT_EQ(ui().getShownHintCount(), c.nHints);
    }
}

TEST_F(Hud, HintEffectsWithinHalfASecondShareOneSound)
{
    UIManager& ui = hud();
    const int nParticles = m_pScreen->getParticles().size();
    ui.showHintEffect(Point(300.0f, 200.0f));
    ui.showHintEffect(Point(500.0f, 260.0f));
    // Two effects in the same instant make two pipes and 10 particles between them, but only one
    // sound.
    EXPECT_EQ(timesPlayed("sfx_hint_used"), 1);
    EXPECT_EQ(spritesOf("hintpipe"), 2);
    EXPECT_EQ(m_pScreen->getParticles().size() - nParticles, 10);
    for (Orn::SmartPtr<Sprite>& pSprite : m_pScreen->getSprites()) {
        if (imageOf(pSprite) == "hintpipe" && pSprite->getX() == 300) {
            // The pipe stands 20 below the point it was shown at, above the HUD's z of 1220.
            EXPECT_EQ(pSprite->getY(), 220);
            EXPECT_EQ(pSprite->getZOrder(), 1222);
        }
    }
    runFor(600);
    ui.showHintEffect(Point(100.0f, 100.0f));
    // 600 ms later, past the half second, the sound plays again.
    EXPECT_EQ(timesPlayed("sfx_hint_used"), 2);
    // Each pipe waits a second, fades over 0.75 s and leaves.
    runFor(1300);
    // At 1.9 s the first two pipes have gone (1 s wait plus 0.75 s fade), and the third, made at
    // 0.6 s, remains until about 2.35 s.
    EXPECT_EQ(spritesOf("hintpipe"), 1);
    runFor(700);
    EXPECT_EQ(spritesOf("hintpipe"), 0);
}

TEST_F(Hud, TheMagnifyingGlassFollowsThePlayersChoiceAndCanBeTakenAway)
{
    UIManager& ui = hud();
    player().m_bSmallMagnifier = true;
    ui.setMagnifyingGlass(true);
    // The picture follows m_bSmallMagnifier at the time of the call; a second call replaces the
    // old sprite rather than adding one.
    EXPECT_EQ(imageOf(ui.getMagnifyingGlassButton()), "mag_small_normal");
    player().m_bSmallMagnifier = false;
    ui.setMagnifyingGlass(true);
    EXPECT_EQ(imageOf(ui.getMagnifyingGlassButton()), "mag_large_normal");
    EXPECT_EQ(spritesOf("mag_small_normal"), 0);
    EXPECT_TRUE(ui.isMagnifyingGlassOn());

    ui.setButtonsVisible(false);
    for (Orn::SmartPtr<Sprite> pSprite :
        { Orn::SmartPtr<Sprite>(ui.getMagnifyingGlassButton()), Orn::SmartPtr<Sprite>(ui.getHintButton()),
            Orn::SmartPtr<Sprite>(ui.getMenuButton()), ui.getHintDigit(0), ui.getHintDigit(1) })
        EXPECT_FLOAT_EQ(pSprite->getAlpha(), 0.0f);
    // Hiding the buttons leaves the suspects button at full alpha.
    EXPECT_FLOAT_EQ(ui.getSuspectsButton()->getAlpha(), 1.0f);

    ui.setMagnifyingGlass(false);
    EXPECT_FALSE(ui.getMagnifyingGlassButton());
    EXPECT_FALSE(ui.isMagnifyingGlassOn());
    EXPECT_EQ(spritesOf("mag_large_normal"), 0);
    // Enabling the glass after it was taken away does not make the button again.
    ui.setMagnifyingGlassEnabled(true);
    EXPECT_FALSE(ui.getMagnifyingGlassButton());
}

TEST_F(Hud, TheClueListAndTheInstructionPictureTakeTurns)
{
    addStrings("InstructionsMap Pick a place on the map\n");
    UIManager& ui = hud();
    ui.showInstructions("Map");
    EXPECT_TRUE(ui.getClueListLabel()->isVisible());
    EXPECT_FALSE(ui.getInstructionPicture()->isVisible());
    EXPECT_EQ(std::string(ui.getClueListLabel()->getText().getBuffer()), "Pick a place on the map");
    // Instruction text goes into the clue list label, which holds 10 lines.
    EXPECT_EQ(ui.getClueListLabel()->getLineCount(), 10);

    ui.showInstructionImage(app()->getImage("clock"));
    // The picture and the clue list never show together; showing one hides the other.
    EXPECT_FALSE(ui.getClueListLabel()->isVisible());
    EXPECT_TRUE(ui.getInstructionPicture()->isVisible());
    EXPECT_EQ(at(ui.getInstructionPicture()), "5,165 z1115");
}

TEST_F(Hud, TheSuspectsButtonBlinksTwice)
{
    UIManager& ui = hud();
    ui.flashSuspectsButton();
    std::vector<std::string> seen;
    // The samples fall at 100, 350, 600, 850 and 1150 ms, alternating normal and highlight through
    // two blinks.
    for (int nMs : { 100, 250, 250, 250, 300 }) {
        runFor(nMs);
        seen.push_back(imageOf(ui.getSuspectsButton()));
    }
    EXPECT_EQ(seen,
        (std::vector<std::string> { "ui_suspects_normal", "ui_suspects_highlight", "ui_suspects_normal",
            "ui_suspects_highlight", "ui_suspects_normal" }));
    // Once the blinking ends, its controllers have all been removed from the button.
    EXPECT_EQ(ui.getSuspectsButton()->getControllerCount(), 0);
}
