// The Theora video player: header search, sound and video decoding paced by
// the playing clock, frame conversion, and the post-mix hook that mixes the
// queued sound of every player.
#include "tessel/sdl/video/SDLTheoraVideo.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/FilesystemResourceProvider.h"
#include "orn2/MemStream.h"
#include "orn2/Resource.h"
#include "orn2/ResourceProvider.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/Image.h"
#include "tessel/sdl/audio/SDLTHAudio.h"
#include "tessel/sdl/image/SDLImage.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

// The players whose queued sound postMix mixes. hook and unhook change it with SDL's audio lock
// held, so the audio thread never walks a half-changed list.
Orn::List<SDLTheoraVideo*> SDLTheoraVideo::s_lHooked;

namespace {

// Thrown as FatalErrorException when a header packet cannot be parsed or a decoder refuses the
// headers it was given.
const char* const kTheoraHeaderError = "Error parsing Theora stream headers; corrupt stream?";
const char* const kVorbisHeaderError = "Error parsing Vorbis stream headers; corrupt stream?";

// Seconds of sound decoded ahead of the clock.
const float kSoundAhead = 0.25f;

// SDL's audio lock for a scope.
class AudioLock {
public:
    // Holding the lock keeps SDL's audio callback, and with it postMix and mixAudio, from running
    // while the scope touches a queue, a clock or the hooked list. Copying is deleted so each lock
    // is released exactly once.
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

} // namespace

// Everything starts off or at zero until open. The step of 1 and the volume of 1 are the values
// for unconverted sound at full level.
SDLTheoraVideo::SDLTheoraVideo()
    : m_bPlaying(false),
      m_fVideoClock(0.0f),
      m_bFinished(false),
      m_nWidth(0),
      m_nHeight(0),
      m_bClosing(false),
      m_bOpened(false),
      m_fFrameTime(0.0),
      m_bFrameReady(false),
      m_nDecodedFrames(0),
      m_fDecodedSoundTime(0.0f),
      m_fSoundClock(0.0f),
      m_nOutputBytesPerSecond(0),
      m_nSourceBytesPerSecond(0),
      m_nOutputChannels(0),
      m_bExclusive(false),
      m_fVolume(1.0f),
      m_bSoundOutput(false),
      m_pConversionBuffer(nullptr),
      m_nConversionBytes(0),
      m_bConvert(false),
      m_fStep(1.0f),
      m_layout(YCbCrConverter::Layout420),
      m_nTheoraHeaders(0),
      m_nVorbisHeaders(0),
      m_bTheoraStarted(false),
      m_nPPLevelMax(0),
      m_nPPLevel(0),
      m_nPPStep(0),
      m_bVorbisStarted(false)
{
    ORN_TRACE();
}

SDLTheoraVideo::~SDLTheoraVideo()
{
    ORN_TRACE();
    // Set before anything is freed: mixAudio's loop stops taking blocks as soon as it sees the
    // flag.
    m_bClosing = true;
    {
        // Under the lock the player leaves the hooked list and its blocks are freed, so the audio
        // thread can neither enter mixAudio for it nor read a freed block in between.
        AudioLock lock;
        if (s_lHooked.contains(this))
            unhook(this);
        freeQueue();
    }
    // The codec states are cleared only once open has initialised them. A stream state is cleared
    // only when a header adopted it, and a decoder only when it was started.
    if (m_bOpened) {
        if (m_nVorbisHeaders > 0)
            ogg_stream_clear(&m_vorbisStream);
        if (m_bVorbisStarted) {
            vorbis_block_clear(&m_vorbisBlock);
            vorbis_dsp_clear(&m_vorbisDsp);
        }
        vorbis_comment_clear(&m_vorbisComment);
        vorbis_info_clear(&m_vorbisInfo);
        if (m_nTheoraHeaders > 0)
            ogg_stream_clear(&m_theoraStream);
        if (m_bTheoraStarted)
            theora_clear(&m_theoraState);
        theora_comment_clear(&m_theoraComment);
        theora_info_clear(&m_theoraInfo);
        ogg_sync_clear(&m_oggSync);
    }
    // The stream goes before the resource; a MemStream reads the resource's memory.
    m_pStream = nullptr;
    m_pResource = nullptr;
    delete[] m_pConversionBuffer;
}

// Returns false only when no provider has the name; a bad file throws from readHeaders or
// startDecoders instead. open may be called only once per player.
bool SDLTheoraVideo::open(const char* pszName)
{
    ORN_TRACE();
    ORN_ASSERT(!m_bOpened);
    GameApp* pApp = GameApp::get();
    ORN_ASSERT(pApp);
    // The lookup keeps a folder's names to their last part and an archive's
    // to its entries, so no name reaches outside the game's own data.
    Orn::ResourceProvider* pProvider = nullptr;
    Orn::String sFound = pApp->findResourceName(pszName, &pProvider, nullptr);
    if (sFound.isEmpty() || !pProvider)
        return false;
    // A name found in a folder is read straight from the file. One from any other provider is read
    // from the whole resource in memory, which m_pResource keeps alive for the MemStream.
    if (dynamic_cast<Orn::FilesystemResourceProvider*>(pProvider)) {
        m_pStream = new Orn::File(sFound.getBuffer(), Orn::File::MODE_READ);
    } else {
        m_pResource = pProvider->getResource(sFound.getBuffer());
        ORN_ASSERT(m_pResource);
        m_pStream = new Orn::MemStream(m_pResource->getData(), m_pResource->getSize());
    }

    // Set before the inits so that, if a later step throws, the destructor still clears the sync,
    // info and comment states made here.
    m_bOpened = true;
    ogg_sync_init(&m_oggSync);
    vorbis_info_init(&m_vorbisInfo);
    vorbis_comment_init(&m_vorbisComment);
    theora_comment_init(&m_theoraComment);
    theora_info_init(&m_theoraInfo);
    m_nTheoraHeaders = 0;
    m_nVorbisHeaders = 0;

    // The headers fill the info that startDecoders checks. The clocks are reset before startSound
    // hooks the player, because mixAudio advances the sound clock from then on.
    readHeaders();
    startDecoders(pszName);
    m_fVideoClock = 0.0f;
    m_fDecodedSoundTime = 0.0f;
    m_fSoundClock = 0.0f;
    if (m_nVorbisHeaders > 0)
        startSound();
    return true;
}

// Appends up to ReadSize bytes of the stream to libogg's sync buffer. It returns 0 at end of file,
// on a read error, or when libogg gives no buffer; callers treat 0 as the end of the data.
int SDLTheoraVideo::readData()
{
    ORN_TRACE();
    char* pBuffer = ogg_sync_buffer(&m_oggSync, ReadSize);
    if (!pBuffer)
        return 0;
    int nRead = m_pStream->read(ReadSize, pBuffer);
    if (nRead < 0)
        nRead = 0;
    ogg_sync_wrote(&m_oggSync, nRead);
    return nRead;
}

// A page is offered to both streams; libogg's ogg_stream_pagein rejects a page whose serial number
// is not its stream's, so each page feeds only its own stream.
void SDLTheoraVideo::queuePage(ogg_page* pPage)
{
    ORN_TRACE();
    if (m_nTheoraHeaders > 0)
        ogg_stream_pagein(&m_theoraStream, pPage);
    if (m_nVorbisHeaders > 0)
        ogg_stream_pagein(&m_vorbisStream, pPage);
}

void SDLTheoraVideo::readHeaders()
{
    ORN_TRACE();
    // The streams' first pages: each opens a test stream whose first packet
    // the decoders are offered; the first page of data ends the search.
    bool bSearching = true;
    while (bSearching) {
        if (readData() == 0)
            break;
        while (ogg_sync_pageout(&m_oggSync, &m_page) > 0) {
            // The first non-beginning page is data. It ends the search and is queued so its stream
            // keeps it; pages still in the sync buffer wait for the next pageout.
            if (!ogg_page_bos(&m_page)) {
                queuePage(&m_page);
                bSearching = false;
                break;
            }
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&m_page));
            ogg_stream_pagein(&test, &m_page);
            // A first page that completes no packet offers nothing.
            bool bPacket = ogg_stream_packetout(&test, &m_packet) == 1;
            // Only the first Theora stream and the first Vorbis stream are taken. Any further
            // stream, or one of another codec, is cleared at once.
            if (bPacket && m_nTheoraHeaders == 0
                && theora_decode_header(&m_theoraInfo, &m_theoraComment, &m_packet) >= 0) {
                // The member takes over the test stream's buffers byte for byte. test is not
                // cleared afterwards, so the buffers have one owner; the count of 1 is the first
                // of three header packets.
                std::memcpy(&m_theoraStream, &test, sizeof test);
                m_nTheoraHeaders = 1;
            } else if (bPacket && m_nVorbisHeaders == 0
                && vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &m_packet) >= 0) {
                std::memcpy(&m_vorbisStream, &test, sizeof test);
                m_nVorbisHeaders = 1;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }

