// The container that hosts the Flash Player control for a Flash sprite. On
// this system there is no Flash Player control (nor OLE to host one): the
// container reports the control as not installed, so creation fails and the
// sprite goes without a movie. The movie's frame size is read for real.
#pragma once

#include "orn2/String.h"

class Sprite;

// Window styles the sprite asks for: a child of the game's window, or a
// layered (transparent) pop-up.
enum {
    FlashStyleChild = 0x40000000,
    FlashStylePopup = static_cast<int>(0x80000000u),
    FlashExStyleLayered = 0x00080000
};

// The control's class and interface, as the sprite names them.
extern const char* const kFlashClassId;
extern const char* const kFlashInterfaceId;

// Main thread only. Every query of the control answers its empty value
// while there is no control, which here is always.
class CFlashWnd {
public:
    CFlashWnd();
    ~CFlashWnd();
    CFlashWnd(const CFlashWnd&) = delete;
    CFlashWnd& operator=(const CFlashWnd&) = delete;

    // Hosts an instance of the class with the movie: "flash9.ocx" from the
    // library path, else the class registered with the system. False when
    // the control cannot be had (here: always; the reason is logged).
    bool create(const char* pszClassId, int nExStyle, int nStyle, const char* pszMovieName);
    bool hasControl() const { return m_bControl; }

    // The movie's frame size in pixels. FatalErrorException "Resource %s
    // not found" for a movie no resource provider has, "Bad Flash movie %s"
    // for a file that is not a usable SWF movie.
    void getMovieSize(int* pnWidth, int* pnHeight);

    // The control's own operations; with no control, nothing and empty
    // answers.
    void setWindowSize(int nWidth, int nHeight);
    void showControl();
    // Renders the current frame as the target's new image.
    void draw(Sprite* pTarget);
    bool isPlaying();
    void play();
    void stopPlay();
    void rewind();
    void gotoFrame(int nFrame);
    void gotoLabel(const char* pszLabel);
    int getCurrentFrame();
    int getTotalFrames();
    Orn::String getCurrentLabel();

    // Whether "flash9.ocx" can be loaded or the control's class created.
    static bool isControlAvailable();

private:
    Orn::String m_sMovieName;
    bool m_bTransparent;
    bool m_bChild;
    bool m_bControl;
};
