// The running program's path through /proc/self/exe.
#include "platform/windows/ProgramPath.h"

#include "orn2/CallTrace.h"

#include <unistd.h>

#include <vector>

Orn::String ProgramPath::getModuleFileName()
{
    ORN_TRACE();
    // readlink does not say whether the buffer was large enough; a result
    // that fills it is tried again with a larger one.
    for (size_t nSize = 4096; nSize <= 1024 * 1024; nSize *= 4) {
        std::vector<char> buffer(nSize);
        ssize_t nLength = readlink("/proc/self/exe", buffer.data(), nSize);
        if (nLength < 0)
            return Orn::String();
        if (static_cast<size_t>(nLength) < nSize)
            return Orn::String(buffer.data(), static_cast<int>(nLength));
    }
    return Orn::String();
}

Orn::String ProgramPath::getModuleFolder()
{
    ORN_TRACE();
    Orn::String sPath = getModuleFileName();
    int nSlash = sPath.findLast('/');
    if (nSlash < 0)
        return Orn::String();
    return nSlash == 0 ? Orn::String("/") : sPath.left(nSlash);
}
