// Reading an X window's pixels back with XGetImage.
#include "WindowReadBack.h"

#include "tessel/graphics/PngWriter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A window that went away (the program ended) is a read that failed, not
// the end of the test process, which Xlib's default handler would make it.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

} // namespace

WindowReadBack::WindowReadBack(unsigned long nWindow, int nWidth, int nHeight) : m_nWidth(nWidth)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return;
    XErrorHandler fnPrevious = XSetErrorHandler(ignoreXError);
    XSync(pDisplay, False);
    XImage* pImage = XGetImage(pDisplay, nWindow, 0, 0, nWidth, nHeight, AllPlanes, ZPixmap);
    XSync(pDisplay, False);
    XSetErrorHandler(fnPrevious);
    if (pImage) {
        m_pixels.resize(static_cast<std::size_t>(nWidth) * nHeight);
        unsigned long* pOut = m_pixels.data();
        // The harness reads the screen every few milliseconds while it
        // waits: the usual 32-bit image is read straight from its rows
        // rather than a library call per pixel.
        const bool bDirect = pImage->bits_per_pixel == 32 && pImage->byte_order == LSBFirst;
        for (int y = 0; y < nHeight; ++y) {
            const unsigned char* pRow = reinterpret_cast<const unsigned char*>(pImage->data)
                + static_cast<std::size_t>(y) * pImage->bytes_per_line;
            for (int x = 0; x < nWidth; ++x, ++pOut) {
                if (bDirect) {
                    const unsigned char* pPixel = pRow + 4 * x;
                    *pOut = pPixel[0] | (pPixel[1] << 8) | (static_cast<unsigned long>(pPixel[2]) << 16);
                } else {
                    *pOut = XGetPixel(pImage, x, y) & 0xFFFFFFul;
                }
            }
        }
        XDestroyImage(pImage);
    }
    XCloseDisplay(pDisplay);
}

bool WindowReadBack::windowSize(unsigned long nWindow, int& nWidth, int& nHeight)
{
    if (!nWindow)
        return false;
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return false;
    XErrorHandler fnPrevious = XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes;
    const bool bKnown = XGetWindowAttributes(pDisplay, nWindow, &attributes) != 0;
    XSync(pDisplay, False);
    XSetErrorHandler(fnPrevious);
    XCloseDisplay(pDisplay);
    if (bKnown) {
        nWidth = attributes.width;
        nHeight = attributes.height;
    }
    return bKnown;
}

int WindowReadBack::countLight(int x0, int y0, int x1, int y1) const
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned long p = at(x, y);
            n += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200 ? 1 : 0;
        }
    }
    return n;
}

void WindowReadBack::savePng(const std::string& sPath) const
{
    std::vector<unsigned char> samples;
    samples.reserve(m_pixels.size() * 3);
    for (unsigned long p : m_pixels) {
        samples.push_back(static_cast<unsigned char>(p >> 16));
        samples.push_back(static_cast<unsigned char>(p >> 8));
        samples.push_back(static_cast<unsigned char>(p));
    }
    int nSize = 0;
    unsigned char* pPng = encodePng(samples.data(), m_nWidth, static_cast<int>(m_pixels.size()) / m_nWidth, 3, &nSize);
    std::filesystem::create_directories(std::filesystem::path(sPath).parent_path());
    std::ofstream(sPath, std::ios::binary).write(reinterpret_cast<const char*>(pPng), nSize);
    std::free(pPng);
}
