// The object streamer: header, ids and back-references, the list and hash
// formats old and new, and their format errors.
#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistHash.h"
#include "orn2/PersistList.h"
#include "orn2/Warnings.h"
#include "orn2/ZStream.h"
#include "StreamTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

using Orn::Hash;
using Orn::List;
using Orn::MemStream;
using Orn::ObjectStreamer;
using Orn::String;
using Orn::ZStream;

namespace {
// A persistable class with one field.
struct Item {
    // The one int32 field, whose bytes follow the stream's byte order in the fixtures.
    int m_nValue = 0;
    void persistTo(ObjectStreamer& os) const { os.writeInt32(m_nValue); }
    void persistFrom(ObjectStreamer& os) { os.readInt32(m_nValue); }
};

// A persistable class that may point back at itself.
struct Link {
    // Persisted as a pointer, so a Link can point back at itself; the last test relies on that.
    Link* m_pNext = nullptr;
    void persistTo(ObjectStreamer& os) const { Orn::persistTo(os, m_pNext); }
    void persistFrom(ObjectStreamer& os) { Orn::persistFrom(os, m_pNext); }
};

typedef Hash<String, String> StringTable;

// The foundation's warnings while a WarningCapture lives.
std::vector<std::string> s_warnings;
// Points the global warning sink at s_warnings for its lifetime, emptying the vector first, and
// unsets the sink on destruction; the sink is shared, so only one capture should live at a time.
class WarningCapture {
public:
    WarningCapture()
    {
        s_warnings.clear();
        Orn::setWarningSink([](const char* pszText) { s_warnings.push_back(pszText); });
    }
    ~WarningCapture() { Orn::setWarningSink(nullptr); }
};

// Inflates a whole zlib stream into a 64 KiB buffer; uncompress sets n to the count of bytes
// produced, and output that is too large or input that is cut short fails the Z_OK check.
Bytes inflated(const Bytes& packed)
{
    Bytes out(1 << 16);
    uLongf n = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &n, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    out.resize(n);
    return out;
}

// Reads the file through readFile and returns its contents as bytes.
Bytes fileBytes(const std::string& sPath)
{
    std::string sBytes = readFile(sPath);
    return Bytes(sBytes.begin(), sBytes.end());
}

// Opens a read-only view on the bytes, builds a streamer on it (which reads the header), runs fn,
// and returns what thrownMessage reports for an E thrown anywhere in that sequence.
template <class E> std::string messageReading(const Bytes& bytes, std::function<void(ObjectStreamer&)> fn)
{
    return thrownMessage<E>([&] {
        MemStream view(bytes.data(), static_cast<int>(bytes.size()));
        ObjectStreamer os(&view, false);
        fn(os);
    });
}

// One stored form with its writer and the check of what a reader gets.
struct Fixture {
    // The name labels the trace; little and big hold the body after the 0x05 header byte, which
    // the round-trip test prepends; write produces that body and readAndCheck consumes it.
    const char* pszName;
    Bytes little; // after the header byte, stream byte order true
    Bytes big;    // the same with the byte-order flag false
    std::function<void(ObjectStreamer&)> write;
    std::function<void(ObjectStreamer&)> readAndCheck;
};

// Builds every stored form; each reader frees what it allocates, so a fixture can be read more
// than once.
std::vector<Fixture> fixtures()
{
    std::vector<Fixture> v;
    v.push_back(
        { "empty list", { 0x14, 0x00 }, { 0x14, 0x00 }, [](ObjectStreamer& os) { List<String>().persistTo(os); },
            [](ObjectStreamer& os) {
                // The list starts with a stale entry, to show that reading replaces its contents.
                List<String> l("stale");
                l.persistFrom(os);
                EXPECT_EQ(l.size(), 0);
            } });
    v.push_back({ "list of a null pointer", { 0x14, 0x01, 0x02 }, { 0x14, 0x01, 0x02 },
        [](ObjectStreamer& os) { List<Item*>(nullptr).persistTo(os); },
        [](ObjectStreamer& os) {
            List<Item*> l;
            l.persistFrom(os);
            ASSERT_EQ(l.size(), 1);
            // A null pointer element comes back as null.
            EXPECT_EQ(l[0], nullptr);
        } });
    // The int32 0x01020304 is stored as 04 03 02 01 when the byte-order flag is true, and as 01 02
    // 03 04 when it is false.
    v.push_back(
        { "list of one object twice", { 0x14, 0x02, 0x00, 0, 0, 0, 0, 0x04, 0x03, 0x02, 0x01, 0x01, 0, 0, 0, 0 },
            { 0x14, 0x02, 0x00, 0, 0, 0, 0, 0x01, 0x02, 0x03, 0x04, 0x01, 0, 0, 0, 0 },
            [](ObjectStreamer& os) {
                Item item;
                item.m_nValue = 0x01020304;
                List<Item*>(&item, &item).persistTo(os);
            },
            [](ObjectStreamer& os) {
                List<Item*> l;
                l.persistFrom(os);
                ASSERT_EQ(l.size(), 2);
                // The second entry reads back as the same object, not a copy, so one delete frees
                // both.
                EXPECT_EQ(l[0], l[1]);
                EXPECT_EQ(l[0]->m_nValue, 0x01020304);
                delete l[0];
            } });
    v.push_back({ "hash of one pair", { 0x13, 0x01, 0x12, 0x01, 'a', 0x12, 0x01, 'b' },
        { 0x13, 0x01, 0x12, 0x01, 'a', 0x12, 0x01, 'b' },
        [](ObjectStreamer& os) {
            StringTable h;
            h.set("a", "b");
            h.persistTo(os);
        },
        [](ObjectStreamer& os) {
            StringTable h;
            h.persistFrom(os);
            EXPECT_EQ(h.size(), 1);
            EXPECT_STREQ(h.get("a").getBuffer(), "b");
        } });
    // The settings file's layout: a by-value byte, then the table; pairs in
    // key-listing order (buckets from the last).
    v.push_back({ "settings table",
        concat({ { 0x00, 0x13, 0x02 }, { 0x12, 0x0A }, textBytes("Fullscreen"), { 0x12, 0x04 }, textBytes("TRUE"),
            { 0x12, 0x0B }, textBytes("SoundVolume"), { 0x12, 0x03 }, textBytes("255") }),
        concat({ { 0x00, 0x13, 0x02 }, { 0x12, 0x0A }, textBytes("Fullscreen"), { 0x12, 0x04 }, textBytes("TRUE"),
            { 0x12, 0x0B }, textBytes("SoundVolume"), { 0x12, 0x03 }, textBytes("255") }),
        [](ObjectStreamer& os) {
            StringTable h;
            h.set("Fullscreen", "TRUE");
            h.set("SoundVolume", "255");
            // A byte written by value ahead of the table, as in the settings file.
            os.writeByte(static_cast<unsigned char>(0));
            h.persistTo(os);
        },
        [](ObjectStreamer& os) {
            unsigned char b;
            os.readByte(b);
            StringTable h;
            h.persistFrom(os);
            EXPECT_EQ(h.size(), 2);
            // Two pairs read back into a table fitted to 5 buckets.
            EXPECT_EQ(h.getBucketCount(), 5);
            EXPECT_STREQ(h.get("Fullscreen").getBuffer(), "TRUE");
            EXPECT_STREQ(h.get("SoundVolume").getBuffer(), "255");
        } });
    v.push_back({ "list of lists and values",
        { 0x14, 0x01, 0x00, 0x14, 0x02, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x14, 0x01, 0x00, 9, 0, 0, 0 },
        { 0x14, 0x01, 0x00, 0x14, 0x02, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0x14, 0x01, 0x00, 0, 0, 0, 9 },
        [](ObjectStreamer& os) {
            // -1 is FF FF FF FF in either order, while 7 and 9 move to the other end when the flag
            // changes.
            List<List<int>>(List<int>(7, -1)).persistTo(os);
            Item item;
            item.m_nValue = 9;
            // The items are held by value, so the reader gets copies rather than pointers and has
            // nothing to delete.
            List<Item>(item).persistTo(os);
        },
        [](ObjectStreamer& os) {
            List<List<int>> l;
            l.persistFrom(os);
            ASSERT_EQ(l.size(), 1);
            ASSERT_EQ(l[0].size(), 2);
            EXPECT_EQ(l[0][0], 7);
            EXPECT_EQ(l[0][1], -1);
            List<Item> items;
            items.persistFrom(os);
            ASSERT_EQ(items.size(), 1);
            EXPECT_EQ(items[0].m_nValue, 9);
        } });
    v.push_back(
        { "typed fields", { 0x01, 0x00, 0x02, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0xAC, 0x02, 0x12, 0x02, 'h', 'i' },
            { 0x01, 0x00, 0x02, 0xFF, 0xFE, 0x00, 0x00, 0x80, 0x3F, 0xAC, 0x02, 0x12, 0x02, 'h', 'i' },
            [](ObjectStreamer& os) {
                os.writeBool(true);
                os.writeBool(false);
                os.writeByte(static_cast<unsigned char>(2));
                // -2 becomes FE FF or FF FE, while the float 1.0 is 00 00 80 3F in both orders.
                os.writeInt16(static_cast<short>(-2));
                os.writeFloat(1.0f);
                // 300 is stored as 0xAC 0x02: first the low seven bits, 44, with the top bit set,
                // then the rest, 2.
                os.writeVarInt(300);
                os.writeString("hi");
            },
            [](ObjectStreamer& os) {
                // The three bools read back the bytes of two writeBool calls and one writeByte.
                bool b1, b2, b3;
                os.readBool(b1);
                os.readBool(b2);
                os.readBool(b3); // the byte 2 is not true
                short n;
                os.readInt16(n);
                float f;
                os.readFloat(f);
                unsigned int nVar = os.readVarInt();
                String s;
                os.readString(s);
                EXPECT_TRUE(b1);
                EXPECT_FALSE(b2);
                EXPECT_FALSE(b3);
                EXPECT_EQ(n, -2);
                EXPECT_EQ(f, 1.0f);
                EXPECT_EQ(nVar, 300u);
                EXPECT_STREQ(s.getBuffer(), "hi");
            } });
    return v;
}
} // namespace

