// A frame starts at the topmost sprite that hides the whole screen under
// opaque pixels: the sprites below it, in its own screen and in the screens
// under a see-through one, are not drawn. The screen must look exactly as
// when everything is drawn, what lies under the cover must cost no draw,
// and a sprite that would leave any pixel of what lies below showing (or
// whose drawing depends on it) must not start the frame.
#include "D3D8TestApp.h"

#include "platform/d3d8/D3D8GL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct XvfbFrameCover : ::testing::Test {
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr); }
};

// Pictures whose every pixel differs from its neighbours' and from the
// other pictures' at the same place.
Color busy(int x, int y)
{
    return Color(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3), static_cast<uint8_t>((x ^ y) & 0xFF), 255);
}

Color coverColor(int x, int y)
{
    return Color(static_cast<uint8_t>(40 + x % 50), static_cast<uint8_t>(90 + y % 70),
        static_cast<uint8_t>(200 - (x + y) % 60), 255);
}

Color junk(int x, int y) { return Color(255, static_cast<uint8_t>((x / 8 + y / 8) % 2 * 255), 255, 255); }

// A soft ring, transparent elsewhere: what a screen draws over its cover.
Color ring(int x, int y)
{
    const int d2 = (x - 420) * (x - 420) + (y - 260) * (y - 260);
    if (d2 < 60 * 60 || d2 > 80 * 80)
        return Color(0, 0, 0, 0);
    return Color(250, static_cast<uint8_t>(y), 30, static_cast<uint8_t>(d2 < 70 * 70 ? 255 : 120));
}

// The sprites a case adds: the candidate cover first, then any others it
// needs, each with the screen it went into.
struct Added {
    std::vector<std::pair<GameMode*, Orn::SmartPtr<Sprite>>> sprites;
    Sprite* cover() const { return sprites.front().second.get(); }
};

// The game's statue over its map, in small: a lower screen (a busy picture
// of the screen's size under thirty small pictures, each its own texture)
// and a see-through screen over it with a picture under the cover's place
// (z 10) and a ring over it. A frame of junk goes before each frame shot,
// so that a sprite left out cannot pass for drawn through what the frame
// before left in the render target.
class CoverStack {
public:
    explicit CoverStack(D3D8TestApp& app) : m_app(app), m_pMap(app.m_pMode)
    {
        add(m_pMap, makeImage(800, 600, false, busy), 0, 0, 0);
        for (int i = 0; i < 30; ++i) {
            const Color c(static_cast<uint8_t>(i * 8), static_cast<uint8_t>(255 - i * 8), 128, 255);
            add(m_pMap, solid(40 + i, 30, true, c), static_cast<float>(i % 6 * 130 + 10),
                static_cast<float>(i / 6 * 110 + 20), 1);
        }
        m_pTop = new GameMode();
        m_pTop->addFlags(GameMode::MF_SEE_THROUGH);
        app.pushMode(m_pTop);
        m_pUnder = add(m_pTop, solid(200, 150, false, Color(10, 200, 10, 255)), 300, 200, 5);
        add(m_pTop, makeImage(800, 600, true, ring), 0, 0, 20);
        m_pJunk = add(m_pTop, makeImage(800, 600, false, junk), 0, 0, 100);
        m_pJunk->setVisible(false);
    }

    Orn::SmartPtr<Sprite> add(GameMode* pMode, const Orn::SmartPtr<SDLImage>& pImage, float x, float y, int nZ)
    {
        Orn::SmartPtr<Sprite> pSprite(new Sprite(Orn::SmartPtr<Image>(pImage.get()), Point(x, y), nZ));
        pMode->addSprite(pSprite);
        return pSprite;
    }

    struct Shot {
        std::vector<Color> pixels;
        long nDraws;
    };
    Shot shoot()
    {
        m_pJunk->setVisible(true);
        m_app.step();
        m_pJunk->setVisible(false);
        const long nBefore = D3D8GetGLDrawCount();
        m_app.step();
        const long nDraws = D3D8GetGLDrawCount() - nBefore;
        return Shot { windowPixels(), nDraws };
    }
    // The frame drawn with and without the skip.
    void shootBothWays(Shot* pWhole, Shot* pSkipping)
    {
        m_app.m_pVideo->setCoveredSpritesSkipped(false);
        *pWhole = shoot();
        m_app.m_pVideo->setCoveredSpritesSkipped(true);
        *pSkipping = shoot();
    }

