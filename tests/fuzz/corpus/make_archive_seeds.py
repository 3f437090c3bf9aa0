#!/usr/bin/env python3
"""Writes the seed archives of corpus/ArchiveReaderFuzz: small ".dat" files in
both byte orders plus a few damaged ones, built here byte by byte."""
import os, struct, zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ArchiveReaderFuzz")
os.makedirs(here, exist_ok=True)

def varint(v):
    out = b""
    while True:
        b = v & 0x7F
        v >>= 7
        out += bytes([b | (0x80 if v else 0)])
        if not v:
            return out

def archive(entries, big=False, magic=b"GRF", tag=0x01465247, index_offset=None):
    i32 = (lambda v: struct.pack(">I", v & 0xFFFFFFFF)) if big else (lambda v: struct.pack("<I", v & 0xFFFFFFFF))
    body, offsets = b"", []
    for name, data in entries:
        offsets.append(12 + len(body))
        body += zlib.compress(data, 9)
    idx = b"\x05\x00\x14" + varint(len(entries))
    for i, (name, data) in enumerate(entries):
        idx += b"\x00" + i32(i) + i32(0x01454952) + b"\x12" + varint(len(name)) + name
        idx += i32(offsets[i]) + i32(len(data)) + b"\x01"
    off = 12 + len(body) if index_offset is None else index_offset
    return magic + b"\x05" + i32(tag) + i32(off) + body + zlib.compress(idx, 9)

two = [(b"Images/Logo.PNG", b"logo bytes"), (b"readme.txt", b"hello " * 20)]
seeds = {
    "empty.dat": archive([]),
    "two-le.dat": archive(two),
    "two-be.dat": archive(two, big=True),
    "dup-case.dat": archive([(b"A.txt", b"one"), (b"a.TXT", b"two")]),
    "bad-magic.dat": archive(two, magic=b"GRX"),
    "version2.dat": archive(two, tag=0x02465247),
    "index-in-data.dat": archive(two, index_offset=12),
}
for name, data in seeds.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
