// The nodes of the bonus puzzle's pipe network: sources that release
// coloured drops, turnable four-way junctions that hold each drop a second,
// Y junctions that take turns among their exits, and the sinks over the
// trolley that hand each drop to the mode.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/Sprite.h"

class BMArc;
class BMBubble;

// Sides of a node and colours of a drop.
enum { BM_UP = 0, BM_LEFT = 1, BM_DOWN = 2, BM_RIGHT = 3 };
enum { BM_RED = 0, BM_YELLOW = 1, BM_BLUE = 2 };

// A node holds pointers only: its exit pipes, and its picture. The base
// takes no drops: one that reaches it is a dead end (see receiveDrop).
class BMNode {
public:
    BMNode();
    virtual ~BMNode();
    BMNode(const BMNode&) = delete;
    BMNode& operator=(const BMNode&) = delete;

    virtual void update(float fSeconds);
    // A drop at the end of a pipe ending on this node's side. The base,
    // taking no drops, has the mode remove it: a drop stuck at a dead end
    // would stand there for the rest of the game.
    virtual void receiveDrop(BMBubble* pDrop, int nSide);
    // The player clicked the node's picture.
    virtual void onClick();
    virtual void setSprite(Orn::SmartPtr<Sprite> pSprite);
    // The pipe leaves the node on that side (the base keeps them in order).
    virtual void addExit(BMArc* pArc, int nSide);

    Orn::SmartPtr<Sprite> getSprite() const { return m_pSprite; }
    const Orn::List<BMArc*>& getExits() const { return m_lExitArcs; }

protected:
    Orn::SmartPtr<Sprite> m_pSprite;
    Orn::List<BMArc*> m_lExitArcs;
};

// Releases a drop of its colour onto its first exit pipe each interval.
class BMSource : public BMNode {
public:
    explicit BMSource(int nColour);

    // Releases when the interval has passed, then starts it again (the
    // part of the frame beyond the interval is dropped).
    void update(float fSeconds) override;
    // A new drop on the first pipe declared from here; none without pipes.
    virtual void emit();
    // The next update releases a drop at once, then one each interval.
    void setInterval(float fSeconds);
    int getColour() const { return m_nColour; }
    Orn::SmartPtr<Timer> getTimer() const { return m_pTimer; }

private:
    int m_nColour;
    Orn::SmartPtr<Timer> m_pTimer;
};

// An outlet over the trolley at a screen x; the mode keeps its current
// tube (-1: no tube under it) and scores every drop it receives.
class BMSink : public BMNode {
public:
    explicit BMSink(int x);

    // The mode's callback 2 with the drop and the current tube.
    void receiveDrop(BMBubble* pDrop, int nSide) override;
    void setTube(int nTube) { m_nTube = nTube; }
    int getTube() const { return m_nTube; }
    int getX() const { return m_nX; }

private:
    int m_nX;
    int m_nTube;
};

// A junction of four sides in one of two turns: every drop waits one
// second at its centre, then leaves by the side the current turn gives for
// the side it came in at. A click turns it by 90 degrees over a quarter of
// a second; meanwhile clicks are ignored and the waits stand still.
class BMFourWay : public BMNode {
public:
    // Seconds each drop waits, and the turn a click makes.
    static const float WAIT_SECONDS;
    static const float TURN_SECONDS;

    BMFourWay();

    void update(float fSeconds) override;
    void receiveDrop(BMBubble* pDrop, int nSide) override;
    void onClick() override;
    // The exit of that side (a later pipe on a side replaces the earlier).
    void addExit(BMArc* pArc, int nSide) override;

    int getState() const { return m_nState; }
    int getWaitingCount() const { return m_lWaitingDrops.size(); }
    // The side a drop that came in at nSide leaves by in the turn.
    static int exitSide(int nState, int nSide);

private:
    bool isTurning();

    int m_nState;
    Orn::List<BMBubble*> m_lWaitingDrops;
    Orn::List<int> m_lEntrySides;
    Orn::List<float> m_lWaitTimes;
};

// Sends drops to its exits in turn, in the order of the pipes that leave
// it, whatever side they came in at.
class BMYJunction : public BMNode {
public:
    BMYJunction();

    void receiveDrop(BMBubble* pDrop, int nSide) override;

private:
    int m_nNextExit;
};
