// The shared pictures: buttons, scenery, cards and silhouettes.
#include "Art.h"

#include "DataSet.h"

#include <algorithm>
#include <cmath>

const ButtonSuffixes kSuffixesHigh = { { "_normal", "_pressed", "_high", "_disabled" } };
const ButtonSuffixes kSuffixesDnOv = { { "", "_dn", "_ov", "_disabled" } };

Canvas buttonFace(int nWidth, int nHeight, const std::string& sCaption, Rgba base, ButtonState state)
{
    Canvas c(nWidth, nHeight);
    Rgba plate = base;
    Rgba rim = rgba(40, 28, 16);
    Rgba captionColour = rgba(255, 250, 235);
    switch (state) {
    case ButtonState::Normal:
        break;
    case ButtonState::Pressed:
        plate = darker(base, 0.25);
        break;
    case ButtonState::Highlight:
        plate = lighter(base, 0.22);
        rim = rgba(235, 190, 70);
        break;
    case ButtonState::Disabled:
        plate = mix(base, rgba(128, 128, 128), 0.75);
        captionColour = rgba(200, 200, 200);
        break;
    }
    // A corner radius of 22% of the shorter side: a 160 x 48 button gets 10.56, and the inner
    // plate, inset 3 pixels, uses 2 less so its curve follows the rim's.
    const double fRadius = std::min(nWidth, nHeight) * 0.22;
    c.fillRoundRect(0, 0, nWidth, nHeight, fRadius, rim);
    c.fillRoundRect(3, 3, nWidth - 3, nHeight - 3, fRadius - 2, plate);
    // The plate's light from above.
    Canvas shine(nWidth, nHeight);
    // The shine covers only the upper half of the plate and is fainter on a pressed face, alpha 20
    // against 55.
    shine.fillRoundRect(3, 3, nWidth - 3, nHeight / 2.0, fRadius - 2,
        rgba(255, 255, 255, state == ButtonState::Pressed ? 20 : 55));
    c.paste(shine, 0, 0);
    c.bevel(3, 3, nWidth - 3, nHeight - 3, 2, lighter(plate, 0.45), darker(plate, 0.45), state == ButtonState::Pressed);
    // The caption is two fifths of the height, kept between 9 and 22. A height of 48 gives 19, 80
    // gives 22, and 20 gives 9.
    const int nSize = std::max(9, std::min(nHeight * 2 / 5, 22));
    // A pressed caption moves one pixel right and down, so it looks pushed in along with the
    // sunken bevel.
    const int nShift = state == ButtonState::Pressed ? 1 : 0;
    auto size = Canvas::measure(sCaption, Face::SansBold, nSize);
    c.text(sCaption, Face::SansBold, nSize, nWidth / 2.0 + nShift, (nHeight - size.second) / 2.0 + nShift - 1,
        Align::Centre, captionColour, state == ButtonState::Disabled ? rgba(0, 0, 0, 0) : rgba(0, 0, 0, 160));
    return c;
}

void addButton(DataSet& data, const std::string& sPlace, const std::string& sBase, const std::string& sCaption,
    int nWidth, int nHeight, Rgba base, const ButtonSuffixes& suffixes, bool bNameTag)
{
    // The index is cast straight to ButtonState, so apsz must list suffixes in the enum's order. A
    // null pointer skips that state, while an empty string, as in kSuffixesDnOv's first slot,
    // gives the bare base name.
    for (int i = 0; i < 4; ++i) {
        if (!suffixes.apsz[i])
            continue;
        const std::string sName = sBase + suffixes.apsz[i];
        Canvas face = buttonFace(nWidth, nHeight, sCaption, base, static_cast<ButtonState>(i));
        if (bNameTag)
            face.nameTag(sName);
        data.addPicture(sPlace, sName, face);
    }
}

