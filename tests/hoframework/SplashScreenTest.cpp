// The splash screen over the recording platform: the black backdrop, picture
// logos fading on a copy of their picture, hold and fade timings, videos of
// a recording player (centred, played to their end, missing, skipped),
// Flash logos that end at once, skipping by keys and buttons, the cursor,
// and the quit confirmation it arms when it closes.
#include "TextResources.h"
#include "ThrownMessage.h"
#include "fakes/FakeImageFactory.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeSoundLoaders.h"

#include "hoframework/scenes/screens/SplashScreen.h"
#include "hoframework/scenes/dialogs/ExitConfirmMode.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/IVideoSpriteImpl.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/VideoSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shows nFrames frames of w x h, one per update, then reports its end.
class FakePlayer : public IVideoSpriteImpl {
public:
    bool open(const char* pszPath) override
    {
        m_sOpened = pszPath;
        return m_bOpens;
    }
    Orn::SmartPtr<Image> update(float) override
    {
        if (m_bPaused)
            return Orn::SmartPtr<Image>();
        if (++m_nUpdates > m_nFrames)
            m_bFinished = true;
        return new FakeImage(m_nWidth, m_nHeight, false, Color(200, 0, 0, 255));
    }
    void play() override { m_bPaused = false; }
    void pause() override { m_bPaused = true; }
    void stop() override {}
    bool isFinished() override { return m_bFinished; }
    int getWidth() override { return m_nWidth; }
    int getHeight() override { return m_nHeight; }
    void setVolume(float) override {}
    void setAudioExclusive(bool) override {}
    bool isAudioExclusive() override { return true; }
    float getTime() override { return 0.0f; }
    void seek(float) override {}

    std::string m_sOpened;
    bool m_bOpens = true;
    bool m_bPaused = true;
    bool m_bFinished = false;
    int m_nFrames = 5;
    int m_nUpdates = 0;
    int m_nWidth = 64;
    int m_nHeight = 48;
};

// Hands out recording players and keeps a look at each (owned by its sprite).
class VideoPlatform : public FakePlatform {
public:
    using FakePlatform::FakePlatform;
    IVideoSpriteImpl* createVideoSpriteImpl() override
    {
        FakePlayer* pPlayer = new FakePlayer();
        pPlayer->m_bOpens = m_bVideosOpen;
        m_players.push_back(pPlayer);
        return pPlayer;
    }
    std::vector<FakePlayer*> m_players;
    bool m_bVideosOpen = true;
};

// The application as a game derives it: its quit confirmation is counted
// and shown.
class SplashApp : public GameApp {
public:
    void confirmQuit() override
    {
        ++m_nConfirms;
        pushMode(new ExitConfirmMode(1));
    }
    void logMissingResource(const char* pszText) override { m_missing.push_back(pszText); }
    bool isQuitting() const { return m_bQuit; }
    int m_nConfirms = 0;
    std::vector<std::string> m_missing;
};

// The screen the splash closes onto.
class BaseScreen : public GameMode {
public:
    void onActivate() override { ++m_nActivations; }
    int m_nActivations = 0;
};

