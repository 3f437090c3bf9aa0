// The action queue on items and actions made in code: which name an item's
// action takes (position in the group, owner, "usedwith"), the order in
// which queued work runs (nested clicks and finds, "call"), the two phases
// of a line, alternatives by condition, "$ITEM", applying the carried item,
// the global "Start" and "End", the guard against work that queues itself
// without end and the pending work in the log.
#include "SceneTestSupport.h"

#include "TempFolder.h"
#include "ThrownMessage.h"
#include "hoframework/scenes/core/HOAction.h"
#include "orn2/Expression.h"
#include "orn2/ExpressionParser.h"
#include "tessel/core/system/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Records the lines of both phases ("item: line" and "item= line") and runs
// them for real.
class QueueScene : public TestScene {
public:
    QueueScene() : TestScene(&m_calls) {}

    void onCallback(int nId, void* pData) override { HiddenObjectCore::onCallback(nId, pData); }
    void processCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens) override
    {
        add(nameOf(pItem.get()) + ": " + lTokens.join(" ").getBuffer());
        HiddenObjectCore::processCommand(pItem, lTokens);
    }
    void applyStateCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens) override
    {
        add(nameOf(pItem.get()) + "= " + lTokens.join(" ").getBuffer());
        HiddenObjectCore::applyStateCommand(pItem, lTokens);
    }
    void onCommandDone(Orn::SmartPtr<HOItem> pItem) override
    {
        add("done " + nameOf(pItem.get()));
        HiddenObjectCore::onCommandDone(pItem);
    }
    void onItemFound(Orn::SmartPtr<HOItem> pItem) override
    {
        add("found " + nameOf(pItem.get()));
        HiddenObjectCore::onItemFound(pItem);
    }

    // An action filed under the name, its lines split at blanks, holding
    // only under the condition (when given).
    HOAction* action(const char* pszName, std::initializer_list<const char*> lines, const char* pszCondition = nullptr)
    {
        HOAction* pAction = addGlobalAction(pszName);
        for (const char* pszLine : lines) {
            Orn::List<Orn::String> lTokens;
            std::istringstream in(pszLine);
            std::string sToken;
            while (in >> sToken)
                lTokens.append(sToken.c_str());
            pAction->lCommands.append(lTokens);
        }
        if (pszCondition) {
            Orn::ExpressionParser parser;
            pAction->lConditions.append(parser.parseText(pszCondition));
        }
        return pAction;
    }
    // The item's action queued and run.
    void run(const Orn::SmartPtr<HOItem>& pItem, const char* pszAction)
    {
        runAction(pItem, pszAction, Orn::SmartPtr<HOItem>());
        resumeProcessing();
    }

    using HiddenObjectCore::m_bEndRequested;
    using HiddenObjectCore::m_lPendingItems;
    using HiddenObjectCore::m_pGlobalItem;

    CallList m_calls;
};

Orn::SmartPtr<HOItem> hidden(QueueScene& scene, const char* pszName)
{
    return scene.addCodeItem(pszName, HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY);
}

} // namespace

