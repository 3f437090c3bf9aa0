// The XDG data folder lookup and creation.
#include "platform/windows/AppDataFolder.h"

#include "orn2/CallTrace.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

// Makes every missing level of an absolute path; true when it ends as a folder.
static bool makeFolders(const Orn::String& sPath)
{
    ORN_TRACE();
    const char* psz = sPath.getBuffer();
    int nLength = sPath.length();
    for (int i = 1; i <= nLength; ++i) {
        if (i < nLength && psz[i] != '/')
            continue;
        Orn::String sLevel(psz, i);
        if (mkdir(sLevel.getBuffer(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info;
    return stat(psz, &info) == 0 && S_ISDIR(info.st_mode);
}

bool AppDataFolder::getPath(Orn::String* psPath, bool bCreate)
{
    ORN_TRACE();
    Orn::String sPath;
    const char* pszData = std::getenv("XDG_DATA_HOME");
    const char* pszHome = std::getenv("HOME");
    // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
    if (pszData && pszData[0] == '/')
        sPath = pszData;
    else if (pszHome && pszHome[0] == '/')
        sPath = Orn::String(pszHome) + (pszHome[1] ? "/.local/share" : ".local/share");
    else
        return false;
    while (sPath.length() > 1 && sPath.getBuffer()[sPath.length() - 1] == '/')
        sPath = Orn::String(sPath.getBuffer(), sPath.length() - 1);
    if (bCreate && !makeFolders(sPath))
        return false;
    *psPath = sPath;
    return true;
}
