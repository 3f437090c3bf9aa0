// The engine's style sheet: button and frame styles, fonts, cursors and
// widget looks, filled from a ".theme" file; one is current in GameApp.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/script/ScriptWord.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Rect.h"

namespace Orn {
class TokenFileReader;
}
class Font;
class FontFactory;
class FontSizeCache;
class GameMode;
class Image;
class Table;
struct ButtonStyle;
struct FrameStyle;

// Made with new and held through Orn::SmartPtr. Built with its built-in
// entries ("System::DefaultFont", "System::DefaultFrame"), then filled from a
// theme file and only read afterwards. Style, part, state and event names
// are case-insensitive; font names are not. Needs the application (for
// images, the language and the missing-resource report). Main thread only.
class Theme : public Orn::RefCountedObject {
public:
    // Holds only the built-in defaults; reads no file.
    Theme();
    ~Theme() override;
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // Reads the theme resource of that name (a ".theme" file) into this
    // theme: its lines add to and override what is there. An unknown word
    // throws BadStateException "Theme::load : Unknown command <word>", a
    // line too short for its word the list's index error; every failure
    // ends the load, keeping what was read, and the call-trace note names
    // the file, line and text. A number beyond any screen, and a font's
    // extra line spacing that takes back more than its line
    // (Font::limitLineSpacing), fail naming the file and line. At the end
    // the styles' borders are computed and every frame style is checked
    // (checkFrameStyle).
    void load(const char* pszName);

    Orn::String getName() const { return m_sName; }
    // "_" and a language code: font look-ups prefer the name followed by it.
    void setLanguageSuffix(const char* pszSuffix) { m_sLangSuffix = pszSuffix; }
    Orn::String getLanguageSuffix() const { return m_sLangSuffix; }
    // The prefix of caption image names of the button faces.
    Orn::String getTextPrefix() const { return m_sTextPrefix; }

    // --- Styles ---

    bool hasButtonStyle(const char* pszName);
    bool hasFrameStyle(const char* pszName);
    // A null name is the unnamed default style; an unknown name is the
    // missing-key error.
    ButtonStyle* getButtonStyle(const char* pszName);
    // A null name is the unnamed default style; an unknown name fails the
    // assertion on the table's key (the name is in the call-trace note).
    FrameStyle* getFrameStyle(const char* pszName);
    // Sets a part's current image and adds it to the part's variants; a
    // fixed part keeps its natural size (later non-fixed settings do not
    // clear that). Unknown part names are the missing-key error.
    void setFramePart(FrameStyle* pStyle, const char* pszPartName, Orn::SmartPtr<Image> pImage, bool bFixed);
    // Every style without a border of its own takes it from the heights of
    // its "top" and "bottom" images and the widths of "left" and "right".
    void computeFrameBorders();
    // The index (0..16) of a frame part name in any case; the missing-key
    // error for other names.
    static int getFramePartIndex(const char* pszPartName);
    // Chooses among the decorations of a frame.
    Orn::Random& getRandom() { return m_rnd; }

    // --- Frames (ThemeFrames.cpp) ---
    // Sides run left to right (top, bottom) or top to bottom (left, right);
    // "along" is the width of a horizontal side and the height of a vertical
    // one. A side is fixed when its middle or a side piece is "fixed": it is
    // then the smallest arrangement of corner, side pieces, one middle, side
    // pieces and corner that reaches the requested length; otherwise the
    // middle is repeated over the requested length. Every style name below
    // is looked up with getFrameStyle.

    // One side's natural length and piece counts for a requested length.
    // A side that cannot be laid out (a missing corner or middle, side
    // pieces that do not match, repeated pieces of length 0) fails its
    // assertion.
    void layoutFrameSide(FrameStyle* pStyle, bool bIsY, int nLCorner, int nLSide, int nMid, int nRSide, int nRCorner,
        int nRequested, int* pnSize, int* pnSidePieces, int* pnMidPieces);
    // The frame's natural size for the requested one (the requested size
    // itself for a style made only of a background).
    void fitFrameSize(int* pnWidth, int* pnHeight, const char* pszStyle);
    // The frame at its natural size as one image: the background tiled, the
    // sides, the corners and one fitting decoration per corner. Cached as
    // "Frm::<style as passed>::<W>x<H>" while frame caching is on (the key
    // holds no theme name, so a later theme finds the frames of an earlier
    // one by style name and size).
    Orn::SmartPtr<Image> buildFrameImage(int nWidth, int nHeight, const char* pszStyle);
    // Border thickness (top, left, bottom, right).
    Rect getFrameBorders(const char* pszStyle);
    Orn::SmartPtr<Image> getFrameBack(const char* pszStyle);
    bool hasFrameBorderParts(const char* pszStyle);
    // Only a background, and one is there.
    bool isFrameBackOnly(const char* pszStyle);
    // On at construction.
    void setFrameCacheEnabled(bool bEnabled) { m_bCacheFrames = bEnabled; }
    bool isFrameCacheEnabled() const { return m_bCacheFrames; }

