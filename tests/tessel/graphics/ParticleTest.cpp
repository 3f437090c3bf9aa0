// Particle: the fade, scale, palette and rotation curves over a lifetime,
// delay, speed clamp, relative positions, bounce and bounds, animation and
// emitter particles, and what destruction takes out of the mode.
#include "ParticleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a particle in env's mode at (x, y) showing pImage, the 4 x 4 dot by default, and hands it
// to a smart pointer, so setting that pointer to nullptr destroys the particle.
Orn::SmartPtr<Particle> imageParticle(ParticleEnv& env, int x, int y, Orn::SmartPtr<Image> pImage = ParticleEnv::dot())
{
    return Orn::SmartPtr<Particle>(new Particle(&env.m_mode, x, y, pImage, 0));
}

} // namespace

TEST(Particle, FadeRampsUpHoldsAndRampsDownThenDies)
{
    ParticleEnv env;
    Orn::SmartPtr<Particle> p = imageParticle(env, 0, 0);
    p->setLifetime(2.0f);
    // The fade-in ends at age 0.5 and the fade-out starts at 1.5, so alpha climbs 0.8 per half
    // second: 0.4 at 0.25, the full 0.8 from 0.5 to 1.5, and back down to 0.4 at 1.75.
    p->setFade(0.5f, 1.5f);
    p->setMaxAlpha(0.8f);
    // A zero step applies the curves at age 0 before the first reading.
    p->update(0.0f);
    // Alpha after each quarter second, starting at age 0.
    const float kAlpha[] = { 0.0f, 0.4f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.4f };
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(kAlpha[i], p->getSprite()->getAlpha(), 1e-5f) << "age " << 0.25f * i;
        EXPECT_FALSE(p->isDead());
        // Each pass reads the state first and advances afterwards, so the eighth update brings the
        // age to 2.0, the lifetime.
        p->update(0.25f);
    }
    // The particle dies once its age reaches the lifetime, and the age reads exactly 2.0 rather
    // than running past it.
    EXPECT_TRUE(p->isDead());
    EXPECT_FLOAT_EQ(2.0f, p->getAge());
}

TEST(Particle, ZeroFadeInStartsAtMaximumAndNoFadeLeavesAlphaAlone)
{
    ParticleEnv env;
    Orn::SmartPtr<Particle> p = imageParticle(env, 0, 0);
    p->setLifetime(1.0f);
    p->setMaxAlpha(0.6f);
    // With no fade-in time, the very first update already shows the maximum alpha instead of 0.
    p->setFade(0.0f, 1.0f);
    p->update(0.0f);
    EXPECT_FLOAT_EQ(0.6f, p->getSprite()->getAlpha());

    Orn::SmartPtr<Particle> q = imageParticle(env, 0, 0);
    // q never gets setFade, so its maximum alpha of 0.3 is not applied and the sprite keeps alpha
    // 1.0 after half a second.
    q->setMaxAlpha(0.3f);
    q->update(0.5f);
    EXPECT_FLOAT_EQ(1.0f, q->getSprite()->getAlpha());
}

TEST(Particle, ScaleRotationAndPaletteFollowTheLifetime)
{
    ParticleEnv env;
    // A 64-pixel palette whose red channel is the column number.
    std::vector<Color> row;
    for (int i = 0; i < 64; ++i)
        row.push_back(Color(static_cast<std::uint8_t>(i), 0, 0, 255));
    Orn::SmartPtr<FakeImage> pPalette(new FakeImage(64, 1, true, row));
    Orn::SmartPtr<Particle> p = imageParticle(env, 0, 0);
    p->setLifetime(4.0f);
    p->setScaleRange(1.0f, 3.0f);
    p->setRotationRange(10.0f, 90.0f);
    p->setPalette(pPalette);
    struct Step {
        float m_fDt;
        float m_fScale;
        float m_fRotation;
        int m_nColumn;
    };
    // Each step after the first adds a second, so scale gains 0.5 and rotation 20 per second. The
    // palette column is age / lifetime x 64, so 1 s gives column 16. At age 4 that formula gives
    // 64, one past the row, and the last column 63 is read instead.
    const Step kSteps[] = { { 0.0f, 1.0f, 10.0f, 0 }, { 1.0f, 1.5f, 30.0f, 16 }, { 1.0f, 2.0f, 50.0f, 32 },
        { 1.0f, 2.5f, 70.0f, 48 }, { 1.0f, 3.0f, 90.0f, 63 } };
    for (const Step& s : kSteps) {
        p->update(s.m_fDt);
        Orn::SmartPtr<Sprite> pSprite = p->getSprite();
        EXPECT_FLOAT_EQ(s.m_fScale, pSprite->getScaleX());
        EXPECT_FLOAT_EQ(s.m_fScale, pSprite->getScaleY());
        EXPECT_FLOAT_EQ(s.m_fRotation, pSprite->getRotation());
        EXPECT_EQ(s.m_nColumn, pSprite->getColor().r) << "age " << p->getAge();
    }
    // After four one-second steps the age equals the lifetime of 4.
    EXPECT_TRUE(p->isDead());
}

