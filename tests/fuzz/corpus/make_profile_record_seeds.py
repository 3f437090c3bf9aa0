#!/usr/bin/env python3
"""Writes the seeds of corpus/ProfileRecordFuzz, built here byte by byte: the
first byte's bit 0 reads the integers big-endian and bit 1 reads two profiles
from one stream; the rest follows the object streamer's header. Each record
is the game's player profile: name, version, tip manager, case state, the
revealed suspects, the mini-game and scene tables (a scene whose two speeches
share one counter), the per-case results, the options and, from version 6 on,
the skip seconds."""
import os, struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ProfileRecordFuzz")
os.makedirs(here, exist_ok=True)


class Rec:
    def __init__(self, big=False):
        self.big = big
        self.data = b""

    def byte(self, v):
        self.data += bytes([v & 0xFF])
        return self

    def b(self, v):
        return self.byte(1 if v else 0)

    def n(self, v):
        self.data += struct.pack(">I" if self.big else "<I", v & 0xFFFFFFFF)
        return self

    def f(self, v):
        self.data += struct.pack("<f", v)
        return self

    def s(self, text):
        raw = text.encode()
        assert len(raw) < 128
        self.data += b"\x12" + bytes([len(raw)]) + raw
        return self

    def lst(self, count):
        return self.byte(0x14).byte(count)

    def table(self, count):
        return self.byte(0x13).byte(count)


def profile(r, name, first_id, version=6, records=True, tips=("selectcase",), shared=True):
    ids = iter(range(first_id, first_id + 10))
    r.s(name).n(version)
    r.byte(0).n(next(ids)).byte(1).byte(0).lst(len(tips))
    for t in tips:
        r.s(t)
    r.n(1234).b(True).n(3).f(1500.5).n(4)
    r.byte(0).lst(2).n(1).n(3)
    r.byte(0).lst(2).s("SUSP_A").s("SUSP_B")
    if records:
        r.byte(0).table(1).s("suspects").byte(0).n(next(ids)).n(1).n(0)
        r.byte(0).lst(2).n(513).n(9).byte(0).lst(2).s("Grey").s("state")
        scene, counter = next(ids), next(ids)
        r.byte(0).table(1).s("c03_s01").byte(0).n(scene).byte(0).table(2)
        r.s("speech_a").byte(0).n(counter).byte(0).lst(1).s("Mr Black").n(2).b(True)
        if shared:
            r.s("speech_b").byte(1).n(counter)
        else:
            r.s("speech_b").byte(1).n(counter + 7)
        r.n(9).b(True).s("blob")
    else:
        r.byte(0).table(0).byte(0).table(0)
    r.n(5000).n(2)
    for case in range(1, 17):
        r.b(case <= 4).b(case <= 2).b(case <= 2).n(case * 100).n(900 - case)
    r.b(True).n(2).n(3).n(0).f(2.5)
    r.n(1).n(2).n(5).n(300).n(11).n(12)
    r.b(False).b(True).b(True).b(False).b(True)
    if version >= 6:
        r.n(41)
    return first_id + (4 if records else 1)


def seed(name, flags, build):
    r = Rec(big=bool(flags & 1))
    build(r)
    with open(os.path.join(here, name), "wb") as out:
        out.write(bytes([flags]) + r.data)


seed("new-player.bin", 0, lambda r: profile(r, "Anna", 0, records=False, tips=()))
seed("full-le.bin", 0, lambda r: profile(r, "Anna", 0))
seed("full-be.bin", 1, lambda r: profile(r, "Anna", 0))
seed("version-5.bin", 0, lambda r: profile(r, "Anna", 0, version=5))
seed("version-7.bin", 0, lambda r: profile(r, "Anna", 0, version=7))
seed("version-4.bin", 0, lambda r: profile(r, "Anna", 0, version=4))
seed("unknown-back-reference.bin", 0, lambda r: profile(r, "Anna", 0, shared=False))
seed("two-players.bin", 2, lambda r: profile(r, "Bob", profile(r, "Anna", 0)))
