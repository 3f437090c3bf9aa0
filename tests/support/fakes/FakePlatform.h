// A recording platform on a fake clock: owns fake (or test-supplied) drivers,
// hands out recording locks, and plays scripted events from processEvents.
#pragma once

#include "fakes/FakeAudioDriver.h"
#include "fakes/FakeCallLog.h"
#include "fakes/FakeVideoDriver.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/drivers/Mutex.h"

#include <deque>
#include <functional>
#include <set>

// A lock that records its use and counts how deep it is held.
class FakeMutexImpl : public MutexImpl {
public:
    explicit FakeMutexImpl(FakeCallLogPtr pLog) : m_pLog(pLog) {}
    ~FakeMutexImpl() override { m_pLog->add("~FakeMutexImpl()"); }
    void lock() override
    {
        ++m_nDepth;
        m_pLog->add("mutex.lock()");
    }
    void unlock() override
    {
        --m_nDepth;
        m_pLog->add("mutex.unlock()");
    }

    FakeCallLogPtr m_pLog;
    int m_nDepth = 0;
};

class FakePlatform : public IPlatform {
public:
    explicit FakePlatform(FakeCallLogPtr pLog = std::make_shared<FakeCallLog>()) : m_pLog(pLog) {}
    ~FakePlatform() override
    {
        deleteDrivers();
        m_pLog->add("~FakePlatform()");
    }

    // Takes ownership of either driver (null leaves that slot empty).
    void installDrivers(IVideoDriver* pVideo, IAudioDriver* pAudio)
    {
        deleteDrivers();
        m_pVideoDriver = pVideo;
        m_pAudioDriver = pAudio;
    }
    FakeVideoDriver* getFakeVideoDriver() { return dynamic_cast<FakeVideoDriver*>(m_pVideoDriver); }
    FakeAudioDriver* getFakeAudioDriver() { return dynamic_cast<FakeAudioDriver*>(m_pAudioDriver); }

    // Queues an event for the next processEvents (e.g. a call into the
    // application); each pump plays and drops everything queued so far.
    void queueEvent(std::function<void()> fnEvent) { m_events.push_back(std::move(fnEvent)); }

    void createDrivers() override
    {
        m_pLog->add("createDrivers()");
        installDrivers(new FakeVideoDriver(m_pLog), new FakeAudioDriver(m_pLog));
    }
    void setScale(float fScale) override
    {
        m_pLog->add("setScale(%g)", fScale);
        IPlatform::setScale(fScale);
    }
    void init() override { m_pLog->add("init()"); }
    // Like the real platform: safe to run twice; drivers go with it.
    void shutdown() override
    {
        m_pLog->add("shutdown()");
        if (m_pVideoDriver)
            m_pVideoDriver->shutdown();
        if (m_pAudioDriver)
            m_pAudioDriver->shutdown();
        deleteDrivers();
    }
    const char* getName() override { return "Fake platform"; }
    void processEvents() override
    {
        m_pLog->add("processEvents()");
        std::deque<std::function<void()>> events;
        events.swap(m_events);
        for (auto& fnEvent : events)
            fnEvent();
    }
    int getTicks() override { return m_nTicks; }
    // The fake clock moves only by sleeping or by the test.
    void delay(int nMilliseconds) override
    {
        m_pLog->add("delay(%d)", nMilliseconds);
        if (nMilliseconds > 0)
            m_nTicks += nMilliseconds;
    }
    bool isMouseButtonDown(int nButton) override { return m_buttonsDown.count(nButton) != 0; }
    bool isKeyDown(int nKey) override { return m_keysDown.count(nKey) != 0; }
    int getModState() override { return m_nModState; }
    int getDoubleClickTime() override { return m_nDoubleClickTime; }
    void getMousePosition(int* pnX, int* pnY) override
    {
        if (pnX)
            *pnX = m_nMouseX;
        if (pnY)
            *pnY = m_nMouseY;
    }
    void warpMouse(int x, int y) override
    {
        m_pLog->add("warpMouse(%d,%d)", x, y);
        m_nMouseX = x;
        m_nMouseY = y;
    }
    int getJoystickCount() override { return 0; }
    const char* getJoystickName(int /*nJoystick*/) override { return ""; }
    int getJoystickAxisCount(int /*nJoystick*/) override { return 0; }
    int getJoystickButtonCount(int /*nJoystick*/) override { return 0; }
    float getJoystickAxis(int /*nJoystick*/, int /*nAxis*/) override { return 0.0f; }
    bool isJoystickButtonDown(int /*nJoystick*/, int /*nButton*/) override { return false; }
    void openURL(const Orn::String& sAddress) override { m_pLog->add("openURL(%s)", sAddress.getBuffer()); }
    MutexImpl* createMutexImpl() override
    {
        m_pLog->add("createMutexImpl()");
        m_pLastMutexImpl = new FakeMutexImpl(m_pLog);
        return m_pLastMutexImpl;
    }
    IVideoSpriteImpl* createVideoSpriteImpl() override
    {
        m_pLog->add("createVideoSpriteImpl()");
        return m_fnVideoPlayer ? m_fnVideoPlayer() : nullptr;
    }
    IVideoDriver* getVideoDriver() override { return m_pVideoDriver; }
    IAudioDriver* getAudioDriver() override { return m_pAudioDriver; }
    ImageFactory* getImageFactory() override { return m_pImageFactory; }

    FakeCallLogPtr m_pLog;
    int m_nTicks = 0;
    int m_nModState = 0;
    int m_nDoubleClickTime = 500;
    int m_nMouseX = 0;
    int m_nMouseY = 0;
    std::set<int> m_keysDown;
    std::set<int> m_buttonsDown;
    // The lock most recently handed out (owned by whoever asked for it).
    FakeMutexImpl* m_pLastMutexImpl = nullptr;
    // Not owned; tests install a factory of their own when they need one.
    ImageFactory* m_pImageFactory = nullptr;
    // Makes the video players handed out (owned by their sprites); without
    // it there is none.
    std::function<IVideoSpriteImpl*()> m_fnVideoPlayer;

private:
    void deleteDrivers()
    {
        delete m_pVideoDriver;
        delete m_pAudioDriver;
        m_pVideoDriver = nullptr;
        m_pAudioDriver = nullptr;
    }

    IVideoDriver* m_pVideoDriver = nullptr;
    IAudioDriver* m_pAudioDriver = nullptr;
    std::deque<std::function<void()>> m_events;
};
