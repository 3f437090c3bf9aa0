// Disk files (open modes, checked writes, unique names, moves and copies
// that never replace a file), the append-only log file and folder listings.
#include "orn2/Directory.h"
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/LogFile.h"
#include "ChildProcess.h"
#include "FileFaults.h"
#include "StreamTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

using Orn::File;

namespace {
std::string messageOf(const char* pszPath, int nMode)
{
    return thrownMessage<Orn::FileAccessException>([&] { File f(pszPath, nMode); });
}

// Makes what holds each name: "x/" a folder, "x@" a link to nothing, "x" a
// file with the text "kept x". The files and their texts.
std::map<std::string, std::string> holdNames(const TempFolder& tmp, const std::vector<std::string>& names)
{
    std::map<std::string, std::string> files;
    for (std::string sName : names) {
        if (sName.back() == '/') {
            sName.pop_back();
            tmp.makeFolder(sName);
        } else if (sName.back() == '@') {
            sName.pop_back();
            std::filesystem::create_symlink(tmp.file("nowhere"), tmp.file(sName));
        } else {
            writeFile(tmp.file(sName), "kept " + sName);
            files[sName] = "kept " + sName;
        }
    }
    return files;
}

// The names in the folder, whatever each holds.
std::set<std::string> namesIn(const TempFolder& tmp)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        names.insert(entry.path().filename().string());
    return names;
}
} // namespace

TEST(File, OpenModes)
{
    TempFolder tmp;
    std::string sMissing = tmp.file("missing.bin");
    EXPECT_EQ(messageOf(sMissing.c_str(), 1), "File::File : '" + sMissing + "' does not exist");
    EXPECT_FALSE(File::exists(sMissing.c_str()));
    EXPECT_EQ(messageOf(sMissing.c_str(), 7), "File::File : unknown mode '7'");
    EXPECT_FALSE(File::exists(sMissing.c_str()));
    std::string sNoFolder = tmp.file("no/such/file");
    EXPECT_EQ(messageOf(sNoFolder.c_str(), 2).rfind("File::File : can't open file " + sNoFolder + " (wb) [", 0), 0u);

    {
        File f(sMissing.c_str(), 3); // update mode creates the file empty
        EXPECT_TRUE(f.canAccess(1));
        EXPECT_TRUE(f.canAccess(2));
        EXPECT_EQ(f.getSize(), 0);
    }
    EXPECT_TRUE(File::exists(sMissing.c_str()));
    File::remove(sMissing.c_str());
    EXPECT_FALSE(File::exists(sMissing.c_str()));

    EXPECT_FALSE(File::exists(""));
    EXPECT_FALSE(File::exists(nullptr));
    EXPECT_FALSE(File::exists(tmp.path().c_str())); // a folder is not a file
}

TEST(File, WriteReadAndText)
{
    TempFolder tmp;
    std::string sPath = tmp.file("a.txt");
    {
        File f(sPath.c_str(), 2);
        EXPECT_FALSE(f.canAccess(1));
        f.printf("line %d\n", 1);
        f.writeText("second\nlast");
        EXPECT_EQ(f.tell(), 18);
        f.close();
    }
    EXPECT_EQ(readFile(sPath), "line 1\nsecond\nlast");

    File f(sPath.c_str(), 1);
    EXPECT_EQ(f.getSize(), 18);
    EXPECT_STREQ(f.readLine().getBuffer(), "line 1\n");
    EXPECT_EQ(f.tell(), 7);
    EXPECT_STREQ(f.readAll().getBuffer(), "second\nlast");
    EXPECT_STREQ(f.readLine().getBuffer(), "");
    EXPECT_TRUE(f.isEof());
    f.seek(5);
    unsigned char ab[4];
    EXPECT_EQ(f.read(4, ab), 4);
    EXPECT_EQ(Bytes(ab, ab + 4), textBytes("1\nse"));
}

