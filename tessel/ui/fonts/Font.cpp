// The font settings and the multi-line text layout shared by every kind.
#include "tessel/ui/fonts/Font.h"

#include "orn2/CallTrace.h"
#include "orn2/TextUtils.h"
#include "tessel/graphics/Image.h"
#include "tessel/ui/fonts/FontFactory.h"

#include <cstring>
#include <memory>

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

Font::Font()
    : m_bTrimLines(true),
      m_color(255, 255, 255, 255),
      m_bShadow(true),
      m_shadowColor(0, 0, 0, 255),
      m_nShadowOffset(1),
      m_nAlignment(ALIGN_LEFT),
      m_nLineSpacing(0)
{
}

Font::~Font() {}

void Font::drawTextInRect(SmartPtr<Image> pTarget, const Rect& box, const char* pszText)
{
    ORN_TRACE();
    // drawText rewrites its box to the drawn bounds; the copy keeps that from reaching the caller.
    Rect copy(box);
    drawText(pTarget, copy, pszText);
}

void Font::drawText(SmartPtr<Image> pTarget, Rect& box, const char* pszText)
{
    ORN_TRACE();
    const int nWidth = box.getRight() - box.getLeft();
    List<String> lLines = wrapLines(pszText, nWidth);
    const int n = lLines.size();
    const int nFlags = getAlignment();
    // With the shadow on, the reported bounds reach the shadow's offset past each line's text.
    const int nExtra = hasShadow() ? getShadowOffset() : 0;
    // ALIGN_JUSTIFY is all three horizontal bits, so only a value holding left, right and centre
    // together justifies; left plus right alone does not.
    const bool bJustify = (nFlags & ALIGN_JUSTIFY) == ALIGN_JUSTIFY;

    int y = box.getTop();
    if (nFlags & ALIGN_VCENTER)
        y = box.getTop() + (box.getBottom() - box.getTop() - getLineSpacing() * (n - 1) - getHeight() * n) / 2;

    int nMaxX = box.getLeft();
    for (const String& sRaw : lLines) {
        // The line feed is looked for before trimming, since trimming may remove it.
        const bool bParagraphEnd = !sRaw.isEmpty() && *sRaw.at(-1) == '\n';
        String sLine = getTrimLines() ? sRaw.trim() : sRaw;
        const int w = getTextWidth(sLine.getBuffer());
        int x;
        if (bJustify)
            x = box.getLeft();
        else if (nFlags & ALIGN_HCENTER)
            x = box.getLeft() + (box.getRight() - box.getLeft() - w) / 2;
        else if (nFlags & ALIGN_RIGHT)
            x = box.getRight() - w;
        else
            x = box.getLeft();
        // A paragraph's last line, which ends in a line feed, keeps the normal placement. A final
        // line of text without a line feed is still spread.
        if (bJustify && !bParagraphEnd)
            drawJustified(pTarget, x, y, nWidth, sLine.getBuffer());
        else
            renderText(pTarget, x, y, sLine.getBuffer());
        // nMaxX keeps the rightmost edge over all lines, starting from the box's left for an empty
        // text.
        if (x + w + nExtra > nMaxX)
            nMaxX = x + w + nExtra;
        // After the loop, y lies one line spacing below the last line's bottom, and that becomes
        // the box's bottom.
        y += getHeight() + getLineSpacing();
    }
    if (bJustify)
        nMaxX = box.getLeft() + nWidth + nExtra;
    box.set(box.getLeft(), box.getTop(), nMaxX, y, true);
}

void Font::drawJustified(SmartPtr<Image> pTarget, int x, int y, int nWidth, const char* pszText)
{
    ORN_TRACE();
    List<String> lWords = String(pszText).split(" ");
    if (lWords.size() == 1) {
        renderText(pTarget, x, y, pszText);
        return;
    }
    if (lWords.isEmpty())
        return;
    int nSum = 0;
    for (const String& sWord : lWords)
        nSum += getTextWidth(sWord.getBuffer());
    // Example: width 100, words 20, 30 and 20 wide give (100 - 70) / 2 = 15 between words. A
    // truncated remainder stays at the right end; words wider than the width give a negative gap.
    const int nGap = (nWidth - nSum) / (lWords.size() - 1);
    int nPen = x;
    for (const String& sWord : lWords) {
        renderText(pTarget, nPen, y, sWord.getBuffer());
        nPen += getTextWidth(sWord.getBuffer()) + nGap;
    }
}

int Font::fitTokens(const char* pszText, const int* anEnds, int nFirst, int nCap, int nWidth, int nGuess)
{
    ORN_TRACE();
    const int nStart = nFirst ? anEnds[nFirst - 1] : 0;
    auto fits = [&](int nEnd) {
        return getTextWidth(String(pszText + nStart, anEnds[nEnd - 1] - nStart).getBuffer()) <= nWidth;
    };
    // As text never gets narrower when more is appended, the ends that fit
    // are found by searching, starting from the guess, instead of measuring
    // every longer text in turn.
    int nLo = nFirst + 1; // ends known to be taken
    // nLo always names a count of ends that fits and nHi one that does not; nCap + 1 stands for
    // "beyond the range".
    int nHi = nCap + 1;   // ends known to be too many
    const int nProbe = nFirst + nGuess < nCap ? nFirst + nGuess : nCap;
    // From the guess, steps of 1, 2, 4 and so on gallop outward until they cross the fitting
    // boundary. This usually takes few measurements when lines are alike in length.
    if (nProbe > nLo) {
        if (fits(nProbe)) {
            nLo = nProbe;
            for (int nStep = 1; nLo + nStep < nHi; nStep *= 2) {
                if (!fits(nLo + nStep)) {
                    nHi = nLo + nStep;
                    break;
                }
                nLo += nStep;
            }
        } else {
            nHi = nProbe;
            for (int nStep = 1; nHi - nStep > nLo; nStep *= 2) {
                if (fits(nHi - nStep)) {
                    nLo = nHi - nStep;
                    break;
                }
                nHi -= nStep;
            }
        }
    }
    // Bisection closes the gap between the last end that fits and the first that does not.
    while (nHi - nLo > 1) {
        const int nMid = nLo + (nHi - nLo) / 2;
        if (fits(nMid))
            nLo = nMid;
        else
            nHi = nMid;
    }
    // nLo never drops below nFirst + 1, so the first token is taken even when it overflows.
    return nLo;
}

