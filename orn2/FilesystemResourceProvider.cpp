// FilesystemResourceProvider: loose resource files beside the program.
#include "orn2/FilesystemResourceProvider.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/Resource.h"

#include <cstring>

namespace Orn {

FilesystemResourceProvider::FilesystemResourceProvider(const char* pszPath) : m_sFolder(pszPath)
{
    ORN_TRACE();
    int n = m_sFolder.length();
    // An empty path gives 0 here, so the folder becomes "/"; a path already ending in either
    // separator is kept as given.
    char cLast = n > 0 ? m_sFolder.getBuffer()[n - 1] : 0;
    if (cLast != '\\' && cLast != '/')
        m_sFolder += "/";
}

FilesystemResourceProvider::~FilesystemResourceProvider() {}

String FilesystemResourceProvider::baseName(const char* pszName)
{
    ORN_TRACE();
    if (!pszName)
        return String();
    const char* pszBase = pszName;
    // Each separator moves the start past itself, so "a/b\\c.png" gives "c.png", a name ending in
    // a separator gives an empty base, and "../x" cannot climb out of the folder.
    for (const char* p = pszName; *p; ++p) {
        if (*p == '/' || *p == '\\')
            pszBase = p + 1;
    }
    return String(pszBase);
}

bool FilesystemResourceProvider::exists(const char* pszName)
{
    ORN_TRACE();
    return File::exists((m_sFolder + baseName(pszName)).getBuffer());
}

Resource* FilesystemResourceProvider::getResource(const char* pszName)
{
    ORN_TRACE();
    // A missing file throws here, from the File constructor, before any Resource is allocated, so
    // nothing leaks on that path.
    File file((m_sFolder + baseName(pszName)).getBuffer(), File::MODE_READ);
    int nSize = file.getSize();
    ORN_ASSERT(nSize >= 0);
    Resource* pResource = new Resource(nSize, nullptr, true);
    // File::read returns fewer bytes only at the end of the file and throws on a system error; in
    // that case pResource is still allocated when the exception leaves.
    int nRead = file.read(nSize, pResource->getData());
    if (nRead != nSize) {
        // The file shrank between sizing and reading: hand out only what
        // arrived rather than a tail of uninitialised bytes.
        Resource* pShort = new Resource(nRead > 0 ? nRead : 0, nullptr, true);
        if (nRead > 0)
            std::memcpy(pShort->getData(), pResource->getData(), static_cast<size_t>(nRead));
        delete pResource;
        pResource = pShort;
    }
    return pResource;
}

List<String> FilesystemResourceProvider::listNames()
{
    ORN_TRACE();
    return List<String>();
}

String FilesystemResourceProvider::getName(const char* pszName)
{
    ORN_TRACE();
    // The same path getResource opens, built without checking that the file exists.
    return m_sFolder + baseName(pszName);
}

} // namespace Orn
