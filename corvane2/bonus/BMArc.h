// A pipe of the bonus puzzle's network and a coloured drop travelling along
// it: the polyline with its length, the node it ends at, and the drop's
// distance along it at 100 pixels a second.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/events/Point.h"

class BMBubble;
class BMNode;
class Sprite;

// A pipe: the polyline in screen coordinates, ending at its target node on
// one side of it (0 up, 1 left, 2 down, 3 right). Owned by the bonus mode;
// the target is a node of the same mode.
class BMArc {
public:
    BMArc();

    // The node and side the pipe ends at.
    void setTarget(BMNode* pNode, int nEntrySide);
    BMNode* getTarget() const { return m_pTarget; }
    int getEntrySide() const { return m_nEntrySide; }
    // Appends a point; from the second on, the new segment's length adds to
    // the pipe's, which is the sum of the truncated segment lengths.
    void addPoint(const Point& p);
    int getLength() const { return m_nLength; }
    const Orn::List<Point>& getPoints() const { return m_lPoints; }
    // The point at a distance along the pipe (below its length, else
    // "Assertion failed : nPosition < getLength()").
    Point getPointAt(int nPosition) const;
    // Hands the drop to the target node at the entry side; a pipe without a
    // target keeps it where it stands.
    void deliver(BMBubble* pDrop);

private:
    Orn::List<Point> m_lPoints;
    int m_nLength;
    BMNode* m_pTarget;
    int m_nEntrySide;
};

// A drop: its picture (given by the mode), its colour (0 red, 1 yellow,
// 2 blue), and the pipe it is on (null when standing). Owned by the mode.
class BMBubble {
public:
    // Pixels a drop travels in a second.
    static const float SPEED;

    // Sends the mode's callback 1 with the new drop, which gives it its
    // picture and takes it into its drop list.
    explicit BMBubble(int nColour);

    // At the start of the pipe; null stops the drop.
    void setArc(BMArc* pArc);
    BMArc* getArc() const { return m_pArc; }
    float getDistance() const { return m_fDistance; }
    // Moves along the pipe; at its end the pipe delivers the drop, which
    // may then no longer exist (a sink hands it to the mode, which deletes
    // it): nothing of the drop is touched after the delivery.
    void update(float fSeconds);

    void setSprite(Orn::SmartPtr<Sprite> pSprite);
    Orn::SmartPtr<Sprite> getSprite() const;
    int getColour() const { return m_nColour; }

private:
    Orn::SmartPtr<Sprite> m_pSprite;
    int m_nColour;
    BMArc* m_pArc;
    float m_fDistance;
};
