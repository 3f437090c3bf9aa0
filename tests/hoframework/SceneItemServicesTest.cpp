// The scene's services on its items, headless: showing and hiding, into and
// out of play with the fades and callback 3002, tags, hints and counts,
// picture names and positions, named emitters waiting their delay, the
// scope-effect hooks with a glass, the factories and fitting a sprite.
#include "SceneTestSupport.h"

#include "TempFolder.h"
#include "TextResources.h"
#include "ThrownMessage.h"

#include "hoframework/scenes/core/HOLoadCtx.h"
#include "hoframework/scenes/core/HOParticleEmitter.h"
#include "hoframework/scenes/core/MagnifyingGlass.h"
#include "orn2/MemoryResourceProvider.h"
#include "tessel/core/system/Log.h"
#include "tessel/graphics/AnimSprite.h"
#include "tessel/graphics/particles/Particle.h"
#include "tessel/graphics/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// The scene with its real scope hooks; it records the callbacks, the state
// phase of commands and the hint effect, which later work fills.
class ServicesScene : public HiddenObjectCore {
public:
    explicit ServicesScene(CallList* pCalls) : m_pCalls(pCalls) {}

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
    }
    void animateItemAway(Orn::SmartPtr<HOItem> pItem) override
    {
        m_pCalls->push_back("animateItemAway(" + TestScene::nameOf(pItem.get()) + ")");
    }

    // An item of the class and state with a sprite of the picture, placed in
    // the scene (or carried, for inventory).
    Orn::SmartPtr<HOItem> placeItem(const char* pszName, int nClass, int nState, Orn::SmartPtr<Image> pPicture)
    {
        Orn::SmartPtr<HOItem> pItem(new HOItem());
        pItem->sName = pszName;
        pItem->nClass = nClass;
        pItem->nState = nState;
        if (pPicture)
            pItem->pSprite = addSprite(Orn::SmartPtr<Sprite>(new Sprite(pPicture, 0, 0, 11)));
        m_lItems.append(pItem);
        m_hItems.set(pItem->sName, pItem);
        if (nClass != HOItem::CLASS_INVENTORY) {
            m_lPlacedItems.append(pItem);
            m_hPlacedItems.set(pItem->sName, pItem);
        }
        return pItem;
    }
    Orn::SmartPtr<HOGroup> group(const char* pszName, std::initializer_list<Orn::SmartPtr<HOItem>> items, bool bPlaced)
    {
        Orn::SmartPtr<HOGroup> pGroup(new HOGroup());
        pGroup->sName = pszName;
        for (const Orn::SmartPtr<HOItem>& pItem : items) {
            pGroup->lItems.append(pItem);
            pItem->pGroup = pGroup;
        }
        m_lGroups.append(pGroup);
        if (bPlaced)
            m_lPlacedGroups.append(pGroup);
        return pGroup;
    }

    using HiddenObjectCore::m_bScopeEffectsOn;
    using HiddenObjectCore::m_hEmitters;
    using HiddenObjectCore::m_hPlacedItems;
    using HiddenObjectCore::m_lPlacedGroups;
    using HiddenObjectCore::m_lPlacedItems;
    using HiddenObjectCore::m_lScopeEffects;
    using HiddenObjectCore::m_pBackground;
    using HiddenObjectCore::m_pProcessingItem;

    CallList* m_pCalls;
};

// A scene pushed on a headless application, with the text resources given.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() : m_pScene(new ServicesScene(&m_calls))
    {
        m_pProvider = new Orn::MemoryResourceProvider();
        m_env.app()->addResourceProvider(m_pProvider, false);
        m_env.app()->pushMode(m_pScene);
    }
    // Frames of the scene and its sprites' effects.
    void run(float fSeconds, float fStep = 0.05f)
    {
        for (float t = 0.0f; t < fSeconds - 1e-4f; t += fStep)
            m_pScene->update(fStep);
    }

    SceneEnv m_env;
    CallList m_calls;
    // Owned by the application.
    ServicesScene* m_pScene;
    Orn::MemoryResourceProvider* m_pProvider;
};

