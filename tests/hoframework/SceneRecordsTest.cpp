// The scene records in their saved form: the item record (written as
// version 2, version 1 still read, version 0 refused) in both byte orders
// against hand-built bytes, truncated and corrupt data, the emitter record
// and its table, the save record, and the item's centre.
#include "ThrownMessage.h"
#include "SceneTestSupport.h"

#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "hoframework/scenes/core/HOSaveData.h"
#include "orn2/MemStream.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "orn2/ObjectStreamer.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::uint8_t> Bytes;

// Builds a stream's bytes by hand: the streamer's header, then fields.
class ByteBuilder {
public:
    // The constructor pushes one header byte, so every built buffer starts the way the output of
    // written() does; the expected records in this file begin with it for that reason.
    explicit ByteBuilder(bool bLittleEndian) : m_bLittle(bLittleEndian) { m_bytes.push_back(0x05); }
    ByteBuilder& byte(int n)
    {
        // Only the low eight bits of n are kept, so callers pass values from 0 to 255.
        m_bytes.push_back(static_cast<std::uint8_t>(n));
        return *this;
    }
    // Emits the four bytes of n in the builder's byte order; for example 0x0102 gives 02 01 00 00
    // little-endian and 00 00 01 02 big-endian, matching what a MemStream set to that order
    // writes.
    ByteBuilder& i32(std::uint32_t n)
    {
        for (int i = 0; i < 4; ++i)
            byte(m_bLittle ? (n >> (8 * i)) & 0xFF : (n >> (8 * (3 - i))) & 0xFF);
        return *this;
    }
    // Short strings only: the length fits in one LEB128 byte.
    ByteBuilder& str(const std::string& s)
    {
        // The 0x12 tag precedes every string, and its size is cast to a single byte, so the result
        // is a well-formed record only within the limit noted above.
        byte(0x12).byte(static_cast<int>(s.size()));
        for (char c : s)
            byte(static_cast<std::uint8_t>(c));
        return *this;
    }
    // Public so that callers can chain calls and then take the finished bytes directly.
    Bytes m_bytes;
    // Fixed at construction; each i32 call consults it.
    bool m_bLittle;
};

// The item record of the fixture: state 3, one tag, one pending line, one
// queued action, result 1, resume 3, saved result 2, then the animation's
// sequence and frame; version 2 carries the two snapshots, version 1 not.
Bytes itemRecord(bool bLittle, int nVersion, const std::string& sAnim = "walk", std::uint32_t nFrame = 0x0102)
{
    // The layout this builds gives the fixed offsets the corruption test relies on: header at 0,
    // version at 1, state at 2 to 5, the hash marker at 6 and its header 0x13 at 7, the tag count
    // at 8, the first key's 0x12 at 9 and length at 10, then the line list's header at 22, its
    // count at 23 and the first line's token count at 26.
    ByteBuilder b(bLittle);
    // With little-endian order the state's lowest byte sits at offset 2, which
    // FoundItemReadsBackTransparent overwrites to change the state to 2.
    b.byte(nVersion).i32(3);
    // The tag hash holds one entry, "hintable" mapped to an empty value.
    b.byte(0).byte(0x13).byte(1).str("hintable").str("");
    // The outer list of pending lines holds one entry, and each line is itself a list written on
    // the next line.
    b.byte(0).byte(0x14).byte(1);
    // The single line has two tokens, which read back and join to "playsample wait".
    b.byte(0).byte(0x14).byte(2).str("playsample").str("wait");
    // The action queue holds one name.
    b.byte(0).byte(0x14).byte(1).str("click");
    // The result state, 1, is written at every version.
    b.i32(1);
    // These two snapshot fields exist only from version 2, so a version 1 record is eight bytes
    // shorter and its reader must leave them at their defaults.
    if (nVersion >= 2)
        b.i32(3).i32(2);
    // The trailing 1 is the enabled flag, which the read test expects to turn bEnabled back to
    // true.
    b.str(sAnim).i32(nFrame).byte(1);
    return b.m_bytes;
}

