// A game scene's saved record: its speech counters, its play value and the
// framework's scene state.
#include "corvane2/player/CorvaneSceneData.h"

#include "corvane2/player/CorvaneSpeechCounter.h"
#include "corvane2/player/ProfileRecordRefs.h"
#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"

namespace {

// A speech entry takes its name (2 bytes) and a pointer record (5) at least.
const int kMinSpeechBytes = 7;

} // namespace

// The value starts at 0, so a record that was never read holds the same value as one that has been
// cleared.
CorvaneSceneData::CorvaneSceneData() : m_hSpeeches(97), m_nValue(0) {}

CorvaneSceneData::~CorvaneSceneData() {}

void CorvaneSceneData::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    // This leading byte 0 is the one persistFrom reads and throws away, so the two must keep the
    // same order.
    os.writeByte(static_cast<unsigned char>(0));
    ProfileRecordRefs::writeTableHeader(os, m_hSpeeches.size());
    // A counter's body follows only when writeTag returns true; otherwise the tag alone points
    // back to a counter already written.
    m_hSpeeches.forEach([&os](const Orn::String& sName, const Orn::SmartPtr<CorvaneSpeechCounter>& pCounter) {
        os.writeString(sName);
        if (ProfileRecordRefs::writeTag(os, pCounter.get()))
            pCounter->persistTo(os);
    });
    os.writeInt32(m_nValue);
    // The framework's part comes after the value because persistFrom reads it in that place.
    HOSaveData::persistTo(os);
}

void CorvaneSceneData::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    // These refs exist only for this call, so back-references in a record read alone reach only
    // the counters read within it.
    ProfileRecordRefs refs;
    persistFrom(os, refs);
}

void CorvaneSceneData::persistFrom(Orn::ObjectStreamer& os, ProfileRecordRefs& refs)
{
    ORN_TRACE();
    // The table is emptied before reading, so it ends with exactly the stored entries, and
    // readTableKey checks each new name against them.
    m_hSpeeches.clear();
    unsigned char bIgnored;
    os.readByte(bIgnored);
    // Each entry takes at least 7 bytes, and the count is checked against that: with 70 bytes
    // left, no more than 10 entries can fit.
    const int nCount = ProfileRecordRefs::readTableHeader(os, kMinSpeechBytes, "speech count");
    for (int i = 0; i < nCount; ++i) {
        const Orn::String sName = ProfileRecordRefs::readTableKey(os, m_hSpeeches, "speech");
        int nId = 0;
        Orn::SmartPtr<CorvaneSpeechCounter> pCounter;
        switch (ProfileRecordRefs::readTag(os, &nId)) {
        case ProfileRecordRefs::TAG_NEW:
            pCounter = new CorvaneSpeechCounter();
            pCounter->persistFrom(os);
            // The counter is entered after its body is read, so a later TAG_KNOWN with the same id
            // finds it.
            refs.add(nId, ProfileRecordRefs::KIND_SPEECH_COUNTER, pCounter.get());
            break;
        case ProfileRecordRefs::TAG_KNOWN:
            pCounter = static_cast<CorvaneSpeechCounter*>(refs.find(nId, ProfileRecordRefs::KIND_SPEECH_COUNTER));
            break;
        // Any other tag leaves pCounter empty, and the name is then dropped below.
        default:
            break;
        }
        // A name without a counter is dropped: the scene counts on one.
        if (pCounter)
            m_hSpeeches.set(sName, pCounter);
    }
    os.readInt32(m_nValue);
    HOSaveData::persistFrom(os);
}

void CorvaneSceneData::clear()
{
    ORN_TRACE();
    // Clearing only lets go of this table's hold on each counter; a running scene that shares one
    // keeps it.
    m_hSpeeches.clear();
    m_nValue = 0;
    HOSaveData::clear();
}
