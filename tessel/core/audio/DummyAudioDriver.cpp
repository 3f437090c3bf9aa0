// The silent driver's start, shutdown and playback calls.
#include "tessel/core/audio/DummyAudioDriver.h"

#include "orn2/CallTrace.h"
#include "tessel/core/resources/ResourceLoaderImpl.h"

DummyAudioDriver::DummyAudioDriver()
    : m_fSampleVolume(1.0f),
      m_fMusicVolume(1.0f),
      m_pSampleLoader(nullptr),
      m_pMusicLoader(nullptr)
{
}

DummyAudioDriver::~DummyAudioDriver()
{
    ORN_TRACE();
    // Works whether or not init ran, since deleting null loaders does nothing.
    shutdown();
}

bool DummyAudioDriver::init()
{
    ORN_TRACE();
    // Drops loaders from an earlier init so a repeated init replaces them.
    shutdown();
    m_pSampleLoader = new ResourceLoaderImpl<Sample, DummySample>(nullptr);
    m_pMusicLoader = new ResourceLoaderImpl<Music, DummyMusic>(nullptr);
    return true;
}

void DummyAudioDriver::shutdown()
{
    ORN_TRACE();
    delete m_pSampleLoader;
    delete m_pMusicLoader;
    // Nulling keeps a later shutdown from deleting them twice.
    m_pSampleLoader = nullptr;
    m_pMusicLoader = nullptr;
}

int DummyAudioDriver::playSample(Orn::SmartPtr<Sample> pSample, bool /*bLoop*/, int /*nChannel*/)
{
    ORN_TRACE();
    // No sound plays; the reference is dropped and -1 reports that no channel started.
    pSample.release();
    return -1;
}

void DummyAudioDriver::playMusic(Orn::SmartPtr<Music> pMusic, bool /*bLoop*/)
{
    ORN_TRACE();
    pMusic.release();
}
