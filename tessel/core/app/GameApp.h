// The engine's single application object: start-up and shutdown, the main
// loop, the mode stack, settings, resources and the services every screen uses.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/GlobalEventListenerHolder.h"
#include "tessel/core/events/InputHandlerHolder.h"
#include "tessel/core/events/Point.h"
#include "tessel/core/events/UpdateTargetHolder.h"
// The caches hold these by value, so their types are complete here.
#include "tessel/core/audio/Music.h"
#include "tessel/core/resources/ResCache.h"
#include "tessel/core/audio/Sample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/animation/AnimationLoader.h"

namespace Orn {
class Resource;
class ResourceProvider;
} // namespace Orn
class Control;
class GameMode;
class IAudioDriver;
class IPlatform;
class IVideoDriver;
class Image;
class ModeTransition;
class Music;
class Sample;
class SoundtrackManager;
class Sprite;
class Theme;

// One per process: the program's entry makes it with new (a game derives its
// own class and overrides the hooks), hands it the arguments, calls run and
// deletes it. Its own listener holders are consulted before any mode's.
// Main thread only. The member definitions are spread by topic over
// GameApp*.cpp.
class GameApp : public GlobalEventListenerHolder, public InputHandlerHolder, public UpdateTargetHolder {
public:
    // Time-step policies for a step longer than the maximum.
    enum { TSP_SKIP = 1, TSP_CLAMP = 2 };

    // --- Construction, access and start-up (GameApp.cpp) ---

    // Sets the global pointer, opens "tessel.log" when no log is open yet and
    // logs the engine version, the OS and the memory.
    GameApp();
    // Releases the modes, the providers and the cached resources, the
    // platform with its drivers, the silent audio driver and the soundtrack
    // manager, in that order.
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The application; null before it is made and after it is destroyed.
    static GameApp* get() { return s_pApp; }
    // The application, which must exist (AssertFailException otherwise).
    static GameApp* require();

    // Takes ownership. A second call would leak the first platform.
    void setPlatform(IPlatform* pPlatform) { m_pPlatform = pPlatform; }
    IPlatform* getPlatform() const { return m_pPlatform; }
    // Null while no platform is set.
    IVideoDriver* getVideoDriver() const;
    // The driver in use (the platform's or the silent one); null before init.
    IAudioDriver* getAudioDriver() const { return m_pAudioDriver; }
    SoundtrackManager* getSoundtrackManager() const { return m_pSoundtrackManager; }
    // The real audio driver started; per-frame sound updates run only then.
    bool isAudioEnabled() const { return m_bAudioOk; }

    // Starts the platform, the video driver (icon may be null) and the audio
    // driver, falling back to the silent driver; then 60 frames per second
    // with the step clamped to 0.05 s. nFlags is the video flags word
    // (VideoFlag*), or VideoFlagsFromSettings. Throws FatalErrorException without a
    // platform or without a video driver.
    void init(int nWidth, int nHeight, int nFlags, const Orn::SmartPtr<Image>& pIcon);

    void setArgs(Orn::List<Orn::String> lArgs);
    // A copy of the command-line arguments.
    Orn::List<Orn::String> getArguments() const;
    // The argument after the first "--lang"; "en" without one.
    Orn::String getLanguage() const;
    Orn::String getCurrentLanguage() const { return m_sLanguage; }

    // The frame interval is 1000 / fps whole milliseconds (0 for fps <= 0).
    void setFrameRate(int nFps);
    int getFrameRate() const { return m_nFrameRate; }
    int getFrameCount() const { return m_nFrameCount; }
    // Seconds of game time: the sum of the steps the modes were updated
    // with, each as the time-step policy left it (clamped, or none when
    // skipped), nested frames included. It stands still while no mode is on
    // the stack, and on a slow machine runs slower than the wall clock.
    double getGameTime() const { return m_fGameTime; }
    // What a step longer than fMaxStep does: TSP_SKIP, TSP_CLAMP, else kept.
    void setTimeStep(float fMaxStep, int nPolicy);
    void setDrawEnabled(bool bEnabled) { m_bDrawEnabled = bEnabled; }
    void skipNextUpdate(bool bSkip) { m_bSkipNextUpdate = bSkip; }
    // The platform's milliseconds; needs the platform.
    int getTicks();

