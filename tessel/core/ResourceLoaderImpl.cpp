// The existence test shared by every driver loader.
#include "tessel/core/ResourceLoaderImpl.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/GameApp.h"

bool resourcePathExists(const char* pszName, const char* const* ppszExtensions)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    return !pApp->getResourcePath(pszName, ppszExtensions).isEmpty();
}
