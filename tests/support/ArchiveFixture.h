// A hand-built ".dat" archive in either byte order, independent of the
// archive writer, for the tests of the archive reader and the packing tool.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ArchiveFixture {

inline std::string zlibCompress(const std::string& data, int level = 9)
{
    uLongf n = compressBound(static_cast<uLong>(data.size()));
    std::string out(n, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&out[0]), &n, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), level)
        != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(n);
    return out;
}

inline std::string zlibInflate(const std::string& data)
{
    z_stream zs {};
    inflateInit(&zs);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buf[4096];
    int r;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        r = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
    } while (r == Z_OK);
    inflateEnd(&zs);
    return out;
}

inline void putInt32(std::string& s, std::uint32_t v, bool bigEndian)
{
    for (int i = 0; i < 4; ++i) {
        int shift = bigEndian ? 24 - 8 * i : 8 * i;
        s += static_cast<char>((v >> shift) & 0xFF);
    }
}

inline void putVarInt(std::string& s, std::uint32_t v)
{
    do {
        unsigned char b = v & 0x7F;
        v >>= 7;
        if (v)
            b |= 0x80;
        s += static_cast<char>(b);
    } while (v);
}

struct Entry {
    std::string name;
    std::string data;
    long long sizeOverride = -1;   // size recorded in the index instead of data.size()
    long long offsetOverride = -1; // offset recorded instead of the real one
    size_t cutCompressed = 0;      // bytes dropped from the end of the zlib stream
};

struct Options {
    bool bigEndian = false;
    std::string magic = "GRF";
    std::uint32_t tag = 0x01465247;
    long long indexOffsetOverride = -1;
    std::string indexTrailer; // bytes after the records, inside the index's zlib stream
    size_t cutIndex = 0;      // bytes dropped from the end of the index's zlib stream
};

// The decompressed index: 05 00 14 count, then each record new with its id.
inline std::string indexBytes(const std::vector<Entry>& entries, const std::vector<std::uint32_t>& offsets,
    bool bigEndian)
{
    std::string idx("\x05\x00\x14", 3);
    putVarInt(idx, static_cast<std::uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        idx += '\0';
        putInt32(idx, static_cast<std::uint32_t>(i), bigEndian);
        putInt32(idx, 0x01454952, bigEndian);
        idx += '\x12';
        putVarInt(idx, static_cast<std::uint32_t>(e.name.size()));
        idx += e.name;
        putInt32(idx, e.offsetOverride >= 0 ? static_cast<std::uint32_t>(e.offsetOverride) : offsets[i], bigEndian);
        putInt32(idx,
            e.sizeOverride >= 0 ? static_cast<std::uint32_t>(e.sizeOverride)
                                : static_cast<std::uint32_t>(e.data.size()),
            bigEndian);
        idx += '\x01';
    }
    return idx;
}

inline std::string buildArchive(const std::vector<Entry>& entries, const Options& opt = Options())
{
    std::string body;
    std::vector<std::uint32_t> offsets;
    for (const Entry& e : entries) {
        offsets.push_back(static_cast<std::uint32_t>(12 + body.size()));
        std::string z = zlibCompress(e.data);
        z.resize(z.size() - std::min(e.cutCompressed, z.size()));
        body += z;
    }
    std::uint32_t indexOffset = static_cast<std::uint32_t>(12 + body.size());
    std::string out = opt.magic;
    out += '\x05';
    putInt32(out, opt.tag, opt.bigEndian);
    putInt32(out, opt.indexOffsetOverride >= 0 ? static_cast<std::uint32_t>(opt.indexOffsetOverride) : indexOffset,
        opt.bigEndian);
    out += body;
    std::string index = zlibCompress(indexBytes(entries, offsets, opt.bigEndian) + opt.indexTrailer);
    index.resize(index.size() - std::min(opt.cutIndex, index.size()));
    out += index;
    return out;
}

} // namespace ArchiveFixture
