// Drag and drop under synthetic mouse input through the application: the
// callback sequence of both drag styles, carrying after a short click, the
// fly-back and its timing, pick priority and z-orders, the drag area, linked
// groups, releases it did not see, and the errors of misuse.
#include "StockPuzzleHarness.h"

#include "hoframework/scenes/core/Draggable.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Each entry is one callback as "<id> <name>"; tests compare the whole list, so the order and
// count of callbacks both matter.
typedef std::vector<std::string> Events;

// A screen that hands its mouse events to a dragger and records what the
// dragger tells it as "<id> <name>" (the name of the draggable or sprite).
class DragBoard : public GameMode {
public:
    // Without this the dragger has no one to report to, and m_events would stay empty.
    DragBoard() { m_dragger.setListener(this); }

    // The return value tells the application whether the event was consumed, so the tests also see
    // what the dragger consumes.
    bool onMouseDown(int nButton, int x, int y) override { return m_dragger.onMouseDown(nButton, x, y); }
    bool onMouseUp(int nButton, int x, int y) override { return m_dragger.onMouseUp(nButton, x, y); }
    bool onMouseMove(int x, int y) override { return m_dragger.onMouseMove(x, y); }
    // Pick-up, move and drop pass the draggable as data, while fly-back start and arrival pass its
    // sprite, which is why both are named in add; unknown data is recorded as "?".
    void onCallback(int nId, void* pData) override
    {
        m_events.push_back(std::to_string(nId) + " " + (m_names.count(pData) ? m_names[pData] : "?"));
        // A test's hook, run after recording, so it can act inside a callback, for example on the
        // drop.
        if (m_fnOnCallback)
            m_fnOnCallback(nId);
    }

    // A w x h opaque sprite with its top-left corner at (x, y) and idle
    // z-order z, on the screen and registered with the dragger.
    Orn::SmartPtr<Draggable> add(const std::string& sName, int x, int y, int w, int h, int z, int nDragZ = 100,
        bool bFlyback = false)
    {
        // Idle z-order z is also the pick priority the tests read back, since the two are compared
        // throughout.
        Orn::SmartPtr<Sprite> pSprite(new Sprite(FakeImageEnv::solid(w, h, Color(200, 10, 10, 255)), x, y, z));
        addSprite(pSprite);
        // nDragZ is the z-order the sprite takes while dragged or flying back, and z returns after
        // it lands.
        Orn::SmartPtr<Draggable> pDraggable(new Draggable(pSprite, nDragZ, bFlyback));
        m_dragger.addDraggable(pDraggable);
        // Both names are stored because callbacks may pass either the draggable or its sprite.
        m_names[pDraggable.get()] = sName;
        m_names[pSprite.get()] = sName + ".sprite";
        return pDraggable;
    }

    // Held by value, so the dragger lives exactly as long as its board.
    SpriteDragger m_dragger;
    Events m_events;
    // Keyed by raw address so the void* callback data can be looked up directly.
    std::map<const void*, std::string> m_names;
    // Empty unless a test sets it; checked before each call.
    std::function<void(int)> m_fnOnCallback;
};

class SpriteDraggerTest : public ::testing::Test {
protected:
    // The board is pushed at once, so every synthetic mouse event reaches its dragger through the
    // application.
    SpriteDraggerTest() : m_env(true)
    {
        m_pBoard = new DragBoard();
        app()->pushMode(m_pBoard);
    }

    GameApp* app() { return m_env.app(); }
    // The fake platform's pressed-button set can be edited to make a release happen without an
    // event.
    FakePlatform* platform() { return m_env.m_env.m_pPlatform; }
    SpriteDragger& dragger() { return m_pBoard->m_dragger; }
    Events& events() { return m_pBoard->m_events; }

