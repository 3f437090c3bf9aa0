// The developer scene menu: its table, its page of buttons, the question
// before a stored scene state goes, and the scenes it opens.
#include "corvane2/developer/CaseMenu.h"

#include "corvane2/developer/DemoCompareScene.h"
#include "corvane2/developer/DemoEvidenceScene.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/CorvaneSceneData.h"

#include "hoframework/scenes/dialogs/StartAgainDlg.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

const int kColumns = 4;
// 800 / 4 = 200: button i stands at column i % 4 and row i / 4, so button 13 is at (200, 105) and
// the 48 buttons fill 12 rows, the last at y 385.
const int kColumnStep = 800 / kColumns;
const int kRowStep = 35;

} // namespace

// The table's order is the buttons' order: entry i answers to callback 100 + i.
const CaseMenuEntry CaseMenu::s_aEntries[ENTRY_COUNT] = {
    { "C01 S01", "c01_s01", KIND_EVIDENCE, true },
    { "C01 S02", "c01_s02", KIND_COMPARE, true },
    { "C02 S01", "c02_s01", KIND_COMPARE, true },
    { "C02 S02", "c02_s02", KIND_EVIDENCE, true },
    { "C03 S01", "c03_s01", KIND_EVIDENCE, true },
    { "C03 S02", "c03_s02", KIND_COMPARE, true },
    { "C04 S01", "c04_s01", KIND_COMPARE, true },
    { "C04 S02", "c04_s02", KIND_EVIDENCE, true },
    { "C05 S01", "c05_s01", KIND_COMPARE, true },
    { "C05 S02", "c05_s02", KIND_EVIDENCE, true },
    { "C06 S01", "c06_s01", KIND_EVIDENCE, true },
    { "C06 S02", "c06_s02", KIND_COMPARE, true },
    { "C07 S01", "c07_s01", KIND_COMPARE, true },
    { "C07 S02", "c07_s02", KIND_EVIDENCE, true },
    { "C07 S03", "c07_s03", KIND_COMPARE, true },
    { "C08 S01", "c08_s01", KIND_EVIDENCE, true },
    { "C08 S02", "c08_s02", KIND_COMPARE, true },
    { "C08 S03", "c08_s03", KIND_EVIDENCE, true },
    { "C09 S01", "c09_s01", KIND_COMPARE, true },
    { "C09 S02", "c09_s02", KIND_EVIDENCE, true },
    { "C09 S03", "c09_s03", KIND_COMPARE, true },
    { "C10 S01", "c10_s01", KIND_COMPARE, true },
    { "C10 S02", "c10_s02", KIND_EVIDENCE, true },
    { "C10 S03", "c10_s03", KIND_COMPARE, true },
    { "C11 S01", "c11_s01", KIND_EVIDENCE, true },
    { "C11 S02", "c11_s02", KIND_EVIDENCE, true },
    { "C11 S03", "c11_s03", KIND_COMPARE, true },
    { "C12 S01", "c12_s01", KIND_COMPARE, true },
    { "C12 S02", "c12_s02", KIND_EVIDENCE, true },
    { "C12 S03", "c12_s03", KIND_EVIDENCE, true },
    { "C13 S01", "c13_s01", KIND_EVIDENCE, true },
    { "C13 S02", "c13_s02", KIND_EVIDENCE, true },
    { "C13 S03", "c13_s03", KIND_EVIDENCE, true },
    { "C13 S04", "c13_s04", KIND_EVIDENCE, true },
    { "C14 S01", "c14_s01", KIND_EVIDENCE, true },
    { "C14 S02", "c14_s02", KIND_EVIDENCE, true },
    { "C14 S03", "c14_s03", KIND_EVIDENCE, true },
    { "C14 S04", "c14_s04", KIND_EVIDENCE, true },
    { "C15 S01", "c15_s01", KIND_EVIDENCE, true },
    { "C15 S02", "c15_s02", KIND_EVIDENCE, true },
    { "C15 S03", "c15_s03", KIND_COMPARE, true },
    { "C15 S04", "c15_s04", KIND_EVIDENCE, true },
    { "C16 S01", "c16_s01", KIND_EVIDENCE, true },
    { "C16 S02", "c16_s02", KIND_EVIDENCE, true },
    { "C16 S03", "c16_s03", KIND_EVIDENCE, true },
    { "C16 S04", "c16_s04", KIND_EVIDENCE, true },
    { "C16 S05", "c16_s05", KIND_EVIDENCE, true },
    { "C16 S06", "c16_s06", KIND_EVIDENCE, true },
};

