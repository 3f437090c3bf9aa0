// The Ogg Theora writer: encodes the pictures with libtheora's encoder and the
// sound with libvorbis, then interleaves the pages of both streams by time.
#include "makeogv/OgvWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace OgvWriter {

namespace {

// A finished Ogg page with the time used to interleave the two streams. fTime is -1 until
// timeUnfinishedPages fills it in.
struct Page {
    double fTime;
    std::string sBytes;
};

// Header followed by body is the page exactly as it is stored in the file.
std::string bytesOf(const ogg_page& page)
{
    std::string s(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    s.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    return s;
}

// The time of the last packet a page completes; a page that completes none
// (granule position -1) goes with its successor.
template <class Fn> double pageTime(ogg_page& page, Fn fnTime)
{
    ogg_int64_t nGranule = ogg_page_granulepos(&page);
    return nGranule < 0 ? -1.0 : fnTime(nGranule);
}

// Walks backwards so each page timed -1 takes the time of the next page that has one. Trailing
// untimed pages get 1e300 and so sort last. For example, times 0.04, -1, 0.12 become 0.04, 0.12,
// 0.12.
void timeUnfinishedPages(std::vector<Page>* pPages)
{
    double fNext = 1e300;
    for (auto it = pPages->rbegin(); it != pPages->rend(); ++it) {
        if (it->fTime < 0.0)
            it->fTime = fNext;
        fNext = it->fTime;
    }
}

// One plane of the picture, stride = width.
struct Plane {
    int nWidth;
    int nHeight;
    std::vector<unsigned char> data;
    // Row-major index with no bounds check; callers keep x below nWidth and y below nHeight.
    unsigned char& at(int x, int y) { return data[static_cast<std::size_t>(y) * nWidth + x]; }
};

// Saturates to 0..255 and then truncates, so callers add 0.5 themselves to round.
unsigned char clampByte(double f) { return static_cast<unsigned char>(std::max(0.0, std::min(255.0, f))); }

// Studio-range Y'CbCr (BT.601) of an RGB pixel.
void rgbToYCbCr(const unsigned char* pRgb, unsigned char* pY, unsigned char* pCb, unsigned char* pCr)
{
    // The +0.5 terms round. For example, white (255,255,255) gives Y = 16 + 219.045 + 0.5, which
    // becomes 235, and Cb = 128.5, which becomes 128.
    const double r = pRgb[0], g = pRgb[1], b = pRgb[2];
    *pY = clampByte(16.0 + 0.257 * r + 0.504 * g + 0.098 * b + 0.5);
    *pCb = clampByte(128.0 - 0.148 * r - 0.291 * g + 0.439 * b + 0.5);
    *pCr = clampByte(128.0 + 0.439 * r - 0.368 * g - 0.071 * b + 0.5);
}

// Y'CbCr of the pattern at a picture pixel.
void patternAt(const Settings& settings, int x, int y, int nFrame, unsigned char* pY, unsigned char* pCb,
    unsigned char* pCr)
{
    if (settings.pattern == PatternBars) {
        if (y < settings.nHeight / 4) {
            *pY = 81, *pCb = 90, *pCr = 240; // red
        } else if (y >= settings.nHeight - settings.nHeight / 4) {
            *pY = 41, *pCb = 240, *pCr = 110; // blue
        } else {
            // The left edge wraps modulo width-8 so the square stays inside the picture. With
            // width 64 it steps 0, 2, … 54, and frame 28 is back at 0. The std::max keeps the
            // modulus positive for widths of 8 or less.
            int nSquareX = (nFrame * 2) % std::max(1, settings.nWidth - 8);
            // The square's top sits 4 rows above the middle, so its 8 rows straddle it.
            int nSquareY = settings.nHeight / 2 - 4;
            bool bSquare = x >= nSquareX && x < nSquareX + 8 && y >= nSquareY && y < nSquareY + 8;
            *pY = bSquare ? 235 : 128, *pCb = 128, *pCr = 128;
        }
        return;
    }
    // A fixed pseudo-random texture (hash of the position) under moving waves.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    // The hash depends only on x and y, so the texture stays still while the wave terms shift with
    // nFrame. The low 5 bits then give a luma offset from -16 to 15.
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Swings luma by at most ±60 around 128 before the texture offset is added.
    double fWave = 60.0 * std::sin((x + nFrame * 3) * 0.05) * std::cos((y - nFrame * 2) * 0.04);
    *pY = clampByte(128.0 + fWave + static_cast<int>(h & 31) - 16);
    *pCb = clampByte(128.0 + 80.0 * std::sin((x + y + nFrame * 4) * 0.01));
    *pCr = clampByte(128.0 + 80.0 * std::cos((x - y - nFrame * 5) * 0.012));
}

// Sets up the Theora encoder and puts the identification header page alone into pHeaderPages[0]
// and the other header pages into pHeaderPages[1]. It then encodes each frame and returns the data
// pages with their times. *pInfo is left initialized, and the caller clears it.
std::vector<Page> encodeVideo(const Settings& settings, std::string* pHeaderPages, th_info* pInfo)
{
    th_info& ti = *pInfo;
    th_info_init(&ti);
    // The coded frame is rounded up to a multiple of 16; for example a 70x50 picture becomes an
    // 80x64 frame, with the picture at its top-left corner.
    ti.frame_width = static_cast<ogg_uint32_t>((settings.nWidth + 15) & ~15);
    ti.frame_height = static_cast<ogg_uint32_t>((settings.nHeight + 15) & ~15);
    ti.pic_width = static_cast<ogg_uint32_t>(settings.nWidth);
    ti.pic_height = static_cast<ogg_uint32_t>(settings.nHeight);
    ti.pic_x = 0;
    ti.pic_y = 0;
    ti.fps_numerator = static_cast<ogg_uint32_t>(settings.nFps);
    ti.fps_denominator = 1;
    ti.aspect_numerator = 1;
    ti.aspect_denominator = 1;
    ti.colorspace = TH_CS_UNSPECIFIED;
    ti.pixel_fmt = settings.chroma == Chroma420 ? TH_PF_420 : settings.chroma == Chroma422 ? TH_PF_422 : TH_PF_444;
    ti.target_bitrate = 0;
    ti.quality = settings.nQuality;
    ti.keyframe_granule_shift = 6;
    th_enc_ctx* pEncoder = th_encode_alloc(&ti);
    if (!pEncoder)
        throw std::runtime_error("libtheora refuses the video format");

    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x7e01);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    bool bFirst = true;
    std::string sRest;
    // Yields the header packets one at a time and returns 0 once none remain.
    while (th_encode_flushheader(pEncoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        if (bFirst) {
            // The stream's first page holds its first header alone.
            while (ogg_stream_flush(&stream, &page))
                pHeaderPages[0] += bytesOf(page);
            bFirst = false;
        }
    }
    // Flushing here puts the remaining headers on their own pages, so no frame data shares a page
    // with them.
    while (ogg_stream_flush(&stream, &page))
        pHeaderPages[1] += bytesOf(page);
    th_comment_clear(&comment);

    // 420 halves chroma in both directions, 422 only horizontally and 444 not at all; a 64x48
    // frame in 420 has 32x24 chroma planes.
    const int nShiftX = settings.chroma == Chroma444 ? 0 : 1;
    const int nShiftY = settings.chroma == Chroma420 ? 1 : 0;
    const int nFrameW = static_cast<int>(ti.frame_width), nFrameH = static_cast<int>(ti.frame_height);
    Plane planes[3] = { { nFrameW, nFrameH, {} }, { nFrameW >> nShiftX, nFrameH >> nShiftY, {} },
        { nFrameW >> nShiftX, nFrameH >> nShiftY, {} } };
    // Every sample is overwritten for each frame, because the loops below cover the whole coded
    // frame.
    for (Plane& p : planes)
        p.data.assign(static_cast<std::size_t>(p.nWidth) * p.nHeight, 128);

    std::vector<Page> pages;
    std::vector<unsigned char> rgb;
    for (int f = 0; f < settings.nFrames; ++f) {
        if (settings.pattern == PatternCustom) {
            // Re-zeroed before each call, so fnPicture may paint only part of the frame. Without
            // fnPicture the frame stays black (Y 16, Cb and Cr 128).
            rgb.assign(static_cast<std::size_t>(settings.nWidth) * settings.nHeight * 3, 0);
            if (settings.fnPicture)
                settings.fnPicture(f, rgb.data());
        }
        for (int y = 0; y < nFrameH; ++y) {
            for (int x = 0; x < nFrameW; ++x) {
                unsigned char cy, cb, cr;
                // Padding beyond the picture repeats the nearest edge pixel; for example x 70..79
                // of a 70-wide picture all copy x 69.
                const int px = std::min(x, settings.nWidth - 1), py = std::min(y, settings.nHeight - 1);
                if (settings.pattern == PatternCustom)
                    rgbToYCbCr(&rgb[(static_cast<std::size_t>(py) * settings.nWidth + px) * 3], &cy, &cb, &cr);
                else
                    patternAt(settings, px, py, f, &cy, &cb, &cr);
                planes[0].at(x, y) = cy;
                // The chroma sample of a block is taken at its top-left pixel.
                if ((x & ((1 << nShiftX) - 1)) == 0 && (y & ((1 << nShiftY) - 1)) == 0) {
                    planes[1].at(x >> nShiftX, y >> nShiftY) = cb;
                    planes[2].at(x >> nShiftX, y >> nShiftY) = cr;
                }
            }
        }
        th_ycbcr_buffer buffer;
        for (int i = 0; i < 3; ++i) {
            buffer[i].width = planes[i].nWidth;
            buffer[i].height = planes[i].nHeight;
            buffer[i].stride = planes[i].nWidth;
            buffer[i].data = planes[i].data.data();
        }
        if (th_encode_ycbcr_in(pEncoder, buffer) != 0)
            throw std::runtime_error("libtheora refuses a frame");
        // The second argument is nonzero only for the final frame, telling the encoder that no
        // more frames follow.
        while (th_encode_packetout(pEncoder, f == settings.nFrames - 1, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        // A page per frame, so the streams interleave finely.
        while (ogg_stream_flush(&stream, &page))
            pages.push_back(
                { pageTime(page, [&](ogg_int64_t g) { return th_granule_time(pEncoder, g); }), bytesOf(page) });
    }
    // Collects whatever is still buffered after the last frame.
    while (ogg_stream_flush(&stream, &page))
        pages.push_back({ pageTime(page, [&](ogg_int64_t g) { return th_granule_time(pEncoder, g); }), bytesOf(page) });
    ogg_stream_clear(&stream);
    th_encode_free(pEncoder);
    timeUnfinishedPages(&pages);
    return pages;
}

// Does for Vorbis what encodeVideo does for Theora. The identification header goes alone into
// pHeaderPages[0], the comment and codebook headers into pHeaderPages[1], and the sample data
// comes back as timed pages.
std::vector<Page> encodeSound(const Settings& settings, std::string* pHeaderPages)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, settings.nSoundChannels, settings.nSoundRate, 0.0f) != 0)
        throw std::runtime_error("libvorbis refuses the sound format");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);

    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x7e02);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_page page;
    ogg_stream_packetin(&stream, &header);
    while (ogg_stream_flush(&stream, &page))
        pHeaderPages[0] += bytesOf(page);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    while (ogg_stream_flush(&stream, &page))
        pHeaderPages[1] += bytesOf(page);

    std::vector<Page> pages;
    // The sound lasts as long as the video. For example, 44100 Hz with 25 frames at 25 fps gives
    // 44100 samples, and 8000 Hz with 10 frames at 3 fps truncates to 26666.
    const long nTotal = static_cast<long>(settings.nSoundRate) * settings.nFrames / settings.nFps;
    const int nChunk = 1024;
    // Pages of about nChunk samples each.
    auto drain = [&](bool bFlush) {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet))
                ogg_stream_packetin(&stream, &packet);
        }
        while (bFlush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
            pages.push_back(
                { pageTime(page, [&](ogg_int64_t g) { return static_cast<double>(g) / settings.nSoundRate; }),
                    bytesOf(page) });
    };
    // Feeds samples in chunks of at most 1024; for example 2500 samples go in as 1024, 1024 and
    // 452, with a drain after each chunk.
    for (long nDone = 0; nDone < nTotal;) {
        int n = static_cast<int>(std::min<long>(nChunk, nTotal - nDone));
        // One float array per channel, each with room for n samples.
        float** ppBuffer = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; ++i) {
            double t = static_cast<double>(nDone + i) / settings.nSoundRate;
            for (int c = 0; c < settings.nSoundChannels; ++c) {
                if (settings.fnSound)
                    ppBuffer[c][i] = settings.fnSound(t, c);
                else
                    ppBuffer[c][i] = c == 0 ? static_cast<float>(0.5 * std::sin(2.0 * M_PI * 440.0 * t)) : 0.0f;
            }
        }
        vorbis_analysis_wrote(&vd, n);
        nDone += n;
        drain(true);
    }
    // Writing 0 samples marks the end of input, so the last drain gets the final blocks.
    vorbis_analysis_wrote(&vd, 0);
    drain(true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    timeUnfinishedPages(&pages);
    return pages;
}

} // namespace

