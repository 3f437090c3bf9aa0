// Condition texts to expression trees: precedence, prefix "not",
// parentheses and the parse errors.
#include "orn2/ExpressionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orn::Expression;
using Orn::ExpressionParser;
using Orn::String;

namespace {

// The tree's printed form, or "ERROR: " + the error text.
std::string parsed(const char* pszText)
{
    ExpressionParser parser;
    // A null root means a failed parse with getError holding the text. A parse that succeeds must
    // leave the error empty, as checked next.
    Expression* pRoot = parser.parseText(pszText);
    if (!pRoot)
        return std::string("ERROR: ") + parser.getError().getBuffer();
    EXPECT_STREQ(parser.getError().getBuffer(), "");
    std::string s = pRoot->toString().getBuffer();
    // The tree is freed only through deleteTree.
    Expression::deleteTree(pRoot);
    return s;
}

bool startsWith(const std::string& s, const std::string& sPrefix) { return s.compare(0, sPrefix.size(), sPrefix) == 0; }

} // namespace

TEST(ExpressionParser, ParsesWithPrecedence)
{
    struct Case {
        const char* pszText;
        const char* pszTree;
    };
    // "and" binds tighter than "or". Chains of "and" group to the left and chains of "or" to the
    // right, as the two three-word cases show. A prefix "not" takes only the next operand, and
    // identifiers come out lower-cased.
    const Case cases[] = {
        { "a", "<a>" },
        { "a and b or c", "[[<a> and <b>] or <c>]" },
        { "a or b and c", "[<a> or [<b> and <c>]]" },
        { "a and b and c", "[[<a> and <b>] and <c>]" },
        { "a or b or c", "[<a> or [<b> or <c>]]" },
        { "not a and b", "[[not <a>] and <b>]" },
        { "a and (not b)", "[<a> and [not <b>]]" },
        { "not b and a", "[[not <b>] and <a>]" },
        { "a or not b", "[<a> or [not <b>]]" },
        { "(a)or(b)", "[<a> or <b>]" },
        { "(a or b) and c", "[[<a> or <b>] and <c>]" },
        { "(a) b", "<a>" },
        { "HasKey", "<haskey>" },
        { "NOT HasKey", "[not <haskey>]" },
        // A prefix "not" after a binary word or another "not".
        { "a and not b", "[<a> and [not <b>]]" },
        { "a and not b and c", "[[<a> and [not <b>]] and <c>]" },
        { "a or not b and c", "[<a> or [[not <b>] and <c>]]" },
        { "not not a", "[not [not <a>]]" },
        { "a and not (b or c)", "[<a> and [not [<b> or <c>]]]" },
        // Binary words keep their spelling and their precedence in capitals.
        { "a AND b OR c", "[[<a> AND <b>] OR <c>]" },
        { "a OR b AND c", "[<a> OR [<b> AND <c>]]" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.pszText), c.pszTree) << c.pszText;
}

TEST(ExpressionParser, ReportsErrorsWithoutThrowing)
{
    struct Case {
        const char* pszText;
        const char* pszError;
    };
    // Each expected error is only a prefix, ending at "[", and every message must end in a
    // newline. The text shows that running out of tokens or overrunning a list is caught and
    // reported rather than thrown.
    const Case cases[] = {
        { "", "ERROR: Assertion failed : !m_lTokens.isEmpty() [" },
        { "a and", "ERROR: Assertion failed : !m_lTokens.isEmpty() [" },
        { "not", "ERROR: Assertion failed : !m_lTokens.isEmpty() [" },
        { "(a", "ERROR: List index out of range : 0 (have 0) [" },
        { "(a b", "ERROR: Expected ')', got 'b' [" },
        { "a or (b and not", "ERROR: Assertion failed : !m_lTokens.isEmpty() [" },
    };
    for (const Case& c : cases) {
        std::string s = parsed(c.pszText);
        EXPECT_TRUE(startsWith(s, c.pszError)) << c.pszText << " -> " << s;
        EXPECT_EQ(s.back(), '\n') << c.pszText;
    }
}

TEST(ExpressionParser, ErrorIsClearedBySuccess)
{
    ExpressionParser parser;
    // A failed parse gives null and leaves the error set on the parser.
    EXPECT_EQ(parser.parseText("a or"), nullptr);
    EXPECT_FALSE(parser.getError().isEmpty());
    Expression* pRoot = parser.parseText("a or b");
    ASSERT_NE(pRoot, nullptr);
    // Reusing the parser for a successful parse clears the earlier error.
    EXPECT_STREQ(parser.getError().getBuffer(), "");
    // Binary nodes keep the operator word as their token and their operands as left and right
    // children.
    EXPECT_STREQ(pRoot->getToken().getBuffer(), "or");
    EXPECT_STREQ(pRoot->getLeft()->getToken().getBuffer(), "a");
    EXPECT_TRUE(pRoot->getRight()->isLeaf());
    Expression::deleteTree(pRoot);
}

TEST(ExpressionParser, Tokenizes)
{
    ExpressionParser parser;
    auto tokens = [&](const char* pszText) {
        std::vector<std::string> v;
        for (const String& s : parser.tokenize(pszText))
            v.push_back(s.getBuffer());
        return v;
    };
    // Parentheses split tokens even with no spaces around them.
    EXPECT_EQ(tokens("(a)or(b)"), (std::vector<std::string> { "(", "a", ")", "or", "(", "b", ")" }));
    EXPECT_EQ(tokens("  a   and b "), (std::vector<std::string> { "a", "and", "b" }));
    // Tabs do not separate; a token that is only a tab is dropped.
    EXPECT_EQ(tokens("a\tb \t c"), (std::vector<std::string> { "a\tb", "c" }));
    EXPECT_TRUE(tokens("").empty());
}
