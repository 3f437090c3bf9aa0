// The optional process-wide exception log: when set, every exception writes
// a short report to it at the moment it is made.
#pragma once

#include "orn2/SmartPtr.h"
#include "orn2/Stream.h"

namespace Orn {

// Replaces the log stream (a null reference switches the log off). Giving
// the current stream again changes nothing.
void setExceptionLog(const SmartPtr<Stream>& pStream);
// A new reference to the log stream; null when none is set.
SmartPtr<Stream> getExceptionLog();

} // namespace Orn
