// datpack: packs a folder into a ".dat" resource archive and lists or extracts
// an archive's entries. All test and sample data is built with it.
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/ResourceFileCompiler.h"
#include "orn2/ResourceFileEntry.h"
#include "orn2/SmartPtr.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kUsage = "Usage:\n"
                           "  datpack pack [--level N] [--strict] <folder> <archive.dat>\n"
                           "      Packs every file below <folder> into a new archive. Entry names are\n"
                           "      the paths relative to <folder> with '/' separators, case kept.\n"
                           "      N is the zlib level 0..9 of the entries (default 9). A file whose\n"
                           "      name extract would refuse (a ':', a control character or an empty\n"
                           "      part between '\\' separators) is left out with a warning; with\n"
                           "      --strict nothing is packed then.\n"
                           "  datpack list <archive.dat>\n"
                           "      Prints size, offset and name of every entry, sorted by name.\n"
                           "  datpack extract <archive.dat> <folder> [name ...]\n"
                           "      Writes every entry (or the named ones) below <folder>, creating it\n"
                           "      as needed. Names that would reach outside <folder> (absolute paths,\n"
                           "      '..', drive letters) are refused and nothing is written through\n"
                           "      symbolic links.\n"
                           "  datpack --help\n"
                           "\n"
                           "Exit status: 0 on success, 1 when an entry or file failed, 2 on bad usage.\n";

int usageError(const char* pszWhat)
{
    std::fprintf(stderr, "datpack: %s\n\n%s", pszWhat, kUsage);
    return 2;
}

void reportException(const Orn::Exception& e)
{
    std::fprintf(stderr, "datpack: %s: %s\n", e.getClassName(), e.getMessage());
}

std::vector<std::string> safeComponents(const std::string& name);

// fsync of the file or folder at the path; false with errno set on failure.
bool syncPath(const std::string& path, bool bFolder)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | (bFolder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    int nResult = fsync(fd);
    int nError = errno;
    close(fd);
    errno = nError;
    // A folder on a file system that cannot sync folders has done all it can.
    return nResult == 0 || (bFolder && nError == EINVAL);
}

