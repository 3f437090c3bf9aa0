// Exchanges a sprite's picture at a chosen moment (typically a queue step).
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/SpriteController.h"

class Image;

// Acts in its first update and is then over. The name form loads through
// the application's image cache only then, and fails as
// Sprite::setImageByName does for a name no resource has.
class SCReplaceImage : public SpriteController {
public:
    explicit SCReplaceImage(const char* pszImageName);
    explicit SCReplaceImage(Orn::SmartPtr<Image> pImage);

    bool apply(Orn::SmartPtr<Sprite> pSprite) override;

    // The replacement image; null for the name form.
    virtual Orn::SmartPtr<Image> getImage();

private:
    Orn::String m_sImageName;
    Orn::SmartPtr<Image> m_pImage;
};
