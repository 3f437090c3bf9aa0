// An SDL_ttf face opened over the bytes of a font resource, shared by a
// TrueType font and all its clones; SDL_ttf runs while any exists.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"

namespace Orn {
class Resource;
}
class SDLTTFGlyphCache;
struct SDL_RWops;
struct _TTF_Font;

// Held through Orn::SmartPtr. The first one alive starts SDL_ttf, the last
// one stops it. Main thread only.
class SDLTTFData : public Orn::RefCountedObject {
public:
    SDLTTFData();
    // Drops the glyph tables, closes the face, frees the reader, releases
    // the resource.
    ~SDLTTFData() override;
    SDLTTFData(const SDLTTFData&) = delete;
    SDLTTFData& operator=(const SDLTTFData&) = delete;

    // The live objects of this class.
    static int getUseCount() { return s_nTTFUseCount; }

    // The face's glyph tables, made on first use; null while no face is
    // open. Shared by every font over the face, like the face itself.
    SDLTTFGlyphCache* getGlyphCache();

    // Null until opened.
    _TTF_Font* m_pFace;
    // The memory reader the face reads from; freed with the face.
    SDL_RWops* m_pReader;
    // Keeps the font file's bytes alive while the face reads them.
    Orn::SmartPtr<Orn::Resource> m_pResource;

private:
    SDLTTFGlyphCache* m_pGlyphCache;
    static int s_nTTFUseCount;
};
