// The tests' one temporary folder, a guard of the working folder, and
// whole-file reads and writes for the files the tests put there.
#pragma once

#include <filesystem>
#include <string>

// A fresh folder in the system's temporary folder, made with mkdtemp and
// removed with everything in it when the object goes. When the folder
// cannot be made the constructor throws, which fails the test: there is no
// fallback folder that the destructor could then remove.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Without a trailing separator.
    const std::string& path() const { return m_sPath; }
    std::string file(const std::string& sName) const { return m_sPath + "/" + sName; }
    // A folder inside, with its missing parents.
    std::string makeFolder(const std::string& sName) const;

private:
    std::string m_sPath;
};

// Makes a folder the working folder for the guard's life. A folder that
// cannot be entered throws, which fails the test.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& sPath);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path m_old;
};

// True for a folder (not a file, not a missing path).
bool isFolder(const std::string& sPath);

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& sPath);

// Creates or replaces the file with the bytes.
void writeFile(const std::string& sPath, const std::string& sBytes);
