// Case folding, replacement, splitting, UTF-8, byte-block escaping and digit
// grouping of the text utilities.
#include "orn2/TextUtils.h"

#include "ToVector.h"

#include "orn2/MemStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orn::List;
using Orn::String;

namespace {

// Holds one case-folding row: an input and its expected lower-case and upper-case forms.
struct FoldCase {
    const char* pszIn;
    const char* pszLower;
    const char* pszUpper;
};

} // namespace

TEST(TextUtils, CaseFoldingCoversAccentedLatinAndCyrillic)
{
    // Folding covers the accented Latin vowels, ñ and ç, and the Cyrillic capitals including Ё. ß,
    // Ł and ź stay as they are in both directions, and digits and ASCII punctuation are never
    // changed.
    const FoldCase cases[] = {
        { "ABC-1", "abc-1", "ABC-1" },
        { "ÀÉÎ", "àéî", "ÀÉÎ" },
        { "ÁÉÍÓÚ ÀÈÌÒÙ ÄËÏÖÜ ÂÊÎÔÛ ÑÇ", "áéíóú àèìòù äëïöü âêîôû ñç", "ÁÉÍÓÚ ÀÈÌÒÙ ÄËÏÖÜ ÂÊÎÔÛ ÑÇ" },
        { "ñ", "ñ", "Ñ" },
        { "Ё", "ё", "Ё" },
        { "ё", "ё", "Ё" },
        { "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
            "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ" },
        { "Straße Łódź", "straße Łódź", "STRAßE ŁÓDź" },
        { "Room<Key>", "room<key>", "ROOM<KEY>" },
        { "Key:Ñ@É", "key:ñ@é", "KEY:Ñ@É" },
        { "", "", "" },
    };
    for (const FoldCase& c : cases) {
        EXPECT_STREQ(String(c.pszIn).toLower().getBuffer(), c.pszLower) << c.pszIn;
        EXPECT_STREQ(String(c.pszIn).toUpper().getBuffer(), c.pszUpper) << c.pszIn;
    }
}

TEST(TextUtils, PlainCharsAreTheDocumentedSet)
{
    // Digits, ASCII letters, space, tab and the listed punctuation count as plain.
    for (const char* p = "09azAZ \t\"'.,;-+*/!$%&()=\\#~{}[]?_"; *p; ++p)
        EXPECT_TRUE(Orn::isPlainChar(*p)) << *p;
    // Characters outside that set are not plain; neither are the zero byte and bytes above 0x7F,
    // such as a UTF-8 lead byte.
    for (const char* p = ":<>@|^`"; *p; ++p)
        EXPECT_FALSE(Orn::isPlainChar(*p)) << *p;
    EXPECT_FALSE(Orn::isPlainChar('\0'));
    EXPECT_FALSE(Orn::isPlainChar(static_cast<char>(0xC3)));
}

