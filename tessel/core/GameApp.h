// The engine's single application object, reached from anywhere through
// GameApp::get. So far: the global accessor and the platform it owns.
#pragma once

#include "tessel/core/GlobalEventListenerHolder.h"
#include "tessel/core/InputHandlerHolder.h"
#include "tessel/core/UpdateTargetHolder.h"

class IPlatform;
class IVideoDriver;

// One per process, made with new and deleted once by the program's entry.
// Its own listener holders are consulted before any mode's.
class GameApp : public GlobalEventListenerHolder, public InputHandlerHolder, public UpdateTargetHolder {
public:
    GameApp();
    // Deletes the platform (and with it the drivers).
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The application; null before it is made and after it is destroyed.
    static GameApp* get() { return s_pApp; }

    // Takes ownership. A second call would leak the first platform.
    void setPlatform(IPlatform* pPlatform) { m_pPlatform = pPlatform; }
    IPlatform* getPlatform() const { return m_pPlatform; }
    // Null while no platform is set.
    IVideoDriver* getVideoDriver() const;

private:
    static GameApp* s_pApp;

    IPlatform* m_pPlatform;
};
