// The text label: its settings, the automatic padding, wrapping, and the
// layout that renders its picture.
#include "tessel/ui/widgets/Label.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/theme/Theme.h"

using Orn::SmartPtr;
using Orn::String;

// Placed at the origin with z-order 0; every constructor ends in initLabel, which fills the
// remaining fields and asks for the first render.
Label::Label(const char* pszText) : Control(0, 0, 0, false), m_sText(pszText), m_nFixedWidth(0)
{
    ORN_TRACE();
    initLabel();
}

Label::Label(const char* pszText, int x, int y, int nZOrder)
    : Control(x, y, nZOrder, false),
      m_sText(pszText),
      m_nFixedWidth(0)
{
    ORN_TRACE();
    initLabel();
}

Label::Label(const char* pszText, const Point& p, int nZOrder)
    : Control(static_cast<int>(p.x), static_cast<int>(p.y), nZOrder, false),
      m_sText(pszText),
      m_nFixedWidth(0)
{
    ORN_TRACE();
    // The exact point, fractions included.
    setPositionF(p.x, p.y);
    initLabel();
}

Label::Label(const char* pszText, int x, int y, int nZOrder, int nWidth, bool bEnabled)
    : Control(x, y, nZOrder, bEnabled),
      m_sText(pszText),
      m_nFixedWidth(nWidth)
{
    ORN_TRACE();
    initLabel();
}

Label::Label(const char* pszText, int x, int y, int nZOrder, SmartPtr<Image> pBackground, bool bEnabled)
    : Control(x, y, nZOrder, bEnabled),
      m_sText(pszText),
      m_pBackground(pBackground),
      m_nFixedWidth(0)
{
    ORN_TRACE();
    initLabel();
}

Label::~Label() {}

void Label::initLabel()
{
    ORN_TRACE();
    setHitTestMode(SpriteHitDataRect);
    m_bOpaque = false;
    // Every label starts in the theme's default font; the font setters below replace it with
    // clones.
    m_pFont = GameApp::require()->requireTheme()->getFont("Theme::Default");
    m_nLineCount = 1;
    m_nMaxWidth = 0;
    // -1 leaves the padding automatic, so getPadding derives it from the font and background each
    // time it is asked.
    m_nPadding = -1;
    setFocusable(false);
    // This only marks the label; the picture is made later, so settings applied right after
    // construction share one render.
    requestLayout();
}

void Label::requestLayout()
{
    ORN_TRACE();
    if (!isVisible())
        setVisible(true);
    invalidateAppearance();
}

void Label::setText(const char* pszText)
{
    ORN_TRACE();
    String sText(pszText);
    // Equal text returns without marking, so setting the same text neither renders again nor shows
    // a hidden label.
    if (sText == m_sText)
        return;
    m_sText = sText;
    requestLayout();
}

String Label::getDisplayText() const
{
    ORN_TRACE();
    if (m_sMask.isEmpty())
        return m_sText;
    String sShown;
    // This counts UTF-8 characters, not bytes: "héllo" with mask "*" gives "*****", five copies
    // for six bytes.
    const int n = m_sText.getUtf8Length();
    for (int i = 0; i < n; ++i)
        sShown += m_sMask;
    return sShown;
}

void Label::setFont(SmartPtr<Font> pFont)
{
    ORN_TRACE();
    // A null font is refused here; updateAppearance and the measurements use the font without
    // checking it.
    ORN_ASSERT(pFont);
    m_pFont = pFont;
    requestLayout();
}

void Label::setFontByName(const char* pszName)
{
    ORN_TRACE();
    setFont(GameApp::require()->requireTheme()->getFont(pszName));
}

void Label::setAlignment(int nFlags)
{
    ORN_TRACE();
    // Each call clones the current font, so a colour set after an alignment keeps that alignment.
    SmartPtr<Font> pFont = m_pFont->clone();
    pFont->setAlignment(nFlags);
    setFont(pFont);
}

void Label::setTextColor(Color color)
{
    ORN_TRACE();
    SmartPtr<Font> pFont = m_pFont->clone();
    pFont->setColor(color);
    setFont(pFont);
}

void Label::setShadowColor(Color color)
{
    ORN_TRACE();
    SmartPtr<Font> pFont = m_pFont->clone();
    // Setting a shadow colour also switches the shadow on.
    pFont->setShadow(true);
    pFont->setShadowColor(color);
    setFont(pFont);
}

void Label::setBackgroundImage(SmartPtr<Image> pImage)
{
    ORN_TRACE();
    m_pBackground = pImage;
    requestLayout();
}

