// The Theora video player behind video sprites, on videos written by the
// makeogv writer: fixtures played to their end, colours of each chroma
// layout, cut and hostile files, lookup inside the game's folders, the sound
// queue and its conversion, the shared post-mix hook, seeking and pausing.
#include "SDLAudioTestApp.h"
#include "ThrownMessage.h"

#include "makeogv/OgvWriter.h"
#include "orn2/Exception.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "tessel/core/drivers/IVideoDriver.h"
#include "tessel/graphics/VideoSprite.h"
#include "tessel/sdl/audio/SDLTHAudio.h"
#include "tessel/sdl/video/SDLTheoraVideo.h"
#include "tessel/sdl/video/YCbCrConverter.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstring>
#include <memory>
#include <random>

namespace {

// A recorded output frame with its left and right samples.
typedef DiskAudioOutput::Frame Frame;

// A sound rate of 0 writes no sound stream, as the tests check with "nSoundRate > 0". Chroma420 is
// the default layout.
OgvWriter::Settings videoSettings(int nSoundRate = 0, int nSoundChannels = 1,
    OgvWriter::Chroma chroma = OgvWriter::Chroma420)
{
    OgvWriter::Settings settings;
    settings.nSoundRate = nSoundRate;
    settings.nSoundChannels = nSoundChannels;
    settings.chroma = chroma;
    return settings;
}

// Null when the sprite has no player or the player is not a Theora one; playToEnd relies on that
// to skip the queue check.
SDLTheoraVideo* playerOf(VideoSprite& sprite) { return dynamic_cast<SDLTheoraVideo*>(sprite.getPlayer()); }

struct PlayResult {
    int nImages = 0;
    int nMaxQueuedBytes = 0;
    bool bFinished = false;
};

// Updates the sprite every 10 ms of real time (the sound output is the
// clock of a video with sound) by dt until it finishes or nMaxSteps pass.
PlayResult playToEnd(VideoSprite& sprite, float dt, bool bRealTime, int nMaxSteps = 600)
{
    // A new image is detected by pointer comparison, so nImages counts frame changes, not updates.
    PlayResult result;
    Orn::SmartPtr<Image> pLast = sprite.getImage();
    // With the default 600 steps and 10 ms delays, a real-time run waits at least about 6 s before
    // giving up.
    for (int i = 0; i < nMaxSteps && !sprite.isFinished(); ++i) {
        sprite.update(dt);
        if (sprite.getImage() != pLast) {
            ++result.nImages;
            pLast = sprite.getImage();
        }
        if (SDLTheoraVideo* pPlayer = playerOf(sprite))
            result.nMaxQueuedBytes = std::max(result.nMaxQueuedBytes, pPlayer->getQueuedSoundBytes());
        if (bRealTime)
            SDL_Delay(10);
    }
    result.bFinished = sprite.isFinished();
    return result;
}

// Red on top, blue at the bottom, as the writer's bars pattern has them.
void expectBars(const Orn::SmartPtr<Image>& pImage)
{
    ASSERT_TRUE(pImage);
    ASSERT_EQ(pImage->getWidth(), 64);
    ASSERT_EQ(pImage->getHeight(), 48);
    const Color top = pImage->getColorAt(32, 3);
    const Color bottom = pImage->getColorAt(32, 44);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.g, 60);
    EXPECT_LT(top.b, 60);
    EXPECT_LT(bottom.r, 60);
    EXPECT_LT(bottom.g, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_EQ(top.a, 255);
}

// fStep is the video's sound rate over the output rate. With the default output, 22050 / 44100
// gives 0.5 and 44100 / 44100 gives 1.0. Silent videos report 1.0.
TEST(TheoraVideo, FixturesPlayToTheirEndWithEveryFrameAndTheirSound)
{
    struct Case {
        const char* pszName;
        OgvWriter::Settings settings;
        float fStep;
    } cases[] = {
        { "mono22050.ogv", videoSettings(22050, 1), 0.5f },
        { "stereo44100.ogv", videoSettings(44100, 2), 1.0f },
        { "silent.ogv", videoSettings(), 1.0f },
        { "full444.ogv", videoSettings(0, 1, OgvWriter::Chroma444), 1.0f },
        { "wide422.ogv", videoSettings(0, 1, OgvWriter::Chroma422), 1.0f },
    };
    SDLAudioTestApp app;
    START_WITH_SOUND_OR_SKIP(app);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        app.write(c.pszName, OgvWriter::write(c.settings));
        VideoSprite sprite(c.pszName);
        EXPECT_EQ(sprite.getWidth(), 64);
        EXPECT_EQ(sprite.getHeight(), 48);
        EXPECT_TRUE(sprite.isPlaying());
        EXPECT_TRUE(sprite.isAudioExclusive());
        SDLTheoraVideo* pPlayer = playerOf(sprite);
        ASSERT_TRUE(pPlayer);
        const bool bSound = c.settings.nSoundRate > 0;
        EXPECT_EQ(pPlayer->hasSoundStream(), bSound);
        EXPECT_EQ(pPlayer->isSoundOutput(), bSound);
        EXPECT_FLOAT_EQ(pPlayer->getSoundStep(), c.fStep);
        // Only a player with sound output hooks into the post-mix, so the count is 1 or 0.
        EXPECT_EQ(SDLTheoraVideo::getHookedPlayerCount(), bSound ? 1 : 0);

        // Without sound the updates are the clock; steps shorter than a
        // frame show each of the 25 frames once.
        const PlayResult result = playToEnd(sprite, bSound ? 0.01f : 0.03f, bSound);
        EXPECT_TRUE(result.bFinished);
        EXPECT_FALSE(sprite.isPlaying());
        EXPECT_EQ(pPlayer->getDecodedFrames(), 25);
        EXPECT_DOUBLE_EQ(pPlayer->getFrameTime(), 1.0);
        if (bSound) {
            EXPECT_GT(result.nMaxQueuedBytes, 0);
            EXPECT_NEAR(pPlayer->getDecodedSoundTime(), 1.0f, 0.05f);
            EXPECT_GE(pPlayer->getTime(), 1.0f);
        } else {
            EXPECT_EQ(result.nImages, 25);
            EXPECT_EQ(pPlayer->getQueuedSoundBytes(), 0);
        }
        expectBars(sprite.getImage());
        // After the end nothing more happens.
        Orn::SmartPtr<Image> pLast = sprite.getImage();
        sprite.update(0.1f);
        EXPECT_EQ(sprite.getImage(), pLast);
        // Updating the player itself after its end gives no new image.
        EXPECT_TRUE(pPlayer->update(0.1f) == nullptr);
        EXPECT_TRUE(pPlayer->isFinished());
        // Playing again does not rewind.
        sprite.play();
        sprite.update(0.1f);
        EXPECT_TRUE(sprite.isFinished());
    }
    // Every sprite was destroyed with its loop iteration, so no player may still be hooked.
    EXPECT_EQ(SDLTheoraVideo::getHookedPlayerCount(), 0);
}