// -1: no question is open.
CaseMenu::CaseMenu() : m_nAsking(-1) { ORN_TRACE(); }

CaseMenu::~CaseMenu() { ORN_TRACE(); }

void CaseMenu::onEnter()
{
    ORN_TRACE();
    // A full 800 × 600 opaque black picture at z-order 0 lies under the buttons, hiding whatever
    // screen is below.
    SmartPtr<Image> pPage = createImage(800, 600, 0);
    pPage->fill(Color(0, 0, 0, 255));
    addSprite(new Sprite(pPage, 0, 0, 0));
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        SmartPtr<Button> pButton(new Button(s_aEntries[i].m_pszLabel, FIRST_BUTTON_ID + i, 0, 0, 1, -1));
        addControl(pButton);
        // Each button is placed after it is added as a control.
        pButton->setPositionI(kColumnStep * (i % kColumns), kRowStep * (i / kColumns));
        if (!s_aEntries[i].m_bEnabled)
            pButton->setEnabled(false);
    }
}

void CaseMenu::onActivate()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    // The sounds of the scene just closed would otherwise go on playing over the page.
    pApp->stopAllSounds();
    pApp->showCursor(true);
    // The scene just left is let go.
    pApp->unloadUnusedResources();
}

bool CaseMenu::onKeyUp(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    // Esc ends the page, yet the key is reported as not taken.
    if (nKey == KeyEscape)
        endMode();
    return false;
}

void CaseMenu::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Each answer clears m_nAsking before anything else, so a second answer finds -1 and opens
    // nothing; Continue opens the scene with its state kept, Start new drops that state first, and
    // Cancel opens nothing.
    if (nId == ID_ASK_CANCEL || nId == ID_ASK_START_NEW || nId == ID_ASK_CONTINUE) {
        const int nEntry = m_nAsking;
        m_nAsking = -1;
        if (nEntry >= 0 && nId != ID_ASK_CANCEL)
            choose(nEntry, nId == ID_ASK_START_NEW);
        return;
    }
    // Example: callback 113 is entry 13, "C04 S02"; any id outside 100 to 147 ends here.
    const int nEntry = nId - FIRST_BUTTON_ID;
    if (nEntry < 0 || nEntry >= ENTRY_COUNT || !g_pProfile)
        return;
    // Choosing the scene opened last skips the question, so its stored state is kept.
    const String sScene(s_aEntries[nEntry].m_pszScene);
    // Another scene opens fresh; its stored state goes only once the
    // developer has said so.
    if (sScene != m_sLastScene && g_pProfile->m_hSceneData.hasKey(sScene)) {
        m_nAsking = nEntry;
        // The dialog reports its answer to this page through callback 200, 201 or 202, and its
        // caption reads, for example, "Scene C04 S02".
        getApp()->pushMode(new StartAgainDlg(this, ID_ASK_CANCEL, ID_ASK_START_NEW, ID_ASK_CONTINUE,
            (String("Scene ") + s_aEntries[nEntry].m_pszLabel).getBuffer()));
        return;
    }
    choose(nEntry, false);
}

void CaseMenu::choose(int nEntry, bool bStartNew)
{
    ORN_TRACE();
    const CaseMenuEntry& entry = s_aEntries[nEntry];
    // g_pProfile is checked again because choose can run later, when the dialog answers.
    if (bStartNew && g_pProfile)
        g_pProfile->m_hSceneData.remove(String(entry.m_pszScene));
    // The last scene is recorded even when openScene finds no script, so choosing that scene again
    // does not ask.
    m_sLastScene = entry.m_pszScene;
    openScene(entry);
}

void CaseMenu::openScene(const CaseMenuEntry& entry)
{
    ORN_TRACE();
    // A scene whose script the data holds is played as itself, with the
    // demo case's suspects; the demo data has only a few of the table's
    // scenes, and the others are only named in the log.
    if (!getApp()->hasResource((String(entry.m_pszScene) + ".hos").getBuffer())) {
        logPrintf("P: The scene %s is not in the data\n", entry.m_pszScene);
        return;
    }
    // An entry of any other kind opens nothing.
    if (entry.m_nKind == KIND_EVIDENCE)
        getApp()->pushMode(new DemoEvidenceScene(entry.m_pszScene));
    else if (entry.m_nKind == KIND_COMPARE)
        getApp()->pushMode(new DemoCompareScene(entry.m_pszScene));
}
