// The OpenGL objects behind the Direct3D 8 interfaces: the Direct3D object,
// the device (state shadows and the batch of quads), textures and their
// surfaces. Private to the stand-in.
#pragma once

#include "platform/d3d8/D3DX8.h"

#include <GL/gl.h>

#include <vector>

class GLDevice;
class GLTexture;

// A level of a texture, or the device's back buffer. It has no count of its
// own: it lives as long as its texture or device, whose count it shares.
class GLSurface : public IDirect3DSurface8 {
public:
    GLSurface(GLDevice* pDevice, GLTexture* pTexture) : m_pDevice(pDevice), m_pTexture(pTexture) {}

    UINT AddRef() override;
    UINT Release() override;
    HRESULT LockRect(D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD nFlags) override;
    HRESULT UnlockRect() override;

    // Null for the back buffer.
    GLTexture* getTexture() const { return m_pTexture; }

private:
    GLDevice* m_pDevice;
    GLTexture* m_pTexture;
};

// One OpenGL texture of a power-of-two or any size. Pixels reach OpenGL on
// UnlockRect; a render target has a framebuffer object with an 8-bit
// stencil of its own and cannot be locked.
class GLTexture : public IDirect3DTexture8 {
public:
    GLTexture(GLDevice* pDevice, UINT nWidth, UINT nHeight, D3DFORMAT format, bool bRenderTarget);

    UINT AddRef() override;
    UINT Release() override;
    HRESULT GetSurfaceLevel(UINT nLevel, IDirect3DSurface8** ppSurface) override;
    HRESULT LockRect(UINT nLevel, D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD nFlags) override;
    HRESULT UnlockRect(UINT nLevel) override;

    // False when OpenGL could not make the texture (or its framebuffer).
    bool isValid() const { return m_nName != 0; }
    GLuint getName() const { return m_nName; }
    GLuint getFramebuffer() const { return m_nFramebuffer; }
    bool isRenderTarget() const { return m_bRenderTarget; }
    UINT getWidth() const { return m_nWidth; }
    UINT getHeight() const { return m_nHeight; }
    // Binds the texture to OpenGL's unit 0 with the filters and addressing
    // given (OpenGL keeps them per texture, Direct3D per stage).
    void bind(GLint nMagFilter, GLint nMinFilter, GLint nWrapS, GLint nWrapT);
    // The device goes first: the OpenGL objects go with its context, and
    // the texture is only memory until its last Release.
    void orphan();

    // The device's list of its textures.
    GLTexture* m_pPrevTexture;
    GLTexture* m_pNextTexture;

private:
    ~GLTexture();
    void deleteGLObjects();
    int getBytesPerPixel() const;
    // A texture never locked holds zeros; OpenGL gets them before it is
    // first drawn.
    void defineIfUndefined();

    UINT m_nRefs;
    GLDevice* m_pDevice;
    GLSurface m_level;
    UINT m_nWidth;
    UINT m_nHeight;
    D3DFORMAT m_format;
    bool m_bRenderTarget;
    GLuint m_nName;
    GLuint m_nFramebuffer;
    GLuint m_nStencil;
    bool m_bDefined;
    unsigned char* m_pLockBuffer;
    GLint m_nMagFilter;
    GLint m_nMinFilter;
    GLint m_nWrapS;
    GLint m_nWrapT;
};

class GLDirect3D : public IDirect3D8 {
public:
    GLDirect3D() : m_nRefs(1) {}

    UINT AddRef() override;
    UINT Release() override;
    HRESULT GetAdapterDisplayMode(UINT nAdapter, D3DDISPLAYMODE* pMode) override;
    HRESULT CreateDevice(UINT nAdapter, D3DDEVTYPE type, HWND window, DWORD nBehaviour,
        D3DPRESENT_PARAMETERS* pParameters, IDirect3DDevice8** ppDevice) override;

private:
    ~GLDirect3D() {}
    UINT m_nRefs;
};

// The device over SDL's current OpenGL context. Every Direct3D state has a
// shadow, and a call that changes nothing sends OpenGL nothing. Draws are
// gathered: consecutive DrawPrimitiveUP calls with the same texture and
// states become one vertex array (positions already through the world and
// view transforms) drawn with one glDrawArrays when a state changes, the
// target changes or the scene ends.
class GLDevice : public IDirect3DDevice8 {
public:
    GLDevice(GLDirect3D* pD3D, const D3DPRESENT_PARAMETERS& parameters);

