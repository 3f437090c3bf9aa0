// The question a new player is asked once: shall the game show its tutorial
// tips? The answer sets the player's tips option.
#pragma once

#include "tessel/core/app/GameMode.h"

// Pushed by the case selection the first time a player enters the shelf
// (it sets the player's m_bTutorialAsked). Live, drawn and see-through: the
// screen below stays visible but gets neither updates nor input. Keys do
// nothing; only Yes (callback id 0) and No (id 1) close it. The picture and
// the question grow in with a bounce over 0.5 s, then the buttons fade in.
class CVConfirmTutorialDialog : public GameMode {
public:
    CVConfirmTutorialDialog();
    ~CVConfirmTutorialDialog() override;

    // No turns the current player's tips off; Yes leaves them as they are.
    // Either way the pop-up closes and every profile is stored (g_pPM).
    void onCallback(int nId, void* pData) override;
    // The picture "popup_generic" centred at (400, 300), the text of
    // "TutorialOption" (width 250, "Corvane::AbandonCaseText", wrapped) at
    // (270, 250), Yes ("quit_btn_yes") and No ("quit_btn_no") 70 pixels
    // left and right of the picture's centre and 20 below it.
    void onEnter() override;

    enum { ID_YES = 0, ID_NO = 1 };
};