Canvas streetScene(int nWidth, int nHeight, Rgba skyTop, Rgba skyBottom)
{
    Canvas c(nWidth, nHeight);
    c.verticalGradient(skyTop, skyBottom);
    // A few stars, placed by a fixed rule so the picture never changes.
    unsigned int nSeed = 12345u;
    auto next = [&nSeed]() {
        nSeed = nSeed * 1103515245u + 12345u;
        return static_cast<int>((nSeed >> 8) & 0xFFFF);
    };
    for (int i = 0; i < 60; ++i) {
        // Stars stay in the upper half of the sky. max(1, ...) keeps the modulus from being zero
        // when the height is under 2.
        int x = next() % nWidth, y = next() % std::max(1, nHeight / 2);
        // Alpha steps through 120 to 239 so the stars differ in brightness.
        c.fillEllipse(x, y, 1.1, 1.1, rgba(255, 255, 230, 120 + (i * 37) % 120));
    }
    c.glow(nWidth * 0.8, nHeight * 0.16, nHeight * 0.16, rgba(255, 250, 210, 90));
    c.fillEllipse(nWidth * 0.8, nHeight * 0.16, nHeight * 0.055, nHeight * 0.055, rgba(250, 245, 215));
    // Two rows of houses: far ones pale, near ones dark with lit windows.
    const Rgba far = mix(skyBottom, rgba(20, 20, 35), 0.55), nearRoofs = rgba(22, 18, 28);
    int x = 0;
    // Far houses are 60 to 109 pixels wide and 22% to 38% of the height tall, standing on a line
    // at 70% of the height. The first is 60 wide and 0.22 x height tall. Each gets a roof 22
    // pixels high, and the row continues until it passes the right edge.
    for (int i = 0; x < nWidth; ++i) {
        int w = 60 + (i * 37) % 50, h = static_cast<int>(nHeight * (0.22 + ((i * 53) % 17) / 100.0));
        int top = nHeight * 7 / 10 - h;
        c.fillRect(x, top, x + w, nHeight, far);
        c.fillPolygon({ { x - 4.0, top + 0.0 }, { x + w / 2.0, top - 22.0 }, { x + w + 4.0, top + 0.0 } }, far);
        x += w + 4;
    }
    // The near row starts 20 pixels left of the picture so its first house is cut by the edge, and
    // stands on a line at 85% of the height.
    x = -20;
    for (int i = 0; x < nWidth; ++i) {
        int w = 90 + (i * 41) % 60, h = static_cast<int>(nHeight * (0.18 + ((i * 29) % 13) / 100.0));
        int top = nHeight * 17 / 20 - h;
        c.fillRect(x, top, x + w, nHeight, nearRoofs);
        c.fillPolygon({ { x - 6.0, top + 0.0 }, { x + w / 2.0, top - 30.0 }, { x + w + 6.0, top + 0.0 } }, nearRoofs);
        for (int wy = top + 14; wy < nHeight - 30; wy += 34) {
            for (int wx = x + 14; wx < x + w - 20; wx += 30) {
                // A fixed arithmetic rule lights about two windows in three. At wx 14 and wy 14,
                // (182 + 98) / 10 = 28, and 28 % 3 = 1, so that window is lit.
                bool bLit = ((wx * 13 + wy * 7) / 10) % 3 != 0;
                c.fillRect(wx, wy, wx + 12, wy + 18, bLit ? rgba(250, 200, 90) : rgba(45, 40, 55));
            }
        }
        x += w + 10;
    }
    // Cobbles under the lamps.
    c.verticalGradient(0, nHeight * 9 / 10, nWidth, nHeight, rgba(48, 42, 40), rgba(28, 24, 24));
    return c;
}