Orn::SmartPtr<Image> picture(int nWidth, int nHeight)
{
    return FakeImageEnv::solid(nWidth, nHeight, Color(10, 20, 30, 255));
}

} // namespace

TEST_F(ServicesTest, ShowingAndHidingSetTheStateAndTheSprites)
{
    Orn::SmartPtr<HOItem> pVase =
        m_pScene->placeItem("vase", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY, picture(4, 4));
    Orn::SmartPtr<AnimSprite> pAnim(new AnimSprite(Orn::SmartPtr<Animation>(), 0, 0, 11));
    pVase->pAnimSprite = pAnim;
    m_pScene->setItemShown(pVase, false);
    EXPECT_EQ(pVase->nState, HOItem::STATE_HIDDEN);
    EXPECT_FALSE(pVase->pSprite->isVisible());
    EXPECT_FALSE(pAnim->isVisible());
    m_pScene->setItemShown(pVase, true);
    EXPECT_EQ(pVase->nState, HOItem::STATE_NOT_TO_FIND) << "showing never makes an item a target";
    EXPECT_TRUE(pVase->pSprite->isVisible());
    EXPECT_TRUE(pAnim->isVisible());

    pVase->bEnabled = false;
    m_pScene->enableItem(pVase);
    EXPECT_TRUE(pVase->bEnabled);
}

TEST_F(ServicesTest, AddingPutsAnItemBackAndFadesItIn)
{
    Orn::SmartPtr<HOItem> pCoin =
        m_pScene->placeItem("coin", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_HIDDEN, picture(4, 4));
    Orn::SmartPtr<HOItem> pKey =
        m_pScene->placeItem("key", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_FOUND, picture(4, 4));
    Orn::SmartPtr<HOItem> pDesk =
        m_pScene->placeItem("desk", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY, picture(4, 4));

    // A hidden item still registered comes back as a target, fading in.
    pCoin->nResultState = HOItem::RESULT_FOUND;
    m_pScene->addItem(pCoin, "FadeIn");
    EXPECT_EQ(pCoin->nState, HOItem::STATE_READY);
    EXPECT_EQ(pCoin->nResultState, HOItem::RESULT_UNCHANGED);
    EXPECT_FLOAT_EQ(pCoin->pSprite->getAlpha(), 0.25f);
    run(0.25f);
    EXPECT_NEAR(pCoin->pSprite->getAlpha(), 0.625f, 0.01f);
    run(0.3f);
    EXPECT_FLOAT_EQ(pCoin->pSprite->getAlpha(), 1.0f) << "opaque at the end of the half second";

    // Any other placed item fails and names its state; a found one stays found.
    EXPECT_EQ(thrownMessage([&] { m_pScene->addItem(pDesk, ""); }), "Item 'desk' already in scene, state: 0");
    EXPECT_EQ(thrownMessage([&] { m_pScene->addItem(pKey, ""); }), "Item 'key' already in scene, state: 2");
    m_pScene->m_hPlacedItems.remove("key");
    m_pScene->addItem(pKey, "");
    EXPECT_EQ(pKey->nState, HOItem::STATE_FOUND);
    EXPECT_FLOAT_EQ(pKey->pSprite->getAlpha(), 1.0f) << "no effect asked for";

    m_pScene->m_hPlacedItems.remove("key");
    EXPECT_EQ(thrownMessage([&] { m_pScene->addItem(pKey, "sparkle"); }), "Unknown effect");
    EXPECT_EQ(thrownMessage([&] { m_pScene->playDisappearEffect(pKey, "fadein"); }), "Unknown effect");
}

