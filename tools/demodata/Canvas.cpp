// Drawing on the demo data's pictures, the text through SDL_ttf with the
// DejaVu fonts, and the PNG form through the engine's encoder.
#include "Canvas.h"

#include "tessel/graphics/PngWriter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace {

// Fonts are looked up only in this fixed folder; if a face is not installed there, openFont throws
// instead of falling back.
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

const char* faceFile(Face face)
{
    switch (face) {
    case Face::Sans:
        return "DejaVuSans.ttf";
    case Face::SansBold:
        return "DejaVuSans-Bold.ttf";
    case Face::Serif:
        return "DejaVuSerif.ttf";
    case Face::SerifBold:
        return "DejaVuSerif-Bold.ttf";
    }
    // Reached only for a value outside the four enumerators; such values get the regular sans
    // face.
    return "DejaVuSans.ttf";
}

// Fonts stay open for the tool's run and are closed at its end.
struct OpenFonts {
    // Runs when the static instance in openFont is destroyed at program exit; every font is closed
    // before TTF_Quit, because SDL_ttf must still be running when TTF_CloseFont is called.
    ~OpenFonts()
    {
        for (auto& entry : fonts)
            TTF_CloseFont(entry.second);
        if (TTF_WasInit())
            TTF_Quit();
    }
    // Keyed by (face as int, point size), so each face and size combination is opened once and
    // shared by every later call.
    std::map<std::pair<int, int>, TTF_Font*> fonts;
};

TTF_Font* openFont(Face face, int nSize)
{
    // A function-local static, created on the first text or measure call, so SDL_ttf is started
    // lazily and only when a picture needs text.
    static OpenFonts s_open;
    std::map<std::pair<int, int>, TTF_Font*>& s_fonts = s_open.fonts;
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    auto key = std::make_pair(static_cast<int>(face), nSize);
    auto it = s_fonts.find(key);
    if (it != s_fonts.end())
        return it->second;
    std::string sPath = std::string(kFontFolder) + faceFile(face);
    TTF_Font* pFont = TTF_OpenFont(sPath.c_str(), nSize);
    if (!pFont)
        throw std::runtime_error("cannot open " + sPath + " (Debian package fonts-dejavu-core): " + TTF_GetError());
    s_fonts[key] = pFont;
    return pFont;
}

// Rounds to the nearest byte and clamps: 254.6 becomes 255, 300 becomes 255 and -3 becomes 0.
std::uint8_t toByte(double f) { return static_cast<std::uint8_t>(std::max(0.0, std::min(255.0, f + 0.5))); }

// Whether a point lies inside the polygon (even-odd rule).
bool insidePolygon(const Points& points, double x, double y)
{
    bool bInside = false;
    // j trails i by one and starts at the last point, so every edge is tested, including the
    // closing edge from the last point back to the first. The only caller, fillPolygon, always
    // passes at least three points.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto& a = points[i];
        const auto& b = points[j];
        // An edge counts only if it straddles the horizontal line through y, which also keeps
        // horizontal edges out of the division. The crossing is counted if it lies to the right of
        // x.
        if ((a.second > y) != (b.second > y)
            && x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first)
            bInside = !bInside;
    }
    return bInside;
}

} // namespace

Rgba mix(Rgba a, Rgba b, double f)
{
    // Linear interpolation of each channel, alpha included: f = 0 gives a and f = 1 gives b.
    return Rgba { toByte(a.r + (b.r - a.r) * f), toByte(a.g + (b.g - a.g) * f), toByte(a.b + (b.b - a.b) * f),
        toByte(a.a + (b.a - a.a) * f) };
}

// Keeps the colour's own alpha, so only the RGB channels move towards white (or towards black in
// darker).
Rgba lighter(Rgba c, double f) { return mix(c, rgba(255, 255, 255, c.a), f); }

Rgba darker(Rgba c, double f) { return mix(c, rgba(0, 0, 0, c.a), f); }