TEST(Particle, ZeroLifetimeEndsAtOnceWithTheCurvesAtTheirEnd)
{
    ParticleEnv env;
    std::vector<Color> row = { Color(1, 0, 0, 255), Color(2, 0, 0, 255), Color(3, 0, 0, 255) };
    Orn::SmartPtr<Particle> p = imageParticle(env, 0, 0);
    // With a zero lifetime and zero fade times, any age / lifetime or age / fade ratio would be 0
    // / 0. The checks below still expect the end values and an alpha that is a number.
    p->setLifetime(0.0f);
    p->setScaleRange(1.0f, 2.0f);
    p->setFade(0.0f, 0.0f);
    p->setPalette(Orn::SmartPtr<Image>(new FakeImage(3, 1, true, row)));
    // Even a zero step ends the particle at once.
    p->update(0.0f);
    EXPECT_TRUE(p->isDead());
    Orn::SmartPtr<Sprite> pSprite = p->getSprite();
    // Scale sits at the end of its 1..2 range, and the colour is the third, last palette entry.
    EXPECT_FLOAT_EQ(2.0f, pSprite->getScaleX());
    EXPECT_FALSE(std::isnan(pSprite->getAlpha()));
    EXPECT_EQ(3, pSprite->getColor().r);
}

TEST(Particle, VelocityIsClampedPerAxis)
{
    ParticleEnv env;
    Orn::SmartPtr<Particle> p = imageParticle(env, 0, 0);
    p->setVelocity(300.0f, 0.0f);
    p->setAcceleration(0.0f, 200.0f);
    // The limit holds per axis. x's limit is far above 300, so x moves a full 150 per half second,
    // while y's limit of 150 caps the growing vy.
    p->setMaxSpeed(100000.0f, 150.0f);
    // vy: 100 after 0.5 s (y moves 50), then held at 150 (y moves 75 more).
    p->update(0.5f);
    EXPECT_FLOAT_EQ(150.0f, p->getPosition().x);
    EXPECT_FLOAT_EQ(50.0f, p->getPosition().y);
    p->update(0.5f);
    EXPECT_FLOAT_EQ(300.0f, p->getPosition().x);
    EXPECT_FLOAT_EQ(125.0f, p->getPosition().y);
    // The sprite follows the particle's position after each update.
    EXPECT_FLOAT_EQ(125.0f, p->getSprite()->getPosition().y);
}

TEST(Particle, DelayHoldsEverythingThenShowsAndAppliesTheWholeStep)
{
    ParticleEnv env;
    Orn::SmartPtr<Particle> p = imageParticle(env, 10, 10);
    p->setVelocity(100.0f, 0.0f);
    p->setRotationRange(0.0f, 100.0f);
    p->setLifetime(10.0f);
    p->setDelay(1.0f);
    // Hidden by hand so the loop can show that the delay keeps it hidden.
    p->getSprite()->setVisible(false);
    // Three steps of 0.3 total 0.9, still short of the 1.0 delay, so age, position and visibility
    // stay as they were.
    for (int i = 0; i < 3; ++i) {
        p->update(0.3f);
        EXPECT_FLOAT_EQ(0.0f, p->getAge());
        EXPECT_FLOAT_EQ(10.0f, p->getPosition().x);
        EXPECT_FALSE(p->getSprite()->isVisible());
    }
    // This step takes the total to 1.4 and ends the delay, and then the whole 0.5 s counts, not
    // only the 0.4 left over. That gives age 0.5, x = 10 + 100 x 0.5 = 60, and a rotation of 5
    // (0..100 over a lifetime of 10, at age 0.5).
    p->update(0.5f);
    EXPECT_TRUE(p->getSprite()->isVisible());
    EXPECT_FLOAT_EQ(0.5f, p->getAge());
    EXPECT_FLOAT_EQ(60.0f, p->getPosition().x);
    EXPECT_FLOAT_EQ(5.0f, p->getSprite()->getRotation());
}

