// Pictures with transparency drawn only where they can change a pixel: each
// tile's quad cut to its drawn part, empty tiles without a texture. The cut
// picture must look exactly as the whole one, however it is drawn, follow
// pixels written later, and leave hit testing to the picture's own alpha.
#include "D3D8TestApp.h"

#include "platform/d3d8/D3D8GL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct XvfbTileDrawnPart : ::testing::Test {
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr); }
};

int imageTileCount(Image* pImage)
{
    const D3D8TileData* pTiles = imageTiles(static_cast<SDLImage*>(pImage));
    return pTiles ? pTiles->m_nCount : -1;
}

Color tiledBackground(int x, int y)
{
    return Color(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x + y) / 7), 255);
}

// A screen-sized overlay, transparent but for a soft-edged ring across tile
// borders (the 800 x 600 picture's tiles are 256 x 64) and lone pixels, of
// little alpha, on the last row and column of a tile and in the narrow
// right-hand tiles.
Color overlay(int x, int y)
{
    const float d = std::sqrt(static_cast<float>((x - 300) * (x - 300) + (y - 250) * (y - 250)));
    const float fEdge = 4.0f - std::fabs(d - 70.0f);
    if (fEdge > 0.0f) {
        const float fAlpha = fEdge >= 1.0f ? 1.0f : fEdge;
        return Color(static_cast<uint8_t>(x), 200, static_cast<uint8_t>(255 - y / 3),
            static_cast<uint8_t>(fAlpha * 255.0f));
    }
    if ((x == 511 && y == 127) || (x == 768 && y == 0) || (x == 799 && y == 599))
        return Color(250, 250, 40, 3);
    return Color(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 0);
}

// The same shapes with a colour key instead of alpha: the key is magenta.
Color keyed(int x, int y)
{
    const Color c = overlay(x, y);
    return c.a > 0 ? Color(c.r, c.g, c.b, 255) : Color(255, 0, 255, 255);
}

// Drawn whole and cut to its drawn part, a picture with transparent margins
// leaves the same pixels on the screen, and the cut draws fewer tiles.
TEST_F(XvfbTileDrawnPart, AnOverlayCutToItsDrawnPartLooksExactlyAsWhole)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    app.add(makeImage(800, 600, false, tiledBackground), 0, 0);
    const struct {
        const char* pszWay;
        bool bKeyed;
        // The part of the overlay shown (the whole when empty).
        Rect part;
        float x, y;
        float fScale, fRotation, fAlpha;
        int nBlend;
        Color tint;
        bool bFlip;
    } aWays[] = {
        { "in place", false, Rect(), 0, 0, 1, 0, 1, 0, Color(255, 255, 255, 255), false },
        { "between pixels", false, Rect(), 3.5f, -2.25f, 1, 0, 1, 0, Color(255, 255, 255, 255), false },
        { "scaled", false, Rect(), 120, 40, 0.63f, 0, 1, 0, Color(255, 255, 255, 255), false },
        { "turned", false, Rect(), 120, 40, 1, 17, 1, 0, Color(255, 255, 255, 255), false },
        { "added, tinted, at half alpha", false, Rect(), 0, 0, 1, 0, 0.5f, 1, Color(255, 128, 64, 255), false },
        { "mirrored", false, Rect(), 0, 0, 1, 0, 1, 0, Color(255, 255, 255, 255), true },
        { "a part across tiles", false, Rect(200, 100, 500, 360), 50, 40, 1, 0, 1, 0, Color(255, 255, 255, 255),
            false },
        { "colour-keyed", true, Rect(), 0, 0, 1, 0, 1, 0, Color(255, 255, 255, 255), false },
    };
    for (const auto& way : aWays) {
        SCOPED_TRACE(way.pszWay);
        Orn::SmartPtr<SDLImage> pPicture =
            way.bKeyed ? makeImage(800, 600, false, keyed) : makeImage(800, 600, true, overlay);
        if (way.bKeyed)
            pPicture->setColorKey(Color(255, 0, 255, 255));
        Orn::SmartPtr<Image> pShown(pPicture.get());
        if (!way.part.isEmpty())
            pShown = pPicture->getSubImage(way.part, false);
        if (way.bFlip)
            pShown->hflip();
        Orn::SmartPtr<Sprite> pSprite = app.add(pShown, way.x, way.y, 1);
        pSprite->setScale(way.fScale);
        pSprite->setRotation(way.fRotation);
        pSprite->setAlpha(way.fAlpha);
        pSprite->setBlendMode(way.nBlend);
        pSprite->setColor(way.tint);

        app.m_pVideo->setTilesCutToDrawnPart(false);
        app.step();
        const std::vector<Color> whole = windowPixels();
        const int nWholeTiles = imageTileCount(pShown.get());
        app.m_pVideo->setTilesCutToDrawnPart(true);
        app.step();
        const std::vector<Color> cut = windowPixels();
        EXPECT_LT(imageTileCount(pShown.get()), nWholeTiles);
        int nBad = 0;
        for (size_t i = 0; i < cut.size(); ++i) {
            if (cut[i] != whole[i] && nBad++ < 5)
                ADD_FAILURE() << "at " << i % 800 << "," << i / 800 << " cut " << ::testing::PrintToString(cut[i])
                              << " whole " << ::testing::PrintToString(whole[i]);
        }
        EXPECT_EQ(nBad, 0);
        app.m_pMode->removeSprite(pSprite);
    }
}

