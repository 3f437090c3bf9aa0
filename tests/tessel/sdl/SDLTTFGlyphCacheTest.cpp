// The TrueType font's glyph tables against SDL_ttf itself: widths equal to
// TTF_SizeUTF8 and line pictures equal to TTF_RenderUTF8_Blended on many
// random texts (accented, missing glyphs, broken UTF-8, every style), the
// tables staying bounded, and wrapped, aligned, shadowed blocks drawn pixel
// for pixel as by a font that asks SDL_ttf for every width and line.
#include "SDLImageEnv.h"
#include "SystemFonts.h"

#include "tessel/sdl/text/SDLTTFData.h"
#include "tessel/sdl/text/SDLTTFFactory.h"
#include "tessel/sdl/text/SDLTTFGlyphCache.h"
#include "tessel/sdl/text/SDLTrueTypeFont.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// Pieces that kern, reach left of the pen or past the advance, carry
// accents, are missing from the face, or are not UTF-8 at all.
const char* const kPieces[] = { "a", "T", "j", "J", "Y", "V", "A", "W", "o", "f", "i", "l", "1", ".", ",", "'", "\"",
    "_", "/", "\\", " ", "  ", "\t", "\r", "\xC3\xA9", "\xC3\xA0", "\xC3\x87", "\xC3\x9F", "\xC5\x93", "\xCE\xA9",
    "\xE2\x82\xAC", "\xE2\x80\x94", "\xE4\xB8\xAD", "\xC3", "\xFF", "\xE2\x82", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF",
    "\xC0\x80" };
// The number of entries in kPieces, taken from the array's size so that adding a piece needs no
// other change.
const unsigned kAllPieces = sizeof kPieces / sizeof *kPieces;
// The ones before the broken lead bytes.
const unsigned kPlainPieces = 33;

// A small seeded generator, so each test's seed fixes every text it draws and a failing text comes
// back on every run.
class Random {
public:
    explicit Random(unsigned nSeed) : m_nSeed(nSeed) {}
    unsigned next(unsigned n)
    {
        // A linear congruential step on an unsigned, which wraps modulo 2^32 by the language's
        // rules; from seed 0 the first step gives 12345.
        m_nSeed = m_nSeed * 1103515245u + 12345u;
        // The high half of the state is used because its low bits repeat with short periods; from
        // seed 0 the first value is 12345 >> 16 = 0 for any n.
        return (m_nSeed >> 16) % n;
    }
    // bBroken lets in pieces that are not plain UTF-8.
    std::string text(int nMaxPieces, bool bLineFeeds, bool bBroken = true)
    {
        std::string s;
        // Between 1 and nMaxPieces pieces: with nMaxPieces 24, next(24) gives 0 to 23, so 1 to 24
        // pieces.
        const int nPieces = 1 + static_cast<int>(next(static_cast<unsigned>(nMaxPieces)));
        for (int i = 0; i < nPieces; ++i) {
            // Kinds 0 to 2 (three in ten) add one printable ASCII character, ' ' plus 0 to 94.
            // Kind 3 adds a line feed one time in four when bLineFeeds is set, and otherwise falls
            // through to a piece. Without line feeds, next(4) is never called, so the same seed
            // yields different texts.
            const unsigned nKind = next(10);
            if (nKind < 3)
                s += static_cast<char>(' ' + next(95));
            else if (bLineFeeds && nKind == 3 && next(4) == 0)
                s += "\n";
            else
                s += kPieces[next(bBroken ? kAllPieces : kPlainPieces)];
        }
        // Can be any mix of plain and broken bytes when bBroken holds; with bBroken false, only
        // the first kPlainPieces pieces are drawn from.
        return s;
    }

private:
    unsigned m_nSeed;
};

// SDL_ttf reads up to three bytes past the end of text that ends inside a
// UTF-8 sequence: the text with four zeros after it.
std::string padded(const std::string& s) { return s + std::string(4, '\0'); }

