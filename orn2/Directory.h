// A listing of one folder: its entries with their names and whether each is
// a file or a folder ("." and ".." included).
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"

namespace Orn {

class DirEntry : public RefCountedObject {
public:
    enum { TYPE_FILE = 1, TYPE_FOLDER = 2 };

    DirEntry(const String& sName, int nType) : m_sName(sName), m_nType(nType) {}

    // The name without its folder.
    const String& getName() const { return m_sName; }
    int getType() const { return m_nType; }
    bool isFolder() const { return m_nType == TYPE_FOLDER; }

private:
    String m_sName;
    int m_nType;
};

class Directory : public RefCountedObject {
public:
    // Trailing separators are dropped; an empty path lists the current folder.
    explicit Directory(const char* pszPath);

    // Lists the folder on the first call (and again while the list is
    // empty); a folder that cannot be listed gives an empty list.
    List<SmartPtr<DirEntry>> getEntries();
    const String& getPath() const { return m_sPath; }

    // The process's working folder, without a trailing separator (but "/"
    // for the root); empty when the system cannot tell.
    static String getWorkingFolder();

private:
    void listEntries();

    String m_sPath;
    List<SmartPtr<DirEntry>> m_lEntries;
};

} // namespace Orn
