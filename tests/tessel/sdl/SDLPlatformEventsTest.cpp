// The SDL platform's event pump: events pushed onto SDL's queue (under the
// dummy video driver) and terminate signals reach a recording application as
// the engine expects.
#include "GameAppTestSupport.h"
#include "SDLTestApp.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using Events = std::vector<std::string>;

// An application with a 800 x 600 window on a 1920 x 1080 desktop.
struct PumpFixture : ::testing::Test {
    TempLog log;
    SDLTestApp app;

    void SetUp() override
    {
        SKIP_WITHOUT_WINDOW();
        app.m_pVideo->fakeDesktop(1920, 1080);
        app.start(0);
        ASSERT_FALSE(app.isFullscreen());
        // Whatever SDL queued while the window opened.
        app.m_pPlatformSDL->processEvents();
        app.m_pLog->clear();
    }
    Events pump()
    {
        app.m_pLog->clear();
        app.m_pPlatformSDL->processEvents();
        return app.events();
    }
};

TEST_F(PumpFixture, AltF4IsOneCloseRequestAndF4AloneIsAKey)
{
    pushKey(true, SDLK_F4, KMOD_LALT, 0);
    EXPECT_EQ(pump(), Events({ "closeRequest()" }));
    pushKey(true, SDLK_F4, KMOD_RALT, 0);
    EXPECT_EQ(pump(), Events({ "closeRequest()" }));
    pushKey(true, SDLK_F4, KMOD_NONE, 0);
    EXPECT_EQ(pump(), Events({ "keyDown(285,0)" }));
    // The window's close button.
    pushQuit();
    EXPECT_EQ(pump(), Events({ "closeRequest()" }));
}

TEST_F(PumpFixture, ATerminateSignalIsATerminateRequestNotAClose)
{
    // A system shutdown or kill, and Ctrl-C in the terminal: each once.
    for (int nSignal : { SIGTERM, SIGINT }) {
        ASSERT_EQ(std::raise(nSignal), 0);
        EXPECT_EQ(pump(), Events({ "terminateRequest()" })) << nSignal;
        EXPECT_EQ(pump(), Events()) << nSignal;
    }
    // The window's close button stays a close request.
    pushQuit();
    EXPECT_EQ(pump(), Events({ "closeRequest()" }));
}

TEST_F(PumpFixture, ACharacterFollowsOnlyAKeyNobodyConsumed)
{
    pushKey(true, SDLK_a, KMOD_NONE, 'a');
    pushKey(false, SDLK_a, KMOD_NONE, 'a');
    pushKey(true, SDLK_LSHIFT, KMOD_LSHIFT, 0);
    EXPECT_EQ(pump(), Events({ "keyDown(97,0)", "char(97)", "keyUp(97,0)", "keyDown(304,1)" }));
    app.m_pInput->m_bConsumeKeys = true;
    pushKey(true, SDLK_b, KMOD_NONE, 'b');
    EXPECT_EQ(pump(), Events({ "keyDown(98,0)" }));
}

TEST_F(PumpFixture, MotionsInAFrameMakeOneMoveAfterEverythingElse)
{
    // Under the dummy driver a warp moves SDL's pointer and queues a motion.
    SDL_WarpMouse(10, 10);
    SDL_WarpMouse(20, 30);
    pushKey(true, SDLK_x, KMOD_NONE, 0);
    SDL_WarpMouse(40, 50);
    EXPECT_EQ(pump(), Events({ "keyDown(120,0)", "move(40,50)" }));
    // No motion, no move.
    EXPECT_EQ(pump(), Events());
}

TEST_F(PumpFixture, ButtonsMapToBitCodesWhereTheyHappenedThoughThePointerMovedOn)
{
    SDL_WarpMouse(100, 120);
    pump();
    for (int nButton = 1; nButton <= 6; ++nButton)
        pushButton(true, nButton, 5, 5);
    pushButton(false, 1, 5, 5);
    EXPECT_EQ(pump(),
        Events({ "down(1,5,5)", "down(2,5,5)", "down(4,5,5)", "down(8,5,5)", "down(16,5,5)", "up(1,5,5)" }));
    // A click and a move away from it in one slow frame: the click stays
    // where it was made, and the move follows it.
    pushButton(true, 1, 212, 272);
    pushButton(false, 1, 212, 272);
    SDL_WarpMouse(617, 400);
    EXPECT_EQ(pump(), Events({ "down(1,212,272)", "up(1,212,272)", "move(617,400)" }));
}

TEST_F(PumpFixture, AButtonIsHeldFromThePressThePumpDeliversToItsReleaseOrAFocusLoss)
{
    IPlatform* pPlatform = app.m_pPlatformSDL;
    EXPECT_FALSE(pPlatform->isMouseButtonDown(1));
    pushButton(true, 1, 5, 5);
    pump();
    EXPECT_TRUE(pPlatform->isMouseButtonDown(1));
    EXPECT_FALSE(pPlatform->isMouseButtonDown(3));
    pushButton(false, 1, 5, 5);
    pump();
    EXPECT_FALSE(pPlatform->isMouseButtonDown(1));
    // Held when another window takes the input: its release never comes.
    pushButton(true, 1, 5, 5);
    pushActive(0, SDL_APPINPUTFOCUS);
    pump();
    EXPECT_FALSE(pPlatform->isMouseButtonDown(1));
}