// The font as it was before the glyph tables: every width from
// TTF_SizeUTF8, every line from TTF_RenderUTF8_Blended, wrapping by the
// base class's search.
class SdlTtfOnlyFont : public Font {
public:
    // copySettings takes the wrapped font's settings at construction, so the reference must be
    // made after each change of alignment or shadow to draw like the font.
    explicit SdlTtfOnlyFont(SmartPtr<SDLTrueTypeFont> pFont) : m_pFont(pFont) { copySettings(*pFont); }
    SmartPtr<Font> clone() override { return SmartPtr<Font>(new SdlTtfOnlyFont(m_pFont)); }
    // The shadow is drawn first, offset by getShadowOffset on both axes, so the text lands over
    // it; a null or empty text draws nothing at all.
    void renderText(SmartPtr<Image> pTarget, int x, int y, const char* pszText) override
    {
        if (!pszText || !*pszText)
            return;
        if (hasShadow())
            draw(pTarget.get(), x + getShadowOffset(), y + getShadowOffset(), pszText, getShadowColor());
        draw(pTarget.get(), x, y, pszText, getColor());
    }
    // Every byte counts as having a glyph, so nothing is dropped or replaced before SDL_ttf sees
    // the text.
    bool hasGlyph(char) override { return true; }
    // Width is the widest of the line-feed-separated pieces: "ab\n\nc" is measured as "ab", "" and
    // "c", the empty piece is skipped, and a piece TTF_SizeUTF8 fails on adds no width; a null
    // text gives 0.
    int getTextWidth(const char* pszText) override
    {
        int nWidest = 0;
        std::string s(pszText ? pszText : "");
        size_t nStart = 0;
        for (;;) {
            const size_t nBreak = s.find('\n', nStart);
            const std::string sPiece =
                s.substr(nStart, nBreak == std::string::npos ? std::string::npos : nBreak - nStart);
            int w = 0, h = 0;
            if (!sPiece.empty() && TTF_SizeUTF8(face(), padded(sPiece).c_str(), &w, &h) == 0 && w > nWidest)
                nWidest = w;
            if (nBreak == std::string::npos)
                return nWidest;
            nStart = nBreak + 1;
        }
    }
    int getHeight() override { return m_pFont->getHeight(); }
    int getSize() override { return m_pFont->getSize(); }
    String getName() override { return m_pFont->getName(); }

private:
    // The wrapped font's own SDL_ttf face, so the reference and the font measure and draw with the
    // same face, size and style.
    TTF_Font* face() { return m_pFont->getFaceData()->m_pFace; }
    void draw(Image* pTarget, int x, int y, const char* pszText, Color c)
    {
        SDL_Color color = { c.r, c.g, c.b, 0 };
        // A line of no width has no picture and draws nothing.
        SDL_Surface* pSurf = TTF_RenderUTF8_Blended(face(), padded(pszText).c_str(), color);
        if (!pSurf)
            return;
        SmartPtr<Image> pLine(new SDLImage(pSurf));
        pTarget->drawImage(pLine.get(), x, y);
    }

    // Kept alive for the reference's lifetime, since face() reaches through it on every call.
    SmartPtr<SDLTrueTypeFont> m_pFont;
};

// The stored pixels' bytes, row by row.
std::string pixelBytes(SDLImage* pImage)
{
    // Only w times bytes-per-pixel bytes are copied from each row, so padding past the width
    // within the pitch never affects a comparison.
    SDL_Surface* pSurf = pImage->getSDLSurface();
    std::string s;
    for (int y = 0; y < pSurf->h; ++y)
        s.append(static_cast<const char*>(pSurf->pixels) + y * pSurf->pitch, pSurf->w * pSurf->format->BytesPerPixel);
    return s;
}

// Surfaces match when size, depth and the compared masks agree and every row's pixels within the
// width are byte-equal, pitch padding aside.
bool sameSurface(SDL_Surface* pA, SDL_Surface* pB)
{
    if (pA->w != pB->w || pA->h != pB->h || pA->format->BitsPerPixel != pB->format->BitsPerPixel
        || pA->format->Amask != pB->format->Amask || pA->format->Rmask != pB->format->Rmask
        || pA->format->Bmask != pB->format->Bmask)
        return false;
    for (int y = 0; y < pA->h; ++y) {
        if (std::memcmp(static_cast<const char*>(pA->pixels) + y * pA->pitch,
                static_cast<const char*>(pB->pixels) + y * pB->pitch, static_cast<size_t>(pA->w) * 4)
            != 0)
            return false;
    }
    return true;
}

} // namespace