    // These go through the application as real input, unlike the direct dragger calls some tests
    // make.
    void press(int x, int y) { m_mouse.press(x, y); }
    void move(int x, int y) { m_mouse.move(x, y); }
    void release(int x, int y) { m_mouse.release(x, y); }
    void advance(int nMilliseconds) { m_mouse.advance(nMilliseconds); }

    // The position is the sprite's top-left corner: a draggable added at (100, 100) reports (100,
    // 100).
    static Point pos(const Orn::SmartPtr<Draggable>& p) { return p->getPosition(); }

    SceneEnv m_env;
    // Declared after m_env, which it is built from, because members are built in declaration
    // order.
    MouseInput m_mouse { m_env };
    // Owned by the application's stack.
    DragBoard* m_pBoard;
};

} // namespace

TEST_F(SpriteDraggerTest, ADragWithFlyBackReportsEveryStepAndIgnoresTheMouseUntilTheSpriteIsHome)
{
    Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 5, 70, true);
    Orn::SmartPtr<Sprite> pSprite = pA->getSprite();

    // Pressing 10 right and 20 below the corner gives a grab offset of (10, 20).
    press(110, 120);
    EXPECT_EQ(events(), (Events { "2000 a" }));
    EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_DRAGGING);
    EXPECT_EQ(dragger().getActiveDraggable(), pA);
    EXPECT_EQ(pSprite->getZOrder(), 70) << "the drag z-order on pick-up";
    EXPECT_EQ(pA->getGrabOffset(), Point(10, 20));
    EXPECT_EQ(pA->getHomePosition(), Point(100, 100));

    // The grabbed point follows the mouse: one 2001 per move.
    move(200, 120);
    // The offset is kept, so the mouse at (360, 120) puts the corner at (350, 100).
    move(360, 120);
    EXPECT_EQ(pos(pA), Point(350, 100));
    // 300 ms held puts the release past the 200 ms click limit, so the release drops rather than
    // carrying.
    advance(300);
    release(360, 120);
    // Timing starts at the release, which is where the flight begins.
    int nStart = m_env.ticks();
    EXPECT_EQ(events(), (Events { "2000 a", "2001 a", "2001 a", "2002 a", "2003 a.sprite" }));
    EXPECT_TRUE(dragger().isFlyingBack());
    EXPECT_FALSE(dragger().getActiveDraggable());
    EXPECT_EQ(pSprite->getZOrder(), 70) << "the drag z-order while flying";
    // The offset is cleared once the drag ends, even though the sprite is still in flight.
    EXPECT_EQ(pA->getGrabOffset(), Point(0, 0));

    // Presses, moves and releases during the flight are ignored.
    events().clear();
    press(355, 110);
    move(300, 300);
    release(300, 300);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(dragger().isFlyingBack());

    // 250 pixels at 500 pixels per second: home after half a second, then
    // the idle z-order and 2004 in the frames after.
    while (pos(pA) != Point(100, 100) && m_env.ticks() - nStart < 2000)
        m_env.runFor(1);
    int nFlight = m_env.ticks() - nStart;
    EXPECT_GE(nFlight, 450);
    EXPECT_LE(nFlight, 560);
    // The extra frames give the dragger time to report arrival and restore the idle z-order.
    m_env.runFor(50);
    EXPECT_EQ(events(), (Events { "2004 a.sprite" }));
    EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_IDLE);
    EXPECT_EQ(pSprite->getZOrder(), 5);

    // Picked up again afterwards.
    press(110, 110);
    EXPECT_EQ(events().back(), "2000 a");
}

