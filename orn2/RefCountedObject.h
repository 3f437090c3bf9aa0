// Base of shared objects: an intrusive reference count changed only by SmartPtr.
#pragma once

namespace Orn {

class RefCountedObject {
public:
    RefCountedObject() : m_nRefCount(0) {}
    // A copy is a new object: it starts with no holders.
    RefCountedObject(const RefCountedObject&) : m_nRefCount(0) {}
    RefCountedObject& operator=(const RefCountedObject&) { return *this; }
    virtual ~RefCountedObject() {}

    int getRefCount() const { return m_nRefCount; }

    // Used by SmartPtr; not thread-safe (the main thread owns every count).
    void addRef() { ++m_nRefCount; }
    // Returns true when the count fell to 0 and the object was deleted.
    bool releaseRef()
    {
        if (--m_nRefCount == 0) {
            delete this;
            return true;
        }
        return false;
    }

private:
    int m_nRefCount;
};

} // namespace Orn
