// Tones, videos and fonts of the demo data.
#include "Media.h"

#include "makeogv/OgvWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

const int kToneRate = 22050;

// The sum of the notes at time t, each with a 10 ms attack and an
// exponential decay, cut smoothly at its end.
float toneAt(const std::vector<Note>& notes, double fVolume, double t)
{
    double f = 0.0;
    for (const Note& n : notes) {
        double u = t - n.fStart;
        if (u < 0.0 || u >= n.fLength)
            continue;
        // Each note's gain is a 10 ms rise to 1, times exp(-3u/length), which is about 0.05 at the
        // note's end, times a last 20 ms fall to 0; for a 0.07 s hoof knock at u = 0.005 the rise
        // alone gives 0.5.
        double fEnvelope =
            std::min(1.0, u / 0.01) * std::exp(-3.0 * u / n.fLength) * std::min(1.0, (n.fLength - u) / 0.02);
        double fPhase = 2.0 * M_PI * n.fFrequency * u;
        // The second sine is the octave above, at a quarter of the fundamental's strength.
        f += fEnvelope * (std::sin(fPhase) + 0.25 * std::sin(2.0 * fPhase));
    }
    // Overlapping notes can sum past 1, so the scaled sum is clamped to [-1, 1].
    return static_cast<float>(std::max(-1.0, std::min(1.0, f * fVolume)));
}

double lengthOf(const std::vector<Note>& notes)
{
    // Starting at 0.05 gives an empty list a 0.05 s length; toneOgg then adds another 0.05 s tail.
    double fEnd = 0.05;
    for (const Note& n : notes)
        fEnd = std::max(fEnd, n.fStart + n.fLength);
    return fEnd;
}

} // namespace

std::string toneOgg(const std::vector<Note>& notes, double fVolume)
{
    // For the hooves, the last note ends at 11 × 0.22 + 0.07 = 2.49 s, so the file lasts 2.54 s.
    return OgvWriter::writeVorbis(kToneRate, 1, lengthOf(notes) + 0.05,
        [&](double t, int) { return toneAt(notes, fVolume, t); });
}

std::string videoOgv(int nWidth, int nHeight, int nFps, int nFrames, const std::function<void(int, Canvas&)>& fnPaint,
    const std::vector<Note>& sound)
{
    OgvWriter::Settings settings;
    settings.nWidth = nWidth;
    settings.nHeight = nHeight;
    settings.nFps = nFps;
    settings.nFrames = nFrames;
    settings.pattern = OgvWriter::PatternCustom;
    settings.nQuality = 40;
    settings.fnPicture = [&](int nFrame, unsigned char* pRgb) {
        Canvas frame(nWidth, nHeight, rgba(0, 0, 0));
        fnPaint(nFrame, frame);
        for (int y = 0; y < nHeight; ++y) {
            for (int x = 0; x < nWidth; ++x) {
                Rgba c = frame.pixel(x, y);
                // Pixels are packed RGB, three bytes each, row by row; the size_t cast keeps the
                // offset out of int arithmetic.
                unsigned char* p = pRgb + (static_cast<std::size_t>(y) * nWidth + x) * 3;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        }
    };
    if (!sound.empty()) {
        settings.nSoundRate = kToneRate;
        settings.nSoundChannels = 1;
        // The sound's volume is fixed at 0.4, and the channel argument is ignored.
        settings.fnSound = [&](double t, int) { return toneAt(sound, 0.4, t); };
    }
    return OgvWriter::write(settings);
}

std::string debianFont(const std::string& sPath, const std::string& sPackage)
{
    std::ifstream in(sPath, std::ios::binary);
    if (!in)
        throw std::runtime_error(
            sPath + " is missing: install the Debian package " + sPackage + " (scripts/debian-packages.txt lists it)");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
