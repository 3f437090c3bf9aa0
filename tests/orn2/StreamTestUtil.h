// Helpers shared by the stream tests: byte vectors in and out of memory
// streams, with the tests' temporary folder and thrown-message helper.
#pragma once

#include "TempFolder.h"
#include "ThrownMessage.h"

#include "orn2/MemStream.h"

#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

inline Bytes bytesOf(const Orn::MemStream& ms)
{
    Orn::MemStream& m = const_cast<Orn::MemStream&>(ms);
    return Bytes(m.getData(), m.getData() + m.getSize());
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes r;
    for (const Bytes& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

inline Bytes textBytes(const char* psz) { return Bytes(psz, psz + std::char_traits<char>::length(psz)); }