class SplashScreens : public ::testing::Test {
protected:
    SplashScreens()
    {
        m_pPlatform = new VideoPlatform(m_pLog);
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pLog), new FakeAudioDriver(m_pLog));
        m_pPlatform->m_pImageFactory = &m_factory;
        m_pPlatform->getFakeVideoDriver()->m_nWidth = 800;
        m_pPlatform->getFakeVideoDriver()->m_nHeight = 600;
        audio()->m_pMusicLoader = &m_music;
        m_music.m_names.insert("theme");
        m_app.setPlatform(m_pPlatform);
        m_app.setDefaultConfig();
        m_app.init(800, 600, 0, Orn::SmartPtr<Image>());
        m_nPrevious = m_nNext = m_app.getTicks();
        // The quit confirmation's buttons are themed.
        Orn::MemoryResourceProvider* pTexts = new Orn::MemoryResourceProvider();
        m_app.addResourceProvider(pTexts, false);
        addText(pTexts, "splash.theme", "buttonimage normal button\n");
        m_factory.addPicture("button", 60, 20, false, std::vector<Color>(1200, Color(0, 0, 140, 255)));
        m_app.setTheme("splash.theme");
        m_factory.addPicture("splash1", 100, 60, false, std::vector<Color>(6000, Color(10, 200, 10, 255)));
        m_factory.addPicture("splash2", 40, 30, false, std::vector<Color>(1200, Color(10, 10, 200, 255)));
        m_pBase = new BaseScreen();
        m_app.pushMode(m_pBase);
        // The first frame's step is 0; every later one 16 ms.
        frame();
        m_pSplash = new SplashScreen();
    }
    ~SplashScreens() override
    {
        // A splash never pushed is the test's to free.
        if (!m_bPushed)
            delete m_pSplash;
    }

    FakeAudioDriver* audio() { return m_pPlatform->getFakeAudioDriver(); }
    bool cursorShown() { return m_pPlatform->getFakeVideoDriver()->isCursorShown(); }
    int ticks() { return m_pPlatform->getTicks(); }
    void push()
    {
        m_app.pushMode(m_pSplash);
        m_bPushed = true;
    }
    void frame() { m_app.frame(&m_nPrevious, &m_nNext, false); }
    bool splashOnTop() { return m_app.getTopMode() == m_pSplash; }
    // Frames until the condition holds; the fake milliseconds that took.
    template <class Condition> int runUntil(Condition condition, int nMaxFrames = 2000)
    {
        int nStart = ticks();
        for (int i = 0; i < nMaxFrames && !condition(); ++i)
            frame();
        EXPECT_TRUE(condition());
        return ticks() - nStart;
    }
    std::string currentName()
    {
        return m_pSplash->getCurrentLogo() ? m_pSplash->getCurrentLogo()->sName.getBuffer() : "";
    }

    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    FakeImageFactory m_factory;
    FakeMusicLoader m_music;
    SplashApp m_app;
    VideoPlatform* m_pPlatform;
    BaseScreen* m_pBase;
    SplashScreen* m_pSplash;
    bool m_bPushed = false;
    int m_nPrevious = 0;
    int m_nNext = 0;
};

TEST_F(SplashScreens, AnEmptySequenceClosesInItsFirstUpdateAndArmsTheQuitConfirmation)
{
    push();
    EXPECT_FALSE(m_app.getQuitConfirm());
    frame();
    EXPECT_EQ(m_app.getTopMode(), m_pBase);
    EXPECT_TRUE(m_app.getQuitConfirm());
    // From now on a window-close request asks instead of quitting.
    m_app.onCloseRequest();
    EXPECT_EQ(m_app.m_nConfirms, 1);
    EXPECT_FALSE(m_app.isQuitting());
    EXPECT_TRUE(dynamic_cast<ExitConfirmMode*>(m_app.getTopMode()));
    frame();
}

TEST_F(SplashScreens, TheBackdropCoversTheScreenInBlackTilesAndTheCursorIsHidden)
{
    m_pSplash->addImage("splash1", 3.0f, nullptr);
    push();
    EXPECT_FALSE(cursorShown());
    const Orn::List<Orn::SmartPtr<Sprite>>& lTiles = m_pSplash->getBackdrop();
    ASSERT_EQ(lTiles.size(), 12);
    for (int i = 0; i < lTiles.size(); ++i) {
        Orn::SmartPtr<Sprite> pTile = lTiles[i];
        EXPECT_EQ(pTile->getX(), (i % 4) * 200);
        EXPECT_EQ(pTile->getY(), (i / 4) * 200);
        EXPECT_EQ(pTile->getZOrder(), 0);
        EXPECT_EQ(pTile->getImage()->getColorAt(199, 199), Color(0, 0, 0, 255));
        EXPECT_FALSE(pTile->getImage()->hasAlpha());
    }
}