    // The other headers of the streams found.
    while ((m_nTheoraHeaders > 0 && m_nTheoraHeaders < 3) || (m_nVorbisHeaders > 0 && m_nVorbisHeaders < 3)) {
        int nResult;
        while (m_nTheoraHeaders > 0 && m_nTheoraHeaders < 3
            && (nResult = ogg_stream_packetout(&m_theoraStream, &m_packet)) != 0) {
            // A hole in the stream, or a packet that is not the next header, is fatal.
            if (nResult < 0 || theora_decode_header(&m_theoraInfo, &m_theoraComment, &m_packet) != 0)
                ORN_THROW(Orn::FatalErrorException, kTheoraHeaderError);
            ++m_nTheoraHeaders;
        }
        while (m_nVorbisHeaders > 0 && m_nVorbisHeaders < 3
            && (nResult = ogg_stream_packetout(&m_vorbisStream, &m_packet)) != 0) {
            if (nResult < 0 || vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &m_packet) != 0)
                ORN_THROW(Orn::FatalErrorException, kVorbisHeaderError);
            ++m_nVorbisHeaders;
        }
        if (!((m_nTheoraHeaders > 0 && m_nTheoraHeaders < 3) || (m_nVorbisHeaders > 0 && m_nVorbisHeaders < 3)))
            break;
        // A buffered page is used before the file is read again. End of file with a header still
        // missing throws.
        if (ogg_sync_pageout(&m_oggSync, &m_page) > 0)
            queuePage(&m_page);
        else if (readData() == 0)
            ORN_THROW(Orn::FatalErrorException, "End of file while searching for codec headers");
    }
}

