// Disk file stream over the C runtime, with checked writes and close.
#include "orn2/File.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "orn2/ScopeGuard.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Orn {

namespace {
char s_szLineBuffer[4096];
} // namespace

File::File(const char* pszPath, int nMode) : m_pFile(nullptr), m_nMode(0), m_sPath(pszPath)
{
    ORN_TRACE();
    const char* pszOpenMode;
    switch (nMode) {
    case MODE_READ:
        if (!exists(pszPath))
            ORN_THROW(FileAccessException,
                String::format("File::File : '%s' does not exist", pszPath ? pszPath : "").getBuffer());
        pszOpenMode = "rb";
        break;
    case MODE_WRITE:
        pszOpenMode = "wb";
        break;
    case MODE_UPDATE:
        if (!exists(pszPath)) {
            std::FILE* pNew = pszPath ? std::fopen(pszPath, "wb") : nullptr;
            if (pNew)
                std::fclose(pNew);
        }
        pszOpenMode = "r+b";
        break;
    default:
        ORN_THROW(FileAccessException, String::format("File::File : unknown mode '%d'", nMode).getBuffer());
    }
    m_pFile = pszPath ? std::fopen(pszPath, pszOpenMode) : nullptr;
    if (!m_pFile) {
        int nErr = errno;
        ORN_THROW(FileAccessException,
            String::format("File::File : can't open file %s (%s) [%d]", pszPath ? pszPath : "", pszOpenMode, nErr)
                .getBuffer());
    }
    std::fseek(m_pFile, 0, SEEK_SET);
    m_nMode = nMode;
}

File::File(std::FILE* pFile, const String& sPath, int nMode) : m_pFile(pFile), m_nMode(nMode), m_sPath(sPath) {}

File::~File()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

std::FILE* File::handle()
{
    if (!m_pFile)
        ORN_THROW(BadStateException, String::format("File : '%s' is already closed", m_sPath.getBuffer()).getBuffer());
    return m_pFile;
}

void File::throwError(const char* pszWhat, int nErrno)
{
    ORN_TRACE();
    ORN_THROW(FileAccessException,
        String::format("%s : %s (%s) [%d]", pszWhat, m_sPath.getBuffer(), std::strerror(nErrno), nErrno).getBuffer());
}

int File::read(int nCount, void* pBuffer)
{
    ORN_TRACE();
    std::FILE* pFile = handle();
    if (nCount <= 0)
        return 0;
    errno = 0;
    std::size_t nRead = std::fread(pBuffer, 1, static_cast<std::size_t>(nCount), pFile);
    if (nRead < static_cast<std::size_t>(nCount) && std::ferror(pFile)) {
        int nErr = errno;
        std::clearerr(pFile);
        throwError("File::read : can't read", nErr);
    }
    return static_cast<int>(nRead);
}

int File::write(int nCount, const void* pData)
{
    ORN_TRACE();
    std::FILE* pFile = handle();
    if (nCount <= 0)
        return 0;
    errno = 0;
    std::size_t nWritten = std::fwrite(pData, 1, static_cast<std::size_t>(nCount), pFile);
    if (nWritten != static_cast<std::size_t>(nCount)) {
        int nErr = errno;
        std::clearerr(pFile);
        throwError(String::format("File::write : can't write %d bytes", nCount).getBuffer(), nErr);
    }
    return nCount;
}

int File::tell()
{
    ORN_TRACE();
    return static_cast<int>(std::ftell(handle()));
}

void File::seek(int nPosition)
{
    ORN_TRACE();
    if (std::fseek(handle(), nPosition, SEEK_SET) != 0)
        throwError(String::format("File::seek : can't move to %d", nPosition).getBuffer(), errno);
}

int File::getSize()
{
    ORN_TRACE();
    std::FILE* pFile = handle();
    long nPos = std::ftell(pFile);
    std::fseek(pFile, 0, SEEK_END);
    long nSize = std::ftell(pFile);
    std::fseek(pFile, nPos, SEEK_SET);
    return static_cast<int>(nSize);
}

