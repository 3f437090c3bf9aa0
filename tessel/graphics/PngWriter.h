// Encodes an image as a PNG file, so tools can store pictures the image
// loaders read back (the animation script writer keeps its frames this way).
#pragma once

class Image;

namespace Orn {
class Stream;
}

// Writes the whole virtual canvas: 8-bit RGBA when the image has an alpha
// channel (transparent outside its stored pixels), else 8-bit RGB (black
// there). The hot spot is not part of the file. Throws FatalErrorException
// when compression or the stream fails.
void writePng(Image* pImage, Orn::Stream* pOut);
