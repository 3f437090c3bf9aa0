// The archive tool end to end: pack, list and extract, extraction that never
// writes outside its output folder whatever the entry names say, packing that
// leaves out names extract would refuse, and packing onto a full disk.
#include "BuildPaths.h"
#include "ArchiveFixture.h"
#include "TempFolder.h"

#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/ResourceFileCompiler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace ArchiveFixture;

namespace {

// Result of one tool run: status is the exit code, or -1 when the tool did not exit normally; out
// holds its standard output and error together.
struct ToolRun {
    int status;
    std::string out;
};

// Runs the tool through the shell with both streams sent to datpack.out in the temporary folder,
// then reads that file back. Arguments are pasted into the command line as given, so callers wrap
// paths in single quotes themselves, and each run overwrites the previous output.
ToolRun datpack(const std::string& args, const TempFolder& dir)
{
    std::string outFile = dir.file("datpack.out");
    int rc = std::system((std::string(DATPACK_PATH) + " " + args + " >'" + outFile + "' 2>&1").c_str());
    return { WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile(outFile) };
}

// lstat does not follow a final symbolic link, so a link counts as existing even when its target
// does not.
bool exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Builds an archive straight through the library's compiler, so entries can carry names the tool
// itself would refuse to pack. Each entry holds its own name as data, which lets a test tell which
// entry landed in which file.
void compileNames(const std::string& path, const std::vector<std::string>& names)
{
    Orn::SmartPtr<Orn::Stream> pOut(new Orn::File(path.c_str(), Orn::File::MODE_WRITE));
    Orn::SmartPtr<Orn::ResourceFileCompiler> pCompiler(new Orn::ResourceFileCompiler(pOut));
    pCompiler->begin();
    for (const std::string& name : names) {
        Orn::MemStream data;
        data.write(static_cast<int>(name.size()), name.data());
        // The write left the stream at its end; rewinding lets the compiler read the entry from
        // its first byte.
        data.seek(0);
        pCompiler->addEntry(&data, name.c_str());
    }
    pCompiler->finish();
}

} // namespace

