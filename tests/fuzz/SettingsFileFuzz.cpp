// Fuzz target: any bytes as the per-user settings file. Reading gives the
// table or the bad-file fallback (the file moved aside), never a crash.
// The first byte picks how the rest is stored: odd values write it as it
// is, even ones compress it first, so that the object stream inside gets
// fuzzed too and not only zlib's checks.
#include "FuzzSupport.h"
#include "TempFolder.h"

#include "orn2/Hash.h"
#include "orn2/String.h"
#include "tessel/core/system/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// One scratch folder for the process, removed at exit.
const std::string& folder()
{
    static TempFolder s_folder;
    return s_folder.path();
}

// The bytes as the whole file.
void writeBytes(const std::string& sPath, const void* pData, std::size_t nSize)
{
    writeFile(sPath, std::string(static_cast<const char*>(pData), nSize));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    const std::string sPath = folder() + "/settings.dat";
    const std::string sBad = sPath + ".bad";
    if (nSize == 0 || (pData[0] & 1)) {
        writeBytes(sPath, nSize ? pData + 1 : pData, nSize ? nSize - 1 : 0);
    } else {
        uLongf nPacked = compressBound(static_cast<uLong>(nSize - 1));
        std::vector<Bytef> packed(nPacked);
        if (compress(packed.data(), &nPacked, pData + 1, static_cast<uLong>(nSize - 1)) != Z_OK)
            std::abort();
        writeBytes(sPath, packed.data(), nPacked);
    }

    Orn::Hash<Orn::String, Orn::String> hTable(97);
    hTable.set("Fullscreen", "TRUE");
    int nStatus = SettingsFile::read(sPath.c_str(), hTable);
    if (nStatus == SettingsFile::STATUS_READ) {
        // A file that was read stays where it is.
        if (access(sPath.c_str(), F_OK) != 0)
            std::abort();
    } else if (nStatus == SettingsFile::STATUS_BAD) {
        // The fallback keeps the table and moves the file aside.
        if (hTable.size() != 1 || hTable.get("Fullscreen") != "TRUE")
            std::abort();
        if (access(sPath.c_str(), F_OK) == 0 || access(sBad.c_str(), F_OK) != 0)
            std::abort();
    } else {
        std::abort();
    }
    std::remove(sPath.c_str());
    std::remove(sBad.c_str());
    return 0;
}
