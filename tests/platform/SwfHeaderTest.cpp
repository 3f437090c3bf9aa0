// The SWF header reader: a movie's frame size from its rectangle in twips,
// plain ("FWS") or zlib-compressed ("CWS"), and the files it refuses.
#include "platform/flash/SwfHeader.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The rectangle: a 5-bit field size, then xmin, xmax, ymin, ymax in nBits
// bits each (two's complement), most significant bit first, byte-padded.
std::string rect(int nBits, int xMin, int xMax, int yMin, int yMax)
{
    std::vector<int> bits;
    auto put = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i)
            bits.push_back((v >> i) & 1);
    };
    put(static_cast<uint32_t>(nBits), 5);
    for (int v : { xMin, xMax, yMin, yMax })
        put(static_cast<uint32_t>(v), nBits);
    std::string bytes((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i])
            bytes[i / 8] = static_cast<char>(bytes[i / 8] | (0x80 >> (i % 8)));
    return bytes;
}

// A movie header: signature, version, file length, the rectangle, frame
// rate and count; "CWS" compresses everything after the first 8 bytes.
std::string movie(bool bCompressed, const std::string& sRect)
{
    std::string sBody = sRect + std::string("\x00\x18\x01\x00", 4);
    uint32_t nLength = static_cast<uint32_t>(8 + sBody.size());
    std::string sHead = bCompressed ? "CWS" : "FWS";
    sHead += '\x0A';
    for (int i = 0; i < 4; ++i)
        sHead += static_cast<char>((nLength >> (8 * i)) & 0xFF);
    if (!bCompressed)
        return sHead + sBody;
    uLongf nPacked = compressBound(static_cast<uLong>(sBody.size()));
    std::string sPacked(nPacked, '\0');
    compress(reinterpret_cast<Bytef*>(&sPacked[0]), &nPacked, reinterpret_cast<const Bytef*>(sBody.data()),
        static_cast<uLong>(sBody.size()));
    sPacked.resize(nPacked);
    return sHead + sPacked;
}

bool frameSize(const std::string& sFile, int* pnWidth, int* pnHeight)
{
    return SwfHeader::readFrameSize(sFile.data(), static_cast<int>(sFile.size()), pnWidth, pnHeight);
}

TEST(SwfHeader, PlainAndCompressedMoviesGiveTheSameFrameSize)
{
    for (bool bCompressed : { false, true }) {
        int w = 0, h = 0;
        ASSERT_TRUE(frameSize(movie(bCompressed, rect(15, 0, 16000, 0, 12000)), &w, &h)) << bCompressed;
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
    }
}

TEST(SwfHeader, EachBoundIsTruncatedTowardZeroOnItsOwn)
{
    struct Case {
        int xMin, xMax, yMin, yMax, w, h;
    } cases[] = {
        { 0, 6419, 0, 4819, 320, 240 },     // 320.95 and 240.95 px truncate
        { -39, 6400, -19, 4800, 321, 240 }, // -1.95 and -0.95 truncate to -1 and 0
        { -400, 6000, 20, 4820, 320, 240 },
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        ASSERT_TRUE(frameSize(movie(false, rect(16, c.xMin, c.xMax, c.yMin, c.yMax)), &w, &h)) << c.xMin;
        EXPECT_EQ(w, c.w) << c.xMin;
        EXPECT_EQ(h, c.h) << c.xMin;
    }
}

TEST(SwfHeader, UnusableFilesAreRefusedAndNothingIsWritten)
{
    const std::string sGood = movie(false, rect(15, 0, 16000, 0, 12000));
    const std::string sPacked = movie(true, rect(15, 0, 16000, 0, 12000));
    const std::string cases[] = {
        "", "FWS", sGood.substr(0, 12),                            // rectangle cut short
        "XWS" + sGood.substr(3),                                   // unknown signature
        sPacked.substr(0, 10),                                     // compressed stream cut short
        sPacked.substr(0, 8) + std::string(20, '\x55'),            // not a zlib stream
        movie(false, rect(0, 0, 0, 0, 0)),                         // no field bits
        movie(false, rect(15, 0, 0, 0, 12000)),                    // empty frame
        movie(false, rect(15, 16000, 0, 0, 12000)),                // negative width
        movie(false, rect(31, 0, 1000000000, 0, 12000)),           // absurd width
        movie(false, rect(31, -1000000000, 1000000000, 0, 12000)), // absurd width from both bounds
        movie(false, rect(20, 0, 16000, 0, 8193 * 20)),            // just over the largest side
    };
    for (const std::string& sFile : cases) {
        int w = -7, h = -7;
        EXPECT_FALSE(frameSize(sFile, &w, &h)) << ::testing::PrintToString(sFile);
        EXPECT_EQ(w, -7);
        EXPECT_EQ(h, -7);
    }
    int w = 0, h = 0;
    EXPECT_TRUE(frameSize(movie(false, rect(20, 0, 8192 * 20, 0, 8192 * 20)), &w, &h));
    EXPECT_EQ(w, 8192);
}

} // namespace
