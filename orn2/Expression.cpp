// Expression nodes: construction, printing and freeing of trees.
#include "orn2/Expression.h"

#include "orn2/CallTrace.h"

namespace Orn {

Expression::Expression(const String& sToken) : m_pLeft(nullptr), m_pRight(nullptr), m_sToken(sToken) {}

Expression::Expression(const String& sToken, Expression* pRight) : m_pLeft(nullptr), m_pRight(pRight), m_sToken(sToken)
{
}

Expression::Expression(Expression* pLeft, const String& sToken, Expression* pRight)
    : m_pLeft(pLeft),
      m_pRight(pRight),
      m_sToken(sToken)
{
}

Expression::~Expression() {}

String Expression::toString() const
{
    ORN_TRACE();
    // Example: the tree for "a and not b" prints "[<a> and [not <b>]]", each child printed by its
    // own recursive call.
    if (m_pLeft && m_pRight)
        return "[" + m_pLeft->toString() + " " + m_sToken + " " + m_pRight->toString() + "]";
    if (m_pRight)
        return "[" + m_sToken + " " + m_pRight->toString() + "]";
    // No constructor makes a node with only a left child, so what reaches here is a leaf.
    return "<" + m_sToken + ">";
}

void Expression::deleteTree(Expression* pRoot)
{
    ORN_TRACE();
    if (!pRoot)
        return;
    // Both children are freed before the node itself, because their pointers are read from it; the
    // recursion goes as deep as the tree is high.
    deleteTree(pRoot->m_pLeft);
    deleteTree(pRoot->m_pRight);
    delete pRoot;
}

} // namespace Orn
