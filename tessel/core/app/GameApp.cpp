// The application object: construction and shutdown, the global accessor,
// start-up, arguments, frame-rate settings, quitting and the emergency exit.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/DummyAudioDriver.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/core/system/SystemServices.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleEmitter.h"
#include "tessel/ui/fonts/BitmapFont.h"
#include "tessel/ui/fonts/SimpleFont.h"
#include "tessel/ui/widgets/Control.h"
#include "tessel/ui/theme/Theme.h"

#include <cstdlib>
#include <ctime>

GameApp* GameApp::s_pApp = nullptr;

// Written into the log by the constructor as the engine version.
static const char* const kEngineVersion = "1.5.0";

// Set by the first emergency exit, so that the display is restored once
// however many crash signals follow.
static bool s_bEmergencyExitRunning = false;

// Asserts instead of returning null, for callers that cannot go on without the application.
GameApp* GameApp::require()
{
    ORN_ASSERT(s_pApp);
    return s_pApp;
}

GameApp::GameApp()
    : m_pPlatform(nullptr),
      m_bQuit(false),
      m_nExitCode(0),
      m_bAudioOk(false),
      m_hStrings(97),
      m_hImageAliases(97),
      m_hResourceAliases(97),
      m_nSoundVolume(0),
      m_nMusicVolume(0),
      m_pAudioDriver(nullptr),
      m_bOwnsAudioDriver(false),
      m_pSoundtrackManager(nullptr),
      m_bQuitConfirmPending(false),
      m_bQuitConfirm(false),
      m_bRestoreFullscreen(false),
      m_bSuppressActivation(false),
      m_bIgnoreReleases(false),
      m_pPressedControl(nullptr),
      m_pPressedMode(nullptr),
      m_nConfigStatus(0),
      m_nFrameRate(0),
      m_nFrameInterval(0),
      m_nFrameCount(0),
      m_bDrawEnabled(true),
      m_bSkipNextUpdate(false),
      m_fMaxTimeStep(100.0f),
      m_nTimeStepPolicy(0),
      m_hConfig(97),
      m_nWarningLevel(0)
{
    ORN_TRACE();
    // Set first, so anything called below that asks GameApp::get already finds this object.
    s_pApp = this;
    // The program's entry normally opened the per-user log already.
    if (!getLogFile())
        openLog("tessel.log");
    logPrintf("G: Init Halvern Tessel %s\n", kEngineVersion);
    logPrintf("G: OS %s\n", getOsVersionText().getBuffer());
    logPrintf("G: RAM %d/%d\n", getFreeMemoryMB(), getTotalMemoryMB());
    // The flag bits 0xF000 are masked off, so 0x0FFF becomes the threshold and only warnings of
    // that level or more are queued for the dialog until the game lowers it.
    setWarningLevel(0x7FFF);
    m_pSoundtrackManager = nullptr;
}

GameApp::~GameApp()
{
    ORN_TRACE();
    logPrintf("\n");
    logPrintf("G: Shutdown\n");
    logPrintf("G: RAM %d/%d\n", getFreeMemoryMB(), getTotalMemoryMB());

    logPrintf("G: ...modes\n");
    // Copied and cleared before any delete, so a mode's destructor that looks at the stack finds
    // it empty rather than half deleted.
    Orn::List<GameMode*> lModes(m_lModes);
    m_lModes.clear();
    for (GameMode* pMode : lModes)
        delete pMode;
    // Modes that closed after the last frame ended are still waiting for it.
    Orn::List<GameMode*> lClosed(m_lClosedModes);
    m_lClosedModes.clear();
    for (GameMode* pMode : lClosed)
        delete pMode;
    // A control kept beyond its screens stops waiting: its place in the
    // queue goes with the application.
    while (!m_lPendingAppearances.isEmpty())
        m_lPendingAppearances.getFirst()->withdrawAppearanceUpdate();

    m_pTheme.release();
    // The pointer's pictures too, while the drivers that made them exist.
    m_pBaseCursor.release();
    m_pShownCursor.release();

    logPrintf("G: ...resources\n");
    // Deletes every provider in the search list, so no resource can be looked up after this point.
    releaseResourceProviders();
    // Pictures and sounds go while the drivers that made them still exist.
    releaseCachedResources();

    logPrintf("G: ...platform\n");
    delete m_pPlatform;
    m_pPlatform = nullptr;
    // Only the silent driver made by init is deleted here; a real driver came from the platform
    // and went with it.
    if (m_bOwnsAudioDriver) {
        delete m_pAudioDriver;
        m_pAudioDriver = nullptr;
    }
    delete m_pSoundtrackManager;
    m_pSoundtrackManager = nullptr;

    // Cleared only when still this object, so a newer application stays reachable.
    if (s_pApp == this)
        s_pApp = nullptr;
    logPrintf("G: Quit\n");
}

