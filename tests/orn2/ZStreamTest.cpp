// The zlib filter: round trips against zlib itself, short and corrupt input,
// the position it leaves behind, and its errors.
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/ZStream.h"
#include "StreamTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <zlib.h>

using Orn::MemStream;
using Orn::ZStream;

namespace {
// The ZStream is in an inner scope so its destructor ends the zlib stream before the bytes are
// copied out. nLevel is the 0 to 9 compression level.
Bytes compressed(const Bytes& plain, int nLevel = 9)
{
    MemStream ms;
    {
        ZStream z(&ms, nLevel);
        z.write(static_cast<int>(plain.size()), plain.data());
    }
    return bytesOf(ms);
}

Bytes inflateAll(const Bytes& packed)
{
    MemStream view(packed.data(), static_cast<int>(packed.size()));
    // Every reader here passes -1, while writers are checked for 0 to 9. The loop stops when read
    // gives 0, and a format error thrown by read passes on to the caller.
    ZStream z(&view, -1);
    Bytes out;
    unsigned char ab[1000];
    int n;
    while ((n = z.read(sizeof(ab), ab)) > 0)
        out.insert(out.end(), ab, ab + n);
    return out;
}

// Text-like data that compresses but is not trivial.
Bytes sampleData(int nSize)
{
    // The fixed seed gives every run the same bytes. The words come from 50 values, with a newline
    // after each one divisible by 7. The final resize cuts the last word so the size is exactly
    // nSize.
    Bytes r;
    unsigned int nSeed = 12345;
    while (static_cast<int>(r.size()) < nSize) {
        nSeed = nSeed * 1103515245u + 12345u;
        int nWord = static_cast<int>((nSeed >> 16) % 50);
        std::string s = "word" + std::to_string(nWord) + (nWord % 7 == 0 ? "\n" : " ");
        r.insert(r.end(), s.begin(), s.end());
    }
    r.resize(nSize);
    return r;
}

// Accepts the first nAccept bytes, then refuses everything.
class FailingStream : public Orn::Stream {
public:
    // The nAccept budget is shared by all writes. Once it is used up, write returns fewer bytes
    // than asked, down to 0. canAccess holds only for mode 2, the mode a reading ZStream denies in
    // ShortReadsAndTell.
    explicit FailingStream(int nAccept) : m_nAccept(nAccept) {}
    int read(int, void*) override { return 0; }
    int write(int nCount, const void*) override
    {
        int n = nCount < m_nAccept ? nCount : m_nAccept;
        m_nAccept -= n;
        return n;
    }
    int tell() override { return 0; }
    void seek(int) override {}
    int getSize() override { return 0; }
    bool canAccess(int nMode) override { return nMode == 2; }

private:
    int m_nAccept;
};
} // namespace

TEST(ZStream, EmptyInputGivesACompleteZlibStream)
{
    // The output must match compress2 at level 9 byte for byte. So even with no writes, the
    // destructor emits a full stream: header, empty final block and checksum.
    Bytes packed = compressed(Bytes());
    unsigned char abRef[64];
    uLongf nRef = sizeof(abRef);
    ASSERT_EQ(compress2(abRef, &nRef, nullptr, 0, 9), Z_OK);
    EXPECT_EQ(packed, Bytes(abRef, abRef + nRef));
    EXPECT_EQ(inflateAll(packed), Bytes());
}

TEST(ZStream, ZeroCountsTouchNothing)
{
    MemStream ms;
    ZStream z(&ms, 9);
    // A zero-count write with a null buffer returns 0 and sends nothing below, not even the header
    // that a real write gives at once.
    EXPECT_EQ(z.write(0, nullptr), 0);
    EXPECT_EQ(ms.getSize(), 0);
    Bytes packed = compressed(textBytes("0123456789"));
    MemStream view(packed.data(), static_cast<int>(packed.size()));
    ZStream r(&view, -1);
    // A zero-count read takes no compressed input, so the view stays at 0.
    EXPECT_EQ(r.read(0, nullptr), 0);
    EXPECT_EQ(view.tell(), 0);
}

