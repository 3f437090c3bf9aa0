// Helpers of the resource tests: ".dat" archives built with the archive
// writer, with the tests' temporary folder and text resources.
#pragma once

#include "TempFolder.h"
#include "TextResources.h"

#include "orn2/File.h"
#include "orn2/MemStream.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFileCompiler.h"

#include <string>
#include <utility>
#include <vector>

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
