// The common base of the glyph-sheet fonts: their metrics, measuring byte
// by byte, and drawing one glyph from a glyph table.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/ui/fonts/Font.h"

class ImagePtrArrayWrapper;

// Text is drawn byte by byte (a two-byte UTF-8 character is two glyphs).
// The three metrics are 0 until glyphs are loaded.
class BitmapFontBase : public Font {
public:
    BitmapFontBase();
    ~BitmapFontBase() override;

    // The table entry of the byte value is set.
    bool hasGlyph(char c) override;
    // Glyph widths plus the spacing after each glyph; a byte without glyph
    // adds the space width, except a line break, which starts a new line.
    // The widest line wins.
    int getTextWidth(const char* pszText) override;
    int getHeight() override;
    // The height as well.
    int getSize() override;

    // Reads a glyph sheet into the font; its name becomes the sheet's name.
    virtual void loadGlyphs(Orn::SmartPtr<Image> pSheet) = 0;
    // Pixels added after every glyph.
    virtual int getSpacing() const;
    virtual void setSpacing(int nSpacing);
    virtual void setSpaceWidth(int nWidth);
    // The advance of a byte without glyph.
    virtual int getSpaceWidth() const;
    // The settings (Font::copySettings), the space width, spacing and height.
    virtual void copyFrom(const BitmapFontBase& other);
    // The font's own glyph table; null before loading.
    virtual ImagePtrArrayWrapper* getGlyphs() = 0;

    // Draws the glyph of byte nByte from the table with its top-left corner
    // at (x, y); returns the advance (glyph width plus the font's spacing,
    // or the font's space width when the table has no glyph).
    static int drawGlyph(const Orn::SmartPtr<Image>& pTarget, int nByte, int x, int y, const BitmapFontBase& font,
        const ImagePtrArrayWrapper& table);

protected:
    // For the kinds' loading, which sets all three at once.
    void setMetrics(int nSpacing, int nSpaceWidth, int nHeight);

private:
    int m_nSpacing;
    int m_nHeight;
    int m_nSpaceWidth;
};
