// The soundtrack manager against the recording audio driver: the script's
// words, shuffled music rounds, gaps, environment and random sounds, and
// switching contexts.
#include "SoundTestSupport.h"
#include "ThrownMessage.h"

#include "tessel/core/audio/SoundSample.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace {

// The fixture script: two contexts with every word, a template for the
// ambient sounds, an unknown word, a track and a sample that are missing.
const char* const kScript = "# soundtrack\n"
                            "DefTemplate ambient\n"
                            "  EnvironmentSound $1\n"
                            "EndTemplate\n"
                            "Context Menu\n"
                            "BackgroundMusic Theme1\n"
                            "BackgroundMusic theme2\n"
                            "BackgroundMusic Theme3\n"
                            "BackgroundMusic lost_track\n"
                            "Loop true\n"
                            "Context Harbour\n"
                            "BackgroundMusic harbour\n"
                            "BackgroundMusicDelay 2.9 5.9\n"
                            "@ambient Waves\n"
                            "EnvironmentSound waves\n"
                            "EnvironmentSound no_such_sound\n"
                            "RandomSound Gull 0 0\n"
                            "Volume 11\n";

class Soundtrack : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The script writes some names in mixed case, but the starts below show them in lower
        // case, so "Theme1" plays as "theme1" and "Gull" as "gull".
        m_music.m_names = { "theme1", "theme2", "theme3", "harbour", "solo" };
        m_samples.m_names = { "waves", "gull", "wind", "click" };
    }

    // One frame of the application's sound update.
    void frame(float dt) { soundtrack()->update(dt); }
    // The music started since the log was last cleared.
    const std::vector<std::string>& started() { return audio()->m_musicStarted; }
};

TEST_F(Soundtrack, ScriptDefinesContextsAndEndsWithNothingCurrent)
{
    readSoundtrack(kScript);
    // Context names are matched without regard to case.
    EXPECT_TRUE(soundtrack()->hasContext("menu"));
    EXPECT_TRUE(soundtrack()->hasContext("HARBOUR"));
    // Volume appears only as a script word here, never on a Context line.
    EXPECT_FALSE(soundtrack()->hasContext("volume"));
    // Each missing name is reported once with its kind, in script order: lost_track from
    // BackgroundMusic, then no_such_sound from EnvironmentSound.
    EXPECT_EQ(m_app.m_missing, (std::vector<std::string> { "[soundtrack] lost_track", "[sample] no_such_sound" }));
    // Reading ends with the music stopped and no context, so updates are silent.
    EXPECT_EQ(m_pLog->calls(), std::vector<std::string> { "audio.stopMusic(0)" });
    for (int i = 0; i < 10; ++i)
        frame(1.0f);
    // Ten seconds of frames add nothing to the single stop.
    EXPECT_EQ(m_pLog->calls().size(), 1u);
    EXPECT_STREQ(soundtrack()->getCurrentMusic().getBuffer(), "");
}

TEST_F(Soundtrack, SelectingAContextStartsItsAmbienceAndMusicAtOnce)
{
    readSoundtrack(kScript);
    m_pLog->clear();
    // Mode 0 starts harbour at once although the context has a music delay, and gull, with delays
    // of 0, starts in the same call.
    m_app.setMusicContext("Harbour", 0);
    // The template and the plain line name the same sound: one entry.
    EXPECT_EQ(m_pLog->calls(),
        (std::vector<std::string> { "audio.stopMusic(0)", "audio.playMusic(harbour,0)", "audio.playSample(waves,1,-1)",
            "audio.setChannelPanning(0,255,255)", "audio.playSample(gull,0,-1)",
            "audio.setChannelPanning(1,255,255)" }));
    EXPECT_STREQ(m_app.getCurrentMusic().getBuffer(), "harbour");
}

