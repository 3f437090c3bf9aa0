// The developer page: its picture, its note and its keys.
#include "corvane2/developer/DeveloperPage.h"

#include "corvane2/bonus/BonusMinigame.h"
#include "corvane2/developer/CaseMenu.h"
#include "corvane2/developer/DemoCompareScene.h"
#include "corvane2/developer/DemoEvidenceScene.h"
#include "corvane2/developer/PuzzleMenu.h"
#include "corvane2/developer/SuspectsDemoMode.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/CorvaneSceneData.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "corvane2/player/TipData.h"
#include "corvane2/talk/CVRealtimeCutscene.h"
#include "corvane2/talk/HelpMode.h"
#include "corvane2/talk/PuzzleHint.h"
#include "corvane2/talk/SpeechPopup.h"
#include "corvane2/talk/VideoCutsceneMode.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/puzzles/PuzzleScriptGenerator.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/theme/Theme.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// The note's gap between two keys.
const char* const kNoteGap = "  ";

// The key as the note shows it.
Orn::String keyName(int nKey)
{
    if (nKey == KeyEscape)
        return "Esc";
    const char acName[2] = { static_cast<char>(nKey), 0 };
    return acName;
}

} // namespace

// The page's keys, in the order the note lists them. Letters are written
// in upper case; either case is taken.
const DeveloperPage::Key DeveloperPage::s_aKeys[] = {
    // The demo case's screens, played as in a case.
    { 'E', "evidence", NEEDS_PLAYER, &DeveloperPage::openEvidenceScene },
    { '0', "compare", NEEDS_PLAYER, &DeveloperPage::openCompareScene },
    { 'X', "suspects", NEEDS_PLAYER, &DeveloperPage::openSuspectsStage },
    { 'A', "tips anew", NEEDS_PLAYER, &DeveloperPage::openEvidenceSceneAnew },
    { 'T', "tip", NEEDS_PLAYER, &DeveloperPage::showTip },
    { 'I', "help", 0, &DeveloperPage::openHelp },
    { 'L', "long help", 0, &DeveloperPage::openHelp },
    // The talk screens on their demo data.
    { 'S', "talk", NEEDS_PLAYER, &DeveloperPage::openSpeech },
    { 'P', "hint", 0, &DeveloperPage::openPuzzleHint },
    { 'V', "video", 0, &DeveloperPage::openVideo },
    { 'U', "cut-scene", 0, &DeveloperPage::openCutscene },
    // The game's puzzles with a demo in the demo data, through the game's
    // puzzle factory.
    { '1', "collision", 0, &DeveloperPage::openPuzzleDemo, "jigsawcollision", "c03_s02_collision.txt", nullptr,
        "demo" },
    { '2', "schematic", 0, &DeveloperPage::openPuzzleDemo, "jigsawschematic", "c04_s01_schematic.txt", nullptr,
        "demo" },
    { '3', "dig", 0, &DeveloperPage::openPuzzleDemo, "removelayers", "c01_s02_layers.txt", nullptr, "demo" },
    { '4', "map jigsaw", 0, &DeveloperPage::openPuzzleDemo, "multi-jigsaw", "c01_s03_multi.txt", nullptr, "demo" },
    { '5', "register", 0, &DeveloperPage::openPuzzleDemo, "cashregister", "c03_s02_cashregister.txt", nullptr, "demo" },
    { '6', "seating", 0, &DeveloperPage::openPuzzleDemo, "seating", "c04_s01_seating.txt", nullptr, "demo" },
    { '7', "knobs", 0, &DeveloperPage::openPuzzleDemo, "shipknobs", "c05_s02_shipknobs.txt", nullptr, "demo" },
    { '8', "jars", 0, &DeveloperPage::openPuzzleDemo, "sodagallon", "c09_s02_sodagallon.txt", nullptr, "demo" },
    { '9', "gallery", 0, &DeveloperPage::openPuzzleDemo, "whackamole", "c11_s02_whackamole.txt", nullptr, "demo" },
    { 'F', "flowers", 0, &DeveloperPage::openPuzzleDemo, "adjacentswap", "c06_s01_flowers.txt", nullptr, "demo" },
    { 'W', "word search", 0, &DeveloperPage::openPuzzleDemo, "crosswords", "c16_s01_crosswords.txt", nullptr, "demo" },
    { 'C', "cipher", 0, &DeveloperPage::openPuzzleDemo, "cypher", "c10_s02_cypher.txt", nullptr, "demo" },
    { 'O', "stones", 0, &DeveloperPage::openPuzzleDemo, "klotskistonehenge", "c01_s01_stones.txt",
        "c01_s01_stones_board1.txt", "demo" },
    { 'D', "dice", 0, &DeveloperPage::openPuzzleDemo, "dicesudoku", "c04_s01_sudoku.txt", nullptr, "demo" },
    { 'R', "stars", 0, &DeveloperPage::openPuzzleDemo, "rotationmatch", "c12_s03_rotation.txt", nullptr, "demo" },
    { 'K', "gem lock", 0, &DeveloperPage::openPuzzleDemo, "logiclock", "c05_s03_logiclock.txt", nullptr, "demo" },
    { 'Z', "maze", 0, &DeveloperPage::openPuzzleDemo, "maze", "c16_s02_maze.txt", nullptr, "demo" },
    { 'Q', "statue", 0, &DeveloperPage::openPuzzleDemo, "kalistatue", "c03_s01_arms.txt", nullptr, "demo" },
    // The puzzle chrome's stand-in: a desk cleared in order, with start and
    // end click pictures; its texts are of its own instance's name.
    { 'N', "chrome", 0, &DeveloperPage::openPuzzleDemo, "removeorder", "chrome_demo.txt", nullptr, "chromedemo" },
    // The bonus puzzle, which the shelf opens only once every case is
    // solved.
    { 'B', "bonus", NEEDS_PLAYER, &DeveloperPage::openBonusPuzzle },
    { KeyEscape, "back", 0, &DeveloperPage::back },
    // The developer's tools.
    { 'M', "scene menu", NEEDS_PLAYER | NEEDS_TOOLS, &DeveloperPage::openSceneMenu },
    { 'G', "generator (log)", NEEDS_TOOLS, &DeveloperPage::openScriptGenerator },
    { 'Y', "launcher", NEEDS_TOOLS, &DeveloperPage::openPuzzleLauncher },
};

