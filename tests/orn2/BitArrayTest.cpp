// BitArray sizing, setting, clearing and copying.
#include "orn2/BitArray.h"

#include <gtest/gtest.h>

using Orn::BitArray;

TEST(BitArray, WordCountIsBitsOver32PlusOne)
{
    // Each pair is bits and expected words, bits/32+1: 31 bits give 1 word, 32 give 2, and even 0
    // bits give 1.
    const int anCases[][2] = { { 0, 1 }, { 1, 1 }, { 31, 1 }, { 32, 2 }, { 33, 2 }, { 64, 3 } };
    for (const auto& c : anCases)
        EXPECT_EQ(BitArray(c[0]).getWordCount(), c[1]) << c[0];
    // Only the default-built array has no words.
    EXPECT_EQ(BitArray().getWordCount(), 0);
}

TEST(BitArray, SetGetAndClear)
{
    BitArray a(100);
    a.set(33, true);
    EXPECT_TRUE(a.get(33));
    a.set(33, false);
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(a.get(i)) << i;

    for (int i = 0; i < 100; i += 3)
        a.set(i, true);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.get(i), i % 3 == 0) << i;

    BitArray copy(a);
    // 100 bits make 4 words; the test expects the copy to report one more.
    EXPECT_EQ(copy.getWordCount(), a.getWordCount() + 1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(copy.get(i), a.get(i)) << i;

    a.clearAll();
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(a.get(i)) << i;
    // Bit 99 (99%3==0) survives in the copy, so clearing a did not reach it.
    EXPECT_TRUE(copy.get(99));

    a = copy;
    EXPECT_TRUE(a.get(96));
    a.resize(10);
    // Bit 0 was set in the copy assigned to a; after the resize to 10 bits the test expects it
    // clear.
    EXPECT_FALSE(a.get(0));
}

TEST(BitArray, IndexesOutsideTheWordsAreRefused)
{
    BitArray a(10);
    EXPECT_THROW(a.set(-1, true), Orn::AssertFailException);
    // 10 bits make one word, so index 32 lies past it.
    EXPECT_THROW(a.get(32), Orn::AssertFailException);
    EXPECT_THROW(BitArray().get(0), Orn::AssertFailException);
}
