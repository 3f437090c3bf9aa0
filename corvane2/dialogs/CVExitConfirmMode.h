// The game's quit question: the framework's exit confirmation with the
// game's own picture and its Yes and No picture buttons.
#pragma once

#include "hoframework/scenes/dialogs/ExitConfirmMode.h"

// Pushed by the application when the window is asked to close (once the
// splash screen has armed the question) and by the main menu's Quit. Yes
// (id 0, Return, Space, keypad Enter) quits with exit code 0; No (id 1)
// closes it and lets the next close request ask again; Esc does nothing.
class CVExitConfirmMode : public ExitConfirmMode {
public:
    CVExitConfirmMode();
    ~CVExitConfirmMode() override;

    // The shade, the sound "zoz150", the picture "quit_bg" centred at
    // (400, 300), Yes at (257, 300) and No at (400, 300).
    void onEnter() override;
    void endWithResult1() override;
    // The picture carries the question: the dialog's framed layout table
    // stays empty and hidden.
    void relayout() override;
};