    // The main loop ends after the current frame; run returns nCode.
    void quit(int nCode);
    int getExitCode() const { return m_nExitCode; }

    // --- Theme (GameApp.cpp) ---

    // The current theme; null before init.
    Orn::SmartPtr<Theme> getTheme() const;
    // The current theme, which must be set (AssertFailException otherwise).
    Orn::SmartPtr<Theme> requireTheme() const;
    // Makes the theme current and its default cursor the pointer under
    // every screen; the driver is told the pointer the stack shows (also
    // when the theme already was current).
    void setThemeObject(Orn::SmartPtr<Theme> pTheme);
    // Loads a new theme from the file, makes it current and has every
    // control of every mode take its look from it.
    void setTheme(const char* pszFile);

    // --- Deferred looks of controls (GameApp.cpp) ---

    // A control whose look changed waits here, once, until the frame is
    // drawn (or it rebuilds earlier and withdraws). Not counted: a control
    // withdraws before it dies. Asking gives the control its place in the
    // queue, and it withdraws by that place, so that each costs the same
    // however many controls wait (a screen may make thousands in a frame).
    Orn::ListNode<Control*>* requestAppearanceUpdate(Control* pControl);
    void cancelAppearanceUpdate(Orn::ListNode<Control*>* pPlace);
    // Rebuilds every waiting control's look, in the order they asked; the
    // frame runs it just before drawing.
    void updatePendingAppearances();
    int getPendingAppearanceCount() const { return m_lPendingAppearances.size(); }

    // --- Main loop and frame timing (GameAppLoop.cpp) ---

    // The whole life between construction and destruction: the start-up
    // hook, frames until quit, the exit hook, a black screen; returns the
    // exit code.
    int run();
    // One frame; the caller keeps the previous start and the earliest next
    // start (platform ticks). Nested frames (of runModal) leave closed modes
    // alive until the outermost frame.
    void frame(int* pnPrevious, int* pnNext, bool bNested);
    // The application's update targets, then the modes from the top while
    // they let updates through, then a failed settings write is told
    // (onConfigSaveFailed), then postUpdate.
    void update(float dt);
    // Pushes the mode modally and runs nested frames while it is on top
    // and the application is not quitting.
    void runModal(GameMode* pMode);
    // Index of the lowest mode to draw: the first from the top that is not
    // see-through, or the count minus 1 when all are (-1 when empty).
    int getLowestDrawnMode();

    // --- Mode stack and window events (GameAppModes.cpp) ---

    void pushMode(GameMode* pMode);
    // Puts the mode on the stack just below pAbove and enters it; the top
    // stays as it was, so the mode is activated only when it comes to the
    // top. For a screen made while another covers it (the first screen
    // behind the splash). pAbove not on the stack throws
    // AssertFailException.
    void pushModeBelow(GameMode* pMode, GameMode* pAbove);
    // The mode's end or suspend operation has set its state first.
    void removeMode(GameMode* pMode);
    // Pushes the mode behind the transition: the transition is started
    // with the mode as its target to push, then pushed itself (the stack
    // owns it from then on). A null transition throws AssertFailException
    // "Assertion failed : pTransition".
    void pushModeWithTransition(GameMode* pMode, ModeTransition* pTransition);
    // Null when the stack is empty.
    GameMode* getTopMode() const;
    // Index 0 is the top; out of range is the list's range error.
    GameMode* getMode(int nIndex) const;
    int getModeCount() const { return m_lModes.size(); }
    void setActivationSuppressed(bool bSuppressed) { m_bSuppressActivation = bSuppressed; }

    // The window's close button or Alt+F4.
    void onCloseRequest();
    void setQuitConfirm(bool bConfirm) { m_bQuitConfirm = bConfirm; }
    bool getQuitConfirm() const { return m_bQuitConfirm; }
    void cancelQuitConfirm() { m_bQuitConfirmPending = false; }
    // Tries the switch, then reports the change or the failure through the
    // video-mode hooks; nothing without a platform.
    void setFullscreen(bool bOn);
    void setRestoreFullscreen(bool bRestore) { m_bRestoreFullscreen = bRestore; }