TEST(TheoraVideo, CutAndHostileFilesFailWithTheirErrorOrEndEarly)
{
    SKIP_WITHOUT_WINDOW();
    SDLAudioTestApp app;
    app.start();
    const std::string sWhole = OgvWriter::write(videoSettings(22050, 1));
    // The cut files are built around the header length: one inside the headers, one halfway
    // through the data pages.
    const std::size_t nHeaders = OgvWriter::headerLength(sWhole);
    app.write("headers-cut.ogv", sWhole.substr(0, nHeaders / 2));
    OgvWriter::Settings busy = videoSettings(22050, 1);
    // The busy pattern gives the data pages enough bytes that cutting them in half leaves some
    // frames but not all 25.
    busy.pattern = OgvWriter::PatternBusy;
    const std::string sBusy = OgvWriter::write(busy);
    const std::size_t nBusyHeaders = OgvWriter::headerLength(sBusy);
    app.write("data-cut.ogv", sBusy.substr(0, nBusyHeaders + (sBusy.size() - nBusyHeaders) / 2));
    app.write("not-a-video.ogv", std::string(5000, 'x'));
    // The claimed sizes reach the messages multiplied by 16: 300 × 300 becomes 4800 × 4800, and 4
    // × 257 becomes 64 × 4112.
    app.write("huge.ogv", OgvWriter::withClaimedFrameSize(sWhole, 300, 300));
    app.write("tall.ogv", OgvWriter::withClaimedFrameSize(sWhole, 4, 257));

    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([] { VideoSprite sprite("headers-cut.ogv"); }),
        "End of file while searching for codec headers");
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([] { VideoSprite sprite("not-a-video.ogv"); }),
        "Theora : no video stream in not-a-video.ogv");
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([] { VideoSprite sprite("huge.ogv"); }),
        "Theora : frame size 4800 x 4800 not supported");
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([] { VideoSprite sprite("tall.ogv"); }),
        "Theora : frame size 64 x 4112 not supported");
    // A file that fails to open leaves no player hooked into the mix.
    EXPECT_EQ(SDLTheoraVideo::getHookedPlayerCount(), 0);

    // A file cut among its pages plays what it has and ends.
    VideoSprite sprite("data-cut.ogv");
    // The cut file must finish, not hang, having decoded between 1 and 24 frames.
    const PlayResult result = playToEnd(sprite, 0.01f, true);
    EXPECT_TRUE(result.bFinished);
    EXPECT_GT(playerOf(sprite)->getDecodedFrames(), 0);
    EXPECT_LT(playerOf(sprite)->getDecodedFrames(), 25);
}

