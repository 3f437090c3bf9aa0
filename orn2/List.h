// The system's one sequence container: a doubly linked list of values that
// remembers the last index reached, so forward loops by index stay linear.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/String.h"

#include <cstdint>
#include <type_traits>

namespace Orn {

class ObjectStreamer;

template <class T> struct ListNode {
    ListNode* m_pNext;
    ListNode* m_pPrev;
    T m_value;
    explicit ListNode(const T& value) : m_pNext(nullptr), m_pPrev(nullptr), m_value(value) {}
};

[[noreturn]] void throwListIndexOutOfRange(const char* pszFile, int nLine, int nIndex, int nCount);

template <class T> class List : public RefCountedObject {
public:
    typedef ListNode<T> Node;

    List() { initEmpty(); }
    explicit List(const T& a)
    {
        initEmpty();
        append(a);
    }
    // The values in order.
    template <class... More> List(const T& a, const T& b, const More&... more)
    {
        initEmpty();
        append(a);
        append(b);
        (append(more), ...);
    }
    List(const List& other) : RefCountedObject()
    {
        initEmpty();
        *this = other;
    }
    ~List() override { clear(); }

    List& operator=(const List& other)
    {
        if (this == &other)
            return *this;
        clear();
        for (Node* p = other.m_pHead; p; p = p->m_pNext)
            append(p->m_value);
        return *this;
    }

    int size() const { return m_nCount; }
    int getLength() const { return m_nCount; }
    bool isEmpty() const { return m_pHead == nullptr; }

    Node* insertNode(Node* pAfter, const T& value)
    {
        Node* pNode = new Node(value);
        if (pAfter) {
            pNode->m_pPrev = pAfter;
            pNode->m_pNext = pAfter->m_pNext;
            if (pAfter->m_pNext)
                pAfter->m_pNext->m_pPrev = pNode;
            else
                m_pTail = pNode;
            pAfter->m_pNext = pNode;
        } else {
            pNode->m_pNext = m_pHead;
            if (m_pHead)
                m_pHead->m_pPrev = pNode;
            else
                m_pTail = pNode;
            m_pHead = pNode;
        }
        ++m_nCount;
        m_nCursorIndex = -1;
        return pNode;
    }
    Node* append(const T& value) { return insertNode(m_pTail, value); }
    Node* prepend(const T& value) { return insertNode(nullptr, value); }
    // Inserts so that the new element ends up at nIndex (0..size()).
    Node* insertAt(int nIndex, const T& value)
    {
        if (nIndex == 0)
            return prepend(value);
        return insertNode(nodeAt(nIndex - 1), value);
    }
    void appendAll(const List& other)
    {
        if (&other == this) {
            List copy(other);
            appendAll(copy);
            return;
        }
        for (Node* p = other.m_pHead; p; p = p->m_pNext)
            append(p->m_value);
    }

    // Access by index, served from the cursor when walking forward.
    Node* nodeAt(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            throwListIndexOutOfRange(__FILE__, __LINE__, nIndex, m_nCount);
        Node* p;
        int nSteps;
        if (m_nCursorIndex != -1 && nIndex >= m_nCursorIndex) {
            p = m_pCursor;
            nSteps = nIndex - m_nCursorIndex;
        } else {
            p = m_pHead;
            nSteps = nIndex;
        }
        while (nSteps-- > 0)
            p = p->m_pNext;
        m_pCursor = p;
        m_nCursorIndex = nIndex;
        return p;
    }
    T& operator[](int nIndex) { return nodeAt(nIndex)->m_value; }
    const T& operator[](int nIndex) const { return nodeAt(nIndex)->m_value; }
    T get(int nIndex) const { return nodeAt(nIndex)->m_value; }
    T& getFirst()
    {
        if (!m_pHead)
            throwListIndexOutOfRange(__FILE__, __LINE__, 0, 0);
        return m_pHead->m_value;
    }
    T& getLast()
    {
        if (!m_pTail)
            throwListIndexOutOfRange(__FILE__, __LINE__, -1, 0);
        return m_pTail->m_value;
    }
    const T& getLast() const
    {
        if (!m_pTail)
            throwListIndexOutOfRange(__FILE__, __LINE__, -1, 0);
        return m_pTail->m_value;
    }
    Node* getHead() const { return m_pHead; }
    Node* getTail() const { return m_pTail; }

    int indexOf(const T& value) const
    {
        int i = 0;
        for (Node* p = m_pHead; p; p = p->m_pNext, ++i) {
            if (p->m_value == value)
                return i;
        }
        return -1;
    }
    bool contains(const T& value) const { return indexOf(value) != -1; }

    T removeNode(Node* pNode)
    {
        if (pNode->m_pPrev)
            pNode->m_pPrev->m_pNext = pNode->m_pNext;
        else
            m_pHead = pNode->m_pNext;
        if (pNode->m_pNext)
            pNode->m_pNext->m_pPrev = pNode->m_pPrev;
        else
            m_pTail = pNode->m_pPrev;
        if (m_pIter == pNode)
            m_pIter = pNode->m_pNext;
        T value(pNode->m_value);
        // Poison the links so a stale pointer to the node fails loudly.
        pNode->m_pPrev = reinterpret_cast<Node*>(static_cast<std::uintptr_t>(0xDEADBEEF));
        pNode->m_pNext = reinterpret_cast<Node*>(static_cast<std::uintptr_t>(0xBEEFDEAD));
        delete pNode;
        --m_nCount;
        m_nCursorIndex = -1;
        return value;
    }
    T removeAt(int nIndex) { return removeNode(nodeAt(nIndex)); }
    T removeFirst() { return removeAt(0); }
    T removeLast() { return removeAt(m_nCount - 1); }
    void remove(const T& value)
    {
        for (Node* p = m_pHead; p; p = p->m_pNext) {
            if (p->m_value == value) {
                removeNode(p);
                return;
            }
        }
    }
    void clear()
    {
        Node* p = m_pHead;
        while (p) {
            Node* pNext = p->m_pNext;
            delete p;
            p = pNext;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
        m_pIter = nullptr;
        m_nCursorIndex = -1;
    }
    // For lists that own what their pointer elements point to.
    void deleteAll()
    {
        static_assert(std::is_pointer<T>::value, "deleteAll is for lists of owned pointers");
        for (Node* p = m_pHead; p; p = p->m_pNext) {
            delete p->m_value;
            p->m_value = nullptr;
        }
        clear();
    }

    // The built-in iteration position (one per list), safe for removal.
    Node* first()
    {
        m_pIter = m_pHead;
        m_nIterIndex = 0;
        return m_pIter;
    }
    Node* next()
    {
        if (m_pIter) {
            m_pIter = m_pIter->m_pNext;
            ++m_nIterIndex;
        }
        return m_pIter;
    }
    T& current() { return m_pIter->m_value; }
    bool atEnd() const { return m_pIter == nullptr; }
    int getIterIndex() const { return m_nIterIndex; }
    T removeCurrent()
    {
        Node* pNode = m_pIter;
        Node* pNext = pNode->m_pNext;
        T value = removeNode(pNode);
        m_pIter = pNext;
        return value;
    }

    // Merge sort of the nodes in place (nodes keep their values; only the
    // links change). In every merge the element of the earlier run goes
    // first only when fnCompare(earlier, later, pArg) answers true, else the
    // element of the later run does: with a "greater than" comparator the
    // list comes out in descending order, and elements that compare equal
    // end up in the reverse of their previous order. Callers rely on that.
    void sort(bool (*fnCompare)(const T& a, const T& b, void* pArg), void* pArg)
    {
        if (m_nCount < 2)
            return;
        // Bottom-up: merge neighbouring runs of nRun nodes, doubling nRun,
        // until one pass makes a single merge. Only next links are kept
        // during the passes; prev links are rebuilt at the end.
        Node* pHead = m_pHead;
        for (int nRun = 1;; nRun *= 2) {
            Node* pRest = pHead;
            Node* pOutTail = nullptr;
            pHead = nullptr;
            int nMerges = 0;
            while (pRest) {
                ++nMerges;
                Node* pEarly = pRest;
                int nEarly = 0;
                Node* pLate = pRest;
                while (pLate && nEarly < nRun) {
                    pLate = pLate->m_pNext;
                    ++nEarly;
                }
                int nLate = nRun;
                while (nEarly > 0 || (nLate > 0 && pLate)) {
                    Node* pTake;
                    if (nEarly == 0) {
                        pTake = pLate;
                        pLate = pLate->m_pNext;
                        --nLate;
                    } else if (nLate == 0 || !pLate) {
                        pTake = pEarly;
                        pEarly = pEarly->m_pNext;
                        --nEarly;
                    } else if (fnCompare(pEarly->m_value, pLate->m_value, pArg)) {
                        pTake = pEarly;
                        pEarly = pEarly->m_pNext;
                        --nEarly;
                    } else {
                        pTake = pLate;
                        pLate = pLate->m_pNext;
                        --nLate;
                    }
                    if (pOutTail)
                        pOutTail->m_pNext = pTake;
                    else
                        pHead = pTake;
                    pOutTail = pTake;
                }
                pRest = pLate;
            }
            pOutTail->m_pNext = nullptr;
            if (nMerges <= 1)
                break;
        }
        Node* pPrev = nullptr;
        for (Node* p = pHead; p; p = p->m_pNext) {
            p->m_pPrev = pPrev;
            pPrev = p;
        }
        m_pHead = pHead;
        m_pTail = pPrev;
        m_nCursorIndex = -1;
    }

    // Lists of Strings: the elements with the separator between them.
    String join(const String& sSeparator) const
    {
        String r;
        for (Node* p = m_pHead; p; p = p->m_pNext) {
            if (p != m_pHead)
                r += sSeparator;
            r += p->m_value;
        }
        return r;
    }

    // Range-for support over the nodes, for code that only reads in order.
    class Iterator {
    public:
        explicit Iterator(Node* p) : m_pNode(p) {}
        T& operator*() const { return m_pNode->m_value; }
        Iterator& operator++()
        {
            m_pNode = m_pNode->m_pNext;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return m_pNode != o.m_pNode; }

    private:
        Node* m_pNode;
    };
    Iterator begin() const { return Iterator(m_pHead); }
    Iterator end() const { return Iterator(nullptr); }

    // The persistent format (0x14, count, elements); defined in PersistList.h.
    void persistTo(ObjectStreamer& os) const;
    void persistFrom(ObjectStreamer& os);

    // For tests and diagnostics of the cursor cache.
    int getCursorIndex() const { return m_nCursorIndex; }

private:
    void initEmpty()
    {
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
        m_pIter = nullptr;
        m_nIterIndex = -1;
        m_pCursor = nullptr;
        m_nCursorIndex = -1;
    }

    Node* m_pHead;
    Node* m_pTail;
    int m_nCount;
    Node* m_pIter;
    int m_nIterIndex;
    mutable Node* m_pCursor;
    mutable int m_nCursorIndex;
};

} // namespace Orn