// Lays out the file with each stream's first page first, video before sound, then the remaining
// header pages, then the data pages. Sizes or counts below 1 throw before any encoder runs.
std::string write(const Settings& settings)
{
    if (settings.nWidth < 1 || settings.nHeight < 1 || settings.nFps < 1 || settings.nFrames < 1)
        throw std::runtime_error("empty video");
    // [0] the streams' first pages, [1] their other header pages.
    std::vector<std::string> videoHeaders(2), soundHeaders(2);
    th_info info;
    std::vector<Page> pages = encodeVideo(settings, videoHeaders.data(), &info);
    // Only encodeVideo needs the Theora info, so it is cleared as soon as that returns.
    th_info_clear(&info);
    if (settings.nSoundRate > 0) {
        std::vector<Page> sound = encodeSound(settings, soundHeaders.data());
        pages.insert(pages.end(), sound.begin(), sound.end());
        // Interleaved by time; pages of the same time keep their order.
        std::stable_sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.fTime < b.fTime; });
    }
    std::string sFile = videoHeaders[0] + soundHeaders[0] + videoHeaders[1] + soundHeaders[1];
    for (const Page& page : pages)
        sFile += page.sBytes;
    return sFile;
}

std::string writeVorbis(int nRate, int nChannels, double fSeconds,
    const std::function<float(double t, int nChannel)>& fnSound)
{
    // The negated comparison also rejects NaN.
    if (nRate < 1 || nChannels < 1 || !(fSeconds > 0.0))
        throw std::runtime_error("empty sound");
    // The sound encoder measures its length in video frames: milliseconds here.
    Settings settings;
    settings.nFps = 1000;
    // Rounds to whole milliseconds; for example 2.5 s gives 2500 frames, which is 20000 samples at
    // 8000 Hz. A length under half a millisecond gives 0 samples.
    settings.nFrames = static_cast<int>(fSeconds * 1000.0 + 0.5);
    settings.nSoundRate = nRate;
    settings.nSoundChannels = nChannels;
    settings.fnSound = fnSound;
    std::vector<std::string> headers(2);
    std::vector<Page> pages = encodeSound(settings, headers.data());
    std::string sFile = headers[0] + headers[1];
    for (const Page& page : pages)
        sFile += page.sBytes;
    return sFile;
}

