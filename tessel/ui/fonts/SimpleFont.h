// The glyph-sheet font that uses the sheet as masks: every glyph drawn in
// the font's text colour with the font's shadow; and its factory
// "SimpleFont". The built-in "System::DefaultFont" is one.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/ui/fonts/BitmapFontBase.h"
#include "tessel/ui/fonts/FontFactory.h"
#include "tessel/ui/fonts/SimpleFontCore.h"

// Clones share the core: one glyph table and one set of tinted tables.
class SimpleFont : public BitmapFontBase {
public:
    SimpleFont();
    ~SimpleFont() override;

    Orn::SmartPtr<Font> clone() override;
    void renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText) override;
    Orn::String getName() override;
    void loadGlyphs(Orn::SmartPtr<Image> pSheet) override;
    ImagePtrArrayWrapper* getGlyphs() override;

    // Attaches the core and takes its spacing, space width and height.
    void setCore(const Orn::SmartPtr<SimpleFontCore>& pCore);
    Orn::SmartPtr<SimpleFontCore> getCore() const { return m_pCore; }

private:
    Orn::SmartPtr<SimpleFontCore> m_pCore;
    Orn::String m_sName;
};

// Arguments: the glyph sheet's image name. Every call reads the sheet anew
// (the picture itself comes from the image cache); no origin is recorded.
class SimpleFontFactory : public FontFactory {
public:
    Orn::SmartPtr<Font> create(const Orn::List<Orn::String>& lArgs) override;
};
