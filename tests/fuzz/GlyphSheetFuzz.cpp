// Fuzz target: any bytes as a glyph-sheet picture, read by both glyph-sheet
// fonts. Layout of an input: byte 0 flags (bit 0: transparency by colour
// key instead of alpha), bytes 1-2 and 3-4 the width and height (big-endian,
// each taken modulo 512, plus 1), then one byte per pixel, row by row
// (missing ones are 0): with alpha it is the pixel's alpha (and grey), with
// the colour key 0 is the key colour. The sheet loads or fails with a clear
// error (never a hang); a loaded font measures and draws text in colour and
// with its shadow without touching pixels outside any image.
#include "FuzzSupport.h"

#include "fakes/FakeImageEnv.h"
#include "tessel/ui/fonts/BitmapFont.h"
#include "tessel/ui/fonts/GlyphSheet.h"
#include "tessel/ui/widgets/ImagePtrArrayWrapper.h"
#include "tessel/ui/fonts/SimpleFont.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void useFont(Font& font, const Orn::SmartPtr<Image>& pTarget)
{
    static const char* const s_apszTexts[] = {
        "AB",
        "\xD1"
        "and\xFA \xC1\xC9 \xBFqu\xE9?",
        "line one\nline two two",
        "   ",
        "\x80\xFF",
    };
    for (const char* pszText : s_apszTexts)
        font.getTextWidth(pszText);
    font.setColor(Color(200, 30, 30, 255));
    font.setShadowOffset(2);
    Rect box(2, 2, 60, 40);
    font.drawText(pTarget, box, "Fuzzed glyphs: AB\xC1 wrap here please");
    font.setShadow(false);
    font.setAlignment(Font::ALIGN_JUSTIFY | Font::ALIGN_VCENTER);
    font.drawTextInRect(pTarget, Rect(0, 0, 50, 50), "A B C\nD E");
    font.renderText(pTarget, -5, -5, "ABC");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    if (nSize < 5)
        return 0;
    const bool bColorKey = pData[0] & 1;
    const int nWidth = 1 + ((pData[1] << 8) | pData[2]) % 512;
    const int nHeight = 1 + ((pData[3] << 8) | pData[4]) % 512;
    std::vector<Color> pixels;
    pixels.reserve(static_cast<size_t>(nWidth) * nHeight);
    for (size_t i = 0; i < static_cast<size_t>(nWidth) * nHeight; ++i) {
        const std::uint8_t v = 5 + i < nSize ? pData[5 + i] : 0;
        pixels.push_back(bColorKey ? (v ? Color(v, 255 - v, 9, 255) : Color(255, 0, 255, 255)) : Color(v, v, v, v));
    }

    FakeImageEnv env;
    env.m_factory.addPicture("sheet", nWidth, nHeight, !bColorKey, pixels);
    Orn::SmartPtr<Image> pSheet = env.m_pApp->getImageWithTrim("sheet", false);
    if (bColorKey)
        pSheet->setColorKey(Color(255, 0, 255, 255));
    Orn::SmartPtr<Image> pTarget = FakeImageEnv::solid(64, 48, Color(0, 0, 0, 0));
    try {
        SimpleFont simple;
        simple.loadGlyphs(pSheet);
        // The A exists on a loaded sheet: the height rests on it.
        if (!simple.hasGlyph('A') || simple.getHeight() != simple.getGlyphs()->getGlyph('A')->getHeight() + 5)
            std::abort();
        useFont(simple, pTarget);
        BitmapFont bitmap;
        bitmap.loadGlyphs(pSheet);
        useFont(bitmap, pTarget);
        useFont(*bitmap.clone(), pTarget);
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    return 0;
}
