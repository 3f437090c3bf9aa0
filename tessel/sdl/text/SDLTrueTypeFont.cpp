// TrueType text through SDL_ttf: opening faces from resources, measuring
// and drawing one line of UTF-8.
#include "tessel/sdl/text/SDLTrueTypeFont.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/sdl/image/SDLImage.h"
#include "tessel/sdl/text/SDLTTFData.h"
#include "tessel/sdl/text/SDLTTFGlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace {

TTF_Font* requireFace(const Orn::SmartPtr<SDLTTFData>& pData)
{
    ORN_ASSERT(pData && pData->m_pFace);
    return pData->m_pFace;
}

// n bytes of text as SDL_ttf is given them. SDL_ttf reads a UTF-8 lead
// byte's whole sequence even where the text ends first, up to three bytes
// past its terminating zero: the copy ends in four zeros, so that what it
// reads there is always the same.
class SDLText {
public:
    SDLText(const char* pszText, int n)
        : m_pHeap(n + 4 > static_cast<int>(sizeof m_aLocal) ? new char[n + 4] : nullptr),
          m_pBuffer(m_pHeap ? m_pHeap : m_aLocal)
    {
        std::memcpy(m_pBuffer, pszText, n);
        std::memset(m_pBuffer + n, 0, 4);
    }
    ~SDLText() { delete[] m_pHeap; }
    SDLText(const SDLText&) = delete;
    SDLText& operator=(const SDLText&) = delete;
    const char* get() const { return m_pBuffer; }

private:
    char m_aLocal[256];
    char* m_pHeap;
    char* m_pBuffer;
};

// The width of n bytes of text (no line feed among them): from the face's
// glyph tables where they can tell, else from SDL_ttf.
int measure(SDLTTFData* pData, const char* pszText, int n)
{
    if (n <= 0)
        return 0;
    const int nCached = pData->getGlyphCache()->measure(pszText, n);
    if (nCached >= 0)
        return nCached;
    int w = 0;
    int h = 0;
    const int nResult = TTF_SizeUTF8(pData->m_pFace, SDLText(pszText, n).get(), &w, &h);
    if (nResult != 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("TTF_SizeUTF8 failed : %s\n", SDL_GetError()).getBuffer());
    return w;
}

// The widest picture SDL makes: it refuses surfaces 16384 pixels wide or
// wider.
const int MaxLineWidth = 16383;

// The bytes of the longest start of the text (whole characters) that
// SDL_ttf draws at most MaxLineWidth wide.
int widestFittingStart(SDLTTFData* pData, const char* pszText, int n)
{
    Orn::List<int> lStarts;
    for (int i = 0; i < n; ++i) {
        if ((static_cast<unsigned char>(pszText[i]) & 0xC0) != 0x80)
            lStarts.append(i);
    }
    lStarts.append(n);
    // The empty start fits; the whole text does not.
    int nFits = 0;
    int nTooWide = lStarts.size() - 1;
    while (nTooWide - nFits > 1) {
        const int nMiddle = (nFits + nTooWide) / 2;
        if (measure(pData, pszText, lStarts.get(nMiddle)) <= MaxLineWidth)
            nFits = nMiddle;
        else
            nTooWide = nMiddle;
    }
    return lStarts.get(nFits);
}

// SDL_ttf's picture of the line in the colour; null for a text of no width
// (a lone zero-width space or byte-order mark, bytes that are no
// character), which has nothing to draw. A line too wide for one picture
// is drawn cut to the widest start that fits, with a log line.
SDL_Surface* renderLine(SDLTTFData* pData, const char* pszText, Color color)
{
    int n = static_cast<int>(std::strlen(pszText));
    const int nWidth = measure(pData, pszText, n);
    if (nWidth <= 0)
        return nullptr;
    if (nWidth > MaxLineWidth) {
        n = widestFittingStart(pData, pszText, n);
        logPrintf("S: Text line of %d pixels cut to its first %d bytes, the most one picture of %d pixels holds: "
                  "%.40s...\n",
            nWidth, n, MaxLineWidth, pszText);
        if (n == 0)
            return nullptr;
    }
    SDL_Color sdlColor = { color.r, color.g, color.b, 0 };
    return TTF_RenderUTF8_Blended(pData->m_pFace, SDLText(pszText, n).get(), sdlColor);
}

} // namespace

SDLTrueTypeFont::SDLTrueTypeFont() : m_nPointSize(0), m_nExtra(0) {}

SDLTrueTypeFont::~SDLTrueTypeFont() {}

Orn::SmartPtr<Font> SDLTrueTypeFont::clone()
{
    ORN_TRACE();
    Orn::SmartPtr<SDLTrueTypeFont> pClone(new SDLTrueTypeFont());
    pClone->m_pData = m_pData;
    pClone->copyFrom(*this);
    pClone->setOrigin(getOriginFactory(), getOriginArgs());
    pClone->m_sName = m_sName;
    return pClone;
}

