// The reader of glyph sheets: pictures of seven marked rows of Latin-1
// characters that the glyph-sheet fonts cut into one image per glyph.
#pragma once

#include "orn2/SmartPtr.h"
#include "tessel/core/resources/GlyphSheetRows.h"

class Image;
class ImagePtrArrayWrapper;

// Cuts the sheet into glyphs that share its pixels. Rows are found by
// marker pixels in column 0 just above and just below each row; within a
// row, glyphs are runs of columns with some non-transparent pixel. Every
// glyph's hot spot is (0, ascent), the ascent being the first inked pixel
// row of its row's A. Results: spacing 1, space width the mean gap between
// glyphs (6 without gaps), height the A's height + 5.
//
// A row that runs out of columns ends early (its remaining characters get
// no glyph). A sheet whose column 0 lacks a marker a row needs, or that has
// no A, throws FatalErrorException naming the sheet; the search never runs
// past the picture's height.
Orn::SmartPtr<ImagePtrArrayWrapper> parseGlyphSheet(Orn::SmartPtr<Image> pSheet, int* pnSpacing, int* pnSpaceWidth,
    int* pnHeight);
