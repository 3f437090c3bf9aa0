// The developer page's suspects stage and the player's values it keeps.
#include "corvane2/developer/SuspectsDemoMode.h"

#include "corvane2/player/CorvaneProfile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

// The same name is passed as both the scene and the base's third argument.
const char* const SuspectsDemoMode::SCENE = "demo_lineup";

// With m_bPlayerSaved false, restorePlayer does nothing if the stage closes or exits without ever
// being entered.
SuspectsDemoMode::SuspectsDemoMode()
    : SuspectsMode(SCENE, "The demo case", SCENE),
      m_bPlayerSaved(false),
      m_fSavedTime(0.0f),
      m_nSavedHints(0),
      m_nSavedHintsUsed(0),
      m_nSavedScore(0),
      m_nSavedBonus(0),
      m_fSavedPlayCarry(0.0f),
      m_nSavedPlayCarry(0),
      m_bSavedLeftCase(false),
      m_bSavedSceneOver(false)
{
    ORN_TRACE();
}

SuspectsDemoMode::~SuspectsDemoMode() { ORN_TRACE(); }

void SuspectsDemoMode::onEnter()
{
    ORN_TRACE();
    CorvaneProfile& player = currentProfile();
    // The flag is set before the values are overwritten, so from here on a close or exit restores
    // this snapshot.
    m_bPlayerSaved = true;
    m_fSavedTime = player.m_fCaseTimeLeft;
    m_nSavedHints = player.m_nHints;
    m_nSavedHintsUsed = player.m_nHintsUsed;
    m_nSavedScore = player.m_nCaseScore;
    m_nSavedBonus = player.m_nCaseBonus;
    m_fSavedPlayCarry = player.m_fPlayCarry;
    m_nSavedPlayCarry = player.m_nPlayCarry;
    m_bSavedLeftCase = player.m_bLeftCase;
    // The play screen's constructor cleared it already; what was there
    // before belongs to the screen below.
    m_bSavedSceneOver = false;
    // CASE_SECONDS 960 gives 16 minutes. The play carries and the left-case flag are saved but not
    // reset here.
    player.m_fCaseTimeLeft = static_cast<float>(CASE_SECONDS);
    player.m_nHints = CASE_HINTS;
    player.m_nHintsUsed = 0;
    player.m_nCaseScore = 0;
    player.m_nCaseBonus = 0;
    // The base enters only after the profile holds the demo values, so the stage starts from them.
    SuspectsMode::onEnter();
}

void SuspectsDemoMode::restorePlayer()
{
    ORN_TRACE();
    // Both onClose and onExit call this, and only the first call restores. A second restore would
    // overwrite whatever the player changed since.
    if (!m_bPlayerSaved)
        return;
    m_bPlayerSaved = false;
    CorvaneProfile& player = currentProfile();
    player.m_fCaseTimeLeft = m_fSavedTime;
    player.m_nHints = m_nSavedHints;
    player.m_nHintsUsed = m_nSavedHintsUsed;
    player.m_nCaseScore = m_nSavedScore;
    player.m_nCaseBonus = m_nSavedBonus;
    player.m_fPlayCarry = m_fSavedPlayCarry;
    player.m_nPlayCarry = m_nSavedPlayCarry;
    player.m_bLeftCase = m_bSavedLeftCase;
    // This always writes false, not the value the player had before entering.
    player.m_bSceneOver = m_bSavedSceneOver;
}

void SuspectsDemoMode::onClose()
{
    ORN_TRACE();
    // The stage files its records first.
    SuspectsMode::onClose();
    // Restoring after the base's close means that close still sees the demo clock and score.
    restorePlayer();
}

void SuspectsDemoMode::onExit()
{
    ORN_TRACE();
    SuspectsMode::onExit();
    // Restoring after the base's exit, in the same order as onClose.
    restorePlayer();
}