    // --- Frames as tables of sprites (ThemeFrameTables.cpp) ---
    // The frame at its natural size for the requested one, as a table of
    // piece sprites in the mode: a row with the top side, a row with the
    // left side, the tiled background and the right side, a row with the
    // bottom side, and the decorations of every part attached. Pieces are
    // views of the part images, not copies. Each call builds a new table;
    // it is not laid out yet. A style without border parts gives the
    // background alone, an empty style an empty table.
    Orn::SmartPtr<Table> createFrameTable(GameMode* pMode, int nWidth, int nHeight, const char* pszStyle);
    // One side nLength long and nThickness across: the corners (horizontal
    // sides only) and the side pieces and middles between them, cut to fit.
    // Corners and middles keep only the outer nThickness pixels across. The
    // style's side must be one the frame image could lay out (the same
    // assertions).
    Orn::SmartPtr<Table> createFrameSideTable(GameMode* pMode, bool bIsY, int nLength, int nThickness, int nLCorner,
        int nLSide, int nMid, int nRSide, int nRCorner, const char* pszStyle);
    // The image, or a view of its nThickness rows (horizontal side) or
    // columns (vertical side) at the start or the end when it is thicker.
    Orn::SmartPtr<Image> cropToThickness(Orn::SmartPtr<Image> pImage, int nThickness, bool bIsY, bool bKeepStart);

    // --- Button faces and sounds (ThemeButtons.cpp) ---
    // Button states: 0 normal, 1 pushed, 2 highlight, 3 disabled; state 4
    // in the setters means all four. Style names go to getButtonStyle (null
    // is the unnamed default style).

    // The face of a caption in a state at a width (-1: the natural width;
    // a style that does not resize ignores it). The caption is a picture
    // named by the text prefix and the caption key, or one named like the
    // text, or the text drawn in the style's font; it is translated through
    // the string tables. Faces and captions are cached under names that
    // hold the theme's name. FatalErrorException "Unknown button style
    // '%s'" for an unknown style. A state without a face image of its own
    // takes the normal one; a style without even that throws.
    Orn::SmartPtr<Image> getButtonImage(const char* pszText, int nState, int nWidth, const char* pszStyle);
    // With bVerbatim the caption is the text drawn as it stands: no picture
    // and no translation is looked up for it (for names players typed).
    Orn::SmartPtr<Image> getButtonImage(const char* pszText, int nState, int nWidth, const char* pszStyle,
        bool bVerbatim);
    // One of the style's sounds for the event (or, when it has none, of
    // the unnamed default style's), on any free channel; nothing when there
    // is none.
    void playClickSound(const char* pszStyle);
    void playHighlightSound(const char* pszStyle);
    // Also makes the state's caption take the colour (an unused colour
    // would be no setting at all).
    void setButtonTextColor(Color color, int nState, const char* pszStyle);
    void setButtonTextOffset(int x, int y, int nState, const char* pszStyle);

    // --- Fonts (ThemeFonts.cpp) ---

    // A private copy of the theme font of that name (its language variant
    // first); an unknown name is reported as "[font] <name>" and gives a copy
    // of "System::DefaultFont".
    Orn::SmartPtr<Font> getFont(const char* pszName);
    // Replaces a font of that name.
    void setFont(const char* pszName, Orn::SmartPtr<Font> pFont);
    // The name with the language suffix, or the name itself, is a font.
    bool hasFont(const char* pszName);
    // Fonts rebuilt from this theme's fonts at other sizes (fitFontToText);
    // made on first use, gone with the theme.
    FontSizeCache& getFontSizeCache();

    // Process-wide, by class name in any case; a later registration under
    // the same name replaces the earlier one.
    static void registerFontFactory(const char* pszClassName, Orn::SmartPtr<FontFactory> pFactory);
    // Removing a class that is not registered does nothing.
    static void unregisterFontFactory(const char* pszClassName);
    // A new font from the factory of the class; FatalErrorException "Can't
    // find factory for font class '%s'" for an unknown class.
    static Orn::SmartPtr<Font> createFont(Orn::String sClassName, Orn::List<Orn::String> lArgs);
    // The factory registered for the class (any case), or null; callers
    // that build one font at many sizes go through getFontSizeCache with it.
    static Orn::SmartPtr<FontFactory> findFontFactory(const char* pszClassName);

    // --- Cursors, separators and widget looks (ThemeFonts.cpp) ---

