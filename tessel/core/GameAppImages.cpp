// The application's image services over the platform's image factory: blank
// images, and images by resource name.
#include "tessel/core/GameApp.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/ImageFactory.h"

Orn::SmartPtr<Image> GameApp::createImage(int nWidth, int nHeight, bool bAlpha)
{
    ORN_TRACE();
    return Orn::SmartPtr<Image>(Image::getFactory()->createImage(nWidth, nHeight, bAlpha ? 1 : 0));
}

// Loaded afresh on every call (trimmed, lower-cased name) until the image
// cache takes this over.
Orn::SmartPtr<Image> GameApp::getImage(const char* pszName)
{
    ORN_TRACE();
    Orn::String sName = Orn::String(pszName).toLower();
    return Orn::SmartPtr<Image>(Image::getFactory()->loadImage(sName.getBuffer(), true));
}
