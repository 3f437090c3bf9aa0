// MemoryResourceProvider: a name-to-resource table in memory.
#include "orn2/MemoryResourceProvider.h"

#include "orn2/CallTrace.h"

namespace Orn {

MemoryResourceProvider::MemoryResourceProvider() : m_hResources(97) {}

MemoryResourceProvider::~MemoryResourceProvider() {}

bool MemoryResourceProvider::exists(const char* pszName)
{
    ORN_TRACE();
    // The name is lower-cased exactly as addResource stores it, so "Logo" and "logo" find the same
    // entry.
    return m_hResources.hasKey(String(pszName).toLower());
}

Resource* MemoryResourceProvider::getResource(const char* pszName)
{
    ORN_TRACE();
    // The raw pointer is backed only by the table's reference, so replacing the entry through
    // addResource can free it.
    return m_hResources.get(String(pszName).toLower()).get();
}

List<String> MemoryResourceProvider::listNames()
{
    ORN_TRACE();
    return m_hResources.getKeys();
}

String MemoryResourceProvider::getName(const char* pszName)
{
    ORN_TRACE();
    // The name comes back as given, not lower-cased like the stored keys.
    return String(pszName);
}

void MemoryResourceProvider::addResource(const char* pszName, Resource* pResource)
{
    ORN_TRACE();
    m_hResources.set(String(pszName).toLower(), SmartPtr<Resource>(pResource));
}

} // namespace Orn
