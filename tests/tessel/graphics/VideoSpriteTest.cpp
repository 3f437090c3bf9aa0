// The video sprite over a recording video player: opening and the missing
// video, the volume that follows the game's sound volume, frames becoming
// the image, and the end.
#include "GameAppTestSupport.h"
#include "ThrownMessage.h"
#include "fakes/FakeImage.h"

#include "orn2/Exception.h"
#include "tessel/graphics/IVideoSpriteImpl.h"
#include "tessel/graphics/VideoSprite.h"

#include <gtest/gtest.h>

namespace {

// Plays nFrames frames, one per update, then reports its end.
class RecordingPlayer : public IVideoSpriteImpl {
public:
    // Each test gets a new player through VideoPlatform, and the player writes every call to the
    // fixture's shared log; the destructor's entry lets tests see when the sprite lets go of it.
    explicit RecordingPlayer(FakeCallLogPtr pLog) : m_pLog(pLog) {}
    ~RecordingPlayer() override { m_pLog->add("player.~()"); }
    bool open(const char* pszPath) override
    {
        m_pLog->add("player.open(%s)", pszPath);
        if (m_bThrow)
            throw Orn::FatalErrorException(__FILE__, __LINE__, "End of file while searching for codec headers");
        return m_bOpens;
    }
    // Every call counts one update and returns a frame whose red channel is that count. With
    // m_nFrames 3, calls 1 to 3 give red 1 to 3. The fourth call marks the player finished but
    // still returns a frame, with red 4.
    Orn::SmartPtr<Image> update(float fSeconds) override
    {
        m_pLog->add("player.update(%g)", fSeconds);
        if (++m_nUpdates > m_nFrames)
            m_bFinished = true;
        return new FakeImage(m_nWidth, m_nHeight, true, Color(m_nUpdates, 0, 0, 255));
    }
    void play() override { m_pLog->add("player.play()"); }
    void pause() override { m_pLog->add("player.pause()"); }
    // Stop is left out of the log, so no test can expect it among the player calls.
    void stop() override {}
    bool isFinished() override { return m_bFinished; }
    int getWidth() override { return m_nWidth; }
    int getHeight() override { return m_nHeight; }
    void setVolume(float fVolume) override { m_pLog->add("player.setVolume(%g)", fVolume); }
    void setAudioExclusive(bool bExclusive) override
    {
        m_pLog->add("player.setAudioExclusive(%d)", bExclusive ? 1 : 0);
        m_bExclusive = bExclusive;
    }
    bool isAudioExclusive() override { return m_bExclusive; }
    // A fixed time, so PauseSeekAndSharedSoundGoToThePlayer can expect seek(4.5) from getTime() +
    // 3.
    float getTime() override { return 1.5f; }
    void seek(float fSeconds) override { m_pLog->add("player.seek(%g)", fSeconds); }

    FakeCallLogPtr m_pLog;
    bool m_bOpens = true;
    bool m_bThrow = false;
    int m_nFrames = 3;
    int m_nUpdates = 0;
    int m_nWidth = 64;
    int m_nHeight = 48;
    bool m_bFinished = false;
    bool m_bExclusive = false;
};

class VideoPlatform : public FakePlatform {
public:
    using FakePlatform::FakePlatform;
    IVideoSpriteImpl* createVideoSpriteImpl() override
    {
        // The platform's flags are copied into each new player before it is returned. A test must
        // set m_bOpens or m_bThrow before it constructs the sprite. m_pPlayer keeps only the most
        // recent player.
        m_pPlayer = new RecordingPlayer(m_pLog);
        m_pPlayer->m_bOpens = m_bOpens;
        m_pPlayer->m_bThrow = m_bThrow;
        return m_pPlayer;
    }
    RecordingPlayer* m_pPlayer = nullptr;
    bool m_bOpens = true;
    bool m_bThrow = false;
};

class VideoSprites : public ::testing::Test {
protected:
    class App : public GameApp {
    public:
        // Records each missing resource name so MissingVideoIsReportedAndNeverPlays can compare
        // the list.
        void logMissingResource(const char* pszText) override { m_missing.push_back(pszText); }
        std::vector<std::string> m_missing;
    };

    VideoSprites()
    {
        // The fake drivers share the log with the player. Clearing it after init means each test
        // starts with only the calls its own sprite makes.
        m_pPlatform = new VideoPlatform(m_pLog);
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pLog), new FakeAudioDriver(m_pLog));
        m_app.setPlatform(m_pPlatform);
        m_app.setDefaultConfig();
        m_app.init(800, 600, 0, noIcon());
        m_pLog->clear();
    }
    // rfind with position 0 is a starts-with test. It keeps the "player." entries and drops the
    // fake drivers' entries from the same log.
    std::vector<std::string> playerCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& s : m_pLog->calls())
            if (s.rfind("player.", 0) == 0)
                calls.push_back(s);
        return calls;
    }

    TempLog m_log;
    // Declared before m_app and initialised before the constructor body runs, so the log exists
    // when the platform and drivers are built.
    FakeCallLogPtr m_pLog = std::make_shared<FakeCallLog>();
    App m_app;
    VideoPlatform* m_pPlatform;
};

