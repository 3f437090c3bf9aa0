// The status counters' shared steps: the count read from the puzzle, the
// checked status text filled with it when it changes.
#include "corvane2/chrome/CVPMCCounter.h"

#include "corvane2/common/FormattedString.h"

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/CallTrace.h"
#include "tessel/core/system/Log.h"

// With m_bShown false, the first successful read always fills the line.
CVPMCCounter::CVPMCCounter(GameMode* pOwner, PuzzleMode* pPuzzle, CountReader fnRead, const char* pszNeeds)
    : CVPuzzleModeCustomizer(pOwner, pPuzzle),
      m_fnRead(fnRead),
      m_pszNeeds(pszNeeds),
      m_bShown(false),
      m_nShown(0),
      m_bClassLogged(false),
      m_bFormatLogged(false)
{
}

CVPMCCounter::~CVPMCCounter() {}

void CVPMCCounter::showTip()
{
    ORN_TRACE();
    // The count follows the chrome's tip, so the line is filled as soon as the chrome starts.
    CVPuzzleModeCustomizer::showTip();
    showCount();
}

void CVPMCCounter::update(float dt)
{
    ORN_TRACE();
    CVPuzzleModeCustomizer::update(dt);
    showCount();
}

void CVPMCCounter::showCount()
{
    ORN_TRACE();
    int nCount = 0;
    // A puzzle of the wrong class leaves the status line as the chrome set it, logged only the
    // first time.
    if (!m_fnRead(m_pPuzzle, &nCount)) {
        if (!m_bClassLogged) {
            m_bClassLogged = true;
            logPrintf("P: puzzle '%s' is no %s; its status line shows no count\n", m_pPuzzle->getName().getBuffer(),
                m_pszNeeds);
        }
        return;
    }
    // An unchanged count skips the refill: a count shown as 3 that still reads 3 does nothing.
    if (m_bShown && nCount == m_nShown)
        return;
    m_bShown = true;
    // The count is recorded before the format check, so a failing text is not tried again until
    // the count changes.
    m_nShown = nCount;
    Orn::String sText;
    if (!fillCheckedFormat(m_sStatusText.getBuffer(), &sText, nullptr, nCount)) {
        if (!m_bFormatLogged) {
            m_bFormatLogged = true;
            logPrintf("P: status text of '%s' takes more than one number: '%s'\n", m_pPuzzle->getName().getBuffer(),
                m_sStatusText.getBuffer());
        }
        // A text the check refuses is shown raw rather than filled.
        sText = m_sStatusText;
    }
    setStatusText(sText.getBuffer());
}
