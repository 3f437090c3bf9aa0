// The attachment controllers: an emitter that follows a sprite and hands its
// particles to the screen, a particle launched at a chosen moment, and the
// animation player with its frame sounds and removal at the end.
#include "GameAppTestSupport.h"
#include "ParticleTestSupport.h"
#include "fakes/FakeSoundLoaders.h"

#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/controllers/SCAttachEmitter.h"
#include "tessel/graphics/controllers/SCAttachParticle.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A started application (so samples load through the recording audio
// driver), a screen, and emitter definitions in memory.
class AttachmentTest : public ::testing::Test {
protected:
    // The fixture starts the application so samples load through the recording audio driver. It
    // also provides a screen and emitter definitions in memory.
    AttachmentTest()
    {
        m_env.m_source.m_images["spark"] = ParticleEnv::dot();
        // Ten particles a second, each living 5 s.
        m_env.m_source.m_texts["stream.emitter"] = "image spark\nemissionrate 10\nlifetimerange 5 5\n";
        audio()->m_pSampleLoader = &m_samples;
        m_samples.m_names = { "click", "start" };
        GameApp& app = *m_env.m_env.m_pApp;
        app.setDefaultConfig();
        app.init(800, 600, 0, noIcon());
    }

    FakeAudioDriver* audio() { return m_env.m_env.m_pPlatform->getFakeAudioDriver(); }
    GameMode& mode() { return m_env.m_mode; }

    // Samples the recording driver was asked to play, in order.
    std::vector<std::string> played() const
    {
        std::vector<std::string> names;
        for (const std::string& s : m_env.m_env.m_pLog->calls())
            if (s.rfind("audio.playSample(", 0) == 0)
                names.push_back(s);
        return names;
    }

    // The host sprite is a 20x10 dot at (x, y) with z 3.
    Orn::SmartPtr<Sprite> hostSprite(int x, int y)
    {
        return mode().addSprite(Orn::SmartPtr<Sprite>(new Sprite(ParticleEnv::dot(20, 10), x, y, 3)));
    }

    // Four frames at 10 fps in "loop" (looping) and "once" (not looping).
    static Orn::SmartPtr<Animation> fourFrames()
    {
        Orn::SmartPtr<Animation> p(new Animation(10.0f));
        for (const char* pszSequence : { "loop", "once" }) {
            p->addSequence(pszSequence, std::string(pszSequence) == "loop", 10.0f);
            for (int i = 0; i < 4; ++i)
                p->addFrame(pszSequence, ParticleEnv::dot(4, 4, Color(static_cast<std::uint8_t>(i + 1), 0, 0, 255)), 1);
        }
        p->setDefaultSequence("loop");
        return p;
    }

    // The sprite starts the named sequence from time 0 and is put on the screen, so removal by the
    // player can be checked.
    Orn::SmartPtr<AnimSprite> animSprite(const char* pszSequence)
    {
        Orn::SmartPtr<AnimSprite> p(new AnimSprite(m_pAnim, 0, 0, 0));
        p->play(pszSequence, 0.0f, -1);
        mode().addSprite(p);
        return p;
    }

    ParticleEnv m_env;
    FakeSampleLoader m_samples;
    Orn::SmartPtr<Animation> m_pAnim = fourFrames();
};

} // namespace

// The emitter is timed at 1.5 s. Five updates of 0.25 s reach 1.25 s, so the controller stays
// while the emitter tracks the sprite at 100 + 10 * i.
TEST_F(AttachmentTest, TimedEmitterFollowsTheSpriteThenLeavesItsParticlesToTheScreen)
{
    Orn::SmartPtr<Sprite> s = hostSprite(100, 50);
    SCAttachEmitter* pAttach = new SCAttachEmitter("stream.emitter", 1.5f, &mode(), 3, SCAttachEmitter::AnchorPosition);
    Orn::SmartPtr<ParticleEmitter> pEmitter = pAttach->getEmitter();
    EXPECT_EQ(4, pEmitter->getBaseZ());
    s->addController(pAttach);

    for (int i = 1; i <= 5; ++i) {
        s->moveBy(Point(10, 0));
        mode().update(0.25f);
        EXPECT_EQ(Point(static_cast<float>(100 + 10 * i), 50), pEmitter->getPosition()) << "frame " << i;
        EXPECT_EQ(1, s->getControllerCount());
    }
    int nEmitted = pEmitter->getParticles().size();
    EXPECT_GT(nEmitted, 0);
    EXPECT_TRUE(mode().getParticles().isEmpty());

    // 1.5 s: the controller ends and the screen owns the particles.
    mode().update(0.25f);
    EXPECT_EQ(0, s->getControllerCount());
    EXPECT_TRUE(pEmitter->getParticles().isEmpty());
    ASSERT_EQ(nEmitted, mode().getParticles().size());
    int nSprites = mode().getSprites().size();
    // Every handed-over particle is a sprite on the screen, next to the host.
    EXPECT_EQ(1 + nEmitted, nSprites);

    // They live out their 5 s in the screen and then go.
    for (int i = 0; i < 25; ++i)
        mode().update(0.25f);
    EXPECT_TRUE(mode().getParticles().isEmpty());
    EXPECT_EQ(1, mode().getSprites().size());
}

