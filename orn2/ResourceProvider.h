// The source of named resources: a folder, a table in memory or a ".dat"
// archive. The application asks its providers in turn for each name.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {

class Resource;

class ResourceProvider {
public:
    virtual ~ResourceProvider() {}

    virtual bool exists(const char* pszName) = 0;
    // A new resource (reference count 0) that belongs to the caller, except
    // where a provider says it hands out the stored object.
    virtual Resource* getResource(const char* pszName) = 0;
    // The names the provider can list (a folder lists none).
    virtual List<String> listNames() = 0;
    // The provider's full name for the resource, e.g. the file path it reads.
    virtual String getName(const char* pszName) = 0;
};

} // namespace Orn
