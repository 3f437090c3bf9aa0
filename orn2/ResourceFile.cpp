// ResourceFile: opening, indexing and reading ".dat" archives.
#include "orn2/ResourceFile.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistList.h"
#include "orn2/Resource.h"
#include "orn2/ResourceFileEntry.h"
#include "orn2/ScopeGuard.h"
#include "orn2/ZStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Orn {

namespace {

// Deflate turns at most 1032 bytes into one compressed byte, so an entry whose
// compressed data has n bytes available cannot inflate to more than this.
long long maxInflatedSize(long long nCompressed) { return nCompressed * 1032 + 64; }

bool hasMagic(File* pFile)
{
    unsigned char ab[3] = { 0, 0, 0 };
    return pFile->read(3, ab) == 3 && ab[0] == 0x47 && ab[1] == 0x52 && ab[2] == 0x46;
}

// Deletes the records of a partly read index; a record the index names twice
// is deleted once.
void deleteRecords(List<ResourceFileEntry*>& lRecords)
{
    Hash<const void*, int> hDeleted(Hash<const void*, int>::primeFor(lRecords.size()));
    for (ResourceFileEntry* pEntry : lRecords) {
        if (pEntry && !hDeleted.hasKey(pEntry)) {
            hDeleted.set(pEntry, 1);
            delete pEntry;
        }
    }
    lRecords.clear();
}

// The inflated index handed out a few bytes at a time from blocks inflated
// whole. Its records are read field by field, and a zlib call for each field
// (each with its own checksum update) made reading the index cost more than
// opening the archive.
class IndexReader : public Stream {
public:
    explicit IndexReader(ZStream* pZip) : m_pZip(pZip), m_nHeld(0), m_nNext(0) { setByteOrder(pZip->getByteOrder()); }

    int read(int nCount, void* pBuffer) override
    {
        ORN_TRACE();
        unsigned char* pOut = static_cast<unsigned char*>(pBuffer);
        int nDone = 0;
        while (nDone < nCount) {
            if (m_nNext == m_nHeld) {
                m_nNext = 0;
                m_nHeld = std::max(m_pZip->read(BlockSize, m_abBlock), 0);
                if (m_nHeld == 0)
                    break;
            }
            const int n = std::min(nCount - nDone, m_nHeld - m_nNext);
            std::memcpy(pOut + nDone, m_abBlock + m_nNext, static_cast<size_t>(n));
            m_nNext += n;
            nDone += n;
        }
        return nDone;
    }
    int write(int, const void*) override { return 0; }
    int tell() override { return m_pZip->tell() - (m_nHeld - m_nNext); }
    void seek(int) override { ORN_THROW(FatalErrorException, "ResourceFile : the index cannot be positioned"); }
    int getSize() override { return m_pZip->getSize(); }
    bool canAccess(int nMode) override { return nMode == ACCESS_READ; }

    // ZStream::readToEnd over the bytes read ahead as well: the records must
    // end where the index's compressed data ends, checksum included.
    void readToEnd()
    {
        ORN_TRACE();
        if (m_nNext < m_nHeld)
            ORN_THROW(BadStreamFormatException, "ResourceFile : the index goes on past its records");
        m_pZip->readToEnd();
    }

private:
    enum { BlockSize = 8192 };

    ZStream* m_pZip;
    int m_nHeld;
    int m_nNext;
    unsigned char m_abBlock[BlockSize];
};

} // namespace

ResourceFile::ResourceFile(const char* pszPath) : m_pFile(nullptr), m_hEntries(97)
{
    ORN_TRACE();
    m_pFile = new File(pszPath, File::MODE_READ);
    // No destructor runs for a half-made archive: what it holds goes here.
    ScopeGuard undo([this] {
        clearEntries();
        delete m_pFile;
        m_pFile = nullptr;
    });
    // A file too short for the 12 header bytes is as bad as wrong magic.
    if (!hasMagic(m_pFile) || m_pFile->getSize() < HeaderSize)
        ORN_THROW(FatalErrorException, "ResourceFile::ResourceFile : bad header");

    std::unique_ptr<ObjectStreamer> pStreamer(new ObjectStreamer(m_pFile, false));
    int nTag = 0;
    int nIdxOff = 0;
    pStreamer->readInt32(nTag);
    if ((nTag & 0xFFFFFF) != (Tag & 0xFFFFFF)) {
        // Written most significant byte first: start over in that order.
        pStreamer.reset();
        m_pFile->setByteOrder(false);
        m_pFile->seek(0);
        hasMagic(m_pFile);
        pStreamer.reset(new ObjectStreamer(m_pFile, false));
        pStreamer->readInt32(nTag);
        if ((nTag & 0xFFFFFF) != (Tag & 0xFFFFFF)) {
            ORN_THROW(FatalErrorException,
                String::format("ResourceFile::ResourceFile : bad stream format : %08X, got %08X", Tag & 0xFFFFFF,
                    static_cast<unsigned int>(nTag) & 0xFFFFFF)
                    .getBuffer());
        }
    }
    int nVersion = (static_cast<unsigned int>(nTag) >> 24) & 0xFF;
    if (nVersion != 1) {
        ORN_THROW(FatalErrorException,
            String::format("ResourceFile::ResourceFile : unknown format version %d", nVersion).getBuffer());
    }
    pStreamer->readInt32(nIdxOff);
    pStreamer.reset();
    readIndex(nIdxOff);
    undo.dismiss();
}

