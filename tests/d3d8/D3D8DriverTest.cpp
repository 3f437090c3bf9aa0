// The Direct3D 8 driver's life on a real X display: the present pass in full
// screen on a wide desktop, the cutting of surfaces into tiles, textures
// rebuilt after a mode change and after a lost device, the mask, sprites that
// leave no mark, and the texture registry staying flat while new pictures
// come every frame.
#include "D3D8TestApp.h"

#include "platform/d3d8/D3D8GL.h"
#include "tessel/sdl/video/D3D8TileData.h"
#include "tessel/sdl/image/Surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct XvfbD3D8Driver : ::testing::Test {
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr); }
};

Color smooth(int x, int y)
{
    return Color(static_cast<uint8_t>(x * 255 / 799), static_cast<uint8_t>(y * 255 / 599), 120, 255);
}

TEST_F(XvfbD3D8Driver, FullScreenOnAWideDesktopScalesThePictureBetweenBlackBars)
{
    TempLog log;
    D3D8TestApp app;
    app.start(800, 600, VideoFlagFullscreen);
    ASSERT_TRUE(app.isFullscreen());
    EXPECT_NE(log.text().find("D: Render target is 1024 x 1024\nD: Viewport is (240, 0) - (1680, 1080)\n"),
        std::string::npos)
        << log.text();
    app.add(makeImage(800, 600, false, smooth), 0, 0);
    app.add(solid(64, 64, false, Color(250, 10, 10, 255)), 300, 200);
    app.step();
    app.step();

    WindowShot shot;
    ASSERT_EQ(shot.width(), 1920);
    ASSERT_EQ(shot.height(), 1080);
    // The logical picture, and black beyond its right and bottom edges in
    // the render texture.
    auto logical = [](int x, int y) {
        if (x >= 800 || y >= 600)
            return Color(0, 0, 0, 255);
        if (x >= 300 && x < 364 && y >= 200 && y < 264)
            return Color(250, 10, 10, 255);
        return smooth(x, y);
    };
    int nBad = 0;
    for (int y = 0; y < 1080; y += 3) {
        for (int x = 0; x < 1920; x += 3) {
            Color want(0, 0, 0, 255);
            if (x >= 240 && x < 1680) {
                // The 1440 x 1080 viewport shows 800 x 600 texels.
                float s = (x + 0.5f - 240.0f) / 1.8f, t = (y + 0.5f) / 1.8f;
                float fx = s - 0.5f, fy = t - 0.5f;
                int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
                float ax = fx - x0, ay = fy - y0;
                auto texel = [&](int tx, int ty) { return logical(tx < 0 ? 0 : tx, ty < 0 ? 0 : ty); };
                Color c00 = texel(x0, y0), c10 = texel(x0 + 1, y0), c01 = texel(x0, y0 + 1),
                      c11 = texel(x0 + 1, y0 + 1);
                auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
                    float top = a + (b - a) * ax, bottom = c + (d - c) * ax;
                    return static_cast<uint8_t>(std::floor(top + (bottom - top) * ay + 0.5f));
                };
                want = Color(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
                    mix(c00.b, c10.b, c01.b, c11.b), 255);
            }
            if (!near(shot.at(x, y), want, 2) && nBad++ < 10)
                ADD_FAILURE() << "at " << x << "," << y << " got " << ::testing::PrintToString(shot.at(x, y))
                              << " want " << ::testing::PrintToString(want);
        }
    }
    EXPECT_EQ(nBad, 0);
    // The bars are black to the last pixel.
    for (int y = 0; y < 1080; ++y) {
        ASSERT_EQ(shot.at(239, y), Color(0, 0, 0, 255)) << y;
        ASSERT_EQ(shot.at(1680, y), Color(0, 0, 0, 255)) << y;
    }
}

