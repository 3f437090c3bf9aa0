// The platform's video player: Ogg files with one Theora video stream and
// optionally one Vorbis sound stream, decoded frame by frame into images,
// their sound mixed into SDL_mixer's output by one post-mix hook.
#pragma once

#include "orn2/List.h"
#include "orn2/SmartPtr.h"
#include "tessel/graphics/IVideoSpriteImpl.h"
#include "tessel/sdl/video/YCbCrConverter.h"

#include <ogg/ogg.h>
#include <theora/theora.h>
#include <vorbis/codec.h>

#include <atomic>
#include <cstdint>

namespace Orn {
class Resource;
class Stream;
} // namespace Orn
class SDLTHAudio;

// Made by the SDL platform for each video sprite. Everything but mixAudio
// runs on the main thread; mixAudio runs on SDL's audio thread, and the
// sound queue is only touched under SDL's audio lock. When the file has
// sound and audio is on, the sound output is the clock; else the summed
// update times are.
class SDLTheoraVideo : public IVideoSpriteImpl {
public:
    // Largest frame side accepted from a stream.
    enum { MaxSide = 4096 };
    // Bytes read from the file at a time.
    enum { ReadSize = 4096 };
    // Read-and-decode passes per update at most.
    enum { MaxPasses = 10 };
    // Highest sound rate accepted from a stream, in samples per second.
    enum { MaxSoundRate = 384000 };

    SDLTheoraVideo();
    // Stops the sound hook's use of this player first, then frees the
    // decoders; images it returned live on.
    ~SDLTheoraVideo() override;
    SDLTheoraVideo(const SDLTheoraVideo&) = delete;
    SDLTheoraVideo& operator=(const SDLTheoraVideo&) = delete;

    // The name goes through the application's resource lookup (aliases,
    // then the providers in order, the name as written), so only videos in
    // the game's own folders and archives can be opened; a folder's video
    // is read from its file in pieces, an archived one from memory. False
    // when nothing is found. Broken headers throw FatalErrorException
    // ("Error parsing Theora stream headers; corrupt stream?", the same for
    // Vorbis, "End of file while searching for codec headers"); so do a
    // file without a Theora stream, a frame size outside 1..MaxSide and a
    // sound rate above MaxSoundRate.
    bool open(const char* pszName) override;
    // Decodes sound ahead of the clock and video up to it; a new image of
    // the frame that became due, else null. The image owns its pixels: it
    // outlives later frames and the player.
    Orn::SmartPtr<Image> update(float fSeconds) override;
    void play() override { m_bPlaying = true; }
    void pause() override { m_bPlaying = false; }
    // Not supported: FatalErrorException "Not implemented".
    void stop() override;
    bool isFinished() override { return m_bFinished; }
    int getWidth() override { return m_nWidth; }
    int getHeight() override { return m_nHeight; }
    // Scales the sound decoded from now on.
    void setVolume(float fVolume) override { m_fVolume = fVolume; }
    void setAudioExclusive(bool bExclusive) override { m_bExclusive = bExclusive; }
    bool isAudioExclusive() override { return m_bExclusive; }
    float getTime() override;
    // Forward only: FatalErrorException "Theora : Backwards seek not
    // implemented\n" for an earlier time. Queued sound is dropped; the next
    // updates decode and drop what lies before the new time.
    void seek(float fSeconds) override;

    // --- For inspection ---
    bool hasVideoStream() const { return m_nTheoraHeaders > 0; }
    bool hasSoundStream() const { return m_nVorbisHeaders > 0; }
    // Whether the sound is decoded and mixed (audio on, a usable output).
    bool isSoundOutput() const { return m_bSoundOutput; }
    // End time of the last decoded frame, and the frames decoded so far.
    double getFrameTime() const { return m_fFrameTime; }
    int getDecodedFrames() const { return m_nDecodedFrames; }
    float getDecodedSoundTime() const { return m_fDecodedSoundTime; }
    // Bytes waiting for the mixer (taken under the audio lock).
    int getQueuedSoundBytes();
    // The conversion step (source rate / output rate); 1 without conversion.
    float getSoundStep() const { return m_bConvert ? m_fStep : 1.0f; }
    // Players whose sound the post-mix hook serves now.
    static int getHookedPlayerCount();

    // Mixes (or, when exclusive, copies) this player's queued sound into
    // SDL_mixer's output; the sound clock advances while playing. Called
    // by the post-mix hook with SDL's audio lock held.
    void mixAudio(unsigned char* pStream, int nLength);

private:
    int readData();
    void queuePage(ogg_page* pPage);
    void readHeaders();
    void startDecoders(const char* pszName);
    void startSound();
    void decodeSound(float fTarget);
    void decodeVideo(float fTarget);
    Orn::SmartPtr<Image> convertFrame();
    void freeQueue();
    // Whether sound is decoded and the clock is the sound output's.
    bool isSoundClock() const { return m_nVorbisHeaders > 0 && m_bSoundOutput; }

    // The one post-mix hook, serving every player in the list: exclusive
    // ones first, so their copy does not wipe another player's mix.
    static void postMix(void* pUser, unsigned char* pStream, int nLength);
    static void hook(SDLTheoraVideo* pPlayer);
    static void unhook(SDLTheoraVideo* pPlayer);
    static Orn::List<SDLTheoraVideo*> s_lHooked;

    std::atomic<bool> m_bPlaying;
    float m_fVideoClock;
    bool m_bFinished;
    int m_nWidth;
    int m_nHeight;
    std::atomic<bool> m_bClosing;
    bool m_bOpened;
    Orn::SmartPtr<Orn::Stream> m_pStream;
    // An archived video's bytes, which the stream reads.
    Orn::SmartPtr<Orn::Resource> m_pResource;
    double m_fFrameTime;
    bool m_bFrameReady;
    int m_nDecodedFrames;
    float m_fDecodedSoundTime;
    std::atomic<float> m_fSoundClock;
    int m_nOutputBytesPerSecond;
    int m_nSourceBytesPerSecond;
    int m_nOutputChannels;
    std::atomic<bool> m_bExclusive;
    float m_fVolume;
    bool m_bSoundOutput;
    Orn::List<SDLTHAudio*> m_lQueue;
    // Grown inside the hook to the hook's length when needed.
    std::int16_t* m_pConversionBuffer;
    int m_nConversionBytes;
    bool m_bConvert;
    float m_fStep;
    YCbCrConverter::Layout m_layout;
    YCbCrConverter m_converter;

    // The codec records start zeroed, as the libraries expect of records
    // they have not set up yet.
    ogg_sync_state m_oggSync {};
    ogg_page m_page {};
    int m_nTheoraHeaders;
    int m_nVorbisHeaders;
    ogg_packet m_packet {};
    ogg_stream_state m_theoraStream {};
    theora_info m_theoraInfo {};
    theora_comment m_theoraComment {};
    theora_state m_theoraState {};
    bool m_bTheoraStarted;
    int m_nPPLevelMax;
    int m_nPPLevel;
    int m_nPPStep;
    ogg_stream_state m_vorbisStream {};
    vorbis_info m_vorbisInfo {};
    vorbis_dsp_state m_vorbisDsp {};
    vorbis_block m_vorbisBlock {};
    vorbis_comment m_vorbisComment {};
    bool m_bVorbisStarted;
};
