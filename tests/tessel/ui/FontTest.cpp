// The font base: line breaking, block layout with alignment, justification
// and vertical centring, block measuring, settings and origin, checked with
// a font whose every character is 10 pixels wide and that records what it
// is asked to draw.
#include "tessel/ui/fonts/Font.h"
#include "tessel/ui/fonts/FontFactory.h"

#include "ToVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Drawn {
    int x;
    int y;
    std::string sText;
    bool operator==(const Drawn& o) const { return x == o.x && y == o.y && sText == o.sText; }
};

void PrintTo(const Drawn& d, std::ostream* pOut) { *pOut << "(" << d.x << ", " << d.y << ", \"" << d.sText << "\")"; }

// Each UTF-8 character is 10 pixels wide (line feeds break lines); lines
// are 10 pixels high.
class GridFont : public Font {
public:
    Orn::SmartPtr<Font> clone() override { return new GridFont(); }
    void renderText(Orn::SmartPtr<Image>, int x, int y, const char* pszText) override
    {
        m_drawn.push_back(Drawn { x, y, pszText });
    }
    bool hasGlyph(char) override { return true; }
    int getTextWidth(const char* pszText) override
    {
        int nWidest = 0, nRunning = 0;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText); *p; ++p) {
            if (*p == '\n') {
                nWidest = std::max(nWidest, nRunning);
                nRunning = 0;
            } else if ((*p & 0xC0) != 0x80) {
                nRunning += 10;
            }
        }
        return std::max(nWidest, nRunning);
    }
    int getHeight() override { return 10; }
    int getSize() override { return 10; }
    Orn::String getName() override { return "grid"; }

    std::vector<Drawn> m_drawn;
};

class NamedFactory : public FontFactory {
public:
    Orn::SmartPtr<Font> create(const Orn::List<Orn::String>&) override { return new GridFont(); }
};

std::string rectText(const Rect& r) { return r.toString().getBuffer(); }

// Line breaking as a plain greedy walk measuring every longer text in turn:
// what wrapLines must give for any font whose texts never get narrower
// when more is appended.
std::vector<std::string> greedyLines(Font& font, const std::string& sText, int nWidth)
{
    std::vector<std::string> tokens;
    for (char c : sText) {
        const bool bSpace = c == ' ';
        if (c != '\n' && !tokens.empty() && tokens.back() != "\n" && (tokens.back()[0] == ' ') == bSpace)
            tokens.back() += c;
        else
            tokens.push_back(std::string(1, c));
    }
    std::vector<std::string> lines;
    std::string sCur;
    for (size_t i = 0; i < tokens.size(); ++i) {
        std::string sCandidate = sCur + tokens[i];
        if (font.getTextWidth(sCandidate.c_str()) > nWidth) {
            if (!sCur.empty())
                lines.push_back(sCur);
            sCur = tokens[i];
        } else {
            sCur = sCandidate;
        }
        if ((!sCur.empty() && sCur.back() == '\n') || i + 1 == tokens.size()) {
            lines.push_back(sCur);
            sCur.clear();
        }
    }
    return lines;
}

} // namespace

TEST(Font, NewFontDrawsWhiteWithABlackShadowLeftAligned)
{
    GridFont font;
    EXPECT_TRUE(font.getTrimLines());
    EXPECT_EQ(Color(255, 255, 255, 255), font.getColor());
    EXPECT_TRUE(font.hasShadow());
    EXPECT_EQ(Color(0, 0, 0, 255), font.getShadowColor());
    EXPECT_EQ(1, font.getShadowOffset());
    EXPECT_EQ(Font::ALIGN_LEFT, font.getAlignment());
    EXPECT_EQ(0, font.getLineSpacing());
    EXPECT_TRUE(font.getOriginArgs().isEmpty());
    EXPECT_TRUE(font.getOriginFactory().isNull());
}

TEST(Font, WrapLinesBreaksAtSpacesAndLineFeeds)
{
    struct Case {
        const char* pszText;
        int nWidth;
        std::vector<std::string> lines;
    } cases[] = {
        { "", 50, {} },
        { "one  two\nthree", 100, { "one  two\n", "three" } },
        // Greedy: the space that does not fit starts the next line.
        { "aa bb cc", 50, { "aa bb", " cc" } },
        // A first word wider than the box is the first line and overflows.
        { "abcdefgh ij", 50, { "abcdefgh", " ij" } },
        // A wide word then a line feed: the line feed is a line of its own.
        { "abcdefgh\nx", 50, { "abcdefgh", "\n", "x" } },
        { "a\n\nb", 50, { "a\n", "\n", "b" } },
        // UTF-8 accented letters are measured as one character each.
        { "caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
          "e",
            60,
            { "caf\xC3\xA9 ", "cr\xC3\xA8me ",
                "br\xC3\xBBl\xC3\xA9"
                "e" } },
        // Tabs and carriage returns belong to their word.
        { "a\tb c\r\nd", 30, { "a\tb", " c\r\n", "d" } },
    };
    GridFont font;
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, toVector(font.wrapLines(c.pszText, c.nWidth))) << "\"" << c.pszText << "\"";
    EXPECT_TRUE(font.wrapLines(nullptr, 50).isEmpty());
}

