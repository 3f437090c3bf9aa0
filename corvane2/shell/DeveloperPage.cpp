// The developer page: its picture, its note and its keys.
#include "corvane2/shell/DeveloperPage.h"

#include "corvane2/shell/CVTipManager.h"
#include "corvane2/shell/CorvaneProfile.h"
#include "corvane2/shell/ProfileManagerImpl.h"
#include "corvane2/shell/StandInPlayMode.h"
#include "corvane2/shell/TipData.h"
#include "corvane2/puzzles/PuzzleCVKlotskiCase1.h"
#include "corvane2/puzzles/PuzzleDiceSudoku.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/screens/SuspendableModeManager.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// A letter key, either case.
bool isLetterKey(int nKey, char cLower) { return nKey == cLower || nKey == cLower - 'a' + 'A'; }

// The game's puzzles with a demo in the demo data, by engine word, in the
// order D opens them; a board script, where there is one, follows the
// puzzle's script in its argument list.
struct PuzzleDemo {
    const char* pszWord;
    SuspendableMode* (*pfnMake)(const char*, const Orn::List<Orn::String>&);
    const char* pszScript;
    const char* pszBoard;
};
const PuzzleDemo kPuzzleDemos[] = {
    { "klotskistonehenge", &makeMode<PuzzleCVKlotskiCase1>, "c01_s01_stones.txt", "c01_s01_stones_board1.txt" },
    { "dicesudoku", &makeMode<PuzzleDiceSudoku>, "c04_s01_sudoku.txt", nullptr },
};

} // namespace

DeveloperPage::DeveloperPage() : m_nNextPuzzleDemo(0) { ORN_TRACE(); }

DeveloperPage::~DeveloperPage() { ORN_TRACE(); }

void DeveloperPage::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("developer_page_bg", 0, 0, 0));
    Orn::SmartPtr<Label> pNote(new Label(getString("DEVELOPER_PAGE_TEXT"), 120, 360, 10, 560, false));
    pNote->setFontByName("Corvane::StandInText");
    pNote->setAlignment(Font::ALIGN_HCENTER);
    pNote->setWidth(560, true);
    addControl(pNote);
}

void DeveloperPage::openNextPuzzleDemo()
{
    ORN_TRACE();
    const PuzzleDemo& demo = kPuzzleDemos[m_nNextPuzzleDemo];
    m_nNextPuzzleDemo = (m_nNextPuzzleDemo + 1) % static_cast<int>(sizeof(kPuzzleDemos) / sizeof(kPuzzleDemos[0]));
    Orn::List<Orn::String> lArgs { Orn::String(demo.pszScript) };
    if (demo.pszBoard)
        lArgs.append(Orn::String(demo.pszBoard));
    PuzzleMode* pPuzzle = dynamic_cast<PuzzleMode*>(demo.pfnMake(demo.pszWord, lArgs));
    // The framework's plain customiser until the game's puzzle chrome
    // exists; the puzzle leaves by itself once solved or skipped.
    pPuzzle->setCustomizer(new PuzzleModeCustomizer(nullptr, pPuzzle));
    getApp()->pushMode(pPuzzle);
}

bool DeveloperPage::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey == KeyEscape) {
        endMode();
        return true;
    }
    if (isLetterKey(nKey, 'd')) {
        openNextPuzzleDemo();
        return true;
    }
    if (!g_pProfile)
        return false;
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
