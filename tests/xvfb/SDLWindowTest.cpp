// The SDL back end on a real X display: the window opens at the requested
// size on the desktop SDL reports, shows what was drawn (read back from the
// X server), is centred when it reaches outside 1280 x 1024, with "--pw"
// is drawn inside another program's window, and with "--report-game-time"
// carries the game's clock.
#include "GameAppTestSupport.h"
#include "sdl/SDLTestApp.h"

#include "platform/windows/WindowServices.h"
#include "tessel/sdl/GameClockReporter.h"
#include "tessel/sdl/image/SDLImage.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>

namespace {

// A connection of the test's own to the X server, as another program has.
struct XConnection {
    Display* pDisplay = XOpenDisplay(nullptr);
    ~XConnection()
    {
        if (pDisplay)
            XCloseDisplay(pDisplay);
    }
    // The window's pixel as 0xRRGGBB.
    unsigned long pixel(Window window, int x, int y)
    {
        XSync(pDisplay, False);
        XImage* pImage = XGetImage(pDisplay, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!pImage)
            return 0xFFFFFFFFul;
        unsigned long nPixel = XGetPixel(pImage, 0, 0) & 0xFFFFFFul;
        XDestroyImage(pImage);
        return nPixel;
    }
    // The window's ancestor just below the root.
    Window topLevel(Window window)
    {
        for (;;) {
            Window root = 0;
            Window parent = 0;
            Window* pChildren = nullptr;
            unsigned int nChildren = 0;
            if (!XQueryTree(pDisplay, window, &root, &parent, &pChildren, &nChildren))
                return 0;
            if (pChildren)
                XFree(pChildren);
            if (parent == root || parent == 0)
                return window;
            window = parent;
        }
    }
    // The game's clock on the window (whole milliseconds); -1 without one.
    long gameClock(Window window)
    {
        const Atom property = XInternAtom(pDisplay, GameClockReporter::kProperty, False);
        Atom type = 0;
        int nFormat = 0;
        unsigned long nItems = 0, nAfter = 0;
        unsigned char* pData = nullptr;
        long nMs = -1;
        if (XGetWindowProperty(pDisplay, window, property, 0, 1, False, XA_CARDINAL, &type, &nFormat, &nItems, &nAfter,
                &pData)
                == Success
            && type == XA_CARDINAL && nFormat == 32 && nItems == 1)
            nMs = *reinterpret_cast<long*>(pData);
        if (pData)
            XFree(pData);
        return nMs;
    }
    // Whether window is ancestor or ancestor's descendant.
    bool isInside(Window window, Window ancestor)
    {
        while (window != 0) {
            if (window == ancestor)
                return true;
            Window root = 0;
            Window parent = 0;
            Window* pChildren = nullptr;
            unsigned int nChildren = 0;
            if (!XQueryTree(pDisplay, window, &root, &parent, &pChildren, &nChildren))
                return false;
            if (pChildren)
                XFree(pChildren);
            if (parent == root)
                return parent == ancestor;
            window = parent;
        }
        return false;
    }
};

struct XvfbFixture : ::testing::Test {
    void SetUp() override
    {
        unsetenv("SDL_WINDOWID");
        ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    }
    void TearDown() override { unsetenv("SDL_WINDOWID"); }
};

TEST_F(XvfbFixture, AWindowOpensAt800By600AndShowsWhatWasDrawn)
{
    TempLog log;
    SDLTestApp app;
    app.start(0);
    EXPECT_NE(log.text().find("D: Drv 'x11'\nD: Desktop resolution is 1920 x 1080, aspect 1.778 (wide)\n"),
        std::string::npos)
        << log.text();
    EXPECT_FALSE(app.isFullscreen());
    Window window = WindowServices::getWindowHandle();
    ASSERT_NE(window, 0ul);

    XConnection x;
    ASSERT_NE(x.pDisplay, nullptr);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(x.pDisplay, window, &attributes));
    EXPECT_EQ(attributes.width, 800);
    EXPECT_EQ(attributes.height, 600);
    EXPECT_EQ(attributes.map_state, IsViewable);

