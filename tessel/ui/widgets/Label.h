// The control that shows a text: it draws the text in a theme font, with
// padding, optionally on a background picture or frame, into its own image.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/widgets/Control.h"
#include "tessel/ui/fonts/Font.h"

// A label renders its picture once per change of what it shows: the setters
// only mark it, and the picture is made before the next frame is drawn or
// when the label is first measured (any size, bounds or hit query), so that
// setting text, font and width in a row costs one render. getImage is the
// last picture made; refreshAppearance brings it up to date.
//
// Without a background the picture is the text's size plus the padding on
// every side (transparent unless opaque); with one it is exactly the
// background's size, the text starting at the padding. Created disabled
// and not focusable; the hit test is the picture's stored pixels.
class Label : public Control {
public:
    explicit Label(const char* pszText);
    Label(const char* pszText, int x, int y, int nZOrder);
    Label(const char* pszText, const Point& p, int nZOrder);
    // With a fixed text width.
    Label(const char* pszText, int x, int y, int nZOrder, int nWidth, bool bEnabled);
    Label(const char* pszText, int x, int y, int nZOrder, Orn::SmartPtr<Image> pBackground, bool bEnabled);
    ~Label() override;

    // A change only when the text differs byte by byte (null is empty).
    virtual void setText(const char* pszText);
    // The padding set, or, while automatic (-1): with a background, the
    // room that centres one line on it vertically (0 when it is lower than
    // the font); else a sixth of the font's height.
    virtual int getPadding();
    // -1 makes it automatic again.
    virtual void setPadding(int nPadding);
    // The fixed width, or the font's measure of the (displayed) text.
    virtual int getTextWidth();
    // Lays the text out and renders the picture now.
    void updateAppearance() override;

    Orn::String getText() const { return m_sText; }
    // The text as drawn: the mask once per UTF-8 character when one is set.
    Orn::String getDisplayText() const;

    // The font is shared, not copied: the setters below change a copy of it
    // and install that, so other holders of the font see no change.
    void setFont(Orn::SmartPtr<Font> pFont);
    // The theme's font of that name (Theme::getFont's fallbacks).
    void setFontByName(const char* pszName);
    Orn::SmartPtr<Font> getFont() const { return m_pFont; }
    void setAlignment(int nFlags);
    void setTextColor(Color color);
    void setShadowColor(Color color);

    void setBackgroundImage(Orn::SmartPtr<Image> pImage);
    Orn::SmartPtr<Image> getBackgroundImage() const { return m_pBackground; }
    // A frame of the theme's style as the background, its hot spot at
    // (hotX, hotY). The frame image is shared through the image cache, so
    // the label keeps a copy with its own hot spot.
    void setBackgroundFrame(int nWidth, int nHeight, const char* pszStyle, int nHotX, int nHotY);

    // The label is this many lines high.
    void setLineCount(int nCount);
    int getLineCount() const { return m_nLineCount; }
    // Fixes the text width; with bWrap the line count follows the wrapped
    // text first.
    void setWidth(int nWidth, bool bWrap);
    // The fixed text width; 0 for none.
    int getFixedWidth() const { return m_nFixedWidth; }
    // The line count becomes the number of lines of the text wrapped at the
    // fixed width (or the maximum width), at least 1; 1 without either.
    void wrapText();
    // The maximum width (m_nMaxWidth), with a new render.
    void setMaxWidth(int nWidth);
    // Without alpha channel from the next render on.
    void setOpaque(bool bOpaque) { m_bOpaque = bOpaque; }
    // From the next render on.
    void setMask(const Orn::String& sMask) { m_sMask = sMask; }

    // Caps the text and wrapping width (0: none). Written directly by
    // callers; takes effect with the next render.
    int m_nMaxWidth;

private:
    void initLabel();
    // Marks a change of what the label shows. A change shows a hidden
    // label, as every new picture does.
    void requestLayout();

    Orn::String m_sText;
    Orn::SmartPtr<Font> m_pFont;
    Orn::SmartPtr<Image> m_pBackground;
    int m_nFixedWidth;
    int m_nLineCount;
    int m_nPadding;
    bool m_bOpaque;
    Orn::String m_sMask;
};
