// The theme object: its built-in entries, style look-ups and frame parts.
#include "tessel/ui/theme/Theme.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontSizeCache.h"
#include "tessel/ui/fonts/SimpleFont.h"
#include "tessel/ui/theme/ThemeStyles.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// Process-wide: frame part names (lower case) to their index.
Orn::Hash<String, int>& framePartNames()
{
    // A function-local static, built on the first call and shared by every theme for the life of
    // the process.
    static Orn::Hash<String, int> s_hNames(97);
    return s_hNames;
}

// Filling it again would change nothing, so only the first call does.
void fillFramePartNames()
{
    // "bottom" and "down" both map to 1, so 18 names cover the 17 indexes 0 to 16; indexes 0 to 3
    // are the sides that computeFrameBorders reads.
    static const struct {
        const char* pszName;
        int nIndex;
    } s_aParts[] = {
        { "top", 0 },
        { "bottom", 1 },
        { "down", 1 },
        { "left", 2 },
        { "right", 3 },
        { "ul", 4 },
        { "ur", 5 },
        { "ll", 6 },
        { "lr", 7 },
        { "lt", 8 },
        { "lb", 9 },
        { "rt", 10 },
        { "rb", 11 },
        { "tl", 12 },
        { "tr", 13 },
        { "bl", 14 },
        { "br", 15 },
        { "back", 16 },
    };
    Orn::Hash<String, int>& hNames = framePartNames();
    // Emptiness marks that the table has not been filled, since a filled table is never emptied.
    if (!hNames.isEmpty())
        return;
    for (const auto& part : s_aParts)
        hNames.set(part.pszName, part.nIndex);
}

} // namespace

Theme::Theme()
    : m_hBtnStyle(97),
      m_hFrmStyle(97),
      m_hFonts(97),
      m_hCursors(97),
      m_bCacheFrames(true),
      m_nSliderMin(-1),
      m_nSliderMax(-1),
      m_fSliderScaleX(1.0f),
      m_fSliderScaleY(1.0f),
      m_nSliderStyle(0)
{
    ORN_TRACE();
    fillFramePartNames();
    // An empty language gives no suffix; "de", for example, gives "_de". The suffix is set before
    // addBuiltins runs.
    String sLanguage = GameApp::require()->getCurrentLanguage();
    if (!sLanguage.isEmpty())
        m_sLangSuffix = "_" + sLanguage;
    addBuiltins();
}

Theme::~Theme()
{
    ORN_TRACE();
    // Styles are held as raw pointers that the theme owns, so each is deleted here. Fonts and
    // cursors are smart pointers and are released with their tables.
    m_hBtnStyle.forEach([](const String&, ButtonStyle* pStyle) { delete pStyle; });
    m_hBtnStyle.clear();
    m_hFrmStyle.forEach([](const String&, FrameStyle* pStyle) { delete pStyle; });
    m_hFrmStyle.clear();
}

void Theme::addBuiltins()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::require();
    SmartPtr<SimpleFont> pFont(new SimpleFont());
    pFont->loadGlyphs(pApp->getImage("Tessel::SystemFont"));
    // "System::DefaultFont" is built from the image "Tessel::SystemFont".
    setFont("System::DefaultFont", pFont);

    const Color grey(128, 128, 128, 255);
    SmartPtr<Image> pCorner = pApp->createImage(5, 5, false);
    SmartPtr<Image> pHorizontal = pApp->createImage(100, 5, false);
    SmartPtr<Image> pVertical = pApp->createImage(5, 100, false);
    // The background is left unfilled; only the corners and sides are painted grey.
    SmartPtr<Image> pBack = pApp->createImage(100, 100, false);
    pCorner->fill(grey);
    pHorizontal->fill(grey);
    pVertical->fill(grey);
    FrameStyle* pStyle = new FrameStyle();
    // The key is lower-cased, as the style look-ups lower-case the names they are given. The
    // pointer is stored before the parts are set, so the calls below change the stored style.
    storeFrameStyle(String("System::DefaultFrame").toLower(), pStyle);
    setFramePart(pStyle, "back", pBack, false);
    setFramePart(pStyle, "top", pHorizontal, false);
    setFramePart(pStyle, "bottom", pHorizontal, false);
    setFramePart(pStyle, "right", pVertical, false);
    setFramePart(pStyle, "left", pVertical, false);
    // One 5 x 5 image serves all four corners, and one strip each serves both horizontal sides and
    // both vertical sides.
    setFramePart(pStyle, "ul", pCorner, false);
    setFramePart(pStyle, "ur", pCorner, false);
    setFramePart(pStyle, "ll", pCorner, false);
    setFramePart(pStyle, "lr", pCorner, false);
    // Gives the default frame a border of 5 on every side, from the 5-pixel strips.
    computeFrameBorders();
}

