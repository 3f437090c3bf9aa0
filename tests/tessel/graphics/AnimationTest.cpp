// The animation model: sequences, aliases, frames, inherited properties,
// the default sequence and the distinct image list.
#include "fakes/FakeImageEnv.h"
#include "tessel/graphics/animation/Animation.h"

#include <gtest/gtest.h>

namespace {

// The fixture provides two distinct 2x2 solids, red and green, to tell frames apart.
class AnimationModel : public ::testing::Test {
protected:
    FakeImageEnv m_env;
    Orn::SmartPtr<Image> m_pA = FakeImageEnv::solid(2, 2, Color(255, 0, 0, 255));
    Orn::SmartPtr<Image> m_pB = FakeImageEnv::solid(2, 2, Color(0, 255, 0, 255));
};

// An fps of 0 falls back to the application rate of 30, both for the animation and for an explicit
// sequence. A sequence created by addFrame copies the animation's fps at that moment (12), while
// "walk" keeps its 30.
TEST_F(AnimationModel, ZeroFpsTakesTheApplicationFrameRate)
{
    m_env.m_pApp->setFrameRate(30);
    Orn::SmartPtr<Animation> pAnim = new Animation(0.0f);
    EXPECT_EQ(30.0f, pAnim->getFps());
    pAnim->addSequence("walk", true, 0.0f);
    EXPECT_EQ(30.0f, pAnim->getSequenceFps("walk"));
    EXPECT_TRUE(pAnim->getSequenceLoop("walk"));
    pAnim->setFps(12.0f);
    // A sequence made by addFrame takes the fps of that moment, loop off.
    pAnim->addFrame("run", m_pA, 1);
    EXPECT_EQ(12.0f, pAnim->getSequenceFps("run"));
    EXPECT_FALSE(pAnim->getSequenceLoop("run"));
    EXPECT_EQ(30.0f, pAnim->getSequenceFps("walk"));
}

// Looking up a missing sequence with getFrameCount or hasFrame gives 0 or false. getSequenceFps
// and getFrame out of range throw instead. addFrame returns the new frame's index.
TEST_F(AnimationModel, MissingSequencesAndFrames)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(10.0f);
    pAnim->setName("hero");
    EXPECT_TRUE(pAnim->isEmpty());
    EXPECT_EQ(0, pAnim->getFrameCount("none"));
    EXPECT_FALSE(pAnim->hasFrame("none", 0));
    EXPECT_EQ(0, pAnim->addFrame("idle", m_pA, 1));
    EXPECT_EQ(1, pAnim->addFrame("idle", m_pB, 3));
    EXPECT_FALSE(pAnim->hasFrame("idle", -1));
    EXPECT_TRUE(pAnim->hasFrame("idle", 1));
    EXPECT_FALSE(pAnim->hasFrame("idle", 2));
    EXPECT_EQ(3, pAnim->getFrameRepeat("idle", 1));
    EXPECT_EQ(m_pB, pAnim->getFrameImage("idle", 1));
    try {
        pAnim->getSequenceFps("none");
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ("Hash key not found : \"none\"", e.getMessage());
    }
    try {
        pAnim->getFrame("idle", 2);
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ("List index out of range : 2 (have 2)", e.getMessage());
    }
}

// A frame index of -1 sets the property on the sequence. Lookup goes frame, then sequence, then
// animation, and matches names case-sensitively. A missing name gives an empty string, and frame 1
// holds only its own "speed".
TEST_F(AnimationModel, PropertiesInheritUpwardAndHideByName)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(10.0f);
    pAnim->addFrame("walk", m_pA, 1);
    pAnim->addFrame("walk", m_pB, 1);
    pAnim->setProp("speed", "1");
    pAnim->setProp("sound", "step");
    pAnim->setFrameProp("walk", -1, "speed", "2");
    pAnim->setFrameProp("walk", 1, "speed", "3");
    EXPECT_EQ(Orn::String("2"), pAnim->getFrameProp("walk", 0, "speed"));
    EXPECT_EQ(Orn::String("3"), pAnim->getFrameProp("walk", 1, "speed"));
    EXPECT_EQ(Orn::String("step"), pAnim->getFrameProp("walk", 1, "sound"));
    EXPECT_TRUE(pAnim->hasFrameProp("walk", 0, "sound"));
    EXPECT_FALSE(pAnim->hasFrameProp("walk", 0, "Sound"));
    EXPECT_EQ(Orn::String(""), pAnim->getFrameProp("walk", 0, "missing"));
    EXPECT_EQ(1, pAnim->getFrame("walk", 1)->getPropNames().getLength());
}

// A frame added through the alias shows up under "walk", and both names are listed. Reusing an
// existing name for an alias throws.
TEST_F(AnimationModel, AliasesShareOneSequence)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(10.0f);
    pAnim->setName("hero");
    pAnim->addSequence("walk", false, 0.0f);
    pAnim->addSequenceAlias("go", pAnim->getSequence("walk"));
    pAnim->addFrame("go", m_pA, 1);
    EXPECT_EQ(1, pAnim->getFrameCount("walk"));
    EXPECT_EQ(2, pAnim->getSequenceNames().getLength());
    try {
        pAnim->addSequenceAlias("walk", pAnim->getSequence("go"));
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ("hero already has seq walk", e.getMessage());
    }
}

// Once "b" has been returned as the default, adding "a" and others does not change it.
// setDefaultSequence accepts a name that has no sequence.
TEST_F(AnimationModel, DefaultSequenceIsFixedOnFirstAsk)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(10.0f);
    try {
        pAnim->getDefaultSequence();
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ("List index out of range : 0 (have 0)", e.getMessage());
    }
    pAnim->addSequence("b", false, 0.0f);
    Orn::String sFirst = pAnim->getDefaultSequence();
    EXPECT_EQ(Orn::String("b"), sFirst);
    // More sequences do not move a default once it was handed out.
    for (const char* psz : { "a", "c", "zz", "walk" })
        pAnim->addSequence(psz, false, 0.0f);
    EXPECT_EQ(sFirst, pAnim->getDefaultSequence());
    pAnim->setDefaultSequence("nothere");
    EXPECT_EQ(Orn::String("nothere"), pAnim->getDefaultSequence());
}

// m_pB is used three times but listed once, and first, because it was used first.
TEST_F(AnimationModel, ImagesAreListedOnceInOrderOfFirstUse)
{
    Orn::SmartPtr<Animation> pAnim = new Animation(10.0f);
    pAnim->addFrame("walk", m_pB, 1);
    pAnim->addFrame("walk", m_pA, 1);
    pAnim->addFrame("walk", m_pB, 1);
    pAnim->addFrame("walk", m_pB, 1);
    Orn::List<Orn::SmartPtr<Image>> lImages = pAnim->getImages();
    ASSERT_EQ(2, lImages.getLength());
    EXPECT_EQ(m_pB, lImages[0]);
    EXPECT_EQ(m_pA, lImages[1]);
}

TEST_F(AnimationModel, ReleasingTheAnimationReleasesFramesAndImages)
{
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(1, 1, Color(1, 2, 3, 255));
    {
        Orn::SmartPtr<Animation> pAnim = new Animation(10.0f);
        pAnim->addFrame("walk", pImage, 1);
        pAnim->addSequenceAlias("go", pAnim->getSequence("walk"));
        // The count of 2 is the local pointer plus the animation's single hold. The alias adds no
        // reference to the image.
        EXPECT_EQ(2, pImage->getRefCount());
    }
    EXPECT_EQ(1, pImage->getRefCount());
}

} // namespace
