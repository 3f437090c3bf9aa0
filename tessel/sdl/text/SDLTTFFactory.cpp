// TrueType fonts made by name, size and style, with a least-recently-used
// cache of prototypes.
#include "tessel/sdl/text/SDLTTFFactory.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/text/SDLTrueTypeFont.h"

#include <SDL_ttf.h>

int SDLTTFFactory::s_nFontCacheHits = 0;
int SDLTTFFactory::s_nFontCacheMisses = 0;

SDLTTFFactory::SDLTTFFactory() : m_hCache(97) {}

SDLTTFFactory::~SDLTTFFactory() {}

Orn::String SDLTTFFactory::getCacheKey(const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    Orn::String sKey = pApp->getResourcePath(lArgs.get(0).getBuffer(), nullptr);
    for (auto* pNode = lArgs.getHead() ? lArgs.getHead()->m_pNext : nullptr; pNode; pNode = pNode->m_pNext) {
        sKey += "::";
        sKey += pNode->m_value;
    }
    return sKey.toLower();
}

Orn::SmartPtr<Font> SDLTTFFactory::create(const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    const Orn::String sKey = getCacheKey(lArgs);
    if (m_hCache.hasKey(sKey)) {
        ++s_nFontCacheHits;
        m_lUseOrder.remove(sKey);
        m_lUseOrder.append(sKey);
        return cloneWithOrigin(m_hCache.get(sKey));
    }

    ++s_nFontCacheMisses;
    Orn::SmartPtr<SDLTrueTypeFont> pFont(new SDLTrueTypeFont());
    int nStyle = 0;
    int i = 0;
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
    pFont->load(lArgs.get(0).getBuffer(), nSize, nStyle);

    m_hCache.set(sKey, pFont);
    m_lUseOrder.append(sKey);
    while (m_lUseOrder.size() > MaxCachedFonts)
        m_hCache.remove(m_lUseOrder.removeFirst());
    // The prototype keeps its arguments but not this factory: the factory
    // holds the prototype, and a reference back would keep both alive for
    // good. The fonts handed out carry the whole origin.
    pFont->setOrigin(nullptr, lArgs);
    return cloneWithOrigin(pFont);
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
    lArgs[1] = Orn::String::format("%d", nValue);
    return true;
}

int SDLTTFFactory::getIntParam(const Orn::List<Orn::String>& lArgs, int nIndex)
{
    ORN_TRACE();
    if (nIndex != 0)
        return -1;
    return lArgs.get(1).toInt();
}
