// The characters of a glyph sheet's rows: the layout the glyph-sheet fonts
// read (tessel/ui/fonts/GlyphSheet.h) and the built-in system font sheet is
// drawn in (SystemFontPicture).
#pragma once

enum { GlyphSheetRows = 7 };

// The characters of row nRow (0..6) as Latin-1 bytes, in the order they
// stand on the sheet; each row starts with the capital A that serves as its
// reference glyph. Another row number throws AssertFailException.
const char* getGlyphSheetRow(int nRow);
