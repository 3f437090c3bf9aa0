// The real program from start to end: the start-up log in its order, the
// splash and the main menu on screen, the quit question, a terminate request
// from outside, one game per window class, the report of an exception that
// ends the run (in the log and on standard error) and of a crash, the log
// kept to its size, and the per-user files in the starting folder when no
// per-user folder can be had.
#include "GameHarness.h"

#include "tessel/core/system/SettingsFile.h"

#include "corvane2/common/GameArchives.h"
#include "orn2/ResourceFile.h"
#include "orn2/ResourceFileEntry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& sText)
{
    std::vector<std::string> lines;
    std::istringstream in(sText);
    std::string sLine;
    while (std::getline(in, sLine))
        lines.push_back(sLine);
    return lines;
}

// The quit question's red No button, right of its Yes.
bool quitQuestionShows(const WindowReadBack& p) { return near(p.at(410, 332), 130, 50, 40); }

// The positions of the lines, each searched after the previous one; -1
// for a line not found in order.
std::vector<long> positionsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    std::vector<long> positions;
    std::size_t nFrom = 0;
    for (const std::string& sWanted : wanted) {
        long nAt = -1;
        for (std::size_t i = nFrom; i < lines.size(); ++i) {
            if (lines[i] == sWanted) {
                nAt = static_cast<long>(i);
                nFrom = i + 1;
                break;
            }
        }
        positions.push_back(nAt);
    }
    return positions;
}

} // namespace

TEST(ProgramStart, LogsTheStartUpInOrderShowsTheSplashAndQuitsOnYes)
{
    GameHarness game;
    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.waitForLog("P: <oIA\n"));

    // The window opens in the middle of the desktop.
    int nDesktopWidth = 0, nDesktopHeight = 0;
    std::istringstream(GameHarness::xdotool({ "getdisplaygeometry" })) >> nDesktopWidth >> nDesktopHeight;
    std::string sGeometry = GameHarness::xdotool({ "getwindowgeometry", std::to_string(game.window()) });
    EXPECT_NE(sGeometry.find("Position: " + std::to_string((nDesktopWidth - 800) / 2) + ","
                  + std::to_string((nDesktopHeight - 600) / 2)),
        std::string::npos)
        << sGeometry;
    EXPECT_NE(sGeometry.find("Geometry: 800x600"), std::string::npos) << sGeometry;

    // The splash picture fades in over black: its gold gear comes up.
    EXPECT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(300, 230), 205, 170, 90); }, 8000));
    game.screenshot("splash");
    // A click moves on to the logo video: a picture between black bars.
    game.click(700, 500);
    EXPECT_TRUE(game.waitForScreen(
        [](const WindowReadBack& p) { return near(p.at(400, 60), 0, 0, 0, 8) && !near(p.at(400, 300), 0, 0, 0, 8); },
        8000));
    game.screenshot("splash_video");

    std::vector<std::string> wanted = { "M: == STARTUP ==", "P: >oIA", "P: CV2 GMC (1) []", "P: CFG OK" };
    for (int i = 0; g_apszGameArchives[i]; ++i)
        wanted.push_back(std::string("G: +") + g_apszGameArchives[i]);
    for (const char* pszLine :
        { "G: +../../resources/cutscenes_en", "G: +../resources/cutscenes_en", "G: +cutscenes_en", "G: +lang_en.dat",
            "G: +.", "P: Installed language 'en'", "G: Init platform : SDL Platform v1.0", "G: Init done", "P: <oIA" })
        wanted.push_back(pszLine);
    std::vector<long> positions = positionsInOrder(linesOf(game.log()), wanted);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        EXPECT_GE(positions[i], 0) << "missing or out of order: " << wanted[i] << "\n" << game.log();

    // After the splash the main menu, once the first player is made.
    ASSERT_TRUE(game.skipSplash());
    game.screenshot("first_run");
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    game.moveMouse(700, 150);
    game.screenshot("main_menu");

    // Its Quit asks first; the card and its buttons show.
    game.click(GameHarness::kQuitX, GameHarness::kQuitY);
    EXPECT_TRUE(game.waitForScreen([](const WindowReadBack& p) { return near(p.at(268, 332), 60, 110, 60); }, 5000));
    WindowReadBack question = game.screenshot("exit_confirmation");
    EXPECT_TRUE(near(question.at(400, 210), 245, 232, 200)) << std::hex << question.at(400, 210);
    EXPECT_TRUE(near(question.at(410, 332), 130, 50, 40)) << std::hex << question.at(410, 332);
    EXPECT_TRUE(game.isRunning());

    const fs::file_time_type before = fs::last_write_time(game.settingsPath());
    game.click(322, 322);
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_NE(game.log().find("M: == END =="), std::string::npos);
    // Written again at exit, whole: the table reads back, and no temporary
    // file of the write is left beside it.
    EXPECT_GE(fs::last_write_time(game.settingsPath()), before);
    Orn::Hash<Orn::String, Orn::String> hSettings(97);
    EXPECT_EQ(SettingsFile::read(game.settingsPath().c_str(), hSettings), SettingsFile::STATUS_READ);
    EXPECT_TRUE(hSettings.hasKey("MusicVolume") && hSettings.get("MusicVolume") == "64");
    EXPECT_TRUE(hSettings.hasKey("Fullscreen") && hSettings.get("Fullscreen") == "FALSE");
    for (const fs::directory_entry& entry : fs::directory_iterator(game.userFolder())) {
        std::string sName = entry.path().filename().string();
        EXPECT_TRUE(sName == "corvane2.dat" || sName == "corvane2.log" || sName.find(".lock") != std::string::npos)
            << sName;
    }
}

