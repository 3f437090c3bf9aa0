// The glyph tables of one SDL_ttf face: measuring and composing lines the
// way SDL_ttf does, from metrics and coverage asked of it once per glyph.
#include "tessel/sdl/text/SDLTTFGlyphCache.h"

#include "orn2/CallTrace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Open addressing: twice the slots of the most entries kept across lines,
// and a line may fill them to three quarters.
const int kGlyphSlots = 2 * SDLTTFGlyphCache::MAX_GLYPHS;
const int kPairSlots = 2 * SDLTTFGlyphCache::MAX_PAIRS;
const int kGlyphsInLine = kGlyphSlots * 3 / 4;
const int kPairsInLine = kPairSlots * 3 / 4;
// Pictures of large faces: the stamps are dropped with the tables when
// they hold more than this at the start of a line, and a line whose
// coverage would take more is left to SDL_ttf.
const size_t kMaxStampBytes = 4u << 20;
const size_t kMaxCoverageBytes = 4u << 20;

// SDL_ttf skips these and turns its byte order on them.
const unsigned kByteOrderMark = 0xFEFF;
const unsigned kSwappedByteOrderMark = 0xFFFE;

// The next character of UTF-8 text as SDL_ttf reads it, where SDL_ttf's
// reading is plain: one to three bytes, continuation bytes where they
// belong, and not a character SDL_ttf would end or skip the text at.
// Anything else gives -1. Moves p past the character and takes its bytes
// off n.
int nextChar(const unsigned char*& p, int& n)
{
    const unsigned c = p[0];
    unsigned nCode;
    int nBytes;
    if (c < 0x80) {
        nCode = c;
        nBytes = 1;
    } else if (c >= 0xC0 && c < 0xE0) {
        if (n < 2 || (p[1] & 0xC0) != 0x80)
            return -1;
        nCode = ((c & 0x1F) << 6) | (p[1] & 0x3F);
        nBytes = 2;
    } else if (c >= 0xE0 && c < 0xF0) {
        if (n < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
            return -1;
        nCode = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        nBytes = 3;
    } else {
        return -1;
    }
    if (nCode == 0 || nCode == kByteOrderMark || nCode == kSwappedByteOrderMark)
        return -1;
    p += nBytes;
    n -= nBytes;
    return static_cast<int>(nCode);
}

unsigned hashOf(unsigned nKey) { return nKey * 2654435761u; }

// Stamp rows are or-ed in whole words: they are padded with no coverage to
// a multiple of this, and the line's coverage has this much to spare after
// its last row.
const int kStampStep = 8;

// pDst[i] |= pSrc[i] for n bytes, n a multiple of kStampStep.
inline void orBytes(unsigned char* pDst, const unsigned char* pSrc, int n)
{
    for (int i = 0; i < n; i += kStampStep) {
        std::uint64_t nTo, nFrom;
        std::memcpy(&nTo, pDst + i, sizeof nTo);
        std::memcpy(&nFrom, pSrc + i, sizeof nFrom);
        nTo |= nFrom;
        std::memcpy(pDst + i, &nTo, sizeof nTo);
    }
}

} // namespace

struct SDLTTFGlyphCache::Glyph {
    int m_nCode;  // -1: a free slot
    int m_nIndex; // the face's glyph index, 0 for none
    int m_nMinX;
    int m_nMaxX;
    int m_nAdvance;
    // The coverage of the glyph drawn alone: the columns with any
    // (m_nStampWidth of them, none for a blank glyph) and the face's height
    // of rows, each row m_nStampPitch bytes; column 0 at the pen position
    // plus m_nStampLeft. m_nStamp: 0 not asked yet, 1 made, -1 unusable.
    int m_nStamp;
    int m_nStampLeft;
    int m_nStampWidth;
    int m_nStampPitch;
    unsigned char* m_pStamp;
};

struct SDLTTFGlyphCache::Pair {
    unsigned m_nKey; // previous index << 16 | index; 0: a free slot
    int m_nKerning;
};