    // --- Input: keys and buttons (GameAppInput.cpp), pointer moves
    // (GameAppPointer.cpp) ---

    bool keyDown(int nKey, int nModifiers);
    void charTyped(int nChar);
    void keyUp(int nKey, int nModifiers);
    // A release goes to the control under the pointer and the focused one;
    // it goes on to the modes unless one of them took it, and it always
    // reaches the mode that took the press (a drag let go over a control
    // ends where it began). Presses, releases and moves pass over a mode
    // that leaves the point to the modes below (GameMode::passesPointerAt).
    void mouseDown(int nButton, int x, int y);
    void mouseUp(int nButton, int x, int y);
    // Whether the sprite took the press whose release is awaited (a button
    // clicks only on the release of a press made on it).
    bool isPressedControl(const Sprite* pSprite) const;
    bool handleFullscreenKey(int nKey, int nModifiers);
    void mouseMove(int x, int y, bool bMoved);
    void resendMousePosition();

    // --- Application services (GameAppServices.cpp); need the platform ---

    // Either pointer may be null.
    void getMousePosition(int* pnX, int* pnY);
    Point getMousePosition();
    void setMousePosition(int x, int y);
    bool isMouseButtonDown(int nButton);
    bool isKeyDown(int nKey);
    int getModifierState();
    int getJoystickCount();
    Orn::String getJoystickName(int nJoystick);
    int getJoystickAxisCount(int nJoystick);
    int getJoystickButtonCount(int nJoystick);
    float getJoystickAxis(int nJoystick, int nAxis);
    bool isJoystickButtonDown(int nJoystick, int nButton);

    // False while no platform is set; the other video forwarders need the
    // platform and its video driver.
    bool isFullscreen();
    int getScreenWidth();
    int getScreenHeight();
    void getScreenSize(int* pnWidth, int* pnHeight);
    void setWindowTitle(const char* pszTitle);
    void showCursor(bool bShow);
    bool isCursorShown();
    // The pointer's picture, told to the driver at once: the top mode's
    // own from now on (GameMode::setOwnCursor), or with no mode on the
    // stack the one under every screen. A mode that leaves the stack takes
    // its pointer along: the driver is then told the one of the topmost
    // mode left that has one, else the one under every screen (only when
    // that is another picture).
    void setCursorImage(const Orn::SmartPtr<Image>& pImage);
    // Applies the mode and stores in "CustomCursor" what the driver managed.
    void setCustomCursor(bool bCustom);
    // Minimises the window, then the video-mode-changed hook.
    void iconify();

    // Sound; need init. Channel -1 means any channel (or none in results).
    int playSample(Orn::SmartPtr<Sample> pSample, bool bLoop, int nChannel);
    void playMusicObject(Orn::SmartPtr<Music> pMusic, bool bLoop);
    // nPan 0..255 from left to right.
    void setChannelPan(int nChannel, int nPan);
    void stopChannel(int nChannel);
    void stopAllSamples();
    void stopDriverMusic();

    // --- Sound through the soundtrack manager (GameAppSound.cpp) ---

    void stopMusic();
    void stopAllSounds();
    Orn::String getCurrentMusic();
    void setMusicContext(const char* pszContext, int nMode);
    // Plays one music file outside the soundtrack script (once, or looping).
    void playMusic(const char* pszFile, bool bLoop);

    // --- Settings (GameAppSettings.cpp) ---

    // Settings path = per-user folder + base + ".dat"; usable before the
    // application exists.
    static void setConfigPath(const char* pszBase, const char* pszSubFolder);
    // "" for a missing key; keys are exact.
    Orn::String getConfig(const char* pszKey);
    void setConfig(const char* pszKey, const char* pszValue);
    // A missing key is no error.
    void removeConfig(const char* pszKey);
    void clearConfig();
    // The settings file: loadConfig reads it over the defaults, clamps the
    // volumes and writes it back at once (trySaveConfig); readConfig and
    // writeConfig take a path; saveConfig writes to the settings path and
    // throws what the write throws.
    void loadConfig();
    void readConfig(const char* pszPath);
    void writeConfig(const char* pszPath);
    void saveConfig();
    // saveConfig for the game's own writes (a screen's, the start-up's,
    // the exit's): a settings file that cannot be written (a full disk, a
    // folder that is not writable) does not end the game. The failure is
    // logged, the table in memory stays as it is for the next write, and
    // the player is told by onConfigSaveFailed at the end of the next
    // update, once until a write succeeds again. False when the write
    // failed. Only the file's own failures are taken (FileAccessException);
    // any other exception passes through.
    bool trySaveConfig();
    // 0 not read, 1 read, 2 bad, 3 missing.
    int getConfigStatus() const { return m_nConfigStatus; }