TEST_F(XvfbD3D8Driver, SurfacesAreCutIntoTilesThatImagesShare)
{
    EXPECT_EQ(SDL3DVideoDriverBase::getTileSize(800), 256);
    EXPECT_EQ(SDL3DVideoDriverBase::getTileSize(600), 64);
    EXPECT_EQ(SDL3DVideoDriverBase::getTileSize(1000), 512);
    EXPECT_EQ(SDL3DVideoDriverBase::getTileSize(100), 64);
    EXPECT_EQ(SDL3DVideoDriverBase::getTileSize(0), 64);

    TempLog log;
    D3D8TestApp app;
    // Before the first mode there is no device: a preload waits for it.
    Orn::SmartPtr<SDLImage> pEarly = solid(16, 16, false, Color(1, 2, 3, 255));
    app.m_pVideo->preloadImage(pEarly.get());
    EXPECT_EQ(pEarly->getDriverData(), nullptr);
    app.start();
    app.step();

    Orn::SmartPtr<SDLImage> pSmall = solid(100, 40, true, Color(1, 2, 3, 255));
    app.m_pVideo->preloadImage(pSmall.get());
    const D3D8TileData* pTiles = surfaceTiles(pSmall.get());
    ASSERT_NE(pTiles, nullptr);
    ASSERT_EQ(pTiles->m_nCount, 2);
    // (0, 0)-(64, 40) and (64, 0)-(100, 40), each on a 64 x 64 texture.
    const float afX[8] = { 0, 64, 64, 0, 64, 100, 100, 64 };
    const float afY[8] = { 0, 0, 40, 40, 0, 0, 40, 40 };
    const float afU[8] = { 0, 1, 1, 0, 0, 36 / 64.0f, 36 / 64.0f, 0 };
    const float afV[8] = { 0, 0, 40 / 64.0f, 40 / 64.0f, 0, 0, 40 / 64.0f, 40 / 64.0f };
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(pTiles->m_pX[i], afX[i]) << i;
        EXPECT_FLOAT_EQ(pTiles->m_pY[i], afY[i]) << i;
        EXPECT_FLOAT_EQ(pTiles->m_pU[i], afU[i]) << i;
        EXPECT_FLOAT_EQ(pTiles->m_pV[i], afV[i]) << i;
    }
    EXPECT_NE(pTiles->getTexture(0), nullptr);
    EXPECT_NE(pTiles->getTexture(1), nullptr);
    // The image shares both textures.
    const D3D8TileData* pShared = imageTiles(pSmall.get());
    ASSERT_EQ(pShared->m_nCount, 2);
    EXPECT_EQ(pShared->getTexture(0), pTiles->getTexture(0));
    EXPECT_EQ(pShared->getTexture(1), pTiles->getTexture(1));

    // A sub-image on the tile border takes only the tile it covers, with
    // its texture coordinates and its own positions.
    Orn::SmartPtr<Image> pRight = pSmall->getSubImage(64, 10, 36, 20, false);
    SDLImage* pRightImage = static_cast<SDLImage*>(pRight.get());
    app.m_pVideo->preloadImage(pRightImage);
    const D3D8TileData* pRightTiles = imageTiles(pRightImage);
    ASSERT_EQ(pRightTiles->m_nCount, 1);
    EXPECT_EQ(pRightTiles->getTexture(0), pTiles->getTexture(1));
    EXPECT_FLOAT_EQ(pRightTiles->m_pX[2], 36.0f);
    EXPECT_FLOAT_EQ(pRightTiles->m_pY[2], 20.0f);
    EXPECT_FLOAT_EQ(pRightTiles->m_pV[0], 10 / 64.0f);
    EXPECT_FLOAT_EQ(pRightTiles->m_pV[2], 30 / 64.0f);

    Orn::SmartPtr<SDLImage> pLarge = solid(800, 600, false, Color(1, 2, 3, 255));
    app.m_pVideo->preloadImage(pLarge.get());
    EXPECT_EQ(surfaceTiles(pLarge.get())->m_nCount, 40);
    EXPECT_EQ(surfaceTiles(pLarge.get())->m_nTextureWidth, 800);
    EXPECT_EQ(surfaceTiles(pLarge.get())->m_nTextureHeight, 600 + 8);
}

TEST_F(XvfbD3D8Driver, AModeChangeUploadsTheTexturesAgain)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    Orn::SmartPtr<SDLImage> pImage = solid(64, 64, false, Color(30, 160, 90, 255));
    app.add(Orn::SmartPtr<Image>(pImage.get()), 10, 10);
    app.step();
    app.step();
    IDirect3DTexture8* pBefore = surfaceTiles(pImage.get())->getTexture(0);
    ASSERT_NE(pBefore, nullptr);
    EXPECT_EQ(WindowShot().at(40, 40), Color(30, 160, 90, 255));

    ASSERT_TRUE(app.m_pVideo->setVideoMode(800, 600, 0));
    // Released with the old device; drawn again without a word from the
    // application.
    EXPECT_EQ(surfaceTiles(pImage.get())->getTexture(0), nullptr);
    app.step();
    EXPECT_NE(surfaceTiles(pImage.get())->getTexture(0), nullptr);
    EXPECT_EQ(WindowShot().at(40, 40), Color(30, 160, 90, 255));
}

