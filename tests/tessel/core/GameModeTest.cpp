// GameMode: z-ordered sprite layers and re-sorting, controls with hover and
// focus, the life cycle on the application's stack, the frame update and the
// drawing walk as a recording driver sees it.
#include "PixelColors.h"
#include "fakes/FakeImageEnv.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Sprite.h"
#include "tessel/graphics/SpriteController.h"
#include "tessel/graphics/particles/Particle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Log;

// A mode that records its hooks.
class RecordingMode : public GameMode {
public:
    RecordingMode(Log* pLog, const char* pszName) : m_pLog(pLog), m_sName(pszName) {}
    void onEnter() override { add("enter"); }
    void onClose() override
    {
        add("close");
        GameMode::onClose();
    }
    void onClosed() override { add("closed"); }
    void onSuspend() override { add("suspend"); }
    void onActivate() override { add("activate"); }
    void onDeactivate(GameMode*) override { add("deactivate"); }
    void onUpdate(float) override { add("update"); }

    void add(const char* pszWhat) { m_pLog->push_back(m_sName + "." + pszWhat); }

    Log* m_pLog;
    std::string m_sName;
};

// A control that records the events it receives.
class RecordingControl : public Sprite {
public:
    RecordingControl(Log* pLog, const char* pszName, Orn::SmartPtr<Image> pImage, int x, int y, int z)
        : Sprite(pImage, x, y, z),
          m_pLog(pLog),
          m_sName(pszName)
    {
    }
    void onMouseEnter() override { add("enter"); }
    void onMouseLeave() override { add("leave"); }
    void onFocusGained() override { add("focus"); }
    void onFocusLost() override { add("blur"); }
    void onRemovedFromHolder() override
    {
        add("removed");
        Sprite::onRemovedFromHolder();
    }
    void add(const char* pszWhat) { m_pLog->push_back(m_sName + "." + pszWhat); }

    Log* m_pLog;
    std::string m_sName;
};

// Finishes on its nth update.
class LifeController : public SpriteController {
public:
    explicit LifeController(int nLife) : m_nLife(nLife) {}
    bool update(float, Orn::SmartPtr<Sprite>) override { return --m_nLife <= 0; }
    int m_nLife;
};

Orn::SmartPtr<Sprite> spriteAt(int z, int x = 0, int y = 0)
{
    return Orn::SmartPtr<Sprite>(new Sprite(FakeImageEnv::solid(10, 10, kRed), x, y, z));
}

std::vector<std::vector<Sprite*>> layersOf(const SpriteLayerList& lLayers)
{
    std::vector<std::vector<Sprite*>> out;
    for (SpriteLayer* pLayer : lLayers) {
        out.emplace_back();
        for (Orn::SmartPtr<Sprite>& p : *pLayer)
            out.back().push_back(p.get());
    }
    return out;
}

class GameModeTest : public ::testing::Test {
protected:
    GameApp& app() { return *m_env.m_pApp; }
    // The mode stack deletes what it holds when the application goes.
    RecordingMode* push(const char* pszName)
    {
        RecordingMode* p = new RecordingMode(&m_log, pszName);
        app().pushMode(p);
        return p;
    }

    FakeImageEnv m_env;
    Log m_log;
};

