// Every command word of an action line on the demo scene, headless with the
// recording audio driver: finds and clicks, sounds and the waits that hold
// the queue, animations, selection and the inventory, mini-games, items in
// and out of play, tags, conditions, emitters and the scope effects; the
// errors, which name the script line and never take script text as a
// format.
#include "SceneTestSupport.h"

#include "DemoSceneResources.h"
#include "ThrownMessage.h"
#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/core/audio/RandomSampleGroup.h"
#include "tessel/core/events/Timer.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A mini-game starter that only records what it is asked to start.
class StartLog : public SuspendableModeManager {
public:
    explicit StartLog(CallList* pCalls) : m_pCalls(pCalls) {}
    SuspendableMode* startMode(const char* pszType, const char* pszName, const Orn::List<Orn::String>& lArgs) override
    {
        m_pCalls->push_back(std::string(pszType) + " " + pszName + " " + lArgs.join(",").getBuffer());
        return nullptr;
    }
    CallList* m_pCalls;
};

class CommandScene : public HiddenObjectCore {
public:
    // The line, split at blanks, queued as the item's next command and run
    // unless a command is waiting (resuming would end the wait).
    void run(const char* pszItem, const char* pszLine)
    {
        Orn::SmartPtr<HOItem> pItem = m_hItems.get(pszItem);
        Orn::List<Orn::String> lTokens;
        std::istringstream in(pszLine);
        std::string sToken;
        while (in >> sToken)
            lTokens.append(sToken.c_str());
        pItem->lActionCommands.append(lTokens);
        if (!m_lPendingItems.contains(pItem))
            m_lPendingItems.append(pItem);
        if (!m_bProcessingCommand)
            resumeProcessing();
    }
    void frames(float fSeconds)
    {
        for (float t = 0.0f; t < fSeconds - 1e-4f; t += 0.05f)
            update(0.05f);
    }

    using HiddenObjectCore::m_bProcessingCommand;
    using HiddenObjectCore::m_bScopeEffectsOn;
    using HiddenObjectCore::m_hEmitters;
    using HiddenObjectCore::m_hInventory;
    using HiddenObjectCore::m_hItems;
    using HiddenObjectCore::m_hPlacedItems;
    using HiddenObjectCore::m_lConditions;
    using HiddenObjectCore::m_lGlobalConditions;
    using HiddenObjectCore::m_lInventory;
    using HiddenObjectCore::m_lLoopedSamples;
    using HiddenObjectCore::m_lPendingItems;
    using HiddenObjectCore::m_lRandomSamples;
    using HiddenObjectCore::m_lSamples;
    using HiddenObjectCore::m_lScopeEffects;
    using HiddenObjectCore::m_nClickBlock;
    using HiddenObjectCore::m_pProcessingItem;
    using HiddenObjectCore::m_pWaitSample;
    using HiddenObjectCore::m_pWaitTimer;
    using HiddenObjectCore::m_random;
};

// The demo scene read, its find list drawn with seed 7 (the keys, the cup
// and the book to find; the pen and the ring decoys), on a started
// application.
class Bench {
public:
    explicit Bench(const char* pszScript = "demo.hos") : m_env(true)
    {
        demo::addPictures(m_env.m_env.m_factory);
        m_pProvider = new Orn::MemoryResourceProvider();
        demo::addTexts(m_pProvider);
        addText(m_pProvider, "broken.hos",
            "Background demo_bg\nGroup G\nClass sceneitem\nItem drawer\nAction Click\nDo playsequence drawer idle\n");
        m_env.app()->addResourceProvider(m_pProvider, false);
        for (const char* pszSound : demo::s_apszSounds)
            m_env.m_samples.m_names.insert(pszSound);
        m_pScene = new CommandScene();
        m_env.app()->pushMode(m_pScene);
        m_pScene->loadScene(pszScript);
        m_pScene->m_random.seed(7);
        m_pScene->chooseFindList();
        m_pScene->setMiniGameStarter(new StartLog(&m_calls));
    }
    Orn::SmartPtr<HOItem> item(const char* pszName) { return m_pScene->m_hItems.get(pszName); }
    FakeCallLogPtr log() { return m_env.m_env.m_pLog; }

    SceneEnv m_env;
    Orn::MemoryResourceProvider* m_pProvider;
    CallList m_calls;
    // Owned by the application.
    CommandScene* m_pScene;
};

} // namespace

