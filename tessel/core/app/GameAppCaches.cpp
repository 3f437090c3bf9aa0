// GameApp: the image, sample and music caches and their failure rules.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/resources/MissingResourceException.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/ImageFactory.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/theme/Theme.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// "[kind] name", with the failure's detail unless it merely says "not found".
String describeFailure(const char* pszKind, const char* pszName, const Orn::Exception& e)
{
    // Detail is appended only when it lacks "not found". An ordinary missing file therefore logs
    // as "[image] name", while other failures also carry the message, file and line.
    ORN_TRACE();
    String sMessage = String::format("[%s] %s", pszKind, pszName);
    String sDetail = String::format("%s [%s:%d]\n", e.getMessage(), e.getFile(), e.getLine());
    if (sDetail.find("not found") < 0)
        sMessage += " (" + sDetail + ")";
    return sMessage;
}

// Asserts both the platform and its factory, so image creation stops at the assertion instead of
// calling through a null pointer.
ImageFactory* requireImageFactory(IPlatform* pPlatform)
{
    ORN_ASSERT(pPlatform);
    ImageFactory* pFactory = pPlatform->getImageFactory();
    ORN_ASSERT(pFactory);
    return pFactory;
}

} // namespace

// Points each cache at its loader; without a platform or an audio driver, the matching cache gets
// a null loader.
void GameApp::setCacheLoaders()
{
    ORN_TRACE();
    m_rcImages.setLoader(m_pPlatform ? m_pPlatform->getImageFactory() : nullptr);
    m_rcSamples.setLoader(m_pAudioDriver ? m_pAudioDriver->getSampleLoader() : nullptr);
    m_rcMusic.setLoader(m_pAudioDriver ? m_pAudioDriver->getMusicLoader() : nullptr);
}

SmartPtr<Image> GameApp::getImage(const char* pszName)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszName);
    // Lower-casing and then applying the alias table makes "Hero.PNG" and "hero.png" share one
    // entry.
    String sKey = String(pszName).toLower();
    if (m_hImageAliases.hasKey(sKey))
        sKey = m_hImageAliases.get(sKey);
    String sMessage;
    try {
        return m_rcImages.get(sKey.getBuffer());
    } catch (const Orn::Exception& e) {
        sMessage = describeFailure("image", pszName, e);
    }
    logMissingResource(sMessage.getBuffer());
    // Level 6 and above throws; lower levels fall through to a placeholder image.
    if (m_nWarningLevel > 5)
        ORN_THROW(MissingResourceException, sMessage.getBuffer());
    // A framed box showing the name in the theme's system font (a plain
    // 100 x 25 box before there is a theme).
    SmartPtr<Image> pImage;
    if (m_pTheme) {
        SmartPtr<Font> pFont = m_pTheme->getFont("System::DefaultFont");
        // Adding 10 to the text size leaves a 5-pixel margin on every side, matching the text
        // drawn at (5, 5).
        pImage = createImage(pFont->getTextWidth(pszName) + 10, pFont->getHeight() + 10, false);
        pFont->renderText(pImage, 5, 5, pszName);
    } else {
        pImage = createImage(100, 25, false);
    }
    const Color white(255, 255, 255, 255);
    const int w = pImage->getWidth();
    const int h = pImage->getHeight();
    // Top and bottom rows first, then left and right columns, form a one-pixel white frame.
    for (int x = 0; x < w; ++x) {
        pImage->setColorAt(x, 0, white);
        pImage->setColorAt(x, h - 1, white);
    }
    for (int y = 0; y < h; ++y) {
        pImage->setColorAt(0, y, white);
        pImage->setColorAt(w - 1, y, white);
    }
    // Under the key the next request looks up, so a missing picture is
    // reported once, not on every request.
    m_rcImages.add(sKey.getBuffer(), pImage, false);
    return pImage;
}

// Unlike getImage, the factory loads the image directly with the trim flag, and a load failure is
// not caught here.
SmartPtr<Image> GameApp::getImageWithTrim(const char* pszName, bool bTrim)
{
    ORN_TRACE();
    // The same key as getImage: lower-cased, then through the alias table.
    String sKey = String(pszName).toLower();
    if (m_hImageAliases.hasKey(sKey))
        sKey = m_hImageAliases.get(sKey);
    if (m_rcImages.has(sKey.getBuffer()))
        return m_rcImages.get(sKey.getBuffer());
    SmartPtr<Image> pImage = requireImageFactory(m_pPlatform)->loadImage(sKey.getBuffer(), bTrim);
    addImage(sKey.getBuffer(), pImage, false);
    return pImage;
}

// Returns true when the image is cached or the factory reports that it exists; nothing is loaded.
bool GameApp::hasImage(const char* pszName)
{
    ORN_TRACE();
    String sKey = String(pszName).toLower();
    if (m_hImageAliases.hasKey(sKey))
        sKey = m_hImageAliases.get(sKey);
    if (isImageCached(sKey.getBuffer()))
        return true;
    return requireImageFactory(m_pPlatform)->exists(sKey.getBuffer());
}

// Lower-cases the name but applies no alias, so callers pass a key in the form it is stored.
bool GameApp::isImageCached(const char* pszName)
{
    ORN_TRACE();
    return m_rcImages.has(String(pszName).toLower().getBuffer());
}

void GameApp::addImage(const char* pszName, SmartPtr<Image> pImage, bool bKeep)
{
    ORN_TRACE();
    m_rcImages.add(String(pszName).toLower().getBuffer(), pImage, bKeep);
}

SmartPtr<Image> GameApp::createImage(int nWidth, int nHeight, bool bAlpha)
{
    ORN_TRACE();
    return requireImageFactory(m_pPlatform)->createImage(nWidth, nHeight, bAlpha ? 1 : 0);
}

