// The program's entry: one game per window class, the per-user files, the
// program's folder, the crash reports, and the report of an exception that
// ends the run (in the log, and its error line on standard error; the whole
// report there when the log cannot be written). Every log line written here
// starts with "M: ".
#include "corvane2/app/CorvaneApp.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/File.h"
#include "orn2/List.h"
#include "orn2/String.h"
#include "platform/windows/ProgramPath.h"
#include "platform/windows/SingleInstance.h"
#include "platform/windows/WindowsProcessServices.h"
#include "platform/windows/WindowsSystemServices.h"
#include "tessel/core/drivers/IPlatform.h"
#include "tessel/core/system/CrashReport.h"
#include "tessel/core/system/Log.h"
#include "tessel/core/system/ProcessServices.h"
#include "tessel/core/system/SystemServices.h"
#include "tessel/core/system/UserFolders.h"
#include "tessel/sdl/SDLCrashHook.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

const char* const kGameTitle = "Casewick";
const char* const kUserFolder = "Ostrel\\Corvane2";
const char* const kFileBase = "corvane2";
// A longer log is deleted at start-up.
const int kLogLimit = 32768;
// Window-class names are cut to this many characters, as a fixed buffer of
// 260 with its terminator would hold.
const int kClassNameLength = 259;

// Exit codes: a normal run; another instance runs; a crash (the crash
// handlers end with it); an exception that ended the run.
const int kExitNormal = 0;
const int kExitOtherInstance = 1;
const int kExitCrash = 1;
const int kExitException = 2;

// The token after the first "--wndclass", cut to its length limit; the
// game's title without one (also when "--wndclass" is the last token).
Orn::String windowClassName(const Orn::List<Orn::String>& lTokens)
{
    ORN_TRACE();
    for (auto* pNode = lTokens.getHead(); pNode; pNode = pNode->m_pNext) {
        if (pNode->m_value == "--wndclass") {
            if (!pNode->m_pNext || pNode->m_pNext->m_value.isEmpty())
                break;
            return pNode->m_pNext->m_value.left(kClassNameLength);
        }
    }
    return Orn::String(kGameTitle);
}

// The log as it was left by earlier runs is kept up to its limit; one that
// cannot be read or removed is left as it is.
void trimLog(const char* pszPath)
{
    ORN_TRACE();
    try {
        if (!Orn::File::exists(pszPath))
            return;
        int nSize = 0;
        {
            Orn::File file(pszPath, 1);
            nSize = file.getSize();
        }
        if (nSize > kLogLimit)
            Orn::File::remove(pszPath);
    } catch (const Orn::Exception&) {
        // The new lines are appended to it.
    }
}

// The captured trace as the report shows it, the outermost frame with the
// highest number and the innermost numbered 0. Texts from the trace and its
// notes go in as they stand, never as formats.
Orn::String stackTraceText(const Orn::CallTraceSnapshot* pSnapshot)
{
    ORN_TRACE();
    if (!pSnapshot)
        return Orn::String("M: ----- Stack trace not available -----\n");
    Orn::String sText("M: ----- Stack trace -----\n");
    int nCount = pSnapshot->getCount();
    for (int i = 0; i < nCount; ++i) {
        sText += Orn::String::format("M: [%02d] ", nCount - i - 1);
        sText += pSnapshot->getEntryText(i);
        sText += " [";
        sText += pSnapshot->getSourceFile(i);
        sText += Orn::String::format(" %d]", pSnapshot->getLine(i));
        const char* pszNote = pSnapshot->getNote(i);
        if (pszNote && pszNote[0]) {
            sText += " - ";
            sText += pszNote;
        }
        sText += "\n";
    }
    return sText;
}

// The whole report of an exception that ended the run, as the log keeps it.
Orn::String exceptionReport(const Orn::String& sError, const Orn::CallTraceSnapshot* pSnapshot)
{
    ORN_TRACE();
    Orn::String sText("\nM: ******************** EXCEPTION ********************\nM:\nM: ");
    sText += sError;
    sText += "M:\n";
    sText += stackTraceText(pSnapshot);
    sText += "M:\nM: ***************************************************\n";
    return sText;
}

// The window closes without a word: a player who started the game from a
// terminal reads there why it ended (the error line the log has, without
// its prefix) and where the whole report is. A log that could not be
// written (no folder the game may write to) has no report: it comes here.
void tellTerminal(const Orn::String& sError, const Orn::String& sReport, bool bLogged)
{
    ORN_TRACE();
    std::fprintf(stderr, "%s", sError.getBuffer());
    if (bLogged) {
        std::fprintf(stderr, "The log has the whole report: %s\n", getLogPath().getBuffer());
    } else {
        std::fprintf(stderr, "The log %s could not be written; the whole report follows.\n", getLogPath().getBuffer());
        std::fputs(sReport.getBuffer(), stderr);
    }
    std::fflush(stderr);
}

#ifdef CORVANE2_TEST_SWITCHES
// Test builds only: CORVANE2_TEST_CRASH=SIGSEGV makes the run crash once the
// application exists, so that the crash report can be checked end to end.
[[gnu::noinline]] void crashWhenAsked()
{
    ORN_TRACE();
    const char* pszCrash = std::getenv("CORVANE2_TEST_CRASH");
    if (pszCrash && std::strcmp(pszCrash, "SIGSEGV") == 0) {
        Orn::CallTrace::setNote("test crash");
        std::raise(SIGSEGV);
    }
}
#endif

