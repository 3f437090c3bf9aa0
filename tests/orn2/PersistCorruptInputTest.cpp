// Damaged stored data (cut short, huge lengths and counts, zero bucket
// counts) must end in BadStreamFormatException, never a crash or a silent
// wrong result.
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistHash.h"
#include "orn2/PersistList.h"
#include "orn2/ZStream.h"
#include "StreamTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using Orn::BadStreamFormatException;
using Orn::Hash;
using Orn::List;
using Orn::MemStream;
using Orn::ObjectStreamer;
using Orn::String;
using Orn::ZStream;

namespace {
// NamedItem writes its value and then its name, and persistFrom reads them back in that same
// order. If the two orders differed, every later field in the stream would be read from the wrong
// bytes.
struct NamedItem {
    int m_nValue = 0;
    String m_sName;
    void persistTo(ObjectStreamer& os) const
    {
        os.writeInt32(m_nValue);
        os.writeString(m_sName);
    }
    void persistFrom(ObjectStreamer& os)
    {
        os.readInt32(m_nValue);
        os.readString(m_sName);
    }
};

// Deletes the objects a list read created, once each, also after a failure.
struct OwnedItems {
    List<NamedItem*> m_lItems;
    // seen.insert(p).second is true only the first time a pointer turns up. The sample list holds
    // the same object at positions 0 and 2, so it is deleted once. The null at position 1 is
    // skipped.
    ~OwnedItems()
    {
        std::set<NamedItem*> seen;
        for (NamedItem* p : m_lItems) {
            if (p && seen.insert(p).second)
                delete p;
        }
    }
};

typedef Hash<String, String> StringTable;

// Writes a byte, a two-pair table, and a three-element pointer list: the same object first and
// last, with a null between. Then come a list holding one two-int list and one empty list, a
// double and a string. readSample must read them in exactly this order.
void writeSample(ObjectStreamer& os)
{
    os.writeByte(static_cast<unsigned char>(0));
    StringTable h;
    h.set("Fullscreen", "TRUE");
    h.set("MusicVolume", "64");
    h.persistTo(os);
    NamedItem item;
    item.m_nValue = 42;
    item.m_sName = "clue";
    // The same address twice lets readSample check that reading restores one shared object instead
    // of two copies.
    List<NamedItem*>(&item, nullptr, &item).persistTo(os);
    List<List<int>>(List<int>(1, 2), List<int>()).persistTo(os);
    os.writeDouble(2.5);
    os.writeString("end");
}

// Reads everything writeSample wrote and checks it.
void readSample(ObjectStreamer& os)
{
    unsigned char b;
    os.readByte(b);
    StringTable h;
    h.persistFrom(os);
    OwnedItems items;
    items.m_lItems.persistFrom(os);
    List<List<int>> lists;
    lists.persistFrom(os);
    double f;
    os.readDouble(f);
    String s;
    os.readString(s);
    // Every read comes before any check. A cut stream therefore throws from a read, and outcome
    // reports that exception, before a check could fail on partial values.
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h.get("MusicVolume"), "64");
    ASSERT_EQ(items.m_lItems.size(), 3);
    // Equal pointers show that the reader rebuilt the sharing from the first and third entries.
    EXPECT_EQ(items.m_lItems[0], items.m_lItems[2]);
    EXPECT_EQ(items.m_lItems[0]->m_sName, "clue");
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0][1], 2);
    EXPECT_EQ(f, 2.5);
    EXPECT_EQ(s, "end");
}

Bytes sampleBytes()
{
    MemStream ms;
    {
        // The streamer lives in its own block, so it is destroyed before bytesOf copies the memory
        // stream.
        ObjectStreamer os(&ms, false);
        writeSample(os);
    }
    return bytesOf(ms);
}

// "ok", or the class of the exception reading ended in.
std::string outcome(std::function<void()> fn)
{
    // Only Orn::Exception is turned into a class name. Any other exception leaves outcome, and
    // gtest reports it as a failure of the test.
    try {
        fn();
    } catch (const Orn::Exception& e) {
        return e.getClassName();
    }
    return "ok";
}
} // namespace

TEST(PersistCorruptInput, EveryCutOfAValidStreamIsReported)
{
    // The whole stream must read cleanly first. Failures in the loop then come from the cut and
    // not from the sample itself.
    Bytes full = sampleBytes();
    ASSERT_EQ(outcome([&] {
        MemStream view(full.data(), static_cast<int>(full.size()));
        ObjectStreamer os(&view, false);
        readSample(os);
    }),
        "ok");
    // Each prefix is tried, from the empty one (nCut 0) up to one byte short of the whole. Every
    // one must end in BadStreamFormatException.
    for (std::size_t nCut = 0; nCut < full.size(); ++nCut) {
        std::string sResult = outcome([&] {
            MemStream view(full.data(), static_cast<int>(nCut));
            ObjectStreamer os(&view, false);
            readSample(os);
        });
        EXPECT_EQ(sResult, "BadStreamFormatException") << "cut at " << nCut;
    }
}

