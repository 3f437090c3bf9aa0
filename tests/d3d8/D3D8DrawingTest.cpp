// The Direct3D 8 driver's picture on a real X display: a scene of sprites
// read back from the window and compared with scalar references computed
// here (exact for unfiltered quads, ±1 where blending rounds, ±2 where
// bilinear filtering applies), and the present pass in full screen.
#include "D3D8TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// A picture in floats (0..255), drawn the way the device should draw.
struct Picture {
    int w, h;
    std::vector<float> r, g, b;
    Picture(int nWidth, int nHeight) : w(nWidth), h(nHeight), r(size_t(nWidth) * nHeight), g(r), b(r) {}
    void set(int x, int y, Color c)
    {
        size_t i = size_t(y) * w + x;
        r[i] = c.r, g[i] = c.g, b[i] = c.b;
    }
    Color at(int x, int y) const
    {
        size_t i = size_t(y) * w + x;
        auto q = [](float f) { return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, std::floor(f + 0.5f)))); };
        return Color(q(r[i]), q(g[i]), q(b[i]), 255);
    }
    // The texel under (px, py) .. with blend: straight (a over) or additive.
    void blend(int x, int y, Color src, float a, bool bAdditive)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        size_t i = size_t(y) * w + x;
        float* ch[3] = { &r[i], &g[i], &b[i] };
        float s[3] = { float(src.r), float(src.g), float(src.b) };
        for (int k = 0; k < 3; ++k)
            *ch[k] = bAdditive ? std::min(255.0f, *ch[k] + s[k] * a) : s[k] * a + *ch[k] * (1.0f - a);
    }
};

// An unrotated, unscaled sprite onto the reference: image pixels (i, j) land
// on (x + i, y + j); colour x tint / 255; alpha x vertex alpha byte / 255.
void drawReference(Picture& pic, const std::function<Color(int, int)>& fn, int nWidth, int nHeight, int x, int y,
    Color tint, int nVertexAlpha, bool bAdditive)
{
    for (int j = 0; j < nHeight; ++j) {
        for (int i = 0; i < nWidth; ++i) {
            Color c = fn(i, j);
            Color src(static_cast<uint8_t>(c.r * tint.r / 255.0f + 0.5f),
                static_cast<uint8_t>(c.g * tint.g / 255.0f + 0.5f), static_cast<uint8_t>(c.b * tint.b / 255.0f + 0.5f),
                255);
            pic.blend(x + i, y + j, src, c.a / 255.0f * nVertexAlpha / 255.0f, bAdditive);
        }
    }
}

// Bilinear sampling of fn (w x h texels, clamped to the edges) at texel
// space (s, t), texel centres at +0.5.
Color bilinear(const std::function<Color(int, int)>& fn, int w, int h, float s, float t)
{
    float fx = s - 0.5f, fy = t - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float ax = fx - x0, ay = fy - y0;
    auto texel = [&](int x, int y) { return fn(std::min(w - 1, std::max(0, x)), std::min(h - 1, std::max(0, y))); };
    Color c00 = texel(x0, y0), c10 = texel(x0 + 1, y0), c01 = texel(x0, y0 + 1), c11 = texel(x0 + 1, y0 + 1);
    auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        float top = a + (b - a) * ax, bottom = c + (d - c) * ax;
        return static_cast<uint8_t>(std::floor(top + (bottom - top) * ay + 0.5f));
    };
    return Color(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
        255);
}

struct XvfbD3D8 : ::testing::Test {
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr); }
};

Color sceneBackground(int x, int y)
{
    return Color(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>((x + 2 * y) / 9), 255);
}