// Uploads made in the frame of a mode change, after it, stay: the first frame
// of all draws a picture shared by several sprites with one upload, and the
// next frame keeps it. One made in that frame before the change is redone.
TEST_F(XvfbD3D8Driver, TexturesBuiltInTheFrameOfAModeChangeAfterItAreKept)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    Orn::SmartPtr<SDLImage> pShared = solid(64, 64, false, Color(30, 160, 90, 255));
    app.add(Orn::SmartPtr<Image>(pShared.get()), 10, 10);
    app.add(Orn::SmartPtr<Image>(pShared.get()), 100, 10);
    const int nFirstBuild = Drv3DTileData::nextBuildId() + 1;
    app.step();
    ASSERT_NE(surfaceTiles(pShared.get()), nullptr);
    EXPECT_EQ(surfaceTiles(pShared.get())->m_nBuildId, nFirstBuild);
    app.step();
    EXPECT_EQ(surfaceTiles(pShared.get())->m_nBuildId, nFirstBuild);

    Orn::SmartPtr<SDLImage> pEarly = solid(32, 32, false, Color(200, 40, 40, 255));
    app.m_pVideo->preloadImage(pEarly.get());
    ASSERT_TRUE(app.m_pVideo->setVideoMode(800, 600, 0));
    app.add(Orn::SmartPtr<Image>(pEarly.get()), 300, 300);
    app.step();
    WindowShot shot;
    EXPECT_EQ(shot.at(310, 310), Color(200, 40, 40, 255));
    EXPECT_EQ(shot.at(40, 40), Color(30, 160, 90, 255));
}

// A sprite that would change no pixel (transparent, blended, no mask work)
// is passed over: its picture waits for the first frame that shows it. A
// transparent one that writes the mask still counts.
TEST_F(XvfbD3D8Driver, ATransparentSpriteWaitsForTheFrameThatShowsIt)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    app.add(solid(800, 600, false, Color(0, 0, 80, 255)), 0, 0);
    Orn::SmartPtr<SDLImage> pPicture = solid(64, 64, false, Color(200, 40, 40, 255));
    Orn::SmartPtr<Sprite> pHidden = app.add(Orn::SmartPtr<Image>(pPicture.get()), 100, 100, 1);
    pHidden->setAlpha(0.0f);
    Orn::SmartPtr<SDLImage> pMaskPicture = solid(64, 64, true, Color(9, 9, 9, 255));
    Orn::SmartPtr<Sprite> pMask = app.add(Orn::SmartPtr<Image>(pMaskPicture.get()), 300, 100, 2);
    pMask->setAlpha(0.0f);
    pMask->setDrawFlags(SpriteDrawWriteMask);
    app.step();
    EXPECT_EQ(surfaceTiles(pPicture.get()), nullptr);
    EXPECT_NE(surfaceTiles(pMaskPicture.get()), nullptr);
    EXPECT_EQ(WindowShot().at(120, 120), Color(0, 0, 80, 255));

    pHidden->setAlpha(1.0f);
    app.step();
    EXPECT_NE(surfaceTiles(pPicture.get()), nullptr);
    EXPECT_EQ(WindowShot().at(120, 120), Color(200, 40, 40, 255));
}

TEST_F(XvfbD3D8Driver, ALostDeviceSkipsFramesAndIsResetWithItsTexturesRebuilt)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    Orn::SmartPtr<SDLImage> pImage = solid(64, 64, false, Color(200, 40, 40, 255));
    Orn::SmartPtr<Sprite> pSprite = app.add(Orn::SmartPtr<Image>(pImage.get()), 10, 10);
    app.step();
    app.step();
    ASSERT_EQ(WindowShot().at(40, 40), Color(200, 40, 40, 255));
    const int nTextures = D3D8GetLiveTextureCount();

    // Lost: nothing is drawn, nothing fails.
    IDirect3DDevice8* pDevice = app.m_pVideo->getDevice();
    D3D8SetCooperativeLevel(pDevice, D3DERR_DEVICELOST);
    pSprite->setPositionI(300, 300);
    app.step();
    EXPECT_EQ(WindowShot().at(40, 40), Color(200, 40, 40, 255));
    // The focus coming back does nothing while the device cannot be reset.
    app.onFocusGained();
    EXPECT_EQ(app.m_pVideo->getDevice(), pDevice);

    // Ready for a reset: the window is minimised, and the focus brings the
    // whole mode back.
    D3D8SetCooperativeLevel(pDevice, D3DERR_DEVICENOTRESET);
    app.step();
    app.onFocusGained();
    ASSERT_NE(app.m_pVideo->getDevice(), nullptr);
    EXPECT_EQ(app.m_pVideo->getDevice()->TestCooperativeLevel(), D3D_OK);
    app.step();
    WindowShot shot;
    EXPECT_EQ(shot.at(330, 330), Color(200, 40, 40, 255));
    EXPECT_EQ(D3D8GetLiveTextureCount(), nTextures);
}

