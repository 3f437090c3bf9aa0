// The ".dat" archive: what the compiler writes, what the reader accepts in
// either byte order, and how damaged archives are refused.
#include "ArchiveFixture.h"
#include "TempFolder.h"

#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/ResourceFileCompiler.h"
#include "orn2/ResourceFileEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ArchiveFixture;

namespace {

// A Source holds an entry name and its exact bytes. std::string keeps a length, so zero bytes and
// empty data survive.
struct Source {
    std::string name;
    std::string data;
};

// Writes an archive through the compiler, each entry from a memory stream.
void compile(const std::string& path, const std::vector<Source>& sources)
{
    // The compiler writes to the file stream it is given. begin comes before the first addEntry
    // and finish after the last.
    Orn::SmartPtr<Orn::Stream> pOut(new Orn::File(path.c_str(), Orn::File::MODE_WRITE));
    Orn::SmartPtr<Orn::ResourceFileCompiler> pCompiler(new Orn::ResourceFileCompiler(pOut));
    pCompiler->begin();
    for (const Source& s : sources) {
        Orn::MemStream data;
        data.write(static_cast<int>(s.data.size()), s.data.data());
        // Each source is rewound because the compiler copies from the current position, as
        // CompilerCopiesWhatTheSourceHolds shows.
        data.seek(0);
        pCompiler->addEntry(&data, s.name.c_str());
    }
    pCompiler->finish();
}

std::string fetch(Orn::ResourceFile& archive, const char* pszName)
{
    Orn::SmartPtr<Orn::Resource> pRes(archive.getResource(pszName));
    // The string is built from getData and getSize, so zero bytes and an empty entry come back
    // whole.
    return std::string(static_cast<const char*>(pRes->getData()), static_cast<size_t>(pRes->getSize()));
}

std::vector<std::string> sortedNames(Orn::ResourceFile& archive)
{
    std::vector<std::string> names;
    for (const Orn::String& s : archive.listNames())
        names.push_back(s.getBuffer());
    // Sorting makes comparisons independent of the order in which listNames returns names.
    std::sort(names.begin(), names.end());
    return names;
}

std::string pseudoRandom(size_t n, unsigned seed)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        // A linear congruential step. Each byte comes from bits 16 and up of the new state. The
        // same n and seed always give the same string, so tests regenerate expected data instead
        // of storing it.
        seed = seed * 1103515245u + 12345u;
        s[i] = static_cast<char>(seed >> 16);
    }
    return s;
}

} // namespace

TEST(ResourceFile, EmptyArchiveIsHeaderAndEmptyIndex)
{
    TempFolder dir;
    std::string path = dir.file("empty.dat");
    compile(path, {});

    std::string bytes = readFile(path);
    ASSERT_GE(bytes.size(), 12u);
    // The header is 12 bytes, and the compressed index starts directly after it.
    EXPECT_EQ(bytes.substr(0, 12), std::string("GRF\x05GRF\x01\x0C\x00\x00\x00", 12));
    // Inflating everything after the header gives the index of an archive with no records.
    EXPECT_EQ(zlibInflate(bytes.substr(12)), std::string("\x05\x00\x14\x00", 4));

    Orn::ResourceFile archive(path.c_str());
    EXPECT_TRUE(archive.listNames().isEmpty());
    EXPECT_FALSE(archive.exists("anything"));
    // The empty name is not found either.
    EXPECT_FALSE(archive.exists(""));
}

TEST(ResourceFile, WritesTheDocumentedIndexLayout)
{
    TempFolder dir;
    std::string path = dir.file("two.dat");
    compile(path, { { "A.txt", "alpha" }, { "b", "" } });

    std::string bytes = readFile(path);
    Orn::ResourceFile archive(path.c_str());
    // getEntries returns a new list, which the test deletes when done.
    Orn::List<Orn::ResourceFileEntry*>* pEntries = archive.getEntries();
    std::vector<std::uint32_t> offsets(2);
    for (Orn::ResourceFileEntry* p : *pEntries) {
        // Offsets are stored by name, because the order of the entry list is not relied on.
        offsets[p->getName() == "A.txt" ? 0 : 1] = static_cast<std::uint32_t>(p->getOffset());
        EXPECT_TRUE(p->getFlag());
    }
    delete pEntries;
    // The first entry starts right after the 12-byte header.
    EXPECT_EQ(offsets[0], 12u);

    // Bytes 8 to 11 are assembled little-endian. The top byte is cast to 32 bits before the shift
    // by 24, so the result does not depend on shifting an int into its sign bit. For example,
    // bytes 0x34 0x12 0 0 give 4660.
    std::uint32_t indexOffset = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8
        | static_cast<unsigned char>(bytes[10]) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[11])) << 24;
    ASSERT_LT(indexOffset, bytes.size());
    std::vector<Entry> expected = { { "A.txt", "alpha" }, { "b", "" } };
    // The inflated index must equal what the fixture's indexBytes builds from the same names, data
    // and offsets.
    EXPECT_EQ(zlibInflate(bytes.substr(indexOffset)), indexBytes(expected, offsets, false));
    // Each entry is a zlib stream of its own, starting at its offset.
    EXPECT_EQ(zlibInflate(bytes.substr(offsets[0])), "alpha");
}

