// The tests' one temporary folder, the working-folder guard and the
// whole-file reads and writes.
#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

TempFolder::TempFolder()
{
    std::error_code error;
    // When the system's temporary folder cannot be found, /tmp is used instead, so the constructor
    // throws only when mkdtemp itself fails.
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string sTemplate = (base / "casewick-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable, NUL-terminated copy of the
    // template rather than the string's own characters.
    std::vector<char> buffer(sTemplate.begin(), sTemplate.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp " + sTemplate + " failed: " + std::strerror(errno));
    // The buffer now holds the template with its X replaced by the characters mkdtemp chose; that
    // folder already exists and is empty.
    m_sPath = buffer.data();
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code form keeps the destructor from throwing; a folder that cannot be removed is
    // left behind.
    std::filesystem::remove_all(m_sPath, error);
}

std::string TempFolder::makeFolder(const std::string& sName) const
{
    // create_directories also succeeds when the folder is already there, and throws on any other
    // failure.
    std::filesystem::create_directories(file(sName));
    return file(sName);
}

// The old folder is taken before the change; if entering sPath throws, the object is never made
// and no destructor runs.
WorkingFolder::WorkingFolder(const std::string& sPath) : m_old(std::filesystem::current_path())
{
    std::filesystem::current_path(sPath);
}

WorkingFolder::~WorkingFolder()
{
    std::error_code error;
    std::filesystem::current_path(m_old, error);
    // Every later test would run in the wrong folder.
    if (error)
        std::abort();
}

bool isFolder(const std::string& sPath)
{
    std::error_code error;
    return std::filesystem::is_directory(sPath, error);
}

std::string readFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::stringstream ss;
    // The whole file is read in one insertion; a file that cannot be opened inserts nothing, so
    // the result is empty.
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& sPath, const std::string& sBytes)
{
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    // A file that could not be opened leaves the stream failed, so the write does nothing and this
    // throws as well.
    if (!out)
        throw std::runtime_error("cannot write " + sPath);
}
