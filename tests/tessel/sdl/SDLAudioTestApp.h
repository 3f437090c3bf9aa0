// An application over the real SDL platform with the real SDL_mixer audio
// driver, a resource folder for the sounds and videos a test writes, and
// SDL's "disk" output to read back what was mixed.
#pragma once

#include "GameAppTestSupport.h"
#include "SDLOutputs.h"
#include "SDLTestVideoDriver.h"
#include "TempFolder.h"

#include "tessel/core/app/GameApp.h"
#include "tessel/sdl/audio/SDLAudioDriver.h"
#include "tessel/sdl/SDLPlatform.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class SDLAudioTestApp : public GameApp {
public:
    // The driver opens SDL_mixer at nFrequency with a buffer of nChunkSize
    // samples (below 1: the driver's choice) when start runs.
    explicit SDLAudioTestApp(int nFrequency = 44100, int nChunkSize = 2048)
    {
        defaultToHeadlessOutputs();
        m_pPlatformSDL = new SDLPlatform();
        m_pVideo = new SDLTestVideoDriver();
        m_pAudio = new SDLAudioDriver();
        m_pAudio->setFrequency(nFrequency);
        m_pAudio->setChunkSize(nChunkSize);
        m_pPlatformSDL->setVideoDriver(m_pVideo);
        m_pPlatformSDL->setAudioDriver(m_pAudio);
        setPlatform(m_pPlatformSDL);
        addResourceFolder(m_data.path().c_str(), false);
    }

    // nFlags: the video flags (VideoFlagNoAudio keeps the game silent). A
    // test that needs the sound output starts through
    // START_WITH_SOUND_OR_SKIP.
    void start(int nFlags = 0)
    {
        setDefaultConfig();
        init(800, 600, nFlags, noIcon());
    }
    // Lets the mixer run for about nMilliseconds, updating the driver (and
    // whatever fnEachStep does) every 10 ms.
    template <class F> void run(int nMilliseconds, F fnEachStep)
    {
        for (int t = 0; t < nMilliseconds; t += 10) {
            m_pAudio->update(0.01f);
            fnEachStep();
            SDL_Delay(10);
        }
    }
    void run(int nMilliseconds)
    {
        run(nMilliseconds, [] {});
    }
    // Runs (as run does) until fnDone says so, for at most nMaxMilliseconds:
    // for checks on how much was mixed, which a loaded machine makes slow.
    template <class F> bool runUntil(F fnDone, int nMaxMilliseconds = 20000)
    {
        for (int t = 0; t < nMaxMilliseconds; t += 10) {
            if (fnDone())
                return true;
            run(10);
        }
        return fnDone();
    }
    void write(const std::string& sName, const std::string& sBytes) { writeFile(m_data.file(sName), sBytes); }
    void logMissingResource(const char* pszText) override { m_missing.push_back(pszText); }

    std::vector<std::string> m_missing;

    TempLog m_log;
    TempFolder m_data;
    SDLPlatform* m_pPlatformSDL;
    SDLTestVideoDriver* m_pVideo;
    SDLAudioDriver* m_pAudio;
};

// SDL's "disk" sound output into a raw file of the test's own, for this
// process; it writes one buffer about every nDelayMs milliseconds.
class DiskAudioOutput {
public:
    explicit DiskAudioOutput(int nDelayMs = 40) : m_sPath(m_folder.file("mixed.raw"))
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_sPath.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", std::to_string(nDelayMs).c_str(), 1);
    }
    ~DiskAudioOutput() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    struct Frame {
        int nLeft;
        int nRight;
    };
    // The stereo frames written so far (complete once the mixer closed).
    std::vector<Frame> frames() const
    {
        const std::string sBytes = readFile(m_sPath);
        std::vector<Frame> result;
        for (std::size_t i = 0; i + 4 <= sBytes.size(); i += 4) {
            std::int16_t l, r;
            std::memcpy(&l, sBytes.data() + i, 2);
            std::memcpy(&r, sBytes.data() + i + 2, 2);
            result.push_back({ l, r });
        }
        return result;
    }

private:
    TempFolder m_folder;
    std::string m_sPath;
};

// A PCM WAV file of signed 16-bit samples, interleaved by channel.
inline std::string wavOf(int nRate, int nChannels, const std::vector<std::int16_t>& samples)
{
    auto u32 = [](std::uint32_t v) { return std::string { char(v), char(v >> 8), char(v >> 16), char(v >> 24) }; };
    auto u16 = [](std::uint16_t v) { return std::string { char(v), char(v >> 8) }; };
    const std::uint32_t nData = static_cast<std::uint32_t>(samples.size() * 2);
    std::string s = "RIFF" + u32(36 + nData) + "WAVEfmt " + u32(16) + u16(1)
        + u16(static_cast<std::uint16_t>(nChannels)) + u32(static_cast<std::uint32_t>(nRate))
        + u32(static_cast<std::uint32_t>(nRate * nChannels * 2)) + u16(static_cast<std::uint16_t>(nChannels * 2))
        + u16(16) + "data" + u32(nData);
    s.append(reinterpret_cast<const char*>(samples.data()), nData);
    return s;
}

// nSeconds of one value on both channels of a 44100 Hz stereo WAV.
inline std::string constantWav(float fSeconds, std::int16_t nValue)
{
    return wavOf(44100, 2, std::vector<std::int16_t>(static_cast<std::size_t>(fSeconds * 44100) * 2, nValue));
}
