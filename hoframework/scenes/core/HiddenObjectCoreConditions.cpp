// The scene's two small script languages: conditions over named flags and
// references that name items by name or by tag.
#include "hoframework/scenes/core/HiddenObjectCore.h"

#include "hoframework/scenes/core/HOItem.h"
#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Expression.h"
#include "orn2/TextUtils.h"

// Walks the expression tree recursively. A node with both children is "and" or "or", evaluated
// with short-circuit. A node with only a right child is "not". A leaf is a flag name. For example,
// "door and not key" with only door set gives true && !false, which is true. Operator words are
// matched case-insensitively.
bool HiddenObjectCore::evalCondition(const Orn::Expression* pNode)
{
    ORN_TRACE();
    ORN_ASSERT(pNode);
    const Orn::Expression* pLeft = pNode->getLeft();
    const Orn::Expression* pRight = pNode->getRight();
    if (pLeft && pRight) {
        Orn::String sOperator = pNode->getToken().toLower();
        if (sOperator == "and")
            return evalCondition(pLeft) && evalCondition(pRight);
        if (sOperator == "or")
            return evalCondition(pLeft) || evalCondition(pRight);
        ORN_THROW(Orn::FatalErrorException,
            Orn::String::format("Invalid binary operator '%s'", pNode->getToken().getBuffer()).getBuffer());
    }
    // A left child without a right one fits none of the three forms.
    if (pLeft)
        ORN_THROW(Orn::FatalErrorException, "Broken expression tree");
    if (pRight) {
        // The operand is evaluated before the operator is checked, so an error deeper in the
        // operand is reported first.
        bool bOperand = evalCondition(pRight);
        if (pNode->getToken().toLower() != "not")
            ORN_THROW(Orn::FatalErrorException,
                Orn::String::format("Invalid unary operator '%s'", pNode->getToken().getBuffer()).getBuffer());
        return !bOperand;
    }
    Orn::String sName = pNode->getToken().toLower();
    // The name is lowered to match how addFlag stores flags. A flag set in either list makes the
    // leaf true.
    return m_lGlobalConditions.contains(sName) || m_lConditions.contains(sName);
}

// Splits the reference on the given separators and joins the items of every part, in order.
// Duplicates across parts are kept: "lamp tag:light" lists lamp twice if it carries that tag.
Orn::List<Orn::SmartPtr<HOItem>> HiddenObjectCore::resolveItem(const Orn::String& sReference)
{
    ORN_TRACE();
    Orn::List<Orn::SmartPtr<HOItem>> lResult;
    Orn::List<Orn::String> lParts = sReference.split(" \t");
    for (const Orn::String& sRawPart : lParts) {
        Orn::String sPart = sRawPart.toLower();
        // "tag:x" selects items with tag x, "tag:x=v" selects those whose value of x is v, and
        // "nottag:x" selects those without x. Each form searches every item of the scene, placed
        // or not, and may match none.
        if (sPart.find("tag:") == 0) {
            Orn::String sRest = sPart.mid(4);
            int nEquals = sRest.find('=');
            if (nEquals < 0)
                lResult.appendAll(getItemsWithTag(m_lItems, sRest));
            else
                lResult.appendAll(getItemsWithTagValue(m_lItems, sRest.left(nEquals), sRest.mid(nEquals + 1)));
        } else if (sPart.find("nottag:") == 0) {
            lResult.appendAll(getItemsWithoutTag(m_lItems, sPart.mid(7)));
        } else {
            // A plain part must name a known item. An unknown name is fatal.
            if (!m_hItems.hasKey(sPart))
                ORN_THROW(Orn::FatalErrorException,
                    Orn::String::format("Unknown item '%s'", sPart.getBuffer()).getBuffer());
            lResult.append(m_hItems.get(sPart));
        }
    }
    return lResult;
}

Orn::List<Orn::SmartPtr<HOItem>> HiddenObjectCore::getItemsWithTag(const Orn::List<Orn::SmartPtr<HOItem>>& lItems,
    const Orn::String& sTag)
{
    ORN_TRACE();
    Orn::String sKey = sTag.toLower();
    Orn::List<Orn::SmartPtr<HOItem>> lResult;
    for (const Orn::SmartPtr<HOItem>& pItem : lItems) {
        if (pItem->hTags.hasKey(sKey))
            lResult.append(pItem);
    }
    return lResult;
}

Orn::List<Orn::SmartPtr<HOItem>> HiddenObjectCore::getItemsWithoutTag(const Orn::List<Orn::SmartPtr<HOItem>>& lItems,
    const Orn::String& sTag)
{
    ORN_TRACE();
    Orn::String sKey = sTag.toLower();
    Orn::List<Orn::SmartPtr<HOItem>> lResult;
    for (const Orn::SmartPtr<HOItem>& pItem : lItems) {
        if (!pItem->hTags.hasKey(sKey))
            lResult.append(pItem);
    }
    return lResult;
}

// The wanted value is lowered, just as applySetTag lowers the values it stores.
Orn::List<Orn::SmartPtr<HOItem>> HiddenObjectCore::getItemsWithTagValue(const Orn::List<Orn::SmartPtr<HOItem>>& lItems,
    const Orn::String& sTag, const Orn::String& sValue)
{
    ORN_TRACE();
    Orn::String sKey = sTag.toLower();
    Orn::String sWanted = sValue.toLower();
    Orn::List<Orn::SmartPtr<HOItem>> lResult;
    for (const Orn::SmartPtr<HOItem>& pItem : lItems) {
        if (pItem->hTags.hasKey(sKey) && pItem->hTags.get(sKey) == sWanted)
            lResult.append(pItem);
    }
    return lResult;
}
