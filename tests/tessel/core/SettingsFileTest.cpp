// The settings file: its byte layout, bad and missing files, and saves that
// fail or are cut short never costing the previous file.
#include "ChildProcess.h"
#include "FileFaults.h"
#include "TempFolder.h"

#include "orn2/Exception.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <new>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

typedef Orn::Hash<Orn::String, Orn::String> SettingsTable;

// A temporary folder with the log in it, open for the test's life.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { openLog(m_temp.file("test.log").c_str()); }
    void TearDown() override { closeLog(); }

    std::string path() const { return m_temp.file("corvane2.dat"); }
    std::string log() const { return readFile(m_temp.file("test.log")); }
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        if (DIR* pDir = opendir(m_temp.path().c_str())) {
            while (dirent* pEntry = readdir(pDir))
                if (pEntry->d_name[0] != '.')
                    names.push_back(pEntry->d_name);
            closedir(pDir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static SettingsTable defaults()
    {
        SettingsTable h;
        h.set("Fullscreen", "TRUE");
        h.set("CustomCursor", "YES");
        return h;
    }

    TempFolder m_temp;
};

std::string value(SettingsTable& h, const char* pszKey)
{
    return h.hasKey(pszKey) ? h.get(pszKey).getBuffer() : "<none>";
}

std::string compressed(const std::string& sPlain)
{
    uLongf nPacked = compressBound(static_cast<uLong>(sPlain.size()));
    std::string sPacked(nPacked, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(&sPacked[0]), &nPacked, reinterpret_cast<const Bytef*>(sPlain.data()),
                  static_cast<uLong>(sPlain.size())),
        Z_OK);
    sPacked.resize(nPacked);
    return sPacked;
}

// The uncompressed content of a whole zlib stream.
std::string plain(const std::string& sPacked)
{
    std::vector<unsigned char> abPlain(1 << 16);
    uLongf nPlain = static_cast<uLongf>(abPlain.size());
    EXPECT_EQ(uncompress(abPlain.data(), &nPlain, reinterpret_cast<const Bytef*>(sPacked.data()), sPacked.size()),
        Z_OK);
    return std::string(reinterpret_cast<char*>(abPlain.data()), nPlain);
}

TEST_F(SettingsFileTest, StoresAZlibStreamOfHeaderZeroByteAndTable)
{
    SettingsTable h;
    h.set("Fullscreen", "FALSE");
    SettingsFile::write(path().c_str(), h);
    std::string sFile = readFile(path());
    unsigned char abPlain[256];
    uLongf nPlain = sizeof abPlain;
    ASSERT_EQ(uncompress(abPlain, &nPlain, reinterpret_cast<const Bytef*>(sFile.data()), sFile.size()), Z_OK);
    const std::string sExpected = std::string("\x05\x00\x13\x01", 4)
        + "\x12\x0a"
          "Fullscreen"
        + "\x12\x05"
          "FALSE";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(abPlain), nPlain), sExpected);
    // Nothing but the file is left in the folder (and nothing was logged).
    EXPECT_EQ(folderEntries(), (std::vector<std::string> { "corvane2.dat" }));
}

TEST_F(SettingsFileTest, ReadingPutsTheFileOverTheTable)
{
    SettingsTable hStored;
    hStored.set("Fullscreen", "FALSE");
    hStored.set("Profiles", std::string(5000, 'p').c_str());
    SettingsFile::write(path().c_str(), hStored);
    SettingsTable h = defaults();
    EXPECT_EQ(SettingsFile::read(path().c_str(), h), SettingsFile::STATUS_READ);
    EXPECT_EQ(value(h, "Fullscreen"), "FALSE");
    EXPECT_EQ(value(h, "CustomCursor"), "YES");
    EXPECT_EQ(value(h, "Profiles"), std::string(5000, 'p'));
    EXPECT_EQ(log(), "");
}

TEST_F(SettingsFileTest, MissingFileLeavesTheTable)
{
    SettingsTable h = defaults();
    EXPECT_EQ(SettingsFile::read(path().c_str(), h), SettingsFile::STATUS_MISSING);
    EXPECT_EQ(h.size(), 2);
    EXPECT_EQ(log(), "");
}