struct SDLTTFGlyphCache::Placed {
    Glyph* m_pGlyph;
    int m_nX;
};

SDLTTFGlyphCache::SDLTTFGlyphCache(_TTF_Font* pFace)
    : m_pFace(pFace),
      m_nStyle(0),
      m_nOutline(0),
      m_nKerning(0),
      m_nHinting(0),
      m_nHeight(0),
      m_aGlyphs(new Glyph[kGlyphSlots]),
      m_nGlyphs(0),
      m_aPairs(new Pair[kPairSlots]),
      m_nPairs(0),
      m_aLine(new Placed[MAX_LINE_GLYPHS]),
      m_nStampBytes(0),
      m_pCoverage(nullptr),
      m_nCoverageSize(0)
{
    ORN_TRACE();
    for (int i = 0; i < kGlyphSlots; ++i) {
        m_aGlyphs[i].m_nCode = -1;
        m_aGlyphs[i].m_pStamp = nullptr;
    }
    for (int i = 0; i < kPairSlots; ++i)
        m_aPairs[i].m_nKey = 0;
    m_nStyle = TTF_GetFontStyle(m_pFace);
    m_nOutline = TTF_GetFontOutline(m_pFace);
    m_nKerning = TTF_GetFontKerning(m_pFace);
    m_nHinting = TTF_GetFontHinting(m_pFace);
    m_nHeight = TTF_FontHeight(m_pFace);
}

SDLTTFGlyphCache::~SDLTTFGlyphCache()
{
    ORN_TRACE();
    clear();
    delete[] m_aGlyphs;
    delete[] m_aPairs;
    delete[] m_aLine;
    std::free(m_pCoverage);
}

void SDLTTFGlyphCache::clear()
{
    ORN_TRACE();
    for (int i = 0; i < kGlyphSlots; ++i) {
        std::free(m_aGlyphs[i].m_pStamp);
        m_aGlyphs[i].m_pStamp = nullptr;
        m_aGlyphs[i].m_nCode = -1;
    }
    m_nGlyphs = 0;
    m_nStampBytes = 0;
    for (int i = 0; i < kPairSlots; ++i)
        m_aPairs[i].m_nKey = 0;
    m_nPairs = 0;
}

bool SDLTTFGlyphCache::startLine(Pen& pen)
{
    ORN_TRACE();
    const int nStyle = TTF_GetFontStyle(m_pFace);
    const int nOutline = TTF_GetFontOutline(m_pFace);
    const int nKerning = TTF_GetFontKerning(m_pFace);
    const int nHinting = TTF_GetFontHinting(m_pFace);
    if (nStyle != m_nStyle || nOutline != m_nOutline || nKerning != m_nKerning || nHinting != m_nHinting) {
        clear();
        m_nStyle = nStyle;
        m_nOutline = nOutline;
        m_nKerning = nKerning;
        m_nHinting = nHinting;
        m_nHeight = TTF_FontHeight(m_pFace);
    }
    if (m_nGlyphs >= MAX_GLYPHS || m_nPairs >= MAX_PAIRS || m_nStampBytes > kMaxStampBytes)
        clear();
    pen = Pen();
    // An outline widens every glyph in ways the metrics do not show.
    return m_nOutline == 0;
}

