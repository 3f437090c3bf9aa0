// The reader of ".theme" files: one word table for the theme's lines and one
// for the lines of a font block.
#include "tessel/ui/theme/Theme.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/TextUtils.h"
#include "orn2/TokenFileReader.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/Sample.h"
#include "tessel/core/audio/SoundtrackManager.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Alignment.h"
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/theme/ThemeStyles.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// A line's tokens, token 0 being the word itself, so every handler below reads its arguments from
// index 1 on.
typedef Orn::List<String> Tokens;

// Token i is used as an image name exactly as written, not lower-cased, and looked up through the
// application's image store.
SmartPtr<Image> imageAt(const Tokens& l, int i) { return GameApp::require()->getImage(l.get(i).getBuffer()); }

// The largest size or offset a theme gives, in pixels: far beyond any
// screen, and small enough that the sums made of such numbers (borders and
// padding, line spacing times lines) stay within an int.
const int MaxThemeNumber = 10000;

// Token i as a number of pixels; beyond +-MaxThemeNumber it is refused,
// naming the line (sWhere, "<file> line N").
int intAt(const Tokens& l, int i, const String& sWhere)
{
    // Both bounds are inclusive: "-10000" passes, while "12000" gives 12000 > 10000 and the whole
    // load stops with the line named.
    const int n = l.get(i).toInt();
    if (n > MaxThemeNumber || n < -MaxThemeNumber)
        ORN_THROW(Orn::FatalErrorException,
            String::format("Number %s out of range (%d to %d) in %s", l.get(i).trim().getBuffer(), -MaxThemeNumber,
                MaxThemeNumber, sWhere.getBuffer())
                .getBuffer());
    return n;
}

// The number is narrowed with no range check, so it wraps modulo 256: 300 gives 44 and -1 gives
// 255.
std::uint8_t byteAt(const Tokens& l, int i) { return static_cast<std::uint8_t>(l.get(i).toInt()); }

// "normal", "pushed", "highlight", "disabled" in any case; another word is
// the missing-key error.
int stateAt(const Tokens& l, int i)
{
    // Filled on the first call only and kept for the rest of the program; because the token is
    // lower-cased before the lookup, "Pushed" and "PUSHED" both give 1.
    static Orn::Hash<String, int> s_hStates(97);
    if (s_hStates.isEmpty()) {
        s_hStates.set("normal", 0);
        s_hStates.set("pushed", 1);
        s_hStates.set("highlight", 2);
        s_hStates.set("disabled", 3);
    }
    // The result indexes the four-entry per-state arrays of ButtonStyle.
    return s_hStates.get(l.get(i).toLower());
}

// The image of token i, its hot spot set from the two tokens after it when
// the line holds exactly nWithHotSpot tokens.
SmartPtr<Image> cursorAt(const Tokens& l, int i, int nWithHotSpot, const String& sWhere)
{
    // Only the token count decides: "defaultcursor arrow 5 7" (4 tokens) sets the hot spot to (5,
    // 7), while "defaultcursor arrow 5" (3 tokens) sets none and the 5 is ignored.
    SmartPtr<Image> pImage = imageAt(l, i);
    // The hot spot is set on the image the store returned, so any other user of that name sees the
    // new hot spot too.
    if (l.size() == nWithHotSpot)
        pImage->setHotSpot(intAt(l, i + 1, sWhere), intAt(l, i + 2, sWhere));
    return pImage;
}

// A line too short for its word fails on the first token it lacks.
void requireTokens(const Tokens& l, int nCount)
{
    // The get is made only for its out-of-range failure and its result is discarded; after this a
    // handler can read every index below its word's minimum count without checking the size.
    if (l.size() < nCount)
        l.get(nCount - 1);
}

} // namespace

