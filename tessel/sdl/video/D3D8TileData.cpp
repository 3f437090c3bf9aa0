// The Direct3D 8 driver's tile sets and records, and the texture registry.
#include "tessel/sdl/video/D3D8TileData.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "platform/d3d8/D3D8.h"

// The list is made on the heap behind a function-local static pointer, so every slot's node points
// into this one list for the whole run; addSlot, removeSlot and releaseAll reach it only through
// here.
Orn::List<D3D8TextureSlot*>& D3D8TextureRegistry::slots()
{
    // Made on first use and never destroyed: images may die after static
    // destruction has begun, and still leave the registry.
    static Orn::List<D3D8TextureSlot*>* s_plSlots = new Orn::List<D3D8TextureSlot*>();
    return *s_plSlots;
}

D3D8TextureSlot* D3D8TextureRegistry::addSlot()
{
    ORN_TRACE();
    // A new slot holds no texture until the driver's uploadTexture stores one in it.
    D3D8TextureSlot* pSlot = new D3D8TextureSlot { nullptr, nullptr };
    // The slot keeps its own list node so removeSlot can unlink it directly instead of searching
    // the list.
    pSlot->m_pNode = slots().append(pSlot);
    return pSlot;
}

void D3D8TextureRegistry::removeSlot(D3D8TextureSlot* pSlot)
{
    ORN_TRACE();
    if (pSlot->m_pTexture)
        pSlot->m_pTexture->Release();
    slots().removeNode(pSlot->m_pNode);
    delete pSlot;
}

void D3D8TextureRegistry::releaseAll()
{
    ORN_TRACE();
    // Every slot stays registered but empty, so getTexture returns null for it and drawing skips
    // that tile until a texture is stored again.
    for (Orn::ListNode<D3D8TextureSlot*>* pNode = slots().getHead(); pNode; pNode = pNode->m_pNext) {
        D3D8TextureSlot* pSlot = pNode->m_value;
        if (pSlot->m_pTexture) {
            pSlot->m_pTexture->Release();
            pSlot->m_pTexture = nullptr;
        }
    }
}

int D3D8TextureRegistry::getSlotCount() { return slots().size(); }

// The slot array stays null until allocate, so getSlot returns null and releaseTextures only frees
// nothing.
D3D8TileData::D3D8TileData(bool bOwnTextures) : m_bOwnTextures(bOwnTextures), m_ppSlots(nullptr) {}

D3D8TileData::~D3D8TileData()
{
    ORN_TRACE();
    releaseTextures();
    clear();
}

void D3D8TileData::allocate(int nCount)
{
    ORN_TRACE();
    // A second allocate first drops the earlier slots, so an owning set never leaves its old slots
    // registered.
    if (m_ppSlots)
        releaseTextures();
    Drv3DTileData::allocate(nCount);
    if (m_nCount == 0)
        return;
    // The trailing () zero-fills the array, so a sharing set reads null for each tile until
    // shareTexture points it at a source slot.
    m_ppSlots = new D3D8TextureSlot*[m_nCount]();
    if (m_bOwnTextures) {
        for (int i = 0; i < m_nCount; ++i)
            m_ppSlots[i] = D3D8TextureRegistry::addSlot();
    }
}

void D3D8TileData::releaseTextures()
{
    ORN_TRACE();
    // Only an owning set removes slots; a sharing set's pointers belong to its source set and are
    // only forgotten.
    if (m_ppSlots && m_bOwnTextures) {
        for (int i = 0; i < m_nCount; ++i) {
            if (m_ppSlots[i])
                D3D8TextureRegistry::removeSlot(m_ppSlots[i]);
        }
    }
    delete[] m_ppSlots;
    m_ppSlots = nullptr;
}

void D3D8TileData::shareTexture(int nIndex, Drv3DTileData* pOther, int nOtherIndex)
{
    ORN_TRACE();
    const bool bOwnTextures = m_bOwnTextures;
    ORN_ASSERT(!bOwnTextures);
    D3D8TileData* pSource = static_cast<D3D8TileData*>(pOther);
    // A set with no slot array, or an nIndex outside 0..m_nCount-1, is ignored; nOtherIndex goes
    // straight to the source's getSlot.
    if (m_ppSlots && nIndex >= 0 && nIndex < m_nCount)
        m_ppSlots[nIndex] = pSource->getSlot(nOtherIndex);
}

IDirect3DTexture8* D3D8TileData::getTexture(int nIndex) const
{
    D3D8TextureSlot* pSlot = getSlot(nIndex);
    return pSlot ? pSlot->m_pTexture : nullptr;
}

D3D8SpriteData::~D3D8SpriteData() { delete[] m_pVertices; }

void D3D8SpriteData::resize(int nCount)
{
    ORN_TRACE();
    delete[] m_pVertices;
    // Six floats per vertex, the driver's vertex layout: nCount 4 gives 24 zeroed floats, while 0
    // or a negative count leaves no array and a count of 0.
    m_pVertices = nCount > 0 ? new float[static_cast<size_t>(nCount) * 6]() : nullptr;
    m_nVertexCount = nCount > 0 ? nCount : 0;
}