TEST_F(ServicesTest, RemovingFadesOutThenCallback3002TakesTheItemOut)
{
    Orn::SmartPtr<HOItem> pBox =
        m_pScene->placeItem("box", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY, picture(4, 4));
    Orn::SmartPtr<HOItem> pPen =
        m_pScene->placeItem("pen", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY, picture(4, 4));
    Orn::SmartPtr<HOItem> pInk =
        m_pScene->placeItem("ink", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY, picture(4, 4));
    Orn::SmartPtr<HOGroup> pTools = m_pScene->group("tools", { pBox }, false);
    Orn::SmartPtr<HOGroup> pWriting = m_pScene->group("writing", { pPen, pInk }, true);
    m_pScene->m_pProcessingItem = pBox;

    m_pScene->removeItem(pBox, "FADEOUT");
    EXPECT_TRUE(m_pScene->m_hPlacedItems.hasKey("box")) << "still in play while it fades";
    EXPECT_EQ(pBox->hTags.get("notclickable"), Orn::String("true"));
    run(0.45f);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_NEAR(pBox->pSprite->getAlpha(), 0.325f, 0.01f);
    run(0.1f);
    EXPECT_EQ(m_calls, (CallList { "onCallback(3002, box)", "applyStateCommand(box, removeitem box)" }))
        << "the end of the fade asks for the item's removal";
    EXPECT_FLOAT_EQ(pBox->pSprite->getAlpha(), 0.25f);

    // The removal itself: out of the lists and off the screen; the group of
    // a scene item was never on the find list.
    m_pScene->removeItem(pBox, "");
    EXPECT_FALSE(m_pScene->m_hPlacedItems.hasKey("box"));
    EXPECT_FALSE(m_pScene->m_lPlacedItems.contains(pBox));
    EXPECT_FALSE(m_pScene->hasSprite(pBox->pSprite));
    EXPECT_EQ(thrownMessage([&] { m_pScene->removeItem(pBox, ""); }), "Item 'box' not in scene");

    // A group stays on the find list until its last item leaves.
    m_pScene->removeItem(pPen, "");
    EXPECT_TRUE(m_pScene->m_lPlacedGroups.contains(pWriting));
    m_pScene->removeItem(pInk, "");
    EXPECT_FALSE(m_pScene->m_lPlacedGroups.contains(pWriting));
    (void)pTools;

    // Fading out an item without a picture could never end.
    Orn::SmartPtr<HOItem> pGhost = m_pScene->placeItem("ghost", HOItem::CLASS_SCENE_ITEM, HOItem::STATE_READY, nullptr);
    EXPECT_EQ(thrownMessage([&] { m_pScene->removeItem(pGhost, "fadeout"); }),
        "Item 'ghost' has no picture to fade out");
    m_pScene->addItem(m_pScene->placeItem("pocket", HOItem::CLASS_INVENTORY, 0, nullptr), "fadein");
}

TEST_F(ServicesTest, TagsHintsAndWhatRemains)
{
    Orn::SmartPtr<HOItem> pA =
        m_pScene->placeItem("a", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_READY, picture(4, 4));
    Orn::SmartPtr<HOItem> pB =
        m_pScene->placeItem("b", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_FOUND, picture(4, 4));
    Orn::SmartPtr<HOItem> pC =
        m_pScene->placeItem("c", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_NOT_TO_FIND, picture(4, 4));
    Orn::SmartPtr<HOItem> pD =
        m_pScene->placeItem("d", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_HIDDEN, picture(4, 4));
    Orn::SmartPtr<HOItem> pE =
        m_pScene->placeItem("e", HOItem::CLASS_HIDDEN_OBJECT, HOItem::STATE_SUSPENDED, picture(4, 4));
    Orn::SmartPtr<HOGroup> pFirst = m_pScene->group("first", { pA, pB, pC }, true);
    Orn::SmartPtr<HOGroup> pSecond = m_pScene->group("second", { pD, pE }, true);

    m_pScene->setItemTag(pA, "Colour", "DeepRed");
    EXPECT_EQ(pA->hTags.get("colour"), Orn::String("deepred"));
    m_pScene->removeItemTag(pA, "COLOUR");
    m_pScene->removeItemTag(pA, "never-set");
    EXPECT_FALSE(pA->hTags.hasKey("colour"));

    // Nothing hintable: no hint.
    EXPECT_FALSE(m_pScene->getRemainingItems());
    EXPECT_TRUE(m_calls.empty());
    for (const Orn::SmartPtr<HOItem>& p : { pA, pB, pC, pD, pE })
        m_pScene->setItemTag(p, "hintable", "");
    struct Case {
        Orn::SmartPtr<HOItem> pItem;
        bool bHintable;
    };
    for (const Case& c :
        { Case { pA, true }, Case { pB, false }, Case { pC, false }, Case { pD, false }, Case { pE, true } })
        EXPECT_EQ(m_pScene->isHintable(c.pItem), c.bHintable) << c.pItem->sName.getBuffer();
    // The hint goes to a random one of the hintable placed items.
    std::set<std::string> hinted;
    for (int i = 0; i < 60; ++i) {
        m_calls.clear();
        EXPECT_TRUE(m_pScene->getRemainingItems());
        ASSERT_EQ(m_calls.size(), 1u);
        hinted.insert(m_calls[0]);
    }
    EXPECT_EQ(hinted, (std::set<std::string> { "animateItemAway(a)", "animateItemAway(e)" }));

    // Found items and those left out do not remain; hidden ones do.
    EXPECT_EQ(m_pScene->getRemainingCount(pFirst), 1);
    EXPECT_EQ(m_pScene->getRemainingCount(pSecond), 2);
    EXPECT_EQ(m_pScene->getRemainingCount(Orn::SmartPtr<HOGroup>()), 3);
}

