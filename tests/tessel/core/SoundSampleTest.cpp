// Sound effects by name and random sample groups, against the recording
// audio driver: channels are recognised by the sample name they report.
#include "SoundTestSupport.h"

#include "tessel/core/audio/RandomSampleGroup.h"
#include "tessel/core/audio/SoundSample.h"

#include <map>
#include <set>

namespace {

class SoundSamples : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The four names are the samples this fixture treats as present; a name outside them, such
        // as "gone" below, is reported as missing.
        m_samples.m_names = { "boom", "click", "drip", "wind" };
    }
};

TEST_F(SoundSamples, PlayTwiceRemembersOnlyTheNewerChannel)
{
    Orn::SmartPtr<SoundSample> pBoom = new SoundSample("boom");
    pBoom->play();
    pBoom->play();
    // The fake driver gave the first start channel 0 and the second channel 1, and the sample
    // keeps only the latest.
    EXPECT_EQ(pBoom->getChannel(), 1);
    EXPECT_TRUE(pBoom->isPlaying());
    // Cleared so the check below sees only what stop sends.
    m_pLog->clear();
    pBoom->stop();
    EXPECT_EQ(m_pLog->calls(), std::vector<std::string> { "audio.stopChannel(1,0)" });
    EXPECT_EQ(pBoom->getChannel(), -1);
    EXPECT_FALSE(pBoom->isPlaying());
    EXPECT_TRUE(audio()->isChannelPlaying(0)) << "the first start is no longer this object's";
}

TEST_F(SoundSamples, StartsGoThroughTheApplicationWithFullPanning)
{
    Orn::SmartPtr<SoundSample> pWind = new SoundSample("wind");
    pWind->playLooped();
    // With an explicit channel, the start, the panning and the return value all use 5.
    EXPECT_EQ(playSound("click", false, 5), 5);
    // A looped start logs 1 and asks for channel -1, and a one-shot logs 0 and the requested
    // channel; each start is followed by panning 255, 255 on the channel it got, here 0 for the
    // wind.
    EXPECT_EQ(m_pLog->calls(),
        (std::vector<std::string> { "audio.playSample(wind,1,-1)", "audio.setChannelPanning(0,255,255)",
            "audio.playSample(click,0,5)", "audio.setChannelPanning(5,255,255)" }));
}

TEST_F(SoundSamples, ChannelTakenByAnotherSampleIsNotClaimed)
{
    Orn::SmartPtr<SoundSample> pBoom = new SoundSample("boom");
    pBoom->play();
    int nChannel = pBoom->getChannel();
    audio()->finishChannel(nChannel);
    EXPECT_FALSE(pBoom->isPlaying()) << "ended";
    // Reusing the number for "click" makes the driver report another sample name on that channel,
    // which boom must not take for its own.
    playSound("click", false, nChannel);
    EXPECT_FALSE(pBoom->isPlaying()) << "the channel now sounds another sample";
    m_pLog->clear();
    pBoom->stop();
    pBoom->pause();
    pBoom->resume();
    // Because the channel no longer reports "boom", none of stop, pause or resume sends anything
    // to the driver.
    EXPECT_TRUE(m_pLog->calls().empty());
    EXPECT_TRUE(audio()->isChannelPlaying(nChannel));
}

TEST_F(SoundSamples, PauseNeedsThePlayingSoundResumeOnlyTheName)
{
    Orn::SmartPtr<SoundSample> pDrip = new SoundSample("drip");
    pDrip->play();
    m_pLog->clear();
    pDrip->pause();
    audio()->finishChannel(0);
    // The channel has ended, so this second pause sends nothing.
    pDrip->pause();
    // Resume is still sent to channel 0 after the channel was finished, while the second pause was
    // not.
    pDrip->resume();
    EXPECT_EQ(m_pLog->calls(), (std::vector<std::string> { "audio.pauseChannel(0)", "audio.resumeChannel(0)" }));
}

TEST_F(SoundSamples, EmptySampleDoesNothing)
{
    Orn::SmartPtr<SoundSample> pEmpty = SoundSample::s_pEmptySample;
    ASSERT_TRUE(pEmpty);
    pEmpty->play();
    pEmpty->playLooped();
    pEmpty->pause();
    pEmpty->resume();
    pEmpty->stop();
    // It never gets a channel, so none of the calls above reaches the driver.
    EXPECT_EQ(pEmpty->getChannel(), -1);
    EXPECT_FALSE(pEmpty->isPlaying());
    EXPECT_TRUE(m_pLog->calls().empty());
}

TEST_F(SoundSamples, DestroyingASoundStopsIt)
{
    Orn::SmartPtr<SoundSample> pWind = new SoundSample("wind");
    pWind->playLooped();
    // With pWind the only holder, releasing it ends the sample, and its destruction is expected to
    // stop channel 0.
    pWind.release();
    EXPECT_TRUE(m_pLog->has("audio.stopChannel(0,0)"));
}