// findGlyph, findKerning and place run for every glyph of every line: no
// call-trace entries of their own.
SDLTTFGlyphCache::Glyph* SDLTTFGlyphCache::findGlyph(unsigned nCode)
{
    unsigned nSlot = hashOf(nCode) >> 22; // 1024 slots
    static_assert(kGlyphSlots == 1024, "the slot bits follow the table's size");
    for (;;) {
        Glyph& glyph = m_aGlyphs[nSlot];
        if (glyph.m_nCode == static_cast<int>(nCode))
            return &glyph;
        if (glyph.m_nCode < 0)
            break;
        nSlot = (nSlot + 1) & (kGlyphSlots - 1);
    }
    if (m_nGlyphs >= kGlyphsInLine)
        return nullptr;
    Glyph& glyph = m_aGlyphs[nSlot];
    int nMinY = 0, nMaxY = 0;
    if (TTF_GlyphMetrics(m_pFace, static_cast<Uint16>(nCode), &glyph.m_nMinX, &glyph.m_nMaxX, &nMinY, &nMaxY,
            &glyph.m_nAdvance)
        != 0)
        return nullptr;
    glyph.m_nIndex = TTF_GlyphIsProvided(m_pFace, static_cast<Uint16>(nCode));
    if (glyph.m_nIndex < 0 || glyph.m_nIndex > 0xFFFF)
        return nullptr;
    glyph.m_nCode = static_cast<int>(nCode);
    glyph.m_nStamp = 0;
    glyph.m_pStamp = nullptr;
    ++m_nGlyphs;
    return &glyph;
}

bool SDLTTFGlyphCache::findKerning(int nPrev, int nIndex, int* pnKerning)
{
    const unsigned nKey = static_cast<unsigned>(nPrev) << 16 | static_cast<unsigned>(nIndex);
    unsigned nSlot = hashOf(nKey) >> 20; // 4096 slots
    static_assert(kPairSlots == 4096, "the slot bits follow the table's size");
    for (;;) {
        Pair& pair = m_aPairs[nSlot];
        if (pair.m_nKey == nKey) {
            *pnKerning = pair.m_nKerning;
            return true;
        }
        if (pair.m_nKey == 0)
            break;
        nSlot = (nSlot + 1) & (kPairSlots - 1);
    }
    if (m_nPairs >= kPairsInLine)
        return false;
    Pair& pair = m_aPairs[nSlot];
    pair.m_nKey = nKey;
    pair.m_nKerning = TTF_GetFontKerningSize(m_pFace, nPrev, nIndex);
    ++m_nPairs;
    *pnKerning = pair.m_nKerning;
    return true;
}

bool SDLTTFGlyphCache::advance(Pen& pen, const char* pszText, int n)
{
    ORN_TRACE();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText);
    while (n > 0) {
        const int nCode = nextChar(p, n);
        if (nCode < 0)
            return false;
        const Glyph* pGlyph = findGlyph(static_cast<unsigned>(nCode));
        if (!pGlyph)
            return false;
        if (!place(pen, pGlyph, nullptr))
            return false;
    }
    return true;
}

bool SDLTTFGlyphCache::place(Pen& pen, const Glyph* pGlyph, int* pnX)
{
    if (m_nKerning && pen.m_nPrevIndex && pGlyph->m_nIndex) {
        int nKerning = 0;
        if (!findKerning(pen.m_nPrevIndex, pGlyph->m_nIndex, &nKerning))
            return false;
        pen.m_nX += nKerning;
    }
    if (pnX)
        *pnX = pen.m_nX;
    const int nLeft = pen.m_nX + pGlyph->m_nMinX;
    if (nLeft < pen.m_nMinX)
        pen.m_nMinX = nLeft;
    const int nRight = pen.m_nX + (pGlyph->m_nAdvance > pGlyph->m_nMaxX ? pGlyph->m_nAdvance : pGlyph->m_nMaxX);
    if (nRight > pen.m_nMaxX)
        pen.m_nMaxX = nRight;
    pen.m_nX += pGlyph->m_nAdvance;
    pen.m_nPrevIndex = pGlyph->m_nIndex;
    return true;
}

int SDLTTFGlyphCache::measure(const char* pszText, int n)
{
    ORN_TRACE();
    Pen pen;
    if (!startLine(pen) || !advance(pen, pszText, n))
        return -1;
    return pen.getWidth();
}

