// The "TrueType" font factory: TrueType fonts by resource name, point size
// and style words, with a small cache of opened faces.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/Resource.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/fonts/FontFactory.h"

// Arguments: the font resource name, the point size (decimal, 1 to
// MaxPointSize; any other, "abc" included, throws FatalErrorException
// naming it), then style words in any case: "bold", "italic", "underline";
// other words change no style but belong to the cache key. Up to MaxCachedFonts prototype fonts
// are kept, the least recently used dropped first; every caller gets its
// own clone. A font file is read once for all the sizes and styles opened
// over it while any of them lives. Registered by the SDL platform. Main
// thread only.
class SDLTTFFactory : public FontFactory {
public:
    enum { MaxCachedFonts = 15 };
    // The largest point size: a line of it stays far below the tallest
    // picture SDL makes.
    enum { MaxPointSize = 1000 };

    SDLTTFFactory();
    ~SDLTTFFactory() override;

    // A clone of the cached prototype, or of a new one (whose origin is
    // this factory and the arguments). Fewer than two arguments is the
    // list's index error and caches nothing.
    Orn::SmartPtr<Font> create(const Orn::List<Orn::String>& lArgs) override;
    // Parameter 0 is the point size (argument 1).
    bool setIntParam(Orn::List<Orn::String>& lArgs, int nIndex, int nValue) override;
    int getIntParam(const Orn::List<Orn::String>& lArgs, int nIndex) override;

    // The key the arguments are cached under: the font's resource path,
    // then "::" and each further argument, all lower-cased.
    static Orn::String getCacheKey(const Orn::List<Orn::String>& lArgs);
    // Cache keys from least to most recently used.
    Orn::List<Orn::String> getUseOrder() const { return m_lUseOrder; }
    // Font files held for the faces opened over them.
    int getFileCount() const { return m_hFiles.size(); }

    // Process-wide counts of create calls served from a cache and of those
    // that opened a face.
    static int getCacheHits() { return s_nFontCacheHits; }
    static int getCacheMisses() { return s_nFontCacheMisses; }

private:
    // A clone of a cached prototype with this factory as its origin.
    Orn::SmartPtr<Font> cloneWithOrigin(const Orn::SmartPtr<Font>& pPrototype);
    static Orn::String cacheKeyOf(const Orn::String& sPath, const Orn::List<Orn::String>& lArgs);
    // The bytes of the font file at sPath (found for pszName), read now when
    // no face holds them.
    Orn::SmartPtr<Orn::Resource> fileFor(const char* pszName, const Orn::String& sPath);
    // Lets go of the files no face reads any more.
    void dropUnusedFiles();

    Orn::Hash<Orn::String, Orn::SmartPtr<Font>> m_hCache;
    // Lower-cased resource path to the file's bytes.
    Orn::Hash<Orn::String, Orn::SmartPtr<Orn::Resource>> m_hFiles;
    Orn::List<Orn::String> m_lUseOrder;

    static int s_nFontCacheHits;
    static int s_nFontCacheMisses;
};