TEST_F(SpriteDraggerTest, AShortClickCarriesWithPickAndDropAndEveryReleaseDropsWithDragAndDropAlone)
{
    struct Case {
        int nStyle;
        int nMove;
        int nDelay;
        bool bCarried;
    };
    const Case cases[] = {
        { 3, 3, 150, true },  // a click: carried until the next release
        { 3, 6, 150, false }, // moved too far
        { 3, 3, 250, false }, // held too long
        { 3, 0, 200, true },  // both limits included
        { 1, 0, 20, false },  // drag and drop alone: every release drops
    };
    for (const Case& c : cases) {
        // Style 3 allows both carrying and dragging, and style 1 only dragging. A press counts as
        // a click at up to 200 ms held, and at a movement of 3 px but not 6.
        SCOPED_TRACE("style " + std::to_string(c.nStyle) + ", " + std::to_string(c.nMove) + " px, "
            + std::to_string(c.nDelay) + " ms");
        // The previous case's draggable is cleared and its sprite removed at the end of the loop,
        // so each case starts with a single draggable.
        dragger().clearDraggables();
        events().clear();
        dragger().setDragStyle(c.nStyle);
        Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 5);
        press(120, 120);
        if (c.nMove)
            move(120 + c.nMove, 120);
        // When a move was made, 16 ms is taken off so that the press-to-release time still comes
        // to nDelay; 200 with no move tests the inclusive limit.
        advance(c.nDelay - (c.nMove ? 16 : 0));
        release(120 + c.nMove, 120);
        if (c.bCarried) {
            EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_CARRYING);
            // A carried draggable has not been dropped yet, so no 2002 may appear before the next
            // release.
            EXPECT_EQ(std::count(events().begin(), events().end(), "2002 a"), 0);
            // Carried along by moves without the button, dropped by the next
            // release; the press before it is not taken.
            move(300, 200);
            // The grab offset (20, 20) is kept while carrying: the mouse at (300, 200) puts the
            // corner at (280, 180).
            EXPECT_EQ(pos(pA), Point(280, 180));
            press(300, 200);
            EXPECT_TRUE(dragger().isDragging());
            release(300, 200);
        }
        EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_IDLE);
        // Every case, carried or not, ends with the drop as its last callback.
        EXPECT_EQ(events().back(), "2002 a");
        // The dragger's list is cleared at the top of the loop, but the sprite stays on the board
        // unless it is removed here.
        m_pBoard->removeSprite(pA->getSprite());
    }
}

TEST_F(SpriteDraggerTest, WithPickAndDropAloneAPressIsNotTakenAndTheReleaseOverTheSameDraggablePicksItUp)
{
    dragger().setDragStyle(SpriteDragger::STYLE_PICK_DROP);
    Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 5);
    m_pBoard->add("b", 300, 100, 40, 40, 6);

    // These direct calls bypass the application and check the return values. With pick-and-drop
    // alone the press is not consumed, and a release over a different draggable or over empty
    // space picks nothing up.
    EXPECT_FALSE(dragger().onMouseDown(1, 110, 110)) << "not consumed";
    EXPECT_FALSE(dragger().onMouseUp(1, 310, 110)) << "released over another draggable";
    EXPECT_FALSE(dragger().onMouseUp(1, 500, 500)) << "released over nothing";
    EXPECT_TRUE(events().empty());

    press(110, 110);
    // The pick-up happens at the release, which is also where the grab offset (12, 11) is
    // measured, as the next move shows.
    release(112, 111);
    EXPECT_EQ(events(), (Events { "2000 a" }));
    EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_CARRYING);
    // Mouse (212, 311) minus the offset (12, 11) puts the corner at (200, 300).
    move(212, 311);
    EXPECT_EQ(pos(pA), Point(200, 300));
    press(212, 311);
    release(212, 311);
    // The single move gives one 2001; the press and release that follow give only the drop.
    EXPECT_EQ(events(), (Events { "2000 a", "2001 a", "2002 a" }));
    EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_IDLE);

    // Other buttons are never handled.
    EXPECT_FALSE(dragger().onMouseDown(4, 210, 310));
    EXPECT_FALSE(dragger().onMouseUp(4, 210, 310));
}