TEST_F(SplashScreens, PicturesFadeInHoldAndFadeOutOnACopyAndFollowEachOtherCentred)
{
    m_pSplash->addImage("splash1", 3.0f, nullptr);
    m_pSplash->addImage("splash2", 3.0f, nullptr);
    push();
    frame();
    ASSERT_EQ(currentName(), "splash1");
    Orn::SmartPtr<Sprite> pFirst = m_pSplash->getCurrentSprite();
    // Centred by its size, above the backdrop.
    EXPECT_EQ(pFirst->getX(), 400 - 50);
    EXPECT_EQ(pFirst->getY(), 300 - 30);
    EXPECT_EQ(pFirst->getZOrder(), 1);
    EXPECT_EQ(m_pSplash->getPhase(), SplashScreen::PHASE_FADE_IN);
    EXPECT_LT(pFirst->getImage()->getSurfaceAlpha(), 40);

    // Fully opaque after 0.5 x 255 / 256 s, give or take a frame.
    int nFadeIn = runUntil([&] { return m_pSplash->getPhase() == SplashScreen::PHASE_HOLD; });
    EXPECT_NEAR(nFadeIn, 498, 34);
    EXPECT_EQ(pFirst->getImage()->getSurfaceAlpha(), 255);
    // The cached picture, which other screens may show, was never faded.
    EXPECT_EQ(m_app.getImage("splash1")->getSurfaceAlpha(), 255);
    EXPECT_NE(m_app.getImage("splash1").get(), pFirst->getImage().get());

    int nHold = runUntil([&] { return m_pSplash->getPhase() == SplashScreen::PHASE_FADE_OUT; });
    EXPECT_NEAR(nHold, 3000, 34);
    int nAlphaBefore = pFirst->getImage()->getSurfaceAlpha();
    frame();
    EXPECT_LT(pFirst->getImage()->getSurfaceAlpha(), nAlphaBefore);
    int nFadeOut = runUntil([&] { return !m_pSplash->getCurrentSprite(); });
    EXPECT_NEAR(nFadeOut, 500, 34);
    EXPECT_FALSE(m_pSplash->hasSprite(pFirst));

    // The next logo starts the frame after.
    frame();
    EXPECT_EQ(currentName(), "splash2");
    EXPECT_EQ(m_pSplash->getCurrentSprite()->getX(), 400 - 20);
    EXPECT_EQ(m_pSplash->getCurrentSprite()->getY(), 300 - 15);
    runUntil([&] { return !m_pSplash->getCurrentSprite(); });
    EXPECT_TRUE(splashOnTop());
    frame();
    EXPECT_EQ(m_app.getTopMode(), m_pBase);
}

TEST_F(SplashScreens, AFadeTimeOfZeroTakesOneFrame)
{
    m_pSplash->addLogo("splash2", 0.0f, 0.0f, 0.0f, nullptr);
    push();
    frame();
    EXPECT_EQ(m_pSplash->getPhase(), SplashScreen::PHASE_HOLD);
    EXPECT_EQ(m_pSplash->getCurrentSprite()->getImage()->getSurfaceAlpha(), 255);
    frame();
    EXPECT_EQ(m_pSplash->getPhase(), SplashScreen::PHASE_FADE_OUT);
    frame();
    EXPECT_FALSE(m_pSplash->getCurrentSprite());
}

TEST_F(SplashScreens, APictureLogoStartsItsMusic)
{
    m_pSplash->addImage("splash1", 3.0f, "theme");
    m_pSplash->addImage("splash2", 3.0f, nullptr);
    push();
    frame();
    EXPECT_EQ(m_app.getCurrentMusic(), "theme");
    m_pSplash->skipLogo();
    frame();
    // A logo without music leaves the music alone.
    EXPECT_EQ(m_app.getCurrentMusic(), "theme");
}