TEST_F(Soundtrack, TracksPlayInShuffledRoundsWithoutRepeatsInARound)
{
    readSoundtrack(kScript);
    m_app.setMusicContext("menu", 0);
    for (int i = 0; i < 59; ++i) {
        frame(0.01f);
        // Each pass begins with i + 1 starts: one from selecting the context and one for every
        // track finished so far.
        EXPECT_EQ(started().size(), static_cast<size_t>(i + 1)) << "nothing new while a track plays";
        audio()->finishMusic();
        frame(0.01f); // Loop true: no gap
    }
    // One start on selection plus one per finished track gives 60, which is 20 rounds of three.
    ASSERT_EQ(started().size(), 60u);
    std::set<std::vector<std::string>> orders;
    for (size_t nRound = 0; nRound < 20; ++nRound) {
        // Rounds are consecutive triples; lost_track never appears, because it was reported
        // missing while reading.
        std::vector<std::string> round(started().begin() + nRound * 3, started().begin() + nRound * 3 + 3);
        orders.insert(round);
        std::sort(round.begin(), round.end());
        EXPECT_EQ(round, (std::vector<std::string> { "theme1", "theme2", "theme3" })) << "round " << nRound;
    }
    // Across 20 rounds, at least two different orders must turn up.
    EXPECT_GT(orders.size(), 1u) << "the order is shuffled";
}

TEST_F(Soundtrack, LoopFalsePlaysOneTrackOnce)
{
    readSoundtrack("Context once\nBackgroundMusic theme1\nBackgroundMusic theme2\nLoop false\n");
    m_app.setMusicContext("once", 0);
    ASSERT_EQ(started().size(), 1u);
    audio()->finishMusic();
    // A hundred hours of frames start nothing after the single track has ended.
    for (int i = 0; i < 100; ++i)
        frame(3600.0f);
    EXPECT_EQ(started().size(), 1u);
}

TEST_F(Soundtrack, GapsAreWholeSecondsFromTheTruncatedDelays)
{
    readSoundtrack("Context gaps\nBackgroundMusic theme1\nBackgroundMusicDelay 2.9 5.9\n");
    m_app.setMusicContext("gaps", 0);
    std::set<int> gaps;
    for (int nTrack = 0; nTrack < 200; ++nTrack) {
        // The gap runs only once the track has ended.
        for (int i = 0; i < 10; ++i)
            frame(1.0f);
        audio()->finishMusic();
        size_t nBefore = started().size();
        int nSteps = 0;
        // The cap of 100 steps, or 25 s, ends the wait if no track ever starts.
        while (started().size() == nBefore && nSteps < 100) {
            frame(0.25f);
            ++nSteps;
        }
        // Quarter seconds are exact in binary, so a whole-second gap ends after a multiple of 4
        // steps; for example, 3 s ends after 12.
        ASSERT_EQ(nSteps % 4, 0) << "whole seconds";
        gaps.insert(nSteps / 4);
    }
    // 2.9 and 5.9 truncate to 2 and 5, and over 200 tracks every whole second from 2 to 5 comes up
    // and nothing else.
    EXPECT_EQ(gaps, (std::set<int> { 2, 3, 4, 5 }));
}

TEST_F(Soundtrack, EnvironmentSoundRestartsOnItsChannelOnceItIsFree)
{
    readSoundtrack("Context wind\nEnvironmentSound wind\n");
    m_app.setMusicContext("wind", 0);
    // The first start is looped and asks for any channel; it gets 0.
    ASSERT_TRUE(m_pLog->has("audio.playSample(wind,1,-1)"));
    frame(0.1f);
    EXPECT_EQ(m_pLog->count("audio.playSample(wind,1,-1)"), 1) << "still looping";

    // Stopped from outside: started again, looped, on the same channel.
    m_pLog->clear();
    audio()->finishChannel(0);
    frame(0.1f);
    // The restart is looped again and names channel 0, the one it held.
    EXPECT_EQ(callsStartingWith("audio.playSample"), std::vector<std::string> { "audio.playSample(wind,1,0)" });

    // The driver refuses: tried again every frame.
    audio()->setPlaybackBlocked(true);
    audio()->finishChannel(0);
    m_pLog->clear();
    frame(0.1f);
    frame(0.1f);
    // There is one attempt per frame: two frames, two attempts.
    EXPECT_EQ(callsStartingWith("audio.playSample").size(), 2u);
    audio()->setPlaybackBlocked(false);
    frame(0.1f);
    // The refused attempts left it no channel, so it asks for any channel with -1.
    EXPECT_EQ(callsStartingWith("audio.playSample").back(), "audio.playSample(wind,1,-1)")
        << "no channel left to reuse";
}

