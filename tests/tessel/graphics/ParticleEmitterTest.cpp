// ParticleEmitter at run time, with a fixed seed: emission counts, the
// minimum fill, the accumulator, spawn points and motion drawn as the
// generator gives them, tints, nested emitters, visibility and the hand-over
// of particles to the mode.
#include "ParticleTestSupport.h"
#include "tessel/graphics/particles/ParticleType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// An emitter of one 4 x 4 image kind that emits only when told.
struct Emitter {
    explicit Emitter(ParticleEnv& env, int nKinds = 1) : m_emitter(&env.m_mode)
    {
        for (int i = 0; i < nKinds; ++i)
            m_emitter.addImageType(ParticleEnv::dot(), i);
        m_emitter.setEmissionRate(0.0f);
    }
    int live() const { return m_emitter.getParticles().size(); }
    ParticleEmitter m_emitter;
};

Orn::SmartPtr<Particle> particleAt(const ParticleEmitter& e, int i) { return e.getParticles().get(i); }

} // namespace

TEST(ParticleEmitter, RateTenAtTwentyFramesPerSecondEmitsEverySecondFrame)
{
    ParticleEnv env;
    Emitter e(env);
    e.m_emitter.setEmissionRate(10.0f);
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        e.m_emitter.update(0.05f);
        counts.push_back(e.live());
    }
    EXPECT_EQ((std::vector<int> { 0, 1, 1, 2, 2, 3 }), counts);
}

TEST(ParticleEmitter, MinimumFillTopsUpEveryUpdate)
{
    ParticleEnv env;
    Emitter e(env);
    e.m_emitter.setMinParticles(5);
    e.m_emitter.setMaxParticles(20);
    e.m_emitter.setLifetimeRange(0.25f, 0.75f);
    for (int i = 0; i < 20; ++i) {
        int nBefore = e.live();
        e.m_emitter.update(0.1f);
        // Topped up to 5 before the walk; the walk may drop some.
        EXPECT_LE(e.live(), 5);
        EXPECT_LE(nBefore, 5);
    }
    EXPECT_EQ(e.live(), env.spriteCount());
}

TEST(ParticleEmitter, MinimumWithoutKindsStopsFilling)
{
    ParticleEnv env;
    ParticleEmitter emitter(&env.m_mode);
    emitter.setMinParticles(3);
    emitter.update(0.1f);
    EXPECT_EQ(0, emitter.getParticles().size());
}

// Rates so high that subtracting one no longer changes the accumulator, or
// without kinds to make particles from, used to loop for ever.
TEST(ParticleEmitter, EmissionLoopEndsWhateverTheRate)
{
    ParticleEnv env;
    for (float fRate : { 1e30f, std::numeric_limits<float>::infinity() }) {
        Emitter e(env);
        e.m_emitter.setMaxParticles(6);
        e.m_emitter.setEmissionRate(fRate);
        e.m_emitter.update(0.016f);
        EXPECT_EQ(6, e.live()) << fRate; // filled up to the maximum, once
        e.m_emitter.update(0.016f);
        EXPECT_EQ(6, e.live());

        ParticleEmitter bare(&env.m_mode);
        bare.setEmissionRate(fRate);
        bare.update(0.016f);
        EXPECT_EQ(0, bare.getParticles().size());
    }
    // Steps that are not finite times forward emit nothing and leave the
    // accumulator usable.
    Emitter e(env);
    e.m_emitter.setEmissionRate(10.0f);
    for (float dt : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f })
        e.m_emitter.update(dt);
    EXPECT_EQ(0, e.live());
    EXPECT_EQ(0.0f, e.m_emitter.getAccumulator());
    e.m_emitter.update(0.1f);
    EXPECT_EQ(1, e.live());
}

// Counts, rates and emitters nested in emitters can ask for more particles
// than memory holds; emission holds back at the process-wide limit.
TEST(ParticleEmitter, EmissionHoldsBackAtTheLiveParticleLimit)
{
    ParticleEnv env;
    Emitter e(env);
    e.m_emitter.setMaxParticles(2000000);
    e.m_emitter.setEmissionRate(1e30f);
    e.m_emitter.update(0.016f);
    EXPECT_EQ(ParticleEmitter::MaxLiveParticles, e.live());
    EXPECT_EQ(ParticleEmitter::MaxLiveParticles, Particle::getLiveCount());
    Emitter other(env);
    other.m_emitter.setMinParticles(5);
    other.m_emitter.update(0.016f);
    other.m_emitter.emit(-1);
    EXPECT_EQ(0, other.live());
    // Room again once particles go.
    e.m_emitter.releaseParticles();
    EXPECT_EQ(0, Particle::getLiveCount());
    other.m_emitter.update(0.016f);
    EXPECT_EQ(5, other.live());
}

