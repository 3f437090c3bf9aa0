// Shared pieces of the reading fuzz targets that stand on an application
// set up once with the tests' fakes. libFuzzer takes an input that leaves
// more blocks allocated than it found for a leak and answers it with a scan
// of the whole heap, which dwarfs the reading itself; so what the
// application keeps for good is loaded before the first input, and what the
// fakes record during an input goes at its end.
#pragma once

#include "fakes/FakeAudioDriver.h"
#include "fakes/FakeCallLog.h"
#include "fakes/FakeImageFactory.h"
#include "fakes/FakeSoundLoaders.h"
#include "tessel/core/app/GameApp.h"

#include <string>

namespace fuzz {

// Every picture and sound the fakes hold, in the application's caches.
inline void fillCaches(GameApp* pApp, const FakeImageFactory& factory, const FakeSampleLoader& samples)
{
    for (const auto& picture : factory.m_pictures)
        pApp->getImage(picture.first.c_str());
    for (const std::string& sName : samples.m_names)
        pApp->getSample(sName.c_str());
}

// The fakes' record of the input just read: its calls and the channels its
// sounds took.
inline void forgetInput(FakeCallLog& log, FakeAudioDriver& audio)
{
    log.clear();
    audio.forgetChannels();
}

} // namespace fuzz