    UINT AddRef() override;
    UINT Release() override;
    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* pParameters) override;
    HRESULT CreateTexture(UINT nWidth, UINT nHeight, UINT nLevels, DWORD nUsage, D3DFORMAT format, D3DPOOL pool,
        IDirect3DTexture8** ppTexture) override;
    HRESULT GetRenderTarget(IDirect3DSurface8** ppSurface) override;
    HRESULT SetRenderTarget(IDirect3DSurface8* pSurface, IDirect3DSurface8* pDepthStencil) override;
    HRESULT Clear(DWORD nCount, const RECT* pRects, DWORD nFlags, D3DCOLOR color, float fZ, DWORD nStencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* pMatrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* pMatrix) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD nValue) override;
    HRESULT SetTextureStageState(DWORD nStage, D3DTEXTURESTAGESTATETYPE type, DWORD nValue) override;
    HRESULT SetTexture(DWORD nStage, IDirect3DTexture8* pTexture) override;
    HRESULT SetVertexShader(DWORD nFVF) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT nPrimitives, const void* pVertices, UINT nStride) override;
    HRESULT SetViewport(const D3DVIEWPORT8* pViewport) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT* pSource, const RECT* pDest, HWND window, const void* pDirtyRegion) override;

    void setCooperativeLevel(HRESULT hr) { m_hrCooperative = hr; }
    // Textures do not hold the device; it keeps a list of them instead.
    void addTexture(GLTexture* pTexture);
    void removeTexture(GLTexture* pTexture);
    // Draws what was gathered.
    void flush();
    // The OpenGL state is unknown: all of it is sent again.
    void invalidateGLState();
    // A texture's pixels change or it goes: gathered draws that use it are
    // drawn first, and the stage lets go of it.
    void onTextureChanging(GLTexture* pTexture);
    void onTextureDestroyed(GLTexture* pTexture);
    // Someone else bound a texture to OpenGL's unit 0.
    void forgetBoundTexture() { m_nBoundName = static_cast<GLuint>(-1); }

private:
    // The vertex OpenGL draws: the Direct3D vertex layout (colour bytes
    // blue, green, red, alpha, which OpenGL reads as GL_BGRA).
    struct Vertex {
        float x, y, z;
        D3DCOLOR color;
        float u, v;
    };
    enum {
        DirtyBlend = 0x1,
        DirtyAlphaTest = 0x2,
        DirtyStencil = 0x4,
        DirtyTexture = 0x8,
        DirtyProjection = 0x10,
        DirtyViewport = 0x20,
        DirtyShade = 0x40,
        DirtyAll = 0x7F
    };

    ~GLDevice();
    void initGLState();
    void setDefaultStates();
    void applyState();
    void applyProjection();
    void applyViewport();
    void bindTarget(GLSurface* pSurface);
    void bindFramebuffer();
    // The target's height in pixels (OpenGL counts rows from the bottom).
    int getTargetHeight() const;
    void updateCombined();
    // Room for nCount gathered vertices; the batch at least doubles when it
    // grows, and an allocation that fails throws std::bad_alloc.
    void reserve(int nCount);

    UINT m_nRefs;
    GLDirect3D* m_pD3D;
    D3DPRESENT_PARAMETERS m_parameters;
    HRESULT m_hrCooperative;
    GLSurface m_backBuffer;
    GLSurface* m_pTarget;
    DWORD m_anRenderState[D3DRS_COUNT];
    DWORD m_anStageState[D3DTSS_COUNT];
    GLTexture* m_pTexture;
    GLTexture* m_pFirstTexture;
    GLuint m_nBoundName;
    DWORD m_nFVF;
    D3DXMATRIX m_world;
    D3DXMATRIX m_view;
    D3DXMATRIX m_projection;
    // World x view, applied to positions as they are gathered.
    D3DXMATRIX m_combined;
    bool m_bCombinedIdentity;
    D3DVIEWPORT8 m_viewport;
    bool m_bInScene;
    int m_nDirty;
    // The gathered vertices are the first m_nBatch; the vector only grows.
    std::vector<Vertex> m_batch;
    int m_nBatch;
};

namespace D3D8GLCounters {
void textureCreated();
void textureDestroyed();
void drawSent();
} // namespace D3D8GLCounters