// Values a definition may hold whose products overflow: the spawn point and
// the motion stay finite (far off screen), never infinite or not a number.
TEST(ParticleEmitter, OverflowingDefinitionValuesKeepParticlesAtFiniteSpots)
{
    ParticleEnv env;
    Emitter e(env);
    e.m_emitter.setEffectScale(3e38f);
    e.m_emitter.setRadiusRange(10.0f, 10.0f);
    e.m_emitter.setEmitAngleRange(90, 90); // cos 90 degrees times infinity
    e.m_emitter.setSpeedRange(1e38f, 2e38f, -2e38f, -1e38f);
    e.m_emitter.setAccelerationRange(3e38f, 3e38f, 0.0f, 0.0f);
    e.m_emitter.emit(3);
    for (int i = 0; i < 5; ++i)
        e.m_emitter.update(0.5f);
    ASSERT_EQ(3, e.live());
    for (int i = 0; i < 3; ++i) {
        Point p = particleAt(e.m_emitter, i)->getPosition();
        Orn::SmartPtr<Sprite> pSprite = particleAt(e.m_emitter, i)->getSprite();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_LE(std::fabs(pSprite->getPosition().x), 1e7f);
        EXPECT_LE(std::fabs(pSprite->getPosition().y), 1e7f);
    }
}

TEST(ParticleEmitter, CountsCompareParticlesNotEvents)
{
    ParticleEnv env;
    Emitter e(env, 3);
    e.m_emitter.setMaxParticles(10);
    e.m_emitter.setEmissionRate(100.0f);
    e.m_emitter.update(1.0f);
    EXPECT_EQ(12, e.live());
    // Each event's particles start together, at z = kind offset + base z.
    EXPECT_EQ(particleAt(e.m_emitter, 0)->getPosition(), particleAt(e.m_emitter, 2)->getPosition());
    EXPECT_EQ(2, particleAt(e.m_emitter, 2)->getSprite()->getZOrder());
}

TEST(ParticleEmitter, AccumulatorCatchesUpAfterTimeAtTheMaximum)
{
    ParticleEnv env;
    Emitter e(env);
    e.m_emitter.setMaxParticles(20);
    e.m_emitter.setEmissionRate(50.0f);
    e.m_emitter.update(0.4f);
    EXPECT_EQ(20, e.live());
    for (int i = 0; i < 10; ++i)
        e.m_emitter.update(0.1f);
    EXPECT_EQ(20, e.live());
    EXPECT_NEAR(50.0f, e.m_emitter.getAccumulator(), 1e-3f);
    for (int i = 0; i < 5; ++i)
        particleAt(e.m_emitter, i)->kill();
    e.m_emitter.update(0.0f);
    EXPECT_EQ(15, e.live());
    e.m_emitter.update(0.0f);
    EXPECT_EQ(20, e.live());
    EXPECT_NEAR(45.0f, e.m_emitter.getAccumulator(), 1e-3f);
}

TEST(ParticleEmitter, EmitMinusOneMakesTheMaximumAndZeroNothing)
{
    ParticleEnv env;
    Emitter e(env);
    e.m_emitter.setMaxParticles(7);
    e.m_emitter.emit(0);
    EXPECT_EQ(0, e.live());
    e.m_emitter.emit(-1);
    EXPECT_EQ(7, e.live());
    EXPECT_EQ(7, env.spriteCount());
}