// The font folder is added before the factory is made, so DejaVuSans.ttf can be found by the fonts
// it creates.
class SDLTTFGlyphCacheTest : public ::testing::Test {
protected:
    SDLTTFGlyphCacheTest()
    {
        m_env.m_app.addResourceFolder(kFontFolder, false);
        m_pFactory = new SDLTTFFactory();
    }
    // The factory is released in the destructor's body, ahead of the members' own destruction.
    ~SDLTTFGlyphCacheTest() override { m_pFactory = nullptr; }

    // Arguments are the file, the size and, when given, a style; the result is null if the
    // factory's font is not an SDLTrueTypeFont.
    SmartPtr<SDLTrueTypeFont> create(const char* pszSize, const char* pszStyle = nullptr)
    {
        List<String> lArgs("DejaVuSans.ttf", pszSize);
        if (pszStyle)
            lArgs.append(pszStyle);
        return m_pFactory->create(lArgs).dynamicCast<SDLTrueTypeFont>();
    }

    SDLImageEnv m_env;
    SmartPtr<SDLTTFFactory> m_pFactory;
};

TEST_F(SDLTTFGlyphCacheTest, WidthsEqualTtfSizeUtf8OnRandomTexts)
{
    // Sizes and styles: bold, italic and underline change the widths SDL_ttf reports, and the
    // tables must follow each of them.
    struct Face {
        const char* pszSize;
        const char* pszStyle;
    };
    const Face faces[] = { { "16", nullptr }, { "9", nullptr }, { "31", nullptr }, { "16", "bold" }, { "13", "italic" },
        { "16", "underline" }, { "20", "bold" } };
    Random random(11);
    for (const Face& face : faces) {
        SmartPtr<SDLTrueTypeFont> pFont = create(face.pszSize, face.pszStyle);
        TTF_Font* pFace = pFont->getFaceData()->m_pFace;
        SDLTTFGlyphCache* pCache = pFont->getFaceData()->getGlyphCache();
        // One generator serves every face, so each face is checked on its own 4000 texts, half
        // plain and half possibly broken.
        for (int nCase = 0; nCase < 4000; ++nCase) {
            // Plain UTF-8 is measured from the tables; the rest by SDL_ttf.
            const bool bPlain = nCase % 2 == 0;
            const std::string s = random.text(24, false, !bPlain);
            int w = 0, h = 0;
            ASSERT_EQ(0, TTF_SizeUTF8(pFace, padded(s).c_str(), &w, &h));
            if (bPlain) {
                ASSERT_EQ(w, pCache->measure(s.c_str(), static_cast<int>(s.size())))
                    << face.pszSize << " " << (face.pszStyle ? face.pszStyle : "") << " \"" << s << "\"";
            }
            // Broken texts reach SDL_ttf through getTextWidth, so this check holds for both kinds.
            ASSERT_EQ(w, pFont->getTextWidth(s.c_str())) << "\"" << s << "\"";
        }
    }
}

TEST_F(SDLTTFGlyphCacheTest, LinePicturesEqualTtfRenderUtf8BlendedOnRandomTexts)
{
    Random random(23);
    for (const char* pszSize : { "16", "9", "27" }) {
        SmartPtr<SDLTrueTypeFont> pFont = create(pszSize);
        TTF_Font* pFace = pFont->getFaceData()->m_pFace;
        SDLTTFGlyphCache* pCache = pFont->getFaceData()->getGlyphCache();
        int nComposed = 0, nValid = 0;
        for (int nCase = 0; nCase < 1500; ++nCase) {
            const std::string s = random.text(30, false);
            const SDL_Color color = { static_cast<Uint8>(random.next(256)), static_cast<Uint8>(random.next(256)),
                static_cast<Uint8>(random.next(256)), 0 };
            SDL_Surface* pTheirs = TTF_RenderUTF8_Blended(pFace, padded(s).c_str(), color);
            // Null from render means the cache declined the line, which is allowed; it is counted
            // below rather than failed.
            SDL_Surface* pOurs = pCache->render(s.c_str(), color.r, color.g, color.b);
            // A line counts as valid when SDL_ttf draws it and the cache can measure it, measure
            // giving -1 when it declines.
            if (pTheirs && pCache->measure(s.c_str(), static_cast<int>(s.size())) >= 0)
                ++nValid;
            // Whenever the cache composes a line, SDL_ttf must draw that line too and the two
            // surfaces must be identical.
            if (pOurs) {
                ++nComposed;
                ASSERT_TRUE(pTheirs) << "\"" << s << "\"";
                ASSERT_TRUE(sameSurface(pTheirs, pOurs)) << pszSize << " \"" << s << "\"";
                SDL_FreeSurface(pOurs);
            }
            if (pTheirs)
                SDL_FreeSurface(pTheirs);
        }
        // At least nine in ten valid lines must be composed: with 1000 valid lines, 901 or more.
        EXPECT_GT(nComposed, nValid * 9 / 10) << "most lines SDL_ttf measures plainly are composed";
    }
    // Styled faces are left to SDL_ttf.
    SmartPtr<SDLTrueTypeFont> pBold = create("16", "bold");
    // For a bold face the cache renders nothing, leaving the line to SDL_ttf.
    EXPECT_EQ(nullptr, pBold->getFaceData()->getGlyphCache()->render("Bold", 0, 0, 0));
}