TEST(ResourceFile, RoundTripKeepsNamesAndBytesWithCaseFolding)
{
    TempFolder dir;
    std::string path = dir.file("mixed.dat");
    // The large entry is 1 << 20 = 1048576 bytes, so it goes through many compressed writes.
    std::string big = pseudoRandom(1 << 20, 7);
    compile(path,
        {
            { "Images/Logo.PNG", "logo bytes" },
            { "Readme.TXT", "first" },
            { "README.txt", "second" },
            { "Big.bin", big },
            { "zero", "" },
        });

    Orn::ResourceFile archive(path.c_str());
    // Names are listed in lower case. "Readme.TXT" and "README.txt" fold together, so five sources
    // give four names.
    EXPECT_EQ(sortedNames(archive), (std::vector<std::string> { "big.bin", "images/logo.png", "readme.txt", "zero" }));
    for (const char* pszName : { "images/logo.png", "Images/Logo.PNG", "IMAGES/LOGO.png" }) {
        EXPECT_TRUE(archive.exists(pszName)) << pszName;
        EXPECT_EQ(fetch(archive, pszName), "logo bytes");
    }
    // Lookup compares the whole path, so a bare file name does not match.
    EXPECT_FALSE(archive.exists("logo.png")) << "the folder part of a name counts";
    EXPECT_EQ(fetch(archive, "readme.txt"), "second") << "the later of two case-equal names wins";
    EXPECT_EQ(archive.getResourceSize("BIG.BIN"), 1 << 20);
    EXPECT_EQ(fetch(archive, "big.bin"), big);
    EXPECT_EQ(fetch(archive, "zero"), "");
    // Fetches are independent of their order.
    EXPECT_EQ(fetch(archive, "Images/Logo.PNG"), "logo bytes");
    // getName gives back the name it is passed, unchanged.
    EXPECT_EQ(archive.getName("Some/Name"), "Some/Name");

    // getEntries keeps the spelling as written; the readme that survives is the later
    // "README.txt".
    Orn::List<Orn::ResourceFileEntry*>* pEntries = archive.getEntries();
    std::vector<std::string> original;
    for (Orn::ResourceFileEntry* p : *pEntries)
        original.push_back(p->getName().getBuffer());
    delete pEntries;
    std::sort(original.begin(), original.end());
    EXPECT_EQ(original, (std::vector<std::string> { "Big.bin", "Images/Logo.PNG", "README.txt", "zero" }));
}

TEST(ResourceFile, CompilerCopiesWhatTheSourceHolds)
{
    TempFolder dir;
    std::string path = dir.file("partial.dat");
    {
        Orn::SmartPtr<Orn::Stream> pOut(new Orn::File(path.c_str(), Orn::File::MODE_WRITE));
        Orn::SmartPtr<Orn::ResourceFileCompiler> pCompiler(new Orn::ResourceFileCompiler(pOut));
        pCompiler->setLevel(1);
        pCompiler->begin();
        // A source not at its start gives exactly its remaining bytes.
        std::string data = pseudoRandom(200000, 3);
        Orn::MemStream src;
        src.write(static_cast<int>(data.size()), data.data());
        // Starting 150000 bytes into 200000 leaves 50000 bytes to copy.
        src.seek(150000);
        EXPECT_GT(pCompiler->addEntry(&src, "tail"), 0);
        // A stream that was never written gives an empty entry.
        Orn::MemStream empty;
        pCompiler->addEntry(&empty, "empty");
        pCompiler->finish();
    }
    Orn::ResourceFile archive(path.c_str());
    EXPECT_EQ(archive.getResourceSize("tail"), 50000);
    // Regenerating with the same seed gives the expected tail without storing the source.
    EXPECT_EQ(fetch(archive, "tail"), pseudoRandom(200000, 3).substr(150000));
    EXPECT_EQ(fetch(archive, "empty"), "");
}