// The draws of one radial event, repeated with a generator seeded alike.
TEST(ParticleEmitter, RadialEventDrawsInTheDocumentedOrder)
{
    ParticleEnv env(99);
    Emitter e(env);
    ParticleEmitter& m = e.m_emitter;
    m.setPosition(400, 300);
    m.setRadiusRange(10.0f, 20.0f);
    m.setEmitAngleRange(0, 90);
    m.setLifetimeRange(2.0f, 4.0f);
    m.setFadeFractions(0.25f, 0.75f);
    m.setStartScaleRange(0.5f, 1.0f);
    m.setEndScaleRange(2.0f, 3.0f);
    m.setSpeedType(ParticleEmitter::SPEED_RADIAL);
    m.setSpeedRange(10.0f, 20.0f, 30.0f, 40.0f);
    m.setAccelerationRange(1.0f, 2.0f, 3.0f, 4.0f);
    m.setStartAngleRange(0.0f, 45.0f);
    m.setEndAngleRange(90.0f, 180.0f);
    m.setEffectScale(1.5f);
    m.setBaseZ(7);
    m.emit(1);

    Orn::Random r;
    r.seed(99);
    auto rnd = [&r](float a, float b) { return static_cast<float>(r.rangeFloat(a, b)); };
    const float s = 1.5f;
    float fAngle = rnd(0.0f, static_cast<float>(90 * 3.14159265358979f / 180.0f));
    float fRadius = rnd(10.0f, 20.0f) * s;
    int x = static_cast<int>(std::cos(fAngle) * fRadius + 400.0f);
    int y = static_cast<int>(std::sin(fAngle) * fRadius + 300.0f);
    float fLifetime = rnd(2.0f, 4.0f);
    float fStartScale = rnd(0.5f, 1.0f) * s;
    rnd(2.0f, 3.0f);
    float vx = rnd(10.0f, 20.0f) * std::cos(fAngle) * s;
    float vy = rnd(30.0f, 40.0f) * std::sin(fAngle) * s;
    float ax = rnd(1.0f, 2.0f) * s;
    float ay = rnd(3.0f, 4.0f) * s;
    rnd(0.0f, 0.0f);
    float fStartRotation = rnd(0.0f, 45.0f);

    Orn::SmartPtr<Particle> p = particleAt(m, 0);
    Orn::SmartPtr<Sprite> pSprite = p->getSprite();
    EXPECT_EQ(Point(static_cast<float>(x), static_cast<float>(y)), pSprite->getPosition());
    EXPECT_EQ(7, pSprite->getZOrder());
    EXPECT_FLOAT_EQ(fLifetime, p->getLifetime());
    EXPECT_FLOAT_EQ(fStartScale, pSprite->getScaleX());
    EXPECT_FLOAT_EQ(fStartRotation, pSprite->getRotation());
    EXPECT_FLOAT_EQ(0.0f, pSprite->getAlpha());
    // One step of 0.5 s: v += a dt, then x += v dt.
    p->update(0.5f);
    EXPECT_NEAR(x + (vx + ax * 0.5f) * 0.5f, p->getPosition().x, 1e-3f);
    EXPECT_NEAR(y + (vy + ay * 0.5f) * 0.5f, p->getPosition().y, 1e-3f);
    EXPECT_NEAR(0.5f / (0.25f * fLifetime), pSprite->getAlpha(), 1e-4f);
}

TEST(ParticleEmitter, SpawnAreasOfRectAndZeroRadius)
{
    ParticleEnv env;
    Emitter rect(env);
    rect.m_emitter.setType(ParticleEmitter::TYPE_RECT);
    rect.m_emitter.setRadiusRange(100.0f, 20.0f);
    rect.m_emitter.setEffectScale(2.0f);
    rect.m_emitter.setPosition(500, 500);
    rect.m_emitter.setSpeedType(ParticleEmitter::SPEED_RADIAL);
    rect.m_emitter.setSpeedRange(10.0f, 10.0f, 5.0f, 5.0f);
    rect.m_emitter.setMaxParticles(200);
    rect.m_emitter.emit(-1);
    int nMinX = 1000, nMaxX = 0, nMinY = 1000, nMaxY = 0;
    for (int i = 0; i < rect.live(); ++i) {
        Point p = particleAt(rect.m_emitter, i)->getPosition();
        nMinX = std::min(nMinX, static_cast<int>(p.x));
        nMaxX = std::max(nMaxX, static_cast<int>(p.x));
        nMinY = std::min(nMinY, static_cast<int>(p.y));
        nMaxY = std::max(nMaxY, static_cast<int>(p.y));
    }
    EXPECT_GE(nMinX, 400);
    EXPECT_LE(nMaxX, 600);
    EXPECT_GE(nMinY, 480);
    EXPECT_LE(nMaxY, 520);
    EXPECT_LT(nMinX, 420);
    EXPECT_GT(nMaxX, 580);
    // Radial speed in a rect: angle 0, so all of it goes along x.
    Orn::SmartPtr<Particle> p = particleAt(rect.m_emitter, 0);
    Point before = p->getPosition();
    p->update(1.0f);
    EXPECT_FLOAT_EQ(before.x + 20.0f, p->getPosition().x);
    EXPECT_FLOAT_EQ(before.y, p->getPosition().y);

    Emitter point(env);
    point.m_emitter.setPosition(33, 44);
    point.m_emitter.emit(5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Point(33.0f, 44.0f), particleAt(point.m_emitter, i)->getPosition());
}

