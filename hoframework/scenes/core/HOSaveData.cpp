// The scene save record and its persistence.
#include "hoframework/scenes/core/HOSaveData.h"

#include "hoframework/scenes/core/HORecordIO.h"
#include "orn2/CallTrace.h"
#include "orn2/ObjectStreamer.h"

HOSaveData::HOSaveData() : bHasData(false) {}

HOSaveData::~HOSaveData() {}

void HOSaveData::persistTo(Orn::ObjectStreamer& os) const
{
    ORN_TRACE();
    os.writeBool(bHasData);
    os.writeString(sBlob);
}

void HOSaveData::persistFrom(Orn::ObjectStreamer& os)
{
    ORN_TRACE();
    // Read in the order persistTo writes: the flag, then the blob, whose length must fit in the
    // bytes left.
    os.readBool(bHasData);
    sBlob = HORecordIO::readString(os);
}

// sBlob keeps its old text; only bHasData says whether that text counts.
void HOSaveData::clear() { bHasData = false; }