// A full disk must never look like a successful save.
TEST(File, WriteErrorsAreReported)
{
    if (!File::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    {
        File f("/dev/full", 2);
        Bytes big(1 << 20, 'x');
        EXPECT_THROW(f.write(static_cast<int>(big.size()), big.data()), Orn::FileAccessException);
    }
    {
        File f("/dev/full", 2);
        f.writeText("buffered");
        EXPECT_THROW(f.flush(), Orn::FileAccessException);
    }
    {
        File f("/dev/full", 2);
        f.writeText("buffered");
        EXPECT_THROW(f.close(), Orn::FileAccessException);
        EXPECT_THROW(f.tell(), Orn::BadStateException); // closed for good
    }
}

TEST(LogFile, AppendsAndRefusesReading)
{
    TempFolder tmp;
    std::string sPath = tmp.file("game.log");
    Orn::LogFile log(sPath.c_str());
    EXPECT_EQ(log.getSize(), 0);
    EXPECT_FALSE(File::exists(sPath.c_str())); // nothing created before a write
    EXPECT_EQ(log.write(3, "G: "), 3);
    Orn::LogFile other(sPath.c_str());
    other.writeText("first\n");
    log.writeText("second\n");
    EXPECT_EQ(readFile(sPath), "G: first\nsecond\n");
    EXPECT_EQ(log.getSize(), 16);
    EXPECT_STREQ(log.getPath().getBuffer(), sPath.c_str());
    // A disk with no room (the child may write no file past its 16 bytes):
    // the bytes are refused when the file is closed, and nothing is said
    // to have been written.
    EXPECT_EQ(runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = { 16, 16 };
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        return log.write(6, "third\n");
    }),
        0);
    EXPECT_EQ(readFile(sPath), "G: first\nsecond\n");

    EXPECT_TRUE(log.canAccess(2));
    EXPECT_FALSE(log.canAccess(1));
    EXPECT_FALSE(log.canAccess(3));
    char ab[4];
    try {
        log.read(4, ab);
        FAIL();
    } catch (const Orn::BadStateException& e) {
        EXPECT_STREQ(e.getMessage(), "Orn::LogFile::read : LogFiles can't be read");
    }
    try {
        log.seek(0);
        FAIL();
    } catch (const Orn::BadStateException& e) {
        EXPECT_STREQ(e.getMessage(), "Orn::LogFile::read : LogFiles can't be seeked");
    }
    EXPECT_THROW(log.tell(), Orn::BadStateException);

    Orn::LogFile lost(tmp.file("no/such/folder.log").c_str());
    EXPECT_EQ(lost.write(3, "abc"), 0);
    EXPECT_EQ(lost.getSize(), 0);
}

TEST(Directory, ListsFilesFoldersAndDots)
{
    TempFolder tmp;
    ASSERT_TRUE(File::createDirectory(tmp.file("lang_en").c_str()));
    EXPECT_FALSE(File::createDirectory(tmp.file("lang_en").c_str()));
    {
        File f(tmp.file("lang_de.dat").c_str(), 2);
    }

    std::string sWithSlashes = tmp.path() + "\\\\";
    Orn::Directory dir(sWithSlashes.c_str());
    EXPECT_EQ(std::string(dir.getPath().getBuffer()), tmp.path());
    std::map<std::string, int> entries;
    for (const Orn::SmartPtr<Orn::DirEntry>& pEntry : dir.getEntries())
        entries[pEntry->getName().getBuffer()] = pEntry->getType();
    std::map<std::string, int> expected = { { ".", 2 }, { "..", 2 }, { "lang_en", 2 }, { "lang_de.dat", 1 } };
    EXPECT_EQ(entries, expected);
    // Listed once: a file added later is not seen by the same object.
    {
        File f(tmp.file("later.dat").c_str(), 2);
    }
    EXPECT_EQ(dir.getEntries().size(), 4);

    Orn::Directory missing(tmp.file("missing").c_str());
    EXPECT_EQ(missing.getEntries().size(), 0);
}

TEST(File, UniqueFilesNeverReuseAName)
{
    TempFolder tmp;
    const std::string sPrefix = tmp.file("save.dat.");
    Orn::String sFirst, sSecond;
    Orn::SmartPtr<File> pFirst = File::createUnique(sPrefix.c_str(), ".tmp", &sFirst);
    Orn::SmartPtr<File> pSecond = File::createUnique(sPrefix.c_str(), ".tmp", &sSecond);
    EXPECT_NE(sFirst, sSecond);
    for (const Orn::String& sPath : { sFirst, sSecond }) {
        std::string s = sPath.getBuffer();
        ASSERT_EQ(s.size(), sPrefix.size() + 16 + 4) << s;
        EXPECT_EQ(s.compare(0, sPrefix.size(), sPrefix), 0) << s;
        EXPECT_EQ(s.find_first_not_of("0123456789ABCDEF", sPrefix.size()), sPrefix.size() + 16) << s;
        EXPECT_EQ(s.substr(s.size() - 4), ".tmp");
    }
    pFirst->write(5, "first");
    pFirst->sync();
    pFirst->close();
    EXPECT_EQ(readFile(sFirst.getBuffer()), "first");
    // A folder that does not exist has no room for a new file.
    Orn::String sNone;
    EXPECT_EQ(thrownMessage<Orn::FileAccessException>([&] {
        File::createUnique(tmp.file("no/x").c_str(), "", &sNone);
    }).rfind("File::createUnique : can't create " + tmp.file("no/x"), 0),
        0u);
    EXPECT_EQ(sNone, "");
}

