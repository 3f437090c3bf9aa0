// A theme font by name, and font fitting: the largest size of a theme font
// at which a wrapped text fits a box, each size built once per theme.
#include "tessel/ui/fonts/FontFitting.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/List.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/ui/fonts/BitmapFontBase.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"
#include "tessel/ui/fonts/FontSizeCache.h"
#include "tessel/ui/theme/Theme.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

SmartPtr<Font> getThemeFont(const char* pszName)
{
    ORN_TRACE();
    return GameApp::require()->requireTheme()->getFont(pszName);
}

SmartPtr<Font> fitFontToText(const char* pszFontName, int nMaxWidth, int nMaxHeight, const char* pszText,
    String* psWrapped, bool bLineLimit)
{
    ORN_TRACE();
    return fitThemeFontToText(*GameApp::require()->requireTheme(), pszFontName, nMaxWidth, nMaxHeight, pszText,
        psWrapped, bLineLimit);
}

SmartPtr<Font> fitThemeFontToText(Theme& theme, const char* pszFontName, int nMaxWidth, int nMaxHeight,
    const char* pszText, String* psWrapped, bool bLineLimit)
{
    ORN_TRACE();
    Theme* pTheme = &theme;
    SmartPtr<Font> pBase = pTheme->getFont(pszFontName);
    List<String> lArgs = pBase->getOriginArgs();
    SmartPtr<FontFactory> pFactory = pBase->getOriginFactory();
    if (!pFactory) {
        // Glyph-sheet fonts record no origin, yet, like a factory without a
        // size parameter, they simply have no other size: they stay
        // themselves. Any other font without an origin cannot be rebuilt at
        // all and gives way to the theme's default font.
        if (dynamic_cast<BitmapFontBase*>(pBase.get()))
            return pBase->clone();
        return pTheme->getFont("System::DefaultFont");
    }

    // Sizes from the font's own down to 6 (-1 for a factory without a size
    // parameter: none).
    for (int nSize = pFactory->getIntParam(lArgs, 0); nSize > 5; --nSize) {
        pFactory->setIntParam(lArgs, 0, nSize);
        SmartPtr<Font> pSized = pTheme->getFontSizeCache().get(pFactory, lArgs);
        List<String> lLines = pSized->wrapLines(pszText, nMaxWidth);
        const int n = lLines.size();
        int nWidest = 0;
        for (const String& sLine : lLines) {
            const int w = pSized->getTextWidth(sLine.getBuffer());
            if (w > nWidest)
                nWidest = w;
        }
        // The line spacing the result will have: the theme font's (a font
        // fresh from its factory has none of its own yet), as far as this
        // size's line can take it.
        const int nSpacing = pSized->limitLineSpacing(pBase->getLineSpacing());
        bool bFits = nWidest < nMaxWidth;
        if (bLineLimit)
            bFits = bFits && n <= nMaxHeight;
        else
            bFits = bFits && pSized->getHeight() * n + nSpacing * (n - 1) < nMaxHeight;
        if (!bFits)
            continue;
        if (psWrapped) {
            // Lines broken at a line feed of the text end with it; it is
            // dropped, so that one line feed stands between lines.
            String sJoined;
            bool bFirst = true;
            for (const String& sLine : lLines) {
                if (!bFirst)
                    sJoined += "\n";
                bFirst = false;
                const bool bOwnFeed = !sLine.isEmpty() && *sLine.at(-1) == '\n';
                sJoined += bOwnFeed ? sLine.left(sLine.length() - 1) : sLine;
            }
            *psWrapped = sJoined;
        }
        // The cached font is shared by every fit at that size.
        SmartPtr<Font> pResult = pSized->clone();
        pResult->copySettings(*pBase);
        pResult->setLineSpacing(nSpacing);
        return pResult;
    }
    return pBase->clone();
}
