// The demo data's drawing surface: making a picture smaller, its colours
// weighed by their alpha.
#include "tools/demodata/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string describe(Rgba c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", "
        + std::to_string(c.a) + ")";
}

// A picture of rows of pixels.
Canvas pictureOf(std::initializer_list<std::initializer_list<Rgba>> rows)
{
    Canvas c(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (Rgba p : row)
            c.setPixel(x++, y, p);
        ++y;
    }
    return c;
}

} // namespace

// A 2 x 2 block halved into one pixel: its alpha is the block's mean, its
// colour the block's colours weighted by their alpha.
TEST(CanvasShrinking, WeighsColoursByAlpha)
{
    const Rgba kClearWhite = rgba(255, 255, 255, 0);
    const struct {
        const char* pszWhat;
        Rgba block[4];
        Canvas::Rounding rounding;
        Rgba expected;
    } kCases[] = {
        { "a transparent pixel gives no colour", { rgba(255, 0, 0), kClearWhite, rgba(255, 0, 0), rgba(255, 0, 0) },
            Canvas::Rounding::Nearest, rgba(255, 0, 0, 191) },
        { "mixed alpha averages by weight", { rgba(200, 0, 0, 255), rgba(0, 0, 100, 85), kClearWhite, kClearWhite },
            Canvas::Rounding::Nearest, rgba(150, 0, 25, 85) },
        { "nothing but transparent pixels stays transparent black",
            { kClearWhite, kClearWhite, kClearWhite, kClearWhite }, Canvas::Rounding::Nearest, rgba(0, 0, 0, 0) },
        { "a colour between two rounds to the nearest",
            { rgba(100, 0, 0), rgba(101, 0, 0), rgba(100, 0, 0), rgba(101, 0, 0) }, Canvas::Rounding::Nearest,
            rgba(101, 0, 0) },
        { "or down", { rgba(100, 0, 0), rgba(101, 0, 0), rgba(100, 0, 0), rgba(101, 0, 0) }, Canvas::Rounding::Down,
            rgba(100, 0, 0) },
    };
    for (const auto& test : kCases) {
        const Canvas block = pictureOf({ { test.block[0], test.block[1] }, { test.block[2], test.block[3] } });
        const Canvas small = block.shrunk(0.5, { 0, 0 }, { 0, 0 }, 1, 1, 2, test.rounding);
        EXPECT_EQ(describe(small.pixel(0, 0)), describe(test.expected)) << test.pszWhat;
    }
}

// A sample past the picture's edge takes the edge pixel, so an odd column
// halved keeps its colour and alpha; and the point given of the picture
// lands on the point given of the smaller one.
TEST(CanvasShrinking, TakesTheEdgePastItAndPlacesThePictureByItsPoints)
{
    const Rgba r = rgba(255, 0, 0), b = rgba(0, 0, 255);
    const Canvas odd = pictureOf({ { r, r, b }, { r, r, b } });
    const Canvas half = odd.shrunk(0.5, { 0, 0 }, { 0, 0 }, 2, 1, 2, Canvas::Rounding::Down);
    EXPECT_EQ(describe(half.pixel(0, 0)), describe(r));
    EXPECT_EQ(describe(half.pixel(1, 0)), describe(b));

    // Red meets blue at x 2; halved about that point onto a picture as
    // wide, they still meet there, and the pixels past the picture's sides
    // take its edge colours.
    const Canvas even = pictureOf({ { r, r, b, b }, { r, r, b, b } });
    const Canvas about = even.shrunk(0.5, { 2, 1 }, { 2, 1 }, 4, 1, 2, Canvas::Rounding::Down);
    const Rgba expected[] = { r, r, b, b };
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(describe(about.pixel(x, 0)), describe(expected[x])) << "x " << x;
}
