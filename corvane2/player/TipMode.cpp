// The tip screen: its frame, fitted text, opening effect and buttons, and
// the input it takes while it is on top.
#include "corvane2/player/TipMode.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/common/TrueTypeFitting.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/TipData.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/controllers/SCGrowBounce.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;

namespace {

const char* const kTipFontFile = "garamondpremrpro-smbd.otf";
const int kTipFontMaxSize = 23;
const int kFrameZ = 0;
const int kTextZ = 4;
const int kButtonZ = 5;

} // namespace

// A null text becomes empty; m_pTipData starts null so that setTipData, called below, has no
// earlier record to delete.
TipMode::TipMode(const char* pszText, TipData* pTipData)
    : m_sText(pszText ? pszText : ""),
      m_pTipData(nullptr),
      m_bPressed(false)
{
    ORN_TRACE();
    // Without data the tip makes a record of its own, owned and later deleted like one passed in.
    if (!pTipData) {
        pTipData = new TipData();
        pTipData->m_nX = 490;
        pTipData->m_nY = 300;
        pTipData->m_bOkButton = true;
    }
    setTipData(pTipData);
}

TipMode::~TipMode() { delete m_pTipData; }

void TipMode::setTipData(TipData* pTipData)
{
    ORN_TRACE();
    ORN_ASSERT(pTipData);
    // Handing back the record already held must not free it.
    if (pTipData != m_pTipData)
        delete m_pTipData;
    m_pTipData = pTipData;
    addFlags(pTipData->m_nModeFlags);
}

void TipMode::onEnter()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    const int x = m_pTipData->m_nX;
    const int y = m_pTipData->m_nY;

    SmartPtr<Image> pFrame = getImage(m_pTipData->m_bTutorialQuery ? "popup_tip_tutorial" : "ui_tip_bg");
    pFrame->alignHotSpot(Image::HOT_SPOT_CENTER);
    addSprite(new Sprite(pFrame, x, y, kFrameZ));

    Orn::String sWrapped;
    SmartPtr<Font> pFont =
        makeTrueTypeFontForBox(m_sText.getBuffer(), Rect(0, 0, 255, 230), kTipFontMaxSize, kTipFontFile, &sWrapped);
    pFont->setColor(Color(255, 255, 255, 255));
    // The text's corner is 133 left of and 121 above the centre: for the default centre (490, 300)
    // that is (357, 179).
    SmartPtr<Label> pText(new Label(sWrapped.getBuffer(), x - 133, y - 121, kTextZ));
    addSprite(pText.get());
    pText->setFont(pFont);
    pText->setLineCount(50);

    if (m_pTipData->m_bTutorialQuery) {
        SmartPtr<Font> pQueryFont = fitFontToText("Theme::TipQuery", 250, 150, m_sText.getBuffer(), nullptr, false);
        SmartPtr<Label> pQuery(new Label(pApp->getString("TutorialQuery"), x - 133, y + 110, kTextZ));
        addSprite(pQuery.get());
        pQuery->setWidth(250, true);
        pQuery->setLineCount(2);
        pQuery->setFont(pQueryFont);
    }

    // Played before any button exists: the buttons come in afterwards through fadeInAfterOpening.
    playOpenEffect();

    if (m_pTipData->m_bTutorialQuery) {
        SmartPtr<CustomButton> pYes(new CustomButton(CB_OK, "quit_btn_yes"));
        SmartPtr<CustomButton> pNo(new CustomButton(CB_NO_MORE_TIPS, "quit_btn_no"));
        pYes->setZOrder(kButtonZ);
        pNo->setZOrder(kButtonZ);
        addControl(pYes.get());
        addControl(pNo.get());
        // Each button is centred 70 pixels to either side of the tip's centre and 160 below it: at
        // x 490, yes centres on 420 and no on 560.
        pYes->setPositionI(x - pYes->getWidth() / 2 - 70, y + 160);
        pNo->setPositionI(x - pNo->getWidth() / 2 + 70, y + 160);
        fadeInAfterOpening(*pYes);
        fadeInAfterOpening(*pNo);
    } else if (m_pTipData->m_bOkButton) {
        SmartPtr<CustomButton> pOk(
            new CustomButton(CB_OK, "opt_btn_ok_normal", "opt_btn_ok_pressed", "opt_btn_ok_high", "opt_btn_ok_normal"));
        pOk->setZOrder(kButtonZ);
        addControl(pOk.get());
        pOk->setPositionI(x - 72, y + 120);
        fadeInAfterOpening(*pOk);
    }
}

void TipMode::playOpenEffect()
{
    ORN_TRACE();
    const Point centre(static_cast<float>(m_pTipData->m_nX), static_cast<float>(m_pTipData->m_nY));
    growBounceAllSprites(this, centre, 0.0f, 1.1f, 1.0f, 0.5f);
    GameApp* pApp = getApp();
    pApp->playSample(getSample("sfx_tip"), false, -1);
}

void TipMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    if (nId == CB_NO_MORE_TIPS) {
        // Tips are turned off only when a player profile is loaded; the tip closes either way.
        if (g_pProfile)
            g_pProfile->m_bTipsEnabled = false;
        closeTip();
    } else if (nId == CB_OK) {
        closeTip();
    }
}

void TipMode::onUpdate(float /*dt*/)
{
    GameApp* pApp = getApp();
    // Checked on every update, so a cursor hidden while the tip is up comes back on the next
    // frame.
    if (!pApp->isCursorShown())
        pApp->showCursor(true);
}

// Only a tip with neither button closes on input; the default record, which has an OK button,
// answers false.
bool TipMode::closesOnInput() const { return !m_pTipData->m_bOkButton && !m_pTipData->m_bTutorialQuery; }

// Only a tip that is on the stack and on top is ended; one covered by another screen stays open.
void TipMode::closeTip()
{
    ORN_TRACE();
    // Once: a second request in the same frame finds the tip closed.
    if (getState() == MS_ON_STACK && getApp()->getTopMode() == this)
        endMode();
}

bool TipMode::onKeyDown(int /*nKey*/, int /*nModifiers*/)
{
    ORN_TRACE();
    if (closesOnInput())
        closeTip();
    // The key is consumed whether or not the tip closed.
    return true;
}

// Releases are consumed too, so the screen below hears no key release while the tip is on top.
bool TipMode::onKeyUp(int /*nKey*/, int /*nModifiers*/) { return true; }

bool TipMode::onMouseDown(int /*nButton*/, int /*x*/, int /*y*/)
{
    // Records that a press happened on the tip, which onMouseUp needs before it may close it.
    m_bPressed = true;
    return true;
}

bool TipMode::onMouseUp(int /*nButton*/, int /*x*/, int /*y*/)
{
    ORN_TRACE();
    // The release of a press that began before the tip came up does not
    // close it: the player has not seen it yet.
    if (m_bPressed && closesOnInput())
        closeTip();
    return true;
}
