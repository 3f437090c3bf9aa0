// Fuzz target: any text as an image's ".spec" canvas description, with
// further ".spec" and ".subimage" files ("--- name" lines start them, see
// FuzzSupport.h), over in-memory pictures "sheet", "wide" and "pic". Each
// described image loads or fails with a clear error; a loaded one reads
// back every stored pixel and copies without touching pixels outside its
// store (the fake image checks every access).
#include "FuzzSupport.h"

#include "fakes/FakeImageEnv.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<Color> gradient(int nWidth, int nHeight)
{
    std::vector<Color> pixels;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x)
            pixels.push_back(Color(static_cast<unsigned char>(x * 9), static_cast<unsigned char>(y * 9), 7,
                static_cast<unsigned char>((x + y) * 16)));
    }
    return pixels;
}

// Every stored pixel through the canvas coordinates (at most 64 x 64).
void readBack(Image* pImage)
{
    int nOffsetX, nOffsetY;
    pImage->getPhysicalOffset(&nOffsetX, &nOffsetY);
    const long long nRight = static_cast<long long>(nOffsetX) + std::min(pImage->getPhysicalWidth(), 64);
    const long long nBottom = static_cast<long long>(nOffsetY) + std::min(pImage->getPhysicalHeight(), 64);
    if (nRight > INT_MAX || nBottom > INT_MAX)
        return;
    for (long long y = nOffsetY; y < nBottom; ++y) {
        for (long long x = nOffsetX; x < nRight; ++x) {
            pImage->getColorAt(static_cast<int>(x), static_cast<int>(y));
            pImage->isTransparent(static_cast<int>(x), static_cast<int>(y), 0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    FakeImageEnv env(true);
    FakeImageFactory& factory = env.m_factory;
    factory.addPicture("sheet", 16, 8, true, gradient(16, 8));
    factory.addPicture("wide", 20, 10, false, gradient(20, 10));
    factory.addPicture("pic", 6, 4, true, gradient(6, 4));

    // The images the files describe, "pic" first.
    std::vector<std::string> names { "pic" };
    std::set<std::string> seen { "pic" };
    for (const auto& file : fuzz::splitFiles(pData, nSize, "pic.spec")) {
        env.addText(file.first, file.second);
        for (const char* pszSuffix : { ".spec", ".subimage" }) {
            const std::size_t nSuffix = std::strlen(pszSuffix);
            if (file.first.size() > nSuffix
                && file.first.compare(file.first.size() - nSuffix, nSuffix, pszSuffix) == 0) {
                std::string sBase = file.first.substr(0, file.first.size() - nSuffix);
                if (names.size() < 8 && seen.insert(sBase).second)
                    names.push_back(sBase);
            }
        }
    }

    for (std::size_t i = 0; i < names.size(); ++i) {
        try {
            // Alternately through the cache and straight from the factory.
            Orn::SmartPtr<Image> pImage = i % 2 ? Orn::SmartPtr<Image>(factory.loadImage(names[i].c_str(), false))
                                                : env.m_pApp->getImage(names[i].c_str());
            if (pImage.isNull())
                std::abort();
            readBack(pImage.get());
            Orn::SmartPtr<Image> pCopy = pImage->clone(true);
            readBack(pCopy.get());
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
    }
    return 0;
}