TEST(TheoraVideo, VideosAreFoundOnlyInTheGameFoldersAndArchives)
{
    SKIP_WITHOUT_WINDOW();
    SDLAudioTestApp app;
    // A folder outside the game's data, used as a target for relative and absolute paths.
    TempFolder outside;
    const std::string sVideo = OgvWriter::write(videoSettings());
    writeFile(outside.file("secret.ogv"), sVideo);
    app.m_data.makeFolder("videos");
    app.write("videos/inner.ogv", sVideo);
    app.write("logo.ogv", sVideo);
    Orn::MemoryResourceProvider* pArchive = new Orn::MemoryResourceProvider();
    // The memcpy below fills the resource's buffer with the video, which is then served under an
    // archive path.
    Orn::Resource* pResource = new Orn::Resource(static_cast<int>(sVideo.size()), nullptr, true);
    std::memcpy(pResource->getData(), sVideo.data(), sVideo.size());
    pArchive->addResource("cutscenes/intro.ogv", pResource);
    // The archive is added before start() so lookups after start see it.
    app.addResourceProvider(pArchive, false);
    app.start();

    struct Case {
        std::string sName;
        bool bFound;
    } cases[] = {
        { "logo.ogv", true },
        // The path the resource lookup gives (what the screens pass).
        { app.getResourcePath("logo.ogv", nullptr).getBuffer(), true },
        { "cutscenes/intro.ogv", true },
        { "../" + outside.path().substr(outside.path().rfind('/') + 1) + "/secret.ogv", false },
        { outside.file("secret.ogv"), false },
        { "videos/inner.ogv", false },
        { "missing.ogv", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sName);
        // m_missing collects the names reported missing; it is cleared so each case sees only its
        // own report.
        app.m_missing.clear();
        VideoSprite sprite(c.sName.c_str());
        EXPECT_EQ(sprite.isPlaying(), c.bFound);
        if (c.bFound) {
            EXPECT_TRUE(app.m_missing.empty());
            EXPECT_TRUE(playToEnd(sprite, 0.03f, false).bFinished);
            expectBars(sprite.getImage());
        } else {
            // A missing video is reported once under the name given. The sprite then stays
            // unfinished with no image and a width of 0.
            EXPECT_EQ(app.m_missing, std::vector<std::string> { c.sName });
            sprite.update(0.5f);
            EXPECT_FALSE(sprite.isFinished());
            EXPECT_FALSE(sprite.getImage());
            EXPECT_EQ(sprite.getWidth(), 0);
        }
    }
}

