// The find list of each play: without a pool, pools of items and of groups
// (groups drawn whole, overshooting pools drawn again, at most 100 times),
// groups always asked for, decoys; putting items into play; the found and
// hint effects on the demo scene's pictures; what is left to find.
#include "SceneTestSupport.h"

#include "DemoSceneResources.h"
#include "ThrownMessage.h"
#include "orn2/MemoryResourceProvider.h"
#include "orn2/Random.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Items made in code, read but not yet in play.
class FindScene : public TestScene {
public:
    FindScene() : TestScene(&m_calls) {}

    // A group of n items name1..namen of the class; starting or not,
    // always asked for or not.
    Orn::SmartPtr<HOGroup> group(const char* pszName, int nItems, bool bStarting, bool bFixed,
        int nClass = HOItem::CLASS_HIDDEN_OBJECT)
    {
        Orn::SmartPtr<HOGroup> pGroup(new HOGroup());
        pGroup->sName = pszName;
        pGroup->bStarting = bStarting;
        for (int i = 1; i <= nItems; ++i) {
            Orn::SmartPtr<HOItem> pItem(new HOItem());
            pItem->sName = Orn::String::format("%s%d", pszName, i);
            pItem->nClass = nClass;
            pItem->nState = HOItem::STATE_READY;
            pItem->pGroup = pGroup;
            pGroup->lItems.append(pItem);
            m_lItems.append(pItem);
            m_hItems.set(pItem->sName, pItem);
        }
        m_lGroups.append(pGroup);
        if (bFixed)
            m_lFixedGroups.append(pGroup);
        return pGroup;
    }
    void pool(int nSize, bool bGroups, std::uint32_t nSeed)
    {
        m_nPoolSize = nSize;
        m_bGroupPool = bGroups;
        m_random.seed(nSeed);
    }
    // The items in play, in the order they were put there, with their
    // states: "a1=0 b1=3".
    std::string placed()
    {
        std::string s;
        for (Orn::SmartPtr<HOItem>& pItem : m_lPlacedItems)
            s += (s.empty() ? "" : " ") + std::string(pItem->sName.getBuffer()) + "=" + std::to_string(pItem->nState);
        return s;
    }
    int countInState(int nState)
    {
        int n = 0;
        for (Orn::SmartPtr<HOItem>& pItem : m_lPlacedItems)
            n += pItem->nState == nState ? 1 : 0;
        return n;
    }

    using HiddenObjectCore::m_hInventory;
    using HiddenObjectCore::m_hItems;
    using HiddenObjectCore::m_lFixedGroups;
    using HiddenObjectCore::m_lGroups;
    using HiddenObjectCore::m_lInventory;
    using HiddenObjectCore::m_lPlacedGroups;
    using HiddenObjectCore::m_nPoolSize;
    using HiddenObjectCore::m_random;

    CallList m_calls;
};

std::string namesOf(const Orn::List<Orn::SmartPtr<HOGroup>>& lGroups)
{
    std::string s;
    for (const Orn::SmartPtr<HOGroup>& p : lGroups)
        s += (s.empty() ? "" : " ") + std::string(p->sName.getBuffer());
    return s;
}

} // namespace

TEST(FindList, WithoutAPoolEveryStartingGroupPlays)
{
    FindScene scene;
    scene.group("a", 2, true, false);
    scene.group("s", 1, true, false, HOItem::CLASS_SCENE_ITEM);
    scene.group("f", 1, false, true);
    scene.group("x", 1, false, false);
    scene.group("inv", 1, false, false, HOItem::CLASS_INVENTORY);
    scene.m_nPoolSize = -1;
    scene.chooseFindList();
    // A fixed group that is not starting is in play but hidden, until a
    // command adds it; the others that are not starting stay out of play.
    EXPECT_EQ(scene.placed(), "a1=0 a2=0 s1=0 f1=4");
    EXPECT_EQ(namesOf(scene.m_lPlacedGroups), "a f");
    EXPECT_TRUE(scene.m_lInventory.isEmpty());
}