    D3D8TestApp& m_app;
    GameMode* m_pMap;
    GameMode* m_pTop = nullptr;
    Orn::SmartPtr<Sprite> m_pUnder;
    Orn::SmartPtr<Sprite> m_pJunk;
};

// The pixels that differ, the first few reported.
int differences(const std::vector<Color>& a, const std::vector<Color>& b)
{
    int nBad = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i] && nBad++ < 5)
            ADD_FAILURE() << "at " << i % 800 << "," << i / 800 << ": " << ::testing::PrintToString(a[i]) << " against "
                          << ::testing::PrintToString(b[i]);
    }
    return a.size() == b.size() ? nBad : -1;
}

struct CoverCase {
    const char* pszWhat;
    std::function<Added(CoverStack&)> fnAdd;
};

// The cover in the see-through screen at z 10.
Added coverOf(CoverStack& stack, const Orn::SmartPtr<SDLImage>& pImage, float x, float y)
{
    return Added { { { stack.m_pTop, stack.add(stack.m_pTop, pImage, x, y, 10) } } };
}

Added coverOfPart(CoverStack& stack, const Orn::SmartPtr<Image>& pPart, float x, float y)
{
    Orn::SmartPtr<Sprite> pSprite(new Sprite(pPart, Point(x, y), 10));
    stack.m_pTop->addSprite(pSprite);
    return Added { { { stack.m_pTop, pSprite } } };
}

void removeAll(const Added& added)
{
    for (const auto& entry : added.sprites)
        entry.first->removeSprite(entry.second);
}

// Sprites that hide the screen, in the ways a picture can be placed to
// hide it: the frame starts at them (fewer draws) and looks exactly as
// drawn whole.
TEST_F(XvfbFrameCover, AFrameStartingAtItsCoverLooksExactlyAsDrawnWhole)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    CoverStack stack(app);
    const CoverCase aCases[] = {
        { "a picture of the screen's size without alpha",
            [](CoverStack& s) { return coverOf(s, makeImage(800, 600, false, coverColor), 0, 0); } },
        { "a larger picture with alpha, every pixel opaque, off the corner",
            [](CoverStack& s) { return coverOf(s, makeImage(830, 650, true, coverColor), -17, -29); } },
        { "placed by its hot spot",
            [](CoverStack& s) {
                Orn::SmartPtr<SDLImage> p = makeImage(800, 600, true, coverColor);
                p->setHotSpot(400, 300);
                return coverOf(s, p, 400, 300);
            } },
        { "mirrored both ways (its hot spot with it, to the far corner)",
            [](CoverStack& s) {
                Orn::SmartPtr<SDLImage> p = makeImage(800, 600, true, coverColor);
                p->hflip();
                p->vflip();
                return coverOf(s, p, 800, 600);
            } },
        { "an opaque part of a larger picture",
            [](CoverStack& s) {
                Orn::SmartPtr<SDLImage> p = makeImage(1000, 700, true, coverColor);
                return coverOfPart(s, p->getSubImage(Rect(100, 50, 900, 650), false), 0, 0);
            } },
        { "with a colour key no pixel has",
            [](CoverStack& s) {
                Orn::SmartPtr<SDLImage> p = makeImage(800, 600, false, coverColor);
                p->setColorKey(Color(255, 0, 255, 255));
                return coverOf(s, p, 0, 0);
            } },
        { "at an alpha above 1",
            [](CoverStack& s) {
                Added added = coverOf(s, makeImage(800, 600, true, coverColor), 0, 0);
                added.cover()->setAlpha(1.5f);
                return added;
            } },
        { "a larger picture under a view moved within it",
            [](CoverStack& s) {
                s.m_app.m_pVideo->setViewOrigin(50, 40);
                return coverOf(s, makeImage(900, 700, false, coverColor), 0, 0);
            } },
    };
    for (const CoverCase& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        const Added added = c.fnAdd(stack);
        CoverStack::Shot whole;
        CoverStack::Shot skipping;
        stack.shootBothWays(&whole, &skipping);
        EXPECT_EQ(differences(skipping.pixels, whole.pixels), 0);
        // The lower screen's 31 pictures and the one under the cover.
        EXPECT_LE(skipping.nDraws, whole.nDraws - 32);
        removeAll(added);
        app.m_pVideo->setViewOrigin(0, 0);
    }
}