TEST(TheoraVideo, StereoSoundAtAnotherRateKeepsItsChannelsApart)
{
    DiskAudioOutput output;
    // The output runs at half the video's rate: every second frame is taken.
    SDLAudioTestApp app(22050, 1024);
    app.write("stereo.ogv", OgvWriter::write(videoSettings(44100, 2)));
    START_WITH_SOUND_OR_SKIP(app);
    {
        VideoSprite sprite("stereo.ogv");
        EXPECT_FLOAT_EQ(playerOf(sprite)->getSoundStep(), 2.0f);
        EXPECT_TRUE(playToEnd(sprite, 0.01f, true).bFinished);
    }
    // Shutting the audio down first means output.frames() holds all that was mixed.
    app.m_pAudio->shutdown();
    int nLeft = 0, nRight = 0;
    for (const Frame& f : output.frames()) {
        nLeft += f.nLeft != 0;
        nRight += f.nRight != 0;
    }
    // The tone is on the left; the right stays silent.
    EXPECT_GT(nLeft, 15000);
    EXPECT_EQ(nRight, 0);
}

TEST(TheoraVideo, MonoSoundIsHeardOnBothSidesAtTheOutputRate)
{
    DiskAudioOutput output;
    SDLAudioTestApp app;
    app.write("mono.ogv", OgvWriter::write(videoSettings(22050, 1)));
    START_WITH_SOUND_OR_SKIP(app);
    {
        VideoSprite sprite("mono.ogv");
        EXPECT_TRUE(playToEnd(sprite, 0.01f, true).bFinished);
    }
    app.m_pAudio->shutdown();
    int nHeard = 0, nUneven = 0;
    for (const Frame& f : output.frames()) {
        nHeard += f.nLeft != 0;
        nUneven += f.nLeft != f.nRight;
    }
    // At the default 44100 Hz output, 30000 frames is about 0.68 s, and each frame must carry the
    // same value on both sides.
    EXPECT_GT(nHeard, 30000);
    EXPECT_EQ(nUneven, 0);
}

TEST(TheoraVideo, ExclusiveSoundReplacesTheMixAndSharedSoundJoinsIt)
{
    // The same video and music are played once with exclusive sound and once shared.
    for (bool bExclusive : { true, false }) {
        SCOPED_TRACE(bExclusive);
        DiskAudioOutput output;
        SDLAudioTestApp app;
        app.write("stereo.ogv", OgvWriter::write(videoSettings(44100, 2)));
        // The music holds one constant value, so a right sample of 4000 marks music in the mix.
        app.write("music.wav", constantWav(3.0f, 4000));
        START_WITH_SOUND_OR_SKIP(app);
        app.m_pAudio->playMusic(app.getMusic("music"), false);
        {
            VideoSprite sprite("stereo.ogv");
            sprite.setAudioExclusive(bExclusive);
            EXPECT_TRUE(playToEnd(sprite, 0.01f, true).bFinished);
        }
        app.m_pAudio->shutdown();
        // The video's tone is on the left only; the music on both sides.
        int nVideoAlone = 0, nMusicRight = 0;
        for (const Frame& f : output.frames()) {
            nVideoAlone += f.nLeft != 0 && f.nRight == 0;
            nMusicRight += f.nRight == 4000;
        }
        // Exclusive sound drops the music, leaving frames with a left-only tone. Shared sound
        // keeps the music on the right, so no frame has the tone alone; over 44100 music frames is
        // more than a second.
        if (bExclusive) {
            EXPECT_GT(nVideoAlone, 30000);
        } else {
            EXPECT_EQ(nVideoAlone, 0);
            EXPECT_GT(nMusicRight, 44100);
        }
    }
}

