// A font that measures exactly, made by a factory that can rebuild it at
// another size: every character is as wide as the size and a line as high,
// so tests of font fitting can work out every result by hand.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"

#include <algorithm>
#include <map>

class SizedFont : public Font {
public:
    explicit SizedFont(int nSize) : m_nSize(nSize) {}
    Orn::SmartPtr<Font> clone() override
    {
        Orn::SmartPtr<Font> pCopy(new SizedFont(m_nSize));
        pCopy->copySettings(*this);
        pCopy->setOrigin(getOriginFactory(), getOriginArgs());
        return pCopy;
    }
    void renderText(Orn::SmartPtr<Image>, int, int, const char*) override {}
    bool hasGlyph(char) override { return true; }
    // Line feeds break lines; every other byte is one character.
    int getTextWidth(const char* pszText) override
    {
        int nWidest = 0, nRunning = 0;
        for (const char* p = pszText; *p; ++p) {
            if (*p == '\n') {
                nWidest = std::max(nWidest, nRunning);
                nRunning = 0;
            } else {
                nRunning += m_nSize;
            }
        }
        return std::max(nWidest, nRunning);
    }
    int getHeight() override { return m_nSize; }
    int getSize() override { return m_nSize; }
    Orn::String getName() override { return "sized"; }

private:
    int m_nSize;
};

// Arguments: a name and the size; parameter 0 is the size. Counts the fonts
// it builds, per size.
class SizedFontFactory : public FontFactory {
public:
    Orn::SmartPtr<Font> create(const Orn::List<Orn::String>& lArgs) override
    {
        const int nSize = lArgs.get(1).toInt();
        ++m_builds[nSize];
        Orn::SmartPtr<Font> pFont(new SizedFont(nSize));
        pFont->setOrigin(this, lArgs);
        return pFont;
    }
    bool setIntParam(Orn::List<Orn::String>& lArgs, int nIndex, int nValue) override
    {
        if (nIndex != 0)
            return false;
        lArgs[1] = Orn::String::format("%d", nValue);
        return true;
    }
    int getIntParam(const Orn::List<Orn::String>& lArgs, int nIndex) override
    {
        return nIndex == 0 ? lArgs.get(1).toInt() : -1;
    }
    int builds() const
    {
        int n = 0;
        for (const auto& entry : m_builds)
            n += entry.second;
        return n;
    }
    std::map<int, int> m_builds;
};
