// The outline stock puzzle: the player traces shapes with the mouse. Each
// shape's mask picture holds its path (the opaque pixels) split into
// sections by colour; a stroke that stays on the path and crosses every
// section (and, by default, comes back to where it began) completes it.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/BitArray.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Color.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// One shape to trace ("OutlineMask" line).
class Outline : public Orn::RefCountedObject {
public:
    Outline() : nSections(-1), bComplete(false), bHasPen(false), nGridColumns(0), nGridRows(0) {}

    // The mask picture at the puzzle offset, under everything.
    Orn::SmartPtr<Sprite> pMask;
    // The line sprites of the stroke in progress on this outline, or of
    // the stroke that completed it.
    Orn::List<Orn::SmartPtr<Sprite>> lPainted;
    // "StartColor": where a stroke may begin when looping is off.
    Orn::List<Color> lStartColors;
    // "Sections"; -1 until the script gives it.
    int nSections;
    bool bComplete;

    // Where the stroke's paint has got to: the next stroke piece goes from
    // here. Unset while the outline has no paint.
    bool bHasPen;
    Point pen;
    // Cells of the line step's size over the mask that hold a line sprite
    // already; a point in such a cell gets none, so going over the same
    // stretch again adds no sprites and a stroke's sprites are bounded by
    // the size of the mask.
    Orn::BitArray cells;
    Rect gridArea;
    int nGridColumns;
    int nGridRows;
};

// The loading context: the outline "Sections" and "StartColor" apply to,
// and where each outline's line stands.
class OutlineCtx : public PuzzleModeContext {
public:
    // The outline of the last "OutlineMask" line; null before the first.
    Orn::SmartPtr<Outline> pOutline;
    // The "OutlineMask" lines, in the order of the outlines.
    Orn::List<Orn::String> lOutlineLines;
};

// Script words (any letter case): "CursorHotSpot x y", "Outline image" (a
// decoration), "OutlineMask image", "Line image", "Sections n",
// "SfxOutline", "SfxWrong", "SfxEndTarget" (samples; "MoveSound",
// "FailSound" and "WinSound" are old spellings, with a warning), "Cursor
// image", "NonLooping", "StartColor r g b", "Boundary left top right
// bottom", "FreePainting bool", "OutlineReveal image"; the rest are the
// common puzzle words.
//
// The puzzle draws its own cursor (hidden outside the boundary, where the
// system's shows). A press on an incomplete mask starts a stroke; every
// move paints line sprites along it; leaving the mask's opaque pixels or
// releasing the button fails the stroke (its paint goes); crossing the
// sections completes the outline (its paint stays, or fades for its reveal
// picture). With free painting, strokes off the masks leave paint that
// fades. The last outline completed solves the puzzle. Main thread only.
class PuzzleOutline : public PuzzleMode {
public:
    // Z-orders: decorations, reveal pictures, the cursor; line sprites at
    // the paint counter plus LINE_Z_BASE.
    enum { DECORATION_Z_ORDER = 10, REVEAL_Z_ORDER = 20, CURSOR_Z_ORDER = 10010, LINE_Z_BASE = 21 };
    // The paint counter runs from 0 to PAINT_COUNTER_WRAP - 1.
    enum { PAINT_COUNTER_WRAP = 10010 };
    // A looping stroke closes within this many pixels of its start.
    enum { CLOSE_DISTANCE = 6 };

    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PuzzleOutline(const char* pszName, const Orn::List<Orn::String>& lArgs);
    ~PuzzleOutline() override;

    // --- Own virtual operations, in their fixed order ---

    // Paints line sprites from where the current outline's paint has got
    // to (the point itself when it has none) to the point.
    virtual void paintTo(const Point& p);
    // The points at which line sprites go from 'from' towards 'to', a line
    // step apart: 'from' itself first, 'to' not included; just 'to' when
    // the two are at most a step apart.
    virtual Orn::List<Point> getStrokePoints(const Point& to, const Point& from);
    // Ends the stroke in progress; its paint goes unless its outline is
    // complete.
    virtual void cancelStroke();
    // Completes the current outline (the index is not read): its paint stays
    // or, with reveal pictures, fades while the outline's reveal fades in;
    // the last one calls onOutlineComplete.
    virtual void completeOutline(int nOutline);
    // One step of a free stroke, to the free-paint point.
    virtual void freePaint();
    // Every outline is complete: the puzzle is solved.
    virtual void onOutlineComplete();

    // Every outline is complete (also with none).
    bool areAllOutlinesComplete() const;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script, makes the cursor (hidden until activation) and
    // centres the line picture on its points. A script without "Line", an
    // outline without "Sections", or reveal pictures that do not match the
    // outlines one for one fail naming the script.
    void onEnter() override;
    // The puzzle's cursor replaces the system's.
    void onActivate() override;
    // The base's, then the system's cursor comes back and a stroke in
    // progress fails.
    void onDeactivate(GameMode* pNewTop) override;
    // Stops the drawing sound 0.4 s after the pointer last moved.
    void onUpdate(float dt) override;
    bool onKeyUp(int nKey, int nModifiers) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;