Canvas paperCard(int nWidth, int nHeight, const std::string& sTitle)
{
    // A dark frame with a raised bevel, then a parchment sheet inset by 12 pixels on each side,
    // then a sunken bevel around the sheet.
    Canvas c(nWidth, nHeight);
    c.fillRoundRect(0, 0, nWidth, nHeight, 18, rgba(70, 42, 22));
    c.bevel(2, 2, nWidth - 2, nHeight - 2, 3, rgba(150, 100, 60), rgba(40, 22, 10), false);
    Canvas paper(nWidth - 24, nHeight - 24);
    paper.verticalGradient(rgba(246, 234, 205), rgba(226, 206, 165));
    c.paste(paper, 12, 12);
    c.bevel(12, 12, nWidth - 12, nHeight - 12, 2, rgba(120, 80, 45), rgba(255, 245, 220), true);
    // An empty title leaves the whole sheet free. Otherwise the title sits at y 30 with a rule at
    // y 68 spanning the middle 60% of the width.
    if (!sTitle.empty()) {
        c.text(sTitle, Face::SerifBold, 26, nWidth / 2.0, 30, Align::Centre, rgba(70, 40, 20));
        c.line(nWidth * 0.2, 68, nWidth * 0.8, 68, 2, rgba(140, 100, 60));
    }
    return c;
}

namespace {

// The edge of a silhouette: the shape again, slightly larger, lighter.
Rgba edgeOf(Rgba c) { return lighter(c, 0.35); }

} // namespace

void drawKey(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    // A bow ring at the left, a shaft to the right with two bits below.
    const double bowX = cx - s * 0.28, r = s * 0.2;
    // Each silhouette is drawn twice: first 1.5 pixels larger in the lighter edge colour, then at
    // its true size in the base colour. This leaves a 1.5-pixel light rim around the shape.
    for (int pass = 0; pass < 2; ++pass) {
        Rgba k = pass == 0 ? edgeOf(colour) : colour;
        double grow = pass == 0 ? 1.5 : 0.0;
        c.ring(bowX, cy, r + grow, r * 0.45 - grow, k);
        c.fillRect(static_cast<int>(bowX + r * 0.8), static_cast<int>(cy - s * 0.05 - grow),
            static_cast<int>(cx + s * 0.45 + grow), static_cast<int>(cy + s * 0.05 + grow), k);
        // The two bits hang below the shaft's right end, the inner one 0.2 size deep and the outer
        // one 0.15.
        c.fillRect(static_cast<int>(cx + s * 0.25 - grow), static_cast<int>(cy), static_cast<int>(cx + s * 0.32 + grow),
            static_cast<int>(cy + s * 0.2 + grow), k);
        c.fillRect(static_cast<int>(cx + s * 0.37 - grow), static_cast<int>(cy), static_cast<int>(cx + s * 0.45 + grow),
            static_cast<int>(cy + s * 0.15 + grow), k);
    }
}

void drawCup(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    for (int pass = 0; pass < 2; ++pass) {
        Rgba k = pass == 0 ? edgeOf(colour) : colour;
        double g = pass == 0 ? 1.5 : 0.0;
        // Bowl narrowing downward, a handle at the right, a saucer below.
        c.fillPolygon({ { cx - s * 0.32 - g, cy - s * 0.25 - g }, { cx + s * 0.22 + g, cy - s * 0.25 - g },
                          { cx + s * 0.14 + g, cy + s * 0.2 + g }, { cx - s * 0.24 - g, cy + s * 0.2 + g } },
            k);
        c.ring(cx + s * 0.25, cy - s * 0.04, s * 0.13 + g, s * 0.07 - g, k);
        c.fillEllipse(cx - s * 0.05, cy + s * 0.25, s * 0.42 + g, s * 0.06 + g, k);
    }
    // Drawn after both passes, a lighter ellipse across the top of the bowl shows its opening.
    c.fillEllipse(cx - s * 0.05, cy - s * 0.25, s * 0.27, s * 0.04, lighter(colour, 0.2));
}

