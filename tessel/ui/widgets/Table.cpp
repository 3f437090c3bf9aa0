// Table: building rows and cells, queries, settings, the visual-object
// operations and tear-down. Measuring and placing are in TableLayout.cpp,
// the frame in TableFrame.cpp.
#include "tessel/ui/widgets/Table.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/controllers/SCPlayAnimation.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

// Measuring starts out of date, so the first size query measures; the frame stays hidden until a
// style or visibility is set, and the mode is only borrowed.
Table::Table(GameMode* pMode)
    : m_bVisible(true),
      m_nWidth(0),
      m_nHeight(0),
      m_bMeasured(false),
      m_nMinWidth(0),
      m_nMinHeight(0),
      m_nColSpacing(0),
      m_nRowSpacing(0),
      m_bFrameVisible(false),
      m_nZOrder(0),
      m_bClearOnDestroy(false),
      m_pMode(pMode),
      m_nSizeFlags(TableSizeWidth | TableSizeHeight),
      m_bDebug(false),
      m_hNames(97),
      m_nZBase(3),
      m_nZStep(10)
{
}

Table::~Table()
{
    ORN_TRACE();
    // Without setClearOnDestroy the cell and attached sprites stay in the mode after the table is
    // gone.
    if (m_bClearOnDestroy)
        clear();
    // The records are raw pointers the list owns; deleteAll frees them, not the sprites they point
    // at.
    m_lAttached.deleteAll();
}

// --- Building ---

void Table::addRow()
{
    ORN_TRACE();
    // Building always works on the last row, so a new row becomes the target of the next addCell
    // and addLayer.
    m_lRows.append(SmartPtr<Row>(new Row()));
}

void Table::addCell(int nSpan)
{
    ORN_TRACE();
    ORN_ASSERT(nSpan >= 1);
    // A first cell on an empty table starts a row itself, so addCell never needs a row beforehand.
    if (m_lRows.isEmpty())
        addRow();
    m_lRows.getLast()->append(SmartPtr<Cell>(new Cell(nSpan)));
}

Cell* Table::lastCell()
{
    // Makes sure there is a cell to write into: on an empty table this adds a row, then
    // addCell(1), and returns that new one-column cell.
    ORN_TRACE();
    if (m_lRows.isEmpty())
        addRow();
    if (m_lRows.getLast()->isEmpty())
        addCell(1);
    return m_lRows.getLast()->getLast().get();
}

void Table::addLayer(SmartPtr<IVisualObject> pObject, int nFlags)
{
    ORN_TRACE();
    ORN_ASSERT(pObject);
    // Layers stack in the order added; a later layer lies one z-step above the one before.
    lastCell()->m_lLayers.append(SmartPtr<CellLayer>(new CellLayer(pObject, nFlags)));
    SmartPtr<Sprite> pSprite = pObject.dynamicCast<Sprite>();
    // Only a sprite in no holder is added, so a sprite the caller already put into a screen is not
    // added twice; without a mode it is not added at all.
    if (pSprite && !pSprite->getHolder() && m_pMode)
        m_pMode->addSprite(pSprite);
    SmartPtr<Table> pTable = pObject.dynamicCast<Table>();
    // Nested tables are also kept in m_lTables, so findObject and unmeasure reach them without
    // walking every cell.
    if (pTable)
        m_lTables.append(pTable);
    // Only unmeasured; nothing moves until the owner lays the table out.
    m_bMeasured = false;
}

void Table::setCellFlags(int nFlags)
{
    ORN_TRACE();
    lastCell()->m_nFlags = nFlags;
}

void Table::setLayerName(const char* pszName)
{
    ORN_TRACE();
    // Unlike lastCell this adds no row or cell, so naming before any layer exists does nothing.
    if (m_lRows.isEmpty() || m_lRows.getLast()->isEmpty())
        return;
    Cell* pCell = m_lRows.getLast()->getLast().get();
    if (pCell->m_lLayers.isEmpty())
        return;
    m_hNames.set(String(pszName), pCell->m_lLayers.getLast()->m_pObject);
}