Canvas::Canvas(int nWidth, int nHeight, Rgba fill)
    : m_nWidth(nWidth),
      m_nHeight(nHeight),
      m_pixels(static_cast<std::size_t>(nWidth) * nHeight, fill)
{
}

void Canvas::blend(int x, int y, Rgba c, double fCoverage)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    // Coverage scales the source alpha; for example, alpha 200 at half coverage gives 0.39.
    double fAlpha = c.a / 255.0 * fCoverage;
    // Skipping zero alpha also keeps fOut above zero, so the division in channel never gets 0.
    if (fAlpha <= 0.0)
        return;
    Rgba& d = m_pixels[static_cast<std::size_t>(y) * m_nWidth + x];
    double fDest = d.a / 255.0;
    double fOut = fAlpha + fDest * (1.0 - fAlpha);
    // Non-premultiplied "over". Example: source red at alpha 0.5 over opaque white gives fOut = 1
    // and channel values 0.5*255 + 0.5*255 for red and 0.5*255 for green and blue.
    auto channel = [&](double s, double t) { return (s * fAlpha + t * fDest * (1.0 - fAlpha)) / fOut; };
    d = Rgba { toByte(channel(c.r, d.r)), toByte(channel(c.g, d.g)), toByte(channel(c.b, d.b)), toByte(fOut * 255.0) };
}

void Canvas::fill(Rgba c) { std::fill(m_pixels.begin(), m_pixels.end(), c); }

void Canvas::verticalGradient(Rgba top, Rgba bottom) { verticalGradient(0, 0, m_nWidth, m_nHeight, top, bottom); }

void Canvas::verticalGradient(int x0, int y0, int x1, int y1, Rgba top, Rgba bottom)
{
    for (int y = std::max(0, y0); y < std::min(m_nHeight, y1); ++y) {
        // Divides by height minus one, so the first row is exactly top and the last row is exactly
        // bottom. For rows 560 to 599, row 599 gets 39/39 = 1. A one-row band uses top.
        Rgba c = mix(top, bottom, y1 - y0 > 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0.0);
        for (int x = std::max(0, x0); x < std::min(m_nWidth, x1); ++x)
            setPixel(x, y, c);
    }
}

void Canvas::glow(double cx, double cy, double fRadius, Rgba c)
{
    for (int y = std::max(0, static_cast<int>(cy - fRadius));
         y < std::min(m_nHeight, static_cast<int>(cy + fRadius) + 1); ++y) {
        for (int x = std::max(0, static_cast<int>(cx - fRadius));
             x < std::min(m_nWidth, static_cast<int>(cx + fRadius) + 1); ++x) {
            // Falloff is quadratic, measured from pixel centres; at half the radius the coverage
            // is 0.25.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / fRadius;
            if (d < 1.0)
                blend(x, y, c, (1.0 - d) * (1.0 - d));
        }
    }
}

// Antialiases any shape given as a point test. Each pixel in the box is sampled on a 4x4 grid, and
// the share of hits becomes the coverage passed to blend. A pixel half inside gets 8/16 = 0.5.
template <class Inside> void Canvas::fillShape(double x0, double y0, double x1, double y1, Rgba c, Inside inside)
{
    const int nX0 = std::max(0, static_cast<int>(std::floor(x0))), nY0 = std::max(0, static_cast<int>(std::floor(y0)));
    // Rounding the far edges up and adding one keeps partly covered edge pixels inside the scan;
    // the shape test decides the rest.
    const int nX1 = std::min(m_nWidth, static_cast<int>(std::ceil(x1)) + 1);
    const int nY1 = std::min(m_nHeight, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = nY0; y < nY1; ++y) {
        for (int x = nX0; x < nX1; ++x) {
            int nHits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    nHits += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) ? 1 : 0;
            if (nHits)
                blend(x, y, c, nHits / 16.0);
        }
    }
}