void SDLTheoraVideo::startDecoders(const char* pszName)
{
    ORN_TRACE();
    if (m_nVorbisHeaders > 0) {
        // The rate sizes the byte counts of the sound clock: checked before
        // anything is computed from it.
        if (m_vorbisInfo.rate > MaxSoundRate)
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Theora : sound rate of %ld Hz in %s not supported (1 to %d)", m_vorbisInfo.rate,
                    pszName, static_cast<int>(MaxSoundRate))
                    .getBuffer());
        // The started flag is set before the block is initialised and before the channel and rate
        // check, so a throw after this point still lets the destructor clear both.
        if (vorbis_synthesis_init(&m_vorbisDsp, &m_vorbisInfo) != 0)
            ORN_THROW(Orn::FatalErrorException, kVorbisHeaderError);
        m_bVorbisStarted = true;
        vorbis_block_init(&m_vorbisDsp, &m_vorbisBlock);
        if (m_vorbisInfo.channels < 1 || m_vorbisInfo.rate < 1)
            ORN_THROW(Orn::FatalErrorException, kVorbisHeaderError);
    }
    // A file with sound only, or no stream at all, is not a video.
    if (m_nTheoraHeaders == 0)
        ORN_THROW(Orn::FatalErrorException, Orn::String::format("Theora : no video stream in %s", pszName).getBuffer());

    // The frame size comes from the file: it is checked before anything is
    // sized by it.
    const unsigned int nWidth = m_theoraInfo.width, nHeight = m_theoraInfo.height;
    // The bounds are checked on the unsigned values, so a size too large for an int cannot pass as
    // negative.
    if (nWidth < 1 || nHeight < 1 || nWidth > MaxSide || nHeight > MaxSide)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Theora : frame size %u x %u not supported", nWidth, nHeight).getBuffer());
    // The pixel format picks the chroma layout the converter reads: 4:2:0 halves both chroma
    // sides, 4:2:2 only the width, and 4:4:4 neither, as convertFrame's size check expects. Any
    // other format is fatal.
    switch (m_theoraInfo.pixelformat) {
    case OC_PF_420:
        m_layout = YCbCrConverter::Layout420;
        break;
    case OC_PF_422:
        m_layout = YCbCrConverter::Layout422;
        break;
    case OC_PF_444:
        m_layout = YCbCrConverter::Layout444;
        break;
    default:
        ORN_THROW(Orn::FatalErrorException, kTheoraHeaderError);
    }
    if (theora_decode_init(&m_theoraState, &m_theoraInfo) != 0)
        ORN_THROW(Orn::FatalErrorException, kTheoraHeaderError);
    m_bTheoraStarted = true;
    m_nPPLevelMax = 0;
    // Decoding starts at the highest post-processing level the decoder offers (zero if the control
    // writes nothing). decodeVideo lowers it one step after each late frame.
    theora_control(&m_theoraState, TH_DECCTL_GET_PPLEVEL_MAX, &m_nPPLevelMax, sizeof m_nPPLevelMax);
    m_nPPLevel = m_nPPLevelMax;
    theora_control(&m_theoraState, TH_DECCTL_SET_PPLEVEL, &m_nPPLevel, sizeof m_nPPLevel);
    m_nPPStep = 0;

    m_nWidth = static_cast<int>(nWidth);
    m_nHeight = static_cast<int>(nHeight);
}

