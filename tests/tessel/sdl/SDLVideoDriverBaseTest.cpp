// The SDL video driver base under SDL's dummy video driver: the fallback
// orders of window state and colour depth, sizes and viewports on different
// desktops, the cursor, the title and the "--hidden" and "--pw" options.
#include "GameAppTestSupport.h"
#include "SDLTestApp.h"

#include "fakes/FakeImage.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Rect.h"
#include "tessel/sdl/image/SDLImage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Attempt = SDLTestVideoDriver::Attempt;
using Attempts = std::vector<Attempt>;

// log is declared before app, so it is built first and outlives the app.
struct VideoFixture : ::testing::Test {
    TempLog log;
    SDLTestApp app;
    // Bound while the fixture is built; valid because app is declared, and so constructed, before
    // this member.
    SDLTestVideoDriver& video = *app.m_pVideo;

    void SetUp() override { SKIP_WITHOUT_WINDOW(); }

    // Starts the application, then forgets the attempts of the start.
    void startOn(int nDesktopWidth, int nDesktopHeight, int nFlags, std::initializer_list<const char*> args = {})
    {
        // A width of 0 or less keeps whatever desktop size SDL reports.
        if (nDesktopWidth > 0)
            video.fakeDesktop(nDesktopWidth, nDesktopHeight);
        app.start(nFlags, args);
    }
    bool logHas(const std::string& sLine) const { return log.text().find(sLine) != std::string::npos; }
};

TEST_F(VideoFixture, AWindowOpensOnALargerDesktop)
{
    startOn(1920, 1080, 0);
    // Attempt's operator== leaves out nSDLFlags, so the trailing 0 in expected attempts is never
    // compared; flags are checked separately, as on the next line but six.
    EXPECT_EQ(video.m_attempts, Attempts({ { 800, 600, 32, false, 0 } }));
    EXPECT_FALSE(video.isFullscreen());
    EXPECT_EQ(video.getScreenWidth(), 800);
    EXPECT_EQ(video.getScreenHeight(), 600);
    Rect viewport;
    video.getViewport(viewport);
    EXPECT_EQ(viewport, Rect(0, 0, 800, 600));
    EXPECT_EQ(video.m_attempts[0].nSDLFlags, 0);
    EXPECT_TRUE(logHas("V: Set 800x600 Wnd, 0 BPP [log 800x600]\nV: Got 800x600 Wnd, 32 BPP\n")) << log.text();
    // Every mode enables key repeat and typed characters.
    int nDelay = 0;
    int nInterval = 0;
    SDL_GetKeyRepeat(&nDelay, &nInterval);
    EXPECT_EQ(nDelay, 500);
    EXPECT_EQ(nInterval, 30);
    // An argument of -1 only queries the current setting without changing it.
    EXPECT_EQ(SDL_EnableUNICODE(-1), 1);
    EXPECT_EQ(video.m_viewOrigins.back(), std::make_pair(0, 0));
}

TEST_F(VideoFixture, AWindowThatDoesNotFitTheDesktopFallsBackToFullScreen)
{
    // The dummy driver has no desktop of its own: 800 x 600 is assumed, so a
    // window of that size does not fit inside it.
    startOn(0, 0, 0);
    // With no fake desktop, the only attempt is full screen at the requested 800 x 600.
    EXPECT_EQ(video.m_attempts, Attempts({ { 800, 600, 32, true, 0 } }));
    EXPECT_TRUE(video.isFullscreen());
    EXPECT_TRUE(logHas("V: Got 800x600 Full, 32 BPP\n")) << log.text();

    video.m_attempts.clear();
    video.fakeDesktop(1920, 1080);
    // Flags 0 again, yet the mode is still full screen because 1920 x 1080 does not fit strictly
    // inside a 1920 x 1080 desktop.
    video.setVideoMode(1920, 1080, 0);
    // Not strictly smaller: full screen at the desktop's size.
    EXPECT_EQ(video.m_attempts, Attempts({ { 1920, 1080, 32, true, 0 } }));
    EXPECT_TRUE(video.isFullscreen());
}