List<String> Font::wrapLines(const char* pszText, int nWidth)
{
    ORN_TRACE();
    List<String> lLines;
    if (!pszText || !*pszText)
        return lLines;
    // The tokens: runs of spaces, runs of anything else, and every line
    // feed alone, each given by the offset it ends at.
    const int nLength = static_cast<int>(std::strlen(pszText));
    // Each token ends at a distinct offset, so there are never more than nLength of them.
    std::unique_ptr<int[]> anEnds(new int[nLength]);
    int n = 0;
    for (int i = 0; i < nLength; ++i) {
        const char c = pszText[i];
        // At the last index this reads the terminator, so the final character always closes a
        // token.
        const char next = pszText[i + 1];
        // Example: "ab  c\nd" gives the tokens "ab", "  ", "c", "\n" and "d".
        const bool bRunGoesOn = c != '\n' && next && next != '\n' && (c == ' ') == (next == ' ');
        if (!bRunGoesOn)
            anEnds[n++] = i + 1;
    }

    // Each line takes tokens from the first one on while the text so far
    // fits the width (the first token always, fitting or not), and ends
    // after a line feed. A line's search starts from the count of the line
    // before.
    int nGuess = 8;
    for (int i = 0; i < n;) {
        int nCap = i;
        // nCap stops at the next line-feed token, so a line never reaches past a line feed.
        while (nCap < n && pszText[anEnds[nCap] - 1] != '\n')
            ++nCap;
        // The line-feed token itself is included, so the line keeps its closing feed.
        nCap = nCap < n ? nCap + 1 : n;
        // A range of a single token is taken whole without being measured.
        const int nEnd = nCap - i > 1 ? fitTokens(pszText, anEnds.get(), i, nCap, nWidth, nGuess) : nCap;
        const int nStart = i ? anEnds[i - 1] : 0;
        lLines.append(String(pszText + nStart, anEnds[nEnd - 1] - nStart));
        nGuess = nEnd - i;
        i = nEnd;
    }
    return lLines;
}

Rect Font::getTextRect(Rect box, const char* pszText)
{
    ORN_TRACE();
    List<String> lLines = wrapLines(pszText, box.getRight() - box.getLeft());
    const int n = lLines.size();
    // Example: 3 lines of height 10 with spacing 2 give 34 pixels.
    const int h = getLineSpacing() * (n - 1) + getHeight() * n;
    int nBottom = box.getTop() + h;
    // The bottom is cut to the text's height but never grows past the box.
    if (box.getBottom() < nBottom)
        nBottom = box.getBottom();
    Rect result;
    result.set(box.getLeft(), box.getTop(), box.getRight(), nBottom, true);
    return result;
}

void Font::setTrimLines(bool bTrim) { m_bTrimLines = bTrim; }

bool Font::getTrimLines() const { return m_bTrimLines; }

void Font::setColor(Color color) { m_color = color; }

Color Font::getColor() const { return m_color; }

void Font::setShadow(bool bShadow) { m_bShadow = bShadow; }

bool Font::hasShadow() const { return m_bShadow; }

void Font::setShadowColor(Color color) { m_shadowColor = color; }

Color Font::getShadowColor() const { return m_shadowColor; }

void Font::setShadowOffset(int nOffset) { m_nShadowOffset = nOffset; }

int Font::getShadowOffset() const { return m_nShadowOffset; }

void Font::setAlignment(int nFlags) { m_nAlignment = nFlags; }

int Font::getAlignment() const { return m_nAlignment; }

int Font::getLineSpacing() const { return m_nLineSpacing; }

void Font::setLineSpacing(int nSpacing) { m_nLineSpacing = nSpacing; }

int Font::limitLineSpacing(int nSpacing)
{
    // Example: height 12 turns a spacing of -20 into -12, while -5 stays -5.
    const int nLeast = -getHeight();
    return nSpacing < nLeast ? nLeast : nSpacing;
}

void Font::copySettings(const Font& other)
{
    ORN_TRACE();
    // The setters are virtual, so a kind that overrides them sees each copied value.
    setTrimLines(other.getTrimLines());
    setColor(other.getColor());
    setShadowColor(other.getShadowColor());
    setShadow(other.hasShadow());
    setShadowOffset(other.getShadowOffset());
    setAlignment(other.getAlignment());
    setLineSpacing(other.getLineSpacing());
}

void Font::setOrigin(SmartPtr<FontFactory> pFactory, const List<String>& lArgs)
{
    ORN_TRACE();
    // The origin is replaced as given; nothing checks that the factory can read the arguments.
    m_lOriginArgs = lArgs;
    m_pOriginFactory = pFactory;
}

List<String> Font::getOriginArgs() const
{
    ORN_TRACE();
    return m_lOriginArgs;
}

SmartPtr<FontFactory> Font::getOriginFactory() const { return m_pOriginFactory; }
