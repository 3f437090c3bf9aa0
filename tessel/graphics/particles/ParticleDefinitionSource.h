// Where ".emitter" definitions get their text and the images and animations
// they name: the application's resources, image cache and animation loader by default.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/String.h"

class Animation;
class Image;

// Failures throw as the application's lookups do (a missing resource is a
// ResourceException).
class ParticleDefinitionSource {
public:
    virtual ~ParticleDefinitionSource() {}
    virtual Orn::String getText(const char* pszName);
    virtual Orn::SmartPtr<Image> getImage(const char* pszName);
    virtual Orn::SmartPtr<Animation> getAnimation(const char* pszName);

    // The source every load uses; null restores the application's. Not owned.
    static void set(ParticleDefinitionSource* pSource);
    static ParticleDefinitionSource& get();
};