TEST_F(SettingsFileTest, BadFileKeepsDefaultsAndIsKeptAside)
{
    SettingsTable hStored;
    hStored.set("Fullscreen", "FALSE");
    hStored.set("Profiles", "0123456789abcdefghijklmnopqrstuvwxyz0123456789");
    SettingsFile::write(path().c_str(), hStored);
    const std::string sGood = readFile(path());
    std::mt19937 random(7);
    std::string sNoise(300, 0);
    for (char& c : sNoise)
        c = static_cast<char>(random());
    const struct {
        const char* pszName;
        std::string sBytes;
    } aCases[] = {
        { "random bytes", sNoise },
        { "empty", "" },
        { "cut in half", sGood.substr(0, sGood.size() / 2) },
        { "cut after the header", sGood.substr(0, 4) },
        { "zlib of something else", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8) },
        { "another kind of object stream", compressed("\x01" + std::string(25, 'x')) },
        // An old-format table whose bucket refers back to an object it never
        // held.
        { "old table with a reference to nothing",
            std::string("\x78\x9c\xab\x48\x66\xcc\x28\xf6\x60\x02\x62\x06\x91\xff\xff\xff\x83\x18\x40\xea\x3f\x83\xb0"
                        "\x1b\x23\x00\x98\x6a\x0b\xb1",
                30) },
        // A whole table, then what zlib would refuse or what was never
        // written: only reading on to the end shows them.
        { "checksum changed", sGood.substr(0, sGood.size() - 1) + static_cast<char>(sGood.back() ^ 1) },
        { "cut before the checksum", sGood.substr(0, sGood.size() - 4) },
        { "more after the table", compressed(plain(sGood) + "x") },
    };
    for (const auto& c : aCases) {
        writeFile(path(), c.sBytes);
        std::remove(m_temp.file("test.log").c_str());
        std::remove((path() + ".bad").c_str());
        SettingsTable h = defaults();
        EXPECT_EQ(SettingsFile::read(path().c_str(), h), SettingsFile::STATUS_BAD) << c.pszName;
        EXPECT_EQ(h.size(), 2) << c.pszName;
        EXPECT_EQ(value(h, "Fullscreen"), "TRUE") << c.pszName;
        EXPECT_EQ(readFile(path() + ".bad"), c.sBytes) << c.pszName;
        EXPECT_FALSE(access(path().c_str(), F_OK) == 0) << c.pszName;
        EXPECT_NE(log().find("G: Config " + path() + " cannot be read : "), std::string::npos) << c.pszName;
        EXPECT_NE(log().find("G: ** Bad config, using defaults **\n"), std::string::npos) << c.pszName;
    }
}

// A whole file whose one value is 200 MB long (it compresses to a few
// hundred KB), read with too little memory left for it: the fault is not the
// file's, so the file stays where it is and the failure goes to the caller.
TEST_F(SettingsFileTest, AFailureThatIsNotTheFilesLeavesTheFileWhereItIs)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator ends the process where memory runs out";
#endif
    const unsigned int nValue = 200u << 20;
    {
        std::string sHead("\x05\x00\x13\x01\x12\x07Profile\x12", 14);
        for (unsigned int n = nValue; n; n >>= 7)
            sHead += static_cast<char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
        FILE* pFile = std::fopen(path().c_str(), "wb");
        ASSERT_TRUE(pFile);
        z_stream z = {};
        ASSERT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
        std::vector<unsigned char> out(1 << 16);
        const std::string sChunk(1 << 20, 'x');
        auto feed = [&](const std::string& sIn, int nFlush) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sIn.data()));
            z.avail_in = static_cast<uInt>(sIn.size());
            do {
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, nFlush);
                std::fwrite(out.data(), 1, out.size() - z.avail_out, pFile);
            } while (z.avail_out == 0);
        };
        feed(sHead, Z_NO_FLUSH);
        for (unsigned int n = 0; n < nValue; n += sChunk.size())
            feed(sChunk, Z_NO_FLUSH);
        feed("", Z_FINISH);
        deflateEnd(&z);
        std::fclose(pFile);
    }
    const std::string sFile = readFile(path());
    const int nCode = runInChild([&] {
        // The address space the process has, and 64 MB more.
        std::string sStatus = readFile("/proc/self/status");
        size_t nAt = sStatus.find("VmSize:");
        if (nAt == std::string::npos)
            return 2;
        const rlim_t nBytes = (std::strtoull(sStatus.c_str() + nAt + 7, nullptr, 10) << 10) + (64u << 20);
        struct rlimit limit = { nBytes, nBytes };
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return 2;
        SettingsTable h;
        try {
            SettingsFile::read(path().c_str(), h);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return 3;
    });
    EXPECT_EQ(nCode, 0);
    EXPECT_EQ(readFile(path()), sFile);
    EXPECT_NE(access((path() + ".bad").c_str(), F_OK), 0);
    EXPECT_EQ(log().find("Bad config"), std::string::npos);
}

