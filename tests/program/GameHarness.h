// Drives the real game program on the test's X display: the built corvane2
// with the demo data beside it, a fresh HOME of its own, real X events sent
// with xdotool, waits on the log and the window measured in the game's own
// time, and screenshots kept as PNG test artefacts.
//
// Use (in a *Test.cpp of tests/program, which runs on a private Xvfb):
//   GameHarness game;
//   game.start();                           // --windowed, its own class
//   ASSERT_NE(game.waitForWindow(), 0u);
//   game.skipSplash();                      // clicks until the first screen
//   game.click(400, 300); game.key("Escape");
//   game.screenshot("my_screen");           // build/test-artefacts/program/
//   game.requestClose(); ... EXPECT_EQ(game.waitForExit(), 0);
// Each harness has its own window class, so tests sharing one X server
// never find each other's windows.
//
// Every time the tests give the harness (a wait, a pause, a retry) is
// milliseconds of game time: the program runs with "--report-game-time" and
// publishes its clock on its window, and the harness counts that clock (see
// GameTimeWait), so that a busy machine, where a frame takes long and the
// game advances at most one clamped step a frame, gets as much of the game
// as an idle one. Only the start (the window appearing) and the end (the
// exit) are waited for on the wall clock.
#pragma once

#include "GameTimeWait.h"
#include "WindowReadBack.h"

#include "TempFolder.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Each channel of a read-back pixel (0xRRGGBB) within the tolerance of r,
// g, b.
inline bool near(unsigned long nPixel, int r, int g, int b, int nTolerance = 40)
{
    return std::abs(static_cast<int>((nPixel >> 16) & 0xFF) - r) <= nTolerance
        && std::abs(static_cast<int>((nPixel >> 8) & 0xFF) - g) <= nTolerance
        && std::abs(static_cast<int>(nPixel & 0xFF) - b) <= nTolerance;
}

// near() for a pixel of a puzzle screen: the game's puzzle chrome shades
// the help column (x below 140) and the button bar (y from 557 on) by half,
// so a puzzle's colour shows half as bright there.
inline bool nearOnPuzzle(unsigned long nPixel, int x, int y, int r, int g, int b, int nTolerance = 40)
{
    if (x < 140 || y >= 557)
        return near(nPixel, r * 127 / 255, g * 127 / 255, b * 127 / 255, nTolerance / 2 + 4);
    return near(nPixel, r, g, b, nTolerance);
}

struct _XDisplay;

class GameHarness {
public:
    // The chrome's Later button on a puzzle whose background reaches the
    // screen's top-right corner (where the button is kept).
    static constexpr int kLaterX = 760, kLaterY = 14;
    // A fresh HOME; nothing runs yet.
    GameHarness();
    // Ends a program still running (SIGKILL).
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The built program and the folder of its data.
    static std::string programPath();
    // The program and its data copied into the folder, without the file of
    // that name ("" leaves nothing out): the copy's program, which finds its
    // data beside itself.
    static std::string copyProgramWithout(const TempFolder& folder, const std::string& sLeftOut);

    // Starts the program (another one when called again: the earlier one
    // keeps running) with "--windowed --wndclass <this harness's class>
    // --report-game-time", the arguments, HOME and the per-user folder in the fresh HOME, and
    // the extra environment entries ("NAME=value"). sProgram replaces the
    // built program (a copy elsewhere, with other data beside it).
    void start(const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {},
        const std::string& sProgram = "");
    // The exit code of the last program started, waiting at most the time
    // of the wall clock (at least kMinWallWaitMs; 0 looks once, as does
    // every wait after a hang); -1 when it still runs then, -2 when it did
    // not exit normally.
    int waitForExit(int nTimeoutMs = 20000);
    // The exit code of an earlier start (the index in start order).
    int waitForExitOf(int nStart, int nTimeoutMs = 20000);
    bool isRunning(int nStart = -1);

    // The per-user folder, the log and the settings file.
    std::string userFolder() const;
    std::string logPath() const { return userFolder() + "/corvane2.log"; }
    std::string settingsPath() const { return userFolder() + "/corvane2.dat"; }
    // The log's text ("" before it exists).
    std::string log() const;
    bool waitForLog(const std::string& sText, int nTimeoutMs = 20000);
    // The log's lines naming a text key the game showed as it stands, for
    // want of its text: none, when every text on the screens played was
    // found.
    std::vector<std::string> missingTexts() const;

