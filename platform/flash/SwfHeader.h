// The frame size of a Flash movie, read from the header of its SWF file:
// signature "FWS" (plain) or "CWS" (zlib after the first 8 bytes), then
// the frame rectangle in twips.
#pragma once

namespace SwfHeader {

// The largest frame side accepted, in pixels: the movie is rendered into a
// bitmap of its frame size, so a larger one is refused, not allocated.
enum { MaxFrameSide = 8192 };

// Width and height in pixels (each bound in twips divided by 20, truncated
// toward zero, then subtracted). False for an unknown signature, a file
// too short for the rectangle, a broken compressed stream, or a frame that
// is empty, negative or larger than MaxFrameSide either way; the outputs
// are then untouched.
bool readFrameSize(const void* pData, int nSize, int* pnWidth, int* pnHeight);

} // namespace SwfHeader
