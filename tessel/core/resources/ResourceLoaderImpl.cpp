// The existence test shared by every driver loader.
#include "tessel/core/resources/ResourceLoaderImpl.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"

bool resourcePathExists(const char* pszName, const char* const* ppszExtensions)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    return !pApp->getResourcePath(pszName, ppszExtensions).isEmpty();
}