TEST_F(VideoSprites, OpensExclusiveAtFullVolumeAndPlaysEachFrameUntilTheEnd)
{
    // The constructor alone opens, claims the audio, sets the volume and starts play, in that
    // order.
    Orn::SmartPtr<VideoSprite> pSprite = new VideoSprite("logo.ogv");
    EXPECT_EQ(playerCalls(),
        (std::vector<std::string> { "player.open(logo.ogv)", "player.setAudioExclusive(1)", "player.setVolume(1)",
            "player.play()" }));
    EXPECT_TRUE(pSprite->isPlaying());
    EXPECT_FALSE(pSprite->isFinished());
    EXPECT_TRUE(pSprite->isAudioExclusive());
    // The video's size before the first frame.
    EXPECT_EQ(pSprite->getWidth(), 64);
    EXPECT_EQ(pSprite->getHeight(), 48);
    // No update has run yet, so there is no frame image.
    EXPECT_FALSE(pSprite->getImage());

    // Iteration i makes update number i, so the shown image's red equals i.
    for (int i = 1; i <= 3; ++i) {
        pSprite->update(0.04f);
        ASSERT_TRUE(pSprite->getImage());
        EXPECT_EQ(pSprite->getImage()->getColorAt(0, 0).r, i);
        EXPECT_TRUE(pSprite->isVisible());
    }
    // The last call's frame is not shown; afterwards the player rests.
    pSprite->update(0.04f);
    EXPECT_TRUE(pSprite->isFinished());
    EXPECT_FALSE(pSprite->isPlaying());
    EXPECT_EQ(pSprite->getImage()->getColorAt(0, 0).r, 3);
    // Clearing the log here means the next check sees only what an update on a finished sprite
    // asks of the player: nothing.
    m_pLog->clear();
    pSprite->update(0.04f);
    EXPECT_TRUE(playerCalls().empty());
    // Playing again asks the player, which stays finished.
    pSprite->play();
    EXPECT_FALSE(pSprite->isFinished());
    pSprite->update(0.04f);
    EXPECT_TRUE(pSprite->isFinished());
    m_pLog->clear();
    // Dropping the last reference destroys the sprite and, with it, the player.
    pSprite = nullptr;
    EXPECT_EQ(playerCalls(), std::vector<std::string> { "player.~()" });
}

// The player gets the game's sound volume, scaled from 0..255 to 0..1, times the sprite's volume.
// Sound 0 gives 0 whatever the sprite says. Sound 255 at 0.75 gives 0.75. Sound 51 is 0.2, and at
// 0.5 it gives 0.1.
TEST_F(VideoSprites, VolumeFollowsTheGameSoundVolume)
{
    VideoSprite sprite("logo.ogv");
    struct Case {
        int nSoundVolume;
        float fSpriteVolume;
        const char* pszExpected;
    } cases[] = { { 0, 1.0f, "player.setVolume(0)" }, { 255, 0.75f, "player.setVolume(0.75)" },
        { 51, 0.5f, "player.setVolume(0.1)" } };
    for (const Case& c : cases) {
        m_app.setSoundVolume(c.nSoundVolume);
        sprite.setVolume(c.fSpriteVolume);
        EXPECT_EQ(sprite.getVolume(), c.fSpriteVolume);
        m_pLog->clear();
        // A change of the game's volume reaches the video at the next frame.
        sprite.update(0.01f);
        // The first player call that an update makes is setVolume, ahead of the frame request.
        EXPECT_EQ(playerCalls().at(0), c.pszExpected);
    }
}

TEST_F(VideoSprites, PauseSeekAndSharedSoundGoToThePlayer)
{
    VideoSprite sprite("logo.ogv");
    m_pLog->clear();
    sprite.pause();
    EXPECT_FALSE(sprite.isPlaying());
    // A paused sprite's update asks the player for nothing; the expected list below has no update
    // entry.
    sprite.update(0.5f);
    sprite.setAudioExclusive(false);
    sprite.seek(sprite.getTime() + 3.0f);
    sprite.play();
    EXPECT_EQ(playerCalls(),
        (std::vector<std::string> { "player.pause()", "player.setAudioExclusive(0)", "player.seek(4.5)",
            "player.play()" }));
    EXPECT_FALSE(sprite.isAudioExclusive());
    EXPECT_TRUE(sprite.isPlaying());
}

TEST_F(VideoSprites, MissingVideoIsReportedAndNeverPlays)
{
    // open() will return false rather than throw.
    m_pPlatform->m_bOpens = false;
    VideoSprite sprite("gone.ogv");
    EXPECT_EQ(m_app.m_missing, std::vector<std::string> { "gone.ogv" });
    EXPECT_FALSE(sprite.isPlaying());
    m_pLog->clear();
    sprite.update(1.0f);
    EXPECT_TRUE(playerCalls().empty());
    EXPECT_FALSE(sprite.isFinished());
    EXPECT_FALSE(sprite.getImage());
}

TEST_F(VideoSprites, BrokenVideoThrowsAndTheOpenedPlayerGoes)
{
    m_pPlatform->m_bThrow = true;
    // The exception from open() leaves the VideoSprite constructor. The log below shows the opened
    // player is still destroyed afterwards.
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([] { VideoSprite sprite("broken.ogv"); }),
        "End of file while searching for codec headers");
    EXPECT_EQ(playerCalls(), (std::vector<std::string> { "player.open(broken.ogv)", "player.~()" }));
}

} // namespace
