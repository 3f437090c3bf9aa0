// Reader of the game's ".dat" resource archives: a header, one zlib stream per
// entry and a compressed index at the end. Opened once and kept open.
#pragma once

#include "orn2/Hash.h"
#include "orn2/ResourceProvider.h"

namespace Orn {

class File;
class ResourceFileEntry;

class ResourceFile : public ResourceProvider {
public:
    // Opens and indexes the archive. A missing file throws FileAccessException;
    // a bad header, an unknown version or an index that cannot be read or
    // names data outside the file throws FatalErrorException.
    explicit ResourceFile(const char* pszPath);
    ~ResourceFile() override;
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    // Names are compared case-folded, folder part included.
    bool exists(const char* pszName) override;
    // A new owning resource with the entry's bytes. A missing name throws the
    // hash's "Hash key not found : "; entry data that zlib refuses (its
    // checksum included) or that goes on past the entry's size throws
    // BadStreamFormatException naming the entry, and data that ends before
    // that size "Assertion failed : nRead == nSize".
    Resource* getResource(const char* pszName) override;
    // The lower-cased names in the table's key order.
    List<String> listNames() override;
    String getName(const char* pszName) override;

    // A new list owned by the caller; the records stay the archive's.
    virtual List<ResourceFileEntry*>* getEntries();
    virtual int getResourceSize(const char* pszName);

    enum { HeaderSize = 12, Tag = 0x01465247 };

private:
    void readIndex(int nIdxOff);
    void clearEntries();

    File* m_pFile;
    Hash<String, ResourceFileEntry*> m_hEntries;
};

} // namespace Orn
