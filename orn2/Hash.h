// The system's associative container: a chained hash table whose buckets are
// lists. The bucket count is fixed until fitBuckets rebuilds the table.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

#include <cstdint>

namespace Orn {

class ObjectStreamer;

// Key functions chosen by the key type. Strings hash h = h*31 + c over every
// byte, terminator included, bytes taken as signed chars, wrapping at 32 bits.
std::uint32_t hashValue(const char* pszKey);
inline std::uint32_t hashValue(const String& sKey) { return hashValue(sKey.getBuffer()); }
inline std::uint32_t hashValue(int nKey) { return static_cast<std::uint32_t>(nKey); }
inline std::uint32_t hashValue(unsigned int nKey) { return nKey; }
inline std::uint32_t hashValue(const void* pKey)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pKey));
}
template <class T> std::uint32_t hashValue(const SmartPtr<T>& pKey)
{
    return hashValue(static_cast<const void*>(pKey.get()));
}

String keyToString(const String& sKey);
String keyToString(int nKey);
String keyToString(unsigned int nKey);
String keyToString(const void* pKey);
template <class T> String keyToString(const SmartPtr<T>& pKey)
{
    return keyToString(static_cast<const void*>(pKey.get()));
}

[[noreturn]] void throwHashKeyNotFound(const char* pszFile, int nLine, const String& sKey);

template <class K, class V> struct HashNode {
    K m_key;
    V m_value;
    HashNode(const K& key, const V& value) : m_key(key), m_value(value) {}
};

template <class K, class V> class Hash : public RefCountedObject {
public:
    typedef HashNode<K, V> Node;
    typedef List<Node*> Bucket;

    // The prime bucket counts fitBuckets chooses from.
    static int primeFor(int n)
    {
        static const int s_anPrimes[] = { 5, 11, 23, 47, 97, 197, 397, 797, 1597, 3203, 6421 };
        for (int nPrime : s_anPrimes) {
            if (nPrime >= n)
                return nPrime;
        }
        return 6421;
    }

    explicit Hash(int nBuckets = 97) : m_pBuckets(nullptr), m_nBuckets(0) { allocateBuckets(nBuckets); }
    Hash(const Hash& other) : RefCountedObject(), m_pBuckets(nullptr), m_nBuckets(0)
    {
        allocateBuckets(other.m_nBuckets);
        setAll(other);
    }
    Hash& operator=(const Hash& other)
    {
        if (this != &other) {
            allocateBuckets(other.m_nBuckets);
            setAll(other);
        }
        return *this;
    }
    ~Hash() override
    {
        clear();
        delete[] m_pBuckets;
        m_pBuckets = nullptr;
    }

    virtual K normalizeKey(const K& key) const { return key; }

    virtual V& get(const K& key)
    {
        Node* pNode = findNode(normalizeKey(key));
        if (!pNode)
            throwHashKeyNotFound(__FILE__, __LINE__, keyToString(key));
        return pNode->m_value;
    }
    const V& get(const K& key) const { return const_cast<Hash*>(this)->get(key); }

    virtual void set(const K& key, const V& value)
    {
        K nkey = normalizeKey(key);
        Bucket& bucket = m_pBuckets[bucketOf(nkey)];
        Node* pNode = findNodeIn(bucket, nkey);
        if (pNode)
            pNode->m_value = value;
        else
            bucket.append(new Node(nkey, value));
    }

    virtual V& operator[](const K& key)
    {
        K nkey = normalizeKey(key);
        Bucket& bucket = m_pBuckets[bucketOf(nkey)];
        Node* pNode = findNodeIn(bucket, nkey);
        if (!pNode) {
            pNode = new Node(nkey, V());
            bucket.append(pNode);
        }
        return pNode->m_value;
    }

    virtual bool hasKey(const K& key) const { return findNode(normalizeKey(key)) != nullptr; }

    // Removes the entry and returns its value; a missing key gives V() and
    // leaves the table unchanged.
    virtual V remove(const K& key)
    {
        K nkey = normalizeKey(key);
        Bucket& bucket = m_pBuckets[bucketOf(nkey)];
        for (bucket.first(); !bucket.atEnd(); bucket.next()) {
            Node* pNode = bucket.current();
            if (pNode->m_key == nkey) {
                V value(pNode->m_value);
                bucket.removeCurrent();
                delete pNode;
                return value;
            }
        }
        return V();
    }

    // Discards every entry and makes n empty buckets (n below 1 becomes 1).
    void allocateBuckets(int n)
    {
        if (n < 1)
            n = 1;
        if (m_pBuckets) {
            clear();
            delete[] m_pBuckets;
        }
        m_pBuckets = new Bucket[n];
        m_nBuckets = n;
    }

    void clear()
    {
        if (!m_pBuckets)
            return;
        for (int i = m_nBuckets - 1; i >= 0; --i) {
            for (Node* pNode : m_pBuckets[i])
                delete pNode;
            m_pBuckets[i].clear();
        }
    }

    int bucketOf(const K& key) const
    {
        return static_cast<int>(hashValue(key) % static_cast<std::uint32_t>(m_nBuckets));
    }
    int getBucketCount() const { return m_nBuckets; }
    int size() const
    {
        int n = 0;
        for (int i = 0; i < m_nBuckets; ++i)
            n += m_pBuckets[i].size();
        return n;
    }
    bool isEmpty() const { return size() == 0; }

    // Buckets from the last to the first; within a bucket, in insertion order.
    List<K> getKeys() const
    {
        List<K> keys;
        for (int i = m_nBuckets - 1; i >= 0; --i) {
            for (Node* pNode : m_pBuckets[i])
                keys.append(pNode->m_key);
        }
        return keys;
    }
    List<V> getValues() const
    {
        List<V> values;
        for (int i = m_nBuckets - 1; i >= 0; --i) {
            for (Node* pNode : m_pBuckets[i])
                values.append(pNode->m_value);
        }
        return values;
    }

    // Rebuilds the table with primeFor(entries) buckets, keeping the entries.
    void fitBuckets()
    {
        int nPrime = primeFor(size());
        if (nPrime == m_nBuckets)
            return;
        List<K> keys = getKeys();
        List<V> values = getValues();
        clear();
        allocateBuckets(nPrime);
        for (int i = 0; i < keys.size(); ++i)
            set(keys[i], values[i]);
    }

    void setAll(const Hash& other)
    {
        if (&other == this)
            return;
        for (int i = other.m_nBuckets - 1; i >= 0; --i) {
            for (Node* pNode : other.m_pBuckets[i])
                set(pNode->m_key, pNode->m_value);
        }
    }

    // Walks every entry (buckets last to first); fn(key, value).
    template <class F> void forEach(F fn) const
    {
        for (int i = m_nBuckets - 1; i >= 0; --i) {
            for (Node* pNode : m_pBuckets[i])
                fn(pNode->m_key, pNode->m_value);
        }
    }

    // The persistent format (0x13, count, key/value pairs; the older formats
    // are read too); defined in PersistHash.h.
    void persistTo(ObjectStreamer& os) const;
    void persistFrom(ObjectStreamer& os);

private:
    Node* findNode(const K& nkey) const { return findNodeIn(m_pBuckets[bucketOf(nkey)], nkey); }
    static Node* findNodeIn(const Bucket& bucket, const K& nkey)
    {
        for (Node* pNode : bucket) {
            if (pNode->m_key == nkey)
                return pNode;
        }
        return nullptr;
    }

    Bucket* m_pBuckets;
    int m_nBuckets;
};

} // namespace Orn
