// The video driver base: the window scale and the depth-code conversions.
#include "tessel/core/drivers/IVideoDriver.h"

#include "orn2/CallTrace.h"

// Only the bits under VideoFlagDepthMask are read, so other flags don't change the result: 0x9
// (full screen plus 0x8) gives 24, and a zero depth code gives 0.
int depthFromFlags(int nFlags)
{
    ORN_TRACE();
    switch (nFlags & VideoFlagDepthMask) {
    case 0x4:
        return 16;
    case 0x8:
        return 24;
    case 0xC:
        return 32;
    default:
        return 0;
    }
}

// Both 15 and 16 map to the same code, so depthFromFlags(flagsFromDepth(15)) gives 16, not 15; any
// depth not listed gives 0.
int flagsFromDepth(int nDepth)
{
    ORN_TRACE();
    switch (nDepth) {
    case 15:
    case 16:
        return 0x4;
    case 24:
        return 0x8;
    case 32:
        return 0xC;
    default:
        return 0;
    }
}

IVideoDriver::IVideoDriver() : m_fScale(1.0f) {}

IVideoDriver::~IVideoDriver() {}

void IVideoDriver::setScale(float fScale) { m_fScale = fScale; }

float IVideoDriver::getScale() { return m_fScale; }

// Does nothing here, so a driver without a device to lose needs no override.
void IVideoDriver::checkDeviceLost() {}

void IVideoDriver::onFocusLost() {}