// Sprites that leave some pixel of what lies below showing, or draw
// differently by what was drawn below them: every sprite is drawn, and
// the screen looks as drawn whole.
TEST_F(XvfbFrameCover, ASpriteThatLeavesAnythingBelowShowingDoesNotStartTheFrame)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    CoverStack stack(app);
    auto opaque = [](CoverStack& s) { return coverOf(s, makeImage(800, 600, true, coverColor), 0, 0); };
    auto withSprite = [opaque](void (*fnSet)(Sprite*)) {
        return [opaque, fnSet](CoverStack& s) {
            Added added = opaque(s);
            fnSet(added.cover());
            return added;
        };
    };
    const CoverCase aCases[] = {
        { "one transparent pixel",
            [](CoverStack& s) {
                return coverOf(s,
                    makeImage(800, 600, true,
                        [](int x, int y) { return x == 400 && y == 300 ? Color(0, 0, 0, 0) : coverColor(x, y); }),
                    0, 0);
            } },
        { "one pixel just short of opaque in the last corner",
            [](CoverStack& s) {
                return coverOf(s,
                    makeImage(800, 600, true,
                        [](int x, int y) { return x == 799 && y == 599 ? Color(9, 9, 9, 254) : coverColor(x, y); }),
                    0, 0);
            } },
        { "one pixel of the colour key",
            [](CoverStack& s) {
                Orn::SmartPtr<SDLImage> p = makeImage(800, 600, false,
                    [](int x, int y) { return x == 0 && y == 0 ? Color(255, 0, 255, 255) : coverColor(x, y); });
                p->setColorKey(Color(255, 0, 255, 255));
                return coverOf(s, p, 0, 0);
            } },
        { "at half alpha", withSprite([](Sprite* p) { p->setAlpha(0.5f); }) },
        { "its picture's own alpha short of full",
            [](CoverStack& s) {
                Orn::SmartPtr<SDLImage> p = makeImage(800, 600, false, coverColor);
                p->setSurfaceAlpha(254);
                return coverOf(s, p, 0, 0);
            } },
        { "one pixel off", [](CoverStack& s) { return coverOf(s, makeImage(800, 600, true, coverColor), 1, 0); } },
        { "half a pixel off",
            [](CoverStack& s) { return coverOf(s, makeImage(800, 600, true, coverColor), 0, 0.5f); } },
        { "scaled down", withSprite([](Sprite* p) { p->setScale(0.99f); }) },
        { "turned", withSprite([](Sprite* p) { p->setRotation(0.5f); }) },
        { "hidden", withSprite([](Sprite* p) { p->setVisible(false); }) },
        { "clipped by its first row", withSprite([](Sprite* p) { p->setClipRect(Rect(0, 1, 800, 600)); }) },
        { "added onto what is below", withSprite([](Sprite* p) { p->setBlendMode(1); }) },
        { "drawn only where the mask is set", withSprite([](Sprite* p) { p->setMasked(true); }) },
        { "writing the mask and no colour", withSprite([](Sprite* p) { p->setDrawFlags(SpriteDrawWriteMask); }) },
        { "under a view moved off its edge",
            [opaque](CoverStack& s) {
                s.m_app.m_pVideo->setViewOrigin(1, 0);
                return opaque(s);
            } },
        { "under a masked sprite that reads the mask written below the cover",
            [opaque](CoverStack& s) {
                Added added = opaque(s);
                Orn::SmartPtr<Sprite> pWriter =
                    s.add(s.m_pMap, solid(300, 200, true, Color(0, 0, 0, 255)), 100, 100, 2);
                pWriter->setDrawFlags(SpriteDrawWriteMask);
                Orn::SmartPtr<Sprite> pReader = s.add(s.m_pTop, makeImage(800, 600, false, busy), 0, 0, 30);
                pReader->setMasked(true);
                added.sprites.push_back({ s.m_pMap, pWriter });
                added.sprites.push_back({ s.m_pTop, pReader });
                return added;
            } },
    };
    for (const CoverCase& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        const Added added = c.fnAdd(stack);
        CoverStack::Shot whole;
        CoverStack::Shot skipping;
        stack.shootBothWays(&whole, &skipping);
        EXPECT_EQ(differences(skipping.pixels, whole.pixels), 0);
        EXPECT_EQ(skipping.nDraws, whole.nDraws);
        removeAll(added);
        app.m_pVideo->setViewOrigin(0, 0);
    }
}