TEST(FindList, Pools)
{
    struct Group {
        const char* pszName;
        int nItems;
        bool bStarting;
        bool bFixed;
    };
    struct Case {
        const char* pszWhat;
        int nPool;
        bool bGroupPool;
        std::vector<Group> groups;
        int nToFind;
        int nDecoys;
    };
    const Case cases[] = {
        { "an item pool of 2 over single items", 2, false,
            { { "a", 1, true, false }, { "b", 1, true, false }, { "c", 1, true, false } }, 2, 1 },
        { "groups are taken whole", 3, false,
            { { "a", 3, true, false }, { "b", 1, true, false }, { "c", 1, true, false }, { "d", 1, true, false } }, 3,
            3 },
        { "a pool larger than the candidates takes them all", 10, false,
            { { "a", 2, true, false }, { "b", 1, true, false } }, 3, 0 },
        { "a group pool counts groups", 2, true,
            { { "a", 2, true, false }, { "b", 3, true, false }, { "c", 1, true, false } }, -1, -1 },
        { "pool 0: the fixed groups only", 0, false, { { "a", 2, true, false }, { "f", 2, true, true } }, 2, 0 },
        { "a fixed group that does not start is hidden", 1, false,
            { { "a", 1, true, false }, { "b", 1, true, false }, { "f", 2, false, true } }, 1, 1 },
        { "no candidates: the fixed items are appended", 2, false, { { "f", 2, true, true }, { "g", 1, true, true } },
            3, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        for (std::uint32_t nSeed = 1; nSeed <= 20; ++nSeed) {
            FindScene scene;
            for (const Group& g : c.groups)
                scene.group(g.pszName, g.nItems, g.bStarting, g.bFixed);
            scene.pool(c.nPool, c.bGroupPool, nSeed);
            scene.chooseFindList();
            int nFixedHidden = 0;
            for (const Group& g : c.groups)
                nFixedHidden += g.bFixed && !g.bStarting ? g.nItems : 0;
            if (c.nToFind >= 0) {
                EXPECT_EQ(scene.countInState(HOItem::STATE_READY), c.nToFind) << scene.placed();
                EXPECT_EQ(scene.countInState(HOItem::STATE_NOT_TO_FIND), c.nDecoys) << scene.placed();
            } else {
                // Two whole groups: their items to find, the third group's
                // decoys.
                int nReady = scene.countInState(HOItem::STATE_READY);
                EXPECT_TRUE(nReady == 5 || nReady == 3 || nReady == 4) << scene.placed();
                EXPECT_EQ(nReady + scene.countInState(HOItem::STATE_NOT_TO_FIND), 6);
            }
            EXPECT_EQ(scene.countInState(HOItem::STATE_HIDDEN), nFixedHidden) << scene.placed();
        }
    }

    // Pool 0 leaves the other hidden objects of starting groups out of play.
    FindScene zero;
    zero.group("a", 2, true, false);
    zero.group("s", 1, true, false, HOItem::CLASS_SCENE_ITEM);
    zero.group("f", 1, true, true);
    zero.pool(0, false, 1);
    zero.chooseFindList();
    EXPECT_EQ(zero.placed(), "s1=0 f1=0");
}

TEST(FindList, AnOvershootingPoolIsDrawnAgainAHundredTimes)
{
    // Pool 3 over two groups of 2: the first group drawn leaves 1, the
    // second overshoots; every attempt does, and the 100th stands with all
    // four. Each attempt draws twice: one of four, then one of two.
    FindScene scene;
    scene.group("a", 2, true, false);
    scene.group("b", 2, true, false);
    scene.pool(3, false, 42);
    scene.chooseFindList();
    EXPECT_EQ(scene.countInState(HOItem::STATE_READY), 4);
    Orn::Random reference;
    reference.seed(42);
    for (int i = 0; i < 100; ++i) {
        reference.range(0, 3);
        reference.range(0, 1);
    }
    EXPECT_EQ(scene.m_random.range(0, 1000000), reference.range(0, 1000000)) << "exactly 100 attempts";
}

TEST(FindList, AGroupPoolDrawsGroupsByTheirCandidates)
{
    // One group of three candidates against one of one: drawn three times
    // in four.
    int nBig = 0;
    for (std::uint32_t nSeed = 1; nSeed <= 400; ++nSeed) {
        FindScene scene;
        scene.group("big", 3, true, false);
        scene.group("small", 1, true, false);
        scene.pool(1, true, nSeed);
        scene.chooseFindList();
        nBig += scene.m_hItems.get("big1")->nState == HOItem::STATE_READY ? 1 : 0;
    }
    EXPECT_GT(nBig, 260);
    EXPECT_LT(nBig, 340);
}

TEST(FindList, FixedItemsFallBetweenTheChosenOnesInTheirOrder)
{
    for (std::uint32_t nSeed = 1; nSeed <= 50; ++nSeed) {
        FindScene scene;
        scene.group("a", 1, true, false);
        scene.group("b", 1, true, false);
        scene.group("c", 1, true, false);
        scene.group("f", 2, true, true);
        scene.pool(3, false, nSeed);
        scene.chooseFindList();
        // The first five placed are the find list, in order.
        std::vector<std::string> order;
        for (int i = 0; i < 5; ++i)
            order.push_back(scene.m_lPlacedItems[i]->sName.getBuffer());
        auto at = [&order](
                      const char* pszName) { return std::find(order.begin(), order.end(), pszName) - order.begin(); };
        EXPECT_LT(at("f1"), at("f2")) << nSeed;
        EXPECT_LT(at("f2"), 4) << "never last: " << nSeed;
    }

    // A group holding an item that cannot be drawn spoils the pool.
    FindScene mixed;
    Orn::SmartPtr<HOGroup> pMixed = mixed.group("m", 1, true, false);
    Orn::SmartPtr<HOItem> pOdd(new HOItem());
    pOdd->sName = "odd";
    pOdd->nClass = HOItem::CLASS_SCENE_ITEM;
    pOdd->pGroup = pMixed;
    pMixed->lItems.append(pOdd);
    mixed.m_lItems.append(pOdd);
    mixed.pool(1, false, 1);
    EXPECT_EQ(thrownMessage([&] { mixed.chooseFindList(); }),
        "Pool: group 'm' holds item 'odd', which cannot be drawn (only hidden objects of starting groups that are not "
        "fixed can)");
}

TEST(FindList, PuttingIntoPlayAndWhatIsLeft)
{
    SceneEnv env;
    Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
    demo::addPictures(env.m_env.m_factory);
    demo::addTexts(pProvider);
    env.app()->addResourceProvider(pProvider, false);
    FindScene* pScene = new FindScene();
    env.app()->pushMode(pScene);
    Orn::SmartPtr<HOGroup> pGroup = pScene->group("g", 3, true, false);
    Orn::SmartPtr<HOItem> pPlain = pScene->m_hItems.get("g1");
    Orn::SmartPtr<HOItem> pAnimated = pScene->m_hItems.get("g2");
    Orn::SmartPtr<HOItem> pHidden = pScene->m_hItems.get("g3");
    pPlain->pSprite = new Sprite(FakeImageEnv::solid(4, 4, Color(1, 2, 3, 255)), 0, 0, 0);
    pPlain->nLayer = 3;
    pAnimated->pAnimSprite = new AnimSprite("box.anim", Point(0, 0), 0);
    pAnimated->pSprite = pAnimated->pAnimSprite;
    pAnimated->sAnimName = "open";
    pAnimated->nAnimFrame = 1;

    // Sprites enter the scene over the background's layers; an animation
    // goes on from the sequence and frame given, through one player.
    pScene->playItemAnimation(pPlain);
    pScene->playItemAnimation(pAnimated);
    EXPECT_TRUE(pScene->hasSprite(pPlain->pSprite));
    EXPECT_EQ(pPlain->pSprite->getZOrder(), 14);
    EXPECT_EQ(pAnimated->pAnimSprite->getSequenceName(), Orn::String("open"));
    EXPECT_EQ(pAnimated->pAnimSprite->getFrame(), 1);
    pScene->removeItem(pAnimated, "");
    pScene->playItemAnimation(pAnimated);
    int nPlayers = 0;
    for (int i = 0; i < pAnimated->pAnimSprite->getControllerCount(); ++i)
        nPlayers += dynamic_cast<SCPlayAnimation*>(pAnimated->pAnimSprite->getController(i)) ? 1 : 0;
    EXPECT_EQ(nPlayers, 1);
    EXPECT_EQ(pScene->placed(), "g1=0 g2=0");

    // A hidden object saved hidden comes back shown, not to be found.
    pScene->playItemAnimation(pHidden);
    pScene->setItemShown(pHidden, false);
    pScene->playItemAnimation(pHidden);
    EXPECT_EQ(pHidden->nState, HOItem::STATE_NOT_TO_FIND);
    EXPECT_EQ(pScene->placed(), "g1=0 g2=0 g3=3");
    EXPECT_EQ(namesOf(pScene->m_lPlacedGroups), "g");

    // What is left: ready, suspended and hidden items, in group order.
    pPlain->nState = HOItem::STATE_SUSPENDED;
    pAnimated->nState = HOItem::STATE_FOUND;
    Orn::SmartPtr<HOGroup> pOther = pScene->group("h", 2, true, false);
    pScene->m_lPlacedGroups.append(pOther);
    pOther->lItems[1]->nState = HOItem::STATE_HIDDEN;
    auto names = [](const Orn::List<Orn::SmartPtr<HOItem>>& lItems) {
        std::string s;
        for (const Orn::SmartPtr<HOItem>& p : lItems)
            s += (s.empty() ? "" : " ") + std::string(p->sName.getBuffer());
        return s;
    };
    EXPECT_EQ(names(pScene->getItemsToFind(Orn::SmartPtr<HOGroup>())), "g1 h1 h2");
    EXPECT_EQ(names(pScene->getItemsToFind(pOther)), "h1 h2");

    // Inventory items are carried once, with no picture in the scene.
    Orn::SmartPtr<HOGroup> pBag = pScene->group("bag", 1, false, false, HOItem::CLASS_INVENTORY);
    pScene->playItemAnimation(pBag->lItems[0]);
    pScene->playItemAnimation(pBag->lItems[0]);
    EXPECT_EQ(pScene->m_lInventory.size(), 1);
    EXPECT_TRUE(pScene->m_hInventory.hasKey("bag1"));

    // markGroupItems enables every item of the group.
    for (Orn::SmartPtr<HOItem>& pItem : pGroup->lItems)
        pItem->bEnabled = false;
    pScene->markGroupItems(pGroup);
    for (Orn::SmartPtr<HOItem>& pItem : pGroup->lItems)
        EXPECT_TRUE(pItem->bEnabled);
}

TEST(FindList, FoundAndHintEffectsOnTheDemoScene)
{
    SceneEnv env;
    Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
    demo::addPictures(env.m_env.m_factory);
    demo::addTexts(pProvider);
    env.app()->addResourceProvider(pProvider, false);
    FindScene* pScene = new FindScene();
    env.app()->pushMode(pScene);
    pScene->loadScene("demo.hos");
    pScene->m_nPoolSize = -1;
    pScene->chooseFindList();
    auto frames = [pScene](float fSeconds) {
        for (float t = 0.0f; t < fSeconds - 1e-4f; t += 0.01f)
            pScene->update(0.01f);
    };

    // Found: the found picture takes the item's place at the item's scale,
    // above everything, grows to 1.8 times and back, then fades; the glass
    // follows the change for five seconds.
    Orn::SmartPtr<HOItem> pKey = pScene->m_hItems.get("key1");
    Orn::SmartPtr<Sprite> pSprite = pKey->pSprite;
    Rect pixels = pSprite->getPhysicalBounds();
    pScene->m_pScopeRefreshTimer->setDuration(0.0f, true);
    pScene->onItemFound(pKey);
    EXPECT_EQ(pKey->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(pSprite->getImage()->getColorAt(45, 45), Color(255, 0, 0, 255)) << "the found picture";
    EXPECT_NE(pSprite->getImage(), pKey->pSelectedImage) << "a copy: the item's picture keeps its anchor";
    EXPECT_EQ(pSprite->getPhysicalBounds(), pixels) << "where the item was";
    EXPECT_EQ(pSprite->getZOrder(), 111);
    EXPECT_EQ(pScene->m_pScopeRefreshTimer->getDuration(), 5.0f);
    EXPECT_FALSE(pScene->m_pScopeRefreshTimer->isExpired());
    frames(0.15f);
    EXPECT_NEAR(pSprite->getScaleX(), 0.9f, 0.02f);
    frames(0.17f);
    EXPECT_NEAR(pSprite->getScaleX(), 0.5f, 0.001f);
    EXPECT_NEAR(pSprite->getAlpha(), 1.0f, 0.05f);
    frames(1.05f);
    EXPECT_FLOAT_EQ(pSprite->getAlpha(), 0.0f);
    EXPECT_TRUE(pScene->hasSprite(pSprite)) << "the found picture stays, faded";

    // The hint: a pulsing copy over the item, which leaves when faded.
    Orn::SmartPtr<HOItem> pBook = pScene->m_hItems.get("book");
    int nSprites = pScene->getSprites().size();
    pScene->animateItemAway(pBook);
    ASSERT_EQ(pScene->getSprites().size(), nSprites + 1);
    Orn::SmartPtr<Sprite> pCopy;
    for (Orn::SmartPtr<Sprite>& p : pScene->getSprites()) {
        if (p->getZOrder() == 111 && p != pSprite)
            pCopy = p;
    }
    ASSERT_TRUE(pCopy);
    EXPECT_EQ(pCopy->getPhysicalBounds(), pBook->pSprite->getPhysicalBounds());
    EXPECT_EQ(pCopy->getImage()->getColorAt(110, 160), Color(0, 0, 255, 255));
    EXPECT_EQ(pBook->nState, HOItem::STATE_READY);
    frames(1.5f);
    EXPECT_EQ(pScene->getSprites().size(), nSprites);
}
