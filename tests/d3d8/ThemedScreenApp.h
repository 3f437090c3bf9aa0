// An application over the real SDL platform with the Direct3D 8 driver and a
// recording audio driver, for screens checked on a real display: the window
// opens at 800 x 600 with a folder's pictures and a theme whose TrueType
// fonts come from DejaVu. Its clock is stepped (SteppedClockPlatform): each
// frame is one frame interval of game time. Also the colour helpers the
// read-back checks use.
#pragma once

#include "GameAppTestSupport.h"
#include "SteppedClockPlatform.h"
#include "TempFolder.h"
#include "fakes/FakeAudioDriver.h"
#include "sdl/PictureFiles.h"

#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"
#include "tessel/sdl/text/SDLTTFFactory.h"
#include "tessel/ui/theme/Theme.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class ThemedScreenApp : public GameApp {
public:
    ThemedScreenApp()
    {
        SDLPlatform* pPlatform = new SteppedClockPlatform();
        pPlatform->setVideoDriver(new D3D8VideoDriver());
        pPlatform->setAudioDriver(new FakeAudioDriver(std::make_shared<FakeCallLog>()));
        setPlatform(pPlatform);
    }
    ~ThemedScreenApp() override { Theme::unregisterFontFactory("TrueType"); }

    // The window opens in its own top-level window; the folder's files are
    // the resources and the named theme file in it the theme.
    void startThemed(const std::string& sFolder, const char* pszTheme)
    {
        unsetenv("SDL_WINDOWID");
        setDefaultConfig();
        init(800, 600, 0, Orn::SmartPtr<Image>());
        Theme::registerFontFactory("TrueType", new SDLTTFFactory());
        addResourceFolder(sFolder.c_str(), false);
        addResourceFolder("/usr/share/fonts/truetype/dejavu", false);
        setTheme(pszTheme);
    }
};

inline std::vector<Color> solidPixels(int nWidth, int nHeight, Color c)
{
    return std::vector<Color>(static_cast<size_t>(nWidth) * nHeight, c);
}

// The theme's two fonts: DejaVu Sans in white without a shadow, 18 pixels
// for text and 14 for buttons.
const char* const kThemedScreenFonts = "font Theme::Default\n{\n  class TrueType DejaVuSans.ttf 18\n"
                                       "  textcolor 255 255 255\n  drawshadow false\n}\n"
                                       "font Theme::Button\n{\n  class TrueType DejaVuSans.ttf 14\n"
                                       "  textcolor 255 255 255\n  drawshadow false\n}\n";

// A picture of one colour written as "<name>.png" in the folder (with an
// alpha channel when asked).
inline void writeSolidPng(const TempFolder& folder, const std::string& sName, int nWidth, int nHeight, Color c,
    bool bAlpha = false)
{
    writeFile(folder.file(sName + ".png"),
        PictureFiles::pngOf(nWidth, nHeight, solidPixels(nWidth, nHeight, c), bAlpha));
}

// A colour as the read-back gives its pixels: 0xRRGGBB.
inline unsigned long rgbOf(const Color& c) { return (static_cast<unsigned long>(c.r) << 16) | (c.g << 8) | c.b; }

// Each channel of the read-back pixel within nTolerance of the colour.
inline bool nearColour(unsigned long nPixel, const Color& c, int nTolerance)
{
    int r = static_cast<int>((nPixel >> 16) & 0xFF), g = static_cast<int>((nPixel >> 8) & 0xFF),
        b = static_cast<int>(nPixel & 0xFF);
    return std::abs(r - c.r) <= nTolerance && std::abs(g - c.g) <= nTolerance && std::abs(b - c.b) <= nTolerance;
}
