// A particle definition source over in-memory texts, images and animations
// by name, for the particle tests and the ".emitter" fuzz target.
#pragma once

#include "orn2/Exception.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/particles/ParticleDefinitionSource.h"

#include <map>
#include <string>

// A missing name is a ResourceException; counts the texts read.
class FakeDefinitionSource : public ParticleDefinitionSource {
public:
    Orn::String getText(const char* pszName) override
    {
        ++m_reads[pszName];
        auto it = m_texts.find(pszName);
        if (it == m_texts.end())
            ORN_THROW(Orn::ResourceException, (std::string("Resource '") + pszName + "' not found").c_str());
        return Orn::String(it->second.c_str());
    }
    Orn::SmartPtr<Image> getImage(const char* pszName) override
    {
        auto it = m_images.find(pszName);
        if (it == m_images.end())
            ORN_THROW(Orn::ResourceException, (std::string("Image '") + pszName + "' not found").c_str());
        return it->second;
    }
    Orn::SmartPtr<Animation> getAnimation(const char* pszName) override
    {
        auto it = m_animations.find(pszName);
        if (it == m_animations.end())
            ORN_THROW(Orn::ResourceException, (std::string("Animation '") + pszName + "' not found").c_str());
        return it->second;
    }

    std::map<std::string, std::string> m_texts;
    std::map<std::string, Orn::SmartPtr<Image>> m_images;
    std::map<std::string, Orn::SmartPtr<Animation>> m_animations;
    std::map<std::string, int> m_reads;
};
