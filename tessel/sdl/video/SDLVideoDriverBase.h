// The window half of the engine's video driver over SDL 1.2: logical,
// physical and screen sizes, the video mode with its state and colour-depth
// fallbacks, window placement, title and icon, and the mouse cursor. The
// drawing and device halves come from the drivers derived from it.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/core/events/Point.h"

class IPlatform;
class Rect;
class SDLImage;
struct SDL_Cursor;

// Video flag bits beyond those of IVideoDriver.
enum {
    // A window without a frame even when windowed.
    VideoFlagBorderless = 0x10,
    // Kept in the stored flags; no effect of its own.
    VideoFlagCarried = 0x20
};

// Main thread only. A derived driver implements init and shutdown (with
// startVideo and stopVideo), createDevice and createWindow (with openWindow),
// and the drawing operations of IVideoDriver.
class SDLVideoDriverBase : public IVideoDriver {
public:
    SDLVideoDriverBase();
    // Releases the cursor image, the title and the icon.
    ~SDLVideoDriverBase() override;

    // Rebuilds window and device from scratch: the previous ones are shut
    // down, SDL's video restarts, and the window states and colour depths
    // are tried in their fallback orders (see the source). False, with the
    // driver shut down, when nothing could be opened; a mode that is not 16,
    // 24 or 32 bits throws FatalErrorException.
    bool setVideoMode(int nWidth, int nHeight, int nFlags) override;
    bool isFullscreen() override;
    // Sets the mode again with the logical size; the custom-cursor choice
    // stays.
    void setFullscreen(bool bFullscreen) override;
    // The depth of SDL's video surface; 0 without one.
    int getBitDepth() override;
    void setBitDepth(int nBits) override;
    // Opaque: 24 bits, bytes R, G, B. Alpha: 32 bits, bytes R, G, B, A.
    ImageFormat getOpaqueFormat() override;
    ImageFormat getAlphaFormat() override;
    // Stores the UTF-8 title and shows it on the window when there is one.
    void setWindowTitle(const char* pszTitle) override;
    void iconify() override;
    // The logical size.
    int getWidth() override;
    int getHeight() override;
    void getSize(int* pnWidth, int* pnHeight) override;
    // Keeps the image when it is an SDLImage, else none.
    void setCursorImage(const Orn::SmartPtr<Image>& pImage) override;
    // The image of the drawn cursor; null without one.
    const Orn::SmartPtr<SDLImage>& getCursorImage() const { return m_pCursorImage; }
    // The system cursor is visible only while shown and not custom.
    void showCursor(bool bShow) override;
    bool isCursorShown() override;
    // On: a blank SDL cursor, the system cursor hidden (the driver draws the
    // image). Off: SDL's own cursor back. In full screen the pointer is then
    // moved to the platform's logical mouse position.
    void setCustomCursor(bool bCustom) override;
    bool isCustomCursor() override;

    // Centres a window that reaches outside 1280 x 1024 on the desktop;
    // nothing in full screen.
    virtual void placeWindow();
    // The device's textures go; nothing here.
    virtual void releaseTextures() {}
    // Creates the rendering device once per mode set, before the window.
    virtual void createDevice() = 0;
    // Opens the window (openWindow) and what draws into it; false when that
    // size, depth or state cannot be had.
    virtual bool createWindow(int nWidth, int nHeight, int nBits, bool bFullscreen, int nFlags, int nSDLFlags) = 0;
    // The desktop resolution, also stored in the driver.
    virtual Point getDesktopSize();
    // Makes (once) a fully transparent SDL cursor and makes it SDL's cursor.
    virtual void createBlankCursor();
    // Where the logical picture goes on the screen: pillar-boxed to the
    // screen height in full screen on a wide desktop, else the physical size.
    virtual void getViewport(Rect& rect);

    // The platform's mouse mapping: window pixels per logical pixel, and the
    // logical screen's top-left corner in window pixels.
    Point getMouseOffset();
    Point getMouseScale();
    void setPlatform(IPlatform* pPlatform) { m_pPlatform = pPlatform; }
    IPlatform* getPlatform() const { return m_pPlatform; }

    bool isInitialised() const { return m_bInitialised; }
    int getPhysicalWidth() const { return m_nPhysicalWidth; }
    int getPhysicalHeight() const { return m_nPhysicalHeight; }
    // The size of the mode actually set.
    int getScreenWidth() const { return m_nScreenWidth; }
    int getScreenHeight() const { return m_nScreenHeight; }
    int getModeFlags() const { return m_nModeFlags; }
    bool isWideDesktop() const { return m_bWide; }
    const Orn::String& getWindowTitle() const { return m_sTitle; }

protected:
    // The common start of a derived init: the "--pw" parent window, SDL's
    // video (FatalErrorException "Could not initialize SDL video : %s" when
    // it cannot start), the icon (kept when it is an SDLImage), an empty title, the desktop size and
    // aspect; then initialised.
    void startVideo(const Orn::SmartPtr<Image>& pIcon);
    // The common end of a derived shutdown: SDL's video stops; the driver
    // is no longer initialised.
    void stopVideo();
    // SDL's window of that size, depth and state (SDL_FULLSCREEN added for
    // full screen); false when SDL cannot set it. The saved and the blank
    // cursor are forgotten, as SDL's video was restarted.
    bool openWindow(int nWidth, int nHeight, int nBits, bool bFullscreen, int nSDLFlags);
    // With "--pw", a number and a window id on the command line: the
    // window is drawn inside that window when it exists; otherwise the
    // option is logged and ignored. Checked once; must run before SDL's
    // video starts. Too few arguments after "--pw" throw the list's range
    // error.
    void applyParentWindowOption();

    bool m_bInitialised;
    IPlatform* m_pPlatform;
    Orn::SmartPtr<SDLImage> m_pIcon;
    Orn::String m_sTitle;
    Point m_ptDesktopSize;
    float m_fDesktopAspect;
    // Desktop aspect above 4:3.
    bool m_bWide;
    int m_nLogicalWidth;
    int m_nLogicalHeight;
    int m_nPhysicalWidth;
    int m_nPhysicalHeight;
    int m_nScreenWidth;
    int m_nScreenHeight;
    int m_nModeFlags;
    ImageFormat m_opaqueFormat;
    ImageFormat m_alphaFormat;
    bool m_bCustomCursor;
    bool m_bCursorShown;
    Orn::SmartPtr<SDLImage> m_pCursorImage;
    SDL_Cursor* m_pBlankCursor;
    SDL_Cursor* m_pSystemCursor;
    bool m_bParentWindowChecked;

private:
    // The system cursor's visibility from the shown and custom choices.
    void applyCursorVisibility();
    // Frees the blank cursor (while SDL's video runs) and forgets it.
    void releaseBlankCursor();
};
