// The soundtrack script's words, switching contexts, and the per-frame music
// and ambient sound updates.
#include "tessel/core/audio/SoundtrackManager.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/audio/IAudioDriver.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/script/ScriptReaderContext.h"
#include "tessel/core/events/Timer.h"

#include <cmath>

// Both the once-only gap and the upper limit isValidMusicDelay accepts, so the truncation to int
// in updateMusic must hold it.
const float SoundtrackManager::OnceDelay = 2123456768.0f;

// Gaps are drawn in whole seconds from the truncated delays, so they must
// stay within what an int holds; the once-only gap is the largest.
static bool isValidMusicDelay(float fDelay) { return fDelay >= 0.0f && fDelay <= SoundtrackManager::OnceDelay; }

// The channel stays -1 until the first start; wordRandomSound sets up the timer afterwards.
SMRandomSound::SMRandomSound(const char* pszName, float fMin, float fMax)
    : m_sName(pszName),
      fMinDelay(fMin),
      fMaxDelay(fMax),
      m_nChannel(-1)
{
}

// A new context has no tracks and a zero gap, so its tracks would follow each other without pause
// until a Loop or BackgroundMusicDelay line changes that.
SMContext::SMContext() : m_nUnplayed(0), fMusicMinDelay(0.0f), fMusicMaxDelay(0.0f), m_hEnvironment(97) {}

SMContext::~SMContext()
{
    ORN_TRACE();
    // The random sounds are raw pointers owned by the context and are deleted with it.
    m_lRandomSounds.deleteAll();
}

SoundtrackManager::SoundtrackManager()
    : m_hContexts(97),
      m_pContext(nullptr),
      m_pMusicTimer(new Timer(0.0f, Timer::Clamp)),
      m_pAD(nullptr)
{
    ORN_TRACE();
    // An application with a driver must already exist; every later call uses this pointer without
    // checking it.
    m_pAD = GameApp::require()->getAudioDriver();
    ORN_ASSERT(m_pAD);
    setFailOnUnknown(false);
}

SoundtrackManager::~SoundtrackManager()
{
    ORN_TRACE();
    // The contexts are owned raw pointers; m_pContext points into this table, so it is only
    // nulled.
    m_hContexts.forEach([](const Orn::String&, SMContext* pContext) { delete pContext; });
    m_hContexts.clear();
    m_pContext = nullptr;
    m_pMusicTimer.release();
}

// The count includes the word itself: RandomSound sample min max is 4 tokens.
const ReaderWord<SoundtrackManager> SoundtrackManager::s_aWords[] = {
    { "context", 2, &SoundtrackManager::wordContext },
    { "backgroundmusic", 2, &SoundtrackManager::wordBackgroundMusic },
    { "loop", 2, &SoundtrackManager::wordLoop },
    { "backgroundmusicdelay", 3, &SoundtrackManager::wordBackgroundMusicDelay },
    { "environmentsound", 2, &SoundtrackManager::wordEnvironmentSound },
    { "randomsound", 4, &SoundtrackManager::wordRandomSound },
};

bool SoundtrackManager::executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
    Orn::TokenFileReader* pReader)
{
    ORN_TRACE();
    // Lines inside a template, and empty lines, go straight to the base reader.
    if ((pContext && pContext->m_pCurTemplate) || lTokens.isEmpty())
        return ScriptReader::executeCommand(pContext, lTokens, pReader);

    GameApp::require();
    // A line that matches none of the words falls back to the base reader.
    return runScriptWords(s_aWords, *this, pContext, lTokens)
        || ScriptReader::executeCommand(pContext, lTokens, pReader);
}

void SoundtrackManager::wordContext(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    Orn::String sName = getString(lTokens, -1, true);
    // The check is on the lower-cased name, so "Forest" after "forest" is fatal in the script,
    // although createContext itself would replace it.
    if (hasContext(sName.getBuffer()))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Context %s already defined", sName.getBuffer()).getBuffer());
    createContext(sName.getBuffer());
}

