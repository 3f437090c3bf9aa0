// The stock jigsaw puzzle and its close family: the pieces (ItemPiece), the
// guide overlays of numbered sets and the context of one script reading.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "hoframework/scenes/core/Draggable.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"
#include "tessel/ui/widgets/Button.h"

class Image;
class Inventory;
class SoundSample;
class Sprite;
class Timer;

// One picture piece. Its image is drawn in the frame of the whole picture
// (image point (0, 0) is the picture's top-left corner) with the hot spot at
// the centre of its pixel data, so the sprite's position minus the image's
// hot spot, the piece's origin, is where the picture's top-left corner would
// be if the piece were right: a piece is in its place when its origin lies on
// the puzzle offset, and two pieces fit when their origins coincide.
//
// The puzzle reads and writes the fields directly; a game's own pieces
// derive from it. Held through Orn::SmartPtr; main thread only.
class ItemPiece : public Draggable {
public:
    enum { STATE_FREE = 0, STATE_FIXED = 1, STATE_JOINED = 2 };
    // The idle z-order of a piece fixed on the background.
    enum { FIXED_IDLE_Z = 10 };

    // Free, counting, in no set.
    ItemPiece(Orn::SmartPtr<Sprite> pSprite, int nDragZOrder, bool bFlyback, bool bSnapToBackground);
    ~ItemPiece() override;

    // A fixed piece cannot be picked.
    bool hitTest(const Point& p) override;
    // Fixing also gives the piece the idle z-order FIXED_IDLE_Z.
    virtual void setState(int nState);
    virtual int getState();

    // STATE_FREE, STATE_FIXED or STATE_JOINED.
    int m_nState;
    // The script z-order: the sprite shows it + 10 once the piece snapped.
    int m_nZOrder;
    // The image name of the "ItemPiece" line as written; with "_h" appended
    // it names the custom highlight picture.
    Orn::String m_sName;
    // The piece's own picture: a private copy, hot spot at the centre of its
    // pixel data.
    Orn::SmartPtr<Image> m_pImage;
    // The look while the piece waits in the inventory strip; null for none.
    Orn::SmartPtr<Image> m_pInventoryImage;
    // The link of the pieces this piece is joined to; null while alone. The
    // link holds the piece too: the puzzle breaks the pair when it lets go.
    Orn::SmartPtr<LinkedDraggable> m_pGroup;
    // "CanSnap": indices (in the puzzle's piece list) of the pieces it fits.
    Orn::List<int> m_lNeighbours;
    // False for a "DummyPiece": the completion test ignores it.
    bool m_bCounts;
    // "ItemPieceGroup"; -1 for none.
    int m_nSet;
    // Goes onto the background when it reaches its place.
    bool m_bSnapToBackground;
};

// The guide of one numbered set: one picture, or two that pulse out of step
// while shown. The puzzle owns the records; the sprites are on its screen.
class JigsawGroupOverlay {
public:
    JigsawGroupOverlay();
    ~JigsawGroupOverlay();
    JigsawGroupOverlay(const JigsawGroupOverlay&) = delete;
    JigsawGroupOverlay& operator=(const JigsawGroupOverlay&) = delete;

    // Visible; with a second sprite both pulse (alpha 0.5 to 1.0, half a
    // cycle per second, a quarter cycle apart). Showing a shown overlay
    // keeps its running pulse.
    void show();
    void hide();
    bool isShown() const { return m_bShown; }

    Orn::SmartPtr<Sprite> m_pFirst;
    // Null for an overlay of one picture.
    Orn::SmartPtr<Sprite> m_pSecond;

private:
    bool m_bShown;
};

// What one reading of a jigsaw script shares: the current piece (that of
// the latest "ItemPiece" line), on which the piece words act, and where each
// "CanSnap", "ItemPiece" and "ItemPieceGroup" line stands, so that what
// only the whole script can tell (an index no piece has, a set that can
// never be laid, a highlight picture) is reported at its line once the
// script is read.
class JigSawLoadContext : public PuzzleModeContext {
public:
    struct CanSnapLine {
        int nPiece;
        int nNeighbour;
        Orn::String sLocation;
    };

    JigSawLoadContext() {}
    ~JigSawLoadContext() override {}

    Orn::SmartPtr<ItemPiece> pItem;
    Orn::List<CanSnapLine> lCanSnapLines;
    // In the order of the pieces: each one's "ItemPiece" line, and its last
    // "ItemPieceGroup" line (empty for none).
    Orn::List<Orn::String> lPieceLines;
    Orn::List<Orn::String> lSetLines;
};