TEST_F(GameModeTest, LayersStayInZOrderWithInsertionOrderWithin)
{
    GameMode mode;
    Orn::SmartPtr<Sprite> a = spriteAt(5), b = spriteAt(1), c = spriteAt(5), d = spriteAt(3);
    for (Orn::SmartPtr<Sprite>* p : { &a, &b, &c, &d })
        mode.addSprite(*p);
    EXPECT_EQ((std::vector<std::vector<Sprite*>> { { b.get() }, { d.get() }, { a.get(), c.get() } }),
        layersOf(mode.getDrawLayers()));
    Orn::List<Orn::SmartPtr<Sprite>> lAll = mode.getSprites();
    ASSERT_EQ(4, lAll.size());
    EXPECT_EQ(b, lAll[0]);
    EXPECT_EQ(c, lAll[3]);
    EXPECT_EQ(&mode, a->getHolder());
    EXPECT_TRUE(mode.hasSprite(a));
    EXPECT_EQ(3, a->getRefCount()); // ours, the layer's and the list's

    // The last sprite of a layer takes the layer with it; it comes back in place.
    mode.removeSprite(d);
    EXPECT_EQ(2, mode.getDrawLayers().size());
    EXPECT_EQ(nullptr, d->getHolder());
    EXPECT_FALSE(mode.hasSprite(d));
    mode.addSprite(d);
    EXPECT_EQ((std::vector<std::vector<Sprite*>> { { b.get() }, { d.get() }, { a.get(), c.get() } }),
        layersOf(mode.getDrawLayers()));
    mode.removeSprite(Orn::SmartPtr<Sprite>()); // ignored

    // A z change re-sorts: a goes to the end of the new layer.
    a->setZOrder(1);
    EXPECT_EQ((std::vector<std::vector<Sprite*>> { { b.get(), a.get() }, { d.get() }, { c.get() } }),
        layersOf(mode.getDrawLayers()));
    c->setZOrder(9);
    c->setZOrder(9); // unchanged: nothing moves
    EXPECT_EQ(3, mode.getDrawLayers().size());
}

TEST_F(GameModeTest, ControlLookupByZOrderAndInsertion)
{
    GameMode mode;
    Log log;
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(10, 10, kRed);
    Orn::SmartPtr<Sprite> first(new RecordingControl(&log, "first", pImage, 0, 0, 3));
    Orn::SmartPtr<Sprite> second(new RecordingControl(&log, "second", pImage, 5, 0, 3));
    mode.addControl(first);
    mode.addControl(second);
    EXPECT_TRUE(mode.hasSprite(first)); // a control is drawn too
    // Same z: the earlier one wins where they overlap, though drawn beneath.
    EXPECT_EQ(first, mode.getControlAt(7, 5));
    EXPECT_EQ(second, mode.getControlAt(12, 5));
    EXPECT_TRUE(mode.getControlAt(20, 5).isNull());

    // Above them in z, then below: only found where nothing else is hit.
    Orn::SmartPtr<Sprite> top(new RecordingControl(&log, "top", pImage, 0, 0, 5));
    top->addController(new LifeController(100));
    mode.addControl(top);
    EXPECT_EQ(top, mode.getControlAt(7, 5));
    top->setZOrder(0);
    EXPECT_EQ(first, mode.getControlAt(7, 5));
    EXPECT_EQ(top.get(), mode.getDrawLayers().getHead()->m_value->getFirst().get());
    // The update layers are not re-sorted.
    ASSERT_EQ(1, mode.getUpdateLayers().size());
    EXPECT_EQ(top.get(), mode.getUpdateLayers().getHead()->m_value->getFirst().get());

    // Hidden controls are still hit; one without an image never is.
    first->setVisible(false);
    EXPECT_EQ(first, mode.getControlAt(7, 5));
    first->setImage(Orn::SmartPtr<Image>());
    EXPECT_EQ(second, mode.getControlAt(7, 5));
}

TEST_F(GameModeTest, FindSpriteAtPrefersHigherZThenListOrder)
{
    GameMode mode;
    Orn::SmartPtr<Sprite> a = spriteAt(1), b = spriteAt(2), c = spriteAt(2);
    Orn::List<Orn::SmartPtr<Sprite>> l(a, b, c);
    EXPECT_EQ(b, mode.findSpriteAt(Point(5, 5), l, true, 0));
    EXPECT_EQ(c, mode.findSpriteAt(Point(5, 5), Orn::List<Orn::SmartPtr<Sprite>>(a, c, b), false, 0));
    EXPECT_TRUE(mode.findSpriteAt(Point(10, 5), l, false, 0).isNull()); // right edge is outside
    b->setVisible(false);
    c->setImage(Orn::SmartPtr<Image>());
    EXPECT_EQ(a, mode.findSpriteAt(Point(5, 5), l, false, 0));
}

