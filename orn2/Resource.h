// A named resource's bytes as a provider hands them out: a shared block that
// image, sound and text loaders read once and then let go.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/String.h"

namespace Orn {

class MemStream;

class Resource : public RefCountedObject {
public:
    // With pData null a buffer of nSize bytes is made. bOwns says whether the
    // destructor frees the block (with free, so an owned block comes from malloc).
    Resource(int nSize, void* pData, bool bOwns);
    ~Resource() override;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    void* getData() const { return m_pData; }
    int getSize() const { return m_nSize; }

    // The bytes as text (cut at a zero byte); every text resource goes here.
    String asString() const;
    // A new read-only stream over the bytes, owned by the caller; the
    // resource must outlive it.
    MemStream* makeReader() const;

private:
    void* m_pData;
    int m_nSize;
    bool m_bOwns;
};

} // namespace Orn
