// The typed stream operations: LEB128 counts, fixed widths in both byte
// orders, and the persistent string format.
#include "orn2/Exception.h"
#include "orn2/MemStream.h"
#include "orn2/Stream.h"
#include "StreamTestUtil.h"

#include <gtest/gtest.h>

#include <string>

using Orn::MemStream;

namespace {
// Sets the byte-order flag on a fresh MemStream, runs fn on it and returns every byte written. The
// result shows how that flag shapes the encoding.
Bytes written(bool bByteOrder, void (*fn)(Orn::Stream&))
{
    MemStream ms;
    ms.setByteOrder(bByteOrder);
    fn(ms);
    return bytesOf(ms);
}

// Reads one string from a view over the bytes. The default flag, true, puts the low byte first, as
// writeInt32(1) giving 1,0,0,0 shows.
std::string readStringFrom(const Bytes& bytes, bool bByteOrder = true)
{
    MemStream view(bytes.data(), static_cast<int>(bytes.size()));
    view.setByteOrder(bByteOrder);
    return view.readString().getBuffer();
}
} // namespace

TEST(Stream, VarIntBytesAndRoundTrip)
{
    struct Case {
        unsigned int nValue;
        Bytes bytes;
    };
    // Each byte holds seven bits, low bits first, and every byte but the last has its high bit
    // set. For example, 300 is 2*128+44, so 44|0x80 gives 0xAC, followed by 0x02. A full 32-bit
    // value needs a fifth byte holding its top four bits, 0x0F.
    const Case aCases[] = {
        { 0, { 0x00 } },
        { 127, { 0x7F } },
        { 128, { 0x80, 0x01 } },
        { 300, { 0xAC, 0x02 } },
        { 0x0FFFFFFF, { 0xFF, 0xFF, 0xFF, 0x7F } },
        { 0xFFFFFFFF, { 0xFF, 0xFF, 0xFF, 0xFF, 0x0F } },
    };
    for (const Case& c : aCases) {
        MemStream ms;
        EXPECT_TRUE(ms.writeVarInt(c.nValue));
        EXPECT_EQ(bytesOf(ms), c.bytes) << c.nValue;
        MemStream view(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(view.readVarInt(), c.nValue);
    }
    // The int overload writes the same bit pattern: -1 takes five bytes.
    MemStream ms;
    // -1 goes out as 0xFFFFFFFF, and casting the unsigned result back to int restores -1.
    ms.writeVarInt(-1);
    EXPECT_EQ(bytesOf(ms), (Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 0x0F }));
    MemStream view(ms.getData(), ms.getSize());
    EXPECT_EQ(static_cast<int>(view.readVarInt()), -1);
}

TEST(Stream, FixedWidthBytesInBothByteOrders)
{
    // With the flag true the low byte is written first; with it false, the high byte is written
    // first.
    EXPECT_EQ(written(true, [](Orn::Stream& s) { s.writeInt32(1); }), (Bytes { 1, 0, 0, 0 }));
    EXPECT_EQ(written(false, [](Orn::Stream& s) { s.writeInt32(1); }), (Bytes { 0, 0, 0, 1 }));
    EXPECT_EQ(written(true, [](Orn::Stream& s) { s.writeInt16(0x1234); }), (Bytes { 0x34, 0x12 }));
    EXPECT_EQ(written(false, [](Orn::Stream& s) { s.writeInt16(0x1234); }), (Bytes { 0x12, 0x34 }));
    // Floats and doubles never follow the flag.
    for (bool bOrder : { true, false }) {
        EXPECT_EQ(written(bOrder, [](Orn::Stream& s) { s.writeFloat(1.0f); }), (Bytes { 0, 0, 0x80, 0x3F }));
        EXPECT_EQ(written(bOrder, [](Orn::Stream& s) { s.writeDouble(1.0); }),
            (Bytes { 0, 0, 0, 0, 0, 0, 0xF0, 0x3F }));
    }

    const Bytes ffff = { 0xFF, 0xFF };
    MemStream v16(ffff.data(), 2);
    // Two 0xFF bytes read as -1, so the 16-bit read is signed.
    EXPECT_EQ(v16.readInt16(), -1);

    const Bytes be = { 0x12, 0x34, 0x56, 0x78, 0x00, 0x00, 0x80, 0x3F, 0xAB };
    MemStream view(be.data(), static_cast<int>(be.size()));
    view.setByteOrder(false);
    EXPECT_EQ(view.readInt32(), 0x12345678);
    // The int32 above honours the false flag. The float bytes 00 00 80 3F, however, are the
    // low-byte-first layout that writeFloat produces, so reading floats ignores the flag too.
    EXPECT_EQ(view.readFloat(), 1.0f);
    EXPECT_EQ(view.readByte(), 0xAB);
}