// A name counts as taken whatever holds it: a file, a folder, or a link to
// nothing (which File::exists does not see), so only the rename itself can
// tell; every holder is left as it was.
TEST(File, MovingToAFreeNameNeverReplacesWhatHoldsAName)
{
    const struct {
        const char* pszName;
        std::vector<std::string> taken;
        const char* pszExpected;
    } aCases[] = {
        { "nothing there", {}, "s.bad" },
        { "a first copy", { "s.bad" }, "s.bad.2" },
        { "three copies", { "s.bad", "s.bad.2", "s.bad.3" }, "s.bad.4" },
        { "a gap", { "s.bad", "s.bad.3" }, "s.bad.2" },
        { "a folder", { "s.bad/" }, "s.bad.2" },
        { "a link to nothing", { "s.bad@" }, "s.bad.2" },
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        TempFolder tmp;
        const std::map<std::string, std::string> before = holdNames(tmp, c.taken);
        writeFile(tmp.file("s"), "damaged");
        Orn::String sUsed;
        File::moveToFreeName(tmp.file("s").c_str(), tmp.file("s.bad").c_str(), &sUsed);
        EXPECT_EQ(std::string(sUsed.getBuffer()), tmp.file(c.pszExpected));
        EXPECT_EQ(readFile(tmp.file(c.pszExpected)), "damaged");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp.file("s"))));
        for (const auto& kept : before)
            EXPECT_EQ(readFile(tmp.file(kept.first)), kept.second) << kept.first;
    }
    // Nothing to move: the error names the file and the name is not given.
    TempFolder tmp;
    Orn::String sUsed("unchanged");
    EXPECT_EQ(thrownMessage<Orn::FileAccessException>([&] {
        File::moveToFreeName(tmp.file("missing").c_str(), tmp.file("missing.bad").c_str(), &sUsed);
    }).rfind("File::moveToFreeName : can't move " + tmp.file("missing") + " to " + tmp.file("missing.bad") + " (", 0),
        0u);
    EXPECT_EQ(sUsed, "unchanged");
}

// Where a file can be moved neither by a rename that refuses a taken name
// nor by a link, its bytes are kept by a copy under the first free name:
// every byte (past the copy's own buffer too), every holder left as it
// was, the file where it was, and no temporary left. The copy's own rename
// refuses a taken name where it can, and looks before it renames where it
// cannot.
TEST(File, CopyingToAFreeNameKeepsEveryByteAndNeverReplacesWhatHoldsAName)
{
    std::mt19937 random(5);
    std::string sBytes(200000, '\0');
    for (char& c : sBytes)
        c = static_cast<char>(random());
    const struct {
        const char* pszName;
        std::vector<std::string> taken;
        const char* pszExpected;
    } aCases[] = {
        { "nothing there", {}, "s.bad" },
        { "a first copy", { "s.bad" }, "s.bad.2" },
        { "a gap", { "s.bad", "s.bad.3" }, "s.bad.2" },
        { "a folder", { "s.bad/" }, "s.bad.2" },
        { "a link to nothing", { "s.bad@" }, "s.bad.2" },
    };
    for (const bool bRefuseMoves : { false, true }) {
        for (const auto& c : aCases) {
            SCOPED_TRACE(std::string(c.pszName) + (bRefuseMoves ? ", no rename that refuses" : ""));
            TempFolder tmp;
            const std::map<std::string, std::string> before = holdNames(tmp, c.taken);
            writeFile(tmp.file("s"), sBytes);
            Orn::String sUsed;
            {
                FileFaults faults;
                if (bRefuseMoves)
                    faults.refuseMoves();
                File::copyToFreeName(tmp.file("s").c_str(), tmp.file("s.bad").c_str(), &sUsed);
            }
            EXPECT_EQ(std::string(sUsed.getBuffer()), tmp.file(c.pszExpected));
            EXPECT_TRUE(readFile(tmp.file(c.pszExpected)) == sBytes);
            EXPECT_TRUE(readFile(tmp.file("s")) == sBytes);
            EXPECT_FALSE(std::filesystem::exists(tmp.file("nowhere")));
            for (const auto& kept : before)
                EXPECT_EQ(readFile(tmp.file(kept.first)), kept.second) << kept.first;
            std::set<std::string> expected = { "s", c.pszExpected };
            for (const std::string& sName : c.taken)
                expected.insert(sName.substr(0, sName.find_first_of("/@")));
            EXPECT_EQ(namesIn(tmp), expected);
        }
    }
}

