// The pop-ups' shared pictures and buttons.
#include "corvane2/shell/PopupParts.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"

// The image's hot spot is centred before the sprite is built, so (x, y) becomes the picture's
// centre rather than its corner; the sprite that addSprite returns is handed back.
Orn::SmartPtr<Sprite> addCentredPicture(GameMode& screen, const char* pszImage, int x, int y, int nZOrder)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = screen.getImage(pszImage);
    pImage->alignHotSpot(HOT_SPOT_CENTRED);
    return screen.addSprite(new Sprite(pImage, x, y, nZOrder));
}

Orn::SmartPtr<CustomButton> makeOkButton(int nCallbackId)
{
    ORN_TRACE();
    // The fourth picture, the disabled face, reuses the normal picture, so a disabled OK button
    // looks like an idle one.
    return new CustomButton(nCallbackId, "cpd_btn_ok_normal", "cpd_btn_ok_pressed", "cpd_btn_ok_high",
        "cpd_btn_ok_normal");
}

Orn::SmartPtr<CustomButton> makeCancelButton(int nCallbackId)
{
    ORN_TRACE();
    return new CustomButton(nCallbackId, "cpd_btn_cancel_normal", "cpd_btn_cancel_pressed", "cpd_btn_cancel_high",
        "cpd_btn_cancel_normal");
}

void placeCentredOn(Sprite& sprite, const Point& centre)
{
    ORN_TRACE();
    // The halves are taken before the conversion to float: a sprite 101 wide centred on x 200 goes
    // to 200 - 50 = 150, so an odd size leaves the sprite half a pixel right or down.
    sprite.setPosition(Point(centre.x - static_cast<float>(sprite.getWidth() / 2),
        centre.y - static_cast<float>(sprite.getHeight() / 2)));
}
