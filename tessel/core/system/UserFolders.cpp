// The per-user folder walk, the writability probe and path helpers.
#include "tessel/core/system/UserFolders.h"

#include "orn2/CallTrace.h"
#include "orn2/Directory.h"
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/core/system/ProcessServices.h"

static void appendSeparator(Orn::String& sFolder)
{
    int n = sFolder.length();
    if (n > 0 && sFolder.getBuffer()[n - 1] != '/')
        sFolder += '/';
}

Orn::String getAppDataFolder(const char* pszSubFolder)
{
    ORN_TRACE();
    Orn::String sFolder;
    IProcessServices* pServices = getProcessServices();
    if (pServices && pServices->getAppDataFolder(&sFolder))
        appendSeparator(sFolder);
    else
        sFolder = "";
    if (!isFolderWritable(sFolder.getBuffer()))
        return Orn::String();
    if (!pszSubFolder)
        return sFolder;
    const char* pszPart = pszSubFolder;
    for (;;) {
        const char* pszEnd = pszPart;
        while (*pszEnd && *pszEnd != '\\')
            ++pszEnd;
        sFolder += Orn::String(pszPart, static_cast<int>(pszEnd - pszPart));
        // An existing level is as good as a new one; the probe decides.
        Orn::File::createDirectory(sFolder.getBuffer());
        sFolder += '/';
        if (!isFolderWritable(sFolder.getBuffer()) || !*pszEnd)
            break;
        pszPart = pszEnd + 1;
    }
    // There is no system-wide folder to fall back on: a level that cannot
    // be written leaves the files in the current folder.
    return isFolderWritable(sFolder.getBuffer()) ? sFolder : Orn::String();
}

Orn::String getUserFilePath(const char* pszSubFolder, const char* pszFileName)
{
    ORN_TRACE();
    const Orn::String sPath = getAppDataFolder(pszSubFolder) + (pszFileName ? pszFileName : "");
    if (sPath.getBuffer()[0] == '/')
        return sPath;
    const Orn::String sFull = getFullPath(sPath.getBuffer());
    return sFull.isEmpty() ? sPath : sFull;
}

bool isFolderWritable(const char* pszFolder)
{
    ORN_TRACE();
    // A new file of its own is made and removed: nothing of the folder is
    // ever opened, let alone emptied.
    Orn::String sProbe;
    try {
        Orn::SmartPtr<Orn::File> pProbe = Orn::File::createUnique(pszFolder ? pszFolder : "", "", &sProbe);
        pProbe->close();
    } catch (const Orn::FileAccessException&) {
        if (!sProbe.isEmpty())
            Orn::File::remove(sProbe.getBuffer());
        return false;
    }
    Orn::File::remove(sProbe.getBuffer());
    return true;
}

Orn::String getCurrentFolder()
{
    ORN_TRACE();
    Orn::String sFolder = Orn::Directory::getWorkingFolder();
    if (sFolder.length() == 0)
        return sFolder;
    appendSeparator(sFolder);
    return sFolder;
}

Orn::String getFullPath(const char* pszPath)
{
    ORN_TRACE();
    Orn::String sPath(pszPath ? pszPath : "");
    if (sPath.length() == 0 || sPath.getBuffer()[0] != '/') {
        Orn::String sCurrent = getCurrentFolder();
        if (sCurrent.length() == 0)
            return Orn::String();
        sPath = sCurrent + sPath;
    }
    const char* psz = sPath.getBuffer();
    int nLength = sPath.length();
    bool bTrailing = nLength > 0 && (psz[nLength - 1] == '/' || psz[nLength - 1] == '\\');
    Orn::List<Orn::String> lParts;
    int nStart = 0;
    for (int i = 0; i <= nLength; ++i) {
        if (i < nLength && psz[i] != '/' && psz[i] != '\\')
            continue;
        Orn::String sPart(psz + nStart, i - nStart);
        nStart = i + 1;
        if (sPart.length() == 0 || sPart == ".")
            continue;
        if (sPart == "..") {
            // Above the root is still the root.
            if (lParts.size() > 0)
                lParts.removeLast();
            continue;
        }
        lParts.append(sPart);
    }
    Orn::String sFull;
    for (const Orn::String& sPart : lParts) {
        sFull += '/';
        sFull += sPart;
    }
    if (lParts.size() == 0 || bTrailing)
        sFull += '/';
    return sFull;
}
