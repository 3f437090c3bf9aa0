// Shared pieces of the tests of the case screens' chrome (HUD, clock, info
// bar, pause menu): the started game test application with every picture,
// animation and sound the chrome asks for, a current player in a profile
// store, and a screen that owns the chrome, gives clues on request and
// records the callbacks it hears.
#pragma once

#include "ChromeResources.h"
#include "GameTestSupport.h"

#include "corvane2/common/IClueUser.h"
#include "corvane2/hud/ClockManager.h"
#include "corvane2/hud/UIManager.h"

#include <string>
#include <vector>

// A case screen as the chrome sees it: it updates its HUD and clock once a
// frame and answers the hint pipe with m_bClue.
class ChromeScreen : public GameMode, public IClueUser {
public:
    bool showClue() override
    {
        ++m_nClueRequests;
        return m_bClue;
    }
    void onUpdate(float dt) override
    {
        if (m_pClock)
            m_pClock->update(dt);
        if (m_pUI)
            m_pUI->update(dt);
    }
    void onCallback(int nId, void*) override { m_heard.push_back(nId); }

    Orn::SmartPtr<UIManager> m_pUI;
    Orn::SmartPtr<ClockManager> m_pClock;
    bool m_bClue = true;
    int m_nClueRequests = 0;
    std::vector<int> m_heard;
};

// The game test application with the chrome's resources: one-colour
// pictures under every name, the refill animation of 12 frames at 10 per
// second, two frames of looping gears, the two sounds (the warning lasts
// m_fWarningSeconds of driver time), the tooltip texts, and the player
// "Anna" as the current player (g_pProfile, g_pPM).
class ChromeTest : public GameTest {
protected:
    ChromeTest()
    {
        chromeresources::addHud(m_factory, m_samples,
            [this](const std::string& sName, const std::string& sText) { addText(sName, sText); });
        audio()->m_sampleSeconds["sfx_time_low"] = m_fWarningSeconds;
        addStrings("Tooltip_Hint Use a hint\nTooltip_MagnifyingGlass The glass\nTooltip_SuspectList The suspects\n");
        // The suspects button's tooltip has a style of its own.
        std::string sTheme = "buttonimage normal face\nresizebuttons true\nbuttoncap 2\n"
                             "buttonstyle TooltipRight\nbuttonimage normal rowface\nresizebuttons true\nbuttoncap 2\n";
        for (const char* pszFont : { "Theme::Default", "Theme::Button", "Theme::DialogTitle" })
            sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
        addText("chrome.theme", sTheme);
        app()->setTheme("chrome.theme");
        g_pPM = &m_manager;
        g_pProfile = static_cast<CorvaneProfile*>(m_manager.createProfile("Anna"));
        app()->pushMode(m_pScreen);
        // The first frame's step is 0 (no time has passed yet); later ones
        // are the frame interval of the fake clock.
        frame();
    }

    FakeAudioDriver* audio() { return m_pPlatform->getFakeAudioDriver(); }
    CorvaneProfile& player() { return *g_pProfile; }
    // How often the driver was asked to play the sound.
    int timesPlayed(const std::string& sName) { return m_pLog->count("audio.playSample(" + sName + ",0,-1)"); }
    static std::string imageOf(Orn::SmartPtr<Sprite> pSprite)
    {
        return pSprite && pSprite->getImage() ? pSprite->getImage()->getName().getBuffer() : "";
    }

    const float m_fWarningSeconds = 1.0f;
    CorvaneProfileManager m_manager;
    ChromeScreen* m_pScreen = new ChromeScreen();
};