TEST_F(GameModeTest, RemovingHoveredFocusedControlSendsOneEventEach)
{
    GameMode mode;
    Log log;
    Orn::SmartPtr<Sprite> c(new RecordingControl(&log, "c", FakeImageEnv::solid(10, 10, kRed), 0, 0, 0));
    mode.addControl(c);
    mode.setHover(c);
    mode.setFocus(c);
    mode.setFocus(c); // already focused: no event
    EXPECT_EQ((Log { "c.focus" }), log);
    log.clear();
    mode.removeControl(c);
    EXPECT_EQ((Log { "c.leave", "c.blur" }), log);
    EXPECT_TRUE(mode.getHover().isNull());
    EXPECT_TRUE(mode.getFocus().isNull());
    EXPECT_TRUE(mode.hasSprite(c));
    EXPECT_FALSE(mode.hasControl(c));
}

TEST_F(GameModeTest, FocusMovesNewFirstThenOld)
{
    GameMode mode;
    Log log;
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(10, 10, kRed);
    Orn::SmartPtr<Sprite> a(new RecordingControl(&log, "a", pImage, 0, 0, 0));
    Orn::SmartPtr<Sprite> b(new RecordingControl(&log, "b", pImage, 0, 0, 0));
    mode.setFocus(a);
    mode.setFocus(b);
    mode.setFocus(Orn::SmartPtr<Sprite>());
    EXPECT_EQ((Log { "a.focus", "b.focus", "a.blur", "b.blur" }), log);
}

TEST_F(GameModeTest, ClearSpritesCallsNoHooks)
{
    GameMode mode;
    Log log;
    Orn::SmartPtr<Sprite> c(new RecordingControl(&log, "c", FakeImageEnv::solid(10, 10, kRed), 0, 0, 0));
    Orn::SmartPtr<Sprite> s = spriteAt(4);
    mode.addControl(c);
    mode.addSprite(s);
    s->addController(new LifeController(5));
    mode.setHover(c);
    mode.clearSprites();
    EXPECT_FALSE(mode.hasSprite(c));
    EXPECT_FALSE(mode.hasControl(c));
    EXPECT_FALSE(s->getUpdateRegistration().isSet());
    EXPECT_TRUE(mode.getHover().isNull());
    EXPECT_TRUE(log.empty());
    // Forgotten without a hook: the mode may be closing or going away.
    EXPECT_EQ(nullptr, c->getHolder());
    EXPECT_EQ(nullptr, s->getHolder());
    EXPECT_EQ(1, s->getRefCount());
}

TEST_F(GameModeTest, FrameUpdateRunsControllersAndDropsFinishedSprites)
{
    RecordingMode* pMode = push("m");
    Orn::SmartPtr<Sprite> quick = spriteAt(1), slow = spriteAt(2), idle = spriteAt(3);
    quick->addController(new LifeController(1));
    pMode->addSprite(quick);
    pMode->addSprite(slow);
    slow->addController(new LifeController(2)); // registered on adding the controller
    pMode->addSprite(idle);
    EXPECT_EQ(2, pMode->getUpdateLayers().size());
    m_log.clear();

    app().update(0.016f);
    EXPECT_EQ((Log { "m.update" }), m_log);
    EXPECT_EQ(0, quick->getControllerCount());
    EXPECT_FALSE(quick->getUpdateRegistration().isSet()); // left in the same pass
    EXPECT_EQ(1, pMode->getUpdateLayers().size());
    app().update(0.016f);
    EXPECT_EQ(0, pMode->getUpdateLayers().size());
    EXPECT_TRUE(pMode->hasSprite(slow));
}

