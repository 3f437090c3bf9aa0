// A one-way zlib filter in front of another stream: inflates when the
// stream is read, deflates when it is written (standard zlib format).
#pragma once

#include "orn2/Stream.h"

#include <zlib.h>

namespace Orn {

class ZStream : public Stream {
public:
    // nLevel 0..9, or -1 for getDefaultLevel(); used only when writing.
    // The filter does not own pStream unless setOwnsStream(true) is called.
    ZStream(Stream* pStream, int nLevel);
    // Completes the compressed data when writing, but cannot report a
    // failure from here: call finish() first where a failed write matters.
    ~ZStream() override;

    // Returns the bytes inflated, fewer when the compressed data ends or the
    // filtered stream runs dry first; 0 after the end. Data that zlib finds
    // wrong (a bad header, bad deflate data, a checksum that does not match)
    // throws BadStreamFormatException; zlib running out of memory throws
    // std::bad_alloc.
    int read(int nCount, void* pBuffer) override;
    // Deflates all bytes; throws FatalErrorException on a deflate error and
    // FileAccessException when the filtered stream takes fewer bytes.
    int write(int nCount, const void* pData) override;
    // Uncompressed bytes passed through so far.
    int tell() override { return m_nTotal; }
    // FatalErrorException: a compressed stream cannot be positioned.
    void seek(int nPosition) override;
    // The filtered stream's size, not the uncompressed size.
    int getSize() override { return m_pStream->getSize(); }
    bool canAccess(int nMode) override { return m_pStream->canAccess(nMode); }

    // Ends the compressed data when writing (nothing when reading); a second
    // call adds nothing. Throws on a deflate or write error.
    virtual void finish();

    // When reading: inflates on to the end of the compressed data, so that
    // zlib checks it whole, its checksum included. Throws
    // BadStreamFormatException when uncompressed bytes remain or the data
    // stops short of its end.
    void readToEnd();

    static int getDefaultLevel() { return 9; }

    Stream* getStream() const { return m_pStream; }
    void setOwnsStream(bool bOwns) { m_bOwnsStream = bOwns; }

private:
    // Each inflate call can copy matches only from its own output directly and
    // takes older ones from zlib's window; 64 KB of input per call keeps
    // archive reads within a few percent of a one-shot uncompress.
    enum { BUFFER_SIZE = 65536 };

    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;

    // Hands the bytes deflate produced in buffer to the filtered stream.
    void flushOutput();
    void checkNotBroken();

    Stream* m_pStream;
    bool m_bOwnsStream;
    bool m_bReading;
    // Writing: the compressed data is complete. Reading: its end was read
    // and its checksum matched.
    bool m_bFinished;
    // Set once compressed bytes were lost: later writes and finish report it.
    bool m_bBroken;
    z_stream m_zState;
    unsigned char m_abBuffer[BUFFER_SIZE];
    int m_nTotal;
};

} // namespace Orn