// What a turn about the clicked point needs back at its end: the piece and
// the hot spot its image had before the turn moved it under the point.
struct JigsawPivot {
    Orn::SmartPtr<ItemPiece> pPiece;
    int nHotSpotX = 0;
    int nHotSpotY = 0;
};

// The stock jigsaw: picture pieces dragged into place. A piece dropped at its
// place goes onto the background (when it snaps to the background), one
// dropped fitting the pieces it can snap to joins them into a group that
// then moves as one. Optional rules: turns in steps of 90 degrees (right
// button, wheel, double click), an inventory strip the pieces start in,
// numbered sets built in order with a guide overlay for the next set, a
// final picture shown for 4 seconds before the solve (501).
//
// The puzzle's states: 0 playing, 1 a turn is running (mouse input is
// refused until its end, callback 510), 2 the end image is shown, 3 solved.
// Registry word "Jigsaw"; the game's jigsaws derive from it and call the
// base versions of the operations they override. Main thread only.
class PuzzleJigsaw : public PuzzleMode {
public:
    enum { STATE_PLAYING = 0, STATE_ROTATING = 1, STATE_END_IMAGE = 2, STATE_SOLVED = 3 };
    enum {
        CB_PREV_PAGE = 508,   // the "PrevButton" of the strip
        CB_NEXT_PAGE = 509,   // the "NextButton" of the strip
        CB_ROTATION_END = 510 // a turn ended; data the pivot record or null
    };
    enum {
        PIECE_Z_BASE = 1010,   // + the line's z base: a free piece's sprite
        PIECE_DRAG_Z = 10071,  // a piece being dragged
        PIECES_COVER_Z = 2009, // "PiecesCover", above the free pieces
        OVERLAY_Z = 2009,      // the first picture of a "GroupOverlay"
        OVERLAY_SECOND_Z = 2008,
        END_IMAGE_Z = 2011,
        STRIP_BUTTON_Z = 10070
    };
    enum { HIGHLIGHT_OFF = 0, HIGHLIGHT_DIM = 1, HIGHLIGHT_CUSTOM = 2 };
    // Tries per piece when the pieces are scattered over the start area.
    enum { SCATTER_TRIES = 200 };
    // What the script may give: z-orders (the sprites add to them), set
    // numbers (from 0; -1 is none), strip slots, a double-click time, the
    // goal radius in pixels.
    enum {
        MAX_Z_ORDER = 1000000,
        MAX_SET = 100000,
        MAX_STRIP_SLOTS = 1000,
        MAX_DOUBLE_CLICK_MS = 10000,
        MAX_GOAL_RADIUS = 10000
    };
    // Seconds the end image is shown before the solve.
    static constexpr float END_IMAGE_SECONDS = 4.0f;

