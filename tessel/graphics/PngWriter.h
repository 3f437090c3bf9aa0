// A minimal PNG encoder for pictures the engine draws itself (the built-in
// font sheet): 8-bit samples, no interlace, one deflated image block.
#pragma once

// Encodes nWidth x nHeight pixels of nChannels 8-bit samples each (1 grey,
// 2 grey + alpha, 3 RGB, 4 RGBA), rows top to bottom without padding. Returns
// a malloc'd block the caller frees, its length in *pnSize. Throws
// BadParmException for sizes or channel counts PNG cannot hold and
// FatalErrorException when compression fails. nLevel is zlib's 0..9 (tools
// that write many pictures trade size for speed).
unsigned char* encodePng(const unsigned char* pPixels, int nWidth, int nHeight, int nChannels, int* pnSize,
    int nLevel = 9);
