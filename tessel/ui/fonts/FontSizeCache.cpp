// A theme's fonts rebuilt at other sizes, built once per factory and
// argument list.
#include "tessel/ui/fonts/FontSizeCache.h"

#include "orn2/CallTrace.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"

using Orn::SmartPtr;
using Orn::String;

FontSizeCache::FontSizeCache() : m_hFonts(97), m_nBuilds(0) {}

FontSizeCache::~FontSizeCache() {}

SmartPtr<Font> FontSizeCache::get(SmartPtr<FontFactory> pFactory, const Orn::List<String>& lArgs)
{
    ORN_TRACE();
    // The factory's address, then each argument after a separator that no
    // token of a theme file holds.
    String sKey = String::format("%p", static_cast<const void*>(pFactory.get()));
    for (const String& sArg : lArgs) {
        sKey += "\x1f";
        sKey += sArg;
    }
    if (m_hFonts.hasKey(sKey))
        return m_hFonts.get(sKey);
    SmartPtr<Font> pFont = pFactory->create(lArgs);
    ++m_nBuilds;
    m_hFonts.set(sKey, pFont);
    return pFont;
}

void FontSizeCache::clear()
{
    ORN_TRACE();
    m_hFonts.clear();
}
