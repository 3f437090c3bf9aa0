// A headless application for the SDL image tests: the recording platform
// and video driver (whose pixel formats are the real driver's: RGB bytes
// for opaque pictures, RGBA for alpha), the SDL image factory installed,
// and picture files written to a scratch folder that is served either as a
// folder or packed into a ".dat" archive.
#pragma once

#include "GameAppTestSupport.h"
#include "ResourceTestSupport.h"
#include "fakes/FakePlatform.h"

#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/image/SDLImageFactory.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

class SDLImageEnv {
public:
    SDLImageEnv()
    {
        m_pPlatform = new FakePlatform(m_pLog);
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pLog), nullptr);
        m_pPlatform->m_pImageFactory = &m_factory;
        m_app.setPlatform(m_pPlatform);
        m_app.setCacheLoaders();
    }

    // Files are written to the scratch folder, then served by serve().
    void write(const std::string& sName, const std::string& sBytes)
    {
        writeFile(m_folder.file(sName), sBytes);
        m_files.emplace_back(sName, sBytes);
    }
    // The written files as a resource folder, or packed into "pictures.dat".
    void serve(bool bArchive)
    {
        if (!bArchive) {
            m_app.addResourceFolder(m_folder.path().c_str(), false);
            return;
        }
        const std::string sArchive = m_archiveFolder.file("pictures.dat");
        buildArchive(sArchive, m_files);
        m_app.addResourceFile(sArchive.c_str(), false);
    }
    // Advances the application's frame count by one.
    void nextFrame()
    {
        int nPrevious = 0, nNext = 0;
        m_app.frame(&nPrevious, &nNext, false);
    }

    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    TempLog m_log;
    SDLImageFactory m_factory;
    GameApp m_app;
    FakePlatform* m_pPlatform;
    TempFolder m_folder;
    TempFolder m_archiveFolder;
    Entries m_files;
};

// The message of the Orn exception fn throws, "<no exception>" without one.
inline std::string failureOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const Orn::Exception& e) {
        return std::string(e.getClassName()) + ": " + e.getMessage();
    }
    return "<no exception>";
}

// A picture in memory, row by row: the colours of a w x h gradient with a
// fixed alpha pattern, easy to tell apart pixel by pixel.
inline std::vector<Color> gradientPixels(int nWidth, int nHeight, bool bVaryAlpha)
{
    std::vector<Color> pixels;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x)
            pixels.push_back(Color(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40),
                static_cast<std::uint8_t>(200 - x * 10), bVaryAlpha ? static_cast<std::uint8_t>((x + y) * 30) : 255));
    }
    return pixels;
}

// Every stored pixel of the image, row by row.
inline std::vector<Color> storedPixels(Image* pImage)
{
    std::vector<Color> pixels;
    pImage->lock();
    for (int y = 0; y < pImage->getPhysicalHeight(); ++y) {
        for (int x = 0; x < pImage->getPhysicalWidth(); ++x) {
            Color c;
            pImage->getPixel(&c, x, y);
            pixels.push_back(c);
        }
    }
    pImage->unlock();
    return pixels;
}

inline Color storedPixel(Image* pImage, int x, int y)
{
    Color c;
    pImage->lock();
    pImage->getPixel(&c, x, y);
    pImage->unlock();
    return c;
}

// An image of the factory holding the pixels (row by row).
inline Orn::SmartPtr<SDLImage> imageOf(int nWidth, int nHeight, bool bAlpha, const std::vector<Color>& pixels)
{
    Orn::SmartPtr<SDLImage> pImage(new SDLImage(nWidth, nHeight, bAlpha, true));
    pImage->lock();
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            pImage->setPixel(x, y, pixels[static_cast<size_t>(y) * nWidth + x]);
    pImage->unlock();
    pImage->onPixelsChanged();
    return pImage;
}

inline Orn::SmartPtr<SDLImage> solidImage(int nWidth, int nHeight, bool bAlpha, Color c)
{
    return imageOf(nWidth, nHeight, bAlpha, std::vector<Color>(static_cast<size_t>(nWidth) * nHeight, c));
}

// gtest prints colours as "(r, g, b, a)".
inline void PrintTo(const Color& c, std::ostream* pOut)
{
    *pOut << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
