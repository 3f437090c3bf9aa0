// The engine's platform over SDL 1.2: starts and stops SDL, owns the video
// and audio drivers, turns SDL's events and the terminate signals into calls
// on the application once per frame, and answers for time, mouse, keyboard
// and joysticks.
#pragma once

#include "orn2/Hash.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/events/Point.h"
#include "tessel/sdl/GameClockReporter.h"

class GameApp;
class SDLImageFactory;
struct _SDL_Joystick;

// Input-mode bits (setInputModeFlags). Nothing in the engine sets them;
// mode 0 (SDL's pointer, SDL's button events) is the one in use.
enum {
    // Button events bring their own position, and the pointer is only read
    // from them.
    InputModeButtonPositions = 0x1,
    // Mode exactly 2: the pointer is read from the desktop's cursor.
    InputModeDesktopCursor = 0x2
};

// Main thread only. The application owns the platform; its teardown (or the
// destructor) runs shutdown, which may run twice.
class SDLPlatform : public IPlatform {
public:
    // Remembers the application that exists now as the receiver of events,
    // and registers the "TrueType" font factory for the process.
    SDLPlatform();
    ~SDLPlatform() override;
    SDLPlatform(const SDLPlatform&) = delete;
    SDLPlatform& operator=(const SDLPlatform&) = delete;

    // Installs the driver (owned from now on); a second one throws
    // AssertFailException and the first stays. An SDL video driver learns
    // the platform; the driver takes the platform's scale.
    void setVideoDriver(IVideoDriver* pDriver);
    void setAudioDriver(IAudioDriver* pDriver);
    // Called by the video driver after every successful mode: takes the
    // driver's mouse offset and scale.
    void installWindowHook();
    // Reads the pointer into the logical mouse position; false when in full
    // screen it lay outside the picture and was moved back onto it.
    bool updateMousePosition();
    // Maps a window pixel into the logical mouse position, clamped onto the
    // picture in full screen; false when it had to be clamped.
    bool mapPointer(int x, int y);
    // The joystick with that index, opened on first use; null when it (or
    // the joystick subsystem) cannot be had.
    _SDL_Joystick* getJoystick(int nIndex);
    void setInputModeFlags(int nBits) { m_nInputMode |= nBits; }
    void clearInputModeFlags(int nBits) { m_nInputMode &= ~nBits; }
    int getInputMode() const { return m_nInputMode; }
    // Whether the window had the input focus at the last activation event.
    bool hasFocus() const { return m_bHasFocus; }
    Point getMouseOffset() const { return m_ptMouseOffset; }
    Point getMouseScale() const { return m_ptMouseScale; }

    // The Direct3D 8 video driver and the SDL audio driver at 44100 Hz with
    // a 2048-sample buffer, as the game's start-up installs them itself.
    void createDrivers() override;
    // SDL without its parachute, with joysticks and with SDL_image's JPEG
    // and PNG decoders; FatalErrorException
    // "Could not initialize SDL : %s" when SDL cannot start.
    void init() override;
    // The font cache's figures logged ("S: Font cache : ..."), SDL_image
    // stopped, the "TrueType" factory removed, the drivers shut down, the
    // image factory and the drivers deleted, joysticks closed, SDL stopped.
    void shutdown() override;
    const char* getName() override;
    // Every pending SDL event to the application (see the source for the
    // mapping); pointer motion is delivered once, after the other events,
    // or before a button event that follows it in the frame. A terminate
    // signal caught since the last call comes first, as
    // GameApp::onTerminateRequest. Before them, with "--report-game-time",
    // the game's clock goes onto the window (GameClockReporter).
    void processEvents() override;
    int getTicks() override;
    void delay(int nMilliseconds) override;
    bool isMouseButtonDown(int nButton) override;
    bool isKeyDown(int nKey) override;
    int getModState() override;
    int getDoubleClickTime() override;
    void getMousePosition(int* pnX, int* pnY) override;
    // (x, y) are logical; the pointer goes to the matching window pixel.
    void warpMouse(int x, int y) override;
    int getJoystickCount() override;
    const char* getJoystickName(int nJoystick) override;
    // The joystick queries answer 0, 0.0 or false for a joystick that
    // cannot be opened. Axis values are SDL's raw -32768..32767.
    int getJoystickAxisCount(int nJoystick) override;
    int getJoystickButtonCount(int nJoystick) override;
    float getJoystickAxis(int nJoystick, int nAxis) override;
    bool isJoystickButtonDown(int nJoystick, int nButton) override;
    // Only web addresses (http, https) are opened, in the desktop's default
    // program; anything else is refused and logged.
    void openURL(const Orn::String& sAddress) override;
    MutexImpl* createMutexImpl() override;
    // A new Theora video player; the caller owns it.
    IVideoSpriteImpl* createVideoSpriteImpl() override;
    IVideoDriver* getVideoDriver() override { return m_pVideoDriver; }
    IAudioDriver* getAudioDriver() override { return m_pAudioDriver; }
    // The SDL image factory made with the platform; null after shutdown.
    ImageFactory* getImageFactory() override;

private:
    // The application given at construction, else the current one.
    GameApp* getApp() const;
    void onActiveEvent(int nGain, int nState);
    // SIGTERM and SIGINT, which SDL would turn into the close button's quit
    // event, are caught before SDL starts and reported by the event pump as
    // a terminate request; a signal the program was started with ignored
    // stays ignored, and a second one of a kind ends the program as it
    // would without the game. Shutdown puts the earlier handlers back.
    void installTerminateHandlers();
    void restoreTerminateHandlers();

    GameApp* m_pApp;
    IVideoDriver* m_pVideoDriver;
    IAudioDriver* m_pAudioDriver;
    // The logical screen's top-left in window pixels, and window pixels per
    // logical pixel; (0, 0) scale until the first mode.
    Point m_ptMouseOffset;
    Point m_ptMouseScale;
    int m_nMouseX;
    int m_nMouseY;
    bool m_bHasFocus;
    // The buttons (bit n - 1 for SDL's button n) whose press the pump has
    // delivered and whose release it has not, forgotten when the input
    // focus goes.
    unsigned m_nButtonsDown = 0;
    int m_nInputMode;
    Orn::Hash<int, _SDL_Joystick*> m_hJoysticks;
    SDLImageFactory* m_pImageFactory;
    // The "TrueType" font factory this platform registered is still in the
    // theme's registry.
    bool m_bFontFactoryRegistered;
    bool m_bTerminateHandlersInstalled;
    // The game's clock on the window, with "--report-game-time".
    GameClockReporter m_clockReporter;
};
