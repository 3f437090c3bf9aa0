// The main menu's street-lamp highlight: a slow breathing of its alpha with
// a quick flash now and then.
#pragma once

#include "orn2/Random.h"
#include "tessel/graphics/SpriteController.h"

// Never ends by itself. The alpha breathes between 0.5 and 0.7 (a period of
// 4 pi seconds); after each flash (up to 0.3 brighter, pi / 5 seconds) it
// rests for 2.5 to 7.5 seconds before the next. The first flash starts at
// once.
class SCHighlight : public SpriteController {
public:
    SCHighlight();
    ~SCHighlight() override;

    bool update(float dt, Orn::SmartPtr<Sprite> pSprite) override;

    float getPause() const { return m_fPause; }
    float getPhase() const { return m_fPhase; }

private:
    Orn::Random m_random;
    float m_fPause;
    float m_fPhase;
};
