// zlib filter: inflating reads and deflating writes through one 64 KB
// buffer of compressed data.
#include "orn2/ZStream.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <cstring>
#include <new>

namespace Orn {

// ZStream wraps another stream in the one direction that stream allows. Reading inflates out of
// m_abBuffer, which is refilled from the wrapped stream. Writing deflates into m_abBuffer, and
// flushOutput hands each filled part on. m_zState carries zlib's position between calls, m_nTotal
// counts uncompressed bytes for tell, and m_bFinished marks the end of the compressed data in both
// directions. Written data is complete only after finish, which the destructor also calls. A
// reader's checksum is checked only when read reaches the stream end, which readToEnd forces.
ZStream::ZStream(Stream* pStream, int nLevel)
    : m_pStream(pStream),
      m_bOwnsStream(false),
      m_bReading(false),
      m_bFinished(false),
      m_bBroken(false),
      m_nTotal(0)
{
    ORN_TRACE();
    ORN_ASSERT(m_pStream);
    // One z_stream runs in one direction, so a stream open both ways is refused.
    if (m_pStream->canAccess(ACCESS_READ) && m_pStream->canAccess(ACCESS_WRITE))
        ORN_THROW(FatalErrorException, "Orn::ZStream : Bidirectional streams not supported");
    // Zeroing leaves zalloc, zfree and opaque null, so zlib uses its default allocator, and
    // avail_in and avail_out 0, so the first read fetches input and the first write sets up the
    // output buffer.
    std::memset(&m_zState, 0, sizeof(m_zState));
    if (nLevel == -1)
        nLevel = getDefaultLevel();
    ORN_ASSERT(nLevel >= 0);
    ORN_ASSERT(nLevel <= 9);
    m_bReading = m_pStream->canAccess(ACCESS_READ);
    // The level reaches only deflateInit; a reader ignores it.
    int nErr = m_bReading ? inflateInit(&m_zState) : deflateInit(&m_zState, nLevel);
    if (nErr != Z_OK)
        ORN_THROW(FatalErrorException, String::format("zlib init filed : %d", nErr).getBuffer());
}

ZStream::~ZStream()
{
    ORN_TRACE();
    if (m_bReading) {
        // Leave the filtered stream right after the compressed data, although
        // a whole block beyond it may have been read.
        if (m_zState.avail_in > 0) {
            try {
                // avail_in is what was read from the wrapped stream but not inflated: 65536 read
                // with 1000 unused moves back 1000 bytes.
                m_pStream->seek(m_pStream->tell() - static_cast<int>(m_zState.avail_in));
            } catch (const Exception&) {
                // A filtered stream that cannot move back stays where it is.
            }
        }
        inflateEnd(&m_zState);
    } else {
        try {
            // Writes the end of the deflate data and its checksum; nothing when finish already
            // ran.
            finish();
        } catch (const Exception&) {
            // Reported only to callers of finish(); a destructor cannot throw.
        }
        deflateEnd(&m_zState);
    }
    if (m_bOwnsStream)
        delete m_pStream;
}

int ZStream::read(int nCount, void* pBuffer)
{
    ORN_TRACE();
    if (nCount <= 0 || m_bFinished)
        return 0;
    m_zState.next_out = static_cast<Bytef*>(pBuffer);
    m_zState.avail_out = static_cast<uInt>(nCount);
    // The difference of total_out before and after gives the bytes made by this call alone.
    uLong nOutBefore = m_zState.total_out;
    for (;;) {
        if (m_zState.avail_in == 0) {
            // New input is fetched only once zlib has used up the previous block, so one buffer
            // serves every refill.
            int nRead = m_pStream->read(BUFFER_SIZE, m_abBuffer);
            if (nRead <= 0)
                break; // the input ran dry: report what was inflated
            m_zState.next_in = m_abBuffer;
            m_zState.avail_in = static_cast<uInt>(nRead);
        }
        int nErr = inflate(&m_zState, Z_FULL_FLUSH);
        if (nErr == Z_STREAM_END) {
            m_bFinished = true; // the checksum matched too
            break;
        }
        if (nErr == Z_MEM_ERROR)
            throw std::bad_alloc();
        // What inflate refuses is the data's fault: taking it for the end
        // would hand the caller a shortened or altered stream as whole.
        if (nErr != Z_OK && nErr != Z_BUF_ERROR)
            ORN_THROW(BadStreamFormatException,
                String::format("ZStream : corrupt compressed data (zlib %d : %s)", nErr,
                    m_zState.msg ? m_zState.msg : "no message")
                    .getBuffer());
        // Stops when the caller's buffer is full or zlib can make no progress; otherwise it loops
        // to refill input and inflate on.
        if (nErr == Z_BUF_ERROR || static_cast<int>(m_zState.total_out - nOutBefore) >= nCount)
            break;
    }
    int nProduced = static_cast<int>(m_zState.total_out - nOutBefore);
    m_nTotal += nProduced;
    return nProduced;
}

void ZStream::readToEnd()
{
    ORN_TRACE();
    ORN_ASSERT(m_bReading);
    unsigned char bMore;
    // Any byte here means data remains past what the caller read; 0 with m_bFinished unset means
    // the input ran dry before the end mark.
    if (read(1, &bMore) != 0)
        ORN_THROW(BadStreamFormatException, "ZStream : data goes on past its expected end");
    if (!m_bFinished)
        ORN_THROW(BadStreamFormatException, "ZStream : compressed data cut short before its end");
}

void ZStream::flushOutput()
{
    ORN_TRACE();
    // The produced count is the buffer size minus the room left: 65536 - 65000 gives 536 bytes to
    // write.
    int nProduced = BUFFER_SIZE - static_cast<int>(m_zState.avail_out);
    if (nProduced > 0) {
        // The flag is set before the write, so a throw from write itself also leaves it set.
        m_bBroken = true; // until the filtered stream took every byte
        int nWritten = m_pStream->write(nProduced, m_abBuffer);
        if (nWritten != nProduced)
            ORN_THROW(FileAccessException,
                String::format("ZStream : the filtered stream took %d of %d compressed bytes", nWritten, nProduced)
                    .getBuffer());
        m_bBroken = false;
    }
    // The output is reset to the whole buffer after each flush, so every deflate call has 64 KB of
    // room.
    m_zState.next_out = m_abBuffer;
    m_zState.avail_out = BUFFER_SIZE;
}

void ZStream::checkNotBroken()
{
    ORN_TRACE();
    if (m_bBroken)
        ORN_THROW(FileAccessException, "ZStream : compressed data was lost by an earlier write error");
}

int ZStream::write(int nCount, const void* pData)
{
    ORN_TRACE();
    if (nCount <= 0)
        return 0;
    checkNotBroken();
    // zlib's next_in is not const, but deflate only reads the input.
    m_zState.next_in = static_cast<Bytef*>(const_cast<void*>(pData));
    m_zState.avail_in = static_cast<uInt>(nCount);
    if (m_zState.avail_out == 0) {
        m_zState.next_out = m_abBuffer;
        m_zState.avail_out = BUFFER_SIZE;
    }
    uLong nInBefore = m_zState.total_in;
    // deflate may hold bytes back under Z_NO_FLUSH, so output lags the input until finish.
    do {
        int nErr = deflate(&m_zState, Z_NO_FLUSH);
        if (nErr != Z_OK)
            ORN_THROW(FatalErrorException,
                String::format("ZStream::write : nErr = %d trying to deflate %d bytes", nErr, nCount).getBuffer());
        flushOutput();
    } while (m_zState.avail_in > 0);
    int nConsumed = static_cast<int>(m_zState.total_in - nInBefore);
    m_nTotal += nConsumed;
    return nConsumed;
}

void ZStream::seek(int)
{
    ORN_TRACE();
    ORN_THROW(FatalErrorException, "Orn::ZStream : Positioning not implemented");
}

void ZStream::finish()
{
    ORN_TRACE();
    // A reader has nothing to end and a finished writer nothing to add, so a destructor after an
    // explicit finish writes nothing.
    if (m_bReading || m_bFinished)
        return;
    checkNotBroken();
    for (;;) {
        if (m_zState.avail_out == 0) {
            m_zState.next_out = m_abBuffer;
            m_zState.avail_out = BUFFER_SIZE;
        }
        // Z_OK means the buffer filled with more output pending, so flushing and calling again
        // continues until Z_STREAM_END.
        int nErr = deflate(&m_zState, Z_FINISH);
        if (nErr != Z_OK && nErr != Z_STREAM_END)
            ORN_THROW(FatalErrorException,
                String::format("ZStream::finish : nErr = %d ending the compressed data", nErr).getBuffer());
        flushOutput();
        if (nErr == Z_STREAM_END)
            break;
    }
    // Set only after the last flush succeeded; after a failed flush, m_bBroken makes the
    // destructor's finish throw, and the destructor catches it.
    m_bFinished = true;
}

} // namespace Orn
