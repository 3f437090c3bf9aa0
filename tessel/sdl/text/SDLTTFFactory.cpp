// TrueType fonts made by name, size and style, with a least-recently-used
// cache of prototypes.
#include "tessel/sdl/text/SDLTTFFactory.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/text/SDLTrueTypeFont.h"

#include <SDL_ttf.h>

int SDLTTFFactory::s_nFontCacheHits = 0;
int SDLTTFFactory::s_nFontCacheMisses = 0;

SDLTTFFactory::SDLTTFFactory() : m_hCache(97), m_hFiles(97) {}

SDLTTFFactory::~SDLTTFFactory() {}

Orn::String SDLTTFFactory::getCacheKey(const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // Resolves the name as create does, so a key built here matches the one create caches under.
    return cacheKeyOf(pApp->getResourcePath(lArgs.get(0).getBuffer(), nullptr), lArgs);
}

Orn::String SDLTTFFactory::cacheKeyOf(const Orn::String& sPath, const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    Orn::String sKey = sPath;
    // Starts after the head: the resolved path replaces the resource name, so two names resolving
    // to one path share a key. With path P and arguments ("Sans", "12", "Bold") the key is
    // lower-case "P::12::bold".
    for (auto* pNode = lArgs.getHead() ? lArgs.getHead()->m_pNext : nullptr; pNode; pNode = pNode->m_pNext) {
        sKey += "::";
        sKey += pNode->m_value;
    }
    return sKey.toLower();
}

Orn::SmartPtr<Font> SDLTTFFactory::create(const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    const Orn::String sPath = pApp->getResourcePath(lArgs.get(0).getBuffer(), nullptr);
    const Orn::String sKey = cacheKeyOf(sPath, lArgs);
    if (m_hCache.hasKey(sKey)) {
        ++s_nFontCacheHits;
        // A hit moves the key to the end of the use order, so the eviction below takes the least
        // recently used.
        m_lUseOrder.remove(sKey);
        m_lUseOrder.append(sKey);
        return cloneWithOrigin(m_hCache.get(sKey));
    }

    ++s_nFontCacheMisses;
    Orn::SmartPtr<SDLTrueTypeFont> pFont(new SDLTrueTypeFont());
    int nStyle = 0;
    int i = 0;
    // Style words start at the third argument; the first two are the name and the size.
    for (const Orn::String& sArg : lArgs) {
        if (i++ < 2)
            continue;
        const Orn::String sWord = sArg.toLower();
        if (sWord == "bold")
            nStyle |= TTF_STYLE_BOLD;
        else if (sWord == "italic")
            nStyle |= TTF_STYLE_ITALIC;
        else if (sWord == "underline")
            nStyle |= TTF_STYLE_UNDERLINE;
    }
    const Orn::String sSize = lArgs.get(1);
    const int nSize = sSize.toInt();
    // "abc" reads as 0; SDL_ttf would open any of these as a tiny face.
    if (nSize < 1 || nSize > MaxPointSize)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("TrueType font size '%s' is not a point size from 1 to %d", sSize.getBuffer(),
                static_cast<int>(MaxPointSize))
                .getBuffer());
    // The shared file bytes come first; when fileFor gives null, load asks the application for the
    // resource itself.
    pFont->load(lArgs.get(0).getBuffer(), nSize, nStyle, fileFor(lArgs.get(0).getBuffer(), sPath));

    m_hCache.set(sKey, pFont);
    m_lUseOrder.append(sKey);
    // Evicts from the head of the use order, so a sixteenth distinct key drops the oldest of
    // fifteen.
    while (m_lUseOrder.size() > MaxCachedFonts)
        m_hCache.remove(m_lUseOrder.removeFirst());
    // Runs after eviction, so a file whose last face just left the cache is released now.
    dropUnusedFiles();
    // The prototype keeps its arguments but not this factory: the factory
    // holds the prototype, and a reference back would keep both alive for
    // good. The fonts handed out carry the whole origin.
    pFont->setOrigin(nullptr, lArgs);
    return cloneWithOrigin(pFont);
}

Orn::SmartPtr<Orn::Resource> SDLTTFFactory::fileFor(const char* pszName, const Orn::String& sPath)
{
    ORN_TRACE();
    // Not found: the font's own load names the missing resource.
    if (sPath.isEmpty())
        return nullptr;
    const Orn::String sFile = sPath.toLower();
    // Keyed in lower case, so paths differing only in case share one copy of the bytes.
    if (m_hFiles.hasKey(sFile))
        return m_hFiles.get(sFile);
    Orn::SmartPtr<Orn::Resource> pFile = GameApp::get()->getResource(pszName);
    m_hFiles.set(sFile, pFile);
    return pFile;
}

void SDLTTFFactory::dropUnusedFiles()
{
    ORN_TRACE();
    Orn::List<Orn::String> lUnused;
    m_hFiles.forEach([&lUnused](const Orn::String& sFile, const Orn::SmartPtr<Orn::Resource>& pFile) {
        // A count of one is the map's own reference: no face reads the file.
        if (pFile->getRefCount() == 1)
            lUnused.append(sFile);
    });
    // Removed after the walk, not during it, so forEach never sees the map change.
    for (const Orn::String& sFile : lUnused)
        m_hFiles.remove(sFile);
}

Orn::SmartPtr<Font> SDLTTFFactory::cloneWithOrigin(const Orn::SmartPtr<Font>& pPrototype)
{
    ORN_TRACE();
    Orn::SmartPtr<Font> pFont = pPrototype->clone();
    pFont->setOrigin(this, pPrototype->getOriginArgs());
    return pFont;
}

bool SDLTTFFactory::setIntParam(Orn::List<Orn::String>& lArgs, int nIndex, int nValue)
{
    ORN_TRACE();
    if (nIndex != 0)
        return false;
    // Only parameter 0 exists; any other index leaves the arguments untouched and reports false.
    lArgs[1] = Orn::String::format("%d", nValue);
    return true;
}

int SDLTTFFactory::getIntParam(const Orn::List<Orn::String>& lArgs, int nIndex)
{
    ORN_TRACE();
    if (nIndex != 0)
        return -1;
    // A size that is not a number reads as 0 here; an unknown parameter gives -1.
    return lArgs.get(1).toInt();
}
