// The glyph-sheet font that draws the sheet's own pixels (coloured,
// pre-shaded lettering), and its factory "BitmapFont".
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/fonts/BitmapFontBase.h"
#include "tessel/ui/fonts/FontFactory.h"

class ImagePtrArrayWrapper;

// Its text colour and shadow settings change nothing it draws (drawText
// still widens its reported bounds by the shadow offset when the shadow
// flag is set). Clones share the glyph table.
class BitmapFont : public BitmapFontBase {
public:
    BitmapFont();
    ~BitmapFont() override;

    Orn::SmartPtr<Font> clone() override;
    void renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText) override;
    Orn::String getName() override;
    void loadGlyphs(Orn::SmartPtr<Image> pSheet) override;
    ImagePtrArrayWrapper* getGlyphs() override;

private:
    Orn::SmartPtr<ImagePtrArrayWrapper> m_pGlyphs;
    Orn::String m_sName;
};

// Arguments: the glyph sheet's image name. Every call reads the sheet anew
// (the picture itself comes from the image cache); no origin is recorded.
class BitmapFontFactory : public FontFactory {
public:
    Orn::SmartPtr<Font> create(const Orn::List<Orn::String>& lArgs) override;
};
