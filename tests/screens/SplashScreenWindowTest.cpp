// The splash screen in a real window: two pictures written as PNG files and
// a Theora video written by the makeogv writer play in order, centred on
// black; a key and a click skip; a window-close request while the
// application asks before quitting brings the quit confirmation over the
// splash, which goes on after "no" and arms the confirmation when it closes.
#include "ScreenTestApp.h"

#include "hoframework/scenes/screens/SplashScreen.h"
#include "makeogv/OgvWriter.h"
#include "sdl/SDLTestApp.h"

namespace {

const Color kFirst(30, 160, 60, 255);
const Color kSecond(40, 60, 200, 255);

} // namespace

TEST(SplashScreenWindow, TwoPicturesAndATheoraLogoPlayInOrderAndACloseRequestAsksFirst)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ScreenTestApp app;
    app.writePicture("splash1", 200, 100, kFirst);
    app.writePicture("splash2", 100, 100, kSecond);
    OgvWriter::Settings video;
    video.nWidth = 64;
    video.nHeight = 48;
    video.nFrames = 25;
    app.writeResource("logo.ogv", OgvWriter::write(video));
    app.start();

    GameMode* pBase = new GameMode();
    app.pushMode(pBase);
    SplashScreen* pSplash = new SplashScreen();
    pSplash->addImage("splash1", 3.0f, nullptr);
    pSplash->addImage("splash2", 3.0f, nullptr);
    pSplash->addVideo("logo.ogv");
    app.pushMode(pSplash);
    const ScreenTestApp::ModeWatch open = app.watch(pSplash);
    auto current = [&] {
        return std::string(pSplash->getCurrentLogo() ? pSplash->getCurrentLogo()->sName.getBuffer() : "");
    };

    // The first picture fades in, centred on black.
    // The splash closes after its last logo; it is read only while open.
    ASSERT_TRUE(app.stepUntilWhileOpen(open, [&] { return pSplash->getPhase() == SplashScreen::PHASE_HOLD; }));
    EXPECT_EQ(current(), "splash1");
    {
        WindowReadBack pixels = app.readBack("splash-first.png");
        ASSERT_TRUE(pixels.ok());
        EXPECT_TRUE(nearColour(pixels.at(400, 300), kFirst, 2)) << std::hex << pixels.at(400, 300);
        EXPECT_TRUE(nearColour(pixels.at(301, 251), kFirst, 2)) << std::hex << pixels.at(301, 251);
        EXPECT_EQ(pixels.at(298, 300), 0ul);
        EXPECT_EQ(pixels.at(400, 248), 0ul);
        EXPECT_EQ(pixels.at(5, 5), 0ul);
    }

    // Return skips it; the second picture follows.
    pushKey(true, 13, 0, 13);
    pushKey(false, 13, 0, 13);
    ASSERT_TRUE(app.stepUntilWhileOpen(open,
        [&] { return current() == "splash2" && pSplash->getPhase() == SplashScreen::PHASE_HOLD; }));

    // The window's close button while the application asks before quitting
    // (the game arms this when its splash has closed): the confirmation
    // comes over the splash, which waits under it.
    app.setQuitConfirm(true);
    pushQuit();
    app.step();
    EXPECT_EQ(app.m_nConfirms, 1);
    EXPECT_FALSE(app.isQuitting());
    ExitConfirmMode* pConfirm = dynamic_cast<ExitConfirmMode*>(app.getTopMode());
    ASSERT_TRUE(pConfirm);
    app.step();
    {
        // The picture under the dialog's shade.
        WindowReadBack pixels = app.readBack("splash-confirm.png");
        ASSERT_TRUE(pixels.ok());
        EXPECT_EQ(pixels.at(360, 260) & 0xFF, (static_cast<unsigned long>(kSecond.b) + 1) / 2)
            << std::hex << pixels.at(360, 260);
    }
    // "No": the splash goes on; the confirmation is off again until the
    // splash closes.
    ASSERT_EQ(app.getTopMode(), pConfirm);
    pConfirm->onCallback(ExitConfirmMode::ID_NO, nullptr);
    app.setQuitConfirm(false);
    ASSERT_EQ(app.getTopMode(), pSplash);
    app.step();
    {
        WindowReadBack pixels = app.readBack("splash-second.png");
        ASSERT_TRUE(pixels.ok());
        EXPECT_TRUE(nearColour(pixels.at(400, 300), kSecond, 2)) << std::hex << pixels.at(400, 300);
        // Where the first, wider picture was: black again.
        EXPECT_EQ(pixels.at(320, 300), 0ul);
    }

    // A click skips it; the video plays centred, red bars over blue.
    pushButton(true, 1, 10, 10);
    pushButton(false, 1, 10, 10);
    ASSERT_TRUE(app.stepUntilWhileOpen(open, [&] {
        return current() == "logo.ogv" && pSplash->getCurrentSprite() && pSplash->getCurrentSprite()->getImage();
    }));
    app.step();
    ASSERT_TRUE(app.isOpen(open));
    Orn::SmartPtr<Sprite> pVideo = pSplash->getCurrentSprite();
    EXPECT_EQ(pVideo->getX(), (800 - 64) / 2);
    EXPECT_EQ(pVideo->getY(), (600 - 48) / 2);
    {
        WindowReadBack pixels = app.readBack("splash-video.png");
        ASSERT_TRUE(pixels.ok());
        unsigned long nTop = pixels.at(400, 276 + 4);
        unsigned long nBottom = pixels.at(400, 276 + 44);
        EXPECT_GT((nTop >> 16) & 0xFF, 180u) << std::hex << nTop;
        EXPECT_LT(nTop & 0xFF, 80u) << std::hex << nTop;
        EXPECT_GT(nBottom & 0xFF, 180u) << std::hex << nBottom;
        EXPECT_EQ(pixels.at(360, 300), 0ul);
    }

    // The video ends by itself (a second of frames) and the splash closes
    // onto the screen below, arming the quit confirmation.
    ASSERT_TRUE(app.stepUntil([&] { return app.getTopMode() == pBase; }, 300));
    EXPECT_TRUE(app.getQuitConfirm());
    pushQuit();
    app.step();
    EXPECT_EQ(app.m_nConfirms, 2);
    EXPECT_FALSE(app.isQuitting());
}
