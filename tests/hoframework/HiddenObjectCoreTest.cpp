// The scene mode with items made in code, headless: its life cycle on the
// mode stack, the inventory selection with the picture under the mouse in
// each cursor mode, the callbacks in their order and the frame update.
#include "SceneTestSupport.h"

#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "tessel/core/audio/RandomSampleGroup.h"
#include "tessel/core/audio/SoundSample.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace {

// An inventory item with a 20 x 10 selection picture.
Orn::SmartPtr<HOItem> inventoryItem(TestScene& scene, const char* pszName)
{
    Orn::SmartPtr<HOItem> pItem = scene.addCodeItem(pszName, HOItem::CLASS_INVENTORY, HOItem::STATE_READY);
    // The 20 x 10 selection picture is what the selection test expects centred, giving a hot spot
    // of (10, 5) on the picture under the mouse.
    pItem->pSelectedImage = FakeImageEnv::solid(20, 10, Color(0, 0, 255, 255));
    return pItem;
}

// A sound whose playing state the test sets.
class ScriptedSound : public SoundSample {
public:
    explicit ScriptedSound(const char* pszName) : SoundSample(pszName) {}
    bool isPlaying() override { return m_bPlaying; }
    // Starts out playing; the frame test sets it false to make the scene drop the sample or end a
    // wait on it.
    bool m_bPlaying = true;
};

// A random group that records its updates.
class ScriptedGroup : public RandomSampleGroup {
public:
    explicit ScriptedGroup(CallList* pCalls) : RandomSampleGroup("ambience", 1.0f, 2.0f), m_pCalls(pCalls) {}
    bool isPlaying() override { return m_bPlaying; }
    // Each update is recorded, so the frame test can tell that a group which is not playing is
    // dropped and not updated: one "group.update" per frame for the one playing group.
    void update(float) override { m_pCalls->push_back("group.update"); }
    CallList* m_pCalls;
    bool m_bPlaying = true;
};

// An engine emitter that records its updates.
class CountingEmitter : public ParticleEmitter {
public:
    explicit CountingEmitter(GameMode* pMode) : ParticleEmitter(pMode) {}
    // Counts updates instead of moving particles, so the frame test can see when the emitter's
    // delay ends.
    void update(float) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// A mini-game manager that records suspensions, and its deletion.
class RecordingStarter : public SuspendableModeManager {
public:
    explicit RecordingStarter(CallList* pCalls) : m_pCalls(pCalls) {}
    // Records its own deletion, so the callback test can see that the scene deletes a replaced
    // starter and, when the scene goes, the last one.
    ~RecordingStarter() override { m_pCalls->push_back("starter.deleted"); }
    void suspendMode(SuspendableMode* pMode) override
    {
        // Records the suspended mode by name, such as "starter.suspendMode(Gears::drawer)" for the
        // puzzle named in the callback test.
        m_pCalls->push_back(std::string("starter.suspendMode(") + pMode->getName().getBuffer() + ")");
    }
    CallList* m_pCalls;
};

class CountedItem : public HOItem {
public:
    // Raises the shared count when made and lowers it when destroyed; the teardown test expects 0,
    // which holds only once every item is freed, including those a group refers to.
    explicit CountedItem(int* pnAlive) : m_pnAlive(pnAlive) { ++*m_pnAlive; }
    ~CountedItem() override { --*m_pnAlive; }
    int* m_pnAlive;
};

class CountedAction : public HOAction {
public:
    // Same counting as for the items, so the teardown test can see that the scene frees its
    // actions too.
    explicit CountedAction(int* pnAlive) : m_pnAlive(pnAlive) { ++*m_pnAlive; }
    ~CountedAction() override { --*m_pnAlive; }
    int* m_pnAlive;
};

} // namespace

