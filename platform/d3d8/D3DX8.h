// Our own small D3DX 8 utility set: the row-vector matrix helpers and the
// texture maker the engine's video driver uses.
#pragma once

#include "platform/d3d8/D3D8.h"

struct D3DXMATRIX : D3DMATRIX {
    float& operator()(int nRow, int nColumn) { return m[nRow][nColumn]; }
    float operator()(int nRow, int nColumn) const { return m[nRow][nColumn]; }
    // this x other (row vectors: this applies first).
    D3DXMATRIX operator*(const D3DXMATRIX& other) const;
};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* pOut);
// Maps x in [l, r] to [-1, 1], y in [b, t] to [-1, 1] and z in [zn, zf] to
// [0, 1] (right-handed: z grows towards the viewer).
D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* pOut, float l, float r, float b, float t, float zn, float zf);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz);
// Turns x towards y by the angle in radians.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, float fAngle);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z);
// pOut = pA x pB; pOut may be either operand.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pA, const D3DXMATRIX* pB);

// A texture of one level in the managed pool (or the pool asked for), with
// every pixel zero; sizes are used as given.
HRESULT D3DXCreateTexture(IDirect3DDevice8* pDevice, UINT nWidth, UINT nHeight, UINT nMipLevels, DWORD nUsage,
    D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** ppTexture);
