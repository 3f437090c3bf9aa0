// A fresh folder under /tmp for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the trailing six X's in place, so the template has to be a writable
        // array and not a pointer to a string literal.
        char szTemplate[] = "/tmp/tessel-test-XXXXXX";
        const char* psz = mkdtemp(szTemplate);
        // mkdtemp returns null when it cannot make the folder, and the path then falls back to
        // "/tmp".
        m_sPath = psz ? psz : "/tmp";
    }
    // Removes the folder and everything in it through the shell. The single quotes keep a path
    // with spaces as one argument.
    ~TempFolder() { std::system(("rm -rf '" + m_sPath + "'").c_str()); }
    // Copying is deleted so that only one object runs the removal in its destructor.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_sPath; }
    std::string file(const std::string& sName) const { return m_sPath + "/" + sName; }

    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
    static std::string read(const std::string& sPath)
    {
        std::ifstream in(sPath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Replaces any earlier content. Binary mode writes newlines unchanged.
    static void write(const std::string& sPath, const std::string& sBytes)
    {
        std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
        out << sBytes;
    }

private:
    std::string m_sPath;
};