TEST_F(GameModeTest, LifeCyclePushActivateSuspendEnd)
{
    RecordingMode* pA = push("a");
    EXPECT_EQ(GameMode::MS_ON_STACK, pA->getState());
    RecordingMode* pB = push("b");
    EXPECT_EQ((Log { "a.enter", "a.activate", "a.deactivate", "b.enter", "b.activate" }), m_log);
    m_log.clear();

    // Only the top may end or suspend; nothing changes otherwise.
    EXPECT_THROW(pA->endMode(), Orn::FatalErrorException);
    EXPECT_THROW(pA->suspendMode(), Orn::FatalErrorException);
    EXPECT_EQ(GameMode::MS_ON_STACK, pA->getState());
    EXPECT_EQ(2, app().getModeCount());
    EXPECT_TRUE(m_log.empty());

    // Suspended and pushed again: entered once, activated again.
    pB->suspendMode();
    EXPECT_EQ(GameMode::MS_SUSPENDED, pB->getState());
    app().pushMode(pB);
    EXPECT_EQ((Log { "b.suspend", "a.activate", "a.deactivate", "b.activate" }), m_log);
    m_log.clear();

    Orn::SmartPtr<Sprite> s = spriteAt(0);
    pB->addSprite(s);
    pB->endMode();
    EXPECT_EQ(GameMode::MS_CLOSED, pB->getState());
    EXPECT_EQ((Log { "b.close", "a.activate", "b.closed" }), m_log);
    EXPECT_FALSE(pB->hasSprite(s)); // closing emptied the layers
    EXPECT_EQ(pA, app().getTopMode());
    // The frame loop (or the application's teardown) deletes closed modes.
}

// A game object may keep a sprite (or a particle) after the screen it was
// shown on has gone; the sprite must not reach the deleted mode.
TEST_F(GameModeTest, SpritesOutliveTheirModeDetached)
{
    Orn::SmartPtr<Sprite> kept = spriteAt(2);
    Orn::SmartPtr<Sprite> control = spriteAt(4);
    Orn::SmartPtr<Particle> pParticle;
    GameMode* pMode = new GameMode();
    pMode->addSprite(kept);
    kept->addController(new LifeController(100));
    pMode->addControl(control);
    pMode->setFocus(control);
    pParticle = new Particle(pMode, 1, 2, FakeImageEnv::solid(2, 2, kRed), 5);
    delete pMode;
    for (Orn::SmartPtr<Sprite>* p : { &kept, &control }) {
        EXPECT_EQ(nullptr, (*p)->getHolder());
        EXPECT_FALSE((*p)->getDrawRegistration().isSet());
        EXPECT_FALSE((*p)->getUpdateRegistration().isSet());
        (*p)->setZOrder(7);
        (*p)->addController(new LifeController(1));
        EXPECT_FALSE((*p)->getUpdateRegistration().isSet());
    }
    EXPECT_EQ(nullptr, pParticle->getSprite()->getHolder());
    pParticle = nullptr; // its sprite has no mode left to leave

    // A mode that closed forgets its sprites at once, before it is deleted.
    RecordingMode* pClosing = push("c");
    Orn::SmartPtr<Sprite> s = spriteAt(0);
    pClosing->addSprite(s);
    pClosing->endMode();
    EXPECT_EQ(nullptr, s->getHolder());
    int nPrevious = 0;
    int nNext = 0;
    app().frame(&nPrevious, &nNext, false); // the frame deletes the closed mode
    s->setZOrder(3);
    s->addController(new LifeController(1));
    EXPECT_FALSE(s->getUpdateRegistration().isSet());
}

TEST_F(GameModeTest, CloseModesAbove)
{
    RecordingMode* pA = push("a");
    push("b");
    push("c");
    pA->closeModesAbove();
    EXPECT_EQ(1, app().getModeCount());
    EXPECT_EQ(pA, app().getTopMode());

    RecordingMode stray(&m_log, "stray");
    EXPECT_THROW(stray.closeModesAbove(), Orn::AssertFailException);
    EXPECT_EQ(0, app().getModeCount());
    app().update(0.0f); // nothing left to update
}

