// The demo scene played to its end, headless and on the fake clock, by
// synthetic clicks that go through the application's mode stack: the find
// list of a seeded pool, finds with their effects and "Found" actions, the
// inventory item picked up and used on the drawer, whose mini-game first
// answers "later" and then "solved", alternative actions chosen by
// condition, "wait", "playsequence" and "playsample wait" holding the queue
// (and the clicks) over frames, random clicking penalised, and the global
// "End" action.
#include "DemoPlaySupport.h"
#include "DemoSceneResources.h"

#include "orn2/MemoryResourceProvider.h"
#include "tessel/graphics/AnimSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoPlay : public ::testing::Test {
protected:
    DemoPlay() : m_env(true)
    {
        demo::addPictures(m_env.m_env.m_factory);
        Orn::MemoryResourceProvider* pProvider = new Orn::MemoryResourceProvider();
        demo::addTexts(pProvider);
        m_env.app()->addResourceProvider(pProvider, false);
        m_env.app()->loadStringTable("strings.txt");
        for (const char* pszSound : demo::s_apszSounds)
            m_env.m_samples.m_names.insert(pszSound);
        // The creak the drawer waits for lasts 0.8 s.
        m_env.audio()->m_sampleSeconds["demo_creak"] = 0.8f;
    }

    PlayScene* start(std::uint32_t nSeed)
    {
        m_pScene = new PlayScene(nSeed, &m_answers, &m_calls);
        m_env.app()->pushMode(m_pScene);
        return m_pScene;
    }
    Orn::SmartPtr<HOItem> item(const char* pszName) { return m_pScene->m_hItems.get(pszName); }
    int state(const char* pszName) { return item(pszName)->nState; }
    std::vector<std::string> placedGroups()
    {
        std::vector<std::string> names;
        for (Orn::SmartPtr<HOGroup>& pGroup : m_pScene->m_lPlacedGroups)
            names.push_back(pGroup->sName.getBuffer());
        return names;
    }

    SceneEnv m_env;
    std::vector<int> m_answers;
    CallList m_calls;
    // Owned by the application.
    PlayScene* m_pScene = nullptr;
};

} // namespace

