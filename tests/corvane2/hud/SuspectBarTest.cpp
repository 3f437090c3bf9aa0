// The suspect bar: the slots, a revealed portrait sliding in with the bar
// and fading in, a second reveal, toggles in the middle of a slide, clicks
// with and without a hidden-object scene holding it, the move to another
// screen and a case without suspects.
#include "../hoframework/SceneTestSupport.h"
#include "../support/ThrownMessage.h"
#include "ChromeTestSupport.h"

#include "corvane2/hud/Suspect.h"
#include "corvane2/hud/SuspectBar.h"
#include "corvane2/player/CVTipManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The bar picture is 660 by 120 and each portrait 60 by 60. The close sound is registered so
// timesPlayed can count it.
class SuspectBarTest : public ChromeTest {
protected:
    SuspectBarTest()
    {
        addPicture("ui_gallery", 660, 120);
        for (const char* pszName : { "ada_sm", "bert_sm", "cora_sm" })
            addPicture(pszName, 60, 60);
        m_samples.m_names.insert("sfx_pop_up_close");
        // The tip is remembered but not shown, so the screen stays on top.
        player().m_bTipsEnabled = false;
    }

    SuspectBar& bar(GameMode* pOwner, int nSuspects = 3)
    {
        // Each call replaces the previous bar. The list takes the first nSuspects of the three
        // fixed suspects, so nSuspects is at most 3.
        m_pBar.reset(new SuspectBar(pOwner, SuspectBar::DEFAULT_PICTURE,
            Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y), SuspectBar::DEFAULT_Z));
        Orn::List<Suspect*> lSuspects;
        for (int i = 0; i < nSuspects; ++i)
            lSuspects.append(&m_suspects[i]);
        m_pBar->setSuspects(lSuspects);
        return *m_pBar;
    }
    // Passes the suspect's own slot, yet the tests show portraits placed in arrival order:
    // revealing suspect 1 first puts it in slot 0 at x 261.
    void reveal(int i) { m_pBar->revealSuspect(&m_suspects[i], m_pBar->getSlotPosition(i)); }
    static std::string at(Orn::SmartPtr<Sprite> pSprite)
    {
        return std::to_string(pSprite->getX()) + "," + std::to_string(pSprite->getY());
    }
    // Bar, then every portrait.
    std::string places()
    {
        std::string s = at(m_pBar->getBar());
        for (int i = 0; i < m_pBar->getPortraits().size(); ++i)
            s += " " + at(m_pBar->getPortraits().get(i));
        return s;
    }
    float alpha(int nPortrait) { return m_pBar->getPortraits().get(nPortrait)->getAlpha(); }
    // Clicks at x 400, 30 pixels below the bar's top, inside its 120-pixel height.
    void clickBar() { click(400, m_pBar->getBar()->getY() + 30); }

    Suspect m_suspects[3] = { Suspect("ada"), Suspect("bert"), Suspect("cora") };
    std::unique_ptr<SuspectBar> m_pBar;
};

} // namespace

TEST_F(SuspectBarTest, SlotsShareTheBarByTheNumberOfSuspects)
{
    // Slots for 3 suspects are 214 apart (261, 475, 689) and for 4 are 160 apart. 0 suspects falls
    // back to the single centred slot at 475.
    const std::vector<std::pair<int, std::vector<int>>> cases = { { 1, { 475 } }, { 3, { 261, 475, 689 } },
        { 4, { 234, 394, 554, 714 } },
        // No suspects: no division by zero.
        { 0, { 475 } } };
    for (const auto& c : cases) {
        for (int i = 0; i < static_cast<int>(c.second.size()); ++i) {
            Point p = SuspectBar::slotPosition(i, c.first);
            EXPECT_EQ(p.x, c.second[i]) << c.first << " suspects, slot " << i;
            EXPECT_EQ(p.y, 550);
        }
    }
}

