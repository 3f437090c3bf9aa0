// The screens' shortcuts to the application's services.
#include "tessel/core/app/MethodShortcuts.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/Sample.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/theme/Theme.h"

using Orn::SmartPtr;

namespace {

GameApp* requireApp()
{
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    return pApp;
}

Theme* requireTheme()
{
    SmartPtr<Theme> pTheme = requireApp()->getTheme();
    ORN_ASSERT(pTheme);
    // The application keeps the theme alive.
    return pTheme.get();
}

} // namespace

GameApp* MethodShortcuts::getApp() { return GameApp::get(); }

SmartPtr<Image> MethodShortcuts::createImage(int nWidth, int nHeight, int nFlags)
{
    ORN_TRACE();
    return requireApp()->createImage(nWidth, nHeight, nFlags != 0);
}

SmartPtr<Image> MethodShortcuts::getImage(const char* pszName)
{
    ORN_TRACE();
    return requireApp()->getImage(pszName);
}

const char* MethodShortcuts::getString(const char* pszKey)
{
    ORN_TRACE();
    return requireApp()->getString(pszKey);
}

SmartPtr<Sample> MethodShortcuts::getSample(const char* pszName)
{
    ORN_TRACE();
    return requireApp()->getSample(pszName);
}

SmartPtr<Image> MethodShortcuts::getCursor(const char* pszName)
{
    ORN_TRACE();
    return requireTheme()->getCursor(pszName);
}