std::size_t headerLength(const std::string& sFile)
{
    // Walks pages by their fixed 27-byte header. The page's granule position is at offset 6, its
    // segment count at offset 26 and the lacing values after that. The first page with a nonzero
    // granule ends the headers. The walk also stops at bytes not starting with "OggS" or fewer
    // than 27 bytes, and the result is clamped to the file size.
    std::size_t nPos = 0;
    while (nPos + 27 <= sFile.size() && sFile.compare(nPos, 4, "OggS") == 0) {
        std::int64_t nGranule = 0;
        // Reads bytes 13 down to 6, so the value is assembled little-endian.
        for (int i = 7; i >= 0; --i)
            nGranule = nGranule << 8 | static_cast<unsigned char>(sFile[nPos + 6 + static_cast<std::size_t>(i)]);
        if (nGranule != 0)
            return nPos;
        const std::size_t nSegments = static_cast<unsigned char>(sFile[nPos + 26]);
        std::size_t nBody = 0;
        for (std::size_t i = 0; i < nSegments && nPos + 27 + i < sFile.size(); ++i)
            nBody += static_cast<unsigned char>(sFile[nPos + 27 + i]);
        // For example, 3 segments of 255, 255 and 10 bytes make a page of 27 + 3 + 520 = 550
        // bytes.
        nPos += 27 + nSegments + nBody;
    }
    return std::min(nPos, sFile.size());
}

