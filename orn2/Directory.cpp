// Folder listing over POSIX opendir/readdir, and the working folder.
#include "orn2/Directory.h"

#include "orn2/CallTrace.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orn {

Directory::Directory(const char* pszPath) : m_sPath(pszPath)
{
    ORN_TRACE();
    // Every trailing backslash goes, and every trailing slash but a lone
    // root "/".
    const char* psz = m_sPath.getBuffer();
    int n = m_sPath.length();
    // Example: "a/b//" stops at n = 3, giving "a/b"; "/" stays because n > 1 fails; a lone "\"
    // becomes empty, which listEntries reads as ".".
    while (n > 0 && (psz[n - 1] == '\\' || (psz[n - 1] == '/' && n > 1)))
        --n;
    m_sPath = String(psz, n);
}

List<SmartPtr<DirEntry>> Directory::getEntries()
{
    ORN_TRACE();
    if (m_lEntries.isEmpty())
        listEntries();
    return m_lEntries;
}

void Directory::listEntries()
{
    ORN_TRACE();
    m_lEntries.clear();
    String sFolder = m_sPath.isEmpty() ? String(".") : m_sPath;
    DIR* pDir = ::opendir(sFolder.getBuffer());
    if (!pDir)
        return;
    while (struct dirent* pEntry = ::readdir(pDir)) {
        bool bFolder;
        // Entries whose type the file system does not report, and symbolic links, are settled by
        // stat, which follows the link: a link to a folder counts as a folder, while a broken link
        // or a failed stat counts as a file.
        if (pEntry->d_type != DT_UNKNOWN && pEntry->d_type != DT_LNK) {
            bFolder = pEntry->d_type == DT_DIR;
        } else {
            struct stat st;
            String sFull = sFolder + "/" + pEntry->d_name;
            bFolder = ::stat(sFull.getBuffer(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        m_lEntries.append(
            SmartPtr<DirEntry>(new DirEntry(pEntry->d_name, bFolder ? DirEntry::TYPE_FOLDER : DirEntry::TYPE_FILE)));
    }
    ::closedir(pDir);
}

String Directory::getWorkingFolder()
{
    ORN_TRACE();
    char szBuffer[4096];
    // A path longer than the buffer makes getcwd fail, giving the empty result.
    if (!::getcwd(szBuffer, sizeof(szBuffer)))
        return String();
    return String(szBuffer);
}

} // namespace Orn
