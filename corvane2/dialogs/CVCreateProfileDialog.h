// The game's new-player dialog: the framework's name box and name rule in
// the game's own picture, with the two options a new player starts with
// (timed or relaxed play, and how new suspects are announced).
#pragma once

#include "hoframework/scenes/dialogs/CreateProfileDialog.h"
#include "tessel/ui/widgets/RadioGroup.h"

// Opened by the main menu on the first run (no player list behind it, no
// Cancel) and by the player list (with Cancel). The picture "create_bg"
// ("create_corrupted_bg" after a damaged settings file) carries every
// text, but one: when the damaged file could not be kept aside (so nothing
// is saved in this run), a strip over the damaged card's notice
// (NOTICE_LEFT..NOTICE_RIGHT x NOTICE_TOP..NOTICE_BOTTOM) says so in the
// words of getSettingsNotKeptText. OK creates the player through the
// framework, then gives the new profile the chosen options and stores
// every profile. Return presses OK when it is enabled, Esc cancels when
// cancelling is allowed.
class CVCreateProfileDialog : public CreateProfileDialog {
public:
    // Callback ids besides the base's OK (0), Cancel (1) and edited (2).
    enum { ID_RELAXED = 3, ID_TIMED = 4, ID_FIRST_STYLE = 5 };
    // Characters of a name when "CPD_MaxNameLength" does not say.
    enum { DEFAULT_NAME_LENGTH = 9 };
    // Where the damaged card has its notice, and the width of the words
    // the strip puts there.
    enum { NOTICE_LEFT = 200, NOTICE_TOP = 50, NOTICE_RIGHT = 600, NOTICE_BOTTOM = 100, NOTICE_TEXT_WIDTH = 380 };

    // The string table's "CPD_SettingsNotKept", or the English text when
    // the key is missing.
    static Orn::String getSettingsNotKeptText();

    // pSelectDialog may be null (the first run's dialog).
    CVCreateProfileDialog(ProfileManager* pManager, SelectProfileDialog* pSelectDialog);
    ~CVCreateProfileDialog() override;

    // "zoz149" when the dialog may be cancelled; the dialog's shade, the
    // picture, OK (and Cancel), the name box with the keyboard focus and
    // the string table's name rules, the four options; OK starts disabled.
    void onEnter() override;
    // The base's activation; "zoz149" when the dialog may not be cancelled.
    void onActivate() override;
    void onCallback(int nId, void* pData) override;
    // The picture carries the dialog: the framed layout table stays hidden.
    void relayout() override;

    bool isTimedPlay() const { return m_bTimed; }
    int getPlayStyle() const { return m_nPlayStyle; }

private:
    // The strip that covers the damaged card's notice with the words of
    // getSettingsNotKeptText, in the notice's red.
    void addNotKeptStrip();

    RadioGroup m_timedGroup;
    RadioGroup m_styleGroup;
    bool m_bTimed;
    int m_nPlayStyle;
};
