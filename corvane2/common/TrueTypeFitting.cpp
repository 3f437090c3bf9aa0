// The search for the TrueType size that fills a width or a box, over the
// theme's cache of fonts by size.
#include "corvane2/common/TrueTypeFitting.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Rect.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"
#include "tessel/ui/fonts/FontSizeCache.h"
#include "tessel/ui/theme/Theme.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

const int kSmallestSearched = 6;

enum Measure { MEASURE_WIDTH, MEASURE_HEIGHT, MEASURE_BOX };

// The font file at a size, shared through the theme's cache: the caller
// measures it and clones it before handing it out.
class SizedTrueType {
public:
    explicit SizedTrueType(const char* pszFontFile)
    {
        GameApp* pApp = GameApp::get();
        ORN_ASSERT(pApp);
        m_pTheme = pApp->getTheme();
        ORN_ASSERT(m_pTheme);
        m_pFactory = Theme::findFontFactory("TrueType");
        if (!m_pFactory)
            ORN_THROW(Orn::FatalErrorException, "Can't find factory for font class 'truetype'");
        m_lArgs.append(String(pszFontFile));
        m_lArgs.append(String("0"));
    }
    SmartPtr<Font> at(int nSize)
    {
        m_pFactory->setIntParam(m_lArgs, 0, nSize);
        return m_pTheme->getFontSizeCache().get(m_pFactory, m_lArgs);
    }

private:
    SmartPtr<Theme> m_pTheme;
    SmartPtr<FontFactory> m_pFactory;
    List<String> m_lArgs;
};

// Below 0: smaller than the target; 0: equal; above 0: larger.
int compare(Font* pFont, Measure measure, const char* pszText, const Rect& box)
{
    if (measure == MEASURE_WIDTH) {
        const int w = pFont->getTextWidth(pszText);
        return w < box.getWidth() ? -1 : (w > box.getWidth() ? 1 : 0);
    }
    List<String> lLines = pFont->wrapLines(pszText, box.getWidth());
    const int n = lLines.size();
    const int h = n * pFont->getHeight() + (n - 1) * pFont->getLineSpacing();
    const int nHeight = box.getHeight();
    int nWidest = 0;
    if (measure == MEASURE_BOX) {
        for (const String& sLine : lLines) {
            const int w = pFont->getTextWidth(sLine.getBuffer());
            if (w > nWidest)
                nWidest = w;
        }
    }
    if (measure == MEASURE_HEIGHT)
        return h < nHeight ? -1 : (h > nHeight ? 1 : 0);
    if (h > nHeight || nWidest > box.getWidth())
        return 1;
    if (h < nHeight || nWidest < box.getWidth())
        return -1;
    return 0;
}

// The wrapped lines with one line feed between two: a line broken at a
// line feed of the text keeps it at its end, where it is dropped.
String joinLines(const List<String>& lLines)
{
    List<String> lJoined;
    for (const String& sLine : lLines) {
        const bool bOwnFeed = !sLine.isEmpty() && *sLine.at(-1) == '\n';
        lJoined.append(bOwnFeed ? sLine.left(sLine.length() - 1) : sLine);
    }
    return lJoined.join("\n");
}

SmartPtr<Font> fit(Measure measure, const char* pszText, const Rect& box, int nMaxSize, const char* pszFontFile,
    String* psWrapped)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszFontFile);
    const char* pszSafeText = pszText ? pszText : "";
    SizedTrueType fonts(pszFontFile);
    int nLow = kSmallestSearched;
    int nHigh = nMaxSize;
    int nMatch = 0;
    while (nLow <= nHigh && nMatch == 0) {
        const int nMid = (nLow + nHigh) / 2;
        const int nOrder = compare(fonts.at(nMid).get(), measure, pszSafeText, box);
        if (nOrder > 0)
            nHigh = nMid - 1;
        else if (nOrder < 0)
            nLow = nMid + 1;
        else
            nMatch = nMid;
    }
    // Without an exact match, the largest size not too large; a size below
    // 1 has no face to open.
    int nSize = nMatch != 0 ? nMatch : nHigh;
    if (nSize < 1)
        nSize = 1;
    SmartPtr<Font> pSized = fonts.at(nSize);
    if (psWrapped) {
        // The lines of the size handed out, so that they fit its box.
        List<String> lLines = pSized->wrapLines(pszSafeText, box.getWidth());
        *psWrapped = joinLines(lLines);
    }
    SmartPtr<Font> pFont = pSized->clone();
    pFont->setShadow(false);
    return pFont;
}

} // namespace

SmartPtr<Font> makeTrueTypeFontForWidth(const char* pszText, int nWidth, int nMaxSize, const char* pszFontFile)
{
    ORN_TRACE();
    return fit(MEASURE_WIDTH, pszText, Rect(0, 0, nWidth, 0), nMaxSize, pszFontFile, nullptr);
}

SmartPtr<Font> makeTrueTypeFontForHeight(const char* pszText, const Rect& box, int nMaxSize, const char* pszFontFile)
{
    ORN_TRACE();
    return fit(MEASURE_HEIGHT, pszText, box, nMaxSize, pszFontFile, nullptr);
}

SmartPtr<Font> makeTrueTypeFontForBox(const char* pszText, const Rect& box, int nMaxSize, const char* pszFontFile,
    String* psWrapped)
{
    ORN_TRACE();
    return fit(MEASURE_BOX, pszText, box, nMaxSize, pszFontFile, psWrapped);
}
