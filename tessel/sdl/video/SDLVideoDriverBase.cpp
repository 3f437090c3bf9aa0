// The SDL video driver base: video modes with their fallbacks, the window's
// place and title, the cursor, and the mapping of the logical picture onto
// the window or the desktop.
#include "tessel/sdl/video/SDLVideoDriverBase.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "platform/windows/ParentWindow.h"
#include "platform/windows/WindowServices.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/SDLPlatform.h"

#include <SDL.h>

namespace {

// A desktop wider than this (width / height) shows the picture pillar-boxed
// in full screen.
const float kWideAspect = 1.3333334f;
// A window inside this area keeps its place across mode changes.
const int kKeepPlaceWidth = 1280;
const int kKeepPlaceHeight = 1024;

// True only when the application exists and one of its arguments equals the given text exactly;
// before the application is created every option reads as absent.
bool hasArgument(const char* pszArgument)
{
    GameApp* pApp = GameApp::get();
    return pApp && pApp->getArguments().contains(Orn::String(pszArgument));
}

} // namespace

// The desktop size reads -1 by -1 until getDesktopSize first runs. The custom cursor starts on, so
// the first mode installs the blank cursor and hides SDL's pointer.
SDLVideoDriverBase::SDLVideoDriverBase()
    : m_bInitialised(false),
      m_pPlatform(nullptr),
      m_ptDesktopSize(-1.0f, -1.0f),
      m_fDesktopAspect(1.0f),
      m_bWide(false),
      m_nLogicalWidth(0),
      m_nLogicalHeight(0),
      m_nPhysicalWidth(0),
      m_nPhysicalHeight(0),
      m_nScreenWidth(0),
      m_nScreenHeight(0),
      m_nModeFlags(0),
      m_opaqueFormat { 24, 0, 0x0000FF, 0x00FF00, 0xFF0000 },
      m_alphaFormat { 32, static_cast<int>(0xFF000000u), 0x0000FF, 0x00FF00, 0xFF0000 },
      m_bCustomCursor(true),
      m_bCursorShown(true),
      m_pBlankCursor(nullptr),
      m_pSystemCursor(nullptr),
      m_bParentWindowChecked(false)
{
}

// Drops only the held references. SDL's video and the blank cursor are left to stopVideo.
SDLVideoDriverBase::~SDLVideoDriverBase()
{
    ORN_TRACE();
    m_pCursorImage = nullptr;
    m_sTitle = "";
    m_pIcon = nullptr;
}

// The parent-window option is applied before SDL's video starts, the same order setVideoMode keeps
// on each restart. An icon that is not an SDLImage is stored as null, so no icon is set later.
void SDLVideoDriverBase::startVideo(const Orn::SmartPtr<Image>& pIcon)
{
    ORN_TRACE();
    applyParentWindowOption();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Could not initialize SDL video : %s", SDL_GetError()).getBuffer());
    m_pIcon = dynamic_cast<SDLImage*>(pIcon.get());
    m_sTitle = "";
    char szDriver[64];
    if (SDL_VideoDriverName(szDriver, sizeof(szDriver)))
        logPrintf("D: Drv '%s'\n", szDriver);
    Point ptDesktop = getDesktopSize();
    // A zero desktop height gives aspect 1, which is not wide. For example, 1920x1080 gives 1.778,
    // which is wide. 1024x768 gives the same float as kWideAspect, so it is not wide.
    m_fDesktopAspect = ptDesktop.y > 0.0f ? ptDesktop.x / ptDesktop.y : 1.0f;
    m_bWide = m_fDesktopAspect > kWideAspect;
    logPrintf("D: Desktop resolution is %d x %d, aspect %.3lf (%s)\n", static_cast<int>(ptDesktop.x),
        static_cast<int>(ptDesktop.y), static_cast<double>(m_fDesktopAspect), m_bWide ? "wide" : "not wide");
    m_bInitialised = true;
}

// The blank cursor is released before SDL's video quits, because releaseBlankCursor only frees it
// while video is still up.
void SDLVideoDriverBase::stopVideo()
{
    ORN_TRACE();
    releaseBlankCursor();
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL frees its own cursor with its video.
    m_pSystemCursor = nullptr;
    m_bInitialised = false;
}

