// The D3DX matrix helpers (row vectors: v x M, translation in the fourth
// row) and the texture maker.
#include "platform/d3d8/D3DX8.h"

#include "orn2/CallTrace.h"

#include <cmath>

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const
{
    D3DXMATRIX result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] =
                m[r][0] * other.m[0][c] + m[r][1] * other.m[1][c] + m[r][2] * other.m[2][c] + m[r][3] * other.m[3][c];
    return result;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* pOut)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            pOut->m[r][c] = r == c ? 1.0f : 0.0f;
    return pOut;
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterRH(D3DXMATRIX* pOut, float l, float r, float b, float t, float zn, float zf)
{
    D3DXMatrixIdentity(pOut);
    pOut->m[0][0] = 2.0f / (r - l);
    pOut->m[1][1] = 2.0f / (t - b);
    pOut->m[2][2] = 1.0f / (zn - zf);
    pOut->m[3][0] = (l + r) / (l - r);
    pOut->m[3][1] = (t + b) / (b - t);
    pOut->m[3][2] = zn / (zn - zf);
    return pOut;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz)
{
    D3DXMatrixIdentity(pOut);
    pOut->m[0][0] = sx;
    pOut->m[1][1] = sy;
    pOut->m[2][2] = sz;
    return pOut;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, float fAngle)
{
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    D3DXMatrixIdentity(pOut);
    pOut->m[0][0] = c;
    pOut->m[0][1] = s;
    pOut->m[1][0] = -s;
    pOut->m[1][1] = c;
    return pOut;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z)
{
    D3DXMatrixIdentity(pOut);
    pOut->m[3][0] = x;
    pOut->m[3][1] = y;
    pOut->m[3][2] = z;
    return pOut;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pA, const D3DXMATRIX* pB)
{
    *pOut = (*pA) * (*pB);
    return pOut;
}

HRESULT D3DXCreateTexture(IDirect3DDevice8* pDevice, UINT nWidth, UINT nHeight, UINT nMipLevels, DWORD nUsage,
    D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** ppTexture)
{
    ORN_TRACE();
    if (!pDevice)
        return D3DERR_INVALIDCALL;
    // One level is all the stand-in makes.
    return pDevice->CreateTexture(nWidth, nHeight, nMipLevels == 0 ? 1 : nMipLevels, nUsage, format, pool, ppTexture);
}
