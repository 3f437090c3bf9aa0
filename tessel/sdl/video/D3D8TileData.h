// The Direct3D 8 driver's records: tile sets whose textures live in
// registered slots, the records it hangs on surfaces, images and sprites,
// and the process-wide texture registry.
#pragma once

#include "orn2/List.h"
#include "tessel/graphics/DrvSpriteData.h"
#include "tessel/sdl/video/Drv3DTileData.h"
#include "tessel/sdl/image/DrvImageData.h"
#include "tessel/sdl/image/DrvSurfaceData.h"

class IDirect3DTexture8;

// One texture of a surface's tile, held where a device reset can release
// it while the image tile sets sharing it see it empty.
struct D3D8TextureSlot {
    IDirect3DTexture8* m_pTexture;
    Orn::ListNode<D3D8TextureSlot*>* m_pNode;
};

// The slots of every surface tile set alive. A slot leaves when its tile
// set releases its textures or dies, so the registry (and a reset's walk
// over it) stays as large as the textures in use. Main thread only.
class D3D8TextureRegistry {
public:
    static D3D8TextureSlot* addSlot();
    // Releases the slot's texture (when it has one) and forgets the slot.
    static void removeSlot(D3D8TextureSlot* pSlot);
    // Every registered texture released; the slots stay, empty.
    static void releaseAll();
    static int getSlotCount();

private:
    static Orn::List<D3D8TextureSlot*>& slots();
};

// A surface's set owns its textures (one new slot per tile); an image's
// set only points at its surface's slots.
class D3D8TileData : public Drv3DTileData {
public:
    explicit D3D8TileData(bool bOwnTextures);
    // Releases the textures, then clears.
    ~D3D8TileData() override;

    // The base arrays and a slot pointer per tile: new registered slots when
    // the set owns its textures, else empty pointers for shareTexture.
    void allocate(int nCount) override;
    // An owning set releases its slots' textures and drops the slots; any
    // set frees its slot array.
    void releaseTextures() override;
    // AssertFailException "Assertion failed : !bOwnTextures" on an owning set.
    void shareTexture(int nIndex, Drv3DTileData* pOther, int nOtherIndex) override;

    bool ownsTextures() const { return m_bOwnTextures; }
    D3D8TextureSlot* getSlot(int nIndex) const { return m_ppSlots ? m_ppSlots[nIndex] : nullptr; }
    // Null while the tile has none.
    IDirect3DTexture8* getTexture(int nIndex) const;

private:
    bool m_bOwnTextures;
    D3D8TextureSlot** m_ppSlots;
};

class D3D8SurfaceData : public DrvSurfaceData {
public:
    D3D8SurfaceData() : DrvSurfaceData(new D3D8TileData(true)) {}
};

class D3D8ImageData : public DrvImageData {
public:
    D3D8ImageData() : DrvImageData(new D3D8TileData(false)) {}
};

// The vertices of a sprite's path, rebuilt when the path changes.
class D3D8SpriteData : public DrvSpriteData {
public:
    D3D8SpriteData() : m_pVertices(nullptr), m_nVertexCount(0), m_nPathStamp(-1) {}
    ~D3D8SpriteData() override;
    D3D8SpriteData(const D3D8SpriteData&) = delete;
    D3D8SpriteData& operator=(const D3D8SpriteData&) = delete;

    // Room for nCount vertices of 24 bytes (the old ones go).
    void resize(int nCount);

    // x, y, z, colour, u, v per vertex.
    float* m_pVertices;
    int m_nVertexCount;
    // The sprite's path stamp the vertices were built for; -1 never.
    int m_nPathStamp;
};
