// The plain puzzle customiser: the three puzzle buttons, the shade and tip,
// the end presentation, the random-click penalty and the results relayed
// to the owner.
#include "hoframework/puzzles/PuzzleModeCustomizer.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/scenes/profiles/TipManager.h"
#include "hoframework/scenes/dialogs/InGameMenu.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/TextUtils.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/Button.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// Key 27 opens the in-game menu.
const int KEY_ESCAPE = 27;

// The x of a button at its place: Solve later right of the centre (450 plus
// its width, as the game lays it out), Skip at 400, Hint left of it.
int buttonX(int nPlace, int nWidth)
{
    switch (nPlace) {
    case 0:
        return 450 + nWidth;
    case 1:
        return 400;
    default:
        return 350 - nWidth;
    }
}

} // namespace

PuzzleModeCustomizer::PuzzleModeCustomizer(ICallbackTarget* pOwner, PuzzleMode* pPuzzle)
    : m_pPuzzle(pPuzzle),
      m_pTipManager(nullptr),
      m_pOwner(pOwner)
{
}

PuzzleModeCustomizer::~PuzzleModeCustomizer() {}

bool PuzzleModeCustomizer::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return m_pPuzzle->executeCommand(pContext, lTokens, pReader);
}

Orn::String PuzzleModeCustomizer::text(const char* pszKey)
{
    ORN_TRACE();
    return Orn::String(m_pPuzzle->getString(pszKey));
}

// --- The shade and the tip ---

void PuzzleModeCustomizer::showTip()
{
    ORN_TRACE();
    // An 80 x 60 black picture scaled ten times covers the 800 x 600 screen
    // under every puzzle sprite (backgrounds start at z-order 1) and dims
    // the screen below the puzzle.
    Orn::SmartPtr<Sprite> pShade(new Sprite(m_pPuzzle->createImage(80, 60, 0), 0, 0, 0));
    m_pPuzzle->addSprite(pShade);
    pShade->setScale(10.0f);
    pShade->setAlpha(0.5f);

    Orn::String sKey = m_pPuzzle->getBaseName() + "_tip";
    if (GameApp::require()->hasString(sKey.getBuffer()) && m_pTipManager)
        m_pTipManager->tryShowTip(true, sKey.getBuffer(), nullptr);
}

void PuzzleModeCustomizer::setTipManager(TipManager* pTipManager) { m_pTipManager = pTipManager; }

// --- Hooks the puzzle calls ---

void PuzzleModeCustomizer::extraHook() {}

void PuzzleModeCustomizer::onActivate() {}

void PuzzleModeCustomizer::update(float) {}

bool PuzzleModeCustomizer::onKeyUp(int, int) { return false; }

bool PuzzleModeCustomizer::onKeyDown(int nKey, int)
{
    ORN_TRACE();
    if (nKey != KEY_ESCAPE)
        return false;
    onCallback(PuzzleMode::CB_OPEN_MENU, nullptr);
    return true;
}

bool PuzzleModeCustomizer::onMouseDown(int, int, int) { return false; }

bool PuzzleModeCustomizer::onMouseMove(int, int) { return false; }

bool PuzzleModeCustomizer::onMouseUp(int, int, int) { return false; }

bool PuzzleModeCustomizer::passesPointerAt(int, int) { return false; }

void PuzzleModeCustomizer::startEndPresentation()
{
    ORN_TRACE();
    m_pPuzzle->onCallback(PuzzleMode::CB_PRESENTATION_DONE, nullptr);
}

void PuzzleModeCustomizer::onWin() {}

// --- The buttons ---

Orn::SmartPtr<Button> PuzzleModeCustomizer::addButton(const Orn::String& sCaption, int nCallbackId, int nPlace)
{
    ORN_TRACE();
    Orn::SmartPtr<Button> pButton(new Button(sCaption.getBuffer(), nCallbackId));
    // Added without a target, the button reports its clicks to the puzzle.
    m_pPuzzle->addControl(pButton);
    pButton->setPositionI(buttonX(nPlace, pButton->getWidth()), BUTTON_Y);
    pButton->setZOrder(BUTTON_Z_ORDER);
    return pButton;
}

void PuzzleModeCustomizer::dropButton(Orn::SmartPtr<Button>& pButton)
{
    ORN_TRACE();
    if (!pButton)
        return;
    m_pPuzzle->removeSprite(pButton);
    pButton.release();
}

void PuzzleModeCustomizer::setSolveLaterButton(bool bShow)
{
    ORN_TRACE();
    if (!bShow)
        dropButton(m_pSolveLaterButton);
    else if (!m_pSolveLaterButton)
        m_pSolveLaterButton = addButton(text("PZSolveLater"), CB_SOLVE_LATER, 0);
}

