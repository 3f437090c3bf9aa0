// A test-only example of a puzzle written the way every puzzle is (README,
// "Adding a puzzle"): lamps on a grid, a click toggles a lamp and its four
// neighbours, and the puzzle is solved when every lamp is out.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"

class Image;
class SoundSample;
class Sprite;

// Script words (any letter case): "Columns n", "Rows n", "CellSize pixels",
// "Origin x y", "Wrap bool" (a lamp on an edge toggles the lamps across),
// "SfxToggle sound", "LampImages lit unlit", "Lit column row"; the rest are
// the common puzzle words. Main thread only.
class PuzzleLightsOut : public PuzzleMode {
public:
    enum { MAX_LAMPS_ACROSS = 12, LAMP_Z = 10 };

    // Built as every stock puzzle is: the type word and the argument list,
    // whose first entry names the script, read when the screen is entered.
    PuzzleLightsOut(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Out of line: the members' classes are only declared here.
    ~PuzzleLightsOut() override;

    // Reads the script and lays the lamps out.
    void onEnter() override;
    // After the base's release, a left release on a lamp toggles it and its
    // neighbours; the last lamp going out solves the puzzle.
    bool onMouseUp(int nButton, int x, int y) override;
    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;

    bool isLit(int nColumn, int nRow) const { return m_lLit[nRow * m_nColumns + nColumn]; }
    // In row order.
    const Orn::List<Orn::SmartPtr<Sprite>>& getLamps() const { return m_lLamps; }

protected:
    int m_nColumns;
    int m_nRows;
    int m_nCellSize;
    Point m_origin;
    bool m_bWrap;
    Orn::SmartPtr<SoundSample> m_pToggleSound;
    Orn::SmartPtr<Image> m_pLitImage;
    Orn::SmartPtr<Image> m_pUnlitImage;
    // One a lamp, in row order.
    Orn::List<bool> m_lLit;
    Orn::List<Orn::SmartPtr<Sprite>> m_lLamps;

private:
    static const ReaderWord<PuzzleLightsOut> s_aWords[];

    void wordLampImages(Orn::List<Orn::String>& lTokens);
    void wordLit(Orn::List<Orn::String>& lTokens);

    // Makes the lamp grid the size words gave, every lamp out (once).
    void makeGrid();
    void toggle(int nColumn, int nRow);
    void showLamp(int nIndex);
};
