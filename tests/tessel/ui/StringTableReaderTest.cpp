// The text and XML string-table readers.
#include "tessel/ui/theme/StringTableReader.h"

#include "GameAppTestSupport.h"
#include "TextResources.h"
#include "ThrownMessage.h"

#include "orn2/Exception.h"
#include "orn2/MemoryResourceProvider.h"

#include <gtest/gtest.h>

using Orn::String;
using StringTable = Orn::Hash<String, String>;

namespace {

// Looks the key up only when present, so a missing entry shows up as the text "<missing>" in the
// failed expectation instead of as an exception from get.
String at(StringTable& t, const char* pszKey) { return t.hasKey(pszKey) ? t.get(pszKey) : String("<missing>"); }

} // namespace

TEST(StringTableReader, TextLinesCommentsEscapesAndContinuation)
{
    StringTable t;
    // Keys are stored upper-case, comment and blank lines add nothing, "\\#" keeps a literal hash,
    // a line of just a key gives an empty value, and the later "title again" line replaces the
    // first TITLE entry.
    readTextStringTable("\xEF\xBB\xBFTITLE  Hello world  # greeting\r\n"
                        "price  10 \\# each\n"
                        "a \\#1 and \\#2\n"
                        "# a whole comment line\n"
                        "\n   \t  \n"
                        "  indented\tvalue with\\ttab\n"
                        "multi Line one\\nLine two\n"
                        ".    and more\n"
                        "back c:\\\\dir\\r\n"
                        "lonely\n"
                        "title again\n",
        &t);
    EXPECT_EQ(String("again"), at(t, "TITLE")); // lower-case key hits the same entry
    EXPECT_EQ(String("10 # each"), at(t, "PRICE"));
    EXPECT_EQ(String("#1 and #2"), at(t, "A"));
    EXPECT_EQ(String("value with\ttab"), at(t, "INDENTED"));
    // The line starting with "." continues MULTI: its text after the dot and the blanks is
    // appended with no separator, giving "Line two" + "and more".
    EXPECT_EQ(String("Line one\nLine twoand more"), at(t, "MULTI"));
    // "\\\\" in the source collapses to one backslash and "\\r" becomes a carriage return, so both
    // escape forms are decoded on one value.
    EXPECT_EQ(String("c:\\dir\r"), at(t, "BACK"));
    EXPECT_EQ(String(""), at(t, "LONELY"));
    // Seven keys: TITLE, PRICE, A, INDENTED, MULTI, BACK and LONELY; the repeated title key
    // replaces its entry rather than adding an eighth.
    EXPECT_EQ(7, t.size());
}

TEST(StringTableReader, TrailingBlanksOfAValueStay)
{
    StringTable t;
    readTextStringTable("TITLE  Hello world  # greeting", &t);
    // Leading blanks after the key are dropped, but the two blanks before the trailing comment are
    // kept as part of the value.
    EXPECT_EQ(String("Hello world  "), at(t, "TITLE"));
}

TEST(StringTableReader, LaterTableOverridesEarlier)
{
    StringTable t;
    readTextStringTable("greet Hello\nbye Bye", &t);
    // Reading into the same hash merges: GREET is overwritten, while BYE, absent from the second
    // text, survives.
    readTextStringTable("GREET Hallo", &t);
    EXPECT_EQ(String("Hallo"), at(t, "GREET"));
    EXPECT_EQ(String("Bye"), at(t, "BYE"));
}

TEST(StringTableReader, ContinuationBeforeAnyKeyIsTheMissingKeyError)
{
    StringTable t;
    try {
        // With no earlier key the continuation has nothing to append to, so the failure surfaces
        // as the hash's own missing-key error.
        readTextStringTable(". orphan", &t);
        FAIL() << "expected an exception";
    } catch (const Orn::Exception& e) {
        EXPECT_NE(nullptr, strstr(e.getMessage(), "Hash key not found"));
    }
}

// The application's loader names the table, the reader the line as an
// editor counts it (CR LF, LF and a lone CR each end one line).
TEST(StringTableReader, ABadTableNamesItsFileAndLine)
{
    TestApp app;
    Orn::MemoryResourceProvider* pTexts = new Orn::MemoryResourceProvider();
    ::addText(pTexts, "messages.txt", "TITLE The Case\r\n\r\n# notes\rBYE Bye\n\n. orphan? no: continues BYE\n");
    ::addText(pTexts, "broken.txt", "\xEF\xBB\xBF# a table that starts wrong\r\n\r\n. orphan\r\nTITLE x\r\n");
    app.addResourceProvider(pTexts, false);
    // In messages.txt a lone CR ends the comment line, so BYE starts its own line, and the later
    // "." line appends to BYE across a blank line.
    app.loadStringTable("messages.txt");
    EXPECT_STREQ("Byeorphan? no: continues BYE", app.getString("bye"));

    std::vector<std::string> notes = thrownNotes([&] { app.loadStringTable("broken.txt"); });
    EXPECT_EQ(notes, (std::vector<std::string> { "broken.txt", "broken.txt line 3: . orphan" }));
    EXPECT_EQ(thrownMessage([] {
        StringTable t;
        readTextStringTable("\n. orphan", &t);
    }),
        "Hash key not found : \"\"");
    EXPECT_EQ(thrownNotes([] {
        StringTable t;
        readTextStringTable("\n. orphan", &t);
    }),
        std::vector<std::string> { "string table line 2: . orphan" });
}

TEST(StringTableReader, XmlSpreadsheetRowsPairKeyAndValue)
{
    StringTable t;
    // Each Data text is taken in order as key then value; the value's leading blanks are dropped,
    // "\\n" is decoded and "&amp;" becomes "&".
    readXmlStringTable("<?xml version=\"1.0\"?>\n"
                       "<Workbook><Worksheet><Table>\n"
                       " <Row><Cell><Data>title</Data></Cell><Cell><Data>  Hello\\nthere</Data></Cell></Row>\n"
                       " <Row><Cell><Data>amp</Data></Cell><Cell><Data>a &amp; b</Data></Cell></Row>\n"
                       " <Row><Cell><Data>orphan</Data></Cell></Row>\n"
                       " <Row><Cell><Data>paired later</Data></Cell><Cell><Info>ignored</Info></Cell></Row>\n"
                       "</Table><Data>outside rows</Data></Worksheet></Workbook>\n",
        &t);
    EXPECT_EQ(String("Hello\nthere"), at(t, "TITLE"));
    EXPECT_EQ(String("a & b"), at(t, "AMP"));
    // A key cell without a value cell pairs with the next text cell, even in the next row.
    EXPECT_EQ(String("paired later"), at(t, "ORPHAN"));
    // TITLE, AMP and ORPHAN only: the Info cell gives no text, and the Data outside any row adds
    // no entry.
    EXPECT_EQ(3, t.size());
}

TEST(StringTableReader, MalformedXmlIsAnError)
{
    StringTable t;
    // The closing tags do not match their openings, so the parse fails with a FatalErrorException.
    EXPECT_THROW(readXmlStringTable("<Row><Cell><Data>k</Data></Cell><Cell><Data>v</Row></Oops>", &t),
        Orn::FatalErrorException);
}
