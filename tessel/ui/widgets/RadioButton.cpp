// Radio options: the linked mark and label toggles and the small table that
// lays them out.
#include "tessel/ui/widgets/RadioButton.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/Label.h"
#include "tessel/ui/theme/Theme.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// Both parts of an option sit centred vertically in their cells.
const int kAlignMiddle = 0x20;

} // namespace

// ---- RadioCustomButton

RadioCustomButton::RadioCustomButton(RadioCustomButton* pPartner, int nValue, SmartPtr<Image> pNormal,
    SmartPtr<Image> pPushed, SmartPtr<Image> pHighlight, SmartPtr<Image> pDisabled)
    : CustomToggleButton(nValue, pNormal, pPushed, pHighlight, pDisabled),
      m_pPartner(pPartner)
{
    ORN_TRACE();
    if (m_pPartner)
        setChecked(m_pPartner->isChecked());
}

RadioCustomButton::~RadioCustomButton()
{
    ORN_TRACE();
    // A partner that outlives this button must not reach it any more.
    if (m_pPartner && m_pPartner->m_pPartner == this)
        m_pPartner->m_pPartner = nullptr;
}

void RadioCustomButton::setChecked(bool bChecked)
{
    ORN_TRACE();
    ToggleButton::setChecked(bChecked);
    // The partner's own call stops at this button, which already agrees.
    if (m_pPartner && m_pPartner->isChecked() != bChecked)
        m_pPartner->setChecked(bChecked);
}

// ---- RadioButton

RadioButton::RadioButton(GameMode* pMode, SmartPtr<Image> pUnchecked, SmartPtr<Image> pChecked, const char* pszKey,
    int nValue)
    : Table(pMode)
{
    ORN_TRACE();
    build(pUnchecked, pChecked, pszKey, nValue);
}

RadioButton::RadioButton(GameMode* pMode, const char* pszKey, int nValue) : Table(pMode)
{
    ORN_TRACE();
    SmartPtr<Image> pUnchecked;
    SmartPtr<Image> pChecked;
    GameApp::require()->requireTheme()->getRadioButtonImages(&pUnchecked, &pChecked);
    build(pUnchecked, pChecked, pszKey, nValue);
}

RadioButton::~RadioButton() {}

void RadioButton::build(SmartPtr<Image> pUnchecked, SmartPtr<Image> pChecked, const char* pszKey, int nValue)
{
    ORN_TRACE();
    GameMode* pMode = getMode();
    ORN_ASSERT(pMode);
    GameApp* pApp = GameApp::require();
    const String sKey(pszKey);
    setName(("Radio::" + sKey).getBuffer());

    const bool bImageLabel = pApp->hasImage(sKey.getBuffer());
    if (!bImageLabel)
        m_sLabel = pApp->hasString(sKey.getBuffer()) ? String(pApp->getString(sKey.getBuffer())) : sKey;

    addCell(1);
    m_pMark = new RadioCustomButton(nullptr, nValue, pUnchecked, pChecked, pUnchecked, SmartPtr<Image>());
    m_pMark->setFlags(ButtonFlagNoHighlightSound);
    pMode->addControl(m_pMark);
    addLayer(m_pMark, kAlignMiddle);

    // A text label starts as an empty picture one line high; its text is
    // rendered into it below.
    SmartPtr<Image> pLabelImage;
    if (bImageLabel) {
        pLabelImage = pApp->getImage(sKey.getBuffer());
    } else {
        SmartPtr<Font> pDefault = GameApp::require()->requireTheme()->getFont("Theme::Default");
        pLabelImage = pApp->createImage(pDefault->getTextWidth(""), pDefault->getHeight(), true);
    }
    addCell(1);
    m_pLabelButton = new RadioCustomButton(m_pMark.get(), nValue, pLabelImage, pLabelImage, pLabelImage, pLabelImage);
    m_pLabelButton->setFlags(ButtonFlagNoHighlightSound);
    pMode->addControl(m_pLabelButton);
    addLayer(m_pLabelButton, kAlignMiddle);

    m_pMark->setPartner(m_pLabelButton.get());
    m_pMark->setChecked(m_pLabelButton->isChecked());

    if (!bImageLabel)
        setText(m_sLabel.getBuffer());

    // Transparent parts of the pictures still take clicks.
    m_pMark->setHitTestMode(SpriteHitDataRect);
    m_pLabelButton->setHitTestMode(SpriteHitDataRect);
}

void RadioButton::setSizeWH(int /*nWidth*/, int /*nHeight*/) {}

void RadioButton::setText(const char* pszText)
{
    ORN_TRACE();
    // The text may be this option's own (setFont passes it).
    const String sText(pszText);
    m_sLabel = sText;
    SmartPtr<Label> pLabel(new Label(sText.getBuffer()));
    if (m_pFont)
        pLabel->setFont(m_pFont);
    pLabel->refreshAppearance();
    SmartPtr<Image> pImage = pLabel->getImage();
    m_pLabelButton->setImages(pImage, pImage, pImage, pImage);
}

void RadioButton::setFont(SmartPtr<Font> pFont)
{
    ORN_TRACE();
    m_pFont = pFont;
    setText(m_sLabel.getBuffer());
}

void RadioButton::setChecked(bool bChecked)
{
    ORN_TRACE();
    m_pMark->setChecked(bChecked);
}

bool RadioButton::isChecked() const { return m_pMark->isChecked(); }

void RadioButton::setValue(int nValue)
{
    ORN_TRACE();
    m_pMark->setId(nValue);
    m_pLabelButton->setId(nValue);
}

int RadioButton::getValue() const { return m_pMark->getId(); }
