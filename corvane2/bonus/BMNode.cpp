// The bonus puzzle's nodes: release, waiting, turning and hand-over of
// drops.
#include "corvane2/bonus/BMNode.h"

#include "corvane2/bonus/BMArc.h"
#include "corvane2/bonus/BonusMinigame.h"
#include "orn2/CallTrace.h"
#include "tessel/graphics/controllers/SCRotate.h"

using Orn::SmartPtr;

const float BMFourWay::WAIT_SECONDS = 1.0f;
const float BMFourWay::TURN_SECONDS = 0.25f;

BMNode::BMNode() {}

BMNode::~BMNode() {}

void BMNode::update(float /*fSeconds*/) {}

void BMNode::receiveDrop(BMBubble* pDrop, int /*nSide*/)
{
    ORN_TRACE();
    BonusMinigame::current()->removeDrop(pDrop);
}

void BMNode::onClick() {}

void BMNode::setSprite(SmartPtr<Sprite> pSprite) { m_pSprite = pSprite; }

void BMNode::addExit(BMArc* pArc, int /*nSide*/) { m_lExitArcs.append(pArc); }

BMSource::BMSource(int nColour) : m_nColour(nColour), m_pTimer(new Timer(0.0f, 0)) {}

void BMSource::update(float fSeconds)
{
    ORN_TRACE();
    // emit runs before restart, so the drop is released in the same frame in which the interval
    // ends.
    if (m_pTimer->advance(fSeconds)) {
        emit();
        m_pTimer->restart();
    }
}

void BMSource::emit()
{
    ORN_TRACE();
    // With no exit pipes no drop is made, so the mode's new-drop callback is not sent either.
    if (m_lExitArcs.isEmpty())
        return;
    BMBubble* pDrop = new BMBubble(m_nColour);
    // Only the first exit pipe ever gets drops; any further exits are ignored.
    pDrop->setArc(m_lExitArcs.getFirst());
}

void BMSource::setInterval(float fSeconds)
{
    ORN_TRACE();
    m_pTimer->setDuration(fSeconds, true);
    // A zero remaining time makes the next update release a drop at once.
    m_pTimer->setRemaining(0.0f);
}

BMSink::BMSink(int x) : m_nX(x), m_nTube(-1) {}

void BMSink::receiveDrop(BMBubble* pDrop, int /*nSide*/)
{
    ORN_TRACE();
    // The arrival carries the tube set at the moment of arrival; a later setTube does not change
    // it.
    BonusMinigame::DropArrival arrival = { pDrop, m_nTube };
    BonusMinigame::current()->onCallback(BonusMinigame::ID_DROP_AT_SINK, &arrival);
}

// Starts in turn 1. Four null slots let addExit index by side, and a side without a pipe stays
// null.
BMFourWay::BMFourWay() : m_nState(1)
{
    for (int i = 0; i < 4; ++i)
        m_lExitArcs.append(nullptr);
}

int BMFourWay::exitSide(int nState, int nSide)
{
    // Turn 0 joins up with left and down with right; turn 1 up with right
    // and down with left.
    static const int s_aExits[2][4] = { { BM_LEFT, BM_UP, BM_RIGHT, BM_DOWN }, { BM_RIGHT, BM_DOWN, BM_LEFT, BM_UP } };
    // In turn 0 a drop entering at BM_UP leaves by BM_LEFT; in turn 1 one entering at BM_LEFT
    // leaves by BM_DOWN. nSide & 3 keeps the index in 0..3, and any nonzero state reads as turn 1.
    return s_aExits[nState == 0 ? 0 : 1][nSide & 3];
}

// The turn is known only by the rotate controller still on the sprite; a junction without a sprite
// never counts as turning.
bool BMFourWay::isTurning() { return m_pSprite && m_pSprite->getControllerCount() > 0; }

void BMFourWay::update(float fSeconds)
{
    ORN_TRACE();
    if (isTurning())
        return;
    int i = 0;
    // The three lists stay parallel by removing at the same index. i only advances past a drop
    // that stays, since a removal shifts the next drop into slot i.
    while (i < m_lWaitingDrops.size()) {
        float& fWait = m_lWaitTimes[i];
        fWait -= fSeconds;
        if (fWait > 0.0f) {
            ++i;
            continue;
        }
        BMBubble* pDrop = m_lWaitingDrops.removeAt(i);
        const int nSide = m_lEntrySides.removeAt(i);
        m_lWaitTimes.removeAt(i);
        // The exit is looked up with the turn at departure, not at arrival; a side without a pipe
        // makes the mode remove the drop.
        BMArc* pExit = m_lExitArcs[exitSide(m_nState, nSide)];
        if (pExit)
            pDrop->setArc(pExit);
        else
            BonusMinigame::current()->removeDrop(pDrop);
    }
}

void BMFourWay::receiveDrop(BMBubble* pDrop, int nSide)
{
    ORN_TRACE();
    m_lWaitingDrops.append(pDrop);
    m_lWaitTimes.append(WAIT_SECONDS);
    m_lEntrySides.append(nSide);
    // A waiting drop's picture is placed at the junction's centre for the whole wait.
    if (m_pSprite && pDrop->getSprite())
        pDrop->getSprite()->setPosition(m_pSprite->getPosition());
}

void BMFourWay::onClick()
{
    ORN_TRACE();
    if (isTurning())
        return;
    if (m_pSprite) {
        const float fFrom = m_pSprite->getRotation();
        m_pSprite->addController(new SCRotate(fFrom, fFrom + 90.0f, TURN_SECONDS));
    }
    // The state flips at once, even without a sprite, while the picture takes TURN_SECONDS to
    // catch up.
    m_nState = m_nState == 1 ? 0 : 1;
}

void BMFourWay::addExit(BMArc* pArc, int nSide) { m_lExitArcs[nSide & 3] = pArc; }

BMYJunction::BMYJunction() : m_nNextExit(0) {}

void BMYJunction::receiveDrop(BMBubble* pDrop, int nSide)
{
    ORN_TRACE();
    // Without exits the junction is a dead end like any node that takes no
    // drops.
    if (m_lExitArcs.isEmpty()) {
        BMNode::receiveDrop(pDrop, nSide);
        return;
    }
    // The modulo keeps the index in range if a pipe is added later. With two exits, drops go to
    // exits 0, 1, 0, and so on.
    pDrop->setArc(m_lExitArcs[m_nNextExit % m_lExitArcs.size()]);
    m_nNextExit = (m_nNextExit + 1) % m_lExitArcs.size();
}
