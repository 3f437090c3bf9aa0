// The script words every puzzle understands: offset, timing of the end,
// backgrounds and foregrounds, the end foregrounds, the button words,
// labels and text areas, the clip rectangle and the drag style.
#include "hoframework/puzzles/PuzzleMode.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/puzzles/PuzzleModeCustomizer.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/ui/fonts/FontFitting.h"
#include "tessel/ui/widgets/Label.h"

namespace {

// More lines than a label on any screen shows, yet their height an int.
const int MAX_LABEL_LINES = 1000;

} // namespace

// The fewest tokens of each line count the word itself.
const ReaderWord<PuzzleMode> PuzzleMode::s_aWords[] = {
    { "offset", 3, &PuzzleMode::m_offset, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS },
    { "timetoend", 2, &PuzzleMode::m_fTimeToEnd, -SCRIPT_MAX_SECONDS, SCRIPT_MAX_SECONDS },
    { "timetoendskipmin", 2, &PuzzleMode::m_fTimeToEndSkipMin, -SCRIPT_MAX_SECONDS, SCRIPT_MAX_SECONDS },
    { "sfxwin", 2, &PuzzleMode::m_pWinSound },
    { "background", 2, &PuzzleMode::wordBackground },
    { "foreground", 2, &PuzzleMode::wordForeground },
    { "foregrounduntilend", 2, &PuzzleMode::wordForegroundUntilEnd },
    { "endforeground", 2, &PuzzleMode::wordEndForeground },
    { "endforegroundfadein", 2, &PuzzleMode::m_bEndForegroundFadeIn },
    { "sfxendforeground", 2, &PuzzleMode::m_pEndForegroundSound },
    { "endforegroundstime", 2, &PuzzleMode::m_fEndForegroundsTime, -SCRIPT_MAX_SECONDS, SCRIPT_MAX_SECONDS },
    { "endforegroundwaitclick", 2, &PuzzleMode::m_bWaitForClick },
    { "nonsuspendable", 1, &PuzzleMode::wordNonSuspendable },
    { "nonskipable", 1, &PuzzleMode::wordNonSkipable },
    { "nonskippable", 1, &PuzzleMode::wordNonSkippable },
    { "nonhintable", 1, &PuzzleMode::wordNonHintable },
    { "setuioffset", 3, &PuzzleMode::wordSetUIOffset },
    { "addlabel", 7, &PuzzleMode::wordAddLabel },
    { "addtextarea", 9, &PuzzleMode::wordAddTextArea },
    { "cliprect", 5, &PuzzleMode::wordClipRect },
    { "addsprite", 1, &PuzzleMode::wordAddSprite },
    { "dragstyle", 1, &PuzzleMode::wordDragStyle },
};

// Tries this class's word table first; a line that matches no word there, or has too few tokens
// for it, goes on to ScriptReader's own words, and the result tells the caller whether any of them
// handled the line.
bool PuzzleMode::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || ScriptReader::executeCommand(pContext, lTokens, pReader);
}

// --- Backgrounds and foregrounds ---

Orn::SmartPtr<Sprite> PuzzleMode::readPlacedSprite(Orn::List<Orn::String>& lTokens, int nZOrder)
{
    ORN_TRACE();
    // The first token after the word is the picture; the sprite sits at the puzzle offset unless
    // an x and y follow, which are then moved by that offset.
    Orn::String sImage = getString(lTokens, -1, false);
    Point position = m_offset;
    // A lone x has no y: the list's range error.
    if (lTokens.size() > 2)
        position = getPoint(lTokens, -1) + m_offset;
    return Orn::SmartPtr<Sprite>(new Sprite(sImage.getBuffer(), position, nZOrder));
}

// Hands out one z-order per line to all three foreground words, in script order, so a later line
// draws over an earlier one: the first three such lines get FOREGROUND_Z_BASE, then +1, then +2.
int PuzzleMode::takeForegroundZ() { return FOREGROUND_Z_BASE + m_nForegroundZ++; }

void PuzzleMode::wordBackground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Backgrounds count up their own z-order the same way, so every later background lies over the
    // earlier ones.
    Orn::SmartPtr<Sprite> pSprite = readPlacedSprite(lTokens, m_nBackgroundZ);
    ++m_nBackgroundZ;
    addSprite(pSprite);
    // The list keeps every background in script order, while m_pBackground only ever holds the
    // first one.
    m_lBackgrounds.append(pSprite);
    if (!m_pBackground)
        m_pBackground = pSprite;
}

void PuzzleMode::wordForeground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite = readPlacedSprite(lTokens, takeForegroundZ());
    addSprite(pSprite);
    // Plain foregrounds stay in their own list, apart from the ones that leave at the end.
    m_lForegrounds.append(pSprite);
}

void PuzzleMode::wordForegroundUntilEnd(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::SmartPtr<Sprite> pSprite = readPlacedSprite(lTokens, takeForegroundZ());
    addSprite(pSprite);
    // Shown at once like a plain foreground, but kept in a separate list so the end can handle it
    // apart from the others.
    m_lUntilEndForegrounds.append(pSprite);
}

void PuzzleMode::wordEndForeground(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Shown only at the end (showEndForegrounds).
    m_lEndForegrounds.append(readPlacedSprite(lTokens, takeForegroundZ()));
}

// --- The customiser's buttons ---

void PuzzleMode::wordNonSuspendable(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    // Takes the Solve-later button off the puzzle's screen through the customiser; the other two
    // button words do the same for Skip and Hint.
    requireCustomizer()->setSolveLaterButton(false);
}

