// Writes small Ogg Theora videos, with or without a Vorbis sound stream, for
// the tests, the fuzz seeds and the benchmarks of the video player. Every
// picture and sound is computed here, so the files can be made anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace OgvWriter {

// Picture contents.
enum Pattern {
    // Rows of the top quarter red, of the bottom quarter blue, the middle
    // grey with a white 8 x 8 square that moves right by 2 pixels a frame.
    PatternBars,
    // Moving luma waves over a pseudo-random texture and chroma gradients:
    // a picture that costs the decoder about what filmed content does.
    PatternBusy,
    // Each frame painted by Settings::fnPicture.
    PatternCustom
};

// Chroma layouts of the Theora stream.
enum Chroma { Chroma420, Chroma422, Chroma444 };

struct Settings {
    // The picture size; the coded frame is rounded up to multiples of 16.
    int nWidth = 64;
    int nHeight = 48;
    int nFps = 25;
    int nFrames = 25;
    Chroma chroma = Chroma420;
    Pattern pattern = PatternBars;
    // Theora quality 0..63.
    int nQuality = 32;
    // 0: no sound stream. Otherwise a Vorbis stream as long as the video:
    // a 440 Hz sine at half scale on the first channel, silence on the others.
    int nSoundRate = 0;
    int nSoundChannels = 1;
    // PatternCustom: paints frame nFrame as RGB bytes, row by row without
    // padding (nWidth x nHeight x 3; the buffer comes zeroed).
    std::function<void(int nFrame, unsigned char* pRgb)> fnPicture;
    // When set, the sound's samples (-1..1) at t seconds on a channel, in
    // place of the sine on the first channel.
    std::function<float(double t, int nChannel)> fnSound;
};

// The whole file. Throws std::runtime_error when an encoder refuses the settings.
std::string write(const Settings& settings);

// An Ogg Vorbis sound file (no video) of fSeconds at nRate Hz with
// nChannels channels, its samples from fnSound.
std::string writeVorbis(int nRate, int nChannels, double fSeconds,
    const std::function<float(double t, int nChannel)>& fnSound);

// Offset where the first data page after the stream headers begins: cutting
// the file before it leaves the headers incomplete.
std::size_t headerLength(const std::string& sFile);

// The file with the Theora stream's first header claiming another coded
// frame size (whole 16-pixel blocks); the rest is left as it was. A hostile
// file, for the player's size checks.
std::string withClaimedFrameSize(const std::string& sFile, int nBlocksWide, int nBlocksHigh);

// The file with the Vorbis stream's first header claiming another sample
// rate (any 32-bit value, as a hostile file may hold).
std::string withClaimedSoundRate(const std::string& sFile, std::uint32_t nRate);

} // namespace OgvWriter