DeveloperPage::DeveloperPage() : m_puzzles(this) { ORN_TRACE(); }

bool DeveloperPage::hasDeveloperTools() { return GameApp::get()->getArguments().contains(Orn::String("--developer")); }

DeveloperPage::~DeveloperPage() { ORN_TRACE(); }

Orn::String DeveloperPage::makeNote(Font* pFont, int nWidth, bool bTools)
{
    ORN_TRACE();
    Orn::String sNote;
    Orn::String sLine;
    for (const Key& key : s_aKeys) {
        if ((key.nNeeds & NEEDS_TOOLS) && !bTools)
            continue;
        const Orn::String sEntry = keyName(key.nKey) + ": " + key.pszNote;
        const Orn::String sLonger = sLine.isEmpty() ? sEntry : sLine + kNoteGap + sEntry;
        if (sLine.isEmpty() || pFont->getTextWidth(sLonger.getBuffer()) <= nWidth) {
            sLine = sLonger;
            continue;
        }
        sNote = sNote.isEmpty() ? sLine : sNote + "\n" + sLine;
        sLine = sEntry;
    }
    return sNote.isEmpty() ? sLine : sNote + "\n" + sLine;
}

void DeveloperPage::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("developer_page_bg", 0, 0, 0));
    const Orn::String sNote =
        makeNote(getApp()->getTheme()->getFont("Corvane::StandInText").get(), 560, hasDeveloperTools());
    // The note ends on the card under the magnifier: each line past five
    // starts it higher.
    const int nLines = sNote.split("\n").size();
    Orn::SmartPtr<Label> pNote(new Label(sNote.getBuffer(), 120, 345 - 9 * (nLines - 5), 10, 560, false));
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

const DeveloperPage::Key* DeveloperPage::findKey(int nKey)
{
    // Letters come in either case.
    const int nUpper = nKey >= 'a' && nKey <= 'z' ? nKey - 'a' + 'A' : nKey;
    for (const Key& key : s_aKeys) {
        if (key.nKey == nUpper)
            return &key;
    }
    return nullptr;
}

bool DeveloperPage::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    const Key* pKey = findKey(nKey);
    if (!pKey || ((pKey->nNeeds & NEEDS_PLAYER) && !g_pProfile)
        || ((pKey->nNeeds & NEEDS_TOOLS) && !hasDeveloperTools()))
        return false;
    (this->*pKey->fnOpen)(*pKey);
    return true;
}