void Canvas::fillRect(int x0, int y0, int x1, int y1, Rgba c)
{
    for (int y = std::max(0, y0); y < std::min(m_nHeight, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(m_nWidth, x1); ++x)
            blend(x, y, c);
}

void Canvas::fillRoundRect(double x0, double y0, double x1, double y1, double fRadius, Rgba c)
{
    fillShape(x0, y0, x1, y1, c, [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        // dx and dy are the distances into a corner zone; both are zero along the straight edges.
        // The point test therefore only bites in the four corner squares, where it becomes a
        // circle of fRadius.
        double dx = std::max({ x0 + fRadius - x, 0.0, x - (x1 - fRadius) });
        double dy = std::max({ y0 + fRadius - y, 0.0, y - (y1 - fRadius) });
        return dx * dx + dy * dy <= fRadius * fRadius;
    });
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgba c)
{
    fillShape(cx - rx, cy - ry, cx + rx, cy + ry, c, [=](double x, double y) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    });
}

void Canvas::ring(double cx, double cy, double fOuter, double fInner, Rgba c)
{
    // An annulus whose two edges are both inclusive. Equal radii give a ring one sample thin.
    fillShape(cx - fOuter, cy - fOuter, cx + fOuter, cy + fOuter, c, [=](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        return d <= fOuter && d >= fInner;
    });
}

void Canvas::fillPolygon(const Points& points, Rgba c)
{
    if (points.size() < 3)
        return;
    double x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.first);
        x1 = std::max(x1, p.first);
        y0 = std::min(y0, p.second);
        y1 = std::max(y1, p.second);
    }
    // Capturing by reference is enough because fillShape calls the test before this function
    // returns.
    fillShape(x0, y0, x1, y1, c, [&](double x, double y) { return insidePolygon(points, x, y); });
}

void Canvas::line(double x0, double y0, double x1, double y1, double fThickness, Rgba c)
{
    double dx = x1 - x0, dy = y1 - y0;
    double fLength = std::hypot(dx, dy);
    if (fLength <= 0.0)
        return;
    // The normal vector scaled to half the thickness. A horizontal segment with thickness 18 gives
    // nx = 0 and ny = 9, so an 18-pixel-high rectangle. The ends are square, not round.
    double nx = -dy / fLength * fThickness / 2.0, ny = dx / fLength * fThickness / 2.0;
    fillPolygon({ { x0 + nx, y0 + ny }, { x1 + nx, y1 + ny }, { x1 - nx, y1 - ny }, { x0 - nx, y0 - ny } }, c);
}

// Draws nWidth nested one-pixel frames. For each frame, the top row and left column take topLeft,
// and the bottom row and right column take bottomRight. The top row spans the full width, so the
// top-right corner pixel is light.
void Canvas::bevel(int x0, int y0, int x1, int y1, int nWidth, Rgba light, Rgba dark, bool bSunken)
{
    Rgba topLeft = bSunken ? dark : light, bottomRight = bSunken ? light : dark;
    for (int i = 0; i < nWidth; ++i) {
        fillRect(x0 + i, y0 + i, x1 - i, y0 + i + 1, topLeft);
        fillRect(x0 + i, y0 + i + 1, x0 + i + 1, y1 - i, topLeft);
        fillRect(x0 + i + 1, y1 - i - 1, x1 - i, y1 - i, bottomRight);
        fillRect(x1 - i - 1, y0 + i + 1, x1 - i, y1 - i - 1, bottomRight);
    }
}

std::pair<int, int> Canvas::measure(const std::string& sText, Face face, int nSize)
{
    TTF_Font* pFont = openFont(face, nSize);
    int w = 0, h = 0;
    TTF_SizeUTF8(pFont, sText.c_str(), &w, &h);
    // The height returned is the font's line skip, not the rendered height, so callers can step
    // from line to line with it.
    return { w, TTF_FontLineSkip(pFont) };
}

