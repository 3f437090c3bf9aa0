// The loader that audio drivers hand to the sample and music caches: makes
// their own Sample or Music type by name and asks resource lookup whether a
// name can be found.
#pragma once

#include "tessel/core/resources/IResourceLoader.h"

// Whether GameApp::getResourcePath finds the name with one of the extensions
// (null: the default list). Needs the application.
bool resourcePathExists(const char* pszName, const char* const* ppszExtensions);

// T is the type the cache keeps (Sample, Music); Impl is the driver's class,
// made with its constructor by name.
template <class T, class Impl> class ResourceLoaderImpl : public IResourceLoader<T> {
public:
    // The list is null-terminated and must outlive the loader.
    explicit ResourceLoaderImpl(const char* const* ppszExtensions) : m_pExtensions(ppszExtensions) {}
    ~ResourceLoaderImpl() override {}

    T* load(const char* pszName) override { return new Impl(pszName); }
    bool exists(const char* pszName) override { return resourcePathExists(pszName, m_pExtensions); }

private:
    const char* const* m_pExtensions;
};
