// The pixels of an X window as the X server holds them, read through a
// connection of the test's own. Kept apart from the engine's headers: X11
// names a type "Font" as the engine does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class WindowReadBack {
public:
    // The window's top-left w x h pixels; empty when they cannot be read.
    WindowReadBack(unsigned long nWindow, int nWidth, int nHeight);
    // The window's size as the X server holds it; false, with nWidth and
    // nHeight left alone, when the window cannot be asked.
    static bool windowSize(unsigned long nWindow, int& nWidth, int& nHeight);

    bool ok() const { return !m_pixels.empty(); }
    // 0xRRGGBB.
    unsigned long at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_nWidth + x]; }
    // Pixels of the rectangle [x0, x1) x [y0, y1) with all three channels
    // above 200.
    int countLight(int x0, int y0, int x1, int y1) const;
    // The pixels as an RGB PNG file at sPath (its folder made when
    // missing): a screenshot for a look by eye, never compared byte for
    // byte.
    void savePng(const std::string& sPath) const;

private:
    int m_nWidth;
    std::vector<unsigned long> m_pixels;
};
