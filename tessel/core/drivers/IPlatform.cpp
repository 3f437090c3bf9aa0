// The platform base: the window scale it shares with the video driver.
#include "tessel/core/drivers/IPlatform.h"

#include "orn2/CallTrace.h"
#include "tessel/core/drivers/IVideoDriver.h"

IPlatform::IPlatform() : m_fScale(1.0f) {}

IPlatform::~IPlatform() {}

void IPlatform::setScale(float fScale)
{
    ORN_TRACE();
    m_fScale = fScale;
    IVideoDriver* pDriver = getVideoDriver();
    if (pDriver)
        pDriver->setScale(fScale);
}

float IPlatform::getScale() { return m_fScale; }
