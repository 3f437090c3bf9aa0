#!/usr/bin/env python3
"""Writes the seeds of corpus/GlyphSheetFuzz: glyph sheets in the target's
layout (see the top of GlyphSheetFuzz.cpp) drawn here pixel by pixel: a
whole sheet, one by colour key, and sheets broken the ways a bad picture
is (a short row, an empty row, six rows, no lower marker, no markers)."""
import os, struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "GlyphSheetFuzz")
os.makedirs(here, exist_ok=True)

# Glyphs per row of a sheet (each row begins with its reference A).
ROW_COUNTS = [32, 33, 33, 9, 11, 9, 9]


def sheet(strip=5, counts=ROW_COUNTS, rows=7, empty=(), no_last_lower=False, key=False):
    """Markers in column 0 above and below each strip; block glyphs 1 or 2
    pixels wide with 1-pixel gaps, inked from the strip's second row."""
    width = 2 + max(sum((1 + k % 2) + 1 for k in range(n)) for n in ROW_COUNTS) + 2
    height = sum((0 if r in empty else strip) + 2 for r in range(rows))
    on = 1 if key else 255
    px = [[0] * width for _ in range(height)]
    y = 0
    for r in range(rows):
        h = 0 if r in empty else strip
        px[y][0] = on
        if not (no_last_lower and r == rows - 1):
            px[y + h + 1][0] = on
        x = 2
        for k in range(counts[r] if h else 0):
            w = 1 + k % 2
            for i in range(w):
                for j in range(1, h):
                    px[y + 1 + j][x + i] = 40 + (k * 7) % 200
            x += w + 1
        y += h + 2
    data = bytes([1 if key else 0]) + struct.pack(">HH", width - 1, height - 1)
    return data + bytes(v for row in px for v in row)


seeds = {
    "whole-sheet.bin": sheet(),
    "colour-key.bin": sheet(key=True),
    "short-row.bin": sheet(counts=[32, 33, 5, 9, 11, 9, 9]),
    "empty-row.bin": sheet(empty=(3,)),
    "six-rows.bin": sheet(rows=6),
    "no-lower-marker.bin": sheet(no_last_lower=True),
    "all-rows-empty.bin": sheet(empty=range(7)),
    "no-markers.bin": bytes([0, 0, 20, 0, 20]) + bytes(21 * 21),
    "tiny.bin": bytes([0, 0, 0, 0, 0, 255]),
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
