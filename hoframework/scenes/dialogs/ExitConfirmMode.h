// The quit confirmation the application shows when the player asks to quit
// while confirmation is on: a question with a yes and a no button.
#pragma once

#include "tessel/ui/dialogs/DialogMode.h"

// A blocking dialog. Yes (button id 0, also Return, Space and keypad
// Enter) quits the program with exit code 0, or pushes the next mode when
// one was given; no (button id 1) closes it and clears the pending quit
// request, so that the next request asks again. Escape is left to the
// screens below. A subclass with its own look (onEnter) keeps the two ids.
class ExitConfirmMode : public DialogMode {
public:
    enum { ID_YES = 0, ID_NO = 1 };

    // The question is one of the texts "ECD_QueryExit0" up to
    // "ECD_QueryExit<count - 1>", chosen at random.
    explicit ExitConfirmMode(int nQueryCount);
    // Deletes a next mode that was never pushed.
    ~ExitConfirmMode() override;

    // The shade; a row spanning two cells with the question (none when
    // the count is below 1); a row with "yes" and "no"; then the mouse
    // cursor is shown and the dialog centred.
    void onEnter() override;
    void onCallback(int nId, void* pData) override;
    // Return, Space and keypad Enter confirm (consumed); other keys are not
    // consumed.
    bool onKeyDown(int nKey, int nModifiers) override;

    // The confirming choice: pushes the next mode when one is held (this
    // dialog stays below it), else quits with exit code 0.
    virtual void endWithResult1();
    // The cancelling choice: deletes a held next mode, clears the
    // application's pending quit request and closes the dialog.
    virtual void endWithResult2();

    // Pushed instead of quitting; owned until it is pushed. A mode set
    // before and not yet pushed is deleted.
    void setNextMode(GameMode* pMode);
    GameMode* getNextMode() const { return m_pNextMode; }
    int getQueryCount() const { return m_nQueryCount; }

protected:
    int m_nQueryCount;
    GameMode* m_pNextMode;
};
