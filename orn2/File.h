// A stream over a disk file (read, write or update), with the static helpers
// that test for, delete and create files and folders.
#pragma once

#include "orn2/Stream.h"
#include "orn2/String.h"

#include <cstdio>

namespace Orn {

class File : public Stream {
public:
    enum { MODE_READ = 1, MODE_WRITE = 2, MODE_UPDATE = 3 };

    // MODE_READ needs an existing file; MODE_WRITE creates or empties it;
    // MODE_UPDATE creates a missing file empty. Throws FileAccessException.
    File(const char* pszPath, int nMode);
    // Closes without reporting; call close() where a failed write matters.
    ~File() override;

    // Returns the bytes read (fewer only at the end of the file); a read
    // error of the system throws FileAccessException.
    int read(int nCount, void* pBuffer) override;
    // Writes all nCount bytes or throws FileAccessException: a full disk
    // must never look like a successful save.
    int write(int nCount, const void* pData) override;
    int tell() override;
    void seek(int nPosition) override;
    int getSize() override;
    bool canAccess(int nMode) override;

    // Formatted text (at most 4095 characters), written like write().
    virtual int printf(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    // The next line with its line feed (at most 4095 characters); empty at
    // the end of the file. Main thread only (one shared buffer).
    virtual String readLine();
    // The whole file from the current position into sOut; returns the bytes
    // read. Fewer bytes than the file holds throws FileAccessException.
    virtual int readAll(String& sOut);
    virtual String readAll();
    virtual bool isEof();

    // Pushes buffered bytes to the system; throws FileAccessException.
    void flush();
    // Flushes and closes, reporting any failure as FileAccessException; the
    // object can then no longer be used.
    void close();
    // Flushes, then has the system put the file's bytes on the disk (a save
    // that must survive a power cut); throws FileAccessException.
    void sync();

    const String& getPath() const { return m_sPath; }

    static bool exists(const char* pszPath);
    static void remove(const char* pszPath);
    // Creates one folder; true on success.
    static bool createDirectory(const char* pszPath);
    // Has the system put the folder's entries on the disk (a file renamed
    // into it); a file system that cannot sync folders has done all it can.
    // Throws FileAccessException.
    static void syncFolder(const char* pszPath);
    // A file that did not exist before, opened for writing (MODE_WRITE) and
    // named pszPrefix, sixteen hexadecimal digits and pszSuffix; never an
    // existing file, whatever other processes make meanwhile. Its path goes
    // to *psPath. Throws FileAccessException (a missing or read-only folder).
    static File* createUnique(const char* pszPrefix, const char* pszSuffix, String* psPath);
    // Moves the file at pszPath to pszFirst, or, when that name is taken,
    // to the first free one of pszFirst + ".2", ".3", ...: never over an
    // existing file, not even one another process makes meanwhile (the
    // rename itself refuses a taken name). The name used goes to *psPath.
    // Throws FileAccessException (a missing file, a folder that cannot be
    // written, a name on another file system); the file is then where it
    // was and *psPath is unchanged.
    static void moveToFreeName(const char* pszPath, const char* pszFirst, String* psPath);
    // Keeps the bytes of the file at pszPath under the first free name of
    // pszFirst, pszFirst + ".2", ".3", ... as moveToFreeName picks it, for a
    // file system that can neither rename without replacing nor link. The
    // copy is written and synced under a temporary name, pszFirst + "." +
    // sixteen hexadecimal digits + ".tmp", and only then renamed to its
    // kept name: a run that ends during the copy leaves at most that
    // temporary, never a short file under a kept name. Where the rename
    // cannot refuse a taken name, a name is renamed onto only when nothing
    // had it just before: the caller keeps other processes from making these
    // names meanwhile. When this returns, the copy is whole on the disk
    // (the file and its folder synced) and may stand in for the original;
    // its name goes to *psPath. Throws FileAccessException (a file that
    // cannot be read, a folder that cannot be written, a full disk); nothing
    // of the copy is then left, and the original and *psPath are unchanged.
    static void copyToFreeName(const char* pszPath, const char* pszFirst, String* psPath);
    // The folder part of a path: "." for a bare name, "/" for a file in the
    // root.
    static String getFolder(const char* pszPath);

private:
    // Takes over a file opened by createUnique.
    File(std::FILE* pFile, const String& sPath, int nMode);
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::FILE* handle();
    [[noreturn]] void throwError(const char* pszWhat, int nErrno);

    std::FILE* m_pFile;
    int m_nMode;
    String m_sPath;
};

} // namespace Orn