TEST(Particle, RelativePositionFollowsTheEmitterAndCanBeMadeAbsolute)
{
    ParticleEnv env;
    ParticleEmitter emitter(&env.m_mode);
    emitter.setPosition(100, 50);
    Orn::SmartPtr<Particle> p = imageParticle(env, 130, 70);
    // Once relative, the position reads as the offset from the emitter: (130 - 100, 70 - 50) =
    // (30, 20).
    p->setRelativeTo(&emitter);
    EXPECT_FLOAT_EQ(30.0f, p->getPosition().x);
    EXPECT_FLOAT_EQ(20.0f, p->getPosition().y);
    emitter.setPosition(200, 50);
    p->setVelocity(10.0f, 0.0f);
    // The offset grows by 10 to (40, 20) while the emitter has moved to (200, 50), so the sprite
    // is drawn at (240, 70).
    p->update(1.0f);
    EXPECT_FLOAT_EQ(240.0f, p->getSprite()->getPosition().x);
    EXPECT_FLOAT_EQ(70.0f, p->getSprite()->getPosition().y);
    EXPECT_FLOAT_EQ(40.0f, p->getPosition().x);
    // Dropping the emitter turns the offset back into a screen position: (200 + 40, 50 + 20).
    p->setRelativeTo(nullptr);
    EXPECT_FLOAT_EQ(240.0f, p->getPosition().x);
    EXPECT_FLOAT_EQ(70.0f, p->getPosition().y);
}

TEST(Particle, BounceReflectsOffTheBoxEdges)
{
    ParticleEnv env;
    // A 4 x 4 dot centred on its position: bounds (x - 2, y - 2, x + 2, y + 2).
    Orn::SmartPtr<Particle> p = imageParticle(env, 95, 50);
    p->setBounceRect(Rect(0, 0, 100, 100));
    p->setVelocity(10.0f, 0.0f);
    p->update(1.0f);
    // Right edge 107 is past 100: moved back by 8, velocity reversed.
    EXPECT_FLOAT_EQ(97.0f, p->getPosition().x);
    // Velocity is now -10, so the next second moves 10 straight left without reaching an edge.
    p->update(1.0f);
    EXPECT_FLOAT_EQ(87.0f, p->getPosition().x);
}

TEST(Particle, BounceBoxSmallerThanTheParticleDoesNotLoopForEver)
{
    ParticleEnv env;
    // 20 x 20 in a 10 x 10 box: each axis is corrected once per step.
    Orn::SmartPtr<Particle> p = imageParticle(env, 50, 50, ParticleEnv::dot(20, 20));
    p->setBounceRect(Rect(45, 45, 55, 55));
    // There is no velocity, so this update only corrects the bounds: from 40..60 on each axis, the
    // left and top end at 46.
    p->update(1.0f);
    Rect r = p->getBounds();
    EXPECT_EQ(46, r.getLeft());
    EXPECT_EQ(46, r.getTop());
    p->update(1.0f);
    // The next step moves it again, to a left of 34, since a 20-pixel particle can never fit a
    // 10-pixel box. The test needs only that each update returns and the particle stays alive.
    EXPECT_EQ(34, p->getBounds().getLeft());
    EXPECT_FALSE(p->isDead());
}

TEST(Particle, LeavingTheBoundsKillsIt)
{
    ParticleEnv env;
    Orn::SmartPtr<Particle> p = imageParticle(env, 50, 50);
    p->setBounds(Rect(0, 0, 100, 100));
    p->setVelocity(40.0f, 0.0f);
    // At x 90 the 4-pixel dot spans 88..92, still inside the bounds.
    p->update(1.0f);
    EXPECT_FALSE(p->isDead());
    p->update(1.0f);
    // At x 130 it spans 128..132, wholly outside the bounds, and it is dead.
    EXPECT_TRUE(p->isDead());
}

