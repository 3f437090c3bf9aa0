// The default source of ".emitter" definitions: the application's resources
// image cache and animation cache.
#include "tessel/graphics/particles/ParticleDefinitionSource.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Resource.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/graphics/Image.h"
#include "tessel/graphics/animation/Animation.h"

namespace {

// Set through set(). While it is null, get() falls back to its own default instance.
ParticleDefinitionSource* s_pSource = nullptr;

} // namespace

Orn::String ParticleDefinitionSource::getText(const char* pszName)
{
    ORN_TRACE();
    // The whole resource is returned as one string for the definition parser.
    return GameApp::require()->getResource(pszName)->asString();
}

Orn::SmartPtr<Image> ParticleDefinitionSource::getImage(const char* pszName)
{
    ORN_TRACE();
    return GameApp::require()->getImage(pszName);
}

// Shared through the application's animation cache.
Orn::SmartPtr<Animation> ParticleDefinitionSource::getAnimation(const char* pszName)
{
    ORN_TRACE();
    return GameApp::require()->getAnimation(pszName);
}

void ParticleDefinitionSource::set(ParticleDefinitionSource* pSource) { s_pSource = pSource; }

ParticleDefinitionSource& ParticleDefinitionSource::get()
{
    // Built on first use, so get() works even before any set() call.
    static ParticleDefinitionSource s_default;
    // Returns the installed source if there is one, otherwise the default.
    return s_pSource ? *s_pSource : s_default;
}
