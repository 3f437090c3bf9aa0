// The theme's fonts and the process-wide font factory registry; cursors,
// separators and the looks of sliders and radio buttons.
#include "tessel/ui/theme/Theme.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"
#include "tessel/ui/fonts/FontSizeCache.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// Process-wide: lower-cased class name to its factory.
Orn::Hash<String, SmartPtr<FontFactory>>& fontFactories()
{
    static Orn::Hash<String, SmartPtr<FontFactory>> s_hFactories(97);
    return s_hFactories;
}

} // namespace

SmartPtr<Font> Theme::getFont(const char* pszName)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszName);
    String sName(pszName);
    String sLocal = sName + m_sLangSuffix;
    // A font stored under the name plus the language suffix wins over the plain name. Either way
    // the caller gets a clone, so it can recolour or refit its copy, as renderCaption does,
    // without changing the theme's font.
    if (m_hFonts.hasKey(sLocal))
        return m_hFonts.get(sLocal)->clone();
    if (m_hFonts.hasKey(sName))
        return m_hFonts.get(sName)->clone();
    // A theme without "System::DefaultFont" would otherwise recurse forever through the fallback
    // below, so the assertion fails instead.
    if (sName == "System::DefaultFont")
        ORN_ASSERT(false);
    // Any other unknown name is logged and then served by the default font.
    GameApp::require()->logMissingResource(("[font] " + sName).getBuffer());
    return getFont("System::DefaultFont");
}

void Theme::setFont(const char* pszName, SmartPtr<Font> pFont)
{
    ORN_TRACE();
    // Stored under the exact name given; a language variant is registered by passing the name with
    // the suffix already appended.
    m_hFonts.set(pszName, pFont);
}

bool Theme::hasFont(const char* pszName)
{
    ORN_TRACE();
    String sName(pszName);
    // Makes the same two lookups as getFont but ignores the default-font fallback, so false means
    // getFont would log this font as missing.
    return m_hFonts.hasKey(sName + m_sLangSuffix) || m_hFonts.hasKey(sName);
}

FontSizeCache& Theme::getFontSizeCache()
{
    ORN_TRACE();
    // Created on the first request and kept, so every caller shares one cache.
    if (!m_pFontSizeCache)
        m_pFontSizeCache = new FontSizeCache();
    return *m_pFontSizeCache;
}

void Theme::registerFontFactory(const char* pszClassName, SmartPtr<FontFactory> pFactory)
{
    ORN_TRACE();
    // Keys are lower-cased here and in every lookup, so class names match regardless of case.
    // Registering a name again replaces its factory.
    fontFactories().set(String(pszClassName).toLower(), pFactory);
}

void Theme::unregisterFontFactory(const char* pszClassName)
{
    ORN_TRACE();
    fontFactories().remove(String(pszClassName).toLower());
}

SmartPtr<Font> Theme::createFont(String sClassName, Orn::List<String> lArgs)
{
    ORN_TRACE();
    String sKey = sClassName.toLower();
    Orn::Hash<String, SmartPtr<FontFactory>>& hFactories = fontFactories();
    if (!hFactories.hasKey(sKey))
        ORN_THROW(Orn::FatalErrorException,
            String::format("Can't find factory for font class '%s'", sKey.getBuffer()).getBuffer());
    // Held here: the factory may be unregistered while it works.
    SmartPtr<FontFactory> pFactory = hFactories.get(sKey);
    return pFactory->create(lArgs);
}

SmartPtr<FontFactory> Theme::findFontFactory(const char* pszClassName)
{
    ORN_TRACE();
    String sKey = String(pszClassName).toLower();
    Orn::Hash<String, SmartPtr<FontFactory>>& hFactories = fontFactories();
    // Unlike createFont, an unknown class yields a null pointer rather than an exception.
    return hFactories.hasKey(sKey) ? hFactories.get(sKey) : SmartPtr<FontFactory>();
}

void Theme::setCursor(const char* pszName, SmartPtr<Image> pImage)
{
    ORN_TRACE();
    m_hCursors.remove(pszName);
    m_hCursors.set(pszName, pImage);
}

SmartPtr<Image> Theme::getCursor(const char* pszName)
{
    ORN_TRACE();
    String sName(pszName);
    if (m_hCursors.hasKey(sName))
        return m_hCursors.get(sName);
    // The empty name is the default cursor. If none is set, the null result ends the fallback
    // chain below.
    if (sName.isEmpty())
        return nullptr;
    // An unknown name is logged and falls back to the default cursor, which may itself be null.
    GameApp::require()->logMissingResource(("[cursor] " + sName).getBuffer());
    return getCursor("");
}

void Theme::setDefaultCursor(SmartPtr<Image> pImage)
{
    ORN_TRACE();
    setCursor("", pImage);
}

SmartPtr<Image> Theme::getDefaultCursor()
{
    ORN_TRACE();
    return getCursor("");
}

SmartPtr<Image> Theme::placeholder(SmartPtr<Image>& pMember, int nWidth, int nHeight)
{
    ORN_TRACE();
    // A blank image of the given size is made on first use and stored in the member, so later
    // calls return the same image even if the theme never set one.
    if (!pMember)
        pMember = GameApp::require()->createImage(nWidth, nHeight, false);
    return pMember;
}

SmartPtr<Image> Theme::getLongSeparator()
{
    ORN_TRACE();
    return placeholder(m_pLongSeparator, 10, 10);
}

SmartPtr<Image> Theme::getShortSeparator()
{
    ORN_TRACE();
    // With none set, the short separator shares the long separator's image.
    if (!m_pShortSeparator)
        m_pShortSeparator = getLongSeparator();
    return m_pShortSeparator;
}

SmartPtr<Image> Theme::getBlankImage()
{
    ORN_TRACE();
    // Unlike the placeholders, this image is created with alpha.
    if (!m_pBlankImage)
        m_pBlankImage = GameApp::require()->createImage(10, 10, true);
    return m_pBlankImage;
}

void Theme::getSliderImages(SmartPtr<Image>* ppImage1, SmartPtr<Image>* ppImage2, SmartPtr<Image>* ppThumb)
{
    ORN_TRACE();
    *ppImage1 = placeholder(m_pSliderImage1, 100, 25);
    *ppImage2 = placeholder(m_pSliderImage2, 100, 25);
    *ppThumb = placeholder(m_pSliderThumb, 25, 25);
}

bool Theme::getSliderRange(int* pnMin, int* pnMax)
{
    ORN_TRACE();
    *pnMin = m_nSliderMin;
    *pnMax = m_nSliderMax;
    // A minimum of -1 marks that no range was set; both outputs are written either way.
    return m_nSliderMin != -1;
}

void Theme::getSliderScale(float* pfX, float* pfY)
{
    ORN_TRACE();
    *pfX = m_fSliderScaleX;
    *pfY = m_fSliderScaleY;
}

void Theme::getRadioButtonImages(SmartPtr<Image>* ppImage1, SmartPtr<Image>* ppImage2)
{
    ORN_TRACE();
    *ppImage1 = placeholder(m_pRadioImage1, 25, 25);
    *ppImage2 = placeholder(m_pRadioImage2, 35, 35);
}