TEST_F(VideoFixture, FullScreenOnAWideDesktopIsPillarBoxed)
{
    // Worked case: on 1920 x 1080 the 800 x 600 picture scales by 1080 / 600 = 1.8 to 1440 wide,
    // centred with (1920 - 1440) / 2 = 240 on each side, giving the viewport from x 240 to 1680.
    const struct {
        int nDesktopWidth, nDesktopHeight;
        int nScreenWidth, nScreenHeight;
        Rect viewport;
        float fMouseScale;
        float fMouseOffsetX;
    } aCases[] = {
        { 1920, 1080, 1920, 1080, Rect(240, 0, 1680, 1080), 1.8f, 240.0f },
        { 1280, 1024, 800, 600, Rect(0, 0, 800, 600), 1.0f, 0.0f },
        { 1024, 768, 800, 600, Rect(0, 0, 800, 600), 1.0f, 0.0f },
    };
    startOn(1920, 1080, 0);
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nDesktopWidth);
        video.fakeDesktop(c.nDesktopWidth, c.nDesktopHeight);
        // The desktop's aspect is read when the driver starts.
        video.shutdown();
        video.init(SDLTestApp::noIcon());
        ASSERT_TRUE(video.setVideoMode(800, 600, VideoFlagFullscreen));
        EXPECT_EQ(video.getScreenWidth(), c.nScreenWidth);
        EXPECT_EQ(video.getScreenHeight(), c.nScreenHeight);
        Rect viewport;
        video.getViewport(viewport);
        EXPECT_EQ(viewport, c.viewport);
        EXPECT_FLOAT_EQ(video.getMouseScale().y, c.fMouseScale);
        EXPECT_FLOAT_EQ(video.getMouseOffset().x, c.fMouseOffsetX);
        // The platform must report the same mouse offset as the driver.
        EXPECT_FLOAT_EQ(app.m_pPlatformSDL->getMouseOffset().x, c.fMouseOffsetX);
    }
    EXPECT_TRUE(logHas("D: Desktop resolution is 1920 x 1080, aspect 1.778 (wide)\n")) << log.text();
    EXPECT_TRUE(logHas("D: Desktop resolution is 1280 x 1024, aspect 1.250 (not wide)\n")) << log.text();
}

TEST_F(VideoFixture, DepthsAndStatesAreTriedInTheirFallbackOrder)
{
    startOn(1920, 1080, 0);
    // Refuse every attempt, so each call walks the whole fallback list.
    video.m_fnRefuse = [](const Attempt&) { return true; };
    const struct {
        int nFlags;
        std::vector<int> depths;
    } aCases[] = {
        { 0x4, { 16, 24, 32, 0 } },
        { 0x8, { 24, 32, 16, 0 } },
        { 0xC, { 32, 24, 16, 0 } },
        { 0x0, { 32, 24, 16, 0 } },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nFlags);
        video.m_attempts.clear();
        int nShutdowns = video.m_nShutdowns;
        // All depths are tried windowed, then all at the desktop's size in full screen, and the
        // call fails.
        EXPECT_FALSE(video.setVideoMode(800, 600, c.nFlags));
        // Full screen on this wide desktop takes the desktop's size.
        Attempts expected;
        for (int nDepth : c.depths)
            expected.push_back({ 800, 600, nDepth, false, 0 });
        for (int nDepth : c.depths)
            expected.push_back({ 1920, 1080, nDepth, true, 0 });
        EXPECT_EQ(video.m_attempts, expected);
        // Each failed call shuts the driver down exactly once.
        EXPECT_EQ(video.m_nShutdowns, nShutdowns + 1);
    }
    // Full screen first when asked for.
    video.m_attempts.clear();
    // Now only full-screen attempts fail, so the first windowed one succeeds.
    video.m_fnRefuse = [](const Attempt& a) { return a.bFullscreen; };
    EXPECT_TRUE(video.setVideoMode(800, 600, VideoFlagFullscreen | 0x8));
    EXPECT_EQ(video.m_attempts,
        Attempts({ { 1920, 1080, 24, true, 0 }, { 1920, 1080, 32, true, 0 }, { 1920, 1080, 16, true, 0 },
            { 1920, 1080, 0, true, 0 }, { 800, 600, 24, false, 0 } }));
    EXPECT_FALSE(video.isFullscreen());
    // Full-screen attempts carry SDL_NOFRAME, which the equality check above does not see.
    EXPECT_EQ(video.m_attempts.front().nSDLFlags, SDL_NOFRAME);
}

