// String storage, comparison, search, substrings, trimming, formatting, numbers.
#include "orn2/String.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

using Orn::String;

// A default string has room for 36 bytes including the terminator, so 35 characters fit. Appending
// 36 characters grows it to exactly 37, while reset(37) is expected to give 40.
TEST(String, ConstructionAndCapacityRule)
{
    String s;
    EXPECT_EQ(s.getCapacity(), 36);
    EXPECT_STREQ(s.getBuffer(), "");
    s += std::string(35, 'a').c_str();
    EXPECT_EQ(s.getCapacity(), 36);
    String t;
    t += std::string(36, 'a').c_str();
    EXPECT_EQ(t.getCapacity(), 37);
    EXPECT_EQ(t.length(), 36);

    String u;
    u.reset(37);
    EXPECT_EQ(u.getCapacity(), 40);

    // A null pointer gives an empty string, and a length limit stops early at a terminator. The
    // zero character gives an empty string rather than one holding a zero.
    EXPECT_STREQ(String(nullptr).getBuffer(), "");
    EXPECT_STREQ(String("abcdef", 3).getBuffer(), "abc");
    EXPECT_STREQ(String("ab", 10).getBuffer(), "ab");
    EXPECT_STREQ(String(nullptr, 5).getBuffer(), "");
    EXPECT_STREQ(String('x').getBuffer(), "x");
    EXPECT_STREQ(String('\0').getBuffer(), "");
}

TEST(String, AssignmentAppendAndSelfReferences)
{
    String s("abc");
    // These steps assign or append text that lies inside the string's own buffer. The expected
    // results require that source text to be read intact even so.
    s = s;
    EXPECT_EQ(s, "abc");
    s = s.getBuffer() + 1; // a suffix of its own buffer
    EXPECT_EQ(s, "bc");
    s += s.getBuffer(); // appending its own text
    EXPECT_EQ(s, "bcbc");
    s = 'q';
    EXPECT_EQ(s, "q");
    s = nullptr;
    EXPECT_EQ(s, "");

    String copy("one");
    String other(copy);
    other += " two";
    // copy stays "one" after other grows, so writing to a copy leaves its source alone.
    EXPECT_EQ(copy, "one");
    EXPECT_EQ(other, "one two");
    EXPECT_EQ(String("a") + "b" + String("c") + 'd', "abcd");
    EXPECT_EQ("x" + String("y"), "xy");
}

TEST(String, ComparisonIsBytewiseUnsigned)
{
    String s("abc");
    EXPECT_TRUE(s == "abc");
    EXPECT_TRUE("abc" == s);
    EXPECT_TRUE(s != "abd");
    EXPECT_TRUE(s < "abd");
    EXPECT_TRUE(s < "abcd");
    EXPECT_TRUE(s > "ab");
    EXPECT_TRUE(s <= "abc");
    EXPECT_TRUE(s >= "abc");
    EXPECT_TRUE("abb" < s);
    // A null pointer compares as the empty string, and anything else sorts above it.
    EXPECT_TRUE(String("") == static_cast<const char*>(nullptr));
    EXPECT_TRUE(s > static_cast<const char*>(nullptr));
    String high("\xE9");
    // The byte 0xE9 is 233, above 'z' at 122, so bytes are compared as unsigned. Compared as
    // signed chars, 0xE9 would be negative and would sort first.
    EXPECT_TRUE(high > "z");
    EXPECT_TRUE(String("z") < high);
}

TEST(String, Search)
{
    String s("a;b,c;d");
    // find returns the index of the match or -1. A start past the end also gives -1, and a
    // negative start searches from the beginning, here finding index 1.
    EXPECT_EQ(s.find(";"), 1);
    EXPECT_EQ(s.find(";", 2), 5);
    EXPECT_EQ(s.find("zz"), -1);
    EXPECT_EQ(s.find(";", 100), -1);
    EXPECT_EQ(s.find(';', -4), 1);
    EXPECT_EQ(s.findLast(';'), 5);
    EXPECT_EQ(s.findLast('x'), -1);
    EXPECT_EQ(String("a;b").findFirstOf(",;", 0), 1);
    EXPECT_EQ(s.findFirstOf(",;", 2), 3);
    EXPECT_EQ(s.findFirstOf("xy", 0), -1);
}

