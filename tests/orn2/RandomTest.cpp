// MT19937 reference outputs, inclusive ranges and pickRandom.
#include "orn2/Exception.h"
#include "orn2/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using Orn::Random;

TEST(Random, MatchesTheMt19937ReferenceSequence)
{
    // Seeding with 5489 and checking five fixed outputs tests both seeding and generation against
    // known values.
    Random r;
    r.seed(5489);
    const std::uint32_t anExpected[] = { 3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u };
    for (std::uint32_t n : anExpected)
        EXPECT_EQ(r.next(), n);

    // The standard library's mt19937 is the same published generator; compare
    // across several regenerations of the state for a few seeds.
    for (std::uint32_t nSeed : { 0u, 1u, 5489u, 0xDEADBEEFu, 0xFFFFFFFFu }) {
        Random mine;
        mine.seed(nSeed);
        std::mt19937 reference(nSeed);
        // 2000 outputs run past the 624-word state three times. Each regeneration is therefore
        // compared, not only the first batch.
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(mine.next(), reference()) << "seed " << nSeed << " output " << i;
    }
    // Reseeding restarts the sequence. The loop's 9999 calls plus the call in the check give
    // output number 10000.
    r.seed(5489);
    for (int i = 1; i < 10000; ++i)
        r.next();
    EXPECT_EQ(r.next(), 4123659995u); // the 10000th output of the default seed
}

TEST(Random, SeedByArrayMatchesTheReferenceProgram)
{
    const std::uint32_t anKey[] = { 0x123, 0x234, 0x345, 0x456 };
    Random r;
    r.seedByArray(anKey, 4);
    const std::uint32_t anExpected[] = { 1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u };
    for (std::uint32_t n : anExpected)
        EXPECT_EQ(r.next(), n);
    // A key of length zero is refused with an assertion exception.
    EXPECT_THROW(r.seedByArray(anKey, 0), Orn::AssertFailException);
}

TEST(Random, SameSeedSameSequence)
{
    Random a, b;
    a.seed(42);
    b.seed(42);
    // a and b make the same calls in the same order, so their states stay in step. Any difference
    // would mean a result depends on something besides the seed.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.range(-50, 50), b.range(-50, 50));
        EXPECT_EQ(a.nextDouble(), b.nextDouble());
    }
}

TEST(Random, NextDoubleIsTheOutputOver2To32)
{
    Random a, b;
    a.seed(7);
    b.seed(7);
    for (int i = 0; i < 1000; ++i) {
        double f = a.nextDouble();
        // next() is at most 2^32 - 1, so dividing by 2^32 stays below 1. The largest output gives
        // about 0.9999999998.
        EXPECT_EQ(f, b.next() / 4294967296.0);
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
}

TEST(Random, RangesAreInclusive)
{
    Random r;
    r.seed(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Both ends of range are included: over 2000 draws, range(0, 9) must hit all ten values,
        // and range(5, 5) can only give 5. rangeFloat's upper end is never returned.
        int n = r.range(0, 9);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 9);
        seen.insert(n);
        ASSERT_EQ(r.range(5, 5), 5);
        double f = r.rangeFloat(-2.0, 3.0);
        ASSERT_GE(f, -2.0);
        ASSERT_LT(f, 3.0);
    }
    EXPECT_EQ(seen.size(), 10u);
    // Extreme bounds stay inside without overflowing.
    for (int i = 0; i < 100; ++i) {
        // The span from the lowest to the highest int holds 2^32 values, more than an int can
        // hold. The loop checks only that the call returns.
        int n = r.range(-2147483647 - 1, 2147483647);
        (void)n;
    }
    int nTrue = 0;
    for (int i = 0; i < 1000; ++i)
        nTrue += r.nextBool() ? 1 : 0;
    // 1000 fair draws should land near 500. The 400 to 600 window allows for normal spread.
    EXPECT_GT(nTrue, 400);
    EXPECT_LT(nTrue, 600);
}

TEST(Random, PickRandomChoosesEveryElementAndRejectsAnEmptyList)
{
    Orn::List<int> l(10, 20, 30);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(Orn::pickRandom(l));
    EXPECT_EQ(seen, (std::set<int> { 10, 20, 30 }));
    EXPECT_THROW(Orn::pickRandom(Orn::List<int>()), Orn::FatalErrorException);
}
