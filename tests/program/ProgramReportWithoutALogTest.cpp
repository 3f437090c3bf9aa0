// The report of an exception that ends the run when the program has no
// folder it can write its log to: standard error says so and carries the
// whole report, instead of naming a log that is not there.
#include "GameHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// No per-user folder (a HOME where nothing can be made), started from
// /proc, where no one, root included, can make a file: the log's path is
// fixed there before the game moves into its own folder, and nothing can be
// written to it. The game's data lacks mainmenu.dat, so the start ends with
// 2.
TEST(ProgramReportWithoutALog, AFatalStartWithNoFolderItCanWriteGivesTheWholeReportOnStandardError)
{
    const int nProbe = ::open("/proc/casewick-probe", O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (nProbe >= 0) {
        ::close(nProbe);
        ::unlink("/proc/casewick-probe");
    }
    ASSERT_LT(nProbe, 0) << "/proc takes new files here: the start folder would be writable";

    TempFolder copy;
    const std::string sProgram = GameHarness::copyProgramWithout(copy, "mainmenu.dat");
    // The program behind a shell that starts it in /proc and keeps its
    // standard error.
    const std::string sErr = copy.file("stderr.txt");
    const std::string sWrapper = copy.file("from-proc.sh");
    writeFile(sWrapper, "#!/bin/sh\ncd /proc && exec '" + sProgram + "' \"$@\" 2>'" + sErr + "'\n");
    fs::permissions(sWrapper, fs::perms::owner_all);

    GameHarness game;
    game.start({}, { "HOME=/dev/null/home", "XDG_DATA_HOME=" }, sWrapper);
    EXPECT_EQ(game.waitForExit(), 2);
    EXPECT_FALSE(fs::exists("/proc/corvane2.log"));
    const std::string sText = readFile(sErr);
    const std::string sError = "Error : Resource file mainmenu.dat not found [2] [";
    EXPECT_EQ(sText.rfind(sError, 0), 0u) << sText;
    EXPECT_EQ(sText.find("The log has the whole report"), std::string::npos) << sText;
    // Each part of the report, in its order.
    std::size_t nAt = 0;
    for (const std::string& sPart :
        { std::string("\nThe log /proc/corvane2.log could not be written; the whole report follows.\n\n"),
            std::string("M: ******************** EXCEPTION ********************\nM:\nM: " + sError),
            std::string("\nM:\nM: ----- Stack trace -----\nM: ["), std::string("\nM: [00] "),
            std::string("\nM:\nM: ***************************************************\n") }) {
        nAt = sText.find(sPart, nAt);
        ASSERT_NE(nAt, std::string::npos) << "no " << sPart << " in order in:\n" << sText;
        nAt += sPart.size();
    }
}
