// Crash reporting: the program's crash handler hook, its installation, and
// the log writer that is safe to use while the process is failing.
#pragma once

class IProcessServices;

// The program's crash handler, defined beside the program's entry and given
// the signal number. It writes the report (CrashReport::write) and ends the
// process with exit code 1. It runs inside a signal handler, so it may only
// make async-signal-safe calls: no heap, no stdio, no locks.
[[noreturn]] void onSignal(int nCode);

// Opens the crash log over the application log's file (when a log is open)
// and routes the fatal signals to onSignal through the installed process
// services. The program's entry calls it once, after naming the log.
void installCrashHandlers();

// Writes into one file opened ahead of time through the process services,
// so every member but open is async-signal-safe. Lines reach the file in
// the order written and mix with the application log's own appends.
class CrashReport {
public:
    // Appends to the file from now on (created when missing); a previous
    // crash log is closed. False when the file cannot be opened or no
    // process services are installed.
    static bool open(const char* pszPath);
    static void close();
    static bool isOpen();

    // These write nothing while no file is open.
    static void write(const char* pszText);
    static void writeDecimal(int n);
    // Upper-case digits, no leading zeros.
    static void writeHex(unsigned int n);
    // The live call-trace stack in the layout of the exception reports:
    // "M: ----- Stack trace -----", then per frame from the outermost
    // "M: [NN] text [file line]" (NN the distance from the innermost frame,
    // encoded texts with a leading "$") and " - note" when there is one.
    static void writeStackTrace();
    // The whole report: "M: ** SIG <code> [<code in hex>]" (the stack
    // heading follows on the same line), the stack, "**", "M: == END ==" and
    // an empty line.
    static void writeReport(int nCode);

private:
    // The services that opened the crash log; null while none is open.
    static IProcessServices* s_pServices;
};
