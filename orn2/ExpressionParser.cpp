// Operator-precedence parsing of condition texts with an operator and an
// operand stack; "$$$" marks the bottom of each parenthesised level.
#include "orn2/ExpressionParser.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"

namespace Orn {

namespace {
// Marks the bottom of a level on the operator stack; each level ends by reducing down to it, so
// operators of an enclosing level stay untouched until their own level ends.
const char* const kSentinel = "$$$";
} // namespace

ExpressionParser::ExpressionParser()
{
    ORN_TRACE();
    m_lBinaryOps.append("and");
    m_lBinaryOps.append("or");
    m_lUnaryOps.append("not");
}

ExpressionParser::~ExpressionParser() {}

List<String> ExpressionParser::tokenize(const String& sText)
{
    ORN_TRACE();
    List<String> lTokens;
    String sPending;
    for (const char* p = sText.getBuffer(); *p; ++p) {
        if (*p == ' ' || *p == '(' || *p == ')') {
            if (!sPending.trim().isEmpty())
                lTokens.append(sPending);
            sPending = "";
            // Example: "not(a)" gives "not", "(", "a", ")".
            if (*p != ' ')
                lTokens.append(String(*p));
        } else {
            sPending += *p;
        }
    }
    if (!sPending.trim().isEmpty())
        lTokens.append(sPending);
    return lTokens;
}

Expression* ExpressionParser::parse(const List<String>& lTokens)
{
    ORN_TRACE();
    // All state is reset first, so one parser can serve many parses.
    m_sError = "";
    m_lTokens = lTokens;
    m_lOperators.clear();
    m_lOperands.clear();
    m_lCreated.clear();
    Expression* pRoot = nullptr;
    try {
        m_lOperators.prepend(kSentinel);
        parseExpression();
        ORN_ASSERT(!m_lOperands.isEmpty());
        pRoot = m_lOperands.get(0);
    } catch (const Exception& e) {
        m_sError = String::format("%s [%s:%d]\n", e.getMessage(), e.getFile(), e.getLine());
        // Every node made in this parse is freed once through the tracking list, whether or not it
        // was linked into a subtree yet.
        m_lCreated.deleteAll();
        pRoot = nullptr;
    }
    // On success the nodes belong to the caller's tree, so the tracking list is only emptied.
    m_lCreated.clear();
    m_lOperands.clear();
    m_lOperators.clear();
    return pRoot;
}

Expression* ExpressionParser::parseText(const String& sText)
{
    ORN_TRACE();
    return parse(tokenize(sText));
}

void ExpressionParser::parseExpression()
{
    ORN_TRACE();
    for (;;) {
        parsePrimary();
        // The word is matched lower-cased but pushed as written, which is why hasPrecedence folds
        // it.
        if (!m_lTokens.isEmpty() && m_lBinaryOps.contains(m_lTokens.get(0).toLower())) {
            pushOperator(m_lTokens.removeFirst());
            continue;
        }
        for (;;) {
            ORN_ASSERT(!m_lOperators.isEmpty());
            if (m_lOperators.get(0) == kSentinel)
                break;
            reduce();
        }
        return;
    }
}

void ExpressionParser::parsePrimary()
{
    ORN_TRACE();
    ORN_ASSERT(!m_lTokens.isEmpty());
    String sToken = m_lTokens.removeFirst().toLower();
    if (sToken == "(") {
        m_lOperators.prepend(kSentinel);
        parseExpression();
        expect(")");
        // Pops this level's sentinel, leaving its result as one operand for the enclosing level.
        m_lOperators.removeFirst();
    } else if (m_lUnaryOps.contains(sToken)) {
        // A prefix operator has no left operand, so nothing waiting below it
        // may be reduced yet: "a and not b" needs "b" before the "and".
        m_lOperators.prepend(sToken);
        // Example: "not not a" stacks two "not"s; the end of the level reduces them innermost
        // first, giving [not [not <a>]].
        parsePrimary();
    } else {
        m_lOperands.prepend(track(new Expression(sToken)));
    }
}

void ExpressionParser::pushOperator(const String& sWord)
{
    ORN_TRACE();
    // Example: in "a and b or c" the "and" is reduced when "or" arrives, giving [[<a> and <b>] or
    // <c>]; "or" is never reduced early, so "a or b or c" groups from the right as [<a> or [<b> or
    // <c>]].
    while (!m_lOperators.isEmpty() && hasPrecedence(m_lOperators.get(0)))
        reduce();
    m_lOperators.prepend(sWord);
}

bool ExpressionParser::hasPrecedence(const String& sWord) const
{
    ORN_TRACE();
    // Binary words are kept as written ("AND" too), so compare them folded.
    String sFolded = sWord.toLower();
    // Only the stacked word is weighed, not the incoming one; the sentinel is neither word, so it
    // stops the loop.
    return sFolded == "not" || sFolded == "and";
}

void ExpressionParser::reduce()
{
    ORN_TRACE();
    ORN_ASSERT(!m_lOperators.isEmpty());
    String sWord = m_lOperators.get(0);
    if (m_lBinaryOps.contains(sWord.toLower())) {
        ORN_ASSERT(!m_lOperands.isEmpty());
        // The top operand is the one read last, so it becomes the right child and the one beneath
        // it the left.
        Expression* pRight = m_lOperands.removeFirst();
        ORN_ASSERT(!m_lOperands.isEmpty());
        Expression* pLeft = m_lOperands.removeFirst();
        m_lOperands.prepend(track(new Expression(pLeft, sWord, pRight)));
    } else {
        ORN_ASSERT(!m_lOperands.isEmpty());
        Expression* pOperand = m_lOperands.removeFirst();
        m_lOperands.prepend(track(new Expression(sWord, pOperand)));
    }
    m_lOperators.removeFirst();
}

void ExpressionParser::expect(const char* pszText)
{
    ORN_TRACE();
    // With no token left this is the list's index error.
    String sToken = m_lTokens.get(0);
    if (sToken != pszText)
        ORN_THROW(FatalErrorException,
            String::format("Expected '%s', got '%s'", pszText, sToken.getBuffer()).getBuffer());
    m_lTokens.removeFirst();
}

Expression* ExpressionParser::track(Expression* pNode)
{
    m_lCreated.append(pNode);
    return pNode;
}

} // namespace Orn
