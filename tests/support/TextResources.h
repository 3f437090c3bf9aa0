// Text resources in memory, for tests that feed scripts, aliases and image
// descriptions to the engine without files.
#pragma once

#include "orn2/MemoryResourceProvider.h"
#include "orn2/Resource.h"

#include <cstring>
#include <string>

// Registers a copy of the text under the name.
inline void addText(Orn::MemoryResourceProvider* pProvider, const std::string& sName, const std::string& sText)
{
    Orn::Resource* pResource = new Orn::Resource(static_cast<int>(sText.size()), nullptr, true);
    if (!sText.empty())
        std::memcpy(pResource->getData(), sText.data(), sText.size());
    pProvider->addResource(sName.c_str(), pResource);
}
