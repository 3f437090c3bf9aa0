// The game's application object: the engine's application with the game's
// start-up (settings, archives, language, window, theme, first screens), its
// default settings, its answers to display-mode changes and to a settings
// file that cannot be written, and its quit question.
#pragma once

#include "orn2/List.h"
#include "orn2/String.h"
#include "tessel/core/app/GameApp.h"

class GameMode;

// The program's entry makes exactly one, hands it the arguments and runs
// it. Main thread only.
class CorvaneApp : public GameApp {
public:
    CorvaneApp();
    ~CorvaneApp() override;

    // The start-up, in this order: settings, archives and language, the
    // platform with its drivers, the 800 x 600 window with its icon and
    // caption, the theme and cursors, then the splash screen. Throws what
    // the engine throws for missing archives, languages or pictures.
    void onStartup() override;
    // Makes the first screen behind the splash once the splash's first
    // frame is on screen (at once if the splash has already closed): the
    // window shows something as early as it can, and the menu's pictures
    // load while the logos play.
    void postUpdate(float dt) override;
    void onExit() override;
    // Re-centres the window on the desktop when it is not full screen.
    void onVideoModeChanged() override;
    // Tells the player that the display mode could not be switched.
    void onVideoModeFailed() override;
    // tellSaveFailed.
    void onConfigSaveFailed(const char* pszReason) override;
    // Tells the player that the game could not be saved, and why: the
    // message pop-up with "SettingsSaveFailed" over the top screen, which
    // goes on once it is closed.
    static void tellSaveFailed(const char* pszReason);
    // Pushes the exit confirmation.
    void confirmQuit() override;
    // The engine's defaults with "MusicVolume" at "64".
    void setDefaultConfig() override;

    // Appends the 39 archives (GameArchives.h), chooses the language (kinds "lang" and
    // "cutscenes"), registers its cut-scene folder three times, puts its
    // archive in front of every other provider, registers the program
    // folder last, and loads the string tables "nontranslated.txt" and
    // "messages.txt".
    void registerArchives();

protected:
    // Makes the SDL platform with the Direct3D 8 video driver and the SDL
    // audio driver (44100 Hz, 2048-sample buffer) the application's
    // platform. Tests override it with their recording stand-ins.
    virtual void installDrivers();
    // Places the 800 x 600 window in the middle of the desktop.
    virtual void centreWindow();
    // Records the window in the single-instance lock, so that a second
    // start can bring it to the front.
    virtual void publishWindow();
    // The screen at the bottom of the stack, below the splash screen.
    virtual GameMode* createFirstScreen();

private:
    bool m_bFirstScreenPending;
};