// The game's life from naming its files to its last log line. argv[0] is a
// stand-in ("(dummy)"), the arguments follow. 0 after a normal run, 2 after
// an exception ended it.
int runGame(int argc, char** argv)
{
    ORN_TRACE();
    GameApp::setConfigPath(kFileBase, kUserFolder);
    GameApp::setLogPath(kFileBase, kUserFolder);
    trimLog(getLogPath().getBuffer());

    // The game finds its data beside the program.
    Orn::String sFolder = ProgramPath::getModuleFolder();
    if (!sFolder.isEmpty() && chdir(sFolder.getBuffer()) != 0) {
        // The current folder stays; the log shows which it is.
    }
    logPrintf("\n");
    logPrintf("M: == STARTUP ==\n");
    logPrintf("M: chdir(%s)\n", sFolder.getBuffer());
    logPrintf("M: CWD %s\n", getCurrentFolder().getBuffer());

    installCrashHandlers();
    logPrintf("M: initSignals\n");
    if (argc > 1)
        logPrintf("M: Have args\n");

    Orn::String sError;
    bool bCaught = false;
    Orn::CallTraceSnapshot* pSnapshot = nullptr;
    CorvaneApp* pApp = nullptr;
    try {
        pApp = new CorvaneApp();
        Orn::List<Orn::String> lArgs;
        for (int i = 1; i < argc; ++i)
            lArgs.append(Orn::String(argv[i]));
        pApp->setArgs(lArgs);
#ifdef CORVANE2_TEST_SWITCHES
        crashWhenAsked();
#endif
        pApp->run();
        CorvaneApp* pDone = pApp;
        pApp = nullptr;
        delete pDone;
    } catch (const Orn::Exception& e) {
        sError = Orn::String::format("Error : %s [%s:%d]\n", e.getMessage(), e.getFile(), e.getLine());
        bCaught = true;
        pSnapshot = new Orn::CallTraceSnapshot(e.getTrace());
    }

    if (bCaught) {
        const Orn::String sReport = exceptionReport(sError, pSnapshot);
        delete pSnapshot;
        tellTerminal(sError, sReport, logText(sReport));
        if (pApp) {
            // What the player chose is kept: the settings as read and
            // changed so far (never a table that was not read yet).
            try {
                if (pApp->getConfigStatus() != 0)
                    pApp->saveConfig();
            } catch (const Orn::Exception& e) {
                logPrintf("M: Settings not saved: %s\n", e.getMessage());
            }
            if (pApp->getPlatform())
                pApp->getPlatform()->shutdown();
            try {
                delete pApp;
            } catch (const Orn::Exception& e) {
                logPrintf("M: Shutdown failed: %s\n", e.getMessage());
            }
        }
    }
    logPrintf("M: == END ==\n");
    logPrintf("\n");
    closeLog();
    return bCaught ? kExitException : kExitNormal;
}

} // namespace

// The crash handler: only async-signal-safe calls from here on. The report
// goes to the crash log opened at start-up, the desktop gets its display
// back when the game was in full screen, and the process ends with 1.
void onSignal(int nCode)
{
    CrashReport::writeReport(nCode);
    SDLCrashHook::leaveFullscreen();
    _exit(kExitCrash);
}

// One game per window class: a second start brings the running game's
// window to the front and ends with 1. Otherwise the game runs with its
// arguments behind a stand-in program name.
int main(int argc, char** argv)
{
    static WindowsProcessServices s_processServices;
    static WindowsSystemServices s_systemServices;
    setProcessServices(&s_processServices);
    setSystemServices(&s_systemServices);

    Orn::List<Orn::String> lTokens;
    for (int i = 1; i < argc; ++i)
        lTokens.append(Orn::String(argv[i]));
    Orn::String sClass = windowClassName(lTokens);

    // Taken before the settings are read and held to the end: a damaged
    // settings file kept by a copy takes a name it has just seen free,
    // which no second game may make meanwhile.
    unsigned long nRunning = 0;
    if (!SingleInstance::acquire(getAppDataFolder(kUserFolder).getBuffer(), sClass.getBuffer(), &nRunning)) {
        bool bRaised = SingleInstance::raiseWindow(nRunning);
        std::fprintf(stderr, "%s is already running%s.\n", kGameTitle,
            bRaised ? "; its window was brought to the front" : "");
        return kExitOtherInstance;
    }
    // SDL names its window's class after it, and opens the window in the
    // middle of the desktop (a mode change later centres it again).
    setenv("SDL_VIDEO_X11_WMCLASS", sClass.getBuffer(), 1);
    setenv("SDL_VIDEO_CENTERED", "1", 0);

    // The vector the game runs with: a stand-in name, then each argument
    // in a copy of its own.
    int nCount = lTokens.size();
    char** ppszArgs = new char*[nCount + 1];
    ppszArgs[0] = strdup("(dummy)");
    for (int i = 0; i < nCount; ++i)
        ppszArgs[i + 1] = strdup(lTokens[i].getBuffer());
    int nResult = runGame(nCount + 1, ppszArgs);
    for (int i = 0; i <= nCount; ++i)
        std::free(ppszArgs[i]);
    delete[] ppszArgs;
    SingleInstance::release();
    return nResult;
}