bool File::canAccess(int nMode) { return (nMode & m_nMode) == nMode; }

int File::printf(const char* pszFormat, ...)
{
    ORN_TRACE();
    va_list args;
    va_start(args, pszFormat);
    String sText = String::vformat(pszFormat, args);
    va_end(args);
    return write(sText.length(), sText.getBuffer());
}

String File::readLine()
{
    ORN_TRACE();
    if (!std::fgets(s_szLineBuffer, sizeof(s_szLineBuffer), handle()))
        return String();
    return String(s_szLineBuffer);
}

int File::readAll(String& sOut)
{
    ORN_TRACE();
    int nSize = getSize();
    int nWanted = nSize - tell();
    if (nWanted < 0)
        nWanted = 0;
    std::unique_ptr<char[]> pBuffer(new char[nWanted + 1]);
    int nRead = read(nWanted, pBuffer.get());
    if (nRead != nWanted)
        ORN_THROW(FileAccessException,
            String::format("File::readAll : read %d of %d bytes from %s", nRead, nWanted, m_sPath.getBuffer())
                .getBuffer());
    pBuffer[nRead] = 0;
    sOut.assign(pBuffer.get());
    return nRead;
}

String File::readAll()
{
    ORN_TRACE();
    String s;
    readAll(s);
    return s;
}

bool File::isEof() { return std::feof(handle()) != 0; }

void File::flush()
{
    ORN_TRACE();
    if (std::fflush(handle()) != 0)
        throwError("File::flush : can't write", errno);
}

void File::close()
{
    ORN_TRACE();
    std::FILE* pFile = handle();
    m_pFile = nullptr;
    int nFlush = std::fflush(pFile);
    int nFlushErr = errno;
    int nClose = std::fclose(pFile);
    int nCloseErr = errno;
    if (nFlush != 0)
        throwError("File::close : can't write", nFlushErr);
    if (nClose != 0)
        throwError("File::close : can't close", nCloseErr);
}

void File::sync()
{
    ORN_TRACE();
    flush();
    if (::fsync(fileno(handle())) != 0)
        throwError("File::sync : can't sync", errno);
}

