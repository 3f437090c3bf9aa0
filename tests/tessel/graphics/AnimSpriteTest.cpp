// The animated sprite: playing sequences at their own or a given rate,
// stepping frames (skips, loops, ends, invisible sprites, zero-length
// frames), frame properties, and animation particles played on it.
#include "GameAppTestSupport.h"
#include "fakes/FakeImageEnv.h"

#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleAnimator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

Orn::SmartPtr<Image> frameImage(int i)
{
    // Frame i of a sequence is a new 4x4 image with red 10 i + 1, so images compared by pointer
    // belong to one frame of one sequence.
    return FakeImageEnv::solid(4, 4, Color(static_cast<std::uint8_t>(10 * i + 1), 0, 0, 255));
}

// A sequence of frames with the given repeat counts, at fFps.
void addSequence(Animation& a, const char* pszName, float fFps, bool bLoop, std::initializer_list<int> repeats)
{
    // Frame images are numbered from 0 in each sequence, so every sequence gets its own image
    // objects.
    a.addSequence(pszName, bLoop, fFps);
    int i = 0;
    for (int nRepeat : repeats)
        a.addFrame(pszName, frameImage(i++), nRepeat);
}

Orn::SmartPtr<Animation> walkAnimation()
{
    // walk: 4 frames at 10 fps, no loop; run: 4 frames at 20 fps, looping, also the default; slow:
    // middle frame repeated 3 times; blink: three frames of repeat 0, so of no length, looping.
    Orn::SmartPtr<Animation> p(new Animation(10.0f));
    addSequence(*p, "walk", 10.0f, false, { 1, 1, 1, 1 });
    addSequence(*p, "run", 20.0f, true, { 1, 1, 1, 1 });
    addSequence(*p, "slow", 10.0f, false, { 1, 3, 1 });
    addSequence(*p, "blink", 10.0f, true, { 0, 0, 0 });
    p->setDefaultSequence("run");
    return p;
}

class AnimSpriteTest : public ::testing::Test {
protected:
    // Each sprite sits at (10, 20) with z order 5 and shares the fixture's animation.
    Orn::SmartPtr<AnimSprite> sprite() { return Orn::SmartPtr<AnimSprite>(new AnimSprite(m_pAnim, 10, 20, 5)); }

    FakeImageEnv m_env;
    // Built anew for each test, since gtest makes a fresh fixture per test, so the tests that add
    // sequences, properties or rates to it do not affect one another.
    Orn::SmartPtr<Animation> m_pAnim = walkAnimation();
};

} // namespace

TEST_F(AnimSpriteTest, NewSpritePlaysTheDefaultSequenceAtItsOwnRateAndLoop)
{
    Orn::SmartPtr<AnimSprite> s = sprite();
    EXPECT_EQ(Orn::String("run"), s->getSequenceName());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->isLooping());
    // 0.05 s is one frame at run's 20 fps.
    EXPECT_FLOAT_EQ(0.05f, s->getFrameTime());
    EXPECT_EQ(m_pAnim->getFrameImage("run", 0), s->getImage());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(5, s->getZOrder());
    EXPECT_EQ(4, s->getFrameCount());
    EXPECT_EQ(3, s->getFrameCount("slow"));
    EXPECT_EQ(0, s->getFrameCount("absent"));

    // With no animation there is nothing to play, and advance reports no change.
    Orn::SmartPtr<AnimSprite> pBare(new AnimSprite(Orn::SmartPtr<Animation>(), 0, 0, 0));
    EXPECT_FALSE(pBare->isPlaying());
    EXPECT_FALSE(pBare->getAnimation());
    EXPECT_FALSE(pBare->advance(1.0f));
}

