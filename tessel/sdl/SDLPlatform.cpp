// The SDL platform: start-up and shutdown of SDL, the drivers it owns, time,
// input state, joysticks, locks and opening web addresses. The event pump is
// in SDLPlatformEvents.cpp.
#include "tessel/sdl/SDLPlatform.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "platform/windows/InputServices.h"
#include "platform/windows/ShellOpen.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/system/Log.h"
#include "tessel/sdl/video/D3D8VideoDriver.h"
#include "tessel/sdl/audio/SDLAudioDriver.h"
#include "tessel/sdl/image/SDLImageFactory.h"
#include "tessel/sdl/SDLMutexImpl.h"
#include "tessel/sdl/text/SDLTTFFactory.h"
#include "tessel/sdl/video/SDLTheoraVideo.h"
#include "tessel/sdl/video/SDLVideoDriverBase.h"
#include "tessel/ui/theme/Theme.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

SDLPlatform::SDLPlatform()
    : m_pApp(GameApp::get()),
      m_pVideoDriver(nullptr),
      m_pAudioDriver(nullptr),
      m_ptMouseOffset(0.0f, 0.0f),
      m_ptMouseScale(0.0f, 0.0f),
      m_nMouseX(0),
      m_nMouseY(0),
      m_bHasFocus(true),
      m_nInputMode(0),
      m_hJoysticks(97),
      m_pImageFactory(new SDLImageFactory()),
      m_bFontFactoryRegistered(false),
      m_bTerminateHandlersInstalled(false)
{
    ORN_TRACE();
    // The theme's registry holds the factory from now until shutdown.
    Theme::registerFontFactory("TrueType", new SDLTTFFactory());
    m_bFontFactoryRegistered = true;
}

SDLPlatform::~SDLPlatform()
{
    ORN_TRACE();
    shutdown();
}

GameApp* SDLPlatform::getApp() const { return m_pApp ? m_pApp : GameApp::get(); }

void SDLPlatform::setVideoDriver(IVideoDriver* pDriver)
{
    ORN_TRACE();
    ORN_ASSERT(!m_pVideoDriver);
    m_pVideoDriver = pDriver;
    if (SDLVideoDriverBase* pSDLDriver = dynamic_cast<SDLVideoDriverBase*>(pDriver))
        pSDLDriver->setPlatform(this);
    if (pDriver)
        pDriver->setScale(getScale());
}

void SDLPlatform::setAudioDriver(IAudioDriver* pDriver)
{
    ORN_TRACE();
    ORN_ASSERT(!m_pAudioDriver);
    m_pAudioDriver = pDriver;
}

void SDLPlatform::installWindowHook()
{
    ORN_TRACE();
    // Input mode 1 would replace the window procedure to read raw button
    // messages; SDL on X11 already reports every button with its position,
    // so there is nothing to hook.
    SDLVideoDriverBase* pDriver = dynamic_cast<SDLVideoDriverBase*>(m_pVideoDriver);
    if (!pDriver)
        return;
    m_ptMouseOffset = pDriver->getMouseOffset();
    m_ptMouseScale = pDriver->getMouseScale();
}

void SDLPlatform::createDrivers()
{
    ORN_TRACE();
    // Installed drivers stay; nothing is made to be refused.
    ORN_ASSERT(!m_pVideoDriver);
    ORN_ASSERT(!m_pAudioDriver);
    setVideoDriver(new D3D8VideoDriver());
    SDLAudioDriver* pAudio = new SDLAudioDriver();
    pAudio->setChunkSize(2048);
    pAudio->setFrequency(44100);
    setAudioDriver(pAudio);
}

