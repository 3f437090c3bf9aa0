// Runs a fuzz target over saved inputs (files, or every file of the folders
// given) so the seed corpora replay as ordinary tests without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

// The fuzz target linked into this program; each input file's bytes go to it once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace {

// Reads the whole file in 64 KiB chunks and hands it to the target; returns false only when the
// file cannot be opened.
bool replayFile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    // An empty file reaches the target as a null pointer with size zero.
    LLVMFuzzerTestOneInput(data.empty() ? nullptr : data.data(), data.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int nRun = 0;
    bool bOk = true;
    for (int i = 1; i < argc; ++i) {
        struct stat st;
        if (stat(argv[i], &st) != 0) {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            bOk = false;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            // The replay comes before "&& bOk", so later inputs still run after an earlier
            // failure.
            bOk = replayFile(argv[i]) && bOk;
            ++nRun;
            continue;
        }
        DIR* pDir = opendir(argv[i]);
        if (!pDir) {
            bOk = false;
            continue;
        }
        // Only regular files are replayed, so "." and ".." and subfolders are skipped, without
        // recursion.
        while (dirent* pEntry = readdir(pDir)) {
            std::string path = std::string(argv[i]) + "/" + pEntry->d_name;
            if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                bOk = replayFile(path) && bOk;
                ++nRun;
            }
        }
        closedir(pDir);
    }
    std::printf("replayed %d inputs\n", nRun);
    // Exits 0 only if every input opened and at least one ran, so an empty folder fails.
    return bOk && nRun > 0 ? 0 : 1;
}
