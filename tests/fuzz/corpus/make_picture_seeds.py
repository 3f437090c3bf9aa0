#!/usr/bin/env python3
"""Writes the seeds of corpus/PictureLoadingFuzz: PNG, JPEG and TGA pictures
with and without companions, built here byte by byte (see the layout at the
top of PictureLoadingFuzz.cpp), plus damaged and oversized ones."""
import os, struct, zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "PictureLoadingFuzz")
os.makedirs(here, exist_ok=True)

# Switches of byte 0.
MARKER, DISPLAY, COMPANION_OPTION = 0x01, 0x02, 0x04
PNG, JPG, TGA, BARE = 0x00, 0x08, 0x10, 0x18
COMPANION_JPG, COMPANION = 0x20, 0x40


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, color_type, rows, palette=None, trns=None):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", bytes(sum(palette, [])))
    if trns:
        out += chunk(b"tRNS", bytes(trns))
    return out + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# --- A baseline JPEG whose 8 x 8 blocks are flat: each block is only its DC
# coefficient (quantisers of 1), coded with the standard DC table and an AC
# table that holds just end-of-block.
DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_CODES = {}
code, k = 0, 0
for length, count in enumerate(DC_BITS, 1):
    for _ in range(count):
        DC_CODES[k] = (code, length)
        code += 1
        k += 1
    code <<= 1


def jpeg(width, height, levels):
    """levels(component, block_x, block_y) -> 0..255; width, height multiples of 8."""
    bits = []

    def put(value, length):
        bits.extend((value >> (length - 1 - i)) & 1 for i in range(length))

    previous = [0, 0, 0]
    for by in range(height // 8):
        for bx in range(width // 8):
            for c in range(3):
                dc = (levels(c, bx, by) - 128) * 8
                diff, previous[c] = dc - previous[c], dc
                size = abs(diff).bit_length()
                put(*DC_CODES[size])
                if size:
                    put(diff if diff > 0 else (diff - 1) & ((1 << size) - 1), size)
                put(0, 1)  # end of block
    bits.extend([1] * (-len(bits) % 8))
    data = bytearray()
    for i in range(0, len(bits), 8):
        byte = int("".join(map(str, bits[i:i + 8])), 2)
        data.append(byte)
        if byte == 0xFF:
            data.append(0)

    def segment(marker, body):
        return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + body

    out = b"\xFF\xD8"
    out += segment(0xDB, b"\x00" + b"\x01" * 64)
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + b"".join(bytes([i, 0x11, 0]) for i in (1, 2, 3)))
    out += segment(0xC4, b"\x00" + bytes(DC_BITS) + bytes(range(12)))
    out += segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")
    out += segment(0xDA, bytes([3, 1, 0, 2, 0, 3, 0, 0, 63, 0]))
    return out + bytes(data) + b"\xFF\xD9"


def tga(width, height, pixels_bgra, rle=False):
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 10 if rle else 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    if not rle:
        return header + b"".join(bytes(p) for p in pixels_bgra)
    body = b""
    for p in pixels_bgra:  # one run of one pixel each
        body += b"\x80" + bytes(p)
    return header + body


def seed(flags, picture, companion=b""):
    return bytes([flags]) + struct.pack("<I", len(picture)) + picture + companion


rgba = [[x * 60, y * 60, 200, (x + y) * 40] for y in range(4) for x in range(4)]
rgba_rows = [sum(rgba[y * 4:(y + 1) * 4], []) for y in range(4)]
rgb_rows = [sum(([x * 60, y * 60, 99] for x in range(4)), []) for y in range(4)]
grey_rows = [[x * 80 for x in range(4)] for y in range(4)]
rgba_png = png(4, 4, 6, rgba_rows)
rgb_png = png(4, 4, 2, rgb_rows)
grey_png = png(4, 4, 0, grey_rows)
grey16_png = png(16, 16, 0, [[x * 16 for x in range(16)] for y in range(16)])
palette_png = png(4, 2, 3, [[0, 1, 2, 3], [3, 2, 1, 0]], palette=[[255, 0, 0], [0, 255, 0], [0, 0, 255], [9, 9, 9]],
                  trns=[255, 255, 255, 0])
flat_jpeg = jpeg(16, 16, lambda c, bx, by: [60 + 120 * bx, 128 - 40 * by, 128 + 40 * bx][c])
grey_jpeg = jpeg(16, 16, lambda c, bx, by: [30 + 200 * by, 128, 128][c])

seeds = {
    "png-rgba.bin": seed(DISPLAY | COMPANION_OPTION, rgba_png),
    "png-rgba-raw.bin": seed(0, rgba_png),
    "png-rgb-grey-companion.bin": seed(DISPLAY | COMPANION_OPTION | COMPANION, rgb_png, grey_png),
    "png-rgb-rgba-companion.bin": seed(COMPANION_OPTION | COMPANION, rgb_png, rgba_png),
    "png-colorkey.bin": seed(DISPLAY | COMPANION_OPTION | MARKER, rgb_png),
    "png-palette.bin": seed(DISPLAY | COMPANION_OPTION, palette_png),
    "png-palette-bare-name.bin": seed(BARE | MARKER, palette_png),
    "jpeg-grey-companion.bin": seed(JPG | DISPLAY | COMPANION_OPTION | COMPANION, flat_jpeg, grey16_png),
    "jpeg-jpeg-companion.bin": seed(JPG | DISPLAY | COMPANION_OPTION | COMPANION | COMPANION_JPG, flat_jpeg, grey_jpeg),
    "tga-plain.bin": seed(TGA | DISPLAY, tga(2, 2, [[1, 2, 3, 255], [4, 5, 6, 128], [7, 8, 9, 0], [10, 11, 12, 64]])),
    "tga-rle.bin": seed(TGA | COMPANION_OPTION, tga(2, 2, [[1, 2, 3, 255]] * 4, rle=True)),
    "png-truncated.bin": seed(DISPLAY, rgba_png[:len(rgba_png) // 2]),
    # Cut inside the tRNS chunk: SDL_image would feed the decoder the same
    # bytes for ever.
    "png-cut-in-ancillary-chunk.bin": seed(DISPLAY, palette_png[:palette_png.index(b"tRNS") + 6]),
    "companion-wrong-size.bin": seed(DISPLAY | COMPANION_OPTION | COMPANION, rgb_png, png(2, 2, 0, [[0, 0], [0, 0]])),
    "png-huge-header.bin": seed(DISPLAY, png(1, 1, 6, [[0, 0, 0, 0]])[:16] + struct.pack(">II", 100000, 100000)
                                + rgba_png[24:]),
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
