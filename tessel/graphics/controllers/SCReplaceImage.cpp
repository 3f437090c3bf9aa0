// The image swap.
#include "tessel/graphics/controllers/SCReplaceImage.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

SCReplaceImage::SCReplaceImage(const char* pszImageName) : m_sImageName(pszImageName) {}

SCReplaceImage::SCReplaceImage(Orn::SmartPtr<Image> pImage) : m_pImage(pImage) {}

bool SCReplaceImage::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // A held image takes precedence; only without one is the stored name resolved, at this first
    // update.
    if (m_pImage)
        pSprite->setImage(m_pImage);
    else
        pSprite->setImageByName(m_sImageName.getBuffer());
    // Returning true makes the swap a single step, so a queue moves past it.
    return true;
}

Orn::SmartPtr<Image> SCReplaceImage::getImage() { return m_pImage; }