namespace {

// The file with the first packet of the stream whose first packet begins
// with the signature changed by fnPatch (the page rewritten, its checksum
// with it); the rest is left as it was.
template <class Fn> std::string withPatchedFirstHeader(const std::string& sFile, const char* pszSignature, Fn fnPatch)
{
    // Splits the file into pages with the same header arithmetic as headerLength and decodes each
    // page with a fresh sync state. The file is still cut into pages after the patch, and every
    // page except the patched one is copied byte for byte.
    const std::size_t nSignature = std::strlen(pszSignature);
    std::string sOut;
    std::size_t nPos = 0;
    bool bDone = false;
    while (nPos + 27 <= sFile.size()) {
        ogg_sync_state sync;
        ogg_sync_init(&sync);
        // One page at a time, so its bytes are known.
        const std::size_t nSegments = static_cast<unsigned char>(sFile[nPos + 26]);
        std::size_t nLength = 27 + nSegments;
        for (std::size_t i = 0; i < nSegments && nPos + 27 + i < sFile.size(); ++i)
            nLength += static_cast<unsigned char>(sFile[nPos + 27 + i]);
        // A truncated last page is taken as far as the file goes; ogg_sync_pageout rejects it, and
        // it is copied unchanged.
        nLength = std::min(nLength, sFile.size() - nPos);
        std::string sPage = sFile.substr(nPos, nLength);
        char* pBuffer = ogg_sync_buffer(&sync, static_cast<long>(nLength));
        std::memcpy(pBuffer, sPage.data(), nLength);
        ogg_sync_wrote(&sync, static_cast<long>(nLength));
        ogg_page page;
        // bDone limits the patch to one page, and only beginning-of-stream pages are decoded
        // further.
        if (!bDone && ogg_sync_pageout(&sync, &page) == 1 && ogg_page_bos(&page)) {
            ogg_stream_state stream;
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            ogg_stream_pagein(&stream, &page);
            ogg_packet packet;
            if (ogg_stream_packetout(&stream, &packet) == 1 && packet.bytes > 16
                && std::memcmp(packet.packet, pszSignature, nSignature) == 0) {
                std::string sPacket(reinterpret_cast<const char*>(packet.packet),
                    static_cast<std::size_t>(packet.bytes));
                fnPatch(sPacket);
                ogg_stream_state rewritten;
                ogg_stream_init(&rewritten, ogg_page_serialno(&page));
                // The copy keeps the packet's flags, granule position and byte count, so fnPatch
                // must not change the packet's length.
                ogg_packet patched = packet;
                patched.packet = reinterpret_cast<unsigned char*>(&sPacket[0]);
                ogg_stream_packetin(&rewritten, &patched);
                ogg_page out;
                sPage.clear();
                // Paginating the patched packet again gives the page a new checksum.
                while (ogg_stream_flush(&rewritten, &out))
                    sPage += bytesOf(out);
                ogg_stream_clear(&rewritten);
                bDone = true;
            }
            ogg_stream_clear(&stream);
        }
        ogg_sync_clear(&sync);
        sOut += sPage;
        nPos += nLength;
    }
    // Appends, unchanged, any trailing bytes too short to hold a page header.
    sOut.append(sFile, std::min(nPos, sFile.size()), std::string::npos);
    return sOut;
}

} // namespace

