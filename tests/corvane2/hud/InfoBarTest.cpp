// The click bar and the story bar: any button's release on the bar is one
// callback 50, other mouse events pass; the story bar's parts, its slides in
// and out with their states, a click during the slide-in turning it back
// from where it is, clicks during the slide-out ignored, the word to a
// hidden-object scene that owns it, its hit test and its removal.
#include "../hoframework/SceneTestSupport.h"
#include "ChromeTestSupport.h"

#include "corvane2/common/SpriteClickBar.h"
#include "corvane2/hud/InfoBar.h"
#include "corvane2/hud/Suspect.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class StoryBar : public ChromeTest {
protected:
    StoryBar()
    {
        addPicture("demo_sm", 64, 64);
        addPicture("ui_story_popup", 653, 97);
        addStrings("demo_info The lamplighter's lantern, still warm\n");
    }
    ~StoryBar() override { delete m_pBar; }

    InfoBar& bar(GameMode* pOwner)
    {
        m_pBar = new InfoBar(pOwner, &m_entry, InfoBar::DEFAULT_Z);
        return *m_pBar;
    }
    static std::string at(Orn::SmartPtr<Sprite> pSprite)
    {
        return std::to_string(pSprite->getX()) + "," + std::to_string(pSprite->getY());
    }
    // Where the four parts stand: bar, picture, text, button.
    std::string parts()
    {
        return at(m_pBar->getBar()) + " " + at(m_pBar->getPicture()) + " " + at(m_pBar->getText()) + " "
            + at(m_pBar->getButton());
    }
    void clickBar() { click(300, m_pBar->getBar()->getY() + 20); }
    // A mouse event of the platform in the next frame.
    void queue(std::function<void(GameApp*)> fn)
    {
        GameApp* pApp = app();
        m_pPlatform->queueEvent([pApp, fn] { fn(pApp); });
        frame();
    }

    Suspect m_entry { "demo" };
    InfoBar* m_pBar = nullptr;
};

} // namespace

TEST_F(StoryBar, TheClickBarReportsEveryButtonsReleaseAndNothingElse)
{
    Orn::SmartPtr<SpriteClickBar> pBar(new SpriteClickBar(app()->getImage("ui_story_popup"), 100, 100, 5, m_pScreen));
    m_pScreen->addControl(pBar);
    click(110, 110, 1);
    click(110, 110, 4);
    EXPECT_EQ(m_pScreen->m_heard, (std::vector<int> { 50, 50 }));
    queue([](GameApp* pApp) { pApp->mouseMove(120, 120, true); });
    queue([](GameApp* pApp) { pApp->mouseDown(1, 120, 120); });
    EXPECT_EQ(m_pScreen->m_heard.size(), 2u);
    queue([](GameApp* pApp) { pApp->mouseUp(1, 120, 120); });
    EXPECT_EQ(m_pScreen->m_heard.size(), 3u);
}

TEST_F(StoryBar, SlidesUpWithTheStoryAndAwayOnAClick)
{
    InfoBar& story = bar(m_pScreen);
    EXPECT_EQ(parts(), "137,600 157,610 231,607 752,590");
    EXPECT_EQ(story.getBar()->getZOrder(), 15010);
    EXPECT_EQ(story.getButton()->getZOrder(), 15011);
    EXPECT_EQ(std::string(story.getText()->getText().getBuffer()), "The lamplighter's lantern, still warm");
    EXPECT_TRUE(story.isHidden());

    // The scene shows it; the state stays 0 until the slide has ended.
    story.show();
    runFor(300);
    EXPECT_EQ(story.getState(), InfoBar::STATE_HIDDEN);
    runFor(300);
    EXPECT_EQ(story.getState(), InfoBar::STATE_SHOWN);
    EXPECT_EQ(parts(), "137,503 157,513 231,510 752,493");
    EXPECT_TRUE(story.hitTest(Point(300.0f, 530.0f)));
    EXPECT_TRUE(story.hitTest(Point(770.0f, 510.0f)));
    EXPECT_FALSE(story.hitTest(Point(300.0f, 400.0f)));

    // Its button slides it out; a second click while it slides is ignored.
    clickOn(story.getButton().get());
    EXPECT_EQ(story.getState(), InfoBar::STATE_SLIDING_OUT);
    runFor(200);
    clickBar();
    EXPECT_EQ(story.getState(), InfoBar::STATE_SLIDING_OUT);
    runFor(400);
    EXPECT_EQ(story.getState(), InfoBar::STATE_HIDDEN);
    EXPECT_EQ(parts(), "137,600 157,610 231,607 752,590");
    // A plain screen is told nothing.
    EXPECT_TRUE(m_pScreen->m_heard.empty());
}

TEST_F(StoryBar, AClickDuringTheSlideInTurnsItBackFromWhereItIs)
{
    InfoBar& story = bar(m_pScreen);
    story.toggle();
    EXPECT_EQ(story.getState(), InfoBar::STATE_SLIDING_IN);
    runFor(250);
    const int y = story.getBar()->getY();
    EXPECT_LT(y, 580);
    EXPECT_GT(y, 520);
    clickBar();
    EXPECT_EQ(story.getState(), InfoBar::STATE_SLIDING_OUT);
    // Every part starts back from its place beside the bar.
    EXPECT_NEAR(story.getPicture()->getY(), story.getBar()->getY() + 10, 1);
    EXPECT_NEAR(story.getButton()->getY(), story.getBar()->getY() - 10, 1);
    runFor(600);
    EXPECT_EQ(story.getState(), InfoBar::STATE_HIDDEN);
    EXPECT_EQ(parts(), "137,600 157,610 231,607 752,590");
}

TEST_F(StoryBar, AHiddenObjectSceneHearsOfTheClickAndLosesThePartsWithTheBar)
{
    CallList calls;
    TestScene* pScene = new TestScene(&calls);
    app()->pushMode(pScene);
    bar(pScene).show();
    runFor(600);
    clickBar();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onCallback(3007, null)"), 1);
    const int nWith = pScene->getSprites().size();
    delete m_pBar;
    m_pBar = nullptr;
    EXPECT_EQ(pScene->getSprites().size(), nWith - 4);
    // Its slide ended with it: nothing calls back into it.
    runFor(600);
}