// The words of a ".theme" file, matched in this order.
const ScriptWord<Theme::WordHandler> Theme::s_aWords[] = {
    { "buttonimage", 3,
        [](Theme&, LoadState& s, const Tokens& l) {
            // The image is fetched before the state word is looked up, so a bad image name is
            // reported before a bad state.
            SmartPtr<Image> pImage = imageAt(l, 2);
            // s.pButton is the style opened by the last "buttonstyle" line, or the unnamed style
            // load stores when no such line came first.
            s.pButton->pImage[stateAt(l, 1)] = pImage;
        } },
    { "buttonstyle", 2,
        [](Theme& t, LoadState& s, const Tokens& l) {
            // Style names are lower-cased, so "OK" and "ok" name one style.
            const String sKey = l.get(1).toLower();
            // A style is created only if the name is new; naming it again reopens the same record
            // and later lines add to it.
            if (!t.m_hBtnStyle.hasKey(sKey))
                t.storeButtonStyle(sKey, new ButtonStyle());
            s.pButton = t.m_hBtnStyle.get(sKey);
        } },
    { "buttontextoffset", 4,
        [](Theme&, LoadState& s, const Tokens& l) {
            // The state is resolved once and indexes both the x and the y offset.
            const int nState = stateAt(l, 1);
            s.pButton->nTextOffsetX[nState] = intAt(l, 2, s.sLocation);
            s.pButton->nTextOffsetY[nState] = intAt(l, 3, s.sLocation);
        } },
    { "buttonsound", 3,
        [](Theme&, LoadState& s, const Tokens& l) {
            // Event names are lower-cased to match the "clicked" and "highlighted" keys the
            // constructor presets.
            const String sEvent = l.get(1).toLower();
            SmartPtr<Sample> pSample = GameApp::require()->getSample(l.get(2).getBuffer());
            // A sound that cannot be loaded was reported; it plays nothing.
            if (!pSample)
                return;
            // Each line for an event appends, so several "buttonsound clicked ..." lines build up
            // a list of samples for it.
            s.pButton->hSounds[sEvent].append(pSample);
            s.pButton->hHasSound.set(sEvent, true);
        } },
    { "buttonfont", 2,
        [](Theme&, LoadState& s, const Tokens& l) {
            // Two tokens set the font of all four states; with three or more, token 1 names one
            // state and token 2 its font.
            if (l.size() == 2) {
                for (String& sFont : s.pButton->sFont)
                    sFont = l.get(1);
            } else {
                s.pButton->sFont[stateAt(l, 1)] = l.get(2);
            }
        } },
    { "buttoncap", 2,
        [](Theme&, LoadState& s, const Tokens& l) {
            // One number gives both caps: "buttoncap 6" sets 6 and 6, while "buttoncap 6 8" sets
            // left 6 and right 8.
            s.pButton->nCapLeft = intAt(l, 1, s.sLocation);
            s.pButton->nCapRight = l.size() == 2 ? intAt(l, 1, s.sLocation) : intAt(l, 2, s.sLocation);
        } },
    { "resizebuttons", 2,
        [](Theme&, LoadState& s, const Tokens& l) { s.pButton->bResize = l.get(1).toLower() != "false"; } },
    { "framestyle", 2,
        [](Theme& t, LoadState& s, const Tokens& l) {
            // Unlike "buttonstyle", a repeated name does not reopen the earlier style: a new
            // record is made each time and the following lines fill it.
            s.pFrame = new FrameStyle();
            t.storeFrameStyle(l.get(1).toLower(), s.pFrame);
        } },
    { "decoration", 3,
        [](Theme&, LoadState& s, const Tokens& l) {
            // Token 1 names the part by name, and token 2 gives the image.
            const int nPart = getFramePartIndex(l.get(1).getBuffer());
            Decoration* pDecoration = new Decoration();
            pDecoration->pImage = imageAt(l, 2);
            // Only a fourth token equal to "ignoresize", in any case, sets the flag; any further
            // tokens are ignored.
            pDecoration->bIgnoreSize = l.size() >= 4 && l.get(3).toLower() == "ignoresize";
            // The style now holds the raw pointer and deletes it in its destructor.
            s.pFrame->lDecorations[nPart].append(pDecoration);
        } },
    { "frame", 3,
        [](Theme& t, LoadState& s, const Tokens& l) {
            bool bFixed = false;
            // Any token from index 3 on equal to "fixed", in any case, marks the part fixed; other
            // words there are ignored.
            for (int i = 3; i < l.size(); ++i)
                bFixed = bFixed || l.get(i).toLower() == "fixed";
            t.setFramePart(s.pFrame, l.get(1).getBuffer(), imageAt(l, 2), bFixed);
        } },
    { "defaultcursor", 2,
        [](Theme& t, LoadState& s, const Tokens& l) { t.setDefaultCursor(cursorAt(l, 1, 4, s.sLocation)); } },
    { "cursor", 3,
        [](Theme& t, LoadState& s, const Tokens& l) {
            // The cursor name is lower-cased; the hot spot is set only when the line has exactly
            // five tokens.
            t.setCursor(l.get(1).toLower().getBuffer(), cursorAt(l, 2, 5, s.sLocation));
        } },
    { "longseparator", 2, [](Theme& t, LoadState&, const Tokens& l) { t.m_pLongSeparator = imageAt(l, 1); } },
    { "shortseparator", 2, [](Theme& t, LoadState&, const Tokens& l) { t.m_pShortSeparator = imageAt(l, 1); } },
    { "textprefix", 2, [](Theme& t, LoadState&, const Tokens& l) { t.m_sTextPrefix = l.get(1); } },
    { "sliderimages", 4,
        [](Theme& t, LoadState&, const Tokens& l) {
            // All three images are replaced together, so a later "sliderimages" line overrides
            // every one of them.
            t.m_pSliderImage1 = imageAt(l, 1);
            t.m_pSliderImage2 = imageAt(l, 2);
            t.m_pSliderThumb = imageAt(l, 3);
        } },
    { "sliderstyle", 2,
        [](Theme& t, LoadState&, const Tokens& l) {
            const String sStyle = l.get(1).toLower();
            // Style words match in any case; only "frontback" reads a third token, the image name,
            // beyond the two the table requires.
            if (sStyle == "emptyfull") {
                t.m_nSliderStyle = 0;
            } else if (sStyle == "frontback") {
                t.m_nSliderStyle = 1;
                t.m_sSliderStyleImage = l.get(2);
            } else {
                // Any other word stops the whole load.
                ORN_THROW(Orn::FatalErrorException,
                    String::format("Unknown slider style '%s'", l.get(1).getBuffer()).getBuffer());
            }
        } },
    { "sliderrange", 3,
        [](Theme& t, LoadState& s, const Tokens& l) {
            // No order between the two is enforced; load sets both to -1 before the file is read.
            t.m_nSliderMin = intAt(l, 1, s.sLocation);
            t.m_nSliderMax = intAt(l, 2, s.sLocation);
        } },
    { "sliderscale", 3,
        [](Theme& t, LoadState&, const Tokens& l) {
            // Parsed as floats with no range limit, unlike the pixel numbers; load starts both at
            // 1.0.
            t.m_fSliderScaleX = l.get(1).toFloat();
            t.m_fSliderScaleY = l.get(2).toFloat();
        } },
    { "radiobuttonimages", 3,
        [](Theme& t, LoadState&, const Tokens& l) {
            // Both images are replaced on every such line.
            t.m_pRadioImage1 = imageAt(l, 1);
            t.m_pRadioImage2 = imageAt(l, 2);
        } },
    { "tilecenter", 2,
        [](Theme&, LoadState& s, const Tokens& l) { s.pButton->bTileCenter = l.get(1).toLower() == "true"; } },
    { "soundtrackscript", 2,
        [](Theme&, LoadState&, const Tokens& l) {
            // The soundtrack script is read at once, while the theme file is still being parsed.
            SoundtrackManager* pSoundtrack = GameApp::require()->getSoundtrackManager();
            ORN_ASSERT(pSoundtrack);
            // The second argument is passed as nullptr.
            pSoundtrack->readScript(l.get(1).getBuffer(), nullptr);
        } },
    { "border_udlr", 5,
        [](Theme&, LoadState& s, const Tokens& l) {
            // The line gives up, down, left, right, and they are passed to set as left, up, right,
            // down: "border_udlr 1 2 3 4" passes 3, 1, 4, 2.
            s.pFrame->rBorder.set(intAt(l, 3, s.sLocation), intAt(l, 1, s.sLocation), intAt(l, 4, s.sLocation),
                intAt(l, 2, s.sLocation), false);
            s.pFrame->bCustomBorder = true;
        } },
    { "font", 2, [](Theme& t, LoadState& s, const Tokens& l) { t.loadFontSpec(s.pReader, l.get(1)); } },
    { "imagecopy", 3,
        [](Theme&, LoadState&, const Tokens& l) {
            // Kept: later look-ups of the name find only the cache's copy.
            GameApp::require()->addImage(l.get(2).getBuffer(), imageAt(l, 1)->clone(false), true);
        } },
    { "imageinspos", 4,
        [](Theme&, LoadState&, const Tokens& l) {
            // The image's own size is passed to parseAlignment, so alignment words are resolved
            // against this image.
            SmartPtr<Image> pImage = imageAt(l, 1);
            const int x = parseAlignment(l.get(2).trim().getBuffer(), pImage.get(), true);
            const int y = parseAlignment(l.get(3).trim().getBuffer(), pImage.get(), false);
            // The hot spot of the stored image changes, and every later look-up of the name sees
            // it.
            pImage->setHotSpot(x, y);
        } },
};

