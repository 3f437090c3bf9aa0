// MT19937 as published by Matsumoto and Nishimura, and the ranges built on it.
#include "orn2/Random.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <cstring>
#include <ctime>

namespace Orn {

namespace {
const int kShift = 397;
const std::uint32_t kMatrixA = 0x9908B0DFu;
const std::uint32_t kUpperMask = 0x80000000u;
const std::uint32_t kLowerMask = 0x7FFFFFFFu;
} // namespace

Random::Random()
{
    ORN_TRACE();
    // Two generators made within the same second start from the same seed and give the same
    // sequence.
    seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

Random::~Random() {}

void Random::seed(std::uint32_t nSeed)
{
    ORN_TRACE();
    m_anState[0] = nSeed;
    for (int i = 1; i < StateSize; ++i) {
        std::uint32_t nPrev = m_anState[i - 1];
        // Each word is derived from the one before, so the whole state follows from nSeed alone.
        m_anState[i] = 1812433253u * (nPrev ^ (nPrev >> 30)) + static_cast<std::uint32_t>(i);
    }
    // Setting the index to StateSize makes the first next() call regenerate before it reads any
    // word.
    m_nIndex = StateSize;
    m_bSeeded = true;
}

void Random::seedByArray(const std::uint32_t* pnKey, int nLength)
{
    ORN_TRACE();
    ORN_ASSERT(pnKey && nLength > 0);
    seed(19650218u);
    int i = 1;
    int j = 0;
    // Runs max(StateSize, nLength) times, so every key word is mixed in and every state word is
    // touched at least once.
    for (int k = StateSize > nLength ? StateSize : nLength; k > 0; --k) {
        std::uint32_t nPrev = m_anState[i - 1];
        m_anState[i] = (m_anState[i] ^ ((nPrev ^ (nPrev >> 30)) * 1664525u)) + pnKey[j] + static_cast<std::uint32_t>(j);
        ++i;
        ++j;
        // Index 0 is skipped on wrap: it takes the last word instead, and the mixing starts again
        // at 1.
        if (i >= StateSize) {
            m_anState[0] = m_anState[StateSize - 1];
            i = 1;
        }
        if (j >= nLength)
            j = 0;
    }
    for (int k = StateSize - 1; k > 0; --k) {
        std::uint32_t nPrev = m_anState[i - 1];
        m_anState[i] = (m_anState[i] ^ ((nPrev ^ (nPrev >> 30)) * 1566083941u)) - static_cast<std::uint32_t>(i);
        ++i;
        if (i >= StateSize) {
            m_anState[0] = m_anState[StateSize - 1];
            i = 1;
        }
    }
    // Only the top bit of word 0 is ever read by regenerate (through kUpperMask), and setting it
    // keeps the state from being all zero.
    m_anState[0] = 0x80000000u;
    m_nIndex = StateSize;
    m_bSeeded = true;
}

void Random::regenerate()
{
    ORN_TRACE();
    for (int k = 0; k < StateSize; ++k) {
        // The state is updated in place, so the words at k + 1 and k + kShift that wrap past the
        // end are ones already renewed in this pass.
        std::uint32_t y = (m_anState[k] & kUpperMask) | (m_anState[(k + 1) % StateSize] & kLowerMask);
        m_anState[k] = m_anState[(k + kShift) % StateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    m_nIndex = 0;
}

std::uint32_t Random::next()
{
    ORN_TRACE();
    // m_nIndex counts the words used, so the state is refilled once every StateSize outputs.
    if (m_nIndex >= StateSize)
        regenerate();
    std::uint32_t y = m_anState[m_nIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

double Random::nextDouble()
{
    ORN_TRACE();
    // The 32 bits become the top of the fraction of a double in [1, 2).
    std::uint64_t nBits = 0x3FF0000000000000ull | (static_cast<std::uint64_t>(next()) << 20);
    double f;
    std::memcpy(&f, &nBits, sizeof(f));
    return f - 1.0;
}

int Random::range(int nLo, int nHi)
{
    ORN_TRACE();
    // The span is computed in double, so nLo = INT_MIN, nHi = INT_MAX gives 2^32 without int
    // overflow.
    double fSpan = static_cast<double>(nHi) - static_cast<double>(nLo) + 1.0;
    // The product is truncated toward zero. With nLo = 1, nHi = 6 it lies in [0, 6), becomes 0..5,
    // and adding nLo gives 1..6.
    double f = static_cast<double>(nLo) + static_cast<double>(static_cast<long long>(nextDouble() * fSpan));
    // Keeps a product that rounds up to fSpan inside the range.
    if (f > nHi)
        return nHi;
    return static_cast<int>(f);
}

double Random::rangeFloat(double fLo, double fHi)
{
    ORN_TRACE();
    return fLo + nextDouble() * (fHi - fLo);
}

bool Random::nextBool()
{
    ORN_TRACE();
    // Half of the [0, 1) outputs fall below 0.5, so each result is equally likely.
    return nextDouble() < 0.5;
}

} // namespace Orn
