#!/usr/bin/env python3
"""Writes the seeds of corpus/SaveDataFuzz, built here byte by byte: the first
byte picks the kind (0 profile blob, 1 saved demo scene; +2 ends the stored
text in a lone escape byte), the rest is the decoded blob. Profiles are those
of the tests' profile class (name, version 5, score, optional scene record);
scenes are saved states of the demo scene of tests/hoframework."""
import os, struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "SaveDataFuzz")
os.makedirs(here, exist_ok=True)


def varint(v):
    out = b""
    while True:
        b = v & 0x7F
        v >>= 7
        out += bytes([b | (0x80 if v else 0)])
        if not v:
            return out


class Blob:
    def __init__(self, big=False):
        self.big = big
        self.data = b""

    def byte(self, v):
        self.data += bytes([v & 0xFF])
        return self

    def i32(self, v):
        self.data += struct.pack(">I" if self.big else "<I", v & 0xFFFFFFFF)
        return self

    def str(self, s):
        raw = s.encode() if isinstance(s, str) else s
        self.data += b"\x12" + varint(len(raw)) + raw
        return self

    def strings(self, items):
        self.byte(0).byte(0x14).data += varint(len(items))
        for s in items:
            self.str(s)
        return self


def escape(data):
    return data.replace(b"\x01", b"\x01\x02").replace(b"\x00", b"\x01\x01")


# --- The demo scene ---

ITEMS = ["$GlobalItem", "key1", "key2", "book", "pen", "cup", "drawer", "box", "shelf", "coin", "ring",
         "screwdriver"]


def item_record(b, version=2, state=0, tags=(), lines=(), queue=(), anim="", frame=0):
    b.byte(version).i32(state)
    b.byte(0).byte(0x13).data += varint(len(tags))
    for k, v in tags:
        b.str(k).str(v)
    b.byte(0).byte(0x14).data += varint(len(lines))
    for line in lines:
        b.strings(line)
    b.strings(list(queue))
    b.i32(6)
    if version >= 2:
        b.i32(0).i32(0)
    b.str(anim).i32(frame).byte(1)


def scene(version=2, big=False, emitter="demo_sparks.emitter", suspended=False):
    """The box mid-way through its action; suspended: instead, the drawer
    waits with its mini-game put off, the screwdriver handed over."""
    b = Blob(big)
    b.i32(0xAA55AA55).strings([] if suspended else ["screwdriver"]).strings(["book_found"])
    b.i32(0xAA55AA55).i32(version).i32(0 if suspended else 1)
    if version >= 2:
        b.byte(1)
    b.str("")
    b.i32(0x12345678).strings(["drawer_open"])
    b.i32(0xF00D1234)
    for name in ITEMS:
        if name == "box" and not suspended:
            item_record(b, version, lines=[["wait", "0.5"], ["addtoinventory", "screwdriver"],
                                           ["removeitem", "box", "fadeout"]], anim="open", frame=1)
        elif name == "drawer" and suspended:
            item_record(b, version, state=1,
                        lines=[["startminigame", "GraphWalking", "demo_walk", "demo_graph.txt"]])
        elif name == "key1":
            item_record(b, version, state=2, tags=[("hintable", "")])
        elif name in ("pen", "ring"):
            item_record(b, version, state=3)
        elif name == "coin":
            item_record(b, version, state=4)
        else:
            item_record(b, version)
    b.i32(0x0C0FFEE0).strings(["key1", "key2", "cup", "book", "pen", "drawer", "box", "shelf", "ring"])
    b.i32(0xBEEFD00D)
    b.i32(0x12344321).byte(0).byte(0x13).byte(1).str("glow").byte(0).i32(0)
    b.str(emitter).i32(400).i32(300).i32(5).i32(3)
    b.i32(0xFE0FE0E5).strings([] if suspended else ["box"])
    b.i32(0xF0F0D00D).strings(["demo_amb"])
    b.byte(0).i32(1)
    return b"\x05" + b.data


# --- Profiles ---

def profile(b, name, score, version=5, scene_blob=None):
    b.str(name).byte(0).str(name).i32(version).i32(score)
    if scene_blob is None:
        b.byte(0)
    else:
        b.byte(1).byte(1).str(escape(scene_blob))


def profiles(entries, big=False, count=None):
    b = Blob(big)
    b.i32(len(entries) if count is None else count)
    for e in entries:
        profile(b, *e)
    return b"\x05" + b.data


def write(name, kind, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(bytes([kind]) + data)


write("profiles-le.bin", 0, profiles([("Anna", 12), ("Bob ", 0x01020304)]))
write("profiles-be.bin", 0, profiles([("Anna", 12), ("Bob", 7)], big=True))
write("profile-with-scene.bin", 0, profiles([("Anna", 3, 5, scene())]))
write("profile-old-version.bin", 0, profiles([("Anna", 1), ("Old", 2, 4), ("Cid", 3)]))
write("profile-duplicate.bin", 0, profiles([("Anna", 1), ("ANNA ", 2)]))
write("profiles-101.bin", 0, profiles([("p%d" % i, i) for i in range(101)]))
write("profiles-none.bin", 0, profiles([]))
write("profiles-cut.bin", 2, profiles([("Anna", 1), ("Bob", 2)])[:-6])
# A damaged front: the old header's first byte, and the four bytes in front
# lost; the records behind it are whole.
write("profiles-header-01.bin", 0, b"\x01" + profiles([("Anna", 1), ("Bob", 2), ("Cid", 3)])[1:])
write("profiles-front-lost.bin", 0, profiles([("Anna", 1), ("Bob", 2), ("Cid", 3)])[4:])
# The first record renamed by two changed bytes to the second one's name.
write("profiles-renamed.bin", 0, profiles([("Ann2", 1), ("Ann2", 2), ("Ann3", 3)]))
write("scene-v2.bin", 1, scene())
write("scene-v1.bin", 1, scene(version=1))
write("scene-cut.bin", 3, scene()[:200])
write("scene-suspended.bin", 1 | 4, scene(suspended=True))
# Fails after the items went into play (the box mid-animation): all of it
# must be taken back.
write("scene-missing-emitter.bin", 1, scene(emitter="demo_missing.emitter"))
