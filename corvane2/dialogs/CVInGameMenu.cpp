// The game's pause menu: its board, its three buttons and the save.
#include "corvane2/dialogs/CVInGameMenu.h"

#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Table.h"

using Orn::SmartPtr;

namespace {

struct MenuButton {
    int nId;
    const char* pszBase;
    int y;
};

const MenuButton kButtons[] = {
    { InGameMenu::ID_CONTINUE, "igm_btn_continue", 272 },
    { InGameMenu::ID_OPTIONS, "igm_btn_options", 317 },
    { CVInGameMenu::ID_SAVE, "igm_btn_save", 362 },
};

} // namespace

CVInGameMenu::CVInGameMenu(ICallbackTarget* pOwner, const char* pszTitle, int nMask)
    : InGameMenu(pOwner, pszTitle, nMask)
{
    ORN_TRACE();
}

CVInGameMenu::~CVInGameMenu() {}

void CVInGameMenu::onEnter()
{
    ORN_TRACE();
    DialogMode::onEnter();
    getTable()->setFrameVisible(false);
    addShade(0.5f);
    SmartPtr<Image> pBoard = getImage("smallmenu_bg");
    pBoard->alignHotSpot(Image::HOT_SPOT_CENTER);
    addSprite(new Sprite(pBoard, 400, 300, 0));
    for (const MenuButton& b : kButtons) {
        const Orn::String sBase(b.pszBase);
        const Orn::String asNames[3] = { sBase + "_normal", sBase + "_pressed", sBase + "_high" };
        for (const Orn::String& sName : asNames)
            getImage(sName.getBuffer())->alignHotSpot(Image::HOT_SPOT_CENTER);
        SmartPtr<CustomButton> pButton(new CustomButton(b.nId, asNames[0].getBuffer(), asNames[1].getBuffer(),
            asNames[2].getBuffer(), asNames[0].getBuffer()));
        addControl(pButton);
        pButton->setPositionI(396, b.y);
        pButton->setZOrder(1);
    }
}

void CVInGameMenu::onCallback(int nId, void* pData)
{
    ORN_TRACE();
    InGameMenu::onCallback(nId, pData);
    // Written after the owner heard the request, so that what it records of
    // the player's place is stored too; the settings file is replaced as a
    // whole (a new file renamed over it), never left half written.
    if (nId == ID_SAVE && g_pPM)
        g_pPM->trySave();
}

void CVInGameMenu::relayout()
{
    ORN_TRACE();
    getTable()->setVisible(false);
}