TEST(ObjectStreamer, NewStreamerWritesTheHeader)
{
    // A streamer on a writable stream writes the one header byte even when nothing else follows;
    // the scope ends it before the check.
    MemStream ms;
    {
        ObjectStreamer os(&ms, false);
    }
    EXPECT_EQ(bytesOf(ms), (Bytes { 0x05 }));
}

// Every fixture is written and read back byte for byte, in both byte orders,
// straight into memory, through a zlib filter into memory, and through a
// zlib filter into a file.
TEST(ObjectStreamer, FixturesRoundTripThroughMemoryZlibAndFiles)
{
    TempFolder tmp;
    for (const Fixture& fx : fixtures()) {
        // Each fixture runs in both byte orders, and its little or big body is picked to match.
        for (bool bOrder : { true, false }) {
            SCOPED_TRACE(std::string(fx.pszName) + (bOrder ? " (LSB first)" : " (MSB first)"));
            // The expected bytes are the header byte followed by the body for this byte order.
            Bytes expected = concat({ { 0x05 }, bOrder ? fx.little : fx.big });

            MemStream ms;
            // The byte order is set on the stream before the streamer is built on it.
            ms.setByteOrder(bOrder);
            {
                ObjectStreamer os(&ms, false);
                fx.write(os);
            }
            EXPECT_EQ(bytesOf(ms), expected);
            {
                MemStream view(expected.data(), static_cast<int>(expected.size()));
                view.setByteOrder(bOrder);
                ObjectStreamer os(&view, false);
                fx.readAndCheck(os);
                // Reading uses up every byte, with none left over.
                EXPECT_EQ(view.tell(), view.getSize());
            }

            // Second path: the same write through a zlib stream into memory, checked by inflating
            // the result.
            MemStream packed;
            {
                ZStream z(&packed, -1);
                z.setByteOrder(bOrder);
                ObjectStreamer os(&z, false);
                fx.write(os);
            }
            // The inner scope has already destroyed the zlib stream, so packed holds a complete
            // zlib stream for inflated.
            EXPECT_EQ(inflated(bytesOf(packed)), expected);
            {
                // The reader gives a separate read-only view of packed for the zlib stream to read
                // from.
                std::unique_ptr<MemStream> pView(packed.makeReader());
                ZStream z(pView.get(), -1);
                z.setByteOrder(bOrder);
                ObjectStreamer os(&z, false);
                fx.readAndCheck(os);
            }

            // Third path: a compressed file, whose single name is rewritten on every pass.
            std::string sPath = tmp.file("settings.dat");
            {
                Orn::File file(sPath.c_str(), Orn::File::MODE_WRITE);
                // This zlib stream uses ZStream's default level rather than -1.
                ZStream z(&file, ZStream::getDefaultLevel());
                z.setByteOrder(bOrder);
                {
                    ObjectStreamer os(&z, false);
                    fx.write(os);
                }
                // The streamer is gone before finish, and finish runs before the file closes, so
                // the zlib stream is complete in the file.
                z.finish();
                file.close();
            }
            // The file holds a plain zlib stream, so inflating it gives the expected bytes.
            EXPECT_EQ(inflated(fileBytes(sPath)), expected);
            {
                // The file is reopened for reading, with a new zlib stream over it.
                Orn::File file(sPath.c_str(), Orn::File::MODE_READ);
                ZStream z(&file, -1);
                z.setByteOrder(bOrder);
                ObjectStreamer os(&z, false);
                fx.readAndCheck(os);
            }
        }
    }
}