TEST(TheoraVideo, OnePlayerGoingLeavesTheOthersSound)
{
    SDLAudioTestApp app;
    app.write("mono.ogv", OgvWriter::write(videoSettings(22050, 1)));
    START_WITH_SOUND_OR_SKIP(app);
    // A unique_ptr lets the first sprite be destroyed while the second is still playing.
    auto pFirst = std::make_unique<VideoSprite>("mono.ogv");
    VideoSprite second("mono.ogv");
    second.setAudioExclusive(false);
    EXPECT_EQ(SDLTheoraVideo::getHookedPlayerCount(), 2);
    pFirst->update(0.01f);
    second.update(0.01f);
    // Destroying the first player must unhook only that player.
    pFirst.reset();
    EXPECT_EQ(SDLTheoraVideo::getHookedPlayerCount(), 1);
    // The survivor's sound goes on, and so does its clock.
    const float fBefore = second.getTime();
    const int nQueued = playerOf(second)->getQueuedSoundBytes();
    EXPECT_GT(nQueued, 0);
    // The mixer takes the sound at its own pace: a loaded machine can
    // leave it waiting for a while.
    for (int nWaited = 0; nWaited < 10000 && second.getTime() <= fBefore + 0.1f; nWaited += 20)
        SDL_Delay(20);
    EXPECT_GT(second.getTime(), fBefore + 0.1f);
    EXPECT_LT(playerOf(second)->getQueuedSoundBytes(), nQueued);
    EXPECT_TRUE(playToEnd(second, 0.01f, true).bFinished);
}

TEST(TheoraVideo, PausingStopsTheSoundClockAndSeekingGoesForwardOnly)
{
    SDLAudioTestApp app;
    app.write("mono.ogv", OgvWriter::write(videoSettings(22050, 1)));
    app.write("silent.ogv", OgvWriter::write(videoSettings()));
    START_WITH_SOUND_OR_SKIP(app);
    {
        VideoSprite sprite("mono.ogv");
        // One update starts playback, and the 100 ms delay lets the sound clock advance so the
        // paused time is above zero.
        sprite.update(0.01f);
        SDL_Delay(100);
        sprite.pause();
        EXPECT_FALSE(sprite.isPlaying());
        const float fPaused = sprite.getTime();
        EXPECT_GT(fPaused, 0.0f);
        SDL_Delay(150);
        // While paused, neither real time nor update() moves the clock.
        EXPECT_EQ(sprite.getTime(), fPaused);
        sprite.update(0.5f);
        EXPECT_EQ(sprite.getTime(), fPaused);
        // A forward seek drops the queued sound.
        sprite.seek(fPaused + 0.5f);
        EXPECT_EQ(playerOf(sprite)->getQueuedSoundBytes(), 0);
        EXPECT_FLOAT_EQ(sprite.getTime(), fPaused + 0.5f);
        // The expected message ends with a newline.
        EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { sprite.seek(0.1f); }),
            "Theora : Backwards seek not implemented\n");
    }
    {
        VideoSprite sprite("silent.ogv");
        sprite.update(0.03f);
        Orn::SmartPtr<Image> pFirst = sprite.getImage();
        EXPECT_TRUE(pFirst);
        // 0.5 s at 25 frames a second is 12.5 frame intervals. After seeking and one short update,
        // 13 frames are expected to have been decoded.
        sprite.seek(0.5f);
        // The frames skipped are decoded but not shown.
        sprite.update(0.01f);
        EXPECT_NE(sprite.getImage(), pFirst);
        EXPECT_EQ(playerOf(sprite)->getDecodedFrames(), 13);
        // stop() on the player is expected to throw.
        EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { sprite.getPlayer()->stop(); }), "Not implemented");
    }
}

TEST(TheoraVideo, WithAudioOffSoundIsNotDecodedAndUpdatesAreTheClock)
{
    SKIP_WITHOUT_WINDOW();
    SDLAudioTestApp app;
    app.write("mono.ogv", OgvWriter::write(videoSettings(22050, 1)));
    // With audio off, the file's sound stream is still found but not output, and the player is not
    // hooked.
    app.start(VideoFlagNoAudio);
    ASSERT_FALSE(app.isAudioEnabled());
    VideoSprite sprite("mono.ogv");
    SDLTheoraVideo* pPlayer = playerOf(sprite);
    EXPECT_TRUE(pPlayer->hasSoundStream());
    EXPECT_FALSE(pPlayer->isSoundOutput());
    EXPECT_EQ(SDLTheoraVideo::getHookedPlayerCount(), 0);
    const PlayResult result = playToEnd(sprite, 0.03f, false);
    EXPECT_TRUE(result.bFinished);
    EXPECT_EQ(result.nImages, 25);
    EXPECT_EQ(pPlayer->getDecodedSoundTime(), 0.0f);
    // 33 steps of 0.03 reach only 0.99 s; the 34th reaches 1.02, where the video ends.
    EXPECT_NEAR(sprite.getTime(), 1.02f, 0.001f);
}

