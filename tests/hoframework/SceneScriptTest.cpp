// The scene script on the demo scene (DemoSceneResources.h), loaded headless
// with the in-memory image factory. Every word and item class is exercised;
// the errors of the words name their line; the loaded scene fades items in
// and out, runs a delayed emitter and shows itself enlarged through the glass
// under a synthetic mouse.
#include "SceneTestSupport.h"

#include "DemoSceneResources.h"

#include "TextResources.h"
#include "ThrownMessage.h"
#include "hoframework/scenes/core/HOAction.h"
#include "hoframework/scenes/core/HOLoadCtx.h"
#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "orn2/Expression.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The demo scene as its subclass would hold it; callbacks and the state
// phase of commands are recorded on their way through.
class DemoScene : public HiddenObjectCore {
public:
    explicit DemoScene(CallList* pCalls) : m_pCalls(pCalls) {}

    void onCallback(int nId, void* pData) override
    {
        m_pCalls->push_back(
            "onCallback(" + std::to_string(nId) + ", " + TestScene::nameOf(static_cast<HOItem*>(pData)) + ")");
        HiddenObjectCore::onCallback(nId, pData);
    }
    void applyStateCommand(Orn::SmartPtr<HOItem> pItem, Orn::List<Orn::String>& lTokens) override
    {
        m_pCalls->push_back(
            "applyStateCommand(" + TestScene::nameOf(pItem.get()) + ", " + lTokens.join(" ").getBuffer() + ")");
        HiddenObjectCore::applyStateCommand(pItem, lTokens);
    }

    using HiddenObjectCore::m_bGroupPool;
    using HiddenObjectCore::m_bScopeEffectsOn;
    using HiddenObjectCore::m_hActions;
    using HiddenObjectCore::m_hEmitters;
    using HiddenObjectCore::m_hItems;
    using HiddenObjectCore::m_hPlacedItems;
    using HiddenObjectCore::m_lAnimations;
    using HiddenObjectCore::m_lConditions;
    using HiddenObjectCore::m_lFixedGroups;
    using HiddenObjectCore::m_lGroups;
    using HiddenObjectCore::m_lItems;
    using HiddenObjectCore::m_lScopeEffects;
    using HiddenObjectCore::m_nPoolSize;
    using HiddenObjectCore::m_pBackground;
    using HiddenObjectCore::m_pGlobalGroup;
    using HiddenObjectCore::m_pGlobalItem;

    CallList* m_pCalls;
};

class SceneScriptTest : public ::testing::Test {
protected:
    SceneScriptTest() : m_pScene(new DemoScene(&m_calls))
    {
        demo::addPictures(m_env.m_env.m_factory);
        m_pProvider = new Orn::MemoryResourceProvider();
        demo::addTexts(m_pProvider);
        m_env.app()->addResourceProvider(m_pProvider, false);
        m_env.app()->loadStringTable("strings.txt");
        m_env.app()->pushMode(m_pScene);
    }

    Orn::SmartPtr<HOItem> item(const char* pszName) { return m_pScene->m_hItems.get(pszName); }
    Orn::SmartPtr<HOGroup> group(int nIndex) { return m_pScene->m_lGroups[nIndex]; }
    MagnifyingGlass* glass() { return dynamic_cast<MagnifyingGlass*>(m_pScene->m_lScopeEffects[0]); }
    void run(float fSeconds, float fStep = 0.05f)
    {
        for (float t = 0.0f; t < fSeconds - 1e-4f; t += fStep)
            m_pScene->update(fStep);
    }
    void moveMouse(int x, int y)
    {
        m_env.m_env.m_pPlatform->m_nMouseX = x;
        m_env.m_env.m_pPlatform->m_nMouseY = y;
        m_pScene->onMouseMove(x, y);
    }
    // What the glass shows at a screen point: the topmost piece there.
    bool shownAt(const Point& p, Color* pColor)
    {
        bool bFound = false;
        for (Orn::SmartPtr<Sprite>& pSprite : m_pScene->getSprites()) {
            if (!glass()->getPieces().contains(pSprite) || !pSprite->isVisible())
                continue;
            Point local = pSprite->screenToLocal(p);
            Orn::SmartPtr<Image> pImage = pSprite->getImage();
            int nLeft, nTop;
            pImage->getPhysicalOffset(&nLeft, &nTop);
            if (local.x < nLeft || local.y < nTop || local.x >= nLeft + pImage->getPhysicalWidth()
                || local.y >= nTop + pImage->getPhysicalHeight())
                continue;
            Color c = pImage->getColorAt(static_cast<int>(local.x), static_cast<int>(local.y));
            if (c.a == 0)
                continue;
            *pColor = c;
            bFound = true;
        }
        return bFound;
    }