TEST(ProgramStart, NoClosesTheQuestionAndTheGameRunsOn)
{
    GameHarness game;
    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.skipSplash());
    game.requestClose();
    ASSERT_TRUE(game.waitForScreen(quitQuestionShows, 5000));
    game.click(465, 322);
    // The first run's new-player card is back where the question was (the
    // question's own paper lies where the card's is looked at).
    EXPECT_TRUE(game.waitForScreen(
        [](const WindowReadBack& p) { return GameHarness::newPlayerCardShows(p) && !quitQuestionShows(p); }, 5000));
    EXPECT_TRUE(game.isRunning());
    // The next close asks again; Return answers yes.
    game.moveMouse(700, 500);
    game.requestClose();
    ASSERT_TRUE(game.waitForScreen(quitQuestionShows, 5000));
    game.key("Return");
    EXPECT_EQ(game.waitForExit(), 0);
}

TEST(ProgramStart, ATerminateRequestFromOutsideSavesAndEndsWithZeroWhereTheCloseButtonAsks)
{
    // A system shutdown or kill, and Ctrl-C in the terminal that ran it.
    for (int nSignal : { SIGTERM, SIGINT }) {
        GameHarness game;
        ASSERT_TRUE(game.startToFirstScreen());
        ASSERT_TRUE(game.waitForScreen(GameHarness::newPlayerCardShows, 5000));
        // The window's close button asks first; the question waits.
        game.moveMouse(700, 500);
        game.requestClose();
        ASSERT_TRUE(game.waitForScreen(quitQuestionShows, 5000));
        EXPECT_TRUE(game.screenHolds(quitQuestionShows, 500));
        ASSERT_TRUE(game.isRunning());
        // What the game keeps is written again at the end, as after Yes.
        fs::remove(game.settingsPath());
        game.sendSignal(nSignal);
        EXPECT_EQ(game.waitForExit(), 0) << "signal " << nSignal;
        EXPECT_NE(game.log().find("M: == END =="), std::string::npos) << "signal " << nSignal;
        Orn::Hash<Orn::String, Orn::String> hSettings(97);
        EXPECT_EQ(SettingsFile::read(game.settingsPath().c_str(), hSettings), SettingsFile::STATUS_READ)
            << "signal " << nSignal;
        EXPECT_TRUE(hSettings.hasKey("Fullscreen") && hSettings.get("Fullscreen") == "FALSE") << "signal " << nSignal;
    }
}