TEST(TextUtils, ReplacementTable)
{
    struct Case {
        const char* pszIn;
        const char* pszPattern;
        const char* pszText;
        const char* pszFirst;
        const char* pszAll;
    };
    // replace changes only the first match and replaceAll changes every match, resuming the search
    // after the inserted text. That is why a replaced by aa in aaa gives six a's rather than
    // looping. An empty or null pattern changes nothing, and a null replacement deletes the match.
    const Case cases[] = {
        { "aaa", "a", "aa", "aaaa", "aaaaaa" },
        { "a.b.c", ".", "", "ab.c", "abc" },
        { "abc", "x", "y", "abc", "abc" },
        { "abab", "ab", "b", "bab", "bb" },
        { "abc", "", "x", "abc", "abc" }, // an empty pattern ends at once
        { "abc", nullptr, "x", "abc", "abc" },
        { "abc", "b", nullptr, "ac", "ac" },
        { "", "a", "b", "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(String(c.pszIn).replace(c.pszPattern, c.pszText).getBuffer(), c.pszFirst) << c.pszIn;
        EXPECT_STREQ(String(c.pszIn).replaceAll(c.pszPattern, c.pszText).getBuffer(), c.pszAll) << c.pszIn;
    }
}

TEST(TextUtils, ReplaceAllNoCaseKeepsTheOtherLetters)
{
    // Matching ignores case, while the text between matches keeps its own letters.
    EXPECT_STREQ(String("Take $item, then $ITEM!").replaceAllNoCase("$ITEM", "Golden Key").getBuffer(),
        "Take Golden Key, then Golden Key!");
    // The inserted text is not searched again, whatever its case.
    EXPECT_STREQ(String("xX").replaceAllNoCase("x", "XXx").getBuffer(), "XXxXXx");
    // Accented capitals fold too; the letters outside the match stay.
    EXPECT_STREQ(String("ÉCOLE École").replaceAllNoCase("école", "X").getBuffer(), "X X");
    // An empty pattern matches nothing and leaves the text exactly as it was.
    EXPECT_STREQ(String("Ab Cd").replaceAllNoCase("", "z").getBuffer(), "Ab Cd");
}

TEST(TextUtils, SplitTable)
{
    struct Case {
        const char* pszIn;
        const char* pszSeparators;
        std::vector<std::string> expected;
    };
    // Runs of separators collapse, and separators at either end yield no empty pieces. A null
    // separator set splits on spaces just as " " does, an empty set returns the whole text as one
    // piece, and a tab is not a separator unless it is listed.
    const Case cases[] = {
        { "  a  b ", " ", { "a", "b" } },
        { "  a  b ", nullptr, { "a", "b" } },
        { "", " ", {} },
        { "   ", " ", {} },
        { "a,b;;c", ",;", { "a", "b", "c" } },
        { "a b", "", { "a b" } },
        { "one\ttwo", " ", { "one\ttwo" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(toVector(String(c.pszIn).split(c.pszSeparators)), c.expected) << c.pszIn;
}

TEST(TextUtils, SplitRunsGroupsByClassAndKeepsSinglesAlone)
{
    List<String> lBlank(String(" "));
    // Bytes from the same class string are grouped for as long as they run on. Each byte in the
    // second argument forms a piece of its own, so two newlines give two pieces.
    EXPECT_EQ(toVector(String("ab  cd\n\nef ").splitRuns(lBlank, "\n")),
        (std::vector<std::string> { "ab", "  ", "cd", "\n", "\n", "ef", " " }));
    List<String> lClasses(String("0123456789"), String("+-"));
    // Each list entry is a separate class, so digits and signs split apart. x is listed as a
    // single byte, so it stands alone.
    EXPECT_EQ(toVector(String("12+-3x4").splitRuns(lClasses, "x")),
        (std::vector<std::string> { "12", "+-", "3", "x", "4" }));
    // Unclassified bytes, UTF-8 included, form one class of their own.
    EXPECT_EQ(toVector(String("añ b").splitRuns(lBlank, nullptr)), (std::vector<std::string> { "añ", " ", "b" }));
    // An empty string gives no pieces at all.
    EXPECT_TRUE(String("").splitRuns(lBlank, "\n").isEmpty());
}

TEST(TextUtils, Utf8CountingAndSlicing)
{
    String s("año");
    // año has three characters in four bytes, since ñ takes two bytes.
    EXPECT_EQ(s.getUtf8Length(), 3);
    // Counts below 1 behave as they do in left() and right(): utf8Left(-1) drops the last
    // character, and utf8Right(0) still gives one.
    EXPECT_STREQ(s.utf8Left(-1).getBuffer(), "añ");
    EXPECT_STREQ(s.utf8Left(2).getBuffer(), "añ");
    EXPECT_STREQ(s.utf8Left(9).getBuffer(), "año");
    EXPECT_STREQ(s.utf8Left(-5).getBuffer(), "");
    EXPECT_STREQ(s.utf8Right(2).getBuffer(), "ño");
    EXPECT_STREQ(s.utf8Right(0).getBuffer(), "o");
    EXPECT_STREQ(s.utf8Right(10).getBuffer(), "año");
    EXPECT_STREQ(s.utf8Mid(1).getBuffer(), "ño");
    EXPECT_STREQ(s.utf8Mid(3).getBuffer(), "");
    EXPECT_STREQ(s.utf8Substring(1, 1).getBuffer(), "ñ");
    // Counting characters, Жёлтый takes positions 0 to 5, the space 6, € 7, 5 8, the next space 9
    // and 𝄞 10. So the inclusive range 7 to 10 is "€5 𝄞", and the whole string has 12 characters.
    EXPECT_STREQ(String("Жёлтый €5 𝄞!").utf8Substring(7, 10).getBuffer(), "€5 𝄞");
    EXPECT_EQ(String("Жёлтый €5 𝄞!").getUtf8Length(), 12);
    // Advancing two characters passes a (one byte) and ñ (two bytes), three bytes in all. A count
    // past the end stops on the terminator.
    EXPECT_EQ(s.utf8Advance(2) - s.getBuffer(), 3);
    EXPECT_EQ(*s.utf8Advance(50), '\0');
    EXPECT_STREQ(String("").utf8Right(1).getBuffer(), "");
}

TEST(TextUtils, Utf8WalksStopAtTheTerminatorOnMalformedText)
{
    struct Case {
        const char* pszBytes;
        int nLength;
    };
    // A lead byte cut short by the end counts as one character. A lead followed by an ASCII byte
    // counts as two characters, and each stray or invalid byte counts once.
    const Case cases[] = {
        { "\xE2\x82", 1 }, // three-byte lead cut short by the end
        { "\xF0", 1 },     // four-byte lead alone
        { "\xC3"
          "a",
            2 },                // lead followed by an ASCII byte
        { "\x80\x80", 2 },      // stray continuation bytes
        { "\xFF\xF8x", 3 },     // bytes that are never leads
        { "a\xE2\x82\xAC", 2 }, // well formed for comparison
    };
    for (const Case& c : cases) {
        String s(c.pszBytes);
        EXPECT_EQ(s.getUtf8Length(), c.nLength) << c.pszBytes;
        const char* pEnd = s.utf8Advance(100);
        // Walking 100 characters must end exactly at the terminator, and utf8Left(100) must return
        // the whole string unchanged.
        EXPECT_EQ(pEnd, s.getBuffer() + s.length()) << c.pszBytes;
        EXPECT_EQ(s.utf8Left(100), s);
    }
}

TEST(TextUtils, Utf8FromCodepoint)
{
    struct Case {
        unsigned int nCode;
        const char* pszBytes;
    };
    // Code point 0 produces the empty string. Every value above 0x10FFFF, the highest Unicode code
    // point, produces the same three bytes.
    const Case cases[] = {
        { 0, "" },
        { 'A', "A" },
        { 233, "\xC3\xA9" },
        { 0x7FF, "\xDF\xBF" },
        { 8364, "\xE2\x82\xAC" },
        { 0xFFFF, "\xEF\xBF\xBF" },
        { 0x1D11E, "\xF0\x9D\x84\x9E" },
        { 0x10FFFF, "\xF4\x8F\xBF\xBF" },
        { 0x110000, "\xEF\xBF\xBD" },
        { 0xFFFFFFFFu, "\xEF\xBF\xBD" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Orn::utf8FromCodepoint(c.nCode).getBuffer(), c.pszBytes) << c.nCode;
}

TEST(TextUtils, EscapeBinaryRoundTrips)
{
    const unsigned char abIn[] = { 0, 1, 2 };
    String s = Orn::escapeBinary(abIn, 3);
    // The bytes 0 and 1 each become two bytes starting with 0x01, while 2 is written as itself. So
    // the result holds no zero byte and can live in a terminated string.
    EXPECT_STREQ(s.getBuffer(), "\x01\x01\x01\x02\x02");

    unsigned char abAll[256];
    for (int i = 0; i < 256; ++i)
        abAll[i] = static_cast<unsigned char>(255 - i);
    String sAll = Orn::escapeBinary(abAll, 256);
    // All 256 byte values give 258 characters: two extra, one each for 0 and 1.
    EXPECT_EQ(sAll.length(), 258);
    unsigned char abOut[300];
    ASSERT_EQ(Orn::unescapeBinaryBytes(sAll.getBuffer(), abOut, sizeof(abOut)), 256);
    EXPECT_EQ(std::string(abOut, abOut + 256), std::string(abAll, abAll + 256));

    EXPECT_STREQ(Orn::escapeBinary(abIn, 0).getBuffer(), "");

    Orn::MemStream* pStream = Orn::unescapeBinary(s.getBuffer());
    ASSERT_EQ(pStream->getSize(), 3);
    EXPECT_EQ(std::string(pStream->getData(), pStream->getData() + 3), std::string("\x00\x01\x02", 3));
    // unescapeBinary returns a new writable MemStream, which the caller deletes.
    EXPECT_TRUE(pStream->canAccess(Orn::Stream::ACCESS_WRITE));
    delete pStream;
}

TEST(TextUtils, UnescapeBinaryHandlesOddInput)
{
    struct Case {
        const char* pszText;
        std::string expected;
    };
    // An escape byte with nothing after it is kept as itself, and empty text yields no bytes.
    const Case cases[] = {
        { "\x01\x01\x01\x02\x02", std::string("\x00\x01\x02", 3) },
        { "ab\x01", std::string("ab\x01", 3) }, // lone escape byte at the end
        { "\x01", std::string("\x01", 1) },
        { "\x01x", std::string("\x01", 1) }, // escape with any other byte gives 1
        { "", std::string() },
    };
    for (const Case& c : cases) {
        unsigned char abOut[16] = { 0xEE };
        int n = Orn::unescapeBinaryBytes(c.pszText, abOut, sizeof(abOut));
        EXPECT_EQ(std::string(abOut, abOut + n), c.expected);
    }
    // The output size is respected.
    unsigned char abSmall[2];
    // Unescaping stops once the 2-byte output buffer is full, even though more input is left.
    EXPECT_EQ(Orn::unescapeBinaryBytes("abcdef", abSmall, 2), 2);
}

TEST(TextUtils, FormatThousandsTable)
{
    struct Case {
        int nValue;
        const char* pszSeparator;
        const char* pszText;
    };
    // Digits are grouped in threes from the right, with the sign kept in front. INT_MIN is written
    // as -2147483647 - 1 because 2147483648 on its own is not an int. The separator may be several
    // characters long, and a null or empty separator adds nothing.
    const Case cases[] = {
        { 1234567, ",", "1,234,567" },
        { 999, ",", "999" },
        { 1000, ",", "1,000" },
        { 123456, ",", "123,456" },
        { 0, ",", "0" },
        { 1234567, "", "1234567" },
        { 1234567, nullptr, "1234567" },
        { -123456, ",", "-123,456" },
        { -1000, ",", "-1,000" },
        { -12, ",", "-12" },
        { -2147483647 - 1, ".", "-2.147.483.648" },
        { 1234567, " ' ", "1 ' 234 ' 567" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Orn::formatThousands(c.nValue, c.pszSeparator).getBuffer(), c.pszText) << c.nValue;
}

TEST(TextUtils, CommonPrefix)
{
    // An empty list gives an empty prefix, and a single string is its own prefix.
    EXPECT_STREQ(Orn::commonPrefix(List<String>()).getBuffer(), "");
    EXPECT_STREQ(Orn::commonPrefix(List<String>(String("Only"))).getBuffer(), "Only");
    // The strings are matched without regard to case, and the expected prefix here is SCENE_HA.
    EXPECT_STREQ(
        Orn::commonPrefix(List<String>(String("scene_Hall"), String("Scene_hallway"), String("SCENE_HAT"))).getBuffer(),
        "SCENE_HA");
    EXPECT_STREQ(Orn::commonPrefix(List<String>(String("abc"), String("xyz"))).getBuffer(), "");
    // "á" and "é" share their first byte; the prefix keeps whole characters.
    EXPECT_STREQ(Orn::commonPrefix(List<String>(String("cá"), String("cé"))).getBuffer(), "c");
}
