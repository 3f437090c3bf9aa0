// The inventory strip: its row of items, the window over it, scrolling and
// the slot layout.
#include "hoframework/scenes/core/Inventory.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/graphics/Sprite.h"

// The window starts at the first item; nothing is laid out until relayout or scroll is called.
Inventory::Inventory(int nVisibleSlots, const Rect& area)
    : m_nFirstVisible(0),
      m_nVisibleSlots(nVisibleSlots),
      m_area(area)
{
    ORN_TRACE();
    // The slot width divides by it.
    ORN_ASSERT(nVisibleSlots >= 1);
}

Inventory::~Inventory()
{
    ORN_TRACE();
    m_pBackButton.release();
    m_pForwardButton.release();
    m_lItems.clear();
}

void Inventory::onCallback(int nId, void* /*pData*/)
{
    ORN_TRACE();
    if (nId == ID_BACK)
        scroll(-1);
    else if (nId == ID_FORWARD)
        scroll(1);
}

// No layout happens here, so a new item keeps whatever visibility and pickability its sprite
// already had until the next layout.
void Inventory::addItem(Orn::SmartPtr<Draggable> pItem)
{
    ORN_TRACE();
    // The layout shows and hides the item's own sprite.
    ORN_ASSERT(pItem && pItem->getSprite());
    m_lItems.append(pItem);
}

void Inventory::removeItem(Orn::SmartPtr<Draggable> pItem)
{
    ORN_TRACE();
    // indexOf finds the first equal pointer. The relayout then clamps the window, so removing near
    // the end pulls it back. Example: 5 items, 3 slots and first visible 2 become 4 items, and the
    // first visible clamps to 1.
    m_lItems.removeAt(m_lItems.indexOf(pItem));
    relayout();
}

void Inventory::setButtons(Orn::SmartPtr<Control> pBack, Orn::SmartPtr<Control> pForward)
{
    ORN_TRACE();
    ORN_ASSERT(pBack && pForward);
    m_pBackButton = pBack;
    m_pForwardButton = pForward;
    m_pBackButton->setId(ID_BACK);
    m_pForwardButton->setId(ID_FORWARD);
}

void Inventory::shuffle()
{
    ORN_TRACE();
    Orn::shuffleList(m_lItems);
}

void Inventory::setOffset(const Point& offset) { m_offset = offset; }

void Inventory::scroll(int n)
{
    ORN_TRACE();
    m_nFirstVisible += n;
    clampFirstVisible();
    layout();
}

void Inventory::relayout()
{
    ORN_TRACE();
    clampFirstVisible();
    layout();
}

// The upper bound is applied before the lower one, and this order matters for a short row.
// Example: 2 items and 3 slots first give 2 - 3 = -1, which the second test raises to 0.
void Inventory::clampFirstVisible()
{
    const int nCount = m_lItems.size();
    if (m_nFirstVisible > nCount - m_nVisibleSlots)
        m_nFirstVisible = nCount - m_nVisibleSlots;
    if (m_nFirstVisible < 0)
        m_nFirstVisible = 0;
}

// The first loop hides and unpickables every item outside the window. The second loop moves only
// the window's items.
void Inventory::layout()
{
    ORN_TRACE();
    const int nCount = m_lItems.size();
    const int nEnd = m_nFirstVisible + m_nVisibleSlots;
    int i = 0;
    for (Orn::SmartPtr<Draggable>& pItem : m_lItems) {
        const bool bShown = m_nFirstVisible <= i && i < nEnd;
        pItem->getSprite()->setVisible(bShown);
        pItem->setPickable(bShown);
        ++i;
    }
    // Integer division leaves any spare pixels unused at the right. Example: left 100, right 400
    // and 3 slots give a width of 100 and a first centre x of 150, so the item in the third slot
    // sits at x 350.
    const int nSlotWidth = (m_area.getRight() - m_area.getLeft()) / m_nVisibleSlots;
    const int nCentreY = static_cast<int>(m_area.getCenter().y);
    const int nFirstCentreX = nSlotWidth / 2 + m_area.getLeft();
    // When the row ends inside the window, the loop stops at the last item and the remaining slots
    // stay empty.
    const int nLast = nEnd < nCount ? nEnd : nCount;
    for (int j = m_nFirstVisible; j < nLast; ++j) {
        const int x = nSlotWidth * (j - m_nFirstVisible) + nFirstCentreX;
        m_lItems.get(j)->moveTo(static_cast<int>(static_cast<float>(x) + m_offset.x),
            static_cast<int>(static_cast<float>(nCentreY) + m_offset.y), false);
    }
}
