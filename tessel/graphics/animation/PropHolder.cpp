// Property storage and the upward lookup of animations, sequences and frames.
#include "tessel/graphics/animation/PropHolder.h"

#include "orn2/CallTrace.h"

// The parent starts null, so a holder on its own sees only its own properties.
PropHolder::PropHolder() : m_pParent(nullptr), m_hProps(97) {}

PropHolder::~PropHolder() {}

void PropHolder::setProp(const char* pszName, const char* pszValue)
{
    ORN_TRACE();
    m_hProps.set(pszName, pszValue);
}

bool PropHolder::hasProp(const char* pszName) const
{
    ORN_TRACE();
    // Walks up the parent chain, so a frame's own value hides its sequence's, and the sequence's
    // hides the animation's.
    for (const PropHolder* p = this; p; p = p->m_pParent) {
        if (p->m_hProps.hasKey(pszName))
            return true;
    }
    return false;
}

Orn::String PropHolder::getProp(const char* pszName) const
{
    ORN_TRACE();
    for (const PropHolder* p = this; p; p = p->m_pParent) {
        if (p->m_hProps.hasKey(pszName))
            return p->m_hProps.get(pszName);
    }
    // A stored empty value and a missing name both give empty text; only hasProp tells them apart.
    return Orn::String();
}

Orn::List<Orn::String> PropHolder::getPropNames() const
{
    ORN_TRACE();
    return m_hProps.getKeys();
}
