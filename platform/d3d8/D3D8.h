// Our own small Direct3D 8 interface: the objects, calls, states and values
// the engine's video driver draws with, declared from what the driver needs
// and backed by OpenGL (see D3D8GL.h for what the stand-in adds).
#pragma once

#include <cstdint>

typedef int32_t HRESULT;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int BOOL;
// The window Direct3D draws into; the OpenGL stand-in draws into SDL's
// current window and ignores it.
typedef void* HWND;
// One 32-bit word: alpha in the top byte, then red, green and blue.
typedef uint32_t D3DCOLOR;

inline D3DCOLOR D3DCOLOR_ARGB(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return static_cast<D3DCOLOR>(((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu));
}

// Results. Failures are negative.
enum : HRESULT {
    D3D_OK = 0,
    D3DERR_INVALIDCALL = -1,
    D3DERR_DEVICELOST = -2,
    D3DERR_DEVICENOTRESET = -3,
    D3DERR_NOTAVAILABLE = -4,
    D3DERR_OUTOFVIDEOMEMORY = -5
};
inline bool FAILED(HRESULT hr) { return hr < 0; }
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

// The version a caller of Direct3DCreate8 is built for.
enum { D3D_SDK_VERSION = 220 };

enum D3DFORMAT {
    D3DFMT_UNKNOWN = 0,
    // 24 bits, memory bytes blue, green, red.
    D3DFMT_R8G8B8,
    // 32 bits, memory bytes blue, green, red, alpha.
    D3DFMT_A8R8G8B8,
    // As A8R8G8B8 with the alpha byte unused (reads as opaque).
    D3DFMT_X8R8G8B8,
    D3DFMT_R5G6B5,
    D3DFMT_X1R5G5B5,
    D3DFMT_X4R4G4B4,
    D3DFMT_P8
};

enum D3DPOOL { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1 };
enum { D3DUSAGE_RENDERTARGET = 0x1 };
enum D3DDEVTYPE { D3DDEVTYPE_HAL = 1 };
enum { D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x1 };
enum D3DSWAPEFFECT { D3DSWAPEFFECT_DISCARD = 1 };
enum D3DPRIMITIVETYPE { D3DPT_TRIANGLESTRIP = 5 };
enum { D3DCLEAR_TARGET = 0x1, D3DCLEAR_ZBUFFER = 0x2, D3DCLEAR_STENCIL = 0x4 };

// Vertex formats: position x, y, z; a D3DCOLOR; one pair of texture
// coordinates. The driver's vertex is all three (24 bytes).
enum { D3DFVF_XYZ = 0x002, D3DFVF_DIFFUSE = 0x040, D3DFVF_TEX1 = 0x100 };

enum D3DRENDERSTATETYPE {
    D3DRS_ZENABLE,
    D3DRS_CULLMODE,
    D3DRS_LIGHTING,
    D3DRS_SHADEMODE,
    D3DRS_ALPHABLENDENABLE,
    D3DRS_SRCBLEND,
    D3DRS_DESTBLEND,
    D3DRS_ALPHATESTENABLE,
    D3DRS_ALPHAREF,
    D3DRS_ALPHAFUNC,
    D3DRS_STENCILENABLE,
    D3DRS_STENCILFAIL,
    D3DRS_STENCILZFAIL,
    D3DRS_STENCILPASS,
    D3DRS_STENCILFUNC,
    D3DRS_STENCILREF,
    D3DRS_STENCILMASK,
    D3DRS_COUNT
};
enum { D3DCULL_NONE = 1 };
enum { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2 };
enum D3DBLEND { D3DBLEND_ZERO = 1, D3DBLEND_ONE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA };
enum D3DCMPFUNC { D3DCMP_NEVER = 1, D3DCMP_EQUAL, D3DCMP_GREATER, D3DCMP_ALWAYS };
enum D3DSTENCILOP { D3DSTENCILOP_KEEP = 1, D3DSTENCILOP_REPLACE };

enum D3DTEXTURESTAGESTATETYPE {
    D3DTSS_COLOROP,
    D3DTSS_COLORARG1,
    D3DTSS_COLORARG2,
    D3DTSS_ALPHAOP,
    D3DTSS_ALPHAARG1,
    D3DTSS_ALPHAARG2,
    D3DTSS_MAGFILTER,
    D3DTSS_MINFILTER,
    D3DTSS_ADDRESSU,
    D3DTSS_ADDRESSV,
    D3DTSS_COUNT
};
enum D3DTEXTUREOP { D3DTOP_MODULATE = 4 };
enum { D3DTA_DIFFUSE = 0, D3DTA_TEXTURE = 2 };
enum D3DTEXTUREFILTERTYPE { D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };
enum D3DTEXTUREADDRESS { D3DTADDRESS_WRAP = 1, D3DTADDRESS_CLAMP = 3 };

enum D3DTRANSFORMSTATETYPE { D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_WORLD };

// Row-vector convention: a point is transformed as v x M, so the
// translation sits in the fourth row.
struct D3DMATRIX {
    float m[4][4];
};

struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
};

