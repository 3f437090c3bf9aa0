// The loader interface behind the resource caches: makes an object of type T
// (Image, Sample or Music) from a resource name, or says whether it could.
#pragma once

template <class T> class IResourceLoader {
public:
    virtual ~IResourceLoader() {}

    // A new object with reference count 0 (the caller's counted pointer owns
    // it); a loader that cannot load throws one of Orn's exceptions.
    virtual T* load(const char* pszName) = 0;
    virtual bool exists(const char* pszName) = 0;
};