TEST(ObjectStreamer, ReadsTheOldFormatsInBothByteOrders)
{
    // Captures warnings across both passes; the list and the version-2 hash must add none.
    WarningCapture warnings;
    const Bytes oldHeader = concat({ { 0x01, 0x72, 0x74, 0x53, 0, 0, 0, 0x12 }, textBytes("ORN2 Object Stream") });
    for (bool bOrder : { true, false }) {
        // Builds a 4-byte count in the byte order under test.
        auto n32 = [bOrder](unsigned char n) { return bOrder ? Bytes { n, 0, 0, 0 } : Bytes { 0, 0, 0, n }; };
        // Old list of an old string and a new one, after the old header.
        Bytes oldList = concat({ oldHeader, { 0x01, 0x74, 0x73, 0x4C }, n32(2), { 0x01, 0x72, 0x74, 0x53 }, n32(1),
            { 'x', 0x12, 0x01, 'y' } });
        // The old list is read after the old header and holds one old-form string and one new-form
        // string.
        MemStream view(oldList.data(), static_cast<int>(oldList.size()));
        view.setByteOrder(bOrder);
        ObjectStreamer os(&view, false);
        List<String> l;
        l.persistFrom(os);
        ASSERT_EQ(l.size(), 2);
        EXPECT_STREQ(l[0].getBuffer(), "x");
        EXPECT_STREQ(l[1].getBuffer(), "y");

        // Hash version 2: key list and value list.
        Bytes v2 = concat({ { 0x05, 0x02, 0x68, 0x73, 0x48, 0x00 }, { 0x14, 0x02, 0x12, 0x01, 'a', 0x12, 0x01, 'b' },
            { 0x00, 0x14, 0x02, 0x12, 0x01, '1', 0x12, 0x01, '2' } });
        MemStream v2View(v2.data(), static_cast<int>(v2.size()));
        v2View.setByteOrder(bOrder);
        ObjectStreamer os2(&v2View, false);
        StringTable h2;
        h2.persistFrom(os2);
        // The version-2 hash reads a key list and then a value list into 2 pairs, fitted to 5
        // buckets.
        EXPECT_EQ(h2.size(), 2);
        EXPECT_STREQ(h2.get("a").getBuffer(), "1");
        EXPECT_STREQ(h2.get("b").getBuffer(), "2");
        EXPECT_EQ(h2.getBucketCount(), 5);
        EXPECT_TRUE(s_warnings.empty());

        // Hash version 1: the buckets themselves, nodes by pointer (the
        // second bucket also refers back to the first node).
        Bytes v1 = concat({ { 0x05, 0x01, 0x68, 0x73, 0x48 }, n32(2), { 0x00, 0x14, 0x01, 0x00 }, n32(0),
            { 0x12, 0x01, 'a', 0x12, 0x01, '1' }, { 0x00, 0x14, 0x03, 0x00 }, n32(1),
            { 0x12, 0x01, 'b', 0x12, 0x01, '2', 0x02, 0x01 }, n32(0) });
        MemStream v1View(v1.data(), static_cast<int>(v1.size()));
        v1View.setByteOrder(bOrder);
        ObjectStreamer os1(&v1View, false);
        StringTable h1;
        h1.persistFrom(os1);
        EXPECT_EQ(h1.size(), 2);
        EXPECT_STREQ(h1.get("a").getBuffer(), "1");
        EXPECT_STREQ(h1.get("b").getBuffer(), "2");
        // Both buckets load as 2 pairs, and every byte is consumed, the back reference included.
        EXPECT_EQ(v1View.tell(), v1View.getSize());
        // Only the version-1 hash is worth a warning.
        EXPECT_EQ(s_warnings, (std::vector<std::string> { "Hash::persistFrom : reading old format version 1" }));
        // WarningCapture empties the vector only when it is built, so it is cleared by hand before
        // the other byte order.
        s_warnings.clear();
    }
}

