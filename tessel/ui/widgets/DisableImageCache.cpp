// The image-cache switch scope.
#include "tessel/ui/widgets/DisableImageCache.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"

DisableImageCache::DisableImageCache()
{
    ORN_TRACE();
    // The previous state is kept for the destructor to restore.
    m_bWasEnabled = GameApp::get()->setImageCacheEnabled(false);
}

DisableImageCache::~DisableImageCache()
{
    ORN_TRACE();
    // Restored only while an application still exists.
    if (GameApp* pApp = GameApp::get())
        pApp->setImageCacheEnabled(m_bWasEnabled);
}