// A tile's drawn part holds its pixels that are not transparent and the
// one around them that filtering reaches, within the tile; a tile with
// none has no texture, and the image takes only the drawn one.
TEST_F(XvfbTileDrawnPart, ATilesDrawnPartHoldsItsPixelsAndTheOneAroundThem)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    app.step();
    // 100 x 40: the tiles (0, 0)-(64, 40) and (64, 0)-(100, 40); one
    // pixel, or two, of the least alpha.
    const struct {
        int x, y, x2, y2;
        int nTile;
        float afDrawn[4];
    } aCases[] = {
        { 70, 10, 70, 10, 1, { 69, 9, 72, 12 } },
        { 0, 0, 0, 0, 0, { 0, 0, 2, 2 } },
        { 63, 39, 63, 39, 0, { 62, 38, 64, 40 } },
        { 64, 20, 64, 20, 1, { 64, 19, 66, 22 } },
        { 99, 39, 99, 39, 1, { 98, 38, 100, 40 } },
        { 80, 30, 90, 5, 1, { 79, 4, 92, 32 } },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Orn::SmartPtr<SDLImage> pImage = makeImage(100, 40, true, [&c](int x, int y) {
            return (x == c.x && y == c.y) || (x == c.x2 && y == c.y2) ? Color(9, 9, 9, 1) : Color(9, 9, 9, 0);
        });
        app.m_pVideo->preloadImage(pImage.get());
        const D3D8TileData* pTiles = surfaceTiles(pImage.get());
        ASSERT_NE(pTiles, nullptr);
        ASSERT_EQ(pTiles->m_nCount, 2);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(pTiles->m_pDrawn[4 * c.nTile + k], c.afDrawn[k]) << k;
            EXPECT_EQ(pTiles->m_pDrawn[4 * (1 - c.nTile) + k], 0.0f) << k;
        }
        EXPECT_NE(pTiles->getTexture(c.nTile), nullptr);
        EXPECT_EQ(pTiles->getTexture(1 - c.nTile), nullptr);
        EXPECT_EQ(imageTileCount(pImage.get()), 1);
    }
    // Nothing to draw at all: no texture, no tile for the image.
    const int nTextures = D3D8GetLiveTextureCount();
    Orn::SmartPtr<SDLImage> pClear = solid(100, 40, true, Color(200, 0, 0, 0));
    app.m_pVideo->preloadImage(pClear.get());
    EXPECT_EQ(D3D8GetLiveTextureCount(), nTextures);
    EXPECT_EQ(imageTileCount(pClear.get()), 0);
}

// Pixels written into an overlay after it was drawn (in tiles that had
// nothing to draw) show, and pixels cleared go; the sprite hits the
// picture's own pixels, never the tiles the driver drew.
TEST_F(XvfbTileDrawnPart, PixelsWrittenLaterShowAndHitsFollowThePicture)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    app.add(solid(800, 600, false, Color(0, 0, 80, 255)), 0, 0);
    Orn::SmartPtr<SDLImage> pOverlay = makeImage(800, 600, true, [](int x, int y) {
        return x >= 100 && x < 110 && y >= 100 && y < 110 ? Color(220, 30, 30, 255) : Color(0, 0, 0, 0);
    });
    Orn::SmartPtr<Sprite> pSprite = app.add(Orn::SmartPtr<Image>(pOverlay.get()), 0, 0, 1);
    app.step();
    EXPECT_EQ(WindowShot().at(105, 105), Color(220, 30, 30, 255));
    EXPECT_TRUE(pSprite->hitTest(Point(105, 105)));
    EXPECT_FALSE(pSprite->hitTest(Point(610, 410)));

    // The square moves to a tile that was empty.
    pOverlay->lock();
    for (int y = 100; y < 110; ++y)
        for (int x = 100; x < 110; ++x)
            pOverlay->setPixel(x, y, Color(0, 0, 0, 0));
    for (int y = 400; y < 420; ++y)
        for (int x = 600; x < 620; ++x)
            pOverlay->setPixel(x, y, Color(30, 220, 30, 255));
    pOverlay->unlock();
    pOverlay->onPixelsChanged();
    app.step();
    WindowShot shot;
    EXPECT_EQ(shot.at(105, 105), Color(0, 0, 80, 255));
    EXPECT_EQ(shot.at(600, 400), Color(30, 220, 30, 255));
    EXPECT_EQ(shot.at(619, 419), Color(30, 220, 30, 255));
    EXPECT_EQ(shot.at(620, 420), Color(0, 0, 80, 255));
    EXPECT_FALSE(pSprite->hitTest(Point(105, 105)));
    EXPECT_TRUE(pSprite->hitTest(Point(610, 410)));
    // The picture keeps its size: only the driver's quads are cut.
    EXPECT_EQ(pOverlay->getPhysicalWidth(), 800);
    EXPECT_EQ(pOverlay->getPhysicalHeight(), 600);
}

} // namespace