// The item the fixture describes (without an animation sprite, which the
// record only reads back by name).
void fillItem(HOItem& item)
{
    // These values mirror itemRecord field for field, so writing this item must give exactly the
    // fixture's bytes.
    item.nState = 3;
    item.hTags.set("hintable", "");
    item.lActionCommands.append(Orn::List<Orn::String>(Orn::String("playsample"), Orn::String("wait")));
    item.lActionQueue.append("click");
    item.nResultState = 1;
    item.nResumeState = 3;
    // No sprite is set, so the record's animation name is written empty and its frame as 0.
    item.nSavedResultState = 2;
}

// Runs fnWrite against a fresh in-memory stream and returns every byte it holds, header included.
Bytes written(bool bLittle, const std::function<void(Orn::ObjectStreamer&)>& fnWrite)
{
    Orn::MemStream mem;
    // The byte order is set before the streamer exists, so the header and all of the fields follow
    // it.
    mem.setByteOrder(bLittle);
    {
        Orn::ObjectStreamer os(&mem, false);
        // The inner scope ends the streamer before the bytes are copied, so the copy is taken only
        // after the streamer has finished with the stream.
        fnWrite(os);
    }
    return Bytes(mem.getData(), mem.getData() + mem.getSize());
}

void readFrom(const Bytes& bytes, bool bLittle, const std::function<void(Orn::ObjectStreamer&)>& fnRead)
{
    // The view reads over the caller's vector, which stays alive for the whole call.
    Orn::MemStream view(bytes.data(), static_cast<int>(bytes.size()));
    // This must match the order used to build the bytes, or each i32 would read back reversed.
    view.setByteOrder(bLittle);
    Orn::ObjectStreamer os(&view, false);
    fnRead(os);
}

} // namespace

TEST(HOItemRecord, WritesVersion2InBothByteOrders)
{
    // The same item must give the hand-built bytes in both orders, checking each multi-byte
    // field's layout.
    for (bool bLittle : { true, false }) {
        // Without an animation sprite the record holds "" and frame 0.
        HOItem item;
        fillItem(item);
        // The expected record is version 2 with an empty animation name and frame 0, because
        // fillItem leaves the sprite unset.
        EXPECT_EQ(written(bLittle, [&](Orn::ObjectStreamer& os) { item.persistTo(os); }), itemRecord(bLittle, 2, "", 0))
            << (bLittle ? "little" : "big") << "-endian";
    }
}

TEST(HOItemRecord, ReadsVersions2And1AndRoundTripsByteExact)
{
    for (bool bLittle : { true, false }) {
        // Version 3 is included to show that a newer number is read the same way as version 2,
        // snapshots and all.
        for (int nVersion : { 2, 1, 3 }) {
            SCOPED_TRACE(std::string(bLittle ? "little" : "big") + "-endian, version " + std::to_string(nVersion));
            HOItem item;
            // These fields are preset to values the record never holds, so the checks below prove
            // that reading overwrites them; for version 1 the snapshots come back as 0, not 9.
            item.nResumeState = 9;
            item.nSavedResultState = 9;
            item.bEnabled = false;
            readFrom(itemRecord(bLittle, nVersion), bLittle, [&](Orn::ObjectStreamer& os) { item.persistFrom(os); });
            EXPECT_EQ(item.nState, 3);
            ASSERT_EQ(item.hTags.size(), 1);
            EXPECT_EQ(item.hTags.get("hintable"), "");
            ASSERT_EQ(item.lActionCommands.size(), 1);
            EXPECT_EQ(item.lActionCommands[0].join(" "), "playsample wait");
            ASSERT_EQ(item.lActionQueue.size(), 1);
            EXPECT_EQ(item.lActionQueue[0], "click");
            EXPECT_EQ(item.nResultState, 1);
            // A version 1 record carries no resume state or saved result, so both are expected to
            // read back as 0.
            EXPECT_EQ(item.nResumeState, nVersion == 1 ? 0 : 3);
            EXPECT_EQ(item.nSavedResultState, nVersion == 1 ? 0 : 2);
            EXPECT_EQ(item.sAnimName, "walk");
            EXPECT_EQ(item.nAnimFrame, 0x0102);
            EXPECT_TRUE(item.bEnabled);
        }
    }

    // A fuller item survives write, read and write unchanged.
    HOItem item;
    fillItem(item);
    // Four extra tags, a second line and a second queued action make the record bigger than the
    // fixture, so more than one entry per container goes through the round trip.
    for (const char* pszTag : { "fixed", "notpenalty", "color", "z" })
        item.hTags.set(pszTag, "v");
    item.lActionCommands.append(Orn::List<Orn::String>(Orn::String("find"), Orn::String("$item")));
    item.lActionQueue.append("usedwith");
    Bytes first = written(true, [&](Orn::ObjectStreamer& os) { item.persistTo(os); });
    HOItem copy;
    readFrom(first, true, [&](Orn::ObjectStreamer& os) { copy.persistFrom(os); });
    // Writing the copy must reproduce the first write byte for byte, which shows that nothing is
    // lost or reordered on the way through.
    EXPECT_EQ(written(true, [&](Orn::ObjectStreamer& os) { copy.persistTo(os); }), first);
}

