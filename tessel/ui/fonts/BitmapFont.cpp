// Glyph-sheet text drawn with the sheet's own pixels.
#include "tessel/ui/fonts/BitmapFont.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/GlyphSheet.h"
#include "tessel/ui/widgets/ImagePtrArrayWrapper.h"

// Both the glyph table and the name stay empty until loadGlyphs runs, so a new font measures and
// draws nothing but space-width advances.
BitmapFont::BitmapFont() {}

BitmapFont::~BitmapFont() {}

Orn::SmartPtr<Font> BitmapFont::clone()
{
    ORN_TRACE();
    // The clone shares this font's glyph table instead of parsing the sheet again. copyFrom brings
    // over the settings and all three metrics, so the clone measures and draws the same. The
    // origin is not copied.
    Orn::SmartPtr<BitmapFont> pClone(new BitmapFont());
    pClone->m_pGlyphs = m_pGlyphs;
    pClone->copyFrom(*this);
    pClone->m_sName = m_sName;
    return pClone;
}

void BitmapFont::renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText)
{
    ORN_TRACE();
    if (!m_pGlyphs || !pszText)
        return;
    // Bytes are read unsigned, so values above 127 index the table instead of going negative. Each
    // drawGlyph call returns its advance, which moves the pen right for the next byte.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText); *p; ++p)
        x += drawGlyph(pTarget, *p, x, y, *this, *m_pGlyphs);
}

Orn::String BitmapFont::getName() { return m_sName; }

void BitmapFont::loadGlyphs(Orn::SmartPtr<Image> pSheet)
{
    ORN_TRACE();
    ORN_ASSERT(pSheet);
    m_sName = pSheet->getName();
    int nSpacing = 0;
    int nSpaceWidth = 0;
    int nHeight = 0;
    // The metrics come back through the out-parameters and are stored only after parsing,
    // replacing whatever was set before.
    m_pGlyphs = parseGlyphSheet(pSheet, &nSpacing, &nSpaceWidth, &nHeight);
    setMetrics(nSpacing, nSpaceWidth, nHeight);
}

ImagePtrArrayWrapper* BitmapFont::getGlyphs() { return m_pGlyphs.get(); }

Orn::SmartPtr<Font> BitmapFontFactory::create(const Orn::List<Orn::String>& lArgs)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    Orn::SmartPtr<BitmapFont> pFont(new BitmapFont());
    // Only the first argument, the sheet's image name, is read; any further arguments are ignored.
    pFont->loadGlyphs(pApp->getImage(lArgs.get(0).getBuffer()));
    return pFont;
}
