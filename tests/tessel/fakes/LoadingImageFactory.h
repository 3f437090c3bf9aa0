// An in-memory image factory that loads through Image::load, as the
// platform's factory does, so image description files are read.
#pragma once

#include "fakes/FakeImageFactory.h"

class LoadingImageFactory : public FakeImageFactory {
public:
    Image* load(const char* pszName) override { return loadImage(pszName, true); }
    Image* loadImage(const char* pszName, bool bTrim) override
    {
        ++m_nLoads;
        FakeImage* pImage = new FakeImage();
        pImage->m_fnLoader = [this](FakeImage* pTarget, const char* pszPicture) {
            auto it = m_pictures.find(pszPicture);
            if (it == m_pictures.end())
                return false;
            pTarget->loadPixels(it->second.m_nWidth, it->second.m_nHeight, it->second.m_bAlpha, it->second.m_pixels);
            return true;
        };
        try {
            pImage->load(pszName, bTrim, 1);
        } catch (...) {
            delete pImage;
            throw;
        }
        return pImage;
    }
};
