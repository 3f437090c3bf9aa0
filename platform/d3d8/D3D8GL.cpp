// The stand-in's own additions: the window attributes, device loss for
// tests, and the counters of textures and draw calls.
#include "platform/d3d8/D3D8GL.h"

#include "platform/d3d8/GLObjects.h"

#include <SDL.h>

namespace {

int s_nLiveTextures = 0;
long s_nDrawCalls = 0;

} // namespace

unsigned int D3D8PrepareWindow()
{
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    return SDL_OPENGL;
}

void D3D8SetCooperativeLevel(IDirect3DDevice8* pDevice, HRESULT hr)
{
    if (pDevice)
        static_cast<GLDevice*>(pDevice)->setCooperativeLevel(hr);
}

void D3D8InvalidateGLState(IDirect3DDevice8* pDevice)
{
    if (pDevice)
        static_cast<GLDevice*>(pDevice)->invalidateGLState();
}

int D3D8GetLiveTextureCount() { return s_nLiveTextures; }

long D3D8GetGLDrawCount() { return s_nDrawCalls; }

namespace D3D8GLCounters {

void textureCreated() { ++s_nLiveTextures; }

void textureDestroyed() { --s_nLiveTextures; }

void drawSent() { ++s_nDrawCalls; }

} // namespace D3D8GLCounters
