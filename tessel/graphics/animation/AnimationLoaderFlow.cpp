// The animation script's control flow: the "repeat" prefix, the numbered
// commands ("mload f 01 12") and the if / elif / else / endif words with
// their prefix-notation conditions.
#include "tessel/graphics/animation/AnimationLoader.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/graphics/animation/Animation.h"
#include "tessel/graphics/animation/AnimationParserException.h"

#include <cstdlib>

// Reads the count from the token after "repeat", then drops "repeat" and the count so the tokens
// start at the command itself, which becomes m_sCommand in lower case. A count atoi cannot read
// gives 0. *pnRuns is set only once the count has passed the s_nMaxRepeat check.
void AnimationLoader::runRepeatPrefix(int* pnRuns)
{
    ORN_TRACE();
    // "repeat N COMMAND ...": the command's own tokens follow the count.
    int nRuns = atoi(m_lTokens[1].getBuffer());
    m_lTokens.removeFirst();
    m_lTokens.removeFirst();
    m_sCommand = m_lTokens[0].toLower();
    if (nRuns > s_nMaxRepeat)
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : repeat in %s, line %d : count %d is above %d",
                m_pAnimation->getName().getBuffer(), m_nLineNumber, nRuns, s_nMaxRepeat)
                .getBuffer());
    *pnRuns = nRuns;
}

// Turns a numbered command into a template. The last two tokens are the first and last numbers.
// The word loses its first letter ("mload" becomes "load"), and that word decides which tokens get
// numbered. After this, nextExpansion produces one command per number until m_bCounting is
// cleared.
void AnimationLoader::setupCounting()
{
    ORN_TRACE();
    int nCount = m_lTokens.getLength();
    Orn::String sFirst = m_lTokens[nCount - 2];
    Orn::String sLast = m_lTokens[nCount - 1];
    m_nCounter = atoi(sFirst.getBuffer());
    m_nCounterEnd = atoi(sLast.getBuffer());
    // The difference is taken in long long so two extreme ints cannot overflow it. For "01 12" the
    // range is 11, which is 12 numbers.
    long long nRange = static_cast<long long>(m_nCounterEnd) - m_nCounter;
    if (nRange < 0)
        nRange = -nRange;
    if (nRange + 1 > s_nMaxRepeat)
        ORN_THROW(AnimationParserException,
            Orn::String::format("AnimationLoader : %s in %s, line %d : range %s to %s has more than %d numbers",
                m_sCommand.getBuffer(), m_pAnimation->getName().getBuffer(), m_nLineNumber, sFirst.getBuffer(),
                sLast.getBuffer(), s_nMaxRepeat)
                .getBuffer());
    Orn::String sWord = m_sCommand.mid(1);
    m_lTokens[0] = sWord;
    // A leading zero on either end ("01", "010") fixes the width of every number.
    m_nCounterWidth = -1;
    // A lone "0" is not padding. For "01" and "12" the width is 2, so the numbers print as 01, 02,
    // ... 12.
    bool bPadFirst = sFirst != "0" && sFirst.getBuffer()[0] == '0';
    bool bPadLast = sLast != "0" && sLast.getBuffer()[0] == '0';
    if (bPadFirst || bPadLast)
        m_nCounterWidth = sFirst.length() > sLast.length() ? sFirst.length() : sLast.length();
    // One step back, so the first expansion lands on the first number.
    if (m_nCounter > m_nCounterEnd)
        ++m_nCounter;
    else
        --m_nCounter;
    m_lTokens.removeLast();
    m_lTokens.removeLast();
    m_lTemplatePositions.clear();
    // load, hflip, vflip and add number their first argument, and clone and blit their first two.
    // Any other word numbers the token at index 3.
    if (sWord == "load" || sWord == "hflip" || sWord == "vflip" || sWord == "add") {
        m_lTemplatePositions.append(1);
    } else if (sWord == "clone" || sWord == "blit") {
        m_lTemplatePositions.append(1);
        m_lTemplatePositions.append(2);
    } else {
        m_lTemplatePositions.append(3);
    }
    m_lTemplateTokens = m_lTokens;
    bool bHasPlaceholder = false;
    for (int nPos : m_lTemplatePositions) {
        if (m_lTemplateTokens[nPos].find('$') >= 0)
            bHasPlaceholder = true;
    }
    // Without a "$" in any numbered token, one is appended to each, so "mload f 01 12" gives "load
    // f01" through "load f12".
    if (!bHasPlaceholder) {
        for (int nPos : m_lTemplatePositions)
            m_lTemplateTokens[nPos] += "$";
    }
    m_bCounting = true;
}

// Steps the counter one toward the end, so descending ranges count down. It then writes the number
// over every "$" in the numbered tokens of a fresh copy of the template. With "1 1", setupCounting
// leaves the counter at 0; this call makes it 1 and ends counting after one run.
void AnimationLoader::nextExpansion()
{
    ORN_TRACE();
    if (m_nCounter < m_nCounterEnd)
        ++m_nCounter;
    else if (m_nCounter > m_nCounterEnd)
        --m_nCounter;
    Orn::String sNumber = m_nCounterWidth == -1 ? Orn::String::format("%d", m_nCounter)
                                                : Orn::String::format("%0*d", m_nCounterWidth, m_nCounter);
    m_lTokens = m_lTemplateTokens;
    for (int nPos : m_lTemplatePositions)
        m_lTokens[nPos] = m_lTemplateTokens[nPos].replaceAll("$", sNumber.getBuffer());
    if (m_nCounter == m_nCounterEnd)
        m_bCounting = false;
}