TEST(HOItemRecord, RefusesVersion0)
{
    Bytes bytes = itemRecord(true, 2);
    // Offset 1 is the version byte, right after the header.
    bytes[1] = 0;
    HOItem item;
    EXPECT_EQ(thrownMessage([&] { readFrom(bytes, true, [&](Orn::ObjectStreamer& os) { item.persistFrom(os); }); }),
        "Assertion failed : nVersion >= 1");
}

TEST(HOItemRecord, FoundItemReadsBackTransparent)
{
    FakeImageEnv env;
    HOItem item;
    // The sprite must be set before reading, because the found state acts on an existing sprite.
    item.pSprite = new Sprite(FakeImageEnv::solid(4, 4, Color(1, 2, 3, 255)), 0, 0, 0);
    Bytes bytes = itemRecord(true, 2);
    // In little-endian order this is the state's lowest byte, so 3 becomes 2.
    bytes[2] = 2; // state found
    readFrom(bytes, true, [&](Orn::ObjectStreamer& os) { item.persistFrom(os); });
    EXPECT_EQ(item.nState, 2);
    ASSERT_TRUE(item.pSprite);
    // A found item's sprite reads back fully transparent.
    EXPECT_EQ(item.pSprite->getAlpha(), 0.0f);
}

TEST(HOItemRecord, EveryTruncationFailsAsBadStreamFormat)
{
    for (bool bLittle : { true, false }) {
        Bytes full = itemRecord(bLittle, 2);
        // From the header byte alone up to one byte short of the record.
        for (size_t n = 1; n < full.size(); ++n) {
            Bytes cut(full.begin(), full.begin() + n);
            HOItem item;
            EXPECT_THROW(readFrom(cut, bLittle, [&](Orn::ObjectStreamer& os) { item.persistFrom(os); }),
                Orn::BadStreamFormatException)
                << "cut at " << n;
        }
    }
}

