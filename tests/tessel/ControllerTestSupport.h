// Helpers of the effect-controller tests: a sprite stepped with fixed time
// steps whose state is sampled after every frame, and a controller that
// records what its owner does with it.
#pragma once

#include "fakes/FakeImageEnv.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/SpriteController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// One sampled frame: the value read after the update and whether the sprite
// still held any controller.
struct ControllerFrame {
    float fValue;
    int nControllers;
};

// The sample most tests take: the sprite's alpha.
inline float alphaOf(Sprite& s) { return s.getAlpha(); }

// Updates the sprite's controllers n times by dt and samples each frame.
inline std::vector<ControllerFrame> stepSprite(Orn::SmartPtr<Sprite> pSprite, float dt, int n,
    const std::function<float(Sprite&)>& sample)
{
    std::vector<ControllerFrame> frames;
    for (int i = 0; i < n; ++i) {
        pSprite->updateControllers(dt);
        frames.push_back(ControllerFrame { sample(*pSprite), pSprite->getControllerCount() });
    }
    return frames;
}

// Checks sampled frames against expected values (within fTolerance) and the
// frame (1-based) in which the last controller left; 0: none may leave.
inline void expectTimeline(const std::vector<ControllerFrame>& frames, const std::vector<float>& expected,
    int nFinishedAt, float fTolerance = 1e-4f)
{
    ASSERT_LE(expected.size(), frames.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], frames[i].fValue, fTolerance) << "frame " << i + 1;
    for (size_t i = 0; i < frames.size(); ++i) {
        bool bShouldBeGone = nFinishedAt > 0 && static_cast<int>(i) + 1 >= nFinishedAt;
        EXPECT_EQ(bShouldBeGone, frames[i].nControllers == 0) << "frame " << i + 1;
    }
}

// Records start, update (with its dt), finish and destruction by name; ends
// after nLife updates (-1: never) and finish reports what bFinishEnds says.
class ProbeController : public SpriteController {
public:
    ProbeController(std::vector<std::string>* pLog, const char* pszName, int nLife, bool bFinishEnds = true)
        : m_pLog(pLog),
          m_sName(pszName),
          m_nLife(nLife),
          m_bFinishEnds(bFinishEnds)
    {
    }
    ~ProbeController() override { m_pLog->push_back(m_sName + ".destroyed"); }
    void onStart(Orn::SmartPtr<Sprite>) override { m_pLog->push_back(m_sName + ".start"); }
    bool update(float dt, Orn::SmartPtr<Sprite>) override
    {
        m_pLog->push_back(m_sName + ".update");
        m_dts.push_back(dt);
        return m_nLife >= 0 && --m_nLife <= 0;
    }
    bool finish(Orn::SmartPtr<Sprite>) override
    {
        m_pLog->push_back(m_sName + ".finish");
        return m_bFinishEnds;
    }

    std::vector<std::string>* m_pLog;
    std::string m_sName;
    int m_nLife;
    bool m_bFinishEnds;
    std::vector<float> m_dts;
};

// The headless application every sprite test needs, and a bare sprite.
class ControllerTest : public ::testing::Test {
protected:
    static Orn::SmartPtr<Sprite> bareSprite(float x = 0.0f, float y = 0.0f)
    {
        return Orn::SmartPtr<Sprite>(new Sprite(Point(x, y), 0));
    }

    FakeImageEnv m_env;
};
