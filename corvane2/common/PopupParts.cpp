// The pop-ups' shared pictures, buttons and their fade-in.
#include "corvane2/common/PopupParts.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/ui/widgets/CustomButton.h"

Orn::SmartPtr<Sprite> addCentredPicture(GameMode& screen, const char* pszImage, int x, int y, int nZOrder)
{
    ORN_TRACE();
    Orn::SmartPtr<Image> pImage = screen.getImage(pszImage);
    // With the hot spot centred, (x, y) marks the picture's middle rather than its top-left
    // corner.
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    // The screen holds the sprite; the returned pointer lets the caller move or fade it later.
    return screen.addSprite(new Sprite(pImage, x, y, nZOrder));
}

Orn::SmartPtr<CustomButton> makeOkButton(int nCallbackId)
{
    ORN_TRACE();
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
    // The halves are integer divisions: a 101 × 40 sprite centred on (400, 300) goes to (350,
    // 280), so an odd width leaves the extra pixel on the right.
    sprite.setPosition(Point(centre.x - static_cast<float>(sprite.getWidth() / 2),
        centre.y - static_cast<float>(sprite.getHeight() / 2)));
}

void fadeInAfterOpening(Sprite& button)
{
    ORN_TRACE();
    // Alpha 0 keeps the button invisible through the half-second delay, before the fade controller
    // starts.
    button.setAlpha(0.0f);
    button.addController(new SCDelayController(0.5f, new SCLinearFade(0.0f, 1.0f, 0.25f, true)));
}

Orn::SmartPtr<CustomButton> addSkipButton(GameMode& screen, int nCallbackId, int nZOrder)
{
    ORN_TRACE();
    const char* const pszNormal = "cs_btn_skip_normal";
    Orn::SmartPtr<CustomButton> pSkip(
        new CustomButton(nCallbackId, pszNormal, "cs_btn_skip_pressed", "cs_btn_skip_high", pszNormal));
    // The button is added as a control first and placed only afterwards, so its physical bounds
    // can be read below.
    screen.addControl(pSkip);
    // The picture's pixels may not start at its insertion point.
    const Rect picture = screen.getImage(pszNormal)->getPhysicalBounds();
    const float w = static_cast<float>(pSkip->getPhysicalBounds().getWidth());
    // Example: a picture whose pixels start 10 pixels right of its insertion point and a button 60
    // wide gives x = 795 − 10 − 60 = 725, so the pixels run from 735 to 795; subtracting the top
    // works the same way for y.
    pSkip->setPositionF(795.0f - static_cast<float>(picture.getLeft()) - w,
        5.0f - static_cast<float>(picture.getTop()));
    // The z-order is set last, once the button stands on the screen.
    pSkip->setZOrder(nZOrder);
    return pSkip;
}