void SDLVideoDriverBase::releaseBlankCursor()
{
    ORN_TRACE();
    // SDL frees a cursor of ours only while it is the current one; freeing
    // the current one puts SDL's own back first.
    if (m_pBlankCursor && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_FreeCursor(m_pBlankCursor);
    // When video is already down, the handle is only forgotten, never passed to SDL.
    m_pBlankCursor = nullptr;
}

// On failure the cursor handles are left untouched. On success both are cleared, so the next
// setCustomCursor builds its blank cursor against the new mode.
bool SDLVideoDriverBase::openWindow(int nWidth, int nHeight, int nBits, bool bFullscreen, int nSDLFlags)
{
    ORN_TRACE();
    Uint32 nFlags = static_cast<Uint32>(nSDLFlags) | (bFullscreen ? SDL_FULLSCREEN : 0u);
    if (!SDL_SetVideoMode(nWidth, nHeight, nBits, nFlags))
        return false;
    m_pSystemCursor = nullptr;
    releaseBlankCursor();
    return true;
}

// Runs its work once per driver. Without an application it returns unmarked and tries again on the
// next call. If reading the arguments throws, the flag also stays unset.
void SDLVideoDriverBase::applyParentWindowOption()
{
    ORN_TRACE();
    if (m_bParentWindowChecked)
        return;
    GameApp* pApp = GameApp::get();
    if (!pApp)
        return;
    Orn::List<Orn::String> lArgs = pApp->getArguments();
    int nIndex = lArgs.indexOf(Orn::String("--pw"));
    if (nIndex < 0) {
        m_bParentWindowChecked = true;
        return;
    }
    // The number after "--pw" is read and not used; the next is the window.
    // Reading past the end throws the list's range error.
    lArgs.get(nIndex + 1);
    // For example, the arguments "--pw 3 12345" give the window "12345".
    Orn::String sWindow = lArgs.get(nIndex + 2);
    m_bParentWindowChecked = true;
    // Every outcome is only logged; the caller carries on with video setup either way.
    switch (ParentWindow::attach(sWindow.getBuffer())) {
    case ParentWindow::Attached:
        logPrintf("V: Drawing inside parent window %s\n", sWindow.getBuffer());
        break;
    case ParentWindow::NotAnId:
        logPrintf("V: Parent window '%s' ignored : not a window id\n", sWindow.getBuffer());
        break;
    case ParentWindow::NoDisplay:
        logPrintf("V: Parent window '%s' ignored : no X display to find it on\n", sWindow.getBuffer());
        break;
    case ParentWindow::NoSuchWindow:
        logPrintf("V: Parent window '%s' ignored : no such window\n", sWindow.getBuffer());
        break;
    }
}

// Tries the wanted screen state, then the other, each at several depths. It keeps the first window
// that opens and returns false when none does.
bool SDLVideoDriverBase::setVideoMode(int nWidth, int nHeight, int nFlags)
{
    ORN_TRACE();
    bool bHidden = hasArgument("--hidden");
    int nBits = depthFromFlags(nFlags);
    bool bWantFullscreen = (nFlags & VideoFlagFullscreen) != 0;
    m_nLogicalWidth = nWidth;
    m_nLogicalHeight = nHeight;
    // Scaled sizes are truncated. For example, scale 1.5 on 640x480 gives 960x720.
    m_nPhysicalWidth = static_cast<int>(getScale() * static_cast<float>(nWidth));
    m_nPhysicalHeight = static_cast<int>(getScale() * static_cast<float>(nHeight));
    logPrintf("V: Set %dx%d %s, %d BPP [log %dx%d]\n", m_nPhysicalWidth, m_nPhysicalHeight,
        bWantFullscreen ? "Full" : "Wnd", nBits, m_nLogicalWidth, m_nLogicalHeight);

    // A mode change starts SDL's video afresh (so that the desktop's size
    // reads true again). The first mode after init finds it freshly started
    // with no window yet: starting it twice more would only cost time.
    if (!m_bInitialised || SDL_GetVideoSurface() || !SDL_WasInit(SDL_INIT_VIDEO)) {
        // A failed restart is only logged; the tries below still run.
        shutdown();
        applyParentWindowOption();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0)
            logPrintf("V: SDL video did not start : %s\n", SDL_GetError());
    }
    m_pSystemCursor = nullptr;
    releaseBlankCursor();

    int nSDLFlags = 0;
    // Full screen, a borderless request and a hidden window all get no frame.
    if (bWantFullscreen || (nFlags & VideoFlagBorderless) || (!bWantFullscreen && bHidden))
        nSDLFlags = SDL_NOFRAME;
    if (m_pIcon) {
        if (SDL_Surface* pIconPixels = m_pIcon->getSDLSurface())
            SDL_WM_SetIcon(pIconPixels, nullptr);
    }
    setWindowTitle(m_sTitle.getBuffer());
    createDevice();

    // The asked depth is tried first, then the others, ending with 0. For example, 16 gives the
    // order 16, 24, 32, 0.
    int anDepths[4];
    switch (nBits) {
    case 16:
        anDepths[0] = 16, anDepths[1] = 24, anDepths[2] = 32, anDepths[3] = 0;
        break;
    case 24:
        anDepths[0] = 24, anDepths[1] = 32, anDepths[2] = 16, anDepths[3] = 0;
        break;
    default:
        anDepths[0] = 32, anDepths[1] = 24, anDepths[2] = 16, anDepths[3] = 0;
        break;
    }
    // The other state is the fallback: a full-screen request may end in a window, and a window
    // request may end in full screen.
    const bool abStates[2] = { bWantFullscreen, !bWantFullscreen };
    Point ptDesktop = getDesktopSize();
    int nDesktopWidth = static_cast<int>(ptDesktop.x);
    int nDesktopHeight = static_cast<int>(ptDesktop.y);

    for (bool bFullscreen : abStates) {
        // A window must fit strictly inside the desktop.
        if (!bFullscreen && !(m_nPhysicalWidth < nDesktopWidth && m_nPhysicalHeight < nDesktopHeight))
            continue;
        int nTryWidth = m_nPhysicalWidth;
        int nTryHeight = m_nPhysicalHeight;
        // Full screen on a wide desktop takes the desktop's size; getViewport then pillar-boxes
        // the picture inside it.
        if (bFullscreen && m_bWide) {
            nTryWidth = nDesktopWidth;
            nTryHeight = nDesktopHeight;
        }
        for (int nDepth : anDepths) {
            if (!createWindow(nTryWidth, nTryHeight, nDepth, bFullscreen, nFlags, nSDLFlags))
                continue;
            int nCarried = nFlags & VideoFlagCarried;
            // The flags record the state actually got, so isFullscreen and later setFullscreen or
            // setBitDepth calls follow a fallback rather than the request.
            m_nModeFlags = (bFullscreen ? (nFlags | VideoFlagFullscreen) : (nFlags & ~VideoFlagFullscreen)) | nCarried;
            setWindowTitle(m_sTitle.getBuffer());
            m_nScreenWidth = nTryWidth;
            m_nScreenHeight = nTryHeight;
            int nGotBits = getBitDepth();
            logPrintf("V: Got %dx%d %s, %d BPP\n", m_nScreenWidth, m_nScreenHeight, isFullscreen() ? "Full" : "Wnd",
                nGotBits);
            // The window stays open when this throws.
            if (nGotBits != 16 && nGotBits != 24 && nGotBits != 32)
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("Couldn't get a direct color video mode [actual BPP = %d]", nGotBits)
                        .getBuffer());
            // A hidden window is left where it is.
            if (!bHidden)
                placeWindow();
            // Keys repeat after 500 ms, then every 30 ms. Key events carry their Unicode
            // characters.
            SDL_EnableKeyRepeat(500, 30);
            SDL_EnableUNICODE(1);
            // Taken once after each reset above, before setCustomCursor can put the blank cursor
            // in place, so it holds SDL's own pointer.
            if (!m_pSystemCursor)
                m_pSystemCursor = SDL_GetCursor();
            setCustomCursor(m_bCustomCursor);
            setViewOrigin(0, 0);
            // The platform maps the pointer with this mode's offset and scale.
            if (SDLPlatform* pPlatform = dynamic_cast<SDLPlatform*>(m_pPlatform))
                pPlatform->installWindowHook();
            return true;
        }
    }
    // Reached when every state and depth fails. The logical and physical sizes are already updated
    // by then.
    return false;
}

