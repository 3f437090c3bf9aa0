// The base of every font: the settings all kinds share (colour, shadow,
// alignment, line spacing, trimming), the factory and arguments it was made
// from, and the multi-line work built on the kinds' primitives: line
// breaking, drawing a block of text into a box, justified lines, measuring.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/ui/fonts/FontFactory.h"

// Made by a FontFactory, held through Orn::SmartPtr. A new font draws white
// text with a black shadow one pixel down and right, left-aligned, with
// trimmed lines and no extra line spacing. Callers that want other settings
// without touching a shared font clone it first. Main thread only.
class Font : public Orn::RefCountedObject {
public:
    // Alignment flags (one bit set across the engine). Justification is the
    // three horizontal bits together; otherwise centre wins over right.
    enum {
        ALIGN_LEFT = 1,
        ALIGN_RIGHT = 2,
        ALIGN_HCENTER = 4,
        ALIGN_JUSTIFY = 7,
        ALIGN_TOP = 8,
        ALIGN_BOTTOM = 0x10,
        ALIGN_VCENTER = 0x20,
        ALIGN_CENTER = ALIGN_HCENTER | ALIGN_VCENTER
    };

    Font();
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A new font of the same kind sharing the glyph data, with the same
    // settings and origin.
    virtual Orn::SmartPtr<Font> clone() = 0;
    // drawText on a copy of the box: the caller's rectangle stays.
    virtual void drawTextInRect(Orn::SmartPtr<Image> pTarget, const Rect& box, const char* pszText);
    // Wraps the text to the box's width and draws the lines from the box's
    // top (or centred vertically with ALIGN_VCENTER), each aligned by the
    // flags. On return the box holds the bounds of what was drawn: from the
    // box's left and top to the rightmost pixel (shadow included) and the
    // last line's bottom plus one line spacing.
    virtual void drawText(Orn::SmartPtr<Image> pTarget, Rect& box, const char* pszText);
    // One line, its top-left corner at (x, y).
    virtual void renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText) = 0;
    virtual bool hasGlyph(char c) = 0;
    // The width of the widest line; 0 for an empty text. Appending text
    // never makes it narrower (wrapLines relies on that).
    virtual int getTextWidth(const char* pszText) = 0;
    // Line height.
    virtual int getHeight() = 0;
    // Nominal size.
    virtual int getSize() = 0;
    // The resource the font was made from.
    virtual Orn::String getName() = 0;

    virtual void setTrimLines(bool bTrim);
    virtual bool getTrimLines() const;
    virtual void setColor(Color color);
    virtual Color getColor() const;
    virtual void setShadow(bool bShadow);
    virtual bool hasShadow() const;
    virtual void setShadowColor(Color color);
    virtual Color getShadowColor() const;
    virtual void setShadowOffset(int nOffset);
    virtual int getShadowOffset() const;
    virtual void setAlignment(int nFlags);
    virtual int getAlignment() const;
    // Extra pixels between lines (negative: lines overlap).
    virtual int getLineSpacing() const;
    virtual void setLineSpacing(int nSpacing);
    // The spacing this font can take: lines may overlap by a whole line at
    // most, so a spacing below minus the line height becomes that; more
    // would draw each line above the one before it. Whoever hands a font
    // the spacing of another size limits it through this (the theme's
    // "copysettings", font fitting).
    int limitLineSpacing(int nSpacing);
    // The trim flag, colours, shadow, alignment and line spacing of the
    // other font; not its origin, size or glyphs.
    virtual void copySettings(const Font& other);
    // The factory and arguments a caller can rebuild the font from (at
    // another size, through the factory's parameters). Glyph-sheet fonts
    // keep an empty origin.
    virtual void setOrigin(Orn::SmartPtr<FontFactory> pFactory, const Orn::List<Orn::String>& lArgs);
    virtual Orn::List<Orn::String> getOriginArgs() const;
    // Null when none was recorded.
    virtual Orn::SmartPtr<FontFactory> getOriginFactory() const;
    // The words of the text (split at spaces) spread over the width: the
    // space left over is shared out evenly between them, truncated; one word
    // is drawn as it stands.
    virtual void drawJustified(Orn::SmartPtr<Image> pTarget, int x, int y, int nWidth, const char* pszText);

    // Lines of at most nWidth pixels, broken at spaces and line feeds: each
    // line takes the runs of spaces and of other characters that fit, as a
    // greedy walk would. Lines keep their spaces and their closing line
    // feed; a word wider than the width is never cut but overflows on a
    // line of its own. Null or empty text gives no line.
    Orn::List<Orn::String> wrapLines(const char* pszText, int nWidth);
    // The box with its bottom cut to the wrapped text's height (one line
    // spacing fewer than drawText reports).
    Rect getTextRect(Rect box, const char* pszText);

protected:
    // How far a line starting at token nFirst reaches: the end (a token
    // index, past nFirst, at most nCap) of the longest run of tokens whose
    // joined text getTextWidth finds at most nWidth wide, the first token
    // always taken. Token i is the text from anEnds[i - 1] (0 for the first)
    // to anEnds[i]; only the last token before nCap may be a line feed.
    // This one searches with getTextWidth, first probing nGuess tokens (the
    // count of the line before); a kind that can measure a line piece by
    // piece walks it once instead, with the same result.
    virtual int fitTokens(const char* pszText, const int* anEnds, int nFirst, int nCap, int nWidth, int nGuess);

private:
    bool m_bTrimLines;
    Color m_color;
    bool m_bShadow;
    Color m_shadowColor;
    int m_nShadowOffset;
    int m_nAlignment;
    int m_nLineSpacing;
    Orn::List<Orn::String> m_lOriginArgs;
    Orn::SmartPtr<FontFactory> m_pOriginFactory;
};
