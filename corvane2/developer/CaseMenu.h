// The developer scene menu: one button per hidden-object scene of the
// sixteen cases, which opens that scene directly, without the case
// selection, the case map or a player's progress.
#pragma once

#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"

// One scene of the menu's fixed table.
struct CaseMenuEntry {
    // "C01 S02": the button's caption.
    const char* m_pszLabel;
    // "c01_s02": the scene's script and the key of its saved state.
    const char* m_pszScene;
    // KIND_EVIDENCE or KIND_COMPARE.
    int m_nKind;
    bool m_bEnabled;
};

// A black page with the 48 scene buttons in 4 columns, 200 pixels apart,
// rows 35 pixels apart. Button 100 + i opens scene i on top of the page;
// when the page is on top again the sounds stop, the cursor shows and the
// scene's resources are let go. Esc closes the page (and is still reported
// as not taken).
//
// Opening the same scene again keeps what that scene stored for the
// current player when it was left. Choosing another scene while the player
// has a stored state of it asks first (continue it, start it new, or
// cancel), since starting new deletes that state. Needs a current player:
// without one the buttons do nothing. Reached from the developer page when
// the program runs with "--developer".
class CaseMenu : public GameMode {
public:
    enum { KIND_EVIDENCE = 0, KIND_COMPARE = 1 };
    enum { ENTRY_COUNT = 48, FIRST_BUTTON_ID = 100 };
    // The answers of the question before a stored state is deleted.
    enum { ID_ASK_CANCEL = 200, ID_ASK_START_NEW = 201, ID_ASK_CONTINUE = 202 };

    CaseMenu();
    ~CaseMenu() override;

    void onEnter() override;
    void onActivate() override;
    void onCallback(int nId, void* pData) override;
    bool onKeyUp(int nKey, int nModifiers) override;

    const Orn::String& getLastScene() const { return m_sLastScene; }

    static const CaseMenuEntry s_aEntries[ENTRY_COUNT];

protected:
    // Pushes the entry's scene screen over the page.
    virtual void openScene(const CaseMenuEntry& entry);

private:
    // The entry chosen, its stored state dropped when bStartNew.
    void choose(int nEntry, bool bStartNew);

    Orn::String m_sLastScene;
    // The entry the question is about; -1 while none is asked.
    int m_nAsking;
};
