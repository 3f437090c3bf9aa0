// The tests' one temporary folder, a guard of the working folder, and
// whole-file reads and writes for the files the tests put there.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// A fresh folder in the system's temporary folder, made with mkdtemp and
// removed with everything in it when the object goes. When the folder
// cannot be made the constructor throws, which fails the test: there is no
// fallback folder that the destructor could then remove.
class TempFolder {
public:
    TempFolder()
    {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error)
            base = "/tmp";
        std::string sTemplate = (base / "casewick-test-XXXXXX").string();
        std::vector<char> buffer(sTemplate.begin(), sTemplate.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data()))
            throw std::runtime_error("mkdtemp " + sTemplate + " failed: " + std::strerror(errno));
        m_sPath = buffer.data();
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_sPath, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Without a trailing separator.
    const std::string& path() const { return m_sPath; }
    std::string file(const std::string& sName) const { return m_sPath + "/" + sName; }
    // A folder inside, with its missing parents.
    std::string makeFolder(const std::string& sName) const
    {
        std::filesystem::create_directories(file(sName));
        return file(sName);
    }

private:
    std::string m_sPath;
};

// Makes a folder the working folder for the guard's life. A folder that
// cannot be entered throws, which fails the test.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& sPath) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(sPath);
    }
    ~WorkingFolder()
    {
        std::error_code error;
        std::filesystem::current_path(m_old, error);
        // Every later test would run in the wrong folder.
        if (error)
            std::abort();
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path m_old;
};

// True for a folder (not a file, not a missing path).
inline bool isFolder(const std::string& sPath)
{
    std::error_code error;
    return std::filesystem::is_directory(sPath, error);
}

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Creates or replaces the file with the bytes.
inline void writeFile(const std::string& sPath, const std::string& sBytes)
{
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + sPath);
}