TEST_F(SplashScreens, ButtonsSkipAndAreConsumedTheThreeKeysSkipAndPassOn)
{
    for (int i = 0; i < 6; ++i)
        m_pSplash->addImage(i % 2 ? "splash2" : "splash1", 3.0f, nullptr);
    push();
    frame();
    struct Case {
        const char* pszWhat;
        bool bMouse;
        int nCode;
        bool bSkips;
        bool bConsumed;
    };
    const Case aCases[] = {
        { "left button", true, 1, true, true },
        { "right button", true, 4, true, true },
        { "Return", false, 13, true, false },
        { "Escape", false, 27, true, false },
        { "Space", false, 32, true, false },
        { "a letter", false, 'a', false, false },
        { "Backspace", false, 8, false, false },
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        Orn::SmartPtr<Sprite> pBefore = m_pSplash->getCurrentSprite();
        ASSERT_TRUE(pBefore);
        bool bConsumed = c.bMouse ? m_pSplash->onMouseUp(c.nCode, 10, 10) : m_pSplash->onKeyUp(c.nCode, 0);
        EXPECT_EQ(bConsumed, c.bConsumed);
        EXPECT_EQ(!m_pSplash->getCurrentSprite(), c.bSkips);
        EXPECT_EQ(m_pSplash->hasSprite(pBefore), !c.bSkips);
        frame();
    }
    // Five skips: the sixth logo shows.
    EXPECT_EQ(m_pSplash->getQueuedLogoCount(), 0);
    // Through the application, as the platform delivers a release.
    m_app.mouseDown(1, 10, 10);
    m_app.mouseUp(1, 10, 10);
    EXPECT_FALSE(m_pSplash->getCurrentSprite());
    // Skipping the last logo closes the screen in the next frame.
    frame();
    EXPECT_EQ(m_app.getTopMode(), m_pBase);
    EXPECT_TRUE(m_app.getQuitConfirm());
    // A skip with nothing showing does nothing.
    SplashScreen idle;
    idle.skipLogo();
}

TEST_F(SplashScreens, VideoEndingsChooseTheKindAndAnyOtherIsRefusedAtOnce)
{
    m_pSplash->addVideo("logo.ogv");
    m_pSplash->addVideo("movie.flv");
    EXPECT_EQ(m_pSplash->getQueuedLogoCount(), 2);
    const struct {
        const char* pszName;
        const char* pszMessage;
    } aBad[] = {
        { "logo.OGV", "Unsupported file extension: .OGV\n" },
        { "logo.avi", "Unsupported file extension: .avi\n" },
        { "ogv", "Unsupported file extension: ogv\n" },
        { "logo", "Unsupported file extension: logo\n" },
    };
    for (const auto& bad : aBad) {
        SCOPED_TRACE(bad.pszName);
        EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { m_pSplash->addVideo(bad.pszName); }), bad.pszMessage);
    }
    EXPECT_EQ(m_pSplash->getQueuedLogoCount(), 2);
}

TEST_F(SplashScreens, AVideoIsCentredPlayedEachFrameToItsEndAndTheNextLogoFollows)
{
    m_pSplash->addVideo("logo.ogv");
    m_pSplash->addImage("splash2", 3.0f, nullptr);
    push();
    frame();
    ASSERT_EQ(m_pPlatform->m_players.size(), 1u);
    FakePlayer* pPlayer = m_pPlatform->m_players[0];
    // Not among the resources: the player is handed the name itself.
    EXPECT_EQ(pPlayer->m_sOpened, "logo.ogv");
    EXPECT_EQ(m_pSplash->getPhase(), SplashScreen::PHASE_VIDEO);
    Orn::SmartPtr<Sprite> pVideo = m_pSplash->getCurrentSprite();
    ASSERT_TRUE(dynamic_cast<VideoSprite*>(pVideo.get()));
    EXPECT_EQ(pVideo->getX(), (800 - 64) / 2);
    EXPECT_EQ(pVideo->getY(), (600 - 48) / 2);
    EXPECT_EQ(pVideo->getZOrder(), 1);
    EXPECT_EQ(pPlayer->m_nUpdates, 1);
    runUntil([&] { return !m_pSplash->getCurrentSprite(); });
    EXPECT_EQ(pPlayer->m_nUpdates, 6);
    EXPECT_FALSE(m_pSplash->hasSprite(pVideo));
    frame();
    EXPECT_EQ(currentName(), "splash2");
}

