// The inventory strip on a screen with a dragger: slot centres, the window
// scrolled by its buttons and clamped at both ends, a short row, removed
// items closing up, hidden items the dragger cannot pick, and misuse.
#include "StockPuzzleHarness.h"
#include "ThrownMessage.h"

#include "hoframework/scenes/core/Draggable.h"
#include "hoframework/scenes/core/Inventory.h"
#include "hoframework/scenes/core/SpriteDragger.h"
#include "orn2/Exception.h"
#include "tessel/ui/widgets/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A screen whose mouse goes to its dragger (a press picks up, the release
// drops); it records the dragger's pick-ups (2000).
class StripBoard : public GameMode {
public:
    StripBoard()
    {
        m_dragger.setListener(this);
        m_dragger.setDragStyle(SpriteDragger::STYLE_DRAG_DROP);
    }
    bool onMouseDown(int nButton, int x, int y) override { return m_dragger.onMouseDown(nButton, x, y); }
    bool onMouseUp(int nButton, int x, int y) override { return m_dragger.onMouseUp(nButton, x, y); }
    bool onMouseMove(int x, int y) override { return m_dragger.onMouseMove(x, y); }
    void onCallback(int nId, void* pData) override
    {
        if (nId == Draggable::CB_PICKED)
            m_picked.push_back(static_cast<Draggable*>(pData));
    }

    SpriteDragger m_dragger;
    std::vector<Draggable*> m_picked;
};

class InventoryTest : public ::testing::Test {
protected:
    InventoryTest()
    {
        // The scroll buttons are themed.
        m_env.m_env.m_factory.addPicture("button", 40, 20, false, std::vector<Color>(800, Color(0, 0, 140, 255)));
        m_env.m_env.addText("strip.theme", "buttonimage normal button\n");
        m_env.app()->setTheme("strip.theme");
        m_pBoard = new StripBoard();
        m_env.app()->pushMode(m_pBoard);
    }

    // n items of 20 x 20 with a centred hot spot, at (0, 0), on the screen
    // and registered with the dragger; added to the strip and laid out.
    void fill(Inventory& strip, int n)
    {
        for (int i = 0; i < n; ++i) {
            Orn::SmartPtr<Image> pImage = FakeImageEnv::solid(20, 20, Color(200, 10, 10, 255));
            pImage->alignHotSpot(0x24);
            Orn::SmartPtr<Sprite> pSprite(new Sprite(pImage, 0, 0, 5));
            m_pBoard->addSprite(pSprite);
            Orn::SmartPtr<Draggable> pItem(new Draggable(pSprite, 50, false));
            m_pBoard->m_dragger.addDraggable(pItem);
            m_items.push_back(pItem);
            strip.addItem(pItem);
        }
        strip.relayout();
    }
    // The indices of the items shown, each checked visible and pickable
    // exactly when shown.
    std::vector<int> shown()
    {
        std::vector<int> result;
        for (size_t i = 0; i < m_items.size(); ++i) {
            bool bShown = m_items[i]->getSprite()->isVisible();
            EXPECT_EQ(bShown, m_items[i]->isPickable()) << i;
            if (bShown)
                result.push_back(static_cast<int>(i));
        }
        return result;
    }
    Point at(int i) { return m_items[i]->getPosition(); }

    SceneEnv m_env { true };
    MouseInput m_mouse { m_env };
    StripBoard* m_pBoard;
    std::vector<Orn::SmartPtr<Draggable>> m_items;
};

TEST_F(InventoryTest, FiveSlotsFromOneHundredToSixHundredCentreOnEveryHundredAtTheMiddlePlusTheOffset)
{
    Inventory strip(5, Rect(100, 500, 600, 561));
    strip.setOffset(Point(3, -4));
    fill(strip, 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(at(i), Point(150 + 100 * i + 3, 530 - 4));
    }
    EXPECT_EQ(shown(), (std::vector<int> { 0, 1, 2, 3, 4 }));
}

TEST_F(InventoryTest, EightItemsInFiveSlotsScrollByOneAndNeverPastEitherEnd)
{
    Inventory strip(5, Rect(100, 500, 600, 560));
    fill(strip, 8);
    EXPECT_EQ(shown(), (std::vector<int> { 0, 1, 2, 3, 4 }));
    // Back from the start stays at the start.
    strip.scroll(-1);
    EXPECT_EQ(strip.getFirstVisible(), 0);
    for (int i = 0; i < 3; ++i)
        strip.scroll(1);
    EXPECT_EQ(shown(), (std::vector<int> { 3, 4, 5, 6, 7 }));
    EXPECT_EQ(at(3), Point(150, 530));
    EXPECT_EQ(at(7), Point(550, 530));
    // Items outside the window keep their last place.
    EXPECT_EQ(at(0), Point(150, 530));
    strip.scroll(1);
    EXPECT_EQ(strip.getFirstVisible(), 3);
    EXPECT_EQ(shown(), (std::vector<int> { 3, 4, 5, 6, 7 }));
    strip.scroll(-10);
    EXPECT_EQ(shown(), (std::vector<int> { 0, 1, 2, 3, 4 }));
}

