// Random members after random delays, for ambient sounds of scenes.
#include "tessel/core/audio/RandomSampleGroup.h"

#include "orn2/CallTrace.h"
#include "tessel/core/events/Timer.h"

// Every group picks its members with this one generator, made on the first
// pick; the groups' own generators draw only delays.
static Orn::Random& memberPicker()
{
    static Orn::Random s_random;
    return s_random;
}

RandomSampleGroup::RandomSampleGroup(const char* pszName, float fMinDelay, float fMaxDelay)
    : SoundSample(pszName),
      m_fMinDelay(fMinDelay),
      m_fMaxDelay(fMaxDelay),
      m_bLooping(false)
{
}

RandomSampleGroup::~RandomSampleGroup()
{
    ORN_TRACE();
    RandomSampleGroup::stop();
}

int RandomSampleGroup::getChannel()
{
    ORN_TRACE();
    return m_pCurrent ? m_pCurrent->getChannel() : -1;
}

Orn::String RandomSampleGroup::getName() { return m_sName; }

void RandomSampleGroup::play()
{
    ORN_TRACE();
    startDelay();
    m_bLooping = false;
}

void RandomSampleGroup::playLooped()
{
    ORN_TRACE();
    startDelay();
    m_bLooping = true;
}

void RandomSampleGroup::stop()
{
    ORN_TRACE();
    if (m_pCurrent)
        m_pCurrent->stop();
    m_pTimer.release();
    m_bLooping = false;
}

bool RandomSampleGroup::isPlaying()
{
    ORN_TRACE();
    if (m_bLooping || m_pTimer)
        return true;
    return m_pCurrent ? m_pCurrent->isPlaying() : false;
}

void RandomSampleGroup::update(float dt)
{
    ORN_TRACE();
    if (!m_pTimer || !m_pTimer->advance(dt))
        return;
    // Without members the delay passes in silence.
    if (!m_lSamples.isEmpty()) {
        m_pCurrent = m_lSamples.get(memberPicker().range(0, m_lSamples.size() - 1));
        m_pCurrent->play();
    }
    if (m_bLooping)
        startDelay();
    else
        m_pTimer.release();
}

void RandomSampleGroup::addSample(Orn::SmartPtr<SoundSample> pSample)
{
    ORN_TRACE();
    m_lSamples.append(pSample);
}

void RandomSampleGroup::startDelay()
{
    ORN_TRACE();
    m_pTimer = new Timer(static_cast<float>(m_random.rangeFloat(m_fMinDelay, m_fMaxDelay)), 0);
}
