// Background music and ambient sounds of the whole program, driven by the
// soundtrack script: named contexts with music tracks, looping environment
// sounds and random sounds. Screens only choose the context.
#pragma once

#include "orn2/Hash.h"
#include "orn2/List.h"
#include "orn2/Random.h"
#include "orn2/SmartPtr.h"
#include "orn2/String.h"
#include "tessel/core/script/ScriptReader.h"

class IAudioDriver;
class Timer;

// A sound of a context that starts after random delays and never overlaps
// itself.
struct SMRandomSound {
    SMRandomSound(const char* pszName, float fMin, float fMax);

    // Lower-cased.
    Orn::String m_sName;
    // Seconds.
    float fMinDelay;
    float fMaxDelay;
    Orn::SmartPtr<Timer> m_pTimer;
    // Of the last start; -1 when none.
    int m_nChannel;
};

// One music context; the manager owns it, it owns its random sounds.
struct SMContext {
    SMContext();
    ~SMContext();

    // Lower-cased; tracks move to the end as they are played.
    Orn::List<Orn::String> m_lMusic;
    // Tracks 0..m_nUnplayed have not been played in the current round.
    int m_nUnplayed;
    // The gap between tracks, seconds; drawn in whole seconds.
    float fMusicMinDelay;
    float fMusicMaxDelay;
    // Lower-cased sample name -> the channel it loops on, -1 when none.
    Orn::Hash<Orn::String, int> m_hEnvironment;
    Orn::List<SMRandomSound*> m_lRandomSounds;
};

// Made by the application after its audio driver exists, updated once per
// frame while audio is enabled. Script words it does not know are ignored.
// Main thread only.
//
// Soundtrack script words (names lower-cased):
//   Context name                 a new context, made current
//   BackgroundMusic track        a track of the current context
//   Loop bool                    true: no gap; false: the music plays once
//   BackgroundMusicDelay min max the gap between tracks, seconds
//   EnvironmentSound sample      loops while the context is current
//   RandomSound sample min max   plays after random delays, seconds
// A track or sample that is not installed is reported to
// GameApp::logMissingResource and its line skipped.
class SoundtrackManager : public ScriptReader {
public:
    // The gap that keeps a context's music from starting again.
    static const float OnceDelay;

    // Takes the application's audio driver.
    SoundtrackManager();
    // Deletes the contexts.
    ~SoundtrackManager() override;

    bool executeCommand(ScriptReaderContext* pContext, Orn::List<Orn::String>& lTokens,
        Orn::TokenFileReader* pReader) override;
    // The end of the script: no context stays current, no music plays.
    void onLine() override;

    virtual bool hasContext(const char* pszName);
    // Mode 0: the music stops and the new context's starts at once; 1: the
    // playing track ends, the new music follows without a gap; other: it
    // follows after the playing track and the rest of the current gap.
    // Selecting the current context while its music plays changes nothing.
    // An unknown name is a FatalErrorException.
    virtual void setContext(const char* pszName, int nMode);
    // Stops the current context's environment and random sounds where their
    // channels still sound their own samples.
    virtual void stopContextSounds();
    // Stops the music and leaves no context current; environment sounds of
    // the context that was current keep looping.
    virtual void stopMusic();
    // The track last started, "" when none.
    virtual Orn::String getCurrentMusic();
    // The music, then the context's sounds; dt in seconds.
    virtual void update(float dt);
    // Replaces a context of the same name; the new one is current.
    virtual void createContext(const char* pszName);
    virtual void addBackgroundMusic(const char* pszName);
    // Seconds, 0 to OnceDelay, min not above max.
    virtual void setMusicDelay(float fMin, float fMax);

private:
    static const ReaderWord<SoundtrackManager> s_aWords[];
    // The handlers read their arguments from token 1 on.
    void wordContext(Orn::List<Orn::String>& lTokens);
    void wordBackgroundMusic(Orn::List<Orn::String>& lTokens);
    void wordLoop(Orn::List<Orn::String>& lTokens);
    void wordBackgroundMusicDelay(Orn::List<Orn::String>& lTokens);
    void wordEnvironmentSound(Orn::List<Orn::String>& lTokens);
    void wordRandomSound(Orn::List<Orn::String>& lTokens);

    void updateMusic(float dt);
    void updateSounds(float dt);

    Orn::Random m_random;
    // By lower-cased name; owned.
    Orn::Hash<Orn::String, SMContext*> m_hContexts;
    SMContext* m_pContext;
    // The gap before the next track; it runs only while no music plays.
    Orn::SmartPtr<Timer> m_pMusicTimer;
    Orn::String m_sCurrentMusic;
    IAudioDriver* m_pAD;
};
