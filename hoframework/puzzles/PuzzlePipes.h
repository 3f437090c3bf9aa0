// The pipes stock puzzle: pipe pieces dragged about the screen until they
// make one chain from a fixed start point to a fixed end point, around
// obstacles; with its pieces, the pipes and their connection points.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/scenes/core/Draggable.h"
#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/Rect.h"

class Image;
class Pipe;
class SoundSample;
class Sprite;

// One end of a pipe, or the puzzle's start or end point. Two joined points
// hold each other as partners: a point has a partner exactly while both are
// marked joined. Partners make reference cycles, so whoever lets the points
// go first unjoins them (PuzzlePipes does when it ends).
class ConnectionPoint : public Orn::RefCountedObject {
public:
    enum { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

    ConnectionPoint(const Point& position, int nDirection)
        : m_position(position),
          m_nDirection(nDirection),
          m_bJoined(false),
          m_pOwner(nullptr)
    {
    }

    // Joins the two: both joined, each the other's partner.
    static void join(ConnectionPoint* pA, ConnectionPoint* pB);
    // Not joined, and neither is its partner; both partner links go.
    void unjoin();

    // A pipe's point: relative to the pipe sprite's position; the start and
    // end points: on the screen (the puzzle offset added).
    Point m_position;
    // LEFT, RIGHT, UP or DOWN: the way the opening faces.
    int m_nDirection;
    bool m_bJoined;
    Orn::SmartPtr<ConnectionPoint> m_pPartner;
    // The pipe it belongs to (not owned); null for the start and end points.
    Pipe* m_pOwner;
};

// A pipe piece: a draggable over its sprite that stays where it is dropped
// (drag z-order 53, no fly-back), with its normal picture, the picture it
// shows once joined, and its connection points in script order.
class Pipe : public Draggable {
public:
    enum { DRAG_Z_ORDER = 53 };

    Pipe(Orn::SmartPtr<Sprite> pSprite, Orn::SmartPtr<Image> pImage);
    ~Pipe() override;

    // The screen position of one of its points: the sprite's position (in
    // whole pixels) plus the point's.
    Point worldPosition(const ConnectionPoint* pPoint);
    // Any of its points joined.
    bool hasConnection() const;
    // One of its points joined to a point of that pipe.
    bool isConnectedTo(const Pipe* pOther) const;

    Orn::SmartPtr<Image> m_pImage;
    // Null without a "Highlight" line: a joined pipe then keeps its picture.
    Orn::SmartPtr<Image> m_pHighlightImage;
    Orn::List<Orn::SmartPtr<ConnectionPoint>> m_lPoints;
};

// A dropped pipe snaps onto a free, opposite-facing point of the chain (the
// start point, the end point, or a pipe that is joined to something) less
// than 10 pixels away; picking a pipe up unjoins its points. After every
// drop each pipe is tinted red while it overlaps an obstacle (by 200 opaque
// pixels or more) or an unjoined pipe outside the no-collision area, and
// shows its highlight picture while joined. Solved when every point of
// every pipe and both fixed points are joined and no pipe covers an
// obstacle's corners.
//
// Script words (any letter case), after the common puzzle words:
//   Pipe image x y / Connection left|right|up|down x y / Highlight image
//   StartConnection dir x y / EndConnection dir x y
//   Obstacle left top right bottom / NoCollisionArea left top right bottom
//   SfxSelect / SfxSnap / SfxWrong sound
// The script needs a StartConnection and an EndConnection. The puzzle
// cannot be put off for later (no Solve-later button). Main thread only.
class PuzzlePipes : public PuzzleMode {
public:
    // Squared distance under which two points join (10 pixels).
    static constexpr float SNAP_DISTANCE_SQUARED = 100.0f;
    // Overlap tests: the hit masks' alpha threshold and cell size, and the
    // opaque pixels a pipe may lay over an obstacle before it counts.
    enum { COLLISION_ALPHA = 64, COLLISION_CELL = 3, OBSTACLE_PIXELS = 200 };

    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PuzzlePipes(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Unjoins every point, so the partner cycles let go.
    ~PuzzlePipes() override;

    // A new point read at the reader's token cursor: the direction word,
    // then its x and y. "Unknown direction." for another word.
    virtual Orn::SmartPtr<ConnectionPoint> createConnectionPoint(Orn::List<Orn::String>& lTokens);

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script; the drag area becomes the last background's
    // picture; no Solve-later button; the select sound plays on each pick.
    void onEnter() override;
    // A drop (2002): snap, restate the pipes, and post CB_SOLVED once
    // solved. The rest is PuzzleMode's.
    void onCallback(int nId, void* pData) override;
    // Each asks PuzzleMode first. A left press picks a pipe up (unjoining
    // it); moves and releases drive the drag. Presses and releases are
    // consumed while the puzzle runs.
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;

    // Joins the dropped pipe's free points to the free points in reach;
    // true when any joined (the snap sound has played once).
    bool snapDroppedPipe(Pipe* pDropped);
    // Tints, pictures and the wrong sound after a drop.
    void updatePipeStates();
    bool isSolved();
    // The opaque pixels of the sprite inside the screen rectangle (edges
    // included) number OBSTACLE_PIXELS or more.
    bool overlapsRect(const Rect& area, Orn::SmartPtr<Sprite> pSprite);
    static bool isOppositeDirection(int nA, int nB);

    const Orn::List<Orn::SmartPtr<Pipe>>& getPipes() const { return m_lPipes; }
    Orn::SmartPtr<ConnectionPoint> getStartPoint() const { return m_pStart; }
    Orn::SmartPtr<ConnectionPoint> getEndPoint() const { return m_pEnd; }

private:
    static const ReaderWord<PuzzlePipes> s_aWords[];

    void wordPipe(Orn::List<Orn::String>& lTokens);
    void wordConnection(Orn::List<Orn::String>& lTokens);
    void wordHighlight(Orn::List<Orn::String>& lTokens);
    void wordStartConnection(Orn::List<Orn::String>& lTokens);
    void wordEndConnection(Orn::List<Orn::String>& lTokens);
    void wordNoCollisionArea(Orn::List<Orn::String>& lTokens);
    void wordObstacle(Orn::List<Orn::String>& lTokens);

    // The last pipe read, for the words that describe it.
    Pipe* lastPipe(const char* pszWord);
    // Joins the dropped pipe's point to the target point (of another pipe,
    // or the start or end point when pTarget is null) and moves the pipe
    // there; false when they may not join.
    bool trySnap(Pipe* pDropped, ConnectionPoint* pPoint, Pipe* pTarget, ConnectionPoint* pTargetPoint);
    // The sprite shows the picture; a change first ends and drops its
    // effects and tints it white.
    void showImage(Orn::SmartPtr<Sprite> pSprite, Orn::SmartPtr<Image> pImage);
    bool collides(Pipe* pPipe);

    Orn::List<Orn::SmartPtr<Pipe>> m_lPipes;
    Orn::SmartPtr<ConnectionPoint> m_pStart;
    Orn::SmartPtr<ConnectionPoint> m_pEnd;
    // On the screen (the puzzle offset added).
    Orn::List<Rect> m_lObstacles;
    // Unjoined pipes may overlap inside it; empty until "NoCollisionArea".
    Rect m_noCollisionArea;
    Orn::SmartPtr<SoundSample> m_pSelectSound;
    Orn::SmartPtr<SoundSample> m_pSnapSound;
    Orn::SmartPtr<SoundSample> m_pWrongSound;
};
