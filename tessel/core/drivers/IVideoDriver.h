// The engine's view of the video driver: window and video mode, full screen,
// colour depth, the cursor, and drawing the mode stack each frame.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/ImageFormat.h"

class Image;
class Sprite;

// Video flags word: 0x1 full screen, 0x2 no audio (the application's only),
// 0xC colour depth (0x4 16, 0x8 24, 0xC 32 bits, 0 the driver's default).
enum {
    VideoFlagFullscreen = 0x1,
    VideoFlagNoAudio = 0x2,
    VideoFlagDepthMask = 0xC,
    // Passed instead of flags: take full screen and depth from the settings.
    VideoFlagsFromSettings = static_cast<int>(0xF0000000u)
};

// Bits of the depth code in flags (only bits 0xC count): 16, 24, 32 or 0.
int depthFromFlags(int nFlags);
// Depth code of a bit depth: 15 or 16 give 0x4, 24 0x8, 32 0xC, others 0.
int flagsFromDepth(int nDepth);

class IVideoDriver {
public:
    IVideoDriver();
    virtual ~IVideoDriver();

    // Physical size = logical size x scale.
    virtual void setScale(float fScale);
    virtual float getScale();
    // Prepares the driver; icon may be null. Called once at start-up.
    virtual void init(const Orn::SmartPtr<Image>& pIcon) = 0;
    // Closes the window and the device; the platform's shutdown calls it.
    virtual void shutdown() = 0;
    virtual const char* getName() = 0;
    // Whether images are textures of a 3-D device.
    virtual bool is3D() = 0;
    // On regaining the focus: a driver whose device was lost resets it here.
    virtual void checkDeviceLost();
    virtual void onFocusLost();
    // Opens the window or switches the mode; false when the mode could not
    // be set. A driver that can set no mode at all tells the player and ends
    // the program.
    virtual bool setVideoMode(int nWidth, int nHeight, int nFlags) = 0;
    // The state actually in force after the last switch.
    virtual bool isFullscreen() = 0;
    virtual void setFullscreen(bool bFullscreen) = 0;
    virtual int getBitDepth() = 0;
    virtual void setBitDepth(int nBits) = 0;
    virtual ImageFormat getOpaqueFormat() = 0;
    virtual ImageFormat getAlphaFormat() = 0;
    virtual void setWindowTitle(const char* pszTitle) = 0;
    virtual void iconify() = 0;
    // Draws the mode stack from the lowest drawn mode up to the top, the
    // custom cursor last, and shows the frame.
    virtual void drawFrame() = 0;
    virtual void present() = 0;
    virtual void clear(Color color) = 0;
    virtual void clearScreen(Color color) = 0;
    // The logical screen size.
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
    virtual void getSize(int* pnWidth, int* pnHeight) = 0;
    virtual void setCursorImage(const Orn::SmartPtr<Image>& pImage) = 0;
    // The sprite that shows the custom cursor; the driver keeps it.
    virtual Sprite* getCursorSprite() = 0;
    virtual void showCursor(bool bShow) = 0;
    virtual bool isCursorShown() = 0;
    // True: the driver hides the system cursor and draws the image itself.
    virtual void setCustomCursor(bool bCustom) = 0;
    // The mode actually in force.
    virtual bool isCustomCursor() = 0;
    // The logical point drawn at the top-left corner of the window.
    virtual void setViewOrigin(int x, int y) = 0;
    // Prepares an image for drawing ahead of its first use.
    virtual void preloadImage(Image* pImage) = 0;

private:
    float m_fScale;
};