std::string withClaimedFrameSize(const std::string& sFile, int nBlocksWide, int nBlocksHigh)
{
    return withPatchedFirstHeader(sFile, "\x80theora", [&](std::string& sPacket) {
        // Each count is stored big-endian in two bytes at offsets 10 to 13, so only its low 16
        // bits survive; for example 300 becomes 0x01, 0x2C.
        sPacket[10] = static_cast<char>(nBlocksWide >> 8);
        sPacket[11] = static_cast<char>(nBlocksWide);
        sPacket[12] = static_cast<char>(nBlocksHigh >> 8);
        sPacket[13] = static_cast<char>(nBlocksHigh);
    });
}

std::string withClaimedSoundRate(const std::string& sFile, std::uint32_t nRate)
{
    // The identification header: type, "vorbis", version (4 bytes), channels
    // (1), then the rate, low byte first.
    return withPatchedFirstHeader(sFile, "\x01vorbis", [&](std::string& sPacket) {
        // For example, 48000 (0x0000BB80) is stored as 0x80, 0xBB, 0x00, 0x00 at offsets 12 to 15.
        for (int i = 0; i < 4; ++i)
            sPacket[12 + static_cast<std::size_t>(i)] = static_cast<char>(nRate >> (8 * i));
    });
}

} // namespace OgvWriter