bool SDLVideoDriverBase::isFullscreen() { return (m_nModeFlags & VideoFlagFullscreen) != 0; }

// Keeps the logical size and every other mode flag, then re-applies the cursor choice on top of
// the new mode.
void SDLVideoDriverBase::setFullscreen(bool bFullscreen)
{
    ORN_TRACE();
    int nFlags = bFullscreen ? (m_nModeFlags | VideoFlagFullscreen) : (m_nModeFlags & ~VideoFlagFullscreen);
    setVideoMode(m_nLogicalWidth, m_nLogicalHeight, nFlags);
    setCustomCursor(m_bCustomCursor);
}

// Returns 0 before SDL's video starts or before any window exists.
int SDLVideoDriverBase::getBitDepth()
{
    ORN_TRACE();
    SDL_Surface* pScreen = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
    return pScreen ? pScreen->format->BitsPerPixel : 0;
}

void SDLVideoDriverBase::setBitDepth(int nBits)
{
    ORN_TRACE();
    // Only the depth bits are replaced; the full-screen and other flags carry over.
    setVideoMode(m_nLogicalWidth, m_nLogicalHeight, (m_nModeFlags & ~VideoFlagDepthMask) | flagsFromDepth(nBits));
}

ImageFormat SDLVideoDriverBase::getOpaqueFormat() { return m_opaqueFormat; }

