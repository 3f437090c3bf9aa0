// Fuzz target: opens any bytes as a ".dat" archive and reads every entry.
// Every outcome but a clean read must be one of the foundation's exceptions.
#include "TempFolder.h"

#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/SmartPtr.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// One scratch file per process, in a folder removed at exit; the reader
// works on paths.
const std::string& scratchPath()
{
    static TempFolder s_folder;
    static const std::string s_sPath = s_folder.file("archive.dat");
    return s_sPath;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string& path = scratchPath();
    writeFile(path, std::string(reinterpret_cast<const char*>(pData), nSize));

    try {
        Orn::ResourceFile archive(path.c_str());
        for (const Orn::String& sName : archive.listNames()) {
            try {
                Orn::SmartPtr<Orn::Resource> pRes(archive.getResource(sName.getBuffer()));
                if (pRes->getSize() != archive.getResourceSize(sName.getBuffer()))
                    std::abort();
            } catch (const Orn::Exception&) {
            }
        }
    } catch (const Orn::Exception&) {
    }
    return 0;
}