TEST_F(SpriteDraggerTest, TheHighestPickPriorityUnderTheMouseIsPickedAndNegativeOnesNever)
{
    Orn::SmartPtr<Draggable> pLow = m_pBoard->add("low", 100, 100, 50, 50, 5);
    Orn::SmartPtr<Draggable> pHigh = m_pBoard->add("high", 120, 120, 50, 50, 9);
    // At (130, 130) both squares overlap, and priority 9 beats 5; (105, 105) is covered only by
    // the low square.
    EXPECT_EQ(dragger().findDraggableAt(Point(130, 130)), pHigh);
    EXPECT_EQ(dragger().findDraggableAt(Point(105, 105)), pLow);

    // Equal priorities: the first in list order (every sort reverses equals).
    Orn::SmartPtr<Draggable> pTwin = m_pBoard->add("twin", 120, 120, 50, 50, 9);
    Orn::List<Orn::SmartPtr<Draggable>> lOrder = dragger().getDraggables();
    EXPECT_EQ(lOrder[0], pTwin);
    EXPECT_EQ(lOrder[1], pHigh);
    EXPECT_EQ(lOrder[2], pLow);
    // The draggable added last with an equal priority sorts ahead, and is the one picked where
    // they overlap.
    EXPECT_EQ(dragger().findDraggableAt(Point(130, 130)), pTwin);

    Orn::SmartPtr<Draggable> pBelow = m_pBoard->add("below", 400, 100, 40, 40, -1);
    Orn::SmartPtr<Draggable> pZero = m_pBoard->add("zero", 400, 300, 40, 40, 0);
    // Priority -1 is never picked, although 0 is.
    EXPECT_FALSE(dragger().findDraggableAt(Point(410, 110)));
    EXPECT_EQ(dragger().findDraggableAt(Point(410, 310)), pZero);
    pZero->setPickable(false);
    EXPECT_FALSE(dragger().findDraggableAt(Point(410, 310)));
    // A press over the unpickable draggable is not consumed.
    EXPECT_FALSE(dragger().onMouseDown(1, 410, 110));
}

TEST_F(SpriteDraggerTest, TheDroppedDraggableTakesTheHighestZOrderOfTheSetAndTheOthersMoveDown)
{
    Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 10);
    Orn::SmartPtr<Draggable> pB = m_pBoard->add("b", 200, 100, 40, 40, 20);
    Orn::SmartPtr<Draggable> pC = m_pBoard->add("c", 300, 100, 40, 40, 30);
    press(110, 110);
    move(150, 300);
    advance(300);
    release(150, 300);
    // The dropped a takes the highest priority of the set, 30; c moves from 30 to 20 and b from 20
    // to 10.
    EXPECT_EQ(pA->getPickPriority(), 30);
    EXPECT_EQ(pC->getPickPriority(), 20);
    EXPECT_EQ(pB->getPickPriority(), 10);
    EXPECT_EQ(pA->getSprite()->getZOrder(), 30);
    EXPECT_EQ(pB->getSprite()->getZOrder(), 10);

    // Sent to the back: the lowest, those below it move up.
    dragger().sendToBack(pA);
    EXPECT_EQ(pA->getPickPriority(), 10);
    EXPECT_EQ(pC->getPickPriority(), 30);
    EXPECT_EQ(pB->getPickPriority(), 20);
}