TEST_F(PumpFixture, AMotionBeforeAButtonInOneFrameIsSentBeforeIt)
{
    // The pointer moves onto a control and clicks it within one frame: the
    // control under the pointer must know of the move before the press.
    SDL_WarpMouse(100, 120);
    pump();
    SDL_WarpMouse(300, 200);
    pushButton(true, 1, 300, 200);
    pushButton(false, 1, 300, 200);
    EXPECT_EQ(pump(), Events({ "move(300,200)", "down(1,300,200)", "up(1,300,200)" }));
}

TEST_F(PumpFixture, ButtonsCarryTheirOwnPositionInInputModeOne)
{
    app.m_pPlatformSDL->setInputModeFlags(InputModeButtonPositions);
    SDL_WarpMouse(100, 120);
    pushButton(true, 3, 7, 9);
    EXPECT_EQ(pump(), Events({ "move(7,9)", "down(4,7,9)", "move(7,9)" }));
}

TEST_F(PumpFixture, FocusLossPausesSoundOnceAndRegainResumes)
{
    pushActive(0, SDL_APPINPUTFOCUS);
    pushActive(0, SDL_APPINPUTFOCUS);
    EXPECT_EQ(pump(), Events({ "focusLost()", "audio.setPaused(1)" }));
    EXPECT_FALSE(app.m_pPlatformSDL->hasFocus());
    pushActive(0, SDL_APPACTIVE);
    EXPECT_EQ(pump(), Events());
    pushActive(1, SDL_APPINPUTFOCUS | SDL_APPACTIVE);
    EXPECT_EQ(pump(), Events({ "focusGained()", "audio.setPaused(0)" }));
    // A loss and a regain within one frame are both seen.
    pushActive(0, SDL_APPACTIVE);
    pushActive(1, SDL_APPACTIVE);
    EXPECT_EQ(pump(), Events({ "focusLost()", "audio.setPaused(1)", "focusGained()", "audio.setPaused(0)" }));
}

TEST_F(PumpFixture, PointerEnteringAndLeavingTheWindowIsReported)
{
    pushActive(0, SDL_APPMOUSEFOCUS);
    pushActive(1, SDL_APPMOUSEFOCUS);
    EXPECT_EQ(pump(), Events({ "mouseLeave()", "mouseEnter()" }));
}

TEST_F(PumpFixture, UnknownEventsAreDropped)
{
    SDL_Event event = {};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
    event.type = SDL_VIDEOEXPOSE;
    SDL_PushEvent(&event);
    EXPECT_EQ(pump(), Events());
}

// Full screen on a 16:9 desktop: the picture is 1440 x 1080 at x 240.
struct FullscreenPumpFixture : PumpFixture {
    void SetUp() override
    {
        SKIP_WITHOUT_WINDOW();
        app.m_pVideo->fakeDesktop(1920, 1080);
        app.start(VideoFlagFullscreen);
        ASSERT_TRUE(app.isFullscreen());
        app.m_pPlatformSDL->processEvents();
        app.m_pLog->clear();
    }
};

TEST_F(FullscreenPumpFixture, WindowPixelsMapOntoThePillarBoxedPicture)
{
    EXPECT_FLOAT_EQ(app.m_pPlatformSDL->getMouseScale().x, 1.8f);
    EXPECT_FLOAT_EQ(app.m_pPlatformSDL->getMouseOffset().x, 240.0f);
    SDL_WarpMouse(240 + 180, 90);
    EXPECT_EQ(pump(), Events({ "move(100,50)" }));
    // A click's own window pixel maps the same way; one in the bar lands on
    // the picture's edge.
    pushButton(true, 1, 240 + 720, 540);
    pushButton(false, 1, 10, 540);
    EXPECT_EQ(pump(), Events({ "down(1,400,300)", "up(1,0,300)" }));
    // And back: a logical warp lands on the matching window pixel.
    app.m_pPlatformSDL->warpMouse(400, 300);
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 240 + 720);
    EXPECT_EQ(y, 540);
}

TEST_F(FullscreenPumpFixture, APointerOffThePictureIsMovedBackWithoutAMove)
{
    // In the left bar and below the picture's top edge.
    SDL_WarpMouse(100, 500);
    EXPECT_FALSE(app.m_pPlatformSDL->updateMousePosition());
    int x = -1;
    int y = -1;
    app.getMousePosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 277);
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 498);
    // The warp's own motion lands on the picture (a pixel up: window pixels
    // map back with truncation).
    EXPECT_EQ(pump(), Events({ "move(0,276)" }));
    // Off the right edge: only the position moved back is delivered.
    SDL_WarpMouse(1900, 1000);
    EXPECT_EQ(pump(), Events({ "move(798,555)" }));
}

} // namespace