int Canvas::text(const std::string& sText, Face face, int nSize, double x, double y, Align align, Rgba c, Rgba shadow)
{
    if (sText.empty())
        return 0;
    // The shadow is drawn first, one pixel down and to the right, so the main text lies over it.
    if (shadow.a > 0)
        text(sText, face, nSize, x + 1, y + 1, align, shadow);
    TTF_Font* pFont = openFont(face, nSize);
    SDL_Color white = { 255, 255, 255, 0 };
    SDL_Surface* pText = TTF_RenderUTF8_Blended(pFont, sText.c_str(), white);
    if (!pText)
        return 0;
    // x is the left edge, the centre or the right edge depending on align; y is always the top of
    // the rendered surface.
    int nLeft = static_cast<int>(std::lround(align == Align::Left ? x
            : align == Align::Centre                              ? x - pText->w / 2.0
                                                                  : x - pText->w));
    int nTop = static_cast<int>(std::lround(y));
    SDL_LockSurface(pText);
    const SDL_PixelFormat* pFormat = pText->format;
    for (int ty = 0; ty < pText->h; ++ty) {
        const std::uint32_t* pRow =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pText->pixels) + ty * pText->pitch);
        for (int tx = 0; tx < pText->w; ++tx) {
            // Only the glyph alpha is read from the rendered surface; the colour comes from c.
            // This is why the text is rendered in white.
            std::uint32_t nAlpha = (pRow[tx] & pFormat->Amask) >> pFormat->Ashift;
            if (nAlpha)
                blend(nLeft + tx, nTop + ty, c, nAlpha / 255.0);
        }
    }
    SDL_UnlockSurface(pText);
    int nWidth = pText->w;
    SDL_FreeSurface(pText);
    // Returns the rendered width in pixels, or 0 when the text is empty or rendering fails.
    return nWidth;
}

// Greedy word wrap, with each line centred on cx. A single word wider than nWidth still gets a
// line of its own. Runs of spaces collapse, and each '\n' ends a line, even an empty one. Returns
// the block's height as line count times line skip.
int Canvas::wrappedText(const std::string& sText, Face face, int nSize, double cx, double y, int nWidth, Rgba c,
    Rgba shadow)
{
    std::vector<std::string> lines;
    std::string sLine, sWord;
    auto flushWord = [&]() {
        if (sWord.empty())
            return;
        std::string sTry = sLine.empty() ? sWord : sLine + " " + sWord;
        if (!sLine.empty() && measure(sTry, face, nSize).first > nWidth) {
            lines.push_back(sLine);
            sLine = sWord;
        } else {
            sLine = sTry;
        }
        sWord.clear();
    };
    for (char ch : sText) {
        if (ch == ' ') {
            flushWord();
        } else if (ch == '\n') {
            flushWord();
            lines.push_back(sLine);
            sLine.clear();
        } else {
            sWord += ch;
        }
    }
    flushWord();
    if (!sLine.empty())
        lines.push_back(sLine);
    // "Ag" has an ascender and a descender; since measure returns the line skip, any text would
    // give the same spacing here.
    const int nLine = measure("Ag", face, nSize).second;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text(lines[i], face, nSize, cx, y + static_cast<double>(i) * nLine, Align::Centre, c, shadow);
    return static_cast<int>(lines.size()) * nLine;
}

void Canvas::nameTag(const std::string& sName)
{
    // Canvases under 60 pixels high or 160 wide get a 7-point tag instead of a 10-point one.
    const int nSize = m_nHeight < 60 || m_nWidth < 160 ? 7 : 10;
    auto size = measure(sName, Face::Sans, nSize);
    const int nPad = 2;
    int x1 = m_nWidth - 2, y1 = m_nHeight - 2;
    int x0 = std::max(0, x1 - size.first - 2 * nPad), y0 = std::max(0, y1 - size.second - nPad);
    // The translucent box hugs the bottom-right corner two pixels in; it is clamped at 0 when the
    // name is wider than the canvas.
    fillRoundRect(x0, y0, x1, y1, 2.0, rgba(0, 0, 0, 120));
    text(sName, Face::Sans, nSize, x1 - nPad, y0, Align::Right, rgba(255, 255, 235, 230));
}

