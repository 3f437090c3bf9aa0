// The graph-walking stock puzzle: places joined by paths, walked one
// neighbour at a time without ever coming back to a place; a walk through
// every place solves it, a walker with nowhere left to go starts again.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/AnimSprite.h"

class PGWArc;
class SoundSample;

// One place of the graph ("Node" line); owned by the puzzle.
class PGWNode {
public:
    enum { STATE_ON_BOARD = 1, STATE_LEFT = 2, STATE_CURRENT = 3 };

    PGWNode() : nState(STATE_ON_BOARD) {}

    // Lower-cased; the key of the puzzle's node table.
    Orn::String sName;
    // Every arc that touches the node, in the order of the "Arc" lines; not
    // owned.
    Orn::List<PGWArc*> lArcs;
    int nState;
    // The node's picture, z-order 12, with the property "item" pointing
    // back at this record.
    Orn::SmartPtr<Sprite> pSprite;
    // The left-behind marker under the picture, z-order 11; seen once the
    // picture has faded out.
    Orn::SmartPtr<Sprite> pMarkerSprite;
};

// One path between two places ("Arc" line); owned by the puzzle.
class PGWArc {
public:
    PGWArc() : pFirst(nullptr), pSecond(nullptr) {}

    PGWNode* pFirst;
    PGWNode* pSecond;
    // The path's picture, z-order 10, stretched and turned to join the two
    // nodes.
    Orn::SmartPtr<Sprite> pSprite;
};

// The loading context of a graph script: where each "Node" line stands, in
// script order, for the checks made once the script is read.
class PGWCtx : public PuzzleModeContext {
public:
    Orn::List<Orn::String> lNodeLines;
};

// Script words (any letter case): "Node name x y", "NodeStates reachable
// normal left", "ArcStates open normal closed flash", "Arc first second",
// "RemovedNodeOffset x y", "EndSprite image", "EndAnimation animation",
// "SfxEnd", "SfxSelect", "SfxOverNode", "SfxWrong"; the rest are the common
// puzzle words. The picture words come before the lines that use them and
// every node before the arcs that name it; a script that breaks that order,
// names a node twice or an arc end that no node has fails while it is read,
// naming the line. So does, once it is read, a graph no walk could pass
// through whole: no node, a node no arc joins to another, nodes no path of
// arcs joins, or more than two nodes of a single neighbour (a walk ends at
// two). Solving runs the end animation (or, without one, fades the end
// sprite in) and then reports the solve; a script with neither reports it
// at once. Main thread only.
class PuzzleGraphWalking : public PuzzleMode {
public:
    // pszName is the engine or registry word; the first argument names the
    // script, read when the screen is entered.
    PuzzleGraphWalking(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Frees the nodes and arcs.
    ~PuzzleGraphWalking() override;

    // --- Own virtual operations, in their fixed order ---

    // Every node but one left behind; the one left (where the walker
    // stands) then shows the left-behind picture too.
    virtual bool isSolved();
    // Without a current node: every node back on the board and every node
    // reachable (initial: the arcs show their normal picture, else they
    // flash for 0.25 s). With one: the nodes joined to it and still on the
    // board become the reachable ones, their arcs open, the others close.
    virtual void refreshStates(bool bInitial);

    // --- Hooks of the bases ---

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script and shows the board at its start.
    void onEnter() override;
    // A press on a reachable node walks there; always handled.
    bool onMouseDown(int nButton, int x, int y) override;
    // The reachable node under the mouse shows its hover picture; always
    // handled (the customiser does not see moves).
    bool onMouseMove(int x, int y) override;

    // What the tests and a game's subclass look at.
    const Orn::List<PGWNode*>& getNodes() const { return m_lNodes; }
    const Orn::List<PGWArc*>& getArcs() const { return m_lArcs; }
    const Orn::List<PGWNode*>& getReachableNodes() const { return m_lReachable; }
    PGWNode* getCurrentNode() const { return m_pCurrent; }
    // Null when the script names no such node.
    PGWNode* findNode(const char* pszName);
    Orn::SmartPtr<Sprite> getEndSprite() const { return m_pEndSprite; }
    Orn::SmartPtr<AnimSprite> getEndAnimation() const { return m_pEndAnimation; }

protected:
    // Node picture states, the order of "NodeStates".
    enum { NODE_REACHABLE = 0, NODE_NORMAL = 1, NODE_LEFT = 2, NODE_IMAGES = 3 };
    // Arc picture states, the order of "ArcStates".
    enum { ARC_OPEN = 0, ARC_NORMAL = 1, ARC_CLOSED = 2, ARC_FLASH = 3, ARC_IMAGES = 4 };

    // Owned, in script order.
    Orn::List<PGWArc*> m_lArcs;
    // By lower-cased name; the records are those of m_lNodes.
    Orn::Hash<Orn::String, PGWNode*> m_hNodes;
    // Owned, in script order.
    Orn::List<PGWNode*> m_lNodes;
    // The nodes the next click may pick.
    Orn::List<PGWNode*> m_lReachable;
    Orn::SmartPtr<Image> m_apNodeImages[NODE_IMAGES];
    Orn::SmartPtr<Image> m_apArcImages[ARC_IMAGES];
    Orn::SmartPtr<Sprite> m_pEndSprite;
    Orn::SmartPtr<AnimSprite> m_pEndAnimation;
    // Where the walker stands; null before the first click and after a reset.
    PGWNode* m_pCurrent;
    // The node that last showed the hover picture.
    PGWNode* m_pHovered;
    // "RemovedNodeOffset": the marker's place relative to its node.
    Point m_markerOffset;
    Orn::SmartPtr<SoundSample> m_pOverNodeSound;
    Orn::SmartPtr<SoundSample> m_pSelectSound;
    Orn::SmartPtr<SoundSample> m_pWrongSound;
    Orn::SmartPtr<SoundSample> m_pEndSound;

private:
    static const ReaderWord<PuzzleGraphWalking, PGWCtx> s_aWords[];

    void wordNode(PGWCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordNodeStates(Orn::List<Orn::String>& lTokens);
    void wordArcStates(Orn::List<Orn::String>& lTokens);
    void wordArc(Orn::List<Orn::String>& lTokens);
    void wordEndSprite(Orn::List<Orn::String>& lTokens);
    void wordEndAnimation(Orn::List<Orn::String>& lTokens);

    // The picture read at the cursor, its hot spot moved to its centre.
    Orn::SmartPtr<Image> readCentredImage(const Orn::List<Orn::String>& lTokens);
    // The node of that name for an "Arc" line, or a script error.
    PGWNode* requireNode(const Orn::String& sName);
    // Once the script is read: a graph a walk can pass through whole, as
    // far as its nodes' neighbours tell.
    void checkGraph(const PGWCtx& context);
    // The first reachable node whose picture holds the point; null if none.
    PGWNode* findReachableAt(int x, int y);
    // The end sound, then the end animation or the end sprite, each ending
    // in the solve report (made at once without either).
    void startEndEffect();
};