TEST(ObjectStreamer, HashReadingReplacesDuplicatesAndFitsBuckets)
{
    // Three pairs, with "a" given twice and "b" mapped to an empty string.
    Bytes dup = { 0x05, 0x13, 0x03, 0x12, 0x01, 'a', 0x12, 0x01, '1', 0x12, 0x01, 'b', 0x12, 0x00, 0x12, 0x01, 'a',
        0x12, 0x01, '2' };
    MemStream view(dup.data(), static_cast<int>(dup.size()));
    ObjectStreamer os(&view, false);
    StringTable h(97);
    h.set("old", "gone");
    // Reading empties the table first, and a repeated key keeps the later value, so 3 pairs give 2
    // keys, with "a" set to "2".
    h.persistFrom(os);
    EXPECT_EQ(h.size(), 2);
    // The table is fitted to its 2 entries, down from the 97 it was built with.
    EXPECT_EQ(h.getBucketCount(), 5);
    EXPECT_STREQ(h.get("a").getBuffer(), "2");
    EXPECT_FALSE(h.hasKey("old"));

    // Many pairs come back whole, in a table sized for them.
    StringTable big;
    for (int i = 0; i < 300; ++i)
        big.set(String::format("key%d", i), String::format("value%d", i));
    MemStream ms;
    {
        ObjectStreamer w(&ms, false);
        big.persistTo(w);
    }
    std::unique_ptr<MemStream> pView(ms.makeReader());
    ObjectStreamer r(pView.get(), false);
    StringTable back;
    back.persistFrom(r);
    // 300 pairs are more than 197, so the fitted count is the next size up, 397.
    EXPECT_EQ(back.getBucketCount(), 397);
    EXPECT_EQ(back.size(), 300);
    // Every original pair is checked against the table read back.
    big.forEach([&](const String& key, const String& value) { EXPECT_EQ(back.get(key), value); });
}

