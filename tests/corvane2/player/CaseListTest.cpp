// The case list "cases.txt": its words and their values, the string-table
// texts they name, and the mistakes that fail naming the file and line
// (case numbers outside the sixteen the profile keeps, numbers given twice,
// values missing) instead of writing past the profile's per-case arrays.
#include "GameTestSupport.h"
#include "ThrownMessage.h"
#include "ToVector.h"

#include "corvane2/player/CaseBook.h"
#include "corvane2/player/CaseList.h"
#include "tessel/ui/widgets/CustomButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The string table gives the keys T1, D1, B1 and T2 texts, so the tests can check which lines the
// list looks up and which it keeps as they are written.
class CaseLists : public GameTest {
protected:
    CaseLists()
    {
        // T2 holds a backslash and an n, which the list turns into a real line break.
        addStrings("T1 The Lantern Street Affair\n"
                   "D1 A key is missing.\n"
                   "B1 book_lantern\n"
                   "T2 First line\\nsecond line\n");
    }
    // The tests that use this expect exactly one case and read the first.
    CaseBook& only()
    {
        EXPECT_EQ(m_list.getCases().size(), 1);
        return *m_list.getCases().get(0);
    }
    // Returns the message of the FatalErrorException that reading the text under the name
    // "cases.txt" throws.
    std::string error(const std::string& sText)
    {
        return thrownMessage<Orn::FatalErrorException>([&] { m_list.read(sText.c_str(), "cases.txt"); });
    }

    CaseList m_list;
};

// Copies a group's case numbers into a vector so they can be compared with a literal list.
std::vector<int> groupCases(const CaseList& list, int nGroup)
{
    return toVector(list.getGroups().get(nGroup)->m_lCases);
}

} // namespace

