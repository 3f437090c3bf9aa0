// A packed set of bits; shapes keep their pixel hit-test masks in one.
#pragma once

#include "orn2/Exception.h"

#include <cstdint>

namespace Orn {

class BitArray {
public:
    BitArray();
    explicit BitArray(int nBits);
    // Holds the same bits (and one spare zero word, as resize gives).
    BitArray(const BitArray& other);
    BitArray& operator=(const BitArray& other);
    virtual ~BitArray();

    // Frees the old bits and makes room for nBits cleared ones: nBits / 32 + 1
    // words, so there is always at least one word.
    void resize(int nBits);
    void clearAll();

    // Bit i is bit (i mod 32) of word (i div 32).
    void set(int i, bool bValue)
    {
        checkIndex(i);
        std::uint32_t nMask = 1u << (i & 31);
        if (bValue)
            m_pnWords[i >> 5] |= nMask;
        else
            m_pnWords[i >> 5] &= ~nMask;
    }
    bool get(int i) const
    {
        checkIndex(i);
        return (m_pnWords[i >> 5] >> (i & 31)) & 1u;
    }

    int getWordCount() const { return m_nWordCount; }

private:
    // Outside the words is a caller's mistake, never a write past the array.
    void checkIndex(int i) const { ORN_ASSERT(i >= 0 && (i >> 5) < m_nWordCount); }
    void freeWords();

    std::uint32_t* m_pnWords;
    int m_nWordCount;
};

} // namespace Orn
