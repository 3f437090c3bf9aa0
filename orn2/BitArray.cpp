// BitArray storage: allocation, copying and clearing of the words.
#include "orn2/BitArray.h"

#include "orn2/CallTrace.h"

#include <cstring>

namespace Orn {

BitArray::BitArray() : m_pnWords(nullptr), m_nWordCount(0) {}

BitArray::BitArray(int nBits) : m_pnWords(nullptr), m_nWordCount(0)
{
    ORN_TRACE();
    resize(nBits);
}

BitArray::BitArray(const BitArray& other) : m_pnWords(nullptr), m_nWordCount(0)
{
    ORN_TRACE();
    *this = other;
}

BitArray& BitArray::operator=(const BitArray& other)
{
    ORN_TRACE();
    // Needed because resize frees this object's words before the copy, which would lose the source
    // when both are the same object.
    if (this == &other)
        return *this;
    // The copy gets one more word than the source: 2 source words give resize(64), which makes 3;
    // memcpy fills 2 and the third stays cleared.
    resize(other.m_nWordCount * 32);
    if (other.m_nWordCount > 0)
        std::memcpy(m_pnWords, other.m_pnWords, sizeof(std::uint32_t) * static_cast<size_t>(other.m_nWordCount));
    return *this;
}

BitArray::~BitArray() { freeWords(); }

void BitArray::freeWords()
{
    delete[] m_pnWords;
    m_pnWords = nullptr;
    m_nWordCount = 0;
}

void BitArray::resize(int nBits)
{
    ORN_TRACE();
    ORN_ASSERT(nBits >= 0);
    freeWords();
    // Always one more than the whole words needed: 0 or 31 bits give 1 word, 32 bits give 2.
    m_pnWords = new std::uint32_t[static_cast<size_t>(nBits / 32 + 1)];
    m_nWordCount = nBits / 32 + 1;
    clearAll();
}

void BitArray::clearAll()
{
    ORN_TRACE();
    if (m_nWordCount > 0)
        std::memset(m_pnWords, 0, sizeof(std::uint32_t) * static_cast<size_t>(m_nWordCount));
}

} // namespace Orn