// The words of a font block.
const ScriptWord<Theme::FontWordHandler> Theme::s_aFontWords[] = {
    { "{", 1, [](Theme&, FontBlock&, const Tokens&) {} },
    { "}", 1,
        [](Theme&, FontBlock& b, const Tokens& l) {
            // Checked before closing, so a block holding only "{" and "}" fails here instead of
            // storing no font.
            requireBlockFont(b, l);
            b.bClosed = true;
        } },
    { "copy", 2, [](Theme& t, FontBlock& b, const Tokens& l) { b.pFont = t.getFont(l.get(1).getBuffer())->clone(); } },
    { "copysettings", 2,
        [](Theme& t, FontBlock& b, const Tokens& l) {
            // Settings come from a font already stored under token 1, so that font must be defined
            // earlier in the file.
            Font& font = requireBlockFont(b, l);
            font.copySettings(*t.getFont(l.get(1).getBuffer()));
            // The other font's lines may be higher than this one's.
            font.setLineSpacing(font.limitLineSpacing(font.getLineSpacing()));
        } },
    { "class", 2,
        [](Theme&, FontBlock& b, const Tokens& l) {
            Tokens lArgs;
            for (int i = 2; i < l.size(); ++i)
                lArgs.append(l.get(i));
            // Tokens from 2 on go to the font class as its arguments, and any font the block
            // already had is replaced.
            b.pFont = createFont(l.get(1), lArgs);
        } },
    { "textcolor", 4,
        [](Theme&, FontBlock& b, const Tokens& l) {
            // Alpha is always 255; each channel goes through byteAt and wraps rather than being
            // refused.
            requireBlockFont(b, l).setColor(Color(byteAt(l, 1), byteAt(l, 2), byteAt(l, 3), 255));
        } },
    { "shadowcolor", 4,
        [](Theme&, FontBlock& b, const Tokens& l) {
            requireBlockFont(b, l).setShadowColor(Color(byteAt(l, 1), byteAt(l, 2), byteAt(l, 3), 255));
        } },
    { "shadowoffset", 2,
        [](Theme&, FontBlock& b, const Tokens& l) {
            // Unlike the colours, the offset passes the range check of intAt.
            requireBlockFont(b, l).setShadowOffset(intAt(l, 1, b.sLocation));
        } },
    { "textalign", 1,
        [](Theme&, FontBlock& b, const Tokens& l) {
            // Flags are summed; unknown words are ignored, and "textalign" alone sets 0.
            int nFlags = 0;
            for (int i = 1; i < l.size(); ++i) {
                const String sWord = l.get(i).toLower();
                // "justify" replaces the flags gathered so far, but words after it are added on
                // top: "justify left" gives ALIGN_JUSTIFY + ALIGN_LEFT.
                if (sWord == "left")
                    nFlags += Font::ALIGN_LEFT;
                else if (sWord == "right")
                    nFlags += Font::ALIGN_RIGHT;
                else if (sWord == "hcenter")
                    nFlags += Font::ALIGN_HCENTER;
                else if (sWord == "top")
                    nFlags += Font::ALIGN_TOP;
                else if (sWord == "bottom")
                    nFlags += Font::ALIGN_BOTTOM;
                else if (sWord == "vcenter")
                    nFlags += Font::ALIGN_VCENTER;
                else if (sWord == "middle")
                    nFlags += Font::ALIGN_HCENTER + Font::ALIGN_VCENTER;
                else if (sWord == "justify")
                    nFlags = Font::ALIGN_JUSTIFY;
            }
            requireBlockFont(b, l).setAlignment(nFlags);
        } },
    { "extralinespacing", 2,
        [](Theme&, FontBlock& b, const Tokens& l) {
            Font& font = requireBlockFont(b, l);
            // A negative value is allowed as long as the font's limit leaves it unchanged.
            const int nSpacing = intAt(l, 1, b.sLocation);
            // If limitLineSpacing changes the value, the value is refused rather than adjusted.
            if (font.limitLineSpacing(nSpacing) != nSpacing)
                ORN_THROW(Orn::FatalErrorException,
                    String::format("Extra line spacing %d takes back more than a line (%d pixels) in %s", nSpacing,
                        font.getHeight(), b.sLocation.getBuffer())
                        .getBuffer());
            font.setLineSpacing(nSpacing);
        } },
    { "drawshadow", 2,
        [](Theme&, FontBlock& b, const Tokens& l) { requireBlockFont(b, l).setShadow(l.get(1).toLower() == "true"); } },
};

