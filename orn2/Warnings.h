// Warnings of the foundation: input it reads but that deserves a note (an
// outdated format). They go to the sink the program installs, its log.
#pragma once

namespace Orn {

// Receives one warning line, without a line end. Must not throw.
typedef void (*WarningSink)(const char* pszText);

// Replaces the sink; null drops the warnings from then on (the default).
void setWarningSink(WarningSink pfnSink);
WarningSink getWarningSink();
// Hands the text to the sink, if any.
void warn(const char* pszText);

} // namespace Orn
