// The logic lock puzzle: items dragged between containers, and connectors
// between named containers that light up when the items at their two ends
// share a value; with the records it keeps and the context its script is
// read with.
#pragma once

#include "hoframework/puzzles/PuzzleMode.h"
#include "hoframework/puzzles/PuzzleModeContext.h"
#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Point.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/Sprite.h"

// A named list of values. On an item: what it offers under that name. On a
// connector: the item connection to compare (m_sName) and, as the first
// value, the named container whose item is compared. Lower case.
struct PLLConnection {
    virtual ~PLLConnection() {}

    Orn::String m_sName;
    Orn::List<Orn::String> m_lValues;
    // Where its "Connect" line stands, for the errors found after reading.
    Orn::String m_sLocation;
};

struct PLLItem;

// A place one item can sit in.
struct PLLContainer {
    enum { KIND_START = 0, KIND_NAMED = 1 };

    PLLContainer(int nKind, const Orn::String& sName, const Point& pos)
        : m_nKind(nKind),
          m_sName(sName),
          m_pos(pos),
          m_pItem(nullptr)
    {
    }
    virtual ~PLLContainer() {}

    int m_nKind;
    // Lower case; empty for a start container.
    Orn::String m_sName;
    // On the screen (the puzzle offset added).
    Point m_pos;
    // The item in it, or null.
    PLLItem* m_pItem;
};

// An item, or a fake item (no sprite: it cannot move and only supplies
// values to the container it starts in). Owns its connections.
struct PLLItem {
    PLLItem() : m_pContainer(nullptr), m_pPrevContainer(nullptr) {}
    virtual ~PLLItem() { m_lConnections.deleteAll(); }

    // The first connection of that name, or null.
    virtual PLLConnection* getConnection(const Orn::String& sName);

    Orn::SmartPtr<Sprite> m_pSprite;
    // Null while it is carried or flying to its new container.
    PLLContainer* m_pContainer;
    // The container it was last taken out of (or is flying to).
    PLLContainer* m_pPrevContainer;
    Orn::List<PLLConnection*> m_lConnections;
    // Where its "Item" or "FakeItem" line stands, for the errors found
    // after reading.
    Orn::String m_sLocation;
};

// A picture that links two named containers: matched (state 0) when their
// items share a value in the connections the connector names. Owns its
// connections; the first two are its ends.
struct PLLConnector {
    enum { STATE_MATCHED = 0, STATE_UNMATCHED = 1 };

    PLLConnector() : m_nState(STATE_UNMATCHED) {}
    virtual ~PLLConnector() { m_lConnections.deleteAll(); }

    Orn::SmartPtr<Sprite> m_pSprite;
    Orn::String m_sMatchedImage;
    Orn::String m_sUnmatchedImage;
    // Shown for a moment whenever the state changes.
    Orn::String m_sChangeImage;
    Orn::List<PLLConnection*> m_lConnections;
    int m_nState;
    // Where its "Connector" line stands, for the errors found after
    // reading.
    Orn::String m_sLocation;
};

// What the script's lines share while it is read: the owner of the next
// "Connect" lines (a connector or an item; null for none).
class PLLCtx : public PuzzleModeContext {
public:
    PLLCtx() : m_pConnector(nullptr), m_pItem(nullptr) {}

    PLLConnector* m_pConnector;
    PLLItem* m_pItem;
};

