// A rising, fading score text as a particle of its screen.
#include "corvane2/common/FloatingScore.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFitting.h"

namespace {

const float kRiseSpeed = -30.0f;
const float kLifetime = 2.0f;
const float kFadeOutFrom = 0.75f;

} // namespace

void showFloatingScore(GameMode* pMode, const char* pszText, int x, int y, int nZ)
{
    ORN_TRACE();
    ORN_ASSERT(pMode);
    // A null text is treated as empty, so the font calls below always get a valid string.
    const char* pszSafeText = pszText ? pszText : "";
    Orn::SmartPtr<Font> pFont = getThemeFont("Corvane::InGameScore");
    // The text is measured on one line at its own width, in a box up to 600 pixels tall, and the
    // picture below is made just that size.
    Rect box = pFont->getTextRect(Rect(0, 0, pFont->getTextWidth(pszSafeText), 600), pszSafeText);
    // An empty text still makes a picture the particle can carry.
    const int w = box.getWidth() > 0 ? box.getWidth() : 1;
    const int h = box.getHeight() > 0 ? box.getHeight() : 1;
    Orn::SmartPtr<Image> pImage = pMode->createImage(w, h, 1);
    pFont->drawTextInRect(pImage, Rect(0, 0, w, h), pszSafeText);
    pImage->alignHotSpot(Image::HOT_SPOT_CENTER);
    // The particle starts 25 pixels above the given point. With a velocity of -30 on y it climbs
    // 30 pixels a second, so about 60 pixels over its 2-second life.
    Orn::SmartPtr<Particle> pParticle(new Particle(pMode, x, y - 25, pImage, nZ));
    pParticle->setVelocity(0.0f, kRiseSpeed);
    pParticle->setLifetime(kLifetime);
    pParticle->setFade(0.0f, kFadeOutFrom);
    pMode->addParticle(pParticle);
}