TEST_F(CaseLists, ReadsCasesAndGroupsWithTheirTexts)
{
    // The words are matched without regard to case, text after # is ignored, an unknown word such
    // as "chapter" is skipped, "12min" reads as 12 and "many" as 0.
    m_list.read("# the shelf\n"
                "casegroup 1 2\n"
                "CaseGroup\n"
                "casegroup 3 4 5 6\n"
                "case 1\n"
                "Title T1    # a comment\n"
                "BOOK B1\n"
                "description D1\n"
                "timelimitsec 960\n"
                "hints 3\n"
                "case 2\n"
                "title  no   such  key \n"
                "description   two  spaced    words  \n"
                "timelimitsec 12min\n"
                "hints many\n"
                "chapter 7 is not a word of the list\n"
                "case 3\n"
                "case 4\n"
                "title T2\n"
                "case 5\n"
                "case 6\n",
        "cases.txt");

    // An empty "CaseGroup" line still makes a group, so there are three groups, the middle one
    // empty.
    ASSERT_EQ(m_list.getGroups().size(), 3);
    EXPECT_EQ(groupCases(m_list, 0), (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(groupCases(m_list, 1).empty());
    EXPECT_EQ(groupCases(m_list, 2), (std::vector<int> { 3, 4, 5, 6 }));

    ASSERT_EQ(m_list.getCases().size(), 6);
    CaseBook* p1 = m_list.findCase(1);
    ASSERT_TRUE(p1);
    // Cases are kept in the order of their case lines, and findCase returns that same object.
    EXPECT_EQ(p1, m_list.getCases().get(0));
    EXPECT_EQ(std::string(p1->m_sTitle.getBuffer()), "The Lantern Street Affair");
    EXPECT_EQ(std::string(p1->m_sBook.getBuffer()), "book_lantern");
    EXPECT_EQ(std::string(p1->m_sDescription.getBuffer()), "A key is missing.");
    EXPECT_EQ(p1->m_nTimeLimit, 960);
    EXPECT_EQ(p1->m_nHints, 3);
    EXPECT_TRUE(p1->m_bEnabled);
    EXPECT_FALSE(p1->m_bJustCompleted);
    // No button exists until addBookButtons is called.
    EXPECT_TRUE(p1->m_pButton.isNull());

    // Keys without a text stand as themselves: the title's words joined by
    // single blanks, the description's spacing as written.
    CaseBook* p2 = m_list.findCase(2);
    EXPECT_EQ(std::string(p2->m_sTitle.getBuffer()), "no such key");
    EXPECT_EQ(std::string(p2->m_sDescription.getBuffer()), "two  spaced    words");
    EXPECT_EQ(p2->m_nTimeLimit, 12);
    EXPECT_EQ(p2->m_nHints, 0);

    // A case with no detail lines: nothing set.
    CaseBook* p3 = m_list.findCase(3);
    // A case with only its case line keeps the defaults: not enabled, no limit, no hints, empty
    // title.
    EXPECT_FALSE(p3->m_bEnabled);
    EXPECT_EQ(p3->m_nTimeLimit, 0);
    EXPECT_EQ(p3->m_nHints, 0);
    EXPECT_TRUE(p3->m_sTitle.isEmpty());
    // "\n" in a title's text breaks the line.
    EXPECT_EQ(std::string(m_list.findCase(4)->m_sTitle.getBuffer()), "First line\nsecond line");
    // A number with no case line is not found.
    EXPECT_EQ(m_list.findCase(7), nullptr);
}

TEST_F(CaseLists, MistakesNameTheFileAndLineAndLeaveTheListEmpty)
{
    const struct {
        const char* pszText;
        const char* pszMessage;
    } cases[] = {
        { "case 0\n", "Case number '0' is outside 1..16 in cases.txt line 1" },
        { "# shelf\ncasegroup\ncase 17\n", "Case number '17' is outside 1..16 in cases.txt line 3" },
        { "case -1\n", "Case number '-1' is outside 1..16 in cases.txt line 1" },
        { "case x\n", "Case number 'x' is outside 1..16 in cases.txt line 1" },
        { "case 99999999999\n", "Case number '99999999999' is outside 1..16 in cases.txt line 1" },
        { "casegroup 1 2 40\n", "Case number '40' is outside 1..16 in cases.txt line 1" },
        { "case 1\ncase 2\nCASE 1\n", "Case 1 is given twice (first on line 1) in cases.txt line 3" },
        { "casegroup 1 2\ncasegroup 3 2\n", "Case 2 is in two groups (first on line 1) in cases.txt line 2" },
        { "casegroup 5 5\n", "Case 5 is in two groups (first on line 1) in cases.txt line 1" },
        { "case\n", "'case' needs a case number in cases.txt line 1" },
        { "case 1\nTitle\n", "'Title' needs a text key in cases.txt line 2" },
        { "case 1\nbook\n", "'book' needs a picture name in cases.txt line 2" },
        { "case 1\ndescription   # the key is missing\n", "'description' needs a text key in cases.txt line 2" },
        { "case 1\ntimelimitsec\n", "'timelimitsec' needs a number of seconds in cases.txt line 2" },
        { "case 1\nhints\n", "'hints' needs a number of hints in cases.txt line 2" },
        { "case 1\ntitle T1\ntimelimitsec -600\n", "'timelimitsec' value -600 is below 0 in cases.txt line 3" },
        { "case 1\nhints -5\n", "'hints' value -5 is below 0 in cases.txt line 2" },
        { "title T1\ncase 1\n", "'title' comes before the first 'case' line in cases.txt line 1" },
        { "casegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\n"
          "casegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\ncasegroup\n",
            "More than 16 case groups in cases.txt line 17" },
        { "casegroup 1 2\ncase 1\n", "Case 2 of the group in cases.txt line 1 has no 'case' line" },
    };
    // A failed read must leave both cases and groups empty, so nothing of the bad text remains.
    for (const auto& c : cases) {
        EXPECT_EQ(error(c.pszText), c.pszMessage) << c.pszText;
        EXPECT_TRUE(m_list.getCases().isEmpty()) << c.pszText;
        EXPECT_TRUE(m_list.getGroups().isEmpty()) << c.pszText;
    }
}

// A limit longer than the clock shows, or more hints than the counter
// shows, is cut to it once, where the list is read: the case page, the
// clock and the best time all go by the same limit.
TEST_F(CaseLists, LimitsAndHintsAboveWhatTheGameShowsAreCutOnceWhereTheListIsRead)
{
    // 7000 s is cut to 5999 and 150 hints to 99; values already at those limits stay.
    m_list.read("case 1\ntimelimitsec 7000\nhints 150\ncase 2\ntimelimitsec 5999\nhints 99\n", "cases.txt");
    EXPECT_EQ(m_list.findCase(1)->m_nTimeLimit, 5999);
    EXPECT_EQ(m_list.findCase(1)->m_nHints, 99);
    EXPECT_EQ(m_list.findCase(2)->m_nTimeLimit, 5999);
    EXPECT_EQ(m_list.findCase(2)->m_nHints, 99);

    // A timed case played for 100 s records 100 s.
    const CaseBook& book = *m_list.findCase(1);
    CorvaneProfile player;
    // Starting the case copies its limit into the time left and its hints into the counter.
    player.startCase(1, book.m_nTimeLimit, book.m_nHints);
    EXPECT_EQ(player.m_fCaseTimeLeft, 5999.0f);
    EXPECT_EQ(player.m_nHints, 99);
    player.m_bCaseInProgress = true;
    player.m_fCaseTimeLeft -= 100.0f;
    // With 5899 s left of 5999, the best time recorded is the 100 s that were used.
    player.recordCaseCompletion(1, book.m_nTimeLimit);
    EXPECT_EQ(player.m_anBestTime[0], 100);
}

TEST_F(CaseLists, SixteenCasesFillEveryProfileSlotAndNoMore)
{
    std::string sText = "casegroup 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n";
    // The case lines are written from 16 down to 1, and the list keeps them in that order.
    for (int n = 16; n >= 1; --n)
        sText += "case " + std::to_string(n) + "\n";
    m_list.read(sText.c_str(), "cases.txt");
    EXPECT_EQ(m_list.getCases().size(), 16);
    EXPECT_EQ(m_list.findCase(16), m_list.getCases().get(0));

    // A seventeenth record can only repeat a number.
    EXPECT_EQ(error(sText + "case 9\n"), "Case 9 is given twice (first on line 9) in cases.txt line 18");
}

TEST_F(CaseLists, LoadsTheResourceAndFailsWhenItIsMissing)
{
    // load() with no name reads the resource "cases.txt" added here.
    addText("cases.txt", "casegroup 1\ncase 1\ntitle T1\n");
    m_list.load();
    EXPECT_EQ(std::string(only().m_sTitle.getBuffer()), "The Lantern Street Affair");

    CaseList missing;
    // A missing resource throws a ResourceException whose message names the file.
    EXPECT_NE(thrownMessage<Orn::ResourceException>([&] { missing.load("nocases.txt"); }).find("nocases.txt"),
        std::string::npos);
}

TEST_F(CaseLists, EachBookBecomesAButtonOfItsNumberOnTheShelf)
{
    addPicture("book_a", 40, 120);
    addPicture("book_b", 40, 120);
    m_list.read("case 3\nbook book_a\ncase 1\nbook book_b\n", "cases.txt");
    BackScreen* pShelf = new BackScreen();
    app()->pushMode(pShelf);
    // Each case that names a book gets a button for that picture on the shelf.
    m_list.addBookButtons(*pShelf);

    for (CaseBook* pCase : m_list.getCases()) {
        ASSERT_TRUE(pCase->m_pButton);
        EXPECT_TRUE(pShelf->hasControl(pCase->m_pButton));
        // Every button is placed at z order 1 and at (0, 0).
        EXPECT_EQ(pCase->m_pButton->getZOrder(), 1);
        EXPECT_EQ(pCase->m_pButton->getX(), 0);
        EXPECT_EQ(pCase->m_pButton->getY(), 0);
        EXPECT_EQ(pCase->m_pButton->getImage(), app()->getImage(pCase->m_nNumber == 3 ? "book_a" : "book_b"));
        // A click reports the case's number + 8 to the shelf.
        EXPECT_EQ(pCase->m_pButton->getId(), pCase->m_nNumber + 8);
        // The button reports its clicks to the shelf itself.
        EXPECT_EQ(pCase->m_pButton->getTarget(), static_cast<ICallbackTarget*>(pShelf));
    }
}