TEST_F(AnimSpriteTest, AQuarterSecondAtTenFramesPerSecondLandsOnFrameTwo)
{
    Orn::SmartPtr<AnimSprite> s = sprite();
    s->play("walk", 10.0f, 0);
    EXPECT_TRUE(s->advance(0.25f));
    EXPECT_EQ(2, s->getFrame());
    // Landing on frame 2 passed over frame 1 without showing it, so frames were skipped and the
    // previous frame is 0.
    EXPECT_TRUE(s->hasSkippedFrames());
    EXPECT_TRUE(s->hasFrameChanged());
    EXPECT_FALSE(s->hasFinished());
    EXPECT_EQ(0, s->getPreviousFrame());
    EXPECT_NEAR(0.1f, s->getTimeLeft(), 1e-6f);
    EXPECT_EQ(m_pAnim->getFrameImage("walk", 2), s->getImage());

    // One frame on: nothing skipped.
    EXPECT_TRUE(s->advance(0.1f));
    EXPECT_EQ(3, s->getFrame());
    EXPECT_FALSE(s->hasSkippedFrames());
    EXPECT_EQ(2, s->getPreviousFrame());
    // Within the frame: no change.
    EXPECT_FALSE(s->advance(0.05f));
    EXPECT_FALSE(s->hasFrameChanged());
}

TEST_F(AnimSpriteTest, RatesAndRepeatCountsGiveTheFrameDurations)
{
    struct Case {
        const char* pszSequence;
        float fFps;
        int nFrame;
        float fDuration;
    };
    const Case cases[] = {
        { "walk", 10.0f, 0, 0.1f },
        { "walk", -2.0f, 0, 0.5f }, // the whole sequence in 2 s
        { "walk", 0.0f, 0, 0.1f },  // the sequence's own rate
        { "run", 0.0f, 0, 0.05f },
        { "slow", 10.0f, 1, 0.3f }, // repeat 3
        { "slow", -3.0f, 1, 3.0f },
    };
    Orn::SmartPtr<AnimSprite> s = sprite();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszSequence) + " " + std::to_string(c.fFps));
        // The last argument picks the loop: -1 keeps the sequence's own flag (walk stays unlooped,
        // blink loops), 0 turns it off, 1 turns it on.
        s->play(c.pszSequence, c.fFps, -1);
        // A time left of -1 starts the frame with its full duration, which the next line reads
        // back.
        s->setFrame(c.nFrame, -1.0f);
        EXPECT_NEAR(c.fDuration, s->getFrameDuration(), 1e-6f);
        // A negative rate spreads |rate| seconds over the frames, times the repeat: walk 2 / 4 =
        // 0.5; slow 3 / 3 frames = 1.0, times repeat 3 = 3.0.
        EXPECT_NEAR(c.fDuration, s->getTimeLeft(), 1e-6f);
    }
    // A positive time left replaces the full duration.
    s->setFrame(2, 0.01f);
    EXPECT_FLOAT_EQ(0.01f, s->getTimeLeft());
}

TEST_F(AnimSpriteTest, ASequenceThatDoesNotLoopEndsOnItsLastFrame)
{
    Orn::SmartPtr<AnimSprite> s = sprite();
    s->play("walk", 10.0f, -1);
    EXPECT_FALSE(s->isLooping());
    // The first advance after play reports the first frame, however small.
    EXPECT_TRUE(s->advance(0.001f));
    EXPECT_EQ(0, s->getFrame());
    EXPECT_FALSE(s->hasFrameChanged());
    EXPECT_FALSE(s->advance(0.001f));

    EXPECT_TRUE(s->advance(5.0f));
    EXPECT_EQ(3, s->getFrame());
    EXPECT_TRUE(s->hasFinished());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(m_pAnim->getFrameImage("walk", 3), s->getImage());
    EXPECT_FALSE(s->advance(1.0f));
    // hasFinished reports only the advance in which the sequence ended; a later advance with
    // nothing to do clears it.
    EXPECT_FALSE(s->hasFinished());
    EXPECT_EQ(3, s->getFrame());

    // start plays on from the frame shown.
    s->setFrame(1, -1.0f);
    // After the end, start resumes playing from the frame set just before, here frame 1.
    s->start();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->advance(0.1f));
    EXPECT_EQ(2, s->getFrame());
}

