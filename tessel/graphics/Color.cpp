// Color's named constants, text form and object-stream record.
#include "tessel/graphics/Color.h"

#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"

// Black holds the same channels as a default-constructed Color (0, 0, 0, 255), so the two compare
// equal.
const Color Color::Black(0, 0, 0, 255);
const Color Color::White(255, 255, 255, 255);
const Color Color::Red(255, 0, 0, 255);
const Color Color::Green(0, 255, 0, 255);
const Color Color::Blue(0, 0, 255, 255);
const Color Color::Orange(255, 128, 0, 255);
const Color Color::Yellow(255, 255, 0, 255);
const Color Color::Azure(0, 128, 255, 255);
const Color Color::Gray(128, 128, 128, 255);
const Color Color::LightGray(192, 192, 192, 255);
const Color Color::DarkGray(64, 64, 64, 255);

Orn::String keyToString(const Color& c)
{
    ORN_TRACE();
    // The uint8_t channels are promoted to int for %d, so they print as numbers 0..255; Orange
    // gives "(255, 128, 0, 255)".
    return Orn::String::format("(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
}

void Color::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    // The byte order here must match persistFrom exactly; reordering either side misreads every
    // stored record.
    os.writeByte(static_cast<unsigned char>(r));
    os.writeByte(static_cast<unsigned char>(g));
    os.writeByte(static_cast<unsigned char>(b));
    os.writeByte(static_cast<unsigned char>(a));
}

void Color::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    // One byte buffer is reused for all four reads, taken in the order persistTo writes them.
    unsigned char n;
    os.readByte(n);
    r = n;
    os.readByte(n);
    g = n;
    os.readByte(n);
    b = n;
    os.readByte(n);
    a = n;
}
