// The built-in font sheet "Tessel::SystemFont.png": glyph art drawn in code
// and encoded once as a PNG (8-bit grey with alpha), laid out as the bitmap
// font's sheet reader expects (seven marked rows, each starting with "A").
#pragma once

namespace SystemFontPicture {

enum { Width = 377, Height = 108 };

// The grey/alpha pixel pairs, Width x Height, rows top to bottom; built on
// first use and kept for the life of the process.
const unsigned char* getPixels();
// The PNG file bytes; built on first use and kept for the life of the
// process (the built-in resource points at them without owning them).
const unsigned char* getPngData();
int getPngSize();

} // namespace SystemFontPicture