TEST_F(AnimSpriteTest, ALoopingSequenceWrapsWithoutFinishing)
{
    Orn::SmartPtr<AnimSprite> s = sprite();
    s->play("walk", 10.0f, 1);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        s->advance(0.1f);
        seen.push_back(s->getFrame());
        EXPECT_FALSE(s->hasFinished());
    }
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 0, 1, 2 }), seen);
    EXPECT_TRUE(s->isPlaying());

    // A step longer than several loops lands where stepping frame by frame
    // would: 0.1 s left on frame 2, then 1.07 s passes frames 3 0 1 2 3 0 1
    // 2 3 and lands on 0 with 0.03 s to spare.
    EXPECT_TRUE(s->advance(1.07f));
    EXPECT_EQ(0, s->getFrame());
    EXPECT_TRUE(s->hasSkippedFrames());
    EXPECT_NEAR(0.1f, s->getTimeLeft(), 1e-6f);
}

TEST_F(AnimSpriteTest, ALoopOfZeroLengthFramesPassesOnceAnUpdate)
{
    Orn::SmartPtr<AnimSprite> s = sprite();
    s->play("blink", 0.0f, -1);
    ASSERT_TRUE(s->isPlaying());
    s->setFrame(1, -1.0f);
    for (int i = 0; i < 3; ++i) {
        // Zero-length frames would take no time to pass, so each advance goes once around the loop
        // and comes back to frame 1, reporting skipped frames every time.
        EXPECT_TRUE(s->advance(0.016f));
        EXPECT_EQ(1, s->getFrame());
        EXPECT_TRUE(s->hasSkippedFrames());
        EXPECT_TRUE(s->isPlaying());
    }
    // Without the loop the sequence simply ends.
    s->play("blink", 0.0f, 0);
    EXPECT_TRUE(s->advance(0.016f));
    EXPECT_TRUE(s->hasFinished());
    // Without the loop the zero-length frames run out in one advance, ending on the last, frame 2.
    EXPECT_EQ(2, s->getFrame());
}

// Steps and rates that are not finite times used to make advance loop for
// ever; they now move nothing.
TEST_F(AnimSpriteTest, StepsAndRatesThatAreNotFiniteTimesMoveNothing)
{
    const float fNan = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    for (float dt : { fNan, fInf, -fInf, -0.5f }) {
        Orn::SmartPtr<AnimSprite> s = sprite();
        s->play("walk", 0.0f, -1);
        // At walk's own 10 fps, 0.15 s lands on frame 1, the known point each bad step is measured
        // against.
        s->advance(0.15f);
        ASSERT_EQ(1, s->getFrame());
        s->advance(dt);
        EXPECT_EQ(1, s->getFrame()) << dt;
        EXPECT_TRUE(s->isPlaying());
        // And the sprite plays on as before.
        s->advance(0.1f);
        EXPECT_EQ(2, s->getFrame()) << dt;
    }
    // A rate that gives no usable frame time shows the first frame, still.
    for (float fFps : { fNan, 1e-45f, -fInf }) {
        Orn::SmartPtr<AnimSprite> s = sprite();
        s->play("run", fFps, -1);
        EXPECT_FALSE(s->isPlaying()) << fFps;
        s->advance(0.5f);
        EXPECT_EQ(0, s->getFrame());
    }
    // The same for an animation whose own rate is not a number.
    m_pAnim->setSequenceFps("run", fNan);
    Orn::SmartPtr<AnimSprite> s = sprite();
    s->play("run", 0.0f, -1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->advance(1.0f));
}