    SceneEnv m_env;
    CallList m_calls;
    // Owned by the application.
    DemoScene* m_pScene;
    Orn::MemoryResourceProvider* m_pProvider;
};

} // namespace

TEST_F(SceneScriptTest, TheDemoSceneLoadsEveryWordAndClass)
{
    m_pScene->loadScene("demo.hos");

    // Scene settings: the later pool word wins; the glass switched the
    // effects on; the background is the first picture, at (0, 0), below all.
    EXPECT_EQ(m_pScene->m_nPoolSize, 2);
    EXPECT_TRUE(m_pScene->m_bGroupPool);
    EXPECT_TRUE(m_pScene->m_bScopeEffectsOn);
    ASSERT_TRUE(m_pScene->m_pBackground);
    EXPECT_EQ(m_pScene->m_pBackground->getPosition(), Point(0, 0));
    EXPECT_EQ(m_pScene->m_pBackground->getZOrder(), 1);
    EXPECT_EQ(m_pScene->m_pBackground->getScaleX(), 0.5f) << "drawn at half size under a glass";
    ASSERT_EQ(m_pScene->m_lScopeEffects.size(), 1);
    ASSERT_TRUE(glass());
    EXPECT_EQ(glass()->getZoom(), 2.0f);
    EXPECT_EQ(glass()->getBounds(), Rect(-56, -56, 56, 56));
    EXPECT_EQ(glass()->getFrame()->getImage()->getHotSpot(), Point(64, 64));
    EXPECT_EQ(glass()->getFrame()->getZOrder(), 1500);
    EXPECT_EQ(m_env.app()->getImage("demo_glass")->getHotSpot(), Point(0, 0)) << "the cached picture is left alone";

    // Groups in script order, the global one first; an unnamed group counts
    // every group made before it.
    const char* apszGroups[] = { "$Global", "G_KEYS", "G_BOOK", "G_PEN", "G_CUP", "G_TOOLS", "G_COIN", "(Group 7)",
        "G_INV" };
    ASSERT_EQ(m_pScene->m_lGroups.size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(group(i)->sName, Orn::String(apszGroups[i]));
    EXPECT_EQ(group(1)->sDisplayText, Orn::String("Keys"));
    EXPECT_EQ(group(1)->sPluralText, Orn::String("Keys ($N$ left)")) << "Plural";
    EXPECT_EQ(group(2)->sPluralText, Orn::String("The book x$N$")) << "the default plural";
    EXPECT_EQ(group(3)->sDisplayText, Orn::String("G_PEN")) << "a key the table lacks stands for itself";
    EXPECT_EQ(m_pScene->m_pGlobalGroup, group(0));
    EXPECT_FALSE(group(0)->bStarting);
    struct StartCase {
        int nGroup;
        bool bStarting;
    };
    for (const StartCase& c : { StartCase { 1, true }, StartCase { 5, true }, StartCase { 6, false },
             StartCase { 7, true }, StartCase { 8, false } })
        EXPECT_EQ(group(c.nGroup)->bStarting, c.bStarting) << group(c.nGroup)->sName.getBuffer();
    ASSERT_EQ(m_pScene->m_lFixedGroups.size(), 1);
    EXPECT_EQ(m_pScene->m_lFixedGroups[0], group(4)) << "the group of the item tagged fixed";

    // Items: names lower-cased, classes by group, tags.
    struct ItemCase {
        const char* pszName;
        int nClass;
        int nGroup;
    };
    const ItemCase items[] = { { "$GlobalItem", 3, 0 }, { "key1", 2, 1 }, { "key2", 2, 1 }, { "book", 2, 2 },
        { "pen", 2, 3 }, { "cup", 2, 4 }, { "drawer", 1, 5 }, { "box", 1, 5 }, { "shelf", 1, 5 }, { "coin", 2, 6 },
        { "ring", 2, 7 }, { "screwdriver", 0, 8 } };
    ASSERT_EQ(m_pScene->m_lItems.size(), 12);
    for (int i = 0; i < 12; ++i) {
        Orn::SmartPtr<HOItem> pItem = m_pScene->m_lItems[i];
        EXPECT_EQ(pItem->sName, Orn::String(items[i].pszName));
        EXPECT_EQ(pItem->nClass, items[i].nClass) << items[i].pszName;
        EXPECT_EQ(pItem->pGroup, group(items[i].nGroup)) << items[i].pszName;
        EXPECT_EQ(pItem->nState, HOItem::STATE_READY) << items[i].pszName;
        EXPECT_TRUE(group(items[i].nGroup)->lItems.contains(pItem));
        EXPECT_EQ(pItem->hTags.hasKey("hintable"), items[i].nClass == 2 && i != 2) << items[i].pszName;
    }
    EXPECT_EQ(m_pScene->m_pGlobalItem, item("$GlobalItem"));
    EXPECT_EQ(item("key1")->nLayer, 2);
    EXPECT_EQ(item("key1")->nSelectedOffsetX, 3);
    EXPECT_EQ(item("key1")->nSelectedOffsetY, 4);
    EXPECT_EQ(item("pen")->hTags.get("shiny"), Orn::String("yes")) << "the group's default tag";
    EXPECT_FALSE(item("cup")->hTags.hasKey("shiny")) << "a new group starts without defaults";
    EXPECT_TRUE(item("drawer")->hTags.hasKey("notpenalty")) << "a scene item with an action";
    EXPECT_FALSE(item("shelf")->hTags.hasKey("notpenalty"));

    // Actions under their owners' names; alternatives by condition; two
    // names for one action; the click that finds a hidden object.
    EXPECT_EQ(m_pScene->getAction("$globalitem:start")->lCommands.getFirst().join(" "),
        Orn::String("playsample demo_amb loop"));
    ASSERT_TRUE(m_pScene->hasAction("drawer:click"));
    EXPECT_EQ(m_pScene->m_hActions.get("drawer:click").size(), 2);
    EXPECT_EQ(m_pScene->getAction("drawer:click")->lCommands.size(), 3);
    m_pScene->m_lConditions.append("drawer_open");
    EXPECT_EQ(m_pScene->getAction("drawer:click")->lCommands.getFirst().join(" "),
        Orn::String("playsample demo_locked"));
    EXPECT_EQ(m_pScene->getAction("drawer:click")->lConditions.size(), 1) << "an empty condition adds nothing";
    EXPECT_EQ(m_pScene->getAction("drawer:usedwith:screwdriver")->lCommands.size(), 2);
    EXPECT_EQ(item("drawer")->lActions.size(), 3);
    EXPECT_EQ(m_pScene->getAction("box:click"), m_pScene->getAction("box:open"));
    EXPECT_EQ(item("box")->lActions.size(), 2);
    EXPECT_EQ(item("box")->lActions[0], item("box")->lActions[1]) << "listed once per name";
    EXPECT_EQ(m_pScene->getAction("book:found")->lCommands.size(), 2);
    // The keys' group finds them through its position actions: a find in a
    // group's action counts for its items too.
    EXPECT_EQ(m_pScene->getAction("G_KEYS:firstclick")->lCommands[0].join(" "), Orn::String("find $ITEM"));
    EXPECT_EQ(m_pScene->getAction("g_keys:LastClick")->lCommands[0].join(" "), Orn::String("find $Item"));
    EXPECT_EQ(group(1)->lActions.size(), 2);
    EXPECT_FALSE(m_pScene->hasAction("key1:click"));
    EXPECT_FALSE(m_pScene->hasAction("key2:click"));
    EXPECT_EQ(m_pScene->getAction("$globalitem:end")->lCommands.size(), 2);
    for (const char* pszFound : { "book", "pen", "cup", "coin" }) {
        HOAction* pClick = m_pScene->getAction(Orn::String(pszFound) + ":click");
        ASSERT_TRUE(pClick) << pszFound;
        ASSERT_EQ(pClick->lCommands.size(), 1);
        EXPECT_EQ(pClick->lCommands[0].join(" "), Orn::String("find"));
        EXPECT_TRUE(item(pszFound)->lActions.contains(pClick));
    }
    EXPECT_EQ(m_pScene->m_hActions.get("ring:click").size(), 1) << "a scripted find needs no other";

    // Pictures. A hidden object: "_f" under the mouse, "_p" in the scene,
    // "_hs" the mask; each sprite lies where its pixels belong on the
    // background (at half size), anchored in the middle of its pixels.
    Orn::SmartPtr<HOItem> pKey = item("key1");
    EXPECT_EQ(pKey->pSelectedImage->getHotSpot(), Point(160, 120));
    EXPECT_EQ(pKey->pSprite->getImage()->getColorAt(45, 45), Color(250, 10, 0, 255)) << "the _p picture";
    EXPECT_EQ(pKey->pHitMask, m_env.app()->getImage("key1_hs"));
    EXPECT_EQ(pKey->pSprite->getZOrder(), 11);
    EXPECT_EQ(pKey->pSprite->getScaleX(), 0.5f);
    EXPECT_EQ(pKey->pSprite->getPhysicalBounds(), Rect(20, 20, 30, 25));
    EXPECT_EQ(pKey->pSprite->getPosition(), Point(25, 22.5f));
    EXPECT_EQ(pKey->pSprite->getImage()->getHotSpot(), Point(50, 45));
    EXPECT_EQ(item("key2")->pSprite->getImage()->getColorAt(205, 35), Color(255, 128, 0, 255))
        << "no _p: the _f picture";
    EXPECT_FALSE(item("key2")->pHitMask);
    EXPECT_EQ(item("book")->pSprite->getPhysicalBounds(), Rect(50, 75, 65, 85));
    // Scene items: the bare name, else "_p"; an ".anim" makes an animated
    // sprite at the background's place.
    EXPECT_EQ(item("drawer")->pSprite->getPhysicalBounds(), Rect(90, 60, 120, 80));
    EXPECT_EQ(item("drawer")->pSelectedImage->getHotSpot(), Point(0, 0)) << "a scene item's picture keeps its hot spot";
    // Kept out of the glass, the shelf is not drawn at half size: its
    // picture would have to be made for that.
    EXPECT_EQ(item("shelf")->pSprite->getPhysicalBounds(), Rect(-80, 40, 0, 46));
    Orn::SmartPtr<HOItem> pBox = item("box");
    ASSERT_TRUE(pBox->pAnimSprite);
    EXPECT_EQ(pBox->pSprite, Orn::SmartPtr<Sprite>(pBox->pAnimSprite));
    EXPECT_EQ(pBox->pAnimSprite->getZOrder(), 11);
    EXPECT_EQ(pBox->pAnimSprite->getPosition(), Point(0, 0));
    EXPECT_FALSE(pBox->pSelectedImage);
    // The inventory item: only its picture under the mouse, centred.
    EXPECT_EQ(item("screwdriver")->pSelectedImage->getHotSpot(), Point(12, 4));
    EXPECT_FALSE(item("screwdriver")->pSprite);
    // The glass shows the background and every item picture but the one
    // tagged noscopeeffect and the animated one.
    EXPECT_EQ(glass()->getSourceCount(), 1 + 7 + 1) << "the background, seven hidden objects, the drawer";
    EXPECT_EQ(item("shelf")->pSprite->getScaleX(), 1.0f);

    // The scene animation: its z-order is the one given + 1; it plays.
    ASSERT_EQ(m_pScene->m_lAnimations.size(), 1);
    Orn::SmartPtr<AnimSprite> pAnim = m_pScene->m_lAnimations[0];
    EXPECT_EQ(pAnim->getZOrder(), 41);
    EXPECT_EQ(pAnim->getSequenceName(), Orn::String("default"));
    EXPECT_TRUE(m_pScene->hasSprite(pAnim));
    int nFrame = pAnim->getFrame();
    run(0.25f);
    EXPECT_NE(pAnim->getFrame(), nFrame) << "the animation runs with the scene";

    // The unknown class of an item set up by hand.
    Orn::SmartPtr<HOItem> pOdd = m_pScene->createItem();
    pOdd->nClass = 7;
    EXPECT_EQ(thrownMessage([&] { m_pScene->processAction(pOdd); }), "Unknown Item Class : 7");
}

TEST_F(SceneScriptTest, BackgroundsAndTemplates)
{
    struct Case {
        const char* pszScript;
        Point position;
        Point hotSpot;
    };
    const Case cases[] = {
        { "Background demo_bg\n", Point(0, 0), Point(0, 0) },
        { "CenteredBackground DEMO_BG\n", Point(400, 300), Point(160, 120) },
        { "OffsettedBackground demo_bg 100 90\n", Point(100, 90), Point(160, 120) },
        { "DefTemplate back\nOffsettedBackground demo_bg $1 $2\nEndTemplate\n@back 7 8\n", Point(7, 8),
            Point(160, 120) },
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszScript);
        std::string sName = "back" + std::to_string(i++) + ".hos";
        addText(m_pProvider, sName, c.pszScript);
        m_pScene->loadScene(sName.c_str());
        ASSERT_TRUE(m_pScene->m_pBackground);
        EXPECT_EQ(m_pScene->m_pBackground->getPosition(), c.position);
        EXPECT_EQ(m_pScene->m_pBackground->getImage()->getHotSpot(), c.hotSpot);
        EXPECT_TRUE(m_pScene->hasSprite(m_pScene->m_pBackground));
        EXPECT_EQ(m_pScene->m_pBackground->getScaleX(), 1.0f) << "no glass";
        EXPECT_EQ(m_pScene->m_nPoolSize, -1) << "no pool";
    }
    EXPECT_EQ(m_env.app()->getImage("demo_bg")->getHotSpot(), Point(0, 0)) << "the cached picture is left alone";
}