IVideoDriver* GameApp::getVideoDriver() const
{
    ORN_TRACE();
    return m_pPlatform ? m_pPlatform->getVideoDriver() : nullptr;
}

void GameApp::init(int nWidth, int nHeight, int nFlags, const Orn::SmartPtr<Image>& pIcon)
{
    ORN_TRACE();
    // Replaced by getConfiguredVideoFlags, which reads the settings table as it stands at this
    // call.
    if (nFlags == VideoFlagsFromSettings)
        nFlags = getConfiguredVideoFlags();
    // Checked before anything starts, so a missing platform leaves nothing half initialised.
    if (!m_pPlatform)
        ORN_THROW(Orn::FatalErrorException, "No platform specified");

    logPrintf("G: Init platform : %s\n", m_pPlatform->getName());
    m_pPlatform->init();
    IVideoDriver* pVideo = m_pPlatform->getVideoDriver();
    if (!pVideo)
        ORN_THROW(Orn::FatalErrorException, "No video driver specified");
    logPrintf("G: Init video : %s\n", pVideo->getName());
    pVideo->init(pIcon);
    pVideo->setVideoMode(nWidth, nHeight, nFlags);
    // Runs after the video mode is set; setCustomCursor writes back to "CustomCursor" what the
    // driver managed.
    setCustomCursor(isCustomCursorEnabled());

    IAudioDriver* pAudio = m_pPlatform->getAudioDriver();
    const char* pszAudioState = "DISABLED";
    // Audio is tried only when the flags allow it and the platform has a driver. For example,
    // flags holding VideoFlagNoAudio log DISABLED, never call the platform driver's init, and fall
    // through to the silent driver.
    if (!(nFlags & VideoFlagNoAudio) && pAudio) {
        m_bAudioOk = pAudio->init();
        pszAudioState = m_bAudioOk ? "OK" : "FAIL";
    }
    logPrintf("G: Init audio : %s\n", pszAudioState);
    // A real driver whose init failed is not used at all; m_bOwnsAudioDriver marks the silent one,
    // so the destructor deletes only that one.
    if (m_bAudioOk) {
        m_pAudioDriver = pAudio;
    } else {
        DummyAudioDriver* pDummy = new DummyAudioDriver();
        pDummy->init();
        m_pAudioDriver = pDummy;
        m_bOwnsAudioDriver = true;
        logPrintf("G: Using dummy audio driver\n");
    }

    // setCacheLoaders runs after the driver is settled, so the caches get the loaders of the
    // driver actually in use.
    m_pSoundtrackManager = new SoundtrackManager();
    setCacheLoaders();
    // Registered before any theme is made here.
    Theme::registerFontFactory("BitmapFont", new BitmapFontFactory());
    Theme::registerFontFactory("SimpleFont", new SimpleFontFactory());
    registerBuiltinResources();
    // The default theme draws with the built-in font picture, so it needs a
    // platform that makes images.
    if (m_pPlatform->getImageFactory())
        setThemeObject(new Theme());
    // Animation particles play on animated sprites.
    Particle::setAnimator(AnimSprite::getParticleAnimator());

    // A missing or malformed volume setting reads as 0.
    setMusicVolume(getConfig("MusicVolume").toInt());
    // Both volumes are applied after m_pAudioDriver is set, so the driver in use receives them; a
    // stored 128 reaches it as 128 / 255.
    setSoundVolume(getConfig("SoundVolume").toInt());
    // Seeded with the start time in whole seconds, so two starts within the same second get the
    // same sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // 1000 / 60 in whole milliseconds gives a 16 ms frame interval.
    setFrameRate(60);
    // Steps longer than 0.05 s are cut down to 0.05 s.
    setTimeStep(0.05f, TSP_CLAMP);
    logPrintf("G: Init done\n");
}

void GameApp::setArgs(Orn::List<Orn::String> lArgs)
{
    ORN_TRACE();
    m_lArgs = lArgs;
}

Orn::List<Orn::String> GameApp::getArguments() const
{
    ORN_TRACE();
    return m_lArgs;
}

// The first "--lang" decides. For example, {"--lang"} answers "en", and {"--lang", "de", "--lang",
// "fr"} answers "de".
Orn::String GameApp::getLanguage() const
{
    ORN_TRACE();
    for (auto* pNode = m_lArgs.getHead(); pNode; pNode = pNode->m_pNext) {
        if (pNode->m_value == "--lang")
            return pNode->m_pNext ? pNode->m_pNext->m_value : Orn::String("en");
    }
    return Orn::String("en");
}

void GameApp::setFrameRate(int nFps)
{
    ORN_TRACE();
    m_nFrameRate = nFps;
    // Integer division: 60 gives 16, and 0 or a negative rate gives 0 instead of dividing by zero.
    m_nFrameInterval = nFps > 0 ? 1000 / nFps : 0;
}

