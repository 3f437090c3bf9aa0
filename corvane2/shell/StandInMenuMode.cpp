// The stand-in bottom screen: its picture, its note and its Esc key.
#include "corvane2/shell/StandInMenuMode.h"

#include "corvane2/shell/CVExitConfirmMode.h"

#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"

StandInMenuMode::StandInMenuMode()
{
    ORN_TRACE();
}

StandInMenuMode::~StandInMenuMode()
{
    ORN_TRACE();
}

void StandInMenuMode::onEnter()
{
    ORN_TRACE();
    addSprite(new Sprite("standin_menu_bg", 0, 0, 0));
    Orn::SmartPtr<Label> pNote(new Label(getString("STANDIN_MENU_TEXT"), 120, 360, 10, 560, false));
    pNote->setFontByName("Corvane::StandInText");
    pNote->setAlignment(Font::ALIGN_HCENTER);
    pNote->setWidth(560, true);
    addControl(pNote);
}

bool StandInMenuMode::onKeyDown(int nKey, int /*nModifiers*/)
{
    ORN_TRACE();
    if (nKey != KeyEscape)
        return false;
    getApp()->pushMode(new CVExitConfirmMode());
    return true;
}