TEST_F(SoundSamples, GroupPlayedOncePlaysOneMemberAfterOneDelay)
{
    // Members start after a delay of 1 to 2 seconds.
    Orn::SmartPtr<RandomSampleGroup> pGroup = new RandomSampleGroup("drops", 1.0f, 2.0f);
    pGroup->addSample(new SoundSample("drip"));
    pGroup->addSample(new SoundSample("click"));
    EXPECT_FALSE(pGroup->isPlaying());
    pGroup->play();
    EXPECT_TRUE(pGroup->isPlaying()) << "waiting";
    EXPECT_EQ(pGroup->getChannel(), -1);
    // 0.99 s is under the shortest delay of 1 s, so no member may start yet.
    pGroup->update(0.99f);
    EXPECT_TRUE(callsStartingWith("audio.playSample").empty());
    // The total of 2.01 s passes the longest delay of 2 s; the 20 further seconds check that play
    // starts only one member.
    pGroup->update(1.02f);
    for (int i = 0; i < 20; ++i)
        pGroup->update(1.0f);
    EXPECT_EQ(callsStartingWith("audio.playSample").size(), 1u);
    EXPECT_EQ(pGroup->getChannel(), 0);
    // The group reports its own name, not the name of the member playing.
    EXPECT_STREQ(pGroup->getName().getBuffer(), "drops");
    EXPECT_TRUE(pGroup->isPlaying()) << "the member still sounds";
    audio()->finishChannel(0);
    EXPECT_FALSE(pGroup->isPlaying());
}

TEST_F(SoundSamples, LoopingGroupCountsEachDelayFromTheLastStartUntilStopped)
{
    Orn::SmartPtr<RandomSampleGroup> pGroup = new RandomSampleGroup("drops", 1.0f, 2.0f);
    pGroup->addSample(new SoundSample("drip"));
    pGroup->addSample(new SoundSample("click"));
    pGroup->addSample(new SoundSample("boom"));
    pGroup->playLooped();
    // 0.125 is exact in binary, so i * fStep gives exact times; step 8 is exactly 1.0 s.
    const float fStep = 0.125f;
    std::vector<float> starts;
    std::map<std::string, int> picks;
    size_t nSeen = 0;
    for (int i = 1; i <= 800; ++i) {
        pGroup->update(fStep);
        std::vector<std::string> played = callsStartingWith("audio.playSample");
        if (played.size() > nSeen) {
            ASSERT_EQ(played.size(), nSeen + 1) << "one member per expired delay";
            starts.push_back(i * fStep);
            // Keyed by the whole log line, which carries the member's name.
            ++picks[played.back()];
            nSeen = played.size();
        }
    }
    // 800 steps are 100 s; with gaps of at most 2.125 s that makes at least 47 starts, so 40
    // leaves room.
    ASSERT_GE(starts.size(), 40u);
    // The first gap is counted from playLooped, at time 0.
    float fPrevious = 0.0f;
    for (float fStart : starts) {
        // Members never end on the fake driver: the gaps still follow the
        // delays, so they are counted from each start.
        EXPECT_GE(fStart - fPrevious, 1.0f);
        // A start is seen only at the end of a step, so it may come up to one step after the 2 s
        // delay.
        EXPECT_LE(fStart - fPrevious, 2.0f + fStep);
        fPrevious = fStart;
    }
    EXPECT_EQ(picks.size(), 3u) << "every member comes up";

    int nLastChannel = pGroup->getChannel();
    m_pLog->clear();
    pGroup->stop();
    // Only the channel of the latest start is stopped; the channels of earlier members get no
    // call.
    EXPECT_EQ(m_pLog->calls(),
        std::vector<std::string> { "audio.stopChannel(" + std::to_string(nLastChannel) + ",0)" });
    EXPECT_FALSE(pGroup->isPlaying());
    for (int i = 0; i < 40; ++i)
        pGroup->update(1.0f);
    EXPECT_TRUE(callsStartingWith("audio.playSample").empty());
}

TEST_F(SoundSamples, GroupWithoutMembersWaitsAndPlaysNothing)
{
    Orn::SmartPtr<RandomSampleGroup> pGroup = new RandomSampleGroup("none", 0.5f, 0.5f);
    pGroup->play();
    EXPECT_NO_THROW(pGroup->update(1.0f));
    // A one-shot play with no members ends its wait without starting anything.
    EXPECT_FALSE(pGroup->isPlaying());
    pGroup->playLooped();
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(pGroup->update(1.0f));
    // Looping keeps the group waiting, though no member ever starts.
    EXPECT_TRUE(pGroup->isPlaying());
    EXPECT_EQ(pGroup->getChannel(), -1);
    EXPECT_TRUE(m_pLog->calls().empty());
}

TEST_F(SoundSamples, PausingAGroupNeverReachesEveryChannel)
{
    Orn::SmartPtr<RandomSampleGroup> pGroup = new RandomSampleGroup("drops", 0.0f, 0.0f);
    pGroup->addSample(new SoundSample("drip"));
    pGroup->playLooped();
    pGroup->update(0.1f);
    m_pLog->clear();
    // Although drip, started by the update above, holds a channel, the group's pause and resume
    // send nothing to the driver.
    pGroup->pause();
    pGroup->resume();
    EXPECT_TRUE(m_pLog->calls().empty());
}

TEST_F(SoundSamples, MissingSampleStartsNothingBelowTheFatalLevel)
{
    Orn::SmartPtr<SoundSample> pGone = new SoundSample("gone");
    // At warning level 0 a missing sample is only recorded, with its "[sample]" tag.
    m_app.setWarningLevel(0);
    pGone->play();
    EXPECT_EQ(pGone->getChannel(), -1);
    EXPECT_EQ(m_app.m_missing, std::vector<std::string> { "[sample] gone" });
    // At this level the same missing name throws instead.
    m_app.setWarningLevel(0x7FFF);
    EXPECT_THROW(pGone->play(), Orn::FatalErrorException);
}

} // namespace
