// The SDL platform's answers outside the event pump: drivers, start-up and
// shutdown, time, key and button state, joysticks, locks, web addresses,
// the sound device choice and the crash hook.
#include "GameAppTestSupport.h"
#include "SDLTestApp.h"
#include "TempFolder.h"

#include "orn2/Exception.h"
#include "platform/windows/WindowsProcessServices.h"
#include "tessel/core/drivers/Mutex.h"
#include "tessel/core/system/CrashReport.h"
#include "tessel/core/system/ProcessServices.h"
#include "tessel/sdl/SDLCrashHook.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/SDLMutexImpl.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <thread>

namespace {

TEST(SDLPlatform, ASecondDriverIsRefusedAndTheFirstStays)
{
    TempLog log;
    SDLTestApp app;
    SDLTestVideoDriver* pSecondVideo = new SDLTestVideoDriver();
    try {
        app.m_pPlatformSDL->setVideoDriver(pSecondVideo);
        FAIL() << "no exception";
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ(e.getMessage(), "Assertion failed : !m_pVideoDriver");
    }
    delete pSecondVideo;
    FakeAudioDriver* pSecondAudio = new FakeAudioDriver();
    try {
        app.m_pPlatformSDL->setAudioDriver(pSecondAudio);
        FAIL() << "no exception";
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ(e.getMessage(), "Assertion failed : !m_pAudioDriver");
    }
    delete pSecondAudio;
    EXPECT_EQ(app.getPlatform()->getVideoDriver(), app.m_pVideo);
    EXPECT_EQ(app.getPlatform()->getAudioDriver(), app.m_pAudio);
    // The SDL driver knows its platform.
    EXPECT_EQ(app.m_pVideo->getPlatform(), app.getPlatform());
}

TEST(SDLPlatform, ShutdownRunsTwiceAndStopsSDL)
{
    SKIP_WITHOUT_WINDOW();
    TempLog log;
    auto pApp = std::make_unique<SDLTestApp>();
    pApp->m_pVideo->fakeDesktop(1920, 1080);
    pApp->start(0);
    EXPECT_TRUE(log.text().find("G: Init platform : SDL Platform v1.0\n") != std::string::npos) << log.text();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SDLPlatform* pPlatform = pApp->m_pPlatformSDL;
    FakeCallLogPtr pCalls = pApp->m_pLog;
    pPlatform->shutdown();
    EXPECT_EQ(pPlatform->getImageFactory(), nullptr);
    EXPECT_EQ(pPlatform->getVideoDriver(), nullptr);
    EXPECT_EQ(pPlatform->getAudioDriver(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(pCalls->count("audio.shutdown()"), 1);
    // The application's teardown deletes the platform, whose destructor runs
    // shutdown once more.
    pApp.reset();
    EXPECT_EQ(pCalls->count("audio.shutdown()"), 1);
}

TEST(SDLPlatform, ImagesAreMadeByTheSDLImageFactory)
{
    SKIP_WITHOUT_WINDOW();
    TempLog log;
    auto pApp = std::make_unique<SDLTestApp>();
    pApp->m_pVideo->fakeDesktop(1920, 1080);
    pApp->start(0);
    SDLPlatform* pPlatform = pApp->m_pPlatformSDL;
    ASSERT_NE(pPlatform->getImageFactory(), nullptr);
    Orn::SmartPtr<Image> pImage = pApp->createImage(20, 10, true);
    ASSERT_NE(dynamic_cast<SDLImage*>(pImage.get()), nullptr);
    EXPECT_EQ(pImage->getFormat().m_nBitsPerPixel, 32);
    // The engine's built-in pictures came from it too.
    EXPECT_NE(dynamic_cast<SDLImage*>(pApp->getImage("empty").get()), nullptr);
    // SDL_image decodes PNG and JPEG once the platform has started.
    int nFormats = IMG_Init(0);
    EXPECT_EQ(nFormats & (IMG_INIT_JPG | IMG_INIT_PNG), IMG_INIT_JPG | IMG_INIT_PNG);
    pImage = nullptr;
    pApp.reset();
}

TEST(SDLPlatform, TimeAndInputStateComeFromSDL)
{
    SKIP_WITHOUT_WINDOW();
    TempLog log;
    SDLTestApp app;
    app.m_pVideo->fakeDesktop(1920, 1080);
    app.start(0);
    IPlatform* pPlatform = app.getPlatform();
    EXPECT_STREQ(pPlatform->getName(), "SDL Platform v1.0");
    int nBefore = pPlatform->getTicks();
    pPlatform->delay(20);
    EXPECT_GE(pPlatform->getTicks() - nBefore, 20);
    EXPECT_EQ(pPlatform->getDoubleClickTime(), 500);

    int nKeys = 0;
    SDL_GetKeyState(&nKeys);
    for (int nKey : { -1, nKeys, nKeys + 1000 })
        EXPECT_FALSE(pPlatform->isKeyDown(nKey)) << nKey;
    EXPECT_FALSE(pPlatform->isKeyDown(SDLK_a));
    for (int nButton : { -1, 0, 1, 3, 40 })
        EXPECT_FALSE(pPlatform->isMouseButtonDown(nButton)) << nButton;
    EXPECT_EQ(pPlatform->getModState(), static_cast<int>(SDL_GetModState()));
}

TEST(SDLPlatform, JoysticksThatCannotBeOpenedAnswerNothing)
{
    SKIP_WITHOUT_WINDOW();
    TempLog log;
    SDLTestApp app;
    app.m_pVideo->fakeDesktop(1920, 1080);
    app.start(0);
    IPlatform* pPlatform = app.getPlatform();
    int nCount = pPlatform->getJoystickCount();
    // One past the last joystick cannot be opened, whatever the machine has.
    EXPECT_EQ(pPlatform->getJoystickAxisCount(nCount), 0);
    EXPECT_EQ(pPlatform->getJoystickButtonCount(nCount), 0);
    EXPECT_EQ(pPlatform->getJoystickAxis(nCount, 0), 0.0f);
    EXPECT_FALSE(pPlatform->isJoystickButtonDown(nCount, 0));
    EXPECT_STREQ(pPlatform->getJoystickName(nCount), "");
    EXPECT_EQ(app.m_pPlatformSDL->getJoystick(nCount), nullptr);
    EXPECT_EQ(app.m_pPlatformSDL->getJoystick(-1), nullptr);
}

// Two threads lock it here, which the call-trace stack (one global record
// that only the main thread may push to) cannot follow: their pushes and
// pops race and leave the depth wrong for every later test in the process.
// So they run in a child process of their own, whose stack goes with it.
TEST(SDLPlatform, MutexesFromThePlatformExcludeEachOther)
{
    SKIP_WITHOUT_WINDOW();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto fnExclude = [] {
        TempLog log;
        SDLTestApp app;
        app.m_pVideo->fakeDesktop(1920, 1080);
        app.start(0);
        // Built after the platform: the engine's mutex takes an SDL lock.
        Mutex mutex;
        if (!mutex.hasImpl())
            return false;
        int nCounter = 0;
        std::atomic<bool> bOverlap(false);
        std::atomic<int> nInside(0);
        auto fnWork = [&] {
            for (int i = 0; i < 20000; ++i) {
                mutex.lock();
                if (++nInside != 1)
                    bOverlap = true;
                ++nCounter;
                --nInside;
                mutex.unlock();
            }
        };
        std::thread other(fnWork);
        fnWork();
        other.join();
        return nCounter == 40000 && !bOverlap;
    };
    EXPECT_EXIT(std::_Exit(fnExclude() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(SDLPlatform, OnlyWebAddressesAreOpened)
{
    TempLog log;
    SDLTestApp app;
    // Nothing is started for these, so no program is needed.
    for (const char* pszAddress : { "file:///etc/passwd", "/bin/sh", "javascript:alert(1)", "http://", "" })
        app.getPlatform()->openURL(pszAddress);
    app.getPlatform()->openURL("https://exa mple.org/\nM: == END ==");
    std::string sText = log.text();
    EXPECT_NE(sText.find("S: Not opening 'file:///etc/passwd' : only http and https addresses are opened\n"),
        std::string::npos)
        << sText;
    EXPECT_NE(sText.find("S: Not opening '/bin/sh' : only http and https addresses are opened\n"), std::string::npos);
    // What the address holds never starts a log line of its own.
    EXPECT_NE(sText.find("S: Not opening 'https://exa mple.org/?M: == END ==' :"), std::string::npos) << sText;
    EXPECT_EQ(sText.find("\nM: == END =="), std::string::npos);
}

// Runs in a child: with no SDL_AUDIODRIVER and no sound device, opening
// sound fails instead of writing SDL's "disk" output into the folder.
TEST(SDLPlatform, NoSoundDeviceWritesNoSoundFile)
{
    TempFolder folder;
    const std::string& sFolder = folder.path();
    int nCode = runInChild([&] {
        if (chdir(sFolder.c_str()) != 0)
            std::_Exit(2);
        unsetenv("SDL_AUDIODRIVER");
        // Sound servers of the machine running the tests are kept out.
        setenv("AUDIODEV", "/nonexistent", 1);
        setenv("PULSE_SERVER", "/nonexistent", 1);
        TempLog log;
        SDLPlatform* pPlatform = new SDLPlatform();
        pPlatform->init();
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        SDL_AudioSpec wanted = {};
        wanted.freq = 22050;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = [](void*, Uint8* pStream, int nLength) {
            std::memset(pStream, 0, static_cast<size_t>(nLength));
        };
        if (SDL_OpenAudio(&wanted, nullptr) == 0) {
            SDL_PauseAudio(0);
            SDL_Delay(100);
            SDL_CloseAudio();
        }
        char szDriver[32] = "";
        SDL_AudioDriverName(szDriver, sizeof szDriver);
        delete pPlatform;
        std::_Exit(std::string(szDriver) == "disk" ? 3 : 0);
    });
    EXPECT_EQ(nCode, 0);
    int nEntries = 0;
    if (DIR* pDir = opendir(sFolder.c_str())) {
        while (dirent* pEntry = readdir(pDir)) {
            if (pEntry->d_name[0] != '.')
                ++nEntries;
        }
        closedir(pDir);
    }
    EXPECT_EQ(nEntries, 0);
}

} // namespace

// The program's crash handler as the program's entry composes it: the
// report, then the display back to the desktop, then the end.
void onSignal(int nCode)
{
    CrashReport::writeReport(nCode);
    SDLCrashHook::leaveFullscreen();
    CrashReport::write(SDL_WasInit(SDL_INIT_VIDEO) ? "video still on\n" : "video stopped\n");
    _exit(1);
}

namespace {

// A crash in full screen stops SDL's video after the report; a crash in a
// window leaves the window to the process's end.
TEST(SDLCrashHook, ACrashInFullScreenGivesTheDisplayBack)
{
    SKIP_WITHOUT_WINDOW();
    for (bool bFullscreen : { true, false }) {
        TempFolder folder;
        std::string sLog = folder.file("game.log");
        int nCode = runInChild([&] {
            openLog(sLog.c_str());
            static WindowsProcessServices s_services;
            setProcessServices(&s_services);
            CrashReport::open(sLog.c_str());
            SDLTestApp* pApp = new SDLTestApp();
            pApp->m_pVideo->fakeDesktop(1920, 1080);
            pApp->start(bFullscreen ? VideoFlagFullscreen : 0);
            struct sigaction action = {};
            action.sa_handler = onSignal;
            sigaction(SIGSEGV, &action, nullptr);
            raise(SIGSEGV);
            std::_Exit(0);
        });
        EXPECT_EQ(nCode, 1);
        std::string sText = readFile(sLog);
        EXPECT_NE(sText.find("M: ** SIG 11 [B]M: ----- Stack trace -----\n"), std::string::npos) << sText;
        const char* pszEnd =
            bFullscreen ? "**\nM: == END ==\n\nvideo stopped\n" : "**\nM: == END ==\n\nvideo still on\n";
        EXPECT_NE(sText.find(pszEnd), std::string::npos) << sText;
    }
}

} // namespace
