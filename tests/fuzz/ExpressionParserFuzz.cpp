// Fuzz target: any text as a boolean condition. Parsing never throws; it
// gives a tree or an error, and a tree prints and frees cleanly.
#include "orn2/Expression.h"
#include "orn2/ExpressionParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Leaves have no children; "not" has one; "and"/"or" have two.
void checkTree(const Orn::Expression* p, int nDepth)
{
    if (nDepth > 100000)
        std::abort();
    if (p->isLeaf())
        return;
    if (!p->getRight())
        std::abort();
    if (p->getLeft())
        checkTree(p->getLeft(), nDepth + 1);
    checkTree(p->getRight(), nDepth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // Conditions are short script tokens; long inputs add nothing but time.
    if (nSize > 4096)
        return 0;
    std::string text(reinterpret_cast<const char*>(pData), nSize);
    Orn::ExpressionParser parser;
    Orn::Expression* pRoot = parser.parseText(Orn::String(text.c_str()));
    if (pRoot) {
        if (!parser.getError().isEmpty())
            std::abort();
        checkTree(pRoot, 0);
        pRoot->toString();
        Orn::Expression::deleteTree(pRoot);
    } else if (parser.getError().isEmpty()) {
        std::abort();
    }
    return 0;
}