void PuzzleModeCustomizer::setSkipButton(bool bShow)
{
    ORN_TRACE();
    if (!bShow) {
        dropButton(m_pSkipButton);
        return;
    }
    if (m_pSkipButton)
        return;
    int nCount = getSkipCount();
    if (nCount < 0)
        nCount = 0;
    m_pSkipButton = addButton(formatSkipCaption(text("PZSkip").getBuffer(), nCount), CB_SKIP, 1);
    if (nCount < 1)
        m_pSkipButton->setEnabled(false);
}

void PuzzleModeCustomizer::setHintButton(bool bShow)
{
    ORN_TRACE();
    if (!bShow)
        dropButton(m_pHintButton);
    else if (!m_pHintButton)
        m_pHintButton = addButton(text("PZHint"), CB_HINT, 2);
}

void PuzzleModeCustomizer::setSkipEnabled(bool bEnabled)
{
    ORN_TRACE();
    if (m_pSkipButton)
        m_pSkipButton->setEnabled(bEnabled);
}

Orn::String PuzzleModeCustomizer::formatSkipCaption(const char* pszFormat, int nCount)
{
    ORN_TRACE();
    int nConversions = Orn::countIntegerConversions(pszFormat);
    if (nConversions < 0 || nConversions > 1) {
        logPrintf("G: PuzzleModeCustomizer : the Skip caption '%s' takes at most one %%d; shown as it stands\n",
            pszFormat);
        return Orn::String(pszFormat);
    }
    // With no conversion the count is simply not used.
    return Orn::String::format(pszFormat, nCount);
}

void PuzzleModeCustomizer::setInfoText(const char* pszText)
{
    ORN_TRACE();
    ORN_ASSERT(m_pInfoLabel);
    m_pInfoLabel->setAlignment(Font::ALIGN_CENTER);
    m_pInfoLabel->setText(pszText);
    m_pInfoLabel->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);
}

// --- Skips, the UI offset and what the owner is told ---

ICallbackTarget* PuzzleModeCustomizer::getOwner() { return m_pOwner; }

int PuzzleModeCustomizer::getSkipCount() { return 0; }

void PuzzleModeCustomizer::onSkip() {}

void PuzzleModeCustomizer::setUIOffset(const Point&) {}

void PuzzleModeCustomizer::tellOwner(int nId, void* pData)
{
    ORN_TRACE();
    if (m_pOwner)
        m_pOwner->onCallback(nId, pData);
}

void PuzzleModeCustomizer::onCallback(int nId, void*)
{
    ORN_TRACE();
    // Owners (a scene's mini-game starter among them) take the puzzle as
    // the suspendable mode it is.
    void* pPuzzle = m_pPuzzle ? static_cast<SuspendableMode*>(m_pPuzzle) : nullptr;
    switch (nId) {
    case PuzzleMode::CB_SOLVED:
    case PuzzleMode::CB_SOLVE_LATER:
    case PuzzleMode::CB_HINT:
    case PuzzleMode::CB_GAME_NOTICE:
    case PuzzleMode::CB_START_PRESENTATION:
        tellOwner(nId, pPuzzle);
        break;
    case PuzzleMode::CB_SKIP:
        onSkip();
        tellOwner(nId, pPuzzle);
        break;
    case CB_MENU_OPTIONS:
        tellOwner(nId, nullptr);
        break;
    case CB_MENU_SAVE:
        if (m_pPuzzle)
            m_pPuzzle->endMode();
        tellOwner(nId, nullptr);
        break;
    case PuzzleMode::CB_OPEN_MENU:
        // Answered by the puzzle's screen, which passes the menu's choices
        // back here; without a puzzle the menu answers nobody. No
        // Instructions in a puzzle.
        GameApp::get()->pushMode(new InGameMenu(m_pPuzzle ? static_cast<ICallbackTarget*>(m_pPuzzle) : nullptr, "",
            InGameMenu::HIDE_INSTRUCTIONS));
        break;
    default:
        break;
    }
}

// --- The random-click penalty ---

bool PuzzleModeCustomizer::registerClick()
{
    ORN_TRACE();
    m_lClickTimes.append(GameApp::get()->getTicks());
    int nCount = getPenaltyClickCount();
    while (m_lClickTimes.size() > nCount && !m_lClickTimes.isEmpty())
        m_lClickTimes.removeFirst();
    if (nCount > 0 && m_lClickTimes.size() == nCount
        && m_lClickTimes.getLast() - m_lClickTimes.getFirst() < getPenaltyInterval()) {
        onRandomClickPenalty();
        return true;
    }
    return false;
}

void PuzzleModeCustomizer::clearClicks() { m_lClickTimes.clear(); }

void PuzzleModeCustomizer::onRandomClickPenalty()
{
    ORN_TRACE();
    clearClicks();
}

int PuzzleModeCustomizer::getPenaltyClickCount() { return 5; }

int PuzzleModeCustomizer::getPenaltyInterval() { return 5000; }

bool PuzzleModeCustomizer::isInputBlocked() { return false; }