TEST(ZStream, RoundTripsAndMatchesZlib)
{
    // Sizes from 10 bytes to 1 MiB, at the stored, fastest and best levels.
    for (int nSize : { 10, 4096, 100000, 1 << 20 }) {
        Bytes plain = sampleData(nSize);
        for (int nLevel : { 0, 1, 9 }) {
            Bytes packed = compressed(plain, nLevel);
            // Standard zlib data: zlib's own uncompress takes it.
            Bytes back(plain.size());
            uLongf nBack = static_cast<uLongf>(back.size());
            ASSERT_EQ(uncompress(back.data(), &nBack, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
            EXPECT_EQ(back, plain);
            EXPECT_EQ(inflateAll(packed), plain) << nSize << " level " << nLevel;
        }
    }
}

TEST(ZStream, ShortReadsAndTell)
{
    Bytes packed = compressed(textBytes("0123456789"));
    MemStream view(packed.data(), static_cast<int>(packed.size()));
    ZStream z(&view, -1);
    unsigned char ab[100];
    // A read asking for 100 returns the 10 bytes there are. tell counts uncompressed bytes, while
    // getSize reports the compressed size of the stream below.
    EXPECT_EQ(z.read(100, ab), 10);
    EXPECT_EQ(z.tell(), 10);
    EXPECT_EQ(z.read(100, ab), 0);
    EXPECT_EQ(z.getSize(), static_cast<int>(packed.size()));
    EXPECT_TRUE(z.canAccess(1));
    EXPECT_FALSE(z.canAccess(2));
}

// Bytes inflated before the input ran dry are returned, not dropped.
TEST(ZStream, TruncatedInputReturnsWhatWasInflated)
{
    Bytes plain = sampleData(200000);
    Bytes packed = compressed(plain);
    // Half the compressed bytes: read gives a partial prefix with tell matching it, and the next
    // read gives 0 rather than throwing.
    Bytes cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    MemStream view(cut.data(), static_cast<int>(cut.size()));
    ZStream z(&view, -1);
    Bytes out(plain.size());
    int n = z.read(static_cast<int>(out.size()), out.data());
    EXPECT_GT(n, 0);
    EXPECT_LT(n, static_cast<int>(plain.size()));
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + n, plain.begin()));
    EXPECT_EQ(z.tell(), n);
    EXPECT_EQ(z.read(100, out.data()), 0);
}

// Whatever zlib refuses is an error, not the end of the data: a bad header,
// a broken deflate stream, and a changed byte that inflates to other bytes
// and only the checksum shows.
TEST(ZStream, CorruptInputIsAnError)
{
    const Bytes plain = sampleData(50000);
    const Bytes packed = compressed(plain);
    const Bytes stored = compressed(plain, 0);
    // changed works on its own copy and flips bits of one byte.
    auto changed = [](Bytes bytes, std::size_t nAt) {
        bytes[nAt] ^= 0x5A;
        return bytes;
    };
    const struct {
        const char* pszWhat;
        Bytes bytes;
        const char* pszReason;
    } aCases[] = {
        { "header", changed(packed, 0), "incorrect header check" },
        { "dictionary asked for", Bytes { 0x78, 0xBB, 0, 0, 0, 1, 0x03, 0x00 }, "(zlib 2 : " },
        { "deflate data", changed(packed, packed.size() / 3), "" },
        { "stored data", changed(stored, stored.size() / 2), "incorrect data check" },
        { "checksum", changed(packed, packed.size() - 1), "incorrect data check" },
    };
    for (const auto& c : aCases) {
        MemStream view(c.bytes.data(), static_cast<int>(c.bytes.size()));
        ZStream z(&view, -1);
        Bytes out(60000);
        const std::string sMessage =
            thrownMessage<Orn::BadStreamFormatException>([&] { z.read(static_cast<int>(out.size()), out.data()); });
        // Every message starts with the fixed prefix. pszReason "" is found in any string, so the
        // deflate-data case checks only the prefix.
        EXPECT_EQ(sMessage.rfind("ZStream : corrupt compressed data (zlib ", 0), 0u) << c.pszWhat << ": " << sMessage;
        EXPECT_NE(sMessage.find(c.pszReason), std::string::npos) << c.pszWhat << ": " << sMessage;
    }
}

// readToEnd takes only data that ends where the reader stopped, checksum
// and all.
TEST(ZStream, ReadToEndChecksTheWholeData)
{
    const Bytes plain = sampleData(3000);
    const Bytes packed = compressed(plain);
    // Reads exactly nRead bytes, then readToEnd. Stopping at 2999 of the 3000 bytes leaves data
    // past the expected end, and dropping the last 4 bytes removes the checksum.
    auto readThenEnd = [&](const Bytes& bytes, int nRead) {
        MemStream view(bytes.data(), static_cast<int>(bytes.size()));
        ZStream z(&view, -1);
        Bytes out(static_cast<std::size_t>(nRead));
        EXPECT_EQ(z.read(nRead, out.data()), nRead);
        z.readToEnd();
    };
    readThenEnd(packed, 3000);
    EXPECT_EQ(thrownMessage<Orn::BadStreamFormatException>([&] { readThenEnd(packed, 2999); }),
        "ZStream : data goes on past its expected end");
    // All the data inflates, but the checksum is missing.
    const Bytes cut(packed.begin(), packed.end() - 4);
    EXPECT_EQ(thrownMessage<Orn::BadStreamFormatException>([&] { readThenEnd(cut, 3000); }),
        "ZStream : compressed data cut short before its end");
    Bytes wrongSum = packed;
    wrongSum.back() ^= 1;
    EXPECT_NE(
        thrownMessage<Orn::BadStreamFormatException>([&] { readThenEnd(wrongSum, 3000); }).find("incorrect data check"),
        std::string::npos);
}