    // The game's visible top-level window; 0 when none shows in time (of the
    // wall clock, at least kMinWallWaitMs).
    unsigned long waitForWindow(int nTimeoutMs = 20000);
    unsigned long window() const { return m_nWindow; }
    bool isWindowVisible();

    // Real X events into the window through xdotool: pointer moves and
    // clicks at window coordinates (left button), keys by X key name
    // ("Escape", "Return", "space").
    void moveMouse(int x, int y);
    void click(int x, int y);
    void key(const std::string& sKey);
    // Types the UTF-8 text into the window, a character at a time.
    void type(const std::string& sText);
    // What a window manager's close button sends: WM_DELETE_WINDOW.
    void requestClose();
    // Sends the signal to the last program started, as a system shutdown
    // or kill (SIGTERM) or Ctrl-C in its terminal (SIGINT) does.
    void sendSignal(int nSignal);
    // Runs xdotool with the arguments; its standard output.
    static std::string xdotool(const std::vector<std::string>& args);

    // The window's 800 x 600 pixels; with a name they are also kept as
    // <build>/test-artefacts/program/<name>.png.
    WindowReadBack screenshot(const std::string& sName = "");
    // Reads the window until the check passes (true) or the game has run
    // the time. Every wait for something to come (screen, log line) lasts at
    // least kMinWaitMs of game time whatever the caller asks, and ends as
    // soon as the thing comes, so a long limit costs nothing when all is
    // well. It also ends (false, the reason on standard error) when the
    // game's clock stands still for kStallMs of wall time or the program has
    // ended. To check that something does NOT happen, use screenHolds.
    bool waitForScreen(const std::function<bool(const WindowReadBack&)>& check, int nTimeoutMs = 15000);
    // True when the check passes on every read of the window while the game
    // runs the time (e.g. a dialog stays up, a tip does not come back);
    // false also when the game's clock stalls or the program ends first.
    bool screenHolds(const std::function<bool(const WindowReadBack&)>& check, int nForMs);
    // Lets the game run the time (a pause between acts, such as the pointer
    // arriving before a button goes down); ends early only as a wait does.
    void letRun(int nMs);
    static constexpr int kMinWaitMs = 30000;
    // The wall time without a move of the game's clock after which a wait
    // gives up: far longer than the slowest frame (a screen loading in the
    // sanitizer build on a busy machine). The wait, pause or click that
    // sees the game hang so fails the test there, naming the hang and what
    // it waited for; every later wait, pause and click of the harness then
    // ends at once (a wait answering false), so that a hung game costs one
    // stall time, not one a click. A program that ends is no hang.
    static constexpr int kStallMs = 120000;
    // Another stall time, only for the test of the harness's handling of a
    // hang, which would otherwise take minutes; every other test keeps
    // kStallMs.
    void setStallMs(int nMs) { m_nStallMs = nMs; }
    // The shortest wait on the wall clock: the window appearing, the exit.
    static constexpr int kMinWallWaitMs = 120000;
    // The game's clock as the running program last published it on its
    // window (milliseconds of game time); -1 when it cannot be read (no
    // window yet, no frame run yet, the window gone).
    long gameTimeMs();
    // Waits for the screen as waitForScreen does; when it does not come,
    // what shows instead is kept as the screenshot sFailureShot and false
    // is answered.
    bool waitForScreenOrKeep(const std::function<bool(const WindowReadBack&)>& check, const std::string& sFailureShot,
        int nTimeoutMs);
    // Acts (a key, a click) until the check passes: input that comes while
    // a fade between screens still runs is dropped (the fade has it), so an
    // act that shows no effect within nRetryMs of game time is done again.
    // Only for acts that do nothing on the screen they lead to (and during
    // the fade).
    bool actUntil(const std::function<void()>& act, const std::function<bool(const WindowReadBack&)>& check,
        int nTimeoutMs = 15000, int nRetryMs = 2500);
    // The main menu's buttons (their middles), and the main menu at rest:
    // its signboard's wood, not shaded by a dialog.
    static constexpr int kPlayX = 156, kPlayY = 237;
    static constexpr int kOptionsX = 156, kOptionsY = 299;
    static constexpr int kHighScoresX = 156, kHighScoresY = 361;
    static constexpr int kQuitX = 156, kQuitY = 423;
    static constexpr int kChangePlayerX = 670, kChangePlayerY = 474;
    static bool mainMenuShows(const WindowReadBack& p);
    // The new-player card's paper.
    static bool newPlayerCardShows(const WindowReadBack& p);
    // The developer page's card.
    static bool developerPageShows(const WindowReadBack& p);
    // The message card's wooden frame left of its middle (a question shows
    // on the same card).
    static bool genericCardShows(const WindowReadBack& p);
    // The developer scene menu's black page below its buttons.
    static bool sceneMenuShows(const WindowReadBack& p);
    // From the main menu by F12: false when the page does not come.
    bool openDeveloperPage();
    // A first run to the developer page: the program started with the
    // arguments, the first player "Ada" made, the page opened by F12; false
    // when a screen does not come.
    bool startToDeveloperPage(const std::vector<std::string>& args = {});
    // The developer puzzle launcher's black page below its rows of buttons
    // (the page's top-left corner is not black).
    static bool launcherShows(const WindowReadBack& p);
    // The launcher's buttons: four columns 210 apart, rows 40 apart; a point
    // on the button of the index in the launcher's order.
    static constexpr int launcherButtonX(int nIndex) { return 210 * (nIndex % 4) + 30; }
    static constexpr int launcherButtonY(int nIndex) { return 40 * (nIndex / 4) + 10; }
    // A first run with "--developer" to the developer page's puzzle launcher
    // (key Y): the program started, the first player "Ada" made, the page
    // opened; false when a screen does not come.
    bool startToPuzzleLauncher();
    // Clicks the launcher's button at (x, y) and waits for the puzzle's
    // screen; when it does not come, the window is kept as the screenshot
    // sFailureShot and false is answered.
    bool launchPuzzle(int x, int y, const std::function<bool(const WindowReadBack&)>& shows,
        const std::string& sFailureShot);
    // Clicks through the splash logos until the main menu shows, or the
    // first run's new-player card over it.
    bool skipSplash(int nTimeoutMs = 20000);
    // start, waitForWindow and skipSplash: false when the window or the
    // first screen does not come. On a first run (no player yet) the
    // new-player card is up over the first screen.
    bool startToFirstScreen(const std::vector<std::string>& args = {});
    // On a first run: waits for the new-player card, types the name, presses
    // Return and waits for the first screen without the card; false when
    // either does not come.
    bool createFirstPlayer(const std::string& sName);
    // Asks the window to close (the pointer out of the way first) and
    // answers the quit question with its Yes button (the main menu quits
    // without asking); the exit code as waitForExit gives it, or -3 when
    // neither the question nor the end came.
    int quitWithYes();

private:
    // Polls fn (every kPollMs of the wall clock) until it is true or the
    // wait for nTimeoutMs of game time (at least kMinWaitMs; 0 looks once)
    // ends; sWhat names what it waits for.
    bool pollGameTime(const std::function<bool()>& fn, int nTimeoutMs, const std::string& sWhat);
    // A wait of the harness in game time, started now.
    GameTimeWait beginWait(long nBudgetMs);
    // One reading of the clocks and the processes into the wait: true while
    // it goes on.
    bool goesOn(GameTimeWait& wait);
    // After a wait ended before it had run its time: the wait that saw the
    // game hang fails the test; any other says why on standard error.
    void tellWhyItEnded(const GameTimeWait& wait, const std::string& sWhat);
    // Lets the game run nMs of game time; sWhat names the pause.
    void pause(int nMs, const std::string& sWhat);
    // Whether a program this harness started still runs.
    bool anyRunning();

    TempFolder m_home;
    std::string m_sClass;
    std::vector<pid_t> m_pids;
    std::vector<int> m_exitCodes;
    unsigned long m_nWindow = 0;
    int m_nStallMs = kStallMs;
    // What the harness's waits know of a hang of its game.
    GameTimeWait::Hang m_hang;
    // The connection that reads the game's clock, opened on first use, and
    // the atom of the clock's property.
    _XDisplay* m_pDisplay = nullptr;
    unsigned long m_nClockAtom = 0;
};