TEST_F(AnimSpriteTest, AnInvisibleSpriteDoesNotAdvanceAndANewFrameShowsItAgain)
{
    Orn::SmartPtr<AnimSprite> s = sprite();
    s->play("walk", 10.0f, 1);
    s->setVisible(false);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(s->advance(1.0f));
    EXPECT_EQ(0, s->getFrame());

    // The same image again keeps it hidden; another image shows it.
    s->setFrame(0, -1.0f);
    EXPECT_FALSE(s->isVisible());
    s->setFrame(2, -1.0f);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(m_pAnim->getFrameImage("walk", 2), s->getImage());
}

TEST_F(AnimSpriteTest, AMissingOrEmptySequenceHidesAndStops)
{
    Orn::SmartPtr<AnimSprite> s = sprite();
    m_pAnim->addSequence("empty", false, 10.0f);
    for (const char* pszName : { "absent", "empty" }) {
        // Playing walk first makes the sprite visible and playing each time, so the hiding comes
        // from the bad name alone.
        s->play("walk", 10.0f, 0);
        s->play(pszName, 10.0f, 0);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_FALSE(s->isVisible());
        EXPECT_FALSE(s->getImage());
        EXPECT_FALSE(s->advance(1.0f));
    }

    // An animation without sequences shows nothing.
    Orn::SmartPtr<AnimSprite> pNone(new AnimSprite(Orn::SmartPtr<Animation>(new Animation(10.0f)), 0, 0, 0));
    EXPECT_FALSE(pNone->isVisible());
    EXPECT_FALSE(pNone->isPlaying());
}

TEST_F(AnimSpriteTest, ASequenceNamedDefaultIsPlayedFirstThenTheDefaultSequence)
{
    Orn::SmartPtr<Animation> p(new Animation(10.0f));
    addSequence(*p, "default", 10.0f, true, { 1, 1 });
    addSequence(*p, "a", 5.0f, false, { 1 });
    p->setDefaultSequence("a");
    Orn::SmartPtr<AnimSprite> s(new AnimSprite(p, Point(1.5f, 2.5f), 0));
    EXPECT_EQ(Orn::String("a"), s->getSequenceName());
    EXPECT_FALSE(s->isLooping());
    // 0.2 s is one frame at a's 5 fps.
    EXPECT_FLOAT_EQ(0.2f, s->getFrameTime());

    // setAnimation starts over: frame, loop and the per-advance answers.
    s->play("default", 10.0f, 1);
    // Advancing into frame 1 first makes the reset that setAnimation does visible on frame, change
    // and skip answers.
    s->advance(0.15f);
    s->setAnimation(m_pAnim);
    EXPECT_EQ(Orn::String("run"), s->getSequenceName());
    EXPECT_EQ(0, s->getFrame());
    EXPECT_FALSE(s->hasFrameChanged());
    EXPECT_FALSE(s->hasSkippedFrames());
}

TEST_F(AnimSpriteTest, FramePropertiesAreReadAtTheCurrentOrNearestEarlierFrame)
{
    m_pAnim->setFrameProp("slow", 0, "sound", "step");
    m_pAnim->setFrameProp("slow", 2, "mark", "x");
    // Frame -1 stores the property on the sequence as a whole.
    m_pAnim->setFrameProp("walk", -1, "sound", "whole"); // the sequence's own
    Orn::SmartPtr<AnimSprite> s = sprite();
    s->play("slow", 10.0f, 0);
    EXPECT_TRUE(s->hasFrameProperty("sound"));
    EXPECT_EQ(Orn::String("step"), s->getFrameProperty("sound"));

    s->setFrame(2, -1.0f);
    // getFrameProperty looks only at the current frame; findFrameProperty also searches the
    // nearest earlier frame that has it, so at frame 2 it finds frame 0's "step".
    EXPECT_FALSE(s->hasFrameProperty("sound"));
    EXPECT_EQ(Orn::String(""), s->getFrameProperty("sound"));
    EXPECT_EQ(Orn::String("step"), s->findFrameProperty("sound"));
    EXPECT_EQ(Orn::String("x"), s->findFrameProperty("mark"));
    s->setFrame(1, -1.0f);
    // A property on a later frame is not found from an earlier one.
    EXPECT_EQ(Orn::String(""), s->findFrameProperty("mark"));

    s->play("walk", 10.0f, 0);
    s->setFrame(3, -1.0f);
    // walk's frame 3 has no own "sound", so the sequence-wide value answers.
    EXPECT_EQ(Orn::String("whole"), s->getFrameProperty("sound"));

    Orn::SmartPtr<AnimSprite> pBare(new AnimSprite(Orn::SmartPtr<Animation>(), 0, 0, 0));
    EXPECT_FALSE(pBare->hasFrameProperty("sound"));
    EXPECT_EQ(Orn::String(""), pBare->findFrameProperty("sound"));
}