void PuzzleMode::wordNonSkipable(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The misspelt word still works: it warns first and then has exactly the effect of
    // NonSkippable.
    GameApp::get()->runtimeWarning(0, "PuzzleMode : please change 'NonSkipable' to 'NonSkippable' in the script");
    wordNonSkippable(lTokens);
}

void PuzzleMode::wordNonSkippable(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    requireCustomizer()->setSkipButton(false);
}

void PuzzleMode::wordNonHintable(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    requireCustomizer()->setHintButton(false);
}

void PuzzleMode::wordSetUIOffset(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The point goes to the customiser as written; unlike sprites and labels, it is not moved by
    // the puzzle offset.
    requireCustomizer()->setUIOffset(getPoint(lTokens, -1));
}

// --- Labels ---

void PuzzleMode::placeLabel(ScriptReaderContext* pContext, Orn::SmartPtr<Label> pLabel)
{
    ORN_TRACE();
    addSprite(pLabel);
    // Only a PuzzleModeContext records the label as the last one made; any other context gets the
    // label on screen and nothing more.
    if (PuzzleModeContext* pPuzzleContext = dynamic_cast<PuzzleModeContext*>(pContext))
        pPuzzleContext->m_pLastLabel = pLabel;
}

void PuzzleMode::wordAddLabel(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Token order: text key, x, y, z-order, width, font, then an optional line count. The key is
    // looked up in the game's string tables, and only the position is moved by the offset.
    Orn::String sText = GameApp::get()->getString(getString(lTokens, -1, false).getBuffer());
    Point position = getPoint(lTokens, -1) + m_offset;
    int nZOrder = getIntInRange(lTokens, -1, -SCRIPT_MAX_Z_ORDER, SCRIPT_MAX_Z_ORDER);
    int nWidth = getIntInRange(lTokens, -1, 0, SCRIPT_MAX_PIXELS);
    Orn::String sFont = getString(lTokens, -1, false);
    Orn::SmartPtr<Label> pLabel(new Label(sText.getBuffer(), static_cast<int>(position.x), static_cast<int>(position.y),
        nZOrder, nWidth, true));
    pLabel->setFontByName(sFont.getBuffer());
    // The line count is read only when the line has at least eight tokens, that is, the word and
    // seven values.
    if (lTokens.size() >= 8)
        pLabel->setLineCount(getIntInRange(lTokens, -1, 0, MAX_LABEL_LINES));
    placeLabel(pContext, pLabel);
}

void PuzzleMode::wordAddTextArea(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Token order: font, text, x, y, width, height, z-order, line count; all of them are required.
    Orn::String sFont = getString(lTokens, -1, false);
    Orn::String sText = getString(getString(lTokens, -1, false).getBuffer());
    Point position = getPoint(lTokens, -1);
    int nWidth = getIntInRange(lTokens, -1, 0, SCRIPT_MAX_PIXELS);
    int nHeight = getIntInRange(lTokens, -1, 0, SCRIPT_MAX_PIXELS);
    int nZOrder = getIntInRange(lTokens, -1, -SCRIPT_MAX_Z_ORDER, SCRIPT_MAX_Z_ORDER);
    int nLineCount = getIntInRange(lTokens, -1, 0, MAX_LABEL_LINES);
    Orn::SmartPtr<Label> pLabel(new Label(sText.getBuffer(), static_cast<int>(position.x + m_offset.x),
        static_cast<int>(position.y + m_offset.y), nZOrder, nWidth, true));
    // The theme font at the largest size whose wrapped text fits the box.
    pLabel->setFont(fitFontToText(sFont.getBuffer(), nWidth, nHeight, pLabel->getText().getBuffer(), nullptr, false));
    pLabel->setLineCount(nLineCount);
    placeLabel(pContext, pLabel);
}

void PuzzleMode::wordClipRect(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Within the range, moving it by the offset cannot overflow.
    m_clipRect = getRectInRange(lTokens, -1, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS);
    m_clipRect.translate(static_cast<int>(m_offset.x), static_cast<int>(m_offset.y));
}

void PuzzleMode::wordAddSprite(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    ORN_THROW(Orn::FatalErrorException, "Not implemented yet.");
}

void PuzzleMode::wordValidAreaBackground(Orn::List<Orn::String>&)
{
    ORN_TRACE();
    // The drag area becomes the bounds of the most recent Background line, so this word has to
    // come after at least one of them.
    if (m_lBackgrounds.isEmpty())
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("ValidAreaBackground needs a Background before it in %s", getLocation().getBuffer())
                .getBuffer());
    m_pDragger->setDragArea(m_lBackgrounds.getLast()->getPhysicalBounds());
}

void PuzzleMode::wordDragStyle(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // Every token after the word is one style, matched without regard to case, and the styles are
    // combined as bits: "DragStyle DragDrop PickDrop" gives 1 | 2 = 3.
    int nStyle = 0;
    for (int i = 1; i < lTokens.size(); ++i) {
        Orn::String sStyle = lTokens[i].toLower();
        if (sStyle == "dragdrop")
            nStyle |= 1;
        else if (sStyle == "pickdrop")
            nStyle |= 2;
        else
            ORN_THROW(Orn::FatalErrorException, (Orn::String("Unknown drag style '") + sStyle + "'").getBuffer());
    }
    // A line with no styles leaves the earlier style in place and only warns.
    if (nStyle == 0) {
        GameApp::get()->runtimeWarning(0, "Empty DragStyle specified, ignoring");
        return;
    }
    // The style is both stored on the puzzle and passed on to the dragger, which does the actual
    // dragging.
    m_nDragStyle = nStyle;
    m_pDragger->setDragStyle(nStyle);
}
