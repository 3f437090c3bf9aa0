// Profiling lines: time since the last mark and since the start, printed to
// the standard output and the application log.
#pragma once

// Both marks become now.
void resetClock();
// "CLOCK : label : step [acc total]" in seconds; the last mark becomes now.
void logClock(const char* pszLabel);
