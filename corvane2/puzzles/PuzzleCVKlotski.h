// The game's own sliding-block engine: picture pieces dragged along one axis
// at a time, stopped by the board's edge and by each other, snapped to the
// board's grid on release; a goal piece leaves through the exit.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"
#include "tessel/graphics/Sprite.h"

class SoundSample;

// One piece of a board: its sprite, and whether it is the goal piece.
struct KlotskiPiece {
    Orn::SmartPtr<Sprite> m_pSprite;
    bool m_bGoal;
};

// A base only: the stone puzzle (PuzzleCVKlotskiCase1) is built on it, adds
// to its entry and replaces its release. Positions are screen pixels; a
// piece's position is its sprite's (the picture's top-left corner).
// Collisions use the pictures' stored pixels shrunk by 2 pixels on every
// side, so pieces drawn edge to edge have 4 pixels of play; snapping uses
// the whole pictures.
//
// Script words (any letter case): "background picture x y" (centred on the
// point, which moves the offset), "overlay picture x y" (at the offset),
// "piece picture column row [axis extra]" (six tokens make the goal piece,
// axis "h" or "v"), "boardrect left top right bottom", "goaldata position
// exitlength forward margin spanfrom spanto", "verticalpiecemod a b c d",
// "horizontalpiecemod a b c d", "griddata x y cellwidth cellheight columns
// rows"; the rest are the common puzzle words. Main thread only.
class PuzzleCVKlotski : public PuzzleMode {
public:
    enum { AXIS_NONE = -1, AXIS_VERTICAL = 0, AXIS_HORIZONTAL = 1 };
    enum { BACKGROUND_Z = 0, OVERLAY_Z = 13, PIECE_Z = 14 };
    // Pixels the collision rectangle is shrunk by, and the snap rectangle
    // grown by, on every side.
    enum { COLLISION_SHRINK = 2, SNAP_GROW = 2 };
    // While the pointer is this close to the press (pixels squared), the
    // drag axis is chosen afresh on the next move.
    enum { AXIS_CHOICE_DISTANCE_SQUARED = 64 };
    // Script ranges: board edges, grid cells and their count.
    enum { MAX_BOARD_PIXELS = 16384, MAX_CELL_PIXELS = 4096, MAX_GRID_CELLS = 256 };

    PuzzleCVKlotski(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Deletes the pieces.
    ~PuzzleCVKlotski() override;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Shows the cursor and reads the script.
    void onEnter() override;
    // A left press on a piece picks it up (the first hit in script order).
    bool onMouseDown(int nButton, int x, int y) override;
    // Slides the piece along the drag axis as far as it fits; a move that
    // finds the left button up ends the drag instead (onReleaseMissed).
    bool onMouseMove(int x, int y) override;
    // Lets the dragged piece go (releaseDragged).
    bool onMouseUp(int nButton, int x, int y) override;
    // The dragged piece is let go where it stands, as a release lets it go.
    void onReleaseMissed() override;

    // --- Geometry ---

    // The top-left corner of a piece whose top-left cell is (column, row).
    Point getCellPosition(int nColumn, int nRow) const;
    // The farthest whole-pixel coordinate along the axis the piece reaches
    // from where it is, one pixel at a time while it fits.
    int getSlideLimit(bool bHorizontal, bool bForward, KlotskiPiece* pPiece);
    // Whether the piece fits with its position at (x, y): inside the board
    // (lengthened at the exit for the goal piece lined up with it) and over
    // no other piece.
    bool canPlace(KlotskiPiece* pPiece, int x, int y);
    Rect getCollisionRect(KlotskiPiece* pPiece);
    bool isAlignedWithExit(KlotskiPiece* pPiece);
    // Whether the dragged piece lies past the goal on the exit side.
    bool isGoalReached();
    // Where a released piece settles: the cell of the first grid point
    // (column by column) inside its picture grown by 2 pixels. A piece
    // with no grid point under it (a board whose grid does not cover it)
    // goes to the nearest cell where it fits, else back to where its drag
    // began: a release never loses a piece.
    Point getSnapPosition(Orn::SmartPtr<Sprite> pSprite);

    const Orn::List<KlotskiPiece*>& getPieces() const { return m_lPieces; }
    KlotskiPiece* getDragged() const { return m_pDragged; }
    int getDragAxis() const { return m_nDragAxis; }
    Rect getBoardRect() const { return m_rBoard; }
    const Orn::List<int>& getVerticalPieceMods() const { return m_lVerticalPieceMods; }
    const Orn::List<int>& getHorizontalPieceMods() const { return m_lHorizontalPieceMods; }

protected:
    // Deletes the pieces and forgets the piece modifiers.
    void clearPieces();
    // The dragged piece settles (snaps) and the drag ends.
    void settleDragged(bool bSnap);
    // The release of a drag: solved when the goal piece is past its goal,
    // then the piece snaps.
    virtual void releaseDragged();
    // The piece line's handler, for a subclass that keeps its sprites.
    void wordPiece(Orn::List<Orn::String>& lTokens);

    // Not owned: one of m_lPieces.
    KlotskiPiece* m_pDragged;
    bool m_bDragging;
    Rect m_rBoard;
    // Pointer minus piece position at the press.
    Point m_ptGrab;
    // Owned, in script order.
    Orn::List<KlotskiPiece*> m_lPieces;
    int m_nGoalPos;
    int m_nExitLength;
    // AXIS_NONE until a goal piece line names "h" or "v": the goal then
    // never counts as reached and the exit never opens.
    int m_nGoalAxis;
    bool m_bGoalForward;
    int m_nGoalMargin;
    // (from, to) across the goal axis, screen pixels.
    Point m_ptExitSpan;
    int m_nDragAxis;
    Point m_ptPress;
    // The dragged piece's position at the press.
    Point m_ptDragStart;
    // Stored as read; no rule reads them.
    Orn::List<int> m_lVerticalPieceMods;
    Orn::List<int> m_lHorizontalPieceMods;
    Point m_ptGridOrigin;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nGridColumns;
    int m_nGridRows;
    Orn::SmartPtr<SoundSample> m_pSfxSlide;

private:
    static const ReaderWord<PuzzleCVKlotski> s_aWords[];

    void wordBackground(Orn::List<Orn::String>& lTokens);
    void wordOverlay(Orn::List<Orn::String>& lTokens);
    void wordBoardRect(Orn::List<Orn::String>& lTokens);
    void wordGoalData(Orn::List<Orn::String>& lTokens);
    void wordVerticalPieceMod(Orn::List<Orn::String>& lTokens);
    void wordHorizontalPieceMod(Orn::List<Orn::String>& lTokens);
    void wordGridData(Orn::List<Orn::String>& lTokens);
    void readPieceMods(Orn::List<Orn::String>& lTokens, Orn::List<int>& lMods);
    // The grid point of (column, row): the centre of that cell, whole pixels.
    Point getGridPoint(int nColumn, int nRow) const;
};
