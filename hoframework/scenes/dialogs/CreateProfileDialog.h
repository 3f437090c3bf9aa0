// The dialog that takes a new player's name and creates the profile.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/dialogs/DialogMode.h"

class Button;
class EditBox;
class ProfileManager;
class Sample;
class SelectProfileDialog;

// A blocking dialog over a profile manager it does not own. Opened from a
// select dialog (its parent), OK is enabled only for a name that the
// parent's name rule accepts; opened from the main menu (no parent), for
// any name that is not blank. In both cases the manager must have room for
// another profile and no profile of the name's key. OK (or Return, or
// keypad Enter) creates the profile under the trimmed name as typed and
// tells the parent; nothing is saved here. Cancel (or Esc) closes the
// dialog only when it may be cancelled: the first-run dialog may not.
//
// Strings that hold settings, applied when the string table has them:
// "CPD_MaxNameLength" (characters; 20 when absent or not a whole number
// of at least 1), "SPD_AllowedChars", "SPD_ForbiddenChars",
// "SPD_EditBoxStyle" (width, height and frame style of the box's
// background, then optionally its hot spot; fewer than three words is an
// error) and "CPD_KeySounds" (sound names, one played at random on every
// edit).
class CreateProfileDialog : public DialogMode {
public:
    enum { ID_OK = 0, ID_CANCEL = 1, ID_TEXT_CHANGED = 2 };
    // Characters of a name when "CPD_MaxNameLength" does not say.
    enum { DEFAULT_MAX_NAME_LENGTH = 20 };

    CreateProfileDialog(ProfileManager* pManager, SelectProfileDialog* pParent);
    ~CreateProfileDialog() override;

    void disableCancel() { m_bCanCancel = false; }
    bool canCancel() const { return m_bCanCancel; }
    // The settings file was found damaged; the framework only keeps the
    // flags, a game's dialog tells the player.
    void setDamagedSettingsNotice(bool bNotice) { m_bDamagedSettingsNotice = bNotice; }
    bool hasDamagedSettingsNotice() const { return m_bDamagedSettingsNotice; }
    // With the notice above: the damaged file could not be kept aside, so
    // nothing is saved in this run (GameApp::isConfigSaveHeld).
    void setSettingsNotKeptNotice(bool bNotice) { m_bSettingsNotKeptNotice = bNotice; }
    bool hasSettingsNotKeptNotice() const { return m_bSettingsNotKeptNotice; }

    // The shade, then centred rows: the title "CPD_CreateProfile", the
    // prompt "CPD_EnterYourName", the name box (200 pixels wide, white
    // text, with the keyboard focus), a spacer and the buttons "CPD_OK"
    // and, when the dialog may be cancelled, "CPD_Cancel". OK starts
    // disabled for the empty name.
    void onEnter() override;
    // The dialog's activation, then the mouse cursor is shown.
    void onActivate() override;
    void onCallback(int nId, void* pData) override;
    // Return and keypad Enter act as OK when it is enabled; Esc as Cancel;
    // all three are consumed, other keys are not.
    bool onKeyDown(int nKey, int nModifiers) override;
    // A press beside the controls (which takes the keyboard focus away)
    // gives it back to the name box, the dialog's only field: a player who
    // clicked on the card still types the name.
    bool onMouseDown(int nButton, int x, int y) override;

    // Whether the trimmed text of the name box would be accepted now.
    bool isNameAcceptable();
    Orn::SmartPtr<EditBox> getEditBox() const;
    Orn::SmartPtr<Button> getOkButton() const;

    // The name rules of the string table on a name box: at most
    // "CPD_MaxNameLength" characters (nDefaultMaxLength when the table
    // lacks it or it is not a whole number of at least 1), and the
    // character sets "SPD_AllowedChars" and "SPD_ForbiddenChars" when the
    // table has them. A game's own look applies them to its own box.
    static void applyNameSettings(EditBox& box, int nDefaultMaxLength);

protected:
    // The background of the name box, from "SPD_EditBoxStyle" or a half-
    // transparent black bar.
    void setEditBoxBackground();

    ProfileManager* m_pManager;
    SelectProfileDialog* m_pParent;
    bool m_bCanCancel;
    bool m_bDamagedSettingsNotice;
    bool m_bSettingsNotKeptNotice;
    Orn::SmartPtr<EditBox> m_pEditBox;
    Orn::SmartPtr<Button> m_pOkButton;
    Orn::List<Orn::SmartPtr<Sample>> m_lKeySounds;
};
