// Shared pieces of the application tests: a derived application over the
// recording fakes, a mode that records its updates and a log in a temporary
// file (with the tests' child-process runner).
#pragma once

#include "ChildProcess.h"
#include "TempFolder.h"
#include "fakes/FakePlatform.h"

#include "orn2/LogFile.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SystemServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A null window icon. Images belong to a later layer, so the class is
// incomplete here: the holder is made once and never destroyed, which needs
// nothing of Image.
inline const Orn::SmartPtr<Image>& noIcon()
{
    static const Orn::SmartPtr<Image>* s_pNoIcon = new Orn::SmartPtr<Image>();
    return *s_pNoIcon;
}

// An application as a game would derive it: its start-up hook makes the
// fake platform (audio steered by the test), writes the default settings
// and starts the engine; the hooks the engine calls are recorded.
class TestApp : public GameApp {
public:
    explicit TestApp(FakeCallLogPtr pLog = std::make_shared<FakeCallLog>()) : m_pLog(pLog) {}

    // Builds the fake platform and hands it over, as the game's start-up does.
    FakePlatform* makePlatform()
    {
        FakePlatform* pPlatform = new FakePlatform(m_pLog);
        pPlatform->installDrivers(new FakeVideoDriver(m_pLog), m_bWithAudio ? new FakeAudioDriver(m_pLog) : nullptr);
        if (FakeAudioDriver* pAudio = pPlatform->getFakeAudioDriver())
            pAudio->m_bInitResult = m_bAudioInitResult;
        setPlatform(pPlatform);
        return pPlatform;
    }
    void start()
    {
        makePlatform();
        setDefaultConfig();
        init(800, 600, m_nVideoFlags, noIcon());
    }

    void onStartup() override
    {
        m_pLog->add("app.onStartup()");
        start();
        if (m_fnAfterStartup)
            m_fnAfterStartup();
    }
    void onExit() override
    {
        m_pLog->add("app.onExit()");
        GameApp::onExit();
    }
    void postUpdate(float dt) override { m_pLog->add("app.postUpdate(%g)", dt); }
    void onVideoModeChanged() override
    {
        m_pLog->add("app.onVideoModeChanged()");
        GameApp::onVideoModeChanged();
    }
    void onVideoModeFailed() override
    {
        m_pLog->add("app.onVideoModeFailed()");
        GameApp::onVideoModeFailed();
    }
    void confirmQuit() override { m_pLog->add("app.confirmQuit()"); }
    void onConfigSaveFailed(const char* pszReason) override { m_pLog->add("app.onConfigSaveFailed(%s)", pszReason); }

    FakePlatform* fakePlatform() { return static_cast<FakePlatform*>(getPlatform()); }
    FakeVideoDriver* fakeVideo() { return fakePlatform()->getFakeVideoDriver(); }
    FakeAudioDriver* fakeAudio() { return fakePlatform()->getFakeAudioDriver(); }

    float getMaxTimeStep() const { return m_fMaxTimeStep; }
    int getTimeStepPolicy() const { return m_nTimeStepPolicy; }
    int getFrameInterval() const { return m_nFrameInterval; }
    void addPendingWarning(const char* pszText) { m_lPendingWarnings.append(Orn::String(pszText)); }
    int getPendingWarningCount() const { return m_lPendingWarnings.size(); }
    int getClosedModeCount() const { return m_lClosedModes.size(); }

    FakeCallLogPtr m_pLog;
    bool m_bWithAudio = true;
    bool m_bAudioInitResult = true;
    int m_nVideoFlags = 0;
    std::function<void()> m_fnAfterStartup;
};

// A screen that records every update step and can run a test's action from
// its update; it reports its own deletion.
class RecordingMode : public GameMode {
public:
    RecordingMode(const char* pszName, FakeCallLogPtr pLog) : m_sName(pszName), m_pLog(pLog) {}
    ~RecordingMode() override { m_pLog->add("%s.deleted()", m_sName.c_str()); }

    void onUpdate(float dt) override
    {
        m_steps.push_back(dt);
        m_pLog->add("%s.update(%g)", m_sName.c_str(), dt);
        if (m_fnOnUpdate)
            m_fnOnUpdate();
    }
    void onEnter() override { m_pLog->add("%s.onEnter()", m_sName.c_str()); }
    void onActivate() override { m_pLog->add("%s.onActivate()", m_sName.c_str()); }
    void onDeactivate(GameMode*) override { m_pLog->add("%s.onDeactivate()", m_sName.c_str()); }
    void onExit() override { m_pLog->add("%s.onExit()", m_sName.c_str()); }

    // Ends the mode as the screen's own end operation does.
    void end()
    {
        setState(MS_CLOSED);
        GameApp::get()->removeMode(this);
    }

    std::string m_sName;
    FakeCallLogPtr m_pLog;
    std::vector<float> m_steps;
    std::function<void()> m_fnOnUpdate;
};

// A log file of its own in the temporary folder, open for the test's life.
class TempLog {
public:
    TempLog() : m_sPath(m_folder.file("test.log")) { openLog(m_sPath.c_str()); }
    ~TempLog() { closeLog(); }
    std::string text() const { return readFile(m_sPath); }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::stringstream ss(text());
        std::string sLine;
        while (std::getline(ss, sLine))
            result.push_back(sLine);
        return result;
    }
    const std::string& path() const { return m_sPath; }

private:
    TempFolder m_folder;
    std::string m_sPath;
};

// System services with fixed answers.
class FixedSystemServices : public ISystemServices {
public:
    bool getOsVersion(int* pnMajor, int* pnMinor, Orn::String* psDetail) override
    {
        *pnMajor = 6;
        *pnMinor = 1;
        *psDetail = "Test 6.1.0";
        return true;
    }
    bool getPhysicalMemory(unsigned long long* pnAvailable, unsigned long long* pnTotal) override
    {
        *pnAvailable = 512ull << 20;
        *pnTotal = (1024ull << 20) + 12345;
        return true;
    }
    void showMessageBox(const char* pszCaption, const char* pszText) override
    {
        m_messages.push_back(std::string(pszCaption) + "|" + pszText);
    }
    bool getEnvironmentVariable(const char* pszName, Orn::String* psValue) override
    {
        if (std::string(pszName) != "GAME_VAR")
            return false;
        *psValue = "value";
        return true;
    }
    std::vector<std::string> m_messages;
};