    const Orn::List<Orn::SmartPtr<Outline>>& getOutlines() const { return m_lOutlines; }
    int getCurrentOutline() const { return m_nCurrentOutline; }
    bool isPainting() const { return m_bPainting; }
    int getSolvedState() const { return m_nSolvedState; }
    int getPaintCounter() const { return m_nPaintCounter; }
    int getLineStep() const { return m_nLineStep; }
    const Orn::List<Color>& getStrokeColors() const { return m_lStrokeColors; }
    Orn::SmartPtr<Sprite> getCursorSprite() const { return m_pCursorSprite; }
    const Orn::List<Orn::SmartPtr<Sprite>>& getRevealSprites() const { return m_lReveals; }
    Rect getBoundary() const { return m_boundary; }
    bool isLooping() const { return m_bLooping; }
    bool isFreePainting() const { return m_bFreePainting; }

protected:
    // A stroke on the outline begins at the point (its first line sprite);
    // with looping off it fails at once unless the point's mask colour is
    // one of the outline's start colours.
    void startStroke(int nOutline, const Point& p);
    // A line sprite that fades out over the seconds and leaves.
    void addFadingLineSprite(const Point& p, float fSeconds);
    bool hasBoundary() const;

    Orn::List<Orn::SmartPtr<Outline>> m_lOutlines;
    // The outline being traced; -1 none.
    int m_nCurrentOutline;
    // Made on entering; null without "Cursor" (the system's cursor shows).
    Orn::SmartPtr<Sprite> m_pCursorSprite;
    // Off: a stroke completes as soon as it has crossed every section, but
    // must begin on one of the outline's start colours.
    bool m_bLooping;
    bool m_bFreePainting;
    // A free stroke is going on.
    bool m_bFreeStroke;
    // A stroke on an outline is going on.
    bool m_bPainting;
    // An outline was completed during this press: no free painting until
    // the next one.
    bool m_bJustCompleted;
    // 1 once every outline is complete; mouse input is then ignored.
    int m_nSolvedState;
    // The mask colours the stroke has crossed, in order, none twice in a row.
    Orn::List<Color> m_lStrokeColors;
    // Work list of the completion test.
    Orn::List<Color> m_lSectionColors;
    Point m_strokeStart;
    Color m_startColor;
    Point m_cursorHotSpot;
    Point m_freePaintPrevious;
    Point m_freePaintPoint;
    // Counts painting steps; a line sprite's z-order is this plus LINE_Z_BASE.
    int m_nPaintCounter;
    Orn::SmartPtr<SoundSample> m_pEndTargetSound;
    Orn::SmartPtr<SoundSample> m_pOutlineSound;
    Orn::SmartPtr<SoundSample> m_pWrongSound;
    // Seconds since the pointer last moved.
    float m_fIdleTime;
    Orn::String m_sLineImage;
    Orn::String m_sCursorImage;
    // Already moved by the offset; all 0: none.
    Rect m_boundary;
    // Pixels between line sprites: a third of the line picture's smaller side.
    int m_nLineStep;
    // The n-th belongs to the n-th outline.
    Orn::List<Orn::SmartPtr<Sprite>> m_lReveals;

private:
    static const ReaderWord<PuzzleOutline, OutlineCtx> s_aWords[];

    void wordOutline(Orn::List<Orn::String>& lTokens);
    void wordOutlineMask(OutlineCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordLine(Orn::List<Orn::String>& lTokens);
    void wordSections(OutlineCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordMoveSound(Orn::List<Orn::String>& lTokens);
    void wordFailSound(Orn::List<Orn::String>& lTokens);
    void wordWinSound(Orn::List<Orn::String>& lTokens);
    void wordStartColor(OutlineCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordBoundary(Orn::List<Orn::String>& lTokens);
    void wordOutlineReveal(Orn::List<Orn::String>& lTokens);

    // The context's outline (of the latest "OutlineMask" line); before the
    // first, the word of the line fails, needing one (requireEarlierScriptLine).
    static Outline* requireOutline(OutlineCtx* pContext, const Orn::List<Orn::String>& lTokens);
    // Once the script is read, one no play could finish fails naming the
    // line at fault: one without an outline (at its last line), or, when
    // strokes must begin on a start colour (NonLooping), an outline without
    // one (at its "OutlineMask" line).
    void checkSolvable(const OutlineCtx& context);

    // One move of a stroke on the current outline, to the point.
    void paintStep(const Point& p);
    // Whether the stroke has crossed every section of the outline.
    bool passesCompletionTest(const Outline* pOutline);
    // The mask's colour under the screen point.
    Color maskColorAt(const Outline* pOutline, const Point& p);
    // A line sprite at the point at the current paint z-order, on the screen.
    Orn::SmartPtr<Sprite> addLineSprite(const Point& p);
    void advancePaintCounter();
    // Marks the point's cell painted; false when it was painted already.
    bool claimCell(Outline* pOutline, const Point& p);
    // Forgets the outline's paint: no pen, no painted cells.
    void clearPaintGrid(Outline* pOutline);
    // The puzzle's cursor shows (the system's, when the puzzle has none).
    bool isCursorShown() const;
};
