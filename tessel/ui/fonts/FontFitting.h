// The theme font helpers screens use beside their shortcuts: a theme font by
// name, and the largest size of one at which a text fits a box.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Font;
class Theme;

// The application theme's font of that name (a copy; unknown names give
// the theme's default font).
Orn::SmartPtr<Font> getThemeFont(const char* pszName);

// The theme font of that name at the largest size, from its own size down
// to 6, at which the text wrapped to nMaxWidth has every line narrower than
// nMaxWidth and is lower than nMaxHeight pixels (with bLineLimit false) or
// has at most nMaxHeight lines (with bLineLimit true). The result is a new
// font with the theme font's colour, shadow and alignment; psWrapped, when
// given, receives the text wrapped at that size, lines joined by line
// feeds. When no size fits, or the font has no other size (a factory
// without a size parameter, a glyph-sheet font), a copy of the theme font
// comes back and psWrapped is left alone; any other font the theme holds
// without a factory gives the theme's "System::DefaultFont" instead. Each
// size is built once per theme (see Theme::getFontSizeCache), however many
// texts are fitted. The height test uses the theme font's line spacing, as
// far as the size's own line can take it (Font::limitLineSpacing).
Orn::SmartPtr<Font> fitFontToText(const char* pszFontName, int nMaxWidth, int nMaxHeight, const char* pszText,
    Orn::String* psWrapped, bool bLineLimit);
// The same with a font of the given theme, current or not.
Orn::SmartPtr<Font> fitThemeFontToText(Theme& theme, const char* pszFontName, int nMaxWidth, int nMaxHeight,
    const char* pszText, Orn::String* psWrapped, bool bLineLimit);