TEST_F(ServicesTest, PictureNamesAndScreenPositions)
{
    struct Case {
        int nClass;
        int nType;
        const char* pszName;
    };
    const Case cases[] = {
        { HOItem::CLASS_HIDDEN_OBJECT, 0, "lamp_f" },
        { HOItem::CLASS_HIDDEN_OBJECT, 1, "lamp_p" },
        { HOItem::CLASS_HIDDEN_OBJECT, 2, "lamp_hs" },
        { HOItem::CLASS_SCENE_ITEM, 0, "lamp" },
        { HOItem::CLASS_SCENE_ITEM, 1, "lamp" },
        { HOItem::CLASS_SCENE_ITEM, 2, "lamp_hs" },
        { HOItem::CLASS_INVENTORY, 1, "lamp" },
        { HOItem::CLASS_INVENTORY, 7, "lamp" },
    };
    Orn::SmartPtr<HOItem> pLamp = m_pScene->placeItem("lamp", HOItem::CLASS_HIDDEN_OBJECT, 0, picture(4, 4));
    for (const Case& c : cases) {
        pLamp->nClass = c.nClass;
        EXPECT_EQ(m_pScene->createImageByType(pLamp, c.nType), Orn::String(c.pszName)) << c.nClass << "/" << c.nType;
    }
    pLamp->nClass = HOItem::CLASS_HIDDEN_OBJECT;
    EXPECT_EQ(thrownMessage([&] { m_pScene->createImageByType(pLamp, 3); }), "Unknown ImageType 3");

    // A 40 x 30 canvas whose pixels are the 10 x 6 block at (20, 10), drawn
    // at half scale from (100, 50): without a mask the centre of the pixels.
    Orn::SmartPtr<FakeImage> pCanvas = FakeImageEnv::solid(10, 6, Color(1, 2, 3, 255));
    pCanvas->placeInCanvas(20, 10, 40, 30);
    pLamp->pSprite->setImage(Orn::SmartPtr<Image>(pCanvas));
    pLamp->pSprite->setPosition(Point(100, 50));
    pLamp->pSprite->setScale(0.5f);
    EXPECT_EQ(m_pScene->getItemScreenPosition(pLamp), Point(112.5f, 56.5f));
    // With a mask, the centre of the mask's pixels.
    Orn::SmartPtr<FakeImage> pMask = FakeImageEnv::solid(4, 4, Color(0, 0, 0, 255));
    pMask->placeInCanvas(0, 20, 40, 30);
    pLamp->pHitMask = pMask;
    EXPECT_EQ(m_pScene->getItemScreenPosition(pLamp), Point(101, 61));
}

