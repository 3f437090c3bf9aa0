// The text of the animation files that play their frames once, in order.
#include "FrameAnimation.h"

// Each frame name is written twice: once in its "load" line near the top, and again in its "add"
// line after the "seq" header. The sequence therefore plays the frames in vector order, and an
// empty vector leaves only the "seq" line.
std::string frameAnimation(const std::string& sComment, const std::vector<std::string>& frames,
    const std::string& sSequence, const std::string& sInsertion, const std::string& sDefault)
{
    // Any comment text gives a single "# " line; with an empty comment the output starts straight
    // at the first "load".
    std::string s = sComment.empty() ? "" : "# " + sComment + "\n";
    for (const std::string& sFrame : frames) {
        s += "load " + sFrame + "\n";
        // Each frame's insertion line comes right after that frame's "load" line, so it applies to
        // the frame just loaded.
        if (!sInsertion.empty())
            s += "inspos " + sInsertion + " " + sFrame + "\n";
    }
    s += "seq " + sSequence + "\n";
    for (const std::string& sFrame : frames)
        s += "add " + sFrame + "\n";
    if (!sDefault.empty())
        s += "default " + sDefault + "\n";
    return s;
}

std::vector<std::string> numberedFrames(const std::string& sBase, int nFrames, int nFirst, int nDigits)
{
    std::vector<std::string> frames;
    for (int k = 0; k < nFrames; ++k) {
        const std::string sNumber = std::to_string(nFirst + k);
        // The size is compared before subtracting because size_t subtraction would wrap when the
        // number is wider than nDigits. For nFirst 1 and nDigits 2, "1" gets one zero ("01"),
        // while 123 stays "123" and is never cut.
        const std::size_t nPadding = sNumber.size() < static_cast<std::size_t>(nDigits) ? nDigits - sNumber.size() : 0;
        frames.push_back(sBase + std::string(nPadding, '0') + sNumber);
    }
    return frames;
}