void Theme::storeButtonStyle(const String& sKey, ButtonStyle* pStyle)
{
    ORN_TRACE();
    // The style being replaced is deleted. Keys are stored as passed, so callers must pass them
    // already lower-cased, or the lower-casing look-ups will not find them.
    if (m_hBtnStyle.hasKey(sKey))
        delete m_hBtnStyle.get(sKey);
    m_hBtnStyle.set(sKey, pStyle);
}

void Theme::storeFrameStyle(const String& sKey, FrameStyle* pStyle)
{
    ORN_TRACE();
    if (m_hFrmStyle.hasKey(sKey))
        delete m_hFrmStyle.get(sKey);
    m_hFrmStyle.set(sKey, pStyle);
}

bool Theme::hasButtonStyle(const char* pszName)
{
    ORN_TRACE();
    return m_hBtnStyle.hasKey(String(pszName).toLower());
}

bool Theme::hasFrameStyle(const char* pszName)
{
    ORN_TRACE();
    return m_hFrmStyle.hasKey(String(pszName).toLower());
}

ButtonStyle* Theme::getButtonStyle(const char* pszName)
{
    ORN_TRACE();
    // A null name becomes the empty key, which is the unnamed default style.
    String sKey = pszName ? String(pszName).toLower() : String();
    return m_hBtnStyle.get(sKey);
}

FrameStyle* Theme::getFrameStyle(const char* pszName)
{
    ORN_TRACE();
    String sKey = pszName ? String(pszName).toLower() : String();
    // The note is set before the assertion, so a failure names the style that was looked up.
    Orn::CallTrace::setNote(sKey.getBuffer());
    ORN_ASSERT(m_hFrmStyle.hasKey(sKey));
    return m_hFrmStyle.get(sKey);
}

int Theme::getFramePartIndex(const char* pszPartName)
{
    ORN_TRACE();
    // Filled here as well, because this static can be called before any Theme is constructed.
    fillFramePartNames();
    return framePartNames().get(String(pszPartName).toLower());
}

void Theme::setFramePart(FrameStyle* pStyle, const char* pszPartName, SmartPtr<Image> pImage, bool bFixed)
{
    ORN_TRACE();
    ORN_ASSERT(pStyle);
    ORN_ASSERT(pImage);
    const int nIndex = getFramePartIndex(pszPartName);
    // The current image is replaced while the variants build up: setting "top" twice leaves two
    // variants.
    pStyle->lFramePart[nIndex] = pImage;
    pStyle->lFrameVariants[nIndex].append(pImage);
    // These flags are only ever raised; a later part without alpha, or a non-fixed setting, never
    // clears them.
    if (pImage->hasAlpha())
        pStyle->bHasAlpha = true;
    if (String(pszPartName).toLower() != "back")
        pStyle->bHasBorderParts = true;
    if (bFixed)
        pStyle->bFrameFixed[nIndex] = true;
}

void Theme::computeFrameBorders()
{
    ORN_TRACE();
    m_hFrmStyle.forEach([](const String&, FrameStyle* pStyle) {
        // Styles with a border of their own keep it.
        if (pStyle->bCustomBorder)
            return;
        Image* pTop = pStyle->lFramePart[0].get();
        Image* pBottom = pStyle->lFramePart[1].get();
        Image* pLeft = pStyle->lFramePart[2].get();
        Image* pRight = pStyle->lFramePart[3].get();
        // A missing side counts as 0. The left width, top height, right width and bottom height
        // are passed in that order.
        pStyle->rBorder.set(pLeft ? pLeft->getWidth() : 0, pTop ? pTop->getHeight() : 0,
            pRight ? pRight->getWidth() : 0, pBottom ? pBottom->getHeight() : 0, false);
    });
}
