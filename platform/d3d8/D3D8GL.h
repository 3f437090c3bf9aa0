// What the OpenGL stand-in for Direct3D 8 adds to the Direct3D 8 shape: the
// window SDL must open for it, a way for tests to make a device lost, and
// a count of the textures alive.
#pragma once

#include "platform/d3d8/D3D8.h"

// Sets SDL's OpenGL attributes (double buffer, 8-bit stencil) and returns the
// SDL_SetVideoMode flags the window needs (SDL_OPENGL); call before every
// SDL_SetVideoMode of a window a device will draw into.
unsigned int D3D8PrepareWindow();

// From now on the device's TestCooperativeLevel answers hr (D3D_OK,
// D3DERR_DEVICELOST or D3DERR_DEVICENOTRESET); Reset, and every new device,
// answer D3D_OK again. For tests of device loss.
void D3D8SetCooperativeLevel(IDirect3DDevice8* pDevice, HRESULT hr);

// Someone else drew into the OpenGL context (a hand-written comparison
// frame): the device sends OpenGL its whole state again at the next draw.
void D3D8InvalidateGLState(IDirect3DDevice8* pDevice);

// Textures created and not yet released, all devices together.
int D3D8GetLiveTextureCount();
// Draw calls sent to OpenGL since the start (batched quads count once).
long D3D8GetGLDrawCount();
