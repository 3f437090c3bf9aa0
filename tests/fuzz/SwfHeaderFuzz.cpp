// Fuzz target: any bytes as a Flash movie's header. The reader refuses what
// it cannot use; what it accepts is a frame of a sane size.
#include "platform/flash/SwfHeader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    int nWidth = -1;
    int nHeight = -1;
    const int nBytes = nSize > 1000000 ? 1000000 : static_cast<int>(nSize);
    if (SwfHeader::readFrameSize(pData, nBytes, &nWidth, &nHeight)) {
        if (nWidth <= 0 || nHeight <= 0 || nWidth > SwfHeader::MaxFrameSide || nHeight > SwfHeader::MaxFrameSide)
            std::abort();
    } else if (nWidth != -1 || nHeight != -1) {
        std::abort();
    }
    return 0;
}
