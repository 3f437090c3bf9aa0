// The crash log's file: opened ahead of time and written with write(2) only,
// so that a process failing inside a signal handler can still append to it.
#pragma once

class CrashLogFile {
public:
    // Appends from now on (created when missing); a file already open is
    // closed first. False when the file cannot be opened.
    static bool open(const char* pszPath);
    static void close();
    // As many of the nLength bytes as the disk takes; nothing while no file
    // is open. Async-signal-safe.
    static void write(const char* pszText, int nLength);

private:
    static int s_nFd;
};
