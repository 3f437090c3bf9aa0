// The engine's colour value: four 8-bit channels red, green, blue, alpha.
#pragma once

#include "orn2/String.h"

#include <cstdint>

namespace Orn {
class ObjectStreamer;
}

// Copied by value; alpha 255 is opaque. Equality and hash keys use the
// packed form (r, a, b, g from the top byte down).
class Color {
public:
    // Opaque black.
    Color() : r(0), g(0), b(0), a(255) {}
    Color(std::uint8_t nRed, std::uint8_t nGreen, std::uint8_t nBlue, std::uint8_t nAlpha)
        : r(nRed),
          g(nGreen),
          b(nBlue),
          a(nAlpha)
    {
    }
    Color(const Color& o) : r(o.r), g(o.g), b(o.b), a(o.a) {}
    virtual ~Color() {}

    Color& operator=(const Color& o)
    {
        r = o.r;
        g = o.g;
        b = o.b;
        a = o.a;
        return *this;
    }

    // The four bytes r, g, b, a in that order, nothing else; the object
    // stream's by-value and by-pointer forms wrap them in its tag and id.
    void persistTo(Orn::ObjectStreamer& os) const;
    void persistFrom(Orn::ObjectStreamer& os);

    // Opaque named colours, made before start-up.
    static const Color Black;
    static const Color White;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Orange;
    static const Color Yellow;
    static const Color Azure;
    static const Color Gray;
    static const Color LightGray;
    static const Color DarkGray;

    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;
};

// The packed 32-bit form (r << 24 | a << 16 | b << 8 | g); also the hash of a
// Color key in Orn::Hash.
inline std::uint32_t hashValue(const Color& c)
{
    return (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.a) << 16)
        | (static_cast<std::uint32_t>(c.b) << 8) | static_cast<std::uint32_t>(c.g);
}

inline bool operator==(const Color& x, const Color& y) { return hashValue(x) == hashValue(y); }
inline bool operator!=(const Color& x, const Color& y) { return hashValue(x) != hashValue(y); }

// "(r, g, b, a)"; the text Orn::Hash shows for a missing Color key.
Orn::String keyToString(const Color& c);
