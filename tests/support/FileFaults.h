// Failures of the file system that a test switches on for its own calls:
// a network or user-space file system that can neither rename without
// replacing nor make hard links, and a disk that refuses new files of some
// names. Linked into a test program (the object library file_faults), the
// C library's renameat2, link, open and open64 are this program's own and
// do what the library does while no fault is on.
#pragma once

#include <string>

extern "C" {
// renameat2 answers EINVAL, as for a flag the file system does not know,
// and link EPERM, as a file system without hard links does.
void fileFaultsRefuseMoves(int bRefuse);
// Creating a file (open with O_CREAT) whose path contains the text fails
// with ENOSPC; null or empty ends it.
void fileFaultsRefuseNewFiles(const char* pszPathPart);
}

// The faults for one scope of a test: none when it ends.
class FileFaults {
public:
    FileFaults() = default;
    ~FileFaults()
    {
        fileFaultsRefuseMoves(0);
        fileFaultsRefuseNewFiles(nullptr);
    }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    FileFaults& refuseMoves()
    {
        fileFaultsRefuseMoves(1);
        return *this;
    }
    FileFaults& refuseNewFiles(const std::string& sPathPart)
    {
        fileFaultsRefuseNewFiles(sPathPart.c_str());
        return *this;
    }
};