ImageFormat SDLVideoDriverBase::getAlphaFormat() { return m_alphaFormat; }

void SDLVideoDriverBase::setWindowTitle(const char* pszTitle)
{
    ORN_TRACE();
    // The stored title is re-applied after every mode change, so the copy
    // is taken first: the caller may pass the stored title itself.
    Orn::String sTitle(pszTitle ? pszTitle : "");
    m_sTitle = sTitle;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        WindowServices::setWindowTitle(sTitle.getBuffer());
}

void SDLVideoDriverBase::iconify()
{
    ORN_TRACE();
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WM_IconifyWindow();
}

int SDLVideoDriverBase::getWidth() { return m_nLogicalWidth; }

int SDLVideoDriverBase::getHeight() { return m_nLogicalHeight; }

// A null pointer skips that value.
void SDLVideoDriverBase::getSize(int* pnWidth, int* pnHeight)
{
    if (pnWidth)
        *pnWidth = m_nLogicalWidth;
    if (pnHeight)
        *pnHeight = m_nLogicalHeight;
}

void SDLVideoDriverBase::setCursorImage(const Orn::SmartPtr<Image>& pImage)
{
    ORN_TRACE();
    // An image that is not an SDLImage clears the cursor image.
    m_pCursorImage = dynamic_cast<SDLImage*>(pImage.get());
}

void SDLVideoDriverBase::showCursor(bool bShow)
{
    ORN_TRACE();
    m_bCursorShown = bShow;
    applyCursorVisibility();
}

bool SDLVideoDriverBase::isCursorShown() { return m_bCursorShown; }

// SDL's pointer shows only when the cursor is shown and the custom cursor is off.
void SDLVideoDriverBase::applyCursorVisibility()
{
    ORN_TRACE();
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(m_bCursorShown && !m_bCustomCursor ? SDL_ENABLE : SDL_DISABLE);
}

// The choice is stored even while video is down, and the next mode applies it. Turning the custom
// cursor off restores the pointer saved at the last mode.
void SDLVideoDriverBase::setCustomCursor(bool bCustom)
{
    ORN_TRACE();
    m_bCustomCursor = bCustom;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (bCustom)
        createBlankCursor();
    else if (m_pSystemCursor)
        SDL_SetCursor(m_pSystemCursor);
    applyCursorVisibility();
    if (isFullscreen() && m_pPlatform) {
        // The hardware pointer may have drifted from the logical position.
        int x = 0;
        int y = 0;
        m_pPlatform->getMousePosition(&x, &y);
        m_pPlatform->warpMouse(x, y);
    }
}

bool SDLVideoDriverBase::isCustomCursor() { return m_bCustomCursor; }

// The blank cursor is made once and reused. If SDL cannot make it, the current cursor stays.
void SDLVideoDriverBase::createBlankCursor()
{
    ORN_TRACE();
    if (!m_pBlankCursor) {
        // SDL cursors are whole bytes wide: one row of eight clear pixels.
        Uint8 nData = 0;
        Uint8 nMask = 0;
        m_pBlankCursor = SDL_CreateCursor(&nData, &nMask, 8, 1, 0, 0);
    }
    if (m_pBlankCursor)
        SDL_SetCursor(m_pBlankCursor);
}