// Script words (any letter case), before the common puzzle words:
//   StartContainer x y / Container name x y (places, from the offset)
//   Item picture / FakeItem (item i starts in container i)
//   Connector matched unmatched change (pictures shown at the offset)
//   Connect name value... (under an item: its values; under a connector:
//     the item connection to compare, and the named container of that end)
//   EndAnim animation / SfxEndAnim / SfxSelect / SfxSnap / SfxMatch sound
// A script fails naming its line for a "Connect" with no item or connector
// above it, a connector end naming no container of the script, a connector
// with fewer than two ends and an item with no container to start in; and
// naming its end for a missing "EndAnim".
//
// An item picked up leaves its container (its connectors go dark at once).
// Dropped within DROP_DISTANCE of a container (the nearest; the earlier in
// the script on a tie) it snaps there, and an item already there flies for
// a second to the container the dropped one came from; presses wait for it
// to land. A container holding a fake item takes nothing: the dropped item
// flies back as from a drop beside every container. After each drop,
// fly-back and landing the connectors are recomputed (the match sound plays
// once per check that lit any); when all are lit the end animation plays
// once and the puzzle posts its solve. Mouse events are the puzzle's alone.
// Main thread only.
class PuzzleLogicLock : public PuzzleMode {
public:
    enum { STATE_IDLE = 0, STATE_SWAPPING = 1, STATE_ENDING = 2 };
    enum { CONNECTOR_Z = 10, ITEM_Z = 11, END_ANIM_Z = 12, ITEM_DRAG_Z = 13 };
    // A displaced item has landed (data: its PLLItem).
    enum { CB_LANDED = 508 };
    // Pixels between a drop and the container it snaps to, at most.
    static constexpr float DROP_DISTANCE = 60.0f;
    static constexpr float SWAP_SECONDS = 1.0f;
    static constexpr float CHANGE_SECONDS = 0.1f;

    // pszName is the engine word; the first argument names the script,
    // read when the screen is entered.
    PuzzleLogicLock(const char* pszName, const Orn::List<Orn::String>& lArgs);
    // Frees the records.
    ~PuzzleLogicLock() override;

    // --- Own virtual operations ---

    // Every connector lit (also when there is none).
    virtual bool isSolved();
    // The drop of the dragger's active draggable (callback 2002).
    virtual void handleDrop();
    // Recomputes every connector's state, showing the changes.
    virtual void updateConnectors();
    // STATE_MATCHED when both items are there, have the named connections
    // and these share a value or are both empty.
    virtual int compareConnection(PLLItem* pA, const Orn::String& sA, PLLItem* pB, const Orn::String& sB);

    // --- Hooks ---

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // Reads the script and puts item i into container i.
    void onEnter() override;
    // 2002 drop, 2004 check, 508 landing; the rest is PuzzleMode's.
    void onCallback(int nId, void* pData) override;
    bool onMouseDown(int nButton, int x, int y) override;
    bool onMouseUp(int nButton, int x, int y) override;
    bool onMouseMove(int x, int y) override;

    int getState() const { return m_nState; }
    const Orn::List<PLLConnector*>& getConnectors() const { return m_lConnectors; }
    const Orn::List<PLLContainer*>& getContainers() const { return m_lContainers; }
    const Orn::List<PLLItem*>& getItems() const { return m_lItems; }
    Orn::SmartPtr<AnimSprite> getEndAnim() const;

private:
    static const ReaderWord<PuzzleLogicLock, PLLCtx> s_aWords[];

    void wordStartContainer(PLLCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordContainer(PLLCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordItem(PLLCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordFakeItem(PLLCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordConnect(PLLCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordConnector(PLLCtx* pContext, Orn::List<Orn::String>& lTokens);
    void wordEndAnim(PLLCtx* pContext, Orn::List<Orn::String>& lTokens);

    // The script's faults that only its end shows (see the class comment).
    void checkScript();
    // The check after a drop, a fly-back or a landing.
    void checkStep();
    // The end animation, then the solve; only once.
    void startEndSequence();
    // The item a sprite belongs to.
    static PLLItem* itemOf(Sprite* pSprite);

    int m_nState;
    Orn::List<PLLConnector*> m_lConnectors;
    // Start and named containers, in script order.
    Orn::List<PLLContainer*> m_lContainers;
    // The named containers by name.
    Orn::Hash<Orn::String, PLLContainer*> m_hContainers;
    // Items and fake items, in script order.
    Orn::List<PLLItem*> m_lItems;
    Orn::SmartPtr<AnimSprite> m_pEndAnim;
    Orn::SmartPtr<SoundSample> m_pSfxEndAnim;
    Orn::SmartPtr<SoundSample> m_pSfxSelect;
    Orn::SmartPtr<SoundSample> m_pSfxSnap;
    Orn::SmartPtr<SoundSample> m_pSfxMatch;
};