// Usage errors exit with 2: no command, an unknown command, or a compression level past the
// accepted range.
TEST(Datpack, HelpAndBadUsage)
{
    TempFolder dir;
    ToolRun help = datpack("--help", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage:"), std::string::npos);
    EXPECT_EQ(datpack("", dir).status, 2);
    EXPECT_EQ(datpack("frobnicate", dir).status, 2);
    EXPECT_EQ(datpack("pack --level 11 a b", dir).status, 2);
}

TEST(Datpack, PackListAndExtractRoundTrip)
{
    TempFolder dir;
    std::string src = dir.file("src");
    ASSERT_EQ(mkdir(src.c_str(), 0777), 0);
    ASSERT_EQ(mkdir((src + "/Images").c_str(), 0777), 0);
    // The length is given because the content holds a NUL byte; without it the string would stop
    // at that byte.
    writeFile(src + "/Images/Logo.PNG", std::string("\x89PNG\0\1\2", 7));
    writeFile(src + "/readme.txt", "hello");
    writeFile(src + "/empty", "");

    std::string archive = dir.file("out.dat");
    ToolRun pack = datpack("pack --level 6 '" + src + "' '" + archive + "'", dir);
    ASSERT_EQ(pack.status, 0) << pack.out;

    Orn::ResourceFile reader(archive.c_str());
    // The reader finds the entry in lower case although it was packed as Images/Logo.PNG, while
    // list below still shows the packed spelling.
    EXPECT_TRUE(reader.exists("images/logo.png"));

    ToolRun list = datpack("list '" + archive + "'", dir);
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("Images/Logo.PNG"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("readme.txt"), std::string::npos);

    std::string out = dir.file("x");
    ToolRun extract = datpack("extract '" + archive + "' '" + out + "'", dir);
    ASSERT_EQ(extract.status, 0) << extract.out;
    EXPECT_EQ(readFile(out + "/Images/Logo.PNG"), std::string("\x89PNG\0\1\2", 7));
    EXPECT_EQ(readFile(out + "/readme.txt"), "hello");
    EXPECT_TRUE(exists(out + "/empty"));

    // A single entry named in another case is found, and the file is written under the name as
    // asked.
    ToolRun one = datpack("extract '" + archive + "' '" + dir.file("y") + "' README.TXT", dir);
    EXPECT_EQ(one.status, 0) << one.out;
    EXPECT_EQ(readFile(dir.file("y") + "/README.TXT"), "hello");
    EXPECT_EQ(datpack("list '" + dir.file("missing.dat") + "'", dir).status, 1);
}

TEST(Datpack, ExtractionStaysInsideTheOutputFolder)
{
    TempFolder dir;
    std::string outside = dir.file("outside");
    ASSERT_EQ(mkdir(outside.c_str(), 0777), 0);
    std::string out = dir.file("out");
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    // A link inside the output folder points outside it, so the entry under link/ checks that
    // nothing is written through it.
    ASSERT_EQ(symlink(outside.c_str(), (out + "/link").c_str()), 0);

    std::string archive = dir.file("evil.dat");
    compileNames(archive,
        { "../escape.txt", "/tmp/absolute.txt", "sub/../../up.txt", "a\\..\\..\\back.txt", "C:\\drive.txt",
            "link/through.txt", "./dot.txt", "sub//double.txt", "fine/good.txt" });

    ToolRun extract = datpack("extract '" + archive + "' '" + out + "'", dir);
    EXPECT_EQ(extract.status, 1) << "refused entries are reported";
    EXPECT_NE(extract.out.find("refusing entry '../escape.txt'"), std::string::npos) << extract.out;
    EXPECT_EQ(readFile(out + "/fine/good.txt"), "fine/good.txt");

    EXPECT_FALSE(exists(dir.file("escape.txt")));
    EXPECT_FALSE(exists(dir.file("up.txt")));
    EXPECT_FALSE(exists(dir.file("back.txt")));
    EXPECT_FALSE(exists(outside + "/through.txt")) << "nothing is written through a link";
    // Fails only if the file exists and holds its own name, that is, if this run wrote it.
    EXPECT_FALSE(exists("/tmp/absolute.txt") && readFile("/tmp/absolute.txt") == "/tmp/absolute.txt");
    EXPECT_FALSE(exists(out + "/tmp"));
    EXPECT_FALSE(exists(out + "/dot.txt"));
}

TEST(Datpack, NamesExtractWouldRefuseAreLeftOutOrRefused)
{
    TempFolder dir;
    std::string src = dir.file("src");
    ASSERT_EQ(mkdir(src.c_str(), 0777), 0);
    writeFile(src + "/a:b.txt", "colon");
    writeFile(src + "/tab\there.txt", "tab");
    writeFile(src + "/ok.txt", "fine");

    // Left out with a warning, so the archive extracts whole.
    std::string archive = dir.file("out.dat");
    ToolRun pack = datpack("pack '" + src + "' '" + archive + "'", dir);
    ASSERT_EQ(pack.status, 0) << pack.out;
    EXPECT_NE(pack.out.find("warning: 'a:b.txt' is a name extract would refuse; left out"), std::string::npos)
        << pack.out;
    EXPECT_NE(pack.out.find("tab\there.txt"), std::string::npos) << pack.out;
    Orn::ResourceFile reader(archive.c_str());
    // Both names with a colon and a tab are left out, leaving ok.txt alone.
    EXPECT_EQ(reader.listNames().size(), 1);
    EXPECT_TRUE(reader.exists("ok.txt"));
    ToolRun extract = datpack("extract '" + archive + "' '" + dir.file("x") + "'", dir);
    EXPECT_EQ(extract.status, 0) << extract.out;
    EXPECT_EQ(readFile(dir.file("x") + "/ok.txt"), "fine");

    // --strict packs nothing and leaves an earlier archive as it was.
    std::string before = readFile(archive);
    ToolRun strict = datpack("pack --strict --level 1 '" + src + "' '" + archive + "'", dir);
    EXPECT_EQ(strict.status, 1) << strict.out;
    EXPECT_NE(strict.out.find("error: 'a:b.txt'"), std::string::npos) << strict.out;
    EXPECT_EQ(readFile(archive), before);
    // The temporary file beside the archive must not be left behind on failure.
    EXPECT_FALSE(exists(archive + ".tmp"));
}

namespace {

// Runs datpack in a child that may write no file past nLimit bytes.
int datpackLimited(const std::string& args, long nLimit, const TempFolder& dir)
{
    std::string command = std::string(DATPACK_PATH) + " " + args + " >'" + dir.file("datpack.out") + "' 2>&1";
    // Flushed before forking so output still buffered is not written twice, once by each process.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process; the ignored disposition survives exec, so datpack must handle the failure and
        // exit itself.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits alike; they pass through exec to the shell and datpack, and also
        // cap the redirected message file.
        struct rlimit limit = { static_cast<rlim_t>(nLimit), static_cast<rlim_t>(nLimit) };
        // Exit codes 126 and 127 mark a failed setup or exec, apart from datpack's own 1.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

} // namespace

// Whatever point the disk fills up at, pack either reports success over an
// archive that reads back whole, or fails: exit status 1, the temporary file
// gone and the earlier archive untouched.
TEST(Datpack, PackThatRunsOutOfRoomFailsAndKeepsTheOldArchive)
{
    TempFolder dir;
    std::string src = dir.file("src");
    ASSERT_EQ(mkdir(src.c_str(), 0777), 0);
    // Bytes from a fixed-seed linear congruential generator: the same every run and hard to
    // compress, so the archive stays large enough for limits to fall inside its data.
    std::string noise(20000, '\0');
    unsigned nSeed = 7;
    for (char& c : noise)
        c = static_cast<char>((nSeed = nSeed * 1103515245u + 12345u) >> 16);
    writeFile(src + "/noise.bin", noise);
    writeFile(src + "/small.txt", "small");
    std::string archive = dir.file("out.dat");
    writeFile(archive, "the earlier archive");
    // Packed to another file first only to learn the full archive's size.
    ToolRun full = datpack("pack '" + src + "' '" + dir.file("full.dat") + "'", dir);
    ASSERT_EQ(full.status, 0) << full.out;
    const long nSize = static_cast<long>(readFile(dir.file("full.dat")).size());

    int nFailed = 0;
    // Coarse steps of 1999 while below nSize - 64, then steps of 7 up to nSize + 64. If the
    // archive were 20050 bytes: 0, 1999, up to 19990, which is not below 19986, so then 19997,
    // 20004, up to 20114.
    for (long nLimit = 0; nLimit <= nSize + 64; nLimit += nLimit < nSize - 64 ? 1999 : 7) {
        int nStatus = datpackLimited("pack '" + src + "' '" + archive + "'", nLimit, dir);
        EXPECT_FALSE(exists(archive + ".tmp")) << nLimit;
        // A run that fits must leave an archive that reads back whole; the earlier content is then
        // restored for the next limit.
        if (nStatus == 0) {
            Orn::ResourceFile reader(archive.c_str());
            Orn::SmartPtr<Orn::Resource> pNoise(reader.getResource("noise.bin"));
            EXPECT_EQ(std::string(static_cast<const char*>(pNoise->getData()), pNoise->getSize()), noise) << nLimit;
            writeFile(archive, "the earlier archive");
            continue;
        }
        ++nFailed;
        // A failure must be datpack's own status 1, not a signal (-1) or a setup error (126 or
        // 127).
        EXPECT_EQ(nStatus, 1) << nLimit << ": " << readFile(dir.file("datpack.out"));
        EXPECT_EQ(readFile(archive), "the earlier archive") << nLimit;
    }
    // More than ten limits must fail, so the out-of-room path was really run.
    EXPECT_GT(nFailed, 10);
}