TEST_F(SpriteDraggerTest, ShufflingGivesAnActiveDraggableThatIsNotFirstTheHighestAndDealsTheRestAnew)
{
    Orn::SmartPtr<Draggable> p10 = m_pBoard->add("10", 100, 100, 20, 20, 10);
    Orn::SmartPtr<Draggable> p20 = m_pBoard->add("20", 200, 100, 20, 20, 20);
    Orn::SmartPtr<Draggable> p30 = m_pBoard->add("30", 300, 100, 20, 20, 30);
    Orn::SmartPtr<Draggable> p40 = m_pBoard->add("40", 400, 100, 20, 20, 40);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 40; ++i) {
        // The second argument is passed false here, as everywhere else in these tests.
        dragger().setActiveDraggable(p20, false);
        dragger().shuffleZOrders();
        // The active draggable always gets the set's highest value, 40, whatever its own value
        // was.
        EXPECT_EQ(p20->getPickPriority(), 40);
        std::vector<int> rest { p10->getPickPriority(), p30->getPickPriority(), p40->getPickPriority() };
        std::vector<int> sorted(rest);
        std::sort(sorted.begin(), sorted.end());
        // The remaining three get the values left over, 10, 20 and 30, in some order.
        EXPECT_EQ(sorted, (std::vector<int> { 10, 20, 30 }));
        seen.insert(rest);
        // Back to the start for the next round.
        p10->setIdleZOrder(10);
        p20->setIdleZOrder(20);
        p30->setIdleZOrder(30);
        p40->setIdleZOrder(40);
    }
    // Over 40 rounds, at least two different orders are expected.
    EXPECT_GT(seen.size(), 1u) << "the rest comes out in more than one order";

    // Without an active draggable every one takes part.
    dragger().setActiveDraggable(Orn::SmartPtr<Draggable>(), false);
    dragger().shuffleZOrders();
    std::vector<int> all { p10->getPickPriority(), p20->getPickPriority(), p30->getPickPriority(),
        p40->getPickPriority() };
    std::sort(all.begin(), all.end());
    // With no active draggable, all four values are dealt out among all four draggables.
    EXPECT_EQ(all, (std::vector<int> { 10, 20, 30, 40 }));
}

TEST_F(SpriteDraggerTest, AMoveOutOfTheDragAreaIsRefusedOrDropsWithTheDropOutsideFlag)
{
    Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 5);
    EXPECT_EQ(dragger().getDragArea(), Rect(0, 0, 800, 600)) << "the screen by default";
    // Rect is left, top, right, bottom: this area ends at x 400 and y 300.
    dragger().setDragArea(Rect(50, 50, 400, 300));

    press(110, 110);
    move(380, 110); // right edge at 410
    // The refused move leaves the draggable in place but still being dragged.
    EXPECT_EQ(pos(pA), Point(100, 100)) << "left where it was";
    EXPECT_TRUE(dragger().isDragging());
    move(360, 270); // bounds 350..390 x 260..300: just inside
    // The bottom edge at exactly 300 counts as inside the area.
    EXPECT_EQ(pos(pA), Point(350, 260));
    // Each of the two moves is reported with 2001, including the refused one.
    EXPECT_EQ(events(), (Events { "2000 a", "2001 a", "2001 a" }));

    dragger().setDropOutsideArea(true);
    EXPECT_TRUE(dragger().isDropOutsideArea());
    advance(300);
    move(360, 290);
    // With the flag set, the move that would put the bottom at 320 drops the draggable at its last
    // accepted position instead of being refused.
    EXPECT_EQ(events(), (Events { "2000 a", "2001 a", "2001 a", "2002 a" }));
    EXPECT_EQ(pos(pA), Point(350, 260));
    EXPECT_FALSE(dragger().isDragging());
}

