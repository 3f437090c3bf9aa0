// ResourceFileEntry: reading and writing one archive index record.
#include "orn2/ResourceFileEntry.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"

namespace Orn {

ResourceFileEntry::ResourceFileEntry() : m_nOffset(0), m_nSize(0), m_bFlag(false) {}

ResourceFileEntry::ResourceFileEntry(const String& sName, int nOffset, int nSize, bool bFlag)
    : m_sName(sName),
      m_nOffset(nOffset),
      m_nSize(nSize),
      m_bFlag(bFlag)
{
}

ResourceFileEntry::~ResourceFileEntry() {}

void ResourceFileEntry::persistTo(ObjectStreamer& streamer) const
{
    ORN_TRACE();
    streamer.writeInt32(static_cast<int>(Tag));
    streamer.writeString(m_sName);
    streamer.writeInt32(m_nOffset);
    streamer.writeInt32(m_nSize);
    streamer.writeBool(m_bFlag);
}

void ResourceFileEntry::persistFrom(ObjectStreamer& streamer)
{
    ORN_TRACE();
    int nTag = 0;
    streamer.readInt32(nTag);
    // A wrong tag means the index is not made of records: stop before taking
    // names and sizes from whatever bytes follow.
    if (nTag != static_cast<int>(Tag)) {
        ORN_THROW(BadStreamFormatException,
            String::format("ResourceFileEntry::persistFrom : bad record tag %08X", static_cast<unsigned int>(nTag))
                .getBuffer());
    }
    streamer.readString(m_sName);
    streamer.readInt32(m_nOffset);
    streamer.readInt32(m_nSize);
    streamer.readBool(m_bFlag);
}

} // namespace Orn
