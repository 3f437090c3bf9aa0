// The compare scene of the developer page, with the demo case's suspects.
#include "corvane2/developer/DemoCompareScene.h"

#include "orn2/CallTrace.h"

DemoCompareScene::DemoCompareScene(const char* pszSceneName) : CompareMode(pszSceneName, "The demo case", pszSceneName)
{
    ORN_TRACE();
}

DemoCompareScene::~DemoCompareScene()
{
    ORN_TRACE();
    DemoCaseSetup::dropBar(*this);
}

void DemoCompareScene::onEnter()
{
    ORN_TRACE();
    m_demoCase.enter(*this);
    CompareMode::onEnter();
}

void DemoCompareScene::onClose()
{
    ORN_TRACE();
    DemoCaseSetup::dropBar(*this);
    CompareMode::onClose();
}