// A duration of 0 means no end. Forty updates (10 s) leave it attached, and removing the
// controller takes its particle sprites off the screen.
TEST_F(AttachmentTest, UntimedEmitterRunsUntilRemovedAndTakesItsParticlesAlong)
{
    Orn::SmartPtr<Sprite> s = hostSprite(0, 0);
    SCAttachEmitter* pAttach = new SCAttachEmitter("stream.emitter", 0.0f, &mode(), 0, SCAttachEmitter::AnchorPosition);
    s->addController(pAttach);
    for (int i = 0; i < 40; ++i)
        mode().update(0.25f);
    EXPECT_EQ(1, s->getControllerCount());
    // finish updates it by 0 and it stays.
    s->finishControllers();
    ASSERT_EQ(1, s->getControllerCount());
    EXPECT_GT(mode().getSprites().size(), 1);

    s->removeController(pAttach);
    EXPECT_EQ(1, mode().getSprites().size());
    EXPECT_TRUE(mode().getParticles().isEmpty());
}

// finishControllers ends the timed emitter at once. Every particle it had put out moves to the
// screen's list.
TEST_F(AttachmentTest, FinishHandsATimedEmittersParticlesOverAtOnce)
{
    Orn::SmartPtr<Sprite> s = hostSprite(0, 0);
    s->addController(new SCAttachEmitter("stream.emitter", 10.0f, &mode(), 0, SCAttachEmitter::AnchorPosition));
    mode().update(1.0f);
    int nOut = mode().getSprites().size() - 1;
    ASSERT_GT(nOut, 0);
    s->finishControllers();
    EXPECT_EQ(0, s->getControllerCount());
    EXPECT_EQ(nOut, mode().getParticles().size());
}

// With the hotspot moved to (0,0), the 20x10 pixels span x 100..120 and y 50..60. Their centre is
// (110, 55).
TEST_F(AttachmentTest, CentreAnchorUsesTheMiddleOfTheVisiblePixels)
{
    Orn::SmartPtr<ParticleEmitter> pEmitter(new ParticleEmitter(&mode()));
    Orn::SmartPtr<Sprite> s = hostSprite(100, 50); // 20 x 10, insertion point at the centre
    s->addController(new SCAttachEmitter(pEmitter, 0.0f, &mode(), 0, SCAttachEmitter::AnchorCenter));
    s->getImage()->setHotSpot(0, 0);
    mode().update(0.1f);
    EXPECT_EQ(Point(110, 55), pEmitter->getPosition());
}

// Even an update by 0 s hands the particle over, makes it visible and removes the controller,
// leaving the host where it was.
TEST_F(AttachmentTest, AttachedParticleIsShownAndHandedToTheScreenInTheFirstUpdate)
{
    Orn::SmartPtr<Particle> pParticle(new Particle(&mode(), 5, 6, ParticleEnv::dot(), 2));
    pParticle->getSprite()->setVisible(false);
    Orn::SmartPtr<Sprite> s = hostSprite(0, 0);
    s->addController(new SCAttachParticle(pParticle, &mode()));
    EXPECT_TRUE(mode().getParticles().isEmpty());

    s->updateControllers(0.0f);
    EXPECT_EQ(0, s->getControllerCount());
    EXPECT_TRUE(pParticle->getSprite()->isVisible());
    ASSERT_EQ(1, mode().getParticles().size());
    EXPECT_EQ(pParticle, mode().getParticles()[0]);
    EXPECT_EQ(Point(0, 0), s->getPosition());
}