TEST_F(XvfbD3D8Driver, TheMaskLimitsMaskedSpritesAndPathsDrawUntextured)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    app.add(solid(800, 600, false, Color(0, 0, 80, 255)), 0, 0);
    // The mask: the left half of a 64 x 64 picture has alpha, the right
    // half none; no colour is drawn.
    Orn::SmartPtr<Sprite> pMask =
        app.add(makeImage(64, 64, true, [](int i, int) { return i < 32 ? Color(9, 9, 9, 255) : Color(9, 9, 9, 0); }),
            100, 100, 1);
    pMask->setDrawFlags(SpriteDrawWriteMask | SpriteDrawClearMask);
    Orn::SmartPtr<Sprite> pMasked = app.add(solid(64, 64, false, Color(255, 255, 0, 255)), 100, 100, 2);
    pMasked->setMasked(true);
    // A path is drawn instead of the image, untextured in the tint colour:
    // points in strip order make a 50 x 30 box at the position.
    Orn::SmartPtr<Sprite> pPath = app.add(solid(10, 10, false, Color(255, 255, 255, 255)), 400, 300, 3);
    pPath->setPath(Orn::List<Point>(Point(0, 0), Point(50, 0), Point(0, 30), Point(50, 30)));
    pPath->setColor(Color(10, 250, 10, 255));
    app.step();
    app.step();
    WindowShot shot;
    EXPECT_EQ(shot.at(110, 120), Color(255, 255, 0, 255));
    EXPECT_EQ(shot.at(150, 120), Color(0, 0, 80, 255));
    EXPECT_EQ(shot.at(90, 120), Color(0, 0, 80, 255));
    for (int y = 298; y < 333; ++y)
        for (int x = 398; x < 453; ++x) {
            bool bInside = x >= 400 && x < 450 && y >= 300 && y < 330;
            ASSERT_EQ(shot.at(x, y), bInside ? Color(10, 250, 10, 255) : Color(0, 0, 80, 255)) << x << "," << y;
        }
}

TEST_F(XvfbD3D8Driver, ALongPathDrawsWhole)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    app.add(solid(800, 600, false, Color(0, 0, 80, 255)), 0, 0);
    // A ladder of 600 points in strip order, a 50 x 299 box: more points
    // than a strip is gathered in on the stack, and more triangles than
    // the device's first batch holds.
    Orn::List<Point> lLadder;
    for (int k = 0; k < 300; ++k) {
        lLadder.append(Point(0.0f, static_cast<float>(k)));
        lLadder.append(Point(50.0f, static_cast<float>(k)));
    }
    Orn::SmartPtr<Sprite> pPath = app.add(solid(10, 10, false, Color(255, 255, 255, 255)), 400, 150, 3);
    pPath->setPath(lLadder);
    pPath->setColor(Color(10, 250, 10, 255));
    app.step();
    app.step();
    WindowShot shot;
    for (int y = 146; y < 454; ++y)
        for (int x = 396; x < 454; ++x) {
            bool bInside = x >= 400 && x < 450 && y >= 150 && y < 449;
            ASSERT_EQ(shot.at(x, y), bInside ? Color(10, 250, 10, 255) : Color(0, 0, 80, 255)) << x << "," << y;
        }
}

TEST_F(XvfbD3D8Driver, TexturesStayFlatWhileEveryFrameBringsANewPicture)
{
    TempLog log;
    D3D8TestApp app;
    app.start(64, 48);
    app.setFrameRate(0);
    Orn::SmartPtr<Sprite> pSprite = app.add(solid(8, 8, true, Color(0, 0, 0, 255)), 4, 4);
    app.step();
    app.step();
    const int nTextures = D3D8GetLiveTextureCount();
    const int nSlots = D3D8TextureRegistry::getSlotCount();
    for (int i = 0; i < 10000; ++i) {
        // A label re-rendered, a video frame: a new surface each time.
        pSprite->setImage(Orn::SmartPtr<Image>(solid(8, 8, true, Color(static_cast<uint8_t>(i), 0, 0, 255)).get()));
        app.step();
    }
    EXPECT_EQ(D3D8GetLiveTextureCount(), nTextures);
    EXPECT_EQ(D3D8TextureRegistry::getSlotCount(), nSlots);
    EXPECT_EQ(WindowShot().at(6, 6), Color(static_cast<uint8_t>(9999), 0, 0, 255));
}

} // namespace