void Label::setBackgroundFrame(int nWidth, int nHeight, const char* pszStyle, int nHotX, int nHotY)
{
    ORN_TRACE();
    SmartPtr<Image> pFrame =
        GameApp::require()->requireTheme()->buildFrameImage(nWidth, nHeight, pszStyle)->clone(false);
    pFrame->setHotSpot(nHotX, nHotY);
    setBackgroundImage(pFrame);
}

int Label::getPadding()
{
    ORN_TRACE();
    if (m_nPadding >= 0)
        return m_nPadding;
    const int nFontHeight = m_pFont->getHeight();
    if (m_pBackground) {
        const int nBackHeight = m_pBackground->getHeight();
        // Worked example: font 18 and background 30 give (30 - 18) / 2 = 6; a background 12 high
        // gives 0.
        return nBackHeight < nFontHeight ? 0 : (nBackHeight - nFontHeight) / 2;
    }
    // Without a background, a font 18 high gives 18 / 6 = 3.
    return nFontHeight / 6;
}

void Label::setPadding(int nPadding)
{
    ORN_TRACE();
    m_nPadding = nPadding;
    requestLayout();
}

int Label::getTextWidth()
{
    ORN_TRACE();
    if (m_nFixedWidth != 0)
        return m_nFixedWidth;
    // Inside updateAppearance m_sText holds the displayed text, so a masked label is measured by
    // its mask characters.
    return m_pFont->getTextWidth(m_sText.getBuffer());
}

void Label::setLineCount(int nCount)
{
    ORN_TRACE();
    m_nLineCount = nCount;
    requestLayout();
}

void Label::setWidth(int nWidth, bool bWrap)
{
    ORN_TRACE();
    m_nFixedWidth = nWidth;
    // The width is stored before wrapping, since wrapText reads it.
    if (bWrap)
        wrapText();
    requestLayout();
}

void Label::wrapText()
{
    ORN_TRACE();
    const int nWidth = m_nFixedWidth != 0 ? m_nFixedWidth : m_nMaxWidth;
    if (nWidth == 0) {
        setLineCount(1);
        return;
    }
    // Fewer than two lines, none included, leave the count at one.
    const int nLines = m_pFont->wrapLines(m_sText.getBuffer(), nWidth).size();
    setLineCount(nLines > 1 ? nLines : 1);
}

void Label::setMaxWidth(int nWidth)
{
    ORN_TRACE();
    m_nMaxWidth = nWidth;
    requestLayout();
}

void Label::updateAppearance()
{
    ORN_TRACE();
    // Measuring and drawing see the displayed text; the text itself comes
    // back whatever happens.
    struct TextSwap {
        String& sText;
        String sSaved;
        TextSwap(String& s, const String& sShown) : sText(s), sSaved(s) { sText = sShown; }
        ~TextSwap() { sText = sSaved; }
    } swap(m_sText, getDisplayText());

    // Padding, width and measurement all run after the swap, so they see the displayed text.
    const int p = getPadding();
    int w = getTextWidth();
    const int nFontHeight = m_pFont->getHeight();
    if (m_nMaxWidth != 0 && w > m_nMaxWidth)
        w = m_nMaxWidth;
    // Worked example: 2 lines, font 16 and padding 3 give 2 * 16 + 6 = 38; a background 30 high
    // caps it at 30.
    int nBoxHeight = m_nLineCount * nFontHeight + 2 * p;
    if (m_pBackground && m_pBackground->getHeight() < nBoxHeight)
        nBoxHeight = m_pBackground->getHeight();

    Rect box = m_pFont->getTextRect(Rect(0, 0, w, nBoxHeight), m_sText.getBuffer());
    box.translate(p, p);
    // An empty text rect falls back to one font height, so an empty text still gets a picture one
    // line tall plus padding.
    const int nTextHeight = box.getHeight() != 0 ? box.getHeight() : nFontHeight;

    SmartPtr<Image> pPicture;
    if (m_pBackground)
        pPicture = m_pBackground->clone(false);
    else
        pPicture = GameApp::require()->createImage(w + 2 * p, nTextHeight + 2 * p, !m_bOpaque);
    m_pFont->drawText(pPicture, box, m_sText.getBuffer());

    // A render that waited for the frame keeps the visibility set since.
    const bool bKeepHidden = isDeferredUpdate() && !isVisible();
    // The check is taken before setImage, because a new picture shows the label.
    setImage(pPicture);
    if (bKeepHidden)
        setVisible(false);
}