TEST_F(SDLTTFGlyphCacheTest, TablesStayBoundedForTextsThatKeepChanging)
{
    SmartPtr<SDLTrueTypeFont> pFont = create("12");
    TTF_Font* pFace = pFont->getFaceData()->m_pFace;
    SDLTTFGlyphCache* pCache = pFont->getFaceData()->getGlyphCache();
    SmartPtr<SDLImage> pTarget(new SDLImage(300, 30, true, true));
    // A label running through six thousand characters of the Basic
    // Multilingual Plane, a few at a time.
    for (unsigned nFirst = 0x100; nFirst < 0x100 + 6000; nFirst += 6) {
        std::string s;
        for (unsigned c = nFirst; c < nFirst + 6; ++c) {
            // Codes from 0xD800 to 0xDFFF are UTF-16 surrogates, not characters, so they are moved
            // 0x800 on: 0xD800 becomes 0xE000.
            const unsigned nCode = c >= 0xD800 && c < 0xE000 ? c + 0x800 : c;
            s += static_cast<char>(0xE0 | nCode >> 12);
            s += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (nCode & 0x3F));
            s += "a";
        }
        int w = 0, h = 0;
        ASSERT_EQ(0, TTF_SizeUTF8(pFace, s.c_str(), &w, &h));
        ASSERT_EQ(w, pFont->getTextWidth(s.c_str()));
        pFont->renderText(pTarget, 0, 0, s.c_str());
        // The slack of 12 is one label's glyphs, six characters and six 'a's, which the tables may
        // hold above their limits while that label is drawn.
        ASSERT_LE(pCache->getGlyphCount(), SDLTTFGlyphCache::MAX_GLYPHS + 12);
        ASSERT_LE(pCache->getPairCount(), SDLTTFGlyphCache::MAX_PAIRS + 12);
    }
    // A line with more glyphs than a table may take is left to SDL_ttf.
    std::string sLong;
    // 1200 characters in one line, more glyphs than a table may hold, so measure must return -1
    // and the width still has to come from SDL_ttf.
    for (unsigned c = 0x4E00; c < 0x4E00 + 1200; ++c) {
        sLong += static_cast<char>(0xE0 | c >> 12);
        sLong += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sLong += static_cast<char>(0x80 | (c & 0x3F));
    }
    EXPECT_EQ(-1, pCache->measure(sLong.c_str(), static_cast<int>(sLong.size())));
    int w = 0, h = 0;
    ASSERT_EQ(0, TTF_SizeUTF8(pFace, sLong.c_str(), &w, &h));
    EXPECT_EQ(w, pFont->getTextWidth(sLong.c_str()));
}

