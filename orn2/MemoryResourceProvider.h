// Resources registered in memory under a name (built-in pictures, test data);
// names are compared case-folded.
#pragma once

#include "orn2/Hash.h"
#include "orn2/Resource.h"
#include "orn2/ResourceProvider.h"
#include "orn2/SmartPtr.h"

namespace Orn {

class MemoryResourceProvider : public ResourceProvider {
public:
    MemoryResourceProvider();
    ~MemoryResourceProvider() override;

    bool exists(const char* pszName) override;
    // Unlike the other providers this hands out the stored object itself (the
    // table keeps its own reference). A missing name throws the hash's
    // "Hash key not found : " FatalErrorException.
    Resource* getResource(const char* pszName) override;
    // The stored lower-case names in the table's key order.
    List<String> listNames() override;
    String getName(const char* pszName) override;

    // Stores the resource under the lower-cased name, taking a reference; an
    // entry of the same name is replaced.
    virtual void addResource(const char* pszName, Resource* pResource);

private:
    Hash<String, SmartPtr<Resource>> m_hResources;
};

} // namespace Orn