// Sound is output only when the application has audio and the mixer is open. Byte rates count
// 16-bit samples: 44100 Hz stereo gives 44100 × 2 × 2 = 176400 bytes per second. The step is
// source frames per output frame, so 22050 Hz played at 44100 Hz gives 0.5.
void SDLTheoraVideo::startSound()
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    m_bSoundOutput = false;
    int nRate = 0, nChannels = 0;
    Uint16 nFormat = 0;
    if (!pApp || !pApp->isAudioEnabled() || !Mix_QuerySpec(&nRate, &nFormat, &nChannels))
        return;
    // The hook writes signed 16-bit samples; another output format would
    // only be noise, so such a video stays silent.
    if (nFormat != AUDIO_S16SYS || nRate < 1 || nChannels < 1) {
        logPrintf("A: Theora : output format 0x%x not supported, video sound off\n", nFormat);
        return;
    }
    m_nOutputChannels = nChannels;
    m_nOutputBytesPerSecond = nRate * nChannels * 2;
    m_nSourceBytesPerSecond = static_cast<int>(m_vorbisInfo.rate) * m_vorbisInfo.channels * 2;
    m_bConvert = nRate != m_vorbisInfo.rate || nChannels != m_vorbisInfo.channels;
    m_fStep = m_bConvert ? static_cast<float>(m_vorbisInfo.rate) / static_cast<float>(nRate) : 1.0f;
    m_bSoundOutput = true;
    // The player is hooked under the lock, so postMix never walks the list while it is being
    // appended to.
    AudioLock lock;
    hook(this);
}

void SDLTheoraVideo::stop()
{
    ORN_TRACE();
    // Always throws.
    ORN_THROW(Orn::FatalErrorException, "Not implemented");
}

// The sound clock is atomic because the audio thread advances it; load reads it once.
float SDLTheoraVideo::getTime() { return isSoundClock() ? m_fSoundClock.load() : m_fVideoClock; }

void SDLTheoraVideo::seek(float fSeconds)
{
    ORN_TRACE();
    const float fDelta = fSeconds - getTime();
    if (fDelta < 0.0f)
        ORN_THROW(Orn::FatalErrorException, "Theora : Backwards seek not implemented\n");
    {
        AudioLock lock;
        // A separate load and store, not an atomic add. The audio lock keeps mixAudio from
        // advancing the clock in between.
        m_fSoundClock = m_fSoundClock + fDelta;
        freeQueue();
    }
    m_fVideoClock += fDelta;
}

int SDLTheoraVideo::getQueuedSoundBytes()
{
    ORN_TRACE();
    // Locked because mixAudio advances and deletes blocks on the audio thread.
    AudioLock lock;
    int nBytes = 0;
    for (SDLTHAudio* pBlock : m_lQueue)
        nBytes += pBlock->getRemaining();
    return nBytes;
}

// Needs the audio lock held, since mixAudio reads the first block.
void SDLTheoraVideo::freeQueue()
{
    while (!m_lQueue.isEmpty())
        delete m_lQueue.removeFirst();
}