TEST_F(SuspectBarTest, ARevealSlidesTheBarInAndFadesThePortraitIn)
{
    SuspectBar& suspects = bar(m_pScreen);
    // Hidden, the bar sits at y 600. Its z order is 15000, and portraits go one above it.
    EXPECT_EQ(places(), "134,600");
    EXPECT_EQ(suspects.getBar()->getZOrder(), 15000);
    EXPECT_TRUE(suspects.isHidden());

    reveal(1);
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SLIDING_IN);
    ASSERT_EQ(suspects.getPortraits().size(), 1);
    Orn::SmartPtr<Sprite> pPortrait = suspects.getPortraits().get(0);
    // Portraits stand in the order they came: the first in the first slot.
    EXPECT_EQ(places(), "134,600 261,680");
    EXPECT_EQ(pPortrait->getZOrder(), 15001);
    EXPECT_EQ(pPortrait->getProperty("SuspectData"), &m_suspects[1]);
    // A new portrait stays invisible while the bar slides in.
    EXPECT_EQ(alpha(0), 0.0f);
    EXPECT_EQ(suspects.getNewest(), pPortrait);

    runFor(550);
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SHOWN);
    // Shown, the bar sits at 143,478 and a portrait 80 below it, at 558. The bar covers y 478 to
    // 598, so y 500 hits and y 470 misses.
    EXPECT_EQ(places(), "143,478 261,558");
    EXPECT_TRUE(player().m_pTipManager->wasShown("Suspects"));
    EXPECT_TRUE(suspects.hitTest(Point(400.0f, 500.0f)));
    EXPECT_FALSE(suspects.hitTest(Point(400.0f, 470.0f)));
    // The fade starts after the slide. It is partial after 750 ms and complete by 1150 ms, when
    // the newest portrait is cleared.
    runFor(200);
    EXPECT_GT(alpha(0), 0.0f);
    EXPECT_LT(alpha(0), 1.0f);
    runFor(400);
    EXPECT_EQ(alpha(0), 1.0f);
    EXPECT_FALSE(suspects.getNewest());

    // Toggling a shown bar plays the close sound once and slides it back to y 600. Its x stays at
    // 143.
    suspects.toggle();
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SLIDING_OUT);
    EXPECT_EQ(timesPlayed("sfx_pop_up_close"), 1);
    runFor(550);
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_HIDDEN);
    EXPECT_EQ(places(), "143,600 261,680");

    // Shown once more: hideIfShown slides it out, and does nothing when hidden.
    suspects.toggle();
    runFor(550);
    suspects.hideIfShown();
    runFor(550);
    EXPECT_TRUE(suspects.isHidden());
    // On a hidden bar hideIfShown plays no sound, so the count stays 2.
    suspects.hideIfShown();
    EXPECT_TRUE(suspects.isHidden());
    EXPECT_EQ(timesPlayed("sfx_pop_up_close"), 2);
}

TEST_F(SuspectBarTest, ASecondRevealShowsTheWaitingPortraitAtOnceAndARepeatChangesNothing)
{
    SuspectBar& suspects = bar(m_pScreen);
    reveal(0);
    runFor(750);
    // Half way through the first portrait's fade-in.
    ASSERT_GT(alpha(0), 0.0f);
    ASSERT_LT(alpha(0), 1.0f);
    // A second reveal completes the first portrait's fade at once, and the new portrait starts at
    // 0 as the newest.
    reveal(2);
    EXPECT_EQ(alpha(0), 1.0f);
    EXPECT_EQ(alpha(1), 0.0f);
    EXPECT_EQ(suspects.getNewest(), suspects.getPortraits().get(1));
    runFor(1200);
    EXPECT_EQ(alpha(0), 1.0f);
    EXPECT_EQ(alpha(1), 1.0f);
    // Portraits sit in the order they came, at their slots.
    EXPECT_EQ(places(), "143,478 261,558 475,558");

    const std::string sBefore = places();
    // Revealing or adding a suspect already on the bar adds no portrait and leaves the state and
    // places unchanged.
    reveal(2);
    suspects.addSuspect(&m_suspects[0], suspects.getSlotPosition(0));
    EXPECT_EQ(suspects.getPortraits().size(), 2);
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SHOWN);
    runFor(600);
    EXPECT_EQ(places(), sBefore);

    // A null suspect fails the bar's assertion.
    EXPECT_EQ(thrownMessage([&] { suspects.revealSuspect(nullptr, Point()); }), "Assertion failed : pSuspect");
    EXPECT_EQ(thrownMessage([&] { suspects.addSuspect(nullptr, Point()); }), "Assertion failed : pSuspect");
}