namespace {
// A writable memory stream that takes bytes only up to a fixed size, like a
// disk that fills up.
class CappedStream : public Orn::MemStream {
public:
    // m_nCap is the total number of bytes the stream will accept.
    explicit CappedStream(int nCap) : m_nCap(nCap) {}
    int write(int nCount, const void* pData) override
    {
        // Room is the cap minus the current position, and a write is cut to that room, never below
        // 0. With a cap of 14 at position 12, asking for 10 writes 2; at 14 it writes 0. The short
        // count is all the compiler sees of the full disk.
        int nRoom = m_nCap - tell();
        return Orn::MemStream::write(nCount < nRoom ? nCount : (nRoom > 0 ? nRoom : 0), pData);
    }

private:
    int m_nCap;
};
} // namespace

// The last compressed bytes of an entry or of the index reach the output only
// when their zlib stream ends; an output that refuses them is an error, not
// a quietly truncated archive.
TEST(ResourceFile, CompilerReportsAnOutputThatRunsOutOfRoom)
{
    const char* pszData = "a short entry that zlib holds back until its stream ends";
    // One entry (and the index when asked) into an output of nCap bytes;
    // returns where the output stands.
    auto compileOne = [&](int nCap, bool bFinish) {
        // Each call builds its own output and compiler, so the cases share no state.
        Orn::SmartPtr<Orn::Stream> pOut(new CappedStream(nCap));
        Orn::SmartPtr<Orn::ResourceFileCompiler> pCompiler(new Orn::ResourceFileCompiler(pOut));
        pCompiler->begin();
        Orn::MemStream data;
        data.writeText(pszData);
        data.seek(0);
        pCompiler->addEntry(&data, "a");
        if (bFinish)
            pCompiler->finish();
        // tell() reports how many bytes the capped output accepted.
        return pOut->tell();
    };
    // Where the header and the entry end, given room to spare.
    int nAfterEntry = compileOne(1 << 20, false);
    // The header and entry must take more than 14 bytes; otherwise the cap of 14 would not cut
    // inside the entry.
    ASSERT_GT(nAfterEntry, 14);
    // Room for the header and the zlib header of the entry only.
    EXPECT_THROW(compileOne(14, false), Orn::FileAccessException);
    // Room for the entry but not for the index.
    EXPECT_THROW(compileOne(nAfterEntry + 2, true), Orn::FileAccessException);
    // With a mebibyte of room the whole archive succeeds, so the throws above come from the cap
    // alone.
    EXPECT_NO_THROW(compileOne(1 << 20, true));
}

namespace {
// A source that fails part-way, as a file on a failing disk does.
class FailingSource : public Orn::MemStream {
public:
    // The data is written and the stream rewound, so reading starts at position 0.
    explicit FailingSource(const std::string& data)
    {
        write(static_cast<int>(data.size()), data.data());
        seek(0);
    }
    int read(int nCount, void* pBuffer) override
    {
        // Only a read from position 0 succeeds. Once the position has moved, every read throws, so
        // the compiler gets partial data and then a failure.
        if (tell() > 0)
            ORN_THROW(Orn::FileAccessException, "read failed");
        return Orn::MemStream::read(nCount, pBuffer);
    }
};
} // namespace

// A caller that goes on after a failed entry used to finish an archive whose
// index named that entry with size 0 over its partial bytes.
TEST(ResourceFile, FailedEntryLeavesNoRecord)
{
    TempFolder dir;
    std::string path = dir.file("after-failure.dat");
    {
        Orn::SmartPtr<Orn::Stream> pOut(new Orn::File(path.c_str(), 2));
        Orn::SmartPtr<Orn::ResourceFileCompiler> pCompiler(new Orn::ResourceFileCompiler(pOut));
        pCompiler->setLevel(0);
        pCompiler->begin();
        Orn::MemStream first;
        first.writeText("first");
        first.seek(0);
        pCompiler->addEntry(&first, "first");
        FailingSource broken(pseudoRandom(300000, 5));
        // The failure reaches the caller as FileAccessException. The compiler must still accept
        // the next entry.
        EXPECT_THROW(pCompiler->addEntry(&broken, "broken"), Orn::FileAccessException);
        Orn::MemStream last;
        last.writeText("last");
        last.seek(0);
        // finish must write an index that names only the entries that completed.
        pCompiler->addEntry(&last, "last");
        pCompiler->finish();
    }
    Orn::ResourceFile archive(path.c_str());
    EXPECT_EQ(sortedNames(archive), (std::vector<std::string> { "first", "last" }));
    EXPECT_EQ(fetch(archive, "first"), "first");
    EXPECT_EQ(fetch(archive, "last"), "last");
}

