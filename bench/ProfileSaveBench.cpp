// Saving the players: ten profiles with 48 saved scenes each, stored into
// the settings table and written durably to the settings file (the game
// does this after every case step), against zlib compressing the same
// table bytes at the settings file's level (9, the foundation's default)
// and writing them to a file synced to disk, in the same run. Prints
// "ratio: N", the save's time over zlib's (goal: at most 2): the median of
// the ratios of rounds in which the two take turns.
#include "BenchSupport.h"
#include "TempFolder.h"

#include "corvane2/player/CVTipManager.h"
#include "corvane2/player/CorvaneProfile.h"
#include "corvane2/player/CorvaneSceneData.h"
#include "corvane2/player/CorvaneSpeechCounter.h"
#include "corvane2/player/ProfileManagerImpl.h"
#include "orn2/MemStream.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistHash.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/SettingsFile.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kPlayers = 10;
const int kScenesEach = 48;

// A scene's saved state: what the hidden-object core writes (item states,
// positions, flags) as escaped text, about 1.5 KB, varied per scene.
Orn::String sceneState(unsigned int nSeed)
{
    std::string s;
    while (s.size() < 1500) {
        nSeed = nSeed * 1103515245u + 12345u;
        s += "item_" + std::to_string((nSeed >> 16) % 40) + " " + std::to_string((nSeed >> 8) % 800) + " "
            + std::to_string((nSeed >> 4) % 600) + ((nSeed & 1) ? " found\n" : " active\n");
    }
    return Orn::String(s.c_str());
}

// The application with its settings file in a temporary folder, and the
// ten players, made once.
class World {
public:
    static World& get()
    {
        static World s_world;
        return s_world;
    }

    CorvaneProfileManager& manager() { return m_manager; }
    const std::string& folder() const { return m_folder.path(); }
    // The bytes the settings file compresses: the streamer's header, a byte
    // 0 and the settings table as the last save wrote it.
    const std::vector<unsigned char>& tableBytes()
    {
        if (m_tableBytes.empty()) {
            Orn::Hash<Orn::String, Orn::String> hTable(97);
            SettingsFile::read((m_folder.path() + "/corvane2.dat").c_str(), hTable);
            Orn::MemStream out;
            {
                Orn::ObjectStreamer streamer(&out, false);
                streamer.writeByte(static_cast<unsigned char>(0));
                hTable.persistTo(streamer);
            }
            m_tableBytes.assign(out.getData(), out.getData() + out.getSize());
        }
        return m_tableBytes;
    }

private:
    World()
    {
        disableLogging();
        setConfigFilePath((m_folder.path() + "/corvane2.dat").c_str());
        m_app.setDefaultConfig();
        for (int nPlayer = 0; nPlayer < kPlayers; ++nPlayer) {
            CorvaneProfile* pProfile = m_manager.getGameProfile(
                m_manager.createProfile(("Player " + std::to_string(nPlayer)).c_str())->getName());
            pProfile->m_pTipManager->setShown("SelectCase", true);
            pProfile->m_pTipManager->setShown("EvidenceMode", true);
            for (int nScene = 0; nScene < kScenesEach; ++nScene) {
                Orn::SmartPtr<CorvaneSceneData> pData(new CorvaneSceneData());
                for (int nSpeech = 0; nSpeech < 3; ++nSpeech) {
                    Orn::SmartPtr<CorvaneSpeechCounter> pCounter(new CorvaneSpeechCounter());
                    pCounter->m_lTexts.append(Orn::String::format("SPEECH_%d_%d", nScene, nSpeech));
                    pCounter->m_nPending = nSpeech;
                    pData->m_hSpeeches.set(Orn::String::format("speech_%d", nSpeech), pCounter);
                }
                pData->bHasData = true;
                pData->sBlob = sceneState(static_cast<unsigned int>(nPlayer * 100 + nScene));
                pProfile->m_hSceneData.set(Orn::String::format("c%02d_s%02d", nScene / 3 + 1, nScene % 3 + 1), pData);
            }
        }
        m_manager.save();
    }

    TempFolder m_folder;
    GameApp m_app;
    CorvaneProfileManager m_manager;
    std::vector<unsigned char> m_tableBytes;
};

// The floor: the table's bytes compressed at level 9 into packed (at least
// compressBound of them) and written to a file synced to disk; what failed,
// or null.
const char* compressAndWrite(std::vector<unsigned char>& packed)
{
    World& world = World::get();
    const std::vector<unsigned char>& bytes = world.tableBytes();
    const std::string sPath = world.folder() + "/zlib.dat";
    uLongf nPacked = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &nPacked, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        return "compress2 failed";
    std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
    const bool bWritten = pFile && std::fwrite(packed.data(), 1, nPacked, pFile) == nPacked && std::fflush(pFile) == 0
        && fsync(fileno(pFile)) == 0;
    if (pFile)
        std::fclose(pFile);
    return bWritten ? nullptr : "write failed";
}

std::vector<unsigned char> packedRoom()
{
    return std::vector<unsigned char>(compressBound(static_cast<uLong>(World::get().tableBytes().size())));
}

void BM_SaveProfiles(benchmark::State& state)
{
    World& world = World::get();
    for (auto _ : state)
        world.manager().save();
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(world.tableBytes().size()));
}
BENCHMARK(BM_SaveProfiles)->Unit(benchmark::kMillisecond);

void BM_ZlibCompressAndWrite(benchmark::State& state)
{
    std::vector<unsigned char> packed = packedRoom();
    for (auto _ : state) {
        if (const char* pszError = compressAndWrite(packed))
            state.SkipWithError(pszError);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(World::get().tableBytes().size()));
}
BENCHMARK(BM_ZlibCompressAndWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::runBenchmarks(argc, argv))
        return 1;
    // The two taking turns, so load from other processes (and on the disk)
    // hits both alike; the median of the rounds' ratios, so one slow turn
    // does not move the figure. The syncs make single rounds vary widely
    // on a disk others write to, hence more rounds than the other ratios.
    World& world = World::get();
    std::vector<unsigned char> packed = packedRoom();
    const int nRounds = bench::rounds(31);
    const InterleavedRatio times = interleavedRatioMedian(
        nRounds, [&world] { return millisecondsOf([&world] { world.manager().save(); }); },
        [&packed] {
            const char* pszError = nullptr;
            const double fMs = millisecondsOf([&] { pszError = compressAndWrite(packed); });
            if (pszError) {
                std::fprintf(stderr, "%s\n", pszError);
                std::exit(1);
            }
            return fMs;
        });
    std::printf("ratio: %.2f (profile save / zlib compress and write, median of %d interleaved rounds, %.1f / %.1f "
                "ms; goal: at most 2; table %zu bytes)\n",
        times.fRatio, nRounds, times.fMedianA, times.fMedianB, world.tableBytes().size());
    return 0;
}
