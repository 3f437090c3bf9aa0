// Fuzz target: any text as a ".emitter" particle definition, with the
// definitions it nests ("--- name" lines start them, see FuzzSupport.h).
// Images and animations are tiny in-memory ones (a name starting "x" is
// missing). Loading ends in a definition or a clear error, and a second
// load of the same name comes from the cache. The loaded emitter then runs
// for a few simulated seconds, bursts once, and hands its particles to the
// mode, which plays them on: no hang, no runaway memory.
#include "FuzzSupport.h"

#include "fakes/FakeDefinitionSource.h"
#include "fakes/FakeImageEnv.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleDefinitionSource.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Any image or animation name but those starting with 'x' exists.
class FuzzDefinitionSource : public FakeDefinitionSource {
public:
    Orn::SmartPtr<Image> getImage(const char* pszName) override
    {
        checkName(pszName);
        return FakeImageEnv::solid(3, 2, Color(200, 100, 50, 255));
    }
    Orn::SmartPtr<Animation> getAnimation(const char* pszName) override
    {
        checkName(pszName);
        Orn::SmartPtr<Animation> pAnimation(new Animation(10.0f));
        pAnimation->addSequence("default", true, 10.0f);
        pAnimation->addFrame("default", FakeImageEnv::solid(2, 2, Color(1, 2, 3, 255)), 1);
        pAnimation->addFrame("default", FakeImageEnv::solid(2, 3, Color(4, 5, 6, 128)), 1);
        return pAnimation;
    }

private:
    static void checkName(const char* pszName)
    {
        if (pszName[0] == 'x' || pszName[0] == 'X')
            ORN_THROW(Orn::ResourceException, (std::string("Image '") + pszName + "' not found").c_str());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::quietLog();
    FakeImageEnv env;
    FuzzDefinitionSource source;
    for (const auto& file : fuzz::splitFiles(pData, nSize, "t.emitter"))
        source.m_texts[file.first] = file.second;
    ParticleDefinitionSource::set(&source);
    ParticleEmitter::clearDefinitionCache();
    // Animation particles play on animated sprites, as after start-up.
    Particle::setAnimator(AnimSprite::getParticleAnimator());
    {
        GameMode mode;
        try {
            Orn::SmartPtr<ParticleEmitter> pFirst = new ParticleEmitter(&mode);
            pFirst->load("t.emitter");
            if (!ParticleEmitter::isDefinitionCached("t.emitter"))
                std::abort();
            Orn::SmartPtr<ParticleEmitter> pSecond = new ParticleEmitter(&mode);
            pSecond->load("t.emitter");
            if (pSecond->getTypes().size() != pFirst->getTypes().size())
                std::abort();
            // Continuous for two seconds at 60 frames a second, a burst,
            // then the particles live on in the mode for a second more.
            pFirst->setPosition(400, 300);
            for (int i = 0; i < 120; ++i) {
                pFirst->setPosition(400 + i, 300 - i);
                pFirst->update(1.0f / 60.0f);
            }
            pSecond->setPosition(100, 100);
            pSecond->emit(8);
            mode.addParticles(pFirst->releaseParticles());
            mode.addParticles(pSecond->releaseParticles());
            pFirst = nullptr;
            pSecond = nullptr;
            for (int i = 0; i < 60; ++i)
                mode.update(1.0f / 60.0f);
        } catch (const Orn::Exception& e) {
            fuzz::checkExpected(e);
        }
    }
    ParticleEmitter::clearDefinitionCache();
    ParticleDefinitionSource::set(nullptr);
    Particle::setAnimator(nullptr);
    return 0;
}