TEST(ParticleEmitter, PaletteAndRandomTintColourTheSprites)
{
    ParticleEnv env(7);
    std::vector<Color> pixels = { Color(10, 0, 0, 255), Color(20, 0, 0, 255), Color(30, 0, 0, 255),
        Color(40, 0, 0, 255), Color(50, 0, 0, 255), Color(60, 0, 0, 255) };
    Orn::SmartPtr<Image> pColours(new FakeImage(3, 2, true, pixels));

    Emitter tint(env);
    tint.m_emitter.setRandomTint(pColours);
    tint.m_emitter.emit(1);
    Orn::Random r;
    r.seed(7);
    for (int i = 0; i < 6; ++i)
        r.rangeFloat(0, 1); // angle, radius, lifetime, delay, start and end rotation
    int ty = r.range(0, 1);
    int tx = r.range(0, 2);
    EXPECT_EQ(pixels[ty * 3 + tx], particleAt(tint.m_emitter, 0)->getSprite()->getColor());

    Emitter palette(env);
    palette.m_emitter.setPalette(pColours);
    palette.m_emitter.setLifetimeRange(3.0f, 3.0f);
    palette.m_emitter.emit(1);
    Orn::SmartPtr<Particle> p = particleAt(palette.m_emitter, 0);
    EXPECT_EQ(10, p->getSprite()->getColor().r);
    p->update(2.0f);
    EXPECT_EQ(30, p->getSprite()->getColor().r);
}