// Returns 0 on success, 2 when the source is not a folder, and 1 for any walk, read, write, sync
// or rename failure. Files are collected, sorted, filtered by the same name rule extract uses,
// checked for case clashes, then compiled into "<archive>.tmp". That file is synced and renamed
// over the archive, and the archive's folder is synced last so the rename itself reaches the disk.
int pack(const fs::path& folder, const fs::path& archive, int nLevel, bool bStrict)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return usageError(("not a folder: " + folder.string()).c_str());

    // Sorted, so the same folder always gives the same archive.
    std::vector<std::pair<std::string, fs::path>> files;
    // Resolved once so the walk below can skip the archive itself when it is written inside the
    // folder being packed; otherwise a rerun would pack the previous archive into the new one.
    fs::path archiveAbs = fs::weakly_canonical(archive, ec);
    for (fs::recursive_directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        // Any error from the iterator stops the walk, and the check after the loop turns it into
        // exit status 1 instead of packing a partial list.
        if (ec)
            break;
        if (!it->is_regular_file(ec))
            continue;
        if (fs::weakly_canonical(it->path(), ec) == archiveAbs)
            continue;
        // Entry names use '/' whatever the platform: a file at "<folder>/ui/ok.png" becomes
        // "ui/ok.png".
        std::string name = it->path().lexically_relative(folder).generic_string();
        files.emplace_back(name, it->path());
    }
    if (ec) {
        std::fprintf(stderr, "datpack: cannot walk %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    // Pairs sort by name first, so the order of the archive's entries depends only on the relative
    // paths, not on the order the directory walk returned them.
    std::sort(files.begin(), files.end());

    // An archive must always extract: names extract refuses stay out.
    std::vector<std::pair<std::string, fs::path>> accepted;
    for (const auto& f : files) {
        if (!safeComponents(f.first).empty()) {
            accepted.push_back(f);
            continue;
        }
        std::fprintf(stderr, "datpack: %s: '%s' is a name extract would refuse%s\n", bStrict ? "error" : "warning",
            f.first.c_str(), bStrict ? "" : "; left out");
        if (bStrict) {
            std::fprintf(stderr, "datpack: nothing packed (--strict)\n");
            return 1;
        }
    }
    files.swap(accepted);

    // Keys are the lowercased names and each later name overwrites the stored one. With "Ui/A.png"
    // and "ui/a.png" (sorted in that order) the warning names both, and the map keeps the second.
    std::map<std::string, std::string> folded;
    for (const auto& f : files) {
        std::string key = Orn::String(f.first.c_str()).toLower().getBuffer();
        auto found = folded.find(key);
        if (found != folded.end()) {
            std::fprintf(stderr, "datpack: warning: '%s' and '%s' differ only in case; only '%s' will be reachable\n",
                found->second.c_str(), f.first.c_str(), f.first.c_str());
        }
        folded[key] = f.first;
    }

    // Written beside the target and renamed at the end, so a failed run never
    // leaves a half-written archive under the real name.
    std::string tmp = archive.string() + ".tmp";
    try {
        // The raw pointer is kept so the file can be closed explicitly below, while the smart
        // pointer passed to the compiler holds the stream for the compiler's lifetime.
        Orn::File* pFile = new Orn::File(tmp.c_str(), Orn::File::MODE_WRITE);
        Orn::SmartPtr<Orn::Stream> pOut(pFile);
        Orn::ResourceFileCompiler compiler(pOut);
        compiler.setLevel(nLevel);
        compiler.begin();
        for (const auto& f : files) {
            // Each source file is opened only for its own addEntry call and closed at the end of
            // the loop body; a file that cannot be opened throws and aborts the whole pack.
            Orn::File in(f.second.string().c_str(), Orn::File::MODE_READ);
            compiler.addEntry(&in, f.first.c_str());
        }
        compiler.finish();
        // The header's index offset was written last and may still sit in
        // the file's buffer: closed with its errors checked, and on the disk,
        // before the archive takes the real name.
        pFile->close();
    } catch (const Orn::Exception& e) {
        reportException(e);
        // The partial temp file is deleted on every failure path, so only a finished archive ever
        // appears under the target name.
        std::remove(tmp.c_str());
        return 1;
    }
    if (!syncPath(tmp, false)) {
        std::fprintf(stderr, "datpack: cannot sync %s: %s\n", tmp.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return 1;
    }
    if (std::rename(tmp.c_str(), archive.string().c_str()) != 0) {
        std::fprintf(stderr, "datpack: cannot rename %s: %s\n", tmp.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
        return 1;
    }
    fs::path parent = archive.parent_path();
    // An archive given without a folder part, such as "data.dat", has an empty parent, so the
    // current folder "." is synced instead.
    if (!syncPath(parent.empty() ? std::string(".") : parent.string(), true)) {
        std::fprintf(stderr, "datpack: cannot sync the folder of %s: %s\n", archive.string().c_str(),
            std::strerror(errno));
        return 1;
    }
    std::printf("%zu entries packed into %s\n", files.size(), archive.string().c_str());
    return 0;
}

// Copies the archive's entry list into a vector sorted by a byte-wise strcmp of the names, so
// uppercase names come before lowercase ones. The list object returned by getEntries is deleted
// here, and the entry pointers are used as the archive returns them.
std::vector<Orn::ResourceFileEntry*> sortedEntries(Orn::ResourceFile& archive)
{
    Orn::List<Orn::ResourceFileEntry*>* pList = archive.getEntries();
    std::vector<Orn::ResourceFileEntry*> entries;
    for (Orn::ResourceFileEntry* pEntry : *pList)
        entries.push_back(pEntry);
    delete pList;
    std::sort(entries.begin(), entries.end(), [](Orn::ResourceFileEntry* a, Orn::ResourceFileEntry* b) {
        return std::strcmp(a->getName().getBuffer(), b->getName().getBuffer()) < 0;
    });
    return entries;
}

// Prints one line per entry in name order as right-aligned size and offset columns of width 10,
// then the name. An archive that cannot be opened or read is reported and gives status 1.
int list(const fs::path& path)
{
    try {
        Orn::ResourceFile archive(path.string().c_str());
        for (Orn::ResourceFileEntry* pEntry : sortedEntries(archive))
            std::printf("%10d  %10d  %s\n", pEntry->getSize(), pEntry->getOffset(), pEntry->getName().getBuffer());
    } catch (const Orn::Exception& e) {
        reportException(e);
        return 1;
    }
    return 0;
}

// The entry name as path components below the output folder, or an empty
// list when the name could reach anywhere else.
std::vector<std::string> safeComponents(const std::string& name)
{
    std::vector<std::string> parts;
    // A leading '/' or '\\' makes the name absolute, and an empty name has no file part, so both
    // are refused at once.
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return {};
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        // A '/' is appended past the end so the last part is checked and pushed like any other.
        // This also makes a trailing separator fail: "a/" ends with an empty part. "ui/ok.png"
        // gives {"ui", "ok.png"}, while "a//b", "./x" and "../x" all give an empty list.
        char c = i < name.size() ? name[i] : '/';
        if (c == '/' || c == '\\') {
            if (part.empty() || part == "." || part == "..")
                return {};
            parts.push_back(part);
            part.clear();
        } else {
            // A ':' is refused anywhere, which rules out drive letters such as "C:x", and control
            // characters below 0x20 are refused as well.
            if (static_cast<unsigned char>(c) < 0x20 || c == ':')
                return {};
            part += c;
        }
    }
    return parts;
}

// lstat does not follow the link, so this is true for a link even when its target is missing.
bool isSymlink(const fs::path& p)
{
    struct stat st;
    return lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Creates the folders of an entry below root one by one, refusing to pass
// through anything that is not a plain folder. Returns the file's path.
bool preparePath(const fs::path& root, const std::vector<std::string>& parts, fs::path& out)
{
    fs::path p = root;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        p /= parts[i];
        struct stat st;
        if (lstat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return false;
        } else if (mkdir(p.c_str(), 0777) != 0) {
            return false;
        }
    }
    out = p / parts.back();
    return !isSymlink(out);
}

bool writeFile(const fs::path& path, const void* pData, int nSize)
{
    // O_NOFOLLOW makes the open fail if a link was put at the target after preparePath looked, and
    // O_TRUNC replaces an existing file's contents.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const char* p = static_cast<const char*>(pData);
    size_t nLeft = static_cast<size_t>(nSize);
    while (nLeft > 0) {
        ssize_t n = write(fd, p, nLeft);
        // A write interrupted by a signal before sending any byte is retried. A short write just
        // advances the pointer, and a zero-byte write is treated as failure so the loop cannot
        // spin forever.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close(fd);
            return false;
        }
        p += n;
        nLeft -= static_cast<size_t>(n);
    }
    // The close result is returned so delayed write errors reported at close still fail the entry.
    return close(fd) == 0;
}

// Returns 0 only if every named entry was written. Failures of single entries print a message, set
// status 1 and move on to the next name, while a failure to open the archive or create the root
// returns 1 at once. Names given on the command line are still checked against the archive and the
// path rules, exactly like names read from it.
int extract(const fs::path& path, const fs::path& root, const std::vector<std::string>& wanted)
{
    int nStatus = 0;
    try {
        Orn::ResourceFile archive(path.string().c_str());
        std::error_code ec;
        // The error from create_directories is ignored on purpose. The is_directory test after it
        // is what decides, so an output folder that already exists passes.
        fs::create_directories(root, ec);
        if (!fs::is_directory(root, ec)) {
            std::fprintf(stderr, "datpack: cannot create folder %s\n", root.string().c_str());
            return 1;
        }
        std::vector<std::string> names;
        if (wanted.empty()) {
            for (Orn::ResourceFileEntry* pEntry : sortedEntries(archive))
                names.push_back(pEntry->getName().getBuffer());
        } else {
            names = wanted;
        }
        int nWritten = 0;
        for (const std::string& name : names) {
            if (!archive.exists(name.c_str())) {
                std::fprintf(stderr, "datpack: no entry '%s'\n", name.c_str());
                nStatus = 1;
                continue;
            }
            std::vector<std::string> parts = safeComponents(name);
            fs::path target;
            if (parts.empty()) {
                std::fprintf(stderr, "datpack: refusing entry '%s': it names a place outside the output folder\n",
                    name.c_str());
                nStatus = 1;
                continue;
            }
            if (!preparePath(root, parts, target)) {
                std::fprintf(stderr, "datpack: refusing entry '%s': its path is blocked by a file or link\n",
                    name.c_str());
                nStatus = 1;
                continue;
            }
            try {
                Orn::SmartPtr<Orn::Resource> pResource(archive.getResource(name.c_str()));
                if (!writeFile(target, pResource->getData(), pResource->getSize())) {
                    std::fprintf(stderr, "datpack: cannot write %s: %s\n", target.string().c_str(),
                        std::strerror(errno));
                    nStatus = 1;
                    continue;
                }
                ++nWritten;
            } catch (const Orn::Exception& e) {
                std::fprintf(stderr, "datpack: entry '%s': ", name.c_str());
                reportException(e);
                nStatus = 1;
            }
        }
        // The count printed covers only the entries actually written, even when the exit status is
        // 1.
        std::printf("%d entries extracted to %s\n", nWritten, root.string().c_str());
    } catch (const Orn::Exception& e) {
        reportException(e);
        return 1;
    }
    return nStatus;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usageError("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "pack") {
        int nLevel = 9;
        bool bStrict = false;
        // Options may come in any order and be repeated, but only before the two positional
        // arguments. The last --level given wins.
        for (;;) {
            if (args.size() >= 2 && (args[0] == "--level" || args[0] == "-l")) {
                char* pEnd = nullptr;
                long n = std::strtol(args[1].c_str(), &pEnd, 10);
                // Rejects an empty value, trailing characters ("5x" leaves pEnd on 'x') and
                // anything outside 0..9, such as "12".
                if (args[1].empty() || *pEnd || n < 0 || n > 9)
                    return usageError("the level must be a number from 0 to 9");
                nLevel = static_cast<int>(n);
                args.erase(args.begin(), args.begin() + 2);
            } else if (!args.empty() && args[0] == "--strict") {
                bStrict = true;
                args.erase(args.begin());
            } else {
                break;
            }
        }
        if (args.size() != 2)
            return usageError("pack takes a folder and an archive name");
        return pack(args[0], args[1], nLevel, bStrict);
    }
    if (command == "list") {
        if (args.size() != 1)
            return usageError("list takes one archive name");
        return list(args[0]);
    }
    if (command == "extract") {
        if (args.size() < 2)
            return usageError("extract takes an archive name and an output folder");
        // Every argument after the archive and the folder is an entry name to extract; none means
        // all entries.
        std::vector<std::string> wanted(args.begin() + 2, args.end());
        return extract(args[0], args[1], wanted);
    }
    return usageError(("unknown command '" + command + "'").c_str());
}
