// Named stand-ins for a driver's samples and music, and loaders that know a
// fixed set of names, so sound tests can tell which sound reached the driver.
#pragma once

#include "orn2/Exception.h"
#include "tessel/core/resources/IResourceLoader.h"
#include "tessel/core/audio/Music.h"
#include "tessel/core/audio/Sample.h"

#include <set>
#include <string>

class FakeSample : public Sample {
public:
    explicit FakeSample(const char* pszName) { setName(pszName); }
    float getVolume() override { return 1.0f; }
    void setVolume(float) override {}
};

class FakeMusic : public Music {
public:
    explicit FakeMusic(const char* pszName) : m_sName(pszName) {}
    float getVolume() override { return 1.0f; }
    void setVolume(float) override {}

    std::string m_sName;
};

// Loads exactly the names it was given (as written); anything else is the
// ResourceException a real loader raises for a missing file.
template <class T, class Impl> class FakeSoundLoader : public IResourceLoader<T> {
public:
    T* load(const char* pszName) override
    {
        ++m_nLoads;
        if (!m_names.count(pszName))
            ORN_THROW(Orn::ResourceException, (std::string("Sound ") + pszName + " not found").c_str());
        return new Impl(pszName);
    }
    bool exists(const char* pszName) override { return m_names.count(pszName) != 0; }

    std::set<std::string> m_names;
    int m_nLoads = 0;
};

typedef FakeSoundLoader<Sample, FakeSample> FakeSampleLoader;
typedef FakeSoundLoader<Music, FakeMusic> FakeMusicLoader;