TEST_F(InventoryTest, AShortRowFillsTheLeftmostSlotsAndNeverScrolls)
{
    Inventory strip(5, Rect(100, 500, 600, 560));
    fill(strip, 3);
    strip.scroll(1);
    strip.scroll(2);
    EXPECT_EQ(strip.getFirstVisible(), 0);
    EXPECT_EQ(shown(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(at(0), Point(150, 530));
    EXPECT_EQ(at(2), Point(350, 530));
}

TEST_F(InventoryTest, ARemovedItemLeavesTheRowAndTheLaterItemsCloseUpAtOnce)
{
    Inventory strip(5, Rect(100, 500, 600, 560));
    fill(strip, 7);
    strip.scroll(2);
    EXPECT_EQ(shown(), (std::vector<int> { 2, 3, 4, 5, 6 }));
    // Item 3 was placed where it belongs: it leaves the strip, which then
    // re-clamps its window (now 1..5) and lays the rest out.
    m_items[3]->getSprite()->setPositionI(700, 100);
    strip.removeItem(m_items[3]);
    EXPECT_EQ(strip.getFirstVisible(), 1);
    EXPECT_EQ(at(1), Point(150, 530));
    EXPECT_EQ(at(2), Point(250, 530));
    EXPECT_EQ(at(4), Point(350, 530));
    EXPECT_EQ(at(6), Point(550, 530));
    // The strip no longer moves or hides the removed item.
    strip.scroll(-1);
    EXPECT_EQ(at(3), Point(700, 100));
    EXPECT_TRUE(m_items[3]->getSprite()->isVisible());
    EXPECT_EQ(strip.getItems().size(), 6);
    EXPECT_EQ(thrownMessage<Orn::FatalErrorException>([&] { strip.removeItem(m_items[3]); }),
        "List index out of range : -1 (have 6)");
}

TEST_F(InventoryTest, TheDraggerPicksOnlyItemsInTheWindowAndTheButtonsScrollIt)
{
    Inventory strip(2, Rect(0, 400, 200, 440));
    fill(strip, 3);
    // The strip's buttons report to the strip.
    Orn::SmartPtr<Button> pBack(new Button("<", 99, 300, 400, 10, 40));
    Orn::SmartPtr<Button> pForward(new Button(">", 99, 400, 400, 10, 40));
    pBack->setTarget(&strip);
    pForward->setTarget(&strip);
    strip.setButtons(pBack.get(), pForward.get());
    EXPECT_EQ(pBack->getId(), 0);
    EXPECT_EQ(pForward->getId(), 1);
    EXPECT_EQ(pBack->getTarget(), &strip);

    // Item 2 is out of the window at (0, 0): nothing is picked there.
    m_mouse.press(0, 0);
    m_mouse.release(0, 0);
    EXPECT_TRUE(m_pBoard->m_picked.empty());
    // Item 0 is in the first slot: the dragger takes it.
    m_mouse.press(50, 420);
    m_mouse.release(50, 420);
    ASSERT_EQ(m_pBoard->m_picked.size(), 1u);
    EXPECT_EQ(m_pBoard->m_picked[0], m_items[0].get());
    m_pBoard->m_picked.clear();
    strip.relayout();

    // The forward button, clicked as the player does: items 1 and 2 show,
    // item 0 can no longer be picked.
    m_pBoard->addControl(pForward.get());
    m_env.click(405, 405);
    EXPECT_EQ(shown(), (std::vector<int> { 1, 2 }));
    m_mouse.press(50, 420);
    m_mouse.release(50, 420);
    ASSERT_EQ(m_pBoard->m_picked.size(), 1u);
    EXPECT_EQ(m_pBoard->m_picked[0], m_items[1].get());

    // Ids other than 0 and 1 do nothing; 0 scrolls back.
    strip.onCallback(7, nullptr);
    EXPECT_EQ(strip.getFirstVisible(), 1);
    strip.onCallback(Inventory::ID_BACK, nullptr);
    EXPECT_EQ(strip.getFirstVisible(), 0);
}

TEST_F(InventoryTest, ShuffleKeepsTheItemsAndMisuseIsRefused)
{
    Inventory strip(3, Rect(0, 0, 300, 50));
    fill(strip, 6);
    strip.shuffle();
    Orn::List<Orn::SmartPtr<Draggable>> lItems = strip.getItems();
    EXPECT_EQ(lItems.size(), 6);
    for (const Orn::SmartPtr<Draggable>& pItem : m_items)
        EXPECT_TRUE(lItems.contains(pItem));

    Orn::SmartPtr<Button> pButton(new Button("x", 1));
    EXPECT_EQ(thrownMessage<Orn::AssertFailException>([&] { strip.setButtons(pButton.get(), nullptr); }),
        "Assertion failed : pBack && pForward");
    EXPECT_EQ(thrownMessage<Orn::AssertFailException>([&] { Inventory empty(0, Rect(0, 0, 10, 10)); }),
        "Assertion failed : nVisibleSlots >= 1");
    // A group has no sprite of its own to show or hide.
    Orn::List<Orn::SmartPtr<Draggable>> lGroup;
    lGroup.append(m_items[0]);
    Orn::SmartPtr<Draggable> pGroup(new LinkedDraggable(lGroup));
    EXPECT_EQ(thrownMessage<Orn::AssertFailException>([&] { strip.addItem(pGroup); }),
        "Assertion failed : pItem && pItem->getSprite()");
}

} // namespace
