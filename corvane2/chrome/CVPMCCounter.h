// The shared steps of the customisers that keep a live count in the puzzle's
// status line (the truffles, pounds and whack-a-mole counters).
#pragma once

#include "corvane2/chrome/CVPuzzleModeCustomizer.h"

class PuzzleMode;

// The status line shows the string-table text "<puzzle name>_status_bar"
// with the count filled into its one number conversion ("%d"); a text
// without a conversion is shown as it stands. The text comes from the
// tables, so it is checked first: a text with any other conversion is shown
// unfilled and logged once. The line is filled and laid out when the
// chrome starts and again only when the count changes (also after the
// solve). A puzzle that is not of the class the counter reads (the
// customiser word put on another engine) gets no count, and the log says
// so once. Main thread only.
class CVPMCCounter : public CVPuzzleModeCustomizer {
public:
    // The count of the puzzle into *pnCount; false when the puzzle is not
    // of the class the counter reads.
    typedef bool (*CountReader)(PuzzleMode* pPuzzle, int* pnCount);
    // The reader of a puzzle class whose count is its step number.
    template <class TPuzzle> static bool readStepNumber(PuzzleMode* pPuzzle, int* pnCount)
    {
        TPuzzle* pTyped = dynamic_cast<TPuzzle*>(pPuzzle);
        if (!pTyped)
            return false;
        *pnCount = pTyped->getStepNumber();
        return true;
    }

    // pszNeeds names the puzzle class for the log line.
    CVPMCCounter(GameMode* pOwner, PuzzleMode* pPuzzle, CountReader fnRead, const char* pszNeeds);
    ~CVPMCCounter() override;

    // The chrome, then the count.
    void showTip() override;
    // The chrome's frame, then the count when it changed.
    void update(float dt) override;

    // Whether a count was shown, and which.
    bool hasShownCount() const { return m_bShown; }
    int getShownCount() const { return m_nShown; }

private:
    void showCount();

    CountReader m_fnRead;
    const char* m_pszNeeds;
    bool m_bShown;
    int m_nShown;
    // Each complaint goes to the log once.
    bool m_bClassLogged;
    bool m_bFormatLogged;
};
