// The point size of a TrueType font at which a text fills a given width or
// box, for the game's screens whose texts vary with the language (status
// line, tips, help, case pages, speech).
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Font;
class Rect;

// Each function searches the sizes from 6 up to nMaxSize by halving, making
// the font "TrueType" (font file, size) at each size it tries, and returns
// the largest size whose measure does not exceed the target: a text too
// large even at size 6 gets size 5, and a maximum below 6 is the result
// itself (at least 1). The font comes without shadow, in a private copy the
// caller may change. Each size of a font file is built once per theme and
// kept (Theme::getFontSizeCache), so fitting texts again opens no font
// face. An unknown font file fails as the resource lookup does; without a
// "TrueType" font factory, FatalErrorException "Can't find factory for font
// class 'truetype'".

// Measure: the width of the text on one line.
Orn::SmartPtr<Font> makeTrueTypeFontForWidth(const char* pszText, int nWidth, int nMaxSize, const char* pszFontFile);
// Measure: the height of the text wrapped to the box's width (lines times
// line height plus the line spacing between them) against the box's height.
Orn::SmartPtr<Font> makeTrueTypeFontForHeight(const char* pszText, const Rect& box, int nMaxSize,
    const char* pszFontFile);
// Measure: the wrapped height against the box's height and the widest
// wrapped line against its width; a size fits when neither is larger.
// psWrapped, when given, receives the text wrapped at the returned size,
// lines joined by one line feed each.
Orn::SmartPtr<Font> makeTrueTypeFontForBox(const char* pszText, const Rect& box, int nMaxSize, const char* pszFontFile,
    Orn::String* psWrapped);