// At 10 fps each frame lasts 0.1 s. After 0.05 s the clock is at 0.05, still frame 0. The steps
// bring it to 0.1 (frame 1, click), 0.3 (frame 3), then 0.5, which wraps over 0 to frame 1 and
// sounds start and click. Then 0.6 gives frame 2 and 0.8 gives frame 0 (start).
TEST_F(AttachmentTest, FrameSoundsPlayForEveryFrameReachedOrPassed)
{
    m_pAnim->setFrameProp("loop", 1, "sound", "click");
    m_pAnim->setFrameProp("loop", 0, "sound", "start");
    Orn::SmartPtr<AnimSprite> s = animSprite("loop");
    s->addController(new SCPlayAnimation(true, false));
    m_env.m_env.m_pLog->clear();

    // The frame current at the start is not sounded.
    s->updateControllers(0.05f);
    EXPECT_TRUE(played().empty());
    struct Step {
        float dt;
        int nFrame;
        std::vector<std::string> sounds;
    };
    const std::string kClick = "audio.playSample(click,0,-1)";
    const std::string kStart = "audio.playSample(start,0,-1)";
    const Step steps[] = {
        { 0.05f, 1, { kClick } },
        { 0.2f, 3, {} },
        { 0.2f, 1, { kStart, kClick } }, // from 3 over 0 to 1 in one step
        { 0.1f, 2, {} },
        { 0.2f, 0, { kStart } },
    };
    for (const Step& step : steps) {
        m_env.m_env.m_pLog->clear();
        s->updateControllers(step.dt);
        EXPECT_EQ(step.nFrame, s->getFrame());
        EXPECT_EQ(step.sounds, played()) << "at frame " << step.nFrame;
    }
    // A looping sequence keeps the controller for ever.
    EXPECT_EQ(1, s->getControllerCount());
    EXPECT_TRUE(mode().hasSprite(s));
}

// The four non-looping frames last 0.4 s. Three updates of 0.1 s keep the player, and the fourth
// passes the end. The first constructor flag decides whether the sprite leaves the screen.
TEST_F(AttachmentTest, PlayerEndsWithTheSequenceAndTakesTheSpriteAwayWhenAsked)
{
    for (bool bRemove : { false, true }) {
        SCOPED_TRACE(bRemove);
        Orn::SmartPtr<AnimSprite> s = animSprite("once");
        s->addController(new SCPlayAnimation(bRemove, false));
        for (int i = 0; i < 3; ++i) {
            s->updateControllers(0.1f);
            EXPECT_EQ(1, s->getControllerCount());
        }
        s->updateControllers(0.1f); // past the last frame
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(0, s->getControllerCount());
        EXPECT_EQ(!bRemove, mode().hasSprite(s));
    }
}

TEST_F(AttachmentTest, PlayerRestartsAndRunsAtItsSpeed)
{
    Orn::SmartPtr<AnimSprite> s = animSprite("once");
    // 0.25 s at 0.1 s per frame gives frame 2.
    s->advance(0.25f);
    s->stop();
    ASSERT_EQ(2, s->getFrame());

    SCPlayAnimation* pPlay = new SCPlayAnimation(false, true);
    EXPECT_FLOAT_EQ(1.0f, pPlay->getSpeed());
    pPlay->setSpeed(2.0f);
    s->addController(pPlay);
    // With the second flag set, adding the player restarts the sequence at frame 0 and playing.
    EXPECT_EQ(0, s->getFrame());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(0.1f, s->getFrameTime());

    // At speed 2, 0.1 s counts as 0.2 s, which is two frames.
    s->updateControllers(0.1f); // twice as fast: two frames
    EXPECT_EQ(2, s->getFrame());
}

// On a plain sprite the player's assertion fires on the first update. With the restart flag set,
// it already fires when the controller is added.
TEST_F(AttachmentTest, PlayerNeedsAnAnimatedSprite)
{
    Orn::SmartPtr<Sprite> s = hostSprite(0, 0);
    s->addController(new SCPlayAnimation(false, false));
    try {
        s->updateControllers(0.1f);
        FAIL() << "no exception";
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ("Assertion failed : pAS", e.getMessage());
    }
    Orn::SmartPtr<Sprite> t = hostSprite(0, 0);
    EXPECT_THROW(t->addController(new SCPlayAnimation(false, true)), Orn::AssertFailException);
}
