// The application object: construction, the global accessor, teardown.
#include "tessel/core/GameApp.h"

#include "orn2/CallTrace.h"
#include "tessel/core/IPlatform.h"

GameApp* GameApp::s_pApp = nullptr;

GameApp::GameApp() : m_pPlatform(nullptr)
{
    ORN_TRACE();
    // Publishes this object for GameApp::get; a later construction takes over.
    s_pApp = this;
}

GameApp::~GameApp()
{
    ORN_TRACE();
    delete m_pPlatform;
    m_pPlatform = nullptr;
    // Cleared only if still this object, so deleting a replaced instance leaves the newer one
    // reachable.
    if (s_pApp == this)
        s_pApp = nullptr;
}

IVideoDriver* GameApp::getVideoDriver() const
{
    ORN_TRACE();
    return m_pPlatform ? m_pPlatform->getVideoDriver() : nullptr;
}
