// Fuzz target: opens any bytes as a ".dat" archive and reads every entry.
// Every outcome but a clean read must be one of the foundation's exceptions.
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFile.h"
#include "orn2/SmartPtr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

// One scratch file per process, removed at exit; the reader works on paths.
const std::string& scratchPath()
{
    static std::string s_path = [] {
        const char* pszBase = std::getenv("TMPDIR");
        std::string pattern = std::string(pszBase && *pszBase ? pszBase : "/tmp") + "/orn2-fuzz-XXXXXX";
        int fd = mkstemp(&pattern[0]);
        if (fd < 0)
            std::abort();
        close(fd);
        std::atexit([] { unlink(scratchPath().c_str()); });
        return pattern;
    }();
    return s_path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string& path = scratchPath();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (nSize)
        std::fwrite(pData, 1, nSize, f);
    std::fclose(f);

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