TEST_F(SpriteDraggerTest, AReleaseItDidNotSeeDropsTheDraggableWhereItStandsAndNeverCarriesIt)
{
    // The button went up outside the window (no release event), after a
    // drag or after a press short enough to be a click; the next move finds
    // it up. The draggable is dropped where the drag left it, not where the
    // pointer has got to, and is not carried on.
    struct Case {
        const char* pszName;
        bool bDragged;
        Point at;
    };
    // Offset (10, 10): after the drag to (200, 200) the corner is at (190, 190); a plain click
    // never moved it from (100, 100).
    for (const Case& c : { Case { "dragged", true, Point(190, 190) }, Case { "clicked", false, Point(100, 100) } }) {
        SCOPED_TRACE(c.pszName);
        dragger().clearDraggables();
        events().clear();
        Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 5);
        press(110, 110);
        if (c.bDragged) {
            move(200, 200);
            advance(300);
        }
        // Button 1 is marked up with no release event, so only the next move can notice.
        platform()->m_buttonsDown.erase(1);
        move(400, 300);
        // Exactly one drop is reported, even though a short press would normally turn into a
        // carry.
        EXPECT_EQ(events().back(), "2002 a");
        EXPECT_EQ(std::count(events().begin(), events().end(), "2002 a"), 1);
        EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_IDLE);
        EXPECT_EQ(pos(pA), c.at);
        // A further move leaves the draggable where it was dropped, so it is not being carried.
        move(450, 350);
        EXPECT_EQ(pos(pA), c.at);
        m_pBoard->removeSprite(pA->getSprite());
    }

    // Told of the release it will not see (a screen opens over its own), a
    // drag or a carry is dropped where it stands; an idle dragger does
    // nothing.
    dragger().clearDraggables();
    events().clear();
    Orn::SmartPtr<Draggable> pB = m_pBoard->add("b", 100, 100, 40, 40, 5);
    // With nothing picked up, a missed release reports nothing.
    dragger().onReleaseMissed();
    EXPECT_TRUE(events().empty());
    press(110, 110);
    dragger().onReleaseMissed();
    // The press alone picked a up, and the missed release drops it straight away instead of
    // starting a carry.
    EXPECT_EQ(events(), (Events { "2000 b", "2002 b" })) << "not a click";
    EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_IDLE);
    press(110, 110);
    release(110, 110);
    ASSERT_EQ(dragger().getState(), SpriteDragger::STATE_CARRYING);
    // Offset (10, 10): the carried corner is at (200, 150) when the missed release drops it.
    move(210, 160);
    dragger().onReleaseMissed();
    EXPECT_EQ(events().back(), "2002 b");
    EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_IDLE);
    EXPECT_EQ(pos(pB), Point(200, 150));
}

