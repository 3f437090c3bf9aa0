// The sprite controller base: the clock and the default frame behaviour.
#include "tessel/graphics/SpriteController.h"

#include "orn2/CallTrace.h"
#include "tessel/graphics/Sprite.h"

SpriteController::SpriteController() : m_pTimer(new Timer(0.0f, 0)) {}

SpriteController::~SpriteController() {}

void SpriteController::onStart(Orn::SmartPtr<Sprite> /*pSprite*/) {}

bool SpriteController::apply(Orn::SmartPtr<Sprite> /*pSprite*/) { return false; }

bool SpriteController::update(float dt, Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    m_pTimer->advance(dt);
    return apply(pSprite);
}

bool SpriteController::finish(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    return update(m_pTimer->getRemaining(), pSprite);
}