TEST(ZStream, LeavesAFileRightAfterTheCompressedData)
{
    TempFolder tmp;
    std::string sPath = tmp.file("z.bin");
    Bytes plain = sampleData(3000);
    Bytes packed = compressed(plain);
    {
        Orn::File f(sPath.c_str(), Orn::File::MODE_WRITE);
        f.write(static_cast<int>(packed.size()), packed.data());
        f.writeText("TAIL");
        f.close();
    }
    Orn::File f(sPath.c_str(), Orn::File::MODE_READ);
    {
        // The filter reads the file through a buffer, yet once it is destroyed the file stands
        // exactly at the end of the compressed bytes, so "TAIL" is read next.
        ZStream z(&f, -1);
        Bytes out(5000);
        EXPECT_EQ(z.read(5000, out.data()), 3000);
    }
    EXPECT_EQ(f.tell(), static_cast<int>(packed.size()));
    char ab[5] = {};
    EXPECT_EQ(f.read(4, ab), 4);
    EXPECT_STREQ(ab, "TAIL");
}

TEST(ZStream, ConstructionAndPositioningErrors)
{
    MemStream ms;
    // The level must be 0 to 9 and the stream non-null. Seeking is a fatal error, and so is a file
    // opened for both reading and writing.
    EXPECT_EQ(thrownMessage<Orn::AssertFailException>([&] { ZStream z(&ms, 10); }), "Assertion failed : nLevel <= 9");
    EXPECT_EQ(thrownMessage<Orn::AssertFailException>([&] { ZStream z(&ms, -2); }), "Assertion failed : nLevel >= 0");
    EXPECT_EQ(thrownMessage<Orn::AssertFailException>([&] { ZStream z(nullptr, 9); }), "Assertion failed : m_pStream");
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] {
        ZStream z(&ms, 9);
        z.seek(0);
    }),
        "Orn::ZStream : Positioning not implemented");

    TempFolder tmp;
    Orn::File both(tmp.file("both.bin").c_str(), Orn::File::MODE_UPDATE);
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { ZStream z(&both, 9); }),
        "Orn::ZStream : Bidirectional streams not supported");
}

TEST(ZStream, FinishIsFinalAndOwnsStream)
{
    MemStream* pMs = new MemStream();
    {
        ZStream z(pMs, 9);
        // With setOwnsStream(true) the ZStream deletes pMs when it goes out of scope, so the test
        // never deletes it.
        z.setOwnsStream(true);
        z.writeText("hello");
        z.finish();
        int nSize = pMs->getSize();
        z.finish(); // adds nothing
        EXPECT_EQ(pMs->getSize(), nSize);
        EXPECT_EQ(inflateAll(bytesOf(*pMs)), textBytes("hello"));
        // Writing after the end is a deflate error, not silent loss.
        EXPECT_THROW(z.writeText("more"), Orn::FatalErrorException);
    } // deletes pMs (checked by the leak sanitizer)
}

// A write error below the filter is reported by write and by finish, and
// finish stops instead of looping.
TEST(ZStream, FilteredStreamWriteErrorsAreReported)
{
    {
        // No byte is accepted, so the header written on the first deflate call already fails.
        FailingStream failing(0);
        ZStream z(&failing, 9);
        // The first deflate call hands out the zlib header at once.
        EXPECT_THROW(z.writeText("abc"), Orn::FileAccessException);
    }
    {
        // Two bytes are accepted; the short text stays in zlib until finish fails to write it. A
        // second finish throws again instead of looping or passing.
        FailingStream failing(2);
        ZStream z(&failing, 9);
        z.writeText("short text stays in zlib");
        EXPECT_THROW(z.finish(), Orn::FileAccessException);
        EXPECT_THROW(z.finish(), Orn::FileAccessException);
    }
    {
        // At level 0 the 100000 bytes go out as they are and soon pass the 100 accepted, so write
        // itself throws.
        FailingStream failing(100);
        ZStream z(&failing, 0);
        Bytes big = sampleData(100000);
        EXPECT_THROW(z.write(static_cast<int>(big.size()), big.data()), Orn::FileAccessException);
    }
}