// Nothing to copy, no folder to copy into, or a disk that fills up during
// the copy: the error names the file, no part of a copy is left to pass
// for a whole one, and no name is given.
TEST(File, ACopyThatFailsLeavesNothingBehind)
{
    TempFolder tmp;
    Orn::String sUsed("unchanged");
    EXPECT_EQ(thrownMessage<Orn::FileAccessException>([&] {
        File::copyToFreeName(tmp.file("missing").c_str(), tmp.file("missing.bad").c_str(), &sUsed);
    }).rfind("File::copyToFreeName : can't read " + tmp.file("missing") + " (", 0),
        0u);
    writeFile(tmp.file("s"), "damaged");
    EXPECT_EQ(thrownMessage<Orn::FileAccessException>([&] {
        File::copyToFreeName(tmp.file("s").c_str(), tmp.file("no/s.bad").c_str(), &sUsed);
    }).rfind("File::copyToFreeName : can't create " + tmp.file("no/s.bad."), 0),
        0u);
    EXPECT_EQ(sUsed, "unchanged");

    // The child may write no file past 4 KB: the copy needs 100 KB.
    writeFile(tmp.file("s"), std::string(100000, 'x'));
    const int nCode = runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = { 4096, 4096 };
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        Orn::String sCopy("unchanged");
        const std::string sMessage = thrownMessage<Orn::FileAccessException>(
            [&] { File::copyToFreeName(tmp.file("s").c_str(), tmp.file("s.bad").c_str(), &sCopy); });
        if (sMessage.rfind("File::copyToFreeName : can't copy " + tmp.file("s") + " to " + tmp.file("s.bad."), 0) != 0)
            return 3;
        return sCopy == "unchanged" ? 0 : 4;
    });
    EXPECT_EQ(nCode, 0);
    EXPECT_EQ(namesIn(tmp), std::set<std::string> { "s" });
    EXPECT_EQ(readFile(tmp.file("s")), std::string(100000, 'x'));
}

// A copy cut off by the end of the program, with no chance to clean up:
// the child is ended by the system at the write that passes its file size
// limit (SIGXFSZ, whose default ends the process on the spot), 128 KB into
// a copy of 300 KB. No part of the copy is left under a name copies are
// kept under, what is left is named as a temporary, and the file and the
// copy kept before it are as they were.
TEST(File, ACopyCutOffByTheEndOfTheProgramLeavesNoShortFileUnderAKeptName)
{
    TempFolder tmp;
    const std::string sBytes(300000, 'x');
    writeFile(tmp.file("s"), sBytes);
    const std::map<std::string, std::string> before = holdNames(tmp, { "s.bad" });
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // No core file: the end is the test's, not a fault.
        prctl(PR_SET_DUMPABLE, 0);
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = { 131072, 131072 };
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            std::_Exit(2);
        Orn::String sCopy;
        try {
            File::copyToFreeName(tmp.file("s").c_str(), tmp.file("s.bad").c_str(), &sCopy);
        } catch (...) {
            std::_Exit(3);
        }
        std::_Exit(4);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGXFSZ) << "status " << nStatus;

    std::map<std::string, std::uintmax_t> left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        left[entry.path().filename().string()] = std::filesystem::file_size(entry.path());
    for (const auto& entry : left) {
        if (entry.first == "s" || entry.first == "s.bad")
            continue;
        EXPECT_TRUE(std::regex_match(entry.first, std::regex("s\\.bad\\.[0-9A-F]{16}\\.tmp")))
            << entry.first << " (" << entry.second << " bytes)";
    }
    EXPECT_TRUE(readFile(tmp.file("s")) == sBytes);
    for (const auto& kept : before)
        EXPECT_EQ(readFile(tmp.file(kept.first)), kept.second) << kept.first;
}

TEST(File, FoldersSyncAndTheWorkingFolderIsKnown)
{
    TempFolder tmp;
    File::syncFolder(tmp.path().c_str());
    EXPECT_EQ(thrownMessage<Orn::FileAccessException>([&] {
        File::syncFolder(tmp.file("missing").c_str());
    }).rfind("File::syncFolder : can't open " + tmp.file("missing"), 0),
        0u);
    WorkingFolder cwd(tmp.path());
    EXPECT_EQ(std::string(Orn::Directory::getWorkingFolder().getBuffer()),
        std::filesystem::canonical(tmp.path()).string());
}
