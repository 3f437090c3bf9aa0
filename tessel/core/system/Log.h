// The program log: one plain-text file, opened, appended to and closed on
// every write, so its content survives a crash up to the last line.
#pragma once

#include "orn2/String.h"

namespace Orn {
class LogFile;
}

// Lines end with "\n" only and start with a letter naming their origin:
// "G: " engine, "M: " program entry, "S: " platform, "A: " audio,
// "D: " Direct3D driver, "V: " video mode changes, "P: " game,
// "U: " listings written on request.

// Closes any open log and makes the file at pszPath the log (nothing is
// created until the first line); does nothing once logging is disabled.
// While a log is open, the foundation's warnings (Orn::warn) are its
// "G: WARNING: " lines.
void openLog(const char* pszPath);
void closeLog();
// The open log, or null.
Orn::LogFile* getLogFile();
// The open log's path, or "dummy.log" when none is open.
Orn::String getLogPath();
// printf-style; the text (at most 4095 characters) is appended as it is,
// without a line end of its own. Nothing happens while no log is open.
void logPrintf(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// Appends the text as it is, of any length; true when all of it reached
// the log's file, false when no log is open or its file cannot be opened or
// written (a report that must be read somewhere then goes elsewhere).
bool logText(const Orn::String& sText);
// From now on openLog opens nothing (a log already open stays open).
void disableLogging();