TEST_F(GameModeTest, HoverAndFocusFollowTheMouseOverControls)
{
    RecordingMode* pMode = push("m");
    Log log;
    Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(10, 10, kRed);
    Orn::SmartPtr<Sprite> left(new RecordingControl(&log, "left", pImage, 0, 0, 0));
    Orn::SmartPtr<Sprite> right(new RecordingControl(&log, "right", pImage, 20, 0, 0));
    // Adding a control under the pointer makes it the hover at once.
    m_env.m_pPlatform->m_nMouseX = 5;
    m_env.m_pPlatform->m_nMouseY = 5;
    pMode->addControl(left);
    pMode->addControl(right);
    EXPECT_EQ(left, pMode->getHover());

    app().mouseMove(25, 5, true);
    EXPECT_EQ(right, pMode->getHover());
    app().mouseMove(15, 5, true);
    EXPECT_TRUE(pMode->getHover().isNull());
    EXPECT_EQ((Log { "left.enter", "left.leave", "right.enter", "right.leave" }), log);

    // Focus is set by controls themselves and survives the pointer leaving.
    pMode->setFocus(right);
    app().mouseMove(5, 5, true);
    EXPECT_EQ(right, pMode->getFocus());
    EXPECT_EQ(left, pMode->getHover());
}

TEST_F(GameModeTest, ShadeCoversTheScreen)
{
    m_env.video()->setVideoMode(800, 600, 0);
    GameMode mode;
    Orn::SmartPtr<Sprite> pShade = mode.addShade(0.5f);
    EXPECT_EQ(-1000, pShade->getZOrder());
    EXPECT_FLOAT_EQ(0.5f, pShade->getAlpha());
    EXPECT_NEAR(88.89f, pShade->getScaleX(), 0.01f);
    EXPECT_NEAR(66.67f, pShade->getScaleY(), 0.01f);
    EXPECT_EQ(Rect(0, 0, 888, 666), pShade->getBounds());
    EXPECT_EQ(Color(0, 0, 0, 255), pShade->getImage()->getColorAt(9, 9));
    EXPECT_TRUE(mode.hasSprite(pShade));
}

TEST_F(GameModeTest, DriverDrawsLayersInOrderFromTheLowestDrawnMode)
{
    RecordingMode* pBelow = push("below");
    Orn::SmartPtr<Sprite> hidden = spriteAt(0);
    pBelow->addSprite(hidden);
    RecordingMode* pTop = push("top");
    Orn::SmartPtr<Sprite> a = spriteAt(5), b = spriteAt(1), c = spriteAt(5), d = spriteAt(3);
    for (Orn::SmartPtr<Sprite>* p : { &a, &b, &c, &d })
        pTop->addSprite(*p);
    FakeVideoDriver* pDriver = m_env.video();

    pDriver->drawFrame();
    std::vector<Sprite*> order;
    for (const FakeVideoDriver::DrawnSprite& s : pDriver->m_drawn)
        order.push_back(s.pSprite);
    EXPECT_EQ((std::vector<Sprite*> { b.get(), d.get(), a.get(), c.get() }), order);

    // See-through: the mode below is drawn first.
    pTop->addFlags(GameMode::MF_SEE_THROUGH | GameMode::MF_CLEAR_FIRST);
    pDriver->drawFrame();
    ASSERT_EQ(5u, pDriver->m_drawn.size());
    EXPECT_EQ(hidden.get(), pDriver->m_drawn[0].pSprite);
    EXPECT_TRUE(m_env.m_pLog->has("video.clear(0,0,0,255)"));

    // Live but not drawn: skipped.
    pTop->removeFlags(GameMode::MF_DRAWN);
    pDriver->drawFrame();
    EXPECT_EQ(1u, pDriver->m_drawn.size());
}

} // namespace