// Decodes until the newest frame reaches the clock and sound is 0.25 s ahead, reading pages
// between passes, for at most MaxPasses passes. Returns a new image only when a frame reached the
// clock; otherwise it returns a null pointer.
Orn::SmartPtr<Image> SDLTheoraVideo::update(float fSeconds)
{
    ORN_TRACE();
    if (!m_bOpened || m_nWidth == 0)
        return Orn::SmartPtr<Image>();
    m_fVideoClock += fSeconds;
    const float fNow = getTime();
    const float fSoundTarget = fNow + kSoundAhead;
    // Taken after the video clock moved, so the video target equals fNow.
    const float fVideoTarget = getTime();
    m_bFinished = false;
    const bool bSound = isSoundClock();

    for (int nPass = 0; nPass < MaxPasses; ++nPass) {
        if (bSound)
            decodeSound(fSoundTarget);
        decodeVideo(fVideoTarget);
        if (fVideoTarget <= m_fFrameTime && fSoundTarget <= m_fDecodedSoundTime)
            break;

        const int nRead = readData();
        bool bPage = false;
        while (ogg_sync_pageout(&m_oggSync, &m_page) > 0) {
            queuePage(&m_page);
            bPage = true;
        }
        // At the end of the file every packet has been taken: a stream
        // still behind its target has nothing more to give, whether or not
        // the file marked its end (a cut file does not).
        const bool bVideoOver = fVideoTarget > m_fFrameTime;
        const bool bSoundOver = !bSound || fSoundTarget > m_fDecodedSoundTime;
        // Finished only when the file gave no bytes, no page was taken, and every stream is still
        // behind its target.
        if (nRead == 0 && !bPage && bVideoOver && bSoundOver) {
            m_bFinished = true;
            break;
        }
    }

    if (!m_bFrameReady)
        return Orn::SmartPtr<Image>();
    // Cleared so that one decoded frame is converted only once.
    m_bFrameReady = false;
    return convertFrame();
}

// Decoded time grows by bytes over source bytes per second: 1024 stereo samples at 44100 Hz are
// 4096 bytes, or about 0.023 s.
void SDLTheoraVideo::decodeSound(float fTarget)
{
    ORN_TRACE();
    const int nChannels = m_vorbisInfo.channels;
    while (fTarget > m_fDecodedSoundTime) {
        float** ppPcm = nullptr;
        // Each PCM batch becomes one block of interleaved 16-bit samples, scaled by the volume.
        const int nSamples = vorbis_synthesis_pcmout(&m_vorbisDsp, &ppPcm);
        if (nSamples <= 0) {
            const int nResult = ogg_stream_packetout(&m_vorbisStream, &m_packet);
            if (nResult == 0)
                break;
            // A gap in the data is reported once; the next packet follows.
            if (nResult > 0 && vorbis_synthesis(&m_vorbisBlock, &m_packet) == 0)
                vorbis_synthesis_blockin(&m_vorbisDsp, &m_vorbisBlock);
            continue;
        }
        vorbis_synthesis_read(&m_vorbisDsp, nSamples);
        const int nBytes = nSamples * nChannels * 2;
        m_fDecodedSoundTime += static_cast<float>(nBytes) / static_cast<float>(m_nSourceBytesPerSecond);
        // Sound the output has already passed (after a seek) is dropped.
        if (m_fDecodedSoundTime < m_fSoundClock)
            continue;
        SDLTHAudio* pBlock = new SDLTHAudio(nBytes);
        std::int16_t* pOut = pBlock->getSamples();
        const float fScale = m_fVolume * 32767.0f;
        for (int i = 0; i < nSamples; ++i) {
            for (int c = 0; c < nChannels; ++c) {
                const float fValue = ppPcm[c][i] * fScale;
                // Clamped before the conversion, which would overflow.
                *pOut++ = static_cast<std::int16_t>(fValue >= 32767.0f ? 32767
                        : fValue <= -32768.0f                          ? -32768
                                                                       : static_cast<int>(fValue));
            }
        }
        // The block is appended under the lock because mixAudio may be reading the head of the
        // queue.
        AudioLock lock;
        m_lQueue.append(pBlock);
    }
}