TEST_F(SDLTTFGlyphCacheTest, BlocksWrapAndDrawAsWithSdlTtfAlone)
{
    const char* const texts[] = {
        "The inspector crossed the wet cobbles of the harbour square, past the fishmonger's shuttered stall and the "
        "caf\xC3\xA9 where the night porter still dozed.",
        "a\n\nb",
        "Tj Yj _x_ \\/ To AV WAVE  double  spaces\nand a line feed",
        "\xC3\x87"
        "a a \xC3\xA9t\xC3\xA9 d\xC3\xA9j\xC3\xA0 tr\xC3\xA8s \xC3\xA9l\xC3\xA9gant, na\xC3\xAFve "
        "\xC3\xBC"
        "berlanger-Wortschatz",
        "Averyveryverylongwordthatoverflowsthebox\nshort",
        "  leading spaces and trailing   ",
        "tab\there\rcr \xE2\x82\xAC \xE4\xB8\xAD\xE6\x96\x87 \xCE\xA9mega",
        "bad \xC3 utf \xFF\xFE x \xF0\x9F\x98\x80 end",
    };
    // The fixed texts plus twelve random ones that may hold line feeds and broken UTF-8.
    std::vector<std::string> table(texts, texts + sizeof texts / sizeof *texts);
    Random random(5);
    for (int i = 0; i < 12; ++i)
        table.push_back(random.text(60, true));

    for (const char* pszSize : { "16", "11" }) {
        for (const char* pszStyle : { static_cast<const char*>(nullptr), "bold" }) {
            SmartPtr<SDLTrueTypeFont> pFont = create(pszSize, pszStyle);
            pFont->setColor(Color(200, 30, 90, 255));
            pFont->setShadowColor(Color(10, 80, 250, 255));
            for (const std::string& sText : table) {
                for (int nWidth : { 37, 120, 400 }) {
                    for (int nAlign : { 1, 2, 4, 7, 0x21 }) {
                        for (bool bShadow : { false, true }) {
                            pFont->setAlignment(nAlign);
                            pFont->setShadow(bShadow);
                            // Made inside the innermost loop, after setAlignment and setShadow, so
                            // copySettings carries this case's settings to the reference.
                            SdlTtfOnlyFont reference(pFont);
                            const std::string sWhere = std::string(pszSize) + (pszStyle ? " bold" : "") + " width "
                                + std::to_string(nWidth) + " align " + std::to_string(nAlign) + " shadow "
                                + std::to_string(bShadow) + " \"" + sText + "\"";

                            std::vector<std::string> ours, theirs;
                            for (const String& s : pFont->wrapLines(sText.c_str(), nWidth))
                                ours.push_back(s.getBuffer());
                            for (const String& s : reference.wrapLines(sText.c_str(), nWidth))
                                theirs.push_back(s.getBuffer());
                            // Both fonts must break the text into the same lines before their
                            // pictures are compared.
                            ASSERT_EQ(theirs, ours) << sWhere;

                            // Half-covered targets, the box partly off the
                            // left edge so that lines are clipped.
                            SmartPtr<SDLImage> pOurs(new SDLImage(nWidth + 40, 260, true, true));
                            SmartPtr<SDLImage> pTheirs(new SDLImage(nWidth + 40, 260, true, true));
                            for (SDLImage* pImage : { pOurs.get(), pTheirs.get() }) {
                                pImage->lock();
                                for (int y = 0; y < 260; y += 3)
                                    for (int x = 0; x < nWidth + 40; x += 2)
                                        pImage->setPixel(x, y, Color(x * 5 % 256, 90, y % 256, (x + y) * 7 % 256));
                                pImage->unlock();
                            }
                            // Left edge at -4, so the first columns of left-aligned lines fall off
                            // the target and are clipped.
                            Rect boxOurs(-4, 3, nWidth - 4, 250);
                            Rect boxTheirs(boxOurs);
                            // Each draw's failure text is compared, so both draws must fail or
                            // succeed alike and with the same message.
                            const std::string sOurs =
                                failureOf([&] { pFont->drawText(pOurs, boxOurs, sText.c_str()); });
                            const std::string sTheirs =
                                failureOf([&] { reference.drawText(pTheirs, boxTheirs, sText.c_str()); });
                            ASSERT_EQ(sTheirs, sOurs) << sWhere;
                            // drawText takes the box, and both boxes must end the same after
                            // drawing.
                            ASSERT_EQ(boxTheirs, boxOurs) << sWhere;
                            // Whole pixel rows are compared, shadow and blending included, so
                            // every drawn pixel must match the SDL_ttf-only font.
                            ASSERT_TRUE(pixelBytes(pTheirs.get()) == pixelBytes(pOurs.get())) << sWhere;
                        }
                    }
                }
            }
        }
    }
}
