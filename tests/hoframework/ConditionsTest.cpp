// Conditions over the scene's flags and item references by name and tag,
// each on a table of cases.
#include "ThrownMessage.h"
#include "SceneTestSupport.h"

#include "orn2/Expression.h"
#include "orn2/ExpressionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The scene-level pieces only: no application needed.
class ConditionScene : public TestScene {
public:
    ConditionScene() : TestScene(&m_calls) {}
    CallList m_calls;
};

// Joins the names with single blanks in list order, keeping repeats, so an empty list gives "" and
// the cases below can write "no match" as an empty string.
std::string namesOf(const Orn::List<Orn::SmartPtr<HOItem>>& lItems)
{
    std::string s;
    for (const Orn::SmartPtr<HOItem>& p : lItems)
        s += (s.empty() ? "" : " ") + std::string(p->sName.getBuffer());
    return s;
}

} // namespace

// A flag counts when it is in either the global or the scene list, and names match regardless of
// letter case, as the "Drawer_Open" case shows.
TEST(SceneConditions, EvaluateOverGlobalAndSceneFlags)
{
    struct Case {
        const char* pszCondition;
        std::vector<const char*> global;
        std::vector<const char*> scene;
        bool bResult;
    };
    const Case cases[] = {
        { "drawer_open", {}, {}, false },
        { "not drawer_open", {}, {}, true },
        { "Drawer_Open", {}, { "drawer_open" }, true },
        { "book_found", { "book_found" }, {}, true },
        // not binds tighter than and: (not a) and b.
        { "not a and b", {}, { "b" }, true },
        { "not a and b", {}, { "a", "b" }, false },
        { "not a and b", { "a" }, {}, false },
        // and binds tighter than or: a or (b and c).
        { "a or b and c", { "a" }, {}, true },
        { "a or b and c", {}, { "b" }, false },
        { "a or b and c", {}, { "b", "c" }, true },
        { "g and s", { "g" }, { "s" }, true },
        { "not ( a or b )", {}, { "b" }, false },
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps one case's flags out of the next.
        ConditionScene scene;
        for (const char* psz : c.global)
            scene.m_lGlobalConditions.append(psz);
        for (const char* psz : c.scene)
            scene.m_lConditions.append(psz);
        Orn::ExpressionParser parser;
        Orn::Expression* pTree = parser.parseText(c.pszCondition);
        // Stops here on a parse failure with the parser's own message, so evalCondition is never
        // handed a null tree.
        ASSERT_TRUE(pTree) << c.pszCondition << ": " << parser.getError().getBuffer();
        EXPECT_EQ(scene.evalCondition(pTree), c.bResult) << c.pszCondition;
        // The test owns the parsed tree and frees it itself.
        Orn::Expression::deleteTree(pTree);
    }
}

TEST(SceneConditions, ShortCircuitAndBrokenTrees)
{
    ConditionScene scene;
    scene.m_lConditions.append("yes");
    // A right side that would fail is not evaluated when the left decides.
    Orn::Expression* pOr = new Orn::Expression(new Orn::Expression("yes"), "or",
        new Orn::Expression(new Orn::Expression("x"), "xor", new Orn::Expression("y")));
    // The trees are built by hand to reach operators the parser would not produce. "AND" in
    // capitals is still taken as and: "no" is unset, so the left side decides and the xor on the
    // right, which would throw, is never reached.
    Orn::Expression* pAnd = new Orn::Expression(new Orn::Expression("no"), "AND",
        new Orn::Expression(new Orn::Expression("x"), "xor", new Orn::Expression("y")));
    EXPECT_TRUE(scene.evalCondition(pOr));
    EXPECT_FALSE(scene.evalCondition(pAnd));

    Orn::Expression* pXor = new Orn::Expression(new Orn::Expression("yes"), "xor", new Orn::Expression("no"));
    Orn::Expression* pUnary = new Orn::Expression("nicht", new Orn::Expression("yes"));
    // A binary node without a right side fails as a broken tree before its operator is looked at.
    Orn::Expression* pLeftOnly = new Orn::Expression(new Orn::Expression("yes"), "not", nullptr);
    Orn::Expression* pNot = new Orn::Expression("NOT", new Orn::Expression("yes"));
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { scene.evalCondition(pXor); }),
        "Invalid binary operator 'xor'");
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { scene.evalCondition(pUnary); }),
        "Invalid unary operator 'nicht'");
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { scene.evalCondition(pLeftOnly); }),
        "Broken expression tree");
    // "NOT" in capitals negates like "not"; "yes" is set, so the result is false.
    EXPECT_FALSE(scene.evalCondition(pNot));
    // Each tree is freed, including those whose evaluation threw.
    for (Orn::Expression* p : { pOr, pAnd, pXor, pUnary, pLeftOnly, pNot })
        Orn::Expression::deleteTree(p);
}

TEST(SceneReferences, ResolveByNameAndTag)
{
    ConditionScene scene;
    // The global item has no color tag, so "nottag:color" selects it along with cup.
    Orn::SmartPtr<HOItem> pGlobal = scene.addCodeItem("$globalitem", HOItem::CLASS_GLOBAL, 0);
    Orn::SmartPtr<HOItem> pKey = scene.addCodeItem("key", HOItem::CLASS_HIDDEN_OBJECT, 0);
    Orn::SmartPtr<HOItem> pBox = scene.addCodeItem("box", HOItem::CLASS_SCENE_ITEM, 0);
    Orn::SmartPtr<HOItem> pCup = scene.addCodeItem("cup", HOItem::CLASS_INVENTORY, 0);
    pKey->hTags.set("color", "red");
    pBox->hTags.set("color", "blue");
    pBox->hTags.set("note", "a=b");
    pCup->hTags.set("fixed", "");

    struct Case {
        const char* pszReference;
        const char* pszItems;
    };
    // Tag names and values ignore case, and a reference splits at the first '=' only: "note=a=b"
    // matches the value "a=b", while "note=a" matches nothing. "tag:fixed=" matches an empty
    // value. Several words add their items in order without removing repeats, blanks and tabs both
    // separate words, and an empty reference gives no items.
    const Case cases[] = {
        { "key", "key" },
        { "KEY", "key" },
        { "tag:color", "key box" },
        { "tag:color=red", "key" },
        { "Tag:Color=RED", "key" },
        { "tag:note=a=b", "box" },
        { "tag:note=a", "" },
        { "tag:fixed=", "cup" },
        { "tag:none", "" },
        { "nottag:color", "$globalitem cup" },
        { "cup tag:color", "cup key box" },
        { "key tag:color", "key key box" },
        { "box  \tcup", "box cup" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(scene.resolveItem(c.pszReference)), c.pszItems) << '"' << c.pszReference << '"';

    // An unknown word fails the whole reference even after known ones, and the message gives the
    // name in lower case ("Nope" becomes 'nope').
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { scene.resolveItem("nope"); }), "Unknown item 'nope'");
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { scene.resolveItem("key tag:color Nope"); }),
        "Unknown item 'nope'");

    // The selections keep the order of the list they are given.
    Orn::List<Orn::SmartPtr<HOItem>> lSome(pCup, pBox, pKey);
    // Here the results follow lSome's order (cup, box, key), not the scene's order seen in
    // "tag:color" above (key before box).
    EXPECT_EQ(namesOf(scene.getItemsWithTag(lSome, "COLOR")), "box key");
    EXPECT_EQ(namesOf(scene.getItemsWithoutTag(lSome, "color")), "cup");
    EXPECT_EQ(namesOf(scene.getItemsWithTagValue(lSome, "color", "Blue")), "box");
}
