// The developer page: its picture, its note and its keys.
#include "corvane2/shell/DeveloperPage.h"

#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CaseMenu.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/HelpMode.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "corvane2/shell/StandInPlayMode.h"
#include "corvane2/shell/TipData.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/puzzles/PuzzleScriptGenerator.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// A letter key, either case.
bool isLetterKey(int nKey, char cLower) { return nKey == cLower || nKey == cLower - 'a' + 'A'; }

} // namespace

DeveloperPage::DeveloperPage() { ORN_TRACE(); }

bool DeveloperPage::hasDeveloperTools() { return GameApp::get()->getArguments().contains(Orn::String("--developer")); }

DeveloperPage::~DeveloperPage() { ORN_TRACE(); }

void DeveloperPage::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("developer_page_bg", 0, 0, 0));
    Orn::String sNote(getString("DEVELOPER_PAGE_TEXT"));
    if (hasDeveloperTools())
        sNote = sNote + "\n" + getString("DEVELOPER_PAGE_TOOLS");
    Orn::SmartPtr<Label> pNote(new Label(sNote.getBuffer(), 120, 360, 10, 560, false));
    pNote->setFontByName("Corvane::StandInText");
    pNote->setAlignment(Font::ALIGN_HCENTER);
    pNote->setWidth(560, true);
    addControl(pNote);
}

bool DeveloperPage::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEscape) {
        endMode();
        return true;
    }
    // The instructions pop-up, with a short text and with a long one.
    if (isLetterKey(nKey, 'i') || isLetterKey(nKey, 'l')) {
        getApp()->pushMode(new HelpMode("DeveloperPage", isLetterKey(nKey, 'l') ? "Long" : ""));
        return true;
    }
    // The jigsaw script generator over the demo's script; its lines go to
    // the log, Esc and the menu's Quit come back.
    if (hasDeveloperTools() && isLetterKey(nKey, 'g')) {
        PuzzleScriptGenerator* pGenerator =
            new PuzzleScriptGenerator("scriptgen", Orn::List<Orn::String>(Orn::String("cv_script.txt")));
        pGenerator->setCustomizer(new PuzzleModeCustomizer(this, pGenerator));
        getApp()->pushMode(pGenerator);
        return true;
    }
    if (!g_pProfile)
        return false;
    if (hasDeveloperTools() && isLetterKey(nKey, 'c')) {
        getApp()->pushMode(new CaseMenu());
        return true;
    }
    if (isLetterKey(nKey, 't')) {
        TipData* pTipData = new TipData();
        pTipData->m_nX = 400;
        pTipData->m_nY = 300;
        pTipData->m_bOkButton = true;
        if (g_pProfile->m_pTipManager->tryShowTip(true, "DeveloperPage", pTipData))
            g_pPM->save();
        else
            delete pTipData;
        return true;
    }
    // The demo case screen, with the evidence or the compare scene's list.
    if (isLetterKey(nKey, 'h') || isLetterKey(nKey, 'j')) {
        getApp()->pushMode(new StandInPlayMode(isLetterKey(nKey, 'j')));
        return true;
    }
    return false;
}
