// The window services' parts that need no window: UTF-8 repair of titles,
// window ids from the command line, and the desktop size without one.
#include "platform/windows/ParentWindow.h"
#include "platform/windows/WindowServices.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

namespace {

TEST(WindowServices, TitlesAreRepairedToValidUtf8)
{
    const std::string sBad = "\xEF\xBF\xBD";
    const struct {
        const char* pszIn;
        std::string sOut;
    } aCases[] = {
        { "Casewick", "Casewick" },
        { "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x8E", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x8E" },
        // Latin-1 text, a stray continuation byte, a truncated sequence.
        { "Caf\xE9!", "Caf" + sBad + "!" },
        { "a\x80z", "a" + sBad + "z" },
        { "a\xE2\x82", "a" + sBad + sBad },
        // Overlong, surrogate, beyond U+10FFFF, unused lead bytes.
        { "\xC0\xAF", sBad + sBad },
        { "\xED\xA0\x80", sBad + sBad + sBad },
        { "\xF4\x90\x80\x80", sBad + sBad + sBad + sBad },
        { "\xFE\xFF", sBad + sBad },
    };
    for (const auto& c : aCases)
        EXPECT_EQ(std::string(WindowServices::toValidUtf8(c.pszIn).getBuffer()), c.sOut) << c.pszIn;
    EXPECT_STREQ(WindowServices::toValidUtf8(nullptr).getBuffer(), "");
}

TEST(WindowServices, WithoutADesktopTheDesktopIs800By600)
{
    int nWidth = 0;
    int nHeight = 0;
    // Video not started.
    WindowServices::getDesktopSize(&nWidth, &nHeight);
    EXPECT_EQ(nWidth, 800);
    EXPECT_EQ(nHeight, 600);
    // The dummy driver reports no display size.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    WindowServices::getDesktopSize(&nWidth, &nHeight);
    EXPECT_EQ(nWidth, 800);
    EXPECT_EQ(nHeight, 600);
    // No window to place or name.
    WindowRect rect;
    EXPECT_FALSE(WindowServices::getWindowRect(&rect));
    EXPECT_FALSE(WindowServices::moveWindow(10, 10));
    EXPECT_EQ(WindowServices::getWindowHandle(), 0ul);
    SDL_Quit();
}

TEST(ParentWindow, WindowIdsAreDecimalOrHexadecimalX11Ids)
{
    const struct {
        const char* pszId;
        unsigned long nId;
    } aCases[] = {
        { "12345", 12345ul },
        { "0x2a00007", 0x2a00007ul },
        { "0x1FFFFFFF", 0x1FFFFFFFul },
        { "0x20000000", 0ul },
        { "0", 0ul },
        { "-12", 0ul },
        { "+12", 0ul },
        { "12abc", 0ul },
        { " 12", 0ul },
        { "99999999999999999999999", 0ul },
        { "", 0ul },
        { nullptr, 0ul },
    };
    for (const auto& c : aCases)
        EXPECT_EQ(ParentWindow::parseId(c.pszId), c.nId) << (c.pszId ? c.pszId : "(null)");
}

} // namespace