TEST_F(SplashScreens, ASkippedVideoStopsAtOnce)
{
    m_pSplash->addVideo("logo.ogv");
    m_pSplash->addImage("splash2", 3.0f, nullptr);
    push();
    frame();
    FakePlayer* pPlayer = m_pPlatform->m_players[0];
    EXPECT_FALSE(pPlayer->m_bPaused);
    Orn::SmartPtr<Sprite> pVideo = m_pSplash->getCurrentSprite();
    // The test's hold keeps the sprite, and so its player, alive.
    m_pSplash->onKeyUp(27, 0);
    EXPECT_TRUE(pPlayer->m_bPaused);
    EXPECT_FALSE(m_pSplash->hasSprite(pVideo));
    frame();
    EXPECT_EQ(currentName(), "splash2");
    EXPECT_EQ(pPlayer->m_nUpdates, 1);
}

TEST_F(SplashScreens, AMissingVideoAndAFlashMovieEndTheirLogosAtOnce)
{
    m_pPlatform->m_bVideosOpen = false;
    m_pSplash->addVideo("missing.ogv");
    m_pSplash->addVideo("intro.flv");
    m_pSplash->addImage("splash1", 3.0f, nullptr);
    push();
    frame();
    EXPECT_EQ(currentName(), "missing.ogv");
    EXPECT_FALSE(m_pSplash->getCurrentSprite());
    EXPECT_EQ(m_app.m_missing, std::vector<std::string> { "missing.ogv" });
    frame();
    EXPECT_EQ(currentName(), "intro.flv");
    EXPECT_EQ(m_pSplash->getPhase(), SplashScreen::PHASE_FLASH);
    EXPECT_FALSE(m_pSplash->getCurrentSprite());
    frame();
    EXPECT_EQ(currentName(), "splash1");
}

TEST_F(SplashScreens, ActivationAgainStopsEverySoundAndHidesTheCursor)
{
    m_pSplash->addImage("splash1", 3.0f, nullptr);
    push();
    frame();
    GameMode* pAbove = new GameMode();
    m_app.pushMode(pAbove);
    m_app.showCursor(true);
    m_pLog->clear();
    pAbove->endMode();
    EXPECT_TRUE(splashOnTop());
    EXPECT_FALSE(cursorShown());
    const std::vector<std::string>& calls = m_pLog->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "audio.stopChannel(-1,0)"), calls.end());
    frame();
}

TEST_F(SplashScreens, ACloseRequestQuitsAtOnceUntilTheConfirmationIsArmed)
{
    // As the game starts: the splash arms the confirmation only when it
    // closes, and the main menu below it lets a close request quit.
    m_pSplash->addImage("splash1", 3.0f, nullptr);
    push();
    frame();
    m_app.onCloseRequest();
    EXPECT_EQ(m_app.m_nConfirms, 0);
    EXPECT_TRUE(m_app.isQuitting());
}

TEST_F(SplashScreens, ACloseRequestWhileTheConfirmationIsArmedAsksOverTheSplashWhichWaits)
{
    m_pSplash->addImage("splash1", 3.0f, nullptr);
    push();
    frame();
    m_app.setQuitConfirm(true);
    m_app.onCloseRequest();
    EXPECT_EQ(m_app.m_nConfirms, 1);
    EXPECT_FALSE(m_app.isQuitting());
    // The confirmation is over the splash, which waits under it with the
    // cursor shown.
    ExitConfirmMode* pConfirm = dynamic_cast<ExitConfirmMode*>(m_app.getTopMode());
    ASSERT_TRUE(pConfirm);
    EXPECT_TRUE(cursorShown());
    float fAlpha = m_pSplash->getAlpha();
    frame();
    frame();
    EXPECT_EQ(m_pSplash->getAlpha(), fAlpha);
    // "No": the splash goes on, the cursor hidden again; the next request
    // asks again.
    pConfirm->onCallback(ExitConfirmMode::ID_NO, nullptr);
    EXPECT_TRUE(splashOnTop());
    EXPECT_FALSE(cursorShown());
    frame();
    EXPECT_GT(m_pSplash->getAlpha(), fAlpha);
    m_app.onCloseRequest();
    EXPECT_EQ(m_app.m_nConfirms, 2);
    // "Yes" quits.
    dynamic_cast<ExitConfirmMode*>(m_app.getTopMode())->onCallback(ExitConfirmMode::ID_YES, nullptr);
    EXPECT_TRUE(m_app.isQuitting());
    frame();
}

} // namespace
