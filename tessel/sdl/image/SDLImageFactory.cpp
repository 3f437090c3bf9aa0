// SDLImageFactory: every image of the running program comes from here.
#include "tessel/sdl/image/SDLImageFactory.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/image/SDLImage.h"

#include <SDL.h>

SDLImageFactory::~SDLImageFactory() {}

Image* SDLImageFactory::load(const char* pszName)
{
    ORN_TRACE();
    // Both options on: converted to the video driver's format and given its ".alpha" companion
    // when one exists.
    return new SDLImage(pszName, true, true);
}

bool SDLImageFactory::exists(const char* pszName)
{
    ORN_TRACE();
    // A null-terminated list for getResourcePath; without a GameApp the answer is false rather
    // than a throw.
    static const char* const s_apszExtensions[] = { ".jpg", ".png", ".subimage", nullptr };
    GameApp* pApp = GameApp::get();
    return pApp && !pApp->getResourcePath(pszName, s_apszExtensions).isEmpty();
}

Image* SDLImageFactory::loadImage(const char* pszName, bool bTrim)
{
    ORN_TRACE();
    return new SDLImage(pszName, bTrim, true);
}

Image* SDLImageFactory::createFromPixels(void* pPixels, int nWidth, int nHeight, int nDepth, int nPitch, int nRedMask,
    int nGreenMask, int nBlueMask, int nAlphaMask)
{
    ORN_TRACE();
    // The masks pass as unsigned bit patterns; when SDL cannot wrap the pixels it returns null,
    // and the SDLImage constructor rejects null with AssertFailException.
    return new SDLImage(
        SDL_CreateRGBSurfaceFrom(pPixels, nWidth, nHeight, nDepth, nPitch, static_cast<Uint32>(nRedMask),
            static_cast<Uint32>(nGreenMask), static_cast<Uint32>(nBlueMask), static_cast<Uint32>(nAlphaMask)));
}

Image* SDLImageFactory::createImage(int nWidth, int nHeight, int nFlags)
{
    ORN_TRACE();
    // Only bit 0x1 is read; bClear is always on.
    return new SDLImage(nWidth, nHeight, (nFlags & 1) != 0, true);
}

Image* SDLImageFactory::createEmpty()
{
    ORN_TRACE();
    return new SDLImage();
}
