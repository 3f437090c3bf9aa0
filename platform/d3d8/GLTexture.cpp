// Textures and surfaces over OpenGL: storage, the lock buffer that becomes
// the texture's pixels on unlock, and render targets with their
// framebuffer and stencil.
#define GL_GLEXT_PROTOTYPES 1
#include "platform/d3d8/GLObjects.h"

#include "orn2/CallTrace.h"

#include <GL/glext.h>

#include <cstdlib>
#include <cstring>

namespace {

// The same layout serves definition, upload and readback, so the lock buffer always holds bytes in
// the Direct3D order; every format but R8G8B8 is taken as four bytes, matching getBytesPerPixel.
GLenum uploadFormat(D3DFORMAT format)
{
    // Little-endian words: R8G8B8 is bytes blue, green, red; A8R8G8B8 and
    // X8R8G8B8 add alpha (or padding) last.
    return format == D3DFMT_R8G8B8 ? GL_BGR : GL_BGRA;
}

} // namespace

// A level counts against its texture and the back buffer against its device, so a surface from
// GetSurfaceLevel keeps its owner alive until it is released.
UINT GLSurface::AddRef() { return m_pTexture ? m_pTexture->AddRef() : m_pDevice->AddRef(); }

UINT GLSurface::Release() { return m_pTexture ? m_pTexture->Release() : m_pDevice->Release(); }

HRESULT GLSurface::LockRect(D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD nFlags)
{
    // Only texture levels can be locked; the back buffer refuses, and a surface always forwards
    // level 0.
    if (!m_pTexture)
        return D3DERR_INVALIDCALL;
    return m_pTexture->LockRect(0, pLocked, pRect, nFlags);
}

HRESULT GLSurface::UnlockRect()
{
    if (!m_pTexture)
        return D3DERR_INVALIDCALL;
    return m_pTexture->UnlockRect(0);
}

GLTexture::GLTexture(GLDevice* pDevice, UINT nWidth, UINT nHeight, D3DFORMAT format, bool bRenderTarget)
    : m_pPrevTexture(nullptr),
      m_pNextTexture(nullptr),
      m_nRefs(1),
      m_pDevice(pDevice),
      m_level(pDevice, this),
      m_nWidth(nWidth),
      m_nHeight(nHeight),
      m_format(format),
      m_bRenderTarget(bRenderTarget),
      m_nName(0),
      m_nFramebuffer(0),
      m_nStencil(0),
      m_bDefined(false),
      m_pLockBuffer(nullptr),
      m_nMagFilter(GL_NEAREST),
      m_nMinFilter(GL_NEAREST),
      m_nWrapS(GL_REPEAT),
      m_nWrapT(GL_REPEAT)
{
    // Registers with the device before any OpenGL call, so even a texture whose OpenGL objects
    // fail is in the device's list.
    ORN_TRACE();
    D3D8GLCounters::textureCreated();
    m_pDevice->addTexture(this);
    glGenTextures(1, &m_nName);
    glBindTexture(GL_TEXTURE_2D, m_nName);
    // These match the cached members set above, so bind sends a parameter only when a stage asks
    // for another value.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m_nMagFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_nMinFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, m_nWrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, m_nWrapT);
    // With a single level the texture is complete whatever filters are set later.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // An opaque target has no alpha to blend into: it reads as opaque.
    GLint nInternal = format == D3DFMT_A8R8G8B8 ? GL_RGBA8 : GL_RGB8;
    // Null data allocates storage with undefined contents; m_bDefined stays false until an unlock
    // or defineIfUndefined fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, nInternal, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight), 0,
        uploadFormat(format), GL_UNSIGNED_BYTE, nullptr);
    // On failure the names are deleted and zeroed, so isValid answers false and LockRect refuses.
    if (glGetError() != GL_NO_ERROR) {
        deleteGLObjects();
        return;
    }
    if (!bRenderTarget)
        return;
    // A target's pixels come from drawing, so it counts as defined and bind never overwrites it
    // with zeros.
    m_bDefined = true;
    glGenRenderbuffers(1, &m_nStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_nStencil);
    // One depth-and-stencil renderbuffer supplies the target's 8-bit stencil, attached below as
    // the depth-stencil attachment.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(nWidth),
        static_cast<GLsizei>(nHeight));
    glGenFramebuffers(1, &m_nFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_nName, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_nStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR)
        deleteGLObjects();
}

GLTexture::~GLTexture()
{
    ORN_TRACE();
    // The device is told before the names go, so gathered draws that use this texture are drawn
    // and the stage lets go of it; an orphan has no device and skips this.
    if (m_pDevice)
        m_pDevice->onTextureDestroyed(this);
    deleteGLObjects();
    std::free(m_pLockBuffer);
    D3D8GLCounters::textureDestroyed();
}

void GLTexture::deleteGLObjects()
{
    ORN_TRACE();
    // Without its device the context the names belonged to is gone.
    if (m_pDevice) {
        if (m_nFramebuffer)
            glDeleteFramebuffers(1, &m_nFramebuffer);
        if (m_nStencil)
            glDeleteRenderbuffers(1, &m_nStencil);
        if (m_nName)
            glDeleteTextures(1, &m_nName);
    }
    // Zeroing makes a second call harmless, as when an orphaned texture is later destroyed.
    m_nFramebuffer = 0;
    m_nStencil = 0;
    m_nName = 0;
}

void GLTexture::orphan()
{
    ORN_TRACE();
    // Must come before clearing m_pDevice, since deleteGLObjects deletes names only while the
    // device is set.
    deleteGLObjects();
    m_pDevice = nullptr;
}