// Blends the pixels rather than copying them, so transparent pixels of other leave this canvas
// unchanged; parts outside this canvas are clipped by blend.
void Canvas::paste(const Canvas& other, int x, int y)
{
    for (int oy = 0; oy < other.m_nHeight; ++oy)
        for (int ox = 0; ox < other.m_nWidth; ++ox)
            blend(x + ox, y + oy, other.pixel(ox, oy));
}

Canvas Canvas::crop(int x, int y, int nWidth, int nHeight) const
{
    Canvas part(nWidth, nHeight);
    for (int py = 0; py < nHeight; ++py)
        for (int px = 0; px < nWidth; ++px) {
            const int sx = x + px, sy = y + py;
            // Source pixels outside this canvas are skipped and keep the new canvas's initial
            // fill, so a crop may reach past the edges.
            if (sx >= 0 && sy >= 0 && sx < m_nWidth && sy < m_nHeight)
                part.setPixel(px, py, pixel(sx, sy));
        }
    return part;
}

// Resamples with nSamples x nSamples samples per target pixel. A target point maps to from +
// (point - to) / fFactor, and positions past the edge clamp to the nearest border pixel.
Canvas Canvas::shrunk(double fFactor, std::pair<double, double> from, std::pair<double, double> to, int nWidth,
    int nHeight, int nSamples, Rounding colours) const
{
    const double fRound = colours == Rounding::Nearest ? 0.5 : 0.0;
    Canvas c(nWidth, nHeight);
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < nSamples; ++sy)
                for (int sx = 0; sx < nSamples; ++sx) {
                    // With fFactor 0.5 and from = to = (0,0), two samples per axis at x + 0.25 and
                    // x + 0.75 land on source 2x and 2x + 1, a 2x2 average.
                    const int fx =
                        static_cast<int>(std::floor(from.first + (x + (sx + 0.5) / nSamples - to.first) / fFactor));
                    const int fy =
                        static_cast<int>(std::floor(from.second + (y + (sy + 0.5) / nSamples - to.second) / fFactor));
                    const Rgba p = pixel(std::clamp(fx, 0, m_nWidth - 1), std::clamp(fy, 0, m_nHeight - 1));
                    // Colours are weighted by their alpha, so fully transparent samples add
                    // nothing and do not pull the edges towards their stored RGB.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            // When every sample is transparent the target pixel keeps its initial fill.
            // Rounding::Nearest rounds the colours, and any other value truncates them; alpha is
            // always rounded.
            if (a > 0)
                c.setPixel(x, y,
                    rgba(static_cast<int>(r / a + fRound), static_cast<int>(g / a + fRound),
                        static_cast<int>(b / a + fRound), static_cast<int>(a / (nSamples * nSamples) + 0.5)));
        }
    return c;
}

std::string Canvas::png(bool bOpaque) const
{
    // Opaque pictures drop the alpha channel and are written as RGB rows; all others are written
    // as RGBA.
    const int nChannels = bOpaque ? 3 : 4;
    std::vector<unsigned char> samples;
    samples.reserve(m_pixels.size() * static_cast<std::size_t>(nChannels));
    for (const Rgba& c : m_pixels) {
        samples.push_back(c.r);
        samples.push_back(c.g);
        samples.push_back(c.b);
        if (!bOpaque)
            samples.push_back(c.a);
    }
    int nSize = 0;
    // A fast level: the pictures are written on every fresh build.
    unsigned char* pPng = encodePng(samples.data(), m_nWidth, m_nHeight, nChannels, &nSize, 3);
    std::string sFile(reinterpret_cast<const char*>(pPng), static_cast<std::size_t>(nSize));
    // The encoder's buffer is released with std::free after it has been copied into the string.
    std::free(pPng);
    return sFile;
}
