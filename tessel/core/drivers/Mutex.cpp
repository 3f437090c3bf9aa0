// The mutex: takes its lock object from the application's platform.
#include "tessel/core/drivers/Mutex.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/drivers/IPlatform.h"

// With no application or platform yet, m_pImpl stays null and the first lock makes it instead.
Mutex::Mutex() : m_pImpl(nullptr)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    if (pApp && pApp->getPlatform())
        m_pImpl = pApp->getPlatform()->createMutexImpl();
}

Mutex::~Mutex()
{
    ORN_TRACE();
    // The mutex owns its lock object; if none was ever made, deleting the null pointer does
    // nothing.
    delete m_pImpl;
}

void Mutex::lock()
{
    ORN_TRACE();
    // Reached only when the constructor found no platform; from here on the lock object exists, so
    // later locks skip this step.
    if (!m_pImpl) {
        GameApp* pApp = GameApp::get();
        if (!pApp || !pApp->getPlatform())
            ORN_THROW(Orn::BadStateException, "Mutex::lock : no platform to make the lock from yet");
        m_pImpl = pApp->getPlatform()->createMutexImpl();
    }
    m_pImpl->lock();
}

void Mutex::unlock()
{
    ORN_TRACE();
    // A null lock object means neither the constructor nor any lock made one, so there is nothing
    // to release.
    if (!m_pImpl)
        ORN_THROW(Orn::BadStateException, "Mutex::unlock : the mutex was never locked");
    m_pImpl->unlock();
}
