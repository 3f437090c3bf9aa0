// The spot-the-differences stock puzzle: one background holds two versions
// of a picture side by side; each difference is one or more area pictures
// laid over it; a click on an area marks the difference in both halves.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// One difference ("Diff" line); owned by the puzzle. Each of its area
// sprites carries the sprite property "diff" pointing back to it.
class Diff {
public:
    Diff() : bFound(false) {}

    bool bFound;
    // Shown over the puzzle when the difference is found; null when the
    // puzzle shows none ("NoUImarkers").
    Orn::SmartPtr<Image> pUIImage;
    Orn::List<Orn::SmartPtr<Sprite>> lAreas;
};

// Script words (any letter case): "Background" (the common word, which here
// also takes the picture area and the distance between the halves from the
// first background), "Diff [ui] area...", "Marker image", "Hint image",
// "NoUImarkers" (for the "Diff" lines after it), "EnableSecondCursor",
// "SfxCorrect sample", "SfxWrong sample"; the rest are the common puzzle
// words. A miss counts toward the customiser's random-click penalty; the
// Hint button goes to the customiser, which decides whether showHint runs.
// Main thread only.
class PuzzleDifferences : public PuzzleMode {
public:
    // Z-orders: area sprites from 10 up, markers and the hint circle, the
    // difference's own picture, the second cursor.
    enum { AREA_Z_BASE = 10, MARKER_Z_ORDER = 110, UI_MARKER_Z_ORDER = 10070, SECOND_CURSOR_Z_ORDER = 2000 };

    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PuzzleDifferences(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Frees the differences.
    ~PuzzleDifferences() override;

    // --- Own virtual operations, in their fixed order ---

    // Marks the difference found: a marker grows in on each of its areas,
    // its own picture fades in, and the last one found posts the solve. A
    // difference found already: "Assertion failed : !pDiff->bFound".
    virtual void markFound(Diff* pDiff);
    // The second cursor shows the pointer's picture mirrored into the other
    // half while the pointer is over the picture, and nothing outside it.
    virtual void updateSecondCursor(int x, int y);
    // The hint circle shrinks onto an area of a difference not yet found
    // (chosen at random) and fades; nothing when every one is found.
    virtual void showHint();

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script (one without a "Diff" line, or with no "Marker" for
    // its differences, fails), places the second cursor and shows the Hint
    // button.
    void onEnter() override;
    // The system cursor shows over this puzzle.
    void onActivate() override;
    // Moves the second cursor; consumed.
    bool onMouseMove(int x, int y) override;
    // A left click while the customiser lets clicks through: on an area
    // (with a second cursor, also on the mirrored point) a difference not
    // found yet is marked, one found already sounds wrong; beside every
    // area the click sounds wrong and counts as a miss. Once the puzzle is
    // solved or skipped, releases go to the puzzle base (so a solve that
    // waits for a click goes on to its end) and count as nothing.
    bool onMouseUp(int nButton, int x, int y) override;

    int getDiffCount() const { return m_lDiffs.size(); }
    int getFoundCount() const;
    // An area sprite of a difference not yet found, both chosen at random;
    // null when every one is found.
    Orn::SmartPtr<Sprite> pickHintTarget();
    // The difference of the topmost area sprite whose picture is not
    // transparent at the point, one not yet found before a found one; null
    // when there is none.
    Diff* findDiffAt(const Point& p);
    // The difference of the topmost area sprite at the point among those
    // still to find, or among all of them; null when there is none.
    Diff* findDiffAt(const Point& p, bool bStillToFind);

    const Orn::List<Diff*>& getDiffs() const { return m_lDiffs; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getMarkers() const { return m_lMarkers; }
    Orn::SmartPtr<Sprite> getHintSprite() const { return m_pHintSprite; }
    Orn::SmartPtr<Sprite> getSecondCursor() const { return m_pSecondCursor; }
    Rect getPictureArea() const { return m_pictureArea; }
    int getHalfWidth() const { return m_nHalfWidth; }

protected:
    // Owned, in script order.
    Orn::List<Diff*> m_lDiffs;
    // Every area sprite of every difference, in the order they were made.
    Orn::List<Orn::SmartPtr<Sprite>> m_lAreas;
    // The hint circle shown last.
    Orn::SmartPtr<Sprite> m_pHintSprite;
    Orn::List<Orn::SmartPtr<Sprite>> m_lMarkers;
    Orn::String m_sMarkerImage;
    Orn::String m_sHintImage;
    // "Diff" lines name their difference's own picture first.
    bool m_bUIMarkers;
    // Made by "EnableSecondCursor"; without a picture while hidden.
    Orn::SmartPtr<Sprite> m_pSecondCursor;
    // The first background's pixels on the screen.
    Rect m_pictureArea;
    // The distance between the two halves: half the background's width.
    int m_nHalfWidth;
    Orn::SmartPtr<SoundSample> m_pCorrectSound;
    Orn::SmartPtr<SoundSample> m_pWrongSound;

private:
    static const ReaderWord<PuzzleDifferences> s_aWords[];

    // The common "Background", then the picture area from the first one.
    void wordBackground(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordDiff(Orn::List<Orn::String>& lTokens);
    void wordHint(Orn::List<Orn::String>& lTokens);
    void wordEnableSecondCursor(Orn::List<Orn::String>& lTokens);

    // The hints' choices, shared by every differences puzzle; made on
    // first use.
    static Orn::Random& random();
};