void SoundtrackManager::wordBackgroundMusic(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, m_pContext != nullptr, "a Context line");
    GameApp* pApp = GameApp::require();
    Orn::String sTrack = getString(lTokens, -1, true);
    if (pApp->hasMusic(sTrack.getBuffer()))
        addBackgroundMusic(sTrack.getBuffer());
    else
        pApp->logMissingResource(Orn::String::format("[soundtrack] %s", sTrack.getBuffer()).getBuffer());
}

void SoundtrackManager::wordLoop(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, m_pContext != nullptr, "a Context line");
    // True gives a gap of 0..0, so the next track starts as soon as one ends; false gives
    // OnceDelay, so after one track the timer waits that long.
    if (getBool(lTokens, -1))
        setMusicDelay(0.0f, 0.0f);
    else
        setMusicDelay(OnceDelay, OnceDelay);
}

void SoundtrackManager::wordBackgroundMusicDelay(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, m_pContext != nullptr, "a Context line");
    float fMin = getFloat(lTokens, -1);
    float fMax = getFloat(lTokens, -1);
    // Checked here as well as in setMusicDelay so the error can quote the script's own tokens and
    // location.
    if (!isValidMusicDelay(fMin) || !isValidMusicDelay(fMax))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("BackgroundMusicDelay %s %s: each delay must be 0 to %.0f seconds in %s",
                lTokens[1].getBuffer(), lTokens[2].getBuffer(), static_cast<double>(OnceDelay),
                getLocation().getBuffer())
                .getBuffer());
    if (fMin > fMax)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("BackgroundMusicDelay %s %s: the shorter delay comes first", lTokens[1].getBuffer(),
                lTokens[2].getBuffer())
                .getBuffer());
    setMusicDelay(fMin, fMax);
}

void SoundtrackManager::wordEnvironmentSound(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, m_pContext != nullptr, "a Context line");
    GameApp* pApp = GameApp::require();
    Orn::String sSample = getString(lTokens, -1, true);
    if (!pApp->hasSample(sSample.getBuffer())) {
        pApp->logMissingResource(Orn::String::format("[sample] %s", sSample.getBuffer()).getBuffer());
        return;
    }
    // A sample listed twice keeps one entry; -1 marks it as not yet started, so the next
    // updateSounds starts it.
    if (!m_pContext->m_hEnvironment.hasKey(sSample))
        m_pContext->m_hEnvironment.set(sSample, -1);
}

void SoundtrackManager::wordRandomSound(Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    requireEarlierScriptLine(lTokens, m_pContext != nullptr, "a Context line");
    GameApp* pApp = GameApp::require();
    Orn::String sSample = getString(lTokens, -1, true);
    float fMin = getFloatInRange(lTokens, -1, 0.0f, SCRIPT_MAX_SECONDS);
    float fMax = getFloatInRange(lTokens, -1, 0.0f, SCRIPT_MAX_SECONDS);
    if (!pApp->hasSample(sSample.getBuffer())) {
        pApp->logMissingResource(Orn::String::format("[sample] %s", sSample.getBuffer()).getBuffer());
        return;
    }
    SMRandomSound* pSound = new SMRandomSound(sSample.getBuffer(), fMin, fMax);
    // For min 10 and max 20 a drawn duration of 15 with a random fraction of 0.4 sets 6 seconds
    // elapsed, so the first start comes 9 seconds later.
    float fDuration = static_cast<float>(m_random.rangeFloat(fMin, fMax));
    pSound->m_pTimer = new Timer(fDuration, 0);
    // The first start comes after a random part of one delay.
    pSound->m_pTimer->setElapsed(static_cast<float>(m_random.nextDouble() * fDuration));
    m_pContext->m_lRandomSounds.append(pSound);
}

void SoundtrackManager::onLine()
{
    ORN_TRACE();
    stopMusic();
}

bool SoundtrackManager::hasContext(const char* pszName)
{
    ORN_TRACE();
    // Keys are lower-cased, so context names are matched without regard to case.
    return m_hContexts.hasKey(Orn::String(pszName).toLower());
}

