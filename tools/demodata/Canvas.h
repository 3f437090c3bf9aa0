// The demo data's drawing surface: an RGBA picture with the shared drawing
// helpers every topic uses (gradients, shapes with soft edges, bevelled
// frames, DejaVu text, the picture's name in a corner) and its PNG form.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

inline Rgba rgba(int r, int g, int b, int a = 255)
{
    return Rgba { static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
        static_cast<std::uint8_t>(a) };
}
// The colour mixed toward another: f 0 keeps it, 1 gives the other.
Rgba mix(Rgba a, Rgba b, double f);
Rgba lighter(Rgba c, double f);
Rgba darker(Rgba c, double f);

// The fonts the pictures are captioned in (files of fonts-dejavu-core).
enum class Face { Sans, SansBold, Serif, SerifBold };

// Text alignment around the given point.
enum class Align { Left, Centre, Right };

using Points = std::vector<std::pair<double, double>>;

// Pi for the drawings' angles, a few digits short of M_PI: the pictures
// drawn with it were laid out with this value, and the full one would move
// some of their anti-aliased edge pixels.
const double kPi = 3.14159265358979;

// Coordinates are pixels, (0, 0) the top-left; shapes are drawn over what
// is there (source over), their edges smoothed by 4 x 4 sub-samples.
class Canvas {
public:
    // Filled with the colour (transparent black by default).
    Canvas(int nWidth, int nHeight, Rgba fill = rgba(0, 0, 0, 0));

    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }
    Rgba pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_nWidth + x]; }
    void setPixel(int x, int y, Rgba c) { m_pixels[static_cast<std::size_t>(y) * m_nWidth + x] = c; }
    // Source over, the colour's alpha scaled by the coverage 0..1.
    void blend(int x, int y, Rgba c, double fCoverage = 1.0);

    void fill(Rgba c);
    // Top to bottom over the rectangle [x0, x1) x [y0, y1) (the whole
    // picture by default), replacing what is there.
    void verticalGradient(Rgba top, Rgba bottom);
    void verticalGradient(int x0, int y0, int x1, int y1, Rgba top, Rgba bottom);
    // The colour at the centre fading to nothing at the radius.
    void glow(double cx, double cy, double fRadius, Rgba c);

    void fillRect(int x0, int y0, int x1, int y1, Rgba c);
    void fillRoundRect(double x0, double y0, double x1, double y1, double fRadius, Rgba c);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    // Any simple or self-touching polygon (even-odd rule).
    void fillPolygon(const Points& points, Rgba c);
    void line(double x0, double y0, double x1, double y1, double fThickness, Rgba c);
    // A ring between two ellipses around the same centre.
    void ring(double cx, double cy, double fOuter, double fInner, Rgba c);
    // A raised (or, with bSunken, a pressed) frame nWidth pixels wide just
    // inside the rectangle: light top and left, dark bottom and right.
    void bevel(int x0, int y0, int x1, int y1, int nWidth, Rgba light, Rgba dark, bool bSunken);

    // UTF-8 text at the pixel size; y is the top of the line. Returns the
    // text's width. With a shadow colour of alpha > 0 a 1-pixel drop
    // shadow is drawn first.
    int text(const std::string& sText, Face face, int nSize, double x, double y, Align align, Rgba c,
        Rgba shadow = rgba(0, 0, 0, 0));
    // The text's width and line height at that size.
    static std::pair<int, int> measure(const std::string& sText, Face face, int nSize);
    // Lines broken at blanks to fit the width, centred on cx, the first
    // line's top at y; returns the height used.
    int wrappedText(const std::string& sText, Face face, int nSize, double cx, double y, int nWidth, Rgba c,
        Rgba shadow = rgba(0, 0, 0, 0));
    // The picture's name in small DejaVu text in the bottom-right corner
    // on a dark backing, so screenshots show which picture is where.
    void nameTag(const std::string& sName);

    void paste(const Canvas& other, int x, int y);
    // The rectangle [x, x + w) x [y, y + h) as a picture of its own (parts
    // outside this picture transparent).
    Canvas crop(int x, int y, int nWidth, int nHeight) const;
    // How shrunk rounds the colour channels of its pixels (alpha always
    // goes to the nearest): the jigsaws' strip pieces were made rounding
    // down, and rounding them otherwise would change their pictures.
    enum class Rounding { Nearest, Down };
    // This picture made smaller onto a new one of nWidth x nHeight: lengths
    // shrink by fFactor (0 < fFactor <= 1) and the point `from` of this
    // picture lands on `to` of the new one. Each new pixel is the mean of
    // nSamples x nSamples samples spread evenly over it, each the pixel of
    // this picture under it (the nearest edge pixel past an edge): its alpha
    // the mean alpha, its colour the samples' colours weighted by their
    // alpha, so a transparent sample gives no colour and a pixel none of
    // whose samples has alpha stays transparent black.
    Canvas shrunk(double fFactor, std::pair<double, double> from, std::pair<double, double> to, int nWidth, int nHeight,
        int nSamples, Rounding colours) const;
    // RGBA PNG (RGB when bOpaque).
    std::string png(bool bOpaque = false) const;

private:
    // Coverage (0..1) per pixel of a shape given by an inside test, over
    // the shape's bounding box.
    template <class Inside> void fillShape(double x0, double y0, double x1, double y1, Rgba c, Inside inside);

    int m_nWidth;
    int m_nHeight;
    std::vector<Rgba> m_pixels;
};
