// Writes and reads object graphs over one stream: the header byte, ids for
// objects reached through pointers (an object reached twice is written
// once), the typed field operations, and the element rules the container
// formats use.
#pragma once

#include "orn2/Exception.h"
#include "orn2/Hash.h"
#include "orn2/Stream.h"
#include "orn2/String.h"

#include <memory>

namespace Orn {

class ObjectStreamer {
public:
    // The direction comes from the stream: written when it can be written,
    // else read. Writing puts the header byte 0x05; reading takes the header
    // (0x05, or the old 26-byte "ORN2 Object Stream" header).
    ObjectStreamer(Stream* pStream, bool bOwnsStream);
    // Deletes the stream when told to own it, whatever its reference count.
    virtual ~ObjectStreamer();

    Stream* getStream() const { return m_pStream; }
    bool isWriting() const { return m_bWriting; }

    // Ids: given out from 0 in the order objects are first written.
    int assignId(const void* pObject);
    int idOf(const void* pObject) const; // -1 when none
    void bind(int nId, void* pObject);
    bool isKnown(int nId) const;
    void* objectOf(int nId) const; // ask isKnown first

    // Typed fields, forwarded to the stream. Reads throw
    // BadStreamFormatException when the data ends early.
    bool writeByte(unsigned char n) { return m_pStream->writeByte(n); }
    bool writeByte(signed char n) { return m_pStream->writeByte(n); }
    bool writeByte(char n) { return m_pStream->writeByte(n); }
    void readByte(unsigned char& n) { n = static_cast<unsigned char>(m_pStream->readByte()); }
    void readByte(signed char& n) { n = static_cast<signed char>(m_pStream->readByte()); }
    void readByte(char& n) { n = static_cast<char>(m_pStream->readByte()); }
    bool writeBool(bool b) { return m_pStream->writeByte(b ? 1 : 0); }
    // True only for the byte 1.
    void readBool(bool& b) { b = m_pStream->readByte() == 1; }
    bool writeInt16(short n) { return m_pStream->writeInt16(n); }
    bool writeInt16(unsigned short n) { return m_pStream->writeInt16(n); }
    void readInt16(short& n) { n = static_cast<short>(m_pStream->readInt16()); }
    void readInt16(unsigned short& n) { n = static_cast<unsigned short>(m_pStream->readInt16()); }
    bool writeInt32(int n) { return m_pStream->writeInt32(n); }
    bool writeInt32(unsigned int n) { return m_pStream->writeInt32(static_cast<int>(n)); }
    void readInt32(int& n) { n = m_pStream->readInt32(); }
    void readInt32(unsigned int& n) { n = static_cast<unsigned int>(m_pStream->readInt32()); }
    bool writeFloat(float f) { return m_pStream->writeFloat(f); }
    void readFloat(float& f) { f = m_pStream->readFloat(); }
    bool writeDouble(double f) { return m_pStream->writeDouble(f); }
    void readDouble(double& f) { f = m_pStream->readDouble(); }
    bool writeVarInt(int n) { return m_pStream->writeVarInt(n); }
    bool writeVarInt(unsigned int n) { return m_pStream->writeVarInt(n); }
    unsigned int readVarInt() { return m_pStream->readVarInt(); }
    bool writeString(const String& s) { return m_pStream->writeString(s); }
    bool writeString(const char* psz) { return m_pStream->writeString(psz); }
    void readString(String& s) { s = m_pStream->readString(); }

private:
    ObjectStreamer(const ObjectStreamer&) = delete;
    ObjectStreamer& operator=(const ObjectStreamer&) = delete;

    void readHeader();

    Hash<const void*, int>* m_pIds; // writing: address to id
    Hash<int, void*>* m_pObjects;   // reading: id to address
    int m_nNextId;
    bool m_bWriting;
    Stream* m_pStream;
    bool m_bOwnsStream;
};

// Element rules of the container formats, chosen by the element type.

// Strings plainly in the string format; 32-bit integers plainly.
inline void persistTo(ObjectStreamer& os, const String& s) { os.writeString(s); }
inline void persistFrom(ObjectStreamer& os, String& s) { os.readString(s); }
inline void persistTo(ObjectStreamer& os, int n) { os.writeInt32(n); }
inline void persistFrom(ObjectStreamer& os, int& n) { os.readInt32(n); }

// An object held by value (a List inside a List too): the byte 0, then the
// object's own persistTo / persistFrom (whose byte is not checked).
template <class T> void persistTo(ObjectStreamer& os, const T& object)
{
    os.writeByte(static_cast<unsigned char>(0));
    object.persistTo(os);
}
template <class T> void persistFrom(ObjectStreamer& os, T& object)
{
    unsigned char bIgnored;
    os.readByte(bIgnored);
    object.persistFrom(os);
}

// A pointer: 2 for null; 1 and the id for an object written before; 0, a
// new id and the object's fields. The id is given before the fields are
// written but bound only after they are read, so a path from an object back
// to itself reads as "AlreadyLoaded failed".
template <class T> void persistTo(ObjectStreamer& os, T* const& pObject)
{
    ORN_TRACE();
    if (!pObject) {
        os.writeByte(static_cast<unsigned char>(2));
        return;
    }
    int nId = os.idOf(pObject);
    if (nId != -1) {
        os.writeByte(static_cast<unsigned char>(1));
        os.writeInt32(nId);
        return;
    }
    nId = os.assignId(pObject);
    os.writeByte(static_cast<unsigned char>(0));
    os.writeInt32(nId);
    pObject->persistTo(os);
}

// The new object (always of class T: the format carries no type) belongs to
// whoever receives the pointer.
template <class T> void persistFrom(ObjectStreamer& os, T*& pObject)
{
    ORN_TRACE();
    unsigned char nTag;
    os.readByte(nTag);
    if (nTag == 2) {
        pObject = nullptr;
        return;
    }
    int nId;
    os.readInt32(nId);
    if (nTag == 0) {
        std::unique_ptr<T> pNew(new T());
        pNew->persistFrom(os);
        os.bind(nId, pNew.get());
        pObject = pNew.release();
        return;
    }
    if (!os.isKnown(nId))
        ORN_THROW(FatalErrorException, "AlreadyLoaded failed");
    pObject = static_cast<T*>(os.objectOf(nId));
}

} // namespace Orn
