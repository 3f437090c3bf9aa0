// The engine's view of the machine: events, time, mouse, keyboard and
// joysticks, opening documents, lock/video/image factories, and the drivers.
#pragma once

#include "orn2/String.h"

class IAudioDriver;
class IVideoDriver;
class IVideoSpriteImpl;
class ImageFactory;
class MutexImpl;

// Owns its video and audio drivers and deletes them in its shutdown; the
// application owns the platform. Main thread only.
class IPlatform {
public:
    IPlatform();
    virtual ~IPlatform();

    // Makes and installs a default video and audio driver.
    virtual void createDrivers() = 0;
    // Stores the window scale and hands it to the video driver, if any.
    virtual void setScale(float fScale);
    virtual float getScale();
    // Starts the system layer; the application calls it before asking for
    // the video driver.
    virtual void init() = 0;
    // Shuts the drivers down, releases the system layer and restores the
    // desktop display. Also reached by the emergency exit.
    virtual void shutdown() = 0;
    virtual const char* getName() = 0;
    // Delivers every pending window and input event to the application.
    virtual void processEvents() = 0;
    // Milliseconds since start, monotonic: the frame timing base.
    virtual int getTicks() = 0;
    // Sleeps at least that many milliseconds.
    virtual void delay(int nMilliseconds) = 0;
    // Button numbers 1 left, 2 middle, 3 right.
    virtual bool isMouseButtonDown(int nButton) = 0;
    // False for a symbol outside the key table.
    virtual bool isKeyDown(int nKey) = 0;
    // The modifier bits the key events carry (0x300 = either Alt).
    virtual int getModState() = 0;
    virtual int getDoubleClickTime() = 0;
    // The last known position in logical window pixels.
    virtual void getMousePosition(int* pnX, int* pnY) = 0;
    // Moves the pointer and remembers the position as the last known one.
    virtual void warpMouse(int x, int y) = 0;
    virtual int getJoystickCount() = 0;
    virtual const char* getJoystickName(int nJoystick) = 0;
    virtual int getJoystickAxisCount(int nJoystick) = 0;
    virtual int getJoystickButtonCount(int nJoystick) = 0;
    virtual float getJoystickAxis(int nJoystick, int nAxis) = 0;
    virtual bool isJoystickButtonDown(int nJoystick, int nButton) = 0;
    // Opens a web address or document with the system's default handler.
    virtual void openURL(const Orn::String& sAddress) = 0;
    // A new unlocked lock object; the caller owns it.
    virtual MutexImpl* createMutexImpl() = 0;
    // A new video player; the caller owns it.
    virtual IVideoSpriteImpl* createVideoSpriteImpl() = 0;
    // The installed drivers, or null.
    virtual IVideoDriver* getVideoDriver() = 0;
    virtual IAudioDriver* getAudioDriver() = 0;
    // The loader the image cache uses.
    virtual ImageFactory* getImageFactory() = 0;

private:
    float m_fScale;
};