UINT GLTexture::AddRef() { return ++m_nRefs; }

UINT GLTexture::Release()
{
    UINT nRefs = --m_nRefs;
    if (nRefs == 0)
        delete this;
    return nRefs;
}

// Only level 0 exists; the AddRef balances the surface's Release, which forwards to this texture.
HRESULT GLTexture::GetSurfaceLevel(UINT nLevel, IDirect3DSurface8** ppSurface)
{
    if (nLevel != 0 || !ppSurface)
        return D3DERR_INVALIDCALL;
    AddRef();
    *ppSurface = &m_level;
    return D3D_OK;
}

int GLTexture::getBytesPerPixel() const { return m_format == D3DFMT_R8G8B8 ? 3 : 4; }

HRESULT GLTexture::LockRect(UINT nLevel, D3DLOCKED_RECT* pLocked, const RECT* pRect, DWORD /*nFlags*/)
{
    ORN_TRACE();
    // One lock at a time; render targets, orphans and textures OpenGL could not make are refused.
    if (nLevel != 0 || !pLocked || m_bRenderTarget || m_pLockBuffer || !m_pDevice || !m_nName)
        return D3DERR_INVALIDCALL;
    // Right and bottom are exclusive: on a 64 x 32 texture {0, 0, 64, 32} is accepted and a right
    // of 65 refused.
    if (pRect
        && (pRect->left < 0 || pRect->top < 0 || pRect->left >= pRect->right || pRect->top >= pRect->bottom
            || pRect->right > static_cast<int32_t>(m_nWidth) || pRect->bottom > static_cast<int32_t>(m_nHeight)))
        return D3DERR_INVALIDCALL;
    // The buffer always covers the whole texture, whatever the rectangle: 64 pixels of R8G8B8 give
    // a pitch of 192 and 32 rows 6144 bytes.
    const int nPitch = static_cast<int>(m_nWidth) * getBytesPerPixel();
    const size_t nBytes = static_cast<size_t>(nPitch) * m_nHeight;
    // What the caller does not write keeps the texture's pixels: zeros for
    // a texture never locked before, else what OpenGL holds.
    m_pLockBuffer = static_cast<unsigned char*>(std::calloc(nBytes, 1));
    if (!m_pLockBuffer)
        return D3DERR_OUTOFVIDEOMEMORY;
    // Reading back lets areas the caller does not write survive the whole-texture upload on
    // unlock.
    if (m_bDefined) {
        m_pDevice->onTextureChanging(this);
        glBindTexture(GL_TEXTURE_2D, m_nName);
        glGetTexImage(GL_TEXTURE_2D, 0, uploadFormat(m_format), GL_UNSIGNED_BYTE, m_pLockBuffer);
    }
    pLocked->Pitch = nPitch;
    pLocked->pBits = m_pLockBuffer;
    // The pointer moves to the rectangle's corner within the full buffer: top 2, left 4, pitch
    // 256, 4 bytes each gives an offset of 528.
    if (pRect)
        pLocked->pBits = m_pLockBuffer + pRect->top * nPitch + pRect->left * getBytesPerPixel();
    return D3D_OK;
}

HRESULT GLTexture::UnlockRect(UINT nLevel)
{
    ORN_TRACE();
    if (nLevel != 0 || !m_pLockBuffer)
        return D3DERR_INVALIDCALL;
    // The whole buffer is uploaded, not just the locked rectangle; an orphaned or invalid texture
    // discards it, and it is freed either way.
    if (m_pDevice && m_nName) {
        m_pDevice->onTextureChanging(this);
        glBindTexture(GL_TEXTURE_2D, m_nName);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(m_nWidth), static_cast<GLsizei>(m_nHeight),
            uploadFormat(m_format), GL_UNSIGNED_BYTE, m_pLockBuffer);
        m_bDefined = true;
    }
    std::free(m_pLockBuffer);
    m_pLockBuffer = nullptr;
    return D3D_OK;
}

void GLTexture::defineIfUndefined()
{
    ORN_TRACE();
    // Runs from bind with this texture already bound; if the zeros cannot be allocated it stays
    // undefined and the next bind tries again.
    if (m_bDefined || !m_nName)
        return;
    const size_t nBytes = static_cast<size_t>(m_nWidth) * m_nHeight * static_cast<size_t>(getBytesPerPixel());
    void* pZeros = std::calloc(nBytes, 1);
    if (!pZeros)
        return;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(m_nWidth), static_cast<GLsizei>(m_nHeight),
        uploadFormat(m_format), GL_UNSIGNED_BYTE, pZeros);
    std::free(pZeros);
    m_bDefined = true;
}

void GLTexture::bind(GLint nMagFilter, GLint nMinFilter, GLint nWrapS, GLint nWrapT)
{
    glBindTexture(GL_TEXTURE_2D, m_nName);
    defineIfUndefined();
    // Each parameter is compared with this texture's cache, so a draw that keeps the same filters
    // and addressing sends OpenGL nothing.
    if (nMagFilter != m_nMagFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nMagFilter);
        m_nMagFilter = nMagFilter;
    }
    if (nMinFilter != m_nMinFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nMinFilter);
        m_nMinFilter = nMinFilter;
    }
    if (nWrapS != m_nWrapS) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, nWrapS);
        m_nWrapS = nWrapS;
    }
    if (nWrapT != m_nWrapT) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, nWrapT);
        m_nWrapT = nWrapT;
    }
}