void AnimationLoader::cmdIf()
{
    ORN_TRACE();
    // Lines passed over by false branches are added to m_nSkippedLines.
    runIf(&m_nSkippedLines);
}

// Reaching "else" or "elif" while running means the branch before it was taken. skipToEndif
// consumes the matching "endif", so cmdEndif never runs for it, and the nesting is closed here
// instead.
void AnimationLoader::cmdElse()
{
    ORN_TRACE();
    ORN_ASSERT(m_nIfBlockNesting > 0);
    --m_nIfBlockNesting;
    skipToEndif(&m_nSkippedLines);
}

void AnimationLoader::cmdEndif()
{
    ORN_TRACE();
    ORN_ASSERT(m_nIfBlockNesting > 0);
    --m_nIfBlockNesting;
}

// If the condition holds, running goes on into the branch with the block left open. Otherwise it
// reads on to this block's else, elif or endif. At "elif", readNextLine has put its tokens in
// m_lTokens, so the loop tests them next. At "endif" the nesting opened here is closed, because
// cmdEndif will not run for that line.
void AnimationLoader::runIf(int* pnTaken)
{
    ORN_TRACE();
    ++m_nIfBlockNesting;
    for (;;) {
        // The copy is consumed by the evaluation; its first token ("if" or "elif") is dropped.
        Orn::List<Orn::String> lCondition = m_lTokens;
        lCondition.removeFirst();
        if (lCondition.getLength() > s_nMaxConditionWords)
            ORN_THROW(AnimationParserException,
                Orn::String::format("AnimationLoader : %s in %s, line %d : condition of more than %d words",
                    m_lTokens[0].getBuffer(), m_pAnimation->getName().getBuffer(), m_nLineNumber, s_nMaxConditionWords)
                    .getBuffer());
        if (evaluateCondition(lCondition))
            return;
        // Skip the branch: stop at this block's "else", "elif" or "endif",
        // passing over nested blocks.
        int nDepth = 1;
        Orn::String sWord;
        for (;;) {
            *pnTaken += readNextLine();
            sWord = m_lTokens[0].toLower();
            if (sWord == "if") {
                ++nDepth;
            } else if (sWord == "endif") {
                if (--nDepth == 0)
                    break;
            } else if ((sWord == "else" || sWord == "elif") && nDepth == 1) {
                break;
            }
        }
        if (sWord == "endif") {
            --m_nIfBlockNesting;
            return;
        }
        if (sWord == "else")
            return;
        // "elif": its condition is tested next.
    }
}

// Reads lines until the "endif" that matches, counting nested "if" words. That "endif" is consumed
// too.
void AnimationLoader::skipToEndif(int* pnTaken)
{
    ORN_TRACE();
    int nDepth = 1;
    while (nDepth > 0) {
        *pnTaken += readNextLine();
        Orn::String sWord = m_lTokens[0].toLower();
        if (sWord == "if")
            ++nDepth;
        else if (sWord == "endif")
            --nDepth;
    }
}

// Parentheses are removed before evaluation. A result other than "true" or "false" throws a
// FatalErrorException.
bool AnimationLoader::evaluateCondition(Orn::List<Orn::String>& lToks)
{
    ORN_TRACE();
    // Parentheses only help reading.
    for (int i = lToks.getLength() - 1; i >= 0; --i) {
        if (lToks[i] == "(" || lToks[i] == ")")
            lToks.removeAt(i);
    }
    Orn::String sResult = evaluateExpression(lToks);
    if (sResult == "true")
        return true;
    if (sResult == "false")
        return false;
    ORN_THROW(Orn::FatalErrorException, "Condition doesn't evaluate to bool");
}

// Evaluates in prefix notation, taking tokens from the front. An operator takes the
// sub-expressions that follow it; any other token is returned as itself. For example, "and == a a
// < 2 10" gives "true" for "== a a", then "true" for "< 2 10", then "true" overall.
Orn::String AnimationLoader::evaluateExpression(Orn::List<Orn::String>& lToks)
{
    ORN_TRACE();
    ORN_ASSERT(lToks.getLength() >= (1));
    Orn::String sOp = lToks.removeFirst();
    // "not" takes the next expression, which must come out as a bool.
    if (sOp == "not")
        return evaluateCondition(lToks) ? "false" : "true";
    bool bText = sOp == "==" || sOp == "!=" || sOp == "and" || sOp == "or";
    bool bNumber = sOp == "<=" || sOp == "<" || sOp == ">=" || sOp == ">";
    if (!bText && !bNumber)
        return sOp;
    // Both operands are always evaluated, left to right.
    Orn::String a = evaluateExpression(lToks);
    Orn::String b = evaluateExpression(lToks);
    bool bResult;
    if (sOp == "==") {
        bResult = a == b;
    } else if (sOp == "!=") {
        bResult = a != b;
    } else if (sOp == "and") {
        bResult = a == "true" && b == "true";
    } else if (sOp == "or") {
        bResult = a == "true" || b == "true";
    } else {
        // The ordering operators compare as ints, with atoi giving 0 for text that is not a
        // number. So "< 9 10" holds, though "9" sorts after "10" as text.
        int nA = atoi(a.getBuffer());
        int nB = atoi(b.getBuffer());
        if (sOp == "<=")
            bResult = nA <= nB;
        else if (sOp == "<")
            bResult = nA < nB;
        else if (sOp == ">=")
            bResult = nA >= nB;
        else
            bResult = nA > nB;
    }
    return bResult ? "true" : "false";
}
