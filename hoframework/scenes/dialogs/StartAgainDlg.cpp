// The continue, start-new or cancel question and its answers.
#include "hoframework/scenes/dialogs/StartAgainDlg.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/ICallbackTarget.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/widgets/Table.h"
#include "tessel/ui/theme/Theme.h"

using Orn::SmartPtr;

// The three ids are what the target hears for each answer, so the caller chooses them. A null
// pszExtraText means no extra line, while an empty string still adds an empty row.
StartAgainDlg::StartAgainDlg(ICallbackTarget* pTarget, int nCancelId, int nStartNewId, int nContinueId,
    const char* pszExtraText)
    : DialogMode(true),
      m_nCancelId(nCancelId),
      m_nStartNewId(nStartNewId),
      m_nContinueId(nContinueId),
      m_pTarget(pTarget),
      m_bHasExtraText(pszExtraText != nullptr),
      m_sExtraText(pszExtraText ? pszExtraText : "")
{
    ORN_TRACE();
}

StartAgainDlg::~StartAgainDlg() {}

void StartAgainDlg::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    // Limits the width of the texts added after this call to 300.
    setMaxTextWidth(300);
    SmartPtr<Table> pTable = getTable();
    pTable->addRow();
    SmartPtr<Label> pTitle = addText("SAD_Title", Font::ALIGN_CENTER);
    if (pTitle)
        pTitle->setFontByName("Theme::DialogTitle");
    pTable->addRow();
    // A blank theme image fills a row between the title and the main text.
    addImage(GameApp::get()->getTheme()->getBlankImage(), Font::ALIGN_CENTER);
    pTable->addRow();
    // The label is handed to onMainTextCreated, which does nothing here, so a subclass can change
    // it.
    onMainTextCreated(addLabel(getString("SAD_MainText"), Font::ALIGN_CENTER));
    addAnswerButton("SAD_Continue", ID_CONTINUE);
    addAnswerButton("SAD_StartNew", ID_START_NEW);
    addAnswerButton("SAD_Cancel", ID_CANCEL);
    // The extra text comes last, below the answer buttons.
    if (m_bHasExtraText) {
        pTable->addRow();
        addLabel(m_sExtraText.getBuffer(), Font::ALIGN_CENTER);
    }
}

void StartAgainDlg::addAnswerButton(const char* pszKey, int nId)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    SmartPtr<Button> pButton(new Button(pszKey, nId));
    // One theme string styles all three buttons. Without it they keep the default look.
    if (pApp->hasString("SAD_ButtonStyle"))
        pButton->setStyle(pApp->getString("SAD_ButtonStyle"));
    addControl(pButton);
    getTable()->addRow();
    getTable()->addLayer(pButton, Font::ALIGN_CENTER);
}

void StartAgainDlg::onMainTextCreated(SmartPtr<Label> /*pLabel*/) {}

void StartAgainDlg::answer(int nTargetId)
{
    ORN_TRACE();
    // The target is read before endMode and told only after the dialog has ended.
    ICallbackTarget* pTarget = m_pTarget;
    endMode();
    if (pTarget)
        pTarget->onCallback(nTargetId, nullptr);
}

void StartAgainDlg::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // The dialog's own button ids are mapped to the ids the caller gave.
    switch (nId) {
    case ID_CANCEL:
        answer(m_nCancelId);
        break;
    case ID_START_NEW:
        answer(m_nStartNewId);
        break;
    case ID_CONTINUE:
        answer(m_nContinueId);
        break;
    default:
        break;
    }
}

bool StartAgainDlg::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Escape answers as Cancel does, so the target hears the cancel id. The key is still reported
    // as not consumed.
    if (nKey == KeyEscape)
        onCallback(ID_CANCEL, nullptr);
    return false;
}
