// The developer page: its picture, its note and its keys.
#include "corvane2/shell/DeveloperPage.h"

#include "corvane2/puzzles/BonusMinigame.h"
#include "corvane2/puzzles/PuzzleMenu.h"
#include "corvane2/shell/CVRealtimeCutscene.h"
#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CaseMenu.h"
#include "corvane2/shell/DemoCompareScene.h"
#include "corvane2/shell/DemoEvidenceScene.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/CorvaneSceneData.h"
#include "corvane2/shell/HelpMode.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "corvane2/shell/PuzzleHint.h"
#include "corvane2/shell/SpeechPopup.h"
#include "corvane2/shell/SuspectsDemoMode.h"
#include "corvane2/shell/TipData.h"
#include "corvane2/shell/VideoCutsceneMode.h"

#include "hoframework/puzzles/PuzzleMode.h"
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

// The game's puzzles with a demo in the demo data: the key that opens each
// (a digit or a letter in lower case), its engine word and its script, and
// the further scripts (boards) its argument list takes after the script.
struct PuzzleDemo {
    char cKey;
    const char* pszWord;
    const char* pszScript;
    const char* pszBoard;
};
const PuzzleDemo kPuzzleDemos[] = {
    { '1', "jigsawcollision", "c03_s02_collision.txt", nullptr },
    { '2', "jigsawschematic", "c04_s01_schematic.txt", nullptr },
    { '3', "removelayers", "c01_s02_layers.txt", nullptr },
    { '4', "multi-jigsaw", "c01_s03_multi.txt", nullptr },
    { '5', "cashregister", "c03_s02_cashregister.txt", nullptr },
    { '6', "seating", "c04_s01_seating.txt", nullptr },
    { '7', "shipknobs", "c05_s02_shipknobs.txt", nullptr },
    { '8', "sodagallon", "c09_s02_sodagallon.txt", nullptr },
    { '9', "whackamole", "c11_s02_whackamole.txt", nullptr },
    { 'f', "adjacentswap", "c06_s01_flowers.txt", nullptr },
    { 'w', "crosswords", "c16_s01_crosswords.txt", nullptr },
    { 'c', "cypher", "c10_s02_cypher.txt", nullptr },
    { 'o', "klotskistonehenge", "c01_s01_stones.txt", "c01_s01_stones_board1.txt" },
    { 'd', "dicesudoku", "c04_s01_sudoku.txt", nullptr },
    { 'r', "rotationmatch", "c12_s03_rotation.txt", nullptr },
    { 'k', "logiclock", "c05_s03_logiclock.txt", nullptr },
    { 'z', "maze", "c16_s02_maze.txt", nullptr },
    { 'q', "kalistatue", "c03_s01_arms.txt", nullptr },
    // The puzzle chrome's stand-in: a desk cleared in order, with start and
    // end click pictures.
    { 'n', "removeorder", "chrome_demo.txt", nullptr },
};

} // namespace

DeveloperPage::DeveloperPage() : m_puzzles(this) { ORN_TRACE(); }

bool DeveloperPage::hasDeveloperTools() { return GameApp::get()->getArguments().contains(Orn::String("--developer")); }

DeveloperPage::~DeveloperPage() { ORN_TRACE(); }

void DeveloperPage::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("developer_page_bg", 0, 0, 0));
    Orn::String sNote(getString("DEVELOPER_PAGE_TEXT"));
    // The tools' line makes the note one line longer: it starts higher,
    // just under the magnifier, so its last line stays on the card.
    int nNoteY = 345;
    if (hasDeveloperTools()) {
        sNote = sNote + "\n" + getString("DEVELOPER_PAGE_TOOLS");
        nNoteY = 336;
    }
    Orn::SmartPtr<Label> pNote(new Label(sNote.getBuffer(), 120, nNoteY, 10, 560, false));
    pNote->setFontByName("Corvane::StandInText");
    pNote->setAlignment(Font::ALIGN_HCENTER);
    pNote->setWidth(560, true);
    addControl(pNote);
}

