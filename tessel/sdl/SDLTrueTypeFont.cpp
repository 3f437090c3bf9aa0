// TrueType text through SDL_ttf: opening faces from resources, measuring
// and drawing one line of UTF-8.
#include "tessel/sdl/SDLTrueTypeFont.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/SDLImage.h"
#include "tessel/sdl/SDLTTFData.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace {

// Every use of a face passes through here: a font that was never loaded, or a clone of one, has no
// data and fails this assertion instead of handing SDL_ttf a null face.
TTF_Font* requireFace(const Orn::SmartPtr<SDLTTFData>& pData)
{
    ORN_ASSERT(pData && pData->m_pFace);
    return pData->m_pFace;
}

// The width of n bytes of text (no line feed among them).
int measure(TTF_Font* pFace, const char* pszText, int n)
{
    if (n <= 0)
        return 0;
    int w = 0;
    int h = 0;
    int nResult;
    // A piece that runs to the string's end is measured in place; otherwise its n bytes are copied
    // to get a terminator. For "ab\ncd", the first piece (n=2, pszText[2] is '\n') is copied, and
    // the second (n=2, then 0) is not.
    if (pszText[n] == 0) {
        nResult = TTF_SizeUTF8(pFace, pszText, &w, &h);
    } else {
        Orn::String sPiece(pszText, n);
        nResult = TTF_SizeUTF8(pFace, sPiece.getBuffer(), &w, &h);
    }
    if (nResult != 0)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("TTF_SizeUTF8 failed : %s\n", SDL_GetError()).getBuffer());
    return w;
}

} // namespace

SDLTrueTypeFont::SDLTrueTypeFont() : m_nPointSize(0), m_nExtra(0) {}

SDLTrueTypeFont::~SDLTrueTypeFont() {}

Orn::SmartPtr<Font> SDLTrueTypeFont::clone()
{
    ORN_TRACE();
    // The clone shares the opened face and its resource through the smart pointer rather than
    // opening the font again, and it takes over the settings, origin and name.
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

void SDLTrueTypeFont::load(const char* pszName, int nPointSize, int nStyle)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    m_sName = pszName;
    Orn::SmartPtr<Orn::Resource> pResource = pApp->getResource(pszName);
    ORN_ASSERT(pResource);
    // The reader reads straight from the resource's memory, so the resource is kept in the data
    // beside the face; the 0 passed to TTF_OpenFontRW keeps SDL_ttf from closing the reader when
    // the face closes.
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
    // The data is replaced only after the face opened, so a failed load keeps the font's earlier
    // face.
    m_pData = pData;
    m_nPointSize = nPointSize;
    // Style 0 leaves the new face as it opened; the mask keeps only SDL_ttf's bold, italic and
    // underline bits.
    if (nStyle != 0)
        TTF_SetFontStyle(m_pData->m_pFace, nStyle & 7);
}

void SDLTrueTypeFont::renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText)
{
    ORN_TRACE();
    if (!pszText || !*pszText)
        return;
    TTF_Font* pFace = requireFace(m_pData);
    // The shadow goes down first so that the text covers it, moved on both axes: offset 2 at (10,
    // 5) puts it at (12, 7).
    if (hasShadow()) {
        const Color c = getShadowColor();
        SDL_Color shadow = { c.r, c.g, c.b, 0 };
        Orn::SmartPtr<Image> pShadow(new SDLImage(TTF_RenderUTF8_Blended(pFace, pszText, shadow)));
        const int nOffset = getShadowOffset();
        pTarget->drawImage(pShadow.get(), x + nOffset, y + nOffset);
    }
    const Color c = getColor();
    SDL_Color text = { c.r, c.g, c.b, 0 };
    Orn::SmartPtr<Image> pText(new SDLImage(TTF_RenderUTF8_Blended(pFace, pszText, text)));
    pTarget->drawImage(pText.get(), x, y);
}

// Every character is reported as drawable; the face is never asked.
bool SDLTrueTypeFont::hasGlyph(char /*c*/) { return true; }

int SDLTrueTypeFont::getTextWidth(const char* pszText)
{
    ORN_TRACE();
    if (!pszText || !*pszText)
        return 0;
    TTF_Font* pFace = requireFace(m_pData);
    // The widest line wins, so "ab\ncdef" measures as "cdef"; a trailing line feed adds an empty
    // piece of width 0.
    int nWidest = 0;
    const char* p = pszText;
    for (;;) {
        const char* pszBreak = std::strchr(p, '\n');
        const int n = pszBreak ? static_cast<int>(pszBreak - p) : static_cast<int>(std::strlen(p));
        const int w = measure(pFace, p, n);
        if (w > nWidest)
            nWidest = w;
        if (!pszBreak)
            break;
        p = pszBreak + 1;
    }
    return nWidest;
}

int SDLTrueTypeFont::getHeight()
{
    ORN_TRACE();
    return TTF_FontHeight(requireFace(m_pData));
}

// The point size given to load, 0 before any load.
int SDLTrueTypeFont::getSize() { return m_nPointSize; }

Orn::String SDLTrueTypeFont::getName() { return m_sName; }