TEST(Font, WrapLinesAgreesWithTheGreedyWalkOnEveryText)
{
    // Words and space runs of random lengths with the odd line feed, at
    // widths from narrower than a word to wider than the text.
    GridFont font;
    unsigned nSeed = 7;
    auto next = [&](unsigned n) {
        nSeed = nSeed * 1103515245u + 12345u;
        return (nSeed >> 16) % n;
    };
    for (int nCase = 0; nCase < 300; ++nCase) {
        std::string sText;
        const unsigned nWords = 1 + next(30);
        for (unsigned w = 0; w < nWords; ++w) {
            sText.append(1 + next(9), static_cast<char>('a' + next(26)));
            const unsigned nKind = next(10);
            sText += nKind == 0 ? "\n" : nKind == 1 ? "\n\n" : nKind == 2 ? "   " : " ";
        }
        const int nWidth = 10 * static_cast<int>(1 + next(40));
        ASSERT_EQ(greedyLines(font, sText, nWidth), toVector(font.wrapLines(sText.c_str(), nWidth)))
            << "\"" << sText << "\" in " << nWidth;
    }
}

TEST(Font, DrawTextAlignsEachLineAndReportsTheBounds)
{
    struct Case {
        int nFlags;
        bool bShadow;
        const char* pszText;
        Rect box;
        std::vector<Drawn> drawn;
        const char* pszBounds;
    } cases[] = {
        { 1, true, "aa bb cc", Rect(0, 0, 50, 100), { { 0, 0, "aa bb" }, { 0, 10, "cc" } }, "(0, 0 - 51, 20)" },
        { 0, false, "aa bb cc", Rect(0, 0, 50, 100), { { 0, 0, "aa bb" }, { 0, 10, "cc" } }, "(0, 0 - 50, 20)" },
        { 0x10, false, "aa bb cc", Rect(0, 0, 50, 100), { { 0, 0, "aa bb" }, { 0, 10, "cc" } }, "(0, 0 - 50, 20)" },
        { 2, false, "aa bb cc", Rect(10, 5, 60, 100), { { 10, 5, "aa bb" }, { 40, 15, "cc" } }, "(10, 5 - 60, 25)" },
        { 4, false, "aa bb cc", Rect(0, 0, 50, 100), { { 0, 0, "aa bb" }, { 15, 10, "cc" } }, "(0, 0 - 50, 20)" },
        // Centre wins over right; right alone with left.
        { 6, false, "aa bb cc", Rect(0, 0, 50, 100), { { 0, 0, "aa bb" }, { 15, 10, "cc" } }, "(0, 0 - 50, 20)" },
        { 3, false, "aa bb cc", Rect(0, 0, 50, 100), { { 0, 0, "aa bb" }, { 30, 10, "cc" } }, "(0, 0 - 50, 20)" },
        // A line wider than the box, centred: truncated toward zero.
        { 4, false, "abcdefghi", Rect(0, 0, 45, 100), { { -22, 0, "abcdefghi" } }, "(0, 0 - 68, 10)" },
        // Vertical centring of two lines in 100 pixels.
        { 0x20, false, "aa bb cc", Rect(0, 0, 50, 100), { { 0, 40, "aa bb" }, { 0, 50, "cc" } }, "(0, 0 - 50, 60)" },
        { 0x24, true, "\xC3\xA9t\xC3\xA9 long", Rect(0, 0, 40, 40),
            { { 5, 10, "\xC3\xA9t\xC3\xA9" }, { 0, 20, "long" } }, "(0, 0 - 41, 30)" },
        // Trimmed lines: spaces and the closing line feed are not drawn.
        { 1, false, "  ab  \ncd", Rect(0, 0, 100, 100), { { 0, 0, "ab" }, { 0, 10, "cd" } }, "(0, 0 - 20, 20)" },
    };
    for (const Case& c : cases) {
        GridFont font;
        font.setAlignment(c.nFlags);
        font.setShadow(c.bShadow);
        Rect box = c.box;
        font.drawText(nullptr, box, c.pszText);
        EXPECT_EQ(c.drawn, font.m_drawn) << "flags " << c.nFlags << " \"" << c.pszText << "\"";
        EXPECT_EQ(c.pszBounds, rectText(box)) << "flags " << c.nFlags << " \"" << c.pszText << "\"";
    }
}

