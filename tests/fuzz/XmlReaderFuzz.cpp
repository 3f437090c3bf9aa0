// Fuzz target: any text through the XML pull reader. It must end, and end
// either cleanly or with an error, never by a crash or an endless loop.
#include "orn2/XMLParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    std::string text(reinterpret_cast<const char*>(pData), nSize);
    Orn::XMLParser parser;
    parser.setText(text.c_str());
    // Every token consumes at least one character, so more tokens than
    // characters means the reader stopped making progress.
    std::size_t nLimit = text.size() + 16;
    std::size_t nTokens = 0;
    while (parser.next()) {
        if (++nTokens > nLimit)
            std::abort();
        parser.getName();
        parser.getValue();
        parser.getTagStack().size();
    }
    return 0;
}