    // The first argument, lower-cased, names the jigsaw script.
    PuzzleJigsaw(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Frees the overlays and the strip, and unlinks the joined pieces.
    ~PuzzleJigsaw() override;

    // --- Own virtual operations, in their fixed order ---

    // Every counting piece that is not fixed lies where it belongs: on the
    // background when it snaps there, else joined with all of its
    // neighbours.
    virtual bool isComplete();
    // 1: a turn is about the clicked point; any other value: about the
    // piece's hot spot.
    virtual void setRotationPivotMode(int nMode);
    // Empties the dragger and the piece list and takes the pieces' sprites
    // off the screen.
    virtual void removeAllPieces();
    // Turns the topmost free piece under the point by 90 degrees, when the
    // puzzle is rotatable and the turned piece stays inside the drag area
    // (and the first background).
    virtual void rotatePieceAt(int x, int y, bool bClockwise);
    // After a drop or a turn: snapping, sounds, the completion.
    virtual void onPieceDropped();
    // Places the sprites at the start: each at a random "PossibleStartPosition",
    // or the first ones at the "StartPosition"s in order and the rest
    // scattered over the start area.
    virtual void placePieces(Orn::List<Orn::SmartPtr<Sprite>>& lSprites);
    // Shows the end image over the pieces and starts the 4-second wait.
    virtual void nextSet();

    // --- Hooks of the bases ---

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script, dims the pieces, lays out the strip or places the
    // pieces, then the customiser's extra hook and the overlays.
    void onEnter() override;
    // 510, 2002, 508 and 509; the rest is the base's.
    void onCallback(int nId, void* pData) override;
    // The end image's wait, then the base's update.
    void onUpdate(float dt) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;

    // --- Snapping, groups and sets ---

    // The piece shows its strip look: it waits in the strip, off the table.
    static bool isInStrip(ItemPiece* pPiece);
    // Snaps to the background, counts, is not fixed, lies within the goal
    // radius of its place and is upright (and is not in the strip).
    bool isAtGoal(ItemPiece* pPiece);
    // Whether a may join b now (neither in the strip).
    bool canSnapTo(ItemPiece* pA, ItemPiece* pB);
    bool canSnapToAny(ItemPiece* pPiece);
    bool inSameGroup(ItemPiece* pA, ItemPiece* pB);
    // Lays the piece, or its whole group, onto the background at its place.
    void fixPiece(ItemPiece* pPiece);
    // True when a listed piece was fixed or joined.
    bool snapPieces(const Orn::List<int>& lIndices, bool bFixAtGoal);
    // The indices of the piece's set in list order; its own alone for -1.
    Orn::List<int> setIndices(ItemPiece* pPiece);
    // The largest set number all of whose pieces are fixed; -1 for none.
    int highestCompleteSet();
    bool isSetReady(int nSet);
    // The piece's group holds every piece its neighbours reach.
    bool isComponentComplete(ItemPiece* pPiece);
    // Shows the overlay of the set after the highest complete one.
    void updateGroupOverlays();

    // What the tests and the game's jigsaws look at.
    int getPuzzleState() const { return m_nState; }
    const Orn::List<Orn::SmartPtr<ItemPiece>>& getPieces() const { return m_lPieces; }
    Inventory* getInventory() const { return m_pInventory; }
    Orn::SmartPtr<Sprite> getEndImage() const { return m_pEndImage; }
    Orn::SmartPtr<Button> getPrevButton() const { return m_pPrevButton; }
    Orn::SmartPtr<Button> getNextButton() const { return m_pNextButton; }
    JigsawGroupOverlay* getGroupOverlay(int nSet) const;
    // The piece's origin: its sprite's position minus its sprite image's hot
    // spot.
    static Point originOf(ItemPiece* pPiece);
    static bool isUpright(ItemPiece* pPiece);

protected:
    // Once the whole script is read, what only all of it can tell; each
    // error names the line at fault (the script's last line for a line it
    // lacks): every "CanSnap" names a piece of the list; there is a piece;
    // the set numbers of the counting pieces run from 0 without a gap (a
    // set is laid only after the one before it, so a set past a gap could
    // never be); under the custom highlight every piece's "<name>_h"
    // picture can be loaded.
    void checkScript(const JigSawLoadContext& context);
    // The first steps of every jigsaw's entry: the script read and checked,
    // the pieces dimmed under the dim highlight.
    void readScriptAndDimPieces();
    // The topmost free, visible piece whose own pixels are under the point
    // (on equal z-orders the earlier in the list); null for none, and
    // always null where pieces do not turn.
    Orn::SmartPtr<ItemPiece> findPieceToTurn(int x, int y);
    // A piece's rotation a quarter turn on from fStart.
    static float quarterTurnFrom(float fStart, bool bClockwise);
    // A pointer move the puzzle takes as a carry: false while it is not
    // being played or nothing is carried; else true, with the drag sound
    // on the first move after a single piece was picked up.
    bool startCarryMove();

    // Pixels: the largest distance between origins that still fits.
    float m_fGoalRadius;
    // Every piece in script order; the index is the piece's "CanSnap" number.
    Orn::List<Orn::SmartPtr<ItemPiece>> m_lPieces;
    // Given to the pieces created after "Flyback" / "FlybackSpeed".
    bool m_bFlyback;
    int m_nFlybackSpeed;
    int m_nRotationPivotMode;
    // "PieceArea": the hit-test mode of the pieces created after it.
    int m_nPieceHitTestMode;
    // The first drag movement after a single piece is picked plays the drag
    // sound.
    bool m_bDragSoundPending;
    Orn::SmartPtr<Sprite> m_pEndImage;
    int m_nState;
    Orn::SmartPtr<Timer> m_pEndTimer;
    bool m_bRotatable;
    bool m_bRandomStartZOrder;
    int m_nHighlightMode;
    // Both pieces take the snapped look when they join.
    bool m_bHighlightSnapped;
    // "StartPosition" points (the offset is added when placing), consumed
    // in order at the start, and where each line stands.
    Orn::List<Point> m_lStartPositions;
    Orn::List<Orn::String> m_lStartPositionLines;
    Orn::List<Point> m_lPossibleStartPositions;
    // "SnapToBackground" before the first piece: the default of later pieces.
    bool m_bSnapToBackground;
    bool m_bSnapIndividualPieces;
    // Already moved by the offset; empty means the whole screen.
    Rect m_startArea;
    bool m_bSequentialBuild;
    Orn::SmartPtr<SoundSample> m_pSelectSound;
    Orn::SmartPtr<SoundSample> m_pSnapSound;
    Orn::SmartPtr<SoundSample> m_pReleaseSound;
    Orn::SmartPtr<SoundSample> m_pDragSound;
    Orn::SmartPtr<SoundSample> m_pRotateSound;
    Orn::SmartPtr<SoundSample> m_pSetCompleteSound;
    // The strip of pieces; owned, null without "Inventory".
    Inventory* m_pInventory;
    Orn::SmartPtr<Button> m_pNextButton;
    Orn::SmartPtr<Button> m_pPrevButton;
    bool m_bDoubleClickRotate;
    // GameApp ticks (ms) of the last mouse release of any button.
    int m_nLastClickTime;
    int m_nDoubleClickInterval;
    // Seconds of one 90-degree turn.
    float m_fRotationTime;
    bool m_bGroupSnapOnlyBackground;
    // Owned records by set number.
    Orn::Hash<int, JigsawGroupOverlay*> m_hGroupOverlays;
    // The record of the running turn; the turn's end callback points at it.
    JigsawPivot m_pivot;
    // Pieces and groups that leave the strip once the drop is handled.
    Orn::List<Orn::SmartPtr<Draggable>> m_lLeavingStrip;

private:
    static const ReaderWord<PuzzleJigsaw, JigSawLoadContext> s_aWords[];

    // The piece words, on the current piece of the reading.
    void wordItemPiece(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordItemPieceGroup(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordItemPieceInv(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordDummyPiece(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordCanSnap(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens);
    void wordSnapToBackground(JigSawLoadContext* pContext, Orn::List<Orn::String>& lTokens);
    // The puzzle's words that do more than store a value.
    void wordInventory(Orn::List<Orn::String>& lTokens);
    void wordPiecesCover(Orn::List<Orn::String>& lTokens);
    void wordEndimage(Orn::List<Orn::String>& lTokens);
    void wordDoubleClickRotate(Orn::List<Orn::String>& lTokens);
    void wordStartArea(Orn::List<Orn::String>& lTokens);
    void wordStartPosition(Orn::List<Orn::String>& lTokens);
    void wordPossibleStartPosition(Orn::List<Orn::String>& lTokens);
    void wordHighlight(Orn::List<Orn::String>& lTokens);
    void wordNoHighlight(Orn::List<Orn::String>& lTokens);
    void wordHighlightMode(Orn::List<Orn::String>& lTokens);
    void wordPieceArea(Orn::List<Orn::String>& lTokens);
    void wordPrevButton(Orn::List<Orn::String>& lTokens);
    void wordNextButton(Orn::List<Orn::String>& lTokens);
    void wordDropOnLeaveArea(Orn::List<Orn::String>& lTokens);
    void wordHighlightSnapped(Orn::List<Orn::String>& lTokens);
    void wordGroupOverlay(Orn::List<Orn::String>& lTokens);

    // The piece of the latest "ItemPiece" line; before the first, the word
    // of the line fails, needing one (requireEarlierScriptLine).
    static ItemPiece* currentPiece(JigSawLoadContext* pContext, const Orn::List<Orn::String>& lTokens);
    // A strip button of "PrevButton" / "NextButton".
    Orn::SmartPtr<Button> readStripButton(Orn::List<Orn::String>& lTokens, int nCallbackId);

    // The piece at a neighbour index; an index no piece has is an error
    // naming the piece that lists it.
    ItemPiece* neighbourAt(ItemPiece* pOwner, int nIndex);
    // The piece's group, the piece itself included; empty without a group.
    Orn::List<Orn::SmartPtr<ItemPiece>> groupOf(ItemPiece* pPiece);
    // The indices of the group's pieces (of the piece alone without one).
    Orn::List<int> groupIndices(ItemPiece* pPiece);
    // Joins o, the piece being processed, with v.
    void joinPieces(ItemPiece* pO, ItemPiece* pV);
    void applySnappedLook(ItemPiece* pPiece);
    // Marks the draggable to leave the strip at the end of the drop (the
    // strip lays its other pieces out again as each goes, which would move
    // pieces the same drop is still placing).
    void leaveStrip(Orn::SmartPtr<Draggable> pDraggable);
    // Takes the marked draggables out of the strip.
    void flushStrip();
    // The sprites at the start, without a strip: random turns, placement,
    // random z-orders.
    void startPlacement();
    // The end image, or 501 at once without one.
    void finish();
};
