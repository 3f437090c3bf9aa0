// The shared rules of the game's hidden-object puzzles: the background word,
// the status line, the missed-click sound and the solve reported once.
#include "corvane2/picturepuzzles/CVHoPuzzleBase.h"

#include "corvane2/common/FormattedString.h"
#include "corvane2/puzzles/IPuzzleChrome.h"

#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/core/HOGroup.h"
#include "orn2/CallTrace.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Sprite.h"

namespace {

// The background's z-order, under every item (items start at 11).
const int kBackgroundZ = 1;
// A scale past these would draw nothing, or far past any screen.
const float kMinScale = 0.01f;
const float kMaxScale = 100.0f;

} // namespace

const ReaderWord<CVHoPuzzleBase> CVHoPuzzleBase::s_aWords[] = {
    { "background", 2, &CVHoPuzzleBase::wordBackground },
};

CVHoPuzzleBase::CVHoPuzzleBase(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PzHoCore(pszName, lArgs),
      m_bSolvePosted(false)
{
    ORN_TRACE();
}

CVHoPuzzleBase::~CVHoPuzzleBase() {}

bool CVHoPuzzleBase::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PzHoCore::executeCommand(pContext, lTokens, pReader);
}

void CVHoPuzzleBase::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sImage = getString(lTokens, -1, false);
    Orn::SmartPtr<Sprite> pSprite(new Sprite(sImage.getBuffer(), m_offset, kBackgroundZ));
    if (lTokens.size() > 2)
        pSprite->setScale(getFloatInRange(lTokens, -1, kMinScale, kMaxScale));
    // The scene's background (items are centred on it, the scope effects
    // show it) and the puzzle's (the chrome's buttons stand round it).
    HiddenObjectCore::m_pBackground = addSprite(pSprite);
    setScopeSprites(pSprite);
    if (!PuzzleMode::m_pBackground)
        PuzzleMode::m_pBackground = pSprite;
    m_lBackgrounds.append(pSprite);
    ++m_nBackgroundZ;
}

void CVHoPuzzleBase::updateStatusBar()
{
    ORN_TRACE();
    IPuzzleChrome* pChrome = dynamic_cast<IPuzzleChrome*>(getCustomizer());
    if (!pChrome)
        return;
    Orn::String sKey = getName() + "_status_bar";
    pChrome->setStatusText(
        getFormattedString(sKey.getBuffer(), getRemainingCount(Orn::SmartPtr<HOGroup>())).getBuffer());
}

bool CVHoPuzzleBase::checkMissClicks()
{
    ORN_TRACE();
    if (PzHoCore::checkMissClicks())
        return true;
    playSound("sfx_wrong_click", false, -1);
    return false;
}

void CVHoPuzzleBase::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    if (nId == CB_SOLVED)
        m_bSolvePosted = true;
    PzHoCore::onCallback(nId, pData);
}

void CVHoPuzzleBase::postSolveOnce()
{
    ORN_TRACE();
    if (!m_bSolvePosted)
        onCallback(CB_SOLVED, nullptr);
}