void drawHat(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    for (int pass = 0; pass < 2; ++pass) {
        Rgba k = pass == 0 ? edgeOf(colour) : colour;
        double g = pass == 0 ? 1.5 : 0.0;
        // A top hat: crown, band, wide brim.
        c.fillRoundRect(cx - s * 0.24 - g, cy - s * 0.42 - g, cx + s * 0.24 + g, cy + s * 0.2 + g, s * 0.04, k);
        c.fillEllipse(cx, cy + s * 0.22, s * 0.48 + g, s * 0.1 + g, k);
    }
    // The band is drawn after both passes, in a colour half as bright, so it sits on top of the
    // crown.
    c.fillRect(static_cast<int>(cx - s * 0.24), static_cast<int>(cy + s * 0.05), static_cast<int>(cx + s * 0.24),
        static_cast<int>(cy + s * 0.13), darker(colour, 0.5));
}

void drawMagnifier(Canvas& c, double cx, double cy, double s, Rgba colour)
{
    for (int pass = 0; pass < 2; ++pass) {
        Rgba k = pass == 0 ? edgeOf(colour) : colour;
        double g = pass == 0 ? 1.5 : 0.0;
        c.ring(cx - s * 0.1, cy - s * 0.1, s * 0.3 + g, s * 0.22 - g, k);
        c.line(cx + s * 0.12, cy + s * 0.12, cx + s * 0.42, cy + s * 0.42, s * 0.1 + 2 * g, k);
    }
    // A faint translucent blue fill over the ring's middle reads as the glass.
    c.fillEllipse(cx - s * 0.1, cy - s * 0.1, s * 0.22, s * 0.22, rgba(200, 230, 255, 70));
}

void tinyTag(Canvas& c, const std::string& sText, double cx, double y)
{
    auto size = Canvas::measure(sText, Face::Sans, 7);
    // The dark backing is 2 pixels wider than the measured text on each side and exactly the
    // text's height.
    c.fillRoundRect(cx - size.first / 2.0 - 2, y, cx + size.first / 2.0 + 2, y + size.second, 2.0, rgba(0, 0, 0, 120));
    c.text(sText, Face::Sans, 7, cx, y, Align::Centre, rgba(255, 255, 240, 230));
}

void drawStar(Canvas& c, double cx, double cy, double fOuter, double fInner, Rgba colour)
{
    Points star;
    // Ten points alternate between outer and inner radius, 36 degrees apart, starting at -90
    // degrees, where sin is -1. With y growing downward, the first point is fOuter straight above
    // the centre.
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, d = i % 2 == 0 ? fOuter : fInner;
        star.push_back({ cx + std::cos(a) * d, cy + std::sin(a) * d });
    }
    c.fillPolygon(star, colour);
}

void drawKlotskiBoard(Canvas& c, int x0, int y0, Rgba frame)
{
    // Cells are 64 pixels, so the board is 384 pixels square. The frame ring is one cell wide,
    // leaving a 4 x 4 playing area from cell 1 to cell 4.
    const int n = 64;
    c.fillRect(x0, y0, x0 + 6 * n, y0 + 6 * n, frame);
    c.fillRect(x0 + n, y0 + n, x0 + 5 * n, y0 + 5 * n, rgba(200, 175, 130));
    // Tints the cells at column 4 and rows 3 and 4, counting from 0 with the frame: the rightmost
    // column of the playing area, next to the frame.
    c.fillRect(x0 + 4 * n, y0 + 3 * n, x0 + 5 * n, y0 + 5 * n, rgba(150, 200, 130));
    // Lines run only across the inner area at cells 1 to 4. Its outer edge is the border with the
    // frame, so no line is drawn there.
    for (int i = 1; i < 5; ++i) {
        c.line(x0 + i * n, y0 + n, x0 + i * n, y0 + 5 * n, 1.0, rgba(160, 135, 95));
        c.line(x0 + n, y0 + i * n, x0 + 5 * n, y0 + i * n, 1.0, rgba(160, 135, 95));
    }
    c.text("way out", Face::SansBold, 13, x0 + 4.5 * n, y0 + 5 * n + 8, Align::Centre, rgba(250, 240, 215));
}
