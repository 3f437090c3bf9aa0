// A concrete SDL video driver for tests: the SDL base's window handling with
// a plain software surface for a device. It records every window attempt,
// can be told to refuse some, and can pretend the desktop has another size
// or the display another depth.
#pragma once

#include "tessel/graphics/Color.h"
#include "tessel/sdl/video/SDLVideoDriverBase.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

class SDLTestVideoDriver : public SDLVideoDriverBase {
public:
    struct Attempt {
        int nWidth;
        int nHeight;
        int nBits;
        bool bFullscreen;
        int nSDLFlags;
        bool operator==(const Attempt& o) const
        {
            return nWidth == o.nWidth && nHeight == o.nHeight && nBits == o.nBits && bFullscreen == o.bFullscreen;
        }
    };

    ~SDLTestVideoDriver() override { shutdown(); }

    void init(const Orn::SmartPtr<Image>& pIcon) override { startVideo(pIcon); }
    void shutdown() override
    {
        ++m_nShutdowns;
        stopVideo();
    }
    const char* getName() override { return "SDL test video driver"; }
    bool is3D() override { return false; }
    void drawFrame() override { present(); }
    void present() override
    {
        if (SDL_Surface* pScreen = SDL_GetVideoSurface())
            SDL_Flip(pScreen);
    }
    void clear(Color color) override
    {
        if (SDL_Surface* pScreen = SDL_GetVideoSurface())
            SDL_FillRect(pScreen, nullptr, SDL_MapRGB(pScreen->format, color.r, color.g, color.b));
    }
    void clearScreen(Color color) override
    {
        clear(color);
        present();
    }
    Sprite* getCursorSprite() override { return nullptr; }
    void setViewOrigin(int x, int y) override { m_viewOrigins.push_back({ x, y }); }
    void preloadImage(Image*) override {}

    void createDevice() override { ++m_nDevices; }
    bool createWindow(int nWidth, int nHeight, int nBits, bool bFullscreen, int /*nFlags*/, int nSDLFlags) override
    {
        Attempt attempt { nWidth, nHeight, nBits, bFullscreen, nSDLFlags };
        m_attempts.push_back(attempt);
        if (m_fnRefuse && m_fnRefuse(attempt))
            return false;
        return openWindow(nWidth, nHeight, nBits, bFullscreen, nSDLFlags);
    }
    Point getDesktopSize() override
    {
        if (m_nDesktopWidth <= 0)
            return SDLVideoDriverBase::getDesktopSize();
        m_ptDesktopSize = Point(static_cast<float>(m_nDesktopWidth), static_cast<float>(m_nDesktopHeight));
        return m_ptDesktopSize;
    }
    int getBitDepth() override { return m_nForcedBits ? m_nForcedBits : SDLVideoDriverBase::getBitDepth(); }

    // From now on the desktop has this size (0 x 0: the one SDL reports).
    void fakeDesktop(int nWidth, int nHeight)
    {
        m_nDesktopWidth = nWidth;
        m_nDesktopHeight = nHeight;
    }
    SDL_Cursor* blankCursor() const { return m_pBlankCursor; }
    SDL_Cursor* systemCursor() const { return m_pSystemCursor; }

    std::vector<Attempt> m_attempts;
    std::function<bool(const Attempt&)> m_fnRefuse;
    std::vector<std::pair<int, int>> m_viewOrigins;
    int m_nDevices = 0;
    int m_nShutdowns = 0;
    int m_nForcedBits = 0;
    int m_nDesktopWidth = 0;
    int m_nDesktopHeight = 0;
};