TEST(HiddenObjectCore, LifeCycleOnTheModeStack)
{
    SceneEnv env;
    CallList calls;
    TestScene* pScene = new TestScene(&calls);
    // Defaults of a scene that has not been pushed yet.
    EXPECT_EQ(pScene->getCursorMode(), 1);
    EXPECT_FALSE(pScene->getMiniGameStarter());
    EXPECT_FALSE(pScene->getBackground());

    // State a subclass could leave before entering: the entry clears it.
    Orn::SmartPtr<HOItem> pKey = inventoryItem(*pScene, "key");
    pScene->m_pSelectedItem = pKey;
    pScene->m_nClickBlock = 1;
    pScene->m_bGroupPool = true;
    pScene->m_bScopeEffectsOn = true;
    // Pushing runs the entry; the call list shows the scope effects being moved before they are
    // shown.
    env.app()->pushMode(pScene);
    EXPECT_FALSE(pScene->getSelectedItem());
    EXPECT_EQ(pScene->m_nClickBlock, 0);
    EXPECT_FALSE(pScene->m_bGroupPool);
    EXPECT_EQ(calls, (CallList { "moveScopeEffects", "showScopeEffects(1)" }));
    EXPECT_TRUE(env.systemCursorShown());
    // The scene does not take this key.
    EXPECT_FALSE(pScene->onKeyDown(27, 0));

    // Covered by another mode, then on top again.
    pScene->setSelectedItem(pKey);
    // With an item in hand in cursor mode 1, only the picture shows, so the system cursor is
    // hidden.
    EXPECT_FALSE(env.systemCursorShown());
    calls.clear();
    GameMode* pCover = new GameMode();
    // Once covered, the scene hides its scope effects and the system cursor shows again.
    env.app()->pushMode(pCover);
    EXPECT_EQ(calls, (CallList { "showScopeEffects(0)" }));
    EXPECT_TRUE(env.systemCursorShown());
    calls.clear();
    // The mouse moves while the scene is covered and no move event reaches it; on top again the
    // picture is placed at the mouse, (300, 310), at once.
    env.m_env.m_pPlatform->m_nMouseX = 300;
    env.m_env.m_pPlatform->m_nMouseY = 310;
    pCover->endMode();
    EXPECT_EQ(calls, (CallList { "moveScopeEffects", "showScopeEffects(1)" }));
    EXPECT_FALSE(env.systemCursorShown());
    EXPECT_EQ(pScene->m_pCursorSprite->getPosition(), Point(300, 310)) << "the picture catches up with the mouse";

    // Ending the scene with the key still in hand shows the system cursor again and leaves the
    // mode closed.
    pScene->endMode();
    EXPECT_TRUE(env.systemCursorShown());
    EXPECT_EQ(pScene->getState(), GameMode::MS_CLOSED);
}

