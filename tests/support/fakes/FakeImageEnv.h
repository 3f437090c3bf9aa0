// The tests' in-memory image environment: a headless application with a
// recording platform and the in-memory image factory installed, for tests of
// images, sprites, animations, particles and modes; plus helpers to build
// small pictures from rows of colours.
#pragma once

#include "TextResources.h"
#include "fakes/FakeImageFactory.h"
#include "fakes/FakePlatform.h"
#include "tessel/core/app/GameApp.h"

#include <initializer_list>
#include <memory>
#include <vector>

class FakeImageEnv {
public:
    // With bReadDescriptions, pictures load as the platform's factory loads
    // them: through their image description files (canvas and sub-image).
    explicit FakeImageEnv(bool bReadDescriptions = false)
    {
        m_factory.m_bReadDescriptions = bReadDescriptions;
        m_pPlatform = new FakePlatform(m_pLog);
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pLog), new FakeAudioDriver(m_pLog));
        m_pPlatform->m_pImageFactory = &m_factory;
        m_pApp.reset(new GameApp());
        m_pApp->setPlatform(m_pPlatform);
        // What init does once the drivers run: the caches load through them.
        m_pApp->setCacheLoaders();
    }

    FakeVideoDriver* video() { return m_pPlatform->getFakeVideoDriver(); }

    // A text resource of the application (an in-memory folder searched
    // after any the test adds itself).
    void addText(const std::string& sName, const std::string& sText)
    {
        if (!m_pTexts) {
            m_pTexts = new Orn::MemoryResourceProvider();
            m_pApp->addResourceProvider(m_pTexts, false);
        }
        ::addText(m_pTexts, sName, sText);
    }

    // w x h of one colour.
    static Orn::SmartPtr<FakeImage> solid(int nWidth, int nHeight, Color c, bool bAlpha = true)
    {
        return Orn::SmartPtr<FakeImage>(new FakeImage(nWidth, nHeight, bAlpha, c));
    }
    // w x h pixels that tell where they lie: red = x, green = y (blue 7, opaque).
    static std::vector<Color> gradient(int nWidth, int nHeight)
    {
        std::vector<Color> pixels;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                pixels.push_back(Color(static_cast<unsigned char>(x), static_cast<unsigned char>(y), 7, 255));
        return pixels;
    }
    // Pixels given row by row, top first.
    static Orn::SmartPtr<FakeImage> pixels(int nWidth, int nHeight, std::initializer_list<Color> list,
        bool bAlpha = true)
    {
        return Orn::SmartPtr<FakeImage>(new FakeImage(nWidth, nHeight, bAlpha, std::vector<Color>(list)));
    }

    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    FakeImageFactory m_factory;
    // Owned by the application.
    FakePlatform* m_pPlatform;
    std::unique_ptr<GameApp> m_pApp;

private:
    // Owned by the application; made by the first addText.
    Orn::MemoryResourceProvider* m_pTexts = nullptr;
};
