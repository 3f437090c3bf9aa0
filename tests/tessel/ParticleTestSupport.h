// Shared pieces of the particle tests: a headless application with a mode,
// the in-memory definition source installed, and an animator that plays an
// animation's "default" frames by count.
#pragma once

#include "fakes/FakeDefinitionSource.h"
#include "fakes/FakeImageEnv.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleAnimator.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <map>
#include <string>

// Steps through the "default" sequence one frame per 1 / fps seconds; a
// sequence that does not loop stops on its last frame.
class CountingAnimator : public ParticleAnimator {
public:
    struct State {
        Orn::SmartPtr<Animation> m_pAnimation;
        float m_fTime;
        bool m_bPlaying;
    };
    Orn::SmartPtr<Sprite> createSprite(Orn::SmartPtr<Animation> pAnimation, int x, int y, int nZ) override
    {
        Orn::SmartPtr<Sprite> pSprite(new Sprite(pAnimation->getFrameImage("default", 0), x, y, nZ));
        m_states[pSprite.get()] = State { pAnimation, 0.0f, true };
        return pSprite;
    }
    void advance(Sprite* pSprite, float dt) override
    {
        State& s = m_states.at(pSprite);
        s.m_fTime += dt;
        const int nFrames = s.m_pAnimation->getFrameCount("default");
        int nFrame = static_cast<int>(s.m_fTime * s.m_pAnimation->getSequenceFps("default") + 1e-4f);
        if (nFrame >= nFrames) {
            if (s.m_pAnimation->getSequenceLoop("default")) {
                nFrame %= nFrames;
            } else {
                nFrame = nFrames - 1;
                s.m_bPlaying = false;
            }
        }
        pSprite->setImage(s.m_pAnimation->getFrameImage("default", nFrame));
    }
    bool isPlaying(Sprite* pSprite) override { return m_states.at(pSprite).m_bPlaying; }

    std::map<Sprite*, State> m_states;
};

// An application with the fake image factory, a mode, the fake source
// installed, an empty definition cache and a fixed seed.
class ParticleEnv {
public:
    explicit ParticleEnv(std::uint32_t nSeed = 1234)
    {
        ParticleDefinitionSource::set(&m_source);
        ParticleEmitter::clearDefinitionCache();
        ParticleEmitter::getRandom().seed(nSeed);
    }
    ~ParticleEnv()
    {
        ParticleEmitter::clearDefinitionCache();
        ParticleDefinitionSource::set(nullptr);
        Particle::setAnimator(nullptr);
    }

    int spriteCount() { return m_mode.getSprites().size(); }

    // w x h of one colour, insertion point at the centre.
    static Orn::SmartPtr<Image> dot(int nWidth = 4, int nHeight = 4, Color c = Color(255, 255, 255, 255))
    {
        Orn::SmartPtr<FakeImage> p = FakeImageEnv::solid(nWidth, nHeight, c);
        p->setHotSpot(nWidth / 2, nHeight / 2);
        return p;
    }
    // nFrames frames of distinct colours in a "default" sequence.
    static Orn::SmartPtr<Animation> frames(int nFrames, float fFps, bool bLoop)
    {
        Orn::SmartPtr<Animation> p(new Animation(fFps));
        p->addSequence("default", bLoop, fFps);
        for (int i = 0; i < nFrames; ++i)
            p->addFrame("default", dot(4, 4, Color(static_cast<std::uint8_t>(10 * i), 0, 0, 255)), 1);
        return p;
    }

    FakeImageEnv m_env;
    FakeDefinitionSource m_source;
    GameMode m_mode;
};