TEST_F(Soundtrack, RandomSoundNeverOverlapsItself)
{
    readSoundtrack("Context birds\nRandomSound gull 0 0\n");
    m_app.setMusicContext("birds", 0);
    ASSERT_EQ(callsStartingWith("audio.playSample").size(), 1u);
    // Channel 0, because gull is the first sample started in this test.
    int nChannel = 0;
    for (int i = 0; i < 5; ++i)
        frame(0.5f);
    // A random sound with delays of 0 is not started again while its channel still sounds.
    EXPECT_EQ(callsStartingWith("audio.playSample").size(), 1u) << "still sounding";

    audio()->finishChannel(nChannel);
    frame(0.5f);
    EXPECT_EQ(callsStartingWith("audio.playSample").size(), 2u);

    // Its channel given to another sample: the earlier start counts as ended.
    int nLatest = audio()->m_nNextChannel - 1;
    playSound("click", false, nLatest);
    frame(0.5f);
    // The prefix counts only gull's starts, not the click.
    EXPECT_EQ(callsStartingWith("audio.playSample(gull").size(), 3u);
}

TEST_F(Soundtrack, RandomSoundWaitsItsDelays)
{
    readSoundtrack("Context birds\nRandomSound gull 2 3\n");
    m_app.setMusicContext("birds", 0);
    int nStarts = 0;
    for (int i = 0; i < 400; ++i) {
        frame(0.25f);
        // Ending the newest channel after every frame keeps gull from still sounding, so only its
        // delays space the starts.
        audio()->finishChannel(audio()->m_nNextChannel - 1);
        // Overwritten each frame; only the value after the last frame is checked.
        nStarts = static_cast<int>(callsStartingWith("audio.playSample(gull").size());
    }
    // 100 seconds with delays of 2 to 3 seconds.
    EXPECT_GE(nStarts, 100 / 3);
    // 100 / 3 is 33 in integer division; 100 / 2 is 50 gaps of the shortest delay, and one more
    // start is allowed beyond them.
    EXPECT_LE(nStarts, 100 / 2 + 1);
}

TEST_F(Soundtrack, SwitchingStopsOnlyTheOldContextsOwnSounds)
{
    readSoundtrack("Context a\nEnvironmentSound waves\nRandomSound gull 0 0\nContext b\nEnvironmentSound wind\n");
    m_app.setMusicContext("a", 0);
    // Channel 0: waves (looping); channel 1: gull, then taken by a click.
    playSound("click", false, 1);
    m_pLog->clear();
    m_app.setMusicContext("b", 0);
    // Waves, the looping sound of context a on channel 0, is stopped.
    EXPECT_TRUE(m_pLog->has("audio.stopChannel(0,0)"));
    // Channel 1 reports click, which is no longer a sound of a, so it is left alone.
    EXPECT_FALSE(m_pLog->has("audio.stopChannel(1,0)"));
    EXPECT_TRUE(m_pLog->has("audio.playSample(wind,1,-1)"));

    // Back to a: its sounds start afresh on any channel.
    m_pLog->clear();
    m_app.setMusicContext("a", 0);
    // Waves asks for any channel rather than reusing channel 0.
    EXPECT_TRUE(m_pLog->has("audio.playSample(waves,1,-1)"));
}

TEST_F(Soundtrack, CurrentContextAgainChangesNothingWhileItsMusicPlays)
{
    readSoundtrack("Context a\nBackgroundMusic theme1\nBackgroundMusic theme2\nBackgroundMusicDelay 1000 "
                   "1000\nEnvironmentSound wind\n");
    m_app.setMusicContext("a", 0);
    m_pLog->clear();
    m_app.setMusicContext("a", 0);
    // Selecting the current context while its music plays sends nothing.
    EXPECT_TRUE(m_pLog->calls().empty());

    // Ended, with a long gap pending: modes 0 and 1 start the next track at
    // once, other modes wait out the gap.
    const int modes[] = { 0, 1, 2 };
    for (int nMode : modes) {
        audio()->finishMusic();
        frame(1.0f);
        // Counted after the frame, so only a start made by setMusicContext raises the count.
        size_t nBefore = started().size();
        m_app.setMusicContext("a", nMode);
        EXPECT_EQ(started().size(), nBefore + (nMode == 2 ? 0 : 1)) << "mode " << nMode;
        // The log is not cleared inside the loop, so each pass checks every mode tried so far.
        EXPECT_FALSE(m_pLog->has("audio.stopChannel")) << "the context's own sounds go on";
    }
}

