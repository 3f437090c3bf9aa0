// A scene speech's counts and its record.
#include "corvane2/player/CorvaneSpeechCounter.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistList.h"

CorvaneSpeechCounter::CorvaneSpeechCounter() : m_nPending(0), m_nWaiting(0), m_bSuspect(false) {}

CorvaneSpeechCounter::~CorvaneSpeechCounter() {}

void CorvaneSpeechCounter::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeByte(static_cast<unsigned char>(0));
    // The texts are written as a list record, and persistFrom reads them back through
    // HORecordIO::readStringList.
    m_lTexts.persistTo(os);
    os.writeInt32(m_nPending);
    os.writeBool(m_bSuspect);
}

void CorvaneSpeechCounter::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    unsigned char bIgnored;
    os.readByte(bIgnored);
    HORecordIO::readStringList(os, m_lTexts);
    os.readInt32(m_nPending);
    os.readBool(m_bSuspect);
    // m_nWaiting is not stored, so after a read it starts again at 0 for the scene to count.
    m_nWaiting = 0;
}
