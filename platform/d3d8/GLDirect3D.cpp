// The Direct3D object over SDL's video: the desktop's display mode, and
// devices over the OpenGL context of the window SDL opened.
#include "platform/d3d8/GLObjects.h"

#include "orn2/CallTrace.h"

#include <SDL.h>

IDirect3D8* Direct3DCreate8(UINT nSDKVersion)
{
    ORN_TRACE();
    if (nSDKVersion != D3D_SDK_VERSION || !SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    return new GLDirect3D();
}

UINT GLDirect3D::AddRef() { return ++m_nRefs; }

UINT GLDirect3D::Release()
{
    UINT nRefs = --m_nRefs;
    if (nRefs == 0)
        delete this;
    return nRefs;
}

// SDL's video information describes the desktop until a window is opened
// (the driver asks before it opens one).
HRESULT GLDirect3D::GetAdapterDisplayMode(UINT nAdapter, D3DDISPLAYMODE* pMode)
{
    ORN_TRACE();
    if (nAdapter != 0 || !pMode || !SDL_WasInit(SDL_INIT_VIDEO))
        return D3DERR_INVALIDCALL;
    const SDL_VideoInfo* pInfo = SDL_GetVideoInfo();
    if (!pInfo || !pInfo->vfmt)
        return D3DERR_NOTAVAILABLE;
    pMode->Width = static_cast<UINT>(pInfo->current_w > 0 ? pInfo->current_w : 0);
    pMode->Height = static_cast<UINT>(pInfo->current_h > 0 ? pInfo->current_h : 0);
    pMode->RefreshRate = 0;
    switch (pInfo->vfmt->BitsPerPixel) {
    case 8:
        pMode->Format = D3DFMT_P8;
        break;
    case 15:
        pMode->Format = D3DFMT_X1R5G5B5;
        break;
    case 16:
        pMode->Format = D3DFMT_R5G6B5;
        break;
    default:
        pMode->Format = D3DFMT_X8R8G8B8;
        break;
    }
    return D3D_OK;
}

HRESULT GLDirect3D::CreateDevice(UINT nAdapter, D3DDEVTYPE type, HWND /*window*/, DWORD /*nBehaviour*/,
    D3DPRESENT_PARAMETERS* pParameters, IDirect3DDevice8** ppDevice)
{
    ORN_TRACE();
    if (!ppDevice)
        return D3DERR_INVALIDCALL;
    *ppDevice = nullptr;
    if (nAdapter != 0 || type != D3DDEVTYPE_HAL || !pParameters || pParameters->EnableAutoDepthStencil)
        return D3DERR_INVALIDCALL;
    // The device draws into SDL's window, which must have been opened for
    // OpenGL at the size of the back buffer.
    SDL_Surface* pScreen = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
    if (!pScreen || !(pScreen->flags & SDL_OPENGL))
        return D3DERR_NOTAVAILABLE;
    if (pParameters->BackBufferWidth != static_cast<UINT>(pScreen->w)
        || pParameters->BackBufferHeight != static_cast<UINT>(pScreen->h))
        return D3DERR_INVALIDCALL;
    *ppDevice = new GLDevice(this, *pParameters);
    return D3D_OK;
}
