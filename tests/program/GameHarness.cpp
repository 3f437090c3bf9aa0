// The harness of the real program: processes, the log, xdotool, the close
// request and the game's clock through Xlib, the window's pixels, and the
// waits in game time.
#include "GameHarness.h"

#include "BuildPaths.h"
#include "GameTimeWait.h"

#include "tessel/sdl/GameClockReporter.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <glob.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// How often a wait looks (screen, log), and how often a pause reads the
// game's clock, in milliseconds of the wall clock.
const int kPollMs = 50;
const int kPausePollMs = 10;

int s_nHarnesses = 0;

// argv for execvp; the strings must outlive the call.
std::vector<char*> argvOf(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (std::string& s : args)
        argv.push_back(&s[0]);
    argv.push_back(nullptr);
    return argv;
}

void sleepMs(int n) { std::this_thread::sleep_for(std::chrono::milliseconds(n)); }

// Milliseconds of the steady wall clock.
long wallMs()
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Polls fn every kPollMs of the wall clock until it is true or the time
// runs out: a wait of 0 looks once; any other lasts at least
// GameHarness::kMinWallWaitMs. Only for what comes before the game's clock
// (the window) or after it (the exit).
template <class Fn> bool pollWallClock(Fn fn, int nTimeoutMs)
{
    int nMs = nTimeoutMs > 0 ? std::max(nTimeoutMs, GameHarness::kMinWallWaitMs) : 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
    for (;;) {
        if (fn())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        sleepMs(kPollMs);
    }
}

// A property read of a window that went away is a failed read, not the
// end of the test process, which Xlib's default handler would make it.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The exit code of a finished child, -2 for one that did not exit
// normally, -1 while it runs.
int reap(pid_t pid, bool bWait)
{
    int nStatus = 0;
    pid_t r = waitpid(pid, &nStatus, bWait ? 0 : WNOHANG);
    if (r == 0)
        return -1;
    if (r < 0)
        return -2;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -2;
}

} // namespace

GameHarness::GameHarness()
{
    m_sClass = "CasewickTest" + std::to_string(getpid()) + "x" + std::to_string(++s_nHarnesses);
}

GameHarness::~GameHarness()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
    for (std::size_t i = 0; i < m_pids.size(); ++i) {
        if (m_exitCodes[i] == -1 && reap(m_pids[i], false) == -1) {
            kill(m_pids[i], SIGKILL);
            reap(m_pids[i], true);
        }
    }
    // A failed test keeps the program's log beside its screenshots.
    if (::testing::Test::HasFailure()) {
        const std::string sTest = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ofstream(std::string(CASEWICK_TEST_ARTEFACTS) + "/program/" + sTest + ".log") << log();
    }
}

std::string GameHarness::programPath() { return CORVANE2_PROGRAM; }

std::string GameHarness::copyProgramWithout(const TempFolder& folder, const std::string& sLeftOut)
{
    namespace fs = std::filesystem;
    const fs::path from = fs::path(programPath()).parent_path();
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string sName = entry.path().filename().string();
        if (sName == sLeftOut || sName == "CMakeFiles")
            continue;
        fs::copy(entry.path(), fs::path(folder.path()) / sName, fs::copy_options::recursive);
    }
    return folder.file(fs::path(programPath()).filename().string());
}