TEST_F(SpriteDraggerTest, ADraggableDroppedOrTakenOffItsScreenEndsItsDragOrFlight)
{
    // Each way of losing a's drag or flight; b must be picked up afterwards.
    struct Case {
        const char* pszWhat;
        bool bFlying;
        bool bOffScreen;
    };
    const Case cases[] = {
        { "dropped while dragged", false, false },
        { "dropped while flying back", true, false },
        { "its sprite taken off the screen while dragged", false, true },
        { "its sprite taken off the screen while flying back", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Each case pushes a fresh board above the fixture's; it is ended at the bottom of the
        // loop.
        DragBoard* pBoard = new DragBoard();
        app()->pushMode(pBoard);
        Orn::SmartPtr<Draggable> pA = pBoard->add("a", 100, 100, 40, 40, 5, 70, true);
        pBoard->add("b", 400, 100, 40, 40, 6);
        // The events are cleared after the removal, so anything heard later proves a is still
        // reported.
        auto takeAway = [&] {
            if (c.bOffScreen)
                pBoard->removeSprite(pA->getSprite());
            else
                pBoard->m_dragger.removeDraggable(pA);
            pBoard->m_events.clear();
        };
        press(110, 110);
        move(200, 200);
        if (c.bFlying) {
            advance(300);
            release(200, 200);
            ASSERT_TRUE(pBoard->m_dragger.isFlyingBack());
            // 50 ms lets the flight get under way before a is taken away.
            m_env.runFor(50);
            takeAway();
        } else {
            takeAway();
            move(220, 220);
            advance(300);
            release(220, 220);
            EXPECT_FALSE(pBoard->m_dragger.getActiveDraggable());
        }
        // 1000 ms is longer than any flight here.
        m_env.runFor(1000);
        EXPECT_TRUE(pBoard->m_events.empty()) << "nothing more is heard of a";
        if (c.bFlying && !c.bOffScreen) {
            // A draggable only removed from the dragger still has its sprite on screen, and the
            // sprite lands even though no 2004 is heard.
            EXPECT_EQ(pos(pA), Point(100, 100)) << "its flight still lands";
        }
        press(410, 110);
        EXPECT_EQ(pBoard->m_events, (Events { "2000 b" })) << "the dragger takes the mouse again";
        release(410, 110);
        pBoard->endMode();
        m_env.runFor(10);
    }
}

TEST_F(SpriteDraggerTest, ALinkedGroupMovesRisesAndDropsAsOneAndIsPushedBackIntoTheArea)
{
    Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 7, 80);
    Orn::SmartPtr<Draggable> pB = m_pBoard->add("b", 140, 100, 40, 40, 3, 81);
    // Only the group is registered from here on, so a and b cannot be picked up on their own.
    dragger().clearDraggables();
    Orn::SmartPtr<LinkedDraggable> pGroup(new LinkedDraggable(Orn::List<Orn::SmartPtr<Draggable>>(pA, pB)));
    m_pBoard->m_names[pGroup.get()] = "group";
    // b's priority 3 is replaced by a's 7.
    EXPECT_EQ(pB->getPickPriority(), 7) << "every member takes the first one's";
    // The union of the two 40×40 sprites at x 100 and 140.
    EXPECT_EQ(pGroup->getBounds(), Rect(100, 100, 180, 140));
    dragger().addDraggable(Orn::SmartPtr<Draggable>(pGroup));
    dragger().setDragArea(Rect(0, 0, 400, 300));

    press(150, 110); // on b
    // The press falls inside b, yet each member takes its own drag z-order, 80 and 81.
    EXPECT_EQ(pGroup->getHitMember(), pB);
    EXPECT_EQ(pB->getSprite()->getZOrder(), 81);
    EXPECT_EQ(pA->getSprite()->getZOrder(), 80);
    move(160, 130);
    // The mouse moved by (10, 20), and both members moved by the same amount.
    EXPECT_EQ(pos(pA), Point(110, 120));
    EXPECT_EQ(pos(pB), Point(150, 120));

    // Far beyond the right and bottom edges: pushed back so the union
    // touches them, and the move is accepted.
    move(500, 400);
    // Unlike a single draggable, which is refused, the group is clamped so its 80×40 union ends
    // exactly at right 400 and bottom 300.
    EXPECT_EQ(pGroup->getBounds(), Rect(320, 260, 400, 300));
    EXPECT_EQ(pos(pA), Point(320, 260));
    advance(300);
    release(500, 400);
    // The callbacks name the group, not the member that was hit.
    EXPECT_EQ(events(), (Events { "2000 group", "2001 group", "2001 group", "2002 group" }));
    EXPECT_EQ(pA->getSprite()->getZOrder(), 7);
    EXPECT_EQ(pB->getSprite()->getZOrder(), 7);

    // Members join with the group's priority and leave again.
    Orn::SmartPtr<Draggable> pC = m_pBoard->add("c", 500, 500, 10, 10, 50);
    // add registered c with the dragger, so it is removed before joining the group.
    dragger().removeDraggable(pC);
    pGroup->addLinked(pC);
    EXPECT_EQ(pC->getPickPriority(), 7);
    EXPECT_TRUE(pGroup->hasLinked(pC));
    pGroup->removeLinked(pC);
    EXPECT_FALSE(pGroup->hasLinked(pC));
    EXPECT_EQ(pGroup->getLinked().size(), 2);
}

TEST_F(SpriteDraggerTest, AListenerThatClearsTheActiveDraggableOnTheDropSkipsItsFlyBack)
{
    Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 5, 70, true);
    m_pBoard->m_fnOnCallback = [this](int nId) {
        if (nId == Draggable::CB_DROPPED)
            dragger().setActiveDraggable(Orn::SmartPtr<Draggable>(), false);
    };
    press(110, 110);
    move(300, 300);
    advance(300);
    release(300, 300);
    EXPECT_EQ(events(), (Events { "2000 a", "2001 a", "2002 a" }));
    EXPECT_EQ(dragger().getState(), SpriteDragger::STATE_IDLE);
    EXPECT_EQ(pA->getSprite()->getZOrder(), 5);
    m_env.runFor(1000);
    // Offset (10, 10): the corner stays at (290, 290), where the release left it, even after a
    // full second.
    EXPECT_EQ(pos(pA), Point(290, 290));
}

