// Helpers of the resource tests: scratch folders, ".dat" archives built with
// the archive writer, text resources in memory and a working-folder guard.
#pragma once

#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFileCompiler.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// A fresh folder under /tmp, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char szTemplate[] = "/tmp/tessel-res-XXXXXX";
        if (!mkdtemp(szTemplate))
            throw std::runtime_error("mkdtemp failed");
        m_sPath = szTemplate;
    }
    ~ScratchFolder() { std::system(("rm -rf '" + m_sPath + "'").c_str()); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_sPath; }
    std::string file(const std::string& sName) const { return m_sPath + "/" + sName; }
    void makeFolder(const std::string& sName) const { mkdir(file(sName).c_str(), 0755); }
    void writeFile(const std::string& sName, const std::string& sBytes) const
    {
        std::ofstream out(file(sName), std::ios::binary | std::ios::trunc);
        out.write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
    }

private:
    std::string m_sPath;
};

typedef std::vector<std::pair<std::string, std::string>> Entries;

// Writes a ".dat" archive holding the entries, in order.
inline void buildArchive(const std::string& sPath, const Entries& entries)
{
    Orn::SmartPtr<Orn::Stream> pOut = new Orn::File(sPath.c_str(), Orn::File::MODE_WRITE);
    Orn::SmartPtr<Orn::ResourceFileCompiler> pCompiler = new Orn::ResourceFileCompiler(pOut);
    pCompiler->begin();
    for (const auto& entry : entries) {
        Orn::MemStream data(entry.second.data(), static_cast<int>(entry.second.size()));
        pCompiler->addEntry(&data, entry.first.c_str());
    }
    pCompiler->finish();
}

// Registers a copy of the text under the name.
inline void addText(Orn::MemoryResourceProvider* pProvider, const char* pszName, const std::string& sText)
{
    Orn::Resource* pResource = new Orn::Resource(static_cast<int>(sText.size()), nullptr, true);
    if (!sText.empty())
        std::memcpy(pResource->getData(), sText.data(), sText.size());
    pProvider->addResource(pszName, pResource);
}

// Makes a folder the working folder for the guard's life.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& sPath)
    {
        char szOld[4096];
        if (!getcwd(szOld, sizeof(szOld)) || chdir(sPath.c_str()) != 0)
            throw std::runtime_error("chdir failed");
        m_sOld = szOld;
    }
    ~WorkingFolder()
    {
        if (chdir(m_sOld.c_str()) != 0)
            std::abort();
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::string m_sOld;
};
