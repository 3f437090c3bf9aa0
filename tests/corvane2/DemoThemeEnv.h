// The demo data's theme on the real back end, without a window: the game's
// archives the demo data tool wrote, their pictures loaded by the SDL image
// factory, their fonts drawn and measured by SDL_ttf, and the English
// string tables; for tests of how the demo's texts fit where the game puts
// them.
#pragma once

#include "BuildPaths.h"
#include "TempFolder.h"
#include "fakes/FakePlatform.h"

#include "orn2/Resource.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/sdl/image/SDLImageFactory.h"
#include "tessel/sdl/text/SDLTTFFactory.h"
#include "tessel/ui/theme/Theme.h"

#include <string>

#ifdef CASEWICK_DEMO_DATA

class DemoThemeEnv {
public:
    DemoThemeEnv()
    {
        m_pPlatform = new FakePlatform(m_pLog);
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pLog), nullptr);
        m_pPlatform->m_pImageFactory = &m_factory;
        m_app.setPlatform(m_pPlatform);
        m_app.start();
        Theme::registerFontFactory("TrueType", new SDLTTFFactory());
        for (const char* pszArchive : { "common.dat", "mainmenu.dat", "case_1.dat", "lang_en.dat", "audio.dat" })
            m_app.addResourceFile((std::string(CASEWICK_DEMO_DATA) + "/" + pszArchive).c_str(), false);
        m_app.loadStringTable("nontranslated.txt");
        m_app.loadStringTable("messages.txt");
        m_app.setTheme("corvane.theme");
        m_pTheme = m_app.requireTheme();
    }
    ~DemoThemeEnv()
    {
        m_pTheme = nullptr;
        Theme::unregisterFontFactory("TrueType");
    }
    DemoThemeEnv(const DemoThemeEnv&) = delete;
    DemoThemeEnv& operator=(const DemoThemeEnv&) = delete;

    // One frame of the application, on the fake platform's clock.
    void nextFrame() { m_app.frame(&m_nPrevious, &m_nNext, false); }
    // A text resource of the archives.
    std::string text(const char* pszName) { return m_app.getResource(pszName)->asString().getBuffer(); }
    // A text of the string tables.
    std::string string(const std::string& sKey) { return m_app.getString(sKey.c_str()); }

    // One stored pixel of the picture, read through its platform image.
    static Color pixel(Image* pImage, int x, int y)
    {
        Color c;
        pImage->lock();
        pImage->getPixel(&c, x, y);
        pImage->unlock();
        return c;
    }

    // The engine started as a game starts it, without sound.
    class App : public GameApp {
    public:
        void start()
        {
            setDefaultConfig();
            init(800, 600, VideoFlagNoAudio, Orn::SmartPtr<Image>());
        }
    };

    // The engine's log in a temporary folder, open before the application
    // is made (which would open one of its own) and closed after it ends.
    struct TempLog {
        TempLog() { openLog(m_folder.file("test.log").c_str()); }
        ~TempLog() { closeLog(); }
        TempFolder m_folder;
    };

    TempLog m_log;
    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    SDLImageFactory m_factory;
    App m_app;
    int m_nPrevious = 0;
    int m_nNext = 0;
    FakePlatform* m_pPlatform;
    Orn::SmartPtr<Theme> m_pTheme;
};

#endif
