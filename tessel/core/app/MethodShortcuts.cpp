// The screens' shortcuts to the application's services.
#include "tessel/core/app/MethodShortcuts.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/Sample.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/theme/Theme.h"

using Orn::SmartPtr;

// Unlike the other shortcuts, this one uses get rather than require.
GameApp* MethodShortcuts::getApp() { return GameApp::get(); }

SmartPtr<Image> MethodShortcuts::createImage(int nWidth, int nHeight, int nFlags)
{
    ORN_TRACE();
    // Any nonzero nFlags becomes true.
    return GameApp::require()->createImage(nWidth, nHeight, nFlags != 0);
}

SmartPtr<Image> MethodShortcuts::getImage(const char* pszName)
{
    ORN_TRACE();
    return GameApp::require()->getImage(pszName);
}

const char* MethodShortcuts::getString(const char* pszKey)
{
    ORN_TRACE();
    return GameApp::require()->getString(pszKey);
}

SmartPtr<Sample> MethodShortcuts::getSample(const char* pszName)
{
    ORN_TRACE();
    return GameApp::require()->getSample(pszName);
}

SmartPtr<Image> MethodShortcuts::getCursor(const char* pszName)
{
    ORN_TRACE();
    // Both the application and its theme are required here.
    return GameApp::require()->requireTheme()->getCursor(pszName);
}
