// What one SDL_ttf face knows of its glyphs (metrics, kerning pairs, the
// coverage pictures), kept so that lines are measured and drawn without
// SDL_ttf walking every glyph again for each question.
#pragma once

#include <cstddef>

struct SDL_Surface;
struct _TTF_Font;

// Every answer is the one SDL_ttf gives for the same text, or there is none
// (-1, false, null) and the caller asks SDL_ttf: text that is not plain
// UTF-8 of one to three bytes, a byte-order mark, an outlined face, and for
// drawing any style but the normal one or a glyph reaching outside the
// line's box. A line's width follows SDL_ttf's own walk: each glyph's pen
// position moves by its advance and the kerning with the glyph before; the
// box spans from the leftmost glyph edge (or 0) to the furthest of the
// advances and right edges. A line's picture is the glyphs' pictures, each
// as SDL_ttf draws the glyph alone, or-ed together at those positions. The
// tables are bounded: when one is half full (or the pictures take more
// than a few megabytes) at the start of a line they are emptied, and a line
// that would fill one is left to SDL_ttf. Owned by the face data
// (SDLTTFData); main thread only.
class SDLTTFGlyphCache {
public:
    // Where the measuring of a line stands.
    struct Pen {
        Pen() : m_nX(0), m_nMinX(0), m_nMaxX(0), m_nPrevIndex(0) {}
        int getWidth() const { return m_nMaxX - m_nMinX; }
        int m_nX;
        int m_nMinX;
        int m_nMaxX;
        int m_nPrevIndex;
    };

    enum { MAX_GLYPHS = 512, MAX_PAIRS = 2048, MAX_LINE_GLYPHS = 1024 };

    explicit SDLTTFGlyphCache(_TTF_Font* pFace);
    ~SDLTTFGlyphCache();
    SDLTTFGlyphCache(const SDLTTFGlyphCache&) = delete;
    SDLTTFGlyphCache& operator=(const SDLTTFGlyphCache&) = delete;

    // A new line: the pen at its start. Empties the tables when the face's
    // settings changed since they were filled, or when one is half full.
    // False when the face's widths cannot be followed here.
    bool startLine(Pen& pen);
    // Moves the pen over n bytes of UTF-8 (no line feed among them) that
    // follow what it has passed. False when SDL_ttf must measure the line;
    // the pen is then of no further use.
    bool advance(Pen& pen, const char* pszText, int n);
    // TTF_SizeUTF8's width of the n bytes, or -1.
    int measure(const char* pszText, int n);
    // The coverage (alpha) of the surface TTF_RenderUTF8_Blended gives for
    // the text, byte for byte: *pnWidth x *pnHeight bytes, rows without gaps,
    // valid until the next call. False when only SDL_ttf can draw it.
    bool compose(const char* pszText, const unsigned char** ppCoverage, int* pnWidth, int* pnHeight);
    // The surface TTF_RenderUTF8_Blended gives for the text in that colour,
    // pixel for pixel, or null. The caller frees it.
    SDL_Surface* render(const char* pszText, unsigned char r, unsigned char g, unsigned char b);

    // What the tables hold now.
    int getGlyphCount() const { return m_nGlyphs; }
    int getPairCount() const { return m_nPairs; }

private:
    struct Glyph;
    struct Pair;
    struct Placed;

    // The glyph of a character, its metrics loaded; null when SDL_ttf cannot
    // load it or the table is full.
    Glyph* findGlyph(unsigned nCode);
    // The kerning between two glyph indices; false when the table is full.
    bool findKerning(int nPrev, int nIndex, int* pnKerning);
    // Moves the pen over the glyph: the kerning with the glyph before, then
    // the box and the advance. *pnX (when given) gets the glyph's pen
    // position. False when the kerning table is full.
    bool place(Pen& pen, const Glyph* pGlyph, int* pnX);
    // The glyph's coverage as SDL_ttf draws it alone; false when it cannot
    // stand for the glyph inside a line.
    bool makeStamp(Glyph* pGlyph);
    void clear();

    _TTF_Font* m_pFace;
    int m_nStyle;
    int m_nOutline;
    int m_nKerning;
    int m_nHinting;
    int m_nHeight;
    Glyph* m_aGlyphs;
    int m_nGlyphs;
    Pair* m_aPairs;
    int m_nPairs;
    Placed* m_aLine;
    size_t m_nStampBytes;
    // The last composed line; as large as the largest so far.
    unsigned char* m_pCoverage;
    size_t m_nCoverageSize;
};
