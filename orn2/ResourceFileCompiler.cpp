// ResourceFileCompiler: header, zlib-compressed entries, compressed index.
#include "orn2/ResourceFileCompiler.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistList.h"
#include "orn2/ResourceFile.h"
#include "orn2/ResourceFileEntry.h"
#include "orn2/ScopeGuard.h"
#include "orn2/Stream.h"
#include "orn2/ZStream.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace Orn {

namespace {
const int kChunkSize = 65536;
}

ResourceFileCompiler::ResourceFileCompiler(SmartPtr<Stream> pOut) : m_pOut(pOut), m_nHeaderPos(0), m_nLevel(9)
{
    ORN_TRACE();
    ORN_ASSERT(m_pOut);
}

ResourceFileCompiler::~ResourceFileCompiler()
{
    ORN_TRACE();
    m_lEntries.deleteAll();
}

void ResourceFileCompiler::setLevel(int nLevel)
{
    ORN_TRACE();
    ORN_ASSERT(nLevel >= 0 && nLevel <= 9);
    m_nLevel = nLevel;
}

void ResourceFileCompiler::begin()
{
    ORN_TRACE();
    static const unsigned char s_abMagic[3] = { 0x47, 0x52, 0x46 };
    m_pOut->write(3, s_abMagic);
    m_nHeaderPos = m_pOut->tell();
    ObjectStreamer streamer(m_pOut.get(), false);
    streamer.writeInt32(static_cast<int>(ResourceFile::Tag));
    streamer.writeInt32(0);
}

int ResourceFileCompiler::addEntry(Stream* pData, const char* pszName)
{
    ORN_TRACE();
    ORN_ASSERT(pData);
    int nOffset = m_pOut->tell();

    char* pBuffer = static_cast<char*>(std::malloc(kChunkSize));
    ORN_ASSERT(pBuffer);
    ScopeGuard freeBuffer([&] { std::free(pBuffer); });
    // No record of a failed entry, so an archive finished after it holds no
    // entry over partial data: the next entry is written over it.
    ScopeGuard rewind([&] {
        try {
            m_pOut->seek(nOffset);
        } catch (const Exception&) {
            // The output fails as a whole; the error on its way says so.
        }
    });
    int nTotal = 0;
    {
        std::unique_ptr<ZStream> pZip(new ZStream(m_pOut.get(), m_nLevel));
        // Copy what the source really holds: a read that comes back short is
        // its end, whatever getSize promised.
        for (;;) {
            int nRead = pData->read(kChunkSize, pBuffer);
            if (nRead <= 0)
                break;
            if (nRead > INT_MAX - nTotal)
                ORN_THROW(FatalErrorException,
                    (String("ResourceFileCompiler::addEntry : entry too large : ") + pszName).getBuffer());
            pZip->write(nRead, pBuffer);
            nTotal += nRead;
            if (nRead < kChunkSize)
                break;
        }
        // Ended here rather than by the destructor, which cannot report a
        // failed write of the last compressed bytes.
        pZip->finish();
    }
    rewind.dismiss();
    // Recorded once its data is all written.
    m_lEntries.append(new ResourceFileEntry(String(pszName), nOffset, nTotal, true));
    return m_pOut->tell() - nOffset;
}

void ResourceFileCompiler::finish()
{
    ORN_TRACE();
    int nIdxOff = m_pOut->tell();
    {
        ZStream zip(m_pOut.get(), 9);
        ObjectStreamer streamer(&zip, false);
        streamer.writeByte(static_cast<unsigned char>(0));
        m_lEntries.persistTo(streamer);
        zip.finish();
    }
    m_pOut->seek(m_nHeaderPos);
    {
        ObjectStreamer streamer(m_pOut.get(), false);
        streamer.writeInt32(static_cast<int>(ResourceFile::Tag));
        streamer.writeInt32(nIdxOff);
    }
    m_lEntries.deleteAll();
}

} // namespace Orn
