// String-table texts used as formats: filled in when every conversion fits
// its argument, shown as they stand (and logged) when one does not, so a
// translation never reads an argument that is not there.
#include "GameTestSupport.h"

#include "corvane2/common/FormattedString.h"

#include <gtest/gtest.h>

namespace {

// Fixture over the game test harness; log rereads the whole test.log from the test's temporary
// folder on each call, so a check can note its size before a call and search only what the call
// added.
class FormattedStrings : public GameTest {
protected:
    std::string log() { return readFile(m_temp.file("test.log")); }
};

// One row: a string-table text, up to two arguments (FormatArg() for an unused slot), the expected
// output, and whether the text is refused and logged.
struct FormatCase {
    const char* pszText;
    FormatArg a1;
    FormatArg a2;
    const char* pszResult;
    bool bRefused;
};

} // namespace

TEST_F(FormattedStrings, ConversionsAreCheckedAgainstTheirArguments)
{
    // The first eight rows are filled in; the rest are refused and come back unchanged. In row 8
    // the argument "%n%d" appears as it is because only the table's text is checked as a format.
    const FormatCase cases[] = {
        { "Time limit: %d minutes", 16, FormatArg(), "Time limit: 16 minutes", false },
        { "Best time: %d:%02d", 5, 7, "Best time: 5:07", false },
        { "Best score: %s", "1,200", FormatArg(), "Best score: 1,200", false },
        { "%-4d|%+i", 7, 8, "7   |+8", false },
        { "%X|%5.3d", 255, 7, "FF|  007", false },
        { "100%% done in %d", 3, FormatArg(), "100% done in 3", false },
        { "No limit", 16, FormatArg(), "No limit", false },
        { "%s, as a text: %d", "%n%d", 2, "%n%d, as a text: 2", false },
        { "%s points", 16, FormatArg(), "%s points", true },
        { "%d of %d", 3, FormatArg(), "%d of %d", true },
        { "%n", 3, FormatArg(), "%n", true },
        { "%*d", 3, 4, "%*d", true },
        { "%1$d", 3, FormatArg(), "%1$d", true },
        { "%ld", 3, FormatArg(), "%ld", true },
        { "%100d", 3, FormatArg(), "%100d", true },
        { "%f", 3, FormatArg(), "%f", true },
        { "ends in %", 3, FormatArg(), "ends in %", true },
    };
    // Keys are FMT_1, FMT_2, … in row order, so FMT_9 is the "%s points" row checked after the
    // loop.
    int nKey = 0;
    std::string sStrings;
    for (const FormatCase& c : cases)
        sStrings += "FMT_" + std::to_string(++nKey) + " " + c.pszText + "\n";
    // All texts go in as one table, one "key text" line per row.
    addStrings(sStrings);
    // Reset so the second loop produces the same keys as the first.
    nKey = 0;
    for (const FormatCase& c : cases) {
        const std::string sKey = "FMT_" + std::to_string(++nKey);
        SCOPED_TRACE(c.pszText);
        const size_t nLogBefore = log().size();
        EXPECT_EQ(std::string(getFormattedString(sKey.c_str(), c.a1, c.a2).getBuffer()), c.pszResult);
        // Searching from nLogBefore counts only a refusal logged by this call; the line names the
        // key and then the quoted text.
        const bool bLogged = log().find("P: String-table text " + sKey + " (\"", nLogBefore) != std::string::npos;
        EXPECT_EQ(bLogged, c.bRefused);
    }
    // The full refusal line for row 9: its text, the kind of argument given (the number 16), and
    // that it is shown as it stands.
    EXPECT_NE(log().find("P: String-table text FMT_9 (\"%s points\") does not fit its arguments (number); shown as "
                         "it stands"),
        std::string::npos);
    // A key the tables lack stands for itself.
    EXPECT_EQ(std::string(getFormattedString("CI_BestTimeFmt", 1, 2).getBuffer()), "CI_BestTimeFmt");
}
