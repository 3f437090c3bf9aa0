// The kind and size of a picture read from its first bytes, so that a size
// is known, and an absurd one refused, before anything is decoded or
// allocated for it.
#pragma once

// Knows the picture kinds the engine loads: PNG, JPEG and TGA. The JPEG
// walk skips bytes between markers exactly as the decoder does, so both
// find the same frame header.
class PictureHeader {
public:
    enum { KindUnknown = 0, KindPng, KindJpeg, KindTga };
    // Larger sides are refused: SDL 1.2 keeps a row's length in 16 bits, and
    // 8192 x 8192 (256 MB at 32 bits) is far beyond any picture of the game.
    enum { MaxSide = 8192 };

    PictureHeader() : m_nKind(KindUnknown), m_nWidth(0), m_nHeight(0) {}

    // False when the bytes are none of the known kinds or end before the
    // size; getKind may still name the kind then.
    bool read(const unsigned char* pData, int nSize);
    int getKind() const { return m_nKind; }
    // "PNG", "JPEG", "TGA" or "unknown".
    const char* getKindName() const;
    // Sides beyond int are kept as the largest int.
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    // Both sides 1..MaxSide.
    bool isSizeAllowed() const;
    // For a PNG picture: every chunk is whole, up to and including IEND.
    // SDL_image 1.2 hands the PNG decoder no end of data, so a file cut
    // inside a chunk can keep the decoder reading the same bytes for ever;
    // such a file must not reach it.
    static bool hasWholePngChunks(const unsigned char* pData, int nSize);

private:
    bool readPng(const unsigned char* pData, int nSize);
    bool readJpeg(const unsigned char* pData, int nSize);
    bool readTga(const unsigned char* pData, int nSize);

    int m_nKind;
    int m_nWidth;
    int m_nHeight;
};