TEST_F(XvfbD3D8, ASceneMatchesTheScalarReference)
{
    TempLog log;
    D3D8TestApp app;
    app.start();
    Picture ref(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            ref.set(x, y, sceneBackground(x, y));
    app.add(makeImage(800, 600, false, sceneBackground), 0, 0);
    const Color white(255, 255, 255, 255);

    // An opaque quad.
    auto gradient = [](int i, int j) {
        return Color(static_cast<uint8_t>(i * 4), static_cast<uint8_t>(j * 4), static_cast<uint8_t>(255 - i * 2), 255);
    };
    app.add(makeImage(64, 64, false, gradient), 100, 50);
    drawReference(ref, gradient, 64, 64, 100, 50, white, 255, false);

    // Straight alpha, varying per pixel.
    auto translucent = [](int i, int j) { return Color(200, 100, 50, static_cast<uint8_t>((i + j) * 2 + 10)); };
    app.add(makeImage(48, 48, true, translucent), 200, 50);
    drawReference(ref, translucent, 48, 48, 200, 50, white, 255, false);

    // Additive, at half the sprite's alpha (vertex alpha 127).
    auto green = [](int, int) { return Color(60, 90, 30, 255); };
    Orn::SmartPtr<Sprite> pAdditive = app.add(makeImage(48, 48, false, green), 300, 50);
    pAdditive->setBlendMode(1);
    pAdditive->setAlpha(0.5f);
    drawReference(ref, green, 48, 48, 300, 50, white, 127, true);

    // A tint.
    Orn::SmartPtr<Sprite> pTinted = app.add(makeImage(64, 64, false, gradient), 400, 50);
    pTinted->setColor(Color(255, 128, 64, 255));
    drawReference(ref, gradient, 64, 64, 400, 50, Color(255, 128, 64, 255), 255, false);

    // Sprite alpha x image alpha: 128 / 255 x 0.5 -> vertex alpha 64.
    auto pale = [](int, int) { return Color(250, 250, 250, 255); };
    Orn::SmartPtr<SDLImage> pPale = makeImage(48, 48, false, pale);
    pPale->setSurfaceAlpha(128);
    app.add(Orn::SmartPtr<Image>(pPale.get()), 500, 50)->setAlpha(0.5f);
    drawReference(ref, pale, 48, 48, 500, 50, white, 64, false);

    // A sub-image: the right half of a two-coloured sheet.
    auto sheet = [](int i, int j) {
        return i < 64 ? Color(255, 0, 0, 255) : Color(static_cast<uint8_t>(i), static_cast<uint8_t>(j * 3), 90, 255);
    };
    Orn::SmartPtr<SDLImage> pSheet = makeImage(128, 64, false, sheet);
    app.add(pSheet->getSubImage(64, 0, 64, 64, false), 600, 50);
    drawReference(
        ref, [&](int i, int j) { return sheet(i + 64, j); }, 64, 64, 600, 50, white, 255, false);

    // Alpha beyond 1 draws as 1; below 0, and without the colour flag,
    // nothing shows.
    auto blue = [](int, int) { return Color(20, 40, 230, 255); };
    app.add(makeImage(32, 32, false, blue), 100, 150)->setAlpha(2.0f);
    drawReference(ref, blue, 32, 32, 100, 150, white, 255, false);
    app.add(makeImage(32, 32, false, blue), 200, 150)->setAlpha(-1.0f);
    app.add(makeImage(32, 32, false, blue), 300, 150)->setDrawFlags(0);

    // A colour key: keyed pixels stay transparent black in the texture.
    auto keyed = [](int i, int j) { return (i / 4 + j / 4) % 2 ? Color(255, 0, 255, 255) : Color(10, 200, 10, 255); };
    Orn::SmartPtr<SDLImage> pKeyed = makeImage(32, 32, false, keyed);
    pKeyed->setColorKey(Color(255, 0, 255, 255));
    app.add(Orn::SmartPtr<Image>(pKeyed.get()), 400, 150);
    drawReference(
        ref,
        [&](int i, int j) {
            Color c = keyed(i, j);
            return c.r == 255 ? Color(0, 0, 0, 0) : c;
        },
        32, 32, 400, 150, white, 255, false);

    // The hot spot lands on the position; a pending mirror is drawn (the
    // mirroring takes the hot spot along, to the right edge).
    Orn::SmartPtr<SDLImage> pHot = makeImage(64, 64, false, gradient);
    pHot->setHotSpot(10, 5);
    app.add(Orn::SmartPtr<Image>(pHot.get()), 500, 150);
    drawReference(ref, gradient, 64, 64, 490, 145, white, 255, false);
    Orn::SmartPtr<SDLImage> pMirror = makeImage(64, 64, false, gradient);
    pMirror->hflip();
    app.add(Orn::SmartPtr<Image>(pMirror.get()), 600, 150);
    drawReference(
        ref, [&](int i, int j) { return gradient(63 - i, j); }, 64, 64, 536, 150, white, 255, false);

    // The cursor on top of everything, at the mouse position.
    app.add(makeImage(48, 48, false, blue), 690, 240, 100);
    drawReference(ref, blue, 48, 48, 690, 240, white, 255, false);
    auto cursor = [](int i, int j) {
        return Color(255, static_cast<uint8_t>(i * 16), static_cast<uint8_t>(j * 16), 255);
    };
    app.setCursorImage(Orn::SmartPtr<Image>(makeImage(16, 16, false, cursor).get()));
    app.setCustomCursor(true);
    app.showCursor(true);

    // Turned 90 degrees about its hot spot, and doubled.
    auto turned = [](int i, int j) {
        return Color(static_cast<uint8_t>(i * 4), static_cast<uint8_t>(j * 8), static_cast<uint8_t>((i + j) * 2), 255);
    };
    Orn::SmartPtr<SDLImage> pTurned = makeImage(64, 32, false, turned);
    pTurned->setHotSpot(16, 8);
    app.add(Orn::SmartPtr<Image>(pTurned.get()), 200, 400)->setRotation(90.0f);
    auto small = [](int i, int j) { return Color(static_cast<uint8_t>(i * 8), 100, static_cast<uint8_t>(j * 8), 255); };
    app.add(makeImage(32, 32, false, small), 400, 400)->setScale(2.0f);

    app.step();
    app.setMousePosition(700, 250);
    app.step();
    int nMouseX = 0, nMouseY = 0;
    app.getMousePosition(&nMouseX, &nMouseY);
    ASSERT_EQ(nMouseX, 700);
    ASSERT_EQ(nMouseY, 250);
    drawReference(ref, cursor, 16, 16, 700, 250, white, 255, false);

    WindowShot shot;
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 600);
    // The turned sprite covers x 176..208, y 384..448; the doubled one
    // 400..464 both ways: checked on their own below.
    auto inFiltered = [](int x, int y) {
        return (x >= 170 && x < 215 && y >= 375 && y < 455) || (x >= 395 && x < 470 && y >= 395 && y < 470);
    };
    int nBad = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (inFiltered(x, y))
                continue;
            // Blended pixels may round either way.
            if (!near(shot.at(x, y), ref.at(x, y), 1) && nBad++ < 10)
                ADD_FAILURE() << "at " << x << "," << y << " got " << ::testing::PrintToString(shot.at(x, y))
                              << " want " << ::testing::PrintToString(ref.at(x, y));
        }
    }
    EXPECT_EQ(nBad, 0);
    // Opaque, unfiltered quads are exact.
    for (int y = 50; y < 114; ++y)
        for (int x = 100; x < 164; ++x)
            ASSERT_EQ(shot.at(x, y), ref.at(x, y)) << x << "," << y;

    // Rotation: screen (X, Y) shows the image point R^-1 (X + 0.5 - 200,
    // Y + 0.5 - 400) + hot spot; the background elsewhere.
    int nBadFiltered = 0;
    for (int y = 375; y < 455; ++y) {
        for (int x = 170; x < 215; ++x) {
            float dx = x + 0.5f - 200.0f, dy = y + 0.5f - 400.0f;
            float u = dy + 16.0f, v = -dx + 8.0f;
            Color want = (u > 0 && u < 64 && v > 0 && v < 32) ? bilinear(turned, 64, 32, u, v) : sceneBackground(x, y);
            if (!near(shot.at(x, y), want, 2) && nBadFiltered++ < 10)
                ADD_FAILURE() << "turned at " << x << "," << y << " got " << ::testing::PrintToString(shot.at(x, y))
                              << " want " << ::testing::PrintToString(want);
        }
    }
    for (int y = 395; y < 470; ++y) {
        for (int x = 395; x < 470; ++x) {
            float u = (x + 0.5f - 400.0f) / 2.0f, v = (y + 0.5f - 400.0f) / 2.0f;
            Color want = (u > 0 && u < 32 && v > 0 && v < 32) ? bilinear(small, 32, 32, u, v) : sceneBackground(x, y);
            if (!near(shot.at(x, y), want, 2) && nBadFiltered++ < 10)
                ADD_FAILURE() << "doubled at " << x << "," << y << " got " << ::testing::PrintToString(shot.at(x, y))
                              << " want " << ::testing::PrintToString(want);
        }
    }
    EXPECT_EQ(nBadFiltered, 0);
}

} // namespace
