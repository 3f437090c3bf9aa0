// A growable byte buffer in memory (writable, owns its bytes) or a read-only
// view over bytes owned elsewhere.
#pragma once

#include "orn2/Stream.h"

namespace Orn {

class MemStream : public Stream {
public:
    // An empty writable stream.
    MemStream();
    // A read-only view; the bytes stay with their owner and must outlive it.
    MemStream(const void* pBytes, int nSize);
    ~MemStream() override;

    int read(int nCount, void* pBuffer) override;
    // A view refuses writes (returns 0).
    int write(int nCount, const void* pData) override;
    int tell() override { return m_nPosition; }
    // Throws BadParmException for a position outside 0..getSize().
    void seek(int nPosition) override;
    int getSize() override { return m_nSize; }
    bool canAccess(int nMode) override { return (nMode & m_nMode) == nMode; }

    // Null before the first write. Moves when the stream grows.
    const unsigned char* getData() const { return m_pData; }
    int getCapacity() const { return m_nCapacity; }

    // A new view over the current bytes, owned by the caller; valid while
    // this stream lives and does not grow.
    MemStream* makeReader() const;

private:
    MemStream(const MemStream&) = delete;
    MemStream& operator=(const MemStream&) = delete;

    int m_nCapacity;
    int m_nSize;
    int m_nPosition;
    unsigned char* m_pData;
    int m_nMode;
};

} // namespace Orn