void ResourceFile::readIndex(int nIdxOff)
{
    ORN_TRACE();
    int nDbgStep = 0;
    List<ResourceFileEntry*> lRecords;
    ScopeGuard dropRecords([&] { deleteRecords(lRecords); });
    std::unique_ptr<ZStream> pZip;
    std::unique_ptr<IndexReader> pIndex;
    std::unique_ptr<ObjectStreamer> pStreamer;
    try {
        int nFileSize = m_pFile->getSize();
        if (nIdxOff < HeaderSize || nIdxOff >= nFileSize) {
            ORN_THROW(BadStreamFormatException,
                String::format("ResourceFile : index offset outside the file (file size %d)", nFileSize).getBuffer());
        }
        m_pFile->seek(nIdxOff);
        nDbgStep = 1;
        pZip.reset(new ZStream(m_pFile, -1));
        pZip->setByteOrder(m_pFile->getByteOrder());
        pIndex.reset(new IndexReader(pZip.get()));
        nDbgStep = 2;
        pStreamer.reset(new ObjectStreamer(pIndex.get(), false));
        nDbgStep = 3;
        unsigned char nByValue = 0;
        pStreamer->readByte(nByValue);
        lRecords.persistFrom(*pStreamer);
        pIndex->readToEnd();
        nDbgStep = 4;
        pStreamer.reset();
        pIndex.reset();
        nDbgStep = 5;
        pZip.reset();

        // Every record must name data between the header and the index, and a
        // size its compressed bytes could hold, before anything trusts it.
        nDbgStep = 6;
        Hash<const void*, int> hSeen(Hash<const void*, int>::primeFor(lRecords.size()));
        for (ResourceFileEntry* pEntry : lRecords) {
            if (!pEntry)
                ORN_THROW(BadStreamFormatException, "ResourceFile : null record in the index");
            if (hSeen.hasKey(pEntry)) {
                ORN_THROW(BadStreamFormatException,
                    (String("ResourceFile : record '") + pEntry->getName() + "' listed twice").getBuffer());
            }
            hSeen.set(pEntry, 1);
            if (pEntry->getOffset() < HeaderSize || pEntry->getOffset() >= nIdxOff) {
                ORN_THROW(BadStreamFormatException,
                    String::format("ResourceFile : entry '%s' starts at %d, outside the data area 12..%d",
                        pEntry->getName().getBuffer(), pEntry->getOffset(), nIdxOff)
                        .getBuffer());
            }
            if (pEntry->getSize() < 0
                || pEntry->getSize() > maxInflatedSize(static_cast<long long>(nIdxOff) - pEntry->getOffset())) {
                ORN_THROW(BadStreamFormatException,
                    String::format("ResourceFile : entry '%s' claims %d bytes, more than its data can hold",
                        pEntry->getName().getBuffer(), pEntry->getSize())
                        .getBuffer());
            }
        }
    } catch (Exception& e) {
        ORN_THROW(FatalErrorException,
            String::format(
                "ResourceFile::ResourceFile : index is corrupt [%s : %s at %s(%d)] nDbgStep = %d nIdxOff = %d",
                e.getClassName(), e.getMessage(), e.getFile(), e.getLine(), nDbgStep, nIdxOff)
                .getBuffer());
    }

    dropRecords.dismiss();
    // Sized for the records at once, not grown and rebuilt.
    m_hEntries.allocateBuckets(Hash<String, ResourceFileEntry*>::primeFor(lRecords.size()));
    for (ResourceFileEntry* pEntry : lRecords) {
        String sKey = pEntry->getName().toLower();
        if (m_hEntries.hasKey(sKey))
            delete m_hEntries.get(sKey);
        m_hEntries.set(sKey, pEntry);
    }
    lRecords.clear();
    m_hEntries.fitBuckets();
}

ResourceFile::~ResourceFile()
{
    ORN_TRACE();
    clearEntries();
    delete m_pFile;
}

void ResourceFile::clearEntries()
{
    ORN_TRACE();
    m_hEntries.forEach([](const String&, ResourceFileEntry* pEntry) { delete pEntry; });
    m_hEntries.clear();
}

bool ResourceFile::exists(const char* pszName)
{
    ORN_TRACE();
    return m_hEntries.hasKey(String(pszName).toLower());
}

Resource* ResourceFile::getResource(const char* pszName)
{
    ORN_TRACE();
    CallTrace::setNote(pszName);
    ResourceFileEntry* pEntry = m_hEntries.get(String(pszName).toLower());
    ORN_ASSERT(pEntry);
    int nSize = pEntry->getSize();
    ORN_ASSERT(nSize >= 0);
    std::unique_ptr<void, decltype(&std::free)> pData(std::malloc(static_cast<size_t>(nSize) + 1), &std::free);
    ORN_ASSERT(pData);
    m_pFile->seek(pEntry->getOffset());
    ZStream zip(m_pFile, -1);
    try {
        int nRead = zip.read(nSize, pData.get());
        ORN_ASSERT(nRead == nSize);
        // Up to zlib's checksum: a changed byte can inflate to other bytes
        // of the same count.
        zip.readToEnd();
    } catch (const BadStreamFormatException& e) {
        ORN_THROW(BadStreamFormatException,
            (String("ResourceFile : entry '") + pszName + "' is corrupt : " + e.getMessage()).getBuffer());
    }
    return new Resource(nSize, pData.release(), true);
}

int ResourceFile::getResourceSize(const char* pszName)
{
    ORN_TRACE();
    return m_hEntries.get(String(pszName).toLower())->getSize();
}

List<String> ResourceFile::listNames()
{
    ORN_TRACE();
    return m_hEntries.getKeys();
}

String ResourceFile::getName(const char* pszName)
{
    ORN_TRACE();
    return String(pszName);
}

List<ResourceFileEntry*>* ResourceFile::getEntries()
{
    ORN_TRACE();
    return new List<ResourceFileEntry*>(m_hEntries.getValues());
}

} // namespace Orn
