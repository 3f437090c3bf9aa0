// The lights-out example puzzle: its word table, the lamps and the clicks.
#include "example/PuzzleLightsOut.h"

#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Sprite.h"

// The fewest tokens of each line count the word itself. Words that only
// store a value are entries; the two that do something are handlers.
const ReaderWord<PuzzleLightsOut> PuzzleLightsOut::s_aWords[] = {
    { "columns", 2, &PuzzleLightsOut::m_nColumns, 1, MAX_LAMPS_ACROSS },
    { "rows", 2, &PuzzleLightsOut::m_nRows, 1, MAX_LAMPS_ACROSS },
    { "cellsize", 2, &PuzzleLightsOut::m_nCellSize, 1, 512 },
    { "origin", 3, &PuzzleLightsOut::m_origin, -SCRIPT_MAX_PIXELS, SCRIPT_MAX_PIXELS },
    { "wrap", 2, &PuzzleLightsOut::m_bWrap },
    { "sfxtoggle", 2, &PuzzleLightsOut::m_pToggleSound },
    { "lampimages", 3, &PuzzleLightsOut::wordLampImages },
    { "lit", 3, &PuzzleLightsOut::wordLit },
};

// The defaults make a 3 by 3 grid of 40-pixel cells without wrap. The toggle sound starts as
// SoundSample::s_pEmptySample until a SfxToggle word replaces it, and onMouseUp plays it with no
// check.
PuzzleLightsOut::PuzzleLightsOut(const char* pszName, const Orn::List<Orn::String>& lArgs)
    : PuzzleMode(pszName, lArgs),
      m_nColumns(3),
      m_nRows(3),
      m_nCellSize(40),
      m_bWrap(false),
      m_pToggleSound(SoundSample::s_pEmptySample)
{
    ORN_TRACE();
}

PuzzleLightsOut::~PuzzleLightsOut() {}

bool PuzzleLightsOut::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // The word table is tried first. Only a line that none of its words take falls through to the
    // common puzzle words of PuzzleMode.
    return runScriptWords(s_aWords, *this, pContext, lTokens) || PuzzleMode::executeCommand(pContext, lTokens, pReader);
}

void PuzzleLightsOut::wordLampImages(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The first image token is the lit picture and the next the unlit one, so these two calls must
    // stay in this order.
    m_pLitImage = getImage(lTokens, -1);
    m_pUnlitImage = getImage(lTokens, -1);
}

void PuzzleLightsOut::wordLit(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    // The grid is built before the first Lit line so the index is in range. The ranges use the
    // current sizes: on 4 columns and 3 rows, "Lit 2 1" sets index 1*4+2 = 6.
    makeGrid();
    int nColumn = getIntInRange(lTokens, -1, 0, m_nColumns - 1);
    int nRow = getIntInRange(lTokens, -1, 0, m_nRows - 1);
    m_lLit[nRow * m_nColumns + nColumn] = true;
}

void PuzzleLightsOut::makeGrid()
{
    ORN_TRACE();
    // The size words come first; a later one would leave the lamps lit so
    // far in the wrong places.
    if (m_lLit.isEmpty()) {
        for (int i = 0; i < m_nColumns * m_nRows; ++i)
            m_lLit.append(false);
    } else if (m_lLit.size() != m_nColumns * m_nRows) {
        // Rows are stored one after another, so a new width moves every lit lamp. For example,
        // index 4 is column 1, row 1 on 3 columns, but column 0, row 1 on 4 columns.
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Columns or Rows after the first Lit line in %s", getLocation().getBuffer())
                .getBuffer());
    }
}

void PuzzleLightsOut::onEnter()
{
    ORN_TRACE();
    // The base enters first, then the script is read with a fresh context and fills the members
    // through executeCommand.
    PuzzleMode::onEnter();
    PuzzleModeContext context;
    readPuzzleScript(&context);
    if (!m_pLitImage)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Lights-out script '%s' has no LampImages", getScriptName().getBuffer()).getBuffer());
    // A script without any Lit line gets its all-out grid here.
    makeGrid();
    for (int i = 0; i < m_lLit.size(); ++i) {
        // The position is found by row-major index with integer arithmetic before the casts. For
        // i=5 on 3 columns of 40 pixels this is column 2, row 1, giving (80, 40) past m_offset +
        // m_origin.
        Point position = m_offset + m_origin
            + Point(static_cast<float>(i % m_nColumns * m_nCellSize), static_cast<float>(i / m_nColumns * m_nCellSize));
        // Sprites are appended in the same order as m_lLit, so index i names the same lamp in both
        // lists.
        m_lLamps.append(addSprite(Orn::SmartPtr<Sprite>(new Sprite(position, LAMP_Z))));
        showLamp(i);
    }
}

void PuzzleLightsOut::showLamp(int nIndex) { m_lLamps[nIndex]->setImage(m_lLit[nIndex] ? m_pLitImage : m_pUnlitImage); }

void PuzzleLightsOut::toggle(int nColumn, int nRow)
{
    if (m_bWrap) {
        // Adding the count before % turns -1 into the last column or row, e.g. (-1+3)%3 = 2. The
        // ±1 neighbours never go further out than that.
        nColumn = (nColumn + m_nColumns) % m_nColumns;
        nRow = (nRow + m_nRows) % m_nRows;
    } else if (nColumn < 0 || nColumn >= m_nColumns || nRow < 0 || nRow >= m_nRows) {
        // Without wrap, off-grid neighbours are skipped, so a corner click toggles three lamps and
        // an edge click four.
        return;
    }
    int nIndex = nRow * m_nColumns + nColumn;
    m_lLit[nIndex] = !m_lLit[nIndex];
    showLamp(nIndex);
}

bool PuzzleLightsOut::onMouseUp(int nButton, int x, int y)
{
    ORN_TRACE();
    // A solved puzzle takes no more clicks.
    if (PuzzleMode::onMouseUp(nButton, x, y) || nButton != 1 || getLastAction() != CB_NONE)
        return true;
    for (int i = 0; i < m_lLamps.size(); ++i) {
        // The first lamp whose bounds hold the point takes the click, and the break keeps any
        // overlapping lamp from toggling too.
        if (!m_lLamps[i]->getBounds().contains(x, y))
            continue;
        // These undo the row-major index: i=7 on 3 columns is column 1, row 2.
        int nColumn = i % m_nColumns;
        int nRow = i / m_nColumns;
        toggle(nColumn, nRow);
        toggle(nColumn - 1, nRow);
        toggle(nColumn + 1, nRow);
        toggle(nColumn, nRow - 1);
        toggle(nColumn, nRow + 1);
        m_pToggleSound->play();
        // Every click is checked for the all-out state, after all five toggles.
        if (!m_lLit.contains(true))
            onCallback(CB_SOLVED, nullptr);
        break;
    }
    // Every release reaching here counts as handled, on a lamp or not.
    return true;
}
