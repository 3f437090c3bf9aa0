// Fuzz target: any bytes as a token file, read line by line and as a table.
#include "orn2/Exception.h"
#include "orn2/Hash.h"
#include "orn2/TokenFileReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    std::string text(reinterpret_cast<const char*>(pData), nSize);
    try {
        Orn::TokenFileReader reader(text.c_str());
        int nLast = -1;
        while (!reader.isEmpty()) {
            reader.nextLine();
            // Lines come in text order, never empty, each with tokens.
            if (reader.getLineNumber() <= nLast || reader.getTokens().isEmpty() || reader.getCurrentLine().isEmpty())
                std::abort();
            nLast = reader.getLineNumber();
            for (const Orn::String& sToken : reader.getTokens()) {
                if (sToken.isEmpty() || sToken.find(' ') >= 0 || sToken.find('\t') >= 0)
                    std::abort();
            }
            reader.getRestOfLine(1);
        }
    } catch (const Orn::Exception&) {
        std::abort(); // nothing about the text itself is an error
    }
    try {
        Orn::TokenFileReader reader(text.c_str());
        delete reader.readAll();
    } catch (const Orn::FatalErrorException&) {
        // a one-token line ends readAll
    }
    return 0;
}
