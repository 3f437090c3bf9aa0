// A mini-game screen's saved numbers and texts and their record.
#include "corvane2/player/MinigameState.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"
#include "orn2/PersistList.h"

namespace {

// The record version written in front.
const int kVersion = 1;

} // namespace

// Starts with value 0 and both lists empty; clear() later empties the lists but leaves the value.
MinigameState::MinigameState() : m_nValue(0) {}

void MinigameState::clear()
{
    ORN_TRACE();
    m_lNumbers.clear();
    m_lTexts.clear();
}

void MinigameState::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeInt32(kVersion);
    os.writeInt32(m_nValue);
    // Each list is preceded by a byte 0 that persistFrom reads back and discards, so both sides
    // must keep the same order.
    os.writeByte(static_cast<unsigned char>(0));
    m_lNumbers.persistTo(os);
    os.writeByte(static_cast<unsigned char>(0));
    m_lTexts.persistTo(os);
}

void MinigameState::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    int nVersion;
    // The version is read only to move past it; no value is refused.
    os.readInt32(nVersion);
    os.readInt32(m_nValue);
    unsigned char bIgnored;
    os.readByte(bIgnored);
    m_lNumbers.persistFrom(os);
    os.readByte(bIgnored);
    HORecordIO::readStringList(os, m_lTexts);
}