    // Stored under the name as passed.
    void setCursor(const char* pszName, Orn::SmartPtr<Image> pImage);
    // The cursor of exactly that name; else (for a non-empty name, reported
    // as "[cursor] <name>") the default cursor, which may be null.
    Orn::SmartPtr<Image> getCursor(const char* pszName);
    void setDefaultCursor(Orn::SmartPtr<Image> pImage);
    Orn::SmartPtr<Image> getDefaultCursor();
    // The getters below never give null: what the theme file did not set is
    // a plain placeholder, made once and kept.
    Orn::SmartPtr<Image> getLongSeparator();
    // The long separator when the file set none.
    Orn::SmartPtr<Image> getShortSeparator();
    // A transparent 10 x 10 picture that dialogs put between rows as a
    // spacer; made once and kept.
    Orn::SmartPtr<Image> getBlankImage();
    void getSliderImages(Orn::SmartPtr<Image>* ppImage1, Orn::SmartPtr<Image>* ppImage2, Orn::SmartPtr<Image>* ppThumb);
    // False (and -1, -1) without a "sliderrange" line.
    bool getSliderRange(int* pnMin, int* pnMax);
    void getSliderScale(float* pfX, float* pfY);
    // 0 "emptyfull", 1 "frontback".
    int getSliderStyle() const { return m_nSliderStyle; }
    Orn::String getSliderStyleImage() const { return m_sSliderStyleImage; }
    void getRadioButtonImages(Orn::SmartPtr<Image>* ppImage1, Orn::SmartPtr<Image>* ppImage2);

private:
    // What a load keeps between lines: the current styles and the reader.
    struct LoadState {
        ButtonStyle* pButton;
        FrameStyle* pFrame;
        Orn::TokenFileReader* pReader;
        // "<file> line N" of the line being read, for messages.
        Orn::String sLocation;
    };
    // A font block: the font it builds (none at first), whether its "}"
    // was read, and the place of the line being read.
    struct FontBlock {
        Orn::SmartPtr<Font> pFont;
        bool bClosed;
        Orn::String sLocation;
    };
    typedef void (*WordHandler)(Theme& theme, LoadState& state, const Orn::List<Orn::String>& lTokens);
    typedef void (*FontWordHandler)(Theme& theme, FontBlock& block, const Orn::List<Orn::String>& lTokens);
    static const ScriptWord<WordHandler> s_aWords[];
    static const ScriptWord<FontWordHandler> s_aFontWords[];

    // Reads the font block that follows a "font" line and stores its font
    // under the name as written.
    void loadFontSpec(Orn::TokenFileReader* pReader, const Orn::String& sFontName);
    // The current font of a block, for the words that change it.
    static Font& requireBlockFont(FontBlock& block, const Orn::List<Orn::String>& lTokens);

    // Built-in entries of every theme.
    void addBuiltins();
    // Stores a style under the lower-cased name, deleting one it replaces.
    void storeButtonStyle(const Orn::String& sKey, ButtonStyle* pStyle);
    void storeFrameStyle(const Orn::String& sKey, FrameStyle* pStyle);
    // The member, or first a placeholder of that size stored in it.
    Orn::SmartPtr<Image> placeholder(Orn::SmartPtr<Image>& pMember, int nWidth, int nHeight);
    // What a frame image needs of a style, checked once the file is read:
    // every part at least 1 x 1, and a style with any part has a
    // background and sides that can be laid out. An empty style (the
    // unnamed default of a file without frame parts) is passed over.
    // Failures are the assertions of the parts and of layoutFrameSide,
    // with a call-trace note naming the file and the style.
    void checkFrameStyle(const Orn::String& sName, FrameStyle* pStyle);
    // One sound of the event of the style (or of the unnamed default style).
    void playButtonSound(const char* pszEvent, const char* pszStyle);

    Orn::Hash<Orn::String, ButtonStyle*> m_hBtnStyle;
    Orn::Hash<Orn::String, FrameStyle*> m_hFrmStyle;
    Orn::Hash<Orn::String, Orn::SmartPtr<Font>> m_hFonts;
    Orn::String m_sLangSuffix;
    Orn::SmartPtr<Image> m_pLongSeparator;
    Orn::SmartPtr<Image> m_pShortSeparator;
    Orn::SmartPtr<Image> m_pBlankImage;
    Orn::String m_sName;
    Orn::String m_sTextPrefix;
    Orn::Hash<Orn::String, Orn::SmartPtr<Image>> m_hCursors;
    bool m_bCacheFrames;
    Orn::SmartPtr<Image> m_pSliderImage2;
    Orn::SmartPtr<Image> m_pSliderImage1;
    Orn::SmartPtr<Image> m_pSliderThumb;
    int m_nSliderMin;
    int m_nSliderMax;
    float m_fSliderScaleX;
    float m_fSliderScaleY;
    int m_nSliderStyle;
    Orn::String m_sSliderStyleImage;
    Orn::SmartPtr<Image> m_pRadioImage1;
    Orn::SmartPtr<Image> m_pRadioImage2;
    Orn::Random m_rnd;
    Orn::SmartPtr<FontSizeCache> m_pFontSizeCache;
};