TEST(Stream, TypedReadPastTheEndThrows)
{
    const Bytes three = { 1, 2, 3 };
    MemStream view(three.data(), 3);
    // Three bytes cannot fill a four-byte read, so the typed read throws instead of returning a
    // partial value.
    EXPECT_THROW(view.readInt32(), Orn::BadStreamFormatException);
    MemStream empty(nullptr, 0);
    EXPECT_THROW(empty.readByte(), Orn::BadStreamFormatException);
    EXPECT_THROW(empty.readVarInt(), Orn::BadStreamFormatException);
    // Both bytes carry the continuation bit, so the data runs out before the value ends.
    const Bytes unfinished = { 0x80, 0x80 };
    MemStream v2(unfinished.data(), 2);
    EXPECT_THROW(v2.readVarInt(), Orn::BadStreamFormatException);
}

TEST(Stream, StringFormat)
{
    // The current format starts with the byte 0x12 followed by a varint length. A length of 200
    // becomes 0xC8 0x01, because 200 is 128+72 and 72|0x80 is 0xC8.
    EXPECT_EQ(written(true, [](Orn::Stream& s) { s.writeString(""); }), (Bytes { 0x12, 0x00 }));
    EXPECT_EQ(readStringFrom({ 0x12, 0x00 }), "");

    std::string s200(200, 'x');
    MemStream ms;
    ms.writeString(s200.c_str());
    EXPECT_EQ(bytesOf(ms), concat({ { 0x12, 0xC8, 0x01 }, Bytes(200, 'x') }));
    EXPECT_EQ(readStringFrom(bytesOf(ms)), s200);

    // The old format, in either byte order.
    EXPECT_EQ(readStringFrom({ 0x01, 0x72, 0x74, 0x53, 0, 0, 0, 3, 'a', 'b', 'c' }, false), "abc");
    // The older layout is a four-byte header, then a 32-bit length in the stream's byte order,
    // then the text. The length 3 is 3,0,0,0 with the flag true and 0,0,0,3 with it false.
    EXPECT_EQ(readStringFrom({ 0x01, 0x72, 0x74, 0x53, 3, 0, 0, 0, 'a', 'b', 'c' }, true), "abc");

    // A zero byte inside cuts the text.
    EXPECT_EQ(readStringFrom({ 0x12, 0x03, 'a', 0, 'c' }), "a");

    // A string longer than one read block comes back whole.
    std::string sLong;
    for (int i = 0; i < 300000; ++i)
        sLong += static_cast<char>('a' + i % 26);
    MemStream msLong;
    msLong.writeString(sLong.c_str());
    EXPECT_EQ(readStringFrom(bytesOf(msLong)), sLong);
}

TEST(Stream, StringFormatErrors)
{
    struct Case {
        Bytes bytes;
        bool bByteOrder;
        const char* pszPrefix;
    };
    // 268435455 (0x0FFFFFFF) passes the size check and fails only against the remaining data.
    // 4294967295 and 2147483647 are rejected outright as bad lengths.
    const Case aCases[] = {
        { { 0x01, 'a', 'b', 'c' }, true, "Stream::readString : bad stream format : 00727453, got 63626100" },
        { { 0x13, 0x00 }, true, "Stream::readString : bad stream format\n" },
        { { 0x22, 0x00 }, true, "Stream::readString : unknown format version\n" },
        // Lengths from damaged data: beyond any sane size, past the data, or
        // negative in the old format.
        { { 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F }, true, "Stream::readString : bad string length 4294967295" },
        { { 0x12, 0xFF, 0xFF, 0xFF, 0x7F, 'a' }, true, "Stream::readString : string length 268435455 runs past" },
        { { 0x12, 0x05, 'a', 'b' }, true, "Stream::readString : string length 5 runs past" },
        { { 0x01, 0x72, 0x74, 0x53, 0xFF, 0xFF, 0xFF, 0xFF }, true,
            "Stream::readString : bad string length 4294967295" },
        { { 0x01, 0x72, 0x74, 0x53, 0x7F, 0xFF, 0xFF, 0xFF }, false,
            "Stream::readString : bad string length 2147483647" },
        { { 0x12 }, true, "Stream::readVarInt : unexpected end of data" },
        { { 0x01, 0x72, 0x74 }, true, "Stream::readString : unexpected end of data" },
    };
    for (const Case& c : aCases) {
        std::string sMessage =
            thrownMessage<Orn::BadStreamFormatException>([&] { readStringFrom(c.bytes, c.bByteOrder); });
        // compare(0, prefix size) is zero when the message starts with the prefix, so any further
        // detail after the prefix may vary.
        EXPECT_EQ(sMessage.compare(0, std::string(c.pszPrefix).size(), c.pszPrefix), 0) << sMessage;
    }
}

TEST(Stream, WriteTextWritesNoTerminatorOrLength)
{
    // writeText emits only the characters, so the empty string writes nothing at all.
    EXPECT_EQ(written(true, [](Orn::Stream& s) { s.writeText("ab\n"); }), textBytes("ab\n"));
    EXPECT_EQ(written(true, [](Orn::Stream& s) { s.writeText(""); }), Bytes());
}
