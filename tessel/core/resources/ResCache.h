// The name-keyed cache of shared objects (images, samples, music) over a
// loader, with a keep list for entries that must never be dropped.
#pragma once

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/resources/IResourceLoader.h"

// Names are used exactly as given. The cache holds one reference per entry;
// an entry is unused when nothing else holds it, and only unused entries
// are ever dropped. Main thread only.
template <class T> class ResCache {
public:
    ResCache() : m_hItems(97), m_pLoader(nullptr), m_bDisabled(false) {}
    // Entries first, then the keep list.
    virtual ~ResCache() { clear(); }
    // Releases every entry, kept ones too.
    void clear()
    {
        m_hItems.clear();
        m_lKeep.clear();
    }
    ResCache(const ResCache&) = delete;
    ResCache& operator=(const ResCache&) = delete;

    // Not owned.
    void setLoader(IResourceLoader<T>* pLoader) { m_pLoader = pLoader; }
    IResourceLoader<T>* getLoader() const { return m_pLoader; }
    void setDisabled(bool bDisabled) { m_bDisabled = bDisabled; }
    bool isDisabled() const { return m_bDisabled; }
    bool has(const char* pszName) const { return m_hItems.hasKey(pszName); }

    // The cached entry, else a fresh load (stored unless disabled). A
    // loader's exception passes through and nothing is stored.
    Orn::SmartPtr<T> get(const char* pszName)
    {
        ORN_TRACE();
        if (m_hItems.hasKey(pszName))
            return m_hItems.get(pszName);
        if (!m_pLoader)
            ORN_THROW(Orn::BadStateException, Orn::String::format("No loader to load '%s'", pszName).getBuffer());
        Orn::SmartPtr<T> pItem = m_pLoader->load(pszName);
        if (!m_bDisabled)
            add(pszName, pItem, false);
        return pItem;
    }

    // Replaces an entry of the same name. A kept item stays alive through
    // the keep list even after it is replaced or dropped from the table.
    void add(const char* pszName, Orn::SmartPtr<T> pItem, bool bKeep)
    {
        ORN_TRACE();
        m_hItems.set(pszName, pItem);
        if (bKeep)
            m_lKeep.append(pItem);
    }

    // Drops the entry when only the cache holds it; true when dropped.
    bool unloadIfUnused(const char* pszName)
    {
        ORN_TRACE();
        if (!m_hItems.hasKey(pszName))
            return false;
        Orn::SmartPtr<T> pCopy = m_hItems.get(pszName);
        const int nRef = pCopy ? pCopy->getRefCount() : 0;
        ORN_ASSERT(nRef >= 2);
        if (nRef != 2)
            return false;
        m_hItems.remove(pszName);
        return true;
    }

    void unloadUnused()
    {
        ORN_TRACE();
        Orn::List<Orn::String> lNames = getNames();
        for (const Orn::String& sName : lNames)
            unloadIfUnused(sName.getBuffer());
    }

    // In the table's key order.
    Orn::List<Orn::String> getNames() const { return m_hItems.getKeys(); }

private:
    Orn::Hash<Orn::String, Orn::SmartPtr<T>> m_hItems;
    Orn::List<Orn::SmartPtr<T>> m_lKeep;
    IResourceLoader<T>* m_pLoader;
    bool m_bDisabled;
};