// Cut compressed data: either the format reports it, or (when only the end
// of the zlib wrapping was lost) every value comes back right.
TEST(PersistCorruptInput, EveryCutOfACompressedStreamIsReported)
{
    MemStream packed;
    {
        // The block destroys the streamer and the ZStream before packed is copied, so the copy
        // holds everything their destruction wrote.
        ZStream z(&packed, -1);
        ObjectStreamer os(&z, false);
        writeSample(os);
    }
    Bytes full = bytesOf(packed);
    int nWhole = 0;
    // A cut that loses only trailing zlib bytes can still yield every value and counts as whole.
    // Any other outcome must be the format exception.
    for (std::size_t nCut = 0; nCut < full.size(); ++nCut) {
        std::string sResult = outcome([&] {
            MemStream view(full.data(), static_cast<int>(nCut));
            ZStream z(&view, -1);
            ObjectStreamer os(&z, false);
            readSample(os);
        });
        if (sResult == "ok")
            ++nWhole;
        else
            EXPECT_EQ(sResult, "BadStreamFormatException") << "cut at " << nCut;
    }
    // A larger count would mean that cuts inside the packed values went unnoticed.
    EXPECT_LE(nWhole, 6); // at most the trailer and the final block's end
}

TEST(PersistCorruptInput, HugeLengthsAndBadCounts)
{
    // Each reader builds its container locally, so a case's exception unwinds through the
    // destructor. readItems uses OwnedItems, so objects created before the failure are freed.
    auto readList = [](ObjectStreamer& os) {
        List<String> l;
        l.persistFrom(os);
    };
    auto readItems = [](ObjectStreamer& os) {
        OwnedItems items;
        items.m_lItems.persistFrom(os);
    };
    auto readHash = [](ObjectStreamer& os) {
        StringTable h;
        h.persistFrom(os);
    };
    // Each case carries a name for the failure report, the raw bytes to read, the reader to run on
    // them, and the expected start of the message.
    struct Case {
        const char* pszName;
        Bytes bytes;
        std::function<void(ObjectStreamer&)> read;
        const char* pszMessage; // start of the expected message
    };
    const Case aCases[] = {
        { "huge string length", { 0x05, 0x13, 0x01, 0x12, 0x01, 'a', 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'b' },
            readHash, "Stream::readString : bad string length 4294967295" },
        { "string longer than the data", { 0x05, 0x14, 0x01, 0x12, 0xFF, 0xFF, 0xFF, 0x3F, 'b' }, readList,
            "Stream::readString : string length 134217727 runs past the end" },
        { "huge list count", { 0x05, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x12, 0x00 }, readList,
            "List::persistFrom : bad element count 4294967295" },
        { "list count beyond the data", { 0x05, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x12, 0x00, 0x12, 0x01, 'x' },
            readList, "Stream::readByte : unexpected end of data" },
        { "pointer list count beyond the data", { 0x05, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x02, 0x02 }, readItems,
            "Stream::readByte : unexpected end of data" },
        { "object cut inside its fields", { 0x05, 0x14, 0x01, 0x00, 0, 0, 0, 0, 7, 0, 0, 0, 0x12, 0x05, 'a' },
            readItems, "Stream::readString : string length 5 runs past" },
        { "negative old list count", { 0x05, 0x01, 0x74, 0x73, 0x4C, 0xFF, 0xFF, 0xFF, 0xFF }, readList,
            "List::persistFrom : bad element count -1" },
        { "huge hash count", { 0x05, 0x13, 0x80, 0x80, 0x80, 0x80, 0x08 }, readHash,
            "Hash::persistFrom : bad pair count 2147483648" },
        { "hash count beyond the data", { 0x05, 0x13, 0x7F, 0x12, 0x00, 0x12, 0x00 }, readHash,
            "Stream::readByte : unexpected end of data" },
        { "zero bucket count", { 0x05, 0x01, 0x68, 0x73, 0x48, 0, 0, 0, 0 }, readHash,
            "Hash::persistFrom : bad bucket count 0" },
        { "negative bucket count", { 0x05, 0x01, 0x68, 0x73, 0x48, 0xFB, 0xFF, 0xFF, 0xFF }, readHash,
            "Hash::persistFrom : bad bucket count -5" },
        { "bucket count beyond the data",
            { 0x05, 0x01, 0x68, 0x73, 0x48, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x14, 0x01, 0x00, 0, 0, 0, 0, 0x12, 0x01, 'k',
                0x12, 0x00 },
            readHash, "Stream::readByte : unexpected end of data" },
        { "fewer values than keys",
            { 0x05, 0x02, 0x68, 0x73, 0x48, 0x00, 0x14, 0x02, 0x12, 0x01, 'a', 0x12, 0x01, 'b', 0x00, 0x14, 0x01, 0x12,
                0x00 },
            readHash, "Hash::persistFrom : 2 keys but only 1 values" },
    };
    // Each case gets a fresh view and streamer over its own bytes, so nothing read in one case
    // carries into the next.
    for (const Case& c : aCases) {
        std::string sMessage = thrownMessage<BadStreamFormatException>([&] {
            MemStream view(c.bytes.data(), static_cast<int>(c.bytes.size()));
            ObjectStreamer os(&view, false);
            c.read(os);
        });
        // rfind with position 0 can only match at the start. Comparing the result with 0 therefore
        // checks that the message begins with pszMessage, and any detail after that prefix is
        // allowed.
        EXPECT_EQ(sMessage.rfind(c.pszMessage, 0), 0u) << c.pszName << ": " << sMessage;
    }
}
