// The click bar: one callback per release on the bar.
#include "corvane2/common/SpriteClickBar.h"

#include "hoframework/scenes/core/HiddenObjectCore.h"
#include "orn2/CallTrace.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/core/events/ICallbackTarget.h"

SpriteClickBar::SpriteClickBar(Orn::SmartPtr<Image> pImage, int x, int y, int nZOrder, ICallbackTarget* pTarget)
    : Sprite(pImage, x, y, nZOrder),
      m_pTarget(pTarget)
{
    ORN_TRACE();
}

SpriteClickBar::~SpriteClickBar() {}

bool SpriteClickBar::onMouseUp(int /*nButton*/)
{
    ORN_TRACE();
    // With a null target the release is still taken, but no one hears of it.
    if (m_pTarget)
        m_pTarget->onCallback(ID_CLICKED, nullptr);
    // True keeps the release from reaching anything under the bar.
    return true;
}

void SpriteClickBar::tellHiddenObjectScene(GameMode* pOwner)
{
    ORN_TRACE();
    // dynamic_cast gives null both for a null owner and for any other kind of screen, so those
    // hear nothing.
    if (dynamic_cast<HiddenObjectCore*>(pOwner))
        pOwner->onCallback(ID_OWNER_BAR_CLICKED, nullptr);
}
