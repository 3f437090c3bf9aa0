// Fuzz target: any text as a ".theme" file, with the soundtrack scripts it
// names ("--- name" lines start them, see FuzzSupport.h), on a started
// application over in-memory pictures: every name is a small picture but
// names starting with "x", which are missing (the warning level makes them
// labelled placeholders), and "sheet" is a glyph sheet. Font
// blocks reach the two glyph-sheet classes and a "TrueType" stand-in. The
// theme loads or fails with a clear error; its styles, cursors, looks and
// fonts then answer and draw, and its frames and button faces are built.
#include "FuzzSupport.h"

#include "GlyphSheetPictures.h"
#include "fakes/FakeImageEnv.h"
#include "fakes/FakeSoundLoaders.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"
#include "tessel/ui/fonts/SimpleFont.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/theme/ThemeStyles.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Pictures of any name; "x..." are missing. The glyph sheets (the built-in
// one and "sheet") are small ones, so that each run reads them quickly.
class AnyPictureFactory : public FakeImageFactory {
public:
    AnyPictureFactory()
    {
        GlyphSheetLayout layout;
        layout.nStripHeight = 5;
        layout.nAscent = 1;
        GlyphSheetPicture sheet = drawGlyphSheet(layout);
        addPicture("tessel::systemfont", sheet.m_nWidth, sheet.m_nHeight, true, sheet.m_pixels);
        addPicture("sheet", sheet.m_nWidth, sheet.m_nHeight, true, sheet.m_pixels);
    }
    bool exists(const char* pszName) override { return pszName[0] != 'x'; }
    Image* loadImage(const char* pszName, bool bTrim) override
    {
        const std::string sName(pszName);
        if (!m_pictures.count(sName) && !sName.empty() && sName[0] != 'x')
            addPicture(sName, 6, 4, sName.size() % 2 == 0, std::vector<Color>(24, Color(90, 80, 70, 200)));
        return FakeImageFactory::loadImage(pszName, bTrim);
    }
};

// The TrueType class's arguments (a name and a size at least), with the
// system font's glyphs.
class TrueTypeStandIn : public FontFactory {
public:
    Orn::SmartPtr<Font> create(const Orn::List<Orn::String>& lArgs) override
    {
        lArgs.get(1);
        Orn::SmartPtr<SimpleFont> pFont(new SimpleFont());
        pFont->loadGlyphs(GameApp::get()->getImage("sheet"));
        pFont->setOrigin(this, lArgs);
        return pFont;
    }
};

void useTheme(Theme& theme)
{
    for (const char* pszStyle : { static_cast<const char*>(nullptr), "a", "b", "big", "x" }) {
        if (pszStyle && !theme.hasButtonStyle(pszStyle))
            continue;
        ButtonStyle* pStyle = theme.getButtonStyle(pszStyle);
        for (const Orn::String& sFont : pStyle->sFont)
            theme.getFont(sFont.isEmpty() ? "Theme::Button" : sFont.getBuffer());
    }
    for (const char* pszStyle : { "", "a", "b", "system::defaultframe" }) {
        if (theme.hasFrameStyle(pszStyle))
            theme.getFrameStyle(pszStyle);
    }
    theme.getCursor("a");
    theme.getDefaultCursor();
    theme.getShortSeparator();
    Orn::SmartPtr<Image> p1, p2, p3;
    theme.getSliderImages(&p1, &p2, &p3);
    theme.getRadioButtonImages(&p1, &p2);
    // Frames and button faces of the styles the file made; a style that
    // cannot be composed fails with a clear error.
    for (const char* pszStyle : { "", "a", "b", "system::defaultframe" }) {
        if (!theme.hasFrameStyle(pszStyle))
            continue;
        try {
            int w = 40, h = 30;
            theme.fitFrameSize(&w, &h, pszStyle);
            theme.buildFrameImage(40, 30, pszStyle);
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
    }
    for (const char* pszStyle : { "", "a", "b", "big" }) {
        if (!theme.hasButtonStyle(pszStyle))
            continue;
        for (int nState = 0; nState < 4; ++nState) {
            try {
                theme.getButtonImage("Play", nState, 60, pszStyle);
                theme.getButtonImage("a", nState, -1, pszStyle);
            } catch (const Orn::Exception& e) {
                fuzz::checkExpected(e);
            }
        }
        theme.playClickSound(pszStyle);
        theme.playHighlightSound(pszStyle);
    }
    Orn::SmartPtr<Image> pTarget = FakeImageEnv::solid(80, 40, Color(0, 0, 0, 0));
    for (const char* pszFont : { "a", "b", "F", "Title", "x", "System::DefaultFont" }) {
        Orn::SmartPtr<Font> pFont = theme.getFont(pszFont);
        Rect box(0, 0, 80, 40);
        pFont->drawText(pTarget, box, "Theme text, wrapped \xC3\xA9");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    FakeCallLogPtr pLog = std::make_shared<FakeCallLog>();
    AnyPictureFactory factory;
    FakeSampleLoader samples;
    FakeMusicLoader music;
    samples.m_names = { "click" };
    music.m_names = { "tune" };
    FakePlatform* pPlatform = new FakePlatform(pLog);
    pPlatform->installDrivers(new FakeVideoDriver(pLog), new FakeAudioDriver(pLog));
    pPlatform->m_pImageFactory = &factory;
    pPlatform->getFakeAudioDriver()->m_pSampleLoader = &samples;
    pPlatform->getFakeAudioDriver()->m_pMusicLoader = &music;
    {
        GameApp app;
        app.setPlatform(pPlatform);
        app.setDefaultConfig();
        app.init(800, 600, 0, Orn::SmartPtr<Image>());
        app.setWarningLevel(5);
        Theme::registerFontFactory("TrueType", new TrueTypeStandIn());
        Orn::MemoryResourceProvider* pTexts = new Orn::MemoryResourceProvider();
        app.addResourceProvider(pTexts, false);
        for (const auto& file : fuzz::splitFiles(pData, nSize, "t.theme")) {
            Orn::Resource* pResource = new Orn::Resource(static_cast<int>(file.second.size()), nullptr, true);
            if (!file.second.empty())
                std::memcpy(pResource->getData(), file.second.data(), file.second.size());
            pTexts->addResource(file.first.c_str(), pResource);
        }
        try {
            Orn::SmartPtr<Theme> pTheme(new Theme());
            try {
                pTheme->load("t.theme");
            } catch (const Orn::Exception& e) {
                // What was read before the error stays, and is usable.
                fuzz::checkExpected(e);
            }
            useTheme(*pTheme);
            app.setThemeObject(pTheme);
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
        Theme::unregisterFontFactory("TrueType");
    }
    return 0;
}
