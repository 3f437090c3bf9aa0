// A node of a parsed boolean condition: a leaf holds a lower-cased state
// name, an inner node the operator word "not", "and" or "or".
#pragma once

#include "orn2/String.h"

namespace Orn {

class Expression {
public:
    // A leaf.
    explicit Expression(const String& sToken);
    // A unary node: the operand is the right child.
    Expression(const String& sToken, Expression* pRight);
    // A binary node.
    Expression(Expression* pLeft, const String& sToken, Expression* pRight);
    // Does not free the children: whoever keeps the tree frees it (deleteTree).
    virtual ~Expression();

    Expression* getLeft() const { return m_pLeft; }
    Expression* getRight() const { return m_pRight; }
    const String& getToken() const { return m_sToken; }
    bool isLeaf() const { return !m_pLeft && !m_pRight; }
    bool isUnary() const { return !m_pLeft && m_pRight; }

    // "[left op right]", "[not operand]", "<leaf>"; for debugging.
    String toString() const;

    // Frees a node and everything below it; null is allowed.
    static void deleteTree(Expression* pRoot);

private:
    Expression* m_pLeft;
    Expression* m_pRight;
    String m_sToken;
};

} // namespace Orn