TEST_F(SpriteDraggerTest, AFlyBackSpeedOfZeroIsHomeAtOnce)
{
    Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 5, 70, true);
    pA->setFlybackSpeed(0);
    press(110, 110);
    move(400, 400);
    advance(300);
    release(400, 400);
    // Speed 0 puts the draggable home within the release itself.
    EXPECT_EQ(pos(pA), Point(100, 100));
    m_env.runFor(100);
    // The arrival is still reported, through a later frame.
    EXPECT_EQ(events().back(), "2004 a.sprite");
    EXPECT_FALSE(dragger().isFlyingBack());
}

TEST_F(SpriteDraggerTest, MisuseFailsWithItsMessages)
{
    Orn::SmartPtr<Draggable> pA = m_pBoard->add("a", 100, 100, 40, 40, 5);
    auto message = [](const std::function<void()>& fn) -> std::string {
        try {
            fn();
        } catch (const Orn::Exception& e) {
            return e.getMessage();
        }
        return "no error";
    };
    // Each message is the text of the Orn::Exception that was thrown; "no error" means none was
    // thrown.
    EXPECT_EQ(message([&] { dragger().drop(); }), "Assertion failed : notNULL(m_pDraggable)");
    dragger().setActiveDraggable(pA, false);
    EXPECT_EQ(message([&] { dragger().drop(); }), "Assertion failed : isDragging()");
    EXPECT_EQ(message([&] { dragger().startDrag(pA, Point(0, 0)); }), "Assertion failed : isDragging()");
    Orn::SmartPtr<Draggable> pStranger(new Draggable());
    // An unregistered draggable looks up index -1 in a list of one.
    EXPECT_EQ(message([&] { dragger().removeDraggable(pStranger); }), "List index out of range : -1 (have 1)");
    // The extra parentheses make this a variable definition, not a function declaration.
    // Constructing a group with no members reads index 0 of an empty list.
    EXPECT_EQ(message([&] { LinkedDraggable empty((Orn::List<Orn::SmartPtr<Draggable>>())); }),
        "List index out of range : 0 (have 0)");
    EXPECT_FALSE(dragger().isEmpty());
    dragger().clearDraggables();
    EXPECT_TRUE(dragger().isEmpty());
}

TEST(PuzzleDragger, ThePuzzleOwnsADraggerThatReportsToItAndTakesTheDragStyleWord)
{
    PuzzleEnv env;
    // The puzzle script's DragStyle word pickdrop selects STYLE_PICK_DROP.
    ClickPuzzle* pPuzzle = env.startPuzzle("DragStyle pickdrop\nTarget target 100 100\n");
    SpriteDragger* pDragger = pPuzzle->getDragger();
    ASSERT_TRUE(pDragger);
    EXPECT_EQ(pDragger->getDragStyle(), SpriteDragger::STYLE_PICK_DROP);
    // Callbacks the puzzle does not take go on to the customiser.
    Orn::SmartPtr<Sprite> pSprite(new Sprite(FakeImageEnv::solid(20, 20, Color(1, 2, 3, 255)), 300, 300, 4));
    pPuzzle->addSprite(pSprite);
    pDragger->addDraggable(Orn::SmartPtr<Draggable>(new Draggable(pSprite, 50, false)));
    // In pick-and-drop style the press is not consumed, but the release over the same draggable is
    // consumed and picks it up, which the customiser hears as 2000.
    EXPECT_FALSE(pDragger->onMouseDown(1, 305, 305));
    EXPECT_TRUE(pDragger->onMouseUp(1, 305, 305));
    EXPECT_EQ(env.m_calls, (CallList { "onCallback(2000)" }));
}
