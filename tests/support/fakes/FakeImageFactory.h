// An in-memory image factory: makes FakeImages, and loads named pictures the
// test registers as RGBA arrays (no files, no decoder), either straight or,
// as the platform's factory does, through their image description files.
#pragma once

#include "fakes/FakeImage.h"
#include "tessel/core/resources/SystemFontPicture.h"
#include "tessel/graphics/ImageFactory.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeImageFactory : public ImageFactory {
public:
    struct Picture {
        int m_nWidth;
        int m_nHeight;
        bool m_bAlpha;
        // Shared, so that a picture registered by many tests (the demo
        // archives' pictures) is held once, not copied for each.
        std::shared_ptr<const std::vector<Color>> m_pPixels;
    };

    // Knows the built-in font sheet, as the platform's factory finds it
    // among the built-in resources (the default theme draws with it).
    FakeImageFactory()
    {
        std::vector<Color> pixels;
        const unsigned char* p = SystemFontPicture::getPixels();
        for (int i = 0; i < SystemFontPicture::Width * SystemFontPicture::Height; ++i, p += 2)
            pixels.push_back(Color(p[0], p[0], p[0], p[1]));
        addPicture("tessel::systemfont", SystemFontPicture::Width, SystemFontPicture::Height, true, pixels);
    }

    // Registers a picture under a name for load, loadImage and exists.
    void addPicture(const std::string& sName, int nWidth, int nHeight, bool bAlpha, const std::vector<Color>& pixels)
    {
        addSharedPicture(sName, nWidth, nHeight, bAlpha, std::make_shared<const std::vector<Color>>(pixels));
    }
    // The same, with pixels other fakes may hold too (not copied).
    void addSharedPicture(const std::string& sName, int nWidth, int nHeight, bool bAlpha,
        std::shared_ptr<const std::vector<Color>> pPixels)
    {
        m_pictures[sName] = Picture { nWidth, nHeight, bAlpha, std::move(pPixels) };
    }

    Image* load(const char* pszName) override { return loadImage(pszName, true); }
    bool exists(const char* pszName) override { return m_pictures.count(pszName) != 0; }
    Image* loadImage(const char* pszName, bool bTrim) override
    {
        ++m_nLoads;
        std::unique_ptr<FakeImage> pImage(makeEmpty());
        if (m_bReadDescriptions) {
            pImage->load(pszName, bTrim, 1);
        } else {
            pImage->loadFromResource(pszName, bTrim, 1);
            pImage->setName(pszName);
        }
        return pImage.release();
    }
    // Copies 32-bit pixels through the masks (the fake keeps no pointer to
    // the caller's memory).
    Image* createFromPixels(void* pPixels, int nWidth, int nHeight, int nDepth, int nPitch, int nRedMask,
        int nGreenMask, int nBlueMask, int nAlphaMask) override
    {
        if (nDepth != 32)
            ORN_THROW(Orn::AssertFailException, "FakeImageFactory: only 32-bit pixels");
        std::vector<Color> pixels;
        const std::uint8_t* pRow = static_cast<const std::uint8_t*>(pPixels);
        for (int y = 0; y < nHeight; ++y, pRow += nPitch) {
            for (int x = 0; x < nWidth; ++x) {
                std::uint32_t v;
                std::memcpy(&v, pRow + 4 * x, 4);
                pixels.push_back(Color(channel(v, nRedMask), channel(v, nGreenMask), channel(v, nBlueMask),
                    nAlphaMask ? channel(v, nAlphaMask) : 255));
            }
        }
        return new FakeImage(nWidth, nHeight, nAlphaMask != 0, pixels);
    }
    // Flags non-zero: with alpha, fully transparent; else opaque black.
    // Sizes below 1 become 1, as on the real platform.
    Image* createImage(int nWidth, int nHeight, int nFlags) override
    {
        ++m_nCreated;
        bool bAlpha = nFlags != 0;
        return new FakeImage(nWidth < 1 ? 1 : nWidth, nHeight < 1 ? 1 : nHeight, bAlpha,
            bAlpha ? Color(0, 0, 0, 0) : Color(0, 0, 0, 255));
    }
    Image* createEmpty() override
    {
        ++m_nEmptyCreated;
        return makeEmpty();
    }

    std::map<std::string, Picture> m_pictures;
    // Loads go through Image::load, as the platform's factory does, so a
    // picture's image description file (canvas or sub-image) is read.
    bool m_bReadDescriptions = false;
    int m_nLoads = 0;
    int m_nCreated = 0;
    int m_nEmptyCreated = 0;

private:
    static std::uint8_t channel(std::uint32_t v, int nMask)
    {
        std::uint32_t m = static_cast<std::uint32_t>(nMask);
        if (!m)
            return 0;
        int nShift = 0;
        while (!(m & 1u)) {
            m >>= 1;
            ++nShift;
        }
        return static_cast<std::uint8_t>((v >> nShift) & 0xFF);
    }
    FakeImage* makeEmpty()
    {
        FakeImage* pImage = new FakeImage();
        pImage->m_fnLoader = [this](FakeImage* pTarget, const char* pszName) {
            auto it = m_pictures.find(pszName);
            if (it == m_pictures.end())
                return false;
            pTarget->loadPixels(it->second.m_nWidth, it->second.m_nHeight, it->second.m_bAlpha, *it->second.m_pPixels);
            return true;
        };
        return pImage;
    }
};