TEST_F(SettingsFileTest, WriteIntoAMissingFolderThrowsAndIsLogged)
{
    SettingsTable h = defaults();
    EXPECT_THROW(SettingsFile::write(m_temp.file("missing/corvane2.dat").c_str(), h), Orn::FileAccessException);
    EXPECT_NE(log().find("G: ** Config save to " + m_temp.file("missing/corvane2.dat") + " failed"), std::string::npos);
}

// A table of n entries that does not compress (so its file is large).
SettingsTable noisyTable(int nEntries, unsigned int nSeed)
{
    std::mt19937 random(nSeed);
    SettingsTable h;
    for (int i = 0; i < nEntries; ++i) {
        std::string sValue(64, 0);
        for (char& c : sValue)
            c = static_cast<char>('!' + random() % 90);
        h.set(Orn::String::format("Key%d", i), sValue.c_str());
    }
    return h;
}

// A second damaged file never costs the copy kept of the first: it may be
// the only trace of players the game no longer has. Each copy is kept byte
// for byte under a name of its own, and the log names it.
TEST_F(SettingsFileTest, DamagedFilesInARowAreEachKeptUnderANameOfTheirOwn)
{
    SettingsFile::write(path().c_str(), noisyTable(10, 5));
    // The players' whole table, only its checksum changed.
    std::string sPlayers = readFile(path());
    sPlayers.back() = static_cast<char>(sPlayers.back() ^ 1);
    const std::string aDamaged[] = { sPlayers, "second", "third" };
    const char* const apszKept[] = { ".bad", ".bad.2", ".bad.3" };
    for (int i = 0; i < 3; ++i) {
        writeFile(path(), aDamaged[i]);
        SettingsTable h = defaults();
        EXPECT_EQ(SettingsFile::read(path().c_str(), h), SettingsFile::STATUS_BAD) << i;
        EXPECT_NE(log().find("G: Bad config kept as " + path() + apszKept[i] + "\n"), std::string::npos) << log();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(path() + apszKept[i]), aDamaged[i]) << apszKept[i];
    EXPECT_EQ(folderEntries(),
        (std::vector<std::string> { "corvane2.dat.bad", "corvane2.dat.bad.2", "corvane2.dat.bad.3", "test.log" }));
}

