// The hidden-object puzzle: each hook of the scene and of the puzzle run in
// their fixed order, and the solve once every item is found.
#include "hoframework/puzzles/PzHoCore.h"

#include "hoframework/scenes/core/HOGroup.h"
#include "orn2/CallTrace.h"

namespace {

// The puzzle protocol's ids, which the scene does not see.
enum { FIRST_PUZZLE_ID = 500, LAST_PUZZLE_ID = 508 };

} // namespace

PzHoCore::PzHoCore(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : HiddenObjectCore(),
      PuzzleMode(pszName, lArgs),
      m_bSolvePosted(false)
{
    ORN_TRACE();
    setFailOnUnknown(false);
}

PzHoCore::~PzHoCore() {}

bool PzHoCore::isSolved()
{
    ORN_TRACE();
    return m_nFoundCount > 0 && getRemainingCount(Orn::SmartPtr<HOGroup>()) == 0;
}

ScriptReader* PzHoCore::getReader() { return PuzzleMode::getReader(); }

bool PzHoCore::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    if (HiddenObjectCore::executeCommand(pContext, lTokens, pReader))
        return true;
    return PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PzHoCore::onEnter()
{
    ORN_TRACE();
    PuzzleMode::onEnter();
    HiddenObjectCore::onEnter();
    loadScene(getScriptName().getBuffer());
    chooseFindList();
}

void PzHoCore::onActivate()
{
    ORN_TRACE();
    PuzzleMode::onActivate();
    HiddenObjectCore::onActivate();
}

void PzHoCore::onDeactivate(GameMode* pNewTop)
{
    ORN_TRACE();
    PuzzleMode::onDeactivate(pNewTop);
    HiddenObjectCore::onDeactivate(pNewTop);
}

void PzHoCore::onClose()
{
    ORN_TRACE();
    // The scene's version gives the cursor back and clears the layers.
    HiddenObjectCore::onClose();
}

void PzHoCore::onUpdate(float dt)
{
    ORN_TRACE();
    PuzzleMode::onUpdate(dt);
    HiddenObjectCore::onUpdate(dt);
    // The last find's own actions run to their end first.
    if (!m_bSolvePosted && getState() == MS_ON_STACK && isIdle() && isSolved()) {
        m_bSolvePosted = true;
        onCallback(CB_SOLVED, nullptr);
    }
}

bool PzHoCore::onKeyDown(int nKey, int nModifiers)
{
    ORN_TRACE();
    bool bPuzzle = PuzzleMode::onKeyDown(nKey, nModifiers);
    bool bScene = HiddenObjectCore::onKeyDown(nKey, nModifiers);
    return bPuzzle || bScene;
}

bool PzHoCore::onKeyUp(int nKey, int nModifiers)
{
    ORN_TRACE();
    return PuzzleMode::onKeyUp(nKey, nModifiers);
}

bool PzHoCore::onMouseDown(int nButton, int x, int y)
{
    ORN_TRACE();
    return PuzzleMode::onMouseDown(nButton, x, y);
}

bool PzHoCore::onMouseMove(int x, int y)
{
    ORN_TRACE();
    bool bPuzzle = PuzzleMode::onMouseMove(x, y);
    bool bScene = HiddenObjectCore::onMouseMove(x, y);
    return bPuzzle || bScene;
}

bool PzHoCore::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    bool bPuzzle = PuzzleMode::onMouseUp(nButton, x, y);
    bool bScene = HiddenObjectCore::onMouseUp(nButton, x, y);
    return bPuzzle || bScene;
}

void PzHoCore::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    PuzzleMode::onCallback(nId, pData);
    if (nId < FIRST_PUZZLE_ID || nId > LAST_PUZZLE_ID)
        HiddenObjectCore::onCallback(nId, pData);
}
