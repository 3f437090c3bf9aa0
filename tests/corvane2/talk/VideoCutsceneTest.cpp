// The video cut-scene screen with the real Theora player on a video with
// sound made by the makeogv writer: 30 frames a second while it exists, the
// backdrop and skip button, a video played to its end, a queue, skipping by
// keys and button, seeking by a left click, pausing under another screen
// and without the window's focus, and a missing video passed over.
#include "GameTestSupport.h"

#include "corvane2/talk/VideoCutsceneMode.h"
#include "makeogv/OgvWriter.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/core/events/KeyCodes.h"
#include "tessel/graphics/VideoSprite.h"
#include "tessel/sdl/video/SDLTheoraVideo.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Hears the screen's trigger, and notes whether the video screen was still
// on the stack then.
class Opener : public GameMode {
public:
    void onCallback(int nId, void*) override
    {
        m_ids.push_back(nId);
        m_bOnTopWhenCalled = GameApp::get()->getTopMode() == this;
    }
    std::vector<int> m_ids;
    bool m_bOnTopWhenCalled = false;
};

// A video of the demo's kind: 64 x 48 at 30 frames a second with a sound
// track, nSeconds long.
std::string demoVideo(int nSeconds)
{
    OgvWriter::Settings video;
    video.nWidth = 64;
    video.nHeight = 48;
    video.nFps = 30;
    video.nFrames = 30 * nSeconds;
    video.nSoundRate = 22050;
    return OgvWriter::write(video);
}

class VideoCutscene : public GameTest {
protected:
    VideoCutscene()
    {
        m_pPlatform->m_fnVideoPlayer = [] { return new SDLTheoraVideo(); };
        addButtonFaces("cs_btn_skip_", 80, 30);
        addText("short.ogv", demoVideo(1));
        addText("long.ogv", demoVideo(8));
        app()->getSoundtrackManager()->createContext("Scene");
        app()->pushMode(m_pOpener);
    }
    VideoCutsceneMode* open(const char* pszName, bool bSkippable)
    {
        VideoCutsceneMode* pMode = new VideoCutsceneMode(pszName, 20, 30, 2.0f, bSkippable);
        pMode->setCallback(m_pOpener, 3000, nullptr);
        app()->pushMode(pMode);
        return pMode;
    }
    VideoCutsceneMode* video() { return top<VideoCutsceneMode>(); }
    std::string logText()
    {
        std::ifstream in(m_temp.file("test.log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Opener* m_pOpener = new Opener();
};

} // namespace

TEST_F(VideoCutscene, AVideoPlaysToItsEndAtThirtyFramesASecondThenTheScreenCloses)
{
    ASSERT_EQ(app()->getFrameRate(), 60);
    VideoCutsceneMode* pMode = open("short.ogv", true);
    EXPECT_EQ(app()->getFrameRate(), 30);
    EXPECT_EQ(pMode->getFlags() & (GameMode::MF_SEE_THROUGH | GameMode::MF_INPUT_THROUGH | GameMode::MF_UPDATE_THROUGH),
        0)
        << "nothing below is drawn, updated or given input";
    // The black backdrop over the whole screen, the skip button 5 pixels in
    // from the top-right corner.
    ASSERT_EQ(pMode->getSprites().size(), 2);
    EXPECT_EQ(pMode->getSprites().get(0)->getBounds(), Rect(0, 0, 800, 600));
    EXPECT_EQ(pMode->getSkipButton()->getBounds(), Rect(715, 5, 795, 35));
    EXPECT_FALSE(pMode->getVideo()) << "the first update starts it";

    frame();
    Orn::SmartPtr<VideoSprite> pVideo = pMode->getVideo();
    ASSERT_TRUE(pVideo);
    EXPECT_EQ(pVideo->getX(), 20);
    EXPECT_EQ(pVideo->getY(), 30);
    EXPECT_EQ(pVideo->getScaleX(), 2.0f);
    EXPECT_EQ(pVideo->getZOrder(), 1);
    EXPECT_EQ(pVideo->getVolume(), 0.75f);
    EXPECT_TRUE(pVideo->isPlaying());
    EXPECT_EQ(pMode->getQueuedCount(), 0);

    // A second of video at 33 ms a frame; the opener below stands still.
    int nFrames = 0;
    while (pMode->getVideo() && nFrames < 100) {
        frame();
        ++nFrames;
    }
    EXPECT_GE(nFrames, 28);
    EXPECT_LE(nFrames, 32);
    EXPECT_EQ(video(), pMode) << "the screen closes on the update after the end";
    EXPECT_TRUE(m_pOpener->m_ids.empty());
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pOpener);
    EXPECT_EQ(m_pOpener->m_ids, std::vector<int> { 3000 });
    EXPECT_TRUE(m_pOpener->m_bOnTopWhenCalled) << "the trigger fires once the screen is off the stack";
    EXPECT_EQ(app()->getFrameRate(), 60) << "given back when the screen is gone";
}

TEST_F(VideoCutscene, KeysSkipOnlyASkippableVideoAndTheSkipButtonAnyVideo)
{
    const struct {
        bool bSkippable;
        int nKey;
        bool bSkips;
    } cases[] = {
        { true, KeyEscape, true },
        { true, ' ', true },
        { true, 'x', false },
        { false, KeyEscape, false },
        { false, ' ', false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bSkippable) + " " + std::to_string(c.nKey));
        VideoCutsceneMode* pMode = open("long.ogv", c.bSkippable);
        runFor(100);
        ASSERT_TRUE(pMode->getVideo());
        key(c.nKey);
        EXPECT_EQ(video() == nullptr, c.bSkips);
        if (video()) {
            clickOn(pMode->getSkipButton().get());
            frame();
        }
        ASSERT_EQ(app()->getTopMode(), m_pOpener);
    }
    EXPECT_EQ(m_pOpener->m_ids.size(), 5u);
}