void SoundtrackManager::createContext(const char* pszName)
{
    ORN_TRACE();
    Orn::String sKey = Orn::String(pszName).toLower();
    if (m_hContexts.hasKey(sKey)) {
        // Removing the old context also deletes its random sounds with it.
        SMContext* pOld = m_hContexts.remove(sKey);
        if (m_pContext == pOld)
            m_pContext = nullptr;
        delete pOld;
    }
    // The new context becomes current, so the lines that follow in the script add to it.
    m_pContext = new SMContext();
    m_hContexts.set(sKey, m_pContext);
}

void SoundtrackManager::addBackgroundMusic(const char* pszName)
{
    ORN_TRACE();
    ORN_ASSERT(m_pContext);
    m_pContext->m_lMusic.append(Orn::String(pszName));
    // Setting the count to the last index puts every track, the new one too, into the unplayed
    // range: with three tracks it becomes 2.
    m_pContext->m_nUnplayed = m_pContext->m_lMusic.size() - 1;
}

void SoundtrackManager::setMusicDelay(float fMin, float fMax)
{
    ORN_TRACE();
    ORN_ASSERT(m_pContext);
    if (!isValidMusicDelay(fMin) || !isValidMusicDelay(fMax))
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Music delay %g..%g out of range: each delay must be 0 to %.0f seconds",
                static_cast<double>(fMin), static_cast<double>(fMax), static_cast<double>(OnceDelay))
                .getBuffer());
    m_pContext->fMusicMinDelay = fMin;
    m_pContext->fMusicMaxDelay = fMax;
    // Callers must pass min not above max; wordBackgroundMusicDelay throws before it gets here.
    ORN_ASSERT(m_pContext->fMusicMinDelay <= m_pContext->fMusicMaxDelay);
}

void SoundtrackManager::setContext(const char* pszName, int nMode)
{
    ORN_TRACE();
    Orn::String sKey = Orn::String(pszName).toLower();
    if (!m_hContexts.hasKey(sKey))
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("Music context '%s' not defined", pszName).getBuffer());
    SMContext* pNew = m_hContexts.get(sKey);

    // Selecting the current context keeps its sounds; if its music has stopped, the mode still
    // decides when the next track starts.
    if (pNew == m_pContext) {
        if (m_pAD->isMusicPlaying())
            return;
    } else {
        // Sounds of the context being left are stopped before m_pContext changes to the new one.
        stopContextSounds();
    }

    if (nMode == 0) {
        m_pAD->stopMusic(0.0f);
        m_sCurrentMusic = "";
        // A zero gap lets updateMusic pick a track of the new context on its next call.
        m_pMusicTimer->setDuration(0.0f, true);
    } else if (nMode == 1) {
        // The music keeps playing; updateMusic waits while it plays, then finds the gap already
        // over.
        m_pMusicTimer->setDuration(0.0f, true);
    }

    m_pContext = pNew;
    // Runs at once so that in mode 0 the new music and environment sounds can start without
    // waiting for the next frame.
    update(0.0f);
}

void SoundtrackManager::stopContextSounds()
{
    ORN_TRACE();
    if (!m_pContext)
        return;
    IAudioDriver* pAD = m_pAD;
    auto stopOwn = [pAD](const Orn::String& sName, int& nChannel) {
        // Only a channel that still sounds this sample's name is stopped, so a channel the mixer
        // has given to another sound is left alone.
        if (nChannel != -1 && pAD->isChannelPlaying(nChannel) && pAD->getChannelSampleName(nChannel) == sName)
            pAD->stopChannel(nChannel, 0.0f);
        // Reset in any case, so the sound starts afresh the next time this context is current.
        nChannel = -1;
    };
    // Iterates a copy of the keys and writes each channel back through operator[].
    Orn::List<Orn::String> lNames = m_pContext->m_hEnvironment.getKeys();
    for (const Orn::String& sName : lNames)
        stopOwn(sName, m_pContext->m_hEnvironment[sName]);
    for (SMRandomSound* pSound : m_pContext->m_lRandomSounds)
        stopOwn(pSound->m_sName, pSound->m_nChannel);
}