// Each frame image is a picture of its own: later frames do not change it,
// and it keeps its pixels after the player has gone.
TEST(TheoraVideo, FrameImagesKeepTheirPixelsThroughLaterFramesAndThePlayersEnd)
{
    SKIP_WITHOUT_WINDOW();
    SDLAudioTestApp app;
    app.write("bars.ogv", OgvWriter::write(videoSettings()));
    app.start(VideoFlagNoAudio);
    // The middle rows, where the white square moves from frame to frame.
    auto middleOf = [](const Orn::SmartPtr<Image>& pImage) {
        std::vector<Color> pixels;
        for (int y = 16; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                pixels.push_back(pImage->getColorAt(x, y));
        return pixels;
    };
    Orn::SmartPtr<Image> pFirst;
    std::vector<Color> first;
    {
        VideoSprite sprite("bars.ogv");
        sprite.update(0.03f);
        pFirst = sprite.getImage();
        ASSERT_TRUE(pFirst);
        first = middleOf(pFirst);
        EXPECT_TRUE(playToEnd(sprite, 0.03f, false).bFinished);
        ASSERT_NE(sprite.getImage(), pFirst);
        EXPECT_NE(middleOf(sprite.getImage()), first) << "the square has moved";
        // The first image must be unchanged after all later frames, and below, after the sprite
        // and player are gone.
        EXPECT_EQ(middleOf(pFirst), first);
    }
    EXPECT_EQ(middleOf(pFirst), first);
    expectBars(pFirst);
}

// A sound rate the file claims beyond any real one (up to 2^32 - 1) fails
// opening with the rate named, before anything is sized by it.
TEST(TheoraVideo, SoundRatesBeyondAnyRealOneAreRefused)
{
    SDLAudioTestApp app;
    const std::string sVideo = OgvWriter::write(videoSettings(22050, 2));
    // 2^31 − 1, 2^31 and 2^32 − 1 test signed and unsigned limits; 384001 is one past the highest
    // accepted rate.
    for (std::uint32_t nRate : { 2147483647u, 2147483648u, 4294967295u, 384001u }) {
        app.write(std::to_string(nRate) + ".ogv", OgvWriter::withClaimedSoundRate(sVideo, nRate));
    }
    START_WITH_SOUND_OR_SKIP(app);
    for (std::uint32_t nRate : { 2147483647u, 2147483648u, 4294967295u, 384001u }) {
        const std::string sName = std::to_string(nRate) + ".ogv";
        EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { VideoSprite sprite(sName.c_str()); }),
            "Theora : sound rate of " + std::to_string(nRate) + " Hz in " + sName + " not supported (1 to 384000)");
    }
    // None of the refused files left a player hooked.
    EXPECT_EQ(SDLTheoraVideo::getHookedPlayerCount(), 0);
    // The highest rate still plays.
    app.write("384000.ogv", OgvWriter::withClaimedSoundRate(sVideo, 384000u));
    VideoSprite sprite("384000.ogv");
    EXPECT_TRUE(playerOf(sprite)->isSoundOutput());
}

