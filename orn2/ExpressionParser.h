// Turns a condition text of state names, "not", "and", "or" and parentheses
// into an Expression tree; "not" binds tighter than "and", "and" than "or".
#pragma once

#include "orn2/Expression.h"
#include "orn2/List.h"
#include "orn2/String.h"

namespace Orn {

class ExpressionParser {
public:
    ExpressionParser();
    virtual ~ExpressionParser();
    ExpressionParser(const ExpressionParser&) = delete;
    ExpressionParser& operator=(const ExpressionParser&) = delete;

    // Blanks separate tokens; "(" and ")" are tokens of their own.
    List<String> tokenize(const String& sText);
    // The root of the tree (the caller frees it with Expression::deleteTree),
    // or null with getError saying why. Never throws.
    Expression* parse(const List<String>& lTokens);
    Expression* parseText(const String& sText);
    // Empty after a successful parse.
    String getError() const { return m_sError; }

private:
    void parseExpression();
    void parsePrimary();
    void pushOperator(const String& sWord);
    bool hasPrecedence(const String& sWord) const;
    void reduce();
    void expect(const char* pszText);
    Expression* track(Expression* pNode);

    String m_sError;
    List<String> m_lTokens;
    List<String> m_lOperators;     // top at index 0
    List<Expression*> m_lOperands; // top at index 0
    List<String> m_lBinaryOps;
    List<String> m_lUnaryOps;
    // Every node of the parse under way, freed when the parse fails.
    List<Expression*> m_lCreated;
};

} // namespace Orn
