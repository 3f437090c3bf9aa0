// The fade through black: a screen-covering black sprite whose opacity goes
// up in the first half and down in the second.
#include "tessel/core/app/TrnFadeToBlack.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

namespace {

const float LevelTolerance = 1e-6f;

} // namespace

TrnFadeToBlack::TrnFadeToBlack() : m_fLevel(0.0f), m_fRate(2.0f) {}

TrnFadeToBlack::~TrnFadeToBlack() {}

void TrnFadeToBlack::onEnter()
{
    ORN_TRACE();
    GameApp* pApp = getApp();
    ORN_ASSERT(pApp);
    // A tenth of the screen, opaque black, scaled up by 10.
    Orn::SmartPtr<Image> pImage = createImage(pApp->getScreenWidth() / 10, pApp->getScreenHeight() / 10, 0);
    m_pBlack = new Sprite(pImage, 0, 0, 0);
    addSprite(m_pBlack);
    m_pBlack->setScale(10.0f, 10.0f);
    m_fLevel = isFadeOut() ? 0.0f : 1.0f;
    m_pBlack->setAlpha(m_fLevel);
}

Orn::SmartPtr<Sprite> TrnFadeToBlack::getBlackSprite() const { return m_pBlack; }

ModeTransition* TrnFadeToBlack::createFollowUp()
{
    ORN_TRACE();
    return new TrnFadeToBlack();
}

bool TrnFadeToBlack::step(float dt)
{
    ORN_TRACE();
    // A level within a millionth of its end is the end: the rounding of
    // many float steps must not add a frame to a half (15 steps of 1/30 s
    // end exactly at 0.5 s).
    if (isFadeOut()) {
        m_fLevel += m_fRate * dt;
        if (m_fLevel > 1.0f - LevelTolerance)
            m_fLevel = 1.0f;
    } else {
        m_fLevel -= m_fRate * dt;
        if (m_fLevel < LevelTolerance)
            m_fLevel = 0.0f;
    }
    if (m_pBlack)
        m_pBlack->setAlpha(m_fLevel);
    return m_fLevel != 0.0f && m_fLevel != 1.0f;
}
