// The token-file reader: comments, escapes, line numbers, tokens, readAll.
#include "orn2/Exception.h"
#include "orn2/Hash.h"
#include "orn2/MemStream.h"
#include "orn2/TokenFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every line as (line index, tokens joined with '|').
std::vector<std::pair<int, std::string>> readLines(Orn::TokenFileReader& reader)
{
    // Each entry is read right after nextLine, so lines the reader skips (blank or comment only)
    // show up as gaps in the indices. For example "a b\n\n# comment\n  c\td  " gives indices 0 and
    // 2. The isEmpty check comes first because nextLine throws once the text is used up.
    std::vector<std::pair<int, std::string>> lines;
    while (!reader.isEmpty()) {
        reader.nextLine();
        lines.emplace_back(reader.getLineNumber(), reader.getTokens().join("|").getBuffer());
    }
    return lines;
}

// Builds a reader over the text and hands it to the overload above; the reader lives only for this
// call.
std::vector<std::pair<int, std::string>> readLines(const char* pszText)
{
    Orn::TokenFileReader reader(pszText);
    return readLines(reader);
}

// Same type as readLines returns, so EXPECT_EQ compares the index and the joined tokens of each
// line pair by pair.
typedef std::vector<std::pair<int, std::string>> Lines;

} // namespace

TEST(TokenFileReader, PreparesLinesCommentsAndTokens)
{
    struct Case {
        const char* what;
        const char* text;
        Lines expected;
    };
    // Expected indices are zero-based and count every physical line, skipped ones included. In
    // "one\n   \t \ntwo" the blank-only line is dropped, yet "two" is still index 2.
    const std::vector<Case> cases = {
        { "blank, comment and padded lines", "a b\n\n# comment\n  c\td  ", { { 0, "a|b" }, { 2, "c|d" } } },
        { "escaped hash then a comment", "x\\#y # z", { { 0, "x#y" } } },
        { "several escaped hashes", "p\\#q\\#r", { { 0, "p#q#r" } } },
        { "hash inside a token cuts it", "key value#comment", { { 0, "key|value" } } },
        { "blank-only line keeps its number", "one\n   \t \ntwo", { { 0, "one" }, { 2, "two" } } },
        { "tabs and blank runs separate", "\t a \t\t b  c\t", { { 0, "a|b|c" } } },
        { "empty text", "", {} },
        { "only comments", "#a\n#b\r\n", {} },
        { "backslash not before a hash stays", "path a\\b", { { 0, "path|a\\b" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SCOPED_TRACE puts the case name on any failure inside this loop pass.
        EXPECT_EQ(readLines(c.text), c.expected);
    }
}

TEST(TokenFileReader, LineEndingsGiveTheSameLines)
{
    // The comment line "#c" is skipped but still counted, so "fourth" is 3 with "\n", "\r\n" or a
    // lone "\r". A trailing terminator adds no empty line.
    const Lines expected = { { 0, "first|line" }, { 1, "second" }, { 3, "fourth" } };
    for (const char* pszText : { "first line\nsecond\n#c\nfourth\n", "first line\r\nsecond\r\n#c\r\nfourth\r\n",
             "first line\rsecond\r#c\rfourth\r" }) {
        EXPECT_EQ(readLines(pszText), expected);
    }
}

TEST(TokenFileReader, CurrentLineRestOfLineAndTokens)
{
    Orn::TokenFileReader reader("say   hello     world   # greet\n");
    // Before the first nextLine the current line is empty and the number is 0, so 0 alone does not
    // tell "not read yet" from the first line.
    EXPECT_TRUE(reader.getCurrentLine().isEmpty());
    EXPECT_EQ(reader.getLineNumber(), 0);
    reader.nextLine();
    // The comment and trailing blanks are cut, but the inner blank runs are kept as written.
    EXPECT_EQ(reader.getCurrentLine(), "say   hello     world");
    EXPECT_EQ(reader.getToken(0), "say");
    // getRestOfLine rejoins the tokens from the given index with single spaces, so the original
    // spacing is lost. An index at or past the token count (3, 5) gives "" instead of throwing,
    // unlike getToken(3).
    EXPECT_EQ(reader.getRestOfLine(1), "hello world");
    EXPECT_EQ(reader.getRestOfLine(3), "");
    EXPECT_EQ(reader.getRestOfLine(5), "");
    EXPECT_THROW(reader.getToken(3), Orn::FatalErrorException);
    // getTokens hands back the live list, so removing the first token shifts every later index
    // down by one.
    reader.getTokens().removeFirst();
    EXPECT_EQ(reader.getToken(0), "hello") << "the token list can be changed in place";
    // The only line has been read, so the reader is empty and a further nextLine is a fatal error.
    EXPECT_TRUE(reader.isEmpty());
    EXPECT_THROW(reader.nextLine(), Orn::FatalErrorException);
}

TEST(TokenFileReader, ReadAllMapsFirstToSecondToken)
{
    // Each line maps its first token to its second, so "extra" is ignored and the comment is
    // skipped. The later "alpha" line overwrites the earlier one, which leaves 2 keys.
    Orn::TokenFileReader reader("alpha one\nbeta two extra\n# note\nalpha three\n");
    Orn::Hash<Orn::String, Orn::String>* pTable = reader.readAll();
    EXPECT_EQ(pTable->size(), 2);
    EXPECT_EQ(pTable->get("alpha"), "three");
    EXPECT_EQ(pTable->get("beta"), "two");
    delete pTable;

    // A one-token line makes readAll ask for token 1 when only token 0 exists, and this throws
    // even though a valid pair came first. The delete only runs if nothing is thrown.
    Orn::TokenFileReader lonely("good pair\nlonely\n");
    try {
        delete lonely.readAll();
        FAIL() << "no exception";
    } catch (const Orn::FatalErrorException& e) {
        EXPECT_STREQ(e.getMessage(), "List index out of range : 1 (have 1)");
    }
}

TEST(TokenFileReader, ReadsStreamsAndRefusesNullSources)
{
    Orn::MemStream data;
    const char acText[] = "a b\r\nc";
    data.write(static_cast<int>(sizeof acText - 1), acText);
    data.seek(0);
    Orn::TokenFileReader reader(&data);
    EXPECT_EQ(readLines(reader), (Lines { { 0, "a|b" }, { 1, "c" } }));

    try {
        // The casts pick the constructor overload; each null source fails an assertion named after
        // that constructor's argument.
        Orn::TokenFileReader bad(static_cast<const char*>(nullptr));
        FAIL() << "no exception";
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ(e.getMessage(), "Assertion failed : sChunk");
    }
    try {
        Orn::TokenFileReader bad(static_cast<Orn::Stream*>(nullptr));
        FAIL() << "no exception";
    } catch (const Orn::AssertFailException& e) {
        EXPECT_STREQ(e.getMessage(), "Assertion failed : pFile");
    }
}
