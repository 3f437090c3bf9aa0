// The game's quit question: its picture, its buttons and its sound.
#include "corvane2/dialogs/CVExitConfirmMode.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

CVExitConfirmMode::CVExitConfirmMode() : ExitConfirmMode(0) { ORN_TRACE(); }

CVExitConfirmMode::~CVExitConfirmMode() { ORN_TRACE(); }

void CVExitConfirmMode::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    GameApp* pApp = getApp();
    // The sample is looked up by name through the application each time the dialog opens.
    pApp->playSample(pApp->getSample("zoz150"), false, -1);

    SmartPtr<Image> pBackground = getImage("quit_bg");
    // With the hot spot at the picture's centre, the position (400, 300) places its middle rather
    // than its corner.
    pBackground->alignHotSpot(Image::HOT_SPOT_CENTER);
    addSprite(new Sprite(pBackground, 400, 300, 0));

    // There are four faces: normal, pressed and highlighted, and the normal picture fills the last
    // slot as well.
    SmartPtr<CustomButton> pYes(new CustomButton(ID_YES, "quit_btn_yes_normal", "quit_btn_yes_pressed",
        "quit_btn_yes_high", "quit_btn_yes_normal"));
    addControl(pYes);
    pYes->setPositionI(257, 300);
    pYes->setZOrder(1);

    SmartPtr<CustomButton> pNo(
        new CustomButton(ID_NO, "quit_btn_no_normal", "quit_btn_no_pressed", "quit_btn_no_high", "quit_btn_no_normal"));
    addControl(pNo);
    pNo->setPositionI(400, 300);
    pNo->setZOrder(1);
}

void CVExitConfirmMode::endWithResult1()
{
    ORN_TRACE();
    // It only forwards to the base, so whatever result 1 does is done there.
    ExitConfirmMode::endWithResult1();
}

void CVExitConfirmMode::relayout()
{
    ORN_TRACE();
    getTable()->setVisible(false);
}
