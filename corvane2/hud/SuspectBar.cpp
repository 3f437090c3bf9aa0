// The suspect bar: its portraits, the slides, the fade-in of a new portrait
// and its move between the screens of a case.
#include "corvane2/hud/SuspectBar.h"

#include "corvane2/hud/Suspect.h"
#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/controllers/SCCallback.h"
#include "tessel/graphics/controllers/SCLinearFade.h"
#include "tessel/graphics/controllers/SCLinearPath.h"
#include "tessel/graphics/controllers/SCQueue.h"

using Orn::SmartPtr;

const char* const SuspectBar::DEFAULT_PICTURE = "ui_gallery";

namespace {

const float kSlideSeconds = 0.5f;
const float kFadeSeconds = 0.5f;
// The bar's place once it has moved: in and out; a portrait rides this far
// below the bar's top and ends at these heights.
const int kBarX = 143;
const int kBarIn = 478;
const int kBarOut = 600;
const int kPortraitDy = 80;
const int kPortraitIn = 558;
const int kPortraitOut = 680;
// The slots share this width from this x.
const int kSlotsLeft = 154;
// Slots split this width evenly by integer division: with 5 suspects each slot is 128 wide and the
// last 2 pixels stay unused.
const int kSlotsWidth = 642;
const int kSlotY = 550;

Point at(int x, int y) { return Point(static_cast<float>(x), static_cast<float>(y)); }

} // namespace

SuspectBar::SuspectBar(GameMode* pOwner, const char* pszPicture, const Point& pos, int nZOrder)
    : m_pOwner(pOwner),
      m_bClickable(true),
      m_nState(STATE_HIDDEN)
{
    ORN_TRACE();
    ORN_ASSERT(pOwner);
    // The bar passes itself as click target, so its clicks come back through onCallback as
    // ID_CLICKED; the state starts hidden whatever the position.
    m_pBar = new SpriteClickBar(pOwner->getImage(pszPicture), static_cast<int>(pos.x), static_cast<int>(pos.y), nZOrder,
        this);
    pOwner->addControl(m_pBar);
}

SuspectBar::~SuspectBar()
{
    ORN_TRACE();
    // A slide or fade still running would call back into this bar.
    m_pBar->removeAllControllers();
    if (m_pOwner)
        m_pOwner->removeSprite(m_pBar);
    // Portraits are stopped and removed the same way; after forgetOwner their effects end but the
    // sprites stay where they are.
    for (Orn::ListNode<SmartPtr<Sprite>>* p = m_lPortraits.getHead(); p; p = p->m_pNext) {
        p->m_value->removeAllControllers();
        if (m_pOwner)
            m_pOwner->removeSprite(p->m_value);
    }
}

void SuspectBar::setSuspects(const Orn::List<Suspect*>& lSuspects)
{
    ORN_TRACE();
    m_lBarSuspects = lSuspects;
    // m_lShown runs parallel to the suspect list: entry i turns true once suspect i has a
    // portrait, and every suspect starts at false.
    m_lShown.clear();
    for (int i = 0; i < m_lBarSuspects.size(); ++i)
        m_lShown.append(false);
}

Point SuspectBar::slotPosition(int i, int nCount)
{
    // A case without suspects has no slot to divide the bar into.
    const int w = kSlotsWidth / (nCount > 0 ? nCount : 1);
    // x is the slot's centre: with 3 suspects w = 642 / 3 = 214, so slot 0 is at 154 + 107 = 261,
    // slot 1 at 475 and slot 2 at 689.
    return at(kSlotsLeft + w / 2 + i * w, kSlotY);
}

SmartPtr<Sprite> SuspectBar::makePortrait(Suspect* pSuspect, const Point& pos)
{
    ORN_TRACE();
    ORN_ASSERT(pSuspect);
    // Suspects are matched by pointer, so another Suspect object with the same name counts as not
    // in the list.
    const int i = m_lBarSuspects.indexOf(pSuspect);
    if (i < 0 || m_lShown[i])
        return SmartPtr<Sprite>();
    m_lShown[i] = true;
    // The picture is the suspect's name plus "_sm"; centring its hot spot makes pos.x the
    // portrait's centre.
    SmartPtr<Image> pImage = m_pOwner->getImage((pSuspect->m_sName + "_sm").getBuffer())->clone(false);
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    SmartPtr<Sprite> pPortrait(
        new Sprite(pImage, static_cast<int>(pos.x), m_pBar->getY() + kPortraitDy, m_pBar->getZOrder() + 1));
    m_pOwner->addSprite(pPortrait);
    pPortrait->setProperty("SuspectData", pSuspect);
    // slideTo puts the k-th portrait of this list into slot k, so slots follow reveal order, not
    // list order.
    m_lPortraits.append(pPortrait);
    return pPortrait;
}

void SuspectBar::revealSuspect(Suspect* pSuspect, const Point& pos)
{
    ORN_TRACE();
    ORN_ASSERT(pSuspect);
    const int i = m_lBarSuspects.indexOf(pSuspect);
    // Checked here too so that makePortrait cannot return null below.
    if (i < 0 || m_lShown[i])
        return;
    // Only the newest portrait fades in; an older one waiting shows at once.
    if (m_pNewest)
        m_pNewest->setAlpha(1.0f);
    SmartPtr<Sprite> pPortrait = makePortrait(pSuspect, pos);
    pPortrait->setAlpha(0.0f);
    m_pNewest = pPortrait;
    // show does not set the state itself, so it is set first.
    m_nState = STATE_SLIDING_IN;
    show();
}

