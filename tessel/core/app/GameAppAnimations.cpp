// GameApp's animation cache: loading by name and parameters, incremental
// loads, and dropping animations nothing else holds.
#include "tessel/core/app/GameApp.h"

#include "orn2/CallTrace.h"
#include "tessel/core/system/Log.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

String animationKey(const char* pszName, const char* pszKey, const List<String>& lParams)
{
    ORN_TRACE();
    if (pszKey)
        return String(pszKey);
    String sKey(pszName);
    for (const String& sParam : lParams) {
        sKey += "-";
        sKey += sParam;
    }
    return sKey;
}

} // namespace

SmartPtr<Animation> GameApp::getAnimation(const char* pszName)
{
    ORN_TRACE();
    return getAnimationWithParams(pszName, pszName, List<String>());
}

// Looks in three places in order: the finished cache, the loader that updateAnimationLoading is
// advancing, and finally a fresh synchronous load. Each path that builds the animation stores it
// under the key before returning it.
SmartPtr<Animation> GameApp::getAnimationWithParams(const char* pszName, const char* pszKey,
    const List<String>& lParams)
{
    ORN_TRACE();
    Orn::CallTrace::setNote(pszName);
    // An explicit key wins outright; otherwise the name is followed by each parameter after a
    // dash. So "walk" with parameters "red" and "2" gives "walk-red-2", and with no parameters
    // just "walk".
    String sKey = animationKey(pszName, pszKey, lParams);
    if (m_hAnimations.hasKey(sKey))
        return m_hAnimations.get(sKey);
    if (m_pAnimationLoader && m_sAnimationLoaderKey == sKey) {
        // The incremental load of this very key: finish it now.
        SmartPtr<AnimationLoader> pLoader = m_pAnimationLoader;
        // Cleared before parsing so that updateAnimationLoading neither advances nor stores this
        // loader a second time.
        m_pAnimationLoader = nullptr;
        while (!pLoader->isFinished())
            pLoader->parseLine();
        SmartPtr<Animation> pAnimation = pLoader->getAnimation();
        pAnimation->setName(sKey.getBuffer());
        m_hAnimations.set(sKey, pAnimation);
        return pAnimation;
    }
    // A queued incremental load for this key would repeat the synchronous load below, so it is
    // discarded first.
    if (m_hAnimationLoaders.hasKey(sKey))
        m_hAnimationLoaders.remove(sKey);
    SmartPtr<AnimationLoader> pLoader(new AnimationLoader());
    pLoader->setParams(lParams);
    SmartPtr<Animation> pAnimation = pLoader->load(pszName);
    // The name is set to the key, which unloadUnusedAnimations later passes back to
    // removeCachedAnimation.
    pAnimation->setName(sKey.getBuffer());
    m_hAnimations.set(sKey, pAnimation);
    return m_hAnimations.get(sKey);
}

bool GameApp::isAnimationCached(const char* pszKey) { return m_hAnimations.hasKey(String(pszKey)); }

void GameApp::removeCachedAnimation(const char* pszKey)
{
    ORN_TRACE();
    m_hAnimations.remove(String(pszKey));
}

List<String> GameApp::listAnimationNames()
{
    ORN_TRACE();
    return m_hAnimations.getKeys();
}

// Entries are removed through the animation's name, so an entry drops only when that name equals
// its cache key.
void GameApp::unloadUnusedAnimations()
{
    ORN_TRACE();
    // Unused: held only by the table, this list and the inspection copy.
    List<SmartPtr<Animation>> lAnimations = m_hAnimations.getValues();
    int i = 0;
    while (i < lAnimations.size()) {
        SmartPtr<Animation> pAnimation = lAnimations[i];
        // Three references are the table entry, this list's element and pAnimation; any more means
        // something outside the cache still holds it.
        if (pAnimation->getRefCount() > 3) {
            ++i;
            continue;
        }
        removeCachedAnimation(pAnimation->getName().getBuffer());
        // i is not advanced after a removal, because the next element has shifted into slot i.
        lAnimations.removeAt(i);
    }
}

void GameApp::queueAnimationLoad(const char* pszName, const char* pszKey, const List<String>& lParams)
{
    ORN_TRACE();
    String sKey = animationKey(pszName, pszKey, lParams);
    // A key that is already cached or already queued is ignored, so repeated queuing adds no work.
    if (isAnimationCached(sKey.getBuffer()) || m_hAnimationLoaders.hasKey(sKey))
        return;
    SmartPtr<AnimationLoader> pLoader(new AnimationLoader());
    pLoader->setParams(lParams);
    // Reads the script at once: a missing one fails here, not later.
    pLoader->start(pszName);
    m_hAnimationLoaders.set(sKey, pLoader);
    // Tells updateAnimationLoading there is work; that method clears the flag itself once the
    // queue is empty.
    m_bAnimationsPending = true;
}

void GameApp::preloadAnimation(const char* pszName)
{
    ORN_TRACE();
    queueAnimationLoad(pszName, pszName, List<String>());
}

// Advances at most one script line per call and takes queued loaders one at a time, so loading is
// spread over many calls.
void GameApp::updateAnimationLoading()
{
    ORN_TRACE();
    if (!m_bAnimationsPending)
        return;
    if (!m_pAnimationLoader) {
        List<String> lKeys = m_hAnimationLoaders.getKeys();
        if (lKeys.isEmpty()) {
            m_bAnimationsPending = false;
            return;
        }
        // The next load is whichever key the table lists first.
        m_sAnimationLoaderKey = lKeys[0];
        m_pAnimationLoader = m_hAnimationLoaders.remove(m_sAnimationLoaderKey);
    }
    m_pAnimationLoader->parseLine();
    if (m_pAnimationLoader->isFinished()) {
        // Keeps the name the loader gave it (the script's resource name).
        m_hAnimations.set(m_sAnimationLoaderKey, m_pAnimationLoader->getAnimation());
        m_pAnimationLoader = nullptr;
    }
}

// Each image counts width × bytes per pixel × height. For example, a 64×64 image at 32 bits is
// 16384 bytes. An image shared by several animations counts in each animation's line but only once
// in the unique total.
void GameApp::logAnimationCacheStats()
{
    ORN_TRACE();
    logPrintf("========== Animation cache stats ==========\n");
    int nTotal = 0;
    int nUnique = 0;
    List<Image*> lSeen;
    for (const String& sKey : listAnimationNames()) {
        SmartPtr<Animation> pAnimation = getAnimation(sKey.getBuffer());
        int nSize = 0;
        for (const SmartPtr<Image>& pImage : pAnimation->getImages()) {
            int w = 0;
            int h = 0;
            pImage->getPhysicalSize(&w, &h);
            const int nBytes = w * (pImage->getFormat().m_nBitsPerPixel / 8) * h;
            nSize += nBytes;
            if (!lSeen.contains(pImage.get())) {
                lSeen.append(pImage.get());
                nUnique += nBytes;
            }
        }
        logPrintf("%5d KB %30s\n", nSize / 1024, sKey.getBuffer());
        nTotal += nSize;
        removeCachedAnimation(sKey.getBuffer());
    }
    logPrintf("Total size = %d KB (%d KB unique)\n", nTotal / 1024, nUnique / 1024);
    logPrintf("\n\n");
}
