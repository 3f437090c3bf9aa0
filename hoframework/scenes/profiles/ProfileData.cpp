// The framework's part of a player's profile: the name and its record.
#include "hoframework/scenes/profiles/ProfileData.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"

ProfileData::ProfileData() {}

ProfileData::~ProfileData() {}

void ProfileData::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeString(m_sName);
}

void ProfileData::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    // Stored data: the length is checked against the bytes left.
    m_sName = HORecordIO::readString(os);
}

Orn::String ProfileData::findImpossibleValue() const { return Orn::String(); }