SmartPtr<Image> GameApp::createImageFromPixels(void* pPixels, int nWidth, int nHeight, int nDepth, int nPitch,
    int nRedMask, int nGreenMask, int nBlueMask, int nAlphaMask)
{
    ORN_TRACE();
    return requireImageFactory(m_pPlatform)
        ->createFromPixels(pPixels, nWidth, nHeight, nDepth, nPitch, nRedMask, nGreenMask, nBlueMask, nAlphaMask);
}

// Returns the previous state, so a caller can disable the cache for a while and then restore it.
bool GameApp::setImageCacheEnabled(bool bEnable)
{
    ORN_TRACE();
    bool bWasOn = !m_rcImages.isDisabled();
    m_rcImages.setDisabled(!bEnable);
    return bWasOn;
}

bool GameApp::unloadImage(const char* pszName)
{
    ORN_TRACE();
    return m_rcImages.unloadIfUnused(String(pszName).toLower().getBuffer());
}

void GameApp::unloadUnusedImages()
{
    ORN_TRACE();
    m_rcImages.unloadUnused();
}

List<String> GameApp::getCachedImageNames()
{
    ORN_TRACE();
    return m_rcImages.getNames();
}

// lKeep must list the kept names in the order getCachedImageNames returns them, because a keep
// entry is consumed only when it matches the current name. With names [a, b, c], keep [b] unloads
// a and c. Keep [c, b] unloads a and b: the first keep entry, c, does not match b, so b is
// unloaded before c is reached.
void GameApp::unloadImagesExcept(const List<String>& lKeep)
{
    ORN_TRACE();
    List<String> lNames = getCachedImageNames();
    const int nCount = lNames.size();
    const int nKeep = lKeep.size();
    // Both lists are walked by node: indexed access would make this quadratic.
    auto* pName = lNames.getHead();
    auto* pKeep = lKeep.getHead();
    for (int i = 0; i < nCount; ++i, pName = pName->m_pNext) {
        if (nKeep > 0 && pKeep && pName->m_value == pKeep->m_value) {
            pKeep = pKeep->m_pNext;
            continue;
        }
        // unloadImage unloads only images nothing else uses, so an in-use image not in lKeep stays
        // loaded.
        unloadImage(pName->m_value.getBuffer());
    }
}

// Handles failure as getImage does but makes no placeholder: below level 6, a missing sample
// returns an empty pointer that callers must check.
SmartPtr<Sample> GameApp::getSample(const char* pszName)
{
    ORN_TRACE();
    String sMessage;
    try {
        return m_rcSamples.get(pszName);
    } catch (const Orn::Exception& e) {
        sMessage = describeFailure("sample", pszName, e);
    }
    logMissingResource(sMessage.getBuffer());
    if (m_nWarningLevel > 5)
        ORN_THROW(MissingResourceException, sMessage.getBuffer());
    return SmartPtr<Sample>();
}

// Returns true when the sample is cached or the driver's loader reports it exists; without a
// driver, only cached samples count.
bool GameApp::hasSample(const char* pszName)
{
    ORN_TRACE();
    if (m_rcSamples.has(pszName))
        return true;
    IResourceLoader<Sample>* pLoader = m_pAudioDriver ? m_pAudioDriver->getSampleLoader() : nullptr;
    return pLoader && pLoader->exists(pszName);
}

bool GameApp::unloadSample(const char* pszName)
{
    ORN_TRACE();
    return m_rcSamples.unloadIfUnused(pszName);
}

void GameApp::unloadUnusedSamples()
{
    ORN_TRACE();
    m_rcSamples.unloadUnused();
}

// Load failures are not caught here and reach the caller.
SmartPtr<Music> GameApp::getMusic(const char* pszName)
{
    ORN_TRACE();
    return m_rcMusic.get(pszName);
}

bool GameApp::hasMusic(const char* pszName)
{
    ORN_TRACE();
    if (m_rcMusic.has(pszName))
        return true;
    IResourceLoader<Music>* pLoader = m_pAudioDriver ? m_pAudioDriver->getMusicLoader() : nullptr;
    return pLoader && pLoader->exists(pszName);
}

void GameApp::unloadUnusedMusic()
{
    ORN_TRACE();
    m_rcMusic.unloadUnused();
}

// Animations are dropped before images, so images that only those animations held can already be
// unused when unloadUnusedImages runs.
void GameApp::unloadUnusedResources()
{
    ORN_TRACE();
    unloadUnusedAnimations();
    unloadUnusedSamples();
    unloadUnusedMusic();
    unloadUnusedImages();
}

void GameApp::logCacheStats()
{
    ORN_TRACE();
    logPrintf("========== Image cache stats ==========\n");
    int nTotal = 0;
    for (const String& sName : getCachedImageNames()) {
        SmartPtr<Image> pImage = getImage(sName.getBuffer());
        int w = 0;
        int h = 0;
        pImage->getPhysicalSize(&w, &h);
        const int nBpp = pImage->getFormat().m_nBitsPerPixel;
        // For example, a 100×25 image at 32 bits is 100 × 4 × 25 = 10000 bytes, logged as 9 KB
        // after integer division.
        const int nBytes = w * (nBpp / 8) * h;
        logPrintf("%5d KB %30s  %3dx%3d  %2d BPP [%d refs]\n", nBytes / 1024, sName.getBuffer(), w, h, (nBpp / 8) * 8,
            pImage->getRefCount() - 2);
        nTotal += nBytes;
    }
    logPrintf("Total size = %d KB\n", nTotal / 1024);
    logPrintf("\n\n");
    logAnimationCacheStats();
}