TEST(ParticleEmitter, VisibilityReachesLiveAndNewSprites)
{
    ParticleEnv env;
    Emitter e(env);
    e.m_emitter.emit(2);
    e.m_emitter.setVisible(false);
    e.m_emitter.emit(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(particleAt(e.m_emitter, i)->getSprite()->isVisible());
    e.m_emitter.setVisible(true);
    EXPECT_TRUE(particleAt(e.m_emitter, 2)->getSprite()->isVisible());
}

// A particle that has not started yet is not seen waiting at its spawn
// point: it appears when its delay runs out.
TEST(ParticleEmitter, DelayedParticlesStayHiddenUntilTheyStart)
{
    ParticleEnv env;
    Emitter e(env);
    e.m_emitter.setDelayRange(0.5f, 0.5f);
    e.m_emitter.emit(1);
    Orn::SmartPtr<Sprite> pSprite = particleAt(e.m_emitter, 0)->getSprite();
    EXPECT_FALSE(pSprite->isVisible());
    e.m_emitter.setVisible(true); // showing the emitter does not start it
    EXPECT_FALSE(pSprite->isVisible());
    e.m_emitter.update(0.3f);
    EXPECT_FALSE(pSprite->isVisible());
    e.m_emitter.update(0.3f);
    EXPECT_TRUE(pSprite->isVisible());

    // Without a delay it shows at once; a hand-made particle given a delay
    // hides until it starts.
    e.m_emitter.setDelayRange(0.0f, 0.0f);
    e.m_emitter.emit(1);
    EXPECT_TRUE(particleAt(e.m_emitter, 1)->getSprite()->isVisible());
    Orn::SmartPtr<Particle> pByHand = new Particle(&env.m_mode, 5, 5, ParticleEnv::dot(), 0);
    pByHand->setDelay(0.2f);
    EXPECT_FALSE(pByHand->getSprite()->isVisible());
    pByHand->update(0.25f);
    EXPECT_TRUE(pByHand->getSprite()->isVisible());
}

TEST(ParticleEmitter, ReleasedParticlesLiveOnInTheModeWhereTheyStand)
{
    ParticleEnv env;
    ParticleEmitter* pEmitter = new ParticleEmitter(&env.m_mode);
    pEmitter->addImageType(ParticleEnv::dot(), 0);
    pEmitter->setRelativePosition(true);
    pEmitter->setLifetimeRange(1.0f, 1.0f);
    pEmitter->setSpeedRange(10.0f, 10.0f, 0.0f, 0.0f);
    pEmitter->setPosition(100, 100);
    pEmitter->emit(2);
    pEmitter->setPosition(200, 100);
    env.m_mode.addParticles(pEmitter->releaseParticles());
    EXPECT_EQ(0, pEmitter->getParticles().size());
    delete pEmitter;

    Orn::List<Orn::SmartPtr<Particle>>& lParticles = env.m_mode.getParticles();
    ASSERT_EQ(2, lParticles.size());
    EXPECT_EQ(Point(200.0f, 100.0f), lParticles.get(0)->getPosition());
    EXPECT_EQ(2, env.spriteCount());
    env.m_mode.update(0.5f);
    EXPECT_EQ(Point(205.0f, 100.0f), lParticles.get(0)->getSprite()->getPosition());
    env.m_mode.update(0.5f);
    EXPECT_EQ(0, lParticles.size());
    EXPECT_EQ(0, env.spriteCount());
}

TEST(ParticleEmitter, NestedEmittersVanishWithTheirCarrierButLiveOnInTheMode)
{
    ParticleEnv env;
    env.m_source.m_images["spark"] = ParticleEnv::dot();
    env.m_source.m_texts["stream.emitter"] = "image spark\nemissionrate 10\nlifetimerange 5 5\n";
    Emitter outer(env, 0);
    outer.m_emitter.addEmitterType("stream.emitter", 3);
    outer.m_emitter.setBaseZ(10);
    outer.m_emitter.setLifetimeRange(1.0f, 1.0f);
    outer.m_emitter.setPosition(50, 60);
    outer.m_emitter.emit(2);
    ASSERT_EQ(2, outer.live());
    ParticleEmitter* pNested = particleAt(outer.m_emitter, 0)->getNestedEmitter();
    ASSERT_TRUE(pNested);
    EXPECT_EQ(13, pNested->getBaseZ());
    EXPECT_EQ(Point(50.0f, 60.0f), pNested->getPosition());
    EXPECT_EQ(1, env.m_source.m_reads["stream.emitter"]);

    // Each carrier makes its own stream: 0.5 s at 10 per second is 5 each.
    outer.m_emitter.update(0.5f);
    EXPECT_EQ(5, pNested->getParticles().size());
    EXPECT_EQ(10, env.spriteCount());
    EXPECT_EQ(13, pNested->getParticles().get(0)->getSprite()->getZOrder());

    // Handed to the mode, the carriers die after 1 s and their streams (5
    // more each in the last half second) stay in the mode's list.
    env.m_mode.addParticles(outer.m_emitter.releaseParticles());
    env.m_mode.update(0.6f);
    EXPECT_EQ(20, env.m_mode.getParticles().size());
    EXPECT_EQ(20, env.spriteCount());

    // Dying in its emitter's own list, a carrier takes its stream along.
    Emitter own(env, 0);
    own.m_emitter.addEmitterType("stream.emitter", 0);
    own.m_emitter.setLifetimeRange(1.0f, 1.0f);
    own.m_emitter.emit(1);
    own.m_emitter.update(0.5f);
    EXPECT_EQ(25, env.spriteCount());
    own.m_emitter.update(0.6f);
    EXPECT_EQ(0, own.live());
    EXPECT_EQ(20, env.spriteCount());
}

TEST(ParticleEmitter, CopyFromCopiesParametersAndOwnsItsKindRecords)
{
    ParticleEnv env;
    ParticleEmitter a(&env.m_mode);
    a.addImageType(ParticleEnv::dot(), 4);
    a.addEmitterType("x.emitter", 2);
    a.setLifetimeRange(1.0f, 2.0f);
    a.setPosition(5, 6);
    a.setBaseZ(9);
    a.setBlendingMode(1);
    ParticleEmitter b(&env.m_mode);
    b.addImageType(ParticleEnv::dot(), 0);
    b.copyFrom(&a);
    ASSERT_EQ(2, b.getTypes().size());
    EXPECT_NE(a.getTypes().get(0), b.getTypes().get(0));
    EXPECT_EQ(4, b.getTypes().get(0)->m_nZOffset);
    EXPECT_EQ(Orn::String("x.emitter"), b.getTypes().get(1)->m_sEmitterName);
    EXPECT_EQ(Point(5.0f, 6.0f), b.getPosition());
    EXPECT_EQ(9, b.getBaseZ());
    EXPECT_EQ(1, b.getBlendingMode());
    a.removeType(0);
    EXPECT_EQ(2, b.getTypes().size());
    EXPECT_THROW(a.removeType(5), Orn::Exception);
    try {
        b.copyFrom(nullptr);
        FAIL();
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ("Assertion failed : pSrc", e.getMessage());
    }
}