// Read afresh on every call; the cached copy is what getViewport uses for the pixel aspect.
Point SDLVideoDriverBase::getDesktopSize()
{
    ORN_TRACE();
    int nWidth = 0;
    int nHeight = 0;
    WindowServices::getDesktopSize(&nWidth, &nHeight);
    m_ptDesktopSize = Point(static_cast<float>(nWidth), static_cast<float>(nHeight));
    return m_ptDesktopSize;
}

void SDLVideoDriverBase::placeWindow()
{
    ORN_TRACE();
    if (isFullscreen())
        return;
    WindowRect rect;
    if (!WindowServices::getWindowRect(&rect))
        rect = WindowRect { -10, -10, -10 + m_nLogicalWidth, -10 + m_nLogicalHeight };
    if (rect.m_nLeft >= 0 && rect.m_nTop >= 0 && rect.m_nRight <= kKeepPlaceWidth && rect.m_nBottom <= kKeepPlaceHeight)
        return;
    int nDesktopWidth = 0;
    int nDesktopHeight = 0;
    WindowServices::getDesktopSize(&nDesktopWidth, &nDesktopHeight);
    // Centres by width and height. For example, on a 1920-wide desktop, left 100 and right 1380
    // give x = (1920 + 100 - 1380) / 2 = 320.
    WindowServices::moveWindow((nDesktopWidth + rect.m_nLeft - rect.m_nRight) / 2,
        (nDesktopHeight + rect.m_nTop - rect.m_nBottom) / 2);
}

// Only wide full screen pillar-boxes; every other case uses the whole physical size from the
// origin. The pixel aspect corrects for a screen mode whose size differs from the desktop's.
void SDLVideoDriverBase::getViewport(Rect& rect)
{
    ORN_TRACE();
    if (isFullscreen() && m_bWide && m_nScreenWidth > 0 && m_nScreenHeight > 0 && m_nPhysicalWidth > 0
        && m_nPhysicalHeight > 0) {
        float fScreenWidth = static_cast<float>(m_nScreenWidth);
        float fScreenHeight = static_cast<float>(m_nScreenHeight);
        float fPixelAspect = (m_ptDesktopSize.x / fScreenWidth) / (m_ptDesktopSize.y / fScreenHeight);
        float fScaleX = fScreenWidth / static_cast<float>(m_nPhysicalWidth);
        float fScaleY = fScreenHeight / static_cast<float>(m_nPhysicalHeight);
        float fScale = fScaleX < fScaleY ? fScaleX : fScaleY;
        // For example, desktop and screen 1920x1080 with physical 800x600: the pixel aspect is 1,
        // the scale is min(2.4, 1.8) = 1.8, the width is 1440, and the left edge is 240.
        int nWidth = static_cast<int>(static_cast<float>(m_nPhysicalWidth) / fPixelAspect * fScale);
        int nLeft = (m_nScreenWidth - nWidth) / 2;
        rect.set(nLeft, 0, nLeft + nWidth, m_nScreenHeight, false);
        return;
    }
    rect.set(0, 0, m_nPhysicalWidth, m_nPhysicalHeight, false);
}

Point SDLVideoDriverBase::getMouseScale()
{
    ORN_TRACE();
    // A window shows the picture at the window scale; so does everything
    // before the first mode.
    if (!isFullscreen() || m_nLogicalHeight <= 0 || m_nScreenHeight <= 0)
        return Point(getScale(), getScale());
    // Full screen scales by height alone against the logical size. For example, 1080 / 600 gives
    // 1.8.
    float fScale = static_cast<float>(m_nScreenHeight) / static_cast<float>(m_nLogicalHeight);
    return Point(fScale, fScale);
}

Point SDLVideoDriverBase::getMouseOffset()
{
    ORN_TRACE();
    if (!isFullscreen() || m_nLogicalHeight <= 0 || m_nScreenHeight <= 0)
        return Point(0.0f, 0.0f);
    float fScale = getMouseScale().x;
    // For example, logical 800x600 on a 1920x1080 screen at scale 1.8 gives the offset (240, 0),
    // matching the pillar-boxed viewport.
    int nLeft = (m_nScreenWidth - static_cast<int>(static_cast<float>(m_nLogicalWidth) * fScale)) / 2;
    int nTop = (m_nScreenHeight - static_cast<int>(static_cast<float>(m_nLogicalHeight) * fScale)) / 2;
    return Point(static_cast<float>(nLeft), static_cast<float>(nTop));
}