    // A damaged settings file is told to the player on the first screen
    // that can say it, however many starts that takes: readConfig leaves
    // this key in the table (naming the copy kept of the file, or the file
    // itself when it could not be kept), every save carries it, and the
    // screen that told the player removes it.
    static const char* const BAD_CONFIG_NOTICE_KEY;
    // A damaged settings file that could neither be moved aside nor copied
    // stays in place, and nothing is saved over it for the rest of the run
    // (writeConfig to its path writes nothing, trySaveConfig answers false
    // without telling the player again): its bytes may hold the only trace
    // of the players.
    bool isConfigSaveHeld() const;
    // "Fullscreen" upper-cased is "TRUE".
    bool isFullscreenConfigured();
    // "CustomCursor" is anything but exactly "NO".
    bool isCustomCursorEnabled();
    // Full screen and the depth bits of "BPP".
    int getConfiguredVideoFlags();
    // 0..255, stored as given; the driver gets volume / 255.
    void setSoundVolume(int nVolume);
    void setMusicVolume(int nVolume);
    int getSoundVolume() const { return m_nSoundVolume; }
    int getMusicVolume() const { return m_nMusicVolume; }

    // --- Log and runtime warnings (GameAppLog.cpp) ---

    // Log path = per-user folder + base + ".log", then openLog; usable
    // before the application exists.
    static void setLogPath(const char* pszBase, const char* pszSubFolder);
    // Runtime warnings: always logged and recorded; queued for the end-of-
    // frame dialog from the threshold up.
    void runtimeWarning(int nLevel, const char* pszFormat, ...) __attribute__((format(printf, 3, 4)));
    // The threshold without the flag bits 0xF000.
    void setWarningLevel(int nLevel) { m_nWarningLevel = nLevel & ~0xF000; }
    int getWarningLevel() const { return m_nWarningLevel; }

    // --- Resource lookup, aliases, languages and string tables (GameAppResources.cpp) ---

    // A null-terminated list of name endings tried in order; this one holds
    // only the empty text, so the name is tried as written.
    static const char* const defaultExtensions[];
    typedef Orn::List<Orn::ResourceProvider*>::Node* ProviderPosition;

    // Opens the ".dat" archive (kept open until shutdown) and adds it;
    // a missing file throws "Resource file %s not found [%d]".
    ProviderPosition addResourceFile(const char* pszPath, bool bFront);
    // A missing folder is accepted; it finds nothing.
    ProviderPosition addResourceFolder(const char* pszPath, bool bFront);
    // Takes ownership and reads the provider's own alias files; a later
    // provider's aliases win whatever its place in the search order.
    ProviderPosition addResourceProvider(Orn::ResourceProvider* pProvider, bool bFront);
    // Unlinks the provider and gives it back to the caller; its aliases stay.
    Orn::ResourceProvider* removeResourceProvider(ProviderPosition pPosition);
    void loadAliases(Orn::ResourceProvider* pProvider);
    // Key/value lines, lower-cased; merged over the table, which is then
    // refitted. A one-token line throws and merges nothing.
    void readAliasFile(Orn::Resource* pResource, Orn::Hash<Orn::String, Orn::String>& hTable);

    // The name (resource-aliased once) under which the first provider holding
    // it, with the first extension that matches, knows it; "" when none.
    // ppszExtensions null or empty means defaultExtensions.
    Orn::String findResourceName(const char* pszName, Orn::ResourceProvider** ppProvider,
        const char* const* ppszExtensions);
    // Throws ResourceException "GameApp::getResource() : Resource '%s' not found".
    Orn::SmartPtr<Orn::Resource> getResource(const char* pszName);
    Orn::String getResourcePath(const char* pszName, const char* const* ppszExtensions);
    bool hasResource(const char* pszName);
    // Every provider's listable names in search order, duplicates kept.
    Orn::List<Orn::String> listResourceNames();