TEST(ResourceFile, ReadsArchivesOfEitherByteOrder)
{
    TempFolder dir;
    std::vector<Entry> entries = { { "Images/Logo.PNG", "logo" }, { "sound.ogg", pseudoRandom(70000, 9) } };
    // The same entries are built in both byte orders and must read back alike.
    for (bool bigEndian : { false, true }) {
        Options opt;
        opt.bigEndian = bigEndian;
        std::string path = dir.file(bigEndian ? "be.dat" : "le.dat");
        std::string bytes = buildArchive(entries, opt);
        // Bytes 4 to 7 appear in reversed order in the big-endian archive.
        EXPECT_EQ(bytes.substr(4, 4),
            bigEndian ? std::string("\x01"
                                    "FRG",
                4)
                      : std::string("GRF\x01", 4));
        writeFile(path, bytes);

        Orn::ResourceFile archive(path.c_str());
        EXPECT_EQ(sortedNames(archive), (std::vector<std::string> { "images/logo.png", "sound.ogg" }));
        EXPECT_EQ(fetch(archive, "IMAGES/logo.png"), "logo");
        EXPECT_EQ(fetch(archive, "sound.ogg"), entries[1].data);
    }
}

// failsOnFetch is false when opening must throw, and true when the archive opens and only fetching
// b.txt throws. All messageParts must appear in the message.
struct BadArchiveCase {
    const char* what;
    std::string bytes;
    bool failsOnFetch;
    const char* exceptionClass;
    std::vector<std::string> messageParts;
};