void SoundtrackManager::stopMusic()
{
    ORN_TRACE();
    m_pAD->stopMusic(0.0f);
    m_sCurrentMusic = "";
    // With no context current, updateSounds does nothing, so the environment channels are neither
    // restarted nor stopped.
    m_pContext = nullptr;
}

Orn::String SoundtrackManager::getCurrentMusic() { return m_sCurrentMusic; }

void SoundtrackManager::update(float dt)
{
    ORN_TRACE();
    GameApp::require();
    updateMusic(dt);
    updateSounds(dt);
}

void SoundtrackManager::updateMusic(float dt)
{
    ORN_TRACE();
    // The gap timer advances only while no music plays, so a gap counts from the end of a track.
    if (m_pAD->isMusicPlaying() || !m_pContext || m_pContext->m_lMusic.isEmpty())
        return;
    if (!m_pMusicTimer->advance(dt))
        return;

    // Shuffled rounds: the pick comes from the tracks not yet played in this
    // round, which sit at the front; played ones move to the end.
    Orn::List<Orn::String>& lMusic = m_pContext->m_lMusic;
    // For [A,B,C] with count 2, picking B gives [A,C,B] and count 1; then A gives [C,B,A] and 0;
    // then C gives [B,A,C] and -1, which starts a new round at 2.
    int nIndex = m_random.range(0, m_pContext->m_nUnplayed);
    Orn::String sTrack = lMusic.removeAt(nIndex);
    lMusic.append(sTrack);
    if (--m_pContext->m_nUnplayed < 0)
        m_pContext->m_nUnplayed = lMusic.size() - 1;

    GameApp* pApp = GameApp::require();
    Orn::SmartPtr<Music> pMusic = pApp->getMusic(sTrack.getBuffer());
    m_sCurrentMusic = sTrack;
    pApp->playMusicObject(pMusic, false);

    // Delays are truncated to whole seconds: min 2.7 and max 5.9 give a gap of 2, 3, 4 or 5
    // seconds.
    int nMin = static_cast<int>(std::trunc(m_pContext->fMusicMinDelay));
    int nMax = static_cast<int>(std::trunc(m_pContext->fMusicMaxDelay));
    m_pMusicTimer->setDuration(static_cast<float>(m_random.range(nMin, nMax)), true);
}

void SoundtrackManager::updateSounds(float dt)
{
    ORN_TRACE();
    if (!m_pContext)
        return;

    // A channel lost to another sample keeps the sound waiting until it is
    // free; a start that fails (-1) is tried again next frame.
    Orn::List<Orn::String> lNames = m_pContext->m_hEnvironment.getKeys();
    for (const Orn::String& sName : lNames) {
        int& nChannel = m_pContext->m_hEnvironment[sName];
        // A looping environment sound asks for the channel it used before, or any free one while
        // it has none.
        if (nChannel == -1 || !m_pAD->isChannelPlaying(nChannel))
            nChannel = playSound(sName.getBuffer(), true, nChannel);
    }

    for (SMRandomSound* pSound : m_pContext->m_lRandomSounds) {
        if (!pSound->m_pTimer->advance(dt))
            continue;
        // The next delay is drawn on every expiry, whether or not this one starts the sound.
        pSound->m_pTimer->setDuration(static_cast<float>(m_random.rangeFloat(pSound->fMinDelay, pSound->fMaxDelay)),
            true);
        int nChannel = pSound->m_nChannel;
        bool bStillSounding = nChannel != -1 && m_pAD->isChannelPlaying(nChannel)
            && m_pAD->getChannelSampleName(nChannel) == pSound->m_sName;
        // A start still sounding is not doubled; this expiry is skipped instead.
        if (!bStillSounding)
            pSound->m_nChannel = playSound(pSound->m_sName.getBuffer(), false, -1);
    }
}