TEST_F(SuspectBarTest, ATogglePartWayReversesTheSlideFromWhereTheBarIs)
{
    SuspectBar& suspects = bar(m_pScreen);
    // addSuspect puts a portrait in at full alpha without sliding the bar. Hidden, the portrait
    // sits at 680, 80 below the bar.
    suspects.addSuspect(&m_suspects[1], suspects.getSlotPosition(1));
    EXPECT_EQ(alpha(0), 1.0f);
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_HIDDEN);
    EXPECT_EQ(places(), "134,600 475,680");

    suspects.toggle();
    runFor(250);
    const int nMid = suspects.getBar()->getY();
    // 250 ms into a 550 ms slide, the bar is between its ends.
    EXPECT_LT(nMid, 580);
    EXPECT_GT(nMid, 500);
    suspects.toggle();
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SLIDING_OUT);
    runFor(100);
    // The reversed slide starts from where the bar is, and the portrait follows 80 below.
    EXPECT_GT(suspects.getBar()->getY(), nMid);
    EXPECT_NEAR(suspects.getPortraits().get(0)->getY(), suspects.getBar()->getY() + 80, 1);
    // Past the end of the first slide: its end is not heard.
    runFor(250);
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SLIDING_OUT);
    suspects.toggle();
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SLIDING_IN);
    runFor(550);
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SHOWN);
    EXPECT_EQ(places(), "143,478 261,558");
}

TEST_F(SuspectBarTest, AClickTogglesWhenClickableAndAHiddenObjectSceneAlwaysHearsOfIt)
{
    SuspectBar& onScreen = bar(m_pScreen);
    clickBar();
    EXPECT_EQ(onScreen.getState(), SuspectBar::STATE_SLIDING_IN);
    runFor(550);
    // On a plain screen the click toggles the bar, and the screen is told nothing.
    EXPECT_TRUE(m_pScreen->m_heard.empty()) << "a plain screen is told nothing";
    m_pBar.reset();

    CallList calls;
    TestScene* pScene = new TestScene(&calls);
    app()->pushMode(pScene);
    SuspectBar& inScene = bar(pScene);
    // When not clickable, a click leaves the bar hidden but the scene still gets callback 3007.
    // The clickable click then both slides the bar and calls again.
    inScene.setClickable(false);
    clickBar();
    runFor(550);
    EXPECT_EQ(places(), "134,600");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onCallback(3007, null)"), 1);
    inScene.setClickable(true);
    clickBar();
    runFor(550);
    EXPECT_EQ(places(), "143,478");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onCallback(3007, null)"), 2);

    // Deleted, it leaves the scene with nothing of its own.
    const int nWith = pScene->getSprites().size();
    m_pBar.reset();
    // Deleting the bar removes exactly one sprite from the scene.
    EXPECT_EQ(pScene->getSprites().size(), nWith - 1);
}

TEST_F(SuspectBarTest, MovingToAnotherScreenKeepsThePlacesAndTheSlide)
{
    SuspectBar& suspects = bar(m_pScreen);
    suspects.addSuspect(&m_suspects[0], suspects.getSlotPosition(0));
    reveal(2);
    runFor(250);
    const std::string sMid = places();

    ChromeScreen* pTop = new ChromeScreen();
    app()->pushMode(pTop);
    // Moving mid-slide keeps every position, and the bar and portraits move to the new holder.
    suspects.attach(pTop);
    EXPECT_EQ(suspects.getOwner(), pTop);
    EXPECT_EQ(places(), sMid);
    for (int i = 0; i < suspects.getPortraits().size(); ++i) {
        EXPECT_EQ(suspects.getPortraits().get(i)->getHolder(), pTop);
        EXPECT_TRUE(suspects.ownsSprite(suspects.getPortraits().get(i).get()));
    }
    EXPECT_EQ(suspects.getBar()->getHolder(), pTop);
    EXPECT_FALSE(suspects.ownsSprite(nullptr));

    // The slide and the fade go on on the new screen, and back on the old.
    runFor(400);
    EXPECT_EQ(suspects.getState(), SuspectBar::STATE_SHOWN);
    EXPECT_EQ(places(), "143,478 261,558 475,558");
    pTop->endMode();
    // The top screen is ended and the bar is moved back, where the pending fade still completes.
    suspects.attach(m_pScreen);
    runFor(600);
    EXPECT_EQ(alpha(1), 1.0f);
    EXPECT_FALSE(suspects.getNewest());
}

TEST_F(SuspectBarTest, ACaseWithoutSuspectsShowsNothingWhateverASavedCaseSays)
{
    SuspectBar& none = bar(m_pScreen, 0);
    // With no suspects, the bar ignores adds and reveals: it gets no portraits and stays hidden at
    // 134,600.
    none.addSuspect(&m_suspects[0], SuspectBar::slotPosition(0, 0));
    reveal(1);
    EXPECT_TRUE(none.getPortraits().isEmpty());
    EXPECT_TRUE(none.isHidden());
    EXPECT_EQ(places(), "134,600");
}