TEST(Particle, DestructionTakesTheSpriteOutOfTheModeUnlessTold)
{
    ParticleEnv env;
    Orn::SmartPtr<Particle> p = imageParticle(env, 0, 0);
    Orn::SmartPtr<Particle> q = imageParticle(env, 0, 0);
    q->setRemoveSpriteOnDestroy(false);
    // Each particle adds one sprite to the mode.
    EXPECT_EQ(2, env.spriteCount());
    p = nullptr;
    q = nullptr;
    // Only p's sprite was taken out; q's stays in the mode after q is gone.
    EXPECT_EQ(1, env.spriteCount());

    // A wrapped sprite that belongs to no mode is simply let go.
    Orn::SmartPtr<Particle> w(new Particle(Orn::SmartPtr<Sprite>(new Sprite(ParticleEnv::dot(), 7, 8, 0))));
    // The position comes from the wrapped sprite, which was placed at (7, 8).
    EXPECT_FLOAT_EQ(7.0f, w->getPosition().x);
    w = nullptr;
}

TEST(Particle, AnimationParticleDiesWithItsAnimationUnlessTold)
{
    ParticleEnv env;
    CountingAnimator animator;
    // The animator is installed on the Particle class before the particles that use it are built.
    Particle::setAnimator(&animator);
    // Both particles share this one animation, so both can be checked against the same frame
    // images.
    Orn::SmartPtr<Animation> pAnimation = ParticleEnv::frames(3, 10.0f, false);
    Orn::SmartPtr<Particle> p(new Particle(&env.m_mode, 0, 0, pAnimation, 0));
    Orn::SmartPtr<Particle> q(new Particle(&env.m_mode, 0, 0, pAnimation, 0));
    q->setDieWithAnimation(false);
    p->update(0.0f);
    // After 0.25 s the third and last frame, index 2, is showing, and the particle lives on.
    p->update(0.25f);
    EXPECT_FALSE(p->isDead());
    EXPECT_EQ(pAnimation->getFrameImage("default", 2).get(), p->getSprite()->getImage().get());
    // Another 0.1 s ends the animation. With die-with-animation left on, the particle dies with
    // it.
    p->update(0.1f);
    EXPECT_TRUE(p->isDead());
    // q runs well past the same end but stays alive, holding its last frame.
    q->update(0.35f);
    q->update(1.0f);
    EXPECT_FALSE(q->isDead());
    EXPECT_EQ(pAnimation->getFrameImage("default", 2).get(), q->getSprite()->getImage().get());
}

TEST(Particle, AnimationParticleWithoutAnimatorShowsTheFirstFrame)
{
    ParticleEnv env;
    Orn::SmartPtr<Animation> pAnimation = ParticleEnv::frames(3, 10.0f, false);
    Orn::SmartPtr<Particle> p(new Particle(&env.m_mode, 0, 0, pAnimation, 0));
    // Five seconds pass with no animator, yet the particle neither dies nor leaves the first
    // frame.
    p->update(5.0f);
    EXPECT_FALSE(p->isDead());
    EXPECT_EQ(pAnimation->getFrameImage("default", 0).get(), p->getSprite()->getImage().get());
}

TEST(Particle, EmitterParticleCarriesItsEmitterAndDeletesItWithItsParticles)
{
    ParticleEnv env;
    // A raw pointer: the particle built from it below deletes this emitter when the particle goes.
    ParticleEmitter* pNested = new ParticleEmitter(&env.m_mode);
    pNested->addImageType(ParticleEnv::dot(), 0);
    // A rate of zero leaves emission to the explicit emit call.
    pNested->setEmissionRate(0.0f);
    Orn::SmartPtr<Particle> p(new Particle(&env.m_mode, 10, 20, pNested));
    p->setVelocity(1.5f, -1.5f);
    p->update(1.0f);
    // With velocity (1.5, -1.5) for one second from (10, 20), the emitter it carries is expected
    // at (11, 18), and the particle's box at (10, 17 - 12, 19).
    EXPECT_EQ(Point(11.0f, 18.0f), pNested->getPosition());
    EXPECT_EQ(Rect(10, 17, 12, 19), p->getBounds());
    pNested->emit(3);
    // The carrying particle adds no sprite of its own; the count is just the three emitted.
    EXPECT_EQ(3, env.spriteCount());
    p = nullptr;
    // Releasing the particle deletes the nested emitter, and that emitter's three particles leave
    // the mode with it.
    EXPECT_EQ(0, env.spriteCount());
}
