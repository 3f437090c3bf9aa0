// The dialog with a title area, a row of buttons and up to four answers
// that are reported to a listener; Enter and Esc answer as its buttons do.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/ui/dialogs/DialogMode.h"

class Button;
class ICallbackTarget;
class Label;
class Table;

// Blocking. Buttons report their ids to the dialog: 2 ends it with answer
// 1, 4 with answer 2, 1 with answer 3, 3 with answer 4; other ids do
// nothing. Each answer has a result id (-1: not offered) that is handed to
// the listener after the dialog has closed. Enter gives answer 1, else
// answer 3; Esc answer 4, else answer 2 (when offered).
class CommonDialog : public DialogMode {
public:
    // Button ids.
    enum { ID_OK = 1, ID_YES = 2, ID_OTHER = 3, ID_NO = 4 };

    // The listener is not owned and may be null. The layout table holds
    // the title table in its first row and the button table, centred, in
    // its second.
    explicit CommonDialog(ICallbackTarget* pListener);
    ~CommonDialog() override;

    void onCallback(int nId, void* pData) override;
    // Enter (13) and Esc (27), as above; consumed when they answered.
    bool onKeyDown(int nKey, int nModifiers) override;
    // In a new row of the title table.
    void addImageByName(const char* pszName, int nAlignment) override;
    Orn::SmartPtr<Label> addLabel(const char* pszText, int nAlignment) override;

    // Each ends the dialog, then reports its result id to the listener
    // (unless it is -1 or there is no listener).
    virtual void endWithResult1();
    virtual void endWithResult2();
    virtual void endWithResult3();
    virtual void endWithResult4();
    virtual Orn::SmartPtr<Table> getTitleTable();
    virtual Orn::SmartPtr<Table> getButtonTable();
    // Added to the dialog as a control when it is not yet one of its
    // sprites (so it reports to the dialog), then into a new cell of the
    // button row, centred: buttons stand side by side in the order added.
    virtual void addButton(Orn::SmartPtr<Button> pButton);

    // Answers 1 to 4.
    int getResultId(int nAnswer) const;
    void setResultId(int nAnswer, int nId);
    ICallbackTarget* getListener() const { return m_pListener; }

private:
    void endWithResult(int nAnswer);

    int m_anResultIds[4];
    ICallbackTarget* m_pListener;
    Orn::SmartPtr<Table> m_pTitleTable;
    Orn::SmartPtr<Table> m_pButtonTable;
};