void Table::attachSprite(SmartPtr<Sprite> pSprite, int nFlags, int nZOffset)
{
    ORN_TRACE();
    ORN_ASSERT(pSprite);
    // The record is owned by m_lAttached and freed by deleteAll in detach, clear or the
    // destructor.
    AttachedSprite* pRecord = new AttachedSprite();
    pRecord->m_pSprite = pSprite;
    pRecord->m_pAnimSprite = pSprite.dynamicCast<AnimSprite>();
    pRecord->m_nFlags = nFlags;
    pRecord->m_nZOffset = nZOffset;
    m_lAttached.append(pRecord);
    if (pRecord->m_pAnimSprite)
        pSprite->addController(new SCPlayAnimation(false, false));
    // Attached sprites are placed at once, so the new one sits at its anchor without waiting for a
    // full layout.
    positionAttachedSprites();
}

// --- Queries ---

int Table::getCellCount(int nRow)
{
    ORN_TRACE();
    return m_lRows[nRow]->size();
}

int Table::getLayerCount(int nRow, int nCol)
{
    ORN_TRACE();
    return (*m_lRows[nRow])[nCol]->m_lLayers.size();
}

SmartPtr<IVisualObject> Table::getLayerObject(int nRow, int nCol, int nLayer)
{
    ORN_TRACE();
    return (*m_lRows[nRow])[nCol]->m_lLayers[nLayer]->m_pObject;
}

SmartPtr<IVisualObject> Table::findObject(const char* pszName)
{
    ORN_TRACE();
    const String sName(pszName);
    // This table's own names win over any nested table's object of the same name.
    if (m_hNames.hasKey(sName))
        return m_hNames.get(sName);
    for (const SmartPtr<Table>& pTable : m_lTables) {
        SmartPtr<IVisualObject> pFound = pTable->findObject(pszName);
        if (pFound)
            return pFound;
    }
    return SmartPtr<IVisualObject>();
}

List<SmartPtr<Sprite>> Table::getSprites(bool bRecursive)
{
    ORN_TRACE();
    List<SmartPtr<Sprite>> lSprites;
    // Frame sprites come first, only when the frame is both switched on and already built.
    if (bRecursive && m_bFrameVisible && m_pFrameTable)
        lSprites.appendAll(m_pFrameTable->getSprites(true));
    for (const SmartPtr<Row>& pRow : m_lRows) {
        for (const SmartPtr<Cell>& pCell : *pRow) {
            for (const SmartPtr<CellLayer>& pLayer : pCell->m_lLayers) {
                SmartPtr<Sprite> pSprite = pLayer->m_pObject.dynamicCast<Sprite>();
                if (pSprite) {
                    lSprites.append(pSprite);
                    // A sprite layer is never also tested as a table.
                    continue;
                }
                SmartPtr<Table> pTable = pLayer->m_pObject.dynamicCast<Table>();
                // Without bRecursive, nested tables add nothing at all, not even their top-level
                // sprites.
                if (pTable && bRecursive)
                    lSprites.appendAll(pTable->getSprites(true));
            }
        }
    }
    return lSprites;
}

List<SmartPtr<Sprite>> Table::getAttachedSprites()
{
    ORN_TRACE();
    List<SmartPtr<Sprite>> lSprites;
    for (AttachedSprite* pRecord : m_lAttached)
        lSprites.append(pRecord->m_pSprite);
    return lSprites;
}

// --- Settings ---

void Table::setSpacing(int nSpacing)
{
    ORN_TRACE();
    m_nRowSpacing = nSpacing;
    m_nColSpacing = nSpacing;
    // Both spacings are set before the single relayout, so the table is laid out once, not twice.
    relayout();
}

void Table::setRowSpacing(int nSpacing)
{
    ORN_TRACE();
    m_nRowSpacing = nSpacing;
    relayout();
}

void Table::setColumnSpacing(int nSpacing)
{
    ORN_TRACE();
    m_nColSpacing = nSpacing;
    relayout();
}