TEST(HiddenObjectCore, SelectionBuildsThePictureUnderTheMouse)
{
    SceneEnv env;
    CallList calls;
    TestScene* pScene = new TestScene(&calls);
    env.app()->pushMode(pScene);
    Orn::SmartPtr<HOItem> pKey = inventoryItem(*pScene, "key");
    Orn::SmartPtr<HOItem> pCoin = inventoryItem(*pScene, "coin");
    // These offsets become the hot spot of the coin's picture, (3, 4), in place of the centred
    // one.
    pCoin->nSelectedOffsetX = 3;
    pCoin->nSelectedOffsetY = 4;

    pScene->setSelectedItem(pKey);
    EXPECT_EQ(pScene->getSelectedItem(), pKey);
    Orn::SmartPtr<Sprite> pFirst = pScene->m_pCursorSprite;
    ASSERT_TRUE(pFirst);
    EXPECT_TRUE(pScene->hasSprite(pFirst));
    EXPECT_EQ(pFirst->getZOrder(), 1312);
    EXPECT_EQ(pFirst->getPosition(), Point(100, 50));
    // Half of the 20 x 10 picture: (20 / 2, 10 / 2) = (10, 5).
    EXPECT_EQ(pFirst->getImage()->getHotSpot(), Point(10, 5)) << "centred";
    EXPECT_EQ(pKey->pSelectedImage->getHotSpot(), Point(0, 0)) << "the item's own picture is left alone";
    // The picture under the mouse is a different image object from the item's own, which is why
    // centring it leaves the item's picture at (0, 0).
    EXPECT_NE(pFirst->getImage(), pKey->pSelectedImage);

    // Selecting it again rebuilds the picture.
    pScene->setSelectedItem(pKey);
    ASSERT_TRUE(pScene->m_pCursorSprite);
    EXPECT_NE(pScene->m_pCursorSprite, pFirst);
    // Building the new picture took the old sprite out of the scene.
    EXPECT_FALSE(pScene->hasSprite(pFirst));

    pScene->setSelectedItem(pCoin);
    EXPECT_EQ(pScene->m_pCursorSprite->getImage()->getHotSpot(), Point(3, 4));

    // The picture follows the mouse; the scope effects do not while an
    // item is in hand.
    calls.clear();
    // The move is taken and the picture follows it; an empty call list means the scope effects did
    // not move.
    EXPECT_TRUE(pScene->onMouseMove(200, 120));
    EXPECT_EQ(pScene->m_pCursorSprite->getPosition(), Point(200, 120));
    EXPECT_TRUE(calls.empty());

    Orn::SmartPtr<Sprite> pLast = pScene->m_pCursorSprite;
    // A null item drops the one in hand: the sprite leaves the scene, the system cursor comes
    // back, and mouse moves reach the scope effects again.
    pScene->setSelectedItem(Orn::SmartPtr<HOItem>());
    EXPECT_FALSE(pScene->getSelectedItem());
    EXPECT_FALSE(pScene->m_pCursorSprite);
    EXPECT_FALSE(pScene->hasSprite(pLast));
    EXPECT_TRUE(env.systemCursorShown());
    calls.clear();
    EXPECT_TRUE(pScene->onMouseMove(10, 10));
    EXPECT_EQ(calls, (CallList { "moveScopeEffects" }));

    // An item without a selection picture is held without one.
    Orn::SmartPtr<HOItem> pBare = pScene->addCodeItem("bare", HOItem::CLASS_INVENTORY, 0);
    // State 0 is passed as a bare number; without a selected image the item is held but no picture
    // is built.
    pScene->setSelectedItem(pBare);
    EXPECT_EQ(pScene->getSelectedItem(), pBare);
    EXPECT_FALSE(pScene->m_pCursorSprite);
}

TEST(HiddenObjectCore, CursorModesDecideWhatShows)
{
    struct Case {
        int nMode;
        bool bSystemCursor;
        bool bHiddenPictureShownAgain;
    };
    // Mode 1 shows only the picture; 0 and 2 the system cursor as well; a
    // picture hidden by other code comes back in modes 1 and 2 only.
    const Case cases[] = { { 0, true, false }, { 1, false, true }, { 2, true, true }, { 5, false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.nMode));
        SceneEnv env;
        CallList calls;
        TestScene* pScene = new TestScene(&calls);
        env.app()->pushMode(pScene);
        // Set after pushing and before selecting, so the new picture is made under this mode.
        pScene->setCursorMode(c.nMode);
        EXPECT_EQ(pScene->getCursorMode(), c.nMode);
        pScene->setSelectedItem(inventoryItem(*pScene, "key"));
        EXPECT_EQ(env.systemCursorShown(), c.bSystemCursor);
        ASSERT_TRUE(pScene->m_pCursorSprite);
        EXPECT_TRUE(pScene->m_pCursorSprite->isVisible()) << "a new picture starts visible";

        pScene->m_pCursorSprite->setVisible(false);
        calls.clear();
        // In every case updateCursor moves the scope effects exactly once, whether or not it shows
        // the picture again.
        pScene->updateCursor();
        EXPECT_EQ(pScene->m_pCursorSprite->isVisible(), c.bHiddenPictureShownAgain);
        EXPECT_EQ(env.systemCursorShown(), c.bSystemCursor);
        EXPECT_EQ(calls, (CallList { "moveScopeEffects" }));
    }
}

