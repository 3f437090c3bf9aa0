// The options screen: sound and music volume, full screen or window, the
// player's play style, the game's or the system's cursor; the credits.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/ui/widgets/RadioGroup.h"
#include "tessel/ui/widgets/Slider.h"

// Opened from the main menu (and, later, from the screens of a case) over
// the screen below it, half darkened. Every change takes effect at once:
// the volumes, the screen mode and the cursor in the application, the play
// style in the current player (g_pProfile, which it needs). The captions
// are on the board picture "options_bg".
//
// OK (id 1) closes it; closing stores every player and the settings file
// (with the volumes and the screen mode) in one atomic write. A write that
// fails leaves the old file as it was, and the player is told as after any
// write of the game (GameApp::trySaveConfig).
// Credits (id 2) opens the credits above it.
//
// Moving the sound slider plays "sfx_collect_pipe_cap" at the new volume:
// again and again while the thumb is held, once more when it is let go.
class CVGameOptionsDialog : public GameMode {
public:
    enum {
        ID_OK = 1,
        ID_CREDITS = 2,
        ID_FULLSCREEN = 4,
        ID_WINDOW = 5,
        ID_STYLE_NONE = 6,
        ID_STYLE_1 = 7,
        ID_STYLE_2 = 8,
        ID_SOUND = 9,
        ID_MUSIC = 10,
        ID_CUSTOM_CURSOR = 11,
        ID_SYSTEM_CURSOR = 12
    };

    CVGameOptionsDialog();
    ~CVGameOptionsDialog() override;

    void onEnter() override;
    // Stores the players and the settings (see the class comment).
    void onClose() override;
    void onActivate() override {}
    void onCallback(int nId, void* pData) override;
    // Keeps the screen-mode options true to the mode in force, and replays
    // the test sound while the sound slider is dragged.
    void onUpdate(float dt) override;
    // The test sound starts again at the final volume.
    bool onMouseUp(int nButton, int x, int y) override;

    // The screen-mode option of the mode in force is checked.
    void refreshScreenModeOptions();

    Orn::SmartPtr<HSlider> getSoundSlider() const { return m_pSoundSlider; }
    Orn::SmartPtr<HSlider> getMusicSlider() const { return m_pMusicSlider; }
    const RadioGroup& getScreenModeGroup() const { return m_screenModeGroup; }
    const RadioGroup& getPlayStyleGroup() const { return m_playStyleGroup; }
    const RadioGroup& getCursorGroup() const { return m_cursorGroup; }
    Orn::SmartPtr<SoundSample> getTestSample() const { return m_pTestSample; }

private:
    void addOption(RadioGroup& group, int nId, int y, bool bChecked);
    Orn::SmartPtr<HSlider> addSlider(int nId, int x, int nValue);

    RadioGroup m_screenModeGroup;
    RadioGroup m_playStyleGroup;
    RadioGroup m_cursorGroup;
    Orn::SmartPtr<HSlider> m_pMusicSlider;
    Orn::SmartPtr<HSlider> m_pSoundSlider;
    Orn::SmartPtr<SoundSample> m_pTestSample;
    bool m_bTestPending;
};
