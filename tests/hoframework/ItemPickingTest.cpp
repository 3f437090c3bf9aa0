// Which item a click hits, on a table of cases (the carried items first,
// hidden objects winning the tally, the probe grid, masks at alpha 128,
// decoys, "notclickable"), the probe grid itself, what a click does by the
// item's class and state, and the count of misses behind the penalty for
// random clicking.
#include "SceneTestSupport.h"

#include "hoframework/scenes/core/HOAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A TestScene whose callback and state-command overrides name HiddenObjectCore directly, so the
// core's own handling runs instead of any TestScene override; the penalty is recorded as "penalty"
// before the core handles it.
class PickScene : public TestScene {
public:
    PickScene() : TestScene(&m_calls) {}

    void onCallback(int nId, void* pData) override { HiddenObjectCore::onCallback(nId, pData); }
    void applyStateCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens) override
    {
        HiddenObjectCore::applyStateCommand(pItem, lTokens);
    }
    void onRandomClickPenalty() override
    {
        add("penalty");
        HiddenObjectCore::onRandomClickPenalty();
    }
    // An item of the class and state whose picture covers w x h pixels
    // from (x, y) at the z-order: opaque, or with the alphas given row by
    // row.
    Orn::SmartPtr<HOItem> put(const char* pszName, int nClass, int nState, int x, int y, int w, int h, int z,
        std::vector<int> alphas = {})
    {
        Orn::SmartPtr<HOItem> pItem = addCodeItem(pszName, nClass, nState);
        std::vector<Color> pixels;
        // With alphas given, pixel i takes alphas[i] row by row, so the list needs w * h entries;
        // otherwise every pixel is opaque at 255.
        for (int i = 0; i < w * h; ++i)
            pixels.push_back(Color(9, 9, 9, static_cast<std::uint8_t>(alphas.empty() ? 255 : alphas[i])));
        pItem->pSprite = new Sprite(Orn::SmartPtr<Image>(new FakeImage(w, h, true, pixels)), x, y, z);
        return pItem;
    }
    // An action of one line.
    void action(const char* pszName, const char* pszWord, const char* pszArgument)
    {
        // A global action such as "cup:click" whose single command line is the word and its
        // argument, such as setcondition cup_clicked.
        addGlobalAction(pszName)->lCommands.append(
            Orn::List<Orn::String>(Orn::String(pszWord), Orn::String(pszArgument)));
    }

    using HiddenObjectCore::m_lClickTimes;
    using HiddenObjectCore::m_lInventory;

    CallList m_calls;
};

// Short names keep the rows of the case tables readable.
const int INV = HOItem::CLASS_INVENTORY, SCENE = HOItem::CLASS_SCENE_ITEM, HO = HOItem::CLASS_HIDDEN_OBJECT;
const int READY = HOItem::STATE_READY, SUSPENDED = HOItem::STATE_SUSPENDED, FOUND = HOItem::STATE_FOUND,
          DECOY = HOItem::STATE_NOT_TO_FIND, HIDDEN = HOItem::STATE_HIDDEN;

} // namespace

