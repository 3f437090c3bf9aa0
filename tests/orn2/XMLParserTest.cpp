// The XML pull tokenizer: token streams, entity decoding, the tag stack and
// the format errors.
#include "orn2/XMLParser.h"

#include <gtest/gtest.h>

#include <string>

using Orn::XMLParser;

namespace {

// Every token as "type:name=value" joined by "|", then "!" + the error when
// the scan stopped on one.
std::string tokens(const char* pszDoc)
{
    // getType is printed as its number. Text tokens have an empty name, and attributes carry both
    // name and value.
    XMLParser parser;
    parser.setText(pszDoc);
    std::string s;
    // next returns false both at the end and on an error; hasError tells the two apart, so the
    // error goes after all the tokens seen.
    while (parser.next()) {
        if (!s.empty())
            s += "|";
        s +=
            std::to_string(parser.getType()) + ":" + parser.getName().getBuffer() + "=" + parser.getValue().getBuffer();
    }
    if (parser.hasError())
        s += std::string("!") + parser.getError().getBuffer();
    return s;
}

} // namespace

TEST(XMLParser, TokenStreams)
{
    struct Case {
        const char* pszDoc;
        const char* pszTokens;
    };
    // As the expected strings show, 1 opens an element, 2 is an attribute, 3 is text and 4 closes
    // an element. A self-closing tag also gives 4 with the tag's name. 5 and 6 open and close
    // "<?...?>", and 7 is a comment.
    const Case cases[] = {
        { "<a k=\"v\">x</a>", "1:a=|2:k=v|3:=x|4:a=" },
        { "<a><b/></a>", "1:a=|1:b=|4:b=|4:a=" },
        { "<a><b /></a>", "1:a=|1:b=|4:b=|4:a=" },
        { "<?xml version=\"1.0\"?><r/>", "5:xml=|2:version=1.0|6:xml=|1:r=|4:r=" },
        { "<t>&amp;lt;</t>", "1:t=|3:=&lt;|4:t=" },
        { "<t>&lt;b&gt; &apos;&quot; &nbsp;</t>", "1:t=|3:=<b> '\" &nbsp;|4:t=" },
        { "<t v=\"&lt;\"/>", "1:t=|2:v=&lt;|4:t=" },
        { "<t><![CDATA[<x>&amp;]]></t>", "1:t=|3:=<x>&|4:t=" },
        { "<!-- note --><t/>", "7:= note |1:t=|4:t=" },
        { "<r>\n  <c>1</c>\n</r>", "1:r=|3:=\n  |1:c=|3:=1|4:c=|3:=\n|4:r=" },
        { "loose text", "3:=loose text" },
        { "", "" },
        { "<a b c=\"1\">", "1:a=|2:b=1" },
        // Cut-off documents stop quietly.
        { "<a", "" },
        { "<a k=\"v", "1:a=" },
        { "<a><!-- open", "1:a=" },
        { "<a>text<", "1:a=|3:=text" },
    };
    // The unclosed "<a b c=\"1\">" and the cut-off documents end with no error, so the output has
    // no "!" part.
    for (const Case& c : cases)
        EXPECT_EQ(tokens(c.pszDoc), c.pszTokens) << c.pszDoc;
}

TEST(XMLParser, FormatErrors)
{
    struct Case {
        const char* pszDoc;
        const char* pszTokens;
    };
    // The messages name the open tag and what was found instead. A close with an empty stack
    // reports "no open tag", even for a malformed "</a/>".
    const Case cases[] = {
        { "<a><b></c>", "1:a=|1:b=!Mismatched tag close : open b, close c" },
        { "<a/x>", "1:a=!Bad tag close : open a , found 'x'" },
        { "<?x ? y", "5:x=!Bad tag close : open x [special], found 'y'" },
        // End tags with no open element.
        { "</a>", "!Unexpected tag close : no open tag, close a" },
        { "<a></a></b>", "1:a=|4:a=!Unexpected tag close : no open tag, close b" },
        { "<a></a/>", "1:a=|4:a=!Unexpected tag close : no open tag, close />" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokens(c.pszDoc), c.pszTokens) << c.pszDoc;
}

TEST(XMLParser, TagStackFollowsTheNesting)
{
    XMLParser parser;
    parser.setText("<a><b>t</b></a>");
    // Index 0 of the tag stack is the innermost open element. Text leaves the depth as it is, and
    // each end tag pops one entry.
    ASSERT_TRUE(parser.next()); // a
    ASSERT_TRUE(parser.next()); // b
    EXPECT_EQ(parser.getTagStack().size(), 2);
    EXPECT_STREQ(parser.getTagStack().get(0).getBuffer(), "b");
    ASSERT_TRUE(parser.next()); // t
    EXPECT_EQ(parser.getTagStack().size(), 2);
    ASSERT_TRUE(parser.next()); // /b
    EXPECT_EQ(parser.getTagStack().size(), 1);
    ASSERT_TRUE(parser.next()); // /a
    EXPECT_EQ(parser.getTagStack().size(), 0);
    EXPECT_FALSE(parser.next());
    EXPECT_FALSE(parser.hasError());

    // The error stays until reset, which starts over.
    parser.setText("<a></b>");
    // This yields "a"; the next call hits the mismatch and returns false, and every call after
    // that stays false while the error is set.
    parser.next();
    EXPECT_FALSE(parser.next());
    EXPECT_TRUE(parser.hasError());
    EXPECT_FALSE(parser.next());
    // reset clears the error and rewinds the same text, so next gives "a" again.
    parser.reset();
    EXPECT_FALSE(parser.hasError());
    ASSERT_TRUE(parser.next());
    EXPECT_STREQ(parser.getName().getBuffer(), "a");
}

// A next() that finds the document already ended leaves the last token as
// it was, so a caller can still read it after the final false.
TEST(XMLParser, EndOfDocumentKeepsTheLastToken)
{
    // "<r/>" gives an open token and an end token; the third next has nothing left and keeps the
    // EndTag "r".
    XMLParser parser;
    parser.setText("<r/>");
    ASSERT_TRUE(parser.next());
    ASSERT_TRUE(parser.next());
    EXPECT_FALSE(parser.next());
    EXPECT_EQ(parser.getType(), XMLParser::EndTag);
    EXPECT_STREQ(parser.getName().getBuffer(), "r");

    // The text running to the end of the document is still given out as a token, and its entities
    // are decoded.
    parser.setText("<r>a &amp; b");
    ASSERT_TRUE(parser.next());
    ASSERT_TRUE(parser.next());
    EXPECT_FALSE(parser.next());
    EXPECT_EQ(parser.getType(), XMLParser::Text);
    EXPECT_STREQ(parser.getValue().getBuffer(), "a & b");
}

TEST(XMLParser, DecodedValueIsStable)
{
    XMLParser parser;
    // Reading getValue twice gives the same result, so the decoding is not applied again to a
    // value that is already decoded.
    parser.setText("&amp;amp;");
    ASSERT_TRUE(parser.next());
    EXPECT_STREQ(parser.getValue().getBuffer(), "&amp;");
    EXPECT_STREQ(parser.getValue().getBuffer(), "&amp;");
    EXPECT_EQ(XMLParser::textLength("abc"), 3);
    EXPECT_TRUE(XMLParser::startsWith("<!--", "<!-- x"));
    // startsWith takes the prefix first and is false when the text is shorter than the prefix.
    EXPECT_FALSE(XMLParser::startsWith("<!--", "<!-"));
}
