// Glyph-sheet metrics, measuring and single-glyph drawing.
#include "tessel/ui/fonts/BitmapFontBase.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/widgets/ImagePtrArrayWrapper.h"

BitmapFontBase::BitmapFontBase() : m_nSpacing(0), m_nHeight(0), m_nSpaceWidth(0) {}

BitmapFontBase::~BitmapFontBase() {}

bool BitmapFontBase::hasGlyph(char c)
{
    ORN_TRACE();
    ImagePtrArrayWrapper* pTable = getGlyphs();
    // No table at all and no entry for the byte both answer false.
    return pTable && pTable->getGlyph(static_cast<unsigned char>(c)) != nullptr;
}

int BitmapFontBase::getTextWidth(const char* pszText)
{
    ORN_TRACE();
    if (!pszText)
        return 0;
    ImagePtrArrayWrapper* pTable = getGlyphs();
    int nWidest = 0;
    int nRunning = 0;
    // Example with spacing 1: "ab\nc", where a, b and c are 5, 6 and 3 wide. The running width
    // goes 6, then 13; the line feed records 13 as the widest. c gives 4, so the result is 13.
    // Spacing is counted after the last glyph too.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText); *p; ++p) {
        Image* pGlyph = pTable ? pTable->getGlyph(*p) : nullptr;
        if (pGlyph) {
            nRunning += pGlyph->getWidth() + m_nSpacing;
        } else if (*p == '\r' || *p == '\n') {
            if (nRunning > nWidest)
                nWidest = nRunning;
            nRunning = 0;
        } else {
            // Any other byte without a glyph, a space included, adds the space width with no
            // spacing after it, just as drawGlyph advances.
            nRunning += m_nSpaceWidth;
        }
    }
    // The last line never meets a break, so it is only compared here.
    return nRunning > nWidest ? nRunning : nWidest;
}

int BitmapFontBase::getHeight() { return m_nHeight; }

int BitmapFontBase::getSize() { return m_nHeight; }

int BitmapFontBase::getSpacing() const { return m_nSpacing; }

void BitmapFontBase::setSpacing(int nSpacing) { m_nSpacing = nSpacing; }

void BitmapFontBase::setSpaceWidth(int nWidth) { m_nSpaceWidth = nWidth; }

int BitmapFontBase::getSpaceWidth() const { return m_nSpaceWidth; }

void BitmapFontBase::copyFrom(const BitmapFontBase& other)
{
    ORN_TRACE();
    copySettings(other);
    m_nSpaceWidth = other.m_nSpaceWidth;
    m_nSpacing = other.m_nSpacing;
    m_nHeight = other.m_nHeight;
}

void BitmapFontBase::setMetrics(int nSpacing, int nSpaceWidth, int nHeight)
{
    m_nSpacing = nSpacing;
    m_nSpaceWidth = nSpaceWidth;
    m_nHeight = nHeight;
}

int BitmapFontBase::drawGlyph(const Orn::SmartPtr<Image>& pTarget, int nByte, int x, int y, const BitmapFontBase& font,
    const ImagePtrArrayWrapper& table)
{
    // The cast keeps the index within 0..255 whatever int the caller passes.
    Image* pGlyph = table.getGlyph(static_cast<unsigned char>(nByte));
    if (!pGlyph)
        return font.getSpaceWidth();
    // The glyph's top-left corner goes to (x, y); drawImage places the
    // insertion point (the row's ascent), so it is added back.
    pTarget->drawImage(pGlyph, x + pGlyph->getHotSpotX(), y + pGlyph->getHotSpotY());
    // This is the same step getTextWidth adds per glyph, so measured and drawn widths agree,
    // trailing spacing included.
    return pGlyph->getWidth() + font.getSpacing();
}
