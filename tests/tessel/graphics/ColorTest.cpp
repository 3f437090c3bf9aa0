// Color: default opaque black, packing, comparison, text form, named
// constants, use as a hash key, and the object-stream record.
#include "tessel/graphics/Color.h"

#include "orn2/Hash.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(Color, DefaultIsOpaqueBlack)
{
    Color c;
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 255);
    EXPECT_STREQ(keyToString(c).getBuffer(), "(0, 0, 0, 255)");
    EXPECT_EQ(c, Color::Black);
}

TEST(Color, PacksRedAlphaBlueGreen)
{
    // The channels pack as r in the top byte, then a, b and g: Color(1, 2, 3, 4) gives bytes 01 04
    // 03 02.
    EXPECT_EQ(hashValue(Color(1, 2, 3, 4)), 0x01040302u);
    EXPECT_EQ(hashValue(Color(255, 255, 255, 255)), 0xFFFFFFFFu);
    // A top bit in r gives 0x80000000, which is negative as a signed int, so the packed value must
    // stay unsigned.
    EXPECT_EQ(hashValue(Color(0x80, 0, 0, 0)), 0x80000000u); // no sign trouble
}

TEST(Color, ComparesAllFourChannels)
{
    Color base(10, 20, 30, 40);
    EXPECT_EQ(base, Color(10, 20, 30, 40));
    EXPECT_NE(base, Color(11, 20, 30, 40));
    EXPECT_NE(base, Color(10, 21, 30, 40));
    EXPECT_NE(base, Color(10, 20, 31, 40));
    EXPECT_NE(base, Color(10, 20, 30, 41)); // alpha alone
    Color copy;
    copy = base;
    EXPECT_EQ(copy, base);
}

TEST(Color, NamedConstants)
{
    struct {
        const Color& c;
        const char* pszText;
    } cases[] = {
        { Color::Black, "(0, 0, 0, 255)" },
        { Color::White, "(255, 255, 255, 255)" },
        { Color::Red, "(255, 0, 0, 255)" },
        { Color::Green, "(0, 255, 0, 255)" },
        { Color::Blue, "(0, 0, 255, 255)" },
        { Color::Orange, "(255, 128, 0, 255)" },
        { Color::Yellow, "(255, 255, 0, 255)" },
        { Color::Azure, "(0, 128, 255, 255)" },
        { Color::Gray, "(128, 128, 128, 255)" },
        { Color::LightGray, "(192, 192, 192, 255)" },
        { Color::DarkGray, "(64, 64, 64, 255)" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(keyToString(c.c).getBuffer(), c.pszText);
}

TEST(Color, WorksAsHashKey)
{
    Orn::Hash<Color, int> table(7);
    table.set(Color::Orange, 1);
    // Equality must include alpha, or this entry would overwrite the first one and the lookup for
    // Orange would return 2.
    table.set(Color(255, 128, 0, 0), 2); // differs only in alpha
    EXPECT_EQ(table.get(Color(255, 128, 0, 255)), 1);
    EXPECT_EQ(table.get(Color(255, 128, 0, 0)), 2);
    // The bucket is the packed value modulo the table size: 0x01040302 is 17040130, and 17040130 %
    // 7 is 2.
    EXPECT_EQ(table.bucketOf(Color(1, 2, 3, 4)), static_cast<int>(0x01040302u % 7u));
    try {
        table.get(Color::Azure);
        FAIL() << "a missing key must throw";
    } catch (const Orn::Exception& e) {
        // A missing key's message carries its text form, the same text that keyToString gives.
        EXPECT_NE(std::string(e.getMessage()).find("(0, 128, 255, 255)"), std::string::npos) << e.getMessage();
    }
}

TEST(Color, ObjectStreamRecordIsFourBytesAndPointersAreShared)
{
    Orn::MemStream ms;
    Color orange = Color::Orange;
    Color* pOrange = &orange;
    Color* pNull = nullptr;
    {
        // The block ends the writer's lifetime before the stream's bytes are checked.
        Orn::ObjectStreamer os(&ms, false);
        Orn::persistTo(os, Color(1, 2, 3, 4)); // by value
        Orn::persistTo(os, pOrange);
        Orn::persistTo(os, pOrange); // the same object again: only its id
        Orn::persistTo(os, pNull);
    }
    // Header; tag and r g b a; tag, id 0 and the record; tag and id 0; null.
    const std::vector<unsigned char> expected = { 0x05, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 255, 128, 0, 255, 1, 0, 0, 0, 0,
        2 };
    // 21 bytes in all: each id takes four bytes, so a repeated pointer costs five bytes against
    // nine for its first write.
    ASSERT_EQ(ms.getSize(), static_cast<int>(expected.size()));
    EXPECT_EQ(std::vector<unsigned char>(ms.getData(), ms.getData() + ms.getSize()), expected);

    std::unique_ptr<Orn::MemStream> pView(ms.makeReader());
    Orn::ObjectStreamer os(pView.get(), false);
    Color byValue;
    Color* pFirst = nullptr;
    Color* pSecond = nullptr;
    // pThird starts out non-null, so the test shows that the null record overwrites it.
    Color* pThird = &orange;
    Orn::persistFrom(os, byValue);
    Orn::persistFrom(os, pFirst);
    Orn::persistFrom(os, pSecond);
    Orn::persistFrom(os, pThird);
    // Only pFirst owns the object read back; pSecond shares that address, so it is not freed
    // separately.
    std::unique_ptr<Color> pOwned(pFirst);
    EXPECT_EQ(byValue, Color(1, 2, 3, 4));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(*pFirst, Color::Orange);
    EXPECT_EQ(pSecond, pFirst);
    EXPECT_EQ(pThird, nullptr);
}

} // namespace