// Decodes packets until a frame's time reaches the target. At 25 frames per second with a target
// of 1.04 s, the frame at 1.00 s is dropped as late and the one at 1.04 s is ready.
void SDLTheoraVideo::decodeVideo(float fTarget)
{
    ORN_TRACE();
    while (fTarget > m_fFrameTime) {
        // Cleared on each pass, so only the last frame decoded can be ready, and only if it
        // reached the target.
        m_bFrameReady = false;
        const int nResult = ogg_stream_packetout(&m_theoraStream, &m_packet);
        if (nResult == 0)
            break;
        if (nResult < 0)
            continue;
        // A step set by a late frame takes effect before the next packet.
        if (m_nPPStep != 0) {
            m_nPPLevel += m_nPPStep;
            theora_control(&m_theoraState, TH_DECCTL_SET_PPLEVEL, &m_nPPLevel, sizeof m_nPPLevel);
            m_nPPStep = 0;
        }
        // A packet carrying a granule position sets the decoder's position, so the frame times
        // follow the file; a packet with -1 leaves the decoder counting on.
        if (m_packet.granulepos >= 0)
            theora_control(&m_theoraState, TH_DECCTL_SET_GRANPOS, &m_packet.granulepos, sizeof m_packet.granulepos);
        if (theora_decode_packetin(&m_theoraState, &m_packet) != 0)
            continue;
        m_fFrameTime = theora_granule_time(&m_theoraState, m_theoraState.granulepos);
        ++m_nDecodedFrames;
        if (m_fFrameTime >= fTarget)
            m_bFrameReady = true;
        else
            // Late: this frame is dropped and the next ones decode cheaper.
            m_nPPStep = m_nPPLevel > 0 ? -1 : 0;
    }
}

Orn::SmartPtr<Image> SDLTheoraVideo::convertFrame()
{
    ORN_TRACE();
    yuv_buffer yuv;
    std::memset(&yuv, 0, sizeof yuv);
    if (theora_decode_YUVout(&m_theoraState, &yuv) != 0)
        return Orn::SmartPtr<Image>();
    // The planes must cover the frame the memory was sized for.
    const int nChromaWidth = m_layout == YCbCrConverter::Layout444 ? m_nWidth : (m_nWidth + 1) / 2;
    const int nChromaHeight = m_layout == YCbCrConverter::Layout420 ? (m_nHeight + 1) / 2 : m_nHeight;
    if (yuv.y_width != m_nWidth || yuv.y_height != m_nHeight || yuv.y_stride < m_nWidth || yuv.uv_width < nChromaWidth
        || yuv.uv_height < nChromaHeight || yuv.uv_stride < nChromaWidth || !yuv.y || !yuv.u || !yuv.v)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Theora : decoded frame of %d x %d does not match the stream's %d x %d", yuv.y_width,
                yuv.y_height, m_nWidth, m_nHeight)
                .getBuffer());
    const YCbCrPlane y = { yuv.y_width, yuv.y_height, yuv.y_stride, yuv.y };
    const YCbCrPlane cb = { yuv.uv_width, yuv.uv_height, yuv.uv_stride, yuv.u };
    const YCbCrPlane cr = { yuv.uv_width, yuv.uv_height, yuv.uv_stride, yuv.v };
    // Each frame is converted into pixels of its own, which its image owns:
    // whoever still holds the image after the next frame or after this
    // player has gone keeps seeing that frame.
    SDL_Surface* pSurface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, m_nWidth, m_nHeight, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u);
    if (!pSurface)
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Theora : no memory for a frame of %d x %d : %s", m_nWidth, m_nHeight, SDL_GetError())
                .getBuffer());
    // The pitch is divided by 4 to give the row length in pixels.
    m_converter.convert(m_layout, y, cb, cr, m_nWidth, m_nHeight, static_cast<std::uint32_t*>(pSurface->pixels),
        pSurface->pitch / 4);
    return Orn::SmartPtr<Image>(new SDLImage(pSurface));
}

// --- The sound hook (SDL's audio thread, audio lock held) ---

