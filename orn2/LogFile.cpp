// Append-only log stream: one open-append-close per write.
#include "orn2/LogFile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

#include <cstdio>

namespace Orn {

// Only the path is stored, so a missing directory or a locked file shows up only at the first
// write.
LogFile::LogFile(const String& sPath) : m_sPath(sPath) {}

int LogFile::read(int, void*)
{
    ORN_TRACE();
    ORN_THROW(BadStateException, "Orn::LogFile::read : LogFiles can't be read");
}

int LogFile::write(int nCount, const void* pData)
{
    ORN_TRACE();
    // Append mode creates the file when it is missing, so a log deleted between writes is simply
    // started again.
    std::FILE* pFile = std::fopen(m_sPath.getBuffer(), "ab");
    if (!pFile)
        return 0;
    // A count of zero or less writes nothing but still opens, and so creates, the file and returns
    // 0.
    std::size_t nWritten = nCount > 0 ? std::fwrite(pData, 1, static_cast<std::size_t>(nCount), pFile) : 0;
    // The bytes go out at the close: a full disk refuses them only there.
    if (std::fclose(pFile) != 0)
        return 0;
    return static_cast<int>(nWritten);
}

int LogFile::tell()
{
    ORN_TRACE();
    ORN_THROW(BadStateException, "Orn::LogFile::read : LogFiles can't be seeked");
}

void LogFile::seek(int)
{
    ORN_TRACE();
    ORN_THROW(BadStateException, "Orn::LogFile::read : LogFiles can't be seeked");
}

int LogFile::getSize()
{
    ORN_TRACE();
    std::FILE* pFile = std::fopen(m_sPath.getBuffer(), "rb");
    if (!pFile)
        return 0;
    std::fseek(pFile, 0, SEEK_END);
    // ftell gives -1 on failure, which is reported as 0 like an unopenable file.
    long nSize = std::ftell(pFile);
    std::fclose(pFile);
    return nSize < 0 ? 0 : static_cast<int>(nSize);
}

} // namespace Orn