// The screen under a see-through one with an opaque picture of the
// screen's size costs nothing: the frame draws as many times as without
// that screen and without the sprite under the cover, and looks the same.
TEST_F(XvfbFrameCover, TheScreenUnderASeeThroughScreenWithACoverIsNotDrawn)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    CoverStack stack(app);
    coverOf(stack, makeImage(800, 600, false, coverColor), 0, 0);
    const CoverStack::Shot all = stack.shoot();
    stack.m_pMap->removeFlags(GameMode::MF_DRAWN);
    stack.m_pUnder->setVisible(false);
    const CoverStack::Shot alone = stack.shoot();
    EXPECT_EQ(all.nDraws, alone.nDraws);
    EXPECT_EQ(differences(all.pixels, alone.pixels), 0);
}

// Each tile records whether its every pixel is opaque, and an image is
// opaque when the opaque tiles of its surface cover all of its rectangle.
TEST_F(XvfbFrameCover, TilesAndImagesRecordWhetherEveryPixelIsOpaque)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    app.step();
    auto opaqueOf = [&app](const Orn::SmartPtr<Image>& pImage) {
        app.m_pVideo->preloadImage(pImage.get());
        const D3D8TileData* pTiles = imageTiles(static_cast<SDLImage*>(pImage.get()));
        return pTiles && pTiles->m_bOpaque;
    };
    auto image = [](const Orn::SmartPtr<SDLImage>& p) { return Orn::SmartPtr<Image>(p.get()); };
    // 100 x 40: the tiles (0, 0)-(64, 40) and (64, 0)-(100, 40).
    const struct {
        const char* pszWhat;
        Color hole;
        bool bAlpha;
        bool bKey;
        bool abTileOpaque[2];
    } aCases[] = {
        { "no hole", Color(9, 9, 9, 255), true, false, { true, true } },
        { "a pixel at alpha 254", Color(9, 9, 9, 254), true, false, { true, false } },
        { "a transparent pixel", Color(9, 9, 9, 0), true, false, { true, false } },
        { "a pixel of the key", Color(255, 0, 255, 255), false, true, { true, false } },
        { "a pixel of the key's colour at full alpha", Color(255, 0, 255, 255), true, true, { true, false } },
        { "no alpha", Color(0, 0, 0, 255), false, false, { true, true } },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        Orn::SmartPtr<SDLImage> pImage = makeImage(100, 40, c.bAlpha,
            [&c](int x, int y) { return x == 70 && y == 10 ? c.hole : Color(9, 9, 9, 255); });
        if (c.bKey)
            pImage->setColorKey(Color(255, 0, 255, 255));
        EXPECT_EQ(opaqueOf(image(pImage)), c.abTileOpaque[0] && c.abTileOpaque[1]);
        const D3D8TileData* pTiles = surfaceTiles(pImage.get());
        ASSERT_NE(pTiles, nullptr);
        ASSERT_EQ(pTiles->m_nCount, 2);
        EXPECT_EQ(pTiles->m_pOpaque[0] != 0, c.abTileOpaque[0]);
        EXPECT_EQ(pTiles->m_pOpaque[1] != 0, c.abTileOpaque[1]);
        EXPECT_EQ(pTiles->m_bOpaque, c.abTileOpaque[0] && c.abTileOpaque[1]);
        // Parts of the picture: within the first tile, across both, and
        // in the second beside the pixel.
        EXPECT_TRUE(opaqueOf(pImage->getSubImage(Rect(5, 3, 60, 40), false)));
        EXPECT_EQ(opaqueOf(pImage->getSubImage(Rect(10, 0, 75, 40), false)), c.abTileOpaque[1]);
        EXPECT_EQ(opaqueOf(pImage->getSubImage(Rect(80, 0, 100, 40), false)), c.abTileOpaque[1]);
    }
    // A tile with nothing to draw has no texture and no image over it is
    // opaque.
    Orn::SmartPtr<SDLImage> pHalf =
        makeImage(100, 40, true, [](int x, int) { return x < 64 ? Color(1, 2, 3, 255) : Color(1, 2, 3, 0); });
    EXPECT_FALSE(opaqueOf(image(pHalf)));
    EXPECT_TRUE(opaqueOf(pHalf->getSubImage(Rect(0, 0, 64, 40), false)));
    EXPECT_FALSE(opaqueOf(pHalf->getSubImage(Rect(60, 0, 70, 40), false)));
}

} // namespace
