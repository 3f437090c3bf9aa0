// The demo data's sounds, videos and fonts: synthesised tones as Ogg Vorbis,
// computed videos as Ogg Theora (through the makeogv writer), and freely
// licensed Debian fonts copied under the names the game asks for.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

class DataSet;

// One note of a tone: frequency (Hz), start and length (seconds).
struct Note {
    double fFrequency;
    double fStart;
    double fLength;
};

// Notes with soft attacks and decays, a little of the octave above for
// warmth, mono at 22050 Hz; the file lasts until the last note ends.
std::string toneOgg(const std::vector<Note>& notes, double fVolume = 0.5);

// A video of the size and length whose frames fnPaint draws (frame number,
// canvas cleared to opaque black), with a tone sequence as its sound (none
// when empty).
std::string videoOgv(int nWidth, int nHeight, int nFps, int nFrames, const std::function<void(int, Canvas&)>& fnPaint,
    const std::vector<Note>& sound);

// The file of a Debian font package, read whole; throws naming the package
// when it is not installed.
std::string debianFont(const std::string& sPath, const std::string& sPackage);