TEST(ResourceFile, RefusesDamagedArchivesWithTheirError)
{
    std::vector<Entry> good = { { "a.txt", "first entry" }, { "b.txt", pseudoRandom(5000, 1) } };
    // withOptions applies one edit to default Options and builds the good entries with them.
    auto withOptions = [&](void (*edit)(Options&)) {
        Options o;
        edit(o);
        return buildArchive(good, o);
    };
    // withEntry changes only the copy of b.txt, so a.txt stays intact for the fetch check.
    auto withEntry = [&](void (*edit)(Entry&)) {
        std::vector<Entry> e = good;
        edit(e[1]);
        return buildArchive(e);
    };
    std::string truncatedFile = buildArchive(good);
    // Nine bytes end inside the 12-byte header.
    truncatedFile.resize(9);
    // One byte changed, counted from the start of the index (which ends the
    // entries' data) or from the end of the file (which ends the index).
    auto changedAt = [&](int nFromIndex, int nFromEnd) {
        std::string bytes = buildArchive(good);
        // The index offset is taken from bytes 8 and 9 as a little-endian value.
        const size_t nIndex = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
        // A nonzero nFromEnd counts back from the end, so 1 is the last byte. Otherwise nFromIndex
        // is added to the index offset, so -1 is the last byte of b.txt's data. XOR with 0x20
        // flips one bit.
        bytes[nFromEnd ? bytes.size() - static_cast<size_t>(nFromEnd) : nIndex + static_cast<size_t>(nFromIndex)] ^=
            0x20;
        return bytes;
    };

    std::vector<BadArchiveCase> cases = {
        { "GRX magic", withOptions([](Options& o) { o.magic = "GRX"; }), false, "FatalErrorException",
            { "ResourceFile::ResourceFile : bad header" } },
        { "version 2", withOptions([](Options& o) { o.tag = 0x02465247; }), false, "FatalErrorException",
            { "ResourceFile::ResourceFile : unknown format version 2" } },
        { "wrong tag in both orders", withOptions([](Options& o) { o.tag = 0x01585247; }), false, "FatalErrorException",
            { "ResourceFile::ResourceFile : bad stream format : 00465247, got " } },
        { "index offset into the data", withOptions([](Options& o) { o.indexOffsetOverride = 12; }), false,
            "FatalErrorException",
            { "ResourceFile::ResourceFile : index is corrupt [", "nDbgStep = ", "nIdxOff = 12" } },
        { "index offset past the end", withOptions([](Options& o) { o.indexOffsetOverride = 0x7FFFFFF0; }), false,
            "FatalErrorException", { "index is corrupt", "nDbgStep = 0" } },
        { "file cut inside the header", truncatedFile, false, "FatalErrorException",
            { "ResourceFile::ResourceFile : bad header" } },
        { "huge size", withEntry([](Entry& e) { e.sizeOverride = 0x7FFFFFFF; }), false, "FatalErrorException",
            { "index is corrupt", "'b.txt' claims 2147483647 bytes" } },
        { "negative size", withEntry([](Entry& e) { e.sizeOverride = 0xFFFFFFF0u; }), false, "FatalErrorException",
            { "index is corrupt" } },
        { "entry offset past the index", withEntry([](Entry& e) { e.offsetOverride = 0x10000000; }), false,
            "FatalErrorException", { "index is corrupt", "'b.txt' starts at 268435456" } },
        { "entry offset inside the header", withEntry([](Entry& e) { e.offsetOverride = 4; }), false,
            "FatalErrorException", { "index is corrupt" } },
        { "truncated entry", withEntry([](Entry& e) { e.cutCompressed = 2000; }), true, "AssertFailException",
            { "Assertion failed : nRead == nSize" } },
        { "entry claims more than it holds", withEntry([](Entry& e) { e.sizeOverride = 6000; }), true,
            "AssertFailException", { "Assertion failed : nRead == nSize" } },
        { "entry claims less than it holds", withEntry([](Entry& e) { e.sizeOverride = 4000; }), true,
            "BadStreamFormatException", { "ResourceFile : entry 'b.txt' is corrupt : ", "past its expected end" } },
        { "entry's checksum changed", changedAt(-1, 0), true, "BadStreamFormatException",
            { "ResourceFile : entry 'b.txt' is corrupt : ", "incorrect data check" } },
        { "entry's data changed", changedAt(-1000, 0), true, "BadStreamFormatException",
            { "ResourceFile : entry 'b.txt' is corrupt : " } },
        { "index's checksum changed", changedAt(0, 1), false, "FatalErrorException",
            { "index is corrupt", "incorrect data check" } },
        { "index goes on past its records", withOptions([](Options& o) { o.indexTrailer = "more"; }), false,
            "FatalErrorException", { "index is corrupt", "goes on past" } },
        { "index's checksum cut off", withOptions([](Options& o) { o.cutIndex = 4; }), false, "FatalErrorException",
            { "index is corrupt", "cut short" } },
        { "index cut inside its records", withOptions([](Options& o) { o.cutIndex = 12; }), false,
            "FatalErrorException", { "index is corrupt", "end of" } },
    };

    TempFolder dir;
    // Every case overwrites the same path. SCOPED_TRACE tags each failure with the case name.
    for (const BadArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.file("bad.dat");
        writeFile(path, c.bytes);
        try {
            Orn::ResourceFile archive(path.c_str());
            // A case meant to fail on opening stops here if the archive opened anyway.
            ASSERT_TRUE(c.failsOnFetch) << "opened although damaged";
            EXPECT_EQ(fetch(archive, "a.txt"), "first entry") << "an intact entry still reads";
            // This fetch must throw. Reaching ADD_FAILURE means a damaged entry was returned.
            fetch(archive, "b.txt");
            ADD_FAILURE() << "fetched although damaged";
        } catch (const Orn::Exception& e) {
            // The exception class must match exactly. Each message part only needs to appear
            // somewhere in the message.
            EXPECT_STREQ(e.getClassName(), c.exceptionClass);
            for (const std::string& part : c.messageParts)
                EXPECT_NE(std::string(e.getMessage()).find(part), std::string::npos) << e.getMessage();
        }
    }
}

TEST(ResourceFile, MissingFileAndMissingName)
{
    TempFolder dir;
    // Opening a file that does not exist raises FileAccessException.
    EXPECT_THROW(Orn::ResourceFile(dir.file("none.dat").c_str()), Orn::FileAccessException);

    std::string path = dir.file("one.dat");
    compile(path, { { "one", "1" } });
    Orn::ResourceFile archive(path.c_str());
    try {
        // An unknown name raises FatalErrorException, whose message starts with the hash lookup's
        // text.
        archive.getResource("two");
        FAIL() << "no exception";
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_NE(std::string(e.getMessage()).find("Hash key not found : "), std::string::npos);
    }
}