void GameHarness::start(const std::vector<std::string>& args, const std::vector<std::string>& env,
    const std::string& sProgram)
{
    std::vector<std::string> argv = { sProgram.empty() ? programPath() : sProgram, "--windowed", "--wndclass", m_sClass,
        GameClockReporter::kOption };
    argv.insert(argv.end(), args.begin(), args.end());
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        setenv("HOME", m_home.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home.path() + "/.local/share").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The window opens where SDL puts it; the game centres it.
        unsetenv("SDL_WINDOWID");
#ifdef __SANITIZE_ADDRESS__
        // Mesa unloads its software rasteriser with the last window, and the
        // leak checker can then neither name nor suppress what it kept;
        // loaded from the start it is never unloaded (tests/xvfb-leaks.supp
        // names it).
        glob_t found;
        if (glob("/usr/lib/*/dri/swrast_dri.so", 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
            setenv("LD_PRELOAD", found.gl_pathv[0], 1);
            // The sanitizer's runtime is linked in; it need not come first.
            const char* pszOptions = std::getenv("ASAN_OPTIONS");
            std::string sOptions = pszOptions && *pszOptions ? std::string(pszOptions) + ":" : std::string();
            setenv("ASAN_OPTIONS", (sOptions + "verify_asan_link_order=0").c_str(), 1);
        }
        globfree(&found);
#endif
        for (const std::string& sEntry : env)
            putenv(strdup(sEntry.c_str()));
        std::vector<char*> pointers = argvOf(argv);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    m_pids.push_back(pid);
    m_exitCodes.push_back(-1);
    m_nWindow = 0;
}

int GameHarness::waitForExitOf(int nStart, int nTimeoutMs)
{
    std::size_t i = static_cast<std::size_t>(nStart);
    if (i >= m_pids.size())
        return -2;
    // A hung game does not end by itself: one look.
    if (!m_hang.sReason.empty())
        nTimeoutMs = 0;
    pollWallClock(
        [&] {
            if (m_exitCodes[i] == -1)
                m_exitCodes[i] = reap(m_pids[i], false);
            return m_exitCodes[i] != -1;
        },
        nTimeoutMs);
    return m_exitCodes[i];
}

int GameHarness::waitForExit(int nTimeoutMs) { return waitForExitOf(static_cast<int>(m_pids.size()) - 1, nTimeoutMs); }

bool GameHarness::isRunning(int nStart)
{
    if (nStart < 0)
        nStart = static_cast<int>(m_pids.size()) - 1;
    return waitForExitOf(nStart, 0) == -1;
}

std::string GameHarness::userFolder() const { return m_home.path() + "/.local/share/Ostrel/Corvane2"; }

std::string GameHarness::log() const
{
    std::ifstream in(logPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> GameHarness::missingTexts() const
{
    std::vector<std::string> lines;
    std::istringstream in(log());
    for (std::string sLine; std::getline(in, sLine);)
        if (sLine.rfind("G: No text for the key ", 0) == 0)
            lines.push_back(sLine);
    return lines;
}

bool GameHarness::waitForLog(const std::string& sText, int nTimeoutMs)
{
    return pollGameTime([&] { return log().find(sText) != std::string::npos; }, nTimeoutMs,
        "a wait for the log line \"" + sText + "\"");
}

bool GameHarness::anyRunning()
{
    for (std::size_t i = 0; i < m_pids.size(); ++i) {
        if (isRunning(static_cast<int>(i)))
            return true;
    }
    return false;
}

long GameHarness::gameTimeMs()
{
    if (m_nWindow == 0)
        return -1;
    if (!m_pDisplay) {
        m_pDisplay = XOpenDisplay(nullptr);
        if (!m_pDisplay)
            return -1;
        m_nClockAtom = XInternAtom(m_pDisplay, GameClockReporter::kProperty, False);
    }
    XErrorHandler fnPrevious = XSetErrorHandler(ignoreXError);
    Atom type = 0;
    int nFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char* pData = nullptr;
    long nMs = -1;
    if (XGetWindowProperty(m_pDisplay, static_cast<Window>(m_nWindow), static_cast<Atom>(m_nClockAtom), 0, 1, False,
            XA_CARDINAL, &type, &nFormat, &nItems, &nAfter, &pData)
            == Success
        && type == XA_CARDINAL && nFormat == 32 && nItems == 1 && pData) {
        // Xlib hands 32-bit items over as longs.
        nMs = static_cast<long>(*reinterpret_cast<unsigned long*>(pData) & 0xFFFFFFFFul);
    }
    if (pData)
        XFree(pData);
    XSetErrorHandler(fnPrevious);
    return nMs;
}

GameTimeWait GameHarness::beginWait(long nBudgetMs) { return GameTimeWait(nBudgetMs, m_nStallMs, wallMs(), &m_hang); }

bool GameHarness::goesOn(GameTimeWait& wait) { return wait.update(gameTimeMs(), wallMs(), anyRunning()); }

void GameHarness::tellWhyItEnded(const GameTimeWait& wait, const std::string& sWhat)
{
    if (wait.outcome() == GameTimeWait::Stalled) {
        ADD_FAILURE() << "The game hangs: " << wait.reason() << ", during " << sWhat << " (after " << wait.elapsedMs()
                      << " ms of its game time). The harness's later waits, pauses and clicks end at once.";
    } else if (!wait.reason().empty()) {
        std::cerr << "GameHarness: " << sWhat << " ended early: " << wait.reason() << std::endl;
    }
}

bool GameHarness::pollGameTime(const std::function<bool()>& fn, int nTimeoutMs, const std::string& sWhat)
{
    GameTimeWait wait = beginWait(nTimeoutMs > 0 ? std::max(nTimeoutMs, kMinWaitMs) : 0);
    for (;;) {
        // The clock first: a look that follows a reading of the whole budget
        // has seen the game run it.
        const bool bGoesOn = goesOn(wait);
        if (fn())
            return true;
        if (!bGoesOn) {
            tellWhyItEnded(wait, sWhat);
            return false;
        }
        sleepMs(kPollMs);
    }
}

void GameHarness::pause(int nMs, const std::string& sWhat)
{
    GameTimeWait wait = beginWait(nMs);
    while (goesOn(wait))
        sleepMs(kPausePollMs);
    tellWhyItEnded(wait, sWhat);
}

void GameHarness::letRun(int nMs) { pause(nMs, "a pause of " + std::to_string(nMs) + " ms"); }

std::string GameHarness::xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = { "xdotool" };
    argv.insert(argv.end(), args.begin(), args.end());
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        int nNull = open("/dev/null", O_WRONLY);
        dup2(nNull, 2);
        std::vector<char*> pointers = argvOf(argv);
        execvp("xdotool", pointers.data());
        _exit(127);
    }
    close(fds[1]);
    std::string sOut;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        sOut.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    if (reap(pid, true) == 127)
        throw std::runtime_error("xdotool is missing (Debian package xdotool)");
    return sOut;
}

unsigned long GameHarness::waitForWindow(int nTimeoutMs)
{
    pollWallClock(
        [&] {
            std::string sFound = xdotool({ "search", "--onlyvisible", "--class", "^" + m_sClass + "$" });
            m_nWindow = std::strtoul(sFound.c_str(), nullptr, 10);
            return m_nWindow != 0;
        },
        nTimeoutMs);
    return m_nWindow;
}

bool GameHarness::isWindowVisible()
{
    std::string sFound = xdotool({ "search", "--onlyvisible", "--class", "^" + m_sClass + "$" });
    return !sFound.empty();
}

void GameHarness::moveMouse(int x, int y)
{
    xdotool({ "mousemove", "--window", std::to_string(m_nWindow), std::to_string(x), std::to_string(y) });
}

void GameHarness::click(int x, int y)
{
    // A hung game gets no more clicks: the test has failed, and the pause
    // would wait for nothing.
    if (!m_hang.sReason.empty())
        return;
    moveMouse(x, y);
    // The game sees the pointer arrive before the button goes down.
    pause(100, "the pause before a click at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    xdotool({ "click", "1" });
}

void GameHarness::key(const std::string& sKey) { xdotool({ "key", "--window", std::to_string(m_nWindow), sKey }); }

void GameHarness::type(const std::string& sText)
{
    xdotool({ "type", "--window", std::to_string(m_nWindow), "--delay", "60", sText });
}

void GameHarness::requestClose()
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        throw std::runtime_error("no X display");
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(m_nWindow);
    event.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(pDisplay, static_cast<Window>(m_nWindow), False, NoEventMask, &event);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
}

void GameHarness::sendSignal(int nSignal)
{
    if (!m_pids.empty())
        kill(m_pids.back(), nSignal);
}

WindowReadBack GameHarness::screenshot(const std::string& sName)
{
    // The pixels are SDL's drawing window, a child of the top-level one.
    WindowReadBack pixels(m_nWindow, 800, 600);
    if (pixels.ok() && !sName.empty())
        pixels.savePng(std::string(CASEWICK_TEST_ARTEFACTS) + "/program/" + sName + ".png");
    return pixels;
}

bool GameHarness::waitForScreen(const std::function<bool(const WindowReadBack&)>& check, int nTimeoutMs)
{
    return pollGameTime(
        [&] {
            WindowReadBack pixels = screenshot();
            return pixels.ok() && check(pixels);
        },
        nTimeoutMs, "a wait for a screen");
}

bool GameHarness::screenHolds(const std::function<bool(const WindowReadBack&)>& check, int nForMs)
{
    GameTimeWait wait = beginWait(nForMs);
    for (;;) {
        const bool bGoesOn = goesOn(wait);
        WindowReadBack pixels = screenshot();
        if (!pixels.ok() || !check(pixels))
            return false;
        if (!bGoesOn) {
            tellWhyItEnded(wait, "a screen held for " + std::to_string(nForMs) + " ms");
            return wait.outcome() == GameTimeWait::BudgetRun;
        }
        sleepMs(kPollMs);
    }
}

bool GameHarness::mainMenuShows(const WindowReadBack& p) { return near(p.at(45, 300), 92, 56, 30, 12); }

bool GameHarness::newPlayerCardShows(const WindowReadBack& p) { return near(p.at(230, 300), 237, 221, 187, 20); }

bool GameHarness::developerPageShows(const WindowReadBack& p) { return near(p.at(132, 440), 227, 208, 167, 20); }

bool GameHarness::genericCardShows(const WindowReadBack& p) { return near(p.at(198, 300), 70, 42, 22, 30); }

bool GameHarness::sceneMenuShows(const WindowReadBack& p)
{
    return near(p.at(700, 560), 0, 0, 0, 8) && near(p.at(20, 560), 0, 0, 0, 8);
}

bool GameHarness::openDeveloperPage()
{
    key("F12");
    return waitForScreen(developerPageShows, 8000);
}

bool GameHarness::launcherShows(const WindowReadBack& p)
{
    return near(p.at(700, 580), 0, 0, 0, 8) && near(p.at(20, 580), 0, 0, 0, 8) && !near(p.at(20, 10), 0, 0, 0, 8);
}

bool GameHarness::startToDeveloperPage(const std::vector<std::string>& args)
{
    return startToFirstScreen(args) && createFirstPlayer("Ada") && openDeveloperPage();
}

bool GameHarness::startToPuzzleLauncher()
{
    if (!startToDeveloperPage({ "--developer" }))
        return false;
    key("y");
    return waitForScreen(launcherShows, 5000);
}

bool GameHarness::launchPuzzle(int x, int y, const std::function<bool(const WindowReadBack&)>& shows,
    const std::string& sFailureShot)
{
    click(x, y);
    return waitForScreenOrKeep(shows, sFailureShot, 30000);
}

bool GameHarness::waitForScreenOrKeep(const std::function<bool(const WindowReadBack&)>& check,
    const std::string& sFailureShot, int nTimeoutMs)
{
    if (waitForScreen(check, nTimeoutMs))
        return true;
    screenshot(sFailureShot);
    return false;
}

bool GameHarness::skipSplash(int nTimeoutMs)
{
    return pollGameTime(
        [&] {
            WindowReadBack pixels = screenshot();
            if (pixels.ok() && (mainMenuShows(pixels) || newPlayerCardShows(pixels)))
                return true;
            // Beside the menu's buttons and the card's.
            click(700, 150);
            return false;
        },
        nTimeoutMs, "the clicks through the splash");
}

bool GameHarness::actUntil(const std::function<void()>& act, const std::function<bool(const WindowReadBack&)>& check,
    int nTimeoutMs, int nRetryMs)
{
    // Like every wait for something to come, at least kMinWaitMs in all;
    // the retries, like the whole, in game time, so that a slow machine
    // never acts again before the first act could show.
    GameTimeWait whole = beginWait(std::max(nTimeoutMs, kMinWaitMs));
    for (;;) {
        act();
        // Not waitForScreen, whose shortest wait is far longer than a retry.
        // The whole wait, begun first, is the one that sees a hang.
        GameTimeWait retry = beginWait(nRetryMs);
        for (;;) {
            const long nGameMs = gameTimeMs(), nWallMs = wallMs();
            const bool bRunning = anyRunning();
            const bool bGoesOn = whole.update(nGameMs, nWallMs, bRunning);
            const bool bRetryGoesOn = retry.update(nGameMs, nWallMs, bRunning);
            WindowReadBack pixels = screenshot();
            if (pixels.ok() && check(pixels))
                return true;
            if (!bGoesOn) {
                tellWhyItEnded(whole, "acts until a screen shows");
                return false;
            }
            if (!bRetryGoesOn)
                break;
            sleepMs(kPollMs);
        }
    }
}

bool GameHarness::startToFirstScreen(const std::vector<std::string>& args)
{
    start(args);
    return waitForWindow() != 0 && skipSplash();
}

bool GameHarness::createFirstPlayer(const std::string& sName)
{
    // The card's paper, and its OK alone in the middle, greyed out.
    auto cardShows = [](const WindowReadBack& p) {
        return newPlayerCardShows(p) && near(p.at(336, 480), 111, 119, 111, 20);
    };
    if (!waitForScreen(cardShows, 8000)) {
        screenshot("first_player_failed_card");
        return false;
    }
    type(sName);
    key("Return");
    // The main menu, no longer shaded by the card.
    if (waitForScreen(mainMenuShows, 8000))
        return true;
    screenshot("first_player_failed_screen");
    return false;
}

int GameHarness::quitWithYes()
{
    moveMouse(700, 560);
    requestClose();
    // The main menu quits at once; elsewhere the question comes (the quit
    // card's No button, right of its Yes).
    bool bAsked = false;
    pollGameTime(
        [&] {
            if (!isRunning())
                return true;
            WindowReadBack p = screenshot();
            bAsked = p.ok() && near(p.at(410, 332), 130, 50, 40);
            return bAsked;
        },
        8000, "a wait for the quit question");
    if (!isRunning())
        return waitForExit();
    if (!bAsked)
        return -3;
    click(322, 322);
    return waitForExit();
}