// Pixels, top-left origin.
struct D3DVIEWPORT8 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

struct D3DLOCKED_RECT {
    int Pitch;
    void* pBits;
};

struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Reference counted: every object a call hands out carries one reference
// for the caller, to be given back with Release.
class IDirect3DUnknown8 {
public:
    virtual UINT AddRef() = 0;
    virtual UINT Release() = 0;

protected:
    virtual ~IDirect3DUnknown8() {}
};

// A level of a texture, or the back buffer.
class IDirect3DSurface8 : public IDirect3DUnknown8 {
public:
    // pRect null locks the whole surface; a surface is locked once at a
    // time. The back buffer and render targets cannot be locked.
    virtual HRESULT LockRect(D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD nFlags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

class IDirect3DTexture8 : public IDirect3DUnknown8 {
public:
    virtual HRESULT GetSurfaceLevel(UINT nLevel, IDirect3DSurface8** ppSurface) = 0;
    virtual HRESULT LockRect(UINT nLevel, D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD nFlags) = 0;
    virtual HRESULT UnlockRect(UINT nLevel) = 0;
};

class IDirect3DDevice8 : public IDirect3DUnknown8 {
public:
    // D3D_OK, D3DERR_DEVICELOST (nothing can be drawn now) or
    // D3DERR_DEVICENOTRESET (Reset brings it back).
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* pParameters) = 0;
    // One level only; a render target needs D3DPOOL_DEFAULT.
    virtual HRESULT CreateTexture(UINT nWidth, UINT nHeight, UINT nLevels, DWORD nUsage, D3DFORMAT format, D3DPOOL pool,
        IDirect3DTexture8** ppTexture) = 0;
    virtual HRESULT GetRenderTarget(IDirect3DSurface8** ppSurface) = 0;
    // The back buffer or level 0 of a render-target texture; the viewport
    // becomes the whole target. No depth buffer is supported.
    virtual HRESULT SetRenderTarget(IDirect3DSurface8* pSurface, IDirect3DSurface8* pDepthStencil) = 0;
    // Clears the viewport (rectangles are not supported).
    virtual HRESULT Clear(DWORD nCount, const RECT* pRects, DWORD nFlags, D3DCOLOR color, float fZ, DWORD nStencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* pMatrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* pMatrix) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD nValue) = 0;
    virtual HRESULT SetTextureStageState(DWORD nStage, D3DTEXTURESTAGESTATETYPE type, DWORD nValue) = 0;
    // Stage 0 only; null draws untextured.
    virtual HRESULT SetTexture(DWORD nStage, IDirect3DTexture8* pTexture) = 0;
    // The vertex format of the following draws (D3DFVF_* bits).
    virtual HRESULT SetVertexShader(DWORD nFVF) = 0;
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT nPrimitives, const void* pVertices, UINT nStride) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8* pViewport) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // Shows the back buffer; the rectangles and the window must be null.
    virtual HRESULT Present(const RECT* pSource, const RECT* pDest, HWND window, const void* pDirtyRegion) = 0;
};

class IDirect3D8 : public IDirect3DUnknown8 {
public:
    // The desktop's size and format.
    virtual HRESULT GetAdapterDisplayMode(UINT nAdapter, D3DDISPLAYMODE* pMode) = 0;
    // The device draws into the window SDL opened for it (see D3D8GL.h).
    virtual HRESULT CreateDevice(UINT nAdapter, D3DDEVTYPE type, HWND window, DWORD nBehaviour,
        D3DPRESENT_PARAMETERS* pParameters, IDirect3DDevice8** ppDevice) = 0;
};

// Null when nSDKVersion is not D3D_SDK_VERSION or SDL's video is not running.
IDirect3D8* Direct3DCreate8(UINT nSDKVersion);
