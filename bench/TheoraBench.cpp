// Playing a 640 x 480 Theora stream through the engine's video player (file
// reading in pieces, demultiplexing, decoding at the highest post-processing
// level, Y'CbCr to RGBA conversion and an image per frame) against
// libtheora's bare decode of the same packets at the same level. Prints the
// player's frames per second and "ratio: N", ours / bare decode (goals: at
// least 30 frames per second, ratio at most 1.5).
#include "BenchSupport.h"
#include "TempFolder.h"
#include "fakes/FakePlatform.h"
#include "makeogv/OgvWriter.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/sdl/image/SDLImageFactory.h"
#include "tessel/sdl/video/SDLTheoraVideo.h"

#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <theora/theora.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kFps = 30;
const int kFrames = 90;

// One packet's bytes and fields, kept after the Ogg layer is gone.
struct Packet {
    std::vector<unsigned char> bytes;
    ogg_packet packet;
};

// The stream in a scratch folder served to the application, and its
// packets split out once for the bare decoder.
class BenchVideo {
public:
    static BenchVideo& get()
    {
        static BenchVideo s_video;
        return s_video;
    }

    const std::vector<Packet>& packets() const { return m_packets; }

private:
    BenchVideo()
    {
        disableLogging();
        OgvWriter::Settings settings;
        settings.nWidth = 640;
        settings.nHeight = 480;
        settings.nFps = kFps;
        settings.nFrames = kFrames;
        settings.pattern = OgvWriter::PatternBusy;
        settings.nQuality = 40;
        const std::string sFile = OgvWriter::write(settings);
        std::FILE* f = std::fopen(m_folder.file("bench.ogv").c_str(), "wb");
        if (!f || std::fwrite(sFile.data(), 1, sFile.size(), f) != sFile.size())
            std::abort();
        std::fclose(f);
        std::printf("video: 640 x 480, %d frames at %d fps, 4:2:0, %zu bytes of Ogg Theora\n", kFrames, kFps,
            sFile.size());
        split(sFile);

        m_pPlatform = new FakePlatform();
        m_pPlatform->installDrivers(new FakeVideoDriver(m_pPlatform->m_pLog), nullptr);
        m_pPlatform->m_pImageFactory = &m_factory;
        m_app.setPlatform(m_pPlatform);
        m_app.addResourceFolder(m_folder.path().c_str(), false);
    }

    void split(const std::string& sFile)
    {
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        char* pBuffer = ogg_sync_buffer(&sync, static_cast<long>(sFile.size()));
        std::memcpy(pBuffer, sFile.data(), sFile.size());
        ogg_sync_wrote(&sync, static_cast<long>(sFile.size()));
        ogg_page page;
        ogg_stream_state stream;
        bool bStream = false;
        while (ogg_sync_pageout(&sync, &page) > 0) {
            if (!bStream) {
                ogg_stream_init(&stream, ogg_page_serialno(&page));
                bStream = true;
            }
            ogg_stream_pagein(&stream, &page);
            ogg_packet packet;
            while (ogg_stream_packetout(&stream, &packet) > 0) {
                Packet p;
                p.bytes.assign(packet.packet, packet.packet + packet.bytes);
                p.packet = packet;
                m_packets.push_back(p);
            }
        }
        for (Packet& p : m_packets)
            p.packet.packet = p.bytes.data();
        if (bStream)
            ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }

    TempFolder m_folder;
    std::vector<Packet> m_packets;
    SDLImageFactory m_factory;
    GameApp m_app;
    FakePlatform* m_pPlatform;
};

// The whole video through the player; the frames it showed.
int playThroughEngine()
{
    BenchVideo::get();
    SDLTheoraVideo player;
    if (!player.open("bench.ogv"))
        std::abort();
    player.play();
    int nShown = 0;
    // Steps a little shorter than a frame: every frame is shown, none is
    // late (a late frame would lower the post-processing level).
    const float fStep = 1.0f / (kFps + 2);
    while (!player.isFinished()) {
        Orn::SmartPtr<Image> pImage = player.update(fStep);
        if (pImage) {
            benchmark::DoNotOptimize(pImage->getWidth());
            ++nShown;
        }
    }
    return nShown;
}

// The same packets through libtheora alone, at the player's post-processing
// level; the frames decoded.
int decodeBare()
{
    const std::vector<Packet>& packets = BenchVideo::get().packets();
    theora_info info;
    theora_comment comment;
    theora_info_init(&info);
    theora_comment_init(&comment);
    std::size_t i = 0;
    for (; i < 3 && i < packets.size(); ++i) {
        ogg_packet packet = packets[i].packet;
        if (theora_decode_header(&info, &comment, &packet) != 0)
            std::abort();
    }
    theora_state state;
    if (theora_decode_init(&state, &info) != 0)
        std::abort();
    int nLevel = 0;
    theora_control(&state, TH_DECCTL_GET_PPLEVEL_MAX, &nLevel, sizeof nLevel);
    theora_control(&state, TH_DECCTL_SET_PPLEVEL, &nLevel, sizeof nLevel);
    int nFrames = 0;
    for (; i < packets.size(); ++i) {
        ogg_packet packet = packets[i].packet;
        if (theora_decode_packetin(&state, &packet) != 0)
            continue;
        yuv_buffer yuv;
        theora_decode_YUVout(&state, &yuv);
        benchmark::DoNotOptimize(yuv.y);
        ++nFrames;
    }
    theora_clear(&state);
    theora_comment_clear(&comment);
    theora_info_clear(&info);
    return nFrames;
}

void BM_TheoraPlayer(benchmark::State& state)
{
    int nFrames = 0;
    for (auto _ : state)
        nFrames += playThroughEngine();
    state.counters["fps"] = benchmark::Counter(nFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TheoraPlayer)->Unit(benchmark::kMillisecond);

void BM_TheoraBareDecode(benchmark::State& state)
{
    int nFrames = 0;
    for (auto _ : state)
        nFrames += decodeBare();
    state.counters["fps"] = benchmark::Counter(nFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TheoraBareDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Writing the stream is not measured.
    BenchVideo::get();
    if (!bench::runBenchmarks(argc, argv))
        return 1;

    // The two taking turns, so load from other processes and clock changes
    // hit both alike.
    int nShown = 0, nDecoded = 0;
    const int nRounds = bench::rounds(5);
    const std::pair<double, double> seconds = interleavedSeconds(
        nRounds, [&nShown] { nShown += playThroughEngine(); }, [&nDecoded] { nDecoded += decodeBare(); });
    const double fOurs = seconds.first, fBare = seconds.second;
    std::printf("player: %.1f fps (%d frames shown); bare decode: %.1f fps (%d frames)\n", nShown / fOurs, nShown,
        nDecoded / fBare, nDecoded);
    std::printf("ratio: %.3f (player / bare decode, time per frame, interleaved, %d rounds; goal <= 1.5)\n",
        (fOurs / nShown) / (fBare / nDecoded), nRounds);
    return 0;
}
