// An application over the real SDL platform with the Direct3D 8 video driver
// (drawing through our OpenGL stand-in) for the real-display tests, with
// pictures made in memory, one screen of sprites, the driver's tiles of a
// picture and the window's pixels read back from the X server.
#pragma once

#include "GameAppTestSupport.h"
#include "WindowReadBack.h"
#include "fakes/FakeAudioDriver.h"

#include "platform/windows/WindowServices.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/sdl/video/D3D8TileData.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/image/Surface.h"
#include "tessel/sdl/SDLPlatform.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <vector>

class D3D8TestApp : public GameApp {
public:
    D3D8TestApp()
    {
        m_pPlatformSDL = new SDLPlatform();
        m_pVideo = new D3D8VideoDriver();
        m_pPlatformSDL->setVideoDriver(m_pVideo);
        m_pPlatformSDL->setAudioDriver(new FakeAudioDriver());
        setPlatform(m_pPlatformSDL);
    }

    // The engine started as a game's start-up does, with one screen.
    void start(int nWidth = 800, int nHeight = 600, int nFlags = 0, std::initializer_list<const char*> args = {})
    {
        Orn::List<Orn::String> lArgs;
        for (const char* psz : args)
            lArgs.append(Orn::String(psz));
        setArgs(lArgs);
        setDefaultConfig();
        setConfig("CustomCursor", "YES");
        init(nWidth, nHeight, nFlags, noIcon());
        m_pMode = new GameMode();
        pushMode(m_pMode);
    }
    // One frame of the main loop (events, update, drawing, frame count).
    void step()
    {
        int nPrevious = 0;
        int nNext = 0;
        frame(&nPrevious, &nNext, false);
    }
    Orn::SmartPtr<Sprite> add(const Orn::SmartPtr<Image>& pImage, float x, float y, int nZ = 0)
    {
        Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, Point(x, y), nZ));
        m_pMode->addSprite(pSprite);
        return pSprite;
    }

    SDLPlatform* m_pPlatformSDL;
    D3D8VideoDriver* m_pVideo;
    GameMode* m_pMode = nullptr;
};

// gtest prints colours as "(r, g, b, a)".
inline void PrintTo(const Color& c, std::ostream* pOut)
{
    *pOut << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// A picture of the SDL image kind, pixel by pixel from fn(x, y).
inline Orn::SmartPtr<SDLImage> makeImage(int nWidth, int nHeight, bool bAlpha, const std::function<Color(int, int)>& fn)
{
    Orn::SmartPtr<SDLImage> pImage(new SDLImage(nWidth, nHeight, bAlpha, true));
    pImage->lock();
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            pImage->setPixel(x, y, fn(x, y));
    pImage->unlock();
    pImage->onPixelsChanged();
    return pImage;
}

inline Orn::SmartPtr<SDLImage> solid(int nWidth, int nHeight, bool bAlpha, Color c)
{
    return makeImage(nWidth, nHeight, bAlpha, [c](int, int) { return c; });
}

// The driver's tiles of the image's surface, and of the image; null before
// the driver first prepared it.
inline const D3D8TileData* surfaceTiles(SDLImage* pImage)
{
    DrvSurfaceData* pData = pImage->getSurface()->getDriverData();
    return pData ? static_cast<const D3D8TileData*>(pData->getTiles()) : nullptr;
}

inline const D3D8TileData* imageTiles(SDLImage* pImage)
{
    DrvImageData* pData = pImage->getDriverData();
    return pData ? static_cast<const D3D8TileData*>(pData->getTiles()) : nullptr;
}

// The window's pixels as the X server shows them.
class WindowShot {
public:
    explicit WindowShot(unsigned long window = WindowServices::getWindowHandle())
    {
        int nWidth = 0, nHeight = 0;
        if (!WindowReadBack::windowSize(window, nWidth, nHeight))
            return;
        WindowReadBack readBack(window, nWidth, nHeight);
        if (!readBack.ok())
            return;
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        m_pixels.resize(static_cast<size_t>(m_nWidth) * m_nHeight);
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                m_pixels[static_cast<size_t>(y) * m_nWidth + x] = static_cast<uint32_t>(readBack.at(x, y));
    }
    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }
    Color at(int x, int y) const
    {
        uint32_t n = m_pixels[static_cast<size_t>(y) * m_nWidth + x];
        return Color(static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n), 255);
    }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_pixels;
};

// The window's top-left 800 x 600 pixels, row by row.
inline std::vector<Color> windowPixels()
{
    WindowShot shot;
    std::vector<Color> pixels;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            pixels.push_back(shot.at(x, y));
    return pixels;
}

// Each colour channel within nTolerance.
inline bool near(Color a, Color b, int nTolerance)
{
    return std::abs(int(a.r) - int(b.r)) <= nTolerance && std::abs(int(a.g) - int(b.g)) <= nTolerance
        && std::abs(int(a.b) - int(b.b)) <= nTolerance;
}
