// The Flash movie sprite where the Flash Player control is not installed:
// it exists, draws nothing, answers empty values and reports not playing;
// the container still reads a movie's frame size and reports a missing one.
#include "GameAppTestSupport.h"
#include "ResourceTestSupport.h"
#include "SDLImageEnv.h"

#include "platform/flash/FlashWnd.h"
#include "tessel/sdl/video/FlashSprite.h"

#include <gtest/gtest.h>

namespace {

TEST(FlashSprite, WithoutTheControlTheSpriteExistsAndAnswersEmpty)
{
    SDLImageEnv env;
    EXPECT_FALSE(FlashSprite::isFlashAvailable());
    Orn::SmartPtr<FlashSprite> pSprite(new FlashSprite("logo.flv", 10, 20, 5, true));
    EXPECT_FALSE(pSprite->hasControl());
    EXPECT_EQ(pSprite->getX(), 10);
    EXPECT_EQ(pSprite->getY(), 20);
    EXPECT_EQ(pSprite->getZOrder(), 5);

    GameMode mode;
    mode.addSprite(Orn::SmartPtr<Sprite>(pSprite.get()));
    pSprite->play();
    pSprite->gotoFrame(3);
    pSprite->setScale(2.0f);
    for (int i = 0; i < 3; ++i)
        pSprite->update(0.016f);
    pSprite->stop();
    pSprite->rewind();
    EXPECT_EQ(pSprite->getImage(), nullptr);
    EXPECT_FALSE(pSprite->isPlaying());
    EXPECT_FALSE(pSprite->gotoLabel("intro"));
    EXPECT_EQ(pSprite->getCurrentFrame(), 0);
    EXPECT_EQ(pSprite->getTotalFrames(), 0);
    EXPECT_EQ(pSprite->getCurrentLabel(), Orn::String());
    EXPECT_EQ(pSprite->getMovieSize().x, 0.0f);
    EXPECT_EQ(pSprite->getMovieSize().y, 0.0f);
    EXPECT_EQ(pSprite->getLoopCount(), 0);
    // The sprite's own scale is left alone.
    EXPECT_EQ(pSprite->getScaleX(), 1.0f);
    mode.removeSprite(Orn::SmartPtr<Sprite>(pSprite.get()));
}

TEST(FlashSprite, TheContainerReadsTheMovieSizeOrReportsTheMovieMissing)
{
    SDLImageEnv env;
    // "FWS", version, length, the rectangle 0..16000 x 0..12000 twips in
    // 15-bit fields, frame rate and count.
    const unsigned char abMovie[] = { 'F', 'W', 'S', 10, 23, 0, 0, 0, 0x78, 0x00, 0x07, 0xD0, 0x00, 0x00, 0x17, 0x70,
        0x00, 0x00, 0x18, 0x01, 0x00, 0x00, 0x00 };
    env.write("logo.flv", std::string(reinterpret_cast<const char*>(abMovie), sizeof(abMovie)));
    env.write("broken.flv", "FWS");
    env.serve(false);

    CFlashWnd wnd;
    EXPECT_FALSE(wnd.create(kFlashClassId, 0, FlashStyleChild, "logo.flv"));
    int w = 0, h = 0;
    wnd.getMovieSize(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);

    CFlashWnd missing;
    missing.create(kFlashClassId, 0, FlashStyleChild, "nothing.flv");
    EXPECT_EQ(failureOf([&] { missing.getMovieSize(&w, &h); }), "FatalErrorException: Resource nothing.flv not found");
    CFlashWnd broken;
    broken.create(kFlashClassId, 0, FlashStyleChild, "broken.flv");
    EXPECT_EQ(failureOf([&] { broken.getMovieSize(&w, &h); }), "FatalErrorException: Bad Flash movie broken.flv");
}

} // namespace
