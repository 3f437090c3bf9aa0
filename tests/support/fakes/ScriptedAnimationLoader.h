// An animation loader fed from memory: scripts and images the test registers
// by name, so scripts run without resource providers or an image cache; and
// the names of a sequence's frame images, to check what a script made.
#pragma once

#include "orn2/Exception.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/animation/AnimationLoader.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class ScriptedAnimationLoader : public AnimationLoader {
public:
    // A name without a script fails as a missing resource does.
    std::map<std::string, std::string> m_scripts;
    // A name without an image comes back null, as the image cache answers.
    std::map<std::string, Orn::SmartPtr<Image>> m_images;
    // Consulted for names not in m_images (decoding stored pictures).
    std::function<Orn::SmartPtr<Image>(const std::string&)> m_imageSource;
    std::vector<std::string> m_fetchedImages;

protected:
    Orn::String fetchScript(const char* pszName) override
    {
        auto it = m_scripts.find(pszName);
        if (it == m_scripts.end())
            ORN_THROW(Orn::ResourceException,
                Orn::String::format("GameApp::getResource() : Resource '%s' not found", pszName).getBuffer());
        return Orn::String(it->second.c_str());
    }
    Orn::SmartPtr<Image> fetchImage(const char* pszName) override
    {
        m_fetchedImages.push_back(pszName);
        auto it = m_images.find(pszName);
        if (it != m_images.end())
            return it->second;
        return m_imageSource ? m_imageSource(pszName) : Orn::SmartPtr<Image>();
    }
};

// The names of the sequence's frame images, first frame first.
inline std::vector<std::string> frameNames(const Orn::SmartPtr<Animation>& pAnim, const char* pszSeq)
{
    std::vector<std::string> names;
    for (int i = 0; i < pAnim->getFrameCount(pszSeq); ++i)
        names.push_back(pAnim->getFrameImage(pszSeq, i)->getName().getBuffer());
    return names;
}
