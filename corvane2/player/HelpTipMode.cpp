// The help tip: its arrows and their blinking, the box beside the first
// arrow, and the clicks it lets through to the screen below.
#include "corvane2/player/HelpTipMode.h"

#include "corvane2/common/PopupParts.h"
#include "corvane2/common/TrueTypeFitting.h"
#include "corvane2/player/TipData.h"
#include "orn2/CallTrace.h"
#include "orn2/Random.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

using Orn::SmartPtr;

namespace {

const char* const kArrowFormat = "ui_help_arrow_%d";
const char* const kFontFile = "garamondpremrpro-smbd.otf";
const int kFontMaxSize = 23;
const int kArrowZ = 0;
const int kBoxZ = 0;
const int kTextZ = 4;
const int kButtonZ = 7;
// The box stands this far beside the first arrow.
const int kBoxGap = 50;
// Mirrored click areas lie this far above or below their own.
const int kMirrorShift = 263;
const float kBlinkSeconds = 0.5f;

Orn::String arrowImageName(int nImage) { return Orn::String::format(kArrowFormat, nImage); }

} // namespace

HelpTipMode::HelpTipMode(const char* pszText, TipData* pTipData) : TipMode(pszText, pTipData) {}

HelpTipMode::~HelpTipMode() {}

void HelpTipMode::onEnter()
{
    ORN_TRACE();
    TipData& data = *m_pTipData;
    getImage(arrowImageName(1).getBuffer())->alignHotSpot(Image::HOT_SPOT_HCENTER | Image::HOT_SPOT_BOTTOM);
    getImage(arrowImageName(2).getBuffer())->alignHotSpot(Image::HOT_SPOT_HCENTER | Image::HOT_SPOT_BOTTOM);

    static Orn::Random s_random;
    for (const Point& p : data.m_lArrows) {
        const int nImage = s_random.range(1, 2);
        SmartPtr<Sprite> pArrow(
            new Sprite(arrowImageName(nImage).getBuffer(), static_cast<int>(p.x), static_cast<int>(p.y), kArrowZ));
        addSprite(pArrow);
        m_lArrowImages.append(nImage);
        m_lArrowSprites.append(pArrow);
    }

    SmartPtr<Image> pBox = getImage(data.m_bSmallBox ? "popup_general_small" : "ui_help_bg");
    pBox->alignHotSpot(Image::HOT_SPOT_CENTER);
    int x = data.m_nX;
    if (!data.m_bFixedPosition) {
        // Beside the first arrow, towards the middle of the screen. Without
        // arrows this asks for one that is not there: the list's error.
        const int a = m_lArrowSprites.get(0)->getX();
        const int w = pBox->getWidth();
        x = a > 400 ? a - w / 2 - kBoxGap : a + w / 2 + kBoxGap;
    }
    SmartPtr<Sprite> pBoxSprite = addSprite(new Sprite(pBox, x, data.m_nY, kBoxZ));
    data.m_nX = pBoxSprite->getX();
    data.m_nY = pBoxSprite->getY();

    const int nTextWidth = data.m_bSmallBox ? 200 : 270;
    const int nTextHeight = data.m_bSmallBox ? 190 : 250;
    Orn::String sWrapped;
    SmartPtr<Font> pFont = makeTrueTypeFontForBox(m_sText.getBuffer(), Rect(0, 0, nTextWidth, nTextHeight),
        kFontMaxSize, kFontFile, &sWrapped);
    pFont->setColor(Color(255, 255, 255, 255));
    const int nTextY = data.m_nY - nTextHeight / 2 - (data.m_bSmallBox ? 0 : 14);
    SmartPtr<Label> pText(new Label(sWrapped.getBuffer(), data.m_nX - nTextWidth / 2, nTextY, kTextZ));
    addSprite(pText.get());
    pText->setFont(pFont);
    pText->setLineCount(10);
    // The text fills its box from the box's corner: a label's own padding
    // would move it off the middle of the picture, toward its right edge.
    pText->setPadding(0);

    // Expires at the first update: the arrows blink from the first frame.
    m_pBlinkTimer = new Timer(0.0f, 0);

    // The arrows appear at once, without the bounce of the box.
    for (SmartPtr<Sprite>& pArrow : m_lArrowSprites)
        removeSprite(pArrow);
    playOpenEffect();
    for (SmartPtr<Sprite>& pArrow : m_lArrowSprites)
        addSprite(pArrow);

    if (data.m_bOkButton) {
        SmartPtr<CustomButton> pOk(
            new CustomButton(CB_OK, "opt_btn_ok_normal", "opt_btn_ok_pressed", "opt_btn_ok_high", "opt_btn_ok_normal"));
        pOk->setZOrder(kButtonZ);
        addControl(pOk.get());
        if (data.m_bSmallBox)
            pOk->setPositionI(data.m_nX - 72, data.m_nY + 82);
        else
            pOk->setPositionI(data.m_nX - 86, data.m_nY + 137);
        fadeInAfterOpening(*pOk);
    }
}

void HelpTipMode::onUpdate(float dt)
{
    ORN_TRACE();
    if (m_pBlinkTimer && m_pBlinkTimer->advance(dt)) {
        int i = 0;
        for (int& nImage : m_lArrowImages) {
            nImage = nImage == 2 ? 1 : 2;
            m_lArrowSprites.get(i++)->setImageByName(arrowImageName(nImage).getBuffer());
        }
        m_pBlinkTimer->setDuration(kBlinkSeconds, true);
    }
    if (m_lArrowSprites.isEmpty())
        closeTip();
}

bool HelpTipMode::onMouseDown(int /*nButton*/, int x, int y)
{
    ORN_TRACE();
    // The press goes on as its release will: a button under the arrow
    // clicks only on the release of a press it heard.
    return findClickArea(x, y) < 0;
}

int HelpTipMode::findClickArea(int x, int y) const
{
    ORN_TRACE();
    int i = 0;
    for (const Rect& area : m_pTipData->m_lClickAreas) {
        if (area.contains(x, y))
            return i;
        if (m_pTipData->m_bMirrorAreas) {
            Rect mirrored = area;
            mirrored.translate(0, area.getTop() > 300 ? -kMirrorShift : kMirrorShift);
            if (mirrored.contains(x, y))
                return i;
        }
        ++i;
    }
    return -1;
}

bool HelpTipMode::onMouseUp(int /*nButton*/, int x, int y)
{
    ORN_TRACE();
    const int i = findClickArea(x, y);
    if (i < 0)
        return true;
    // An area without its arrow (more areas than arrows) fails here with
    // the list's index error, before anything is taken away.
    m_lArrowImages.removeAt(i);
    m_pTipData->m_lClickAreas.removeAt(i);
    removeSprite(m_lArrowSprites.removeAt(i));
    return false;
}
