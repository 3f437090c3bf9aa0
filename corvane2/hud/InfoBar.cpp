// The info bar: its parts, the slides and the clicks.
#include "corvane2/hud/InfoBar.h"

#include "corvane2/common/SpriteClickBar.h"
#include "corvane2/hud/Suspect.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/CustomButton.h"
#include "tessel/ui/widgets/Label.h"

#include <initializer_list>

using Orn::SmartPtr;

namespace {

// Length of each slide in or out, in seconds.
const float kSlideSeconds = 0.5f;
// The bar's y when in and out; every other part keeps its offset to it.
const int kBarIn = 503;
const int kBarOut = 600;
const int kBarX = 137;
// The picture, text and button x positions are fixed; their y is the bar's y plus the matching Dy.
const int kPictureX = 157;
const int kPictureDy = 10;
const int kTextX = 231;
const int kTextDy = 7;
const int kButtonX = 752;
const int kButtonDy = -10;
// Box the story text's font is shrunk to fit, in pixels.
const int kTextWidth = 525;
const int kTextHeight = 75;

void slide(SmartPtr<Sprite> pSprite, const Point& from, const Point& to)
{
    pSprite->addController(new SCLinearPath(from, to, kSlideSeconds, SCLinearPath::ByDuration));
}

Point at(int x, int y) { return Point(static_cast<float>(x), static_cast<float>(y)); }

} // namespace

InfoBar::InfoBar(GameMode* pOwner, const Suspect* pEntry, int nZOrder)
    : m_pEntry(pEntry),
      m_pOwner(pOwner),
      m_nState(STATE_HIDDEN)
{
    ORN_TRACE();
    ORN_ASSERT(pOwner);
    ORN_ASSERT(pEntry);
    // Every part starts at the out position, so the bar is not seen until show is called.
    m_pBar = new SpriteClickBar(pOwner->getImage("ui_story_popup"), kBarX, kBarOut, nZOrder, this);
    pOwner->addControl(m_pBar);

    // The story is the table's text, shown as it stands.
    Orn::String sText = GameApp::get()->getString((pEntry->m_sName + "_info").getBuffer());
    SmartPtr<Font> pFont =
        fitFontToText("Corvane::InfoBar", kTextWidth, kTextHeight, sText.getBuffer(), nullptr, false);
    // The text sits one z above the bar, as do the picture and the button, so they draw over it.
    m_pText = new Label(sText.getBuffer(), kTextX, kBarOut + kTextDy, nZOrder + 1, kTextWidth, false);
    m_pText->setFont(pFont);
    m_pText->setLineCount(10);
    pOwner->addSprite(m_pText);

    // The picture is a clone of the owner's image rather than the image the owner holds.
    SmartPtr<Image> pPicture = pOwner->getImage((pEntry->m_sName + "_sm").getBuffer())->clone(false);
    m_pPicture = new Sprite(pPicture, kPictureX, kBarOut + kPictureDy, nZOrder + 1);
    pOwner->addSprite(m_pPicture);

    m_pButton = new CustomButton(ID_CLICKED, "pz_btn_solvelater_normal", "pz_btn_solvelater_pressed",
        "pz_btn_solvelater_high", "pz_btn_solvelater_normal");
    m_pButton->setPositionI(kButtonX, kBarOut + kButtonDy);
    m_pButton->setZOrder(nZOrder + 1);
    // With the bar as target, a press of the button arrives in onCallback as ID_CLICKED.
    m_pButton->setTarget(this);
    pOwner->addControl(m_pButton);
    m_nState = STATE_HIDDEN;
}

InfoBar::~InfoBar()
{
    ORN_TRACE();
    // A slide still running would call back into this bar.
    for (SmartPtr<Sprite> pPart :
        { SmartPtr<Sprite>(m_pBar), m_pPicture, SmartPtr<Sprite>(m_pText), SmartPtr<Sprite>(m_pButton) }) {
        pPart->clearPath();
        m_pOwner->removeSprite(pPart);
    }
    // Clearing the target means a later press of the button no longer reaches this deleted bar.
    m_pButton->setTarget(nullptr);
}

void InfoBar::slideTo(int nBarY, int nCallbackId)
{
    ORN_TRACE();
    for (SmartPtr<Sprite> pPart :
        { SmartPtr<Sprite>(m_pBar), m_pPicture, SmartPtr<Sprite>(m_pText), SmartPtr<Sprite>(m_pButton) })
        pPart->clearPath();
    // Read after stopping: the other parts keep their offsets from the bar's current y, so a bar
    // at 551 sliding in moves the picture from 561 to 513.
    const int y = m_pBar->getY();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCLinearPath(m_pBar->getPosition(), at(kBarX, nBarY), kSlideSeconds, SCLinearPath::ByDuration));
    // Only the bar's queue carries the callback, so the state changes once per slide, when the bar
    // arrives.
    pQueue->add(new SCCallback(this, nCallbackId, nullptr));
    m_pBar->addController(pQueue);
    slide(m_pPicture, at(kPictureX, y + kPictureDy), at(kPictureX, nBarY + kPictureDy));
    slide(m_pText, at(kTextX, y + kTextDy), at(kTextX, nBarY + kTextDy));
    slide(m_pButton, at(kButtonX, y + kButtonDy), at(kButtonX, nBarY + kButtonDy));
}

void InfoBar::show()
{
    ORN_TRACE();
    slideTo(kBarIn, ID_SHOWN);
}

void InfoBar::hide()
{
    ORN_TRACE();
    m_nState = STATE_SLIDING_OUT;
    slideTo(kBarOut, ID_HIDDEN);
}

void InfoBar::toggle()
{
    ORN_TRACE();
    switch (m_nState) {
    case STATE_HIDDEN:
        // show does not set the state, so toggle sets it before the slide starts.
        m_nState = STATE_SLIDING_IN;
        show();
        break;
    case STATE_SLIDING_IN:
    case STATE_SHOWN:
        hide();
        break;
    // A bar already sliding out ignores the click until it is hidden.
    default:
        break;
    }
}

void InfoBar::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    switch (nId) {
    case ID_SHOWN:
        m_nState = STATE_SHOWN;
        break;
    case ID_HIDDEN:
        m_nState = STATE_HIDDEN;
        break;
    case ID_CLICKED:
        toggle();
        // The owner hears of the click after the toggle, so it sees the new state.
        SpriteClickBar::tellHiddenObjectScene(m_pOwner);
        break;
    default:
        break;
    }
}

bool InfoBar::hitTest(const Point& p)
{
    ORN_TRACE();
    // Tests the stored pixel data of the bar and of its button; the picture and text are not
    // tested.
    return m_pBar->hitTestDataRect(p) || m_pButton->hitTestDataRect(p);
}