// The policy is not checked: any value other than TSP_SKIP or TSP_CLAMP keeps long steps whole.
void GameApp::setTimeStep(float fMaxStep, int nPolicy)
{
    ORN_TRACE();
    m_fMaxTimeStep = fMaxStep;
    m_nTimeStepPolicy = nPolicy;
}

Orn::SmartPtr<Theme> GameApp::getTheme() const
{
    ORN_TRACE();
    return m_pTheme;
}

Orn::SmartPtr<Theme> GameApp::requireTheme() const
{
    ORN_TRACE();
    ORN_ASSERT(m_pTheme);
    return m_pTheme;
}

void GameApp::setThemeObject(Orn::SmartPtr<Theme> pTheme)
{
    ORN_TRACE();
    ORN_ASSERT(pTheme);
    // Reassigned only when it is a different object; with bAlways the driver is told the cursor
    // even when that picture is unchanged.
    if (m_pTheme.get() != pTheme.get())
        m_pTheme = pTheme;
    m_pBaseCursor = m_pTheme->getDefaultCursor();
    showStackCursor(true);
}

void GameApp::setTheme(const char* pszFile)
{
    ORN_TRACE();
    // The theme is loaded in full before it becomes current, so a load that throws leaves the old
    // theme in place.
    Orn::SmartPtr<Theme> pTheme(new Theme());
    pTheme->load(pszFile);
    setThemeObject(pTheme);
    // A copy of the stack and of each mode's sprites: a control's new look
    // may change either.
    Orn::List<GameMode*> lModes(m_lModes);
    for (GameMode* pMode : lModes) {
        Orn::List<Orn::SmartPtr<Sprite>> lSprites = pMode->getSprites();
        for (Orn::SmartPtr<Sprite>& pSprite : lSprites) {
            // dynamic_cast picks out the controls; other sprites keep their look.
            if (Control* pControl = dynamic_cast<Control*>(pSprite.get()))
                pControl->applyTheme();
        }
    }
}

Orn::ListNode<Control*>* GameApp::requestAppearanceUpdate(Control* pControl)
{
    ORN_TRACE();
    // Appends at the tail, so rebuilds follow the order of the requests.
    return m_lPendingAppearances.append(pControl);
}

void GameApp::cancelAppearanceUpdate(Orn::ListNode<Control*>* pPlace)
{
    ORN_TRACE();
    m_lPendingAppearances.removeNode(pPlace);
}

// Loops until the queue is empty rather than over a snapshot, so controls queued during a rebuild
// are rebuilt in the same call.
void GameApp::updatePendingAppearances()
{
    ORN_TRACE();
    // The first one at a time, which withdraws as it rebuilds: a rebuild may
    // add, withdraw or destroy other controls.
    while (!m_lPendingAppearances.isEmpty())
        m_lPendingAppearances.getFirst()->refreshAppearance();
}

int GameApp::getTicks()
{
    ORN_TRACE();
    return requirePlatform()->getTicks();
}

// Only records the request; a later call before the loop ends overwrites the exit code.
void GameApp::quit(int nCode)
{
    ORN_TRACE();
    m_nExitCode = nCode;
    m_bQuit = true;
}

IPlatform* GameApp::requirePlatform()
{
    ORN_ASSERT(m_pPlatform != nullptr);
    return m_pPlatform;
}

IVideoDriver* GameApp::requireVideoDriver()
{
    IVideoDriver* pVideo = requirePlatform()->getVideoDriver();
    ORN_ASSERT(pVideo != nullptr);
    return pVideo;
}

IAudioDriver* GameApp::requireAudioDriver()
{
    ORN_ASSERT(m_pAudioDriver != nullptr);
    return m_pAudioDriver;
}

void emergencyExit()
{
    ORN_TRACE();
    // The guard is set before shutdown, so a crash inside the platform's shutdown that comes back
    // here goes straight to exit.
    if (!s_bEmergencyExitRunning) {
        s_bEmergencyExitRunning = true;
        GameApp* pApp = GameApp::get();
        // With no application or no platform there is nothing to shut down, and the process exits
        // at once.
        if (pApp && pApp->getPlatform())
            pApp->getPlatform()->shutdown();
    }
    // std::exit does not run GameApp's destructor, since that object is on the heap; every call
    // ends the process with code 1.
    std::exit(1);
}

void GameApp::releaseCachedResources()
{
    ORN_TRACE();
    ParticleEmitter::clearDefinitionCache();
    m_pAnimationLoader = nullptr;
    m_hAnimationLoaders.clear();
    m_hAnimations.clear();
    // Images are dropped after the animations, which hold them, and before the platform that made
    // them is deleted.
    m_rcImages.clear();
    m_rcSamples.clear();
    m_rcMusic.clear();
}
