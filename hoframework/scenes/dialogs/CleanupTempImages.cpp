// The picture-cache snapshot a dialog's build releases against.
#include "hoframework/scenes/dialogs/CleanupTempImages.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"

CleanupTempImages::CleanupTempImages() : m_hCachedBefore(97)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    for (const Orn::String& sName : pApp->getCachedImageNames())
        m_hCachedBefore.set(sName, true);
}

CleanupTempImages::~CleanupTempImages()
{
    ORN_TRACE();
    // Compared by name rather than walked in the cache's order, which a
    // growing cache may change.
    GameApp* pApp = GameApp::get();
    if (!pApp)
        return;
    for (const Orn::String& sName : pApp->getCachedImageNames()) {
        if (!m_hCachedBefore.hasKey(sName))
            pApp->unloadImage(sName.getBuffer());
    }
}