void DeveloperPage::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    // Solved and skipped puzzles close themselves.
    if (nId == PuzzleMode::CB_SOLVE_LATER && pData)
        m_puzzles.suspendMode(static_cast<SuspendableMode*>(pData));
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
    // the log, Esc and the menu's Quit come back. The game's puzzle factory
    // never makes it, and its results go nowhere.
    if (hasDeveloperTools() && isLetterKey(nKey, 'g')) {
        PuzzleScriptGenerator* pGenerator =
            new PuzzleScriptGenerator("scriptgen", Orn::List<Orn::String>(Orn::String("cv_script.txt")));
        pGenerator->setCustomizer(new PuzzleModeCustomizer(nullptr, pGenerator));
        getApp()->pushMode(pGenerator);
        return true;
    }
    // The puzzle launcher: every puzzle of the game from its script.
    if (hasDeveloperTools() && isLetterKey(nKey, 'y')) {
        getApp()->pushMode(new PuzzleMenu());
        return true;
    }
    if (openTalkScreen(nKey))
        return true;
    for (const PuzzleDemo& demo : kPuzzleDemos) {
        const bool bLetter = demo.cKey >= 'a' && demo.cKey <= 'z';
        if (bLetter ? !isLetterKey(nKey, demo.cKey) : nKey != demo.cKey)
            continue;
        Orn::List<Orn::String> lArgs { Orn::String(demo.pszScript) };
        if (demo.pszBoard)
            lArgs.append(Orn::String(demo.pszBoard));
        // One instance per demo: a demo left for later resumes. The
        // chrome's stand-in has texts of its own name.
        m_puzzles.startMode(demo.pszWord, demo.cKey == 'n' ? "chromedemo" : "demo", lArgs);
        return true;
    }
    if (!g_pProfile)
        return false;
    if (hasDeveloperTools() && isLetterKey(nKey, 'm')) {
        getApp()->pushMode(new CaseMenu());
        return true;
    }
    if (isLetterKey(nKey, 't')) {
        TipData* pTipData = new TipData();
        pTipData->m_nX = 400;
        pTipData->m_nY = 300;
        pTipData->m_bOkButton = true;
        if (g_pProfile->m_pTipManager->tryShowTip(true, "DeveloperPage", pTipData))
            g_pPM->trySave();
        else
            delete pTipData;
        return true;
    }
    // The demo case's evidence scene, played as in a case.
    if (isLetterKey(nKey, 'e')) {
        getApp()->pushMode(new DemoEvidenceScene(DEMO_EVIDENCE_SCENE));
        return true;
    }
    // The demo case's compare scene, played as in a case.
    if (nKey == '0') {
        getApp()->pushMode(new DemoCompareScene(DEMO_COMPARE_SCENE));
        return true;
    }
    // The bonus puzzle, which the shelf opens only once every case is
    // solved.
    if (isLetterKey(nKey, 'b')) {
        getApp()->pushMode(new BonusMinigame());
        return true;
    }
    // The demo case's suspects stage, resumed where it was left.
    if (isLetterKey(nKey, 'x')) {
        getApp()->pushMode(new SuspectsDemoMode());
        return true;
    }
    return false;
}

bool DeveloperPage::openTalkScreen(int nKey)
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    if (isLetterKey(nKey, 's') && g_pProfile) {
        pApp->pushMode(new SpeechPopup(getString("SPEECH_STANDIN_DEMO"), nullptr));
        return true;
    }
    if (isLetterKey(nKey, 'p')) {
        pApp->pushMode(new PuzzleHint("Case1::Safe", 290, 300));
        return true;
    }
    if (isLetterKey(nKey, 'a') && g_pProfile) {
        // The evidence scene from its start, its tips and the hint help to
        // be shown again: the tutorial tip at once, the pipe's help with its
        // arrow after four finds.
        static const char* const s_apszTips[] = { "EvidenceMode", "EvidenceDialog", "CloserLook", "WrongClicks",
            "FoundPipe", "HELP_GetPipe", "HELP_NeedHint" };
        for (const char* pszTip : s_apszTips)
            g_pProfile->m_pTipManager->setShown(pszTip, false);
        g_pProfile->m_bTipsEnabled = true;
        const Orn::String sRecord = Orn::String(DEMO_EVIDENCE_SCENE) + ".hos";
        if (g_pProfile->m_hSceneData.hasKey(sRecord))
            g_pProfile->m_hSceneData.remove(sRecord);
        pApp->pushMode(new DemoEvidenceScene(DEMO_EVIDENCE_SCENE));
        return true;
    }
    if (isLetterKey(nKey, 'v')) {
        pApp->pushMode(new VideoCutsceneMode("demo_video.ogv", 80, 120, 1.0f, true));
        return true;
    }
    if (isLetterKey(nKey, 'u')) {
        pApp->pushMode(new CVRealtimeCutscene(this, "demo_cutscene.txt"));
        return true;
    }
    return false;
}
