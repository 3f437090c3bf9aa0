// Tinted glyph tables of a SimpleFont and the drawing of one line with them.
#include "tessel/ui/fonts/SimpleFontCore.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/BitmapFontBase.h"
#include "tessel/ui/fonts/GlyphSheet.h"
#include "tessel/ui/widgets/ImagePtrArrayWrapper.h"

// The metrics stay 0 until load.
SimpleFontCore::SimpleFontCore() : m_hColoured(97), m_nSpacing(0), m_nHeight(0), m_nSpaceWidth(0) {}

SimpleFontCore::~SimpleFontCore() {}

int SimpleFontCore::getHeight() const { return m_nHeight; }

int SimpleFontCore::getSpacing() const { return m_nSpacing; }

int SimpleFontCore::getSpaceWidth() const { return m_nSpaceWidth; }

void SimpleFontCore::load(const Orn::SmartPtr<Image>& pSheet)
{
    ORN_TRACE();
    // If parsing throws, the old glyphs and tinted tables stay. After a successful parse the
    // tinted tables are cleared, because they were built from the previous glyphs.
    m_pGlyphs = parseGlyphSheet(pSheet, &m_nSpacing, &m_nSpaceWidth, &m_nHeight);
    m_hColoured.clear();
    m_lColourOrder.clear();
}

void SimpleFontCore::render(const Orn::SmartPtr<Image>& pTarget, int x, int y, const char* pszText,
    const BitmapFontBase& font)
{
    ORN_TRACE();
    if (!m_pGlyphs || !pszText)
        return;
    // Both tables are held here, so neither can be dropped while drawing.
    Orn::SmartPtr<ImagePtrArrayWrapper> pText = getColouredGlyphs(font.getColor());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText);
    if (font.hasShadow()) {
        // The shadow table is fetched after the text table. Each table is held by its own smart
        // pointer, so an eviction here cannot free the text table while it is in use.
        Orn::SmartPtr<ImagePtrArrayWrapper> pShadow = getColouredGlyphs(font.getShadowColor());
        const int nOffset = font.getShadowOffset();
        for (; *p; ++p) {
            // The shadow draw's advance is discarded, so only the glyph itself moves x; the shadow
            // lies nOffset right of and below the glyph.
            BitmapFontBase::drawGlyph(pTarget, *p, x + nOffset, y + nOffset, font, *pShadow);
            x += BitmapFontBase::drawGlyph(pTarget, *p, x, y, font, *pText);
        }
    } else {
        for (; *p; ++p)
            x += BitmapFontBase::drawGlyph(pTarget, *p, x, y, font, *pText);
    }
}

// Keeps the tables in least-recently-used order. A hit moves the colour to the back of
// m_lColourOrder. A miss builds a table and appends it, and if that makes 17 colours, the one at
// the front is evicted.
Orn::SmartPtr<ImagePtrArrayWrapper> SimpleFontCore::getColouredGlyphs(Color c)
{
    ORN_TRACE();
    if (m_hColoured.hasKey(c)) {
        m_lColourOrder.remove(c);
        m_lColourOrder.append(c);
        return m_hColoured.get(c);
    }
    Orn::SmartPtr<ImagePtrArrayWrapper> pTable = buildColouredGlyphs(c);
    m_hColoured.set(c, pTable);
    m_lColourOrder.append(c);
    // Eviction only drops the cache's reference; a caller that still holds the table keeps it
    // alive.
    while (m_lColourOrder.size() > MaxColourTables)
        m_hColoured.remove(m_lColourOrder.removeFirst());
    return pTable;
}

Orn::SmartPtr<ImagePtrArrayWrapper> SimpleFontCore::buildColouredGlyphs(Color c)
{
    ORN_TRACE();
    ORN_ASSERT(m_pGlyphs);
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    Orn::SmartPtr<ImagePtrArrayWrapper> pTable(new ImagePtrArrayWrapper());
    for (int i = 0; i < ImagePtrArrayWrapper::Size; ++i) {
        Image* pGlyph = (*m_pGlyphs)[i].get();
        // Slots without a sheet glyph stay empty in the tinted table.
        if (!pGlyph)
            continue;
        Orn::SmartPtr<Image> pTinted = pApp->createImage(pGlyph->getWidth(), pGlyph->getHeight(), false);
        // The picture is filled solid with the colour and then masked by the sheet glyph, so the
        // glyph's shape comes through in colour c.
        pTinted->fill(c);
        pTinted->applyMask(pGlyph, 0);
        // Copying the hot spot makes a tinted glyph line up exactly like its sheet glyph.
        pTinted->setHotSpot(pGlyph->getHotSpotX(), pGlyph->getHotSpotY());
        (*pTable)[i] = pTinted;
    }
    return pTable;
}