TEST(ProgramStart, ASecondStartRaisesTheFirstWindowAndReturnsOne)
{
    GameHarness game;
    game.start();
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.waitForLog("P: <oIA\n"));
    // Hidden, as a minimised window is; the second start brings it back.
    GameHarness::xdotool({ "windowunmap", "--sync", std::to_string(game.window()) });
    ASSERT_FALSE(game.isWindowVisible());

    game.start();
    EXPECT_EQ(game.waitForExit(), 1);
    EXPECT_TRUE(game.isWindowVisible());
    EXPECT_TRUE(game.isRunning(0));
    // Only one run was logged.
    std::string sLog = game.log();
    EXPECT_EQ(sLog.find("M: == STARTUP =="), sLog.rfind("M: == STARTUP =="));
}

TEST(ProgramStart, AMissingArchiveIsReportedAndEndsWithTwo)
{
    TempFolder copy;
    std::string sProgram = GameHarness::copyProgramWithout(copy, "map.dat");
    GameHarness game;
    game.start({}, {}, sProgram);
    EXPECT_EQ(game.waitForExit(), 2);
    std::string sLog = game.log();
    std::vector<long> positions = positionsInOrder(linesOf(sLog),
        { "G: +map.dat", "M: ******************** EXCEPTION ********************", "M:", "M: ----- Stack trace -----",
            "M: ***************************************************", "M: == END ==" });
    for (long n : positions)
        EXPECT_GE(n, 0) << sLog;
    EXPECT_NE(sLog.find("M: Error : Resource file map.dat not found [2] ["), std::string::npos) << sLog;
    // The settings read at start-up are still saved.
    EXPECT_TRUE(fs::exists(game.settingsPath()));
}

// A picture the main menu needs, one byte of it changed inside its archive:
// the window closes at once, so the error line the log has and the log's
// path also go to standard error, for a player who started the game from a
// terminal.
TEST(ProgramStart, ADamagedPictureEndsWithTwoAndStandardErrorSaysWhyAndWhereTheLogIs)
{
    TempFolder copy;
    const std::string sProgram = GameHarness::copyProgramWithout(copy, "");
    const std::string sArchive = copy.file("mainmenu.dat");
    int nOffset = -1;
    {
        Orn::ResourceFile archive(sArchive.c_str());
        std::unique_ptr<Orn::List<Orn::ResourceFileEntry*>> pEntries(archive.getEntries());
        for (Orn::ResourceFileEntry* pEntry : *pEntries)
            if (pEntry->getName() == "titlescreen_background.png")
                nOffset = pEntry->getOffset();
    }
    ASSERT_GE(nOffset, 0);
    std::string sBytes = readFile(sArchive);
    sBytes[nOffset + 100] = static_cast<char>(sBytes[nOffset + 100] ^ 0x55);
    writeFile(sArchive, sBytes);
    // The program behind a shell that keeps its standard error.
    const std::string sErr = copy.file("stderr.txt");
    const std::string sWrapper = copy.file("with-stderr.sh");
    writeFile(sWrapper, "#!/bin/sh\nexec '" + sProgram + "' \"$@\" 2>'" + sErr + "'\n");
    fs::permissions(sWrapper, fs::perms::owner_all);

    GameHarness game;
    game.start({}, {}, sWrapper);
    EXPECT_EQ(game.waitForExit(), 2);
    const std::string sLog = game.log();
    // The error as the log has it, behind "M: " and up to the report's
    // next line "M:" (the message itself may run over more lines).
    const size_t nError = sLog.find("M: Error : ");
    const size_t nEnd = sLog.find("\nM:\n", nError);
    ASSERT_NE(nEnd, std::string::npos) << sLog;
    const std::string sError = sLog.substr(nError + 3, nEnd + 1 - (nError + 3));
    EXPECT_NE(
        sError.find("[image] titlescreen_background (ResourceFile : entry 'titlescreen_background.png' is corrupt"),
        std::string::npos)
        << sError;
    // What the program writes comes first; a sanitizer's runtime may add
    // its own lines after the program has ended.
    const std::string sExpected = sError + "The log has the whole report: " + game.logPath() + "\n";
    EXPECT_EQ(readFile(sErr).substr(0, sExpected.size()), sExpected);
}

