// The high-score table: every player ranked by total score, the best ten
// with their names and scores.
#pragma once

#include "tessel/ui/dialogs/DialogMode.h"

class CorvaneProfile;
class ProfileManager;

// Opened by the main menu over its profile store (not owned). The table is
// built from the players each time it opens: there is no list of its own.
// Players of equal total stand in the reverse of the store's order. OK
// (id 1) and Esc close it; every key is taken.
class CVHighScores : public DialogMode {
public:
    enum { ID_OK = 1 };
    enum { MAX_ROWS = 10 };
    // The names' column: from x 260 to short of the totals at 442.
    enum { NAME_WIDTH = 176 };

    explicit CVHighScores(ProfileManager* pManager);
    ~CVHighScores() override;

    // The shade, the picture "highscores_bg" centred at (400, 300), OK at
    // (329, 465); row j at y 145 + 31 j: the name at x 260 in
    // "Corvane::HighScoreEntry" on one line within NAME_WIDTH (the font
    // made smaller where the name needs it), the total with thousands
    // separators in the same font, right-aligned in 83 pixels from x 442,
    // on the name's baseline.
    void onEnter() override;
    void onCallback(int nId, void* pData) override;
    bool onKeyDown(int nKey, int nModifiers) override;
    // The picture carries the dialog: the framed layout table stays hidden.
    void relayout() override;

    // The order of the table: a's total is higher than b's.
    static bool compareScores(CorvaneProfile* const& a, CorvaneProfile* const& b, void* pArg);

private:
    ProfileManager* m_pManager;
};