TEST_F(AnimSpriteTest, ByNameTheAnimationComesFromTheApplicationsCache)
{
    // The animation text loads picture "ball", opens sequence "s" and adds ball as its two frames;
    // setCacheLoaders lets the application parse it from the cache.
    m_env.addText("hero.anim", "load ball\nseq s\nadd ball\nadd ball\n");
    m_env.m_pApp->setCacheLoaders();
    m_env.m_factory.addPicture("ball", 4, 6, true, std::vector<Color>(24, Color(1, 2, 3, 255)));

    Orn::SmartPtr<AnimSprite> s(new AnimSprite("hero.anim", Point(3, 4), 2));
    EXPECT_EQ(m_env.m_pApp->getAnimation("hero.anim"), s->getAnimation());
    EXPECT_EQ(Orn::String("s"), s->getSequenceName());
    EXPECT_EQ(2, s->getFrameCount());
    EXPECT_EQ(m_env.m_pApp->getImage("ball"), s->getImage());
}

TEST_F(AnimSpriteTest, AnimationParticlesPlayTheDefaultSequenceOnAnAnimatedSprite)
{
    Orn::SmartPtr<Animation> p(new Animation(10.0f));
    addSequence(*p, "default", 10.0f, false, { 1, 1, 1 });
    addSequence(*p, "a", 10.0f, true, { 1 });
    // The particle animator is process-wide state, so the test installs it here and clears it
    // after the block, once the particle and mode are destroyed.
    Particle::setAnimator(AnimSprite::getParticleAnimator());
    {
        GameMode mode;
        Orn::SmartPtr<Particle> pParticle(new Particle(&mode, 7, 8, p, 4));
        pParticle->setLifetime(10.0f);
        Orn::SmartPtr<AnimSprite> s = pParticle->getSprite().dynamicCast<AnimSprite>();
        ASSERT_TRUE(s);
        EXPECT_EQ(Orn::String("default"), s->getSequenceName());
        EXPECT_TRUE(mode.hasSprite(pParticle->getSprite()));
        // 0.1 s at default's 10 fps moves to frame 1; the next second runs past its three unlooped
        // frames.
        pParticle->update(0.1f);
        EXPECT_EQ(1, s->getFrame());
        pParticle->update(1.0f);
        EXPECT_FALSE(s->isPlaying());
        // The particle dies with its animation, well before its 10 s lifetime.
        EXPECT_TRUE(pParticle->isDead()); // dies with its animation
    }
    Particle::setAnimator(nullptr);
}

TEST_F(AnimSpriteTest, StartUpInstallsAnimatedSpritesForAnimationParticles)
{
    // Cleared first so that only init can install the animator, and cleared again after, since it
    // outlives the test.
    Particle::setAnimator(nullptr);
    m_env.m_pApp->setDefaultConfig();
    m_env.m_pApp->init(800, 600, 0, noIcon());
    EXPECT_EQ(AnimSprite::getParticleAnimator(), Particle::getAnimator());
    Particle::setAnimator(nullptr);
}
