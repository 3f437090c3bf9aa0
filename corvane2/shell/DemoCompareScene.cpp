// The compare scene of the developer page, with the demo case's suspects.
#include "corvane2/shell/DemoCompareScene.h"

#include "corvane2/investigation/SuspectBar.h"
#include "corvane2/shell/CorvaneProfile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

// The three suspects live inside the scene, and the lists passed on in onEnter hold pointers into
// this array. Those pointers last only as long as the scene.
DemoCompareScene::DemoCompareScene(const char* pszSceneName)
    : CompareMode(pszSceneName, "The demo case", pszSceneName),
      m_aSuspects { Suspect("demo_suspect_ada"), Suspect("demo_suspect_bram"), Suspect("demo_suspect_cleo") }
{
    ORN_TRACE();
}

DemoCompareScene::~DemoCompareScene()
{
    ORN_TRACE();
    // The bar is deleted both here and in onClose, and cleared after each delete.
    delete m_pSuspectBar;
    setSuspectBar(nullptr);
}

void DemoCompareScene::onEnter()
{
    ORN_TRACE();
    ORN_ASSERT(g_pProfile);
    CorvaneProfile& player = *g_pProfile;
    // Only a used-up clock or hint count is refilled. With 0 seconds left the clock becomes
    // CASE_SECONDS, while any time still left is kept.
    if (player.m_fCaseTimeLeft <= 0.0f)
        player.m_fCaseTimeLeft = static_cast<float>(CASE_SECONDS);
    if (player.m_nHints <= 0)
        player.m_nHints = CASE_HINTS;
    Orn::List<Suspect*> lSuspects;
    for (Suspect& suspect : m_aSuspects)
        lSuspects.append(&suspect);
    setSuspects(lSuspects);
    setSuspectBar(new SuspectBar(this, SuspectBar::DEFAULT_PICTURE, Point(SuspectBar::DEFAULT_X, SuspectBar::DEFAULT_Y),
        SuspectBar::DEFAULT_Z));
    m_pSuspectBar->setSuspects(lSuspects);
    // The base enters last, once the suspects and the bar are in place.
    CompareMode::onEnter();
}

void DemoCompareScene::onClose()
{
    ORN_TRACE();
    delete m_pSuspectBar;
    setSuspectBar(nullptr);
    CompareMode::onClose();
}