TEST(HOItemRecord, CorruptCountsAndHeadersFailBeforeReading)
{
    struct Case {
        const char* pszName;
        std::function<Bytes()> fnBytes;
        const char* pszMessage;
    };
    const Bytes good = itemRecord(true, 2);
    // Offsets in the fixture: the hash header at 7, its count at 8, the
    // first key's length at 10, the line list's header at 22 and count at
    // 23, the first line's token count at 26.
    auto patched = [good](std::vector<std::pair<size_t, std::vector<std::uint8_t>>> edits) {
        Bytes b = good;
        for (auto& edit : edits) {
            b.erase(b.begin() + edit.first);
            b.insert(b.begin() + edit.first, edit.second.begin(), edit.second.end());
        }
        return b;
    };
    const Case cases[] = {
        { "negative tag count",
            [&] {
                // As LEB128, FF FF FF FF 0F is 0xFFFFFFFF, which reads as the signed count -1.
                return patched({ { 8, { 0xFF, 0xFF, 0xFF, 0xFF, 0x0F } } });
            },
            "Saved record: negative hash count (-1)" },
        { "tag count past the data",
            [&] {
                // FF FF 03 decodes to 127 + 127·128 + 3·16384 = 65535, far more entries than the
                // bytes that follow can hold.
                return patched({ { 8, { 0xFF, 0xFF, 0x03 } } });
            },
            "Saved record: hash count 65535 does not fit" },
        { "line count past the data",
            [&] {
                // The single byte 0x40 is a count of 64 lines.
                return patched({ { 23, { 0x40 } } });
            },
            "Saved record: line count 64 does not fit" },
        { "token count past the data",
            [&] {
                return patched({ { 26, { 0x7F } } });
            },
            "Saved record: list count 127 does not fit" },
        { "string length past the data",
            [&] {
                // FF FF FF 7F decodes to 2^28 − 1 = 268435455, the length shown in the message.
                return patched({ { 10, { 0xFF, 0xFF, 0xFF, 0x7F } } });
            },
            "Saved record: string length 268435455 does not fit" },
        { "hash header of another type",
            [&] {
                // This puts a list header where the hash header belongs.
                return patched({ { 7, { 0x14 } } });
            },
            "Hash::persistFrom : bad stream format\n" },
        { "hash header of another version",
            [&] {
                return patched({ { 7, { 0x23 } } });
            },
            "Hash::persistFrom : unknown format version\n" },
        { "list header of another type",
            [&] {
                // This puts a hash header where the line list's header belongs.
                return patched({ { 22, { 0x13 } } });
            },
            "List::persistFrom : bad stream format\n" },
        { "string of the old form",
            [&] {
                // Offset 9 is the 0x12 tag of the first key, so the first string is met in another
                // form.
                return patched({ { 9, { 0x01 } } });
            },
            "Stream::readString : bad stream format\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Bytes bytes = c.fnBytes();
        HOItem item;
        std::string sMessage;
        // Only BadStreamFormatException is caught, so any other exception type fails the test
        // outright; if nothing is thrown, sMessage stays empty and the comparison below fails.
        try {
            readFrom(bytes, true, [&](Orn::ObjectStreamer& os) { item.persistFrom(os); });
        } catch (const Orn::BadStreamFormatException& e) {
            sMessage = e.getMessage();
        }
        // This is a prefix comparison, so a message may carry more detail after the expected text.
        EXPECT_EQ(sMessage.compare(0, std::string(c.pszMessage).size(), c.pszMessage), 0) << sMessage;
    }
}

TEST(HOParticleEmitterRecord, WritesTheRemainingDelay)
{
    struct Case {
        bool bTimer;
        float fElapsed;
        int nDelay;
        int nWritten;
    };
    // Less than a second after the start always 1; else the delay less the
    // whole seconds gone, never below 0; never started: the whole delay.
    // Delays and times at the ends of their ranges do not overflow.
    const Case cases[] = { { true, 0.5f, 7, 1 }, { true, 0.5f, 0, 1 }, { true, 3.2f, 7, 4 }, { true, 9.0f, 7, 0 },
        { true, 0.0f, 7, 7 }, { false, 0.0f, 5, 5 }, { true, 3.2f, INT_MIN, 0 }, { true, 5e9f, INT_MAX, 0 } };
    // Worked cases: 3.2 s of a 7 s delay writes 7 − 3 = 4, and 9 s writes 0. An elapsed time of
    // exactly 0 counts as not yet started and writes the whole 7. INT_MIN and INT_MAX both come
    // out as 0.
    for (const Case& c : cases) {
        HOParticleEmitter emitter;
        emitter.sFile = "sparks.emitter";
        emitter.nX = 400;
        emitter.nY = -3;
        emitter.nLayer = 5;
        emitter.nDelay = c.nDelay;
        if (c.bTimer) {
            emitter.pTimer = new Timer(0.0f, 0);
            // The timer runs for the delay in seconds, as start() sets it in StartsAndResets, so
            // the elapsed value below is measured against the same duration.
            emitter.pTimer->setDuration(static_cast<float>(c.nDelay), true);
            emitter.pTimer->setElapsed(c.fElapsed);
        }
        // The emitter record has no version byte. The file name comes straight after the header,
        // and y = −3 is written as its two's-complement word 0xFFFFFFFD.
        Bytes expected = ByteBuilder(true)
                             .str("sparks.emitter")
                             .i32(400)
                             .i32(static_cast<std::uint32_t>(-3))
                             .i32(5)
                             .i32(static_cast<std::uint32_t>(c.nWritten))
                             .m_bytes;
        EXPECT_EQ(written(true, [&](Orn::ObjectStreamer& os) { emitter.persistTo(os); }), expected)
            << "elapsed " << c.fElapsed << ", delay " << c.nDelay;

        HOParticleEmitter back;
        readFrom(expected, true, [&](Orn::ObjectStreamer& os) { back.persistFrom(os); });
        EXPECT_EQ(back.sFile, "sparks.emitter");
        EXPECT_EQ(back.nX, 400);
        EXPECT_EQ(back.nY, -3);
        EXPECT_EQ(back.nLayer, 5);
        // Reading gives back the remaining delay that was written, not the original nDelay.
        EXPECT_EQ(back.nDelay, c.nWritten);
    }
}

TEST(HOParticleEmitterRecord, RefusesPlacesLayersAndDelaysNoScriptGives)
{
    struct Case {
        std::uint32_t nX, nY, nLayer, nDelay;
        const char* pszMessage;
    };
    // 2^20 = 1048576 bounds x, y and the layer on both sides, as the messages show.
    const std::uint32_t nMax = 1u << 20;
    const Case cases[] = {
        { 1, 2, 0x7FFFFFFF, 0, "Saved record: emitter layer 2147483647 is out of range (-1048576 to 1048576)" },
        { 1, 2, 0x80000000u, 0, "Saved record: emitter layer -2147483648 is out of range" },
        { 1, 2, 3, 0x80000000u, "Saved record: emitter delay -2147483648 is out of range (0 to 86400)" },
        { 1, 2, 3, 0xFFFFFFFFu, "Saved record: emitter delay -1 is out of range" },
        { 1, 2, 3, 86401, "Saved record: emitter delay 86401 is out of range" },
        { nMax + 1, 2, 3, 4, "Saved record: emitter x 1048577 is out of range" },
        { 1, 0u - nMax - 1, 3, 4, "Saved record: emitter y -1048577 is out of range" },
    };
    for (const Case& c : cases) {
        // The fields are passed as raw 32-bit words, so negative values such as 0u − nMax − 1 =
        // −1048577 come from unsigned wraparound.
        Bytes bytes = ByteBuilder(true).str("sparks.emitter").i32(c.nX).i32(c.nY).i32(c.nLayer).i32(c.nDelay).m_bytes;
        HOParticleEmitter emitter;
        std::string sMessage =
            thrownMessage([&] { readFrom(bytes, true, [&](Orn::ObjectStreamer& os) { emitter.persistFrom(os); }); });
        EXPECT_EQ(sMessage.compare(0, std::string(c.pszMessage).size(), c.pszMessage), 0) << sMessage;
    }
    // The ends themselves are read.
    Bytes edge = ByteBuilder(true).str("e").i32(0u - nMax).i32(nMax).i32(nMax).i32(86400).m_bytes;
    HOParticleEmitter emitter;
    readFrom(edge, true, [&](Orn::ObjectStreamer& os) { emitter.persistFrom(os); });
    EXPECT_EQ(emitter.nX, -(1 << 20));
    // The check goes through the sum with LAYER_Z_OFFSET, so the top layer must still give nMax +
    // 1122 without overflowing.
    EXPECT_EQ(emitter.nLayer + HOParticleEmitter::LAYER_Z_OFFSET, (1 << 20) + 1122);
    EXPECT_EQ(emitter.nDelay, 86400);
}

TEST(HOParticleEmitterRecord, StartsAndResets)
{
    FakeImageEnv env;
    GameMode mode;
    // The emitter file is served from memory as plain text that names the image "spark", which is
    // registered just below so that start() can build the emitter.
    Orn::MemoryResourceProvider* pResources = new Orn::MemoryResourceProvider();
    env.m_pApp->addResourceProvider(pResources, true);
    const char* pszText = "image spark\n";
    Orn::Resource* pResource = new Orn::Resource(static_cast<int>(std::strlen(pszText)), nullptr, true);
    std::memcpy(pResource->getData(), pszText, std::strlen(pszText));
    pResources->addResource("sparks.emitter", pResource);
    env.m_pApp->addImage("spark", FakeImageEnv::solid(2, 2, Color(255, 255, 255, 255)), true);

    HOParticleEmitter emitter;
    emitter.sFile = "sparks.emitter";
    emitter.nX = 40;
    emitter.nY = 30;
    emitter.nLayer = 2;
    emitter.nDelay = 3;
    emitter.start(&mode);
    ASSERT_TRUE(emitter.pEmitter);
    ASSERT_TRUE(emitter.pTimer);
    // The emitter's base z is the layer shifted by 1122, and it is placed at (x, y) in the given
    // mode.
    EXPECT_EQ(emitter.pEmitter->getBaseZ(), 2 + 1122);
    EXPECT_EQ(emitter.pEmitter->getPosition(), Point(40, 30));
    EXPECT_EQ(emitter.pEmitter->getMode(), &mode);
    // start() creates a timer for the whole delay that has not yet begun counting.
    EXPECT_EQ(emitter.pTimer->getDuration(), 3.0f);
    EXPECT_EQ(emitter.pTimer->getElapsed(), 0.0f);

    // reset() returns every field to empty or zero and drops both the emitter and the timer.
    emitter.reset();
    EXPECT_EQ(emitter.sFile, "");
    EXPECT_EQ(emitter.nX + emitter.nY + emitter.nLayer + emitter.nDelay, 0);
    EXPECT_FALSE(emitter.pEmitter);
    EXPECT_FALSE(emitter.pTimer);
    // Clears the cached emitter definitions, which were read here from this test's own resource.
    ParticleEmitter::clearDefinitionCache();
}

TEST(HOParticleEmitterRecord, TableRoundTripsAndAcceptsOnlyNewRecords)
{
    Orn::Hash<Orn::String, HOParticleEmitter*> hTable(97);
    for (const char* pszName : { "smoke", "sparks" }) {
        HOParticleEmitter* p = new HOParticleEmitter();
        p->sFile = Orn::String(pszName) + ".emitter";
        p->nDelay = 2;
        hTable.set(pszName, p);
    }
    Bytes bytes = written(true, [&](Orn::ObjectStreamer& os) { HOParticleEmitter::writeTable(os, hTable); });

    // Read over a table that already holds an emitter: it is replaced.
    Orn::Hash<Orn::String, HOParticleEmitter*> hRead(97);
    // An entry present before reading does not survive; the table is expected to hold only the two
    // names read.
    hRead.set("old", new HOParticleEmitter());
    readFrom(bytes, true, [&](Orn::ObjectStreamer& os) { HOParticleEmitter::readTable(os, hRead); });
    ASSERT_EQ(hRead.size(), 2);
    EXPECT_EQ(hRead.get("smoke")->sFile, "smoke.emitter");
    EXPECT_EQ(hRead.get("sparks")->nDelay, 2);
    // Reading creates new emitters rather than reusing the written ones.
    EXPECT_NE(hRead.get("smoke"), hTable.get("smoke"));
    EXPECT_EQ(written(true, [&](Orn::ObjectStreamer& os) { HOParticleEmitter::writeTable(os, hRead); }), bytes);

    // One emitter under two names, and a null: both refused. A name given
    // twice with two new records keeps the later one.
    // Padded, so that the count fits in the bytes left and the entries
    // themselves are judged.
    auto table = [](std::function<void(ByteBuilder&)> fnEntries, int nCount) {
        ByteBuilder b(true);
        b.byte(0x13).byte(nCount);
        fnEntries(b);
        b.m_bytes.resize(b.m_bytes.size() + 64, 0);
        return b.m_bytes;
    };
    // A leading 0 marks a new emitter record, followed by its id, file, x, y, layer and delay; the
    // delay of 4 is what the "twice" check later finds.
    auto record = [](ByteBuilder& b, const char* pszFile, int nId) {
        b.byte(0).i32(static_cast<std::uint32_t>(nId)).str(pszFile).i32(1).i32(2).i32(3).i32(4);
    };
    Bytes shared = table(
        [&](ByteBuilder& b) {
            b.str("a");
            record(b, "a.emitter", 0);
            // For "b", the byte 1 is followed by id 0, which points back at the record already
            // read for "a"; the message names that byte as reference tag 1.
            b.str("b").byte(1).i32(0);
        },
        2);
    Bytes null = table([&](ByteBuilder& b) { b.str("a").byte(2); }, 1);
    Bytes twice = table(
        [&](ByteBuilder& b) {
            b.str("a");
            record(b, "first.emitter", 0);
            b.str("a");
            // Same name, a new id: the second record replaces the first under "a".
            record(b, "second.emitter", 1);
        },
        2);

    std::string sMessage = thrownMessage(
        [&] { readFrom(shared, true, [&](Orn::ObjectStreamer& os) { HOParticleEmitter::readTable(os, hRead); }); });
    EXPECT_EQ(sMessage, "Saved emitter: expected a new emitter record, got reference tag 1");
    // The table went from 2 entries to 1, so it is emptied before reading and keeps whatever was
    // read before the failure.
    EXPECT_EQ(hRead.size(), 1) << "the entry read before the failure stays";
    sMessage = thrownMessage(
        [&] { readFrom(null, true, [&](Orn::ObjectStreamer& os) { HOParticleEmitter::readTable(os, hRead); }); });
    EXPECT_EQ(sMessage, "Saved emitter: expected a new emitter record, got reference tag 2");
    // The null comes first, so nothing is kept.
    EXPECT_EQ(hRead.size(), 0);
    readFrom(twice, true, [&](Orn::ObjectStreamer& os) { HOParticleEmitter::readTable(os, hRead); });
    ASSERT_EQ(hRead.size(), 1);
    EXPECT_EQ(hRead.get("a")->sFile, "second.emitter");
    EXPECT_EQ(hRead.get("a")->nDelay, 4);

    // A count of 10 with a single name and 64 zero bytes left is refused up front by the count
    // check, before any entry is read.
    Bytes huge = table([&](ByteBuilder& b) { b.str("a"); }, 10);
    EXPECT_EQ(thrownMessage([&] {
        readFrom(huge, true, [&](Orn::ObjectStreamer& os) { HOParticleEmitter::readTable(os, hRead); });
    }).rfind("Saved record: emitter count 10 does not fit", 0),
        0u);

    // The test owns every emitter in both tables, including the ones readTable created, and
    // deletes them before clearing.
    for (Orn::Hash<Orn::String, HOParticleEmitter*>* pTable : { &hTable, &hRead }) {
        pTable->forEach([](const Orn::String&, HOParticleEmitter* const& p) { delete p; });
        pTable->clear();
    }
}

TEST(HOSaveDataRecord, RoundTripsAndClears)
{
    HOSaveData data;
    data.bHasData = true;
    // The blob holds 0x01 bytes, which must go through unchanged.
    data.sBlob = Orn::String("\x01\x02 scene \x01\x01");
    Bytes bytes = written(true, [&](Orn::ObjectStreamer& os) { data.persistTo(os); });
    // The save record is the flag byte (1 for bHasData) followed by the blob as one string.
    EXPECT_EQ(bytes, ByteBuilder(true).byte(1).str(std::string("\x01\x02 scene \x01\x01")).m_bytes);
    HOSaveData back;
    readFrom(bytes, true, [&](Orn::ObjectStreamer& os) { back.persistFrom(os); });
    EXPECT_TRUE(back.bHasData);
    EXPECT_EQ(back.sBlob, data.sBlob);
    back.clear();
    EXPECT_FALSE(back.bHasData);
    // clear() resets only the flag, and the blob stays as it was.
    EXPECT_EQ(back.sBlob, data.sBlob);
}

TEST(HOItemRecord, CenterPrefersTheAnimationThenTheSpriteThenTheScreen)
{
    SceneEnv env;
    HOItem item;
    // Starting from (−1, −1) shows that getCenter writes its out-parameter as well as returning
    // the point.
    Point pt(-1, -1);
    // With neither sprite nor animation, the result is (400, 300).
    EXPECT_EQ(item.getCenter(pt), Point(400, 300));
    EXPECT_EQ(pt, Point(400, 300));

    item.pSprite = new Sprite(FakeImageEnv::solid(20, 10, Color(0, 0, 0, 255)), 100, 200, 0);
    // A 20×10 sprite at (100, 200) has its centre at (100 + 10, 200 + 5) = (110, 205).
    EXPECT_EQ(item.getCenter(pt), Point(110, 205));

    Orn::SmartPtr<Animation> pAnimation(new Animation(10.0f));
    pAnimation->addSequence("default", true, 10.0f);
    pAnimation->addFrame("default", FakeImageEnv::solid(4, 6, Color(0, 0, 0, 255)), 1);
    item.pAnimSprite = new AnimSprite(pAnimation, 10, 20, 0);
    item.pAnimSprite->play("default", 0.0f, -1);
    // A 4×6 frame at (10, 20) gives (12, 23), so the animation is chosen over the sprite when both
    // are set.
    EXPECT_EQ(item.getCenter(pt), Point(12, 23));
}