TEST_F(DemoPlay, TheSceneIsPlayedToItsEndByClicks)
{
    m_answers = { HiddenObjectCore::CB_GAME_LATER, HiddenObjectCore::CB_GAME_SOLVED };
    start(7);
    GameApp* pApp = m_env.app();
    FakeCallLogPtr pLog = m_env.m_env.m_pLog;

    // The pool of this seed: two of the four candidate groups, the cup's
    // group (always asked for) mixed in, never last; the candidates left
    // over stay in the picture as decoys; the coin's group waits.
    EXPECT_EQ(placedGroups(), (std::vector<std::string> { "G_KEYS", "G_CUP", "G_BOOK", "G_PEN", "(Group 7)" }));
    for (const char* pszName : { "key1", "key2", "cup", "book", "drawer", "box", "shelf" })
        EXPECT_EQ(state(pszName), HOItem::STATE_READY) << pszName;
    for (const char* pszName : { "pen", "ring" })
        EXPECT_EQ(state(pszName), HOItem::STATE_NOT_TO_FIND) << pszName;
    EXPECT_FALSE(m_pScene->hasSprite(item("coin")->pSprite));
    EXPECT_EQ(m_pScene->getRemainingCount(Orn::SmartPtr<HOGroup>()), 4);
    // The global "Start" has run: the ambience loops.
    EXPECT_TRUE(pLog->has("audio.playSample(demo_amb,1,-1)"));
    EXPECT_TRUE(m_pScene->isIdle());

    // Five misses in quick succession (the background, the decoy pen, the
    // background...) are random clicking.
    for (Point p : { Point(150, 110), Point(130, 101), Point(140, 50), Point(130, 101), Point(150, 5) })
        m_env.click(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_EQ(m_calls, (CallList { "penalty" }));
    EXPECT_EQ(state("pen"), HOItem::STATE_NOT_TO_FIND) << "a decoy runs no action";

    // The box opens: its animation, then half a second's wait, hold the
    // queue, and the clicks with it; then it hands over the screwdriver and
    // fades away.
    m_env.click(2, 2);
    EXPECT_EQ(item("box")->pAnimSprite->getSequenceName(), Orn::String("open"));
    m_env.click(23, 22);
    EXPECT_EQ(state("key1"), HOItem::STATE_READY) << "clicks wait while an item's commands run";
    m_env.runFor(400);
    EXPECT_EQ(m_pScene->m_nClickBlock, 1);
    m_env.runFor(400);
    EXPECT_TRUE(m_pScene->m_lInventory.isEmpty()) << "still waiting";
    m_env.runFor(400);
    ASSERT_EQ(m_pScene->m_lInventory.size(), 1);
    EXPECT_EQ(m_pScene->m_lInventory[0], item("screwdriver"));
    EXPECT_EQ(m_pScene->m_nClickBlock, 0);
    EXPECT_TRUE(item("box")->hTags.hasKey("notclickable")) << "fading out";
    m_env.runFor(600);
    EXPECT_FALSE(m_pScene->hasSprite(item("box")->pSprite));
    EXPECT_TRUE(m_pScene->isIdle()) << "its \"Remove\" has been served";

    // The screwdriver is picked up from the bar and used on the drawer,
    // whose mini-game starts; the carried item is handed over.
    m_env.click(700, 560);
    EXPECT_EQ(m_pScene->getSelectedItem(), item("screwdriver"));
    m_env.click(105, 70);
    EXPECT_FALSE(m_pScene->getSelectedItem());
    EXPECT_TRUE(m_pScene->m_lInventory.isEmpty());
    GameMode* pGame = pApp->getTopMode();
    ASSERT_NE(pGame, static_cast<GameMode*>(m_pScene));
    // "Later": the puzzle is put aside and the drawer waits with it.
    m_env.click(400, 300);
    EXPECT_EQ(pApp->getTopMode(), static_cast<GameMode*>(m_pScene));
    EXPECT_EQ(state("drawer"), HOItem::STATE_SUSPENDED);
    EXPECT_TRUE(m_pScene->isIdle());
    // A click on the drawer takes the same puzzle up again; solved, it ends
    // and the drawer's action with it.
    m_env.click(105, 70);
    EXPECT_EQ(pApp->getTopMode(), pGame);
    m_env.click(400, 300);
    EXPECT_EQ(pApp->getTopMode(), static_cast<GameMode*>(m_pScene));
    EXPECT_EQ(state("drawer"), HOItem::STATE_READY);
    EXPECT_EQ(m_calls,
        (CallList { "penalty", "create graphwalking demo_walk demo_graph.txt", "demo_walk answers 502",
            "demo_walk answers 501" }));

    // The drawer's click while it is closed: the creak holds the queue
    // until the sound has played its 0.8 s, then the coin comes.
    m_env.click(105, 70);
    m_env.runFor(500);
    EXPECT_EQ(m_pScene->m_nClickBlock, 1);
    EXPECT_FALSE(m_pScene->m_lConditions.contains("drawer_open"));
    m_env.runFor(400);
    EXPECT_TRUE(m_pScene->m_lConditions.contains("drawer_open"));
    EXPECT_EQ(state("coin"), HOItem::STATE_READY);
    EXPECT_TRUE(m_pScene->hasSprite(item("coin")->pSprite));
    EXPECT_EQ(m_pScene->getRemainingCount(Orn::SmartPtr<HOGroup>()), 5);
    // Open, it answers with the other alternative.
    pLog->clear();
    m_env.click(105, 70);
    EXPECT_TRUE(pLog->has("audio.playSample(demo_locked,0,-1)"));

    // The finds: the keys through their group's first and last click, the
    // book with its "Found" action, the cup and the coin.
    m_env.click(23, 22);
    EXPECT_EQ(state("key1"), HOItem::STATE_FOUND);
    EXPECT_TRUE(pLog->has("audio.playSample(demo_key,0,-1)")) << "the group's first click";
    Orn::SmartPtr<Sprite> pKey = item("key1")->pSprite;
    EXPECT_EQ(pKey->getZOrder(), 111);
    EXPECT_EQ(pKey->getImage()->getColorAt(45, 45), Color(255, 0, 0, 255)) << "the found picture";
    m_env.click(103, 18);
    EXPECT_EQ(state("key2"), HOItem::STATE_FOUND);
    EXPECT_TRUE(m_pScene->m_lConditions.contains("keys_done")) << "the group's last click";
    m_env.click(57, 80);
    EXPECT_EQ(state("book"), HOItem::STATE_FOUND);
    EXPECT_TRUE(m_pScene->m_lGlobalConditions.contains("book_found"));
    EXPECT_FALSE(m_pScene->getParticles().isEmpty()) << "the book's sparks";
    m_env.click(79, 34);
    m_env.runFor(1500);
    EXPECT_FLOAT_EQ(pKey->getAlpha(), 0.0f) << "the found picture has faded";
    EXPECT_EQ(m_pScene->m_nFoundCount, 4);
    EXPECT_FALSE(m_pScene->m_bEndRequested) << "the coin is still to be found";

    // The last find: the global "End" runs, waits its half second, and the
    // scene closes.
    m_env.click(32, 92);
    EXPECT_EQ(state("coin"), HOItem::STATE_FOUND);
    m_env.runFor(100);
    EXPECT_TRUE(m_pScene->m_bEndRequested);
    EXPECT_FALSE(m_pScene->m_lGlobalConditions.contains("demo_done"));
    m_env.runFor(600);
    EXPECT_EQ(pApp->getModeCount(), 0);
    EXPECT_EQ(m_calls.back(), "closed with book_found demo_done");
}