bool File::exists(const char* pszPath)
{
    ORN_TRACE();
    if (!pszPath || !*pszPath)
        return false;
    // The C runtime here opens folders too; a folder is not a file. Nothing
    // there is the common answer (a name looked up along the resource
    // folders): stat alone gives it.
    struct stat st;
    if (::stat(pszPath, &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    std::FILE* pFile = std::fopen(pszPath, "rb");
    if (!pFile)
        return false;
    std::fclose(pFile);
    return true;
}

void File::remove(const char* pszPath)
{
    ORN_TRACE();
    if (exists(pszPath))
        std::remove(pszPath);
}

bool File::createDirectory(const char* pszPath)
{
    ORN_TRACE();
    if (!pszPath || !*pszPath)
        return false;
    return ::mkdir(pszPath, 0755) == 0;
}

void File::syncFolder(const char* pszPath)
{
    ORN_TRACE();
    int fd = ::open(pszPath, O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (fd < 0)
        ORN_THROW(FileAccessException,
            String::format("File::syncFolder : can't open %s (%s)", pszPath, std::strerror(errno)).getBuffer());
    int nResult = ::fsync(fd);
    int nError = errno;
    ::close(fd);
    if (nResult != 0 && nError != EINVAL)
        ORN_THROW(FileAccessException,
            String::format("File::syncFolder : can't sync %s (%s)", pszPath, std::strerror(nError)).getBuffer());
}

// A file that did not exist before, named pszPrefix, sixteen hexadecimal
// digits and pszSuffix, opened for writing: its descriptor, or -1 with
// errno. O_EXCL: a name that is taken is never opened, let alone emptied; a
// generator seeded like another process's only costs another try.
static int openUnique(const char* pszPrefix, const char* pszSuffix, String* psPath)
{
    ORN_TRACE();
    Random random;
    for (int nTry = 0; nTry < 1000; ++nTry) {
        std::uint32_t n1 = random.next();
        std::uint32_t n2 = random.next();
        *psPath = String::format("%s%08X%08X%s", pszPrefix, n2, n1, pszSuffix);
        const int fd = ::open(psPath->getBuffer(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

File* File::createUnique(const char* pszPrefix, const char* pszSuffix, String* psPath)
{
    ORN_TRACE();
    ORN_ASSERT(pszPrefix && pszSuffix && psPath);
    String sPath;
    const int fd = openUnique(pszPrefix, pszSuffix, &sPath);
    if (fd < 0) {
        if (errno == EEXIST)
            ORN_THROW(FileAccessException,
                String::format("File::createUnique : no free name for %s", pszPrefix).getBuffer());
        ORN_THROW(FileAccessException,
            String::format("File::createUnique : can't create %s (%s)", sPath.getBuffer(), std::strerror(errno))
                .getBuffer());
    }
    std::FILE* pFile = ::fdopen(fd, "wb");
    if (!pFile) {
        int nError = errno;
        ::close(fd);
        ::unlink(sPath.getBuffer());
        ORN_THROW(FileAccessException,
            String::format("File::createUnique : can't open %s (%s)", sPath.getBuffer(), std::strerror(nError))
                .getBuffer());
    }
    *psPath = sPath;
    return new File(pFile, sPath, MODE_WRITE);
}

// The n-th name tried for a file kept aside (from 1): pszFirst, then
// pszFirst + ".2", ".3", ...
static String nthFreeName(const char* pszFirst, int n)
{
    ORN_TRACE();
    return n == 1 ? String(pszFirst) : String::format("%s.%d", pszFirst, n);
}

// Renames only when nothing has the new name: 0, or -1 with errno (EEXIST
// for a taken name). A file system whose rename cannot refuse a taken name
// gets a second link, which can, and then loses the first.
static int renameNoReplace(const char* pszFrom, const char* pszTo)
{
    ORN_TRACE();
    if (::renameat2(AT_FDCWD, pszFrom, AT_FDCWD, pszTo, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
    if (::link(pszFrom, pszTo) != 0)
        return -1;
    if (::unlink(pszFrom) != 0) {
        const int nError = errno;
        ::unlink(pszTo);
        errno = nError;
        return -1;
    }
    return 0;
}

void File::moveToFreeName(const char* pszPath, const char* pszFirst, String* psPath)
{
    ORN_TRACE();
    ORN_ASSERT(pszPath && pszFirst && psPath);
    // Bounded only so that a system answering "taken" to every name cannot
    // keep the caller for ever.
    for (int n = 1; n <= 100000; ++n) {
        const String sTo = nthFreeName(pszFirst, n);
        if (renameNoReplace(pszPath, sTo.getBuffer()) == 0) {
            *psPath = sTo;
            return;
        }
        const int nError = errno;
        if (nError != EEXIST)
            ORN_THROW(FileAccessException,
                String::format("File::moveToFreeName : can't move %s to %s (%s)", pszPath, sTo.getBuffer(),
                    std::strerror(nError))
                    .getBuffer());
    }
    ORN_THROW(FileAccessException, String::format("File::moveToFreeName : no free name for %s", pszFirst).getBuffer());
}

// What is left to read of nFrom, written to nTo: 0, or -1 with errno.
static int copyRest(int nFrom, int nTo)
{
    ORN_TRACE();
    char acBuffer[1 << 16];
    for (;;) {
        const ssize_t nRead = ::read(nFrom, acBuffer, sizeof acBuffer);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
            return static_cast<int>(nRead);
        for (ssize_t nDone = 0; nDone < nRead;) {
            const ssize_t nWritten = ::write(nTo, acBuffer + nDone, static_cast<size_t>(nRead - nDone));
            if (nWritten < 0 && errno == EINTR)
                continue;
            if (nWritten < 0)
                return -1;
            nDone += nWritten;
        }
    }
}

void File::copyToFreeName(const char* pszPath, const char* pszFirst, String* psPath)
{
    ORN_TRACE();
    ORN_ASSERT(pszPath && pszFirst && psPath);
    const int nFrom = ::open(pszPath, O_RDONLY | O_CLOEXEC);
    if (nFrom < 0)
        ORN_THROW(FileAccessException,
            String::format("File::copyToFreeName : can't read %s (%s)", pszPath, std::strerror(errno)).getBuffer());
    ScopeGuard closeFrom([nFrom] { ::close(nFrom); });
    // The copy is made under a name of its own beside the kept ones, and
    // gets a kept name only once it is whole on the disk: a run that ends
    // during the copy (a kill, a power cut) leaves at most this temporary,
    // which its ".tmp" and random digits tell from a kept copy and which
    // nothing ever reads. Whatever fails here, it goes.
    String sTemp;
    const int nTo = openUnique((String(pszFirst) + ".").getBuffer(), ".tmp", &sTemp);
    if (nTo < 0)
        ORN_THROW(FileAccessException,
            String::format("File::copyToFreeName : can't create %s (%s)", sTemp.getBuffer(), std::strerror(errno))
                .getBuffer());
    ScopeGuard removeTemp([&sTemp] { ::unlink(sTemp.getBuffer()); });
    int nResult = copyRest(nFrom, nTo);
    if (nResult == 0)
        nResult = ::fsync(nTo);
    int nError = errno;
    if (::close(nTo) != 0 && nResult == 0) {
        nResult = -1;
        nError = errno;
    }
    if (nResult != 0)
        ORN_THROW(FileAccessException,
            String::format("File::copyToFreeName : can't copy %s to %s (%s)", pszPath, sTemp.getBuffer(),
                std::strerror(nError))
                .getBuffer());
    for (int n = 1; n <= 100000; ++n) {
        const String sTo = nthFreeName(pszFirst, n);
        if (renameNoReplace(sTemp.getBuffer(), sTo.getBuffer()) != 0) {
            if (errno == EEXIST)
                continue;
            // The file system can neither rename without replacing nor
            // link (what the copy is for): the name is looked at, then
            // renamed onto. Only another process making the name in
            // between could lose its file; the caller keeps such processes
            // out (the game holds its one-instance lock for its whole run).
            struct stat st;
            if (::lstat(sTo.getBuffer(), &st) == 0)
                continue;
            if (errno != ENOENT || ::rename(sTemp.getBuffer(), sTo.getBuffer()) != 0) {
                const int nRenameError = errno;
                ORN_THROW(FileAccessException,
                    String::format("File::copyToFreeName : can't name the copy of %s %s (%s)", pszPath, sTo.getBuffer(),
                        std::strerror(nRenameError))
                        .getBuffer());
            }
        }
        removeTemp.dismiss();
        // Whole under its name, but kept only once the folder says so.
        ScopeGuard removeCopy([&sTo] { ::unlink(sTo.getBuffer()); });
        syncFolder(getFolder(sTo.getBuffer()).getBuffer());
        removeCopy.dismiss();
        *psPath = sTo;
        return;
    }
    ORN_THROW(FileAccessException, String::format("File::copyToFreeName : no free name for %s", pszFirst).getBuffer());
}

String File::getFolder(const char* pszPath)
{
    ORN_TRACE();
    const String sPath(pszPath ? pszPath : "");
    const int nSlash = sPath.findLast('/');
    if (nSlash < 0)
        return String(".");
    if (nSlash == 0)
        return String("/");
    return String(sPath.getBuffer(), nSlash);
}

} // namespace Orn
