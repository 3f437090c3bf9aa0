// Table: the frame around its content (a table of frame pieces the theme
// builds, kept until its borders or fitted size change), and sizes and
// positions that count the frame, for tables nested in cells.
#include "tessel/ui/widgets/Table.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/ui/theme/Theme.h"

using Orn::SmartPtr;
using Orn::String;

namespace {

// Spelled out so that the invariant's assertion reads as the check it makes.
inline bool notNULL(const SmartPtr<Table>& p) { return !p.isNull(); }

} // namespace

// Shows the frame only while m_bFrameVisible; otherwise it drops the frame by detaching it. The
// outer size is the content plus the theme's borders and this table's padding, which the theme may
// then enlarge. For example, content of 100x50 with borders of 10 and padding of 5 on every side
// gives W=130 and H=80; if the theme fits that to 140x80, fx = x - (5 + 5 + 10) = x - 20.
void Table::updateFrame()
{
    ORN_TRACE();
    if (!m_bFrameVisible) {
        dropFrame(false);
        return;
    }
    SmartPtr<Theme> pTheme = GameApp::require()->requireTheme();
    const char* pszStyle = m_sFrameStyle.getBuffer();
    const Rect b = pTheme->getFrameBorders(pszStyle);
    const Rect& p = m_rcFramePadding;
    const int W = m_nWidth + b.getLeft() + b.getRight() + p.getLeft() + p.getRight();
    const int H = m_nHeight + b.getTop() + b.getBottom() + p.getTop() + p.getBottom();
    int nFitW = W;
    int nFitH = H;
    pTheme->fitFrameSize(&nFitW, &nFitH, pszStyle);
    // The key changes only when the borders or the fitted size change, and only then is the frame
    // table rebuilt.
    const String sKey = b.toString() + String::format(" %d %d", nFitW, nFitH);
    // dropFrame empties the spec whenever it releases the frame table, so a stored spec always has
    // a frame behind it.
    ORN_ASSERT(notNULL(m_pFrameTable) || m_sOldFrameSpec == "");

    // The content sits centred in any room the theme added.
    const float fx = m_position.x - static_cast<float>(p.getLeft() + (nFitW - W) / 2 + b.getLeft());
    const float fy = m_position.y - static_cast<float>(p.getTop() + (nFitH - H) / 2 + b.getTop());
    bool bNew = false;
    if (sKey != m_sOldFrameSpec) {
        // The old frame is detached before its replacement is created.
        if (m_pFrameTable)
            m_pFrameTable->detach();
        m_pFrameTable = pTheme->createFrameTable(m_pMode, nFitW, nFitH, pszStyle);
        // A hidden table keeps its new frame hidden too.
        if (!m_bVisible)
            m_pFrameTable->setVisible(false);
        bNew = true;
    }
    const Point corner(fx, fy);
    // A new frame table is laid out even when its corner already matches.
    if (m_pFrameTable->getPosition() != corner)
        m_pFrameTable->setPosition(corner);
    else if (bNew)
        m_pFrameTable->relayout();
    if (m_pFrameTable->getZOrder() != getZOrder())
        m_pFrameTable->setZOrder(getZOrder());
    // Recorded only after the frame exists, so the next call with the same borders and fitted size
    // reuses it.
    m_sOldFrameSpec = sKey;
    positionAttachedSprites();
}

// bClear chooses clear() over detach(). The spec is emptied either way, so the next updateFrame
// builds a new frame.
void Table::dropFrame(bool bClear)
{
    ORN_TRACE();
    if (m_pFrameTable) {
        if (bClear)
            m_pFrameTable->clear();
        else
            m_pFrameTable->detach();
        m_pFrameTable = nullptr;
    }
    m_sOldFrameSpec = "";
}

// Only the borders are added, not the padding. Either out-pointer may be null.
void Table::getSizeWithFrame(int* pnWidth, int* pnHeight, bool bWithFrame)
{
    ORN_TRACE();
    int w = 0;
    int h = 0;
    getSizeWH(&w, &h);
    if (bWithFrame && m_bFrameVisible) {
        const Rect b = GameApp::require()->requireTheme()->getFrameBorders(m_sFrameStyle.getBuffer());
        w += b.getLeft() + b.getRight();
        h += b.getTop() + b.getBottom();
    }
    if (pnWidth)
        *pnWidth = w;
    if (pnHeight)
        *pnHeight = h;
}

// The inverse of getSizeWithFrame: the given outer size loses the borders before it reaches the
// content.
void Table::setSizeWithFrame(int nWidth, int nHeight, bool bWithFrame)
{
    ORN_TRACE();
    if (bWithFrame && m_bFrameVisible) {
        const Rect b = GameApp::require()->requireTheme()->getFrameBorders(m_sFrameStyle.getBuffer());
        nWidth -= b.getLeft() + b.getRight();
        nHeight -= b.getTop() + b.getBottom();
    }
    setSizeWH(nWidth, nHeight);
}

// The given point is the frame's outer corner; the content starts one border further in.
void Table::setPositionWithFrame(int x, int y, bool bWithFrame)
{
    ORN_TRACE();
    if (bWithFrame && m_bFrameVisible) {
        const Rect b = GameApp::require()->requireTheme()->getFrameBorders(m_sFrameStyle.getBuffer());
        x += b.getLeft();
        y += b.getTop();
    }
    setPositionI(x, y);
}

// Tables count their frame, other objects report their plain size, and a null object reports 0x0.
void getSizeWithFrame(IVisualObject* pObject, int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    if (Table* pTable = dynamic_cast<Table*>(pObject)) {
        pTable->getSizeWithFrame(pnWidth, pnHeight, true);
    } else if (pObject) {
        pObject->getSizeWH(pnWidth, pnHeight);
    } else {
        *pnWidth = 0;
        *pnHeight = 0;
    }
}

// A null object is ignored.
void setSizeWithFrame(IVisualObject* pObject, int nWidth, int nHeight)
{
    ORN_TRACE();
    if (Table* pTable = dynamic_cast<Table*>(pObject))
        pTable->setSizeWithFrame(nWidth, nHeight, true);
    else if (pObject)
        pObject->setSizeWH(nWidth, nHeight);
}

void setPositionWithFrame(IVisualObject* pObject, int x, int y)
{
    ORN_TRACE();
    if (Table* pTable = dynamic_cast<Table*>(pObject))
        pTable->setPositionWithFrame(x, y, true);
    else if (pObject)
        pObject->setPositionI(x, y);
}