TEST_F(SceneScriptTest, BrokenLinesFailWithTheirTextAndLine)
{
    // Each script fails at its last line, which the message names at its
    // end; a condition's message ends in the parser's own words first.
    struct Case {
        const char* pszScript;
        const char* pszMessage;
        bool bParserWords;
    };
    const Case cases[] = {
        { "Item key1\n", "Script word 'Item' needs a Group line before it", false },
        { "Group G\nItem a\nClass inventory\n", "'Class' must be used in Group scope", false },
        { "Class inventory\n", "'Class' must be used in Group scope", false },
        { "Group G\nClass Weapon\n", "Unsupported Item Class: Weapon", false },
        { "Do find\n", "'Do' must be used in Action scope", false },
        { "Condition a\n", "Script word 'Condition' needs an Action line before it", false },
        { "Group G\nItem a\nAction Click\nCondition a and\n", "Invalid condition 'a and' : ", true },
        { "Layer 3\n", "Script word 'Layer' needs an Item line before it", false },
        { "Starting true\n", "Script word 'Starting' needs a Group or Item line before it", false },
        { "Group G\nStarting maybe\n", "In valid argument for \"Starting\", should be \"true\" or \"false\"", false },
        { "Group G\nHintable true\n", "Script word 'Hintable' needs an Item line before it", false },
        { "Group G\nItem a\nHintable perhaps\n", "In valid argument for \"Hintable\", should be \"true\" or \"false\"",
            false },
        { "Plural G_KEYS_PL\n", "Script word 'Plural' needs a Group line before it", false },
        { "Group G\nSelectedOffset 1 2\n", "SelectedOffset defined outside Item scope", false },
        { "Global\nGlobal\n", "A second Global", false },
        { "MagGlass demo_glass 64 64 2.0 48 56 1400\n",
            "Script word 'MagGlass' needs at least 8 values (the line has 7)", false },
        { "OffsettedBackground demo_bg 5\n",
            "Script word 'OffsettedBackground' needs at least 3 values (the line has 2)", false },
        { "Group G\nItem a\nSelectedOffset 1\n",
            "Script word 'SelectedOffset' needs at least 2 values (the line has 1)", false },
        { "Group G\nitem\n", "Script word 'item' needs at least 1 value (the line has 0)", false },
        { "Background demo_bg\nBlink 3\n", "Unknown command 'Blink'", false },
        // Saves know items by name alone.
        { "Group G\nItem cup\nGroup H\nItem Cup\n", "Duplicate item 'cup'", false },
        // Numbers the scene adds offsets and layers to are range-checked.
        { "Group G\nItem a\nLayer 2147483647\n", "Number 2147483647 out of range (-1048576 to 1048576)", false },
        { "OffsettedBackground demo_bg 99999999999 -99999999999\n",
            "Number 99999999999 out of range (-1048576 to 1048576)", false },
        { "MagGlass demo_glass 64 64 2.0 48 56 1400 -1048577\n", "Number -1048577 out of range (-1048576 to 1048576)",
            false },
        { "Group G\nItem a\nSelectedOffset 1048576 -2147483648\n",
            "Number -2147483648 out of range (-1048576 to 1048576)", false },
        { "Animation demo_anim 2147483647\n", "Number 2147483647 out of range (-1048576 to 1048576)", false },
        // The glass's view is its size divided by the zoom.
        { "MagGlass demo_glass 64 64 0 48 56 1400 1500\n", "Number 0 out of range (0.01 to 100)", false },
        // A word where a number stands is no number.
        { "MagGlass demo_glass 64 64 twice 48 56 1400 1500\n", "Invalid number 'twice'", false },
        { "Pool x\n", "Invalid number 'x'", false },
        { "Group G\nItem a\nLayer 1st\n", "Invalid number '1st'", false },
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszScript);
        std::string sName = "bad" + std::to_string(i++) + ".hos";
        addText(m_pProvider, sName, c.pszScript);
        // Each script in a scene of its own.
        DemoScene scene(&m_calls);
        const std::string sMessage = thrownMessage([&] { scene.loadScene(sName.c_str()); });
        const int nLine = static_cast<int>(std::count(c.pszScript, c.pszScript + std::strlen(c.pszScript), '\n'));
        const std::string sWhere = " in " + sName + " line " + std::to_string(nLine);
        if (c.bParserWords) {
            EXPECT_EQ(sMessage.rfind(c.pszMessage, 0), 0u) << sMessage;
            EXPECT_EQ(sMessage.substr(sMessage.size() - std::min(sMessage.size(), sWhere.size())), sWhere);
        } else {
            EXPECT_EQ(sMessage, c.pszMessage + sWhere);
        }
    }
    // The failure names the script and the line it stopped on.
    addText(m_pProvider, "where.hos", "Group G\nItem a\nLayer 2\nClass sceneitem\n");
    std::vector<std::string> notes = thrownNotes([&] { m_pScene->loadScene("where.hos"); });
    bool bNamed = false;
    for (const std::string& sNote : notes)
        bNamed |= sNote == "where.hos line 4: Class sceneitem";
    EXPECT_TRUE(bNamed) << (notes.empty() ? std::string("no notes") : notes.back());
}

