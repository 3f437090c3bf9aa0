// A case's suspect and its record.
#include "corvane2/hud/Suspect.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"

Suspect::Suspect() : m_bRevealed(false) {}

Suspect::Suspect(const Orn::String& sName) : m_sName(sName), m_bRevealed(false) {}

void Suspect::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeString(m_sName);
    os.writeBool(m_bRevealed);
    os.writeString(m_sRevealText);
}

void Suspect::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    // Fields come back in the order persistTo writes them (name, revealed flag, reveal text);
    // changing the order or adding a field on one side only misreads every later value.
    m_sName = HORecordIO::readString(os);
    os.readBool(m_bRevealed);
    m_sRevealText = HORecordIO::readString(os);
}