void SDLTheoraVideo::mixAudio(unsigned char* pStream, int nLength)
{
    // The clock advances by the whole request even when the queue runs dry, so it follows the
    // output device: 4096 bytes at 176400 bytes per second is about 0.023 s.
    if (!m_bPlaying || !m_bSoundOutput)
        return;
    m_fSoundClock = m_fSoundClock + static_cast<float>(nLength) / static_cast<float>(m_nOutputBytesPerSecond);
    const int nOutFrameBytes = m_nOutputChannels * 2;
    const int nSourceChannels = m_vorbisInfo.channels;
    const int nSourceFrameBytes = nSourceChannels * 2;
    // The conversion buffer grows to the largest request seen and holds nLength bytes as 16-bit
    // samples.
    if (m_bConvert && m_nConversionBytes < nLength) {
        delete[] m_pConversionBuffer;
        m_pConversionBuffer = new std::int16_t[static_cast<unsigned>(nLength + 1) / 2];
        m_nConversionBytes = nLength;
    }
    int nRemaining = nLength;
    while (nRemaining > 0 && !m_bClosing && !m_lQueue.isEmpty()) {
        SDLTHAudio* pBlock = m_lQueue.getFirst();
        const unsigned char* pData;
        int nBytes;
        if (!m_bConvert) {
            // Without conversion, bytes are taken straight from the block, up to the part of the
            // request still open.
            nBytes = nRemaining < pBlock->getRemaining() ? nRemaining : pBlock->getRemaining();
            pData = pBlock->getReadPosition();
            pBlock->advance(nBytes);
        } else {
            int nUsed = 0;
            // Converts as many frames as fit in the remaining request. The result is the number of
            // output frames, and nUsed is the number of source frames consumed.
            const int nFrames = convertSoundFrames(reinterpret_cast<const std::int16_t*>(pBlock->getReadPosition()),
                pBlock->getRemaining() / nSourceFrameBytes, nSourceChannels, m_fStep, m_pConversionBuffer,
                nRemaining / nOutFrameBytes, m_nOutputChannels, &nUsed);
            nBytes = nFrames * nOutFrameBytes;
            pData = reinterpret_cast<const unsigned char*>(m_pConversionBuffer);
            // A block too short for one frame has nothing left to give.
            pBlock->advance(nFrames > 0 ? nUsed * nSourceFrameBytes : pBlock->getRemaining());
        }
        if (nBytes > 0) {
            // An exclusive player writes over the output; any other player is added to it with
            // SDL_MixAudio at full volume.
            if (m_bExclusive)
                std::memcpy(pStream, pData, static_cast<std::size_t>(nBytes));
            else
                SDL_MixAudio(pStream, pData, static_cast<Uint32>(nBytes), SDL_MIX_MAXVOLUME);
            pStream += nBytes;
            nRemaining -= nBytes;
        }
        // A spent block is deleted. A block that gave nothing while still holding bytes ends the
        // loop instead of spinning.
        if (pBlock->getRemaining() <= 0)
            delete m_lQueue.removeFirst();
        else if (nBytes == 0)
            break;
    }
}

void SDLTheoraVideo::postMix(void* /*pUser*/, unsigned char* pStream, int nLength)
{
    // Exclusive players go first, so their plain copy cannot erase sound the others mixed in. Each
    // player writes from the start of the same buffer.
    for (SDLTheoraVideo* pPlayer : s_lHooked) {
        if (pPlayer->m_bExclusive)
            pPlayer->mixAudio(pStream, nLength);
    }
    for (SDLTheoraVideo* pPlayer : s_lHooked) {
        if (!pPlayer->m_bExclusive)
            pPlayer->mixAudio(pStream, nLength);
    }
}

void SDLTheoraVideo::hook(SDLTheoraVideo* pPlayer)
{
    ORN_TRACE();
    // The mixer's post-mix callback is installed together with the first player.
    if (s_lHooked.isEmpty())
        Mix_SetPostMix(&SDLTheoraVideo::postMix, nullptr);
    s_lHooked.append(pPlayer);
}

void SDLTheoraVideo::unhook(SDLTheoraVideo* pPlayer)
{
    ORN_TRACE();
    s_lHooked.remove(pPlayer);
    // The hook goes only with the last player it serves.
    if (s_lHooked.isEmpty())
        Mix_SetPostMix(nullptr, nullptr);
}

int SDLTheoraVideo::getHookedPlayerCount()
{
    ORN_TRACE();
    // Locked because the list is read on the audio thread.
    AudioLock lock;
    return s_lHooked.size();
}