// Without a usable per-user folder (a HOME where nothing can be made) the
// game makes its folder in the folder it was started from, and its
// settings and log stay there after it moves into its own folder: the
// player made is saved, and the log has the whole run.
TEST(ProgramStart, WithoutAPerUserFolderTheFilesStayInTheFolderItStartedFrom)
{
    TempFolder start;
    GameHarness game;
    {
        WorkingFolder cwd(start.path());
        game.start({}, { "HOME=/dev/null/home", "XDG_DATA_HOME=" });
    }
    ASSERT_NE(game.waitForWindow(), 0u);
    ASSERT_TRUE(game.skipSplash());
    ASSERT_TRUE(game.createFirstPlayer("Ada"));
    EXPECT_EQ(game.quitWithYes(), 0);

    const std::string sFolder = start.file("Ostrel/Corvane2/");
    Orn::Hash<Orn::String, Orn::String> hSettings(97);
    ASSERT_EQ(SettingsFile::read((sFolder + "corvane2.dat").c_str(), hSettings), SettingsFile::STATUS_READ);
    EXPECT_EQ(std::string(hSettings.get("CurrentPlayerName").getBuffer()), "ada");
    const std::string sLog = readFile(sFolder + "corvane2.log");
    EXPECT_NE(sLog.find("M: == STARTUP ==\n"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("P: CFG OK\n"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("M: == END ==\n"), std::string::npos) << sLog;
    EXPECT_EQ(sLog.find("Settings not saved"), std::string::npos) << sLog;
    EXPECT_FALSE(fs::exists(fs::path(GameHarness::programPath()).parent_path() / "Ostrel"));
}

TEST(ProgramStart, ACrashIsReportedWithItsSignalAndEndsWithOne)
{
    GameHarness game;
    game.start({}, { "CORVANE2_TEST_CRASH=SIGSEGV" });
    EXPECT_EQ(game.waitForExit(), 1);
    std::string sLog = game.log();
    EXPECT_NE(sLog.find("M: ** SIG 11 [B]M: ----- Stack trace -----\n"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find(" - test crash\n"), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("**\nM: == END ==\n"), std::string::npos) << sLog;
}

TEST(ProgramStart, ALogLongerThan32768BytesIsStartedAfresh)
{
    // Exactly the limit stays and is appended to; one byte more is deleted.
    for (int nSize : { 32768, 32769 }) {
        GameHarness game;
        fs::create_directories(game.userFolder());
        std::ofstream(game.logPath()) << std::string(static_cast<std::size_t>(nSize - 1), 'x') << '\n';
        game.start();
        ASSERT_NE(game.waitForWindow(), 0u);
        ASSERT_TRUE(game.waitForLog("P: <oIA\n"));
        game.requestClose();
        EXPECT_EQ(game.waitForExit(), 0);
        std::string sLog = game.log();
        if (nSize == 32768)
            EXPECT_EQ(sLog.compare(0, 5, "xxxxx"), 0);
        else
            EXPECT_EQ(sLog.compare(0, 18, "\nM: == STARTUP ==\n"), 0) << sLog.substr(0, 40);
    }
}
