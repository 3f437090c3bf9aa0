// The pause menu opened from inside a scene, a puzzle or a cut-scene: one
// button each for restart, options, instructions, quit and continue, whose
// choice goes to the screen that opened it.
#pragma once

#include "orn2/String.h"
#include "tessel/ui/dialogs/DialogMode.h"

class ICallbackTarget;

// A blocking dialog. Its buttons report to the menu, which answers its
// target with the same id and data 0: Options (50000), Instructions (50001)
// and the ids 50004 and 50005 that a subclass may add leave the menu open;
// Restart (50002) and Quit (50003) close it first; Continue (-1) and Esc
// close it silently. A subclass that builds its own look (onEnter) keeps
// these ids. The target is not owned; a null target hears nothing.
class InGameMenu : public DialogMode {
public:
    // Button ids, which are also what the target hears.
    enum {
        ID_OPTIONS = 50000,
        ID_INSTRUCTIONS = 50001,
        ID_RESTART = 50002,
        ID_QUIT = 50003,
        ID_EXTRA1 = 50004,
        ID_EXTRA2 = 50005,
        ID_CONTINUE = -1
    };
    // Bits of the flags.
    enum { HIDE_OPTIONS = 1, HIDE_INSTRUCTIONS = 2, SHOW_RESTART = 4 };

    // The text (null for none) is an extra line under the title, shown as
    // it stands.
    InGameMenu(ICallbackTarget* pTarget, const char* pszText, int nFlags);
    ~InGameMenu() override;

    // The shade, then one centred row each: the title "IGM_Title" in the
    // theme font "Theme::DialogTitle", the extra text when there is one,
    // and the buttons Restart, Options, Instructions, Quit and Continue as
    // the flags allow, captioned by their string keys.
    void onEnter() override;
    // The dialog's activation, then the mouse cursor is shown.
    void onActivate() override;
    void onCallback(int nId, void* pData) override;
    // Escape closes the menu (consumed); other keys are not consumed.
    bool onKeyUp(int nKey, int nModifiers) override;

    ICallbackTarget* getTarget() const { return m_pTarget; }
    int getMenuFlags() const { return m_nMenuFlags; }
    Orn::String getText() const { return m_sText; }

protected:
    ICallbackTarget* m_pTarget;
    int m_nMenuFlags;
    Orn::String m_sText;

private:
    // A button captioned by its key, a control of the menu in a row of its
    // own.
    void addMenuButton(const char* pszKey, int nId);
};