void Table::setFrameStyle(const char* pszStyle)
{
    ORN_TRACE();
    m_bFrameVisible = true;
    // A null style becomes "", which the header treats as the theme's unnamed style.
    m_sFrameStyle = pszStyle ? pszStyle : "";
}

void Table::setFramePadding(int nTop, int nLeft, int nBottom, int nRight)
{
    ORN_TRACE();
    // The arguments are passed on as left, top, right, bottom.
    m_rcFramePadding.set(nLeft, nTop, nRight, nBottom, false);
}

void Table::setZOrderSteps(int nBase, int nStep)
{
    ORN_TRACE();
    m_nZBase = nBase;
    m_nZStep = nStep;
}

void Table::relayout()
{
    ORN_TRACE();
    // Unmeasuring first makes layout measure this table and every nested one anew instead of
    // reusing cached sizes.
    unmeasure();
    layout();
}

void Table::unmeasure()
{
    ORN_TRACE();
    m_bMeasured = false;
    // The walk goes down every level, so a size change deep inside reaches the measuring of each
    // table above.
    for (const SmartPtr<Table>& pTable : m_lTables)
        pTable->unmeasure();
}

// --- IVisualObject ---

Point Table::getSize()
{
    ORN_TRACE();
    int w = 0;
    int h = 0;
    getSizeWH(&w, &h);
    // The integer size is handed back as floats, e.g. 120 x 40 becomes (120.0, 40.0).
    return Point(static_cast<float>(w), static_cast<float>(h));
}

void Table::getSizeWH(int* pnWidth, int* pnHeight)
{
    ORN_TRACE();
    // Measuring is lazy: the cached size is returned until something unmeasures the table.
    if (!m_bMeasured)
        measure();
    if (pnWidth)
        *pnWidth = m_nWidth;
    if (pnHeight)
        *pnHeight = m_nHeight;
}

void Table::setSize(const Point& size)
{
    ORN_TRACE();
    // The float size is truncated toward zero, e.g. 10.9 x 4.2 becomes 10 x 4.
    setSizeWH(static_cast<int>(size.x), static_cast<int>(size.y));
}

void Table::setSizeWH(int nWidth, int nHeight)
{
    ORN_TRACE();
    // The size the table was measured with stands: the table holding this
    // one offers it the same cell at every layout, and measuring again for
    // it would measure every table inside again too, twice per level.
    const bool bSameWidth = !(m_nSizeFlags & TableSizeWidth) || nWidth == m_nMinWidth;
    const bool bSameHeight = !(m_nSizeFlags & TableSizeHeight) || nHeight == m_nMinHeight;
    // A size not covered by the flags counts as the same; e.g. a table measured with minimum width
    // 200 and asked for width 200 again returns here and keeps its cache.
    if (m_bMeasured && bSameWidth && bSameHeight)
        return;
    // With only TableSizeWidth set, the height request is ignored and the measured height stays in
    // charge.
    if (m_nSizeFlags & TableSizeWidth) {
        m_nMinWidth = nWidth;
        m_nWidth = nWidth;
    }
    if (m_nSizeFlags & TableSizeHeight) {
        m_nMinHeight = nHeight;
        m_nHeight = nHeight;
    }
    // The new minimums are used at the next measure; no layout happens here.
    m_bMeasured = false;
}

Point Table::getPosition() { return m_position; }

void Table::setPosition(const Point& p)
{
    ORN_TRACE();
    m_position = p;
    // Every move lays the table out, so the frame and attached sprites follow the content.
    layout();
}

void Table::setZOrder(int nZOrder)
{
    ORN_TRACE();
    m_nZOrder = nZOrder;
    layout();
}

