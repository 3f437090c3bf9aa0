// Table: measuring columns and rows from the cells' contents (spans,
// stretchable columns, requested minimums), placing the objects by their
// alignment and z steps, the attached sprites and the debug overlay.
#include "tessel/ui/widgets/Table.h"

#include "orn2/CallTrace.h"
#include "orn2/Exception.h"
#include "orn2/Random.h"
#include "tessel/core/app/GameApp.h"
#include "tessel/core/app/GameMode.h"
#include "tessel/graphics/Image.h"

using Orn::List;
using Orn::SmartPtr;
using Orn::String;

namespace {

// A cell spanning several columns: it needs nSize pixels over the columns
// nFirst to nLast.
struct Constraint {
    int nFirst;
    int nLast;
    int nSize;
};

// Tables being measured or laid out, outermost first; for getIndent.
int s_nDepth = 0;
String s_sIndent;

struct DepthGuard {
    DepthGuard() { ++s_nDepth; }
    ~DepthGuard() { --s_nDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

Orn::Random& debugRandom()
{
    static Orn::Random s_random;
    return s_random;
}

// Offset of an object of size nSize in a room of nRoom by the alignment
// bits: nEnd (right or bottom) wins over nCentre; neither is the start.
int alignOffset(int nFlags, int nEnd, int nCentre, int nRoom, int nSize)
{
    if (nFlags & nEnd)
        return nRoom - nSize;
    if (nFlags & nCentre)
        return (nRoom - nSize) / 2;
    return 0;
}

// The columns and rows of a table being measured.
struct TrackSizes {
    List<int> lColWidths;
    // Columns a cell without CellFixedWidth covers: they take the room a
    // requested minimum width leaves.
    List<bool> lStretch;
    List<int> lRowHeights;
    // The spanning cells' needs, met once every column has its own width.
    List<Constraint> lConstraints;
};

// The widest and tallest layer of a cell, frames counted.
void contentSize(const Cell& cell, int* pnWidth, int* pnHeight)
{
    *pnWidth = 0;
    *pnHeight = 0;
    for (const SmartPtr<CellLayer>& pLayer : cell.m_lLayers) {
        int w = 0;
        int h = 0;
        ::getSizeWithFrame(pLayer->m_pObject.get(), &w, &h);
        *pnWidth = w > *pnWidth ? w : *pnWidth;
        *pnHeight = h > *pnHeight ? h : *pnHeight;
    }
}

// Each row as tall as its tallest cell; each column as wide as its widest
// one-column cell, the wider spanning cells noted as constraints.
TrackSizes measureContents(const List<SmartPtr<Table::Row>>& lRows)
{
    TrackSizes sizes;
    for (const SmartPtr<Table::Row>& pRow : lRows) {
        int nCol = 0;
        int nRowHeight = 0;
        for (const SmartPtr<Cell>& pCell : *pRow) {
            pCell->m_nWidth = 0;
            int nContentW = 0;
            int nContentH = 0;
            contentSize(*pCell, &nContentW, &nContentH);
            if (nContentH > nRowHeight)
                nRowHeight = nContentH;
            const int nSpan = pCell->m_nSpan;
            while (sizes.lColWidths.size() < nCol + nSpan) {
                sizes.lColWidths.append(0);
                sizes.lStretch.append(false);
            }
            if (!(pCell->m_nFlags & CellFixedWidth)) {
                for (int c = nCol; c < nCol + nSpan; ++c)
                    sizes.lStretch[c] = true;
            }
            if (nSpan == 1) {
                if (nContentW > sizes.lColWidths[nCol])
                    sizes.lColWidths[nCol] = nContentW;
            } else {
                sizes.lConstraints.append(Constraint { nCol, nCol + nSpan - 1, nContentW });
            }
            nCol += nSpan;
        }
        sizes.lRowHeights.append(nRowHeight);
    }
    return sizes;
}

// A spanning cell wider than its columns: empty columns share the width;
// otherwise every column grows in proportion, the last one taking what the
// truncated shares leave.
void widenForSpan(List<int>& lColWidths, const Constraint& con)
{
    int nSum = 0;
    int nZeros = 0;
    for (int c = con.nFirst; c <= con.nLast; ++c) {
        nSum += lColWidths[c];
        nZeros += lColWidths[c] == 0 ? 1 : 0;
    }
    if (con.nSize <= nSum)
        return;
    if (nZeros > 0) {
        const int nShare = con.nSize / nZeros;
        int nLastZero = -1;
        for (int c = con.nFirst; c <= con.nLast; ++c) {
            if (lColWidths[c] == 0) {
                lColWidths[c] = nShare;
                nLastZero = c;
            }
        }
        lColWidths[nLastZero] += con.nSize - nZeros * nShare;
    } else {
        int nGiven = 0;
        for (int c = con.nFirst; c <= con.nLast; ++c) {
            const int nShare = static_cast<int>(static_cast<long long>(con.nSize) * lColWidths[c] / nSum);
            lColWidths[c] = nShare;
            nGiven += nShare;
        }
        lColWidths[con.nLast] += con.nSize - nGiven;
    }
}

int sumOf(const List<int>& lSizes)
{
    int nSum = 0;
    for (int n : lSizes)
        nSum += n;
    return nSum;
}

// The room a requested minimum leaves beyond the tracks and the spacing
// between them goes in equal whole shares to the tracks that take it (all
// of them without plStretch).
void spreadToMinimum(List<int>& lSizes, const List<bool>* plStretch, int nMinimum, int nSpacing)
{
    const int nCount = lSizes.size();
    int nTaking = 0;
    for (int i = 0; i < nCount; ++i)
        nTaking += !plStretch || (*plStretch)[i] ? 1 : 0;
    const int nExtra = nMinimum - (nCount - 1) * nSpacing - sumOf(lSizes);
    if (nExtra <= 0 || nTaking == 0)
        return;
    for (int i = 0; i < nCount; ++i) {
        if (!plStretch || (*plStretch)[i])
            lSizes[i] += nExtra / nTaking;
    }
}

// The tracks with the spacing between them; never negative (a table
// without columns or rows is 0).
int spannedLength(const List<int>& lSizes, int nSpacing)
{
    const int nLength = sumOf(lSizes) + (lSizes.size() - 1) * nSpacing;
    return nLength > 0 ? nLength : 0;
}

// Every cell takes the height of its row and the width of its columns.
void sizeCells(const List<SmartPtr<Table::Row>>& lRows, const TrackSizes& sizes)
{
    const int nCols = sizes.lColWidths.size();
    int r = 0;
    for (const SmartPtr<Table::Row>& pRow : lRows) {
        int nCol = 0;
        for (const SmartPtr<Cell>& pCell : *pRow) {
            pCell->m_nHeight = sizes.lRowHeights[r];
            int w = 0;
            for (int c = nCol; c < nCol + pCell->m_nSpan && c < nCols; ++c)
                w += sizes.lColWidths[c];
            pCell->m_nWidth = w;
            nCol += pCell->m_nSpan;
        }
        ++r;
    }
}

} // namespace

String Table::getIndent()
{
    const int nLength = 4 * s_nDepth;
    if (s_sIndent.length() != nLength) {
        s_sIndent = "";
        for (int i = 0; i < s_nDepth; ++i)
            s_sIndent += "    ";
    }
    return s_sIndent;
}

void Table::measure()
{
    ORN_TRACE();
    DepthGuard depth;
    m_nWidth = 0;
    m_nHeight = 0;
    TrackSizes sizes = measureContents(m_lRows);
    for (const Constraint& con : sizes.lConstraints)
        widenForSpan(sizes.lColWidths, con);
    spreadToMinimum(sizes.lColWidths, &sizes.lStretch, m_nMinWidth, m_nColSpacing);
    spreadToMinimum(sizes.lRowHeights, nullptr, m_nMinHeight, m_nRowSpacing);
    sizeCells(m_lRows, sizes);
    // Every object is offered its whole cell: buttons rebuild their faces
    // at that width, nested tables take it as their minimum.
    for (const SmartPtr<Row>& pRow : m_lRows) {
        for (const SmartPtr<Cell>& pCell : *pRow) {
            for (const SmartPtr<CellLayer>& pLayer : pCell->m_lLayers)
                ::setSizeWithFrame(pLayer->m_pObject.get(), pCell->m_nWidth, pCell->m_nHeight);
        }
    }
    m_nWidth = spannedLength(sizes.lColWidths, m_nColSpacing);
    m_nHeight = spannedLength(sizes.lRowHeights, m_nRowSpacing);
    m_bMeasured = true;
}

void Table::layout()
{
    ORN_TRACE();
    DepthGuard depth;
    removeDebugSprites();
    if (!m_bMeasured)
        measure();
    updateFrame();
    placeObjects();
    positionAttachedSprites();
}

void Table::placeObjects()
{
    ORN_TRACE();
    float y = m_position.y;
    for (const SmartPtr<Row>& pRow : m_lRows) {
        if (pRow->isEmpty())
            continue;
        float x = m_position.x;
        int nRowHeight = 0;
        for (const SmartPtr<Cell>& pCell : *pRow) {
            int z = getZOrder() + m_nZBase;
            for (const SmartPtr<CellLayer>& pLayer : pCell->m_lLayers) {
                IVisualObject* pObject = pLayer->m_pObject.get();
                if (pObject) {
                    int w = 0;
                    int h = 0;
                    ::getSizeWithFrame(pObject, &w, &h);
                    int dx = alignOffset(pLayer->m_nFlags, 2, 4, pCell->m_nWidth, w);
                    int dy = alignOffset(pLayer->m_nFlags, 16, 32, pCell->m_nHeight, h);
                    if (pCell->m_nFlags & CellHotSpot) {
                        Sprite* pSprite = dynamic_cast<Sprite*>(pObject);
                        SmartPtr<Image> pImage = pSprite ? pSprite->getImage() : SmartPtr<Image>();
                        if (pImage) {
                            dx += pImage->getHotSpotX();
                            dy += pImage->getHotSpotY();
                        }
                    }
                    const int nX = static_cast<int>(x + static_cast<float>(dx));
                    const int nY = static_cast<int>(y + static_cast<float>(dy));
                    if (Table* pTable = dynamic_cast<Table*>(pObject)) {
                        // Restacked and placed by one layout: a layout for
                        // each would lay out every table inside twice, and
                        // so on down, doubling at every level.
                        pTable->m_nZOrder = z;
                        pTable->setPositionWithFrame(nX, nY, true);
                    } else {
                        ::setPositionWithFrame(pObject, nX, nY);
                        pObject->setZOrder(z);
                    }
                }
                z += m_nZStep;
            }
            if (m_bDebug) {
                addDebugSprite(static_cast<int>(x) + 3, static_cast<int>(y) + 3, pCell->m_nWidth + m_nColSpacing - 5,
                    pCell->m_nHeight + m_nRowSpacing - 5, 192, 255);
            }
            x += static_cast<float>(pCell->m_nWidth + m_nColSpacing);
            nRowHeight = pCell->m_nHeight;
        }
        if (m_bDebug) {
            addDebugSprite(static_cast<int>(m_position.x), static_cast<int>(y),
                static_cast<int>(x - m_position.x - 1.0f), nRowHeight + m_nRowSpacing - 1, 32, 95);
        }
        y += static_cast<float>(nRowHeight + m_nRowSpacing);
    }
}

void Table::positionAttachedSprites()
{
    ORN_TRACE();
    if (m_lAttached.isEmpty())
        return;
    int x = 0;
    int y = 0;
    getPositionI(&x, &y);
    int w = 0;
    int h = 0;
    getSizeWH(&w, &h);
    for (AttachedSprite* pRecord : m_lAttached) {
        const int nFlags = pRecord->m_nFlags;
        const int ax = (nFlags & 2) ? w : (nFlags & 4) ? w / 2 : 0;
        const int ay = (nFlags & 16) ? h : (nFlags & 32) ? h / 2 : 0;
        pRecord->m_pSprite->setPositionI(x + ax, y + ay);
        pRecord->m_pSprite->setZOrder(getZOrder() + pRecord->m_nZOffset);
    }
}

void Table::removeDebugSprites()
{
    ORN_TRACE();
    if (m_pMode) {
        for (const SmartPtr<Sprite>& pSprite : m_lDebugSprites)
            m_pMode->removeSprite(pSprite);
    }
    m_lDebugSprites.clear();
}

void Table::addDebugSprite(int x, int y, int w, int h, int nLow, int nHigh)
{
    ORN_TRACE();
    GameApp* pApp = GameApp::get();
    if (!pApp || !m_pMode || w <= 0 || h <= 0)
        return;
    SmartPtr<Image> pImage = pApp->createImage(w, h, false);
    Orn::Random& rnd = debugRandom();
    const int r = rnd.range(nLow, nHigh);
    const int g = rnd.range(nLow, nHigh);
    const int b = rnd.range(nLow, nHigh);
    pImage->fill(Color(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255));
    SmartPtr<Sprite> pSprite(new Sprite(pImage, x, y, getZOrder() + 2));
    m_pMode->addSprite(pSprite);
    m_lDebugSprites.append(pSprite);
}