TEST(String, Substrings)
{
    struct Case {
        const char* pszWhat;
        String sGot;
        const char* pszWant;
    } cases[] = {
        { "right(0)", String("abc").right(0), "c" },
        { "right(-2)", String("abc").right(-2), "c" },
        { "right(1)", String("abc").right(1), "c" },
        { "right(2)", String("abc").right(2), "bc" },
        { "right(5)", String("abc").right(5), "abc" },
        { "left(-1)", String("abc").left(-1), "ab" },
        { "left(2)", String("abc").left(2), "ab" },
        { "left(9)", String("abc").left(9), "abc" },
        { "left(-9)", String("abc").left(-9), "" },
        { "mid(1)", String("abc").mid(1), "bc" },
        { "mid(3)", String("abc").mid(3), "" },
        { "mid(-1)", String("abc").mid(-1), "abc" },
        { "substring(1,2)", String("abc").substring(1, 2), "bc" },
        { "substring(0,0)", String("abc").substring(0, 0), "a" },
        { "substring(2,9)", String("abc").substring(2, 9), "c" },
        { "right of empty", String("").right(1), "" },
    };
    // right(n) with n below 1 still yields the last character. A negative count in left drops that
    // many characters from the end, so left(-1) of abc is ab and left(-9) is empty. substring
    // takes an inclusive end index, so substring(1,2) is bc, and an end past the string is
    // clamped.
    for (const Case& c : cases)
        EXPECT_STREQ(c.sGot.getBuffer(), c.pszWant) << c.pszWhat;
    // at(-1) points at the last character, and an index past the end points at the terminator.
    EXPECT_EQ(*String("abc").at(-1), 'c');
    EXPECT_EQ(*String("abc").at(1), 'b');
    EXPECT_EQ(*String("abc").at(10), '\0');
}

TEST(String, Trimming)
{
    // An all-blank string is expected to come through trimLeft unchanged, while trim and trimRight
    // empty it.
    EXPECT_EQ(String("   ").trimLeft(), "   ");
    EXPECT_EQ(String("   ").trim(), "");
    EXPECT_EQ(String("   ").trimRight(), "");
    EXPECT_EQ(String(" \t a b \r\n").trim(), "a b");
    EXPECT_EQ(String(" \t a b \r\n").trimLeft(), "a b \r\n");
    EXPECT_EQ(String(" \t a b \r\n").trimRight(), " \t a b");
    EXPECT_EQ(String("").trimLeft(), "");
}

TEST(String, FormattingIsBoundedAndNeverInterpretsData)
{
    EXPECT_EQ(String::format("%s-%d-%.2f", "a", 42, 1.5), "a-42-1.50");
    std::string sLong(5000, 'x');
    String s = String::format("%s", sLong.c_str());
    // Formatted output is cut at 4095 characters; here 5000 were supplied.
    EXPECT_EQ(s.length(), 4095);
    String t;
    // sprintf returns the number of characters it produced: 7 for [00042].
    EXPECT_EQ(t.sprintf("[%05d]", 42), 7);
    EXPECT_EQ(t, "[00042]");
    // Data passes through %s; its own percent signs stay text.
    EXPECT_EQ(String::format("%s", "100%s %n"), "100%s %n");
}

TEST(String, NumberConversion)
{
    struct Case {
        const char* pszText;
        int nWant;
    } ints[] = {
        { nullptr, 0 },
        { "", 0 },
        { " 42x", 42 },
        { "-17", -17 },
        { "+5", 5 },
        { "abc", 0 },
        { "99999999999", INT_MAX },
        { "-99999999999", INT_MIN },
        { "2147483647", INT_MAX },
    };
    // Leading spaces and a sign are accepted, and parsing stops at the first other character.
    // Values beyond the int range saturate at INT_MAX or INT_MIN.
    for (const Case& c : ints)
        EXPECT_EQ(String::toInt(c.pszText), c.nWant) << (c.pszText ? c.pszText : "(null)");
    EXPECT_FLOAT_EQ(String::toFloat("0.25"), 0.25f);
    EXPECT_FLOAT_EQ(String::toFloat(" -1.5e1"), -15.0f);
    EXPECT_FLOAT_EQ(String::toFloat(nullptr), 0.0f);
    EXPECT_EQ(String("12").toInt(), 12);

    // Never a number that is not finite: readers step time by these.
    struct FloatCase {
        const char* pszText;
        float fWant;
        bool bFinite;
    } floats[] = {
        { "2.5x", 2.5f, true },
        { "abc", 0.0f, true },
        { "", 0.0f, true },
        { "1e-50", 0.0f, true },
        { "nan", 0.0f, false },
        { "-NaN(12)", 0.0f, false },
        { "inf", FLT_MAX, false },
        { "-Infinity", -FLT_MAX, false },
        { "1e39", FLT_MAX, false },
        { "-1e300", -FLT_MAX, false },
        { "3.4e38", 3.4e38f, true },
    };
    // toFloat maps NaN to 0 and maps infinities or overflowing values to plus or minus FLT_MAX. An
    // underflow such as 1e-50 becomes 0 and still counts as finite. toFiniteFloat returns false
    // where toFloat had to clamp or replace a value. f starts at -1 so the check shows it is
    // written either way, with 0 when the text is not finite.
    for (const FloatCase& c : floats) {
        EXPECT_EQ(String::toFloat(c.pszText), c.fWant) << c.pszText;
        float f = -1.0f;
        EXPECT_EQ(String::toFiniteFloat(c.pszText, &f), c.bFinite) << c.pszText;
        EXPECT_EQ(f, c.bFinite ? c.fWant : 0.0f) << c.pszText;
    }
}