TEST(ObjectStreamer, HeaderRules)
{
    // Builds a streamer on a read-only view and returns how many bytes the header took.
    auto opens = [](const Bytes& bytes) {
        MemStream view(bytes.data(), static_cast<int>(bytes.size()));
        ObjectStreamer os(&view, false);
        return view.tell();
    };
    EXPECT_EQ(opens({ 0x05 }), 1);
    EXPECT_EQ(opens({ 0x77 }), 1); // unknown header bytes are taken as they are
    // A 26-byte old header is accepted whatever the bytes after its fifth, but with 0x01 in the
    // fifth byte it fails the signature check.
    EXPECT_EQ(opens(concat({ { 0x01, 0x72, 0x74, 0x53, 0x00 }, Bytes(21, 0xEE) })), 26);
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] {
        opens(concat({ { 0x01, 0x72, 0x74, 0x53, 0x01 }, Bytes(21, 0) }));
    }),
        "Wrong ObjectStreamer signature");
    // A header that is cut short, or missing entirely, is a bad format.
    EXPECT_THROW(opens({ 0x01, 0x72, 0x74 }), Orn::BadStreamFormatException);
    EXPECT_THROW(opens({}), Orn::BadStreamFormatException);

    TempFolder tmp;
    // A file open for both reading and writing is refused.
    Orn::File both(tmp.file("both.bin").c_str(), Orn::File::MODE_UPDATE);
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { ObjectStreamer os(&both, false); }),
        "Orn::ObjectStreamer : Bidirectional streams not supported");

    // An owned stream goes with the streamer (the leak sanitizer checks).
    ObjectStreamer* pOs = new ObjectStreamer(new MemStream(), true);
    // A fresh MemStream is writable only, so the streamer takes the writing direction.
    EXPECT_TRUE(pOs->isWriting());
    delete pOs;
}