    for (Color color : { Color(10, 200, 30, 255), Color(200, 20, 120, 255) }) {
        app.m_pVideo->clearScreen(color);
        unsigned long nExpected = (color.r << 16) | (color.g << 8) | color.b;
        for (auto point : { std::make_pair(0, 0), std::make_pair(799, 0), std::make_pair(400, 300),
                 std::make_pair(0, 599), std::make_pair(799, 599) })
            EXPECT_EQ(x.pixel(window, point.first, point.second), nExpected) << point.first << "," << point.second;
    }
    // The desktop stays the desktop while a window is open.
    Point ptDesktop = app.m_pVideo->getDesktopSize();
    EXPECT_EQ(ptDesktop.x, 1920.0f);
    EXPECT_EQ(ptDesktop.y, 1080.0f);
}

TEST_F(XvfbFixture, TheWindowGetsTheIconAndTheTitle)
{
    TempLog log;
    SDLTestApp app;
    app.setDefaultConfig();
    app.init(800, 600, 0, new SDLImage(32, 32, true, true));
    app.setWindowTitle("Casewick - Case 1");
    XConnection x;
    ASSERT_NE(x.pDisplay, nullptr);
    Window top = x.topLevel(WindowServices::getWindowHandle());
    ASSERT_NE(top, 0ul);
    XWMHints* pHints = XGetWMHints(x.pDisplay, top);
    ASSERT_NE(pHints, nullptr);
    EXPECT_TRUE(pHints->flags & IconPixmapHint);
    XFree(pHints);
    // The window's name as the X server holds it (SDL gives window managers
    // the title in the locale's encoding; here plain ASCII).
    XTextProperty text;
    ASSERT_TRUE(XGetWMName(x.pDisplay, top, &text));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text.value), text.nitems), "Casewick - Case 1");
    XFree(text.value);
}

TEST_F(XvfbFixture, FullScreenTakesTheWideDesktopAndGoesBack)
{
    TempLog log;
    SDLTestApp app;
    app.start(0);
    app.setFullscreen(true);
    EXPECT_TRUE(app.isFullscreen());
    EXPECT_EQ(app.m_pVideo->getScreenWidth(), 1920);
    EXPECT_EQ(app.m_pVideo->getScreenHeight(), 1080);
    EXPECT_FLOAT_EQ(app.m_pPlatformSDL->getMouseOffset().x, 240.0f);
    app.setFullscreen(false);
    EXPECT_FALSE(app.isFullscreen());
    EXPECT_EQ(app.m_pVideo->getScreenWidth(), 800);
    EXPECT_FLOAT_EQ(app.m_pPlatformSDL->getMouseOffset().x, 0.0f);
}

TEST_F(XvfbFixture, AWindowReachingOutside1280By1024IsCentred)
{
    TempLog log;
    SDLTestApp app;
    app.start(0);
    WindowRect rect;
    ASSERT_TRUE(WindowServices::getWindowRect(&rect));
    // Inside the area: left where SDL put it.
    EXPECT_EQ(rect.m_nLeft, 0);
    EXPECT_EQ(rect.m_nTop, 0);

    ASSERT_TRUE(app.m_pVideo->setVideoMode(1400, 900, 0));
    ASSERT_TRUE(WindowServices::getWindowRect(&rect));
    EXPECT_EQ(rect.m_nLeft, (1920 - 1400) / 2);
    EXPECT_EQ(rect.m_nTop, (1080 - 900) / 2);
    EXPECT_EQ(rect.m_nRight - rect.m_nLeft, 1400);
    EXPECT_EQ(rect.m_nBottom - rect.m_nTop, 900);
}