void SDLTrueTypeFont::copyFrom(const SDLTrueTypeFont& other)
{
    ORN_TRACE();
    copySettings(other);
    m_nPointSize = other.m_nPointSize;
    m_nExtra = other.m_nExtra;
}

void SDLTrueTypeFont::load(const char* pszName, int nPointSize, int nStyle, const Orn::SmartPtr<Orn::Resource>& pFile)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    m_sName = pszName;
    Orn::SmartPtr<Orn::Resource> pResource = pFile ? pFile : pApp->getResource(pszName);
    ORN_ASSERT(pResource);
    SDL_RWops* pRWOps = SDL_RWFromMem(pResource->getData(), pResource->getSize());
    ORN_ASSERT(pRWOps);
    Orn::SmartPtr<SDLTTFData> pData(new SDLTTFData());
    pData->m_pReader = pRWOps;
    pData->m_pResource = pResource;
    pData->m_pFace = TTF_OpenFontRW(pRWOps, 0, nPointSize);
    if (!pData->m_pFace)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Can't open TrueType font '%s' at size %d : %s", pszName, nPointSize, TTF_GetError())
                .getBuffer());
    m_pData = pData;
    m_nPointSize = nPointSize;
    if (nStyle != 0)
        TTF_SetFontStyle(m_pData->m_pFace, nStyle & 7);
}

void SDLTrueTypeFont::renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText)
{
    ORN_TRACE();
    if (!pszText || !*pszText)
        return;
    requireFace(m_pData);
    if (hasShadow()) {
        const int nOffset = getShadowOffset();
        drawLine(pTarget.get(), x + nOffset, y + nOffset, pszText, getShadowColor());
    }
    drawLine(pTarget.get(), x, y, pszText, getColor());
}

void SDLTrueTypeFont::drawLine(Image* pTarget, int x, int y, const char* pszText, Color color)
{
    ORN_TRACE();
    // Composed from the face's glyph tables where they can give SDL_ttf's
    // very picture, and blended straight from its coverage into an SDL
    // image that blends; else drawn by SDL_ttf.
    SDLTTFGlyphCache* pCache = m_pData->getGlyphCache();
    SDLImage* pSDLTarget = dynamic_cast<SDLImage*>(pTarget);
    if (pSDLTarget && pSDLTarget->hasAlpha()) {
        const unsigned char* pCoverage = nullptr;
        int w = 0, h = 0;
        if (pCache->compose(pszText, &pCoverage, &w, &h)) {
            pSDLTarget->blendCoverage(pCoverage, w, h, color, x, y);
            return;
        }
    }
    SDL_Surface* pSurf = pCache->render(pszText, color.r, color.g, color.b);
    if (!pSurf)
        pSurf = renderLine(m_pData.get(), pszText, color);
    if (!pSurf)
        return;
    Orn::SmartPtr<Image> pLine(new SDLImage(pSurf));
    pTarget->drawImage(pLine.get(), x, y);
}

bool SDLTrueTypeFont::hasGlyph(char /*c*/) { return true; }

int SDLTrueTypeFont::getTextWidth(const char* pszText)
{
    ORN_TRACE();
    if (!pszText || !*pszText)
        return 0;
    requireFace(m_pData);
    int nWidest = 0;
    const char* p = pszText;
    for (;;) {
        const char* pszBreak = std::strchr(p, '\n');
        const int n = pszBreak ? static_cast<int>(pszBreak - p) : static_cast<int>(std::strlen(p));
        const int w = measure(m_pData.get(), p, n);
        if (w > nWidest)
            nWidest = w;
        if (!pszBreak)
            break;
        p = pszBreak + 1;
    }
    return nWidest;
}

int SDLTrueTypeFont::fitTokens(const char* pszText, const int* anEnds, int nFirst, int nCap, int nWidth, int nGuess)
{
    ORN_TRACE();
    // One walk over the line's glyphs, the width known after every token:
    // the first token that makes it too wide ends the line. A line feed
    // adds no width.
    requireFace(m_pData);
    SDLTTFGlyphCache* pCache = m_pData->getGlyphCache();
    SDLTTFGlyphCache::Pen pen;
    if (!pCache->startLine(pen))
        return Font::fitTokens(pszText, anEnds, nFirst, nCap, nWidth, nGuess);
    int nStart = nFirst ? anEnds[nFirst - 1] : 0;
    for (int i = nFirst; i < nCap; ++i) {
        if (pszText[nStart] != '\n' && !pCache->advance(pen, pszText + nStart, anEnds[i] - nStart))
            return Font::fitTokens(pszText, anEnds, nFirst, nCap, nWidth, nGuess);
        if (i > nFirst && pen.getWidth() > nWidth)
            return i;
        nStart = anEnds[i];
    }
    return nCap;
}

int SDLTrueTypeFont::getHeight()
{
    ORN_TRACE();
    return TTF_FontHeight(requireFace(m_pData));
}

int SDLTrueTypeFont::getSize() { return m_nPointSize; }

Orn::String SDLTrueTypeFont::getName() { return m_sName; }
