// The abstract byte stream every persistent byte goes through, with the
// typed operations (integers, floats, LEB128 counts, strings) the stored
// formats are built from.
#pragma once

#include "orn2/RefCountedObject.h"
#include "orn2/String.h"

#include <cstdint>

namespace Orn {

class Stream : public RefCountedObject {
public:
    // Open modes asked through canAccess.
    enum { ACCESS_READ = 1, ACCESS_WRITE = 2 };

    // Longest string readString accepts; longer lengths are corrupt data.
    static const unsigned int MAX_STRING_LENGTH = 0x10000000;

    Stream() : m_bByteOrder(true) {}
    ~Stream() override {}

    // Copies up to nCount bytes; returns how many came (fewer at the end).
    virtual int read(int nCount, void* pBuffer) = 0;
    // Writes nCount bytes; returns how many were written.
    virtual int write(int nCount, const void* pData) = 0;
    virtual int tell() = 0;
    // Absolute position from the start; there is no other origin.
    virtual void seek(int nPosition) = 0;
    virtual int getSize() = 0;
    // nMode: ACCESS_READ or ACCESS_WRITE (or both bits).
    virtual bool canAccess(int nMode) = 0;

    // True (the default): 16- and 32-bit integers least significant byte
    // first; false: most significant first. Floats, doubles, bytes, text and
    // LEB128 counts never change with it.
    void setByteOrder(bool bByteOrder) { m_bByteOrder = bByteOrder; }
    bool getByteOrder() const { return m_bByteOrder; }

    // Typed reads throw BadStreamFormatException when the data ends before
    // the value is complete; typed writes return false on a short write.
    int readInt32();
    bool writeInt32(int nValue);
    int readInt16(); // sign-extended
    bool writeInt16(int nValue);
    int readByte(); // 0..255
    bool writeByte(int nValue);
    float readFloat();
    bool writeFloat(float fValue);
    double readDouble();
    bool writeDouble(double fValue);

    // The characters only: no length, no terminator.
    bool writeText(const char* pszText);

    // Unsigned LEB128 over the 32-bit pattern; a negative int takes 5 bytes.
    unsigned int readVarInt();
    bool writeVarInt(unsigned int nValue);
    bool writeVarInt(int nValue) { return writeVarInt(static_cast<unsigned int>(nValue)); }

    // 0x12, LEB128 length, the characters. Also reads the old format
    // 01 "rtS" + 32-bit length. A zero byte inside cuts the text there.
    String readString();
    bool writeString(const char* pszText);
    bool writeString(const String& sText) { return writeString(sText.getBuffer()); }

private:
    // Reads exactly nCount bytes or throws; pszWho names the caller.
    void readExact(int nCount, void* pBuffer, const char* pszWho);
    // A number of nBytes (1 to 8), least significant byte first; the other
    // way round when bOrdered and the byte-order flag is false.
    std::uint64_t readNumber(int nBytes, bool bOrdered, const char* pszWho);
    bool writeNumber(std::uint64_t n, int nBytes, bool bOrdered);

    bool m_bByteOrder;
};

} // namespace Orn