TEST_F(ServicesTest, NamedEmittersWaitTheirDelayAndOneShotsFeedTheScene)
{
    ParticleEmitter::clearDefinitionCache();
    m_env.m_env.m_factory.addPicture("spark", 2, 2, true, std::vector<Color>(4, Color(255, 255, 0, 255)));
    addText(m_pProvider, "sparks.emitter", "image spark\nemissionrate 40\nlifetimerange 10 10\nmaxparticles 30\n");

    m_pScene->addParticleEmitter("sparks.emitter", 200, 100, 5, "glow", 3);
    ASSERT_TRUE(m_pScene->m_hEmitters.hasKey("glow"));
    HOParticleEmitter* pGlow = m_pScene->m_hEmitters.get("glow");
    EXPECT_EQ(pGlow->pEmitter->getBaseZ(), 1127);
    EXPECT_EQ(pGlow->pEmitter->getPosition(), Point(200, 100));
    run(2.9f, 0.1f);
    EXPECT_TRUE(pGlow->pEmitter->getParticles().isEmpty()) << "still while it waits";
    run(0.5f, 0.1f);
    int nLive = pGlow->pEmitter->getParticles().size();
    EXPECT_GT(nLive, 0) << "emitting once the delay has passed";

    // The same name again: the old emitter goes, its particles live on.
    m_pScene->addParticleEmitter("sparks.emitter", 10, 10, 0, "glow", 0);
    EXPECT_EQ(m_pScene->m_hEmitters.get("glow")->nX, 10);
    EXPECT_EQ(m_pScene->getParticles().size(), nLive);

    // Removing drops the particles unless asked to keep them.
    run(0.2f, 0.1f);
    m_pScene->removeParticleEmitter("glow", false);
    EXPECT_FALSE(m_pScene->m_hEmitters.hasKey("glow"));
    EXPECT_EQ(m_pScene->getParticles().size(), nLive);
    // An unknown name is only a run-time warning.
    TempFolder temp;
    openLog(temp.file("scene.log").c_str());
    m_pScene->removeParticleEmitter("glow", true);
    closeLog();
    EXPECT_EQ(readFile(temp.file("scene.log")), "G: WARNING: cmdRemoveParticleEmitter() : emitter glow not found\n\n");

    // A one-shot burst goes straight to the scene, above its layer.
    int nBefore = m_pScene->getParticles().size();
    m_pScene->playEmitterOnce("sparks.emitter", 50, 60, 2, 7);
    ASSERT_EQ(m_pScene->getParticles().size(), nBefore + 7);
    EXPECT_EQ(m_pScene->getParticles().getLast()->getSprite()->getZOrder(), 1124);
    m_pScene->playEmitterOnce("sparks.emitter", 50, 60, 2, -1);
    EXPECT_EQ(m_pScene->getParticles().size(), nBefore + 7 + 30) << "-1: the emitter's maximum";
}

