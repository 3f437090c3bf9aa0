// Shared pieces of the widget tests: a started application over in-memory
// pictures, sounds and texts with a theme loaded from a test's text, a
// glyph-sheet font, helpers for pictures that tell their part and pixel, and
// a mode that records the callbacks of its controls.
#pragma once

#include "GameAppTestSupport.h"
#include "GlyphSheetPictures.h"
#include "TextResources.h"
#include "fakes/FakeImageFactory.h"
#include "fakes/FakeSoundLoaders.h"

#include "orn2/MemoryResourceProvider.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The glyph sheet's font: 'A' is 3 pixels wide, gaps 1 pixel; 8 high.
inline const char* widgetFontBlock(const char* pszName)
{
    static std::string s;
    s = std::string("font ") + pszName + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
    return s.c_str();
}

// The tag and pixel of a colour of WidgetTest::addTagged as "T21"; "?" for
// others.
inline std::string tagOf(const Color& c)
{
    if (c.g % 20 != 0 || c.b % 20 != 0 || c.r < '0')
        return "?";
    return std::string(1, static_cast<char>(c.r)) + std::to_string(c.g / 20) + std::to_string(c.b / 20);
}

// An application that records what it could not find, and a mode that
// records callbacks as "<id>".
class WidgetApp : public TestApp {
public:
    explicit WidgetApp(FakeCallLogPtr pLog) : TestApp(pLog) {}
    void logMissingResource(const char* pszText) override { m_missing.push_back(pszText); }
    std::vector<std::string> m_missing;
};

class CallbackMode : public GameMode {
public:
    void onCallback(int nId, void*) override { m_ids.push_back(nId); }
    std::vector<int> m_ids;
};

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() : m_app(m_pLog)
    {
        FakePlatform* pPlatform = m_app.makePlatform();
        pPlatform->m_pImageFactory = &m_factory;
        pPlatform->getFakeAudioDriver()->m_pSampleLoader = &m_samples;
        m_app.setDefaultConfig();
        m_app.init(800, 600, 0, noIcon());
        m_pTexts = new Orn::MemoryResourceProvider();
        m_app.addResourceProvider(m_pTexts, false);
        GlyphSheetPicture sheet = drawGlyphSheet(GlyphSheetLayout());
        m_factory.addPicture("glyphs", sheet.m_nWidth, sheet.m_nHeight, true, sheet.m_pixels);
    }

    FakePlatform& platform() { return *m_app.fakePlatform(); }

    // The samples played since the log was last cleared, as "name".
    std::vector<std::string> played() const
    {
        std::vector<std::string> names;
        const std::string sPrefix = "audio.playSample(";
        for (const std::string& s : m_pLog->calls()) {
            if (s.compare(0, sPrefix.size(), sPrefix) == 0)
                names.push_back(s.substr(sPrefix.size(), s.find(',') - sPrefix.size()));
        }
        return names;
    }

    // A picture of one colour.
    void addSolid(const std::string& sName, int w, int h, Color c, bool bAlpha = false)
    {
        m_factory.addPicture(sName, w, h, bAlpha, std::vector<Color>(static_cast<size_t>(w) * h, c));
    }
    // A picture whose pixel (i, j) is (tag, 20 i, 20 j): it tells which
    // part and which of its pixels landed where.
    void addTagged(const std::string& sName, char cTag, int w, int h, bool bAlpha = false)
    {
        std::vector<Color> pixels;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                pixels.push_back(Color(static_cast<std::uint8_t>(cTag), static_cast<std::uint8_t>(20 * i),
                    static_cast<std::uint8_t>(20 * j), 255));
        m_factory.addPicture(sName, w, h, bAlpha, pixels);
    }
    // The text as the theme file "w.theme", loaded and made current.
    Theme& setTheme(const std::string& sText)
    {
        ::addText(m_pTexts, "w.theme", sText);
        m_app.setTheme("w.theme");
        return *m_app.getTheme();
    }

    TempLog m_log;
    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    FakeImageFactory m_factory;
    FakeSampleLoader m_samples;
    WidgetApp m_app;
    // Owned by the application.
    Orn::MemoryResourceProvider* m_pTexts = nullptr;
};
