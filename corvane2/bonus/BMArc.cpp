// The bonus puzzle's pipes and drops: pipe geometry, and the drop's walk
// along its pipe to the node at the end.
#include "corvane2/bonus/BMArc.h"

#include "corvane2/bonus/BMNode.h"
#include "corvane2/bonus/BonusMinigame.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Sprite.h"

using Orn::SmartPtr;

const float BMBubble::SPEED = 100.0f;

BMArc::BMArc() : m_nLength(0), m_pTarget(nullptr), m_nEntrySide(0) {}

void BMArc::setTarget(BMNode* pNode, int nEntrySide)
{
    m_pTarget = pNode;
    m_nEntrySide = nEntrySide;
}

void BMArc::addPoint(const Point& p)
{
    ORN_TRACE();
    // Each segment adds its truncated length: segments of 3.9 and 4.9 pixels give 3 + 4 = 7, not
    // 8.
    if (!m_lPoints.isEmpty())
        m_nLength += static_cast<int>((p - m_lPoints.getLast()).length());
    m_lPoints.append(p);
}

Point BMArc::getPointAt(int nPosition) const
{
    ORN_TRACE();
    ORN_ASSERT(nPosition < getLength());
    const Point* pPrevious = nullptr;
    for (const Point& p : m_lPoints) {
        if (pPrevious) {
            const int nSegment = static_cast<int>((p - *pPrevious).length());
            // Subtracts whole segment lengths until the position falls inside one. For points
            // (0,0), (10,0), (10,5) and position 12: 10 is not above 12, leaving 2; 5 is, so the
            // result is (10,0) + (0,5) * 0.4 = (10,2).
            if (nSegment > nPosition)
                return *pPrevious + (p - *pPrevious) * (static_cast<float>(nPosition) / static_cast<float>(nSegment));
            nPosition -= nSegment;
        }
        pPrevious = &p;
    }
    ORN_THROW(Orn::FatalErrorException, "Invalid position");
}

void BMArc::deliver(BMBubble* pDrop)
{
    ORN_TRACE();
    if (m_pTarget)
        m_pTarget->receiveDrop(pDrop, m_nEntrySide);
}

BMBubble::BMBubble(int nColour) : m_nColour(nColour), m_pArc(nullptr), m_fDistance(0.0f)
{
    ORN_TRACE();
    // The constructor calls into the current mode, so a BonusMinigame must be current whenever a
    // drop is made.
    BonusMinigame::current()->onCallback(BonusMinigame::ID_NEW_DROP, this);
}

void BMBubble::setArc(BMArc* pArc)
{
    m_pArc = pArc;
    m_fDistance = 0.0f;
}

void BMBubble::update(float fSeconds)
{
    ORN_TRACE();
    if (!m_pArc)
        return;
    m_fDistance += SPEED * fSeconds;
    if (m_fDistance >= static_cast<float>(m_pArc->getLength())) {
        // The pipe is saved and the drop detached before deliver. The node may give the drop a new
        // pipe through setArc, or have it deleted.
        BMArc* pArc = m_pArc;
        setArc(nullptr);
        pArc->deliver(this);
        return;
    }
    if (m_pSprite)
        m_pSprite->setPosition(m_pArc->getPointAt(static_cast<int>(m_fDistance)));
}

void BMBubble::setSprite(SmartPtr<Sprite> pSprite) { m_pSprite = pSprite; }

SmartPtr<Sprite> BMBubble::getSprite() const { return m_pSprite; }