void DeveloperPage::back(const Key& /*key*/) { endMode(); }

// The instructions pop-up, with a short text (I) and with a long one (L).
void DeveloperPage::openHelp(const Key& key)
{
    getApp()->pushMode(new HelpMode("DeveloperPage", key.nKey == 'L' ? "Long" : ""));
}

// The jigsaw script generator over the demo's script; its lines go to the
// log, Esc and the menu's Quit come back. The game's puzzle factory never
// makes it, and its results go nowhere.
void DeveloperPage::openScriptGenerator(const Key& /*key*/)
{
    PuzzleScriptGenerator* pGenerator =
        new PuzzleScriptGenerator("scriptgen", Orn::List<Orn::String>(Orn::String("cv_script.txt")));
    pGenerator->setCustomizer(new PuzzleModeCustomizer(nullptr, pGenerator));
    getApp()->pushMode(pGenerator);
}

// Every puzzle of the game from its script.
void DeveloperPage::openPuzzleLauncher(const Key& /*key*/) { getApp()->pushMode(new PuzzleMenu()); }

// One instance per demo: a demo left for later resumes.
void DeveloperPage::openPuzzleDemo(const Key& key)
{
    Orn::List<Orn::String> lArgs { Orn::String(key.pszScript) };
    if (key.pszBoard)
        lArgs.append(Orn::String(key.pszBoard));
    m_puzzles.startMode(key.pszWord, key.pszInstance, lArgs);
}

void DeveloperPage::openSceneMenu(const Key& /*key*/) { getApp()->pushMode(new CaseMenu()); }

// The page's own tip, shown once per player.
void DeveloperPage::showTip(const Key& /*key*/)
{
    TipData* pTipData = new TipData();
    pTipData->m_nX = 400;
    pTipData->m_nY = 300;
    pTipData->m_bOkButton = true;
    if (g_pProfile->m_pTipManager->tryShowTip(true, "DeveloperPage", pTipData))
        g_pPM->trySave();
    else
        delete pTipData;
}

void DeveloperPage::openEvidenceScene(const Key& /*key*/)
{
    getApp()->pushMode(new DemoEvidenceScene(DEMO_EVIDENCE_SCENE));
}

void DeveloperPage::openCompareScene(const Key& /*key*/)
{
    getApp()->pushMode(new DemoCompareScene(DEMO_COMPARE_SCENE));
}

// The evidence scene from its start, its tips and the hint help to be shown
// again: the tutorial tip at once, the pipe's help with its arrow after
// four finds.
void DeveloperPage::openEvidenceSceneAnew(const Key& /*key*/)
{
    static const char* const s_apszTips[] = { "EvidenceMode", "EvidenceDialog", "CloserLook", "WrongClicks",
        "FoundPipe", "HELP_GetPipe", "HELP_NeedHint" };
    for (const char* pszTip : s_apszTips)
        g_pProfile->m_pTipManager->setShown(pszTip, false);
    g_pProfile->m_bTipsEnabled = true;
    const Orn::String sRecord = Orn::String(DEMO_EVIDENCE_SCENE) + ".hos";
    if (g_pProfile->m_hSceneData.hasKey(sRecord))
        g_pProfile->m_hSceneData.remove(sRecord);
    getApp()->pushMode(new DemoEvidenceScene(DEMO_EVIDENCE_SCENE));
}

void DeveloperPage::openBonusPuzzle(const Key& /*key*/) { getApp()->pushMode(new BonusMinigame()); }

// The demo case's suspects stage, resumed where it was left.
void DeveloperPage::openSuspectsStage(const Key& /*key*/) { getApp()->pushMode(new SuspectsDemoMode()); }

void DeveloperPage::openSpeech(const Key& /*key*/)
{
    getApp()->pushMode(new SpeechPopup(getString("SPEECH_STANDIN_DEMO"), nullptr));
}

void DeveloperPage::openPuzzleHint(const Key& /*key*/) { getApp()->pushMode(new PuzzleHint("Case1::Safe", 290, 300)); }

void DeveloperPage::openVideo(const Key& /*key*/)
{
    // The demo video is the screen's size, as the case map plays it.
    getApp()->pushMode(new VideoCutsceneMode("demo_video.ogv", 0, 0, 1.0f, true));
}

void DeveloperPage::openCutscene(const Key& /*key*/)
{
    getApp()->pushMode(new CVRealtimeCutscene(this, "demo_cutscene.txt"));
}