    // Adds a ".txt" or ".xml" string table; its entries replace older ones.
    void loadStringTable(const char* pszName);
    // The text for the key in any case; a missing key answers the pointer
    // passed in, and the log gets "G: No text for the key '<key>'" the first
    // time that key is asked for (it is about to be shown as it stands).
    // The text stays valid until its key is set again.
    const char* getString(const char* pszKey);
    // Whether the tables hold the key: the probe for a key that may well be
    // missing, which logs nothing.
    bool hasString(const char* pszKey);
    Orn::List<Orn::String> getStringKeys();

    // Language packs in the program's folder: code -> one name per kind as
    // spelled on disk ("" where missing; incomplete codes dropped unless
    // bKeepIncomplete).
    Orn::Hash<Orn::String, Orn::List<Orn::String>> findInstalledLanguages(const Orn::List<Orn::String>& lKinds,
        const char* pszPrefix, bool bKeepIncomplete);
    // The first preferred code that is installed, else the first installed
    // code in key order, else "". Only codes found on disk can come out.
    Orn::String pickLanguage(const Orn::Hash<Orn::String, Orn::List<Orn::String>>& hTable,
        const Orn::List<Orn::String>& lPreferred);
    // Stores the chosen code and returns its names; without preferred codes
    // the "--lang" option is preferred. "No installed languages found" when
    // nothing qualifies.
    Orn::List<Orn::String> chooseLanguage(const Orn::List<Orn::String>& lKinds,
        const Orn::List<Orn::String>& lPreferred, const char* pszPrefix);
    Orn::String findLanguage(const Orn::List<Orn::String>& lKinds, const Orn::List<Orn::String>& lPreferred,
        const char* pszPrefix);
    // pickLanguage with "--lang" standing in for no preferences; throws
    // "No installed languages found" when nothing qualifies.
    Orn::String requireLanguage(const Orn::Hash<Orn::String, Orn::List<Orn::String>>& hTable,
        const Orn::List<Orn::String>& lPreferred);

    // The built-in images "greyoverlaypatch" and "empty" (when the platform
    // makes images) and the memory provider with "Tessel::SystemFont.png".
    void registerBuiltinResources();
    // Told of every resource that failed to load; does nothing here.
    virtual void logMissingResource(const char* /*pszText*/) {}

    // --- Resource caches (GameAppCaches.cpp) ---

    // Every image operation keys the cache by the lower-cased name; the
    // getters and hasImage map it through the image aliases first.
    // A picture that cannot be loaded is fatal above warning level 5
    // (MissingResourceException, a FatalErrorException), else a framed
    // placeholder cached under the key.
    Orn::SmartPtr<Image> getImage(const char* pszName);
    // The trim request reaches the factory's first load of the name. No
    // placeholder; failures pass through.
    Orn::SmartPtr<Image> getImageWithTrim(const char* pszName, bool bTrim);
    bool hasImage(const char* pszName);
    bool isImageCached(const char* pszName);
    void addImage(const char* pszName, Orn::SmartPtr<Image> pImage, bool bKeep);
    // Not cached; need the platform's image factory. A blank image is
    // transparent with alpha, else opaque black.
    Orn::SmartPtr<Image> createImage(int nWidth, int nHeight, bool bAlpha);
    Orn::SmartPtr<Image> createImageFromPixels(void* pPixels, int nWidth, int nHeight, int nDepth, int nPitch,
        int nRedMask, int nGreenMask, int nBlueMask, int nAlphaMask);
    // Returns whether caching was on.
    bool setImageCacheEnabled(bool bEnable);
    bool unloadImage(const char* pszName);
    void unloadUnusedImages();
    Orn::List<Orn::String> getCachedImageNames();
    // Drops unused images not in the keep list, which must follow the
    // cache's key order (a getCachedImageNames snapshot does).
    void unloadImagesExcept(const Orn::List<Orn::String>& lKeep);

