// The straight-line flight of a sprite.
#include "tessel/graphics/controllers/SCLinearPath.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/Sprite.h"

// A relative path is stored as the line from the origin to the offset; only the difference end -
// start is used to move the sprite.
SCLinearPath::SCLinearPath(const Point& offset, float fValue, int eType) : m_bAbsolute(false)
{
    ORN_TRACE();
    set(Point(0.0f, 0.0f), offset, fValue, eType);
}

SCLinearPath::SCLinearPath(const Point& start, const Point& end, float fValue, int eType) : m_bAbsolute(true)
{
    ORN_TRACE();
    set(start, end, fValue, eType);
}

void SCLinearPath::set(const Point& start, const Point& end, float fValue, int eType)
{
    ORN_TRACE();
    float fDuration;
    if (eType == ByDuration) {
        fDuration = fValue;
    } else if (eType == BySpeed) {
        // A speed of 0 would divide by zero; the path then takes "for ever".
        fDuration = fValue == 0.0f ? 100000.0f : (end - start).length() / fValue;
    } else {
        ORN_THROW(Orn::FatalErrorException, "Unsupported eType");
    }
    m_start = start;
    m_end = end;
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(Timer::Clamp);
}

void SCLinearPath::onStart(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    if (m_bAbsolute)
        pSprite->setPosition(m_start);
    // Zeroing the applied displacement lets a path that is started again, as in a loop, travel the
    // whole line instead of subtracting the last run's progress.
    m_offset = Point(0.0f, 0.0f);
}

bool SCLinearPath::apply(Orn::SmartPtr<Sprite> pSprite)
{
    ORN_TRACE();
    // step is the total displacement due so far, and only step - m_offset is added: for an offset
    // of (100,0), progress 0.3 and then 0.5 moves the sprite 30 px and then 20 px.
    Point step = (m_end - m_start) * m_pTimer->getProgress();
    pSprite->setPosition(pSprite->getPosition() + step - m_offset);
    m_offset = step;
    bool bDone = m_pTimer->isExpired();
    // An absolute path snaps to its end to absorb rounding; a relative path ends wherever its
    // increments have taken it.
    if (bDone && m_bAbsolute)
        pSprite->setPosition(m_end);
    return bDone;
}
