// The tutorial question: its picture, question, bounce and buttons, and the
// answer stored with the player.
#include "corvane2/dialogs/CVConfirmTutorialDialog.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/ProfileManagerImpl.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCDelayController.h"
#include "tessel/graphics/controllers/SCGrowBounce.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// This is the question's wrap width in pixels: starting at x 270, lines end by x 520.
const int kTextWidth = 250;
// The bounce, and the buttons' fade that follows it.
const float kBounceSeconds = 0.5f;
// The buttons are fully visible 0.5 + 0.25 = 0.75 s after entry.
const float kButtonFadeSeconds = 0.25f;

} // namespace

CVConfirmTutorialDialog::CVConfirmTutorialDialog()
{
    ORN_TRACE();
    setFlags(MF_LIVE | MF_DRAWN | MF_SEE_THROUGH);
}

CVConfirmTutorialDialog::~CVConfirmTutorialDialog() { ORN_TRACE(); }

void CVConfirmTutorialDialog::onEnter()
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pPicture = addCentredPicture(*this, "popup_generic", 400, 300, 0);
    // The buttons are placed from the picture's measured centre rather than fixed numbers, so they
    // follow the picture.
    const Point centre = pPicture->getPhysicalBounds().getCenter();

    Orn::SmartPtr<Label> pQuestion(new Label(getString("TutorialOption"), 270, 250, 1, kTextWidth, false));
    addSprite(pQuestion);
    pQuestion->setFontByName("Corvane::AbandonCaseText");
    pQuestion->wrapText();

    // This bounces only the sprites added so far, the picture and the question. The buttons are
    // added after it and use their own delayed fade.
    growBounceAllSprites(this, centre, 0.5f, 1.0f, 1.0f, kBounceSeconds);

    const struct {
        int nId;
        const char* pszBase;
        float fOffset;
    } kButtons[] = { { ID_YES, "quit_btn_yes", -70.0f }, { ID_NO, "quit_btn_no", 70.0f } };
    for (const auto& b : kButtons) {
        Orn::SmartPtr<CustomButton> pButton(new CustomButton(b.nId, b.pszBase));
        addControl(pButton);
        // The buttons start invisible; the delay of kBounceSeconds holds their fade until the
        // bounce ends.
        pButton->setAlpha(0.0f);
        pButton->setZOrder(1);
        pButton->addController(
            new SCDelayController(kBounceSeconds, new SCLinearFade(0.0f, 1.0f, kButtonFadeSeconds, true)));
        // Each button is centred on the picture's centre, then shifted. Example: a 100-pixel
        // button with the centre at x 400 goes to 400 - 50 - 70 = 280 for Yes, and 420 for No.
        pButton->setPosition(
            Point(centre.x - static_cast<float>(pButton->getWidth()) / 2.0f + b.fOffset, centre.y + 20.0f));
    }
}

void CVConfirmTutorialDialog::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Other ids are ignored, and the pop-up stays open.
    if (nId != ID_YES && nId != ID_NO)
        return;
    // With no current profile, No still closes the pop-up but changes nothing.
    if (nId == ID_NO && g_pProfile)
        g_pProfile->m_bTipsEnabled = false;
    endMode();
    // The save comes after endMode. Without a profile manager, the answer stays only in memory.
    if (g_pPM)
        g_pPM->trySave();
}