TEST(ActionQueue, TheNameOfAnItemsAction)
{
    // A group g of four items a, b, c, d (states given), and the inventory
    // item s; the first name in the list that the case defines is queued.
    struct Case {
        const char* pszWhat;
        std::vector<const char*> defined;
        std::vector<int> states;
        const char* pszItem;
        const char* pszAction;
        const char* pszQueued;
    };
    const int R = HOItem::STATE_READY, F = HOItem::STATE_FOUND, N = HOItem::STATE_NOT_TO_FIND, H = HOItem::STATE_HIDDEN;
    const Case cases[] = {
        { "the item's own before its group's and the global one", { "click", "g:click", "a:click" }, { R, R, R, R },
            "a", "Click", "a:click" },
        { "the group's before the global one", { "click", "g:click" }, { R, R, R, R }, "a", "CLICK", "g:click" },
        { "a global action", { "click" }, { R, R, R, R }, "a", "click", "click" },
        { "nothing defined", {}, { R, R, R, R }, "a", "click", "" },
        { "all remain: first", { "a:click", "g:firstclick" }, { R, R, R, R }, "a", "Click", "g:FirstClick" },
        { "hidden items remain", { "a:click", "g:firstclick" }, { R, H, R, R }, "a", "Click", "g:FirstClick" },
        { "one remains: last", { "d:click", "g:lastclick", "g:midclick" }, { F, N, F, R }, "d", "click",
            "g:LastClick" },
        { "the second of four: Item2", { "b:click", "g:item2click", "g:midclick" }, { F, R, R, R }, "b", "click",
            "g:Item2click" },
        { "the third of four: Item3", { "g:item2click", "g:item3click" }, { F, F, R, R }, "c", "click",
            "g:Item3click" },
        { "no Item2: Mid", { "b:click", "g:midclick" }, { N, R, R, R }, "b", "click", "g:Midclick" },
        { "no position name: own", { "b:click", "g:firstclick", "g:lastclick" }, { F, R, R, R }, "b", "click",
            "b:click" },
        { "other actions too", { "g:firstfound" }, { R, R, R, R }, "a", "Found", "g:Firstfound" },
        { "usedwith: S:usedwith:A first", { "usedwith", "a:usedwith", "s:usedwith", "s:usedwith:a", "a:usedwith:s" },
            { R, R, R, R }, "a", "UsedWith", "s:usedwith:a" },
        { "then A:usedwith:S", { "usedwith", "a:usedwith", "g:usedwith:s", "s:usedwith:g", "a:usedwith:s" },
            { R, R, R, R }, "a", "usedwith", "a:usedwith:s" },
        { "then S:usedwith:G", { "usedwith", "g:usedwith:s", "s:usedwith:g" }, { R, R, R, R }, "a", "usedwith",
            "s:usedwith:g" },
        { "then G:usedwith:S", { "usedwith", "a:usedwith", "s:usedwith", "g:usedwith:s" }, { R, R, R, R }, "a",
            "usedwith", "g:usedwith:s" },
        { "then S:usedwith", { "usedwith", "g:usedwith", "a:usedwith", "s:usedwith" }, { R, R, R, R }, "a", "usedwith",
            "s:usedwith" },
        { "then A:usedwith", { "usedwith", "g:usedwith", "a:usedwith" }, { R, R, R, R }, "a", "usedwith",
            "a:usedwith" },
        { "then G:usedwith", { "usedwith", "g:usedwith" }, { R, R, R, R }, "a", "usedwith", "g:usedwith" },
        { "usedwith takes no position names", { "usedwith", "g:firstusedwith" }, { R, R, R, R }, "a", "usedwith",
            "usedwith" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        QueueScene scene;
        Orn::SmartPtr<HOItem> items[4] = { hidden(scene, "a"), hidden(scene, "b"), hidden(scene, "c"),
            hidden(scene, "d") };
        scene.addCodeGroup("G", { items[0], items[1], items[2], items[3] });
        for (int i = 0; i < 4; ++i)
            items[i]->nState = c.states[i];
        Orn::SmartPtr<HOItem> pSelected = scene.addCodeItem("s", HOItem::CLASS_INVENTORY, HOItem::STATE_READY);
        for (const char* pszName : c.defined)
            scene.action(pszName, { "wait 1" });
        Orn::SmartPtr<HOItem> pItem = scene.m_lItems[c.pszItem[0] - 'a'];
        scene.runAction(pItem, c.pszAction,
            Orn::String(c.pszAction).toLower() == "usedwith" ? pSelected : Orn::SmartPtr<HOItem>());
        ASSERT_EQ(pItem->lActionQueue.size(), c.pszQueued[0] ? 1 : 0);
        if (c.pszQueued[0]) {
            EXPECT_EQ(pItem->lActionQueue[0].toLower(), Orn::String(c.pszQueued).toLower());
        }
        EXPECT_EQ(scene.m_lPendingItems.size(), 1) << "queued once, with or without an action";
    }

    // A group of one item tries no position name; a queued item is queued
    // once; "usedwith" needs the carried item, whose result is its state.
    QueueScene scene;
    Orn::SmartPtr<HOItem> pOnly = hidden(scene, "only");
    scene.addCodeGroup("solo", { pOnly });
    scene.action("solo:firstclick", { "wait 1" });
    scene.action("solo:lastclick", { "wait 1" });
    scene.runAction(pOnly, "click", Orn::SmartPtr<HOItem>());
    scene.runAction(pOnly, "click", Orn::SmartPtr<HOItem>());
    EXPECT_TRUE(pOnly->lActionQueue.isEmpty());
    EXPECT_EQ(scene.m_lPendingItems.size(), 1);
    EXPECT_EQ(thrownMessage([&] { scene.runAction(pOnly, "UsedWith", Orn::SmartPtr<HOItem>()); }),
        "Assertion failed : notNULL(pSelectedItem)");
    Orn::SmartPtr<HOItem> pCarried = scene.addCodeItem("key", HOItem::CLASS_INVENTORY, HOItem::STATE_SUSPENDED);
    scene.runAction(pOnly, "usedwith", pCarried);
    EXPECT_EQ(pCarried->nResultState, HOItem::STATE_SUSPENDED);
}

TEST(ActionQueue, LinesRunInTwoPhasesAndNestedWorkFirst)
{
    QueueScene scene;
    Orn::SmartPtr<HOItem> pDesk = scene.addCodeItem("desk", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    Orn::SmartPtr<HOItem> pLamp = scene.addCodeItem("lamp", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    Orn::SmartPtr<HOItem> pPen = hidden(scene, "pen");
    pLamp->hTags.set("notpenalty", "");
    scene.action("desk:click", { "setcondition a", "click lamp", "find pen", "setcondition b" });
    scene.action("lamp:click", { "setcondition lit" });
    scene.action("pen:found", { "setcondition pen_seen" });
    scene.run(pDesk, "click");
    // A click on another item runs that item's whole action before the
    // next line; a find on another item runs its "Found" and finds it when
    // its own processing ends. The state phase of each line follows its
    // presentation at once.
    EXPECT_EQ(scene.m_calls,
        (CallList { "desk: setcondition a", "desk= setcondition a", "desk: click lamp", "desk= click lamp",
            "lamp: setcondition lit", "lamp= setcondition lit", "done lamp", "desk: find pen", "desk= find pen",
            "pen: setcondition pen_seen", "pen= setcondition pen_seen", "done pen", "found pen", "desk: setcondition b",
            "desk= setcondition b", "done desk" }));
    EXPECT_EQ(pPen->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(pDesk->nState, HOItem::STATE_READY);
    EXPECT_TRUE(scene.isIdle());
    EXPECT_EQ(scene.m_nClickBlock, 0);

    // "$ITEM" in any letter case, several times, also twice in a token.
    scene.m_calls.clear();
    scene.action("desk:look", { "settag $ITEM seen$item$Item" });
    scene.run(pDesk, "look");
    EXPECT_EQ(scene.m_calls[0], "desk: settag desk seendeskdesk");
    EXPECT_EQ(pDesk->hTags.get("seendeskdesk"), Orn::String());
    EXPECT_EQ(scene.getAction("desk:look")->lCommands[0].join(" "), Orn::String("settag $ITEM seen$item$Item"))
        << "the action keeps its placeholder";
}

TEST(ActionQueue, AlternativesByConditionAndCalls)
{
    SceneEnv env;
    QueueScene scene;
    Orn::SmartPtr<HOItem> pDoor = scene.addCodeItem("door", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    Orn::SmartPtr<HOItem> pBell = scene.addCodeItem("bell", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    scene.addCodeGroup("hall", { pDoor, pBell });
    scene.action("door:click", { "setcondition knocked" }, "not open");
    scene.action("door:click", { "setcondition entered" }, "open");

    // The first alternative whose conditions hold runs; when none holds the
    // item is still served and its processing ends at once.
    scene.run(pDoor, "click");
    EXPECT_TRUE(scene.m_lConditions.contains("knocked"));
    scene.m_lConditions.append("open");
    scene.run(pDoor, "click");
    EXPECT_TRUE(scene.m_lConditions.contains("entered"));
    scene.action("bell:click", { "setcondition rung" }, "never");
    scene.m_calls.clear();
    scene.run(pBell, "click");
    EXPECT_EQ(scene.m_calls, (CallList { "done bell" }));

    // "call": the called lines run before the rest of the caller's; the
    // item's own name, then its group's, then the bare name.
    scene.action("door:greet", { "setcondition door_greet" });
    scene.action("hall:greet", { "setcondition hall_greet" });
    scene.action("hall:wave", { "setcondition hall_wave" });
    scene.action("wave", { "setcondition wave" });
    scene.action("shout", { "setcondition shout" });
    scene.action("door:visit", { "call greet", "call wave", "call shout", "setcondition after" });
    scene.m_calls.clear();
    scene.run(pDoor, "visit");
    EXPECT_EQ(scene.m_calls,
        (CallList { "door: call greet", "door= call greet", "door: setcondition door_greet",
            "door= setcondition door_greet", "door: call wave", "door= call wave", "door: setcondition hall_wave",
            "door= setcondition hall_wave", "door: call shout", "door= call shout", "door: setcondition shout",
            "door= setcondition shout", "door: setcondition after", "door= setcondition after", "done door" }));

    // The first name that exists decides: when none of its alternatives
    // holds nothing runs, the group's and the bare name are not tried. A
    // missing action is skipped; without "ifexists" it is also reported.
    scene.action("door:knock", { "setcondition door_knock" }, "never");
    scene.action("knock", { "setcondition bare_knock" });
    scene.action("door:try", { "call knock", "call nothing ifexists", "call nothing", "setcondition tried" });
    TempFolder temp;
    openLog(temp.file("scene.log").c_str());
    scene.run(pDoor, "try");
    closeLog();
    EXPECT_FALSE(scene.m_lConditions.contains("door_knock"));
    EXPECT_FALSE(scene.m_lConditions.contains("bare_knock"));
    EXPECT_TRUE(scene.m_lConditions.contains("tried"));
    EXPECT_EQ(readFile(temp.file("scene.log")), "G: WARNING: call : no action 'nothing' for item 'door'\n\n");
}

TEST(ActionQueue, WorkThatQueuesItselfWithoutAPauseStopsWithAScriptError)
{
    // Actions that call, click or find their way back to themselves without
    // a command that waits: each would run for ever, queuing more and more.
    struct Case {
        const char* pszWhat;
        std::function<void(QueueScene&)> fnRun;
        const char* pszMessage;
    };
    auto sceneItem = [](QueueScene& scene, const char* pszName) {
        Orn::SmartPtr<HOItem> pItem = scene.addCodeItem(pszName, HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
        // A scene item answers clicks once the script gives it an action.
        pItem->hTags.set("notpenalty", "");
        return pItem;
    };
    const Case cases[] = {
        { "an action that calls itself",
            [&](QueueScene& scene) {
                Orn::SmartPtr<HOItem> pClock = sceneItem(scene, "clock");
                scene.action("clock:tick", { "setcondition ticked", "call tick", "setcondition never" });
                scene.run(pClock, "tick");
            },
            "Action 'clock:tick' keeps queuing itself (1000 actions without a pause)" },
        { "two actions that call each other",
            [&](QueueScene& scene) {
                Orn::SmartPtr<HOItem> pBell = sceneItem(scene, "bell");
                scene.action("ding", { "call dong" });
                scene.action("dong", { "call ding" });
                scene.run(pBell, "ding");
            },
            "Action 'ding' keeps queuing itself (1000 actions without a pause)" },
        { "an item that clicks itself",
            [&](QueueScene& scene) {
                Orn::SmartPtr<HOItem> pLamp = sceneItem(scene, "lamp");
                scene.action("lamp:click", { "click" });
                scene.run(pLamp, "click");
            },
            "Action 'lamp:click' keeps queuing itself (1000 actions without a pause)" },
        { "two items whose clicks click each other",
            [&](QueueScene& scene) {
                Orn::SmartPtr<HOItem> pLeft = sceneItem(scene, "left");
                sceneItem(scene, "right");
                scene.action("left:click", { "click right" });
                scene.action("right:click", { "click left" });
                scene.run(pLeft, "click");
            },
            "Action 'left:click' keeps queuing itself (1000 actions without a pause)" },
        { "a Found that finds again",
            [&](QueueScene& scene) {
                Orn::SmartPtr<HOItem> pCup = hidden(scene, "cup");
                scene.action("cup:click", { "find" });
                scene.action("cup:found", { "find" });
                scene.run(pCup, "click");
            },
            "Action 'cup:found' keeps queuing itself (1000 actions without a pause)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        QueueScene scene;
        EXPECT_EQ(thrownMessage([&] { c.fnRun(scene); }), c.pszMessage);
        EXPECT_FALSE(scene.m_bInProcessCommands) << "the failure does not leave the loop marked as running";
    }

    // A loop that waits between its rounds is no loop without end: the
    // count starts afresh with every wait.
    SceneEnv env;
    QueueScene* pScene = new QueueScene();
    env.app()->pushMode(pScene);
    Orn::SmartPtr<HOItem> pFan = pScene->addCodeItem("fan", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    pScene->action("fan:spin", { "wait 0", "call spin" });
    pScene->run(pFan, "spin");
    for (int i = 0; i < 1500; ++i)
        pScene->update(0.01f);
    EXPECT_EQ(pScene->m_pProcessingItem, pFan) << "still turning";
}

TEST(ActionQueue, CarriedItemsAndTheGlobalActions)
{
    QueueScene scene;
    Orn::SmartPtr<HOItem> pKey = scene.addCodeItem("key", HOItem::CLASS_INVENTORY, HOItem::STATE_READY);
    Orn::SmartPtr<HOItem> pLock = scene.addCodeItem("lock", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    Orn::SmartPtr<HOItem> pDecoy = hidden(scene, "decoy");
    pDecoy->nState = HOItem::STATE_NOT_TO_FIND;
    scene.action("lock:usedwith:key", { "setcondition unlocked" });
    scene.m_pSelectedItem = pKey;

    // On itself the carried item is not applied (the click goes on); on a
    // suspended item or a decoy the click is taken and nothing queued.
    EXPECT_FALSE(scene.runUsedWith(pKey));
    EXPECT_EQ(pKey->nResultState, HOItem::STATE_READY);
    EXPECT_TRUE(scene.runUsedWith(pDecoy));
    pLock->nState = HOItem::STATE_SUSPENDED;
    EXPECT_TRUE(scene.runUsedWith(pLock));
    EXPECT_TRUE(scene.m_lPendingItems.isEmpty());
    pLock->nState = HOItem::STATE_READY;
    EXPECT_TRUE(scene.runUsedWith(pLock));
    EXPECT_EQ(pLock->lActionQueue[0], Orn::String("lock:usedwith:key"));
    EXPECT_EQ(pLock->nResultState, HOItem::STATE_READY);
    scene.resumeProcessing();
    EXPECT_TRUE(scene.m_lConditions.contains("unlocked"));

    // Without a global item "End" only marks the end.
    scene.runGlobalStart();
    scene.runGlobalEnd();
    EXPECT_TRUE(scene.m_bEndRequested);
    EXPECT_TRUE(scene.isIdle());
}

TEST(ActionQueue, PendingWorkInTheLog)
{
    QueueScene scene;
    Orn::SmartPtr<HOItem> pA = scene.addCodeItem("a", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    Orn::SmartPtr<HOItem> pB = scene.addCodeItem("b", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    scene.action("a:click", { "wait 1" });
    scene.action("a:found", { "wait 2" });
    scene.runAction(pA, "click", Orn::SmartPtr<HOItem>());
    scene.runAction(pA, "found", Orn::SmartPtr<HOItem>());
    scene.runAction(pB, "click", Orn::SmartPtr<HOItem>());
    pB->lActionCommands.append(Orn::List<Orn::String>(Orn::String("playsample"), Orn::String("%s%n")));
    TempFolder temp;
    openLog(temp.file("scene.log").c_str());
    scene.dump();
    closeLog();
    EXPECT_EQ(readFile(temp.file("scene.log")),
        "Item: a\n\tAction: a:click\n\tAction: a:found\nItem: b\n\t\tCommand: playsample %s%n\n");
}