bool SDLTTFGlyphCache::makeStamp(Glyph* pGlyph)
{
    ORN_TRACE();
    pGlyph->m_nStamp = -1;
    // The glyph alone, read the way a line of UTF-8 is (after a byte-order
    // mark). Alone it is the first glyph, so a glyph reaching left of its
    // pen position is moved right to start at column 0.
    Uint16 aText[3] = { static_cast<Uint16>(kByteOrderMark), static_cast<Uint16>(pGlyph->m_nCode), 0 };
    const SDL_Color white = { 255, 255, 255, 0 };
    SDL_Surface* pSurf = TTF_RenderUNICODE_Blended(m_pFace, aText, white);
    const int nLeft = pGlyph->m_nMinX < 0 ? pGlyph->m_nMinX : 0;
    const int nWidth = (pGlyph->m_nAdvance > pGlyph->m_nMaxX ? pGlyph->m_nAdvance : pGlyph->m_nMaxX) - nLeft;
    pGlyph->m_nStampLeft = 0;
    pGlyph->m_nStampWidth = 0;
    pGlyph->m_nStampPitch = 0;
    if (!pSurf) {
        // SDL_ttf draws nothing of a glyph without width.
        if (nWidth > 0)
            return false;
        pGlyph->m_nStamp = 1;
        return true;
    }
    // Only a glyph whose picture has the line's height and the width its
    // metrics give can be placed into a line by them.
    bool bUsable = pSurf->w == nWidth && pSurf->h == m_nHeight && pSurf->format->BytesPerPixel == 4
        && pSurf->format->Amask == 0xFF000000u;
    if (bUsable && SDL_LockSurface(pSurf) == 0) {
        const unsigned char* pPixels = static_cast<const unsigned char*>(pSurf->pixels);
        auto alphaAt = [&](int x, int y) {
            return reinterpret_cast<const Uint32*>(pPixels + static_cast<size_t>(y) * pSurf->pitch)[x] >> 24;
        };
        int nInkLeft = nWidth, nInkRight = 0;
        for (int y = 0; y < m_nHeight; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                if (alphaAt(x, y)) {
                    nInkLeft = x < nInkLeft ? x : nInkLeft;
                    nInkRight = x + 1 > nInkRight ? x + 1 : nInkRight;
                }
            }
        }
        if (nInkLeft >= nInkRight) {
            pGlyph->m_nStamp = 1;
        } else {
            // The inked columns only.
            const int nInk = nInkRight - nInkLeft;
            const int nPitch = (nInk + kStampStep - 1) / kStampStep * kStampStep;
            unsigned char* pStamp =
                static_cast<unsigned char*>(std::calloc(static_cast<size_t>(nPitch) * m_nHeight, 1));
            if (pStamp) {
                for (int y = 0; y < m_nHeight; ++y)
                    for (int x = 0; x < nInk; ++x)
                        pStamp[y * nPitch + x] = static_cast<unsigned char>(alphaAt(nInkLeft + x, y));
                pGlyph->m_pStamp = pStamp;
                pGlyph->m_nStampLeft = nLeft + nInkLeft;
                pGlyph->m_nStampWidth = nInk;
                pGlyph->m_nStampPitch = nPitch;
                m_nStampBytes += static_cast<size_t>(nPitch) * m_nHeight;
                pGlyph->m_nStamp = 1;
            }
        }
        SDL_UnlockSurface(pSurf);
    }
    SDL_FreeSurface(pSurf);
    return pGlyph->m_nStamp == 1;
}