TEST(Font, JustifiedLinesSpreadTheirWordsExceptAtAParagraphEnd)
{
    struct Case {
        const char* pszText;
        int nWidth;
        std::vector<Drawn> drawn;
    } cases[] = {
        // The last line without a line feed is spread like the others.
        { "aa bb cc dd", 60, { { 0, 0, "aa" }, { 40, 0, "bb" }, { 0, 10, "cc" }, { 40, 10, "dd" } } },
        { "aa bb cc dd\n", 60, { { 0, 0, "aa" }, { 40, 0, "bb" }, { 0, 10, "cc dd" } } },
        // A one-word line is drawn as it stands at the left edge.
        { "abcdefgh", 50, { { 0, 0, "abcdefgh" } } },
        // Three words: the gap (55 - 30) / 2 is truncated to 12.
        { "a b c", 55, { { 0, 0, "a" }, { 22, 0, "b" }, { 44, 0, "c" } } },
    };
    for (const Case& c : cases) {
        GridFont font;
        font.setAlignment(Font::ALIGN_JUSTIFY);
        Rect box(0, 0, c.nWidth, 100);
        font.drawText(nullptr, box, c.pszText);
        EXPECT_EQ(c.drawn, font.m_drawn) << "\"" << c.pszText << "\"";
        // Under justification the bounds span the whole width.
        EXPECT_EQ(c.nWidth + 1, box.getRight());
    }
    GridFont font;
    font.drawJustified(nullptr, 0, 0, 50, "   ");
    EXPECT_TRUE(font.m_drawn.empty());
}

TEST(Font, EmptyTextDrawsNothingAndEndsAtTheFirstLineTop)
{
    GridFont font;
    Rect box(3, 4, 50, 100);
    font.drawText(nullptr, box, "");
    EXPECT_TRUE(font.m_drawn.empty());
    EXPECT_EQ("(3, 4 - 3, 4)", rectText(box));

    font.setAlignment(Font::ALIGN_VCENTER);
    font.setLineSpacing(4);
    Rect centred(0, 0, 50, 100);
    font.drawText(nullptr, centred, nullptr);
    EXPECT_EQ("(0, 0 - 0, 52)", rectText(centred));
}

TEST(Font, LineSpacingFollowsEveryLine)
{
    GridFont font;
    font.setShadow(false);
    font.setLineSpacing(4);
    font.setAlignment(Font::ALIGN_VCENTER);
    Rect box(0, 0, 50, 100);
    font.drawText(nullptr, box, "aa bb cc");
    EXPECT_EQ((std::vector<Drawn> { { 0, 38, "aa bb" }, { 0, 52, "cc" } }), font.m_drawn);
    // The reported bottom includes the spacing after the last line.
    EXPECT_EQ("(0, 0 - 50, 66)", rectText(box));
    // getTextRect counts one spacing fewer and never grows the box.
    EXPECT_EQ("(0, 0 - 50, 24)", rectText(font.getTextRect(Rect(0, 0, 50, 100), "aa bb cc")));
    EXPECT_EQ("(0, 0 - 50, 15)", rectText(font.getTextRect(Rect(0, 0, 50, 15), "aa bb cc")));
}

TEST(Font, DrawTextInRectKeepsTheCallersBox)
{
    GridFont font;
    const Rect box(0, 0, 50, 100);
    font.drawTextInRect(nullptr, box, "aa bb cc");
    EXPECT_EQ("(0, 0 - 50, 100)", rectText(box));
    EXPECT_EQ(2u, font.m_drawn.size());
}

TEST(Font, CopySettingsTakesTheLookButNotTheOrigin)
{
    GridFont source;
    source.setTrimLines(false);
    source.setColor(Color(1, 2, 3, 4));
    source.setShadowColor(Color(5, 6, 7, 8));
    source.setShadow(false);
    source.setShadowOffset(3);
    source.setAlignment(0x24);
    source.setLineSpacing(9);
    source.setOrigin(new NamedFactory(), Orn::List<Orn::String>("a", "12"));

    GridFont target;
    Orn::SmartPtr<FontFactory> pOwn(new NamedFactory());
    target.setOrigin(pOwn, Orn::List<Orn::String>("b"));
    target.copySettings(source);
    EXPECT_FALSE(target.getTrimLines());
    EXPECT_EQ(Color(1, 2, 3, 4), target.getColor());
    EXPECT_EQ(Color(5, 6, 7, 8), target.getShadowColor());
    EXPECT_FALSE(target.hasShadow());
    EXPECT_EQ(3, target.getShadowOffset());
    EXPECT_EQ(0x24, target.getAlignment());
    EXPECT_EQ(9, target.getLineSpacing());
    EXPECT_EQ(pOwn.get(), target.getOriginFactory().get());
    EXPECT_EQ(std::vector<std::string> { "b" }, toVector(target.getOriginArgs()));

    // The origin handed out is a copy.
    Orn::List<Orn::String> lArgs = source.getOriginArgs();
    lArgs[1] = "99";
    EXPECT_EQ((std::vector<std::string> { "a", "12" }), toVector(source.getOriginArgs()));
}

TEST(FontFactory, DefaultsHaveNoParameters)
{
    NamedFactory factory;
    Orn::List<Orn::String> lArgs("sheet");
    EXPECT_FALSE(factory.setIntParam(lArgs, 0, 12));
    EXPECT_FALSE(factory.setTextParam(lArgs, 0, "x"));
    EXPECT_EQ(-1, factory.getIntParam(lArgs, 0));
    EXPECT_TRUE(factory.getTextParam(lArgs, 0).isEmpty());
    EXPECT_EQ(std::vector<std::string> { "sheet" }, toVector(lArgs));
}