TEST(ActionCommands, FindsAndClicks)
{
    Bench bench;
    CommandScene* pScene = bench.m_pScene;
    // A find of the processing item: its "Found" runs, and it is found
    // when its processing ends.
    pScene->run("book", "find");
    EXPECT_EQ(bench.item("book")->nState, HOItem::STATE_FOUND);
    EXPECT_TRUE(pScene->m_lGlobalConditions.contains("book_found"));
    EXPECT_EQ(pScene->getParticles().size(), 20) << "the book's sparks";
    // A find of another item finds that one, not the processing item.
    pScene->run("drawer", "find KEY2");
    EXPECT_EQ(bench.item("key2")->nState, HOItem::STATE_FOUND);
    EXPECT_EQ(bench.item("drawer")->nState, HOItem::STATE_READY);
    // A click on another item is the player's click: the decoy counts as a
    // miss and runs nothing.
    pScene->run("drawer", "click ring");
    EXPECT_EQ(bench.item("ring")->nState, HOItem::STATE_NOT_TO_FIND);
    EXPECT_TRUE(pScene->isIdle());
}

TEST(ActionCommands, ErrorsNameTheirLineAndTakeTextAsText)
{
    struct Case {
        const char* pszItem;
        const char* pszLine;
        const char* pszMessage;
    };
    const Case cases[] = {
        { "drawer", "find", "Find : can't handle item with class 1 and state 0" },
        { "pen", "find", "Find : can't handle item with class 2 and state 3" },
        { "drawer", "find coin", "Item 'coin' not found" },
        { "drawer", "find %s%n%x", "Item '%s%n%x' not found" },
        { "drawer", "click %d%n", "Item '%d%n' not found" },
        { "drawer", "playsample demo_key %s%n", "Invalid command %s%n\n" },
        { "drawer", "playsequence drawer open", "playsequence : item 'drawer' has no animation" },
        { "drawer", "playsequence Box open", "Unknown item 'Box'" },
        { "drawer", "setselection %x%n", "Unknown item '%x%n'" },
        { "drawer", "addtoinventory nothing", "Unknown item 'nothing'" },
        { "drawer", "blink twice", "processCommand : unknown command blink" },
        { "drawer", "%s%n", "processCommand : unknown command %s%n" },
        { "drawer", "wait", "Script word 'wait' needs at least 1 value (the line has 0)" },
        { "drawer", "wait soon", "Invalid number 'soon'" },
        { "drawer", "playrandomsample grp 1 2",
            "Script word 'playrandomsample' needs at least 4 values (the line has 3)" },
        { "drawer", "startminigame gears", "Script word 'startminigame' needs at least 2 values (the line has 1)" },
        { "drawer", "settag key1", "Script word 'settag' needs at least 2 values (the line has 1)" },
        { "drawer", "emitteronce demo_sparks 1 2 3",
            "Script word 'emitteronce' needs at least 5 values (the line has 4)" },
        { "drawer", "additememitter", "Need at least emitter name" },
        { "drawer", "additememitter demo_sparks Key1", "Item not found: Key1" },
        { "drawer", "additem %n%s", "Unknown item '%n%s'" },
        // Emitter places and layers get offsets added: bounded numbers.
        { "drawer", "addparticleemitter demo_sparks 10 20 2147483647", "Number 2147483647 out of range" },
        { "drawer", "additememitter demo_sparks key1 5 glow -2147483648", "Number -2147483648 out of range" },
        { "drawer", "emitteronce demo_sparks 99999999999 2 3 4", "Number 99999999999 out of range" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        Bench bench;
        std::string sMessage = thrownMessage([&] { bench.m_pScene->run(c.pszItem, c.pszLine); });
        EXPECT_EQ(sMessage.substr(0, std::string(c.pszMessage).size()), c.pszMessage);
    }
    // The notclickable shelf (set above without error) cannot be clicked.
    {
        Bench bench;
        bench.m_pScene->run("drawer", "settag shelf NotClickable");
        EXPECT_EQ(thrownMessage([&] { bench.m_pScene->run("drawer", "click shelf"); }),
            "Tried to Click NOT_CLICKABLE item 'shelf'");
    }
    // A failing line of a script names the script and the line.
    Bench bench("broken.hos");
    std::vector<std::string> notes = thrownNotes([&] { bench.m_pScene->run("drawer", "call click"); });
    bool bNamed = false;
    for (const std::string& sNote : notes)
        bNamed |= sNote == "broken.hos line 6: playsequence drawer idle";
    EXPECT_TRUE(bNamed) << (notes.empty() ? std::string("no notes") : notes.front());
}

TEST(ActionCommands, SoundsAndTheirWaits)
{
    Bench bench;
    CommandScene* pScene = bench.m_pScene;
    FakeAudioDriver* pAudio = bench.m_env.audio();
    bench.log()->clear();
    pScene->run("drawer", "playsample Demo_Key");
    pScene->run("drawer", "playsample demo_amb LOOP");
    EXPECT_EQ(bench.log()->calls()[0], "audio.playSample(demo_key,0,-1)");
    EXPECT_TRUE(bench.log()->has("audio.playSample(demo_amb,1,-1)"));
    ASSERT_EQ(pScene->m_lSamples.size(), 1);
    ASSERT_EQ(pScene->m_lLoopedSamples.size(), 1);
    EXPECT_TRUE(pScene->isIdle()) << "neither holds the queue";

    // "wait" holds the queue until the sound has stopped (0.25 s here).
    pAudio->m_sampleSeconds["demo_creak"] = 0.25f;
    pScene->run("drawer", "playsample demo_creak wait");
    pScene->run("drawer", "setcondition creaked");
    EXPECT_TRUE(pScene->m_bProcessingCommand);
    EXPECT_EQ(pScene->m_pWaitSample->getName(), Orn::String("demo_creak"));
    for (int i = 0; i < 3; ++i) {
        pScene->update(0.1f);
        pAudio->update(0.1f);
    }
    EXPECT_FALSE(pScene->m_lConditions.contains("creaked"));
    pScene->update(0.1f);
    EXPECT_TRUE(pScene->m_lConditions.contains("creaked"));
    EXPECT_FALSE(pScene->m_pWaitSample);

    // Stopping by name: every sound and group of that name; an unknown name
    // stops nothing.
    pScene->run("drawer", "playrandomsample Rain 1 2 demo_key demo_locked");
    ASSERT_EQ(pScene->m_lRandomSamples.size(), 1);
    EXPECT_EQ(pScene->m_lRandomSamples[0]->getName(), Orn::String("rain"));
    EXPECT_TRUE(pScene->m_lRandomSamples[0]->isPlaying()) << "looping";
    pScene->run("drawer", "stopsample thunder");
    EXPECT_TRUE(pScene->m_lLoopedSamples[0]->isPlaying());
    pScene->run("drawer", "stopsample DEMO_AMB");
    pScene->run("drawer", "stopsample rain");
    EXPECT_FALSE(pScene->m_lLoopedSamples[0]->isPlaying());
    EXPECT_FALSE(pScene->m_lRandomSamples[0]->isPlaying());
}

TEST(ActionCommands, WaitsAndAnimations)
{
    Bench bench;
    CommandScene* pScene = bench.m_pScene;
    // Half a second of frame time.
    pScene->run("drawer", "wait 0.5");
    pScene->run("drawer", "setcondition waited");
    pScene->frames(0.45f);
    EXPECT_FALSE(pScene->m_lConditions.contains("waited"));
    EXPECT_EQ(pScene->m_nClickBlock, 1);
    pScene->frames(0.05f);
    EXPECT_TRUE(pScene->m_lConditions.contains("waited"));
    EXPECT_FALSE(pScene->m_pWaitTimer);

    // A sequence on its own goes on at once; with a third argument the
    // queue waits for the animation (two frames at 4 a second).
    Orn::SmartPtr<AnimSprite> pBox = bench.item("box")->pAnimSprite;
    pScene->run("drawer", "playsequence box open");
    EXPECT_EQ(pBox->getSequenceName(), Orn::String("open"));
    EXPECT_TRUE(pScene->isIdle());
    pScene->frames(1.0f);
    pScene->run("drawer", "playsequence box open wait");
    pScene->run("drawer", "setcondition opened");
    int nPlayers = pBox->getControllerCount();
    pScene->frames(0.4f);
    EXPECT_FALSE(pScene->m_lConditions.contains("opened"));
    EXPECT_EQ(pBox->getFrame(), 1) << "at the animation's own rate";
    pScene->frames(0.25f);
    EXPECT_TRUE(pScene->m_lConditions.contains("opened"));
    EXPECT_EQ(nPlayers, 2) << "one player and the callback";
}

TEST(ActionCommands, SelectionInventoryAndMiniGames)
{
    Bench bench;
    CommandScene* pScene = bench.m_pScene;
    Orn::SmartPtr<HOItem> pScrewdriver = bench.item("screwdriver");
    pScene->run("drawer", "addtoinventory ScrewDriver");
    pScene->run("drawer", "addtoinventory screwdriver");
    EXPECT_EQ(pScene->m_lInventory.size(), 1) << "carried once";
    EXPECT_EQ(pScene->m_hInventory.get("screwdriver"), pScrewdriver);

    // Selecting switches the glass off first.
    ASSERT_TRUE(pScene->m_bScopeEffectsOn);
    pScene->run("drawer", "setselection Screwdriver");
    EXPECT_EQ(pScene->getSelectedItem(), pScrewdriver);
    EXPECT_FALSE(pScene->m_bScopeEffectsOn);
    pScene->run("drawer", "clearselection");
    EXPECT_FALSE(pScene->getSelectedItem());
    // Handing the carried item over drops it from the hand first.
    pScene->run("drawer", "setselection screwdriver");
    pScene->run("drawer", "removefrominventory SCREWDRIVER");
    EXPECT_FALSE(pScene->getSelectedItem());
    EXPECT_TRUE(pScene->m_lInventory.isEmpty());
    EXPECT_FALSE(pScene->m_hInventory.hasKey("screwdriver"));
    pScene->run("drawer", "removefrominventory screwdriver");

    // A mini-game by type and name (lower-cased) with its arguments as
    // written; the selection is dropped and the queue waits for the answer.
    pScene->run("drawer", "addtoinventory screwdriver");
    pScene->run("drawer", "setselection screwdriver");
    pScene->run("drawer", "startminigame Gears Drawer_Lock gears.txt Fast");
    pScene->run("drawer", "setcondition solved");
    EXPECT_EQ(bench.m_calls, (CallList { "gears drawer_lock gears.txt,Fast" }));
    EXPECT_FALSE(pScene->getSelectedItem());
    EXPECT_FALSE(pScene->m_lConditions.contains("solved"));
    pScene->onCallback(HiddenObjectCore::CB_GAME_SOLVED, nullptr);
    EXPECT_TRUE(pScene->m_lConditions.contains("solved"));
}

TEST(ActionCommands, ItemsTagsConditionsAndTheGlass)
{
    Bench bench;
    CommandScene* pScene = bench.m_pScene;
    // Into play with an effect, out of play by tag.
    pScene->run("drawer", "additem coin FadeIn");
    EXPECT_TRUE(pScene->m_hPlacedItems.hasKey("coin"));
    EXPECT_FLOAT_EQ(bench.item("coin")->pSprite->getAlpha(), 0.25f);
    pScene->run("drawer", "removeitem tag:shiny=yes");
    EXPECT_FALSE(pScene->m_hPlacedItems.hasKey("pen"));

    // Tags on every item of a reference, values lower-cased.
    pScene->run("drawer", "settag tag:hintable Colour Red");
    pScene->run("drawer", "settag key2 marked");
    EXPECT_EQ(bench.item("key1")->hTags.get("colour"), Orn::String("red"));
    EXPECT_EQ(bench.item("cup")->hTags.get("colour"), Orn::String("red"));
    EXPECT_FALSE(bench.item("key2")->hTags.hasKey("colour")) << "not hintable";
    EXPECT_EQ(bench.item("key2")->hTags.get("marked"), Orn::String());
    pScene->run("drawer", "removetag tag:colour COLOUR");
    EXPECT_FALSE(bench.item("key1")->hTags.hasKey("colour"));
    EXPECT_FALSE(bench.item("cup")->hTags.hasKey("colour"));

    // Conditions: once each; clearing one that is not set does nothing.
    for (const char* pszLine : { "setcondition Lit", "setcondition lit", "clearcondition dark",
             "setglobalcondition Day", "setglobalcondition night", "clearglobalcondition NIGHT" })
        pScene->run("drawer", pszLine);
    EXPECT_EQ(pScene->m_lConditions.join(" "), Orn::String("lit"));
    EXPECT_EQ(pScene->m_lGlobalConditions.join(" "), Orn::String("day"));
    pScene->run("drawer", "clearcondition LIT");
    EXPECT_TRUE(pScene->m_lConditions.isEmpty());

    // The glass on and off; it shows only while the mouse is over the
    // background.
    bench.m_env.m_env.m_pPlatform->m_nMouseX = 60;
    bench.m_env.m_env.m_pPlatform->m_nMouseY = 60;
    MagnifyingGlass* pGlass = dynamic_cast<MagnifyingGlass*>(pScene->m_lScopeEffects[0]);
    pScene->run("drawer", "disablescopeeffect");
    EXPECT_FALSE(pScene->m_bScopeEffectsOn);
    EXPECT_FALSE(pGlass->isVisible());
    pScene->run("drawer", "enablescopeeffect");
    EXPECT_TRUE(pScene->m_bScopeEffectsOn);
    EXPECT_TRUE(pGlass->isVisible());

    // The state phase passes over words it does not know.
    Orn::List<Orn::String> lUnknown(Orn::String("blink"));
    pScene->applyStateCommand(bench.item("drawer"), lUnknown);
}

TEST(ActionCommands, AFadingItemLeavesOnceHoweverOftenItIsRemoved)
{
    Bench bench;
    CommandScene* pScene = bench.m_pScene;
    Orn::SmartPtr<Sprite> pBox = bench.item("box")->pSprite;
    pScene->run("drawer", "removeitem box fadeout");
    // A second fade-out, and a removal without one, while it fades.
    pScene->run("drawer", "removeitem box FadeOut");
    pScene->run("drawer", "removeitem box");
    EXPECT_TRUE(pScene->m_hPlacedItems.hasKey("box")) << "still fading";
    pScene->frames(1.0f);
    EXPECT_FALSE(pScene->m_hPlacedItems.hasKey("box"));
    EXPECT_FALSE(pScene->hasSprite(pBox));
    // Back in play, it fades out again.
    pScene->run("drawer", "additem box");
    pScene->run("drawer", "removeitem box fadeout");
    pScene->frames(1.0f);
    EXPECT_FALSE(pScene->m_hPlacedItems.hasKey("box"));
    EXPECT_TRUE(pScene->isIdle());
}

TEST(ActionCommands, Emitters)
{
    Bench bench;
    CommandScene* pScene = bench.m_pScene;
    Orn::SmartPtr<Sprite> pDrawer = bench.item("drawer")->pSprite;
    // At the processing item, with its layer and the default id (which the
    // key extends once more).
    pScene->run("drawer", "additememitter demo_sparks");
    ASSERT_TRUE(pScene->m_hEmitters.hasKey("drawer_emitter_emitter"));
    HOParticleEmitter* pAtDrawer = pScene->m_hEmitters.get("drawer_emitter_emitter");
    EXPECT_EQ(pAtDrawer->sFile, Orn::String("demo_sparks.emitter"));
    EXPECT_EQ(pAtDrawer->nX, static_cast<int>(pDrawer->getPosition().x));
    EXPECT_EQ(pAtDrawer->nY, static_cast<int>(pDrawer->getPosition().y));
    EXPECT_EQ(pAtDrawer->nLayer, pDrawer->getZOrder());
    EXPECT_EQ(pAtDrawer->nDelay, 0);
    // At another item, with layer, id and delay.
    pScene->run("drawer", "additememitter demo_sparks key1 5 Glow 2");
    HOParticleEmitter* pGlow = pScene->m_hEmitters.get("glow_emitter");
    EXPECT_EQ(pGlow->nLayer, 5);
    EXPECT_EQ(pGlow->nDelay, 2);
    // At a point.
    pScene->run("drawer", "addparticleemitter demo_sparks 10 20");
    pScene->run("drawer", "addparticleemitter demo_sparks 30 40 7 Dust 1");
    HOParticleEmitter* pDust = pScene->m_hEmitters.get("dust_emitter");
    EXPECT_EQ(pDust->nX, 30);
    EXPECT_EQ(pDust->nY, 40);
    EXPECT_EQ(pDust->nLayer, 7);
    EXPECT_EQ(pDust->nDelay, 1);
    EXPECT_EQ(pScene->m_hEmitters.get("drawer_emitter_emitter")->nX, 10) << "replaced under its name";

    // Removing keeps the particles already out; killing drops them.
    pScene->frames(1.0f);
    int nBefore = pScene->getParticles().size();
    int nAtDrawer = pScene->m_hEmitters.get("drawer_emitter_emitter")->pEmitter->getParticles().size();
    ASSERT_GT(nAtDrawer, 0);
    pScene->run("drawer", "removeparticleemitter DRAWER_emitter");
    EXPECT_FALSE(pScene->m_hEmitters.hasKey("drawer_emitter_emitter"));
    EXPECT_EQ(pScene->getParticles().size(), nBefore + nAtDrawer);
    pScene->run("drawer", "killparticleemitter dust");
    EXPECT_FALSE(pScene->m_hEmitters.hasKey("dust_emitter"));
    EXPECT_EQ(pScene->getParticles().size(), nBefore + nAtDrawer);
    // A burst.
    pScene->run("drawer", "emitteronce demo_sparks 400 300 5 12");
    EXPECT_EQ(pScene->getParticles().size(), nBefore + nAtDrawer + 12);
}
