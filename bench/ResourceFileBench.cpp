// Reading every entry of a ~50 MB ".dat" archive through ResourceFile, against
// zlib's uncompress of the same entries read straight from the file. Prints
// the speed of ResourceFile as a fraction of raw zlib (goal: 0.9x or better).
#include "BenchSupport.h"
#include "TempFolder.h"

#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/ResourceFileCompiler.h"
#include "orn2/ResourceFileEntry.h"
#include "orn2/SmartPtr.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Seventy entries of 1 << 20 bytes (1 MiB) each, so 70 MiB uncompressed, which the skewed data
// brings to about 50 MB in the archive.
const int kEntries = 70;
const int kEntrySize = 1 << 20;

// One archive entry: its name, where its compressed bytes start in the file, how many compressed
// bytes it spans, and its uncompressed size.
struct Span {
    std::string name;
    long offset;
    long compressed;
    int size;
};

// The archive, built once in a scratch folder and removed at exit.
class BenchArchive {
public:
    // The archive is built on the first call only, and both benchmarks and main then share it.
    static BenchArchive& get()
    {
        static BenchArchive s_archive;
        return s_archive;
    }
    const std::string& path() const { return m_path; }
    const std::vector<Span>& spans() const { return m_spans; }

private:
    BenchArchive()
    {
        m_path = m_folder.file("bench.dat");

        // Skewed random bytes compress to roughly half: about 50 MB on disk.
        unsigned seed = 12345;
        // A single buffer is refilled for every entry; the seed carries over, so each entry's
        // bytes differ.
        std::string data(kEntrySize, '\0');
        {
            Orn::SmartPtr<Orn::Stream> pOut(new Orn::File(m_path.c_str(), Orn::File::MODE_WRITE));
            Orn::SmartPtr<Orn::ResourceFileCompiler> pCompiler(new Orn::ResourceFileCompiler(pOut));
            pCompiler->setLevel(6);
            pCompiler->begin();
            for (int e = 0; e < kEntries; ++e) {
                for (int i = 0; i < kEntrySize; ++i) {
                    seed = seed * 1103515245u + 12345u;
                    unsigned r = seed >> 16;
                    // When any of the three bits under 0x700 is set (7 cases in 8), the byte is
                    // the low nibble, 0 to 15; otherwise it is any byte. This skew is what lets
                    // the data compress.
                    data[i] = static_cast<char>((r & 0x700) ? (r & 0x0F) : (r & 0xFF));
                }
                Orn::MemStream src;
                src.write(kEntrySize, data.data());
                // The stream is rewound so that the compiler reads the entry from its start.
                src.seek(0);
                pCompiler->addEntry(&src, ("data/entry_" + std::to_string(e) + ".bin").c_str());
            }
            // The braces drop the compiler and the output stream before the same file is opened
            // again below.
            pCompiler->finish();
        }

        Orn::ResourceFile archive(m_path.c_str());
        Orn::List<Orn::ResourceFileEntry*>* pEntries = archive.getEntries();
        for (Orn::ResourceFileEntry* p : *pEntries)
            m_spans.push_back({ p->getName().getBuffer(), p->getOffset(), 0, p->getSize() });
        // The list from getEntries is this code's to delete.
        delete pEntries;
        // Sorting by offset lets each entry's compressed length be taken as the gap to the next
        // entry's offset.
        std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) { return a.offset < b.offset; });
        std::FILE* f = std::fopen(m_path.c_str(), "rb");
        std::fseek(f, 8, SEEK_SET);
        unsigned char ab[4];
        if (std::fread(ab, 1, 4, f) != 4)
            std::abort();
        std::fclose(f);
        // The four bytes read at offset 8 are joined little-endian into the start of the index,
        // which is where the last entry ends. With offsets 16 and 500000 and the index at 900000,
        // the lengths come out as 499984 and 400000. The top byte is widened to long before its
        // shift.
        long indexOffset = ab[0] | ab[1] << 8 | ab[2] << 16 | static_cast<long>(ab[3]) << 24;
        for (size_t i = 0; i < m_spans.size(); ++i)
            m_spans[i].compressed = (i + 1 < m_spans.size() ? m_spans[i + 1].offset : indexOffset) - m_spans[i].offset;
        std::printf("archive: %ld bytes in %zu entries\n", indexOffset, m_spans.size());
    }
    TempFolder m_folder;
    std::string m_path;
    std::vector<Span> m_spans;
};