void SDLPlatform::init()
{
    ORN_TRACE();
    // SDL keeps the text it is given, so it lives as long as the program.
    static char s_szScreensaver[] = "SDL_VIDEO_ALLOW_SCREENSAVER=0";
    SDL_putenv(s_szScreensaver);
    // Before SDL, which installs its own only where it finds none.
    installTerminateHandlers();
    if (SDL_Init(SDL_INIT_NOPARACHUTE) < 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Could not initialize SDL : %s", SDL_GetError()).getBuffer());
    // Without joysticks the queries answer 0; nothing else depends on them.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
}

void SDLPlatform::shutdown()
{
    ORN_TRACE();
    // A second shutdown (the destructor's after the application's) leaves
    // the font registry alone: a later platform may have registered since.
    if (m_bFontFactoryRegistered && GameApp::get()) {
        const int nHits = SDLTTFFactory::getCacheHits();
        const int nMisses = SDLTTFFactory::getCacheMisses();
        const double fPercent = nHits + nMisses > 0 ? nHits * 100.0 / (nHits + nMisses) : 0.0;
        logPrintf("S: Font cache : %d hits (%.1lf%%), %d misses\n", nHits, fPercent, nMisses);
    }
    IMG_Quit();
    if (m_bFontFactoryRegistered) {
        Theme::unregisterFontFactory("TrueType");
        m_bFontFactoryRegistered = false;
    }
    if (m_pVideoDriver)
        m_pVideoDriver->shutdown();
    if (m_pAudioDriver)
        m_pAudioDriver->shutdown();
    delete m_pImageFactory;
    m_pImageFactory = nullptr;
    delete m_pVideoDriver;
    m_pVideoDriver = nullptr;
    delete m_pAudioDriver;
    m_pAudioDriver = nullptr;

    m_hJoysticks.forEach([](int, _SDL_Joystick* pJoystick) {
        if (pJoystick)
            SDL_JoystickClose(pJoystick);
    });
    m_hJoysticks.clear();
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (SDL_WasInit(SDL_INIT_EVERYTHING))
        SDL_Quit();
    restoreTerminateHandlers();
}

const char* SDLPlatform::getName() { return "SDL Platform v1.0"; }

int SDLPlatform::getTicks() { return static_cast<int>(SDL_GetTicks()); }

void SDLPlatform::delay(int nMilliseconds)
{
    ORN_TRACE();
    if (nMilliseconds > 0)
        SDL_Delay(static_cast<Uint32>(nMilliseconds));
}

bool SDLPlatform::isMouseButtonDown(int nButton)
{
    ORN_TRACE();
    if (nButton < 1 || nButton > 8)
        return false;
    // SDL's own state follows the X server's; the pump's follows the events
    // the game was given, which include those another program put on
    // SDL's queue. Either holding it is a button held.
    const unsigned nBit = 1u << (nButton - 1);
    return ((SDL_GetMouseState(nullptr, nullptr) | m_nButtonsDown) & nBit) != 0;
}

bool SDLPlatform::isKeyDown(int nKey)
{
    ORN_TRACE();
    int nCount = 0;
    Uint8* pKeys = SDL_GetKeyState(&nCount);
    if (!pKeys || nKey < 0 || nKey >= nCount)
        return false;
    return pKeys[nKey] == 1;
}

int SDLPlatform::getModState() { return static_cast<int>(SDL_GetModState()); }

int SDLPlatform::getDoubleClickTime() { return InputServices::getDoubleClickTime(); }

void SDLPlatform::getMousePosition(int* pnX, int* pnY)
{
    if (pnX)
        *pnX = m_nMouseX;
    if (pnY)
        *pnY = m_nMouseY;
}

void SDLPlatform::warpMouse(int x, int y)
{
    ORN_TRACE();
    int nWindowX = static_cast<int>(m_ptMouseScale.x * static_cast<float>(x) + m_ptMouseOffset.x);
    int nWindowY = static_cast<int>(m_ptMouseScale.y * static_cast<float>(y) + m_ptMouseOffset.y);
    SDL_WarpMouse(static_cast<Uint16>(nWindowX), static_cast<Uint16>(nWindowY));
    m_nMouseX = x;
    m_nMouseY = y;
}

_SDL_Joystick* SDLPlatform::getJoystick(int nIndex)
{
    ORN_TRACE();
    if (m_hJoysticks.hasKey(nIndex))
        return m_hJoysticks.get(nIndex);
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0)
        return nullptr;
    SDL_Joystick* pJoystick = SDL_JoystickOpen(nIndex);
    if (pJoystick)
        m_hJoysticks.set(nIndex, pJoystick);
    return pJoystick;
}

int SDLPlatform::getJoystickCount()
{
    ORN_TRACE();
    return SDL_NumJoysticks();
}

const char* SDLPlatform::getJoystickName(int nJoystick)
{
    ORN_TRACE();
    const char* pszName = SDL_JoystickName(nJoystick);
    return pszName ? pszName : "";
}

int SDLPlatform::getJoystickAxisCount(int nJoystick)
{
    ORN_TRACE();
    SDL_Joystick* pJoystick = getJoystick(nJoystick);
    return pJoystick ? SDL_JoystickNumAxes(pJoystick) : 0;
}

int SDLPlatform::getJoystickButtonCount(int nJoystick)
{
    ORN_TRACE();
    SDL_Joystick* pJoystick = getJoystick(nJoystick);
    return pJoystick ? SDL_JoystickNumButtons(pJoystick) : 0;
}

float SDLPlatform::getJoystickAxis(int nJoystick, int nAxis)
{
    ORN_TRACE();
    SDL_Joystick* pJoystick = getJoystick(nJoystick);
    return pJoystick ? static_cast<float>(SDL_JoystickGetAxis(pJoystick, nAxis)) : 0.0f;
}

bool SDLPlatform::isJoystickButtonDown(int nJoystick, int nButton)
{
    ORN_TRACE();
    SDL_Joystick* pJoystick = getJoystick(nJoystick);
    return pJoystick && SDL_JoystickGetButton(pJoystick, nButton) != 0;
}

void SDLPlatform::openURL(const Orn::String& sAddress)
{
    ORN_TRACE();
    int nError = 0;
    ShellOpen::Result nResult = ShellOpen::openAddress(sAddress.getBuffer(), &nError);
    // The address is logged on one line whatever it holds.
    Orn::String sShown;
    for (const char* p = sAddress.getBuffer(); *p; ++p)
        sShown += (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) ? '?' : *p;
    switch (nResult) {
    case ShellOpen::Started:
        logPrintf("S: Opening %s\n", sShown.getBuffer());
        break;
    case ShellOpen::Refused:
        logPrintf("S: Not opening '%s' : only http and https addresses are opened\n", sShown.getBuffer());
        break;
    case ShellOpen::Failed:
        logPrintf("S: Could not start xdg-open for %s : %s\n", sShown.getBuffer(), std::strerror(nError));
        break;
    }
}

MutexImpl* SDLPlatform::createMutexImpl()
{
    ORN_TRACE();
    return new SDLMutexImpl();
}

IVideoSpriteImpl* SDLPlatform::createVideoSpriteImpl()
{
    ORN_TRACE();
    return new SDLTheoraVideo();
}

ImageFactory* SDLPlatform::getImageFactory() { return m_pImageFactory; }