TEST(ObjectStreamer, Ids)
{
    MemStream ms;
    ObjectStreamer os(&ms, false);
    int a, b;
    // Ids are handed out from 0 in call order.
    EXPECT_EQ(os.assignId(&a), 0);
    EXPECT_EQ(os.assignId(&b), 1);
    EXPECT_EQ(os.idOf(&b), 1);
    // An address that was never assigned gives -1.
    EXPECT_EQ(os.idOf(&ms), -1);
    EXPECT_FALSE(os.isKnown(4));
    // bind attaches an object to any id, here 4, with nothing bound at 2 or 3 first.
    os.bind(4, &a);
    EXPECT_TRUE(os.isKnown(4));
    EXPECT_EQ(os.objectOf(4), &a);
}

TEST(ObjectStreamer, FormatErrors)
{
    auto readList = [](ObjectStreamer& os) {
        List<String> l;
        l.persistFrom(os);
    };
    auto readHash = [](ObjectStreamer& os) {
        StringTable h;
        h.persistFrom(os);
    };
    typedef Orn::BadStreamFormatException Bad;
    // Each reader names itself in the message, which ends with a newline.
    EXPECT_EQ(messageReading<Bad>({ 0x05, 0x24, 0x00 }, readList), "List::persistFrom : unknown format version\n");
    EXPECT_EQ(messageReading<Bad>({ 0x05, 0x15, 0x00 }, readList), "List::persistFrom : bad stream format\n");
    EXPECT_EQ(messageReading<Bad>({ 0x05, 0x01, 0x74, 0x73, 0x4D, 0, 0, 0, 0 }, readList),
        "List::persistFrom : bad stream format\n");
    EXPECT_EQ(messageReading<Bad>({ 0x05, 0x23, 0x00 }, readHash), "Hash::persistFrom : unknown format version\n");
    // The byte that opens every list fixture is a bad format when given to the hash reader.
    EXPECT_EQ(messageReading<Bad>({ 0x05, 0x14, 0x00 }, readHash), "Hash::persistFrom : bad stream format\n");
    EXPECT_EQ(messageReading<Bad>({ 0x05, 0x02, 0x68, 0x73, 0x00 }, readHash),
        "Hash::persistFrom : bad stream format\n");
}

// A back-reference to an object not read yet, including an object that
// points at itself (which writes fine).
TEST(ObjectStreamer, BackReferenceToAnUnreadObjectFails)
{
    auto readLinks = [](ObjectStreamer& os) {
        List<Link*> l;
        l.persistFrom(os);
    };
    // A list whose one element is a reference to an id that no object has been read into yet.
    EXPECT_EQ(messageReading<Orn::FatalErrorException>({ 0x05, 0x14, 0x01, 0x01, 0, 0, 0, 0 }, readLinks),
        "AlreadyLoaded failed");

    Link self;
    self.m_pNext = &self;
    MemStream ms;
    {
        ObjectStreamer os(&ms, false);
        // A Link pointing at itself writes without error.
        List<Link*>(&self).persistTo(os);
    }
    EXPECT_EQ(bytesOf(ms), (Bytes { 0x05, 0x14, 0x01, 0x00, 0, 0, 0, 0, 0x01, 0, 0, 0, 0 }));
    // Reading those bytes back fails the same way as the dangling reference above.
    EXPECT_EQ(messageReading<Orn::FatalErrorException>(bytesOf(ms), readLinks), "AlreadyLoaded failed");
}