void Theme::load(const char* pszName)
{
    ORN_TRACE();
    ORN_ASSERT(pszName);
    // The name is kept for the notes and messages of this load and of the font blocks it reads.
    m_sName = pszName;
    // With the name "dark", the prefix becomes "dark::".
    m_sTextPrefix = m_sName + "::";
    // Both defaults are stored under the empty name, so lines before any "buttonstyle" or
    // "framestyle" have a style to fill.
    LoadState state;
    state.pButton = new ButtonStyle();
    storeButtonStyle(String(), state.pButton);
    state.pFrame = new FrameStyle();
    storeFrameStyle(String(), state.pFrame);
    // The slider values are reset because their handlers set them only when a line names them.
    m_fSliderScaleX = 1.0f;
    m_fSliderScaleY = 1.0f;
    m_nSliderMin = -1;
    m_nSliderMax = -1;
    m_nSliderStyle = 0;

    // The resource bytes are copied into a String of exactly their size, so the data needs no
    // terminator.
    SmartPtr<Orn::Resource> pResource = GameApp::require()->getResource(pszName);
    const String sText(static_cast<const char*>(pResource->getData()), pResource->getSize());
    // The reader keeps a pointer into sText, which must outlive it; both end with this function.
    Orn::TokenFileReader reader(sText.getBuffer());
    // The "font" handler takes this pointer and reads its block from the same reader.
    state.pReader = &reader;
    while (!reader.isEmpty()) {
        reader.nextLine();
        noteScriptLine(pszName, reader.getLineNumber() + 1, reader.getCurrentLine().getBuffer());
        // Made before the handler runs, so intAt can name the file and line in its range errors.
        state.sLocation = scriptLocation(pszName, reader.getLineNumber() + 1);
        const Tokens& lTokens = reader.getTokens();
        // Command words match in any case.
        const String sWord = lTokens.get(0).toLower();
        const ScriptWord<WordHandler>* pWord = findScriptWord(s_aWords, sWord);
        if (!pWord)
            ORN_THROW(Orn::BadStateException,
                String::format("Theme::load : Unknown command %s", sWord.getBuffer()).getBuffer());
        // The token count is checked before the handler, which then reads its minimum tokens
        // without checks.
        requireTokens(lTokens, pWord->m_nMinTokens);
        pWord->m_pfnHandler(*this, state, lTokens);
    }
    // Borders are computed only after every line, when each style has all its parts.
    computeFrameBorders();
    // A style that no frame could be built from fails here, naming itself,
    // rather than when some screen first shows it.
    Orn::CallTrace::clearNote();
    // The note is cleared first because checkFrameStyle sets its own note naming each style.
    m_hFrmStyle.forEach([this](const String& sKey, FrameStyle* pStyle) { checkFrameStyle(sKey, pStyle); });
}