TEST(ItemPicking, WhatAClickHits)
{
    struct Item {
        const char* pszName;
        int nClass;
        int nState;
        int x, y, w, h, z;
        const char* pszTag;
        std::vector<int> maskAlphas;
    };
    struct Case {
        const char* pszWhat;
        std::vector<Item> items;
        Point at;
        bool bFuzzy;
        const char* pszHit;
    };
    // Fuzzy cases probe 3 x 3 points 5 apart around (20, 20). For "the hidden object at most
    // probes", b covers x 0 to 22 and y 0 to 30: probes at x 15 and 20 with y 15, 20 and 25 give
    // 6. a covers x 24 to 34 and y 10 to 30: only x 25 with the same three rows, giving 3. So b
    // wins.
    const Case cases[] = {
        { "a carried item before the picture",
            { { "cup", HO, READY, 0, 0, 10, 10, 50, "", {} }, { "key", INV, READY, 0, 0, 10, 10, 5, "", {} } },
            Point(5, 5), false, "key" },
        { "the topmost carried item",
            { { "key", INV, READY, 0, 0, 10, 10, 5, "", {} }, { "coin", INV, READY, 0, 0, 10, 10, 9, "", {} } },
            Point(5, 5), false, "coin" },
        { "carried items of one z: the first",
            { { "key", INV, READY, 0, 0, 10, 10, 5, "", {} }, { "coin", INV, READY, 0, 0, 10, 10, 5, "", {} } },
            Point(5, 5), false, "key" },
        { "carried items whatever their state", { { "key", INV, FOUND, 0, 0, 10, 10, 5, "", {} } }, Point(5, 5), false,
            "key" },
        { "carried items only at the point itself",
            { { "key", INV, READY, 0, 0, 10, 10, 5, "", {} }, { "cup", HO, READY, 0, 0, 20, 20, 5, "", {} } },
            Point(12, 12), true, "cup" },
        { "two hidden objects: the higher z",
            { { "a", HO, READY, 0, 0, 10, 10, 11, "", {} }, { "b", HO, READY, 0, 0, 10, 10, 12, "", {} } }, Point(5, 5),
            false, "b" },
        { "one z: placed first",
            { { "a", HO, READY, 0, 0, 10, 10, 11, "", {} }, { "b", HO, READY, 0, 0, 10, 10, 11, "", {} } }, Point(5, 5),
            false, "a" },
        { "a found item is not hit", { { "a", HO, FOUND, 0, 0, 10, 10, 11, "", {} } }, Point(5, 5), false, "" },
        { "a hidden item is not hit", { { "a", HO, HIDDEN, 0, 0, 10, 10, 11, "", {} } }, Point(5, 5), false, "" },
        { "a found item over another: the other",
            { { "a", HO, READY, 0, 0, 10, 10, 11, "", {} }, { "b", HO, FOUND, 0, 0, 10, 10, 12, "", {} } }, Point(5, 5),
            false, "a" },
        { "a decoy is hit", { { "vase", HO, DECOY, 0, 0, 10, 10, 11, "", {} } }, Point(5, 5), false, "vase" },
        { "a suspended item is hit", { { "safe", SCENE, SUSPENDED, 0, 0, 10, 10, 11, "notpenalty", {} } }, Point(5, 5),
            false, "safe" },
        { "notclickable is passed over",
            { { "a", HO, READY, 0, 0, 10, 10, 11, "", {} }, { "b", HO, READY, 0, 0, 10, 10, 12, "notclickable", {} } },
            Point(5, 5), false, "a" },
        { "nothing there", { { "a", HO, READY, 0, 0, 10, 10, 11, "", {} } }, Point(15, 5), true, "" },
        // The probe grid around (20, 20): x and y at 15, 20 and 25.
        { "fuzzy: a hidden object at one probe beats a scene item at eight",
            { { "desk", SCENE, READY, 0, 0, 30, 30, 11, "notpenalty", {} },
                { "pin", HO, READY, 24, 24, 2, 2, 20, "", {} } },
            Point(20, 20), true, "pin" },
        { "not fuzzy: the point alone",
            { { "desk", SCENE, READY, 0, 0, 30, 30, 11, "notpenalty", {} },
                { "pin", HO, READY, 24, 24, 2, 2, 20, "", {} } },
            Point(20, 20), false, "desk" },
        { "not fuzzy: a hidden object beside the point is missed", { { "pin", HO, READY, 24, 24, 2, 2, 20, "", {} } },
            Point(20, 20), false, "" },
        { "fuzzy: the hidden object at most probes",
            { { "a", HO, READY, 24, 10, 10, 20, 11, "", {} }, { "b", HO, READY, 0, 0, 22, 30, 11, "", {} } },
            Point(20, 20), true, "b" },
        { "fuzzy: a decoy counts with the scene items",
            { { "vase", HO, DECOY, 0, 0, 30, 30, 12, "", {} },
                { "desk", SCENE, READY, 24, 24, 6, 6, 20, "notpenalty", {} } },
            Point(20, 20), true, "vase" },
        { "fuzzy: the one at most probes among scene items",
            { { "vase", HO, DECOY, 24, 24, 6, 6, 20, "", {} },
                { "desk", SCENE, READY, 0, 0, 30, 30, 12, "notpenalty", {} } },
            Point(20, 20), true, "desk" },
        // A mask of four pixels: alpha 128 is not hit, 129 is.
        { "mask alpha 128", { { "m", HO, READY, 10, 10, 4, 1, 11, "", { 128, 129, 0, 255 } } }, Point(10.5f, 10.5f),
            false, "" },
        { "mask alpha 129", { { "m", HO, READY, 10, 10, 4, 1, 11, "", { 128, 129, 0, 255 } } }, Point(11.5f, 10.5f),
            false, "m" },
        { "mask alpha 0", { { "m", HO, READY, 10, 10, 4, 1, 11, "", { 128, 129, 0, 255 } } }, Point(12.5f, 10.5f),
            false, "" },
        { "under a pixel left of the mask: column 0", { { "m", HO, READY, 10, 10, 4, 1, 11, "", { 255, 0, 0, 0 } } },
            Point(9.5f, 10.5f), false, "m" },
        { "a picture without a mask: any alpha but 0", { { "p", HO, READY, 10, 10, 2, 1, 11, "nomask", { 1, 0 } } },
            Point(10.5f, 10.5f), false, "p" },
        { "a picture without a mask: alpha 0", { { "p", HO, READY, 10, 10, 2, 1, 11, "nomask", { 1, 0 } } },
            Point(11.5f, 10.5f), false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        PickScene scene;
        for (const Item& i : c.items) {
            // The alphas become a separate hit mask unless the item is tagged "nomask"; then they
            // are the alpha of the picture itself.
            bool bMask = !i.maskAlphas.empty() && std::string(i.pszTag) != "nomask";
            Orn::SmartPtr<HOItem> pItem = scene.put(i.pszName, i.nClass, i.nState, i.x, i.y, i.w, i.h, i.z,
                bMask ? std::vector<int>() : i.maskAlphas);
            if (bMask) {
                std::vector<Color> pixels;
                for (int a : i.maskAlphas)
                    pixels.push_back(Color(0, 0, 0, static_cast<std::uint8_t>(a)));
                pItem->pHitMask = new FakeImage(i.w, i.h, true, pixels);
            }
            // "nomask" only decides where the alphas go; every other tag becomes a real item tag,
            // such as notclickable or notpenalty.
            if (i.pszTag[0] && std::string(i.pszTag) != "nomask")
                pItem->hTags.set(i.pszTag, "");
        }
        scene.setFuzzyPick(c.bFuzzy);
        // Only ready, suspended and decoy items may be hit, which is why the found and hidden
        // cases hit nothing.
        Orn::List<int> lStates(READY, SUSPENDED, DECOY);
        Orn::SmartPtr<HOItem> pHit = scene.getItemsAt(c.at, lStates);
        // A case with no hit expects the name "null".
        EXPECT_EQ(TestScene::nameOf(pHit.get()), c.pszHit[0] ? c.pszHit : "null");
    }

    // An item without a picture is never hit.
    PickScene scene;
    Orn::SmartPtr<HOItem> pBare = scene.addCodeItem("bare", HO, READY);
    // An item without a sprite is not at any point.
    EXPECT_FALSE(scene.isItemAt(pBare, Point(0, 0)));
}

TEST(ItemPicking, TheProbeGrid)
{
    struct Case {
        int nCountX, nCountY, nSpacingX, nSpacingY;
        std::vector<Point> points;
    };
    // Columns outer, rows inner; an even count has one more point below 0.
    const Case cases[] = {
        { 3, 3, 5, 5,
            { Point(95, 45), Point(95, 50), Point(95, 55), Point(100, 45), Point(100, 50), Point(100, 55),
                Point(105, 45), Point(105, 50), Point(105, 55) } },
        { 4, 2, 2, 3,
            { Point(96, 47), Point(96, 50), Point(98, 47), Point(98, 50), Point(100, 47), Point(100, 50),
                Point(102, 47), Point(102, 50) } },
        { 1, 1, 16, 16, { Point(100, 50) } },
        { 2, 1, 16, 16, { Point(84, 50), Point(100, 50) } },
    };
    for (const Case& c : cases) {
        PickScene scene;
        // For counts 4 x 2 and spacing 2 x 3 around (100, 50): columns at 96, 98, 100 and 102,
        // rows at 47 and 50; each even count puts its extra point on the low side.
        scene.setProbeCounts(c.nCountX, c.nCountY);
        scene.setProbeSpacing(c.nSpacingX, c.nSpacingY);
        Orn::List<Point> lPoints = scene.getProbePoints(Point(100, 50));
        std::vector<Point> points;
        for (const Point& p : lPoints)
            points.push_back(p);
        EXPECT_EQ(points, c.points) << c.nCountX << "x" << c.nCountY;
    }
    PickScene scene;
    EXPECT_FALSE(scene.getFuzzyPick());
    // Default grid: 3 x 3 = 9 points.
    EXPECT_EQ(scene.getProbePoints(Point(0, 0)).size(), 9) << "3 by 3, 5 apart, by default";
    scene.setFuzzyPick(true);
    EXPECT_TRUE(scene.getFuzzyPick());
}

TEST(ItemPicking, WhatAClickDoes)
{
    SceneEnv env;
    PickScene* pScene = new PickScene();
    env.app()->pushMode(pScene);
    // The key is a carried item at (700, 560) of 20 x 10, so clicks at (705, 565) land on it.
    Orn::SmartPtr<HOItem> pKey = pScene->put("key", INV, READY, 700, 560, 20, 10, 200);
    Orn::SmartPtr<HOItem> pCup = pScene->put("cup", HO, READY, 0, 0, 10, 10, 11);
    Orn::SmartPtr<HOItem> pDesk = pScene->put("desk", SCENE, READY, 20, 0, 10, 10, 11);
    Orn::SmartPtr<HOItem> pWall = pScene->put("wall", SCENE, READY, 40, 0, 10, 10, 11);
    Orn::SmartPtr<HOItem> pVase = pScene->put("vase", HO, DECOY, 60, 0, 10, 10, 11);
    Orn::SmartPtr<HOItem> pSafe = pScene->put("safe", SCENE, SUSPENDED, 80, 0, 10, 10, 11);
    // The desk and the safe are tagged notpenalty and the wall is not; the wall also has no click
    // action, so clicking it counts as a miss.
    pDesk->hTags.set("notpenalty", "");
    pSafe->hTags.set("notpenalty", "");
    pScene->action("cup:click", "setcondition", "cup_clicked");
    pScene->action("desk:click", "setcondition", "desk_clicked");
    pScene->action("wall:click", "setcondition", "wall_clicked");
    pScene->action("vase:click", "setcondition", "vase_clicked");
    pScene->action("desk:usedwith:key", "setcondition", "desk_opened");
    pScene->action("key:select", "setcondition", "key_selected");
    pScene->action("key:deselect", "setcondition", "key_dropped");
    // Misses are the click times the scene has noted; conditions are set by the actions that run.
    auto misses = [pScene] { return pScene->m_lClickTimes.size(); };
    auto isSet = [pScene](const char* pszFlag) { return pScene->m_lConditions.contains(pszFlag); };

    // While an item's commands run, clicks are neither taken nor noted.
    pScene->m_nClickBlock = 1;
    EXPECT_FALSE(pScene->onMouseUp(1, 5, 5));
    EXPECT_EQ(pScene->getLastClickPoint(), Point(0, 0));
    pScene->m_nClickBlock = 0;
    EXPECT_FALSE(pScene->onMouseUp(2, 5, 5)) << "the middle button";

    // Misses: nothing there (not taken), a scene item without an action of
    // its own, a decoy (both taken, neither runs anything).
    EXPECT_FALSE(pScene->onMouseUp(1, 300, 300));
    // A click on nothing is not taken, yet the point is noted and it counts as a miss.
    EXPECT_EQ(pScene->getLastClickPoint(), Point(300, 300));
    EXPECT_TRUE(pScene->onMouseUp(1, 45, 5));
    EXPECT_TRUE(pScene->onMouseUp(1, 65, 5));
    EXPECT_EQ(misses(), 3);
    EXPECT_FALSE(isSet("wall_clicked"));
    EXPECT_FALSE(isSet("vase_clicked"));
    // Clicking the decoy leaves its result state at DECOY.
    EXPECT_EQ(pVase->nResultState, DECOY);

    // A scene item with an action and a hidden object run their "Click";
    // a hit clears the misses.
    EXPECT_TRUE(pScene->onMouseUp(1, 25, 5));
    // Hitting the desk runs its click action and clears the three misses.
    EXPECT_TRUE(isSet("desk_clicked"));
    EXPECT_EQ(misses(), 0);
    EXPECT_TRUE(pScene->onMouseUp(1, 5, 5));
    EXPECT_TRUE(isSet("cup_clicked"));
    EXPECT_EQ(pCup->nState, READY) << "a click alone finds nothing";
    EXPECT_TRUE(pScene->isIdle());

    // A carried item is taken in hand ("Select"); a miss with it in hand is
    // taken; applied to itself nothing happens; applied to the desk its
    // "usedwith" runs.
    pScene->onMouseUp(1, 45, 5);
    // The earlier wall click added a miss, which taking the key in hand clears.
    EXPECT_TRUE(pScene->onMouseUp(1, 705, 565));
    EXPECT_EQ(pScene->getSelectedItem(), pKey);
    EXPECT_TRUE(isSet("key_selected"));
    EXPECT_EQ(misses(), 0);
    // With the key in hand a miss is taken, and it still counts: 1.
    EXPECT_TRUE(pScene->onMouseUp(1, 300, 300));
    EXPECT_EQ(misses(), 1);
    // Clicking the held key again keeps it in hand.
    EXPECT_TRUE(pScene->onMouseUp(1, 705, 565));
    EXPECT_EQ(pScene->getSelectedItem(), pKey);
    EXPECT_TRUE(pScene->onMouseUp(1, 25, 5));
    EXPECT_TRUE(isSet("desk_opened"));
    EXPECT_EQ(misses(), 0);
    // The right button drops it ("Deselect"), and is taken with nothing in
    // hand too.
    EXPECT_TRUE(pScene->onMouseUp(4, 300, 300));
    // Button 4 drops the key and runs its "key:deselect" action; the second press, with nothing in
    // hand, is taken as well.
    EXPECT_FALSE(pScene->getSelectedItem());
    EXPECT_TRUE(isSet("key_dropped"));
    EXPECT_TRUE(pScene->onMouseUp(4, 300, 300));

    // A suspended item goes on with its postponed lines.
    pSafe->lActionCommands.append(Orn::List<Orn::String>(Orn::String("setcondition"), Orn::String("safe_open")));
    // The saved state and result let the click restore the safe to READY after its postponed lines
    // have run.
    pSafe->nResumeState = READY;
    pSafe->nSavedResultState = READY;
    EXPECT_TRUE(pScene->onMouseUp(1, 85, 5));
    EXPECT_TRUE(isSet("safe_open"));
    EXPECT_EQ(pSafe->nState, READY);
    EXPECT_TRUE(pScene->isIdle());
}

TEST(ItemPicking, RandomClickingIsPenalised)
{
    struct Case {
        const char* pszWhat;
        // Times of misses in milliseconds; -1 is a hit in between.
        std::vector<int> times;
        int nPenalties;
    };
    // Five misses must fall within less than 5000 ms: 0 to 4999 gives a penalty, 0 to 5000 does
    // not. The sixth at 5500 is judged with the four before it, 1000 to 5000, a span of 4500, so a
    // penalty follows. After a penalty counting restarts: nine misses 10 ms apart give one
    // penalty, ten give two.
    const Case cases[] = {
        { "five within less than five seconds", { 0, 1000, 2000, 3000, 4999 }, 1 },
        { "five within five seconds exactly", { 0, 1000, 2000, 3000, 5000 }, 0 },
        { "the sixth judged with the four before", { 0, 1000, 2000, 3000, 5000, 5500 }, 1 },
        { "a hit in between", { 0, 1000, 2000, -1, 3000, 4000 }, 0 },
        { "counting starts afresh after a penalty", { 0, 10, 20, 30, 40, 50, 60, 70, 80 }, 1 },
        { "ten quick misses", { 0, 10, 20, 30, 40, 50, 60, 70, 80, 90 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        SceneEnv env;
        PickScene* pScene = new PickScene();
        env.app()->pushMode(pScene);
        for (int nTime : c.times) {
            if (nTime < 0) {
                // -1 clears the noted misses, as a hit does.
                pScene->clearClickTimes();
                continue;
            }
            // The platform's tick count is set to the miss time before each check.
            env.m_env.m_pPlatform->m_nTicks = nTime;
            pScene->checkMissClicks();
        }
        // Penalties are counted by the "penalty" entries that PickScene's override records.
        EXPECT_EQ(std::count(pScene->m_calls.begin(), pScene->m_calls.end(), "penalty"), c.nPenalties);
    }
}