bool SDLTTFGlyphCache::compose(const char* pszText, const unsigned char** ppCoverage, int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    Pen pen;
    // Bold, italic and underline change the pictures or add to them.
    if (!startLine(pen) || m_nStyle != TTF_STYLE_NORMAL)
        return false;
    // Where SDL_ttf puts each glyph: the measuring walk's pen, all moved
    // right when the first glyph reaches left of its pen position.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText);
    int n = static_cast<int>(std::strlen(pszText));
    int nCount = 0;
    while (n > 0) {
        if (nCount == MAX_LINE_GLYPHS)
            return false;
        const int nCode = nextChar(p, n);
        if (nCode < 0)
            return false;
        Glyph* pGlyph = findGlyph(static_cast<unsigned>(nCode));
        if (!pGlyph || (pGlyph->m_nStamp == 0 && !makeStamp(pGlyph)) || pGlyph->m_nStamp < 0)
            return false;
        if (!place(pen, pGlyph, &m_aLine[nCount].m_nX))
            return false;
        m_aLine[nCount].m_pGlyph = pGlyph;
        ++nCount;
    }
    const int nWidth = pen.getWidth();
    // SDL_ttf gives no picture of a line without width.
    if (nCount == 0 || nWidth <= 0)
        return false;
    const int nShift = m_aLine[0].m_pGlyph->m_nMinX < 0 ? -m_aLine[0].m_pGlyph->m_nMinX : 0;
    // Every glyph's coverage must fall inside the line's box: SDL_ttf would
    // wrap what does not into the neighbouring row.
    for (int i = 0; i < nCount; ++i) {
        const Glyph* pGlyph = m_aLine[i].m_pGlyph;
        const int nColumn = m_aLine[i].m_nX + nShift + pGlyph->m_nStampLeft;
        if (pGlyph->m_nStampWidth > 0 && (nColumn < 0 || nColumn + pGlyph->m_nStampWidth > nWidth))
            return false;
    }

    const int nHeight = m_nHeight;
    const size_t nSize = static_cast<size_t>(nWidth) * nHeight;
    if (nSize > kMaxCoverageBytes)
        return false;
    if (nSize + kStampStep > m_nCoverageSize) {
        unsigned char* pBigger = static_cast<unsigned char*>(std::realloc(m_pCoverage, nSize + kStampStep));
        if (!pBigger)
            return false;
        m_pCoverage = pBigger;
        m_nCoverageSize = nSize + kStampStep;
    }
    // Each glyph's coverage or-ed in, as SDL_ttf does where glyphs overlap.
    // A stamp row's padding may reach into the next row or the spare bytes:
    // it adds nothing there.
    std::memset(m_pCoverage, 0, nSize + kStampStep);
    for (int i = 0; i < nCount; ++i) {
        const Glyph* pGlyph = m_aLine[i].m_pGlyph;
        const int nStampPitch = pGlyph->m_nStampPitch;
        const unsigned char* pSrc = pGlyph->m_pStamp;
        unsigned char* pDst = m_pCoverage + m_aLine[i].m_nX + nShift + pGlyph->m_nStampLeft;
        for (int y = 0; nStampPitch > 0 && y < nHeight; ++y, pSrc += nStampPitch, pDst += nWidth)
            orBytes(pDst, pSrc, nStampPitch);
    }
    *ppCoverage = m_pCoverage;
    *pnWidth = nWidth;
    *pnHeight = nHeight;
    return true;
}

SDL_Surface* SDLTTFGlyphCache::render(const char* pszText, unsigned char r, unsigned char g, unsigned char b)
{
    ORN_TRACE();
    const unsigned char* pCoverage = nullptr;
    int nWidth = 0, nHeight = 0;
    if (!compose(pszText, &pCoverage, &nWidth, &nHeight))
        return nullptr;
    SDL_Surface* pSurf =
        SDL_CreateRGBSurface(SDL_SWSURFACE, nWidth, nHeight, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!pSurf)
        return nullptr;
    if (SDL_LockSurface(pSurf) != 0) {
        SDL_FreeSurface(pSurf);
        return nullptr;
    }
    // The colour everywhere, the coverage as alpha.
    const Uint32 nColour = static_cast<Uint32>(r) << 16 | static_cast<Uint32>(g) << 8 | b;
    for (int y = 0; y < nHeight; ++y) {
        Uint32* pRow = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(pSurf->pixels) + y * pSurf->pitch);
        const unsigned char* pAlpha = pCoverage + y * nWidth;
        for (int x = 0; x < nWidth; ++x)
            pRow[x] = nColour | static_cast<Uint32>(pAlpha[x]) << 24;
    }
    SDL_UnlockSurface(pSurf);
    return pSurf;
}