void Theme::loadFontSpec(Orn::TokenFileReader* pReader, const String& sFontName)
{
    ORN_TRACE();
    // The block starts with no font, so every word but "{", "class" and "copy" fails until one of
    // those two has run.
    FontBlock block;
    block.bClosed = false;
    while (!block.bClosed) {
        // The end is checked before each read, so a file ending inside the block names the font
        // instead of failing in the reader.
        if (pReader->isEmpty())
            ORN_THROW(Orn::FatalErrorException,
                String::format("Theme::loadFontSpec : the block of font '%s' in %s has no closing '}'",
                    sFontName.getBuffer(), m_sName.getBuffer())
                    .getBuffer());
        // Lines come from the theme's own reader, so when this returns load continues with the
        // line after "}".
        pReader->nextLine();
        noteScriptLine(m_sName.getBuffer(), pReader->getLineNumber() + 1, pReader->getCurrentLine().getBuffer());
        block.sLocation = scriptLocation(m_sName.getBuffer(), pReader->getLineNumber() + 1);
        const Tokens& lTokens = pReader->getTokens();
        const String sWord = lTokens.get(0).toLower();
        const ScriptWord<FontWordHandler>* pWord = findScriptWord(s_aFontWords, sWord);
        if (!pWord)
            ORN_THROW(Orn::BadStateException,
                String::format("Theme::loadFontSpec : Unknown command %s", sWord.getBuffer()).getBuffer());
        requireTokens(lTokens, pWord->m_nMinTokens);
        pWord->m_pfnHandler(*this, block, lTokens);
    }
    // The font is stored only once the block is closed; a block that fails partway stores nothing.
    setFont(sFontName.getBuffer(), block.pFont);
}

Font& Theme::requireBlockFont(FontBlock& block, const Tokens& lTokens)
{
    ORN_TRACE();
    // Every word that changes a font goes through here, so the error names that word.
    if (!block.pFont)
        ORN_THROW(Orn::FatalErrorException,
            String::format("Theme::loadFontSpec : '%s' before the font exists (a font block starts with \"class\" or "
                           "\"copy\")",
                lTokens.get(0).getBuffer())
                .getBuffer());
    return *block.pFont;
}