void BM_ResourceFileReadAll(benchmark::State& state)
{
    BenchArchive& bench = BenchArchive::get();
    // The archive is opened once, outside the loop, so only getResource and the touch of the data
    // are timed.
    Orn::ResourceFile archive(bench.path().c_str());
    long long nBytes = 0;
    for (auto _ : state) {
        for (const Span& s : bench.spans()) {
            Orn::SmartPtr<Orn::Resource> pRes(archive.getResource(s.name.c_str()));
            benchmark::DoNotOptimize(pRes->getData());
            nBytes += pRes->getSize();
        }
    }
    // This is the uncompressed bytes summed over all iterations.
    state.SetBytesProcessed(nBytes);
}
// The minimum time is 0.01 s in brief mode and 2 s otherwise.
BENCHMARK(BM_ResourceFileReadAll)->Unit(benchmark::kMillisecond)->MinTime(bench::isBrief() ? 0.01 : 2.0);

// The same work without the library: read an entry's compressed bytes and
// uncompress them into a fresh buffer, as a loader would. Returns the bytes.
long rawZlibRead(std::FILE* f, const Span& s, std::vector<unsigned char>& in)
{
    // The input buffer is reused across calls and resized to this entry's compressed length.
    in.resize(static_cast<size_t>(s.compressed));
    std::fseek(f, s.offset, SEEK_SET);
    if (std::fread(in.data(), 1, in.size(), f) != in.size())
        return -1;
    unsigned char* pOut = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(s.size) + 1));
    // nOut holds the room in pOut on the way in and the uncompressed length on the way out.
    uLongf nOut = static_cast<uLongf>(s.size);
    int nErr = uncompress(pOut, &nOut, in.data(), static_cast<uLong>(in.size()));
    benchmark::DoNotOptimize(pOut);
    std::free(pOut);
    // This returns -1 on a short read or any zlib error.
    return nErr == Z_OK ? static_cast<long>(nOut) : -1;
}

void BM_ZlibUncompressAll(benchmark::State& state)
{
    BenchArchive& bench = BenchArchive::get();
    std::FILE* f = std::fopen(bench.path().c_str(), "rb");
    std::vector<unsigned char> in;
    long long nBytes = 0;
    for (auto _ : state) {
        for (const Span& s : bench.spans()) {
            long n = rawZlibRead(f, s, in);
            if (n < 0)
                state.SkipWithError("uncompress failed");
            nBytes += n;
        }
    }
    std::fclose(f);
    state.SetBytesProcessed(nBytes);
}
BENCHMARK(BM_ZlibUncompressAll)->Unit(benchmark::kMillisecond)->MinTime(bench::isBrief() ? 0.01 : 2.0);

// The ratio itself, measured entry by entry with the two readers taking turns,
// so load from other processes and clock changes hit both alike.
double interleavedSpeedRatio(int nRounds)
{
    BenchArchive& bench = BenchArchive::get();
    Orn::ResourceFile archive(bench.path().c_str());
    std::FILE* f = std::fopen(bench.path().c_str(), "rb");
    std::vector<unsigned char> in;
    typedef std::chrono::steady_clock Clock;
    Clock::duration orn {}, zlib {};
    for (int r = 0; r < nRounds; ++r) {
        for (const Span& s : bench.spans()) {
            // Each entry goes to ResourceFile and then straight to raw zlib, so both readers see
            // the same conditions.
            Clock::time_point t0 = Clock::now();
            {
                // The inner scope frees the resource before t1, so that freeing counts in
                // ResourceFile's time.
                Orn::SmartPtr<Orn::Resource> pRes(archive.getResource(s.name.c_str()));
                benchmark::DoNotOptimize(pRes->getData());
            }
            Clock::time_point t1 = Clock::now();
            benchmark::DoNotOptimize(rawZlibRead(f, s, in));
            Clock::time_point t2 = Clock::now();
            orn += t1 - t0;
            zlib += t2 - t1;
        }
    }
    std::fclose(f);
    // The ratio is zlib's time over ResourceFile's time. With zlib at 900 ms and ResourceFile at
    // 1000 ms, this gives 0.90.
    return std::chrono::duration<double>(zlib).count() / std::chrono::duration<double>(orn).count();
}

} // namespace

int main(int argc, char** argv)
{
    // The registered benchmarks run first, and the program exits with 1 if they fail.
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    const int nRounds = bench::rounds(5);
    std::printf("ResourceFile speed vs raw zlib (interleaved, %d rounds): %.2fx (goal >= 0.90x)\n", nRounds,
        interleavedSpeedRatio(nRounds));
    return 0;
}
