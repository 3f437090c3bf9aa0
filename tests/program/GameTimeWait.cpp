// The bookkeeping of a wait in game time: the budget, the stall, the end of
// the program and the hang an earlier wait saw.
#include "GameTimeWait.h"

// Decides when one wait in game time ends, from readings fed to update. Game time is counted only
// from moves of the clock. Wall time since the last move measures a stall. A wait that stalls
// writes its reason into the shared Hang record, so every later wait holding that record ends at
// its first update.
GameTimeWait::GameTimeWait(long nBudgetMs, long nStallMs, long nWallMs, Hang* pHang)
    : m_nBudgetMs(nBudgetMs),
      m_nStallMs(nStallMs),
      m_nMovedAtMs(nWallMs),
      m_pHang(pHang)
{
}

bool GameTimeWait::update(long nGameMs, long nWallMs, bool bRunning)
{
    if (m_outcome != Waiting)
        return false;
    if (m_pHang && !m_pHang->sReason.empty()) {
        m_outcome = HungBefore;
        return false;
    }
    if (nGameMs >= 0 && nGameMs != m_nLastGameMs) {
        // A first reading or a clock that went back only sets the base: 51000, then 200, then 1200
        // adds 1000.
        if (m_nLastGameMs >= 0 && nGameMs > m_nLastGameMs)
            m_nElapsedMs += nGameMs - m_nLastGameMs;
        m_nLastGameMs = nGameMs;
        m_nMovedAtMs = nWallMs;
    }
    m_nStillForMs = nWallMs - m_nMovedAtMs;
    // The budget is checked first, so a budget of 0 ends at the first reading even when the clock
    // cannot be read.
    if (m_nElapsedMs >= m_nBudgetMs)
        m_outcome = BudgetRun;
    else if (!bRunning)
        m_outcome = ProgramEnded;
    else if (m_nStillForMs >= m_nStallMs) {
        m_outcome = Stalled;
        if (m_pHang)
            m_pHang->sReason = reason();
    }
    return m_outcome == Waiting;
}

std::string GameTimeWait::reason() const
{
    switch (m_outcome) {
    case Stalled:
        // If no reading in this wait ever showed the clock, the last value is still -1.
        if (m_nLastGameMs < 0)
            return "the game's clock could not be read for " + std::to_string(m_nStillForMs / 1000) + " s";
        return "the game's clock stood at " + std::to_string(m_nLastGameMs) + " ms for "
            + std::to_string(m_nStillForMs / 1000) + " s";
    case ProgramEnded:
        return "the program ended after " + std::to_string(m_nElapsedMs) + " ms of game time";
    case HungBefore:
        return "not waited: the game hung before (" + m_pHang->sReason + ")";
    default:
        return "";
    }
}
