// The system's pseudo-random generator (MT19937, so a stored seed repeats a
// layout exactly), pickRandom for choosing a list element and shuffleList.
#pragma once

#include "orn2/List.h"

#include <cstdint>

namespace Orn {

class Random {
public:
    enum { StateSize = 624 };

    // Seeded from the clock (calendar seconds, low 32 bits).
    Random();
    virtual ~Random();

    // The published single-value and array initialisations of MT19937.
    void seed(std::uint32_t nSeed);
    void seedByArray(const std::uint32_t* pnKey, int nLength);

    // The next 32-bit output of MT19937.
    std::uint32_t next();
    // next() / 2^32: a double in [0, 1).
    double nextDouble();
    // An integer in [nLo, nHi], both included (callers give nLo <= nHi).
    int range(int nLo, int nHi);
    // A double in [fLo, fHi).
    double rangeFloat(double fLo, double fHi);
    bool nextBool();

    bool isSeeded() const { return m_bSeeded; }

private:
    void regenerate();

    std::uint32_t m_anState[StateSize];
    int m_nIndex;
    bool m_bSeeded;
};

// A copy of a uniformly chosen element. Each element type has its own
// generator, seeded from the clock on the first pick. An empty list raises
// the list's index error.
template <class T> T pickRandom(const List<T>& lItems)
{
    static Random s_random;
    return lItems.get(s_random.range(0, lItems.size() - 1));
}

// Shuffles in place: 2 x count times the element at an index drawn with
// range(0, count - 1) is removed and appended at the end. The same seed and
// the same list give the same order. An empty list is left alone.
template <class T> void shuffleList(Random& random, List<T>& lItems)
{
    int nCount = lItems.size();
    for (int i = 0; i < 2 * nCount; ++i)
        lItems.append(lItems.removeAt(random.range(0, nCount - 1)));
}

// The same with a generator of the element type's own, seeded from the
// clock on the first shuffle.
template <class T> void shuffleList(List<T>& lItems)
{
    static Random s_random;
    shuffleList(s_random, lItems);
}

} // namespace Orn