void Table::setVisible(bool bVisible)
{
    ORN_TRACE();
    m_bVisible = bVisible;
    for (const SmartPtr<Row>& pRow : m_lRows) {
        for (const SmartPtr<Cell>& pCell : *pRow) {
            for (const SmartPtr<CellLayer>& pLayer : pCell->m_lLayers) {
                // Layers whose objects were let go by detach are skipped.
                if (pLayer->m_pObject)
                    pLayer->m_pObject->setVisible(bVisible);
            }
        }
    }
    if (m_pFrameTable)
        m_pFrameTable->setVisible(bVisible);
    // Attached sprites follow too, though clipping below does not reach them.
    for (AttachedSprite* pRecord : m_lAttached)
        pRecord->m_pSprite->setVisible(bVisible);
}

void Table::setClipRect(const Rect& rect)
{
    ORN_TRACE();
    for (const SmartPtr<Row>& pRow : m_lRows) {
        for (const SmartPtr<Cell>& pCell : *pRow) {
            for (const SmartPtr<CellLayer>& pLayer : pCell->m_lLayers) {
                if (pLayer->m_pObject)
                    pLayer->m_pObject->setClipRect(rect);
            }
        }
    }
    if (m_pFrameTable)
        m_pFrameTable->setClipRect(rect);
}

void Table::clearClipRect()
{
    ORN_TRACE();
    for (const SmartPtr<Row>& pRow : m_lRows) {
        for (const SmartPtr<Cell>& pCell : *pRow) {
            for (const SmartPtr<CellLayer>& pLayer : pCell->m_lLayers) {
                if (pLayer->m_pObject)
                    pLayer->m_pObject->clearClipRect();
            }
        }
    }
    if (m_pFrameTable)
        m_pFrameTable->clearClipRect();
}

// --- Tear-down ---

namespace {

// Takes the cell objects out of the mode: sprites leave it, nested tables
// are detached (or cleared) in turn; every layer lets go of its object.
void releaseLayers(GameMode* pMode, List<SmartPtr<Table::Row>>& lRows, bool bClearNested)
{
    ORN_TRACE();
    for (const SmartPtr<Table::Row>& pRow : lRows) {
        for (const SmartPtr<Cell>& pCell : *pRow) {
            for (const SmartPtr<CellLayer>& pLayer : pCell->m_lLayers) {
                // The object is held in a local before the layer lets go of it, so it stays alive
                // while it is taken out of the mode.
                SmartPtr<IVisualObject> pObject = pLayer->m_pObject;
                pLayer->m_pObject = nullptr;
                SmartPtr<Sprite> pSprite = pObject.dynamicCast<Sprite>();
                // Every sprite is removed, whether the table or the caller added it to the mode.
                if (pSprite && pMode)
                    pMode->removeSprite(pSprite);
                SmartPtr<Table> pTable = pObject.dynamicCast<Table>();
                if (pTable) {
                    // The flag carries down every level: clear clears nested tables, detach only
                    // detaches them.
                    if (bClearNested)
                        pTable->clear();
                    else
                        pTable->detach();
                }
            }
        }
    }
}

} // namespace

void Table::detach()
{
    ORN_TRACE();
    releaseLayers(m_pMode, m_lRows, false);
    for (AttachedSprite* pRecord : m_lAttached) {
        // With no mode the records are still freed; the sprites simply were never removed from
        // anything.
        if (m_pMode)
            m_pMode->removeSprite(pRecord->m_pSprite);
    }
    m_lAttached.deleteAll();
}

void Table::clear()
{
    ORN_TRACE();
    releaseLayers(m_pMode, m_lRows, true);
    for (AttachedSprite* pRecord : m_lAttached) {
        if (m_pMode)
            m_pMode->removeSprite(pRecord->m_pSprite);
    }
    m_lAttached.deleteAll();
    if (m_pFrameTable) {
        // The frame is switched off before dropping it, so the next layout does not build it
        // again.
        m_bFrameVisible = false;
        dropFrame(true);
    }
}

void Table::clearRows()
{
    ORN_TRACE();
    detach();
    // After detach every layer has let go of its object, so dropping the rows drops only empty
    // layers.
    m_lRows.clear();
    m_lTables.clear();
    // Names and nested tables referred to objects in the dropped rows, so they go with them.
    m_hNames.clear();
    // The table now measures as empty at the next size query.
    m_bMeasured = false;
}