// With its option, each frame puts the game's clock on the top-level window
// (also on the window a new video mode opens, in a frame whose update was
// skipped and whose clock stood still); without it the window carries none.
TEST_F(XvfbFixture, TheGameClockIsOnTheWindowOnlyWithItsOption)
{
    for (bool bOption : { true, false }) {
        SCOPED_TRACE(bOption ? "with the option" : "without it");
        TempLog log;
        SDLTestApp app;
        if (bOption)
            app.start(0, { GameClockReporter::kOption });
        else
            app.start(0);
        XConnection x;
        ASSERT_NE(x.pDisplay, nullptr);
        auto clockShown = [&] { return x.gameClock(WindowServices::getTopLevelWindow()); };
        auto clockWanted = [&] { return bOption ? static_cast<long>(app.getGameTime() * 1000.0) : -1L; };
        EXPECT_EQ(clockShown(), -1) << "no frame yet";

        RecordingMode* pMode = new RecordingMode("A", app.m_pLog);
        pMode->setFlags(GameMode::MF_LIVE | GameMode::MF_DRAWN);
        app.pushMode(pMode);
        int nPrevious = app.getTicks();
        int nNext = nPrevious + 16;
        for (int i = 0; i < 3; ++i) {
            app.frame(&nPrevious, &nNext, false);
            EXPECT_EQ(clockShown(), clockWanted()) << "frame " << i;
        }
        EXPECT_GE(app.getGameTime(), 0.032);

        // The new window may get the old one's id.
        ASSERT_TRUE(app.m_pVideo->setVideoMode(640, 480, 0));
        app.skipNextUpdate(true);
        app.frame(&nPrevious, &nNext, false);
        EXPECT_EQ(clockShown(), clockWanted()) << "on the new window";
    }
}

TEST_F(XvfbFixture, HiddenWindowsAreNotMoved)
{
    TempLog log;
    SDLTestApp app;
    app.start(0, { "--hidden" });
    ASSERT_TRUE(app.m_pVideo->setVideoMode(1400, 900, 0));
    WindowRect rect;
    ASSERT_TRUE(WindowServices::getWindowRect(&rect));
    EXPECT_EQ(rect.m_nLeft, 0);
    EXPECT_EQ(rect.m_nTop, 0);
}

TEST_F(XvfbFixture, WithAParentWindowTheGameDrawsInsideIt)
{
    XConnection x;
    ASSERT_NE(x.pDisplay, nullptr);
    Window host = XCreateSimpleWindow(x.pDisplay, DefaultRootWindow(x.pDisplay), 100, 50, 800, 600, 0, 0,
        WhitePixel(x.pDisplay, DefaultScreen(x.pDisplay)));
    XMapWindow(x.pDisplay, host);
    XSync(x.pDisplay, False);
    std::string sHost = std::to_string(host);
    {
        TempLog log;
        SDLTestApp app;
        app.start(0, { "--pw", "0", sHost.c_str() });
        EXPECT_NE(log.text().find("V: Drawing inside parent window " + sHost + "\n"), std::string::npos) << log.text();
        Window window = WindowServices::getWindowHandle();
        ASSERT_NE(window, 0ul);
        EXPECT_TRUE(x.isInside(window, host));
        app.m_pVideo->clearScreen(Color(30, 60, 220, 255));
        EXPECT_EQ(x.pixel(host, 10, 10), 0x1E3CDCul);
        EXPECT_EQ(x.pixel(host, 790, 590), 0x1E3CDCul);
        // Not moved about on the desktop.
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(x.pDisplay, host, &attributes));
        EXPECT_EQ(attributes.x, 100);
        EXPECT_EQ(attributes.y, 50);
    }
    XDestroyWindow(x.pDisplay, host);
    XSync(x.pDisplay, False);
}

TEST_F(XvfbFixture, AParentWindowThatDoesNotExistIsIgnored)
{
    XConnection x;
    ASSERT_NE(x.pDisplay, nullptr);
    // Made and destroyed: an id of the right form that names no window.
    Window gone = XCreateSimpleWindow(x.pDisplay, DefaultRootWindow(x.pDisplay), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(x.pDisplay, gone);
    XSync(x.pDisplay, False);
    std::string sGone = std::to_string(gone);
    TempLog log;
    SDLTestApp app;
    app.start(0, { "--pw", "0", sGone.c_str() });
    EXPECT_NE(log.text().find("V: Parent window '" + sGone + "' ignored : no such window\n"), std::string::npos)
        << log.text();
    EXPECT_EQ(std::getenv("SDL_WINDOWID"), nullptr);
    // The game opens its own window instead.
    Window window = WindowServices::getWindowHandle();
    ASSERT_NE(window, 0ul);
    EXPECT_TRUE(x.isInside(window, DefaultRootWindow(x.pDisplay)));
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(x.pDisplay, window, &attributes));
    EXPECT_EQ(attributes.width, 800);
}

} // namespace