    // Null (nothing cached) for a sound that cannot be loaded, unless the
    // warning level makes that fatal (MissingResourceException).
    Orn::SmartPtr<Sample> getSample(const char* pszName);
    bool hasSample(const char* pszName);
    bool unloadSample(const char* pszName);
    void unloadUnusedSamples();
    // Failures pass through.
    Orn::SmartPtr<Music> getMusic(const char* pszName);
    bool hasMusic(const char* pszName);
    void unloadUnusedMusic();
    // Animations, samples, music, then images (animations hold images).
    void unloadUnusedResources();
    // Also empties the animation cache (each listed animation is dropped).
    void logCacheStats();
    // The platform's image factory and the audio driver's loaders; null
    // ones leave a cache without loader.
    void setCacheLoaders();

    // --- Animation cache (GameAppAnimations.cpp) ---

    // Names are used as written. The cache key is the explicit key, or the
    // name followed by "-<param>" for each parameter.
    Orn::SmartPtr<Animation> getAnimation(const char* pszName);
    Orn::SmartPtr<Animation> getAnimationWithParams(const char* pszName, const char* pszKey,
        const Orn::List<Orn::String>& lParams);
    bool isAnimationCached(const char* pszKey);
    // Drops the entry whoever else still holds the animation.
    void removeCachedAnimation(const char* pszKey);
    Orn::List<Orn::String> listAnimationNames();
    // Drops the animations nothing but the cache holds.
    void unloadUnusedAnimations();
    // Incremental loading: one script line of one queued animation per
    // updateAnimationLoading call.
    void queueAnimationLoad(const char* pszName, const char* pszKey, const Orn::List<Orn::String>& lParams);
    void preloadAnimation(const char* pszName);
    void updateAnimationLoading();
    bool isAnimationLoadPending() const { return m_bAnimationsPending; }
    void logAnimationCacheStats();

    // --- Hooks (the game overrides these; the engine's own versions are in
    // GameAppModes.cpp and GameAppSettings.cpp) ---

    // The game builds its whole start-up here: platform, settings, init,
    // theme, first screens.
    virtual void onStartup() {}
    // Tells the listeners and saves the settings (trySaveConfig: a file that
    // cannot be written is logged, not thrown).
    virtual void onExit();
    // At the end of every update.
    virtual void postUpdate(float /*dt*/) {}
    // Quits with code 1, or asks for confirmation when that is switched on.
    virtual void requestQuit();
    // A request from outside the program to end it (the system shutting
    // down, a kill, Ctrl-C in its terminal; the platform tells it apart
    // from the window's close button): nobody is asked and no listener can
    // hold it; the main loop (a modal run too) ends after this frame with
    // exit code 0, and the exit hook saves what a confirmed quit saves.
    virtual void onTerminateRequest();
    virtual bool onUnhandledKeyDown(int /*nKey*/, int /*nModifiers*/) { return false; }
    virtual void onUnhandledKeyUp(int /*nKey*/, int /*nModifiers*/) {}
    virtual void onVideoModeChanged();
    virtual void onVideoModeFailed();
    // A write of trySaveConfig failed for that reason: the game tells the
    // player here. Nothing by default (the log has it).
    virtual void onConfigSaveFailed(const char* /*pszReason*/) {}
    virtual void onFocusGained();
    virtual void onFocusLost();
    virtual void onMouseEnterWindow();
    virtual void onMouseLeaveWindow();
    // The game pushes its exit confirmation screen here.
    virtual void confirmQuit() {}
    // "Fullscreen" TRUE, "SoundVolume" and "MusicVolume" 255, "CustomCursor" YES.
    virtual void setDefaultConfig();

protected:
    // Every global-event listener: the application's, then per mode from
    // the top its listeners followed by the mode itself.
    Orn::List<IGlobalEventListener*> collectGlobalEventListeners();