TEST_F(VideoFixture, AModeWithoutDirectColourIsFatal)
{
    startOn(1920, 1080, 0);
    // Pretend the display reports 8 bits per pixel.
    video.m_nForcedBits = 8;
    try {
        video.setVideoMode(800, 600, 0);
        FAIL() << "no exception";
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ(e.getMessage(), "Couldn't get a direct color video mode [actual BPP = 8]");
    }
}

TEST_F(VideoFixture, SwitchingKeepsTheDepthAndTheCursorChoice)
{
    startOn(1920, 1080, 0x4);
    // Flag 0x4 starts at 16 bits, and that is what the dummy driver gives.
    EXPECT_EQ(video.getBitDepth(), 16);
    video.setCustomCursor(false);
    video.setFullscreen(true);
    EXPECT_TRUE(video.isFullscreen());
    EXPECT_FALSE(video.isCustomCursor());
    EXPECT_EQ(SDL_GetCursor(), video.systemCursor());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    video.m_attempts.clear();
    video.setFullscreen(false);
    EXPECT_FALSE(video.isFullscreen());
    // Switching back to a window keeps the 16-bit depth chosen at start.
    EXPECT_EQ(video.m_attempts.front().nBits, 16);
    EXPECT_EQ(video.getBitDepth(), 16);

    video.setCustomCursor(true);
    EXPECT_NE(video.blankCursor(), nullptr);
    EXPECT_EQ(SDL_GetCursor(), video.blankCursor());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // Changing depth keeps the custom cursor, so the system cursor stays hidden.
    video.setBitDepth(24);
    EXPECT_EQ(video.getBitDepth(), 24);
    EXPECT_TRUE(video.isCustomCursor());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    // The system cursor shows only while shown and not custom.
    video.setCustomCursor(false);
    video.showCursor(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    video.showCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(VideoFixture, OnlySDLImagesServeAsCursorAndIcon)
{
    startOn(1920, 1080, 0);
    Orn::SmartPtr<Image> pCursor = new SDLImage(16, 16, true, true);
    video.setCursorImage(pCursor);
    EXPECT_EQ(video.getCursorImage().get(), pCursor.get());
    // A cursor that is not an SDLImage is dropped: the cursor becomes null rather than keeping the
    // previous one.
    video.setCursorImage(new FakeImage(16, 16, true, Color()));
    EXPECT_EQ(video.getCursorImage().get(), nullptr);
    video.setCursorImage(Orn::SmartPtr<Image>());
    EXPECT_EQ(video.getCursorImage().get(), nullptr);

    // An icon that is not an SDL image is not kept; an SDL one is given to
    // every new window (the real-display tests see it on the window).
    video.shutdown();
    // A non-SDL icon is discarded, but the mode still opens.
    video.init(new FakeImage(16, 16, true, Color()));
    EXPECT_TRUE(video.setVideoMode(800, 600, 0));
    video.shutdown();
    video.init(new SDLImage(32, 32, true, true));
    EXPECT_TRUE(video.setVideoMode(800, 600, 0));
}

TEST_F(VideoFixture, BorderlessWindowsHaveNoFrame)
{
    startOn(1920, 1080, VideoFlagBorderless | VideoFlagCarried);
    // Borderless gives SDL_NOFRAME, and the mode keeps both requested flags.
    EXPECT_EQ(video.m_attempts.back().nSDLFlags, SDL_NOFRAME);
    EXPECT_EQ(video.getModeFlags(), VideoFlagBorderless | VideoFlagCarried);
    video.m_attempts.clear();
    video.setVideoMode(800, 600, 0);
    // A later mode without the flag opens with a frame again.
    EXPECT_EQ(video.m_attempts.back().nSDLFlags, 0);
}

TEST_F(VideoFixture, HiddenWindowsHaveNoFrame)
{
    startOn(1920, 1080, 0, { "--hidden" });
    EXPECT_FALSE(video.isFullscreen());
    // The "--hidden" option alone, with mode flags 0, still opens a frameless window.
    EXPECT_EQ(video.m_attempts.back().nSDLFlags, SDL_NOFRAME);
}

TEST_F(VideoFixture, TheWindowScaleSetsThePhysicalSize)
{
    video.fakeDesktop(1920, 1080);
    // Set before start: 800 x 600 times 1.5 gives a 1200 x 900 window, while the logical width
    // stays 800.
    app.getPlatform()->setScale(1.5f);
    app.start(0);
    EXPECT_EQ(video.m_attempts.back(), Attempt({ 1200, 900, 32, false, 0 }));
    EXPECT_EQ(video.getWidth(), 800);
    EXPECT_FLOAT_EQ(app.m_pPlatformSDL->getMouseScale().x, 1.5f);
    Rect viewport;
    video.getViewport(viewport);
    EXPECT_EQ(viewport, Rect(0, 0, 1200, 900));
}

TEST_F(VideoFixture, TheTitleIsKeptAcrossModesAndMadeValidUtf8)
{
    startOn(1920, 1080, 0);
    video.setWindowTitle("Before the switch");
    video.setFullscreen(true);
    char* pszTitle = nullptr;
    char* pszIcon = nullptr;
    SDL_WM_GetCaption(&pszTitle, &pszIcon);
    ASSERT_NE(pszTitle, nullptr);
    EXPECT_STREQ(pszTitle, "Before the switch");

    // No fixed buffer: a long title arrives whole; broken bytes become U+FFFD.
    std::string sLong(5000, 'x');
    // The lone invalid byte should become the three-byte replacement sequence in the caption,
    // while getWindowTitle keeps the bytes as given.
    std::string sTitle = "Caf\xC3\xA9 \xFF" + sLong;
    video.setWindowTitle(sTitle.c_str());
    video.setFullscreen(false);
    SDL_WM_GetCaption(&pszTitle, &pszIcon);
    EXPECT_EQ(std::string(pszTitle), "Caf\xC3\xA9 \xEF\xBF\xBD" + sLong);
    EXPECT_EQ(video.getWindowTitle().getBuffer(), sTitle);
}

TEST(SDLVideoDriverBase, AParentWindowThatIsNotAWindowIsIgnored)
{
    SKIP_WITHOUT_WINDOW();
    // Start with the variable unset, so the check below shows that a rejected id never sets it.
    unsetenv("SDL_WINDOWID");
    const struct {
        const char* pszId;
        const char* pszLine;
    } aCases[] = {
        { "notanumber", "V: Parent window 'notanumber' ignored : not a window id\n" },
        { "0", "V: Parent window '0' ignored : not a window id\n" },
        { "0x40000000", "V: Parent window '0x40000000' ignored : not a window id\n" },
        { "-5", "V: Parent window '-5' ignored : not a window id\n" },
    };
    for (const auto& c : aCases) {
        TempLog caseLog;
        // Each case gets its own log and app so that one case's output cannot satisfy another's
        // check.
        SDLTestApp caseApp;
        caseApp.m_pVideo->fakeDesktop(1920, 1080);
        caseApp.start(0, { "--pw", "1", c.pszId });
        EXPECT_NE(caseLog.text().find(c.pszLine), std::string::npos) << caseLog.text();
        EXPECT_EQ(std::getenv("SDL_WINDOWID"), nullptr);
        EXPECT_FALSE(caseApp.isFullscreen());
    }
    // A well-formed id with no X display to check it on.
    std::string sDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    {
        TempLog caseLog;
        SDLTestApp caseApp;
        caseApp.m_pVideo->fakeDesktop(1920, 1080);
        caseApp.start(0, { "--pw", "1", "12345" });
        EXPECT_NE(caseLog.text().find("V: Parent window '12345' ignored : no X display to find it on\n"),
            std::string::npos)
            << caseLog.text();
        EXPECT_EQ(std::getenv("SDL_WINDOWID"), nullptr);
    }
    // Restored only when it held a value; an empty or absent DISPLAY stays unset.
    if (!sDisplay.empty())
        setenv("DISPLAY", sDisplay.c_str(), 1);
}

TEST_F(VideoFixture, AParentWindowOptionWithoutItsArgumentsIsAnError)
{
    video.fakeDesktop(1920, 1080);
    // "--pw" with only one of its arguments makes setVideoMode throw an Orn::Exception.
    app.setArgs(Orn::List<Orn::String>(Orn::String("--pw"), Orn::String("1")));
    EXPECT_THROW(video.setVideoMode(800, 600, 0), Orn::Exception);
}

} // namespace
