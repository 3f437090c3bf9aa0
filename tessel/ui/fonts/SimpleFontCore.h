// The glyph data a SimpleFont shares with its clones: the sheet's glyphs
// and their tinted copies, one table per colour drawn recently.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/Color.h"

class BitmapFontBase;
class Image;
class ImagePtrArrayWrapper;

// Held through Orn::SmartPtr by every clone of one loaded SimpleFont.
// Tinted tables are kept for the MaxColourTables colours used most
// recently, so text cycling through colours does not grow memory for the
// whole run. Main thread only.
class SimpleFontCore : public Orn::RefCountedObject {
public:
    enum { MaxColourTables = 16 };

    SimpleFontCore();
    ~SimpleFontCore() override;
    SimpleFontCore(const SimpleFontCore&) = delete;
    SimpleFontCore& operator=(const SimpleFontCore&) = delete;

    virtual int getHeight() const;
    virtual int getSpacing() const;
    virtual int getSpaceWidth() const;
    // One line at (x, y) in the font's colour, advancing by the font's
    // spacing and space width; with the font's shadow flag each glyph's
    // shadow (shadow colour, shadow offset) is drawn just before the glyph
    // itself, so a later shadow may fall over an earlier glyph.
    virtual void render(const Orn::SmartPtr<Image>& pTarget, int x, int y, const char* pszText,
        const BitmapFontBase& font);

    // Parses the glyph sheet into the sheet table and the three metrics.
    void load(const Orn::SmartPtr<Image>& pSheet);
    // The sheet's glyphs; null before load.
    ImagePtrArrayWrapper* getGlyphs() const { return m_pGlyphs.get(); }
    // The glyphs in colour c (its alpha dropped: each glyph's alpha is the
    // sheet glyph's), built on first use and kept among the recent colours.
    Orn::SmartPtr<ImagePtrArrayWrapper> getColouredGlyphs(Color c);
    // Tinted tables held now.
    int getColourTableCount() const { return m_lColourOrder.size(); }

private:
    Orn::SmartPtr<ImagePtrArrayWrapper> buildColouredGlyphs(Color c);

    Orn::Hash<Color, Orn::SmartPtr<ImagePtrArrayWrapper>> m_hColoured;
    Orn::SmartPtr<ImagePtrArrayWrapper> m_pGlyphs;
    int m_nSpacing;
    int m_nHeight;
    int m_nSpaceWidth;
    // The colours of m_hColoured, least recently used first.
    Orn::List<Color> m_lColourOrder;
};