// On a file system that can neither rename without replacing nor link
// (some network and user-space ones), a damaged file is kept by a copy of
// every byte under ".bad", and the caller learns the name, so that it may
// save in the file's place. When even the copy cannot be made, the file
// stays whole where it is and the caller learns that nothing was kept.
TEST_F(SettingsFileTest, ADamagedFileThatCannotBeMovedIsCopiedOrLeftWhereItIs)
{
    SettingsFile::write(path().c_str(), noisyTable(10, 3));
    std::string sDamaged = readFile(path());
    sDamaged.back() = static_cast<char>(sDamaged.back() ^ 1);
    writeFile(path(), sDamaged);
    {
        FileFaults faults;
        faults.refuseMoves();
        SettingsTable h = defaults();
        Orn::String sKept("unchanged");
        EXPECT_EQ(SettingsFile::read(path().c_str(), h, &sKept), SettingsFile::STATUS_BAD);
        EXPECT_EQ(std::string(sKept.getBuffer()), path() + ".bad");
        EXPECT_EQ(h.size(), 2);
    }
    EXPECT_TRUE(readFile(path() + ".bad") == sDamaged);
    EXPECT_TRUE(readFile(path()) == sDamaged);
    EXPECT_NE(log().find("G: Bad config not moved aside : File::moveToFreeName : can't move " + path() + " to " + path()
                  + ".bad (Operation not permitted)\n"),
        std::string::npos)
        << log();
    EXPECT_NE(log().find("G: Bad config kept as " + path() + ".bad (a copy)\n"), std::string::npos) << log();

    std::remove((path() + ".bad").c_str());
    std::remove(m_temp.file("test.log").c_str());
    {
        FileFaults faults;
        faults.refuseMoves().refuseNewFiles(".bad");
        SettingsTable h = defaults();
        Orn::String sKept("unchanged");
        EXPECT_EQ(SettingsFile::read(path().c_str(), h, &sKept), SettingsFile::STATUS_BAD);
        EXPECT_EQ(sKept, "");
    }
    EXPECT_TRUE(readFile(path()) == sDamaged);
    EXPECT_EQ(folderEntries(), (std::vector<std::string> { "corvane2.dat", "test.log" }));
    // The copy is made under a temporary name beside the kept ones first:
    // ".bad.", sixteen hexadecimal digits, ".tmp".
    const std::string sCannot =
        "G: ** Cannot keep the bad config : File::copyToFreeName : can't create " + path() + ".bad.";
    const std::size_t nCannot = log().find(sCannot);
    ASSERT_NE(nCannot, std::string::npos) << log();
    const std::string sWhy = ".tmp (No space left on device) **\n";
    EXPECT_EQ(log().substr(nCannot + sCannot.size() + 16, sWhy.size()), sWhy) << log();
    EXPECT_NE(log().find("G: ** Bad config, using defaults **\n"), std::string::npos);
    // Nothing to keep: nothing is named.
    SettingsTable h;
    Orn::String sKept("unchanged");
    std::remove(path().c_str());
    EXPECT_EQ(SettingsFile::read(path().c_str(), h, &sKept), SettingsFile::STATUS_MISSING);
    EXPECT_EQ(sKept, "");
}

TEST_F(SettingsFileTest, WriteFailingHalfWayLeavesTheOldFileIntact)
{
    SettingsFile::write(path().c_str(), noisyTable(20, 1));
    const std::string sOld = readFile(path());
    // The child may write no file past 4 KB: the new table needs far more.
    int nCode = runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = { 4096, 4096 };
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        try {
            SettingsFile::write(path().c_str(), noisyTable(400, 2));
        } catch (const Orn::FileAccessException&) {
            return 0;
        }
        return 3;
    });
    EXPECT_EQ(nCode, 0);
    EXPECT_EQ(readFile(path()), sOld);
    EXPECT_EQ(folderEntries(), (std::vector<std::string> { "corvane2.dat", "test.log" }));
    EXPECT_NE(log().find("G: ** Config save to " + path() + " failed : "), std::string::npos);
    SettingsTable h;
    EXPECT_EQ(SettingsFile::read(path().c_str(), h), SettingsFile::STATUS_READ);
    EXPECT_EQ(h.size(), 20);
}

TEST_F(SettingsFileTest, KilledInTheMiddleOfSavesLeavesAReadableFile)
{
    std::mt19937 random(11);
    SettingsFile::write(path().c_str(), noisyTable(50, 0));
    for (int nRound = 0; nRound < 20; ++nRound) {
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            closeLog();
            for (unsigned int n = 1;; ++n)
                SettingsFile::write(path().c_str(), noisyTable(50 + n % 7, n));
        }
        usleep(1000 + random() % 20000);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        SettingsTable h;
        ASSERT_EQ(SettingsFile::read(path().c_str(), h), SettingsFile::STATUS_READ) << "round " << nRound;
        EXPECT_GE(h.size(), 50);
        EXPECT_LE(h.size(), 56);
    }
    EXPECT_EQ(log().find("Bad config"), std::string::npos);
}

TEST(SettingsFilePath, IsConfigDatUntilSet)
{
    EXPECT_EQ(std::string(getConfigFilePath().getBuffer()), "config.dat");
    setConfigFilePath("/tmp/x/y.dat");
    EXPECT_EQ(std::string(getConfigFilePath().getBuffer()), "/tmp/x/y.dat");
    setConfigFilePath("config.dat");
}

} // namespace