TEST_F(Soundtrack, ModeOneLetsThePlayingTrackEndWithoutAGap)
{
    readSoundtrack("Context a\nBackgroundMusic theme1\nBackgroundMusicDelay 1000 1000\n"
                   "Context b\nBackgroundMusic harbour\nBackgroundMusicDelay 1000 1000\n");
    m_app.setMusicContext("a", 0);
    // Mode 1 while theme1 plays leaves it sounding rather than cutting it off.
    m_app.setMusicContext("b", 1);
    EXPECT_EQ(started(), std::vector<std::string> { "theme1" }) << "theme1 still plays";
    audio()->finishMusic();
    // The first frame after theme1 ends starts harbour, skipping b's 1000-second gap.
    frame(0.01f);
    EXPECT_EQ(started(), (std::vector<std::string> { "theme1", "harbour" }));

    // Any other mode keeps the gap that is running.
    m_app.setMusicContext("a", 2);
    audio()->finishMusic();
    // This covers 999 of the 1000 seconds; the next second completes the gap and starts theme1.
    frame(999.0f);
    EXPECT_EQ(started().size(), 2u);
    frame(1.0f);
    EXPECT_EQ(started().back(), "theme1");
}

TEST_F(Soundtrack, StopMusicLeavesTheAmbienceLooping)
{
    readSoundtrack("Context a\nBackgroundMusic theme1\nEnvironmentSound waves\nContext b\nBackgroundMusic harbour\n");
    m_app.setMusicContext("a", 0);
    // The music stops and no context remains current, yet waves goes on looping.
    m_app.stopMusic();
    EXPECT_STREQ(m_app.getCurrentMusic().getBuffer(), "");
    m_pLog->clear();
    m_app.setMusicContext("b", 0);
    EXPECT_FALSE(m_pLog->has("audio.stopChannel")) << "no context was current to stop";
    // Channel 0 still holds waves, the first sample started in this test.
    EXPECT_TRUE(audio()->isChannelPlaying(0));
}

TEST_F(Soundtrack, UndefinedContextIsAnError)
{
    readSoundtrack(kScript);
    try {
        m_app.setMusicContext("Attic", 0);
        // Reached only if setMusicContext returned without throwing.
        FAIL() << "no exception";
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ(e.getMessage(), "Music context 'Attic' not defined");
    }
}

