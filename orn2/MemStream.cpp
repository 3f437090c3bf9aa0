// Memory stream growth, reads and views.
#include "orn2/MemStream.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <climits>
#include <cstring>

namespace Orn {

// m_pData stays null until the first write allocates 32768 bytes, or the write's own size if that
// is larger.
MemStream::MemStream() : m_nCapacity(0), m_nSize(0), m_nPosition(0), m_pData(nullptr), m_nMode(ACCESS_WRITE) {}

// A negative size becomes 0. The view's ACCESS_READ mode is what makes the destructor leave the
// borrowed bytes alone and write refuse.
MemStream::MemStream(const void* pBytes, int nSize)
    : m_nCapacity(nSize < 0 ? 0 : nSize),
      m_nSize(nSize < 0 ? 0 : nSize),
      m_nPosition(0),
      m_pData(static_cast<unsigned char*>(const_cast<void*>(pBytes))),
      m_nMode(ACCESS_READ)
{
}

MemStream::~MemStream()
{
    if (m_nMode == ACCESS_WRITE)
        delete[] m_pData;
}

int MemStream::read(int nCount, void* pBuffer)
{
    ORN_TRACE();
    // Clamps the count to the bytes left, so a read at the end or with a count of zero or less
    // returns 0 and leaves pBuffer untouched.
    int nLeft = m_nSize - m_nPosition;
    if (nCount > nLeft)
        nCount = nLeft;
    if (nCount <= 0)
        return 0;
    std::memcpy(pBuffer, m_pData + m_nPosition, static_cast<std::size_t>(nCount));
    m_nPosition += nCount;
    return nCount;
}

int MemStream::write(int nCount, const void* pData)
{
    ORN_TRACE();
    if (m_nMode != ACCESS_WRITE || nCount <= 0)
        return 0;
    // Checked before the addition so that m_nPosition + nCount cannot overflow int.
    if (nCount > INT_MAX - m_nPosition)
        ORN_THROW(BadParmException, String::format("MemStream::write : %d more bytes do not fit", nCount).getBuffer());
    int nNeeded = m_nPosition + nCount;
    // A write that ends inside the data only overwrites bytes; size and capacity stay as they are.
    if (nNeeded >= m_nSize) {
        // Grows also when the data ends exactly at the capacity.
        if (nNeeded >= m_nCapacity) {
            // For example, a capacity of 32768 grows to 32768 * 1.75 + 1 = 57345.
            double fGrown = m_nCapacity == 0 ? 32768.0 : m_nCapacity * 1.75 + 1.0;
            int nNewCapacity = fGrown >= INT_MAX ? INT_MAX : static_cast<int>(fGrown);
            if (nNewCapacity < nNeeded)
                nNewCapacity = nNeeded;
            unsigned char* pNew = new unsigned char[nNewCapacity];
            // Only the m_nSize bytes in use are copied; the rest of the old capacity holds nothing
            // that is read.
            if (m_nSize > 0)
                std::memcpy(pNew, m_pData, static_cast<std::size_t>(m_nSize));
            delete[] m_pData;
            m_pData = pNew;
            m_nCapacity = nNewCapacity;
        }
        // The size grows only to the end of this write.
        m_nSize = nNeeded;
    }
    std::memcpy(m_pData + m_nPosition, pData, static_cast<std::size_t>(nCount));
    m_nPosition += nCount;
    return nCount;
}

void MemStream::seek(int nPosition)
{
    ORN_TRACE();
    // A position equal to m_nSize is allowed, so writing continues at the end.
    if (nPosition < 0 || nPosition > m_nSize)
        ORN_THROW(BadParmException,
            String::format("MemStream::seek : position %d is outside the data (0..%d)", nPosition, m_nSize)
                .getBuffer());
    m_nPosition = nPosition;
}

MemStream* MemStream::makeReader() const
{
    ORN_TRACE();
    // The reader shares m_pData, so any growth of this stream deletes the bytes under it.
    return new MemStream(m_pData, m_nSize);
}

} // namespace Orn