TEST(TheoraVideo, SoundFramesAreConvertedWholeAcrossRatesAndChannels)
{
    // Each case gives the source frames, the rate step, and the room in the output. nUsed is the
    // number of source frames consumed, and the return value is the number of frames written.
    const std::int16_t stereo[] = { 1, -1, 2, -2, 3, -3, 4, -4, 5, -5 };
    const std::int16_t mono[] = { 7, 8, 9 };
    struct Case {
        const std::int16_t* pSource;
        int nSourceFrames;
        int nSourceChannels;
        float fStep;
        int nOutFrames;
        int nOutChannels;
        std::vector<std::int16_t> expected;
        int nUsed;
    } cases[] = {
        // Half the rate: every second frame, both its values.
        { stereo, 5, 2, 2.0f, 8, 2, { 1, -1, 3, -3, 5, -5 }, 5 },
        // Double the rate from mono: each sample twice on both sides.
        { mono, 3, 1, 0.5f, 4, 2, { 7, 7, 7, 7, 8, 8, 8, 8 }, 2 },
        { mono, 3, 1, 0.5f, 10, 2, { 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9 }, 3 },
        // Stereo to a mono output keeps the first channel.
        { stereo, 5, 2, 1.0f, 3, 1, { 1, 2, 3 }, 3 },
    };
    for (const Case& c : cases) {
        // The output is prefilled with 99 and then cut to what was written, so writing past that
        // count cannot show in the comparison.
        std::vector<std::int16_t> out(static_cast<std::size_t>(c.nOutFrames * c.nOutChannels), 99);
        int nUsed = -1;
        const int nWritten = convertSoundFrames(c.pSource, c.nSourceFrames, c.nSourceChannels, c.fStep, out.data(),
            c.nOutFrames, c.nOutChannels, &nUsed);
        out.resize(static_cast<std::size_t>(nWritten * c.nOutChannels));
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(nUsed, c.nUsed);
    }
}

TEST(TheoraVideo, ColourTablesAndConvertersAgree)
{
    YCbCrConverter converter;
    // Table entries at both ends and at 128, where the BU entry is 0.
    EXPECT_EQ(YCbCrConverter::tableRV(0), -175);
    EXPECT_EQ(YCbCrConverter::tableGU(0), 43);
    EXPECT_EQ(YCbCrConverter::tableGV(0), 89);
    EXPECT_EQ(YCbCrConverter::tableBU(0), -221);
    EXPECT_EQ(YCbCrConverter::tableRV(255), 173);
    EXPECT_EQ(YCbCrConverter::tableBU(128), 0);
    // Clamped at both ends; alpha always opaque; bytes R, G, B, A.
    EXPECT_EQ(YCbCrConverter::convertPixel(255, 255, 255), 0xFFFF7DFFu);
    EXPECT_EQ(YCbCrConverter::convertPixel(0, 0, 0), 0xFF008400u);
    // This pixel is read byte by byte, so the R, G, B, A order is checked as it lies in memory.
    const std::uint32_t nPixel = YCbCrConverter::convertPixel(81, 90, 240);
    unsigned char bytes[4];
    std::memcpy(bytes, &nPixel, 4);
    EXPECT_EQ(bytes[0], 234);
    EXPECT_EQ(bytes[1], 15);
    EXPECT_EQ(bytes[2], 16);
    EXPECT_EQ(bytes[3], 255);

    // The 2 x 2 block path gives what the general path with halved rows
    // gives, on planes with padded rows.
    std::mt19937 random(7);
    const int nW = 32, nH = 16;
    // Rows are padded: 48 bytes for 32 luma pixels and 24 for 16 chroma pixels, so a path that
    // ignored the stride would disagree.
    std::vector<unsigned char> yPlane(48 * nH), uPlane(24 * nH / 2), vPlane(24 * nH / 2);
    for (auto* pPlane : { &yPlane, &uPlane, &vPlane })
        for (unsigned char& b : *pPlane)
            b = static_cast<unsigned char>(random());
    const YCbCrPlane y = { nW, nH, 48, yPlane.data() };
    const YCbCrPlane u = { nW / 2, nH / 2, 24, uPlane.data() };
    const YCbCrPlane v = { nW / 2, nH / 2, 24, vPlane.data() };
    std::vector<std::uint32_t> fast(nW * nH), general(nW * nH);
    converter.convert(YCbCrConverter::Layout420, y, u, v, nW, nH, fast.data(), nW);
    // The general path with a factor of 2 for the chroma rows must give the same result as the
    // 4:2:0 block path.
    converter.convertGeneral(y, u, v, nW, nH, 2, false, general.data(), nW);
    EXPECT_EQ(fast, general);
    // Pixel (7, 5) takes its chroma from (3, 2), half of each coordinate, at a stride of 24.
    EXPECT_EQ(general[5 * nW + 7],
        YCbCrConverter::convertPixel(yPlane[5 * 48 + 7], uPlane[2 * 24 + 3], vPlane[2 * 24 + 3]));
}

} // namespace
