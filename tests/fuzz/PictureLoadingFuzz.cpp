// Fuzz target: any bytes as a picture and its alpha companion, loaded into
// an SDL image through the resource lookup with SDL_image decoding. Byte 0
// holds the switches, bytes 1-4 the picture's length (little-endian, cut to
// what follows); the picture's bytes come next, the companion's after them:
//   0x01 a "pic.colorkey" marker exists    0x02 display-format option
//   0x04 alpha-companion option            0x18 picture extension: ".png",
//   ".jpg", ".tga" or none                 0x20 companion ".jpg" (else ".png")
//   0x40 a companion exists
// A picture loads or fails with a clear error; a loaded one is read back,
// released and reloaded to the same pixels, mirrored, trimmed, copied,
// drawn and converted.
#include "FuzzSupport.h"

#include "fakes/FakePlatform.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/image/PictureHeader.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/image/SDLImageFactory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Pictures announcing more than this a side, but no more than the engine
// takes, are skipped: decoding them only slows the search. Larger ones are
// refused before decoding, so they stay.
const int kMaxFuzzSide = 1024;

void addFile(Orn::MemoryResourceProvider* pProvider, const std::string& sName, const std::string& sBytes)
{
    Orn::Resource* pResource = new Orn::Resource(static_cast<int>(sBytes.size()), nullptr, true);
    if (!sBytes.empty())
        std::memcpy(pResource->getData(), sBytes.data(), sBytes.size());
    pProvider->addResource(sName.c_str(), pResource);
}

bool isSlow(const std::string& sBytes)
{
    PictureHeader header;
    return header.read(reinterpret_cast<const unsigned char*>(sBytes.data()), static_cast<int>(sBytes.size()))
        && (header.getWidth() > kMaxFuzzSide || header.getHeight() > kMaxFuzzSide) && header.isSizeAllowed();
}

// Stored pixels (at most 64 x 64) through the canvas coordinates.
std::vector<std::uint32_t> readBack(Image* pImage)
{
    std::vector<std::uint32_t> pixels;
    int nOffsetX, nOffsetY;
    pImage->getPhysicalOffset(&nOffsetX, &nOffsetY);
    const int nWidth = std::min(pImage->getPhysicalWidth(), 64);
    const int nHeight = std::min(pImage->getPhysicalHeight(), 64);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const Color c = pImage->getColorAt(nOffsetX + x, nOffsetY + y);
            pImage->isTransparent(nOffsetX + x, nOffsetY + y, 0);
            pixels.push_back(hashValue(c));
        }
    }
    return pixels;
}

void exercise(SDLImage* pImage)
{
    if (pImage->getPhysicalWidth() < 1 || pImage->getPhysicalHeight() < 1
        || pImage->getPhysicalWidth() > PictureHeader::MaxSide
        || pImage->getPhysicalHeight() > PictureHeader::MaxSide) {
        std::fprintf(stderr, "loaded picture of %d x %d\n", pImage->getPhysicalWidth(), pImage->getPhysicalHeight());
        std::abort();
    }
    const std::vector<std::uint32_t> before = readBack(pImage);
    pImage->getSurface()->releasePixels();
    if (readBack(pImage) != before) {
        std::fprintf(stderr, "reloaded pixels differ\n");
        std::abort();
    }

    Orn::SmartPtr<Image> pCopy = pImage->clone(true);
    pCopy->hflip();
    pCopy->vflip();
    pCopy->applyPending();
    readBack(pCopy.get());
    pCopy->trim();
    readBack(pCopy.get());

    Orn::SmartPtr<Image> pCanvas(Image::getFactory()->createImage(24, 24, 1));
    pCanvas->drawImage(pImage, 5, 3);
    pCanvas->copy(pCopy.get(), -2, 20);
    pCanvas->blit(pImage, 11, -4);
    readBack(pCanvas.get());

    const ImageFormat argb = { 32, static_cast<int>(0xFF000000u), 0x00FF0000, 0x0000FF00, 0x000000FF };
    readBack(pImage->convert(argb).get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    if (nSize < 5)
        return 0;
    const int nFlags = pData[0];
    std::size_t nPicture = static_cast<std::size_t>(pData[1]) | (static_cast<std::size_t>(pData[2]) << 8)
        | (static_cast<std::size_t>(pData[3]) << 16) | (static_cast<std::size_t>(pData[4]) << 24);
    const char* pRest = reinterpret_cast<const char*>(pData + 5);
    const std::size_t nRest = nSize - 5;
    nPicture = std::min(nPicture, nRest);
    const std::string sPicture(pRest, nPicture);
    const std::string sCompanion(pRest + nPicture, nRest - nPicture);
    if (isSlow(sPicture) || isSlow(sCompanion))
        return 0;

    FakeCallLogPtr pLog = std::make_shared<FakeCallLog>();
    SDLImageFactory factory;
    GameApp app;
    FakePlatform* pPlatform = new FakePlatform(pLog);
    pPlatform->installDrivers(new FakeVideoDriver(pLog), nullptr);
    pPlatform->m_pImageFactory = &factory;
    app.setPlatform(pPlatform);
    app.setCacheLoaders();
    Orn::MemoryResourceProvider* pFiles = new Orn::MemoryResourceProvider();
    app.addResourceProvider(pFiles, false);

    static const char* const s_apszExtensions[] = { ".png", ".jpg", ".tga", "" };
    addFile(pFiles, std::string("pic") + s_apszExtensions[(nFlags >> 3) & 3], sPicture);
    if (nFlags & 0x40)
        addFile(pFiles, std::string("pic.alpha") + ((nFlags & 0x20) ? ".jpg" : ".png"), sCompanion);
    if (nFlags & 0x01)
        addFile(pFiles, "pic.colorkey", "");

    try {
        Orn::SmartPtr<SDLImage> pImage(new SDLImage("pic", (nFlags & 0x02) != 0, (nFlags & 0x04) != 0));
        exercise(pImage.get());
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    return 0;
}
