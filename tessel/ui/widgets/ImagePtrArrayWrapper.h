// A glyph table: 256 image pointers indexed by byte value, shared by a
// glyph-sheet font and all its clones.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"

class Image;

// Held through Orn::SmartPtr; deleting it releases all 256 references. A
// null entry means the byte has no glyph.
class ImagePtrArrayWrapper : public Orn::RefCountedObject {
public:
    enum { Size = 256 };

    ImagePtrArrayWrapper();
    ~ImagePtrArrayWrapper() override;
    ImagePtrArrayWrapper(const ImagePtrArrayWrapper&) = delete;
    ImagePtrArrayWrapper& operator=(const ImagePtrArrayWrapper&) = delete;

    // The entry of a byte value; any int is taken modulo 256 as unsigned.
    Orn::SmartPtr<Image>& operator[](int nByte) { return m_pImages[nByte & 0xFF]; }
    const Orn::SmartPtr<Image>& operator[](int nByte) const { return m_pImages[nByte & 0xFF]; }
    Image* getGlyph(unsigned char c) const { return m_pImages[c].get(); }

private:
    Orn::SmartPtr<Image>* m_pImages;
};
