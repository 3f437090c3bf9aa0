// The glyph sheet's rows of characters.
#include "tessel/core/resources/GlyphSheetRows.h"

#include "orn2/Exception.h"

namespace {

// Latin-1 bytes for the letters outside ASCII.
const char* const s_apszRows[GlyphSheetRows] = {
    "ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZ\xC1\xC9\xCD\xD3\xDA",
    "Aabcdefghijklmn\xF1opqrstuvwxyz\xE1\xE9\xED\xF3\xFA",
    "A0123456789\xE4\xF6\xC4\xD6\xE0\xE2\xC0\xC2\xE8\xEA\xC8\xCA\xEE\xEF\xCE\xCF\xF4\xD4\xF9\xFB\xD9\xDB",
    "A,.;:=_'\"",
    "A\xA1!\xBF?(){}[]",
    "A@#$%&\\~|",
    "A+-*/<>\xAA\xBA",
};

} // namespace

const char* getGlyphSheetRow(int nRow)
{
    ORN_ASSERT(nRow >= 0 && nRow < GlyphSheetRows);
    return s_apszRows[nRow];
}