void SuspectBar::addSuspect(Suspect* pSuspect, const Point& pos)
{
    ORN_TRACE();
    makePortrait(pSuspect, pos);
}

void SuspectBar::slideTo(int nBarY, int nCallbackId)
{
    ORN_TRACE();
    // Dropping the running slide first lets a reversed slide start from wherever the bar stopped,
    // and y0 is read from there.
    m_pBar->removeAllControllers();
    const int y0 = m_pBar->getY();
    SCQueue* pQueue = new SCQueue();
    pQueue->add(new SCLinearPath(m_pBar->getPosition(), at(kBarX, nBarY), kSlideSeconds, SCLinearPath::ByDuration));
    pQueue->add(new SCCallback(this, nCallbackId, nullptr));
    m_pBar->addController(pQueue);
    int k = 0;
    // Each portrait jumps to its slot's x and slides 80 below the bar: after a hide the bar goes
    // from 600 to 478 and the portraits from 680 to 558. Removing their controllers also cancels a
    // running fade.
    for (Orn::ListNode<SmartPtr<Sprite>>* p = m_lPortraits.getHead(); p; p = p->m_pNext, ++k) {
        const int x = static_cast<int>(getSlotPosition(k).x);
        p->m_value->removeAllControllers();
        p->m_value->addController(new SCLinearPath(at(x, y0 + kPortraitDy), at(x, nBarY + kPortraitDy), kSlideSeconds,
            SCLinearPath::ByDuration));
    }
}

void SuspectBar::endFadeIn()
{
    // Called by hide because slideTo drops a running fade, whose ID_FADED_IN would then never
    // come; the portrait is made opaque instead of staying part-faded.
    if (!m_pNewest)
        return;
    m_pNewest->setAlpha(1.0f);
    m_pNewest = SmartPtr<Sprite>();
}

void SuspectBar::show()
{
    ORN_TRACE();
    slideTo(kBarIn, ID_SHOWN);
}

void SuspectBar::hide()
{
    ORN_TRACE();
    m_nState = STATE_SLIDING_OUT;
    endFadeIn();
    slideTo(kBarOut, ID_HIDDEN);
    GameApp* pApp = GameApp::get();
    pApp->playSample(pApp->getSample("sfx_pop_up_close"), false, -1);
}

void SuspectBar::toggle()
{
    ORN_TRACE();
    // A bar still sliding out turns back; one sliding in goes out again.
    if (m_nState == STATE_HIDDEN || m_nState == STATE_SLIDING_OUT) {
        m_nState = STATE_SLIDING_IN;
        show();
    } else {
        hide();
    }
}

void SuspectBar::hideIfShown()
{
    ORN_TRACE();
    if (m_nState == STATE_SHOWN)
        toggle();
}

void SuspectBar::attach(GameMode* pMode)
{
    ORN_TRACE();
    ORN_ASSERT(pMode);
    if (pMode == m_pOwner)
        return;
    if (m_pOwner)
        m_pOwner->removeSprite(m_pBar);
    pMode->addControl(m_pBar);
    for (Orn::ListNode<SmartPtr<Sprite>>* p = m_lPortraits.getHead(); p; p = p->m_pNext) {
        if (m_pOwner)
            m_pOwner->removeSprite(p->m_value);
        pMode->addSprite(p->m_value);
    }
    m_pOwner = pMode;
}

void SuspectBar::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    switch (nId) {
    case ID_SHOWN:
        // The "Suspects" tip is offered each time the bar arrives, when a profile with a tip
        // manager exists.
        if (g_pProfile && g_pProfile->m_pTipManager)
            g_pProfile->m_pTipManager->tryShowTip(true, "Suspects", nullptr);
        m_nState = STATE_SHOWN;
        for (Orn::ListNode<SmartPtr<Sprite>>* p = m_lPortraits.getHead(); p; p = p->m_pNext)
            p->m_value->finishControllers();
        // The new portrait fades from 0 to 1 only once the bar has arrived; ID_FADED_IN then
        // clears m_pNewest so a later reveal leaves it alone.
        if (m_pNewest) {
            SCQueue* pQueue = new SCQueue();
            pQueue->add(new SCLinearFade(0.0f, 1.0f, kFadeSeconds, true));
            pQueue->add(new SCCallback(this, ID_FADED_IN, nullptr));
            m_pNewest->addController(pQueue);
        }
        break;
    case ID_FADED_IN:
        m_pNewest = SmartPtr<Sprite>();
        break;
    case ID_HIDDEN:
        m_nState = STATE_HIDDEN;
        for (Orn::ListNode<SmartPtr<Sprite>>* p = m_lPortraits.getHead(); p; p = p->m_pNext)
            p->m_value->finishControllers();
        break;
    case ID_CLICKED:
        // The hidden-object scene holding the bar hears of the click even when the bar is not
        // clickable.
        if (m_bClickable)
            toggle();
        SpriteClickBar::tellHiddenObjectScene(m_pOwner);
        break;
    default:
        break;
    }
}

bool SuspectBar::ownsSprite(const Sprite* pSprite) const
{
    if (!pSprite)
        return false;
    if (pSprite == m_pBar.get() || pSprite == m_pNewest.get())
        return true;
    for (Orn::ListNode<SmartPtr<Sprite>>* p = m_lPortraits.getHead(); p; p = p->m_pNext) {
        if (p->m_value.get() == pSprite)
            return true;
    }
    return false;
}

bool SuspectBar::hitTest(const Point& p)
{
    ORN_TRACE();
    return m_pBar->hitTestDataRect(p);
}
