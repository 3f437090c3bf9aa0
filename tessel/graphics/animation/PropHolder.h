// Free-form text properties shared by animations, sequences and frames, with
// lookup that falls back to the holder above.
#pragma once

#include "orn2/Hash.h"
#include "orn2/RefCountedObject.h"
#include "orn2/String.h"

// Names are case-sensitive. The parent is not counted: it is the object that
// owns this one (a frame's sequence, a sequence's animation), so it outlives it.
class PropHolder : public Orn::RefCountedObject {
public:
    PropHolder();
    ~PropHolder() override;

    void setParent(PropHolder* pParent) { m_pParent = pParent; }
    PropHolder* getParent() const { return m_pParent; }

    // Stores or overwrites this holder's own property.
    void setProp(const char* pszName, const char* pszValue);
    // True when this holder or any holder above it has the property.
    bool hasProp(const char* pszName) const;
    // The nearest holder's value; the empty text when none has it.
    Orn::String getProp(const char* pszName) const;
    // This holder's own property names, in the table's key order.
    Orn::List<Orn::String> getPropNames() const;

private:
    PropHolder* m_pParent;
    Orn::Hash<Orn::String, Orn::String> m_hProps;
};