TEST(HiddenObjectCore, CallbacksReachTheSceneInOrder)
{
    SceneEnv env;
    CallList calls;
    TestScene* pScene = new TestScene(&calls);
    env.app()->pushMode(pScene);
    Orn::SmartPtr<HOItem> pDrawer = pScene->addCodeItem("drawer", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    Orn::SmartPtr<HOItem> pCoin = pScene->addCodeItem("coin", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY);
    // Only this item may report CB_COMMAND_DONE (3000); the messages below show what is reported
    // for any other.
    pScene->m_pProcessingItem = pDrawer;
    calls.clear();

    // 3000 for the processing item continues it; for any other it is fatal.
    pScene->onCallback(3000, pDrawer.get());
    // The message of the fatal error a 3000 with this data throws, or "" when none is thrown.
    auto messageFor = [&](void* pData) {
        try {
            pScene->onCallback(3000, pData);
        } catch (const Orn::FatalErrorException& e) {
            return std::string(e.getMessage());
        }
        return std::string();
    };
    EXPECT_EQ(messageFor(pCoin.get()), "CB_COMMAND_DONE for item 'coin'; processing item is 'drawer'");
    EXPECT_EQ(messageFor(nullptr), "CB_COMMAND_DONE for item NULL; processing item is 'drawer'");
    // After the release the scene names the processing item NULL in its message.
    pScene->m_pProcessingItem.release();
    EXPECT_EQ(messageFor(pCoin.get()), "CB_COMMAND_DONE for item 'coin'; processing item is NULL");
    pScene->m_pProcessingItem = pDrawer;

    // The end of a fade-out takes the faded item out of play, once.
    calls.clear();
    // The first 3002 finds the coin among the items fading out, takes it off the list and applies
    // "removeitem coin" on the processing item; the second finds nothing there, so only the
    // callback itself is recorded.
    pScene->m_lFadingOut.append(pCoin);
    pScene->onCallback(3002, pCoin.get());
    pScene->onCallback(3002, pCoin.get());
    EXPECT_EQ(calls,
        (CallList { "onCallback(3002, coin)", "applyStateCommand(drawer, removeitem coin)",
            "onCallback(3002, coin)" }));
    EXPECT_TRUE(pScene->m_lFadingOut.isEmpty());

    // 3003 toggles the scope effects; twice leaves them as they were.
    calls.clear();
    // The flag starts false here, so the first toggle turns it on; each toggle moves the scope
    // effects once.
    pScene->onCallback(3003, nullptr);
    EXPECT_TRUE(pScene->m_bScopeEffectsOn);
    pScene->onCallback(3003, nullptr);
    EXPECT_FALSE(pScene->m_bScopeEffectsOn);
    EXPECT_EQ(calls,
        (CallList { "onCallback(3003, null)", "moveScopeEffects", "onCallback(3003, null)", "moveScopeEffects" }));

    // A mini-game's solved, skipped and other ends continue the waiting
    // item, through the most-derived class; unknown ids do nothing.
    for (int nId : { 501, 503, 506 }) {
        calls.clear();
        // Each of these records its own callback and then a 3000 for the processing item, the
        // drawer.
        pScene->onCallback(nId, nullptr);
        EXPECT_EQ(calls, (CallList { "onCallback(" + std::to_string(nId) + ", null)", "onCallback(3000, drawer)" }));
    }
    calls.clear();
    // 504 and 2000 record only themselves: two calls, two entries.
    pScene->onCallback(504, pCoin.get());
    pScene->onCallback(2000, pCoin.get());
    EXPECT_EQ(calls.size(), 2u);

    // "Later": the mini-game is suspended and the item with it.
    RecordingStarter* pStarter = new RecordingStarter(&calls);
    // The scene owns the starter from here: replacing it or destroying the scene deletes it.
    pScene->setMiniGameStarter(pStarter);
    EXPECT_EQ(pScene->getMiniGameStarter(), pStarter);
    RecordingPuzzle puzzle(&calls, Orn::List<Orn::String>());
    puzzle.setName("Gears::drawer");
    // A known state and result for the drawer, so the test can see them saved by the suspension.
    pDrawer->nState = HOItem::STATE_READY;
    pDrawer->nResultState = HOItem::RESULT_FOUND;
    calls.clear();
    // 502 passes the puzzle as a SuspendableMode pointer; its name reaches the starter's
    // suspendMode, and the drawer's processing ends.
    pScene->onCallback(502, static_cast<SuspendableMode*>(&puzzle));
    EXPECT_EQ(calls, (CallList { "onCallback(502)", "starter.suspendMode(Gears::drawer)", "onCommandDone(drawer)" }));
    // The saved state and result are what a later click restores, as the suspended case of the
    // click test shows.
    EXPECT_EQ(pDrawer->nResumeState, HOItem::STATE_READY);
    EXPECT_EQ(pDrawer->nSavedResultState, HOItem::RESULT_FOUND);
    EXPECT_EQ(pDrawer->nState, HOItem::STATE_SUSPENDED) << "the end of its processing left it suspended";
    EXPECT_EQ(pDrawer->nResultState, HOItem::RESULT_UNCHANGED);
    EXPECT_FALSE(pScene->m_pProcessingItem);

    // A replaced starter is deleted; so is the last one, with the scene.
    calls.clear();
    pScene->setMiniGameStarter(new RecordingStarter(&calls));
    EXPECT_EQ(calls, (CallList { "starter.deleted" }));
    calls.clear();
    pScene->endMode();
    // Resetting the app destroys the ended scene, and with it the last starter.
    env.m_env.m_pApp.reset();
    EXPECT_EQ(calls, (CallList { "starter.deleted" }));
}

TEST(HiddenObjectCore, FrameUpdateRunsEmittersSoundsAndWaits)
{
    SceneEnv env;
    CallList calls;
    TestScene* pScene = new TestScene(&calls);
    env.app()->pushMode(pScene);
    Orn::SmartPtr<HOItem> pBox = pScene->addCodeItem("box", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY);
    pScene->m_pProcessingItem = pBox;

    // An emitter with a delay of 3 s is still for 3 s, then updates every
    // frame.
    HOParticleEmitter* pEmitter = new HOParticleEmitter();
    // With a 3 s timer and frames of 1 s, the emitter stays still after 1 s and 2 s, updates for
    // the first time when 3 s is reached, and then updates every frame, even one of 0.1 s.
    pEmitter->nDelay = 3;
    CountingEmitter* pEngine = new CountingEmitter(pScene);
    pEmitter->pEmitter = pEngine;
    pEmitter->pTimer = new Timer(0.0f, 0);
    pEmitter->pTimer->setDuration(3.0f, true);
    pScene->m_hEmitters.set("sparks", pEmitter);

    Orn::SmartPtr<ScriptedGroup> pGroup(new ScriptedGroup(&calls));
    Orn::SmartPtr<ScriptedGroup> pQuietGroup(new ScriptedGroup(&calls));
    pQuietGroup->m_bPlaying = false;
    // The quiet group comes first; after one frame only the playing group is left, so the list
    // size is 1.
    pScene->m_lRandomSamples.append(pQuietGroup);
    pScene->m_lRandomSamples.append(pGroup);
    Orn::SmartPtr<ScriptedSound> pOnce(new ScriptedSound("bell"));
    Orn::SmartPtr<ScriptedSound> pDone(new ScriptedSound("bell2"));
    pDone->m_bPlaying = false;
    // The finished sound sits on both sides of the playing one; the first frame drops both copies,
    // leaving a size of 1, and once "bell" stops too the list is empty.
    pScene->m_lSamples.append(pDone);
    pScene->m_lSamples.append(pOnce);
    pScene->m_lSamples.append(pDone);
    Orn::SmartPtr<ScriptedSound> pLoop(new ScriptedSound("rain"));
    Orn::SmartPtr<ScriptedSound> pStoppedLoop(new ScriptedSound("wind"));
    pStoppedLoop->m_bPlaying = false;
    // The stopped loop is dropped in the first frame, leaving "rain" at index 0.
    pScene->m_lLoopedSamples.append(pStoppedLoop);
    pScene->m_lLoopedSamples.append(pLoop);

    // The wait of a sound and the wait of a timer, ending in the same frame.
    Orn::SmartPtr<ScriptedSound> pWait(new ScriptedSound("creak"));
    pScene->m_pWaitSample = pWait;
    // A 1.5 s timer is not done after 1 s and is done after 2 s; the sound's wait ends in the same
    // second frame because pWait stops before it.
    pScene->m_pWaitTimer = new Timer(1.5f, 0);
    // The scope effects follow for 1.2 s.
    pScene->m_pScopeRefreshTimer->setDuration(1.2f, true);

    calls.clear();
    // Frame 1, at 1 s: the emitter is still in its delay, the quiet group and finished sounds go,
    // and the scope refresh (1.2 s) still moves the scope effects.
    pScene->update(1.0f);
    EXPECT_EQ(pEngine->m_nUpdates, 0);
    EXPECT_EQ(pScene->m_lRandomSamples.size(), 1);
    EXPECT_EQ(pScene->m_lSamples.size(), 1);
    EXPECT_EQ(pScene->m_lLoopedSamples.size(), 1);
    EXPECT_EQ(pScene->m_lLoopedSamples[0], pLoop);
    EXPECT_EQ(calls, (CallList { "group.update", "moveScopeEffects" }));

    pWait->m_bPlaying = false;
    pOnce->m_bPlaying = false;
    calls.clear();
    // Frame 2, at 2 s: both waits end, each sending a 3000 for the processing item, the box, and
    // both waits are cleared; the scope refresh is past 1.2 s, so the scope effects do not move.
    pScene->update(1.0f);
    EXPECT_EQ(pEngine->m_nUpdates, 0);
    EXPECT_TRUE(pScene->m_lSamples.isEmpty());
    EXPECT_FALSE(pScene->m_pWaitSample);
    EXPECT_FALSE(pScene->m_pWaitTimer);
    EXPECT_EQ(calls, (CallList { "group.update", "onCallback(3000, box)", "onCallback(3000, box)" }))
        << "the sound's wait first, then the timer's; the scope refresh has run out";

    calls.clear();
    // At 3 s the emitter's delay is over.
    pScene->update(1.0f);
    EXPECT_EQ(pEngine->m_nUpdates, 1);
    pScene->update(0.1f);
    EXPECT_EQ(pEngine->m_nUpdates, 2);
    EXPECT_EQ(calls, (CallList { "group.update", "group.update" }));
}

TEST(HiddenObjectCore, TeardownFreesItemsGroupsActionsAndEmitters)
{
    int nItems = 0;
    int nActions = 0;
    {
        SceneEnv env;
        CallList calls;
        TestScene* pScene = new TestScene(&calls);
        env.app()->pushMode(pScene);
        Orn::SmartPtr<HOItem> pA(new CountedItem(&nItems));
        Orn::SmartPtr<HOItem> pB(new CountedItem(&nItems));
        // Each item goes into both item lists and then into one group, so items and group refer to
        // each other.
        for (const Orn::SmartPtr<HOItem>& p : { pA, pB }) {
            pScene->m_lItems.append(p);
            pScene->m_lPlacedItems.append(p);
        }
        pScene->addCodeGroup("pair", { pA, pB });
        pScene->m_lActions.append(new CountedAction(&nActions));
        pScene->m_hEmitters.set("e", new HOParticleEmitter());
        pScene->setSelectedItem(Orn::SmartPtr<HOItem>());
        EXPECT_EQ(nItems, 2);
        EXPECT_EQ(nActions, 1);
        // After this, only the scene and the group hold the items.
        pA.release();
        pB.release();
        // The counts are read after the block, once the environment holding the ended scene is
        // gone.
        pScene->endMode();
    }
    EXPECT_EQ(nItems, 0) << "items and their group no longer hold each other";
    EXPECT_EQ(nActions, 0);
}