TEST_F(ServicesTest, ScopeHooksDriveTheGlass)
{
    // A background of 200 x 100 at (50, 50); a glass; an item refused by
    // its tag.
    Orn::SmartPtr<Sprite> pBack(new Sprite(picture(200, 100), Point(50, 50), 1));
    m_pScene->m_pBackground = m_pScene->addSprite(pBack);
    MagnifyingGlass* pGlass = new MagnifyingGlass(m_pScene, 2.0f, 20, 24, 1400, 1500, picture(8, 8));
    m_pScene->m_lScopeEffects.append(pGlass);
    m_pScene->setScopeSprites(pBack);
    EXPECT_EQ(pBack->getScaleX(), 0.5f) << "a glass shows scene pictures made at twice their size";
    EXPECT_EQ(pGlass->getSourceCount(), 1);
    Orn::SmartPtr<HOItem> pShy = m_pScene->placeItem("shy", HOItem::CLASS_SCENE_ITEM, 0, picture(4, 4));
    EXPECT_TRUE(m_pScene->addScopeSprite(pShy));
    m_pScene->setItemTag(pShy, "NoScopeEffect", "");
    EXPECT_FALSE(m_pScene->addScopeSprite(pShy));

    // The glass shows only over the background and while the effects are on;
    // the system cursor gives way to it.
    struct Case {
        int x;
        int y;
        bool bOn;
        bool bShown;
    };
    for (const Case& c : { Case { 60, 60, true, true }, Case { 40, 60, true, false }, Case { 60, 60, false, false },
             Case { 149, 99, true, true }, Case { 150, 80, true, false } }) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.bOn ? " on" : " off"));
        m_pScene->m_bScopeEffectsOn = c.bOn;
        m_env.m_env.m_pPlatform->m_nMouseX = c.x;
        m_env.m_env.m_pPlatform->m_nMouseY = c.y;
        m_pScene->onMouseMove(c.x, c.y);
        EXPECT_EQ(pGlass->isVisible(), c.bShown);
        EXPECT_EQ(pGlass->getFrame()->isVisible(), c.bShown);
        EXPECT_EQ(m_env.systemCursorShown(), !c.bShown);
        EXPECT_EQ(pGlass->getFrame()->getPosition(), Point(c.x, c.y));
    }
    // Callback 3003 switches it off where it stands.
    m_env.m_env.m_pPlatform->m_nMouseX = 60;
    m_pScene->m_bScopeEffectsOn = true;
    m_pScene->onMouseMove(60, 99);
    EXPECT_TRUE(pGlass->isVisible());
    m_pScene->onCallback(3003, nullptr);
    EXPECT_FALSE(pGlass->isVisible());
    EXPECT_TRUE(m_env.systemCursorShown());

    m_pScene->removeScopeSprite(pBack);
    EXPECT_EQ(pGlass->getSourceCount(), 0);
    // The scene deletes its glass, taking the frame off the screen.
    m_pScene->endMode();
}

TEST_F(ServicesTest, FactoriesAndFittingASprite)
{
    std::unique_ptr<HOLoadCtx> pContext(m_pScene->createLoadContext());
    EXPECT_TRUE(pContext->pParser);
    EXPECT_FALSE(pContext->pItem);
    EXPECT_FALSE(pContext->pGroup);
    EXPECT_FALSE(pContext->pAction);
    EXPECT_EQ(pContext->hDefaultTags.size(), 0);
    Orn::SmartPtr<HOItem> pItem = m_pScene->createItem();
    EXPECT_EQ(pItem->getRefCount(), 1);
    EXPECT_EQ(pItem->nResultState, HOItem::RESULT_UNCHANGED);
    EXPECT_EQ(pItem->nSelectedOffsetX, -1);
    Orn::SmartPtr<HOGroup> pGroup = m_pScene->createGroup();
    EXPECT_EQ(pGroup->getRefCount(), 1);
    EXPECT_FALSE(pGroup->bStarting);
    EXPECT_TRUE(pGroup->lItems.isEmpty());

    struct Case {
        Rect rect;
        float fScale;
    };
    // Pixels 40 x 20 in a 100 x 100 canvas: scaled down to fit, never up.
    for (const Case& c : { Case { Rect(0, 0, 20, 20), 0.5f }, Case { Rect(100, 100, 140, 105), 0.25f },
             Case { Rect(0, 0, 400, 400), 1.0f } }) {
        Orn::SmartPtr<FakeImage> pPicture = FakeImageEnv::solid(40, 20, Color(1, 1, 1, 255));
        pPicture->placeInCanvas(30, 10, 100, 100);
        Orn::SmartPtr<Sprite> pSprite(new Sprite(Orn::SmartPtr<Image>(pPicture), Point(5, 5), 3));
        m_pScene->fitSpriteToRect(pSprite, c.rect);
        EXPECT_NE(pSprite->getImage(), Orn::SmartPtr<Image>(pPicture)) << "a private copy";
        EXPECT_EQ(pPicture->getHotSpot(), Point(0, 0));
        EXPECT_EQ(pSprite->getImage()->getHotSpot(), Point(50, 20)) << "the centre of the pixels";
        EXPECT_EQ(pSprite->getPosition(), c.rect.getCenter());
        EXPECT_FLOAT_EQ(pSprite->getScaleX(), c.fScale);
        EXPECT_FLOAT_EQ(pSprite->getScaleY(), c.fScale);
    }
}
