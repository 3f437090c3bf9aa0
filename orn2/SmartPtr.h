// Holder of a RefCountedObject: counts up on taking, deletes at count 0.
#pragma once

#include "orn2/RefCountedObject.h"

#include <type_traits>

namespace Orn {

template <class T> class SmartPtr {
public:
    SmartPtr() : m_pObject(nullptr) {}
    SmartPtr(std::nullptr_t) : m_pObject(nullptr) {}
    // Taking a raw pointer counts one holder, so an object fresh from new (count 0) reaches 1 here
    // and is deleted when its last SmartPtr lets go; a null pointer is held without counting.
    SmartPtr(T* pObject) : m_pObject(pObject)
    {
        if (m_pObject)
            counted(m_pObject)->addRef();
    }
    SmartPtr(const SmartPtr& other) : m_pObject(other.m_pObject)
    {
        if (m_pObject)
            counted(m_pObject)->addRef();
    }
    // A holder of a base class (or interface) of the same object.
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    SmartPtr(const SmartPtr<U>& other) : m_pObject(other.get())
    {
        // Holding through a base type still counts the one object, so holders of the base and of
        // the derived type share its single count.
        if (m_pObject)
            counted(m_pObject)->addRef();
    }
    ~SmartPtr() { release(); }

    SmartPtr& operator=(const SmartPtr& other)
    {
        // Goes through assign, so assigning a holder to itself, or to another holder of the same
        // object, leaves the count unchanged.
        assign(other.m_pObject);
        return *this;
    }
    SmartPtr& operator=(T* pObject)
    {
        assign(pObject);
        return *this;
    }
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    SmartPtr& operator=(const SmartPtr<U>& other)
    {
        assign(other.get());
        return *this;
    }

    // Lets go of the object (deleting it when this was the last holder).
    void release()
    {
        // The member is cleared before the count drops, so if deleting the object leads back to
        // this holder it finds null and does nothing.
        if (m_pObject) {
            T* p = m_pObject;
            m_pObject = nullptr;
            counted(p)->releaseRef();
        }
    }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }
    bool isNull() const { return m_pObject == nullptr; }
    bool equals(const T* p) const { return m_pObject == p; }

    SmartPtr& assignTo(SmartPtr& out) const
    {
        out = *this;
        return out;
    }

    // Down-cast: null when the object is not a U.
    template <class U> SmartPtr<U> dynamicCast() const { return SmartPtr<U>(dynamic_cast<U*>(m_pObject)); }

private:
    // The static_cast compiles only when T derives from RefCountedObject, which every held type
    // must.
    static RefCountedObject* counted(T* p) { return static_cast<RefCountedObject*>(p); }

    void assign(T* pObject)
    {
        if (pObject == m_pObject)
            return;
        // The new object is counted before the old one is released: if the old object is the only
        // holder of the new one, releasing first could delete the new one before it is taken.
        if (pObject)
            counted(pObject)->addRef();
        T* pOld = m_pObject;
        m_pObject = pObject;
        if (pOld)
            counted(pOld)->releaseRef();
    }

    T* m_pObject;
};

// Holders compare by the address they hold, never by the objects' contents.
template <class T, class U> bool operator==(const SmartPtr<T>& a, const SmartPtr<U>& b) { return a.get() == b.get(); }
template <class T, class U> bool operator!=(const SmartPtr<T>& a, const SmartPtr<U>& b) { return a.get() != b.get(); }
template <class T> bool operator==(const SmartPtr<T>& a, std::nullptr_t) { return a.isNull(); }
template <class T> bool operator!=(const SmartPtr<T>& a, std::nullptr_t) { return !a.isNull(); }
template <class T> bool operator==(const SmartPtr<T>& a, const T* b) { return a.get() == b; }
template <class T> bool operator!=(const SmartPtr<T>& a, const T* b) { return a.get() != b; }

} // namespace Orn
