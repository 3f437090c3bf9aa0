// One index record of a ".dat" archive: where an entry's compressed data
// starts and how many bytes it inflates to.
#pragma once

#include "orn2/String.h"

namespace Orn {

class ObjectStreamer;

class ResourceFileEntry {
public:
    ResourceFileEntry();
    ResourceFileEntry(const String& sName, int nOffset, int nSize, bool bFlag);
    virtual ~ResourceFileEntry();

    // Record layout: tag "RIE" version 1, name string, offset, size, flag.
    void persistTo(ObjectStreamer& streamer) const;
    // A record without the "RIE" version 1 tag throws BadStreamFormatException.
    void persistFrom(ObjectStreamer& streamer);

    const String& getName() const { return m_sName; }
    // Absolute file offset of the entry's zlib stream.
    int getOffset() const { return m_nOffset; }
    // Bytes after decompression.
    int getSize() const { return m_nSize; }
    void setSize(int nSize) { m_nSize = nSize; }
    bool getFlag() const { return m_bFlag; }

    enum { Tag = 0x01454952 };

private:
    String m_sName;
    int m_nOffset;
    int m_nSize;
    bool m_bFlag;
};

} // namespace Orn
