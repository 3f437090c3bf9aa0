// The evidence scene of the developer's menus, with the demo case's
// suspects.
#include "corvane2/developer/DemoEvidenceScene.h"

#include "orn2/CallTrace.h"

DemoEvidenceScene::DemoEvidenceScene(const char* pszSceneName)
    : EvidenceMode(pszSceneName, "The demo case", pszSceneName)
{
    ORN_TRACE();
}

DemoEvidenceScene::~DemoEvidenceScene()
{
    ORN_TRACE();
    DemoCaseSetup::dropBar(*this);
}

void DemoEvidenceScene::onEnter()
{
    ORN_TRACE();
    m_demoCase.enter(*this);
    EvidenceMode::onEnter();
}

void DemoEvidenceScene::onClose()
{
    ORN_TRACE();
    DemoCaseSetup::dropBar(*this);
    EvidenceMode::onClose();
}
