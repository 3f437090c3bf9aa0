// Object streamer construction, header and id tables.
#include "orn2/ObjectStreamer.h"

#include "orn2/CallTrace.h"
#include "orn2/ScopeGuard.h"

namespace Orn {

ObjectStreamer::ObjectStreamer(Stream* pStream, bool bOwnsStream)
    : m_pIds(nullptr),
      m_pObjects(nullptr),
      m_nNextId(0),
      m_bWriting(false),
      m_pStream(pStream),
      m_bOwnsStream(bOwnsStream)
{
    ORN_TRACE();
    // No destructor runs for a half-built streamer: keep the promise to
    // delete an owned stream, whichever check fails.
    ScopeGuard undo([this] {
        delete m_pIds;
        delete m_pObjects;
        if (m_bOwnsStream)
            delete m_pStream;
    });
    ORN_ASSERT(m_pStream);
    if (m_pStream->canAccess(Stream::ACCESS_READ) && m_pStream->canAccess(Stream::ACCESS_WRITE))
        ORN_THROW(FatalErrorException, "Orn::ObjectStreamer : Bidirectional streams not supported");
    m_bWriting = m_pStream->canAccess(Stream::ACCESS_WRITE);
    if (m_bWriting)
        m_pStream->writeByte(0x05);
    else
        readHeader();
    m_pIds = new Hash<const void*, int>(97);
    m_pObjects = new Hash<int, void*>(97);
    undo.dismiss();
}

ObjectStreamer::~ObjectStreamer()
{
    delete m_pIds;
    delete m_pObjects;
    if (m_bOwnsStream)
        delete m_pStream;
}

// 0x05 is the current header; 0x01 starts the old one, an old-format string
// "ORN2 Object Stream" of 26 bytes of which only the first five are
// compared. Any other byte is taken as a header as it is.
void ObjectStreamer::readHeader()
{
    ORN_TRACE();
    int nFirst = m_pStream->readByte();
    if (nFirst != 0x01)
        return;
    unsigned char abRest[25];
    int nRead = m_pStream->read(25, abRest);
    if (nRead != 25)
        ORN_THROW(BadStreamFormatException,
            String::format("ObjectStreamer : unexpected end of data in the header (%d of 25 bytes)",
                nRead < 0 ? 0 : nRead)
                .getBuffer());
    if (abRest[0] != 0x72 || abRest[1] != 0x74 || abRest[2] != 0x53 || abRest[3] != 0x00)
        ORN_THROW(FatalErrorException, "Wrong ObjectStreamer signature");
}

int ObjectStreamer::assignId(const void* pObject)
{
    ORN_TRACE();
    int nId = m_nNextId++;
    m_pIds->set(pObject, nId);
    return nId;
}

int ObjectStreamer::idOf(const void* pObject) const
{
    ORN_TRACE();
    return m_pIds->hasKey(pObject) ? m_pIds->get(pObject) : -1;
}

void ObjectStreamer::bind(int nId, void* pObject)
{
    ORN_TRACE();
    m_pObjects->set(nId, pObject);
}

bool ObjectStreamer::isKnown(int nId) const { return m_pObjects->hasKey(nId); }

void* ObjectStreamer::objectOf(int nId) const
{
    ORN_TRACE();
    return m_pObjects->get(nId);
}

} // namespace Orn
