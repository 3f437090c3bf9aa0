// Fonts rebuilt from another font's origin (its factory and arguments) at
// other sizes, kept so that fitting texts builds each size only once.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Font;
class FontFactory;

// Held through Orn::SmartPtr by the theme whose fonts it rebuilds, so it
// goes with that theme. The fonts it hands out are shared: callers clone
// one before changing its settings. Entries keep their factory alive (a
// font holds its origin), so a factory address in a key is never reused
// while the entry exists. Main thread only.
class FontSizeCache : public Orn::RefCountedObject {
public:
    FontSizeCache();
    ~FontSizeCache() override;
    FontSizeCache(const FontSizeCache&) = delete;
    FontSizeCache& operator=(const FontSizeCache&) = delete;

    // The font the factory builds from the arguments; built on the first
    // request for that factory and those arguments, the same font after.
    // Failures of the factory pass through and cache nothing.
    Orn::SmartPtr<Font> get(Orn::SmartPtr<FontFactory> pFactory, const Orn::List<Orn::String>& lArgs);
    // Fonts built so far (not the requests served from the cache).
    int getBuildCount() const { return m_nBuilds; }
    int getSize() const { return m_hFonts.size(); }
    void clear();

private:
    Orn::Hash<Orn::String, Orn::SmartPtr<Font>> m_hFonts;
    int m_nBuilds;
};