TEST_F(VideoCutscene, QueuedVideosFollowOneAnotherEachWithItsOwnSkipRule)
{
    VideoCutsceneMode* pMode = open("long.ogv", true);
    pMode->addVideo("short.ogv", 0, 0, 1.0f, false);
    frame();
    ASSERT_TRUE(pMode->getVideo());
    key(' ');
    EXPECT_EQ(video(), pMode) << "a video is left";
    EXPECT_FALSE(pMode->getVideo());
    frame();
    ASSERT_TRUE(pMode->getVideo());
    EXPECT_EQ(pMode->getVideo()->getX(), 0);
    EXPECT_FALSE(pMode->isSkippable());
    key(' ');
    EXPECT_TRUE(pMode->getVideo()) << "the second video is not skippable by keys";
    EXPECT_TRUE(m_pOpener->m_ids.empty());
}

TEST_F(VideoCutscene, ALeftClickJumpsThreeSecondsAhead)
{
    VideoCutsceneMode* pMode = open("long.ogv", true);
    runFor(300);
    Orn::SmartPtr<VideoSprite> pVideo = pMode->getVideo();
    ASSERT_TRUE(pVideo);
    const float fBefore = pVideo->getTime();
    click(400, 300, 4);
    EXPECT_LT(pVideo->getTime() - fBefore, 0.1f) << "a right click does nothing";
    click(400, 300, 1);
    EXPECT_GE(pVideo->getTime() - fBefore, 3.0f);
    EXPECT_LT(pVideo->getTime() - fBefore, 3.2f);
    EXPECT_EQ(video(), pMode);
}

TEST_F(VideoCutscene, AVideoPausesUnderAnotherScreenAndWithoutTheFocus)
{
    VideoCutsceneMode* pMode = open("long.ogv", true);
    runFor(100);
    Orn::SmartPtr<VideoSprite> pVideo = pMode->getVideo();
    ASSERT_TRUE(pVideo);

    app()->onFocusLost();
    EXPECT_FALSE(pVideo->isPlaying());
    const float fPaused = pVideo->getTime();
    runFor(300);
    EXPECT_EQ(pVideo->getTime(), fPaused);
    app()->onFocusGained();
    EXPECT_TRUE(pVideo->isPlaying());

    // A screen over the video (the pause menu a play screen below opens on
    // focus loss): the focus coming back does not start the video.
    GameMode* pMenu = new GameMode();
    app()->pushMode(pMenu);
    EXPECT_FALSE(pVideo->isPlaying());
    app()->onFocusLost();
    app()->onFocusGained();
    EXPECT_FALSE(pVideo->isPlaying());
    pMenu->endMode();
    EXPECT_TRUE(pVideo->isPlaying());
    runFor(300);
    EXPECT_GT(pVideo->getTime(), fPaused);
}

TEST_F(VideoCutscene, AMissingVideoIsLoggedAndPassedOverAtOnce)
{
    VideoCutsceneMode* pMode = open("nothing.ogv", true);
    pMode->addVideo("short.ogv", 0, 0, 1.0f, true);
    frame();
    EXPECT_FALSE(pMode->getVideo());
    EXPECT_NE(logText().find("P: Video 'nothing.ogv' cannot be played; passed over"), std::string::npos);
    frame();
    EXPECT_TRUE(pMode->getVideo()) << "the next one follows";
    pMode->onCallback(VideoCutsceneMode::CB_SKIP, nullptr);
    EXPECT_EQ(app()->getTopMode(), m_pOpener);

    // Alone, a missing video closes the screen on the next update.
    open("nothing.ogv", true);
    frame();
    frame();
    EXPECT_EQ(app()->getTopMode(), m_pOpener);
    EXPECT_EQ(m_pOpener->m_ids, (std::vector<int> { 3000, 3000 }));
}
