// The Direct3D 8 device over OpenGL's fixed-function pipeline: state
// shadows, render targets, clears, transforms and the batch of quads.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/d3d8/GLObjects.h"

#include "orn2/CallTrace.h"

#include <GL/glext.h>
#include <SDL.h>

#include <cstring>

namespace {

GLenum blendFactor(DWORD nBlend)
{
    switch (nBlend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    default:
        return GL_ONE;
    }
}

GLenum compareFunction(DWORD nFunction)
{
    switch (nFunction) {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    default:
        return GL_ALWAYS;
    }
}

GLenum stencilOperation(DWORD nOperation) { return nOperation == D3DSTENCILOP_REPLACE ? GL_REPLACE : GL_KEEP; }

GLint filterOf(DWORD nFilter) { return nFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST; }

GLint wrapOf(DWORD nAddress) { return nAddress == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT; }

void setEnabled(GLenum nCapability, bool bOn)
{
    if (bOn)
        glEnable(nCapability);
    else
        glDisable(nCapability);
}

bool isIdentity(const D3DXMATRIX& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m(r, c) != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

} // namespace

GLDevice::GLDevice(GLDirect3D* pD3D, const D3DPRESENT_PARAMETERS& parameters)
    : m_nRefs(1),
      m_pD3D(pD3D),
      m_parameters(parameters),
      m_hrCooperative(D3D_OK),
      m_backBuffer(this, nullptr),
      m_pTarget(&m_backBuffer),
      m_pTexture(nullptr),
      m_pFirstTexture(nullptr),
      m_nBoundName(static_cast<GLuint>(-1)),
      m_nFVF(0),
      m_bCombinedIdentity(true),
      m_bInScene(false),
      m_nDirty(DirtyAll),
      m_nBatch(0)
{
    ORN_TRACE();
    m_pD3D->AddRef();
    D3DXMatrixIdentity(&m_world);
    D3DXMatrixIdentity(&m_view);
    D3DXMatrixIdentity(&m_projection);
    D3DXMatrixIdentity(&m_combined);
    m_viewport = D3DVIEWPORT8 { 0, 0, parameters.BackBufferWidth, parameters.BackBufferHeight, 0.0f, 1.0f };
    setDefaultStates();
    initGLState();
}

GLDevice::~GLDevice()
{
    ORN_TRACE();
    flush();
    if (m_pTexture)
        m_pTexture->Release();
    m_pTexture = nullptr;
    GLSurface* pTarget = m_pTarget;
    m_pTarget = &m_backBuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (pTarget->getTexture())
        pTarget->Release();
    while (m_pFirstTexture) {
        GLTexture* pTexture = m_pFirstTexture;
        removeTexture(pTexture);
        pTexture->orphan();
    }
    m_pD3D->Release();
}

void GLDevice::setDefaultStates()
{
    ORN_TRACE();
    m_anRenderState[D3DRS_ZENABLE] = 1;
    m_anRenderState[D3DRS_CULLMODE] = D3DCULL_NONE;
    m_anRenderState[D3DRS_LIGHTING] = 1;
    m_anRenderState[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    m_anRenderState[D3DRS_ALPHABLENDENABLE] = 0;
    m_anRenderState[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    m_anRenderState[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    m_anRenderState[D3DRS_ALPHATESTENABLE] = 0;
    m_anRenderState[D3DRS_ALPHAREF] = 0;
    m_anRenderState[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    m_anRenderState[D3DRS_STENCILENABLE] = 0;
    m_anRenderState[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
    m_anRenderState[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    m_anRenderState[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    m_anRenderState[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    m_anRenderState[D3DRS_STENCILREF] = 0;
    m_anRenderState[D3DRS_STENCILMASK] = 0xFFFFFFFFu;
    m_anStageState[D3DTSS_COLOROP] = D3DTOP_MODULATE;
    m_anStageState[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    m_anStageState[D3DTSS_COLORARG2] = D3DTA_DIFFUSE;
    m_anStageState[D3DTSS_ALPHAOP] = D3DTOP_MODULATE;
    m_anStageState[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    m_anStageState[D3DTSS_ALPHAARG2] = D3DTA_DIFFUSE;
    m_anStageState[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
    m_anStageState[D3DTSS_MINFILTER] = D3DTEXF_POINT;
    m_anStageState[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
    m_anStageState[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
}

// What never changes: no depth test, no culling, no lighting, texture x
// diffuse, vertices from client memory, rows of any length.
void GLDevice::initGLState()
{
    ORN_TRACE();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glDisable(GL_SCISSOR_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glStencilMask(0xFFFFFFFFu);
    m_nDirty = DirtyAll;
}

void GLDevice::invalidateGLState()
{
    ORN_TRACE();
    flush();
    initGLState();
    bindFramebuffer();
    forgetBoundTexture();
}

UINT GLDevice::AddRef() { return ++m_nRefs; }

UINT GLDevice::Release()
{
    UINT nRefs = --m_nRefs;
    if (nRefs == 0)
        delete this;
    return nRefs;
}

HRESULT GLDevice::TestCooperativeLevel() { return m_hrCooperative; }

HRESULT GLDevice::Reset(D3DPRESENT_PARAMETERS* pParameters)
{
    ORN_TRACE();
    if (!pParameters)
        return D3DERR_INVALIDCALL;
    flush();
    m_parameters = *pParameters;
    m_hrCooperative = D3D_OK;
    if (m_pTexture) {
        m_pTexture->Release();
        m_pTexture = nullptr;
    }
    GLSurface* pOld = m_pTarget;
    bindTarget(&m_backBuffer);
    if (pOld->getTexture())
        pOld->Release();
    setDefaultStates();
    D3DXMatrixIdentity(&m_world);
    D3DXMatrixIdentity(&m_view);
    D3DXMatrixIdentity(&m_projection);
    updateCombined();
    m_bInScene = false;
    initGLState();
    return D3D_OK;
}

HRESULT GLDevice::CreateTexture(UINT nWidth, UINT nHeight, UINT nLevels, DWORD nUsage, D3DFORMAT format, D3DPOOL pool,
    IDirect3DTexture8** ppTexture)
{
    ORN_TRACE();
    if (!ppTexture)
        return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    const bool bRenderTarget = (nUsage & D3DUSAGE_RENDERTARGET) != 0;
    if (nWidth == 0 || nHeight == 0 || nLevels > 1 || (bRenderTarget && pool != D3DPOOL_DEFAULT))
        return D3DERR_INVALIDCALL;
    if (format != D3DFMT_R8G8B8 && format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8)
        return D3DERR_INVALIDCALL;
    GLint nMaxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMaxSize);
    if (nWidth > static_cast<UINT>(nMaxSize) || nHeight > static_cast<UINT>(nMaxSize))
        return D3DERR_INVALIDCALL;
    flush();
    GLTexture* pTexture = new GLTexture(this, nWidth, nHeight, format, bRenderTarget);
    // Making a texture binds it, and its framebuffer.
    forgetBoundTexture();
    m_nDirty |= DirtyTexture;
    if (bRenderTarget)
        bindFramebuffer();
    if (!pTexture->isValid()) {
        pTexture->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *ppTexture = pTexture;
    return D3D_OK;
}

HRESULT GLDevice::GetRenderTarget(IDirect3DSurface8** ppSurface)
{
    if (!ppSurface)
        return D3DERR_INVALIDCALL;
    m_pTarget->AddRef();
    *ppSurface = m_pTarget;
    return D3D_OK;
}

HRESULT GLDevice::SetRenderTarget(IDirect3DSurface8* pSurface, IDirect3DSurface8* pDepthStencil)
{
    ORN_TRACE();
    GLSurface* pTarget = static_cast<GLSurface*>(pSurface);
    if (!pTarget || pDepthStencil || (pTarget->getTexture() && !pTarget->getTexture()->isRenderTarget()))
        return D3DERR_INVALIDCALL;
    if (pTarget == m_pTarget)
        return D3D_OK;
    flush();
    // A texture's level holds a reference on its texture while it is the
    // target (the back buffer is part of the device).
    if (pTarget->getTexture())
        pTarget->AddRef();
    GLSurface* pOld = m_pTarget;
    bindTarget(pTarget);
    if (pOld->getTexture())
        pOld->Release();
    return D3D_OK;
}

void GLDevice::bindTarget(GLSurface* pSurface)
{
    ORN_TRACE();
    m_pTarget = pSurface;
    GLTexture* pTexture = pSurface->getTexture();
    bindFramebuffer();
    // A new target gets a viewport over all of it.
    m_viewport.X = 0;
    m_viewport.Y = 0;
    m_viewport.Width = pTexture ? pTexture->getWidth() : m_parameters.BackBufferWidth;
    m_viewport.Height = pTexture ? pTexture->getHeight() : m_parameters.BackBufferHeight;
    m_viewport.MinZ = 0.0f;
    m_viewport.MaxZ = 1.0f;
    m_nDirty |= DirtyViewport | DirtyProjection;
}

void GLDevice::bindFramebuffer()
{
    GLTexture* pTexture = m_pTarget->getTexture();
    glBindFramebuffer(GL_FRAMEBUFFER, pTexture ? pTexture->getFramebuffer() : 0);
}

void GLDevice::addTexture(GLTexture* pTexture)
{
    pTexture->m_pPrevTexture = nullptr;
    pTexture->m_pNextTexture = m_pFirstTexture;
    if (m_pFirstTexture)
        m_pFirstTexture->m_pPrevTexture = pTexture;
    m_pFirstTexture = pTexture;
}

void GLDevice::removeTexture(GLTexture* pTexture)
{
    if (pTexture->m_pPrevTexture)
        pTexture->m_pPrevTexture->m_pNextTexture = pTexture->m_pNextTexture;
    else
        m_pFirstTexture = pTexture->m_pNextTexture;
    if (pTexture->m_pNextTexture)
        pTexture->m_pNextTexture->m_pPrevTexture = pTexture->m_pPrevTexture;
    pTexture->m_pPrevTexture = nullptr;
    pTexture->m_pNextTexture = nullptr;
}

int GLDevice::getTargetHeight() const
{
    GLTexture* pTexture = m_pTarget->getTexture();
    return static_cast<int>(pTexture ? pTexture->getHeight() : m_parameters.BackBufferHeight);
}

HRESULT GLDevice::Clear(DWORD nCount, const RECT* pRects, DWORD nFlags, D3DCOLOR color, float /*fZ*/, DWORD nStencil)
{
    ORN_TRACE();
    if (nCount != 0 || pRects)
        return D3DERR_INVALIDCALL;
    flush();
    if (m_nDirty & DirtyViewport)
        applyViewport();
    GLbitfield nMask = 0;
    if (nFlags & D3DCLEAR_TARGET) {
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
            static_cast<float>((color >> 8) & 0xFF) / 255.0f, static_cast<float>(color & 0xFF) / 255.0f,
            static_cast<float>(color >> 24) / 255.0f);
        nMask |= GL_COLOR_BUFFER_BIT;
    }
    if (nFlags & D3DCLEAR_STENCIL) {
        glClearStencil(static_cast<GLint>(nStencil & 0xFF));
        nMask |= GL_STENCIL_BUFFER_BIT;
    }
    if (!nMask)
        return D3D_OK;
    // Direct3D clears the viewport only; a scissored clear is slower, so
    // it is used only when the viewport is not the whole target.
    GLTexture* pTexture = m_pTarget->getTexture();
    const DWORD nTargetWidth = pTexture ? pTexture->getWidth() : m_parameters.BackBufferWidth;
    const bool bWhole = m_viewport.X == 0 && m_viewport.Y == 0 && m_viewport.Width == nTargetWidth
        && m_viewport.Height == static_cast<DWORD>(getTargetHeight());
    if (!bWhole) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(m_viewport.X),
            getTargetHeight() - static_cast<GLint>(m_viewport.Y) - static_cast<GLint>(m_viewport.Height),
            static_cast<GLsizei>(m_viewport.Width), static_cast<GLsizei>(m_viewport.Height));
    }
    glClear(nMask);
    if (!bWhole)
        glDisable(GL_SCISSOR_TEST);
    return D3D_OK;
}

HRESULT GLDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* pMatrix)
{
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_PROJECTION:
        if (std::memcmp(&m_projection, pMatrix, sizeof(D3DMATRIX)) == 0)
            return D3D_OK;
        flush();
        std::memcpy(&m_projection, pMatrix, sizeof(D3DMATRIX));
        m_nDirty |= DirtyProjection;
        return D3D_OK;
    case D3DTS_VIEW:
        // Applied to positions as they are gathered: no flush.
        std::memcpy(&m_view, pMatrix, sizeof(D3DMATRIX));
        updateCombined();
        return D3D_OK;
    case D3DTS_WORLD:
        std::memcpy(&m_world, pMatrix, sizeof(D3DMATRIX));
        updateCombined();
        return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

void GLDevice::updateCombined()
{
    D3DXMatrixMultiply(&m_combined, &m_world, &m_view);
    m_bCombinedIdentity = isIdentity(m_combined);
}

HRESULT GLDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* pMatrix)
{
    if (!pMatrix)
        return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_PROJECTION:
        *pMatrix = m_projection;
        return D3D_OK;
    case D3DTS_VIEW:
        *pMatrix = m_view;
        return D3D_OK;
    case D3DTS_WORLD:
        *pMatrix = m_world;
        return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT GLDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD nValue)
{
    if (state < 0 || state >= D3DRS_COUNT)
        return D3DERR_INVALIDCALL;
    if (m_anRenderState[state] == nValue)
        return D3D_OK;
    // Only what this stand-in draws: no depth buffer, no culling, no
    // lighting.
    if ((state == D3DRS_ZENABLE || state == D3DRS_LIGHTING) && nValue != 0)
        return D3DERR_INVALIDCALL;
    if (state == D3DRS_CULLMODE && nValue != D3DCULL_NONE)
        return D3DERR_INVALIDCALL;
    flush();
    m_anRenderState[state] = nValue;
    switch (state) {
    case D3DRS_ALPHABLENDENABLE:
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
        m_nDirty |= DirtyBlend;
        break;
    case D3DRS_ALPHATESTENABLE:
    case D3DRS_ALPHAREF:
    case D3DRS_ALPHAFUNC:
        m_nDirty |= DirtyAlphaTest;
        break;
    case D3DRS_STENCILENABLE:
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
    case D3DRS_STENCILFUNC:
    case D3DRS_STENCILREF:
    case D3DRS_STENCILMASK:
        m_nDirty |= DirtyStencil;
        break;
    case D3DRS_SHADEMODE:
        m_nDirty |= DirtyShade;
        break;
    default:
        break;
    }
    return D3D_OK;
}

HRESULT GLDevice::SetTextureStageState(DWORD nStage, D3DTEXTURESTAGESTATETYPE type, DWORD nValue)
{
    if (nStage != 0 || type < 0 || type >= D3DTSS_COUNT)
        return D3DERR_INVALIDCALL;
    if (m_anStageState[type] == nValue)
        return D3D_OK;
    // One stage that modulates texture by diffuse colour is all there is.
    switch (type) {
    case D3DTSS_COLOROP:
    case D3DTSS_ALPHAOP:
        if (nValue != D3DTOP_MODULATE)
            return D3DERR_INVALIDCALL;
        break;
    case D3DTSS_COLORARG1:
    case D3DTSS_ALPHAARG1:
        if (nValue != D3DTA_TEXTURE)
            return D3DERR_INVALIDCALL;
        break;
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAARG2:
        if (nValue != D3DTA_DIFFUSE)
            return D3DERR_INVALIDCALL;
        break;
    default:
        break;
    }
    flush();
    m_anStageState[type] = nValue;
    m_nDirty |= DirtyTexture;
    return D3D_OK;
}

HRESULT GLDevice::SetTexture(DWORD nStage, IDirect3DTexture8* pTexture)
{
    if (nStage != 0)
        return D3DERR_INVALIDCALL;
    GLTexture* pNew = static_cast<GLTexture*>(pTexture);
    if (pNew == m_pTexture)
        return D3D_OK;
    flush();
    if (pNew)
        pNew->AddRef();
    if (m_pTexture)
        m_pTexture->Release();
    m_pTexture = pNew;
    m_nDirty |= DirtyTexture;
    return D3D_OK;
}

HRESULT GLDevice::SetVertexShader(DWORD nFVF)
{
    if ((nFVF & ~static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1)) != 0 || !(nFVF & D3DFVF_XYZ))
        return D3DERR_INVALIDCALL;
    m_nFVF = nFVF;
    return D3D_OK;
}

void GLDevice::reserve(int nCount)
{
    const size_t nNeeded = static_cast<size_t>(nCount);
    if (nNeeded <= m_batch.size())
        return;
    size_t nCapacity = m_batch.empty() ? 1536 : m_batch.size();
    while (nCapacity < nNeeded)
        nCapacity *= 2;
    m_batch.resize(nCapacity);
}

// Strips become separate triangles, so that any number of them can be drawn
// with one call.
HRESULT GLDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT nPrimitives, const void* pVertices, UINT nStride)
{
    if (type != D3DPT_TRIANGLESTRIP || !pVertices || !m_bInScene)
        return D3DERR_INVALIDCALL;
    const bool bColor = (m_nFVF & D3DFVF_DIFFUSE) != 0;
    const bool bTexCoords = (m_nFVF & D3DFVF_TEX1) != 0;
    const UINT nNeeded = 12u + (bColor ? 4u : 0u) + (bTexCoords ? 8u : 0u);
    if (!(m_nFVF & D3DFVF_XYZ) || nStride < nNeeded)
        return D3DERR_INVALIDCALL;
    if (nPrimitives == 0)
        return D3D_OK;
    // Render targets are stored bottom row first.
    const bool bFlipV = m_pTexture && m_pTexture->isRenderTarget();
    const UINT nVertices = nPrimitives + 2;
    reserve(m_nBatch + static_cast<int>(nPrimitives) * 3);

    // The strip's vertices through world and view, once each.
    Vertex aLocal[64];
    std::vector<Vertex> longStrip;
    Vertex* pLocal = aLocal;
    if (nVertices > 64) {
        longStrip.resize(nVertices);
        pLocal = longStrip.data();
    }
    const unsigned char* pIn = static_cast<const unsigned char*>(pVertices);
    for (UINT i = 0; i < nVertices; ++i, pIn += nStride) {
        Vertex& v = pLocal[i];
        const float* pPosition = reinterpret_cast<const float*>(pIn);
        float x = pPosition[0];
        float y = pPosition[1];
        float z = pPosition[2];
        if (m_bCombinedIdentity) {
            v.x = x;
            v.y = y;
            v.z = z;
        } else {
            const D3DXMATRIX& m = m_combined;
            float w = x * m(0, 3) + y * m(1, 3) + z * m(2, 3) + m(3, 3);
            float fInverse = w != 0.0f && w != 1.0f ? 1.0f / w : 1.0f;
            v.x = (x * m(0, 0) + y * m(1, 0) + z * m(2, 0) + m(3, 0)) * fInverse;
            v.y = (x * m(0, 1) + y * m(1, 1) + z * m(2, 1) + m(3, 1)) * fInverse;
            v.z = (x * m(0, 2) + y * m(1, 2) + z * m(2, 2) + m(3, 2)) * fInverse;
        }
        const unsigned char* pRest = pIn + 12;
        if (bColor) {
            std::memcpy(&v.color, pRest, 4);
            pRest += 4;
        } else {
            v.color = 0xFFFFFFFFu;
        }
        if (bTexCoords) {
            std::memcpy(&v.u, pRest, 8);
            if (bFlipV)
                v.v = 1.0f - v.v;
        } else {
            v.u = 0.0f;
            v.v = 0.0f;
        }
    }
    Vertex* pOut = m_batch.data() + m_nBatch;
    for (UINT i = 0; i < nPrimitives; ++i) {
        *pOut++ = pLocal[i];
        *pOut++ = pLocal[i + 1];
        *pOut++ = pLocal[i + 2];
    }
    m_nBatch += static_cast<int>(nPrimitives) * 3;
    return D3D_OK;
}

void GLDevice::flush()
{
    if (m_nBatch == 0)
        return;
    ORN_TRACE();
    applyState();
    const unsigned char* pBase = reinterpret_cast<const unsigned char*>(m_batch.data());
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), pBase);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), pBase + 12);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), pBase + 16);
    glDrawArrays(GL_TRIANGLES, 0, m_nBatch);
    D3D8GLCounters::drawSent();
    m_nBatch = 0;
}

void GLDevice::applyState()
{
    if (m_nDirty & DirtyViewport)
        applyViewport();
    if (m_nDirty & DirtyProjection)
        applyProjection();
    if (m_nDirty & DirtyBlend) {
        setEnabled(GL_BLEND, m_anRenderState[D3DRS_ALPHABLENDENABLE] != 0);
        glBlendFunc(blendFactor(m_anRenderState[D3DRS_SRCBLEND]), blendFactor(m_anRenderState[D3DRS_DESTBLEND]));
    }
    if (m_nDirty & DirtyAlphaTest) {
        setEnabled(GL_ALPHA_TEST, m_anRenderState[D3DRS_ALPHATESTENABLE] != 0);
        glAlphaFunc(compareFunction(m_anRenderState[D3DRS_ALPHAFUNC]),
            static_cast<float>(m_anRenderState[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    }
    if (m_nDirty & DirtyStencil) {
        setEnabled(GL_STENCIL_TEST, m_anRenderState[D3DRS_STENCILENABLE] != 0);
        glStencilFunc(compareFunction(m_anRenderState[D3DRS_STENCILFUNC]),
            static_cast<GLint>(m_anRenderState[D3DRS_STENCILREF]), m_anRenderState[D3DRS_STENCILMASK]);
        glStencilOp(stencilOperation(m_anRenderState[D3DRS_STENCILFAIL]),
            stencilOperation(m_anRenderState[D3DRS_STENCILZFAIL]),
            stencilOperation(m_anRenderState[D3DRS_STENCILPASS]));
    }
    if (m_nDirty & DirtyShade)
        glShadeModel(m_anRenderState[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    if (m_nDirty & DirtyTexture) {
        if (m_pTexture) {
            glEnable(GL_TEXTURE_2D);
            m_pTexture->bind(filterOf(m_anStageState[D3DTSS_MAGFILTER]), filterOf(m_anStageState[D3DTSS_MINFILTER]),
                wrapOf(m_anStageState[D3DTSS_ADDRESSU]), wrapOf(m_anStageState[D3DTSS_ADDRESSV]));
            m_nBoundName = m_pTexture->getName();
        } else {
            glDisable(GL_TEXTURE_2D);
        }
    }
    m_nDirty = 0;
}

void GLDevice::applyViewport()
{
    // OpenGL counts rows from the bottom of the target.
    glViewport(static_cast<GLint>(m_viewport.X),
        getTargetHeight() - static_cast<GLint>(m_viewport.Y) - static_cast<GLint>(m_viewport.Height),
        static_cast<GLsizei>(m_viewport.Width), static_cast<GLsizei>(m_viewport.Height));
    glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
    m_nDirty &= ~DirtyViewport;
}

// Direct3D 8 puts pixel centres on whole coordinates, OpenGL half a pixel
// further on: the projection moves everything by that half pixel (right and
// down) so that a quad placed the Direct3D way covers the same pixels and
// samples texel centres. The matrix's rows are OpenGL's columns.
void GLDevice::applyProjection()
{
    D3DXMATRIX shift;
    D3DXMatrixTranslation(&shift, m_viewport.Width ? 1.0f / static_cast<float>(m_viewport.Width) : 0.0f,
        m_viewport.Height ? -1.0f / static_cast<float>(m_viewport.Height) : 0.0f, 0.0f);
    D3DXMATRIX projection;
    std::memcpy(&projection, &m_projection, sizeof(D3DMATRIX));
    D3DXMATRIX shifted = projection * shift;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&shifted.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    m_nDirty &= ~DirtyProjection;
}

HRESULT GLDevice::SetViewport(const D3DVIEWPORT8* pViewport)
{
    if (!pViewport)
        return D3DERR_INVALIDCALL;
    if (std::memcmp(pViewport, &m_viewport, sizeof(D3DVIEWPORT8)) == 0)
        return D3D_OK;
    flush();
    m_viewport = *pViewport;
    m_nDirty |= DirtyViewport | DirtyProjection;
    return D3D_OK;
}

HRESULT GLDevice::BeginScene()
{
    if (m_bInScene)
        return D3DERR_INVALIDCALL;
    m_bInScene = true;
    return D3D_OK;
}

HRESULT GLDevice::EndScene()
{
    if (!m_bInScene)
        return D3DERR_INVALIDCALL;
    flush();
    m_bInScene = false;
    return D3D_OK;
}

HRESULT GLDevice::Present(const RECT* pSource, const RECT* pDest, HWND window, const void* pDirtyRegion)
{
    ORN_TRACE();
    if (pSource || pDest || window || pDirtyRegion)
        return D3DERR_INVALIDCALL;
    if (m_hrCooperative != D3D_OK)
        return D3DERR_DEVICELOST;
    flush();
    SDL_GL_SwapBuffers();
    return D3D_OK;
}

void GLDevice::onTextureChanging(GLTexture* pTexture)
{
    if (pTexture == m_pTexture)
        flush();
    // Uploads bind the texture themselves.
    m_nBoundName = static_cast<GLuint>(-1);
    m_nDirty |= DirtyTexture;
}

void GLDevice::onTextureDestroyed(GLTexture* pTexture)
{
    ORN_TRACE();
    if (pTexture == m_pTexture)
        flush();
    removeTexture(pTexture);
    m_nBoundName = static_cast<GLuint>(-1);
    m_nDirty |= DirtyTexture;
}
