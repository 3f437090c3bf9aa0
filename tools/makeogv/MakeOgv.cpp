// makeogv: writes a small Ogg Theora video (optionally with Vorbis sound) made
// of computed pictures and a sine tone; the video player's fuzz seeds are made
// with it.
#include "makeogv/OgvWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Printed by usage on any malformed command line; the defaults it lists are the member defaults of
// OgvWriter::Settings, which main keeps unless an option overrides them.
const char* const kUsage = "Usage: makeogv [options] <out.ogv>\n"
                           "  --size WxH        picture size (default 64x48)\n"
                           "  --fps N           frames per second (default 25)\n"
                           "  --frames N        number of frames (default 25)\n"
                           "  --chroma 420|422|444   chroma layout (default 420)\n"
                           "  --pattern bars|busy    picture contents (default bars)\n"
                           "  --quality Q       Theora quality 0..63 (default 32)\n"
                           "  --sound RATE:CH   a Vorbis stream at RATE Hz with CH channels\n"
                           "  --cut N           keep only the first N bytes\n"
                           "  --claim-blocks WxH  the Theora header claims a coded frame of W x H\n"
                           "                    16-pixel blocks (a hostile file)\n"
                           "  --cut-headers     cut the file in the middle of its stream headers\n";

// Returns 2 so main can return it directly, apart from the status 1 used for exceptions.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// Accepts only a whole decimal string from 0 to 1000000; anything else throws, and main turns that
// into status 1. For example "12x" fails because pEnd stops at 'x', and "-3" fails the sign check.
int toInt(const char* psz)
{
    char* pEnd = nullptr;
    long n = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != 0 || n < 0 || n > 1000000)
        throw std::runtime_error(std::string("not a number: ") + psz);
    return static_cast<int>(n);
}

} // namespace

// Reads the options in any order, with exactly one non-option argument naming the output. It then
// builds the file and applies the altering options in a fixed order: the claimed frame size first,
// then the header cut, then the byte cut. So --cut counts bytes of the already altered file.
int main(int argc, char** argv)
{
    try {
        OgvWriter::Settings settings;
        long nCut = -1;
        bool bCutHeaders = false;
        int nClaimW = 0, nClaimH = 0;
        const char* pszOut = nullptr;
        for (int i = 1; i < argc; ++i) {
            std::string sArg = argv[i];
            // Every option except --cut-headers takes one value, so checking once here that an
            // argument follows keeps each argv[++i] below inside argv.
            bool bHasValue = i + 1 < argc;
            // Matched before the missing-value check because it takes no value; as the last
            // argument it would otherwise end in usage.
            if (sArg == "--cut-headers") {
                bCutHeaders = true;
            } else if (sArg.rfind("--", 0) == 0 && !bHasValue) {
                return usage();
            } else if (sArg == "--size") {
                std::string s = argv[++i];
                // "64x48" splits at the first 'x' into "64" and "48"; a missing 'x' is a usage
                // error, and an empty side such as "x48" fails in toInt.
                std::size_t x = s.find('x');
                if (x == std::string::npos)
                    return usage();
                settings.nWidth = toInt(s.substr(0, x).c_str());
                settings.nHeight = toInt(s.substr(x + 1).c_str());
            } else if (sArg == "--fps") {
                settings.nFps = toInt(argv[++i]);
            } else if (sArg == "--frames") {
                settings.nFrames = toInt(argv[++i]);
            } else if (sArg == "--chroma") {
                std::string s = argv[++i];
                if (s == "420")
                    settings.chroma = OgvWriter::Chroma420;
                else if (s == "422")
                    settings.chroma = OgvWriter::Chroma422;
                else if (s == "444")
                    settings.chroma = OgvWriter::Chroma444;
                else
                    return usage();
            } else if (sArg == "--pattern") {
                std::string s = argv[++i];
                if (s != "bars" && s != "busy")
                    return usage();
                settings.pattern = s == "bars" ? OgvWriter::PatternBars : OgvWriter::PatternBusy;
            } else if (sArg == "--quality") {
                settings.nQuality = toInt(argv[++i]);
            } else if (sArg == "--sound") {
                std::string s = argv[++i];
                std::size_t c = s.find(':');
                if (c == std::string::npos)
                    return usage();
                settings.nSoundRate = toInt(s.substr(0, c).c_str());
                settings.nSoundChannels = toInt(s.substr(c + 1).c_str());
            } else if (sArg == "--claim-blocks") {
                std::string s = argv[++i];
                // Same split as --size. A count of 0 on one side is accepted, since the patch
                // below runs when either side is positive.
                std::size_t x = s.find('x');
                if (x == std::string::npos)
                    return usage();
                nClaimW = toInt(s.substr(0, x).c_str());
                nClaimH = toInt(s.substr(x + 1).c_str());
            } else if (sArg == "--cut") {
                nCut = toInt(argv[++i]);
            } else if (sArg.rfind("--", 0) == 0 || pszOut) {
                return usage();
            } else {
                pszOut = argv[i];
            }
        }
        if (!pszOut)
            return usage();
        std::string sFile = OgvWriter::write(settings);
        // With only one side given as positive, the other is written as given, so "--claim-blocks
        // 0x5" claims a width of 0 blocks.
        if (nClaimW > 0 || nClaimH > 0)
            sFile = OgvWriter::withClaimedFrameSize(sFile, nClaimW, nClaimH);
        if (bCutHeaders)
            sFile.resize(OgvWriter::headerLength(sFile) / 2);
        // Stays -1 when --cut is absent, which skips the cut; a cut at or beyond the file size
        // leaves the file whole.
        if (nCut >= 0 && static_cast<std::size_t>(nCut) < sFile.size())
            sFile.resize(static_cast<std::size_t>(nCut));
        std::ofstream out(pszOut, std::ios::binary);
        out.write(sFile.data(), static_cast<std::streamsize>(sFile.size()));
        // Flushing reports a failed open or a failed write as one error.
        if (!out.flush())
            throw std::runtime_error(std::string("cannot write ") + pszOut);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makeogv: %s\n", e.what());
        return 1;
    }
}
