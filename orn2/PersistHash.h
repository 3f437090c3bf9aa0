// The persistent format of Orn::Hash: 0x13, the pair count as LEB128, then
// each key and its value by the element rules. The two older formats
// (01/02 "hsH") are read too.
#pragma once

#include "orn2/Hash.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistList.h"
#include "orn2/Warnings.h"

#include <climits>

namespace Orn {

// A node of the old version-1 format, which stored the buckets themselves.
template <class K, class V> struct PersistedHashNode {
    K m_key;
    V m_value;
    PersistedHashNode() : m_key(), m_value() {}
    void persistFrom(ObjectStreamer& os)
    {
        Orn::persistFrom(os, m_key);
        Orn::persistFrom(os, m_value);
    }
};

// Owns the nodes of the old buckets; a node may be listed twice through a
// back-reference but is deleted once.
template <class K, class V> class PersistedHashBuckets {
public:
    typedef PersistedHashNode<K, V> Node;
    typedef List<Node*> Bucket;

    ~PersistedHashBuckets()
    {
        ORN_TRACE();
        Hash<const void*, int> hDeleted(Hash<const void*, int>::primeFor(256));
        for (Bucket& bucket : m_lBuckets) {
            for (Node* pNode : bucket) {
                if (pNode && !hDeleted.hasKey(pNode)) {
                    hDeleted.set(pNode, 1);
                    delete pNode;
                }
            }
        }
    }

    List<Bucket> m_lBuckets;
};

template <class K, class V> void Hash<K, V>::persistTo(ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeByte(static_cast<unsigned char>(0x13));
    os.writeVarInt(size());
    forEach([&os](const K& key, const V& value) {
        Orn::persistTo(os, key);
        Orn::persistTo(os, value);
    });
}

// A failure leaves the hash with the pairs read so far.
template <class K, class V> void Hash<K, V>::persistFrom(ObjectStreamer& os)
{
    ORN_TRACE();
    clear();
    unsigned char b;
    os.readByte(b);
    if (b == 0x01 || b == 0x02) {
        unsigned char abTag[3];
        os.readByte(abTag[0]);
        os.readByte(abTag[1]);
        os.readByte(abTag[2]);
        if (abTag[0] != 0x68 || abTag[1] != 0x73 || abTag[2] != 0x48)
            ORN_THROW(BadStreamFormatException, "Hash::persistFrom : bad stream format\n");
        List<K> lKeys;
        List<V> lValues;
        unsigned char bIgnored;
        if (b == 0x01) {
            warn("Hash::persistFrom : reading old format version 1");
            int nBuckets;
            os.readInt32(nBuckets);
            if (nBuckets <= 0)
                ORN_THROW(BadStreamFormatException,
                    String::format("Hash::persistFrom : bad bucket count %d\n", nBuckets).getBuffer());
            // The buckets are collected as they come (each costs bytes of
            // data, so a huge count ends at the end of the data), then taken
            // from the last to the first as the old table would list them.
            PersistedHashBuckets<K, V> buckets;
            for (int i = 0; i < nBuckets; ++i) {
                buckets.m_lBuckets.append(typename PersistedHashBuckets<K, V>::Bucket());
                os.readByte(bIgnored);
                buckets.m_lBuckets.getLast().persistFrom(os);
            }
            for (typename List<typename PersistedHashBuckets<K, V>::Bucket>::Node* pBucket =
                     buckets.m_lBuckets.getTail();
                 pBucket; pBucket = pBucket->m_pPrev) {
                for (PersistedHashNode<K, V>* pNode : pBucket->m_value) {
                    if (pNode) {
                        lKeys.append(pNode->m_key);
                        lValues.append(pNode->m_value);
                    }
                }
            }
        } else {
            os.readByte(bIgnored);
            lKeys.persistFrom(os);
            os.readByte(bIgnored);
            lValues.persistFrom(os);
            if (lValues.size() < lKeys.size())
                ORN_THROW(BadStreamFormatException,
                    String::format("Hash::persistFrom : %d keys but only %d values\n", lKeys.size(), lValues.size())
                        .getBuffer());
        }
        allocateBuckets(primeFor(lKeys.size()));
        typename List<V>::Node* pValue = lValues.getHead();
        for (const K& key : lKeys) {
            set(key, pValue->m_value);
            pValue = pValue->m_pNext;
        }
        return;
    }
    if ((b & 0x0F) != 3)
        ORN_THROW(BadStreamFormatException, "Hash::persistFrom : bad stream format\n");
    if ((b >> 4) != 1)
        ORN_THROW(BadStreamFormatException, "Hash::persistFrom : unknown format version\n");
    unsigned int nCount = os.readVarInt();
    if (nCount > static_cast<unsigned int>(INT_MAX))
        ORN_THROW(BadStreamFormatException,
            String::format("Hash::persistFrom : bad pair count %u\n", nCount).getBuffer());
    for (unsigned int i = 0; i < nCount; ++i) {
        K key = K();
        V value = V();
        Orn::persistFrom(os, key);
        Orn::persistFrom(os, value);
        set(key, value); // a later pair with the same key wins
    }
    fitBuckets();
}

} // namespace Orn
