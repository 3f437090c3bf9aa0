// The demo case's suspects, bar, clock and hints for a scene opened outside
// a case.
#include "corvane2/developer/DemoCaseSetup.h"

#include "corvane2/hud/SuspectBar.h"
#include "corvane2/investigation/PlayMode.h"
#include "corvane2/player/CorvaneProfile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

DemoCaseSetup::DemoCaseSetup()
    : m_aSuspects { Suspect("demo_suspect_ada"), Suspect("demo_suspect_bram"), Suspect("demo_suspect_cleo") }
{
    ORN_TRACE();
}

void DemoCaseSetup::enter(PlayMode& scene)
{
    ORN_TRACE();
    ORN_ASSERT(g_pProfile);
    CorvaneProfile& player = *g_pProfile;
    // Time still left is kept; only zero or less is refilled to CASE_SECONDS. The hints below
    // follow the same rule.
    if (player.m_fCaseTimeLeft <= 0.0f)
        player.m_fCaseTimeLeft = static_cast<float>(CASE_SECONDS);
    if (player.m_nHints <= 0)
        player.m_nHints = CASE_HINTS;
    Orn::List<Suspect*> lSuspects;
    for (Suspect& suspect : m_aSuspects)
        lSuspects.append(&suspect);
    // The scene and the bar get the same list, so both show the same three suspects.
    scene.setSuspects(lSuspects);
    // The bar is made for this scene, with the bar's default picture, position and z-order.
    SuspectBar* pBar = new SuspectBar(&scene, SuspectBar::DEFAULT_PICTURE,
        Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y), SuspectBar::DEFAULT_Z);
    scene.setSuspectBar(pBar);
    pBar->setSuspects(lSuspects);
}

void DemoCaseSetup::dropBar(PlayMode& scene)
{
    ORN_TRACE();
    // The scene's pointer is cleared right after the delete, so the scene is not left holding a
    // deleted bar; deleting a null bar does nothing.
    delete scene.getSuspectBar();
    scene.setSuspectBar(nullptr);
}
