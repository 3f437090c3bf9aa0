// Writer of ".dat" resource archives; it fixes the format ResourceFile reads.
// Used by the packing tool, never by the game itself.
#pragma once

#include "orn2/List.h"
#include "orn2/RefCountedObject.h"
#include "orn2/SmartPtr.h"

namespace Orn {

class ResourceFileEntry;
class Stream;

class ResourceFileCompiler : public RefCountedObject {
public:
    // The output must be writable, seekable and not readable (a File opened
    // for writing). Entries are compressed at level 9 unless told otherwise.
    explicit ResourceFileCompiler(SmartPtr<Stream> pOut);
    ~ResourceFileCompiler() override;
    ResourceFileCompiler(const ResourceFileCompiler&) = delete;
    ResourceFileCompiler& operator=(const ResourceFileCompiler&) = delete;

    // zlib level 0..9 for the entries added afterwards.
    void setLevel(int nLevel);
    // Writes the header with an index offset of 0; call first.
    void begin();
    // Compresses everything pData holds from its current position to its end
    // as the next entry, named exactly as given; returns the compressed bytes
    // written. The recorded size is what was actually read. An entry that
    // fails leaves no record (the next one is written over its bytes).
    int addEntry(Stream* pData, const char* pszName);
    // Writes the index and completes the header; the output is left at offset 12.
    void finish();

private:
    SmartPtr<Stream> m_pOut;
    List<ResourceFileEntry*> m_lEntries;
    int m_nHeaderPos;
    int m_nLevel;
};

} // namespace Orn