TEST_F(SceneScriptTest, TheLoadedSceneFadesEmitsAndShowsThroughTheGlass)
{
    m_pScene->loadScene("demo.hos");
    m_pScene->chooseFindList();
    run(0.05f);

    // The box fades out; at the end callback 3002 takes it out of play.
    Orn::SmartPtr<HOItem> pBox = item("box");
    m_pScene->removeItem(pBox, "fadeout");
    run(0.45f);
    EXPECT_TRUE(m_calls.empty());
    run(0.1f);
    EXPECT_EQ(m_calls, (CallList { "onCallback(3002, box)", "applyStateCommand(null, removeitem box)" }));
    EXPECT_FALSE(m_pScene->m_hPlacedItems.hasKey("box"));
    EXPECT_FALSE(m_pScene->hasSprite(pBox->pSprite));

    // The coin, not starting, is added with a fade in.
    Orn::SmartPtr<HOItem> pCoin = item("coin");
    EXPECT_FALSE(m_pScene->hasSprite(pCoin->pSprite));
    m_pScene->addItem(pCoin, "fadein");
    EXPECT_TRUE(m_pScene->hasSprite(pCoin->pSprite));
    EXPECT_FLOAT_EQ(pCoin->pSprite->getAlpha(), 0.25f);
    run(0.6f);
    EXPECT_FLOAT_EQ(pCoin->pSprite->getAlpha(), 1.0f);

    // A named emitter of the demo's ".emitter" waits its two seconds.
    m_pScene->addParticleEmitter("demo_sparks.emitter", 100, 80, 3, "sparkle", 2);
    HOParticleEmitter* pSparkle = m_pScene->m_hEmitters.get("sparkle");
    run(1.9f, 0.1f);
    EXPECT_TRUE(pSparkle->pEmitter->getParticles().isEmpty());
    run(0.3f, 0.1f);
    EXPECT_FALSE(pSparkle->pEmitter->getParticles().isEmpty());

    // The glass follows the mouse over the background and shows it at its
    // own resolution: the screen is at half size, the glass doubles it.
    for (Point mouse : { Point(70, 100), Point(71, 101), Point(120, 30) }) {
        SCOPED_TRACE(Orn::String::format("mouse %g,%g", mouse.x, mouse.y).getBuffer());
        moveMouse(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
        EXPECT_TRUE(glass()->isVisible());
        EXPECT_FALSE(m_env.systemCursorShown());
        EXPECT_EQ(glass()->getFrame()->getPosition(), mouse);
        for (int d : { -30, -11, 0, 7, 25 }) {
            Color c;
            Point p = mouse + Point(static_cast<float>(d), static_cast<float>(d / 2));
            ASSERT_TRUE(shownAt(p, &c)) << d;
            EXPECT_EQ(c, demo::backgroundAt(static_cast<int>(2 * mouse.x) + d, static_cast<int>(2 * mouse.y) + d / 2))
                << d;
        }
    }
    // Over the drawer the glass shows the drawer, enlarged.
    moveMouse(105, 70);
    Color c;
    ASSERT_TRUE(shownAt(Point(105, 70), &c));
    EXPECT_EQ(c, Color(120, 60, 20, 255));
    ASSERT_TRUE(shownAt(Point(105 + 40, 70), &c));
    EXPECT_EQ(c, demo::backgroundAt(250, 140)) << "beyond the drawer's edge at twice the distance";
    // Off the background the glass goes and the system cursor comes back.
    moveMouse(300, 100);
    EXPECT_FALSE(glass()->isVisible());
    EXPECT_TRUE(m_env.systemCursorShown());
}
