// Fuzz target: any text through both string-table readers (the plain text
// form and the XML spreadsheet form). Each ends with its entries or a clear
// error, and every key it stored is upper case.
#include "FuzzSupport.h"

#include "orn2/Hash.h"
#include "orn2/String.h"
#include "tessel/ui/theme/StringTableReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

typedef Orn::Hash<Orn::String, Orn::String> Table;

void checkKeys(const Table& hTable)
{
    hTable.forEach([](const Orn::String& sKey, const Orn::String&) {
        if (sKey != sKey.toUpper())
            std::abort();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    std::string text(reinterpret_cast<const char*>(pData), nSize);
    Table hText(97);
    try {
        readTextStringTable(text.c_str(), &hText);
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    checkKeys(hText);
    Table hXml(97);
    try {
        readXmlStringTable(text.c_str(), &hXml);
    } catch (const Orn::Exception& e) {
        fuzz::checkExpected(e);
    }
    checkKeys(hXml);
    return 0;
}