    IPlatform* m_pPlatform;
    bool m_bQuit;
    int m_nExitCode;
    // Index 0 is the top mode. Raw pointers: modes are deleted by the
    // application only after they closed.
    Orn::List<GameMode*> m_lModes;
    Orn::SmartPtr<Theme> m_pTheme;
    // Controls whose look is rebuilt before the next frame is drawn, in the
    // order they asked; each keeps its own node (see Control).
    Orn::List<Control*> m_lPendingAppearances;
    // Modes that ended during the frame; deleted by the outermost frame.
    Orn::List<GameMode*> m_lClosedModes;
    bool m_bAudioOk;
    Orn::Hash<Orn::String, Orn::String> m_hStrings;
    // The upper-cased keys getString was asked for without a text, each
    // logged once.
    Orn::Hash<Orn::String, bool> m_hMissingStrings;
    Orn::Hash<Orn::String, Orn::String> m_hImageAliases;
    Orn::Hash<Orn::String, Orn::String> m_hResourceAliases;
    int m_nSoundVolume;
    int m_nMusicVolume;
    IAudioDriver* m_pAudioDriver;
    // The audio driver is the silent one made by init.
    bool m_bOwnsAudioDriver;
    SoundtrackManager* m_pSoundtrackManager;
    bool m_bQuitConfirmPending;
    bool m_bQuitConfirm;
    bool m_bRestoreFullscreen;
    bool m_bSuppressActivation;
    // Key and button releases are ignored until the next press.
    bool m_bIgnoreReleases;
    // What took the mouse press whose release is awaited: a mode's control,
    // or a mode (its handlers or itself); both null when nothing did. Kept
    // for comparison only, never followed.
    const Sprite* m_pPressedControl;
    const GameMode* m_pPressedMode;
    int m_nConfigStatus;
    int m_nFrameRate;
    // Milliseconds between frame starts.
    int m_nFrameInterval;
    int m_nFrameCount;
    double m_fGameTime = 0.0;
    bool m_bDrawEnabled;
    bool m_bSkipNextUpdate;
    // Seconds.
    float m_fMaxTimeStep;
    int m_nTimeStepPolicy;
    Orn::String m_sLanguage;
    Orn::List<Orn::String> m_lArgs;
    Orn::Hash<Orn::String, Orn::String> m_hConfig;
    Orn::List<Orn::String> m_lAllWarnings;
    Orn::List<Orn::String> m_lPendingWarnings;
    int m_nWarningLevel;
    // The reason of a failed trySaveConfig still to be told; whether a
    // failure was told since the last write that succeeded.
    Orn::String m_sConfigFailure;
    bool m_bConfigFailureTold = false;
    // The damaged settings file that could not be kept, which no write may
    // replace; empty when there is none.
    Orn::String m_sConfigHeldPath;
    // The pointer under every screen (the theme's, or one set with no mode
    // on the stack), and the one the driver was told last.
    Orn::SmartPtr<Image> m_pBaseCursor;
    Orn::SmartPtr<Image> m_pShownCursor;

    // --- Resource lookup and caches ---
    // Search order, head first; owned, deleted at shutdown.
    Orn::List<Orn::ResourceProvider*> m_lProviders;
    ResCache<Image> m_rcImages;
    ResCache<Sample> m_rcSamples;
    ResCache<Music> m_rcMusic;
    Orn::Hash<Orn::String, Orn::SmartPtr<Animation>> m_hAnimations;
    Orn::Hash<Orn::String, Orn::SmartPtr<AnimationLoader>> m_hAnimationLoaders;
    Orn::SmartPtr<AnimationLoader> m_pAnimationLoader;
    Orn::String m_sAnimationLoaderKey;
    bool m_bAnimationsPending = false;
    // Deletes every provider (the application's teardown).
    void releaseResourceProviders();
    // Empties the particle definitions, the animation cache and the picture
    // and sound caches (the teardown, before the platform goes).
    void releaseCachedResources();

private:
    // Tells the driver (when there is one) the pointer of the topmost mode
    // that has one of its own, else the one under every screen; only a
    // picture other than the last one told unless bAlways.
    void showStackCursor(bool bAlways);
    // Throw AssertFailException instead of dereferencing null.
    IPlatform* requirePlatform();
    IVideoDriver* requireVideoDriver();
    IAudioDriver* requireAudioDriver();

    static GameApp* s_pApp;
};

// The crash path (and a video driver that cannot set any mode): shuts the
// platform down at most once per process, then exits with code 1.
[[noreturn]] void emergencyExit();
// Leaves full screen when in it (to be restored on return), then minimises.
void minimizeApplication();
