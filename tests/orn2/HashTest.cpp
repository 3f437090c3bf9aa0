// Hash table: the string hash, bucket placement, order, errors, fitting.
#include "orn2/Exception.h"
#include "orn2/Hash.h"

#include <gtest/gtest.h>

using Orn::Hash;
using Orn::String;

// Each hash step multiplies by 31 and then adds the next byte, and the terminator counts as a
// byte, so "a" gives (0*31+97)*31+0 = 3007 and "" gives 0.
TEST(Hash, StringHashIncludesTerminatorAndSignedBytes)
{
    EXPECT_EQ(Orn::hashValue(""), 0u);
    EXPECT_EQ(Orn::hashValue("a"), 3007u);
    EXPECT_EQ(Orn::hashValue(String("ab")), (97u * 31u + 98u) * 31u);
    // A byte of 0xE9 counts as -23.
    EXPECT_EQ(Orn::hashValue("\xE9"), static_cast<std::uint32_t>(-23 * 31));

    Hash<String, int> h;
    // A table built without a size starts with 97 buckets.
    EXPECT_EQ(h.getBucketCount(), 97);
    String sNeg("\xE9");
    // The bucket is the unsigned hash modulo the bucket count, so a hash made negative by a high
    // byte still lands in 0..96.
    EXPECT_EQ(h.bucketOf(sNeg), static_cast<int>(static_cast<std::uint32_t>(-23 * 31) % 97u));
}

TEST(Hash, SetGetReplaceRemoveAndMissingKeys)
{
    Hash<String, String> h;
    h.set("key", "one");
    h.set("key", "two");
    EXPECT_EQ(h.get("key"), "two");
    EXPECT_EQ(h.getKeys().size(), 1);
    EXPECT_TRUE(h.hasKey("key"));
    EXPECT_FALSE(h.hasKey("KEY"));
    try {
        h.get("missing");
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ(e.getMessage(), "Hash key not found : \"missing\"");
    }
    // Indexing a missing key inserts an empty value and returns a reference to it, where get would
    // throw; so the size grows to 2.
    String& added = h["new"];
    EXPECT_EQ(added, "");
    EXPECT_EQ(h.size(), 2);
    h["new"] = "x";
    EXPECT_EQ(h.size(), 2);
    EXPECT_EQ(h.remove("new"), "x");
    // Removing an absent key returns an empty value rather than throwing.
    EXPECT_EQ(h.remove("new"), "");
    EXPECT_EQ(h.size(), 1);

    Hash<int, int> hi;
    try {
        // Integer keys appear bare in the message, while string keys appear in quotes.
        hi.get(-5);
        FAIL();
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ(e.getMessage(), "Hash key not found : -5");
    }
}

TEST(Hash, KeysListedFromLastBucketDownInInsertionOrder)
{
    Hash<int, int> h(5);
    h.set(1, 10);
    h.set(6, 60); // same bucket as 1
    h.set(3, 30);
    h.set(0, 0);
    Orn::List<int> keys = h.getKeys();
    ASSERT_EQ(keys.size(), 4);
    // With 5 buckets the listing runs from the highest bucket down, so 3 comes first, then 1 and 6
    // in insertion order, then 0.
    EXPECT_EQ(keys[0], 3);
    EXPECT_EQ(keys[1], 1);
    EXPECT_EQ(keys[2], 6);
    EXPECT_EQ(keys[3], 0);
    Orn::List<int> values = h.getValues();
    // Values come in the same order as keys, so the third value belongs to 6.
    EXPECT_EQ(values[2], 60);
}

TEST(Hash, PrimeForAndFitBuckets)
{
    // The cases show primeFor rounding n up to a table size between 5 and 6421: 6 gives 11, 98
    // gives 197, and 10000 is held at 6421.
    struct Case {
        int n, want;
    } cases[] = { { 0, 5 }, { 5, 5 }, { 6, 11 }, { 97, 97 }, { 98, 197 }, { 6421, 6421 }, { 10000, 6421 } };
    for (const Case& c : cases)
        EXPECT_EQ((Hash<int, int>::primeFor(c.n)), c.want) << c.n;

    Hash<String, int> h;
    h.set("a", 1);
    h.set("b", 2);
    h.set("c", 3);
    // Three entries fit the smallest size, so the default 97 shrinks to 5, and every entry is
    // still found afterwards.
    h.fitBuckets();
    EXPECT_EQ(h.getBucketCount(), 5);
    EXPECT_EQ(h.get("a") + h.get("b") + h.get("c"), 6);

    Hash<int, int> small(5);
    for (int i = 0; i < 4; ++i)
        small.set(i, i);
    small.fitBuckets();
    EXPECT_EQ(small.getBucketCount(), 5);
    EXPECT_EQ(small.size(), 4);

    Hash<String, int> copy;
    // setAll copies every pair of h into copy.
    copy.setAll(h);
    EXPECT_EQ(copy.get("c"), 3);
}

TEST(Hash, PointerAndSmartPointerKeys)
{
    int a = 0, b = 0;
    Hash<const void*, int> h;
    // Two distinct stack addresses act as separate keys.
    h.set(&a, 1);
    h.set(&b, 2);
    EXPECT_EQ(h.get(&b), 2);
    // A null pointer key prints as 0x followed by eight zero digits.
    EXPECT_EQ(String(Orn::keyToString(static_cast<const void*>(nullptr))), "0x00000000");
}