TEST_F(Soundtrack, ScriptErrorsNameTheProblem)
{
    // Each case pairs a script with its exact message, which names soundtrack.txt and the failing
    // line counted from 1; the first case shows that a repeated name is found whatever its case.
    struct Case {
        const char* pszScript;
        const char* pszMessage;
    };
    // Each script starts with no context current and its own names.
    const Case cases[] = {
        { "Context a\nContext A\n", "Context a already defined in soundtrack.txt line 2" },
        { "Context\n", "Script word 'Context' needs at least 1 value (the line has 0) in soundtrack.txt line 1" },
        { "Context b\nBackgroundMusicDelay 3\n",
            "Script word 'BackgroundMusicDelay' needs at least 2 values (the line has 1) in soundtrack.txt line 2" },
        { "Context c\nRandomSound gull 1\n",
            "Script word 'RandomSound' needs at least 3 values (the line has 2) in soundtrack.txt line 2" },
        { "EnvironmentSound waves\n",
            "Script word 'EnvironmentSound' needs a Context line before it in soundtrack.txt line 1" },
        { "RandomSound gull 1 2\n",
            "Script word 'RandomSound' needs a Context line before it in soundtrack.txt line 1" },
        { "BackgroundMusic theme1\n",
            "Script word 'BackgroundMusic' needs a Context line before it in soundtrack.txt line 1" },
        { "Loop true\n", "Script word 'Loop' needs a Context line before it in soundtrack.txt line 1" },
        { "BackgroundMusicDelay 1 2\n",
            "Script word 'BackgroundMusicDelay' needs a Context line before it in soundtrack.txt line 1" },
        { "Context d\nBackgroundMusicDelay 5 3\n",
            "BackgroundMusicDelay 5 3: the shorter delay comes first in soundtrack.txt line 2" },
        { "Context e\nLoop maybe\n", "Invalid boolean value 'maybe' in soundtrack.txt line 2" },
        { "Context f\nRandomSound gull 1 often\n", "Invalid number 'often' in soundtrack.txt line 2" },
        { "Context g\nRandomSound gull -1 2\n", "Number -1 out of range (0 to 86400) in soundtrack.txt line 2" },
    };
    // The messages show that each word has its own value count, and that every word other than
    // Context is refused before a Context line even when its values are valid.
    for (const Case& c : cases) {
        soundtrack()->stopMusic();
        EXPECT_EQ(thrownMessage([&] { readSoundtrack(c.pszScript); }), c.pszMessage) << c.pszScript;
    }
}

TEST_F(Soundtrack, UnknownWordNamesTheScriptAndLine)
{
    // Unknown words are skipped unless the reader is told to fail on them;
    // either way a failing line is named in the call-trace note.
    soundtrack()->setFailOnUnknown(true);
    EXPECT_EQ("Unknown command 'Fanfare' in soundtrack.txt line 3",
        thrownMessage([&] { readSoundtrack("Context a\n# the harbour\nFanfare loud\n"); }));
    // The note names the script and line and quotes the line's whole text.
    EXPECT_THAT(thrownNotes([&] { readSoundtrack("Context b\n# the harbour\nFanfare loud\n"); }),
        testing::Contains("soundtrack.txt line 3: Fanfare loud"));
    soundtrack()->setFailOnUnknown(false);
    EXPECT_THAT(thrownNotes([&] { readSoundtrack("Context c\nContext C\n"); }),
        testing::Contains("soundtrack.txt line 2: Context C"));
}

TEST_F(Soundtrack, MusicDelaysOutsideWholeSecondsRangeAreRejected)
{
    // Created directly so that each one-line script below has a current context.
    soundtrack()->createContext("a");
    // Every pair passes the order check, with the shorter delay first or both equal, so each fails
    // on range alone.
    const char* const bad[] = { "-1 2", "0 3e9", "1e30 1e30", "-5 -1" };
    for (const char* pszDelays : bad) {
        std::string sMessage = thrownMessage<Orn::FatalErrorException>(
            [&] { readSoundtrack(std::string("BackgroundMusicDelay ") + pszDelays + "\n"); });
        EXPECT_NE(sMessage.find("each delay must be 0 to 2123456768 seconds"), std::string::npos)
            << pszDelays << " gave: " << sMessage;
        // The message also names the script and the line.
        EXPECT_NE(sMessage.find("soundtrack.txt line 1"), std::string::npos) << sMessage;
    }
    // The direct call applies the same limit.
    EXPECT_THROW(soundtrack()->setMusicDelay(0.0f, 4e9f), Orn::FatalErrorException);
    // The once-only gap is the largest accepted.
    EXPECT_NO_THROW(readSoundtrack("Context b\nBackgroundMusicDelay 2123456768 2123456768\n"));
}

TEST_F(Soundtrack, CreatingAContextReplacesOneOfTheSameName)
{
    readSoundtrack("Context a\nBackgroundMusic theme1\n");
    // "A" replaces the context read as "a", because names are matched without case.
    soundtrack()->createContext("A");
    // The track is added to the context just created.
    soundtrack()->addBackgroundMusic("theme2");
    m_app.setMusicContext("a", 0);
    // theme1 went with the replaced context.
    EXPECT_EQ(started(), std::vector<std::string> { "theme2" });
}

} // namespace
