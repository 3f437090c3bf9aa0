// The game's video cut-scene in a real window: a Theora video with sound
// written by the makeogv writer plays through the Direct3D 8 driver at 30
// frames a second; read back from the X server, every pixel of the video's
// place matches the frame the player decoded (within 2 per channel), also
// after a click has jumped 3 seconds ahead; the backdrop stays black and
// the skip button shows in its corner.
#include "ScreenTestApp.h"

#include "corvane2/talk/VideoCutsceneMode.h"
#include "makeogv/OgvWriter.h"
#include "sdl/SDLTestApp.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/graphics/PixelLock.h"
#include "tessel/graphics/VideoSprite.h"

#include <algorithm>

namespace {

const int kVideoX = 100;
const int kVideoY = 120;
const int kWidth = 320;
const int kHeight = 240;
const Color kSkip(150, 40, 30, 255);

// Colour bands that drift right, a bright square that runs down, and a fine
// checker in one corner: a picture where a pixel off would show.
void paintFrame(int nFrame, unsigned char* pRgb)
{
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = pRgb + (y * kWidth + x) * 3;
            const int band = ((x + nFrame * 3) / 40) % 4;
            p[0] = static_cast<unsigned char>(band == 0 || band == 3 ? 220 : 40 + y / 3);
            p[1] = static_cast<unsigned char>(band == 1 || band == 3 ? 200 : 30 + x / 4);
            p[2] = static_cast<unsigned char>(band == 2 ? 230 : 60);
            if (x >= 140 && x < 180 && y >= (nFrame * 4) % 200 && y < (nFrame * 4) % 200 + 40)
                p[0] = p[1] = p[2] = 250;
            if (x < 32 && y < 32 && ((x / 4 + y / 4) % 2) == 0)
                p[0] = p[1] = p[2] = 10;
        }
    }
}

// The largest difference of one channel between the window and the frame
// the sprite shows, over the video's place.
int largestDifference(const WindowReadBack& pixels, Image* pFrame)
{
    PixelLock lock(pFrame);
    int nLargest = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned long nShown = pixels.at(kVideoX + x, kVideoY + y);
            const Color c = pFrame->getColorAt(x, y);
            nLargest = std::max({ nLargest, std::abs(static_cast<int>((nShown >> 16) & 0xFF) - c.r),
                std::abs(static_cast<int>((nShown >> 8) & 0xFF) - c.g),
                std::abs(static_cast<int>(nShown & 0xFF) - c.b) });
        }
    }
    return nLargest;
}

} // namespace

TEST(VideoCutsceneWindow, EveryFrameReachesTheWindowAsDecoded)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ScreenTestApp app;
    for (const char* pszFace : { "cs_btn_skip_normal", "cs_btn_skip_pressed", "cs_btn_skip_high" })
        app.writePicture(pszFace, 80, 30, kSkip);
    OgvWriter::Settings video;
    video.nWidth = kWidth;
    video.nHeight = kHeight;
    video.nFps = 30;
    video.nFrames = 150;
    video.pattern = OgvWriter::PatternCustom;
    video.fnPicture = paintFrame;
    video.nSoundRate = 22050;
    app.writeResource("window_video.ogv", OgvWriter::write(video));
    app.start();
    app.getSoundtrackManager()->createContext("Scene");

    GameMode* pBase = new GameMode();
    app.pushMode(pBase);
    VideoCutsceneMode* pMode = new VideoCutsceneMode("window_video.ogv", kVideoX, kVideoY, 1.0f, true);
    app.pushMode(pMode);
    const ScreenTestApp::ModeWatch open = app.watch(pMode);
    EXPECT_EQ(app.getFrameRate(), 30);
    ASSERT_TRUE(app.stepUntilWhileOpen(open, [&] { return pMode->getVideo() && pMode->getVideo()->getImage(); }));

    // A second of frames, each read back as shown. The screen closes when
    // its video ends, and is read only while it is open.
    int nCompared = 0;
    for (int i = 0; i < 30 && app.isOpen(open) && pMode->getVideo(); ++i) {
        app.step();
        WindowReadBack pixels(WindowServices::getWindowHandle(), 800, 600);
        ASSERT_TRUE(pixels.ok());
        ASSERT_TRUE(app.isOpen(open)) << "frame " << i;
        EXPECT_LE(largestDifference(pixels, pMode->getVideo()->getImage().get()), 2) << "frame " << i;
        ++nCompared;
    }
    EXPECT_EQ(nCompared, 30);
    ASSERT_TRUE(app.isOpen(open));

    // A left click jumps 3 seconds ahead; the frames shown there match too.
    const float fBefore = pMode->getVideo()->getTime();
    pushButton(true, 1, 400, 300);
    pushButton(false, 1, 400, 300);
    app.step();
    app.step();
    ASSERT_TRUE(app.isOpen(open));
    ASSERT_TRUE(pMode->getVideo());
    EXPECT_GE(pMode->getVideo()->getTime(), fBefore + 3.0f);
    WindowReadBack pixels = app.readBack("video-cutscene.png");
    ASSERT_TRUE(pixels.ok());
    EXPECT_LE(largestDifference(pixels, pMode->getVideo()->getImage().get()), 2);
    EXPECT_EQ(pixels.at(50, 50), 0ul) << "the backdrop";
    EXPECT_EQ(pixels.at(kVideoX + kWidth + 5, kVideoY + 5), 0ul);
    EXPECT_TRUE(nearColour(pixels.at(755, 20), kSkip, 2)) << std::hex << pixels.at(755, 20);

    // Escape skips the last video: the screen closes and gives the frame
    // rate back.
    pushKey(true, 27, 0, 27);
    pushKey(false, 27, 0, 27);
    ASSERT_TRUE(app.stepUntil([&] { return app.getTopMode() == pBase; }, 10));
    app.step();
    EXPECT_EQ(app.getFrameRate(), 60);
}
