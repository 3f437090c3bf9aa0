// The TrueType font: UTF-8 text measured and drawn through SDL_ttf from a
// face opened over a font resource.
#pragma once

#include "orn2/Resource.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/sdl/text/SDLTTFData.h"
#include "tessel/ui/fonts/Font.h"

// Made by the "TrueType" factory (SDLTTFFactory). Clones share the face;
// each may be recoloured freely. Main thread only.
class SDLTrueTypeFont : public Font {
public:
    SDLTrueTypeFont();
    ~SDLTrueTypeFont() override;

    // Shares the face; same settings, size, origin and name.
    Orn::SmartPtr<Font> clone() override;
    // The shadow (when on) at (x + offset, y + offset) in the shadow colour,
    // then the text at (x, y) in the text colour, each blended by its
    // coverage; the colours' alpha is not used. Nothing for empty text or
    // text of no width; a line wider than 16383 pixels (the widest picture
    // SDL makes) is drawn cut to the widest start that fits, and logged.
    void renderText(Orn::SmartPtr<Image> pTarget, int x, int y, const char* pszText) override;
    // Every character can be drawn (SDL_ttf falls back to the face's box).
    bool hasGlyph(char c) override;
    // The widest of the pieces between line feeds (a carriage return stays
    // part of its line). FatalErrorException "TTF_SizeUTF8 failed : ..." when
    // SDL_ttf cannot measure.
    int getTextWidth(const char* pszText) override;
    // The face's height.
    int getHeight() override;
    // The point size.
    int getSize() override;
    Orn::String getName() override;

    // Font::copySettings, then the point size and the extra attribute.
    virtual void copyFrom(const SDLTrueTypeFont& other);

    // Opens the face of the named font resource at the point size; style
    // bits 1 bold, 2 italic, 4 underline (0 leaves the face's style alone).
    // pFile, when given, is the resource's bytes already read (faces of
    // one file share them); else they are read here. A missing resource is
    // the resource look-up's exception; a resource SDL_ttf cannot open as a
    // face throws FatalErrorException.
    void load(const char* pszName, int nPointSize, int nStyle,
        const Orn::SmartPtr<Orn::Resource>& pFile = Orn::SmartPtr<Orn::Resource>());

    // An integer carried along by clone and copy, for the game's own use.
    void setExtraAttribute(int nValue) { m_nExtra = nValue; }
    int getExtraAttribute() const { return m_nExtra; }
    // The shared face data (null before load).
    Orn::SmartPtr<SDLTTFData> getFaceData() const { return m_pData; }

protected:
    // Walks the line's glyphs once through the face's glyph tables.
    int fitTokens(const char* pszText, const int* anEnds, int nFirst, int nCap, int nWidth, int nGuess) override;

private:
    // One picture of the line in the colour (its alpha not used), blended
    // into the target by its coverage.
    void drawLine(Image* pTarget, int x, int y, const char* pszText, Color color);

    Orn::SmartPtr<SDLTTFData> m_pData;
    int m_nPointSize;
    int m_nExtra;
    Orn::String m_sName;
};
