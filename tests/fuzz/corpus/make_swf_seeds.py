#!/usr/bin/env python3
"""Writes the seed movies of SwfHeaderFuzz: an 800 x 600 frame stored plain
("FWS") and compressed ("CWS"), a frame with negative bounds, and a file cut
short inside its rectangle."""
import os
import struct
import zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "SwfHeaderFuzz")


def rect(nbits, *values):
    bits = format(nbits, "05b") + "".join(format(v & ((1 << nbits) - 1), "0%db" % nbits) for v in values)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def movie(signature, body):
    head = signature + b"\x0a" + struct.pack("<I", 8 + len(body))
    return head + (zlib.compress(body) if signature == b"CWS" else body)


tail = b"\x00\x18\x01\x00"
seeds = {
    "fws-800x600.swf": movie(b"FWS", rect(15, 0, 16000, 0, 12000) + tail),
    "cws-800x600.swf": movie(b"CWS", rect(15, 0, 16000, 0, 12000) + tail),
    "fws-negative-bounds.swf": movie(b"FWS", rect(16, -400, 6000, -20, 4800) + tail),
    "fws-short.swf": movie(b"FWS", rect(15, 0, 16000, 0, 12000))[:11],
}
os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
