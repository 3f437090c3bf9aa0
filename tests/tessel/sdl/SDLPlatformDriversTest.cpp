// What the SDL platform makes: its drivers, the video players of video
// sprites, and the "TrueType" font factory from construction to shutdown
// with the font cache's figures in the log.
#include "GameAppTestSupport.h"
#include "SDLTestApp.h"
#include "SystemFonts.h"
#include "ThrownMessage.h"

#include "orn2/Exception.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"
#include "tessel/sdl/audio/SDLAudioDriver.h"
#include "tessel/sdl/video/SDLTheoraVideo.h"
#include "tessel/sdl/text/SDLTTFFactory.h"
#include "tessel/sdl/text/SDLTrueTypeFont.h"
#include "tessel/ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

Orn::List<Orn::String> fontArgs()
{
    Orn::List<Orn::String> l;
    l.append("DejaVuSans.ttf");
    l.append("14");
    return l;
}

TEST(SDLPlatformDrivers, CreateDriversInstallsDirect3DAndSDLAudioAt44100With2048)
{
    SDLPlatform platform;
    platform.createDrivers();
    EXPECT_TRUE(dynamic_cast<D3D8VideoDriver*>(platform.getVideoDriver()));
    SDLAudioDriver* pAudio = dynamic_cast<SDLAudioDriver*>(platform.getAudioDriver());
    ASSERT_TRUE(pAudio);
    EXPECT_EQ(pAudio->getFrequency(), 44100);
    EXPECT_EQ(pAudio->getChunkSize(), 2048);
    // A second call would replace installed drivers: refused.
    EXPECT_EQ(thrownMessage<Orn::AssertFailException>([&] { platform.createDrivers(); }),
        "Assertion failed : !m_pVideoDriver");

    std::unique_ptr<IVideoSpriteImpl> pPlayer(platform.createVideoSpriteImpl());
    EXPECT_TRUE(dynamic_cast<SDLTheoraVideo*>(pPlayer.get()));
    EXPECT_NE(pPlayer.get(), std::unique_ptr<IVideoSpriteImpl>(platform.createVideoSpriteImpl()).get());
}

TEST(SDLPlatformDrivers, TrueTypeFactoryLivesFromConstructionToShutdown)
{
    SKIP_WITHOUT_WINDOW();
    TempLog log;
    {
        SDLTestApp app;
        app.start(0);
        app.addResourceFolder(kFontFolder, false);
        Orn::SmartPtr<Font> pFont = Theme::createFont("TrueType", fontArgs());
        EXPECT_TRUE(pFont.dynamicCast<SDLTrueTypeFont>());
        pFont = nullptr;
        app.getPlatform()->shutdown();
        EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([] { Theme::createFont("TrueType", fontArgs()); }),
            "Can't find factory for font class 'truetype'");
    }
    // A platform made afterwards registers it again.
    SDLPlatform platform;
    EXPECT_EQ(thrownMessage([] { Theme::createFont("truetype", Orn::List<Orn::String>()); }).rfind("Can't find", 0),
        std::string::npos);
}

TEST(SDLPlatformDrivers, ShutdownLogsTheFontCacheOnce)
{
    SKIP_WITHOUT_WINDOW();
    // The counters are the process's, and so count the fonts the cases
    // before this one in the process made: each case runs in a child that
    // starts from this process's figures (a new platform's cache is empty).
    struct Case {
        int nFonts;
        int nHits, nMisses;
    } cases[] = { { 0, 0, 0 }, { 3, 2, 1 } };
    for (const Case& c : cases) {
        const int nHits = SDLTTFFactory::getCacheHits() + c.nHits;
        const int nMisses = SDLTTFFactory::getCacheMisses() + c.nMisses;
        char szLine[128];
        std::snprintf(szLine, sizeof szLine, "S: Font cache : %d hits (%.1f%%), %d misses", nHits,
            nHits + nMisses > 0 ? nHits * 100.0 / (nHits + nMisses) : 0.0, nMisses);
        int nCode = runInChild([&] {
            TempLog log;
            {
                SDLTestApp app;
                app.start(0);
                app.addResourceFolder(kFontFolder, false);
                for (int i = 0; i < c.nFonts; ++i)
                    Theme::createFont("TrueType", fontArgs());
            }
            int nLines = 0;
            for (const std::string& sLine : log.lines()) {
                if (sLine.rfind("S: Font cache", 0) == 0)
                    nLines += sLine == szLine ? 1 : 100;
            }
            std::_Exit(nLines);
        });
        EXPECT_EQ(nCode, 1) << szLine;
    }
}

} // namespace
