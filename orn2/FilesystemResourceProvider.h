// Resources read from the files of one folder. Only the base name of a
// resource counts, so no name can reach outside the folder.
#pragma once

#include "orn2/ResourceProvider.h"

namespace Orn {

class FilesystemResourceProvider : public ResourceProvider {
public:
    // A separator is added unless the path already ends in one.
    explicit FilesystemResourceProvider(const char* pszPath);
    ~FilesystemResourceProvider() override;

    // The part of the name after its last slash or backslash, case kept.
    static String baseName(const char* pszName);

    bool exists(const char* pszName) override;
    // Throws FileAccessException when the file is missing.
    Resource* getResource(const char* pszName) override;
    // Always empty: a folder is not listed.
    List<String> listNames() override;
    String getName(const char* pszName) override;

    const String& getFolder() const { return m_sFolder; }

private:
    String m_sFolder;
};

} // namespace Orn
