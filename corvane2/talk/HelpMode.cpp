// The instructions pop-up: its board, its fitted text, its OK button and
// its sounds.
#include "corvane2/talk/HelpMode.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/common/TrueTypeFitting.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

const int kCentreX = 480;
const int kCentreY = 300;
const int kTextX = 475;
const int kTextWidth = 270;
const int kOkY = 420;
const int kFontMaxSize = 21;
// The text is fitted to the width its label wraps at and to the height that
// keeps it, centred on y 300, clear of the OK button's top at y 420.
const int kTextHeight = 2 * (kOkY - kCentreY) - 10;
const char* const kFontFile = "garamondpremrpro-smbd.otf";

} // namespace

// A null topic or variant is stored as an empty string, so textKey always receives a buffer.
HelpMode::HelpMode(const char* pszTopic, const char* pszVariant)
    : m_sTopic(pszTopic ? pszTopic : ""),
      m_sVariant(pszVariant ? pszVariant : "")
{
    ORN_TRACE();
    addFlags(MF_SEE_THROUGH);
}

HelpMode::~HelpMode() { ORN_TRACE(); }

String HelpMode::textKey(const char* pszTopic, const char* pszVariant)
{
    ORN_TRACE();
    // The topic and variant are joined with no separator. "Evidence" and "Compare" try
    // "HT_EvidenceCompare" first.
    const String sTopicKey = String("HT_") + (pszTopic ? pszTopic : "");
    if (!pszVariant || !*pszVariant)
        return sTopicKey;
    const String sVariantKey = sTopicKey + pszVariant;
    // The application is reached through GameApp::get() because this static method has no screen
    // of its own.
    return GameApp::get()->hasString(sVariantKey.getBuffer()) ? sVariantKey : sTopicKey;
}

void HelpMode::onEnter()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    addCentredPicture(*this, "ui_instructions_bg", kCentreX, kCentreY, 0);

    SmartPtr<CustomButton> pOk(new CustomButton(CB_OK, "opt_btn_ok_"));
    addControl(pOk);
    pOk->setZOrder(1);
    // The button is centred on x 480: a 120-wide button starts at 420.
    pOk->setPositionI(kCentreX - pOk->getWidth() / 2, kOkY);

    pApp->playSample(getSample("sfx_pop_up_open"), false, -1);

    // m_sText is filled only here, which is why getText is empty before the screen has entered.
    m_sText = getString(textKey(m_sTopic.getBuffer(), m_sVariant.getBuffer()).getBuffer());
    SmartPtr<Font> pFont = makeTrueTypeFontForBox(m_sText.getBuffer(), Rect(0, 0, kTextWidth, kTextHeight),
        kFontMaxSize, kFontFile, nullptr);
    pFont->setColor(Color(255, 255, 255, 255));

    SmartPtr<Label> pText(new Label(m_sText.getBuffer(), kTextX, kCentreY, 1));
    pText->setFont(pFont);
    pText->setWidth(kTextWidth, true);
    pText->setAlignment(Font::ALIGN_LEFT);
    addSprite(pText.get());
    // The hot spot is centred after the label is added and its text is set, so (475, 300) becomes
    // the text block's centre.
    pText->refreshAndAlignHotSpot(Image::HOT_SPOT_CENTER);
}

void HelpMode::onActivate() { ORN_TRACE(); }

void HelpMode::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    // Only the OK button closes the pop-up. Any other callback id is ignored.
    if (nId != CB_OK)
        return;
    GameApp* pApp = getApp();
    pApp->playSample(getSample("sfx_pop_up_close"), false, -1);
    endMode();
}

bool HelpMode::onKeyUp(int /*nKey*/, int /*nModifiers*/) { return false; }
