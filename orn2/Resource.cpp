// Resource: the byte block behind every named resource.
#include "orn2/Resource.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/MemStream.h"

#include <cstdlib>

namespace Orn {

Resource::Resource(int nSize, void* pData, bool bOwns) : m_pData(pData), m_nSize(nSize), m_bOwns(bOwns)
{
    ORN_TRACE();
    ORN_ASSERT(nSize >= 0);
    if (!m_pData) {
        // One spare byte so an empty resource still has a valid block.
        m_pData = std::malloc(static_cast<size_t>(nSize) + 1);
        ORN_ASSERT(m_pData);
    }
}

Resource::~Resource()
{
    if (m_bOwns)
        std::free(m_pData);
}

String Resource::asString() const
{
    ORN_TRACE();
    return String(static_cast<const char*>(m_pData), m_nSize);
}

MemStream* Resource::makeReader() const
{
    ORN_TRACE();
    return new MemStream(m_pData, m_nSize);
}

} // namespace Orn
